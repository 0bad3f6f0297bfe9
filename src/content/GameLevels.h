// The game menu's levels: the one table that says how many there are, which
// scene plays each and which file keeps its best score.
#pragma once

#include <iterator>
#include <string_view>

namespace tv {

// Which game plays a level: the timed quiz (games/QuizEngine) or the word game.
enum class GameKind { Quiz, WordGame };

struct GameLevel {
    int number;                  // 1, 2, ... as the game menu shows it
    std::string_view scene;      // the scene the level plays
    std::string_view scoreFile;  // the storage file holding its best score
    GameKind kind;
};

inline constexpr GameLevel kGameLevels[] = {
    {1, "bermain1", "levelsatu.txt", GameKind::Quiz},       // letters
    {2, "bermain2", "leveldua.txt", GameKind::Quiz},        // words
    {3, "bermain3", "leveltiga.txt", GameKind::Quiz},       // kasrah and dammah
    {4, "bermain4", "levelempat.txt", GameKind::Quiz},      // tanwin and sukun
    {5, "bermain5", "levellima.txt", GameKind::WordGame},
};
inline constexpr int kGameLevelCount = int(std::size(kGameLevels));

// The row of level `number`; null when there is no such level.
constexpr const GameLevel* gameLevel(int number) {
    return number >= 1 && number <= kGameLevelCount ? &kGameLevels[number - 1] : nullptr;
}

// How many levels the given game plays.
constexpr int gameLevelCount(GameKind kind) {
    int n = 0;
    for (const GameLevel& row : kGameLevels) n += row.kind == kind ? 1 : 0;
    return n;
}

}  // namespace tv
