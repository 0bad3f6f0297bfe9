// The journal through the driver: the scripted session gives exactly its
// summary in the dump, the summary survives a restart, and `days N` moves the
// calendar on so the same journal is seen from later days.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <variant>

#include "driver/Driver.h"
#include "driver/HeadlessApp.h"
#include "progress/CivilDate.h"
#include "progress/PracticeJournal.h"
#include "progress/ProgressScreen.h"
#include "progress/ProgressSummary.h"
#include "progress_session.h"

using namespace tv;

namespace {

// The slice starts at the progress key itself and stops before the comma ahead of the draw key, so
// an expected summary must include its key. A dump without either key gives an empty string, which
// then shows as a mismatch.
std::string progressOf(const std::string& dump) {
    size_t from = dump.find("\"progress\":");
    size_t to = dump.find(",\"draw\":", from);
    return from == std::string::npos || to == std::string::npos ? std::string() : dump.substr(from, to - from);
}

// A refused script is recorded with its error text but does not end the test, since EXPECT is not
// fatal; the output so far is still returned. The app keeps its state between calls, so scripts
// run one after another on the same app continue from each other.
std::string runLines(HeadlessApp& h, const std::string& lines) {
    std::istringstream in(lines);
    std::ostringstream out, err;
    EXPECT_EQ(runScript(h, in, out, err), 0) << err.str();
    return out.str();
}

}  // namespace

TEST(DriverProgress, TheScriptedSessionGivesItsSummary) {
    // The process id keeps test processes running at the same time out of each other's directory.
    // Clearing it first matters too: a journal left by an earlier run would not be found as
    // Missing.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tolvenira-progress-session-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    HeadlessOptions o;
    o.storageDir = dir.string();
    {
        // The inner scope destroys this app before the next one opens the same directory, so the
        // second can only know the summary from what was stored.
        HeadlessApp h(o);
        h.app().start();
        std::string dump = runLines(h, std::string(tv::testing::kProgressSession) + "dump\n");
        EXPECT_EQ(progressOf(dump), tv::testing::kProgressSessionSummary);
        EXPECT_EQ(h.app().journal().found(), PracticeJournal::Found::Missing);
        EXPECT_EQ(h.root().scene().name, "safari2") << "the drive reached its end screen";
    }
    HeadlessApp again(o);
    again.app().start();
    EXPECT_EQ(again.app().journal().found(), PracticeJournal::Found::Whole);
    EXPECT_EQ(progressOf(runLines(again, "dump\n")), tv::testing::kProgressSessionSummary) << "read back after a restart";

    // Fifteen days on, the day has left the 14-day chart; the confusions stay
    // until the thirtieth day and are gone on the thirty-first.
    std::string later = progressOf(runLines(again, "days 15\ndump\n"));
    // The session's day is 2 January 2027, so 15 days on is the 17th. The pair confused twice is
    // still counted although the chart has no days left.
    EXPECT_NE(later.find("\"today\":\"2027-01-17\""), std::string::npos) << later;
    EXPECT_NE(later.find("\"days\":[]"), std::string::npos) << later;
    EXPECT_NE(later.find("\"count\":2"), std::string::npos) << later;
    // The days add up on the same app: 17 + 14 gives 31 January, the thirtieth day when 2 January
    // is counted as the first. One more day makes the thirty-first and empties the list.
    later = progressOf(runLines(again, "days 14\ndump\n"));
    EXPECT_NE(later.find("\"today\":\"2027-01-31\""), std::string::npos) << later;
    EXPECT_NE(later.find("\"confusions\":[{"), std::string::npos) << "the thirtieth day still counts: " << later;
    later = progressOf(runLines(again, "days 1\ndump\n"));
    EXPECT_NE(later.find("\"confusions\":[]"), std::string::npos) << later;
    // Plays and best scores have no time window, so they outlast both the chart and the
    // confusions.
    EXPECT_NE(later.find("\"plays\":2,\"best\":15"), std::string::npos) << "plays stay: " << later;
    std::filesystem::remove_all(dir);
}

