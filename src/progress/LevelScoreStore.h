// The best score of each game level, one small text file per level in the
// app's private storage directory.
#pragma once

#include <functional>
#include <string>

#include "platform/Storage.h"

namespace tv {

class LevelScoreStore {
public:
    using Log = std::function<void(const std::string&)>;
    LevelScoreStore(Storage& storage, Log log) : storage_(storage), log_(std::move(log)) {}

    static const char* fileName(int level);  // "levelsatu.txt" .. "levellima.txt"

    // Start-up: creates each missing file with "0"; logs "data sudah ada" for each present one.
    void createMissing();
    // The whole text of the level's file; "0" when it is missing or unreadable.
    std::string readBest(int level);
    // Rewrites the file with `scoreText` when `newScore` is strictly greater than `storedBest`.
    void saveIfBetter(int level, double newScore, double storedBest, const std::string& scoreText);

private:
    void reportWriteFailure(int level);
    Storage& storage_;
    Log log_;
    bool reportedWriteFailure_ = false;
};

}  // namespace tv
