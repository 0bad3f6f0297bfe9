#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "driver/Driver.h"
#include "engine/ArtKeys.h"
#include "frontend/BundleLocation.h"
#include "frontend/CommandLine.h"

#ifdef TOLVENIRA_WITH_SDL
#include "frontend/sdl/DesktopSession.h"
#include "frontend/sdl/Offscreen.h"
#include "frontend/sdl/SdlApp.h"
#include "frontend/sdl/Tour.h"
#endif

namespace {

// The folder the running program is in.
std::string programDir() {
#ifdef TOLVENIRA_WITH_SDL
    if (char* base = SDL_GetBasePath()) {
        std::string dir = base;
        SDL_free(base);
        if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        return dir;
    }
#endif
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.parent_path().string();
}

// The bundle for this run, or a loud stop: which folder, what is missing.
bool useBundle(const tv::CommandLine& cl) {
    const char* env = std::getenv("TOLVENIRA_ASSETS");
    tv::BundleSearch search{cl.assetDir, env ? env : "", programDir()};
    // The document names the pictures the bundle must hold.
    tv::HeadlessApp probe;
    tv::BundleReport bundle = tv::findBundle(search, tv::artKeys(probe.app().doc));
    if (bundle.ok()) {
        tv::setDefaultAssetDir(bundle.dir);
        return true;
    }
    const std::string text = bundle.message();
    std::fputs(text.c_str(), stderr);
#ifdef TOLVENIRA_WITH_SDL
    // Started from the menu there is no terminal: the message goes in a box too.
    if (cl.mode == tv::RunMode::Window) tv::sdl::showErrorBox(text);
#endif
    return false;
}

}  // namespace

// `tolvenira` runs the app in a window; `tolvenira --headless ...` runs the
// scripted driver, and `tolvenira --tour DIR` saves a picture of every screen.
int main(int argc, char** argv) {
    const tv::CommandLine cl = tv::parseCommandLine(argc, argv);
    if (!cl.error.empty()) {
        std::fputs(tv::usageErrorText(cl).c_str(), stderr);
        return tv::kExitUsage;
    }
    if (cl.mode == tv::RunMode::Help) {
        std::fputs(tv::helpText().c_str(), stdout);
        return 0;
    }
    if (cl.mode == tv::RunMode::Version) {
        std::fputs(tv::versionText().c_str(), stdout);
        return 0;
    }
    if (!useBundle(cl)) return tv::kExitCannotStart;

#ifdef TOLVENIRA_WITH_SDL
    tv::sdl::registerShotRenderer();
    if (cl.mode == tv::RunMode::Tour) return tv::sdl::runTour(cl.tourDir, cl.testAds, cl.language);
    if (cl.mode == tv::RunMode::Window) {
        tv::sdl::AppOptions o;
        if (cl.width) {
            o.width = cl.width;
            o.height = cl.height;
        }
        o.fullscreen = cl.fullscreen;
        o.vsync = cl.vsync;
        o.hidden = cl.hidden;
        o.storageDir = cl.storageDir;
        o.assetDir = tv::defaultAssetDir();
        o.startupMarks = cl.startupMarks;
        o.quitAtMenu = cl.quitAtMenu;
        o.testAds = cl.testAds;
        return tv::sdl::appMain(o);
    }
#else
    if (cl.mode != tv::RunMode::Headless) {
        std::fputs("tolvenira: this build has no window and no tour; use --headless\n", stderr);
        return tv::kExitCannotStart;
    }
#endif
    tv::HeadlessOptions opts;
    opts.storageDir = cl.storageDir;
    opts.seed = cl.seed;
    opts.settings.adsSupported = cl.testAds;
    opts.language = cl.language;
    return tv::driverMain(opts, cl.scriptPath);
}
