// The platform interfaces in a browser. Each keeps the same records as its
// headless counterpart (so the page's dump matches the driver's) and hands the
// real work to the page's script: WebAudio playback, localStorage, new tabs,
// the console.
#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/Parts.h"
#include "platform/Storage.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessPlatform.h"

namespace tv::web {

// Playback timing comes from each cue's length on the app's clock, as in the
// headless audio; the page plays the decoded sound through WebAudio. Both
// stand still together while the page is hidden: the app's clock is held and
// the audio context suspended.
class WebAudio : public HeadlessAudio {
public:
    using HeadlessAudio::HeadlessAudio;
    PlaybackId play(const std::string& cue) override;
    void stop(PlaybackId id) override;
    void stopAll() override;
    void setMasterVolume(double v) override;
    void setOutputPaused(bool paused) override;
    // The clip's samples go to the page, which plays them under the clip's name.
    bool addClip(const std::string& name, const SoundClip& clip) override;
    void removeClip(const std::string& name) override;
};

// The five score files under "tolvenira/<name>" in localStorage, their bytes
// kept exactly (one to a character). One setItem replaces the whole value.
// Every read is bounded before it is read: the size first, then pieces of
// 64 KiB, and `read` gives nothing past Storage::kMaxRead. Storage that is disabled, full or private reads as
// absent and refuses writes; the score store logs the one failure line.
// Recordings (".wav", binary and far larger than localStorage holds) live in
// the page's IndexedDB store instead, read into memory before the app starts
// and written through; the database answers a write later than it returns.
class WebStorage : public Storage {
public:
    bool exists(const std::string& name) const override;
    std::optional<std::string> read(const std::string& name) const override;
    FileState readPieces(const std::string& name, const std::function<bool(std::string_view)>& piece) const override;
    bool write(const std::string& name, const std::string& content) override;
    bool remove(const std::string& name) override;
    std::string describe() const override { return "the browser's local storage"; }
    static std::string key(const std::string& name) { return "tolvenira/" + name; }
    static bool isRecording(const std::string& name);
    // The page's database refused a change it had taken (`key` as the page
    // knows it); the page's copy of the file is already back as stored.
    void refusedByPage(const std::string& key, bool removal, const std::string& reason);
};

// Log lines go to the console too; the loading counts are the page's fetches.
class WebHost : public HeadlessHost {
public:
    void keepAwake(bool on) override;
    void quit() override;
    void log(const std::string& line) override;
    bool soundReady() const override { return soundStarted; }
    // The page's answer: the browser's saved install prompt, the app running
    // installed, or neither (a person installs through the browser's menu).
    InstallOffer installOffer() const override;
    void install() override;
    // The device's calendar; on the tests' manual clock the driver's (a fixed
    // start and the app's own time), so a page and the driver note the same dates.
    int64_t localMinute() const override {
        return manualCalendar ? HeadlessHost::localMinute() : AppHost::localMinute();
    }
    std::string deviceLanguage() const override;  // navigator.language
    bool soundStarted = false;
    bool manualCalendar = false;
};

// The bundle's parts as the page fetches them: each is there once the page
// has read all its files (tv_part_arrived), how far it has come as the page
// counts its bytes; a screen waiting for one asks the page to fetch it next.
class WebParts : public BundleArrival {
public:
    bool arrived(std::string_view part) const override { return arrived_.contains(std::string(part)); }
    double progress(std::string_view part) const override;
    void want(std::string_view part) override;
    void setArrived(const std::string& part) { arrived_.insert(part); }
    void setProgress(const std::string& part, double fraction) { progress_[part] = fraction; }

private:
    std::set<std::string> arrived_;
    std::map<std::string, double> progress_;
};

// Web addresses open in a new tab that cannot reach back into the app's window.
class WebLinks : public RecordingLinks {
public:
    void open(const std::string& url) override;
    static bool isWebAddress(const std::string& url);
};

}  // namespace tv::web
