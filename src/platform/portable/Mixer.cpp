/*
 * Mixes the active voices into one block of float output, resampling each clip as it goes, then
 * applies volume and limiting. play() fixes a voice's step and kernel from the current output
 * rate, render() advances its position, and a voice that reaches its clip's end leaves its id in a
 * queue for takeFinished(). Voices and that queue are shared between threads and guarded by one
 * mutex.
 */
#include "platform/portable/Mixer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace tv {

// Counts the clip's full length, including frames still to be decoded; 0 when neither rate is
// known.
double Pcm::seconds(int fallbackRate) const {
    int r = rate > 0 ? rate : fallbackRate;
    return r > 0 ? double(frames()) / double(r) : 0.0;
}

int16_t Pcm::quantise(float v) {
    // Scaling by 32767 keeps the range symmetric: -1 becomes -32767, and -32768 is not produced.
    float s = std::clamp(v, -1.0f, 1.0f) * kScale;
    return int16_t(std::lrint(s));
}

std::shared_ptr<Pcm> Pcm::fromFloat(const std::vector<float>& v, int channels, int rate) {
    auto p = std::make_shared<Pcm>();
    p->channels = channels == 2 ? 2 : 1;
    p->rate = rate;
    p->samples.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) p->samples[i] = quantise(v[i]);
    return p;
}

Mixer::Mixer(int rate, int channels) { configure(rate, channels); }

uint64_t Mixer::stepFor(const Pcm& p) const {
    const int from = p.rate > 0 ? p.rate : rate_;
    // Source frames per output frame in 32.32 fixed point, rounded down: 24000 Hz into 48000 Hz
    // gives 0x80000000, half a frame. Callers hold the lock, as rate_ is read here.
    return (uint64_t(from) << 32) / uint64_t(rate_);
}

// Voices already playing would keep the step and kernel worked out for the old rate, which is why
// the format must be set first.
void Mixer::configure(int rate, int channels) {
    std::lock_guard lock(mu_);
    rate_ = rate > 0 ? rate : 48000;
    channels_ = channels == 1 ? 1 : 2;
    // The envelope falls by 60 dB in about 200 ms: slow enough that the gain
    // stays steady over a waveform's cycle, so loud passages are turned down
    // rather than squared off.
    release_ = std::exp(std::log(0.001f) / (0.2f * float(rate_)));
}

Mixer::Id Mixer::play(std::shared_ptr<const Pcm> pcm, std::string cue) {
    std::lock_guard lock(mu_);
    Id id = next_++;
    if (pcm && pcm->frames() > 0) {
        uint64_t step = stepFor(*pcm);
        std::shared_ptr<const SincKernel> kernel;
        // The step and kernel are taken from the clip before the pointer is moved into the voice.
        // A clip with rate 0 gets no kernel and a step of exactly one frame.
        if (pcm->rate > 0 && pcm->rate != rate_) kernel = sincKernelFor(pcm->rate, rate_);
        voices_.push_back({id, std::move(cue), std::move(pcm), 0, step, std::move(kernel)});
    } else {
        finished_.push_back(id);  // nothing to play: it ends at once
    }
    return id;
}

void Mixer::stop(Id id) {
    std::lock_guard lock(mu_);
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; }),
                  voices_.end());
    // The id may already be queued as finished, so it is removed there too; otherwise a stopped
    // playback would still report its end.
    finished_.erase(std::remove(finished_.begin(), finished_.end(), id), finished_.end());
}

void Mixer::stopAll() {
    std::lock_guard lock(mu_);
    voices_.clear();
    finished_.clear();
}

void Mixer::setMasterVolume(float v) {
    std::lock_guard lock(mu_);
    // Negative values become 0; values above 1 are allowed, and the limiter still holds the output
    // to its ceiling.
    volume_ = std::max(0.0f, v);
}

float Mixer::masterVolume() const {
    std::lock_guard lock(mu_);
    return volume_;
}

