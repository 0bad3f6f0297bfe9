// Where advertisements are requested, shown and hidden: the banner marker
// clips and the two interstitial slots of quiz levels 1 and 2. Every request
// marks the app child-directed and asks for non-personalised ads.
#pragma once

#include <string>

#include "platform/Ads.h"
#include "shell/AdMarkers.h"
#include "shell/App.h"

namespace tv {

// A fresh request-parameter set, both flags set.
AdRequestParams childSafeParams();

class AdPlacements : public ScreenSet {
public:
    explicit AdPlacements(App& app);
    ~AdPlacements() override;

    // The placements installed for an app (null before installAds).
    static AdPlacements* of(const App& app);

    struct Slot {
        AdsSdk* instance = nullptr;  // the SDK's shared instance
        AdRequestParams params;
    };
    Slot slotA, slotB;  // quiz level 1, quiz level 2

    // Entry action of a quiz scene's first frame: store the instance,
    // initialise with fresh parameters, then the slot's set-up handler.
    void prepareA();
    void prepareB();
    // The show handlers: show the interstitial if one is ready.
    void showA() { app_.root().runHandler("munculiklan_1a"); }
    void showB() { app_.root().runHandler("munculiklan_1b"); }

    static constexpr int kBannerWidth = adclips::kBannerWidth, kBannerHeight = adclips::kBannerHeight;
    static constexpr const char* kBannerPosition = adclips::kBannerPosition;

private:
    void prepare(Slot& slot, const char* setupHandler);
    void setup(Slot& slot, const char* listenerName);
    void show(Slot& slot);
    void bannerMarker(bool show);
    void defineMarkers();

    App& app_;
};

}  // namespace tv
