// The mixer on rendered sample buffers: no device involved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/portable/Mixer.h"

using tv::Mixer;
using tv::Pcm;

namespace {

// One 16-bit step, the precision of a stored clip.
constexpr float kLsb = 1.0f / Pcm::kScale;

std::shared_ptr<const Pcm> constant(float v, size_t frames) {
    return Pcm::fromFloat(std::vector<float>(frames, v), 1, 48000);
}

std::vector<float> sineSamples(float amp, float hz, size_t frames, int rate, float offset = 0) {
    std::vector<float> v(frames);
    for (size_t i = 0; i < frames; ++i)
        v[i] = offset + amp * float(std::sin(2.0 * M_PI * double(hz) * double(i) / double(rate)));
    return v;
}

std::shared_ptr<const Pcm> sine(float amp, float hz, size_t frames, int rate = 48000) {
    return Pcm::fromFloat(sineSamples(amp, hz, frames, rate), 1, rate);
}

std::vector<float> render(Mixer& m, int frames) {
    std::vector<float> out(size_t(frames) * 2, 123.0f);
    m.render(out.data(), frames);
    return out;
}

float peak(const std::vector<float>& v, size_t from = 0) {
    float p = 0;
    for (size_t i = from; i < v.size(); ++i) p = std::max(p, std::fabs(v[i]));
    return p;
}

}  // namespace

