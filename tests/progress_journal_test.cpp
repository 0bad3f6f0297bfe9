// The practice journal on its own: its lines and their checks, what it does
// with every state the file can be found in or the storage can refuse, and
// how it folds old days when it would outgrow its budget.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>

#include "progress/CivilDate.h"
#include "progress/PracticeJournal.h"
#include "progress/ProgressSummary.h"

using namespace tv;

namespace {

// Storage in memory that can refuse writes, refuse to read, and counts what it was asked.
struct MemoryStorage : Storage {
    // Tests plant content here before open() and look at it afterwards, so they can judge what was
    // stored without asking the journal.
    std::map<std::string, std::string> files;
    bool refuseWrites = false;
    std::string refuseWritesOf;  // only this file's writes are refused
    bool unreadable = false;
    // Names in the order they were asked for, refused writes included, so an empty list means that
    // no write was even tried.
    std::vector<std::string> written;
    bool exists(const std::string& n) const override { return files.count(n) > 0; }
    std::optional<std::string> read(const std::string& n) const override {
        if (unreadable || !files.count(n)) return std::nullopt;
        return files.at(n);
    }
    // A file that is not there is Missing even while `unreadable` is set, so a test of the
    // Unreadable state has to plant a file first. A file with no bytes gives no piece and still
    // ends as Read.
    FileState readPieces(const std::string& n, const std::function<bool(std::string_view)>& piece) const override {
        if (!files.count(n)) return FileState::Missing;
        if (unreadable) return FileState::Unreadable;
        // The view points into the map's own string without a copy, so it holds only while `piece`
        // leaves `files` alone.
        std::string_view all = files.at(n);
        for (size_t at = 0; at < all.size(); at += 7)  // small pieces: lines cross them
            if (!piece(all.substr(at, 7))) break;
        return FileState::Read;
    }
    bool write(const std::string& n, const std::string& content) override {
        written.push_back(n);
        if (refuseWrites || n == refuseWritesOf) return false;
        files[n] = content;
        return true;
    }
    std::string describe() const override { return "memory"; }
    // A browser's database refusing a write it took: the file goes back to `before`.
    void refuseLater(const std::string& n, const std::string& before) {
        // The old content is put back before the notice goes out, so whoever handles the notice
        // already finds the file as it was. The write itself had returned true, which is what sets
        // this apart from `refuseWrites`.
        files[n] = before;
        refusedLater({n, false, "AbortError"});
    }
};

// The journal under test with what it leans on. `j` is declared last and so destroyed first, while
// the storage, the log and the clock behind its callbacks still exist.
struct Journal : ::testing::Test {
    MemoryStorage storage;
    std::vector<std::string> log;
    // 08:00 on 2 January 2027, in minutes since 1970: day 20820 * 1440 + 480 = 29981280, the
    // minute entry() uses by default.
    int64_t minute = civil::daysFromDate(2027, 1, 2) * civil::kMinutesPerDay + 8 * 60;
    std::optional<PracticeJournal> j;
    // Works like a restart of the app: the old journal goes with its lines in memory, and the new
    // one has just what load() finds in storage. `log` is not cleared, so its count runs on across
    // calls.
    void open() {
        // The clock callback reads `minute` when it is called, so a test moves time by changing
        // that field, with no need to open again.
        j.emplace(storage, [this](const std::string& l) { log.push_back(l); }, [this] { return minute; });
        j->load();
    }
    // Looking up with [] creates an empty file when there is none. Called before the first write,
    // this would turn a Missing journal into an empty one for the next open().
    std::string file() { return storage.files[PracticeJournal::kFile]; }
};

// The minute comes last here so that it can be left out; journalEntry takes it first.
JournalEntry entry(JournalKind k, int a, int b, int c, std::string s1, std::string s2, int64_t minute = 29981280) {
    return journalEntry(minute, k, a, b, c, std::move(s1), std::move(s2));
}

}  // namespace

