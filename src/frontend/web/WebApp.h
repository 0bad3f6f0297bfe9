// The app in a browser page: the same App as every front end on the web
// platform pieces, its clock (held while the page is hidden), input in design
// coordinates and the state dump. The page's script calls it through
// WebExports.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/DisplayList.h"
#include "frontend/portable/Letterbox.h"
#include "frontend/portable/PictureRules.h"
#include "frontend/portable/PointerGate.h"
#include "frontend/portable/UpcomingPictures.h"
#include "frontend/web/WebTextMeasure.h"
#include "frontend/web/WebPlatform.h"
#include "frontend/web/WebVoice.h"
#include "platform/Assets.h"
#include "platform/headless/HeadlessMicrophone.h"
#include "platform/portable/StandInAds.h"
#include "shell/App.h"

namespace tv::web {

class WebApp {
public:
    // `bundle`: the files of the packed bundle the page handed the module (the
    // cue manifest; the page rasterises the pictures and hands each sound over itself).
    // `testAds`: the stand-in's test advertisements (the page's ?testads).
    // `testMicrophone`: the driver's microphone on the app's clock in place of
    // the page's (the page's ?testmic), so a recording hears what the
    // driver's hears and the tour's recorder matches the desktop's.
    WebApp(uint64_t seed, const AssetSource& bundle, bool testAds = false, bool testMicrophone = false);
    ~WebApp();

    App& app() { return *app_; }
    WebHost& host() { return host_; }

    // The page's clock in milliseconds (performance.now()). The app's clock
    // (App::clock) runs only while the page is shown.
    void wallTime(double nowMs);
    void hide(double nowMs);
    void show(double nowMs);
    // Tests drive the clock by hand: the wall clock is then ignored.
    void setManualClock(bool on) {
        manual_ = on;
        host_.manualCalendar = on;
    }
    void step(double ms);
    // Tests: the next draw of the app's random numbers, as the driver's `random R`.
    void queueRandom(double r) { random_.queue(r); }

    // phase: 0 down, 1 move, 2 up, 3 cancel, at a canvas pixel (mapped through
    // the letterbox of `fit`). Returns whether the hand cursor fits.
    bool pointer(int phase, int id, bool mouse, float px, float py);
    // Escape or the browser's back: whether the app swallowed it.
    bool back();

    // The grown-up picked a voice pack in the browser's file picker: the area's
    // overview, still shown, imports it at once; elsewhere it waits for the
    // next press of "Impor paket".
    void packChosen();

    // The page's database refused a recording's change after it was taken.
    void storageRefused(const std::string& key, bool removal, const std::string& reason);

    std::string dump();
    // Plays driver commands in the page (the tests: the tour's stops, drawn by
    // the browser); the reason when a line could not be honoured, else empty.
    std::string script(const std::string& text);
    // The display list as JSON when it changed since the last call, else empty.
    std::string takeList();
    // The list being drawn and what changed in it since the last drawing.
    DisplayListBuilder& drawing() { return *drawing_; }
    // The faces arrived: texts are measured and fitted afresh.
    void fontsChanged();
    // A face's file (its bytes, which the call does not keep): its lines'
    // metrics from then on. False when the file has none.
    bool faceFile(Font face, std::string_view bytes);
    // The main menu is up and takes input (the start-up benchmark's mark).
    bool menuShown() const;
    // The canvas is `w` x `h` pixels: as JSON, where the stage lies in it
    // ({"scale", "offX", "offY", "stageW", "stageH"}, in canvas pixels), and
    // under "drop" the rasters a smaller picture budget lets go of at once.
    // The list is handed out again with its rasters at the new size.
    std::string fit(int w, int h);
    // Where the page puts its start button, in canvas pixels of the last fit, as JSON.
    std::string startButton() const;
    WebParts& parts() { return parts_; }
    // As JSON ([[w, h, exact], ...]), the raster of each picture of the list
    // last handed out, in order ([0, 0, false] for one too small to draw).
    std::string rasters() const;
    // How each text of the list last taken is drawn, in canvas pixels, as JSON:
    // [[size, ascent, line skip], ...] (WebTextMeasure::Drawn).
    std::string textPixels();
    // As JSON ([[art, w, h], ...]), the rasters of the pictures the root
    // timeline places over its next `frames` frames, at the canvas's size;
    // empty when the timeline moved less than a few frames on since the last
    // call and did not halt or go on (the page already has them). A halted
    // screen's answer adds what a touch may start in its scene.
    std::string upcoming(int frames);
    // As JSON (["awal", ...]), the bundle's parts of the scene shown and of
    // the scenes the look-ahead of the last answer of `upcoming` reaches: the
    // pictures the page keeps decoded.
    const std::string& partsAhead() const { return partsAhead_; }

    // The page's picture rasters, named "art w h", held and let go by the
    // shared rule (`RasterKeeper`); each answer is the JSON list of rasters
    // the page lets go of now.
    // A drawing of the list last handed out starts: room for its rasters.
    std::string picturesBegin();
    // The drawing is done; `made`: the rasters it made, one a line.
    std::string picturesEnd(const std::string& made);
    // Whether the page may make `id` ahead of its drawing, due within `frames`
    // drawn frames; a yes holds it. One that could not be made is forgotten.
    bool pictureAhead(const std::string& id, int frames);
    void pictureForget(const std::string& id) { pictures_.forget(id); }
    // {"bytes", "peak", "budget", "ahead", "count", "overshoots"}.
    std::string pictureStats() const;
    int64_t appUs() const { return app_->rt.nowUs(); }

private:
    void redraw();  // builds the display list when the screen may have changed

    SeededRandom random_;
    WebHost host_;
    WebLinks links_;
    StandInAds ads_;
    WebStorage storage_;
    WebMicrophone microphone_;
    HeadlessMicrophone testMicrophone_;
    WebShareFolder share_;
    WebParts parts_;
    std::unique_ptr<WebAudio> audio_;
    std::unique_ptr<App> app_;
    WebTextMeasure measure_;
    std::unique_ptr<DisplayListBuilder> drawing_;
    uint64_t drawnFrame_ = UINT64_MAX;
    bool listPending_ = false, inputSinceList_ = true;
    std::unique_ptr<PointerGate> gate_;
    Letterbox box_;
    RasterSizer sizes_;
    RasterKeeper pictures_;
    std::vector<std::string> dropped_;  // let go by a new budget, told with the next answer
    bool manual_ = false;
    int upcomingFrom_ = -1;  // the root frame of the last answer of `upcoming`
    bool upcomingHalted_ = false;  // and whether the root was halted then
    std::string partsAhead_ = "[]";
    static std::string partsOf(const std::vector<Stretch>& ahead, int now);
};

}  // namespace tv::web
