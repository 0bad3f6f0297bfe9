// Sound on an SDL audio device: the cues of the bundle, decoded at load, mixed
// by the Mixer in the device's callback.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/Audio.h"
#include "platform/sdl/Mixer.h"

namespace tv::sdl {

class SdlAudio : public AudioOut {
public:
    // Opens the default device with a small buffer; without a device the
    // mixer still exists and nothing is heard.
    explicit SdlAudio(int bufferFrames = 256);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // The cues the bundle holds: every *.ogg below `dir`, named by file stem.
    // Returns their total size in bytes.
    uint64_t discover(const std::string& dir);
    const std::unordered_map<std::string, std::string>& files() const { return files_; }
    // Decodes one cue now (the loader calls this a few at a time).
    bool load(const std::string& cue);

    PlaybackId play(const std::string& cue) override;
    void stop(PlaybackId id) override { mixer_.stop(id); }
    void stopAll() override { mixer_.stopAll(); }
    void setMasterVolume(double v) override;
    double masterVolume() const override { return volume_; }
    std::vector<PlaybackId> takeFinished(int64_t nowUs) override;
    // 0 while finished playbacks wait to be taken, so the event loop delivers them at once.
    int64_t nextFinishUs() const override;
    std::vector<std::string> sounding() const override { return mixer_.sounding(); }
    bool hasCue(const std::string& cue) const override { return files_.count(cue) != 0; }

    Mixer& mixer() { return mixer_; }
    bool deviceOpen() const { return device_ != 0; }
    int rate() const { return rate_; }
    int bufferFrames() const { return bufferFrames_; }

private:
    static void callback(void* self, Uint8* stream, int len);
    SDL_AudioDeviceID device_ = 0;
    int rate_ = 48000;
    int bufferFrames_ = 256;
    Mixer mixer_;
    double volume_ = 1;
    std::unordered_map<std::string, std::string> files_;
    std::unordered_map<std::string, std::shared_ptr<const Pcm>> loaded_;
};

}  // namespace tv::sdl
