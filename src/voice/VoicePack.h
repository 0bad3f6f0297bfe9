// A voice pack: every recording of one voice in one file, to carry to
// another device. A text manifest, then the recordings' bytes one after the
// other:
//
//   TOLVENIRA-SUARA 1
//   ba 23084 5f1c09aa        (cue name, size in bytes, CRC-32 in hex)
//   kafara 41324 0b77e2c1
//   <an empty line>
//   <the WAV files, in manifest order>
//
// Reading checks everything before anything is used: the header, each line,
// only cues the app speaks, no cue twice, sizes bounded and adding up to the
// file, each checksum, each file a recording that decodes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tv::voice {

inline constexpr std::string_view kPackHeader = "TOLVENIRA-SUARA 1";
inline constexpr std::string_view kPackFileName = "paket-suara.tvsuara";
inline constexpr size_t kMaxPackEntryBytes = 1 << 20;  // a 12 s recording is about 576 kB
inline constexpr size_t kMaxPackBytes = 64u << 20;

struct PackEntry {
    std::string cue;
    std::string wav;
};

std::string writePack(const std::vector<PackEntry>& entries);

struct PackReading {
    bool ok = false;
    std::string problem;  // why the pack is refused, in plain words
    std::vector<PackEntry> entries;
    // Clips a sound check refused, each with its reason in plain words.
    std::vector<std::pair<std::string, std::string>> refused;
};
// `known` tells whether a cue may be recorded.
PackReading readPack(std::string_view bytes, const std::function<bool(std::string_view)>& known);

uint32_t crc32(std::string_view bytes);

}  // namespace tv::voice
