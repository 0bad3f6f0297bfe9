// A stand-in advertising SDK: answers from settings, records every call with
// its arguments, and shows a clearly marked test banner and interstitial.
#pragma once

#include <climits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/DisplayList.h"
#include "engine/Runtime.h"
#include "platform/Ads.h"

namespace tv {

// Where the test advertisements sit, in design coordinates.
namespace testads {
inline constexpr Rect banner{240, 0, 320, 50};
inline constexpr Rect interstitialCard{100, 50, 600, 380};
inline constexpr Rect interstitialClose{676, 20, 96, 96};
inline constexpr uint32_t shadeColour = 0x2b2d42d1;  // over the screen behind the interstitial
}  // namespace testads

// The pictures of the test advertisements: art key and SVG source.
const std::vector<std::pair<std::string, std::string>>& testAdArt();

class StandInAds : public AdsSdk, public NoticeSource, public DisplayOverlay {
public:
    struct Call {
        std::string call;
        std::vector<std::pair<std::string, std::string>> args;  // name, JSON value
    };

    AdsSdk* instance() override;
    void initialise(const AdRequestParams& params) override;
    bool isSupported() override;
    void showBanner(const std::string& unitId, int width, int height, const std::string& position,
                    const AdRequestParams& params) override;
    void hideBanner() override;
    void cacheInterstitial(const std::string& unitId, const AdRequestParams& params) override;
    bool isInterstitialReady() override;
    void showInterstitial() override;
    void addListener(const std::string& name, Listener fn) override;

    // What the stand-in answers.
    bool supported = true;
    bool ready = true;
    // What it shows.
    bool bannerShown = false;
    bool interstitialShown = false;
    void closeInterstitial() { interstitialShown = false; }
    // The "TEST AD" banner (top centre) and interstitial, over the screen.
    void drawOver(DisplayListBuilder& out) const override;
    // Queues a banner notice for every listener; like a real SDK's, it reaches
    // the app on its event loop, between other events.
    void notify(const std::string& type, const std::string& data);
    int64_t nextNoticeDue() const override { return pending_.empty() ? INT64_MAX : 0; }
    void deliverNotices(int64_t now) override;

    const std::vector<Call>& calls() const { return calls_; }

private:
    static std::pair<std::string, std::string> flag(const char* name, bool v) {
        return {name, v ? "true" : "false"};
    }
    static std::string quoted(const std::string& s);
    std::vector<Call> calls_;
    std::vector<std::pair<std::string, Listener>> listeners_;
    bool cached_ = false;
    std::vector<std::pair<std::string, std::string>> pending_;
};

}  // namespace tv
