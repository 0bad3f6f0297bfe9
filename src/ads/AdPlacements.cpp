/*
 * Registers the clip scripts and root handlers through which ads appear. Constructing an
 * AdPlacements records it under its App, defines three marker clip types that show or hide the
 * banner, and defines the handlers of two interstitial slots. A slot has to go through prepare(),
 * which stores the SDK instance and runs the set-up handler that caches an ad, before show() can
 * display anything.
 */
#include "ads/AdPlacements.h"

#include <unordered_map>

namespace tv {

namespace {
std::unordered_map<const App*, AdPlacements*>& registry() {
    static std::unordered_map<const App*, AdPlacements*> r;
    return r;
}
}  // namespace

AdRequestParams childSafeParams() {
    AdRequestParams p;
    p.childDirected = true;
    p.nonPersonalised = true;
    return p;
}

AdPlacements::AdPlacements(App& app) : app_(app) {
    // A later object for the same app takes over the entry, and of() then returns that one.
    registry()[&app] = this;
    defineMarkers();
    RootTimeline& r = app.root();
    r.define("intersitial_1a", [this] { setup(slotA, "onAdReceived1a"); });
    r.define("intersitial_1b", [this] { setup(slotB, "onAdReceived1b"); });
    r.define("munculiklan_1a", [this] { show(slotA); });
    r.define("munculiklan_1b", [this] { show(slotB); });
}

AdPlacements::~AdPlacements() {
    auto it = registry().find(&app_);
    // Erase only an entry that still points to this object; otherwise destroying an older
    // AdPlacements would remove the newer one from the registry.
    if (it != registry().end() && it->second == this) registry().erase(it);
}

AdPlacements* AdPlacements::of(const App& app) {
    auto it = registry().find(&app);
    return it == registry().end() ? nullptr : it->second;
}

void AdPlacements::defineMarkers() {
    // Each marker is a one-frame clip whose frame script runs when it is created.
    auto define = [&](const char* type, bool show) {
        ClipType& c = app_.doc.clipType(type);
        c.width = kBannerWidth;
        c.height = kBannerHeight;
        c.frameArt.push_back({});
        c.timeline.frameCount = 1;
        c.timeline.script(1, [this, show](Element* self) {
            if (self) self->halt();
            bannerMarker(show);
        });
    };
    define(adclips::kBanner, true);
    define(adclips::kBox, true);
    define(adclips::kHide, false);
}

void AdPlacements::bannerMarker(bool showIt) {
    AdsSdk* sdk = app_.ads().instance();
    AdRequestParams params = childSafeParams();
    // Initialising comes before the support check, and the same parameters serve both this call
    // and the banner request.
    sdk->initialise(params);
    if (!sdk->isSupported()) return;
    if (showIt)
        sdk->showBanner(app_.settings.bannerAdUnitId, kBannerWidth, kBannerHeight, kBannerPosition, params);
    else
        sdk->hideBanner();
}

void AdPlacements::prepare(Slot& slot, const char* setupHandler) {
    slot.instance = app_.ads().instance();
    slot.params = childSafeParams();
    slot.instance->initialise(slot.params);
    // The handler leads to setup(), which returns at once while instance is null and passes params
    // to the cache request, so both must be filled in first.
    app_.root().runHandler(setupHandler);
}

void AdPlacements::prepareA() { prepare(slotA, "intersitial_1a"); }
void AdPlacements::prepareB() { prepare(slotB, "intersitial_1b"); }

void AdPlacements::setup(Slot& slot, const char* listenerName) {
    if (!slot.instance || !slot.instance->isSupported()) return;
    slot.instance->cacheInterstitial(app_.settings.interstitialAdUnitId, slot.params);
    std::string name = listenerName;
    // The SDK's banner-received and banner-failed notices both arrive here.
    slot.instance->addListener(name, [this](const std::string& type, const std::string& data) {
        app_.log(type + " " + data);
    });
}

void AdPlacements::show(Slot& slot) {
    // A slot that was never prepared has nothing cached to show.
    if (!slot.instance) return;
    if (slot.instance->isInterstitialReady()) slot.instance->showInterstitial();
}

}  // namespace tv
