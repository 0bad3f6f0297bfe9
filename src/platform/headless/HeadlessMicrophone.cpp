/*
 * Derives the captured sound from the clock: take() works out how many frames are due since
 * start() and hands out those not yet delivered.
 */
#include "platform/headless/HeadlessMicrophone.h"

#include "engine/Scheduler.h"

namespace tv {

void HeadlessMicrophone::feed(std::vector<float> samples, int rate) {
    sound_ = std::move(samples);
    rate_ = rate > 0 ? rate : 48000;
}

int64_t HeadlessMicrophone::nowUs() const { return clock_ ? clock_->now() : 0; }

bool HeadlessMicrophone::start(std::string& why) {
    if (!present_) {
        why = "no microphone";
        return false;
    }
    capturing_ = true;
    startUs_ = nowUs();
    delivered_ = 0;
    return true;
}

std::vector<float> HeadlessMicrophone::take() {
    if (!capturing_) return {};
    // Everything heard from start() up to now: the fed sound, then silence.
    size_t due = size_t((nowUs() - startUs_) * rate_ / 1000000);
    std::vector<float> out;
    out.reserve(due > delivered_ ? due - delivered_ : 0);
    // At 48000 frames per second, 10 ms after start() makes 480 due; with 100 already delivered,
    // this call returns 380.
    for (size_t i = delivered_; i < due; ++i) out.push_back(i < sound_.size() ? sound_[i] : 0.0f);
    delivered_ = due;
    return out;
}

}  // namespace tv
