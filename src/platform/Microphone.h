// Sound capture from the device's microphone, for the grown-ups' recordings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tv {

class Microphone {
public:
    virtual ~Microphone() = default;
    // Starts capturing; false (with a reason for the grown-up) when there is no
    // microphone or it cannot be opened.
    virtual bool start(std::string& why) = 0;
    virtual void stop() = 0;
    virtual bool capturing() const = 0;
    // Frames per second of what take() returns.
    virtual int rate() const = 0;
    // The mono samples in [-1, 1] captured since the last call, oldest first.
    virtual std::vector<float> take() = 0;
};

}  // namespace tv
