// The app on headless backends: what the driver, the tests and the benchmarks run.
#pragma once

#include <memory>
#include <string>

#include "engine/DisplayList.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessMicrophone.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessTextMeasure.h"
#include "platform/portable/Bundle.h"
#include "platform/portable/DirectoryAssets.h"
#include "platform/portable/DirectoryShareFolder.h"
#include "platform/portable/DirectoryStorage.h"
#include "platform/portable/PlatformWiring.h"
#include "platform/portable/StandInAds.h"
#include "shell/App.h"

namespace tv {

struct HeadlessOptions {
    std::string storageDir;  // empty: a fresh temporary directory
    uint64_t seed = 1;
    std::string assetDir;    // the bundle's folder; empty: `assets`
    std::shared_ptr<const AssetSource> assets;  // the bundle when no folder is named; null: defaultAssets()
    std::string shareDir;    // where voice packs go; empty: the storage directory
    Storage* storage = nullptr;  // what the app uses instead of the directory (tests: a storage that fails)
    std::string language = "id";  // the device's language; a choice kept in the storage wins
    Settings settings = Settings::defaults();
};

class HeadlessApp {
public:
    explicit HeadlessApp(HeadlessOptions opts = {});
    ~HeadlessApp();

    App& app() { return *app_; }
    // The bundle this app reads (the cue lengths, and the pictures and faces of its shots).
    const AssetSource& assets() const { return *assets_; }
    const std::shared_ptr<const AssetSource>& sharedAssets() const { return assets_; }
    const App& app() const { return *app_; }
    Runtime& rt() { return app_->rt; }
    RootTimeline& root() { return app_->root(); }

    HeadlessOptions options;
    SeededRandom random;
    HeadlessHost host;
    HeldParts parts;  // every part there unless a script holds one back
    RecordingLinks links;
    StandInAds ads;
    std::unique_ptr<DirectoryStorage> storage;
    std::unique_ptr<HeadlessAudio> audio;
    HeadlessMicrophone microphone;
    std::unique_ptr<DirectoryShareFolder> share;
    // What the screen shows, measured with the deterministic stand-in faces.
    HeadlessTextMeasure measure;
    DisplayListBuilder drawing{measure};
    const DisplayList& displayList() {
        drawing.update(rt());
        return drawing.list();
    }

private:
    std::shared_ptr<const AssetSource> assets_;
    std::unique_ptr<App> app_;
    std::string tempDir_;
};

}  // namespace tv
