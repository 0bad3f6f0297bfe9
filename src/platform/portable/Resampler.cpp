#include "platform/portable/Resampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <map>
#include <mutex>
#include <utility>

namespace tv {

namespace {

// The modified Bessel function of the first kind, order 0 (its series).
double besselI0(double x) {
    double sum = 1, term = 1, q = x * x / 4;
    for (int k = 1; k < 60 && term > sum * 1e-17; ++k) {
        term *= q / (double(k) * double(k));
        sum += term;
    }
    return sum;
}

}  // namespace

SincKernel::SincKernel(int fromRate, int toRate) {
    fromRate = std::max(fromRate, 1);
    toRate = std::max(toRate, 1);
    const double ratio = std::min(1.0, double(toRate) / double(fromRate));
    // Cut-off in cycles per source frame: the lower of the two Nyquist
    // frequencies. Downsampling widens the kernel by the same ratio so that
    // its transition band stays as narrow in output terms.
    const double fc = 0.5 * ratio;
    taps_ = int(std::ceil(double(kTaps) / ratio));
    taps_ += taps_ % 2;
    first_ = -(taps_ / 2 - 1);
    const double half = double(taps_) / 2;
    const double norm = besselI0(kBeta);
    table_.resize(size_t(kPhases + 1) * size_t(taps_));
    for (int p = 0; p <= kPhases; ++p) {
        const double t = double(p) / kPhases;
        float* row = &table_[size_t(p) * size_t(taps_)];
        double sum = 0;
        for (int k = 0; k < taps_; ++k) {
            const double x = double(first_ + k) - t;  // source frame minus output position
            const double u = x / half;
            const double w = std::fabs(u) < 1 ? besselI0(kBeta * std::sqrt(1 - u * u)) / norm : 0.0;
            const double a = 2 * std::numbers::pi * fc * x;
            const double s = std::fabs(a) < 1e-12 ? 1.0 : std::sin(a) / a;
            const double v = 2 * fc * s * w;
            row[k] = float(v);
            sum += v;
        }
        // Each row sums to exactly 1, so a steady level passes unchanged.
        for (int k = 0; k < taps_; ++k) row[k] = float(double(row[k]) / sum);
    }
}

void SincKernel::weights(float frac, float* out) const {
    const float at = std::clamp(frac, 0.0f, 1.0f) * float(kPhases);
    const int p = std::min(int(at), kPhases - 1);
    const float b = at - float(p), a = 1 - b;
    const float* r0 = &table_[size_t(p) * size_t(taps_)];
    const float* r1 = r0 + taps_;
    for (int k = 0; k < taps_; ++k) out[k] = a * r0[k] + b * r1[k];
}

std::shared_ptr<const SincKernel> sincKernelFor(int fromRate, int toRate) {
    static std::mutex mu;
    static std::map<std::pair<int, int>, std::shared_ptr<const SincKernel>> kernels;
    std::lock_guard lock(mu);
    auto& k = kernels[{fromRate, toRate}];
    if (!k) k = std::make_shared<SincKernel>(fromRate, toRate);
    return k;
}

}  // namespace tv