TEST(Mixer, SumsPlaybacksUnderTheMasterVolume) {
    struct Case {
        std::vector<float> levels;
        float master;
        float expected;
    } cases[] = {
        {{0.2f}, 1.0f, 0.2f},
        {{0.2f, 0.3f}, 1.0f, 0.5f},
        {{0.1f, 0.1f, 0.1f, 0.1f}, 1.0f, 0.4f},
        {{0.2f}, 1.5f, 0.3f},          // above 1 amplifies
        {{0.1f}, 3.0f, 0.3f},          // quiet sound at 3: untouched by the limiter
        {{0.4f, -0.4f}, 3.0f, 0.0f},   // opposite signals cancel
        {{0.5f}, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        Mixer m(48000, 2);
        m.setMasterVolume(c.master);
        for (float l : c.levels) m.play(constant(l, 1000), "c");
        auto out = render(m, 256);
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_NEAR(out[i], c.expected, 4 * kLsb * c.master) << "master " << c.master << " sample " << i;
    }
}

TEST(Mixer, StereoClipsKeepTheirChannelsAndMonoGoesToBoth) {
    Mixer m(48000, 2);
    std::vector<float> lr;
    for (int i = 0; i < 100; ++i) lr.insert(lr.end(), {0.25f, -0.125f});
    m.play(Pcm::fromFloat(lr, 2, 48000), "stereo");
    m.play(constant(0.1f, 100), "mono");
    auto out = render(m, 50);
    EXPECT_NEAR(out[0], 0.35f, 2 * kLsb);
    EXPECT_NEAR(out[1], -0.025f, 2 * kLsb);
}

TEST(Mixer, LimiterKeepsVolumeThreeBelowTheCeilingWithoutSquaringOff) {
    Mixer m(48000, 2);
    m.setMasterVolume(3.0f);
    auto in = sineSamples(0.8f, 440, 48000, 48000);
    m.play(Pcm::fromFloat(in, 1, 48000), "loud");
    auto out = render(m, 48000);
    EXPECT_LE(peak(out), Mixer::kCeiling + 1e-6f);
    // After the first cycle the gain is steady: the output is the input scaled
    // by one factor, not a clipped square wave.
    std::vector<float> ratios;
    for (size_t f = 2000; f < 47000; ++f)
        if (std::fabs(in[f]) > 0.2f) ratios.push_back(out[f * 2] / (3.0f * in[f]));
    ASSERT_FALSE(ratios.empty());
    auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
    EXPECT_GT(*lo, 0.3f);
    EXPECT_LT(*hi - *lo, 0.02f) << "the gain moves within a cycle: audible distortion";
    // The loud sine stays loud: near the ceiling, not ducked to a whisper.
    EXPECT_GT(peak(out, 4000), 0.85f * Mixer::kCeiling);
}

TEST(Mixer, LimiterReleasesAfterALoudPassage) {
    Mixer m(48000, 2);
    m.setMasterVolume(3.0f);
    m.play(sine(0.9f, 300, 4800), "loud");
    render(m, 4800);
    m.play(constant(0.1f, 48000), "quiet");
    auto out = render(m, 48000);
    EXPECT_NEAR(out.back(), 0.3f, 1e-3) << "the gain returns to 1 once the loud sound is over";
}

TEST(Mixer, CompletionIsQueuedOnceInOrderAndNotAfterStop) {
    Mixer m(48000, 2);
    Mixer::Id shortOne = m.play(constant(0.1f, 100), "short");
    Mixer::Id longer = m.play(constant(0.1f, 300), "long");
    Mixer::Id stopped = m.play(constant(0.1f, 150), "stopped");
    render(m, 64);
    EXPECT_FALSE(m.hasFinished());
    m.stop(stopped);
    render(m, 64);  // 128: the short one ends
    EXPECT_TRUE(m.hasFinished());
    render(m, 256);  // the long one ends
    EXPECT_EQ(m.takeFinished(), (std::vector<Mixer::Id>{shortOne, longer}));
    EXPECT_TRUE(m.takeFinished().empty());
    EXPECT_FALSE(m.hasFinished());
    EXPECT_EQ(m.playing(), 0u);
}

TEST(Mixer, StopDropsACompletionAlreadyQueued) {
    // A playback can end in the audio thread just before the main thread stops
    // it; the stop still wins, so a stopped loop never restarts itself.
    struct Case {
        const char* how;
        bool all;
    } cases[] = {{"stop", false}, {"stopAll", true}};
    for (const Case& c : cases) {
        Mixer m(48000, 2);
        Mixer::Id id = m.play(constant(0.1f, 10), "natural");
        render(m, 64);
        ASSERT_TRUE(m.hasFinished());
        if (c.all) m.stopAll();
        else m.stop(id);
        EXPECT_FALSE(m.hasFinished()) << c.how;
        EXPECT_TRUE(m.takeFinished().empty()) << c.how;
    }
}

TEST(Mixer, StopSilencesOnePlaybackAndStopAllSilencesEverythingAtOnce) {
    Mixer m(48000, 2);
    Mixer::Id a = m.play(constant(0.2f, 10000), "a");
    m.play(constant(0.3f, 10000), "b");
    render(m, 64);
    m.stop(a);
    auto out = render(m, 64);
    EXPECT_NEAR(out[0], 0.3f, kLsb);
    EXPECT_EQ(m.sounding(), std::vector<std::string>{"b"});
    m.stopAll();
    out = render(m, 64);
    EXPECT_EQ(peak(out), 0.0f);
    EXPECT_TRUE(m.sounding().empty());
    EXPECT_FALSE(m.hasFinished());
}

TEST(Mixer, AnEmptyClipEndsAtOnceAndRecordsNoOnset) {
    Mixer m(48000, 2);
    Mixer::Id id = m.play(std::make_shared<Pcm>(), "empty");
    EXPECT_EQ(m.takeFinished(), std::vector<Mixer::Id>{id});
    EXPECT_EQ(m.lastOnsetId(), 0u);
    Mixer::Id sound = m.play(constant(0.5f, 100), "x");
    render(m, 32);
    EXPECT_EQ(m.lastOnsetId(), sound);
}

TEST(Mixer, ClipsAtTheirOwnRateKeepDurationPitchAndLevel) {
    // Half a second of a 441 Hz tone over a steady offset, so every sample of
    // the clip is non-zero and its length can be read off the output.
    struct Case {
        int from, to, channels;
    } cases[] = {
        {22050, 48000, 1}, {22050, 44100, 1}, {44100, 48000, 1}, {48000, 48000, 1},
        {48000, 22050, 1}, {16000, 48000, 1}, {22050, 48000, 2},
    };
    const float offset = 0.3f, amp = 0.2f, hz = 441.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to << ", channels " << c.channels);
        const size_t srcFrames = size_t(c.from) / 2;
        auto mono = sineSamples(amp, hz, srcFrames, c.from, offset);
        std::vector<float> in;
        for (float v : mono) {
            in.push_back(v);
            if (c.channels == 2) in.push_back(-v);  // the right channel mirrors the left
        }
        Mixer m(c.to, 2);
        Mixer::Id id = m.play(Pcm::fromFloat(in, c.channels, c.from), "tone");
        const int expected = int(std::lround(double(srcFrames) * c.to / c.from));
        auto out = render(m, expected * 2);
        EXPECT_EQ(m.takeFinished(), std::vector<Mixer::Id>{id});
        int produced = 0;
        while (produced < expected * 2 && std::fabs(out[size_t(produced) * 2]) > 0.05f) ++produced;
        EXPECT_NEAR(produced, expected, 2) << "the clip's duration changed";
        // The kernel interpolates: the last frame played, a hair short of the
        // clip's end, already reads the silence after it. Past it, nothing.
        for (int f = std::max(produced, expected) + 1; f < expected * 2; ++f)
            ASSERT_EQ(out[size_t(f) * 2], 0.0f) << "sound after the end, frame " << f;
        // Pitch: rising crossings of the offset over the clip.
        int crossings = 0;
        float lo = 1, hi = -1;
        // The level away from the clip's two ends, where the kernel spreads
        // the steps into and out of the offset over a few dozen frames.
        const int edge = 48;
        for (int f = 1; f < produced; ++f) {
            float a = out[size_t(f - 1) * 2] - offset, b = out[size_t(f) * 2] - offset;
            if (a < 0 && b >= 0) ++crossings;
            if (f < edge || f >= produced - edge) continue;
            lo = std::min(lo, b);
            hi = std::max(hi, b);
        }
        EXPECT_NEAR(double(crossings) / 0.5, hz, 4.0) << "the pitch moved";
        EXPECT_NEAR(hi, amp, 0.01f);
        EXPECT_NEAR(lo, -amp, 0.01f);
        float rightVsLeft = c.channels == 2 ? -1.0f : 1.0f;
        for (int f = 0; f < produced; f += 97)
            ASSERT_NEAR(out[size_t(f) * 2 + 1], rightVsLeft * out[size_t(f) * 2], 2 * kLsb) << "frame " << f;
    }
}

