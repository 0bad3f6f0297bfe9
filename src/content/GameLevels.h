// The game menu's levels: the one table that says how many there are, which
// scene plays each and which file keeps its best score.
#pragma once

#include <iterator>
#include <string_view>

namespace tv {

struct GameLevel {
    int number;                  // 1, 2, ... as the game menu shows it
    std::string_view scene;      // the scene the level plays
    std::string_view scoreFile;  // the storage file holding its best score
};

inline constexpr GameLevel kGameLevels[] = {
    {1, "bermain1", "levelsatu.txt"},   // quiz: letters
    {2, "bermain2", "leveldua.txt"},    // quiz: words
    {3, "bermain3", "leveltiga.txt"},   // quiz: kasrah and dammah
    {4, "bermain4", "levelempat.txt"},  // quiz: tanwin and sukun
    {5, "bermain5", "levellima.txt"},   // word game
};
inline constexpr int kGameLevelCount = int(std::size(kGameLevels));

// The row of level `number`; null when there is no such level.
constexpr const GameLevel* gameLevel(int number) {
    return number >= 1 && number <= kGameLevelCount ? &kGameLevels[number - 1] : nullptr;
}

}  // namespace tv
