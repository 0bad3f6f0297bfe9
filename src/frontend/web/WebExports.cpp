// The functions the page's script calls (web/app.js). One app per page.
#include <emscripten.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <utility>

#include "content/Texts.h"
#include "driver/DisplayListJson.h"
#include "driver/Json.h"
#include "driver/TourStops.h"
#include "frontend/portable/HouseColours.h"
#include "frontend/web/WebApp.h"
#include "platform/headless/MemoryAssets.h"

namespace {
tv::MemoryAssets g_bundle;  // the files of the packed bundle the page hands over
std::unique_ptr<tv::web::WebApp> g_app;
std::string g_text;  // the last string handed to the page; valid until the next call

// Hands `text` to the page: held until the next call.
const char* handed(std::string text) {
    g_text = std::move(text);
    return g_text.c_str();
}
}  // namespace

extern "C" {

// One file of the packed bundle (by its bundle-relative name), before tv_start.
EMSCRIPTEN_KEEPALIVE void tv_bundle_file(const char* name, const char* bytes, int size) {
    g_bundle.put(name, std::string(bytes, size_t(size > 0 ? size : 0)));
}

EMSCRIPTEN_KEEPALIVE void tv_start(double seed, int manualClock, int testAds, int testMicrophone) {
    g_app = std::make_unique<tv::web::WebApp>(uint64_t(seed), g_bundle, testAds != 0, testMicrophone != 0);
    g_app->setManualClock(manualClock != 0);
}

// The bytes of the bundle the page has fetched and made ready so far.
EMSCRIPTEN_KEEPALIVE void tv_content(double total, double loaded) {
    g_app->host().total = total < 1 ? 1 : uint64_t(total);
    g_app->host().loaded = uint64_t(loaded);
}

EMSCRIPTEN_KEEPALIVE void tv_sound_started() { g_app->host().soundStarted = true; }

EMSCRIPTEN_KEEPALIVE void tv_manual_clock(int on, double nowMs) {
    g_app->wallTime(nowMs);
    g_app->setManualClock(on != 0);
}
EMSCRIPTEN_KEEPALIVE void tv_time(double nowMs) { g_app->wallTime(nowMs); }
EMSCRIPTEN_KEEPALIVE void tv_step(double ms) { g_app->step(ms); }
EMSCRIPTEN_KEEPALIVE void tv_queue_random(double r) {
    if (r >= 0 && r < 1) g_app->queueRandom(r);
}
EMSCRIPTEN_KEEPALIVE void tv_hide(double nowMs) { g_app->hide(nowMs); }
EMSCRIPTEN_KEEPALIVE void tv_show(double nowMs) { g_app->show(nowMs); }
EMSCRIPTEN_KEEPALIVE double tv_app_ms() { return double(g_app->appUs()) / 1000.0; }

EMSCRIPTEN_KEEPALIVE int tv_pointer(double nowMs, int phase, int id, int mouse, double x, double y) {
    g_app->wallTime(nowMs);
    return g_app->pointer(phase, id, mouse != 0, float(x), float(y)) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int tv_back(double nowMs) {
    g_app->wallTime(nowMs);
    return g_app->back() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void tv_pack_chosen() { g_app->packChosen(); }

// A recording's write (or removal) that the page's database refused after it was taken.
EMSCRIPTEN_KEEPALIVE void tv_storage_refused(const char* key, int removal, const char* reason) {
    g_app->storageRefused(key, removal != 0, reason);
}

// The page's own log lines (the microphone, the storage) join the app's log.
EMSCRIPTEN_KEEPALIVE void tv_log(const char* line) { g_app->host().log(line); }

EMSCRIPTEN_KEEPALIVE int tv_menu_shown() { return g_app->menuShown() ? 1 : 0; }
// The root timeline's frame (tests tell a move from playing on by it).
EMSCRIPTEN_KEEPALIVE int tv_root_frame() { return g_app->app().root().frame(); }

// The display list as JSON when it changed since the last call, else 0.
EMSCRIPTEN_KEEPALIVE const char* tv_take_list() {
    g_text = g_app->takeList();
    return g_text.empty() ? nullptr : g_text.c_str();
}

EMSCRIPTEN_KEEPALIVE void tv_fonts_changed() { g_app->fontsChanged(); }

// Whether anything is to be drawn again since the last tv_take_changed.
EMSCRIPTEN_KEEPALIVE int tv_change_pending() { return g_app->drawing().changePending() ? 1 : 0; }

// What to draw again, in canvas pixels of a stage at `scale` pixels per design
// unit from (offX, offY): {"whole": bool, "rects": [[x, y, w, h], ...]}.
EMSCRIPTEN_KEEPALIVE const char* tv_take_changed(double scale, double offX, double offY) {
    tv::DisplayListBuilder& d = g_app->drawing();
    tv::JsonWriter j;
    tv::writeChangedPixels(j, d.takeChanged(), d.list().stage, float(scale), float(offX), float(offY));
    return handed(j.str());
}

// The canvas's size in pixels: where the stage lies and the picture budgets, as JSON.
EMSCRIPTEN_KEEPALIVE const char* tv_fit(int w, int h) {
    return handed(g_app->fit(w, h));
}

// Where the start button goes for the canvas last fitted, as JSON.
EMSCRIPTEN_KEEPALIVE const char* tv_start_button() {
    return handed(g_app->startButton());
}

// A part of the bundle has come whole (every file of it read), or has come this far (0 to 1).
EMSCRIPTEN_KEEPALIVE void tv_part_arrived(const char* part) { g_app->parts().setArrived(part); }
EMSCRIPTEN_KEEPALIVE void tv_part_progress(const char* part, double fraction) {
    g_app->parts().setProgress(part, fraction);
}

// The raster size of each picture of the list last taken, as JSON.
EMSCRIPTEN_KEEPALIVE const char* tv_rasters() {
    return handed(g_app->rasters());
}

// The page's picture rasters ("art w h"), held by the module's rule: each
// answer is the JSON list of rasters the page lets go of now.
EMSCRIPTEN_KEEPALIVE const char* tv_pictures_begin() {
    return handed(g_app->picturesBegin());
}
EMSCRIPTEN_KEEPALIVE const char* tv_pictures_end(const char* made) {
    return handed(g_app->picturesEnd(made));
}
// Whether the page may make the raster ahead, due within `frames` drawings (held when yes).
EMSCRIPTEN_KEEPALIVE int tv_picture_ahead(const char* id, int frames) { return g_app->pictureAhead(id, frames) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void tv_picture_forget(const char* id) { g_app->pictureForget(id); }
EMSCRIPTEN_KEEPALIVE const char* tv_picture_stats() {
    return handed(g_app->pictureStats());
}

// How each text of the list last taken is drawn, as JSON (WebApp::textPixels).
EMSCRIPTEN_KEEPALIVE const char* tv_text_pixels() {
    return handed(g_app->textPixels());
}

// A face's file (0 Latin, 1 Arabic, 2 Quranic), before the page says it arrived
// (tv_fonts_changed): its lines are measured and drawn by the file's metrics.
EMSCRIPTEN_KEEPALIVE int tv_face_file(int face, const char* bytes, int size) {
    if (face < 0 || face > 2 || size <= 0) return 0;
    return g_app->faceFile(tv::Font(face), std::string_view(bytes, size_t(size))) ? 1 : 0;
}

// The house colours the page paints, as JSON.
EMSCRIPTEN_KEEPALIVE const char* tv_house() {
    tv::JsonWriter j;
    j.beginObject();
    j.key("letterbox").value(std::string(tv::house::css(tv::house::kLetterbox).text));
    j.endObject();
    return handed(j.str());
}

// A picture the page waited for is ready, or the canvas lost its pixels: drawn again.
EMSCRIPTEN_KEEPALIVE void tv_repaint_art(const char* art) { g_app->drawing().repaintArt(art); }
EMSCRIPTEN_KEEPALIVE void tv_repaint_all() { g_app->drawing().repaintAll(); }

// The pictures the root timeline places over its next `frames` frames, as
// JSON, when the timeline moved on since the last call; else 0.
EMSCRIPTEN_KEEPALIVE const char* tv_upcoming(int frames) {
    g_text = g_app->upcoming(frames);
    return g_text.empty() ? nullptr : g_text.c_str();
}

// The bundle's parts whose pictures the page keeps decoded, as JSON, by the
// last answer of tv_upcoming.
EMSCRIPTEN_KEEPALIVE const char* tv_parts_ahead() { return g_app->partsAhead().c_str(); }

// The test advertisements' pictures, which are not files of the bundle: {key: svg}.
EMSCRIPTEN_KEEPALIVE const char* tv_test_ad_art() {
    tv::JsonWriter j;
    j.beginObject();
    for (auto& [key, svg] : tv::testAdArt()) j.key(key).value(svg);
    j.endObject();
    return handed(j.str());
}

// The language the app speaks now ("id"), and one of its texts, for the page's own words.
EMSCRIPTEN_KEEPALIVE const char* tv_language() { return tv::texts::language().code.data(); }
EMSCRIPTEN_KEEPALIVE const char* tv_text(const char* key) {
    return handed(tv::tr(key));
}

// The tour's stops, as the desktop's --tour takes them: [[name, script], ...].
EMSCRIPTEN_KEEPALIVE const char* tv_tour_stops() {
    tv::JsonWriter j;
    j.beginArray();
    for (const tv::TourStop& stop : tv::tourStops()) j.beginArray().value(stop.name).value(stop.script).endArray();
    j.endArray();
    return handed(j.str());
}

// Driver commands played in the page (tests); the reason a line failed, or "".
EMSCRIPTEN_KEEPALIVE const char* tv_script(const char* text) {
    return handed(g_app->script(text));
}

// The top of the module's heap: the most its memory has held so far (the allocator does not hand pages back).
EMSCRIPTEN_KEEPALIVE double tv_heap_top() { return double(reinterpret_cast<uintptr_t>(sbrk(0))); }

EMSCRIPTEN_KEEPALIVE const char* tv_dump() {
    return handed(g_app->dump());
}

}  // extern "C"
