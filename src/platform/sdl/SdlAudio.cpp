#include "platform/sdl/SdlAudio.h"

#include <climits>
#include <cstdio>
#include <filesystem>

#include "platform/sdl/OggDecode.h"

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
    dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    return have;
}
}  // namespace

SdlAudio::SdlAudio(int bufferFrames) : bufferFrames_(bufferFrames) {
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
    mixer_.configure(rate_, 2);
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
    if (device_) SDL_CloseAudioDevice(device_);
}

void SdlAudio::callback(void* self, Uint8* stream, int len) {
    auto* a = static_cast<SdlAudio*>(self);
    a->mixer_.render(reinterpret_cast<float*>(stream), len / int(sizeof(float) * 2));
}

uint64_t SdlAudio::discover(const std::string& dir) {
    uint64_t bytes = 0;
    std::error_code ec;
    if (dir.empty() || !std::filesystem::is_directory(dir, ec)) return 0;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".ogg") continue;
        std::string stem = it->path().stem().string();
        if (files_.emplace(stem, it->path().string()).second) bytes += it->file_size(ec);
    }
    return bytes;
}

bool SdlAudio::load(const std::string& cue) {
    if (loaded_.count(cue)) return true;
    auto f = files_.find(cue);
    if (f == files_.end()) return false;
    auto pcm = decodeOgg(f->second, rate_);
    if (!pcm) {
        std::fprintf(stderr, "cannot decode %s\n", f->second.c_str());
        pcm = std::make_shared<Pcm>();  // an unreadable cue plays as silence
    }
    loaded_[cue] = std::move(pcm);
    return true;
}

AudioOut::PlaybackId SdlAudio::play(const std::string& cue) {
    if (!files_.count(cue)) return 0;
    if (!loaded_.count(cue)) load(cue);
    return mixer_.play(loaded_[cue], cue);
}

void SdlAudio::setMasterVolume(double v) {
    volume_ = v;
    mixer_.setMasterVolume(float(v));
}

std::vector<AudioOut::PlaybackId> SdlAudio::takeFinished(int64_t) { return mixer_.takeFinished(); }

int64_t SdlAudio::nextFinishUs() const { return mixer_.hasFinished() ? 0 : INT64_MAX; }

}  // namespace tv::sdl
