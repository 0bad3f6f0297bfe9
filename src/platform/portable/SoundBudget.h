// How much decoded sound a front end keeps beyond the cues' openings, and
// which whole clips go when it is over: the least recently played first,
// never one in use. The desktop's sound bank and the web's page (through the
// module's WholeClipKeeper) both keep to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace tv {

// The main menu's ambience and a screen's worth of speech (about 95 s of
// 22.05 kHz mono at 16 bits).
inline constexpr size_t kWholeClipBudget = size_t(4) << 20;

// Each cue's opening that stays decoded, so a first playback starts at once
// while the rest is decoded behind it. The desktop's is some fifty times what
// its loader thread takes to open the file and decode the next stretch. The
// page decodes the rest on its own thread, which may be drawing a frame (up to
// some 15 ms, several times that on a slow tablet) when the finger comes, so
// its opening is longer.
inline constexpr double kDesktopOpeningSeconds = 0.05;
inline constexpr double kPageOpeningSeconds = 0.2;

struct KeptClip {
    size_t bytes = 0;
    uint64_t lastPlayed = 0;  // a count of playbacks: higher is more recent
    bool inUse = false;       // being played or decoded: it cannot go
};

// The indices in `kept` of the clips to let go so that the rest fit
// `budget`, in the order they go; fewer when the rest are in use.
std::vector<size_t> clipsToLetGo(const std::vector<KeptClip>& kept, size_t budget);

// The whole clips a front end holds, by cue, for one that keeps no clips of
// its own (the web page's mixer holds them in another thread).
class WholeClipKeeper {
public:
    explicit WholeClipKeeper(size_t budget = kWholeClipBudget) : budget_(budget) {}
    void setBudget(size_t bytes) { budget_ = bytes; }
    size_t budget() const { return budget_; }
    size_t bytes() const;
    size_t count() const { return clips_.size(); }
    bool holds(const std::string& cue) const { return clips_.count(cue) != 0; }

    // The cue played: the most recent now. One not held is held from now on,
    // `bytes` long, in use until filled() when `filling`. Returns the cues to
    // let go (never this one).
    std::vector<std::string> played(const std::string& cue, size_t bytes, bool filling);
    // The cue's whole clip has all its samples: it may go from now on.
    void filled(const std::string& cue);

private:
    std::unordered_map<std::string, KeptClip> clips_;
    size_t budget_;
    uint64_t plays_ = 0;
};

}  // namespace tv
