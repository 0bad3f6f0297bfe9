// Sound playback of the library's cues.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tv {

// Sound made while the app runs (a grown-up's recording): mono 16-bit samples.
struct SoundClip {
    int rate = 0;  // frames per second
    std::vector<int16_t> samples;
    int64_t durationUs() const { return rate > 0 ? int64_t(samples.size()) * 1000000 / rate : 0; }
};

class AudioOut {
public:
    using PlaybackId = uint64_t;  // 0 is never a playback
    virtual ~AudioOut() = default;
    // Starts a fresh playback of the cue at level 1 under the master volume.
    // Returns 0 when the cue does not exist.
    virtual PlaybackId play(const std::string& cue) = 0;
    virtual void stop(PlaybackId id) = 0;  // a stopped playback sends no completion
    virtual void stopAll() = 0;
    virtual void setMasterVolume(double v) = 0;
    virtual double masterVolume() const = 0;
    // Playbacks that reached their end on their own by time `nowUs`, oldest first.
    virtual std::vector<PlaybackId> takeFinished(int64_t nowUs) = 0;
    // When the next playback will end (headless backends), or INT64_MAX.
    virtual int64_t nextFinishUs() const = 0;
    // The cues sounding now, oldest playback first.
    virtual std::vector<std::string> sounding() const = 0;
    virtual bool hasCue(const std::string& cue) const = 0;
    // A clip of the app's own under a name of its own, played by play() like a
    // bundle cue; adding a name again replaces its clip. Returns false where the
    // back end keeps no clips.
    virtual bool addClip(const std::string& name, const SoundClip& clip) {
        (void)name;
        (void)clip;
        return false;
    }
    virtual void removeClip(const std::string& name) { (void)name; }
    // Holds every playback where it is (the app is away) or lets them go on.
    virtual void setOutputPaused(bool paused) { outputPaused_ = paused; }
    bool outputPaused() const { return outputPaused_; }

private:
    bool outputPaused_ = false;
};

}  // namespace tv
