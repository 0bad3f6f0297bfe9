// The one place a front end's parts become the app's Platform: the window,
// the page and the headless driver each hand in theirs.
#pragma once

#include "content/Settings.h"
#include "platform/Platform.h"
#include "platform/portable/StandInAds.h"

namespace tv {

struct PlatformParts {
    AudioOut& audio;
    Storage& storage;
    AppHost& host;
    Links& links;
    RandomSource& random;
    StandInAds& ads;
    Microphone* microphone = nullptr;
    ShareFolder* share = nullptr;
    BundleArrival* parts = nullptr;
};

// The Platform over `parts`; the stand-in advertising SDK answers as `settings` say
// and delivers its notices on the event loop.
Platform makePlatform(const PlatformParts& parts, const Settings& settings);

}  // namespace tv
