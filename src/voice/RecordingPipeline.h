// What happens to a grown-up's recording between the microphone and the
// lesson: the hum filtered out, resampled to the stored rate, silence trimmed
// at both ends, the speech brought to the voices' level, and refused with a
// plain reason when it is too quiet, clipped or too long, or when the sound
// itself cannot be read (samples that are not numbers or far past full scale).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/Audio.h"

namespace tv::voice {

inline constexpr int kStoreRate = 24000;        // recordings are kept mono at this rate
inline constexpr double kMaxSeconds = 12;       // the longest speech kept (the longest verse is under 6 s)
inline constexpr double kMaxCaptureSeconds = 15;  // recording stops by itself after this
// The voices' mix level: every recording is brought to the speech level the
// voice build gives the built cues (tools/voices.sh, VOICE_LEVEL), measured
// the same way (see speechLevelDb), with peaks held at the same ceiling.
inline constexpr double kTargetSpeechDb = -17;
inline constexpr double kPeakCeilingDb = -1;    // a limiter holds every sample under this
inline constexpr double kTooQuietDb = -42;      // speech under this as recorded is refused

enum class Verdict { Ok, NoVoice, TooQuiet, Clipped, TooLong, Unreadable };
// The grown-up's message for a verdict, in plain words.
std::string verdictMessage(Verdict v);
// The same, short, for a list of refused files ("terlalu pelan").
std::string verdictReason(Verdict v);
// A capture's samples are in [-1, 1]; past this magnitude (or not a number)
// the input is faulty, not loud.
inline constexpr float kLargestSample = 2.0f;

struct Recording {
    Verdict verdict = Verdict::NoVoice;
    SoundClip clip;             // the trimmed, normalised sound (empty unless Ok)
    double seconds = 0;         // length of the speech found, after trimming
    double recordedDb = -120;   // its speech level as recorded
    double gainDb = 0;          // what normalising added (the limiter aside)
};

Recording processRecording(const std::vector<float>& captured, int rate);
// A clip from outside (a voice pack) through the same measure: its samples as
// a capture at the clip's rate.
Recording processClip(const SoundClip& clip);
// Whether a clip is already as `processRecording` leaves a take: at the
// stored rate, trimmed, at the voices' level within `toleranceDb`, peaks
// under the ceiling. Such a clip is kept as it is, so a pack that travels
// from device to device stays the same.
bool alreadyLevelled(const SoundClip& clip, const Recording& measured, double toleranceDb = 1.0);

// Building blocks, exposed for the tests.
std::vector<float> resample(const std::vector<float>& in, int from, int to);
// The speech level in dB (a full-scale square wave is 0): 50 ms windows,
// those within 20 dB of the loudest counted, their mean power; -120 for silence.
double speechLevelDb(const float* x, size_t n, int rate);
struct Span {
    size_t begin = 0, end = 0;  // samples [begin, end)
    bool empty() const { return end <= begin; }
};
// Where the speech lies, with a little room kept before and after it; empty
// when nothing stands out of the background.
Span speechSpan(const std::vector<float>& x, int rate);
// The level meter's reading for a chunk of capture: 0 (silence) to 1 (full scale).
double meterReading(const std::vector<float>& chunk);
// Holds every sample at or under `ceiling` in magnitude, turning the gain down
// smoothly over a few milliseconds around each peak and leaving the rest alone.
void limitPeaks(std::vector<float>& x, float ceiling, int rate);
// Clipping as the microphone saw it: three or more runs of samples stuck at
// full scale, or more than 1 % of all samples there (a take that never
// leaves full scale is one long run).
bool clipped(const std::vector<float>& x);

}  // namespace tv::voice
