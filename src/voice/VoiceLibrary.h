// The grown-ups' recordings: kept in the user's storage as "suara-CUE.wav"
// beside the score files, put in use at start-up and the moment one is kept,
// taken out of use again, and carried to and from a voice pack.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/Storage.h"
#include "shell/SharedAudio.h"
#include "voice/VoiceCues.h"
#include "voice/VoicePack.h"

namespace tv::voice {

class VoiceLibrary {
public:
    VoiceLibrary(Storage& storage, SharedAudio& audio);
    ~VoiceLibrary();
    VoiceLibrary(const VoiceLibrary&) = delete;
    VoiceLibrary& operator=(const VoiceLibrary&) = delete;

    // Every recording found in storage goes into use. A file that cannot be
    // read (too large, no WAV, a read error) is left in place, logged once and
    // counted as unreadable until it is replaced or removed.
    void loadAll();
    bool recorded(std::string_view cue) const;
    bool unreadable(std::string_view cue) const { return unreadable_.count(std::string(cue)) != 0; }
    // Stores the recording and plays it from the cue's next playback on.
    bool keep(const std::string& cue, const SoundClip& clip);
    // Back to the built-in voice: the file goes, the bundle's cue plays again.
    bool forget(const std::string& cue);
    int forgetAll();  // how many went, unreadable files included
    int recordedCount(const CueGroup& g) const;
    int recordedCount() const;

    // Every recording, as one pack file.
    std::string exportPack() const;
    // Checks the whole pack first; a pack refused changes nothing, and so does
    // one whose files cannot all be written (those written are put back as
    // they were, byte for byte). Each clip then goes through the measure a
    // recording gets: the refused ones are listed in `refused`, the rest are
    // kept, brought to the voices' level; a pack whose clips are all refused
    // is refused.
    PackReading importPack(std::string_view bytes);
    static constexpr size_t kMaxPutBack = 16u << 20;  // what a put-back holds of one replaced file

    // A recording the storage refused after `keep` had returned (or a removal
    // it refused after `forget`): the cue plays again what the storage holds,
    // the older recording or the built-in voice, and this hears of it.
    std::function<void(const std::string& cue, const LateRefusal&)> refused;
    // Where the library's lines go (a recording it cannot read).
    std::function<void(const std::string&)> log;

    // Every recordable cue once, in the order of the groups.
    static const std::vector<std::string_view>& allCues();
    static std::string fileName(std::string_view cue) { return "suara-" + std::string(cue) + ".wav"; }

private:
    bool use(const std::string& cue, std::string_view wav);
    void refusedLater(const LateRefusal& r);
    // What storage holds for the cue now: in use, unreadable, or none.
    void take(const std::string& cue);
    Storage& storage_;
    SharedAudio& audio_;
    std::set<std::string, std::less<>> unreadable_;
};

}  // namespace tv::voice
