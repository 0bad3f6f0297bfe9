/*
 * Rates a score by testing a level's thresholds from the highest down, so the first one reached
 * decides. A score of 83 earns three stars on level 1 (from 80) but two on level 2 (from 85).
 */
#include "progress/StarRating.h"

namespace tv {

const StarThresholds& StarSets::forLevel(int level) {
    switch (level) {
        case 2: return level2;
        case 3: return level3;
        case 4: return level4;
        case 5: return level5;
        default: return level1;
    }
}

std::optional<int> StarRating::starsFor(double score, const StarThresholds& set) {
    // Comparisons with not-a-number are all false, so it falls through to no value.
    if (score >= set.four) return 4;
    if (score >= set.three) return 3;
    if (score >= set.two) return 2;
    if (score >= set.one) return 1;
    if (score >= 0) return 0;
    return std::nullopt;
}

const char* StarRating::label(int stars) {
    static const char* names[] = {"nol", "satu", "dua", "tiga", "empat"};
    // An out-of-range count gets the no-star label.
    return stars >= 0 && stars <= 4 ? names[stars] : "nol";
}

}  // namespace tv
