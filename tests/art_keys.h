// Every art key the installed document names: its root timeline, its library
// clips' placements and their per-frame pictures.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/Document.h"

namespace tv::testing {

inline void collectArtKeys(const std::vector<Sprite>& sprites, std::set<std::string>& keys) {
    for (const Sprite& s : sprites)
        if (!s.art.empty()) keys.insert(s.art);
}

inline void collectArtKeys(const TimelineDef& t, std::set<std::string>& keys) {
    for (const Placement& p : t.placements) {
        if (!p.init.art.empty()) keys.insert(p.init.art);
        collectArtKeys(p.init.sprites, keys);
    }
}

inline std::set<std::string> artKeys(const Document& doc) {
    std::set<std::string> keys;
    collectArtKeys(doc.root, keys);
    for (auto& [name, type] : doc.library) {
        collectArtKeys(type->timeline, keys);
        for (auto& frame : type->frameArt) collectArtKeys(frame, keys);
    }
    return keys;
}

}  // namespace tv::testing
