// The best score of each game level, one small text file per level in the
// app's private storage directory (the files are named in content/GameLevels.h).
// A level the table does not have is refused: nothing is read or written, and
// the app logs a warning once for it.
#pragma once

#include <functional>
#include <string>

#include "platform/Storage.h"

namespace tv {

// A level file as the screens see it.
struct StoredBest {
    FileState state = FileState::Missing;
    // For the score fields: the file's text, control bytes and bytes that are not
    // UTF-8 escaped (\xNN); "0" when it is missing; "?" when it is there but
    // cannot be read; its first characters and "…" for a text too long to show.
    std::string text;
    // The number rule's value of the whole file: 0 when missing, not-a-number when unreadable.
    double value = 0;
};

class LevelScoreStore {
public:
    using Log = std::function<void(const std::string&)>;
    LevelScoreStore(Storage& storage, Log log) : storage_(storage), log_(std::move(log)) {}

    // The level's file, "levelsatu.txt" for level 1; empty for a level the table lacks.
    static std::string fileName(int level);
    static constexpr size_t kShownBytes = 16;  // what a score field holds; a longer text shows its start

    // Start-up: creates each missing file with "0"; logs "data sudah ada" for each present one.
    void createMissing();
    // The level's file, read afresh: its text for the fields and its number.
    StoredBest readStored(int level) const;
    std::string readBest(int level) const { return readStored(level).text; }
    // Rewrites the file with `scoreText` when `newScore` is strictly greater than
    // `storedBest`. A file that is there but cannot be read, or that holds a best
    // no lower than `newScore` by now, is never written over.
    void saveIfBetter(int level, double newScore, double storedBest, const std::string& scoreText);

private:
    void reportWriteFailure(int level);
    bool known(int level) const;  // false: logs the refusal once
    Storage& storage_;
    Log log_;
    bool reportedWriteFailure_ = false;
    unsigned reportedKept_ = 0;  // one bit per level
    mutable bool reportedUnknown_ = false;
};

}  // namespace tv
