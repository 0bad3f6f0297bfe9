#include "voice/RecordingPipeline.h"

#include <algorithm>
#include <cmath>

#include "content/Texts.h"

namespace tv::voice {

namespace {
constexpr double kPi = 3.14159265358979323846;

double toDb(double power) { return power > 1e-12 ? 10 * std::log10(power) : -120; }

// Mean power of each window of `win` samples.
std::vector<double> windowDb(const float* x, size_t n, size_t win) {
    std::vector<double> out;
    for (size_t at = 0; at + win <= n || (at < n && out.empty()); at += win) {
        size_t len = std::min(win, n - at);
        double p = 0;
        for (size_t i = 0; i < len; ++i) p += double(x[at + i]) * x[at + i];
        out.push_back(toDb(p / double(len)));
    }
    return out;
}

// A first-order high-pass at about 60 Hz: takes away hum and a microphone's DC offset.
std::vector<float> highPass(const std::vector<float>& in, int rate) {
    std::vector<float> out(in.size());
    const double a = std::exp(-2 * kPi * 60.0 / rate);
    double y = 0, prev = in.empty() ? 0 : in[0];
    for (size_t i = 0; i < in.size(); ++i) {
        y = a * (y + in[i] - prev);
        prev = in[i];
        out[i] = float(y);
    }
    return out;
}

}  // namespace

bool clipped(const std::vector<float>& x) {
    size_t runs = 0, run = 0, atFullScale = 0;
    for (float v : x) {
        if (std::fabs(v) >= 0.985f) {
            ++atFullScale;
            if (++run == 3) ++runs;
        } else {
            run = 0;
        }
    }
    return runs >= 3 || atFullScale * 100 > x.size();
}

std::string verdictMessage(Verdict v) {
    switch (v) {
        case Verdict::Ok: return tr("voice.verdict_ok");
        case Verdict::NoVoice: return tr("voice.verdict_no_voice");
        case Verdict::TooQuiet: return tr("voice.verdict_too_quiet");
        case Verdict::Clipped: return tr("voice.verdict_clipped");
        case Verdict::TooLong: return trf("voice.verdict_too_long", {std::to_string(int(kMaxSeconds))});
        case Verdict::Unreadable: return tr("voice.verdict_unreadable");
    }
    return "";
}

std::string verdictReason(Verdict v) {
    switch (v) {
        case Verdict::Ok: return tr("voice.reason_ok");
        case Verdict::NoVoice: return tr("voice.reason_no_voice");
        case Verdict::TooQuiet: return tr("voice.reason_too_quiet");
        case Verdict::Clipped: return tr("voice.reason_clipped");
        case Verdict::TooLong: return tr("voice.reason_too_long");
        case Verdict::Unreadable: return tr("voice.reason_unreadable");
    }
    return "";
}

std::vector<float> resample(const std::vector<float>& in, int from, int to) {
    if (from == to || from <= 0 || to <= 0 || in.empty()) return in;
    const double ratio = double(to) / from;
    // A windowed sinc: cut off a little under the lower of the two Nyquist
    // frequencies, 24 zero crossings each side at that cut-off, tabulated at
    // 256 points per input sample and read with linear interpolation.
    const double cutoff = 0.5 * std::min(1.0, ratio) * 0.94;  // cycles per input sample
    const double half = 24 / (2 * cutoff);                     // kernel half-width, input samples
    constexpr int kSteps = 256;
    const size_t tableSize = size_t(std::ceil(half * kSteps)) + 2;
    std::vector<double> table(tableSize);
    for (size_t i = 0; i < tableSize; ++i) {
        const double d = double(i) / kSteps, u = std::min(1.0, d / half);
        const double blackman = 0.42 + 0.5 * std::cos(kPi * u) + 0.08 * std::cos(2 * kPi * u);
        const double arg = 2 * cutoff * d;
        const double sinc = arg < 1e-9 ? 1 : std::sin(kPi * arg) / (kPi * arg);
        table[i] = 2 * cutoff * sinc * blackman;
    }
    auto kernel = [&](double d) {
        const double at = std::fabs(d) * kSteps;
        const size_t i = size_t(at);
        if (i + 1 >= tableSize) return 0.0;
        const double f = at - double(i);
        return table[i] + f * (table[i + 1] - table[i]);
    };
    const size_t n = size_t(std::floor(double(in.size()) * ratio));
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / ratio;
        const long j0 = std::max(0L, long(std::ceil(t - half)));
        const long j1 = std::min(long(in.size()) - 1, long(std::floor(t + half)));
        double acc = 0, norm = 0;
        for (long j = j0; j <= j1; ++j) {
            const double k = kernel(double(j) - t);
            acc += in[size_t(j)] * k;
            norm += k;
        }
        out[i] = float(norm > 0 ? acc / norm : 0);
    }
    return out;
}

