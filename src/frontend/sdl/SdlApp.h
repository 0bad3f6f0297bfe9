// The app on SDL2: a window (full screen on phones), the runtime driven by the
// real clock, input answered the moment it arrives, sound through the mixer.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/portable/DirectoryShareFolder.h"
#include "platform/portable/DirectoryStorage.h"
#include "platform/portable/StandInAds.h"
#include "platform/sdl/ArtCache.h"
#include "platform/sdl/InputRouter.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlAssets.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SdlMicrophone.h"
#include "platform/sdl/SubBufferPresent.h"
#include "platform/sdl/TextCache.h"
#include "shell/App.h"

namespace tv::sdl {

struct AppOptions {
    int width = 1000, height = 600;  // window size in points
    bool fullscreen = false;
    bool vsync = false;        // presents wait for the display's refresh
    bool hidden = false;       // no visible window (benchmarks)
    std::string storageDir;    // empty: SDL's per-user preference path
    std::string shareDir;      // voice packs; empty: the home folder
    std::string assetDir;      // empty: defaultAssetDir(), the bundle the program found
    bool startupMarks = false; // print "mark NAME NS" lines on stdout
    bool quitAtMenu = false;   // end once the main menu is shown and wired
    bool testAds = false;      // the stand-in's test advertisements (--test-ads)
    int audioBufferFrames = 256;
    int loaderThreads = 0;     // sound-decoding threads; 0: by the machine's cores
};

// Presents come at most this often: 30 a second. The document moves at 25;
// a drag is drawn at 30 (a software renderer's whole screen costs about a
// 60 Hz frame's budget); a press after a still moment shows at once.
inline constexpr int64_t kPresentGapUs = 33333;

class SdlApp {
public:
    explicit SdlApp(AppOptions opts);
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }

    // The main loop, until the app quits or the window closes (or `us` have passed).
    int run();
    int runFor(int64_t us);
    // One step of it: handles an event; false when the app should end.
    bool handle(const SDL_Event& ev);
    // One turn of drawing: a loading slice while loading, the runtime up to
    // now, and drawing and presenting when the picture changed or the window
    // needs it (exposed, resized, full screen switched).
    void frame();
    // When the next turn is due: the runtime's next due time, at the refresh
    // rate while loading, after input or while sound plays.
    int64_t nextFrameDueUs() const;
    int64_t nowUs() const;
    bool shouldQuit() const { return quit_ || host_.quitRequested; }
    bool menuShown() const;  // the main menu is on screen with its controls wired

    App& app() { return *app_; }
    Runtime& rt() { return app_->rt; }
    SdlAudio& audio() { return *audio_; }
    SdlMicrophone& microphone() { return microphone_; }
    StandInAds& ads() { return ads_; }
    Loader& loader() { return loader_; }
    SoundBank& sounds() { return sounds_; }
    InputRouter& input() { return *input_; }
    SDL_Window* window() { return window_; }
    SDL_Renderer* renderer() { return renderer_; }
    Letterbox letterbox() const;
    ArtCache& art() { return *art_; }
    TextCache& text() { return *text_; }
    void setFullscreen(bool on);
    const DisplayList& displayList() const { return drawing_->list(); }
    uint64_t presents() const { return presents_; }  // frames drawn and presented so far
    // Whether a present copies only the changed areas of the back buffer onto
    // the window (a software GL driver offering it: SubBufferPresent).
    bool presentsChangesOnly() const { return subBuffer_ != nullptr; }
    int64_t drawWallUs() const { return drawWallUs_; }  // wall time spent drawing and presenting them
    // Main-thread CPU time of the last frame's parts, in microseconds.
    struct FrameStats {
        int64_t loadUs = 0, logicUs = 0, drawUs = 0, presentUs = 0;
        int drawCalls = 0;
    };
    const FrameStats& lastFrame() const { return stats_; }

private:
    void queueContent();
    void updateCursor();
    void fitCacheBudgets();
    // The stage target at the output's size, made afresh (and drawn whole)
    // when the size changed or its pixels were lost; false without one.
    bool fitStage();
    // What changed into the stage (a target, or the back buffer itself), then
    // the target onto the window.
    void drawStage(const Letterbox& box);
    // The frame onto the window: presented, or only its changed areas copied
    // from the back buffer.
    void presentStage();
    void mark(const char* name);

    AppOptions opts_;
    std::string error_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    bool handShown_ = false;
    bool fullscreen_ = false;
    bool quit_ = false;
    Uint64 start_ = 0;

    Loader loader_;
    SdlHost host_{loader_};
    SdlLinks links_;
    TimeSeededRandom random_;
    StandInAds ads_;
    std::unique_ptr<SdlAssets> assets_;  // the bundle, read through SDL; outlives the bank's threads
    SoundBank sounds_;  // before the device: its clips outlive every playback
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<DirectoryStorage> storage_;
    SdlMicrophone microphone_;
    std::unique_ptr<DirectoryShareFolder> share_;
    std::unique_ptr<ArtCache> art_;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<Renderer> draw_;
    std::unique_ptr<DisplayListBuilder> drawing_;
    std::unique_ptr<App> app_;
    std::unique_ptr<InputRouter> input_;
    FrameStats stats_;
    int budgetW_ = 0, budgetH_ = 0;  // the drawable size the cache budgets were set for
    bool windowNeedsDraw_ = true;    // exposed, resized or switched since the last present
    std::unique_ptr<SubBufferPresent> subBuffer_;  // set: the back buffer is the stage, shown in parts
    std::vector<PixelRect> shownAreas_;  // what the last drawing changed, in output pixels
    bool showWhole_ = true;          // ... or all of the window
    bool swapOnce_ = false;          // the back buffer's size changed: swapped once, not copied
    SDL_Texture* stage_ = nullptr;   // what the window shows, kept between presents
    int stageW_ = 0, stageH_ = 0;
    bool stageLost_ = false;
    bool inputSinceFrame_ = false;   // input may have changed the picture
    int64_t refreshUs_ = 16667;      // the display's refresh period
    int64_t lastFrameUs_ = 0;
    int64_t lastPresentUs_ = INT64_MIN / 2;
    bool changeToShow_ = false;      // something to draw again since the last present
    int64_t lastRunWallUs_ = 0;      // when the runtime last caught up with the clock
    uint64_t presents_ = 0;
    int64_t drawWallUs_ = 0;
    bool markedFirst_ = false, markedLoaded_ = false, markedMenu_ = false;
};

// The app in a window until it quits; 1 with a message on standard error when
// no display can show one (SdlApp::error()).
int appMain(const AppOptions& options);

}  // namespace tv::sdl
