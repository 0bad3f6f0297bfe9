// The advertising SDK, as the app sees it.
#pragma once

#include <functional>
#include <string>

namespace tv {

// Handed over at initialisation and again with each banner or interstitial request; both flags
// stay off unless the caller sets them.
struct AdRequestParams {
    bool childDirected = false;
    bool nonPersonalised = false;
};

class AdsSdk {
public:
    virtual ~AdsSdk() = default;
    virtual AdsSdk* instance() = 0;  // the single shared instance
    virtual void initialise(const AdRequestParams& params) = 0;
    virtual bool isSupported() = 0;
    virtual void showBanner(const std::string& unitId, int width, int height,
                            const std::string& position, const AdRequestParams& params) = 0;
    virtual void hideBanner() = 0;
    // The unit and request flags are fixed here, since showInterstitial takes no arguments.
    virtual void cacheInterstitial(const std::string& unitId, const AdRequestParams& params) = 0;
    virtual bool isInterstitialReady() = 0;
    virtual void showInterstitial() = 0;
    using Listener = std::function<void(const std::string& type, const std::string& data)>;
    // The interface offers no way to remove a listener, so whatever fn captures must outlive its
    // last call.
    virtual void addListener(const std::string& name, Listener fn) = 0;
};

}  // namespace tv
