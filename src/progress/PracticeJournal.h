// What the child has practised, kept on the device beside the score files: one
// line per thing done (an item heard, a page finished, a game played, a quiz
// answer, a drive), with the minute it happened. No names; nothing leaves the
// device except a CSV file the grown-up asks for.
//
// The same discipline as the best scores: the whole journal is replaced as one
// step (the storage's write), so a kill at any moment leaves the old or the new
// journal; a refused write keeps what was there and logs once; a file that
// cannot be read is never written over; a damaged one is read as far as its
// lines are valid, and kept aside as it was before it is first rewritten. It
// never writes any other file. When it would grow past its budget, its oldest
// days are folded into per-day totals.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Storage.h"

namespace tv {

enum class JournalKind : char {
    // What happened; `minute` is when.
    Item = 'i',       // a lesson item spoken: a = stage, s1 = page, s2 = item
    PageOpen = 'o',   // a lesson page shown: a = stage, s1 = page
    PageDone = 'f',   // a lesson page left by its next control: a = stage, s1 = page
    StageOpen = 's',  // a stage's first screen: a = stage
    StageDone = 'e',  // a stage's end screen: a = stage
    Makhraj = 'm',    // an articulation page seen: a = its index (alif 0)
    Play = 'p',       // a game played to its end: a = level (5: the word game), b = score, c = seconds
    Answer = 'a',     // a quiz answer: a = level, s1 = asked, s2 = chosen
    Drive = 'd',      // a safari drive finished: s1 = the drive's scene, c = seconds
    Written = 'w',    // a letter written on the tracing screen: a = its place on the letter page (1..28), s1 = its key
    // A folded day (`minute` = the day's first minute).
    Day = 'D',        // a = minutes of practice, b = items heard, c = plays
    DayPlays = 'P',   // a = level, b = plays, c = the day's best
    DayAnswers = 'C', // a = level, s1 = asked, s2 = chosen, b = how often
    // Kept from folded days: the first time each item was heard and each page finished.
    Heard = 'H',      // a = stage, s1 = page, s2 = item
    Finished = 'F',   // a = stage, s1 = page
};

struct JournalEntry {
    int64_t minute = 0;  // local minutes from 1970-01-01 00:00
    JournalKind kind = JournalKind::Item;
    int a = 0, b = 0, c = 0;
    std::string s1, s2;
    bool operator==(const JournalEntry&) const = default;
};

JournalEntry journalEntry(int64_t minute, JournalKind kind, int a, int b, int c, std::string s1 = {},
                          std::string s2 = {});

// One line of the file, with its check, and back. A line whose check or form
// is wrong reads as nothing.
std::string journalLine(const JournalEntry& e);
bool parseJournalLine(std::string_view line, JournalEntry& out);

class PracticeJournal {
public:
    using Log = std::function<void(const std::string&)>;
    using Clock = std::function<int64_t()>;  // the local minute now
    PracticeJournal(Storage& storage, Log log, Clock clock);
    ~PracticeJournal();
    PracticeJournal(const PracticeJournal&) = delete;
    PracticeJournal& operator=(const PracticeJournal&) = delete;

    static constexpr const char* kFile = "kemajuan.txt";
    // Where a damaged journal is kept as it was found: "kemajuan-rusak.txt", then "-2" .. "-9".
    static std::string keptAsideName(int n);
    static constexpr const char* kHeader = "tolvenira-jurnal 1";
    static constexpr size_t kBudget = 1'000'000;      // bytes; past it, old days are folded
    static constexpr size_t kFoldTarget = 750'000;    // folding stops once the journal is this small
    static constexpr size_t kMaxFound = 4u << 20;     // a larger file is not read over, nor written over

    // How the file was found at start-up.
    enum class Found { Missing, Whole, Damaged, Unreadable };

    // Reads the file; called once at start-up (and by tests to read afresh).
    void load();

    // The hooks: one call for each thing done.
    void itemHeard(int stage, std::string_view page, std::string_view item);
    void pageOpened(int stage, std::string_view page);
    void pageDone(int stage, std::string_view page);
    void stageOpened(int stage);
    void stageDone(int stage);
    void makhrajSeen(int index);
    void played(int level, int score, int seconds);
    void answered(int level, std::string_view asked, std::string_view chosen);
    void droveSafari(std::string_view drive, int seconds);
    void letterWritten(int index, std::string_view key);

    // "Start again": an empty journal, written as one step; false when the
    // storage refused it (the old journal is then still there).
    bool clear();

    const std::vector<JournalEntry>& entries() const { return entries_; }
    int64_t now() const { return clock_(); }
    Found found() const { return found_; }
    // Whether the journal is written at all (not when the file could not be read).
    bool writable() const { return !blocked_; }
    // Whether the last change could not be written (the file holds less than the journal).
    bool writeFailed() const { return writeFailed_; }
    size_t bytes() const { return text_.size(); }
    // The whole journal as the file holds it.
    const std::string& text() const { return text_; }
    // Called after every change that reached (or failed to reach) the storage.
    std::function<void()> changed;

private:
    void append(JournalEntry e);
    void refusedLater(const LateRefusal& r);
    void foldOldDays();
    void rebuildText();
    bool persist();
    bool write();

    Storage& storage_;
    Log log_;
    Clock clock_;
    std::vector<JournalEntry> entries_;
    std::string text_;
    std::string foundBytes_;  // a damaged file as found, until it is kept aside
    Found found_ = Found::Missing;
    bool blocked_ = false;
    bool keptAside_ = false;
    bool reportedWrite_ = false;
    bool writeFailed_ = false;
};

}  // namespace tv