TEST(JournalLine, RoundTripsEveryKindOfField) {
    const JournalEntry cases[] = {
        entry(JournalKind::Item, 1, 0, 0, "ber1b", "berbaba1b"),
        entry(JournalKind::Answer, 1, 0, 0, "ث", "ت"),           // Arabic as it is
        entry(JournalKind::Answer, 3, 0, 0, "fa'ala", "fa ili"),  // a space
        entry(JournalKind::Drive, 0, 0, 156, "-", ""),            // a lone dash, and empty
        entry(JournalKind::Answer, 2, 0, 0, "100%", "a\nb\x01"),  // the escape byte and controls
        entry(JournalKind::Play, 5, -3, 120, "", "", -1),         // negative numbers
    };
    for (const JournalEntry& e : cases) {
        std::string line = journalLine(e);
        // A raw line break inside a field would split one entry into two when the file is read, so
        // the one in "a\nb" has to leave journalLine in another form.
        EXPECT_EQ(line.find_first_of("\n\r"), std::string::npos) << line;
        JournalEntry back;
        ASSERT_TRUE(parseJournalLine(line, back)) << line;
        EXPECT_EQ(back, e) << line;
    }
}

TEST(JournalLine, RefusesADamagedLine) {
    const std::string good = journalLine(entry(JournalKind::Play, 1, 40, 60, "", ""));
    std::string flipped = good;
    // In the layout of the wrong-check line below, position 12 is the space between 1 and 40. It
    // becomes '1', so the numbers read "1140 60" and one field is gone.
    flipped[12] = flipped[12] == '1' ? '2' : '1';
    std::string badKind = good;
    // Position 9 holds the kind letter, after the eight digits of the minute and a space. Both
    // fixed positions rely on a minute of eight digits.
    badKind[9] = 'z';
    const std::string cases[] = {
        good.substr(0, good.size() - 1),  // cut short
        good.substr(0, 20),
        flipped,                          // a changed byte
        good + " ",
        "",
        "29981280 p 1 40 60 - - 00000000",  // a wrong check
        badKind,
    };
    for (const std::string& line : cases) {
        JournalEntry out;
        EXPECT_FALSE(parseJournalLine(line, out)) << line;
    }
}

TEST_F(Journal, AppendsWholeLinesWithTheMinute) {
    open();
    EXPECT_EQ(j->found(), PracticeJournal::Found::Missing);
    j->itemHeard(1, "ber1b", "berbaba1b");
    // Moves the clock to 08:03 between the two calls. The second entry must carry the new time,
    // which shows that the clock is read at each append and not once at load.
    minute += 3;
    j->answered(1, "ث", "ت");
    ASSERT_EQ(j->entries().size(), 2u);
    EXPECT_EQ(j->entries()[1].minute, minute);
    EXPECT_EQ(file(), j->text());
    open();  // read afresh
    EXPECT_EQ(j->found(), PracticeJournal::Found::Whole);
    ASSERT_EQ(j->entries().size(), 2u);
    EXPECT_EQ(j->entries()[1].s2, "ت");
    // Neither a missing file nor a whole one is worth a message; the log is for trouble.
    EXPECT_TRUE(log.empty());
}