namespace {

// The texts drawn inside `box`, in drawing order, one string per line.
std::vector<std::string> textsIn(HeadlessApp& h, Rect box) {
    // A text counts only when its whole box lies inside; one that straddles the edge is left out.
    // The right and bottom edges allow half a unit for rounding, the left and top edges allow
    // nothing. A text of several lines adds one string for each.
    std::vector<std::string> out;
    for (const DrawCommand& c : h.displayList().commands)
        if (const auto* t = std::get_if<TextCommand>(&c))
            if (t->box.x >= box.x && t->box.y >= box.y && t->box.x + t->box.w <= box.x + box.w + 0.5f &&
                t->box.y + t->box.h <= box.y + box.h + 0.5f)
                out.insert(out.end(), t->lines.begin(), t->lines.end());
    return out;
}

// This route starts on the end screen where the scripted session stops, goes back to the main menu
// and from there to the progress page. It does not work from a fresh launch, which has no such end
// screen open.
constexpr const char* kToProgressPage =
    "click btn_menusafari1\nuntil \"menu awal\" awal\npress btn_tentang\n"
    "wait 1000\npress btn_papantentang\nwait 3100\npress btn_kemajuan\nwait 100\n";

// Each test gets a new app on an emptied directory, plays the scripted session and starts on the
// open progress page. The figures expected in the tests below therefore all come from that one
// session, and a change to it changes them.
struct ProgressPage : ::testing::Test {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tolvenira-progress-page-" + std::to_string(::getpid()));
    std::unique_ptr<HeadlessApp> h;
    void SetUp() override {
        std::filesystem::remove_all(dir);
        HeadlessOptions o;
        o.storageDir = dir.string();
        h = std::make_unique<HeadlessApp>(o);
        h->app().start();
        runLines(*h, std::string(tv::testing::kProgressSession) + kToProgressPage);
        // A fatal failure here makes gtest skip the test body, so no test presses buttons on the
        // wrong page; TearDown still runs.
        ASSERT_EQ(h->root().label(), "kemajuan");
    }
    void TearDown() override {
        // The app goes before its directory, so nothing is using the files when they are removed.
        h.reset();
        std::filesystem::remove_all(dir);
    }
    // This presses the element directly through the runtime, without a script line or any wait
    // after it. The ASSERT leaves only this helper when the name is missing; the calling test goes
    // on.
    void press(const std::string& name) {
        Element* e = h->root().el(name);
        ASSERT_NE(e, nullptr) << name;
        h->rt().pressOn(e);
    }
    // The caption is the text of the element's last sprite. A missing button or one without
    // sprites gives an empty string, so the comparison fails instead of crashing.
    std::string caption(const std::string& button) {
        Element* e = h->root().el(button);
        return e && !e->sprites.empty() ? e->sprites.back().text : "";
    }
    bool sounding(const std::string& cue) {
        auto s = h->audio->sounding();
        return std::find(s.begin(), s.end(), cue) != s.end();
    }
};

}  // namespace

