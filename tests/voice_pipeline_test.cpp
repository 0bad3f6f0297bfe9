// The recording pipeline on known sounds: the resampler keeps speech and
// removes what cannot be stored, trimming finds the speech, normalising
// reaches the voices' level, and bad takes are refused for the right reason.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "voice/RecordingPipeline.h"
#include "voice/Wav.h"
#include "voice_sound_support.h"

using namespace tv::voice;
using tv::testing::spokenSound;
using tv::testing::squareWave;
using tv::testing::whiteNoise;

namespace {

// Sample i lies at i / rate seconds. The default amplitude of 0.5 stays well under full scale.
std::vector<float> tone(double hz, double seconds, int rate, double amp = 0.5) {
    std::vector<float> v(size_t(seconds * rate));
    for (size_t i = 0; i < v.size(); ++i) v[i] = float(amp * std::sin(2 * 3.14159265358979 * hz * double(i) / rate));
    return v;
}

// Mean power in dB, leaving out `skip` samples at both ends; v must be longer than twice that, or
// the divisor is zero or wraps. The tiny 1e-30 keeps the logarithm finite, so pure silence gives
// -300 dB.
double rmsDb(const std::vector<float>& v, size_t skip) {
    double p = 0;
    for (size_t i = skip; i + skip < v.size(); ++i) p += double(v[i]) * v[i];
    return 10 * std::log10(p / double(v.size() - 2 * skip) + 1e-30);
}

TEST(VoicePipeline, ResamplingKeepsSpeechBandAndRemovesWhatCannotBeStored) {
    struct Case {
        int from;
        double hz;
        double minGainDb, maxGainDb;
    };
    // A gain near 0 dB means the tone is kept. The two highest tones must fall by at least 50 dB,
    // to about 1/316 of their amplitude; their lower bound of -200 is there just to fill the
    // field.
    for (Case c : {Case{48000, 1000, -0.1, 0.1}, Case{48000, 9000, -0.5, 0.1}, Case{44100, 3000, -0.1, 0.1},
                   Case{48000, 15000, -200, -50}, Case{44100, 18000, -200, -50}, Case{16000, 2000, -0.1, 0.1}}) {
        std::vector<float> in = tone(c.hz, 0.5, c.from);
        std::vector<float> out = resample(in, c.from, kStoreRate);
        // The length may be off by one sample, as the ratio of the rates need not come out whole.
        EXPECT_NEAR(double(out.size()), 0.5 * kStoreRate, 1) << c.from;
        // The ends are left out on both sides because a resampling filter reaches past the sound
        // there, and the edges would blur the measure of the steady tone.
        const double gain = rmsDb(out, 200) - rmsDb(in, 400);
        EXPECT_GE(gain, c.minGainDb) << c.from << " Hz in, tone " << c.hz;
        EXPECT_LE(gain, c.maxGainDb) << c.from << " Hz in, tone " << c.hz;
    }
}

TEST(VoicePipeline, AGoodTakeIsTrimmedAndBroughtToTheVoicesLevel) {
    struct Case {
        const char* what;
        double lead, speech, tail, levelDb;
        int rate;
        bool clicks = false;
    };
    for (Case c : {Case{"quiet talker", 1.0, 1.2, 1.5, -24, 48000}, Case{"loud talker", 0.4, 0.6, 0.3, -4, 48000},
                   Case{"long verse", 0.5, 9.0, 0.8, -18, 48000}, Case{"44.1 kHz device", 0.7, 1.0, 0.7, -20, 44100},
                   Case{"sharp plosives", 0.5, 1.5, 0.5, -26, 48000, true}}) {
        // The levels run from -26 to -4 dB, yet the checks below are the same for every case: the
        // output level must not depend on how loud the talker was.
        std::vector<float> sound = spokenSound(c.lead, c.speech, c.tail, c.levelDb, c.rate);
        if (c.clicks)  // a few sharp plosives far over the speech: the limiter's work
            for (int k = 1; k <= 4; ++k) sound[size_t((c.lead + c.speech * k / 5) * c.rate)] = 0.9f;
        Recording r = processRecording(sound, c.rate);
        // ASSERT and not EXPECT, since the checks below call front() and back(), which need a clip
        // that is not empty.
        ASSERT_EQ(r.verdict, Verdict::Ok) << c.what << ": " << verdictMessage(r.verdict);
        EXPECT_EQ(r.clip.rate, kStoreRate);
        // The speech, with 80 ms kept before and 150 ms after it, and no more.
        EXPECT_NEAR(r.seconds, c.speech + 0.23, 0.06) << c.what;
        // The reported seconds must agree with the samples really stored, to within a millisecond.
        EXPECT_NEAR(double(r.clip.samples.size()) / kStoreRate, r.seconds, 1e-3) << c.what;
        std::vector<float> kept(r.clip.samples.size());
        float peak = 0;
        for (size_t i = 0; i < kept.size(); ++i) {
            // Undoes the 16-bit scale, so 32767 reads as 1.0 and levels come out in dB below full
            // scale.
            kept[i] = float(r.clip.samples[i]) / 32767.0f;
            peak = std::max(peak, std::fabs(kept[i]));
        }
        EXPECT_NEAR(speechLevelDb(kept.data(), kept.size(), kStoreRate), kTargetSpeechDb, 0.5) << c.what;
        // The extra 0.01 dB leaves room for rounding to 16 bits.
        EXPECT_LE(20 * std::log10(peak), kPeakCeilingDb + 0.01) << c.what;
        // Faded edges: the cut never clicks.
        EXPECT_EQ(r.clip.samples.front(), 0) << c.what;
        // The last sample need not be exactly zero: 40 of 32767 is about -58 dB, too small a step
        // to be heard as a click.
        EXPECT_LE(std::abs(int(r.clip.samples.back())), 40) << c.what;
    }
}

TEST(VoicePipeline, BadTakesAreRefusedForWhatIsWrongWithThem) {
    // 6 dB is a factor of about 2, so the peaks pass 1 and the clamp below flattens them into the
    // runs at full scale that an overdriven microphone leaves.
    std::vector<float> clippedTake = spokenSound(0.5, 1.0, 0.5, 6);  // 6 dB over full scale, flattened
    for (float& v : clippedTake) v = std::clamp(v, -1.0f, 1.0f);
    struct Case {
        const char* what;
        std::vector<float> sound;
        Verdict verdict;
    };
    const Case cases[] = {
        {"silence", std::vector<float>(48000 * 2, 0.0f), Verdict::NoVoice},
        {"only the room", spokenSound(3, 0, 0, -20), Verdict::NoVoice},
        {"whispered far away", spokenSound(0.5, 1.0, 0.5, -50, 48000, -80), Verdict::TooQuiet},
        {"shouted into the microphone", clippedTake, Verdict::Clipped},
        {"too long", spokenSound(0.3, 13.0, 0.3, -20), Verdict::TooLong},
    };
    for (const Case& c : cases) {
        Recording r = processRecording(c.sound, 48000);
        // Compared as int, so a failure prints the two numbers.
        EXPECT_EQ(int(r.verdict), int(c.verdict)) << c.what << ": " << verdictMessage(r.verdict);
        // A refused take hands back no samples, so a caller cannot store part of it by mistake.
        EXPECT_TRUE(r.clip.samples.empty()) << c.what;
        EXPECT_NE(verdictMessage(r.verdict), "") << c.what;
    }
}

// Loud from end to end is one long run at full scale, never three short ones.
TEST(VoicePipeline, ATakeThatNeverLeavesFullScaleIsClipped) {
    struct Case {
        const char* what;
        std::vector<float> sound;
    };
    // With no speech this is one second of room noise, 48000 samples, and the square wave goes in
    // at its middle.
    std::vector<float> squareInRoom = spokenSound(0.5, 0, 0.5, -20);
    const std::vector<float> square = squareWave(1000, 1.0);
    // Sample 24000 is half a second in, so the result is 0.5 s of noise, 1 s of square and 0.5 s
    // of noise.
    squareInRoom.insert(squareInRoom.begin() + 24000, square.begin(), square.end());
    // At 48000 samples a second, a 1 kHz square holds +1 for 24 samples and -1 for 24. The sign
    // flips but the size never leaves full scale, so counting separate short runs would not catch
    // it.
    const Case cases[] = {
        {"1 kHz square wave at full scale", squareWave(1000, 2.0)},
        {"3 kHz square wave at full scale", squareWave(3000, 2.0)},
        {"a second of full-scale square between room noise", squareInRoom},
        {"full-scale white noise", whiteNoise(2.0)},
    };
    for (const Case& c : cases) {
        Recording r = processRecording(c.sound, 48000);
        EXPECT_EQ(int(r.verdict), int(Verdict::Clipped)) << c.what << ": " << verdictMessage(r.verdict);
        EXPECT_TRUE(r.clip.samples.empty()) << c.what;
    }
    // A loud talker whose peaks come near full scale is not clipped.
    EXPECT_EQ(int(processRecording(spokenSound(0.4, 1.0, 0.4, -1), 48000).verdict), int(Verdict::Ok));
}

// A sample that is not a number, or far past full scale, is a fault of the
// input: the take is refused as unreadable wherever it lies, never kept cut,
// silent or called too quiet.
TEST(VoicePipeline, NonFiniteOrAbsurdSamplesRefuseTheTakeAsUnreadable) {
    // The speech runs from 0.5 to 1.74 s, which tells where the times in the cases below fall.
    const std::vector<float> good = spokenSound(0.5, 1.24, 0.5, -20);
    // The unchanged take must pass, so that a refusal below can be laid to the one sample put in.
    ASSERT_EQ(int(processRecording(good, 48000).verdict), int(Verdict::Ok));
    // Changes a copy at the given second: 1.0 is sample 48000. The time must lie within the take's
    // 2.24 s, as the index is not checked.
    auto with = [&](double at, float v) {
        std::vector<float> s = good;
        s[size_t(at * 48000)] = v;
        return s;
    };
    std::vector<float> randomBytes(48000 * 2);
    uint32_t seed = 7;
    for (float& v : randomBytes) {
        seed = seed * 1664525u + 1013904223u;
        // Copies the bits as they are, without converting the number, so the values spread over
        // the whole range of a float and about half are larger than 1 in size. The fixed seed
        // makes them the same on every run.
        std::memcpy(&v, &seed, sizeof v);
    }
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::vector<float> sound;
    };
    // Some faults lie in the room noise, which trimming would cut away, so the samples have to be
    // checked before that. Both 3e38 and -5 are finite, so a test for NaN and infinity alone would
    // let them through.
    const Case cases[] = {
        {"NaN 0.1 s before the speech", with(0.4, nan)},
        {"NaN in the middle of the speech", with(1.1, nan)},
        {"infinity in the speech", with(1.0, inf)},
        {"minus infinity in the room noise", with(0.05, -inf)},
        {"one sample of 3e38", with(1.0, 3e38f)},
        {"one sample of -5", with(0.9, -5.0f)},
        {"random bytes read as samples", randomBytes},
    };
    for (const Case& c : cases) {
        Recording r = processRecording(c.sound, 48000);
        EXPECT_EQ(int(r.verdict), int(Verdict::Unreadable)) << c.what << ": " << verdictMessage(r.verdict);
        EXPECT_TRUE(r.clip.samples.empty()) << c.what;
    }
    EXPECT_NE(std::string(verdictMessage(Verdict::Unreadable)).find("tidak bisa dibaca"), std::string::npos);
}