// Whatever state the file is found in: the valid lines are kept, a damaged file
// is kept aside before it is written over, an unreadable one is never written,
// and the journal writes no file but its own and the kept-aside copy.
TEST_F(Journal, FoundFilesKeepWhatIsValid) {
    const std::string header = std::string(PracticeJournal::kHeader) + "\n";
    const std::string a = journalLine(entry(JournalKind::Item, 1, 0, 0, "ber1b", "berta1b")) + "\n";
    const std::string b = journalLine(entry(JournalKind::Play, 1, 30, 60, "", "")) + "\n";
    // `found` and `kept` are what load() must report. In "truncated mid-line", line a survives and
    // the 15 bytes of b do not, so one entry is kept, and the two plays noted later make three.
    struct Case {
        const char* what;
        std::string content;
        bool unreadable;
        PracticeJournal::Found found;
        size_t kept;
    } cases[] = {
        {"whole", header + a + b, false, PracticeJournal::Found::Whole, 2},
        {"truncated mid-line", header + a + b.substr(0, 15), false, PracticeJournal::Found::Damaged, 1},
        {"truncated in the header", header.substr(0, 6), false, PracticeJournal::Found::Damaged, 0},
        {"garbled line between good ones", header + a + "29981280 q %%% zz\n" + b, false, PracticeJournal::Found::Damaged, 2},
        {"no header", a + b, false, PracticeJournal::Found::Damaged, 2},
        {"binary junk", std::string("\0\xff\xfe\n\n", 5) + a, false, PracticeJournal::Found::Damaged, 1},
        {"unreadable", header + a, true, PracticeJournal::Found::Unreadable, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the files, the list of writes and the refusal flags left by the case before, so
        // each case starts from its own planted content.
        storage = {};
        log.clear();
        storage.files[PracticeJournal::kFile] = c.content;
        storage.files["levelsatu.txt"] = "70";
        storage.unreadable = c.unreadable;
        open();
        EXPECT_EQ(j->found(), c.found);
        EXPECT_EQ(j->entries().size(), c.kept);
        // Checked before the first append, because a damaged file must also survive being merely
        // looked at: the copy is made when there is something to write.
        EXPECT_TRUE(storage.written.empty()) << "nothing is written on reading";
        j->played(2, 15, 30);
        // A second append shows that the message and the kept-aside copy come once, not with each
        // change.
        j->played(2, 25, 30);
        if (c.unreadable) {
            EXPECT_EQ(storage.files[PracticeJournal::kFile], c.content);
            // Refused writes are listed too, so this proves that the journal did not even try, not
            // just that the content survived.
            EXPECT_TRUE(storage.written.empty());
            EXPECT_EQ(log.size(), 1u);
        } else {
            EXPECT_EQ(file(), j->text());
            EXPECT_EQ(j->entries().size(), c.kept + 2);
            if (c.found == PracticeJournal::Found::Damaged) {
                EXPECT_EQ(storage.files[PracticeJournal::keptAsideName(1)], c.content) << "kept as found";
                EXPECT_EQ(log.size(), 1u);
            }
        }
        for (const std::string& n : storage.written)
            EXPECT_TRUE(n == PracticeJournal::kFile || n == PracticeJournal::keptAsideName(1)) << n;
        EXPECT_EQ(storage.files["levelsatu.txt"], "70");
    }
}

TEST_F(Journal, AnEarlierKeptAsideCopyIsNeverWrittenOver) {
    storage.files[PracticeJournal::keptAsideName(1)] = "an older damaged journal";
    storage.files[PracticeJournal::kFile] = "garbage\n";
    open();
    j->stageOpened(1);
    EXPECT_EQ(storage.files[PracticeJournal::keptAsideName(1)], "an older damaged journal");
    // Name 1 is taken, so the damaged content goes to the next free number, and only then is the
    // journal's own file replaced.
    EXPECT_EQ(storage.files[PracticeJournal::keptAsideName(2)], "garbage\n");
    EXPECT_EQ(file(), j->text());
}

TEST_F(Journal, ADamagedFileStaysWhenItCannotBeKeptAside) {
    storage.files[PracticeJournal::kFile] = "garbage\n";
    // Only the copy is refused. A write to the journal's own file would succeed here, so if the
    // garbage stays, it is because the journal holds back until the copy exists.
    storage.refuseWritesOf = PracticeJournal::keptAsideName(1);
    open();
    j->stageOpened(1);
    j->stageOpened(2);
    EXPECT_EQ(file(), "garbage\n");
    EXPECT_EQ(log.size(), 2u) << "the damage, and once that it stays";
    storage.refuseWritesOf.clear();
    // The next change tries the copy again. It now succeeds, so the file may be replaced, and the
    // write carries stages 1 and 2 along with 3.
    j->stageOpened(3);
    EXPECT_EQ(storage.files[PracticeJournal::keptAsideName(1)], "garbage\n");
    EXPECT_EQ(file(), j->text());
    EXPECT_EQ(j->entries().size(), 3u) << "what was noted while it could not be written";
}

TEST_F(Journal, AFullDiskKeepsTheOldFileAndSaysSoOnce) {
    open();
    j->played(1, 40, 60);
    const std::string before = file();
    storage.refuseWrites = true;
    // Five refused appends give one message, while memory grows from one entry to six.
    for (int i = 0; i < 5; ++i) j->played(1, 10 * i, 60);
    EXPECT_EQ(file(), before);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(j->entries().size(), 6u) << "still noted in memory";
    storage.refuseWrites = false;
    j->played(1, 50, 60);
    EXPECT_EQ(file(), j->text()) << "the next write carries everything";
    EXPECT_EQ(j->entries().size(), 7u);
}

TEST_F(Journal, AWriteRefusedLaterIsSaidOnceAndTheNextWriteCarriesEverything) {
    open();
    j->played(1, 40, 60);
    const std::string before = file();
    int changes = 0;
    j->changed = [&] { ++changes; };
    j->played(1, 50, 60);
    // The append was accepted and counted as one change. This late refusal is the second, so a
    // listener on `changed` can show the failure without asking for it.
    storage.refuseLater(PracticeJournal::kFile, before);
    EXPECT_TRUE(j->writeFailed());
    EXPECT_EQ(changes, 2) << "the append, and the refusal";
    // This write is accepted and then refused as well. The message must not come a second time,
    // although an accepted write lies between the two refusals.
    j->played(1, 60, 60);
    storage.refuseLater(PracticeJournal::kFile, before);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "cannot keep kemajuan.txt in memory (AbortError); the journal keeps its lines and writes them with "
                      "the next change");
    // No refusal follows this time, so the failed state ends and the file holds all four plays,
    // including the two that were rolled back.
    j->played(1, 70, 60);
    EXPECT_FALSE(j->writeFailed());
    EXPECT_EQ(file(), j->text());
    EXPECT_EQ(j->entries().size(), 4u);
    storage.refuseLater("levelsatu.txt", "0");  // another file's refusal is not the journal's
    EXPECT_FALSE(j->writeFailed());
}