void Mixer::render(float* out, int frames) {
    const size_t n = size_t(frames) * size_t(channels_);
    std::lock_guard lock(mu_);
    // Voices add into this buffer, so it has to start at zero for each block.
    scratch_.assign(n, 0.0f);
    constexpr float k = 1.0f / Pcm::kScale;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = *it;
        const Pcm& p = *v.pcm;
        const uint64_t total = p.frames();
        // Read once per voice, before its samples: the acquire load makes the samples published by
        // setFilled() visible to this thread.
        const int64_t filled = int64_t(p.filled());
        const size_t pch = size_t(p.channels);
        const int16_t* src = p.samples.data();
        float* dst = scratch_.data();
        int f = 0;
        // At the output's rate the samples pass through untouched; at any
        // other rate each output frame is the kernel's weighted sum of the
        // source frames around its position (frames outside the clip are 0).
        const SincKernel* kern = v.kernel.get();
        if (kern && weights_.size() < size_t(kern->taps())) weights_.resize(size_t(kern->taps()));
        float* w = weights_.data();
        for (; f < frames; ++f) {
            const uint64_t i = v.pos >> 32;
            if (i >= total) break;
            // Every source frame this output frame reads must be decoded already.
            const int64_t reach = kern ? int64_t(i) + kern->first() + kern->taps() : int64_t(i) + 1;
            // A voice that catches up with the decoder stops here without advancing, stays silent
            // for the rest of the block and resumes at the same frame in a later one. Capping at
            // the clip's length lets the last frames play, although the kernel reaches past the
            // end.
            if (std::min(reach, int64_t(total)) > filled) break;
            float l, r;
            if (!kern) {
                const int16_t* a = src + i * pch;
                l = float(a[0]) * k;
                r = pch == 2 ? float(a[1]) * k : l;
            } else {
                kern->weights(float(v.pos & 0xffffffffu) * (1.0f / 4294967296.0f), w);
                const int64_t j0 = int64_t(i) + kern->first();
                // Clips the kernel to the source frames that exist. With j0 at -3, k0 is 3, so the
                // first three weights are skipped and s0 starts at frame 0; k1 does the same at
                // the end.
                const int k0 = int(std::max<int64_t>(0, -j0));
                const int k1 = int(std::min<int64_t>(kern->taps(), int64_t(total) - j0));
                float sl = 0, sr = 0;
                const int16_t* s0 = src + (j0 + k0) * int64_t(pch);
                if (pch == 2) {
                    for (int t = k0; t < k1; ++t, s0 += 2) {
                        sl += w[t] * float(s0[0]);
                        sr += w[t] * float(s0[1]);
                    }
                    l = sl * k;
                    r = sr * k;
                } else {
                    for (int t = k0; t < k1; ++t, ++s0) sl += w[t] * float(*s0);
                    l = r = sl * k;
                }
            }
            // Tested before the master volume is applied, so the onset is recorded even when the
            // volume is 0.
            if (!v.sounded && (l != 0.0f || r != 0.0f)) {
                v.sounded = true;
                lastOnsetId_.store(v.id);
                lastOnsetNs_.store(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                       std::chrono::steady_clock::now().time_since_epoch())
                                       .count());
            }
            if (channels_ == 2) {
                dst[size_t(f) * 2] += l;
                dst[size_t(f) * 2 + 1] += r;
            } else {
                // A stereo clip on a mono output is averaged, not summed, so equal channels keep
                // their level.
                dst[f] += pch == 2 ? 0.5f * (l + r) : l;
            }
            v.pos += v.step;
        }
        // A voice waiting for its decoder is still short of the total, so it is kept rather than
        // reported as finished.
        if ((v.pos >> 32) >= total) {
            finished_.push_back(v.id);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    // Master volume, then the limiter: a peak envelope that rises at once and
    // falls slowly; the gain brings the envelope down to the ceiling.
    const float vol = volume_;
    for (int f = 0; f < frames; ++f) {
        float peak = 0;
        for (int c = 0; c < channels_; ++c) {
            float& s = scratch_[size_t(f) * size_t(channels_) + size_t(c)];
            s *= vol;
            peak = std::max(peak, std::fabs(s));
        }
        // The envelope carries over from block to block, so the gain does not jump at a block's
        // edge.
        env_ = std::max(peak, env_ * release_);
        // One gain serves all channels of a frame, which keeps the stereo balance. A peak of 1.92
        // gives 0.96 / 1.92 = 0.5 and comes out at 0.96.
        float gain = env_ > kCeiling ? kCeiling / env_ : 1.0f;
        for (int c = 0; c < channels_; ++c) {
            size_t i = size_t(f) * size_t(channels_) + size_t(c);
            out[i] = std::clamp(scratch_[i] * gain, -kCeiling, kCeiling);
        }
    }
}

std::vector<Mixer::Id> Mixer::takeFinished() {
    std::lock_guard lock(mu_);
    std::vector<Id> out;
    // Swapping empties the queue under the lock, so each id is handed out once.
    out.swap(finished_);
    return out;
}

bool Mixer::hasFinished() const {
    std::lock_guard lock(mu_);
    return !finished_.empty();
}

std::vector<std::string> Mixer::sounding() const {
    std::lock_guard lock(mu_);
    std::vector<std::string> out;
    // One entry per voice: a cue played twice at once is listed twice, and a voice waiting for its
    // decoder is included.
    for (auto& v : voices_) out.push_back(v.cue);
    return out;
}

size_t Mixer::playing() const {
    std::lock_guard lock(mu_);
    return voices_.size();
}

}  // namespace tv
