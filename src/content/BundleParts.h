// The bundle in parts, in the order a page fetches them: what the preloader,
// the opening and the main menu need comes first, then what a child is likely
// to open next. Each picture, cue and face lies in exactly one part; each
// scene names the parts it needs before it is shown. The app (a scene waits
// for its parts), the asset build (one pack per part) and the tests read this
// one table.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "content/CueCatalogue.h"

namespace tv {

struct BundlePart {
    std::string_view name;
    std::span<const std::string_view> art;    // art key prefixes ("shell_") or whole keys
    std::span<const CueFamily> cues;          // every cue of these families
    std::span<const std::string_view> faces;  // "latin", "arabic", "quran"
    std::span<const int> scenes;              // the scenes that need this part: a timeline frame of each
};

// Every part, in the order they are fetched; the first is what the start needs.
std::span<const BundlePart> bundleParts();

// The part that holds art key `key`, cue `cue`, face `face`; none when no part does.
std::optional<std::string_view> partOfArt(std::string_view key);
std::optional<std::string_view> partOfCue(std::string_view cue);
std::optional<std::string_view> partOfFace(std::string_view face);

// The parts the scene holding timeline frame `frame` needs, in fetch order.
std::vector<std::string_view> partsOfScene(int frame);

}  // namespace tv
