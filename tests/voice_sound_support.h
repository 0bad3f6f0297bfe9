// Known sounds for the recording tests: speech-like bursts (a voiced tone
// with a syllable rhythm) between stretches of quiet room noise.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace tv::testing {

// `lead` s of room noise, `speech` s of syllables at `levelDb` (peak of the
// carrier, dBFS), `tail` s of room noise, at `rate`.
inline std::vector<float> spokenSound(double lead, double speech, double tail, double levelDb, int rate = 48000,
                                      double noiseDb = -66) {
    const double amp = std::pow(10.0, levelDb / 20), noise = std::pow(10.0, noiseDb / 20);
    const size_t a = size_t(lead * rate), b = a + size_t(speech * rate), n = b + size_t(tail * rate);
    std::vector<float> out(n);
    uint32_t seed = 12345;
    for (size_t i = 0; i < n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        double v = noise * (double(seed >> 8) / double(1u << 24) * 2 - 1);
        if (i >= a && i < b) {
            const double t = double(i - a) / rate;
            // Four syllables a second, never quite silent between them.
            const double env = 0.35 + 0.65 * std::pow(std::sin(3.14159265 * 4 * t), 2);
            const double f0 = 180;
            double tone = 0;
            for (int k = 1; k <= 6; ++k) tone += std::sin(2 * 3.14159265 * f0 * k * t) / k;
            v += amp * env * tone / 2.45;
        }
        out[i] = float(v);
    }
    return out;
}

// A square wave at `amp` (1 is full scale): as loud as a sound can be.
inline std::vector<float> squareWave(double hz, double seconds, double amp = 1, int rate = 48000) {
    std::vector<float> out(size_t(seconds * rate));
    for (size_t i = 0; i < out.size(); ++i) out[i] = float(std::fmod(double(i) * hz / rate, 1.0) < 0.5 ? amp : -amp);
    return out;
}

// White noise spread evenly over [-amp, amp].
inline std::vector<float> whiteNoise(double seconds, double amp = 1, int rate = 48000, uint32_t seed = 99) {
    std::vector<float> out(size_t(seconds * rate));
    for (float& v : out) {
        seed = seed * 1664525u + 1013904223u;
        v = float(amp * (double(seed >> 8) / double(1u << 24) * 2 - 1));
    }
    return out;
}

}  // namespace tv::testing
