// The application object: screen, quitting, loading progress, the debug log.
#pragma once

#include <cstdint>
#include <string>

namespace tv {

class AppHost {
public:
    virtual ~AppHost() = default;
    virtual void keepAwake(bool on) = 0;
    virtual void quit() = 0;
    // The size of the app's whole content and the bytes of it loaded so far.
    virtual uint64_t contentTotalBytes() const = 0;
    virtual uint64_t contentLoadedBytes() const = 0;
    // A plain debug line.
    virtual void log(const std::string& line) = 0;
    virtual void setTouchPointMode(bool on) { (void)on; }
    // Whether sound can start now. A browser starts sound only after the
    // child's first touch, and the preloader waits for it once content is in.
    virtual bool soundReady() const { return true; }
};

// Opening a URL outside the app, in a new browser window.
class Links {
public:
    virtual ~Links() = default;
    virtual void open(const std::string& url) = 0;
};

// A uniform random real in [0, 1).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
};

}  // namespace tv
