// Deployment settings: the publisher's links and the advertising unit ids.
#pragma once

#include <array>
#include <string>

namespace tv {

struct Settings {
    std::string apps0;    // the publisher's developer page in the app store
    std::string myURL;    // the publisher's page on a social network
    std::string iklan10;  // the app shown in the exit screen's house advertisement
    std::array<std::string, 16> apps;  // apps1 .. apps16; apps1 is this app's own page
    std::array<std::string, 16> appNames;  // the name shown under each app's icon
    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;
    // The desktop and web builds reach no ad network: the advertising SDK
    // reports the device unsupported (no banner, no interstitial). The
    // stand-in's test advertisements show only when asked for (--test-ads on
    // the desktop, ?testads on the web), for the tests, the tour and a publisher.
    bool adsSupported = false;     // what the stand-in advertising SDK answers
    bool interstitialReady = true;

    static Settings defaults();
};

}  // namespace tv
