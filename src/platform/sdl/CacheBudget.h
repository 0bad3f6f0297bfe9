// The texture caches' memory bound: once a cache holds more than its budget,
// the textures drawn longest ago go first, down to the budget. Textures drawn
// in the last few frames always stay, so a screen that alone exceeds the
// budget is never re-rasterised every frame.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <SDL.h>

namespace tv::sdl {

// The frames a texture stays after it was last drawn, whatever the budget.
constexpr uint64_t kKeepFrames = 30;

// Budgets that follow the screen: about `screens` full screens of pixels,
// within [floor, cap] bytes.
inline size_t screenBudget(int pixelsW, int pixelsH, double screens, size_t floor, size_t cap) {
    double b = double(std::max(pixelsW, 1)) * double(std::max(pixelsH, 1)) * 4.0 * screens;
    return std::clamp(size_t(b), floor, cap);
}

// Hands freed memory back to the system after a large eviction (the C
// library keeps it otherwise; textures of a software GL driver live there).
void releaseFreedMemory(size_t freedBytes);

// `Map` values have `lastUsed` and `bytes`; `destroy(value)` frees the texture.
// Returns the bytes freed.
template <class Map, class Destroy>
size_t evictOverBudget(Map& map, size_t& bytes, size_t budget, uint64_t frame, Destroy destroy) {
    if (bytes <= budget) return 0;
    const size_t before = bytes;
    std::vector<typename Map::iterator> stale;
    for (auto it = map.begin(); it != map.end(); ++it)
        if (frame - it->second.lastUsed > kKeepFrames) stale.push_back(it);
    std::sort(stale.begin(), stale.end(), [](auto a, auto b) { return a->second.lastUsed < b->second.lastUsed; });
    for (auto it : stale) {
        if (bytes <= budget) break;
        bytes -= it->second.bytes;
        destroy(it->second);
        map.erase(it);
    }
    return before - bytes;
}

}  // namespace tv::sdl
