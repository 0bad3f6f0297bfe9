/*
 * Keeps recorded cues as WAV files in storage and tells the audio side, cue by cue, whether to
 * play the recording or the built-in voice. Changes go to storage first and to the sound only once
 * storage has accepted them; a refusal that arrives later is handled by reading the file again.
 * unreadable_ marks cues whose file exists but could not be used, so they play the built-in voice
 * yet can still be cleared. Importing a pack measures its clips, notes the old files, writes the
 * new ones, and switches the sound last.
 */
#include "voice/VoiceLibrary.h"

#include <algorithm>
#include <optional>

#include "content/Texts.h"
#include "voice/RecordingPipeline.h"
#include "voice/Wav.h"

namespace tv::voice {

// The callback holds this object's address, so the destructor replaces it with an empty one.
VoiceLibrary::VoiceLibrary(Storage& storage, SharedAudio& audio) : storage_(storage), audio_(audio) {
    storage_.onLateRefusal([this](const LateRefusal& r) { refusedLater(r); });
}

VoiceLibrary::~VoiceLibrary() { storage_.onLateRefusal({}); }

// A refusal names a file, not a cue, so the cue is found by comparing file names; a file that
// belongs to no cue is ignored.
void VoiceLibrary::refusedLater(const LateRefusal& r) {
    const auto& cues = allCues();
    auto it = std::find_if(cues.begin(), cues.end(), [&](std::string_view c) { return fileName(c) == r.name; });
    if (it == cues.end()) return;
    const std::string cue(*it);
    // Done before the callback, so a listener that asks recorded() gets the state after the
    // refusal.
    take(cue);  // what plays from now on is what a restart would find
    if (refused) refused(cue, r);
}

// Brings the sound in line with the file: no file means the built-in voice, a usable file the
// recording, and an unusable one the built-in voice plus a mark in unreadable_.
void VoiceLibrary::take(const std::string& cue) {
    const std::string name = fileName(cue);
    unreadable_.erase(cue);
    if (!storage_.exists(name)) {
        audio_.useBuiltIn(cue);
        return;
    }
    std::optional<std::string> held = storage_.read(name);
    if (held && use(cue, *held)) return;
    audio_.useBuiltIn(cue);
    unreadable_.insert(cue);
}

bool VoiceLibrary::use(const std::string& cue, std::string_view wav) {
    std::optional<SoundClip> clip = decodeWav(wav);
    return clip && audio_.useRecording(cue, *clip);
}

void VoiceLibrary::loadAll() {
    for (std::string_view cue : allCues()) {
        if (!storage_.exists(fileName(cue))) continue;
        take(std::string(cue));
        if (unreadable(cue) && log)
            log("cannot read " + fileName(cue) + " in " + storage_.describe() + "; " + std::string(cue) +
                " plays the built-in voice");
    }
}

// A group lists a cue once, but two groups may share it, hence the second check for repeats. The
// list is made on the first call and kept; it holds no titles, which depend on the language.
const std::vector<std::string_view>& VoiceLibrary::allCues() {
    static const std::vector<std::string_view> all = [] {
        std::vector<std::string_view> v;
        for (const CueGroup& g : cueGroups())
            for (std::string_view cue : g.cues)
                if (std::find(v.begin(), v.end(), cue) == v.end()) v.push_back(cue);
        return v;
    }();
    return all;
}

// Asks what plays, not what is stored: a cue with an unreadable file counts as not recorded.
bool VoiceLibrary::recorded(std::string_view cue) const { return audio_.usesRecording(std::string(cue)); }

bool VoiceLibrary::keep(const std::string& cue, const SoundClip& clip) {
    if (!recordable(cue)) return false;
    std::string wav = encodeWav(clip);
    if (!storage_.write(fileName(cue), wav)) return false;
    unreadable_.erase(cue);
    // Decodes the bytes just written rather than using the clip directly, so what plays now
    // matches what loadAll would load.
    return use(cue, wav);
}

bool VoiceLibrary::forget(const std::string& cue) {
    // If removal fails, the recording goes on playing, in step with the file still there.
    if (!storage_.remove(fileName(cue))) return false;
    audio_.useBuiltIn(cue);
    unreadable_.erase(cue);
    return true;
}

int VoiceLibrary::forgetAll() {
    int n = 0;
    // Unreadable files are included although recorded() is false for them; a file that could not
    // be removed is not counted.
    for (std::string_view cue : allCues())
        if ((recorded(cue) || unreadable(cue)) && forget(std::string(cue))) ++n;
    return n;
}

// A cue shared by two groups counts in both, so these counts can add up to more than the overall
// one.
int VoiceLibrary::recordedCount(const CueGroup& g) const {
    int n = 0;
    for (std::string_view cue : g.cues) n += recorded(cue) ? 1 : 0;
    return n;
}

int VoiceLibrary::recordedCount() const {
    int n = 0;
    for (std::string_view cue : allCues()) n += recorded(cue) ? 1 : 0;
    return n;
}

// Packs the stored bytes without encoding them again.
std::string VoiceLibrary::exportPack() const {
    std::vector<PackEntry> entries;
    for (std::string_view cue : allCues())
        if (recorded(cue))
            if (auto wav = storage_.read(fileName(cue))) entries.push_back({std::string(cue), *wav});
    return writePack(entries);
}

PackReading VoiceLibrary::importPack(std::string_view bytes) {
    PackReading r = readPack(bytes, [](std::string_view cue) { return recordable(cue); });
    if (!r.ok) return r;
    // Each clip through the recording's measure: kept as it is when it is
    // already a levelled take (a pack exported here), else as the measure leaves it.
    std::vector<PackEntry> kept;
    for (PackEntry& e : r.entries) {
        std::optional<SoundClip> clip = decodeWav(e.wav);
        Recording m = processClip(*clip);
        if (m.verdict != Verdict::Ok) r.refused.emplace_back(e.cue, verdictReason(m.verdict));
        else kept.push_back({e.cue, alreadyLevelled(*clip, m) ? std::move(e.wav) : encodeWav(m.clip)});
        std::string().swap(e.wav);  // each file let go once measured: a 64 MB pack is not held twice over
    }
    r.entries = std::move(kept);
    // The refused list is left filled here, so the caller can still say why each clip was turned
    // down.
    if (r.entries.empty()) {
        r.ok = false;
        r.problem = tr("pack.nothing_usable");
        return r;
    }
    // What each file held before, byte for byte, to put back if a write fails
    // half way. A file that cannot be held (unreadable, or too large to keep
    // in memory) is written last, so a failed write leaves it untouched; two
    // such files cannot both be promised back, and the pack is refused.
    struct Before {
        std::string cue;
        // Missing is undone by removing the new file, Read by writing bytes back; Unreadable has
        // nothing to put back.
        FileState state = FileState::Missing;
        std::string bytes;
    };
    std::vector<Before> before;
    for (const PackEntry& e : r.entries) {
        Before b{e.cue, FileState::Missing, {}};
        bool tooLarge = false;
        b.state = storage_.readPieces(fileName(e.cue), [&](std::string_view piece) {
            // Checked before appending, so no more than kMaxPutBack bytes are held for one file;
            // returning false asks for no further pieces.
            tooLarge = b.bytes.size() + piece.size() > kMaxPutBack;
            if (!tooLarge) b.bytes.append(piece);
            return !tooLarge;
        });
        if (tooLarge) b.state = FileState::Unreadable;
        before.push_back(std::move(b));
    }
    // For example, Read, Unreadable, Missing becomes Read, Missing, Unreadable: if the last write
    // fails, both earlier files can be restored.
    std::stable_partition(before.begin(), before.end(), [](const Before& b) { return b.state != FileState::Unreadable; });
    if (std::count_if(before.begin(), before.end(), [](const Before& b) { return b.state == FileState::Unreadable; }) > 1) {
        r.ok = false;
        r.problem = trf("pack.old_unreadable", {tr("voice.all_built_in")});
        r.entries.clear();
        return r;
    }
    // Looks up by cue because the partition may have changed the order, so an index into before no
    // longer fits r.entries.
    auto wavOf = [&](const std::string& cue) -> const std::string& {
        return std::find_if(r.entries.begin(), r.entries.end(), [&](const PackEntry& e) { return e.cue == cue; })->wav;
    };
    for (size_t i = 0; i < before.size(); ++i) {
        if (storage_.write(fileName(before[i].cue), wavOf(before[i].cue))) continue;
        // Only files already written are undone. The one Unreadable file allowed is last, so it is
        // never among them.
        for (size_t k = 0; k < i; ++k) {
            const Before& b = before[k];
            if (b.state == FileState::Read) storage_.write(fileName(b.cue), b.bytes);
            else storage_.remove(fileName(b.cue));
        }
        r.ok = false;
        r.problem = trf("pack.cannot_keep", {before[i].cue});
        r.entries.clear();
        r.refused.clear();
        return r;
    }
    // Reached only when every write succeeded, so a failed import leaves the playing voices as
    // they were.
    for (const PackEntry& e : r.entries) {
        unreadable_.erase(e.cue);
        use(e.cue, e.wav);
    }
    return r;
}

}  // namespace tv::voice
