/*
 * Mixes PCM clips into one float stream and keeps its peaks under a ceiling. play() adds a voice
 * and returns its id; render() sums the voices into a scratch buffer, applies the master volume
 * and the limiter, and moves the ids of ended voices to a finished list that takeFinished()
 * empties. One mutex guards voices, finished ids, volume and envelope, so control calls and
 * render() may come from different threads, each waiting for the other.
 */
#include "platform/sdl/Mixer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace tv::sdl {

Mixer::Mixer(int rate, int channels) { configure(rate, channels); }

void Mixer::configure(int rate, int channels) {
    std::lock_guard lock(mu_);
    // A rate of zero or less becomes 48000 and any channel count but 1 becomes stereo, so render()
    // has only two layouts to handle.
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
        voices_.push_back({id, std::move(cue), std::move(pcm)});
    } else {
        finished_.push_back(id);  // nothing to play: it ends at once
    }
    return id;
}

void Mixer::stop(Id id) {
    std::lock_guard lock(mu_);
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; }),
                  voices_.end());
    // The id may belong to a clip that has ended but was not yet taken; dropping it here keeps a
    // stopped id out of the next takeFinished().
    finished_.erase(std::remove(finished_.begin(), finished_.end(), id), finished_.end());
}

void Mixer::stopAll() {
    std::lock_guard lock(mu_);
    voices_.clear();
    finished_.clear();
}

void Mixer::setMasterVolume(float v) {
    std::lock_guard lock(mu_);
    volume_ = std::max(0.0f, v);
}

float Mixer::masterVolume() const {
    std::lock_guard lock(mu_);
    return volume_;
}

void Mixer::render(float* out, int frames) {
    const size_t n = size_t(frames) * size_t(channels_);
    std::lock_guard lock(mu_);
    // Starting from zeros lets voices simply add themselves, and gives silence when there are
    // none.
    scratch_.assign(n, 0.0f);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = *it;
        const Pcm& p = *v.pcm;
        size_t total = p.frames();
        // A 1000-frame clip at position 900 asked for 256 frames gives 100; the remaining frames
        // get nothing from this voice.
        size_t count = std::min<size_t>(size_t(frames), total - v.pos);
        const float* src = p.samples.data() + v.pos * size_t(p.channels);
        float* dst = scratch_.data();
        // Leading silence does not count as the onset. The time stored is when the block holding
        // the first non-zero sample is mixed, not that sample's own place in the block.
        if (!v.sounded) {
            for (size_t i = 0; i < count * size_t(p.channels); ++i)
                if (src[i] != 0.0f) {
                    v.sounded = true;
                    lastOnsetId_.store(v.id);
                    lastOnsetNs_.store(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                           std::chrono::steady_clock::now().time_since_epoch())
                                           .count());
                    break;
                }
        }
        // Frames are taken one for one without resampling, so a clip keeps its pitch only if its
        // rate matches the output's.
        for (size_t f = 0; f < count; ++f) {
            if (channels_ == 2) {
                float l = src[f * size_t(p.channels)];
                float r = p.channels == 2 ? src[f * 2 + 1] : l;
                dst[f * 2] += l;
                dst[f * 2 + 1] += r;
            } else {
                float s = src[f * size_t(p.channels)];
                // Averaging rather than adding keeps the level: 0.8 and 0.4 give 0.6.
                if (p.channels == 2) s = 0.5f * (s + src[f * 2 + 1]);
                dst[f] += s;
            }
        }
        v.pos += count;
        if (v.pos >= total) {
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
        // One envelope serves both channels, so the limiter turns them down together and the
        // stereo balance holds. An envelope at twice the ceiling gives a gain of 0.5.
        env_ = std::max(peak, env_ * release_);
        float gain = env_ > kCeiling ? kCeiling / env_ : 1.0f;
        for (int c = 0; c < channels_; ++c) {
            size_t i = size_t(f) * size_t(channels_) + size_t(c);
            // The envelope is never below this frame's peak, so the gain alone reaches the
            // ceiling; the clamp catches rounding.
            out[i] = std::clamp(scratch_[i] * gain, -kCeiling, kCeiling);
        }
    }
}

std::vector<Mixer::Id> Mixer::takeFinished() {
    std::lock_guard lock(mu_);
    std::vector<Id> out;
    // Swapping empties the list under the same lock, so each id is handed out once.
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
    for (auto& v : voices_) out.push_back(v.cue);
    return out;
}

size_t Mixer::playing() const {
    std::lock_guard lock(mu_);
    return voices_.size();
}

}  // namespace tv::sdl