TEST_F(Journal, StartAgainEmptiesTheJournalAsOneStep) {
    open();
    j->played(1, 40, 60);
    storage.refuseWrites = true;
    // The refused write must leave memory alone as well; emptying the entries first would lose
    // them while the old file still held them.
    EXPECT_FALSE(j->clear());
    EXPECT_EQ(j->entries().size(), 1u) << "a refused start-again keeps the journal";
    storage.refuseWrites = false;
    EXPECT_TRUE(j->clear());
    EXPECT_TRUE(j->entries().empty());
    // An emptied journal keeps its header line, since a file without one is reported as Damaged on
    // the next load.
    EXPECT_EQ(file(), std::string(PracticeJournal::kHeader) + "\n");
}

// A year of daily play: the journal stays within its budget, and what the
// page shows (the last 14 days' minutes, the last 30 days' confusions, the
// stages and the plays) is exactly what the whole, unfolded record says.
TEST_F(Journal, AYearOfDailyPlayFitsAndSummarisesExactly) {
    open();
    std::vector<JournalEntry> everything;
    // A fixed seed gives the same year on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    const char* letters[] = {"ب", "ت", "ث", "ج", "ح", "خ", "د", "ذ"};
    size_t largest = 0;
    const int64_t firstDay = civil::dayOf(minute);
    for (int day = 0; day < 365; ++day) {
        // Each day starts between 16:00 and 17:59. Its 173 notes (120 items, 4 * 13 for the plays,
        // 1 drive) advance the clock by at most 346 minutes, so it ends by 23:45 and no day spills
        // into the next.
        minute = (firstDay + day) * civil::kMinutesPerDay + 16 * 60 + int(rng() % 120);
        // Makes the call on the journal, then copies the entry it just added into the unfolded
        // record, with the same minute. This needs the new entry to be last in entries(), even
        // when the append has folded older days. The clock moves on afterwards.
        auto note = [&](auto call) {
            call();
            everything.push_back(j->entries().back());
            minute += rng() % 3;
        };
        for (int i = 0; i < 120; ++i) {
            std::string item = "item" + std::to_string(rng() % 400);
            note([&] { j->itemHeard(1 + int(rng() % 6), "ber1b", item); });
        }
        for (int play = 0; play < 4; ++play) {
            int level = 1 + int(rng() % 5);
            for (int a = 0; a < 12; ++a) {
                const char* asked = letters[rng() % 8];
                // Two answers in three are right by design, and the random pick hits the asked
                // letter once in eight, so about 7 in 24 are confusions.
                const char* chosen = rng() % 3 ? asked : letters[rng() % 8];
                note([&] { j->answered(level, asked, chosen); });
            }
            note([&] { j->played(level, int(rng() % 200), 60); });
        }
        note([&] { j->droveSafari("safari2", 157); });
        largest = std::max(largest, j->bytes());
        ASSERT_LE(j->bytes(), PracticeJournal::kBudget) << "day " << day;
    }
    std::printf("journal after a simulated year: %zu bytes (largest %zu), %zu lines for %zu things done\n", j->bytes(),
                largest, j->entries().size(), everything.size());
    // Without folding, the comparisons below would set two equal records side by side and prove
    // nothing.
    ASSERT_LT(j->entries().size(), everything.size()) << "old days were folded";
    // Both summaries are taken at the same minute, so their windows of recent days end on the same
    // day.
    ProgressSummary folded = summarise(j->entries(), minute), whole = summarise(everything, minute);
    ASSERT_EQ(folded.days.size(), size_t(kChartDays));
    for (size_t i = 0; i < folded.days.size(); ++i) {
        EXPECT_EQ(folded.days[i].day, whole.days[i].day);
        EXPECT_EQ(folded.days[i].minutes, whole.days[i].minutes) << civil::isoDate(folded.days[i].day);
        EXPECT_GT(folded.days[i].minutes, 0);
    }
    ASSERT_EQ(folded.confusions.size(), whole.confusions.size());
    for (size_t i = 0; i < folded.confusions.size(); ++i) {
        EXPECT_EQ(folded.confusions[i].asked, whole.confusions[i].asked);
        EXPECT_EQ(folded.confusions[i].chosen, whole.confusions[i].chosen);
        EXPECT_EQ(folded.confusions[i].count, whole.confusions[i].count);
    }
    for (size_t l = 0; l < folded.levels.size(); ++l) {
        EXPECT_EQ(folded.levels[l].plays, whole.levels[l].plays);
        EXPECT_EQ(folded.levels[l].best, whole.levels[l].best);
        ASSERT_EQ(folded.levels[l].lastPlays.size(), whole.levels[l].lastPlays.size());
        for (size_t p = 0; p < folded.levels[l].lastPlays.size(); ++p)
            EXPECT_EQ(folded.levels[l].lastPlays[p].score, whole.levels[l].lastPlays[p].score);
    }
    // Heard items are compared over the whole year, not a recent window: folding may drop the
    // separate lines but not the fact that an item was heard.
    EXPECT_EQ(heardItems(j->entries()), heardItems(everything));
    // Read back from the file, it says the same.
    open();
    EXPECT_EQ(j->found(), PracticeJournal::Found::Whole);
    EXPECT_EQ(summarise(j->entries(), minute).confusions.size(), whole.confusions.size());
}

