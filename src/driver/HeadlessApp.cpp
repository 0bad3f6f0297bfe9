#include "driver/HeadlessApp.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "content/CueCatalogue.h"

#ifndef TOLVENIRA_ASSET_DIR
#define TOLVENIRA_ASSET_DIR ""
#endif

namespace tv {

std::string defaultAssetDir() {
    if (const char* env = std::getenv("TOLVENIRA_ASSETS")) return env;
    return TOLVENIRA_ASSET_DIR;
}

static int64_t estimateUs(const CueDef& c) {
    if (c.family == CueFamily::Ambience) return 20'000'000;
    if (c.family == CueFamily::Chime) return 600'000;
    // About a syllable per vowel mark, a third of a second each.
    size_t marks = 0;
    for (size_t i = 0; i + 1 < c.arabic.size(); ++i) {
        unsigned char a = static_cast<unsigned char>(c.arabic[i]);
        unsigned char b = static_cast<unsigned char>(c.arabic[i + 1]);
        if (a == 0xd9 && b >= 0x8b && b <= 0x90) ++marks;
    }
    return 300'000 + int64_t(marks) * 280'000;
}

std::unordered_map<std::string, int64_t> loadCueDurations(const std::string& assetDir) {
    std::unordered_map<std::string, int64_t> out;
    for (const CueDef& c : cueCatalogue()) out[std::string(c.name)] = estimateUs(c);
    if (assetDir.empty()) return out;
    std::ifstream in(assetDir + "/cues.tsv");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name;
        long long ms = 0;
        if (fields >> name >> ms && out.count(name)) out[name] = ms * 1000;
    }
    return out;
}

uint64_t bundleBytes(const std::string& assetDir) {
    uint64_t total = 0;
    std::error_code ec;
    if (assetDir.empty() || !std::filesystem::is_directory(assetDir, ec)) return 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(assetDir, ec))
        if (e.is_regular_file(ec)) total += e.file_size(ec);
    return total;
}

// A new, empty directory of its own under the system's temporary folder.
static std::string freshTempDir() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, "tolvenira-%08x%08x", unsigned(rd()), unsigned(rd()));
        if (std::filesystem::create_directory(base / name, ec)) return (base / name).string();
    }
    return {};
}

HeadlessApp::HeadlessApp(HeadlessOptions opts) : options(std::move(opts)), random(options.seed) {
    std::string dir = options.storageDir;
    if (dir.empty()) tempDir_ = dir = freshTempDir();
    storage = std::make_unique<DirectoryStorage>(dir);
    std::string assets = options.assetDir.empty() ? defaultAssetDir() : options.assetDir;
    audio = std::make_unique<HeadlessAudio>(loadCueDurations(assets));
    uint64_t bytes = bundleBytes(assets);
    host.total = host.loaded = bytes ? bytes : 1;
    ads.supported = options.settings.adsSupported;
    ads.ready = options.settings.interstitialReady;
    drawing.addOverlay(&ads);
    Platform p;
    p.audio = audio.get();
    p.storage = storage.get();
    p.host = &host;
    p.links = &links;
    p.random = &random;
    p.ads = &ads;
    share = std::make_unique<DirectoryShareFolder>(options.shareDir.empty() ? dir : options.shareDir);
    p.microphone = &microphone;
    p.share = share.get();
    app_ = std::make_unique<App>(p, options.settings);
    audio->attachClock(&app_->rt.scheduler());
    microphone.attachClock(&app_->rt.scheduler());
}

HeadlessApp::~HeadlessApp() {
    app_.reset();
    if (!tempDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(tempDir_, ec);
    }
}

}  // namespace tv
