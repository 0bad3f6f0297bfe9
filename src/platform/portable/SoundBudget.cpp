/*
 * Chooses which decoded clips to drop by walking them from the least recently played until the
 * total fits the budget; the keeper makes that choice on a copy of its map at each playback.
 */
#include "platform/portable/SoundBudget.h"

#include <algorithm>
#include <numeric>

namespace tv {

std::vector<size_t> clipsToLetGo(const std::vector<KeptClip>& kept, size_t budget) {
    size_t total = 0;
    for (const KeptClip& k : kept) total += k.bytes;
    std::vector<size_t> order(kept.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return kept[a].lastPlayed < kept[b].lastPlayed; });
    std::vector<size_t> out;
    for (size_t i : order) {
        // With a budget of 4 and clips of 3, 2 and 2 bytes, oldest first, dropping the first
        // brings 7 down to 4 and ends the walk.
        if (total <= budget) break;
        if (kept[i].inUse) continue;
        total -= kept[i].bytes;
        out.push_back(i);
    }
    return out;
}

size_t WholeClipKeeper::bytes() const {
    size_t b = 0;
    for (auto& [cue, k] : clips_) b += k.bytes;
    return b;
}

std::vector<std::string> WholeClipKeeper::played(const std::string& cue, size_t bytes, bool filling) {
    auto [it, added] = clips_.try_emplace(cue);
    if (added) it->second = {bytes, 0, filling};
    it->second.lastPlayed = ++plays_;
    std::vector<std::string> cues;
    std::vector<KeptClip> kept;
    for (auto& [c, k] : clips_) {
        cues.push_back(c);
        kept.push_back(k);
        // Marked in the copy only: the clip just played survives this pass even when it alone
        // exceeds the budget, but not necessarily a later one.
        if (c == cue) kept.back().inUse = true;
    }
    std::vector<std::string> out;
    for (size_t i : clipsToLetGo(kept, budget_)) {
        out.push_back(cues[i]);
        clips_.erase(cues[i]);
    }
    return out;
}

void WholeClipKeeper::filled(const std::string& cue) {
    if (auto it = clips_.find(cue); it != clips_.end()) it->second.inUse = false;
}

}  // namespace tv
