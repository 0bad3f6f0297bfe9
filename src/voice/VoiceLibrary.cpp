/*
 * Keeps the grown-ups' recordings in two places that must agree: the storage, which holds the WAV
 * files, and the shared audio, which plays them. Changes go to the storage first and reach the
 * audio only once the storage has accepted them. A refusal that comes later arrives through a
 * callback and sets the cue back to what the storage still holds. Packs are read from the stored
 * files and written back to them.
 */
#include "voice/VoiceLibrary.h"

#include <algorithm>
#include <optional>

#include "voice/Wav.h"

namespace tv::voice {

VoiceLibrary::VoiceLibrary(Storage& storage, SharedAudio& audio) : storage_(storage), audio_(audio) {
    // The callback captures this object, so the destructor has to replace it with an empty one
    // before the object goes.
    storage_.onLateRefusal([this](const LateRefusal& r) { refusedLater(r); });
}

VoiceLibrary::~VoiceLibrary() { storage_.onLateRefusal({}); }

void VoiceLibrary::refusedLater(const LateRefusal& r) {
    const auto& cues = allCues();
    // A refusal names a file, not a cue, so the cue is found by building each cue's file name; a
    // file that matches none is ignored.
    auto it = std::find_if(cues.begin(), cues.end(), [&](std::string_view c) { return fileName(c) == r.name; });
    if (it == cues.end()) return;
    const std::string cue(*it);
    // What plays from now on is what a restart would find.
    std::optional<std::string> held;
    if (storage_.exists(r.name)) held = storage_.read(r.name);
    // A missing, unreadable or undecodable file ends in the built-in voice.
    if (!held || !use(cue, *held)) audio_.useBuiltIn(cue);
    if (refused) refused(cue, r);
}

bool VoiceLibrary::use(const std::string& cue, std::string_view wav) {
    std::optional<SoundClip> clip = decodeWav(wav);
    return clip && audio_.useRecording(cue, *clip);
}

void VoiceLibrary::loadAll() {
    for (std::string_view cue : allCues()) {
        if (!storage_.exists(fileName(cue))) continue;
        if (auto bytes = storage_.read(fileName(cue))) use(std::string(cue), *bytes);
    }
}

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

bool VoiceLibrary::recorded(std::string_view cue) const { return audio_.usesRecording(std::string(cue)); }

// The encoded bytes are decoded again for playing, so the cue sounds now as it will after loadAll
// reads the file.
bool VoiceLibrary::keep(const std::string& cue, const SoundClip& clip) {
    if (!recordable(cue)) return false;
    std::string wav = encodeWav(clip);
    if (!storage_.write(fileName(cue), wav)) return false;
    return use(cue, wav);
}

bool VoiceLibrary::forget(const std::string& cue) {
    // The file goes first: if the removal is refused, the recording stays in use.
    if (!storage_.remove(fileName(cue))) return false;
    audio_.useBuiltIn(cue);
    return true;
}

int VoiceLibrary::forgetAll() {
    int n = 0;
    for (std::string_view cue : allCues())
        if (recorded(cue) && forget(std::string(cue))) ++n;
    return n;
}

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
    // What each cue had before, to put back if a write fails half way.
    struct Before {
        std::string cue;
        std::optional<std::string> wav;
    };
    std::vector<Before> before;
    for (const PackEntry& e : r.entries) {
        std::optional<std::string> old;
        if (storage_.exists(fileName(e.cue))) old = storage_.read(fileName(e.cue));
        // Noted before the write, so a file whose own write fails is put back too. If the second
        // of three writes fails, two cues are restored and the third was not touched.
        before.push_back({e.cue, std::move(old)});
        if (!storage_.write(fileName(e.cue), e.wav)) {
            for (const Before& b : before) {
                if (b.wav) storage_.write(fileName(b.cue), *b.wav);
                else storage_.remove(fileName(b.cue));
            }
            r.ok = false;
            r.problem = "tidak bisa menyimpan rekaman: " + e.cue;
            r.entries.clear();
            return r;
        }
    }
    // The audio changes only after the last write succeeded, so putting files back needs no change
    // to what plays.
    for (const PackEntry& e : r.entries) use(e.cue, e.wav);
    return r;
}

}  // namespace tv::voice
