#include "frontend/web/WebApp.h"

#include <cstdlib>
#include <sstream>
#include <string_view>
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "content/BundleParts.h"
#include "driver/DisplayListJson.h"
#include "driver/Driver.h"
#include "driver/HeadlessApp.h"
#include "driver/Json.h"
#include "frontend/portable/StartButton.h"
#include "platform/portable/PlatformWiring.h"

namespace tv::web {

WebApp::WebApp(uint64_t seed, const AssetSource& bundle, bool testAds, bool testMicrophone) : random_(seed) {
    host_.appTimeUs = [this] { return app_ ? app_->rt.nowUs() : 0; };
    audio_ = std::make_unique<WebAudio>(loadCueDurations(bundle));
    Settings settings = Settings::defaults();
    settings.adsSupported = testAds;
    Platform p = makePlatform({.audio = *audio_,
                               .storage = storage_,
                               .host = host_,
                               .links = links_,
                               .random = random_,
                               .ads = ads_,
                               .microphone = testMicrophone ? static_cast<Microphone*>(&testMicrophone_)
                                                            : &microphone_,
                               .share = &share_,
                               .parts = &parts_},
                              settings);
    app_ = std::make_unique<App>(p, settings);
    audio_->attachClock(&app_->rt.scheduler());
    testMicrophone_.attachClock(&app_->rt.scheduler());
    gate_ = std::make_unique<PointerGate>(app_->rt, &ads_);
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
    sizes_.next(drawing_->list(), box_.scale);
    JsonWriter j;
    writeDisplayList(j, drawing_->list());
    return j.str();
}

std::string WebApp::fit(int w, int h) {
    box_ = Letterbox::fit(float(app_->doc.width), float(app_->doc.height), float(std::max(w, 1)), float(std::max(h, 1)));
    if (box_.scale != measure_.outputScale()) {
        // Texts are measured at the size they are drawn at: a new size fits them afresh.
        measure_.setOutputScale(box_.scale);
        drawing_->forgetFits();
        inputSinceList_ = true;
    }
    listPending_ = true;
    JsonWriter j;
    j.beginObject();
    j.key("scale").value(double(box_.scale));
    j.key("offX").value(double(box_.offX));
    j.key("offY").value(double(box_.offY));
    j.key("stageW").value(double(float(app_->doc.width) * box_.scale));
    j.key("stageH").value(double(float(app_->doc.height) * box_.scale));
    for (std::string& id : pictures_.setBudget(pictureBudget(w, h), aheadBudget(w, h))) dropped_.push_back(std::move(id));
    j.key("drop").beginArray();
    for (const std::string& id : dropped_) j.value(id);
    j.endArray();
    dropped_.clear();
    j.endObject();
    return j.str();
}

namespace {
std::string pictureRasterId(std::string_view art, int w, int h) {
    return std::string(art) + ' ' + std::to_string(w) + ' ' + std::to_string(h);
}
// The bytes of the raster "art w h".
size_t pictureRasterBytes(std::string_view id) {
    const size_t b = id.rfind(' ');
    const size_t a = b == std::string_view::npos || b == 0 ? std::string_view::npos : id.rfind(' ', b - 1);
    if (a == std::string_view::npos) return 0;
    return rasterBytes(std::atoi(std::string(id.substr(a + 1, b - a - 1)).c_str()), std::atoi(std::string(id.substr(b + 1)).c_str()));
}
std::string idList(std::vector<std::string>& ids) {
    JsonWriter j;
    j.beginArray();
    for (const std::string& id : ids) j.value(id);
    j.endArray();
    ids.clear();
    return j.str();
}
}  // namespace

std::string WebApp::picturesBegin() {
    std::vector<RasterKeeper::Wanted> wanted;
    for (const DrawCommand& c : drawing_->list().commands)
        if (const auto* p = std::get_if<PictureCommand>(&c))
            if (const RasterSize r = sizes_.of(*p); r.w > 0) wanted.push_back({pictureRasterId(p->art, r.w, r.h), rasterBytes(r.w, r.h)});
    for (std::string& id : pictures_.beginFrame(wanted)) dropped_.push_back(std::move(id));
    return idList(dropped_);
}

std::string WebApp::picturesEnd(const std::string& made) {
    std::istringstream lines(made);
    for (std::string id; std::getline(lines, id);)
        if (!id.empty())
            for (std::string& gone : pictures_.use(id, pictureRasterBytes(id))) dropped_.push_back(std::move(gone));
    pictures_.endFrame();
    return idList(dropped_);
}

bool WebApp::pictureAhead(const std::string& id, int frames) {
    return pictures_.madeAhead(id, pictureRasterBytes(id), frames);
}

std::string WebApp::pictureStats() const {
    JsonWriter j;
    j.beginObject();
    j.key("bytes").value(double(pictures_.bytes()));
    j.key("peak").value(double(pictures_.peak()));
    j.key("budget").value(double(pictures_.budget()));
    j.key("ahead").value(double(pictures_.aheadAllowance()));
    j.key("aheadHeld").value(double(pictures_.aheadBytes()));
    j.key("count").value(double(pictures_.count()));
    j.key("overshoots").value(double(pictures_.overshoots()));
    j.endObject();
    return j.str();
}

std::string WebApp::startButton() const {
    const RoundButton b = startButtonIn(box_);
    JsonWriter j;
    j.beginObject();
    j.key("x").value(double(b.centreX));
    j.key("y").value(double(b.centreY));
    j.key("size").value(double(b.diameter));
    j.endObject();
    return j.str();
}

std::string WebApp::rasters() const {
    JsonWriter j;
    j.beginArray();
    for (const DrawCommand& c : drawing_->list().commands)
        if (const auto* p = std::get_if<PictureCommand>(&c)) {
            const RasterSize r = sizes_.of(*p);
            j.beginArray().value(r.w).value(r.h).value(r.exact).endArray();
        }
    j.endArray();
    return j.str();
}

std::string WebApp::textPixels() {
    JsonWriter j;
    j.beginArray();
    for (const DrawCommand& c : drawing_->list().commands)
        if (const auto* t = std::get_if<TextCommand>(&c)) {
            const WebTextMeasure::Drawn d = measure_.drawn(t->face, t->size);
            j.beginArray().value(d.px).value(d.ascent).value(d.lineSkip).endArray();
        }
    j.endArray();
    return j.str();
}

bool WebApp::faceFile(Font face, std::string_view bytes) {
    const std::optional<FaceMetrics> m = FaceMetrics::read(bytes);
    if (m) measure_.setFace(face, *m);
    return m.has_value();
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

bool WebApp::pointer(int phase, int id, bool mouse, float px, float py) {
    inputSinceList_ = true;
    float x = 0, y = 0;
    box_.pixelToDesign(px, py, x, y);
    switch (phase) {
    case 0: gate_->down(id, x, y); break;
    case 1: gate_->move(id, x, y, mouse); break;
    case 2: gate_->up(id, x, y); break;
    default: gate_->cancel(id); break;
    }
    return mouse && gate_->handAt(x, y);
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
    bool prevented = gate_->back();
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
    const bool halted = !app_->root().playing();
    if (upcomingFrom_ >= 0 && now >= upcomingFrom_ && now - upcomingFrom_ < frames / 10 && halted == upcomingHalted_)
        return {};
    upcomingHalted_ = halted;
    // After a jump what the frame shows counts too: a picture there may fade in.
    const bool jumped = now < upcomingFrom_ || now > upcomingFrom_ + frames;
    upcomingFrom_ = now;
    JsonWriter j;
    j.beginArray();
    const float k = box_.scale;
    auto raster = [&](const std::string& art, int w, int h) { j.beginArray().value(art).value(w).value(h).endArray(); };
    // A picture on screen now at about the size coming up (the clip it is in
    // playing on) is drawn from the rasters it has: made ahead again at
    // guessed sizes, rasters would only take memory.
    std::unordered_multimap<std::string_view, std::pair<float, float>> shown;
    for (const DrawCommand& c : drawing_->list().commands)
        if (const auto* p = std::get_if<PictureCommand>(&c); p && p->alpha > 0)  // not one yet to fade in
            shown.emplace(p->art, std::pair{std::fabs(p->box.w), std::fabs(p->box.h)});
    auto onScreen = [&](const UpcomingPicture& p) {
        auto near = [](float a, float b) { return std::fabs(a - b) <= 0.05f * std::max(a, b); };
        auto [from, to] = shown.equal_range(p.art);
        return std::any_of(from, to, [&](const auto& s) { return near(s.second.first, p.w) && near(s.second.second, p.h); });
    };
    std::vector<Stretch> ahead = stretchesAhead(app_->doc, now, frames, jumped);
    partsAhead_ = partsOf(ahead, now);
    // A halted screen: what a touch may start in its scene too (a still
    // menu's transitions), whose parts are its own.
    if (halted)
        for (const Stretch& s : labelledStretches(app_->doc, now, frames / 5)) ahead.push_back(s);
    for (const UpcomingPicture& p : picturesOf(app_->doc, ahead)) {
        const double pw = double(p.w) * k, ph = double(p.h) * k;
        if (pw < 0.5 || ph < 0.5 || onScreen(p)) continue;
        // Upright, pixel for pixel, as a screen's first drawing draws them; a
        // clip's small drawings also at the sizes they have when the clip
        // turns (the menu's swaying bee) and while it zooms.
        sizes_.expect(p.art, pw, ph);
        raster(p.art, exactRasterSide(pw), exactRasterSide(ph));
        if (p.inClip && p.w * p.h < float(app_->doc.width * app_->doc.height) / 8) {
            raster(p.art, turnedRasterSide(pw), turnedRasterSide(ph));
            if (steppedRasterSide(pw) != turnedRasterSide(pw) || steppedRasterSide(ph) != turnedRasterSide(ph))
                raster(p.art, steppedRasterSide(pw), steppedRasterSide(ph));
        }
    }
    j.endArray();
    return j.str();
}

std::string WebApp::partsOf(const std::vector<Stretch>& ahead, int now) {
    std::vector<int> shown{std::max(1, now)};
    for (const Stretch& s : ahead) {
        shown.push_back(s.first);
        shown.push_back(s.last);
    }
    // Not the first part, which every scene names (the grown-ups' check over
    // any of them, the wait for a later part): its pictures are decoded as
    // the screens ask, or the start's would be held everywhere.
    const std::string_view first = bundleParts().front().name;
    std::vector<std::string_view> parts;
    for (int frame : shown)
        for (std::string_view p : partsOfScene(frame))
            if (p != first && std::find(parts.begin(), parts.end(), p) == parts.end()) parts.push_back(p);
    JsonWriter j;
    j.beginArray();
    for (std::string_view p : parts) j.value(p);
    j.endArray();
    return j.str();
}

std::string WebApp::dump() {
    redraw();
    return dumpState(DumpSources{*app_, host_, links_, ads_, storage_, storage_.describe(), &drawing_->list()});
}

std::string WebApp::script(const std::string& text) {
    ScriptTarget target{*app_, host_, random_, ads_, [this] { return dump(); }, {}};
    std::istringstream in(text);
    std::ostringstream out, err;
    const int status = runScript(target, in, out, err);
    inputSinceList_ = true;  // named input changes the screen as a finger does
    return status == 0 ? std::string() : err.str();
}

}  // namespace tv::web
