// The sound mixer: sums any number of playbacks of decoded clips, applies the
// master volume and a peak limiter, and queues the ids of playbacks that ran
// to their end. It knows nothing of a device: the desktop's audio callback
// calls render(), the main thread calls the rest, and a mutex keeps them apart
// for the few microseconds each call takes. The web edition runs the same
// mixer in the browser's audio worklet (src/frontend/web/mixer/), where one
// thread makes every call.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/portable/Resampler.h"

namespace tv {

// Decoded sound as it was recorded: interleaved 16-bit samples at the
// recording's own rate. The mixer resamples while it mixes (a windowed-sinc
// kernel, see Resampler.h), so a clip takes a quarter of the memory of
// 32-bit samples at the device rate.
struct Pcm {
    int channels = 1;  // 1 or 2
    int rate = 0;      // frames per second; 0 plays at the mixer's rate
    std::vector<int16_t> samples;  // sized before the clip is first played
    size_t frames() const { return channels ? samples.size() / size_t(channels) : 0; }
    // How many frames, from the start, hold their samples: all of them, except
    // while a loader thread is still decoding a clip that already plays. The
    // mixer reads no further; a playback that catches up waits there.
    size_t filled() const { return std::min(filled_.load(std::memory_order_acquire), frames()); }
    void setFilled(size_t f) { filled_.store(f, std::memory_order_release); }
    double seconds(int fallbackRate) const;

    static constexpr float kScale = 32767.0f;
    static int16_t quantise(float v);  // [-1, 1] to a sample, clamped
    // A clip from float samples in [-1, 1].
    static std::shared_ptr<Pcm> fromFloat(const std::vector<float>& v, int channels, int rate);

private:
    std::atomic<size_t> filled_{SIZE_MAX};
};

class Mixer {
public:
    using Id = uint64_t;
    // `rate`: frames per second of the output; `channels`: 1 or 2 interleaved.
    explicit Mixer(int rate = 48000, int channels = 2);
    // Changes the output format (before any playback starts).
    void configure(int rate, int channels);
    int rate() const { return rate_; }

    // Starts a playback at the next render; returns its id (never 0).
    Id play(std::shared_ptr<const Pcm> pcm, std::string cue);
    // Stops one playback; it sends no completion, even one already queued.
    void stop(Id id);
    // Stops every playback and drops every queued completion.
    void stopAll();
    void setMasterVolume(float v);
    float masterVolume() const;

    // Fills `frames` frames of interleaved output.
    void render(float* out, int frames);

    // Playbacks that ended on their own since the last call, oldest first.
    std::vector<Id> takeFinished();
    bool hasFinished() const;
    std::vector<std::string> sounding() const;
    size_t playing() const;

    // Steady-clock time (ns) at which the newest playback first handed a
    // non-zero sample to the output, and that playback's id.
    int64_t lastOnsetNs() const { return lastOnsetNs_.load(); }
    Id lastOnsetId() const { return lastOnsetId_.load(); }

    // The limiter's ceiling: output never exceeds it in magnitude.
    static constexpr float kCeiling = 0.96f;

private:
    struct Voice {
        Id id;
        std::string cue;
        std::shared_ptr<const Pcm> pcm;
        uint64_t pos = 0;   // source frame position, 32.32 fixed point
        uint64_t step = 0;  // source frames per output frame, 32.32
        std::shared_ptr<const SincKernel> kernel;  // null at the output's own rate
        bool sounded = false;
    };
    uint64_t stepFor(const Pcm& p) const;
    int rate_ = 48000, channels_ = 2;
    mutable std::mutex mu_;
    std::vector<Voice> voices_;
    std::vector<Id> finished_;
    std::vector<float> scratch_;
    std::vector<float> weights_;  // one output frame's kernel weights
    Id next_ = 1;
    float volume_ = 1;
    float env_ = 0;        // the limiter's peak envelope
    float release_ = 0;    // per-sample decay of the envelope
    std::atomic<int64_t> lastOnsetNs_{0};
    std::atomic<Id> lastOnsetId_{0};
};

}  // namespace tv
