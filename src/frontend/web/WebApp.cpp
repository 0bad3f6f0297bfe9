#include "frontend/web/WebApp.h"

#include "driver/Driver.h"
#include "driver/HeadlessApp.h"

namespace tv::web {

WebApp::WebApp(uint64_t seed, const std::string& bundleDir) : random_(seed) {
    audio_ = std::make_unique<WebAudio>(loadCueDurations(bundleDir));
    Settings settings = Settings::defaults();
    ads_.supported = settings.adsSupported;
    ads_.ready = settings.interstitialReady;
    Platform p;
    p.audio = audio_.get();
    p.storage = &storage_;
    p.host = &host_;
    p.links = &links_;
    p.random = &random_;
    p.ads = &ads_;
    p.noticeSources.push_back(&ads_);
    app_ = std::make_unique<App>(p, settings);
    audio_->attachClock(&app_->rt.scheduler());
    app_->start();
}

WebApp::~WebApp() { app_.reset(); }

void WebApp::catchUp() { app_->rt.advanceTo(appUs_); }

void WebApp::wallTime(double nowMs) {
    if (!started_) {
        started_ = true;
        lastWallMs_ = nowMs;
    }
    if (!hidden_ && !manual_ && nowMs > lastWallMs_) appUs_ += int64_t((nowMs - lastWallMs_) * 1000.0);
    lastWallMs_ = nowMs;
    catchUp();
}

void WebApp::hide(double nowMs) {
    if (hidden_) return;
    wallTime(nowMs);
    hidden_ = true;
}

void WebApp::show(double nowMs) {
    if (!hidden_) return;
    lastWallMs_ = nowMs;  // the hidden time is not the app's
    hidden_ = false;
}

void WebApp::step(double ms) {
    if (ms > 0) appUs_ += int64_t(ms * 1000.0);
    catchUp();
}

bool WebApp::pointer(int phase, int id, bool mouse, float x, float y) {
    Runtime& rt = app_->rt;
    switch (phase) {
    case 0:
        if (gate_.down(id)) rt.pointerDown(x, y);
        break;
    case 1:
        // A mouse moving with no button down still moves the pointer (drags
        // and the hand cursor follow it); a finger only moves while down.
        if (gate_.move(id) || (mouse && !gate_.active())) rt.pointerMove(x, y);
        break;
    case 2:
        if (gate_.up(id)) rt.pointerUp(x, y);
        break;
    default:
        // A gesture the browser took over ends away from every control.
        if (gate_.up(id)) rt.pointerUp(-10000.0f, -10000.0f);
        break;
    }
    return mouse && rt.handCursorAt(x, y);
}

bool WebApp::back() {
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

std::string WebApp::dump() {
    return dumpState(DumpSources{*app_, host_, links_, ads_, storage_, storage_.describe()});
}

}  // namespace tv::web
