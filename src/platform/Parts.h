// Whether the bundle's parts (content/BundleParts.h) have arrived. A desktop
// has its whole bundle from the start; a page fetches the parts one after
// another and tells the app as each is ready; the headless driver can hold
// parts back.
#pragma once

#include <string_view>

namespace tv {

class BundleArrival {
public:
    virtual ~BundleArrival() = default;
    // Every picture, cue and face of the part is there to use.
    virtual bool arrived(std::string_view part) const = 0;
    // How much of the part is there, 0 to 1 (a moving bar for a child waiting).
    virtual double progress(std::string_view part) const { return arrived(part) ? 1.0 : 0.0; }
    // A screen waits for the part: fetch it before the others still to come.
    virtual void want(std::string_view part) { (void)part; }
};

}  // namespace tv