TEST(Mixer, ResamplingCarriesAcrossRenderCalls) {
    // The same clip rendered in one call and in device-sized pieces gives the
    // same samples: the source position keeps its fraction between callbacks.
    auto clip = Pcm::fromFloat(sineSamples(0.4f, 300, 11025, 22050), 1, 22050);
    Mixer whole(48000, 2), pieces(48000, 2);
    whole.play(clip, "a");
    pieces.play(clip, "a");
    auto one = render(whole, 24000);
    std::vector<float> joined;
    for (int n : {1, 255, 256, 7, 4096, 19385}) {
        auto part = render(pieces, n);
        joined.insert(joined.end(), part.begin(), part.end());
    }
    ASSERT_EQ(joined.size(), one.size());
    for (size_t i = 0; i < one.size(); ++i) ASSERT_NEAR(joined[i], one[i], 1e-6f) << "sample " << i;
}

namespace {

// Power spectrum of `n` frames of the left channel from `from`, under a
// 4-term Blackman-Harris window (side lobes 92 dB down), by a radix-2 FFT.
// `n` is a power of two.
struct Spectrum {
    std::vector<double> power;  // |X|^2 per bin, 0 .. n/2
    double norm = 0;            // power of a full-scale sine, summed over its bins
    double db(double p) const { return 10 * std::log10(std::max(p / norm, 1e-30)); }
};

Spectrum spectrumOf(const std::vector<float>& stereo, size_t from, size_t n) {
    std::vector<double> re(n), im(n, 0.0);
    double w2 = 0;
    for (size_t i = 0; i < n; ++i) {
        const double x = 2 * M_PI * double(i) / double(n);
        const double w = 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
        re[i] = double(stereo[(from + i) * 2]) * w;
        w2 += w * w;
    }
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) {
            std::swap(re[i], re[j]);
            std::swap(im[i], im[j]);
        }
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double a = -2 * M_PI / double(len);
        for (size_t i = 0; i < n; i += len)
            for (size_t k = 0; k < len / 2; ++k) {
                const double c = std::cos(a * double(k)), s = std::sin(a * double(k));
                const size_t p = i + k, q = p + len / 2;
                const double tr = re[q] * c - im[q] * s, ti = re[q] * s + im[q] * c;
                re[q] = re[p] - tr;
                im[q] = im[p] - ti;
                re[p] += tr;
                im[p] += ti;
            }
    }
    Spectrum s;
    s.power.resize(n / 2);
    for (size_t k = 0; k < n / 2; ++k) s.power[k] = re[k] * re[k] + im[k] * im[k];
    s.norm = double(n) * w2 / 4;  // Parseval, one side, amplitude 1
    return s;
}

}  // namespace

