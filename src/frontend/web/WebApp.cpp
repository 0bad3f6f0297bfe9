#include "frontend/web/WebApp.h"

#include "driver/DisplayListJson.h"
#include "driver/Driver.h"
#include "driver/HeadlessApp.h"
#include "driver/Json.h"
#include "frontend/web/UpcomingPictures.h"
#include "platform/portable/PlatformWiring.h"

namespace tv::web {

WebApp::WebApp(uint64_t seed, const std::string& bundleDir) : random_(seed) {
    audio_ = std::make_unique<WebAudio>(loadCueDurations(bundleDir));
    Settings settings = Settings::defaults();
    Platform p = makePlatform({.audio = *audio_,
                               .storage = storage_,
                               .host = host_,
                               .links = links_,
                               .random = random_,
                               .ads = ads_,
                               .microphone = &microphone_,
                               .share = &share_},
                              settings);
    app_ = std::make_unique<App>(p, settings);
    audio_->attachClock(&app_->rt.scheduler());
    fontsChanged();
    app_->start();
}

void WebApp::fontsChanged() {
    drawing_ = std::make_unique<DisplayListBuilder>(measure_);
    drawing_->addOverlay(&ads_);
    inputSinceList_ = true;
}

void WebApp::redraw() {
    // The screen changes on display frames and on input, nowhere else.
    if (!inputSinceList_ && app_->rt.displayFrames() == drawnFrame_) return;
    inputSinceList_ = false;
    drawnFrame_ = app_->rt.displayFrames();
    if (drawing_->update(app_->rt)) listPending_ = true;
}

std::string WebApp::takeList() {
    redraw();
    if (!listPending_) return {};
    listPending_ = false;
    JsonWriter j;
    writeDisplayList(j, drawing_->list());
    return j.str();
}

WebApp::~WebApp() { app_.reset(); }

// Wall times come in milliseconds (performance.now()). On the manual clock the
// wall clock is taken note of and ignored: only `step` moves the app on.
void WebApp::wallTime(double nowMs) {
    const int64_t wallUs = int64_t(nowMs * 1000.0);
    if (manual_) {
        app_->clock.advance(wallUs);
        app_->rt.advanceTo(app_->rt.nowUs());
    } else {
        app_->runUntilWall(wallUs);
    }
}

void WebApp::hide(double nowMs) {
    wallTime(nowMs);
    app_->pause(int64_t(nowMs * 1000.0));
}

void WebApp::show(double nowMs) { app_->resume(int64_t(nowMs * 1000.0)); }

void WebApp::step(double ms) {
    Runtime& rt = app_->rt;
    rt.advanceTo(rt.nowUs() + (ms > 0 ? int64_t(ms * 1000.0) : 0));
}

bool WebApp::pointer(int phase, int id, bool mouse, float x, float y) {
    Runtime& rt = app_->rt;
    inputSinceList_ = true;
    const Rect& close = testads::interstitialClose;
    switch (phase) {
    case 0:
        if (!gate_.down(id)) return false;
        // A test interstitial takes the whole gesture.
        adGesture_ = interstitial();
        if (!adGesture_) rt.pointerDown(x, y);
        break;
    case 1:
        // A mouse moving with no button down still moves the pointer (drags
        // and the hand cursor follow it); a finger only moves while down.
        if ((gate_.move(id) || (mouse && !gate_.active())) && !adGesture_ && !interstitial()) rt.pointerMove(x, y);
        break;
    default:
        if (!gate_.up(id)) break;
        if (adGesture_) {
            // The close button acts on release over it, like every other control.
            adGesture_ = false;
            if (phase == 2 && interstitial() && close.contains(x, y)) ads_.closeInterstitial();
        } else if (!interstitial()) {
            // A gesture the browser took over (cancel) ends away from every control.
            if (phase == 2) rt.pointerUp(x, y);
            else rt.pointerUp(-10000.0f, -10000.0f);
        }
        break;
    }
    if (!mouse) return false;
    return interstitial() ? close.contains(x, y) : rt.handCursorAt(x, y);
}

void WebApp::packChosen() {
    RootTimeline& root = app_->root();
    if (root.label() != "ringkasan" || !root.defined("imporsuara")) return;
    inputSinceList_ = true;
    root.runHandler("imporsuara");
}

void WebApp::storageRefused(const std::string& key, bool removal, const std::string& reason) {
    inputSinceList_ = true;
    storage_.refusedByPage(key, removal, reason);
}

bool WebApp::back() {
    inputSinceList_ = true;
    // The back key closes a shown test interstitial, as it would on a phone.
    if (interstitial()) {
        ads_.closeInterstitial();
        return true;
    }
    bool prevented = app_->rt.key(kKeyBack);
    if (!prevented) host_.quit();  // as on a device: an unswallowed back leaves the app
    return prevented;
}

bool WebApp::menuShown() const {
    const RootTimeline& r = app_->rt.root();
    if (r.label() != "awal") return false;
    Element* b = r.el("btn_mulaibelajar");
    return b && b->wired(EventKind::Press);
}

std::string WebApp::upcoming(int frames) {
    // Asked after every drawn frame; a fresh answer when the timeline went
    // another tenth of the way on, or jumped.
    const int now = app_->root().frame();
    if (upcomingFrom_ >= 0 && now >= upcomingFrom_ && now - upcomingFrom_ < frames / 10) return {};
    upcomingFrom_ = now;
    JsonWriter j;
    j.beginArray();
    for (const UpcomingPicture& p : upcomingPictures(app_->doc, now, frames)) {
        j.beginArray();
        j.value(p.art).value(double(p.w)).value(double(p.h)).value(p.inClip);
        j.endArray();
    }
    j.endArray();
    return j.str();
}

std::string WebApp::dump() {
    redraw();
    return dumpState(DumpSources{*app_, host_, links_, ads_, storage_, storage_.describe(), &drawing_->list()});
}

}  // namespace tv::web