TEST_F(ProgressPage, ShowsTheScriptedSessionsFigures) {
    using V = std::vector<std::string>;
    // After the three headings each stage gives three texts: its number, the sounds heard out of
    // all, and the pages out of all. Stage 1 reads 3/84 and 1/14.
    EXPECT_EQ(textsIn(*h, {16, 88, 376, 150}),
              (V{"Tahap", "didengar", "halaman", "1", "3/84", "1/14", "2", "0/48", "0/11", "3", "0/44", "0/10", "4",
                 "0/65", "0/12", "5", "0/36", "0/13", "6", "0/19", "0/7"}));
    V minutes = {"Menit belajar, 14 hari terakhir"};
    // These are the 13 days before today, 20 December to 1 January, which have no minutes and so
    // show only their day number. Today makes the fourteenth, with its minutes drawn before its
    // day.
    for (const char* d : {"20", "21", "22", "23", "24", "25", "26", "27", "28", "29", "30", "31", "1"}) minutes.push_back(d);
    minutes.insert(minutes.end(), {"7", "2"});  // today: seven minutes, on the 2nd
    EXPECT_EQ(textsIn(*h, {408, 88, 376, 150}), minutes);
    // A level without plays shows only its count, with no best and no date. Level 5 was played
    // once and scored 0, so its best of 0 does appear. Dates are day/month: 2/1 is 2 January.
    EXPECT_EQ(textsIn(*h, {16, 246, 472, 190}),
              (V{"Permainan: skor 10 kali terakhir", "Level 1", "2x main", "terbaik 15", "2/1", "Level 2", "0x main",
                 "Level 3", "0x main", "Level 4", "0x main", "Level 5", "1x main", "terbaik 0", "2/1"}));
    // Each pair reads as the right letter, the word between, the letter chosen instead, and how
    // often. The pair confused twice comes before those confused once.
    EXPECT_EQ(textsIn(*h, {496, 246, 288, 190}),
              (V{"Huruf tertukar (30 hari)", "ب", "bukan", "ت", "2x", "ا", "bukan", "د", "1x", "ا", "bukan", "ل", "1x"}));
    // Level 1's line: two plays, two dots and the piece between them.
    int dots = 0, pieces = 0;
    // Each comparison adds 0 or 1. A piece joins two neighbouring dots, so level 1's two plays
    // give one piece and the single play of level 5 gives none: three dots, one piece.
    for (const DrawCommand& c : h->displayList().commands)
        if (const auto* p = std::get_if<PictureCommand>(&c)) {
            dots += p->art == "progress_dot";
            pieces += p->art == "progress_line";
        }
    EXPECT_EQ(dots, 3) << "two plays of level 1 and one of the word game";
    EXPECT_EQ(pieces, 1);
}

// A level's row opens its last plays over the lower cards, score over date;
// what lies under the panel is hidden while it is open, and its button closes it.
TEST_F(ProgressPage, ALevelsRowOpensItsLastPlays) {
    using V = std::vector<std::string>;
    // The panel covers both lower cards: 16 + 768 = 784, which is also the right edge of the
    // confusions card, 496 + 288.
    const Rect panel{16, 246, 768, 190};
    press("btn_rinciankemajuan1");
    // Plays run oldest first, so the 5 stands before the better 15, each followed by its date.
    EXPECT_EQ(textsIn(*h, panel), (V{"Level 1: 2 kali main terakhir, terbaik 15", "5", "2/1", "15", "2/1"}));
    for (const char* under : {"btn_ucappasangan1", "btn_rinciankemajuan1", "btn_rinciankemajuan5"})
        EXPECT_FALSE(h->root().el(under)->visible) << under;
    press("btn_tutuprincian");
    EXPECT_FALSE(h->root().el("gambar_rincian")->visible);
    EXPECT_TRUE(h->root().el("btn_ucappasangan1")->visible);
    // Index 0 is the card's heading, so the first level's name is at index 1.
    EXPECT_EQ(textsIn(*h, {16, 246, 472, 190})[1], "Level 1") << "the tiles again";
    press("btn_rinciankemajuan2");
    EXPECT_EQ(textsIn(*h, panel), (V{"Level 2 belum dimainkan."}));
    // The page is left with level 2's panel still open, to show that coming back does not restore
    // it.
    runLines(*h, "press btn_kembalikemajuan\nwait 100\npress btn_kemajuan\nwait 100\n");
    EXPECT_FALSE(h->root().el("gambar_rincian")->visible) << "the page opens on its rows";
}

