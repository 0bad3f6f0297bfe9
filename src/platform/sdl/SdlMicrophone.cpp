#include "platform/sdl/SdlMicrophone.h"

namespace tv::sdl {

namespace {
// Samples held for the main thread at most: a stalled main thread cannot
// make the buffer grow without end.
constexpr size_t kMaxPending = size_t(SdlMicrophone::kRate) * 30;
}  // namespace

bool SdlMicrophone::start(std::string& why) {
    if (device_) return true;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlMicrophone::callback;
    want.userdata = this;
    {
        std::lock_guard lock(mu_);
        pending_.clear();
    }
    // No changes allowed: SDL converts the device's own format to this one.
    device_ = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
    if (!device_) {
        why = SDL_GetError();
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlMicrophone::stop() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);  // waits for a callback under way
    device_ = 0;
}

void SdlMicrophone::callback(void* self, Uint8* stream, int len) {
    auto* m = static_cast<SdlMicrophone*>(self);
    const float* s = reinterpret_cast<const float*>(stream);
    const size_t n = size_t(len) / sizeof(float);
    std::lock_guard lock(m->mu_);
    if (m->pending_.size() + n > kMaxPending) return;
    m->pending_.insert(m->pending_.end(), s, s + n);
}

std::vector<float> SdlMicrophone::take() {
    std::vector<float> out;
    std::lock_guard lock(mu_);
    out.swap(pending_);
    return out;
}

}  // namespace tv::sdl