TEST(VoicePipeline, WavFilesReadBackExactlyAndBadOnesAreRefused) {
    tv::SoundClip clip;
    clip.rate = kStoreRate;
    // The values run from -18000 to 18963, so both signs are covered and none overflows 16 bits.
    for (int i = 0; i < 1000; ++i) clip.samples.push_back(int16_t(i * 37 - 18000));
    std::string wav = encodeWav(clip);
    auto back = decodeWav(wav);
    // ASSERT, because back is dereferenced next and may be empty.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rate, clip.rate);
    EXPECT_EQ(back->samples, clip.samples);
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string wrongRate = wav, bigChunk = wav, eightBit = wav;
    // The rate is stored low byte first from byte 24, so these three bytes read as 0x022b11.
    wrongRate[24] = char(0x11), wrongRate[25] = char(0x2b), wrongRate[26] = char(0x02);  // 142 097 Hz
    // With its low three bytes set, the data size claims 16 777 215 bytes where 2000 follow.
    bigChunk[40] = char(0xff), bigChunk[41] = char(0xff), bigChunk[42] = char(0xff);     // data past the end
    eightBit[34] = 8;
    // Keeping 40 bytes ends the file right before the data size, so the reader must check that the
    // field is there before reading it.
    for (const Case& c : {Case{"empty", ""}, Case{"text", "hello, this is not a sound at all........"},
                          Case{"cut short", wav.substr(0, 40)}, Case{"rate out of bounds", wrongRate},
                          Case{"chunk longer than the file", bigChunk}, Case{"8-bit", eightBit}})
        EXPECT_FALSE(decodeWav(c.bytes)) << c.what;
}

}  // namespace
