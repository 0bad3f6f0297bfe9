// In a real window under a software GL driver a present copies only the
// changed areas of the back buffer onto the window: after every turn the
// window must show exactly what the back buffer holds, whether the bee moved,
// another screen came in, the window grew or it was exposed; and a still
// screen shows what the offscreen renderer draws of the same list. Needs an X
// display (ctest runs it under Xvfb with Mesa's software rasteriser).
#include <gtest/gtest.h>

#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frontend/sdl/Offscreen.h"
#include "frontend/sdl/SdlApp.h"
#include "platform/portable/Bundle.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/SubBufferPresent.h"

// Last: Xlib's macros (None, Bool, ...) would clash with the app's names.
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#endif

namespace {

// The window's own pixels as the X server holds them, 0xRRGGBB.
std::vector<uint32_t> windowPixels(SDL_Window* w, int width, int height) {
    std::vector<uint32_t> px;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(w, &wm) || wm.subsystem != SDL_SYSWM_X11) return px;
    XImage* img = XGetImage(wm.info.x11.display, wm.info.x11.window, 0, 0, unsigned(width), unsigned(height), AllPlanes,
                            ZPixmap);
    if (!img) return px;
    px.reserve(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) px.push_back(uint32_t(XGetPixel(img, x, y)) & 0xffffff);
    XDestroyImage(img);
#endif
    return px;
}

// What the renderer's back buffer holds, 0xRRGGBB.
std::vector<uint32_t> backBufferPixels(SDL_Renderer* r, int width, int height) {
    std::vector<uint32_t> px(size_t(width) * size_t(height));
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), width * 4) != 0) return {};
    for (uint32_t& p : px) p &= 0xffffff;
    return px;
}

struct WindowApp {
    WindowApp() {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string tmpl = (std::filesystem::temp_directory_path() / "tolvenira-present-test-XXXXXX").string();
        if (char* made = ::mkdtemp(tmpl.data())) store = made;
        tv::sdl::AppOptions o;
        o.storageDir = store;
        app = std::make_unique<tv::sdl::SdlApp>(o);
    }
    ~WindowApp() {
        app.reset();
        std::error_code ec;
        if (!store.empty()) std::filesystem::remove_all(store, ec);
    }
    std::string store;
    std::unique_ptr<tv::sdl::SdlApp> app;
};

}  // namespace

