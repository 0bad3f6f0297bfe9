// Sound on an SDL audio device: the cues of the sound bank, mixed by the Mixer
// in the device's callback.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/Audio.h"
#include "platform/portable/Mixer.h"
#include "platform/sdl/SoundBank.h"

namespace tv::sdl {

class SdlAudio : public AudioOut {
public:
    // Opens the default device with a small buffer; without a device the
    // mixer still exists and nothing is heard.
    // The bank outlives the device.
    explicit SdlAudio(SoundBank& bank, int bufferFrames = 256);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    PlaybackId play(const std::string& cue) override;
    void stop(PlaybackId id) override { mixer_.stop(id); }
    void stopAll() override { mixer_.stopAll(); }
    void setMasterVolume(double v) override;
    double masterVolume() const override { return volume_; }
    std::vector<PlaybackId> takeFinished(int64_t nowUs) override;
    // 0 while finished playbacks wait to be taken, so the event loop delivers them at once.
    int64_t nextFinishUs() const override;
    std::vector<std::string> sounding() const override { return mixer_.sounding(); }
    bool hasCue(const std::string& cue) const override { return clips_.count(cue) || bank_.has(cue); }
    // Clips added while the app runs play in the mixer like the bank's cues;
    // a playback already sounding keeps the clip it started with.
    bool addClip(const std::string& name, const SoundClip& clip) override;
    void removeClip(const std::string& name) override { clips_.erase(name); }
    void setOutputPaused(bool paused) override;

    Mixer& mixer() { return mixer_; }
    SoundBank& bank() { return bank_; }
    bool deviceOpen() const { return device_ != 0; }
    int rate() const { return rate_; }
    int bufferFrames() const { return bufferFrames_; }

private:
    static void callback(void* self, Uint8* stream, int len);
    SoundBank& bank_;
    std::unordered_map<std::string, std::shared_ptr<const Pcm>> clips_;  // main thread only
    SDL_AudioDeviceID device_ = 0;
    int rate_ = 48000;
    int bufferFrames_ = 256;
    Mixer mixer_;
    double volume_ = 1;
};

}  // namespace tv::sdl
