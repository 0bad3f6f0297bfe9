// What the journal adds up to: how far each stage has come, how each game
// level went, which letters the child mixes up, and minutes of practice per
// day. Read by the progress page, the lesson marks and the driver's dump.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/GameLevels.h"
#include "progress/PracticeJournal.h"

namespace tv {

inline constexpr int kChartDays = 14;     // minutes per day, ending today
inline constexpr int kConfusionDays = 30; // pairs asked and chosen, ending today
inline constexpr size_t kLastPlays = 10;

struct StageProgress {
    int stage = 0;
    int heard = 0, items = 0;      // distinct items of the stage heard, of its items
    int pagesDone = 0, pages = 0;  // distinct pages left by their next control, of its pages
};

struct PlayPoint {
    int64_t minute = 0;
    int score = 0;
    bool dayBest = false;  // a folded day's best, standing for that day's plays
};

struct LevelProgress {
    int level = 0;
    int plays = 0;
    int best = 0;  // 0 before any play
    std::vector<PlayPoint> lastPlays;  // the last ten, oldest first
};

struct Confusion {
    int level = 0;
    std::string asked, chosen;
    int count = 0;
};

struct DayMinutes {
    int64_t day = 0;  // days from 1970-01-01
    int minutes = 0;
};

struct ProgressSummary {
    int64_t today = 0;
    std::vector<StageProgress> stages;  // stages 1..6
    std::vector<LevelProgress> levels;  // every game level, in order
    std::vector<Confusion> confusions;  // the last 30 days, most frequent first
    std::vector<DayMinutes> days;       // the last 14 days, oldest first, every day
};

// Minutes of practice per day: each minute with something done counts once; a
// game or a drive counts every minute it lasted (up to the start of its day);
// a folded day brings its own total.
std::map<int64_t, int> minutesByDay(std::span<const JournalEntry> entries);

ProgressSummary summarise(std::span<const JournalEntry> entries, int64_t nowMinute);

// The lesson items already heard (item names), for the marks on the pages.
std::vector<std::string> heardItems(std::span<const JournalEntry> entries);

// The journal as a CSV file a teacher can open: one row per line, dates and
// times in the device's calendar, and cells that no spreadsheet reads as a formula.
std::string journalCsv(std::span<const JournalEntry> entries);

}  // namespace tv
