// Band-limited resampling for the mixer: a Kaiser-windowed sinc kernel
// sampled at a few hundred fractional positions, read with linear
// interpolation between neighbouring positions. Clips stay at their own rate
// in memory; each output frame is a 32-tap weighted sum of source frames
// around its position, so a tone's images above the source's Nyquist
// frequency are removed instead of folding back into the audible band.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace tv {

class SincKernel {
public:
    static constexpr int kTaps = 32;      // source frames per output frame when upsampling
    static constexpr int kPhases = 256;   // fractional positions in the table
    static constexpr double kBeta = 8.0;  // Kaiser window: about 80 dB of stopband

    // The kernel from `fromRate` to `toRate` frames per second. When the
    // source is faster, the cut-off follows the output's Nyquist frequency
    // and the kernel spans more source frames.
    SincKernel(int fromRate, int toRate);

    int taps() const { return taps_; }
    // Offset of the first tap from the frame before the output position.
    int first() const { return first_; }
    // The weights for a position `frac` (0 <= frac < 1) past a source frame,
    // written to `out` (taps() values, summing to 1).
    void weights(float frac, float* out) const;

private:
    int taps_ = kTaps, first_ = 0;
    std::vector<float> table_;  // (kPhases + 1) rows of taps_ weights
};

// Kernels shared between playbacks at the same pair of rates.
std::shared_ptr<const SincKernel> sincKernelFor(int fromRate, int toRate);

}  // namespace tv