TEST(Mixer, ResamplingLeavesNoAliasOfAToneAbove60DbDown) {
    // A 5 kHz tone recorded at 22.05 kHz, played at the device's rate: its
    // images (17.05 kHz and, folded, 20.95 kHz at 48 kHz) must lie at least
    // 60 dB under the tone, and the tone keeps its level. The same holds for
    // the other rates a device may give, and for a clip faster than the device.
    struct Case {
        int from, to;
        double hz;
    } cases[] = {{22050, 48000, 5000}, {22050, 48000, 9000}, {22050, 44100, 5000},
                 {16000, 48000, 3000}, {44100, 48000, 5000}, {48000, 22050, 5000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hz << " Hz at " << c.from << " -> " << c.to);
        const float amp = 0.5f;
        Mixer m(c.to, 2);
        m.play(sine(amp, float(c.hz), size_t(c.from), c.from), "tone");
        auto out = render(m, c.to);
        const size_t n = 16384;
        const Spectrum sp = spectrumOf(out, size_t(c.to) / 4, n);  // away from the clip's edges
        const double binHz = double(c.to) / double(n);
        // The tone's power is the sum over its window's main lobe; every
        // other bin is compared with it on its own.
        double tonePower = 0, worstPower = 0, worstHz = 0;
        for (size_t k = 1; k < sp.power.size(); ++k) {
            const double hz = double(k) * binHz;
            if (std::fabs(hz - c.hz) <= 6 * binHz) {
                tonePower += sp.power[k];
            } else if (sp.power[k] > worstPower) {
                worstPower = sp.power[k];
                worstHz = hz;
            }
        }
        const double tone = sp.db(tonePower), worst = sp.db(worstPower);
        EXPECT_NEAR(tone, 20 * std::log10(amp), 0.1) << "the tone lost level";
        EXPECT_LE(worst - tone, -60.0) << "strongest other component at " << worstHz << " Hz";
        std::printf("    %5.0f Hz, %d -> %d: tone %.2f dB, strongest other %.1f dB down at %.0f Hz\n", c.hz, c.from,
                    c.to, tone, tone - worst, worstHz);
    }
}

TEST(Mixer, APlaybackWaitsWhereItsClipIsStillBeingDecoded) {
    // Frames past `filled` hold a loud marker standing for samples not written
    // yet: no output may reach them, at the clip's own rate or resampled. Once
    // the rest is in, the playback goes on and ends.
    for (int from : {48000, 22050}) {
        SCOPED_TRACE(from);
        std::vector<float> v(4000, 0.1f);
        std::fill(v.begin() + 1000, v.end(), 0.9f);
        auto clip = Pcm::fromFloat(v, 1, from);
        clip->setFilled(1000);
        Mixer m(48000, 2);
        Mixer::Id id = m.play(clip, "decoding");
        auto waiting = render(m, 48000);
        // The kernel rings a little at the clip's first step; one marker sample read would add far more.
        EXPECT_LE(peak(waiting), 0.13f) << "read samples not yet decoded";
        EXPECT_GT(peak(waiting), 0.09f) << "the decoded part did not play";
        EXPECT_FALSE(m.hasFinished());
        EXPECT_EQ(m.playing(), 1u);
        clip->setFilled(4000);
        auto rest = render(m, 48000);
        EXPECT_GT(peak(rest), 0.85f);
        EXPECT_EQ(m.takeFinished(), std::vector<Mixer::Id>{id});
    }
}
