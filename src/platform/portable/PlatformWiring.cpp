#include "platform/portable/PlatformWiring.h"

namespace tv {

Platform makePlatform(const PlatformParts& parts, const Settings& settings) {
    parts.ads.supported = settings.adsSupported;
    parts.ads.ready = settings.interstitialReady;
    Platform p;
    p.audio = &parts.audio;
    p.storage = &parts.storage;
    p.host = &parts.host;
    p.links = &parts.links;
    p.random = &parts.random;
    p.ads = &parts.ads;
    p.microphone = parts.microphone;
    p.share = parts.share;
    p.parts = parts.parts;
    p.noticeSources.push_back(&parts.ads);
    return p;
}

}  // namespace tv
