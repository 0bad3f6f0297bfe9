// The mixer on rendered sample buffers: no device involved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/sdl/Mixer.h"
#include "platform/sdl/OggDecode.h"

using tv::sdl::Mixer;
using tv::sdl::Pcm;

namespace {

// Plays short made-up clips through a Mixer and checks the samples it renders, so levels, limiting
// and completions are tested without a sound device. The helpers build mono clips and pull
// interleaved stereo frames; tests step the mixer by rendering, so frame counts take the place of
// time. Mixers are built afresh because playbacks, limiter gain and queued completions carry over
// from one render to the next. The last test leaves the mixer out and checks resampling alone.
std::shared_ptr<const Pcm> constant(float v, size_t frames) {
    auto p = std::make_shared<Pcm>();
    p->channels = 1;
    p->samples.assign(frames, v);
    return p;
}

// The phase is i * hz / rate cycles, so a clip meant for another rate must pass that rate: 200 Hz
// takes 240 frames per cycle at 48000, about 110 at 22050.
std::shared_ptr<const Pcm> sine(float amp, float hz, size_t frames, int rate = 48000) {
    auto p = std::make_shared<Pcm>();
    p->channels = 1;
    p->samples.resize(frames);
    for (size_t i = 0; i < frames; ++i)
        p->samples[i] = amp * std::sin(2.0f * float(M_PI) * hz * float(i) / float(rate));
    return p;
}

// The buffer starts at 123, far outside any expected level, so a frame the mixer left unwritten
// fails the checks. Two floats per frame: the mixer must be stereo.
std::vector<float> render(Mixer& m, int frames) {
    std::vector<float> out(size_t(frames) * 2, 123.0f);
    m.render(out.data(), frames);
    return out;
}

// from counts samples, not frames: in stereo, 4000 skips the first 2000 frames.
float peak(const std::vector<float>& v, size_t from = 0) {
    float p = 0;
    for (size_t i = from; i < v.size(); ++i) p = std::max(p, std::fabs(v[i]));
    return p;
}

}  // namespace

TEST(SdlMixer, SumsPlaybacksUnderTheMasterVolume) {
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
        // Clips last 1000 frames and 256 are rendered, so none ends inside the measured stretch.
        for (float l : c.levels) m.play(constant(l, 1000), "c");
        auto out = render(m, 256);
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_NEAR(out[i], c.expected, 1e-5) << "master " << c.master << " sample " << i;
    }
}

TEST(SdlMixer, StereoClipsKeepTheirChannelsAndMonoGoesToBoth) {
    Mixer m(48000, 2);
    auto st = std::make_shared<Pcm>();
    st->channels = 2;
    for (int i = 0; i < 100; ++i) st->samples.insert(st->samples.end(), {0.25f, -0.125f});
    m.play(st, "stereo");
    m.play(constant(0.1f, 100), "mono");
    auto out = render(m, 50);
    // 0.25 + 0.1 on the left, -0.125 + 0.1 on the right.
    EXPECT_NEAR(out[0], 0.35f, 1e-6);
    EXPECT_NEAR(out[1], -0.025f, 1e-6);
}

TEST(SdlMixer, LimiterKeepsVolumeThreeBelowTheCeilingWithoutSquaringOff) {
    Mixer m(48000, 2);
    m.setMasterVolume(3.0f);
    // 0.8 at volume 3 would reach 2.4, so the limiter has to act.
    auto in = sine(0.8f, 440, 48000);
    m.play(in, "loud");
    auto out = render(m, 48000);
    EXPECT_LE(peak(out), Mixer::kCeiling + 1e-6f);
    // After the first cycle the gain is steady: the output is the input scaled
    // by one factor, not a clipped square wave.
    std::vector<float> ratios;
    // f counts frames and f * 2 picks the left sample. The first 2000 frames, some 18 cycles, are
    // left out while the gain settles, and inputs up to 0.2 are passed over because dividing by
    // values near zero would swamp the ratio.
    for (size_t f = 2000; f < 47000; ++f)
        if (std::fabs(in->samples[f]) > 0.2f) ratios.push_back(out[f * 2] / (3.0f * in->samples[f]));
    ASSERT_FALSE(ratios.empty());
    auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
    EXPECT_GT(*lo, 0.3f);
    EXPECT_LT(*hi - *lo, 0.02f) << "the gain moves within a cycle: audible distortion";
    // The loud sine stays loud: near the ceiling, not ducked to a whisper.
    EXPECT_GT(peak(out, 4000), 0.85f * Mixer::kCeiling);
}

