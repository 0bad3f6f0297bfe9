#include "frontend/sdl/SdlApp.h"

#include <malloc.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <filesystem>

#include "frontend/sdl/DesktopSession.h"
#include "frontend/sdl/Offscreen.h"
#include "platform/portable/Bundle.h"
#include "platform/portable/FontFiles.h"
#include "platform/portable/PlatformWiring.h"
#include "platform/sdl/CacheBudget.h"

namespace tv::sdl {

SdlApp::SdlApp(AppOptions opts) : opts_(std::move(opts)) {
    start_ = SDL_GetPerformanceCounter();
#ifdef __GLIBC__
    // Large blocks (a picture being rasterised, a software GL driver's
    // textures, a whole sound clip) are mapped on their own and go back to the
    // system when freed, instead of staying in the heap once a screen is gone.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    // Sound decoding needs neither the window nor the device: it starts first,
    // on the bank's threads, and is mostly done by the time the window shows.
    std::string bundle = opts_.assetDir.empty() ? defaultAssetDir() : opts_.assetDir;
    assets_ = std::make_unique<SdlAssets>(bundle);
    loader_.reserve(sounds_.discover(*assets_));
    sounds_.start(opts_.loaderThreads, [this](uint64_t bytes) { loader_.credit(bytes); });
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    if (std::string why; !startVideo(why)) {
        error_ = noDisplayText(why);
        return;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    opts_.fullscreen = true;
#endif
    if (opts_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (opts_.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow("Tolvenira", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opts_.width,
                               opts_.height, flags);
    if (!window_) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        return;
    }
    fullscreen_ = opts_.fullscreen;
    setWindowIcon(window_, *assets_);
    SDL_SetWindowMinimumSize(window_, 320, 192);
    // The app draws textured rectangles and plain fills, which OpenGL's fixed
    // pipeline draws to the same pixels; SDL's shader path would compile a
    // dozen programs up front (video formats among them), some 7 MB under a
    // software GL driver. An SDL_RENDER_OPENGL_SHADERS variable still decides.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_OPENGL_SHADERS, "0", SDL_HINT_DEFAULT);
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (opts_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error_ = std::string("cannot draw: ") + SDL_GetError();
        return;
    }
    subBuffer_ = SubBufferPresent::make(window_, renderer_, opts_.vsync);
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);

    audio_ = std::make_unique<SdlAudio>(sounds_, opts_.audioBufferFrames);
    std::string dir = opts_.storageDir;
    if (dir.empty()) {
        if (char* pref = SDL_GetPrefPath("Tolvenira", "Tolvenira")) {
            dir = pref;
            SDL_free(pref);
            if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        }
    }
    storage_ = std::make_unique<DirectoryStorage>(dir);
    std::string shareDir = opts_.shareDir;
    if (shareDir.empty()) shareDir = std::getenv("HOME") ? std::getenv("HOME") : dir;
    share_ = std::make_unique<DirectoryShareFolder>(shareDir);
    art_ = std::make_unique<ArtCache>(renderer_, assets_.get());
    text_ = std::make_unique<TextCache>(renderer_, assets_.get());
    draw_ = std::make_unique<Renderer>(renderer_, *art_, *text_);
    drawing_ = std::make_unique<DisplayListBuilder>(*text_);
    drawing_->addOverlay(&ads_);
    queueContent();

    Settings settings = Settings::defaults();
    settings.adsSupported = opts_.testAds;
    Platform p = makePlatform({.audio = *audio_,
                               .storage = *storage_,
                               .host = host_,
                               .links = links_,
                               .random = random_,
                               .ads = ads_,
                               .microphone = &microphone_,
                               .share = share_.get()},
                              settings);
    app_ = std::make_unique<App>(p, settings);
    input_ = std::make_unique<InputRouter>(app_->rt, &ads_);
    input_->setLetterbox(letterbox());
    app_->start();
}

SdlApp::~SdlApp() {
    input_.reset();
    app_.reset();
    draw_.reset();
    text_.reset();
    art_.reset();
    audio_.reset();
    if (stage_) SDL_DestroyTexture(stage_);
    if (hand_) SDL_FreeCursor(hand_);
    if (arrow_) SDL_FreeCursor(arrow_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

void SdlApp::queueContent() {
    // The type faces come first: the preloader's percentage is drawn with them.
    for (Font f : {Font::Latin, Font::Arabic, Font::Quran})
        loader_.add("font", text_->fileBytes(f), [this, f] { text_->open(f); });
    for (auto& [key, bytes] : art_->listFiles()) {
        std::string k = key;
        loader_.add("art " + k, bytes, [this, k] { art_->load(k); });
    }
}

int64_t SdlApp::nowUs() const {
    return int64_t((SDL_GetPerformanceCounter() - start_) * 1000000.0 / double(SDL_GetPerformanceFrequency()));
}

Letterbox SdlApp::letterbox() const {
    int ow = 0, oh = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ow <= 0 || oh <= 0) {
        ow = ww;
        oh = wh;
    }
    return Letterbox::fit(app_->doc.width, app_->doc.height, float(ow), float(oh), float(ww), float(wh));
}

void SdlApp::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
    windowNeedsDraw_ = true;
}

bool SdlApp::handle(const SDL_Event& ev) {
    // The runtime catches up with the clock first, so the handler sees the present.
    app_->runUntilWall(nowUs());
    lastRunWallUs_ = nowUs();
    // Sent away or minimised, the app's clock and sound stand still (App::pause).
    // Losing the focus alone does not pause: the window is still in view.
    bool window = ev.type == SDL_WINDOWEVENT;
    if (ev.type == SDL_APP_WILLENTERBACKGROUND || (window && ev.window.event == SDL_WINDOWEVENT_MINIMIZED))
        app_->pause(nowUs());
    if (ev.type == SDL_APP_DIDENTERFOREGROUND || (window && ev.window.event == SDL_WINDOWEVENT_RESTORED))
        app_->resume(nowUs());
    if (window) {
        switch (ev.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            input_->setLetterbox(letterbox());
            windowNeedsDraw_ = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            windowNeedsDraw_ = true;
            break;
        default:
            break;
        }
    }
    if (ev.type == SDL_RENDER_TARGETS_RESET || ev.type == SDL_RENDER_DEVICE_RESET) {
        stageLost_ = true;  // the stage's pixels are gone: drawn whole again
        windowNeedsDraw_ = true;
    }
    inputSinceFrame_ = true;
    switch (input_->handle(ev)) {
    case InputRouter::Action::Quit:
        quit_ = true;
        break;
    case InputRouter::Action::ToggleFullscreen:
        setFullscreen(!fullscreen_);
        break;
    case InputRouter::Action::None:
        break;
    }
    updateCursor();
    return !shouldQuit();
}

void SdlApp::updateCursor() {
    bool hand = input_->handWanted();
    if (hand == handShown_) return;
    handShown_ = hand;
    SDL_SetCursor(hand ? hand_ : arrow_);
}

bool SdlApp::menuShown() const {
    const RootTimeline& r = app_->rt.root();
    if (r.label() != "awal") return false;
    Element* b = r.el("btn_mulaibelajar");
    return b && b->wired(EventKind::Press);
}

void SdlApp::mark(const char* name) {
    if (!opts_.startupMarks) return;
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    std::printf("mark %s %lld\n", name, (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
    std::fflush(stdout);
}

void SdlApp::fitCacheBudgets() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w == budgetW_ && h == budgetH_) return;
    budgetW_ = w;
    budgetH_ = h;
    art_->setBudget(pictureBudget(w, h));
    text_->setBudget(textBudget(w, h));
}

static int64_t threadCpuUs() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return int64_t(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

void SdlApp::frame() {
    int64_t t0 = threadCpuUs();
    // The first frame shows the preloader at once; loading slices follow.
    if (markedFirst_ && !loader_.jobsDone()) loader_.step(12000);
    const bool loadedNow = !markedLoaded_ && loader_.done();
    int64_t t1 = threadCpuUs();
    const uint64_t framesBefore = app_->rt.displayFrames();
    app_->runUntilWall(nowUs());
    // The preloader's count reaches 100% in the frame in which the last byte
    // came in, not at the next turn of the document's clock; the opening
    // follows one document frame later.
    if (loadedNow && app_->rt.displayFrames() == framesBefore) app_->rt.displayFrameNow();
    lastRunWallUs_ = nowUs();
    int64_t t2 = threadCpuUs();
    lastFrameUs_ = nowUs();
    inputSinceFrame_ = false;
    Letterbox box = letterbox();
    input_->setLetterbox(box);
    fitCacheBudgets();
    if (box.scale != text_->outputScale()) {
        // Texts are measured at the size they are drawn at: a new size fits them afresh.
        text_->setOutputScale(box.scale);
        drawing_->forgetFits();
        windowNeedsDraw_ = true;
    }
    drawing_->update(app_->rt);
    changeToShow_ = drawing_->changePending();
    int64_t t3 = threadCpuUs(), t4 = t3;
    const int64_t wall0 = nowUs();
    if (windowNeedsDraw_ || (changeToShow_ && wall0 - lastPresentUs_ >= kPresentGapUs)) {
        drawStage(box);
        t3 = threadCpuUs();
        windowNeedsDraw_ = changeToShow_ = false;
        presentStage();
        t4 = threadCpuUs();
        ++presents_;
        drawWallUs_ += nowUs() - wall0;
        lastPresentUs_ = wall0;
        stats_ = {t1 - t0, t2 - t1, t3 - t2, t4 - t3, draw_->drawCalls()};
    } else {
        stats_ = {t1 - t0, t2 - t1, t3 - t2, 0, 0};
    }
    updateCursor();
    if (!markedFirst_) {
        markedFirst_ = true;
        mark("first_frame");
    }
    if (loadedNow) {
        markedLoaded_ = true;
        mark("loaded");
    }
    if (!markedMenu_ && menuShown()) {
        markedMenu_ = true;
        mark("menu");
        if (opts_.quitAtMenu) quit_ = true;
    }
}

bool SdlApp::fitStage() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if ((stage_ || subBuffer_) && !stageLost_ && w == stageW_ && h == stageH_) return true;
    if (stage_) SDL_DestroyTexture(stage_);
    stage_ = nullptr;
    stageLost_ = false;
    drawing_->repaintAll();
    if (subBuffer_) {
        // The back buffer is the stage; a new size leaves its pixels undefined,
        // and reaches the GL driver's buffers with a swap, never with a copy.
        stageW_ = w;
        stageH_ = h;
        swapOnce_ = true;
        return true;
    }
    if (w <= 0 || h <= 0 || !SDL_RenderTargetSupported(renderer_)) return false;
    stage_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!stage_) return false;
    SDL_SetTextureBlendMode(stage_, SDL_BLENDMODE_NONE);
    stageW_ = w;
    stageH_ = h;
    return true;
}

void SdlApp::drawStage(const Letterbox& box) {
    showWhole_ = true;
    if (!fitStage()) {
        // No render target: every present draws the whole frame.
        drawing_->takeChanged();
        draw_->draw(drawing_->list(), box);
        return;
    }
    if (subBuffer_) {
        // Drawn into the back buffer, which keeps the stage; only the changed
        // areas are shown, unless the window needs all of it (exposed).
        if (!drawing_->changePending()) return;
        const ChangedAreas areas = drawing_->takeChanged();
        draw_->draw(drawing_->list(), box, areas);
        showWhole_ = areas.whole || windowNeedsDraw_;
        shownAreas_.clear();
        for (const Rect& r : areas.rects) shownAreas_.push_back(toPixels(r, box.scale, box.offX, box.offY));
        return;
    }
    if (drawing_->changePending()) {
        SDL_SetRenderTarget(renderer_, stage_);
        draw_->draw(drawing_->list(), box, drawing_->takeChanged());
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    SDL_RenderCopy(renderer_, stage_, nullptr, nullptr);
}

void SdlApp::presentStage() {
    if (!subBuffer_) SDL_RenderPresent(renderer_);
    else if (swapOnce_) {
        // Swapped at the new size: the next turn draws the stage whole into
        // the back buffer again, and copies from then on.
        SDL_RenderPresent(renderer_);
        swapOnce_ = false;
        drawing_->repaintAll();
        windowNeedsDraw_ = true;
    } else if (showWhole_) subBuffer_->showAll();
    else subBuffer_->show(shownAreas_);
}

int64_t SdlApp::nextFrameDueUs() const {
    // Never two turns within one refresh period: a drag draws at most at the display's rate.
    const int64_t soonest = lastFrameUs_ + refreshUs_;
    // While loading, every refresh: the last byte is shown as soon as it is in.
    if (!markedFirst_ || windowNeedsDraw_ || !loader_.done()) return soonest;
    // The runtime's next due time is app time; app time runs with the wall
    // clock from the last catch-up on, and stands still while paused.
    const int64_t appDue = app_->rt.nextDueUs();
    int64_t due = app_->paused() ? nowUs() + 250000
                  : appDue >= INT64_MAX / 2 ? INT64_MAX / 2
                                            : lastRunWallUs_ + std::max<int64_t>(0, appDue - app_->rt.nowUs());
    // Input may have changed the picture; a sound's end reaches the runtime within a refresh.
    if (inputSinceFrame_ || (!app_->paused() && audio_->mixer().playing() > 0)) due = std::min(due, soonest);
    if (changeToShow_) due = std::min(due, lastPresentUs_ + kPresentGapUs);
    return std::max(due, soonest);
}

int SdlApp::run() { return runFor(INT64_MAX); }

int SdlApp::runFor(int64_t us) {
    if (!ok()) {
        std::fprintf(stderr, "%s%s", error_.c_str(), error_.back() == '\n' ? "" : "\n");
        return 1;
    }
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 && mode.refresh_rate > 0)
        refreshUs_ = 1000000 / mode.refresh_rate;
    const int64_t end = us == INT64_MAX ? INT64_MAX : nowUs() + us;
    while (!shouldQuit() && nowUs() < end) {
        // Sleep until the next turn is due or input arrives, and answer input at once.
        SDL_Event ev;
        int64_t wait = std::min(nextFrameDueUs(), end) - nowUs();
        if (wait > 0 && SDL_WaitEventTimeout(&ev, int((wait + 999) / 1000))) {
            if (!handle(ev)) break;
            while (SDL_PollEvent(&ev))
                if (!handle(ev)) break;
            continue;
        }
        if (nowUs() < nextFrameDueUs()) continue;
        frame();
    }
    return 0;
}

int appMain(const AppOptions& options) {
    useMenuEntryIdentity();
    int rc = 1;
    {
        SdlApp app(options);
        rc = app.run();
    }
    SDL_Quit();
    return rc;
}

}  // namespace tv::sdl