TEST(SdlWindowPresent, SoftwareRasterisersAreKnownByName) {
    struct Case {
        const char* renderer;
        bool software;
    };
    for (const Case& c : std::vector<Case>{{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
                                           {"softpipe", true},
                                           {"Mesa X11 Software Rasterizer", true},
                                           {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                                           {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49)", false},
                                           {"", false}})
        EXPECT_EQ(tv::sdl::softwareRasteriser(c.renderer), c.software) << c.renderer;
}

TEST(SdlWindowPresent, TheWindowShowsWhatTheBackBufferHoldsAfterEveryTurn) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    WindowApp w;
    tv::sdl::SdlApp& app = *w.app;
    if (!app.ok()) GTEST_SKIP() << app.error();
    // Run under Xvfb by ctest, where the copies must be in use; elsewhere a
    // GPU's driver presents whole frames and there is nothing to check.
    if (!app.presentsChangesOnly()) {
        if (std::getenv("TOLVENIRA_EXPECT_PARTIAL_PRESENTS")) FAIL() << "presents are not copied in parts here";
        GTEST_SKIP() << "the GL driver presents whole frames";
    }
    for (const Uint64 end = SDL_GetTicks64() + 60000; !app.menuShown() && SDL_GetTicks64() < end;) app.runFor(50000);
    ASSERT_TRUE(app.menuShown()) << "the main menu did not show";

    struct Case {
        const char* what;
        std::function<void()> act;
        uint64_t presents;  // at least this many more presents follow it
    };
    const std::vector<Case> cases = {
        {"the bee moving on the main menu", [] {}, 4},
        {"the lesson menu coming in", [&] { app.rt().clickOn(app.app().root().el("btn_mulaibelajar")); }, 6},
        {"the window made larger", [&] { SDL_SetWindowSize(app.window(), 1100, 640); }, 2},
        {"the window exposed",
         [&] {
             SDL_Event ev{};
             ev.type = SDL_WINDOWEVENT;
             ev.window.event = SDL_WINDOWEVENT_EXPOSED;
             ev.window.windowID = SDL_GetWindowID(app.window());
             SDL_PushEvent(&ev);
         },
         1},
    };
    for (const Case& c : cases) {
        c.act();
        const uint64_t until = app.presents() + c.presents;
        for (const Uint64 end = SDL_GetTicks64() + 20000; app.presents() < until && SDL_GetTicks64() < end;)
            app.runFor(20000);
        ASSERT_GE(app.presents(), until) << c.what << ": not presented";
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(app.renderer(), &ow, &oh);
        const std::vector<uint32_t> shown = windowPixels(app.window(), ow, oh);
        const std::vector<uint32_t> held = backBufferPixels(app.renderer(), ow, oh);
        ASSERT_EQ(shown.size(), size_t(ow) * size_t(oh)) << c.what << ": the window could not be read";
        ASSERT_EQ(held.size(), shown.size()) << c.what << ": the back buffer could not be read";
        size_t off = 0, first = shown.size();
        for (size_t i = 0; i < shown.size(); ++i)
            if (shown[i] != held[i] && off++ == 0) first = i;
        EXPECT_EQ(off, 0u) << c.what << " (" << ow << "x" << oh << "): " << off
                           << " pixels of the window differ from the back buffer, the first at (" << first % size_t(ow)
                           << ", " << first / size_t(ow) << ")";
    }

    // A still screen (the about screen), drawn whole at a new size with every
    // picture made afresh for it: what the window shows is what the offscreen
    // renderer draws of the same list, within the two renderers' sampling (GL
    // and SDL's software renderer scale pictures a little apart).
    tv::RootTimeline& root = app.app().root();
    root.stopAt(tv::ScreenRef::label("menu awal", "awal"));
    app.runFor(50000);
    app.rt().clickOn(root.el("btn_tentang"));
    auto untilStill = [&] {
        uint64_t seen = app.presents();
        for (const Uint64 end = SDL_GetTicks64() + 20000; SDL_GetTicks64() < end;) {
            app.runFor(500000);
            if (app.presents() == seen && root.el("btn_tentang") == nullptr) return true;
            seen = app.presents();
        }
        return false;
    };
    ASSERT_TRUE(untilStill()) << "the about screen did not hold still";
    const uint64_t still = app.presents();
    SDL_SetWindowSize(app.window(), 900, 540);
    ASSERT_TRUE(untilStill()) << "the about screen did not hold still at the new size";
    ASSERT_GT(app.presents(), still) << "the new size was not drawn";
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(app.renderer(), &ow, &oh);
    tv::sdl::Offscreen offscreen(ow, oh, *tv::defaultAssets());
    ASSERT_TRUE(offscreen.renderer()) << "no software renderer";
    offscreen.texts()->setOutputScale(app.letterbox().scale);
    SDL_Surface* want = offscreen.render(app.displayList());
    const std::vector<uint32_t> shown = windowPixels(app.window(), ow, oh);
    ASSERT_EQ(shown.size(), size_t(ow) * size_t(oh));
    double gaps = 0;
    size_t far = 0;
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x) {
            const uint32_t a = shown[size_t(y) * size_t(ow) + size_t(x)];
            const uint32_t b = static_cast<const uint32_t*>(want->pixels)[size_t(y) * size_t(want->pitch / 4) + size_t(x)];
            int most = 0;
            for (int sh : {0, 8, 16}) {
                const int d = std::abs(int((a >> sh) & 0xff) - int((b >> sh) & 0xff));
                gaps += d;
                most = std::max(most, d);
            }
            if (most > 64) ++far;
        }
    const double mean = gaps / (3.0 * ow * oh), farShare = 100.0 * double(far) / (double(ow) * oh);
    std::printf("the about screen, window against offscreen: mean %.2f/255, %.2f %% of pixels off by more than 64\n", mean,
                farShare);
    EXPECT_LT(mean, 2.0) << "the window does not show the screen's list";
    EXPECT_LT(farShare, 1.0) << "the window does not show the screen's list";
}
