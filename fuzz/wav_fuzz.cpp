// The WAV reader and the recording's measure under a fuzzer. Any bytes: a
// refusal, or a clip within the limits that writes back and reads again as
// itself; the measure of a read clip keeps to its own promises.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "fuzz_checks.h"
#include "fuzz_sound_checks.h"
#include "voice/Wav.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tv;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const voice::WavLimits limits;
    std::optional<SoundClip> clip = voice::decodeWav(bytes, limits);
    if (!clip) return 0;
    fuzz::check(clip->rate >= limits.minRate && clip->rate <= limits.maxRate, "a rate out of bounds", bytes);
    fuzz::check(!clip->samples.empty(), "an empty clip", bytes);
    fuzz::check(double(clip->samples.size()) <= limits.maxSeconds * clip->rate, "a clip too long", bytes);
    std::optional<SoundClip> again = voice::decodeWav(voice::encodeWav(*clip), limits);
    fuzz::check(again && again->rate == clip->rate && again->samples == clip->samples, "a clip that does not write back",
                bytes);
    fuzz::checkMeasure(*clip, bytes);
    return 0;
}
