#include "progress/LevelScoreStore.h"

#include "progress/NumberRule.h"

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

StoredBest LevelScoreStore::readStored(int level) const {
    StoredBest b;
    ScoreNumberReader number;
    // The number rule sees the whole file, piece by piece; the fields get its start.
    b.state = storage_.readPieces(fileName(level), [&](std::string_view piece) {
        if (b.text.size() <= kShownBytes) b.text.append(piece.substr(0, kShownBytes + 1 - b.text.size()));
        number.feed(piece);
        return !number.decided();
    });
    switch (b.state) {
        case FileState::Missing:
            b.text = "0";
            b.value = 0;
            break;
        case FileState::Unreadable:
            b.text = "?";
            b.value = scoreNumber(b.text);
            break;
        case FileState::Read:
            if (b.text.size() > kShownBytes) b.text = b.text.substr(0, 16) + "\xe2\x80\xa6";
            b.value = number.value();
            break;
    }
    return b;
}

void LevelScoreStore::saveIfBetter(int level, double newScore, double storedBest, const std::string& scoreText) {
    if (!(newScore > storedBest)) return;  // not-a-number fails too
    // The file as it is now: one that cannot be read may hold any best, and one
    // changed since the result screen read it may hold a better one.
    StoredBest now = readStored(level);
    if (now.state != FileState::Missing && !(newScore > now.value)) {
        unsigned bit = 1u << unsigned(level);
        if (!(reportedKept_ & bit)) log_(std::string("kept ") + fileName(level) + ": it cannot be read or holds a higher best");
        reportedKept_ |= bit;
        return;
    }
    if (!storage_.write(fileName(level), scoreText)) reportWriteFailure(level);
}

void LevelScoreStore::reportWriteFailure(int level) {
    if (reportedWriteFailure_) return;
    reportedWriteFailure_ = true;
    log_(std::string("cannot write ") + fileName(level) + " in " + storage_.describe());
}

}  // namespace tv