TEST(JournalSummary, MinutesCountEachMinuteOnceAndGamesForTheirLength) {
    const int64_t day = civil::daysFromDate(2027, 1, 2), at = day * civil::kMinutesPerDay + 9 * 60;
    std::vector<JournalEntry> e = {
        entry(JournalKind::Item, 1, 0, 0, "ber1b", "a", at),
        entry(JournalKind::Item, 1, 0, 0, "ber1b", "b", at),           // the same minute
        entry(JournalKind::Play, 1, 30, 60, "", "", at + 5),           // one minute, the fifth
        entry(JournalKind::Drive, 0, 0, 157, "safari2", "", at + 20),  // three minutes
        entry(JournalKind::Play, 2, 10, 30, "", "", day * civil::kMinutesPerDay + 1),  // clamped at midnight
        entry(JournalKind::Day, 12, 0, 0, "", "", (day - 1) * civil::kMinutesPerDay),  // a folded day
    };
    auto m = minutesByDay(e);
    // Two items in one minute count 1, the 60-second play 1, the 157-second drive 3 (rounded up)
    // and the 30-second play just after midnight 1: six in all.
    EXPECT_EQ(m[day], 1 + 1 + 3 + 1);
    // A Day entry brings its minutes ready counted in its first number, here 12.
    EXPECT_EQ(m[day - 1], 12);
}

TEST(JournalCsv, CellsAreQuotedAndNeverFormulas) {
    std::vector<JournalEntry> e = {entry(JournalKind::Answer, 2, 0, 0, "=HYPERLINK(\"x\")", "a,b")};
    std::string csv = journalCsv(e);
    // The cell starting with = gets an apostrophe in front, so a spreadsheet takes it as text, and
    // its inner quotes are doubled. The comma in "a,b" stays inside the quotes and does not start
    // a new column.
    EXPECT_NE(csv.find(",\"'=HYPERLINK(\"\"x\"\")\",\"a,b\","), std::string::npos) << csv;
    EXPECT_NE(csv.find("2027-01-02,08:00,jawaban"), std::string::npos) << csv;
}
