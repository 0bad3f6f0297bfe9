/*
 * Builds the app in a fixed order and carries out its pauses, links and language changes. The
 * constructor readies the runtime and the language before the subsystems install their screens. A
 * language change later rewrites both the document those screens came from and the elements
 * already on stage.
 */
#include "shell/App.h"

#include <cmath>

#include "engine/Utf8.h"
#include "shell/LanguageChoice.h"
#include "shell/LinkCheck.h"

namespace tv {

// After a stall the app moves on by this many display frames at most.
constexpr int kCatchUpFrames = 6;

// Members initialise in the header's declaration order, which matters here: `rt` takes `doc`,
// `clock` asks `rt` for its frame period, and `audio` needs `rt` and `platform`.
App::App(Platform p, Settings s)
    : platform(p),
      settings(std::move(s)),
      rt(doc),
      clock(kCatchUpFrames * rt.framePeriodUs()),
      audio(rt, *platform.audio) {
    for (NoticeSource* notices : platform.noticeSources) rt.addNoticeSource(notices);
    rt.onMiss([this](const std::string& what) { log("warning: " + what); });
    // Set before the installers run, since they fetch texts with `tr` while placing.
    texts::setLanguage(startLanguage(*platform.storage, platform.host->deviceLanguage()));
    buildSceneTable(doc);
    installAds(*this);  // marker clip types first: screens place them
    installShell(*this);
    installProgress(*this);
    installLearning(*this);
    installGames(*this);
    installSafari(*this);
    installVoice(*this);
}

App::~App() = default;

void App::pause(int64_t wallUs) {
    if (paused()) return;
    runUntilWall(wallUs);  // what fell due before the pause still happens
    clock.pause();
    platform.audio->setOutputPaused(true);
}

void App::resume(int64_t wallUs) {
    if (!paused()) return;
    clock.resume(wallUs);
    platform.audio->setOutputPaused(false);
}

void App::openUrl(const std::string& url) {
    if (auto why = linkRefusal(url)) {
        log("link refused, " + *why + ": " + escapeBytes(url));
        return;
    }
    if (linkCheck) linkCheck(url);
    else platform.links->open(url);
}

void App::setLanguage(const LanguageDef& language) {
    const LanguageDef& from = texts::language();
    if (!platform.storage->write(kLanguageFile, std::string(language.code)))
        log("cannot write " + std::string(kLanguageFile) + " in " + platform.storage->describe());
    if (&from == &language) return;
    // Made before the language switches, because PlacedTexts records the current language as the
    // one its texts are in.
    if (!placed_) placed_ = std::make_unique<PlacedTexts>(doc);
    texts::setLanguage(language);
    placed_->showIn(language);
    retextScreen(rt, from, language);
}

int App::randomChoice(int n) {
    // With n = 9, a draw of 0.5 gives floor(4.5) = 4; n must be at least 1.
    int v = static_cast<int>(std::floor(n * random()));
    return v < 0 ? 0 : (v >= n ? n - 1 : v);
}

}  // namespace tv
