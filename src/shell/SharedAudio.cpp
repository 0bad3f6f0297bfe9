/*
 * Turns cue names into playbacks and passes their completion on to named handlers. Handlers are
 * filed under the playback's id, and deliverNotices runs them once the back end reports that id
 * finished. BackgroundLoop lives on this cycle: its handler starts the cue again and registers
 * itself under the new id.
 */
#include "shell/SharedAudio.h"

namespace tv {

AudioOut::PlaybackId SharedAudio::start(const std::string& cue) {
    if (!out_.hasCue(cue)) rt_.miss("play " + cue + ": no such cue");
    return out_.play(voiceOf(cue));
}

void SharedAudio::playOnce(const std::string& cue) { start(cue); }

void SharedAudio::playKept(const std::string& cue, PlaybackHolder& holder) { holder.id = start(cue); }

bool SharedAudio::useRecording(const std::string& cue, const SoundClip& clip) {
    // The cue is marked only after the back end accepts the clip, so a refusal leaves voiceOf's
    // answer as it was.
    if (!out_.addClip(recordingName(cue), clip)) return false;
    recorded_.insert(cue);
    return true;
}

void SharedAudio::useBuiltIn(const std::string& cue) {
    if (recorded_.erase(cue)) out_.removeClip(recordingName(cue));
}

std::string SharedAudio::voiceOf(const std::string& cue) const {
    return recorded_.count(cue) ? recordingName(cue) : cue;
}

void SharedAudio::stop(PlaybackHolder& holder) {
    if (holder.id) {
        out_.stop(holder.id);
        listeners_.erase(holder.id);
    }
}

void SharedAudio::stopAllSounds() {
    out_.stopAll();
    listeners_.clear();  // stopped playbacks send no notice
}

void SharedAudio::onComplete(AudioOut::PlaybackId id, const std::string& handlerName,
                             std::function<void(AudioOut::PlaybackId)> fn) {
    auto& list = listeners_[id];
    // The first handler under a name stays; a second one is dropped, not swapped in.
    for (auto& l : list)
        if (l.name == handlerName) return;
    list.push_back({handlerName, std::move(fn)});
}

void SharedAudio::removeOnComplete(AudioOut::PlaybackId id, const std::string& handlerName) {
    auto it = listeners_.find(id);
    if (it == listeners_.end()) return;
    auto& list = it->second;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == handlerName) {
            list.erase(list.begin() + static_cast<long>(i));
            break;
        }
    if (list.empty()) listeners_.erase(it);
}

void SharedAudio::deliverNotices(int64_t now) {
    for (AudioOut::PlaybackId id : out_.takeFinished(now)) {
        auto it = listeners_.find(id);
        if (it == listeners_.end()) continue;
        // Works on a copy, since a handler may change the listeners while it runs:
        // BackgroundLoop's removes itself and adds one for the next playback.
        auto list = it->second;
        for (auto& l : list) l.fn(id);
        rt_.settle();
    }
}

void BackgroundLoop::playSound() {
    audio_.setMasterVolume(1.5);
    holder_.id = audio_.out().play(cue_);
    // Handle 0 gets no handler, so the loop then stays silent until playSound is called again. The
    // handler captures this object, which must outlive it.
    if (holder_.id)
        audio_.onComplete(holder_.id, completeName_, [this](AudioOut::PlaybackId id) { onComplete(id); });
}

void BackgroundLoop::onComplete(AudioOut::PlaybackId finished) {
    audio_.removeOnComplete(finished, completeName_);
    playSound();
}

}  // namespace tv