double speechLevelDb(const float* x, size_t n, int rate) {
    if (n == 0 || rate <= 0) return -120;
    std::vector<double> db = windowDb(x, n, std::max<size_t>(1, size_t(rate) / 20));
    const double loudest = *std::max_element(db.begin(), db.end());
    if (loudest <= -120) return -120;
    double p = 0;
    size_t count = 0;
    for (double d : db)
        if (d >= loudest - 20) {
            p += std::pow(10.0, d / 10);
            ++count;
        }
    return toDb(p / double(count));
}

Span speechSpan(const std::vector<float>& x, int rate) {
    const size_t win = std::max<size_t>(1, size_t(rate) / 100);  // 10 ms
    std::vector<double> db = windowDb(x.data(), x.size(), win);
    if (db.empty()) return {};
    std::vector<double> sorted = db;
    std::sort(sorted.begin(), sorted.end());
    const double floor = sorted[sorted.size() / 10];
    const double loudest = sorted.back();
    // Nothing stands out of the background, and nothing is loud: no voice.
    // (A take that is speech from end to end has no quiet background to stand out of.)
    if (loudest < -60 || (loudest - floor < 10 && loudest < -40)) return {};
    // Speech is what rises well over the background, yet a quiet consonant at
    // the edges is kept: the threshold never sits within 10 dB of the loudest.
    const double threshold = std::max(-62.0, std::min(std::max(floor + 12, loudest - 35), loudest - 10));
    size_t first = db.size(), last = 0;
    for (size_t i = 0; i < db.size(); ++i)
        if (db[i] >= threshold) {
            first = std::min(first, i);
            last = i;
        }
    if (first == db.size()) return {};
    const size_t before = size_t(rate) * 80 / 1000, after = size_t(rate) * 150 / 1000;
    Span s;
    s.begin = first * win > before ? first * win - before : 0;
    s.end = std::min(x.size(), (last + 1) * win + after);
    return s;
}

double meterReading(const std::vector<float>& chunk) {
    float peak = 0;
    for (float v : chunk) peak = std::max(peak, std::fabs(v));
    const double db = peak > 0 ? 20 * std::log10(peak) : -120;
    return std::clamp((db + 50) / 50, 0.0, 1.0);  // -50 dBFS to full scale
}

void limitPeaks(std::vector<float>& x, float ceiling, int rate) {
    const size_t n = x.size();
    const size_t ramp = std::max<size_t>(1, size_t(rate) / 500);  // 2 ms down to a peak
    const double release = 1 - std::exp(-1.0 / (0.05 * rate));  // about 50 ms back up
    // The gain each sample needs, lowered ahead of a peak along a straight
    // ramp, then let back up slowly after it; never above what a sample needs.
    std::vector<float> g(n, 1.0f);
    for (size_t i = 0; i < n; ++i) {
        const float a = std::fabs(x[i]);
        if (a > ceiling) g[i] = ceiling / a;
    }
    for (size_t i = n; i-- > 1;) g[i - 1] = std::min(g[i - 1], g[i] + 1.0f / float(ramp));
    double s = 1;
    for (size_t i = 0; i < n; ++i) {
        s = std::min<double>(g[i], s + (1 - s) * release);
        x[i] = float(x[i] * s);
    }
}

