// The app's sound operations: fire-and-forget cues, kept playbacks in holders,
// the two background loops, the master volume and the global stop.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Runtime.h"
#include "platform/Audio.h"

namespace tv {

// A named state field that keeps one playback handle; 0 is the idle handle.
struct PlaybackHolder {
    AudioOut::PlaybackId id = 0;
};

class SharedAudio : public NoticeSource {
public:
    SharedAudio(Runtime& rt, AudioOut& out) : rt_(rt), out_(out) { rt_.addNoticeSource(this); }

    void playOnce(const std::string& cue);
    void playKept(const std::string& cue, PlaybackHolder& holder);
    void stop(PlaybackHolder& holder);  // an idle handle does nothing
    void stopAllSounds();
    void setMasterVolume(double v) { out_.setMasterVolume(v); }
    double masterVolume() const { return out_.masterVolume(); }

    // Completion notices: one named handler per playback.
    void onComplete(AudioOut::PlaybackId id, const std::string& handlerName,
                    std::function<void(AudioOut::PlaybackId)> fn);
    void removeOnComplete(AudioOut::PlaybackId id, const std::string& handlerName);

    AudioOut& out() { return out_; }

    // A grown-up's recording of a cue: every playback of the cue from now on
    // plays it instead of the bundle's voice, under the name "rekaman:CUE".
    // False when the back end cannot hold it.
    bool useRecording(const std::string& cue, const SoundClip& clip);
    void useBuiltIn(const std::string& cue);  // back to the bundle's voice
    bool usesRecording(const std::string& cue) const { return recorded_.count(cue) != 0; }
    // The sound that playing `cue` starts now.
    std::string voiceOf(const std::string& cue) const;
    static std::string recordingName(const std::string& cue) { return "rekaman:" + cue; }

    int64_t nextNoticeDue() const override { return out_.nextFinishUs(); }
    void deliverNotices(int64_t now) override;

private:
    AudioOut::PlaybackId start(const std::string& cue);  // records a cue that does not exist
    struct Listener {
        std::string name;
        std::function<void(AudioOut::PlaybackId)> fn;
    };
    Runtime& rt_;
    AudioOut& out_;
    std::unordered_map<AudioOut::PlaybackId, std::vector<Listener>> listeners_;
    std::unordered_set<std::string> recorded_;
};

// A cue played over and over: each completion starts it again from the beginning.
class BackgroundLoop {
public:
    BackgroundLoop(SharedAudio& audio, std::string startName, std::string completeName)
        : audio_(audio), startName_(std::move(startName)), completeName_(std::move(completeName)) {}

    // The menu's entry action: a fresh instance of the cue and an idle handle.
    void prepare(const std::string& cue) {
        cue_ = cue;
        holder_ = {};
    }
    void playSound();  // playSound / playSound2
    const PlaybackHolder& holder() const { return holder_; }

private:
    void onComplete(AudioOut::PlaybackId finished);  // onComplete / onComplete2
    SharedAudio& audio_;
    std::string startName_, completeName_;
    std::string cue_;
    PlaybackHolder holder_;
};

}  // namespace tv
