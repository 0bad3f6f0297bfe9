// The recording's measure run on a clip from outside, and what it promises:
// a refusal keeps nothing; a kept clip is at the stored rate, its speech no
// longer than allowed, its peaks under the ceiling.
#pragma once

#include <cmath>
#include <string_view>

#include "fuzz_checks.h"
#include "voice/RecordingPipeline.h"

namespace tv::fuzz {

inline void checkMeasure(const SoundClip& clip, std::string_view input) {
    voice::Recording r = voice::processClip(clip);
    if (r.verdict != voice::Verdict::Ok) {
        check(r.clip.samples.empty(), "a refused clip kept samples", input);
        return;
    }
    check(r.clip.rate == voice::kStoreRate && !r.clip.samples.empty(), "a kept clip not at the stored rate", input);
    check(r.seconds <= voice::kMaxSeconds, "a kept clip longer than the speech allowed", input);
    const int ceiling = int(std::pow(10.0, voice::kPeakCeilingDb / 20) * 32767) + 1;
    for (int16_t v : r.clip.samples) check(std::abs(int(v)) <= ceiling, "a kept sample over the ceiling", input);
}

}  // namespace tv::fuzz
