/*
 * Assembles a complete app on headless backends and takes it down again. The constructor works in
 * a fixed order: the storage folder and the bundle come first, then the audio and byte totals read
 * from the bundle, then the platform that ties the pieces together, and only then the app. The
 * audio and microphone clocks come last because they follow the app's own scheduler.
 */
#include "driver/HeadlessApp.h"

#include <cstdio>
#include <filesystem>
#include <random>

namespace tv {

// A new, empty directory of its own under the system's temporary folder.
static std::string freshTempDir() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, "tolvenira-%08x%08x", unsigned(rd()), unsigned(rd()));
        // A name already taken makes this return false, so the loop draws another; after 100
        // failures the caller gets an empty string.
        if (std::filesystem::create_directory(base / name, ec)) return (base / name).string();
    }
    return {};
}

HeadlessApp::HeadlessApp(HeadlessOptions opts) : options(std::move(opts)), random(options.seed) {
    std::string dir = options.storageDir;
    // tempDir_ is set only here, so the destructor never deletes a folder the options named.
    if (dir.empty()) tempDir_ = dir = freshTempDir();
    storage = std::make_unique<DirectoryStorage>(dir);
    assets_ = !options.assetDir.empty() ? std::make_shared<DirectoryAssets>(options.assetDir)
              : options.assets          ? options.assets
                                        : defaultAssets();
    audio = std::make_unique<HeadlessAudio>(loadCueDurations(*assets_));
    uint64_t bytes = bundleBytes(*assets_);
    host.total = host.loaded = bytes ? bytes : 1;
    host.language = options.language;
    drawing.addOverlay(&ads);
    share = std::make_unique<DirectoryShareFolder>(options.shareDir.empty() ? dir : options.shareDir);
    Platform p = makePlatform({.audio = *audio,
                               .storage = options.storage ? *options.storage : *storage,
                               .host = host,
                               .links = links,
                               .random = random,
                               .ads = ads,
                               .microphone = &microphone,
                               .share = share.get(),
                               .parts = &parts},
                              options.settings);
    // Set before app_ exists, hence the 0 until it does.
    host.appTimeUs = [this] { return app_ ? app_->rt.nowUs() : 0; };
    app_ = std::make_unique<App>(p, options.settings);
    audio->attachClock(&app_->rt.scheduler());
    microphone.attachClock(&app_->rt.scheduler());
}

HeadlessApp::~HeadlessApp() {
    // Members outlive this body, so without the reset the app would still be running when its
    // folder is deleted.
    app_.reset();
    if (!tempDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(tempDir_, ec);
    }
}

}  // namespace tv
