// Audio without a device: each playback lasts its cue's real length and then
// reports completion, so timing behaves as on a device.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Audio.h"

namespace tv {

class Scheduler;

class HeadlessAudio : public AudioOut {
public:
    // `durationsUs`: the length of every cue. The clock is the runtime's.
    explicit HeadlessAudio(std::unordered_map<std::string, int64_t> durationsUs)
        : durations_(std::move(durationsUs)) {}
    void attachClock(const Scheduler* clock) { clock_ = clock; }

    PlaybackId play(const std::string& cue) override;
    void stop(PlaybackId id) override;
    void stopAll() override { playing_.clear(); }
    void setMasterVolume(double v) override { volume_ = v; }
    double masterVolume() const override { return volume_; }
    std::vector<PlaybackId> takeFinished(int64_t nowUs) override;
    int64_t nextFinishUs() const override;
    std::vector<std::string> sounding() const override;
    bool hasCue(const std::string& cue) const override { return durations_.count(cue) != 0; }
    // A clip lasts its own length; its name sounds like a cue's.
    bool addClip(const std::string& name, const SoundClip& clip) override;
    void removeClip(const std::string& name) override;
    int64_t durationUs(const std::string& cue) const;
    // Every playback started so far: cue and start time.
    struct Started {
        std::string cue;
        int64_t atUs;
    };
    const std::vector<Started>& history() const { return history_; }

private:
    struct Playback {
        PlaybackId id;
        std::string cue;
        int64_t start, end;
    };
    std::unordered_map<std::string, int64_t> durations_;
    std::unordered_map<std::string, int64_t> clips_;  // added clips' lengths
    const Scheduler* clock_ = nullptr;
    std::vector<Playback> playing_;
    std::vector<Started> history_;
    PlaybackId next_ = 1;
    double volume_ = 1;
};

}  // namespace tv
