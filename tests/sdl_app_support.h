// The whole SDL front end on SDL's own dummy drivers (the same on every
// machine, with or without a display or a sound card), hidden, with its score
// files in a scratch folder removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <SDL.h>

#include "frontend/sdl/SdlApp.h"

namespace tv::testing_sdl {

struct DummySdlApp {
    explicit DummySdlApp(const std::string& storeName) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // A folder of its own: test runs of other builds on the machine may be
        // using the same name at the same time.
        std::string tmpl = (std::filesystem::temp_directory_path() / (storeName + "-XXXXXX")).string();
        if (char* made = ::mkdtemp(tmpl.data())) store = made;
        sdl::AppOptions o;
        o.hidden = true;
        o.storageDir = store;
        app = std::make_unique<sdl::SdlApp>(o);
    }
    ~DummySdlApp() {
        app.reset();
        std::error_code ec;
        if (!store.empty()) std::filesystem::remove_all(store, ec);
    }
    std::string store;
    std::unique_ptr<sdl::SdlApp> app;
};

// Real frames, `delayMs` apart, until the preloader has moved on, for at most a
// minute: a sanitised build on a busy machine loads slowly. Whether it did.
inline bool framesUntilLoaded(sdl::SdlApp& app, int delayMs, const std::function<void()>& eachFrame = {}) {
    for (const Uint64 end = SDL_GetTicks64() + 60000; SDL_GetTicks64() < end;) {
        app.frame();
        if (eachFrame) eachFrame();
        if (app.app().root().frame() > 1) return true;
        SDL_Delay(Uint32(delayMs));
    }
    return false;
}

}  // namespace tv::testing_sdl
