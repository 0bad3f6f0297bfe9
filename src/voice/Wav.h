// The recordings' file format: WAV, 16-bit PCM. Written mono; read mono or
// stereo (mixed down), with every size checked against the bytes there are.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Audio.h"

namespace tv::voice {

std::string encodeWav(const SoundClip& clip);

struct WavLimits {
    int minRate = 8000, maxRate = 48000;
    double maxSeconds = 13;
};
// The clip, or nothing when the bytes are not a WAV file this app writes
// and reads (PCM, 16 bits, one or two channels, a rate and length in bounds).
std::optional<SoundClip> decodeWav(std::string_view bytes, const WavLimits& limits = {});

}  // namespace tv::voice