Recording processRecording(const std::vector<float>& captured, int rate) {
    Recording r;
    if (rate <= 0 || captured.empty()) return r;
    // Checked before anything else: one such sample would spread through the filters.
    for (float v : captured)
        if (!(std::fabs(v) <= kLargestSample)) {
            r.verdict = Verdict::Unreadable;
            return r;
        }
    std::vector<float> x = resample(highPass(captured, rate), rate, kStoreRate);
    Span s = speechSpan(x, kStoreRate);
    if (s.empty()) return r;
    std::vector<float> speech(x.begin() + long(s.begin), x.begin() + long(s.end));
    r.seconds = double(speech.size()) / kStoreRate;
    r.recordedDb = speechLevelDb(speech.data(), speech.size(), kStoreRate);
    if (r.recordedDb < kTooQuietDb) {
        r.verdict = Verdict::TooQuiet;
        return r;
    }
    if (clipped(captured)) {
        r.verdict = Verdict::Clipped;
        return r;
    }
    if (r.seconds > kMaxSeconds) {
        r.verdict = Verdict::TooLong;
        return r;
    }
    // Bring the speech to the voices' level; the limiter holds the peaks.
    // What the limiter takes off sharp peaks lowers the level a little, so
    // the gain is measured again on the limited sound and made up.
    const size_t fadeIn = kStoreRate / 100, fadeOut = kStoreRate * 3 / 100;  // so the cut edges never click
    const size_t n = speech.size();
    const float ceiling = float(std::pow(10.0, kPeakCeilingDb / 20)) * 0.999f;
    r.gainDb = kTargetSpeechDb - r.recordedDb;
    std::vector<float> out(n);
    for (int round = 0; round < 4; ++round) {
        const double g = std::pow(10.0, r.gainDb / 20);
        for (size_t i = 0; i < n; ++i) {
            double v = speech[i] * g;
            if (i < fadeIn) v *= double(i) / double(fadeIn);
            if (n - i <= fadeOut) v *= double(n - i - 1) / double(fadeOut);
            out[i] = float(v);
        }
        limitPeaks(out, ceiling, kStoreRate);
        const double missing = kTargetSpeechDb - speechLevelDb(out.data(), n, kStoreRate);
        if (std::fabs(missing) < 0.1) break;
        r.gainDb += missing;
    }
    speech.swap(out);
    r.clip.rate = kStoreRate;
    r.clip.samples.resize(n);
    for (size_t i = 0; i < n; ++i) r.clip.samples[i] = int16_t(std::lrint(std::clamp(speech[i], -1.0f, 1.0f) * 32767));
    r.verdict = Verdict::Ok;
    return r;
}

Recording processClip(const SoundClip& clip) {
    std::vector<float> x(clip.samples.size());
    for (size_t i = 0; i < x.size(); ++i) x[i] = float(clip.samples[i]) / 32768.0f;
    return processRecording(x, clip.rate);
}

bool alreadyLevelled(const SoundClip& clip, const Recording& measured, double toleranceDb) {
    if (measured.verdict != Verdict::Ok || clip.rate != kStoreRate) return false;
    // Trimming took (almost) nothing off, and the level needed no more than the tolerance.
    if (measured.clip.samples.size() + kStoreRate / 20 < clip.samples.size()) return false;
    if (std::fabs(measured.gainDb) > toleranceDb) return false;
    const float ceiling = float(std::pow(10.0, kPeakCeilingDb / 20));
    for (int16_t v : clip.samples)
        if (std::abs(int(v)) > int(ceiling * 32767) + 1) return false;
    return true;
}

}  // namespace tv::voice
