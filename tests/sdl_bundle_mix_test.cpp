// The mix of the built bundle, measured on the decoded sounds: every voice
// cue and the ambience, decoded from their Ogg files, brought to 16 kHz and
// cut into 50 ms windows.
//
// - A cue's speech level: the mean power of its windows that lie within
//   20 dB of its loudest window (the pauses and the fades do not count).
// - The voices (letters, words, verses and quiz prompts) lie within 3 dB of
//   each other from the 10th to the 90th percentile of their speech levels,
//   and none is more than 6 dB under the median.
// - The median voice lies at least 10 dB over the ambience's 95th-percentile
//   window, so the loop's loud moments never cover a voice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/CueCatalogue.h"
#include "driver/HeadlessApp.h"
#include "platform/sdl/OggDecode.h"
#include "platform/portable/Resampler.h"
#include "voice/RecordingPipeline.h"

using namespace tv;
namespace fs = std::filesystem;

namespace {

constexpr int kRate = 16000;
constexpr int kWindow = kRate / 20;  // 50 ms

// The first channel of a clip at 16 kHz, through the mixer's own kernel.
std::vector<float> at16k(const Pcm& pcm) {
    std::vector<float> out;
    const size_t ch = size_t(pcm.channels), frames = pcm.frames();
    if (pcm.rate == kRate) {
        for (size_t i = 0; i < frames; ++i) out.push_back(float(pcm.samples[i * ch]) / Pcm::kScale);
        return out;
    }
    const SincKernel kernel(pcm.rate, kRate);
    std::vector<float> w(size_t(kernel.taps()));
    const size_t n = size_t(double(frames) * kRate / pcm.rate);
    for (size_t m = 0; m < n; ++m) {
        const double pos = double(m) * pcm.rate / kRate;
        const auto i = int64_t(pos);
        kernel.weights(float(pos - double(i)), w.data());
        double s = 0;
        for (int k = 0; k < kernel.taps(); ++k) {
            const int64_t j = i + kernel.first() + k;
            if (j >= 0 && j < int64_t(frames)) s += double(w[size_t(k)]) * pcm.samples[size_t(j) * ch];
        }
        out.push_back(float(s / Pcm::kScale));
    }
    return out;
}

// Mean power of each whole 50 ms window, in dB (full-scale square wave = 0).
std::vector<double> windowLevels(const std::vector<float>& x) {
    std::vector<double> out;
    for (size_t at = 0; at + kWindow <= x.size(); at += kWindow) {
        double acc = 0;
        for (size_t i = at; i < at + kWindow; ++i) acc += double(x[i]) * double(x[i]);
        out.push_back(10 * std::log10(std::max(acc / kWindow, 1e-20)));
    }
    return out;
}

// Nearest-rank percentile.
double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    size_t rank = size_t(std::ceil(p / 100 * double(v.size())));
    return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

bool isVoice(CueFamily f) { return f != CueFamily::Ambience && f != CueFamily::Chime; }

}  // namespace

TEST(BundleMix, VoicesAreEvenAndStandClearOfTheAmbience) {
    const fs::path sounds = fs::path(defaultAssetDir()) / "sounds";
    if (defaultAssetDir().empty() || !fs::exists(sounds)) GTEST_SKIP() << "no asset bundle in this build";
    struct Voice {
        std::string cue;
        double level;
    };
    std::vector<Voice> voices;
    std::vector<double> ambience;
    for (const CueDef& c : cueCatalogue()) {
        if (c.family == CueFamily::Chime) continue;
        const std::string file = "sounds/" + std::string(c.name) + ".ogg";
        auto pcm = sdl::decodeOgg(defaultAssets()->open(file));
        ASSERT_TRUE(pcm) << "cannot decode " << file;
        const std::vector<float> x = at16k(*pcm);
        auto windows = windowLevels(x);
        ASSERT_FALSE(windows.empty()) << file << " is shorter than one window";
        // A speech level as the recorder measures it, so a recording and a built
        // voice are held to one definition.
        if (isVoice(c.family)) voices.push_back({std::string(c.name), voice::speechLevelDb(x.data(), x.size(), kRate)});
        else ambience.insert(ambience.end(), windows.begin(), windows.end());
    }
    ASSERT_FALSE(voices.empty());
    ASSERT_FALSE(ambience.empty()) << "no ambience cue";
    std::vector<double> levels;
    for (const Voice& v : voices) levels.push_back(v.level);
    const double median = percentile(levels, 50), p10 = percentile(levels, 10), p90 = percentile(levels, 90);
    const double ambience95 = percentile(ambience, 95);
    auto quietest = std::min_element(voices.begin(), voices.end(), [](auto& a, auto& b) { return a.level < b.level; });
    std::printf("    %zu voices: speech level median %.1f dB, 10th %.1f, 90th %.1f (spread %.1f dB), "
                "quietest %s %.1f dB (%.1f under the median)\n"
                "    ambience: 95th-percentile window %.1f dB, %.1f dB under the median voice\n",
                voices.size(), median, p10, p90, p90 - p10, quietest->cue.c_str(), quietest->level,
                median - quietest->level, ambience95, median - ambience95);
    EXPECT_LE(p90 - p10, 3.0) << "the voices' levels spread too far";
    for (const Voice& v : voices) EXPECT_GE(v.level, median - 6.0) << v.cue << " is too quiet";
    EXPECT_GE(median - ambience95, 10.0) << "the ambience's loud moments come too close to the voices";
    // Recordings are brought to the built voices' level, not a figure of their own.
    EXPECT_NEAR(median, voice::kTargetSpeechDb, 1.0) << "the recorder's target and the voice build disagree";
}
