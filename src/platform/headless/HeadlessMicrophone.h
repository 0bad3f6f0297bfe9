// A microphone without a device: it "hears" a given sound, in step with the
// runtime's clock, then silence. Tests and the driver feed it.
#pragma once

#include <vector>

#include "platform/Microphone.h"

namespace tv {

class Scheduler;

class HeadlessMicrophone : public Microphone {
public:
    void attachClock(const Scheduler* clock) { clock_ = clock; }
    // What the microphone hears from the next start() on; `present` false
    // makes start() fail as on a machine without a microphone.
    void feed(std::vector<float> samples, int rate);
    void setPresent(bool present) { present_ = present; }

    bool start(std::string& why) override;
    void stop() override { capturing_ = false; }
    bool capturing() const override { return capturing_; }
    int rate() const override { return rate_; }
    std::vector<float> take() override;

private:
    int64_t nowUs() const;
    const Scheduler* clock_ = nullptr;
    std::vector<float> sound_;
    int rate_ = 48000;
    bool present_ = true, capturing_ = false;
    int64_t startUs_ = 0;
    size_t delivered_ = 0;  // frames handed out since start()
};

}  // namespace tv
