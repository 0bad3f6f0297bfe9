/*
 * Simulates playback as a list of entries with a start and an end time, and no sound is produced.
 * play() computes the end from the clock and the cue's length, nextFinishUs() tells when the
 * earliest entry ends, and takeFinished() removes those that are due and reports their ids.
 */
#include "platform/headless/HeadlessAudio.h"

#include <algorithm>
#include <climits>

#include "engine/Scheduler.h"

namespace tv {

int64_t HeadlessAudio::durationUs(const std::string& cue) const {
    // An added clip hides a cue of the same name until it is removed.
    if (auto c = clips_.find(cue); c != clips_.end()) return c->second;
    auto it = durations_.find(cue);
    return it == durations_.end() ? 0 : it->second;
}

bool HeadlessAudio::addClip(const std::string& name, const SoundClip& clip) {
    clips_[name] = clip.durationUs();
    return true;
}

void HeadlessAudio::removeClip(const std::string& name) { clips_.erase(name); }

AudioOut::PlaybackId HeadlessAudio::play(const std::string& cue) {
    // Ids start at 1, so 0 can mean that nothing was started.
    if (!clips_.count(cue) && !durations_.count(cue)) return 0;
    PlaybackId id = next_++;
    int64_t now = clock_ ? clock_->now() : 0;
    // At least one microsecond, so a sound of length zero still ends after it starts.
    playing_.push_back({id, cue, now, now + std::max<int64_t>(1, durationUs(cue))});
    history_.push_back({cue, now});
    return id;
}

void HeadlessAudio::stop(PlaybackId id) {
    playing_.erase(std::remove_if(playing_.begin(), playing_.end(), [&](auto& p) { return p.id == id; }),
                   playing_.end());
}

std::vector<AudioOut::PlaybackId> HeadlessAudio::takeFinished(int64_t nowUs) {
    std::vector<Playback> done;
    for (auto& p : playing_)
        if (p.end <= nowUs) done.push_back(p);
    // Reported in order of ending; sounds ending at the same moment keep the order they were
    // started in.
    std::stable_sort(done.begin(), done.end(), [](auto& a, auto& b) { return a.end < b.end; });
    std::vector<PlaybackId> ids;
    for (auto& p : done) {
        ids.push_back(p.id);
        stop(p.id);
    }
    return ids;
}

int64_t HeadlessAudio::nextFinishUs() const {
    // Stays at this maximum when nothing is playing.
    int64_t best = INT64_MAX;
    for (auto& p : playing_) best = std::min(best, p.end);
    return best;
}

std::vector<std::string> HeadlessAudio::sounding() const {
    std::vector<std::string> out;
    for (auto& p : playing_) out.push_back(p.cue);
    return out;
}

}  // namespace tv
