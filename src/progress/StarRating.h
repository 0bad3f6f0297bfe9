// Scores to 0..4 stars by a threshold set.
#pragma once

#include <optional>
#include <string>

namespace tv {

struct StarThresholds {
    double four, three, two, one;
};

namespace StarSets {
inline constexpr StarThresholds menu{120, 80, 60, 20};
inline constexpr StarThresholds level1{120, 80, 60, 20};
inline constexpr StarThresholds level2{120, 85, 60, 20};
inline constexpr StarThresholds level3{120, 80, 60, 20};
inline constexpr StarThresholds level4{130, 80, 65, 20};
inline constexpr StarThresholds level5{100, 75, 65, 20};
const StarThresholds& forLevel(int level);  // result-screen set of level 1..5
}  // namespace StarSets

struct StarRating {
    // 4, 3, 2, 1 or 0 stars; no value for a negative score or not-a-number.
    static std::optional<int> starsFor(double score, const StarThresholds& set);
    // The result-screen star clip label for a count: "empat", "tiga", "dua", "satu", "nol".
    static const char* label(int stars);
};

}  // namespace tv
