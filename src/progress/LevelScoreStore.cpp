#include "progress/LevelScoreStore.h"

namespace tv {

const char* LevelScoreStore::fileName(int level) {
    static const char* names[] = {"levelsatu.txt", "leveldua.txt", "leveltiga.txt", "levelempat.txt",
                                  "levellima.txt"};
    return level >= 1 && level <= 5 ? names[level - 1] : names[0];
}

void LevelScoreStore::createMissing() {
    for (int level = 1; level <= 5; ++level) {
        if (storage_.exists(fileName(level))) {
            log_("data sudah ada");
            continue;
        }
        if (!storage_.write(fileName(level), "0")) reportWriteFailure(level);
    }
}

std::string LevelScoreStore::readBest(int level) {
    auto text = storage_.read(fileName(level));
    return text ? *text : std::string("0");
}

void LevelScoreStore::saveIfBetter(int level, double newScore, double storedBest, const std::string& scoreText) {
    if (!(newScore > storedBest)) return;  // not-a-number fails too
    if (!storage_.write(fileName(level), scoreText)) reportWriteFailure(level);
}

void LevelScoreStore::reportWriteFailure(int level) {
    if (reportedWriteFailure_) return;
    reportedWriteFailure_ = true;
    log_(std::string("cannot write ") + fileName(level) + " in " + storage_.describe());
}

}  // namespace tv
