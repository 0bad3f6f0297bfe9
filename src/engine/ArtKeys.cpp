/*
 * Walks the root timeline and each library clip type, gathering non-empty art keys into one sorted
 * set without duplicates.
 */
#include "engine/ArtKeys.h"

namespace tv {

static void collect(const std::vector<Sprite>& sprites, std::set<std::string>& keys) {
    for (const Sprite& s : sprites)
        if (!s.art.empty()) keys.insert(s.art);
}

static void collect(const TimelineDef& t, std::set<std::string>& keys) {
    for (const Placement& p : t.placements) {
        if (!p.init.art.empty()) keys.insert(p.init.art);
        collect(p.init.sprites, keys);
    }
}

std::set<std::string> artKeys(const Document& doc) {
    std::set<std::string> keys;
    collect(doc.root, keys);
    // Nested clips need no recursion here, since their types are visited through the library.
    for (auto& [name, type] : doc.library) {
        collect(type->timeline, keys);
        for (auto& frame : type->frameArt) collect(frame, keys);
    }
    return keys;
}

}  // namespace tv