TEST_F(ProgressPage, APairSaysBothLettersOneAfterTheOther) {
    press("btn_ucappasangan1");  // ب chosen as ت
    EXPECT_TRUE(sounding("huruf_ba"));
    EXPECT_FALSE(sounding("huruf_ta"));
    // Stepping one frame at a time stops at the first frame where the second letter sounds, so the
    // check that the first is silent is made at the handover. The limit of 200 frames keeps a
    // missing second sound from looping forever.
    for (int i = 0; i < 200 && !sounding("huruf_ta"); ++i) h->rt().runFrames(1);
    EXPECT_TRUE(sounding("huruf_ta")) << "the chosen letter follows";
    EXPECT_FALSE(sounding("huruf_ba"));
    EXPECT_TRUE(h->root().el("btn_ucappasangan3")->visible) << "three pairs, three buttons";
}

TEST_F(ProgressPage, ExportsTheJournalAsCsvInTheShareFolder) {
    press("btn_eksporkemajuan");
    const std::filesystem::path csv = dir / "kemajuan.csv";
    ASSERT_TRUE(std::filesystem::exists(csv));
    std::ifstream in(csv, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    // One line for the header and one for each entry, every line ended by a newline.
    EXPECT_EQ(size_t(std::count(all.begin(), all.end(), '\n')), h->app().journal().entries().size() + 1);
    // The session's first play as a row: level 1 with score 5 at 08:01. The three empty fields
    // belong to columns a play does not fill.
    EXPECT_NE(all.find("2027-01-02,08:01,permainan,,,,1,5,60"), std::string::npos) << all;
    EXPECT_NE(h->root().text("txt_pesankemajuan").find("kemajuan.csv"), std::string::npos);
}

TEST_F(ProgressPage, StartAgainNeedsASecondPressAndLeavesTheBestScores) {
    const std::string best = *h->storage->read("levelsatu.txt");
    EXPECT_EQ(best, "15");
    press("btn_ulangkemajuan");
    EXPECT_EQ(caption("btn_ulangkemajuan"), "Yakin? Tekan lagi");
    EXPECT_FALSE(h->app().journal().entries().empty());
    // Waiting 100 ms beyond the limit lets the question lapse. The next press then only asks
    // again, which is why two more presses are needed to clear the journal.
    h->rt().waitMs(ProgressScreen::kConfirmMs + 100);
    EXPECT_EQ(caption("btn_ulangkemajuan"), "Mulai lagi") << "the question lapses";
    press("btn_ulangkemajuan");
    press("btn_ulangkemajuan");
    EXPECT_TRUE(h->app().journal().entries().empty());
    // Index 4 is stage 1's heard count, after three headings and the stage number. It was 3/84
    // before.
    EXPECT_EQ(textsIn(*h, {16, 88, 376, 150})[4], "0/84");
    EXPECT_EQ(*h->storage->read("levelsatu.txt"), best);
    // Clearing leaves the file in place with its header line alone.
    EXPECT_EQ(*h->storage->read(PracticeJournal::kFile), std::string(PracticeJournal::kHeader) + "\n");
}

namespace {

// The directory's storage, refusing every write of the journal's files (a full disk for them).
struct JournalRefusingStorage : DirectoryStorage {
    using DirectoryStorage::DirectoryStorage;
    bool write(const std::string& name, const std::string& content) override {
        // rfind from position 0 tests for a prefix, so every name starting this way is refused
        // while the score files are written as usual. Reads are not touched.
        if (name.rfind("kemajuan", 0) == 0) return false;
        return DirectoryStorage::write(name, content);
    }
};

// Reads the raw bytes, so damaged content can be compared exactly. A missing file gives an empty
// string.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// Whatever state the journal is found in, or when it cannot be written, the
// app plays on (a quiz play saves its better score as ever), the journal's
// valid lines are kept, and it writes no best-score file.
TEST(DriverProgress, AnyJournalKeepsTheAppPlayingAndTheScoresItsOwn) {
    const std::string header = std::string(PracticeJournal::kHeader) + "\n";
    const std::string old1 = journalLine(journalEntry(29'900'000, JournalKind::Play, 1, 5, 60)) + "\n";
    const std::string old2 = journalLine(journalEntry(29'900'001, JournalKind::Answer, 1, 0, 0, "ب", "ت")) + "\n";
    // The truncated journal cuts its second line after 20 bytes, so only the play before it
    // survives: one line kept. The garbled one has junk between two whole lines, and both are
    // kept.
    struct Case {
        const char* what;
        std::string found;  // the journal file as found; empty: none
        bool folder;        // the journal's name is a folder (cannot be read)
        bool full;          // its writes are refused
        size_t oldKept;     // lines of the old journal in the summary afterwards
        const char* logStart;
    } cases[] = {
        {"unreadable", "", true, false, 0, "cannot read kemajuan.txt"},
        {"truncated", header + old1 + old2.substr(0, 20), false, false, 1, "damaged lines in kemajuan.txt"},
        {"garbled", header + old1 + "\x01\x02 junk \xff\n" + old2, false, false, 2, "damaged lines in kemajuan.txt"},
        {"full disk", "", false, true, 0, "cannot write kemajuan.txt"},
    };
    // One wrong and one right answer in level 1, then a wait long enough for the play to run out,
    // and the way back to the menu.
    const std::string session =
        "wait 6000\npress btn_bermain\nwait 4000\npress btn_bermain1\nwait 2000\nclick btn_salah1\nwait 1500\nrandom 0.1\n"
        "click btn_benar\nwait 65000\nrelease btn_kembalilatihanhasil1\nwait 3000\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto dir = std::filesystem::temp_directory_path() /
                         ("tolvenira-progress-faults-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Level 1's 5 is low enough for this play's 10 to replace it. Level 2 is not played, so
        // its 70 must come through unchanged.
        std::ofstream(dir / "levelsatu.txt") << "5";
        std::ofstream(dir / "leveldua.txt") << "70";
        // A folder under the journal's name makes it unreadable as a file.
        if (c.folder) std::filesystem::create_directory(dir / PracticeJournal::kFile);
        if (!c.found.empty()) std::ofstream(dir / PracticeJournal::kFile, std::ios::binary) << c.found;
        // Declared outside the app's scope because the options hold only a pointer to it; it must
        // outlive the app. It is used in the full disk case alone.
        JournalRefusingStorage refusing(dir.string());
        HeadlessOptions o;
        o.storageDir = dir.string();
        if (c.full) o.storage = &refusing;
        {
            HeadlessApp h(o);
            h.app().start();
            runLines(h, session);
            EXPECT_EQ(h.root().scene().name, "menu bermain") << "the play ran to its end and back";
            const ProgressSummary s = summarise(h.app().journal().entries(), h.app().journal().now());
            // Of the two old lines only the first is a play, so the total is 2 whether one or both
            // were kept, and 1 where there was nothing to keep.
            EXPECT_EQ(size_t(s.levels[0].plays), c.oldKept ? 2u : 1u) << "this play, and the old one where kept";
            size_t lines = 0;
            for (const std::string& l : h.host.lines)
                if (l.find("kemajuan") != std::string::npos) {
                    ++lines;
                    EXPECT_EQ(l.rfind(c.logStart, 0), 0u) << l;
                }
            // The session gives several occasions to write the journal, yet the trouble may be
            // logged only once, in a line that begins with the case's text.
            EXPECT_EQ(lines, 1u) << "said once";
            EXPECT_GE(h.app().journal().entries().size(), c.oldKept + 3) << "the old lines kept, and this play's";
        }
        EXPECT_EQ(slurp(dir / "levelsatu.txt"), "10") << "the better score is saved as ever";
        EXPECT_EQ(slurp(dir / "leveldua.txt"), "70");
        // The folder must still be there: the app may not replace it with a file of its own.
        if (c.folder) EXPECT_TRUE(std::filesystem::is_directory(dir / PracticeJournal::kFile));
        if (c.full) EXPECT_FALSE(std::filesystem::exists(dir / PracticeJournal::kFile));
        if (!c.found.empty()) {
            // The copy set aside must match the found bytes exactly, damage included. The journal
            // itself was rewritten with valid lines, so the next app finds it Whole, with the
            // oldest entry still first.
            EXPECT_EQ(slurp(dir / PracticeJournal::keptAsideName(1)), c.found) << "kept aside as found";
            HeadlessOptions again;
            again.storageDir = dir.string();
            HeadlessApp h(again);
            EXPECT_EQ(h.app().journal().found(), PracticeJournal::Found::Whole);
            EXPECT_EQ(h.app().journal().entries().front(), journalEntry(29'900'000, JournalKind::Play, 1, 5, 60));
        }
        std::filesystem::remove_all(dir);
    }
}

// Twelve plays of level 3 on days across the turn of the year, among plays of
// other levels: its panel shows the last ten, oldest first, each score over the
// date of its own play as the journal has it.
TEST(DriverProgress, ALevelsPanelShowsTheJournalsLastTenPlaysWithTheirDates) {
    const auto dir = std::filesystem::temp_directory_path() / ("tolvenira-progress-last-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const int64_t firstDay = civil::daysFromDate(2026, 12, 18);
    std::vector<JournalEntry> plays;
    // The day offsets are 0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, so the plays run from 18
    // December to 1 January and miss the 21st, 25th and 29th.
    for (int k = 0; k < 12; ++k) {
        // Every third day skipped, at two times of day: the dates are not one a day.
        const int64_t minute = (firstDay + k + k / 3) * civil::kMinutesPerDay + 600 + (k % 2) * 90;
        // The scores go 0, 35, 15, 50, 30, 10, 45, 25, 5, 40, 20, 0. The last ten all differ and
        // are in no order, so a panel that sorted by score or paired a score with the wrong date
        // would fail.
        plays.push_back(journalEntry(minute, JournalKind::Play, 3, 5 * ((k * 7) % 11), 60));
        // These go to levels 1 and 2 in turn, five minutes after each play of level 3, so the last
        // ten plays of the whole journal are not the last ten of level 3.
        plays.push_back(journalEntry(minute + 5, JournalKind::Play, 1 + k % 2, 40, 60));
    }
    {
        // The scope closes the stream, so the whole journal is on disk before the app reads it.
        std::ofstream out(dir / PracticeJournal::kFile, std::ios::binary);
        out << PracticeJournal::kHeader << "\n";
        for (const JournalEntry& e : plays) out << journalLine(e) << "\n";
    }
    std::vector<std::string> expected = {"Level 3: 10 kali main terakhir, terbaik 50"};
    // The pointers stay valid because plays no longer grows from here on.
    std::vector<const JournalEntry*> level3;
    for (const JournalEntry& e : plays)
        if (e.a == 3) level3.push_back(&e);
    // With 12 plays and the last ten shown, k starts at 2. The subtraction is unsigned, so there
    // must be at least kLastPlays plays.
    for (size_t k = level3.size() - kLastPlays; k < level3.size(); ++k) {
        expected.push_back(std::to_string(level3[k]->b));
        expected.push_back(civil::shortDate(civil::dayOf(level3[k]->minute)));
    }
    HeadlessOptions o;
    o.storageDir = dir.string();
    {
        HeadlessApp h(o);
        h.app().start();
        runLines(h, "until \"menu awal\" awal\npress btn_tentang\nwait 1000\npress btn_papantentang\nwait 3100\n"
                    "press btn_kemajuan\nwait 100\npress btn_rinciankemajuan3\nwait 100\n");
        ASSERT_EQ(h.root().label(), "kemajuan");
        EXPECT_EQ(textsIn(h, {16, 246, 768, 190}), expected);
        // The expected dates come from the civil helpers, so these two written-out dates check the
        // list itself: offset 2 from 18 December is 20/12, and offset 14 is 1/1.
        EXPECT_EQ(expected[2], "20/12") << "the third play: the first two are older than the last ten";
        EXPECT_EQ(expected.back(), "1/1");
    }
    std::filesystem::remove_all(dir);
}
