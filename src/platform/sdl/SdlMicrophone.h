// The microphone through SDL's audio capture: opened when a recording
// starts, closed when it stops. The capture callback only appends samples;
// the main thread takes them.
#pragma once

#include <SDL.h>

#include <mutex>
#include <vector>

#include "platform/Microphone.h"

namespace tv::sdl {

class SdlMicrophone : public Microphone {
public:
    static constexpr int kRate = 48000;  // SDL converts whatever the device delivers
    SdlMicrophone() = default;
    ~SdlMicrophone() override { stop(); }
    SdlMicrophone(const SdlMicrophone&) = delete;
    SdlMicrophone& operator=(const SdlMicrophone&) = delete;

    bool start(std::string& why) override;
    void stop() override;
    bool capturing() const override { return device_ != 0; }
    int rate() const override { return kRate; }
    std::vector<float> take() override;

private:
    static void callback(void* self, Uint8* stream, int len);
    SDL_AudioDeviceID device_ = 0;
    std::mutex mu_;
    std::vector<float> pending_;
};

}  // namespace tv::sdl