TEST(SdlMixer, LimiterReleasesAfterALoudPassage) {
    Mixer m(48000, 2);
    m.setMasterVolume(3.0f);
    // Would peak at 2.7 after the volume, which pulls the gain down. Its 4800 frames end exactly
    // with the first render, so the quiet clip sounds alone under the lowered gain.
    m.play(sine(0.9f, 300, 4800), "loud");
    render(m, 4800);
    m.play(constant(0.1f, 48000), "quiet");
    auto out = render(m, 48000);
    EXPECT_NEAR(out.back(), 0.3f, 1e-3) << "the gain returns to 1 once the loud sound is over";
}

TEST(SdlMixer, CompletionIsQueuedOnceInOrderAndNotAfterStop) {
    Mixer m(48000, 2);
    Mixer::Id shortOne = m.play(constant(0.1f, 100), "short");
    Mixer::Id longer = m.play(constant(0.1f, 300), "long");
    Mixer::Id stopped = m.play(constant(0.1f, 150), "stopped");
    render(m, 64);
    EXPECT_FALSE(m.hasFinished());
    // Stopped at frame 64 of 150: had it run on, it would end before the long one and its id would
    // turn up in the list below.
    m.stop(stopped);
    render(m, 64);  // 128: the short one ends
    EXPECT_TRUE(m.hasFinished());
    render(m, 256);  // the long one ends
    EXPECT_EQ(m.takeFinished(), (std::vector<Mixer::Id>{shortOne, longer}));
    EXPECT_TRUE(m.takeFinished().empty());
    EXPECT_FALSE(m.hasFinished());
    EXPECT_EQ(m.playing(), 0u);
}

TEST(SdlMixer, StopDropsACompletionAlreadyQueued) {
    // A playback can end in the audio thread just before the main thread stops
    // it; the stop still wins, so a stopped loop never restarts itself.
    struct Case {
        const char* how;
        bool all;
    } cases[] = {{"stop", false}, {"stopAll", true}};
    for (const Case& c : cases) {
        Mixer m(48000, 2);
        Mixer::Id id = m.play(constant(0.1f, 10), "natural");
        // 64 frames outlast the 10-frame clip, so its completion is queued and not yet taken when
        // the stop comes.
        render(m, 64);
        ASSERT_TRUE(m.hasFinished());
        if (c.all) m.stopAll();
        else m.stop(id);
        EXPECT_FALSE(m.hasFinished()) << c.how;
        EXPECT_TRUE(m.takeFinished().empty()) << c.how;
    }
}

TEST(SdlMixer, StopSilencesOnePlaybackAndStopAllSilencesEverythingAtOnce) {
    Mixer m(48000, 2);
    Mixer::Id a = m.play(constant(0.2f, 10000), "a");
    m.play(constant(0.3f, 10000), "b");
    render(m, 64);
    m.stop(a);
    auto out = render(m, 64);
    EXPECT_NEAR(out[0], 0.3f, 1e-6);
    EXPECT_EQ(m.sounding(), std::vector<std::string>{"b"});
    m.stopAll();
    out = render(m, 64);
    EXPECT_EQ(peak(out), 0.0f);
    EXPECT_TRUE(m.sounding().empty());
    EXPECT_FALSE(m.hasFinished());
}

TEST(SdlMixer, AnEmptyClipEndsAtOnceAndRecordsNoOnset) {
    Mixer m(48000, 2);
    Mixer::Id id = m.play(std::make_shared<Pcm>(), "empty");
    // Taken before any render: play itself queues the completion of a clip with no frames.
    EXPECT_EQ(m.takeFinished(), std::vector<Mixer::Id>{id});
    EXPECT_EQ(m.lastOnsetId(), 0u);
    Mixer::Id sound = m.play(constant(0.5f, 100), "x");
    render(m, 32);
    EXPECT_EQ(m.lastOnsetId(), sound);
}

TEST(SdlMixer, ResamplingKeepsDurationAndShape) {
    struct Case {
        int from, to;
    } cases[] = {{22050, 48000}, {44100, 48000}, {48000, 22050}, {48000, 48000}};
    for (const Case& c : cases) {
        // Copied out of the shared const clip because resample changes its argument in place.
        Pcm p = *sine(0.5f, 200, size_t(c.from), c.from);  // one second
        tv::sdl::resample(p, c.from, c.to);
        EXPECT_NEAR(double(p.frames()), double(c.to), 2.0) << c.from << "->" << c.to;
        // A quarter of a 200 Hz cycle is the peak.
        size_t q = size_t(double(c.to) / 800.0);
        // At 48000 a quarter cycle is 60 frames; at 22050 the 27.56 is cut to 27, which the 0.02
        // slack covers.
        EXPECT_NEAR(p.samples[q], 0.5f, 0.02f) << c.from << "->" << c.to;
    }
}
