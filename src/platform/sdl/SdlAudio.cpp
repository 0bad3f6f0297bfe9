/*
 * Connects an SDL output device to the mixer. The main thread starts, stops and collects playbacks
 * through the mixer, while SDL's audio thread calls callback(), which renders into the device's
 * buffer; the mixer is the state the two share. Cues are looked up among the added clips first,
 * then in the sound bank.
 */
#include "platform/sdl/SdlAudio.h"

#include <climits>
#include <cstdio>

namespace tv::sdl {

namespace {
SDL_AudioSpec openSpec(int bufferFrames, SDL_AudioDeviceID& dev, void* self, SDL_AudioCallback cb) {
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = Uint16(bufferFrames);
    want.callback = cb;
    want.userdata = self;
    // Only the rate and the buffer size may differ from the request; SDL converts anything else,
    // so callback() can count on stereo floats.
    dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    return have;
}
}  // namespace

SdlAudio::SdlAudio(SoundBank& bank, int bufferFrames) : bank_(bank), bufferFrames_(bufferFrames) {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "no audio: %s\n", SDL_GetError());
        return;
    }
    SDL_AudioSpec have = openSpec(bufferFrames, device_, this, &SdlAudio::callback);
    if (!device_) {
        std::fprintf(stderr, "no audio device: %s\n", SDL_GetError());
        return;
    }
    rate_ = have.freq;
    bufferFrames_ = have.samples;
    // The device opens paused, so the mixer learns the real rate before the first callback asks it
    // for sound.
    mixer_.configure(rate_, 2);
    SDL_PauseAudioDevice(device_, 0);
}

void SdlAudio::setOutputPaused(bool paused) {
    AudioOut::setOutputPaused(paused);
    // A paused device stops asking the mixer for sound: every playback holds its place.
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

SdlAudio::~SdlAudio() {
    // The device closes before the members are destroyed, because the callback uses mixer_.
    if (device_) SDL_CloseAudioDevice(device_);
}

void SdlAudio::callback(void* self, Uint8* stream, int len) {
    auto* a = static_cast<SdlAudio*>(self);
    // A stereo float frame is 8 bytes, so a len of 2048 is 256 frames.
    a->mixer_.render(reinterpret_cast<float*>(stream), len / int(sizeof(float) * 2));
}

bool SdlAudio::addClip(const std::string& name, const SoundClip& clip) {
    auto pcm = std::make_shared<Pcm>();
    pcm->channels = 1;
    pcm->rate = clip.rate;
    pcm->samples = clip.samples;
    clips_[name] = std::move(pcm);
    return true;
}

AudioOut::PlaybackId SdlAudio::play(const std::string& cue) {
    if (auto it = clips_.find(cue); it != clips_.end()) return mixer_.play(it->second, cue);
    // A cue still waiting for the loader threads is decoded now (or waited
    // for): early is never silent.
    std::shared_ptr<const Pcm> pcm = bank_.get(cue);
    // 0 can stand for failure, since the mixer never gives it out as an id.
    if (!pcm) return 0;
    return mixer_.play(std::move(pcm), cue);
}

void SdlAudio::setMasterVolume(double v) {
    volume_ = v;
    mixer_.setMasterVolume(float(v));
}

std::vector<AudioOut::PlaybackId> SdlAudio::takeFinished(int64_t) { return mixer_.takeFinished(); }

int64_t SdlAudio::nextFinishUs() const { return mixer_.hasFinished() ? 0 : INT64_MAX; }

}  // namespace tv::sdl
