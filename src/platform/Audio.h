// Sound playback of the library's cues.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tv {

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
};

}  // namespace tv
