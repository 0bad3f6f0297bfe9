#include "progress/LevelScoreStore.h"

#include "content/GameLevels.h"
#include "engine/Utf8.h"
#include "progress/NumberRule.h"

namespace tv {

std::string LevelScoreStore::fileName(int level) {
    const GameLevel* row = gameLevel(level);
    return row ? std::string(row->scoreFile) : std::string();
}

bool LevelScoreStore::known(int level) const {
    if (gameLevel(level)) return true;
    if (!reportedUnknown_)
        log_("warning: there is no game level " + std::to_string(level) + "; its best score is neither read nor written");
    reportedUnknown_ = true;
    return false;
}

void LevelScoreStore::createMissing() {
    for (const GameLevel& row : kGameLevels) {
        const std::string name(row.scoreFile);
        if (storage_.exists(name)) {
            log_("data sudah ada");
            continue;
        }
        if (!storage_.write(name, "0")) reportWriteFailure(row.number);
    }
}

StoredBest LevelScoreStore::readStored(int level) const {
    StoredBest b;
    if (!known(level)) {
        // Shown as a file that cannot be read: "?", and never written over.
        b.state = FileState::Unreadable;
        b.text = "?";
        b.value = scoreNumber(b.text);
        return b;
    }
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
            // Control bytes escaped, at most what the field holds, cut between characters.
            b.text = shownText(b.text, kShownBytes);
            b.value = number.value();
            break;
    }
    return b;
}

void LevelScoreStore::saveIfBetter(int level, double newScore, double storedBest, const std::string& scoreText) {
    if (!(newScore > storedBest)) return;  // not-a-number fails too
    if (!known(level)) return;
    // The file as it is now: one that cannot be read may hold any best, and one
    // changed since the result screen read it may hold a better one.
    StoredBest now = readStored(level);
    if (now.state != FileState::Missing && !(newScore > now.value)) {
        unsigned bit = 1u << unsigned(level);
        if (!(reportedKept_ & bit)) log_("kept " + fileName(level) + ": it cannot be read or holds a higher best");
        reportedKept_ |= bit;
        return;
    }
    if (!storage_.write(fileName(level), scoreText)) reportWriteFailure(level);
}

void LevelScoreStore::reportWriteFailure(int level) {
    if (reportedWriteFailure_) return;
    reportedWriteFailure_ = true;
    log_("cannot write " + fileName(level) + " in " + storage_.describe());
}

}  // namespace tv
