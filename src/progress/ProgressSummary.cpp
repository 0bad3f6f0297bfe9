/*
 * Boils a list of journal entries down to progress figures and to CSV text, without keeping state
 * between calls. What an entry's a, b, c, s1 and s2 mean depends on its kind, so the kind decides
 * how they are counted or written. Single events and folded entries, which carry a whole day's
 * totals, are added into the same figures. summarise walks the journal again for each group of
 * figures and takes its chart from minutesByDay.
 */
#include "progress/ProgressSummary.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

#include "content/LessonContent.h"
#include "content/LessonPages.h"
#include "progress/CivilDate.h"

namespace tv {

std::map<int64_t, int> minutesByDay(std::span<const JournalEntry> entries) {
    // Minutes are gathered as a set, so overlapping entries count once: a play covering minutes
    // 100 to 102 and an answer at 102 give 3, not 4.
    std::set<int64_t> covered;
    std::map<int64_t, int> out;
    for (const JournalEntry& e : entries) {
        switch (e.kind) {
            case JournalKind::Day:
                // A folded total bypasses the set and adds to any single minutes of the same day;
                // a negative total counts as 0.
                out[civil::dayOf(e.minute)] += std::max(0, e.a);
                break;
            case JournalKind::DayPlays: case JournalKind::DayAnswers:
            case JournalKind::Heard: case JournalKind::Finished:
                break;
            case JournalKind::Play: case JournalKind::Drive: {
                const int64_t dayStart = civil::dayOf(e.minute) * civil::kMinutesPerDay;
                // Seconds round up to whole minutes, at least 1 and at most a day: 130 seconds
                // give 189 / 60 = 3, so an entry at minute 500 covers 498, 499 and 500. Widening
                // before adding 59 keeps a very large c from overflowing.
                const int64_t lasted = std::clamp<int64_t>((int64_t(e.c) + 59) / 60, 1, civil::kMinutesPerDay);
                for (int64_t m = std::max(dayStart, e.minute - lasted + 1); m <= e.minute; ++m) covered.insert(m);
                break;
            }
            default:
                covered.insert(e.minute);
                break;
        }
    }
    for (int64_t m : covered) ++out[civil::dayOf(m)];
    return out;
}

namespace {

using ItemKey = std::pair<std::string, std::string>;  // page, item

}  // namespace

// The set drops repeats and leaves the names sorted. The page in s1 is ignored, so a name found on
// two pages appears once, while summarise counts by page and item.
std::vector<std::string> heardItems(std::span<const JournalEntry> entries) {
    std::set<std::string> seen;
    for (const JournalEntry& e : entries)
        if (e.kind == JournalKind::Item || e.kind == JournalKind::Heard) seen.insert(e.s2);
    return {seen.begin(), seen.end()};
}

ProgressSummary summarise(std::span<const JournalEntry> entries, int64_t nowMinute) {
    ProgressSummary s;
    s.today = civil::dayOf(nowMinute);

    // Stages: only items and pages of the lesson tables count, each once.
    std::set<ItemKey> known;
    for (const LessonItemDef& it : lessonItems()) known.insert({std::string(it.page), std::string(it.handler)});
    std::set<ItemKey> heard;
    std::set<std::string> done;
    for (const JournalEntry& e : entries) {
        // Requiring the pair to be in known keeps a stage's heard count from exceeding its items,
        // even when the journal names items the tables lack.
        if ((e.kind == JournalKind::Item || e.kind == JournalKind::Heard) && known.count({e.s1, e.s2})) heard.insert({e.s1, e.s2});
        if (e.kind == JournalKind::PageDone || e.kind == JournalKind::Finished) done.insert(e.s1);
    }
    // The six rows are made first so that stage n sits at index n - 1; the range checks below
    // protect that indexing.
    for (int n = 1; n <= 6; ++n) s.stages.push_back({.stage = n});
    for (const LessonPageDef& p : lessonPages()) {
        if (p.stage < 1 || p.stage > 6) continue;
        StageProgress& st = s.stages[size_t(p.stage - 1)];
        ++st.pages;
        if (done.count(p.label)) ++st.pagesDone;
    }
    for (const ItemKey& k : known) {
        // The stage comes from the item's page in the lesson tables, not from the stage stored in
        // the entry.
        const LessonPageDef* p = findLessonPage(k.first);
        if (!p || p->stage < 1 || p->stage > 6) continue;
        StageProgress& st = s.stages[size_t(p->stage - 1)];
        ++st.items;
        if (heard.count(k)) ++st.heard;
    }

    // Game levels: every play, in journal (time) order.
    for (const GameLevel& row : kGameLevels) s.levels.push_back({.level = row.number, .lastPlays = {}});
    for (const JournalEntry& e : entries) {
        if (!gameLevel(e.a)) continue;
        // Indexing by number relies on kGameLevels being numbered from 1 in order without gaps.
        LevelProgress& lv = s.levels[size_t(e.a - 1)];
        if (e.kind == JournalKind::Play) {
            // The first play sets best outright, so a first score of -5 gives -5 and not the
            // initial 0. This has to run before plays is raised.
            lv.best = lv.plays ? std::max(lv.best, e.b) : e.b;
            ++lv.plays;
            lv.lastPlays.push_back({.minute = e.minute, .score = e.b});
        } else if (e.kind == JournalKind::DayPlays && e.b > 0) {
            // A folded entry stands for b plays with best score c: plays grows by b, but the
            // history gains a single point.
            lv.best = lv.plays ? std::max(lv.best, e.c) : e.c;
            lv.plays += e.b;
            lv.lastPlays.push_back({.minute = e.minute, .score = e.c, .dayBest = true});
        }
    }
    for (LevelProgress& lv : s.levels) {
        // Plays in the same minute keep their journal order. The trim below needs this sort, since
        // it drops from the front: of 13 points the 3 oldest go.
        std::stable_sort(lv.lastPlays.begin(), lv.lastPlays.end(),
                         [](const PlayPoint& a, const PlayPoint& b) { return a.minute < b.minute; });
        if (lv.lastPlays.size() > kLastPlays) lv.lastPlays.erase(lv.lastPlays.begin(), lv.lastPlays.end() - long(kLastPlays));
    }

    // Confusions of the last 30 days, today included.
    const int64_t fromDay = s.today - (kConfusionDays - 1);
    std::map<std::tuple<int, std::string, std::string>, int> pairs;
    for (const JournalEntry& e : entries) {
        const int64_t day = civil::dayOf(e.minute);
        // With today at day 100 the window is days 71 to 100. Equal s1 and s2 mean a right answer,
        // which is no confusion.
        if (day < fromDay || day > s.today || e.s1 == e.s2) continue;
        if (e.kind == JournalKind::Answer) ++pairs[{e.a, e.s1, e.s2}];
        else if (e.kind == JournalKind::DayAnswers && e.b > 0) pairs[{e.a, e.s1, e.s2}] += e.b;
    }
    for (auto& [k, count] : pairs)
        s.confusions.push_back({.level = std::get<0>(k), .asked = std::get<1>(k), .chosen = std::get<2>(k), .count = count});
    // The map yields pairs by level, asked and chosen, and the stable sort keeps that order among
    // equal counts.
    std::stable_sort(s.confusions.begin(), s.confusions.end(),
                     [](const Confusion& a, const Confusion& b) { return a.count > b.count; });

    // Minutes of the last 14 days.
    auto minutes = minutesByDay(entries);
    // A day without minutes still gets a row with 0, so the chart has no gaps.
    for (int64_t day = s.today - (kChartDays - 1); day <= s.today; ++day)
        s.days.push_back({.day = day, .minutes = minutes.count(day) ? minutes[day] : 0});
    return s;
}

namespace {

// A cell as a spreadsheet shows it: quoted when it holds a separator, a quote
// or a line break; a leading = + - @ or control byte is set off with a quote
// mark so the cell is never read as a formula.
std::string cell(std::string_view v) {
    std::string out(v);
    // Plain integers are exempt from the quote mark: "-5" stays a number, while "-" and "-a" are
    // set off.
    bool number = !out.empty() && out.find_first_not_of("-0123456789") == std::string::npos &&
                  out.find('-', 1) == std::string::npos && out != "-";
    if (!out.empty() && !number && (out[0] == '=' || out[0] == '+' || out[0] == '-' || out[0] == '@' ||
                                    static_cast<unsigned char>(out[0]) < 0x20))
        out.insert(0, "'");
    // Quoting comes after the mark is inserted, so the mark ends up inside the quotes: =a,b
    // becomes "'=a,b".
    if (out.find_first_of(",\"\r\n") != std::string::npos) {
        std::string q = "\"";
        for (char c : out) q += c == '"' ? std::string("\"\"") : std::string(1, c);
        return q + "\"";
    }
    return out;
}

const char* kindName(JournalKind k) {
    switch (k) {
        case JournalKind::Item: return "bacaan didengar";
        case JournalKind::PageOpen: return "halaman dibuka";
        case JournalKind::PageDone: return "halaman selesai";
        case JournalKind::StageOpen: return "tahap dibuka";
        case JournalKind::StageDone: return "tahap selesai";
        case JournalKind::Makhraj: return "makhraj dilihat";
        case JournalKind::Play: return "permainan";
        case JournalKind::Answer: return "jawaban";
        case JournalKind::Drive: return "safari";
        case JournalKind::Written: return "huruf ditulis";
        case JournalKind::Day: return "ringkasan hari";
        case JournalKind::DayPlays: return "ringkasan permainan";
        case JournalKind::DayAnswers: return "ringkasan jawaban";
        case JournalKind::Heard: return "pertama didengar";
        case JournalKind::Finished: return "pertama selesai";
    }
    return "";
}

}  // namespace

std::string journalCsv(std::span<const JournalEntry> entries) {
    // The column order here must match the list of values written for each row below; fields a
    // kind doesn't use stay empty, so every row has the same 13 cells.
    std::string out = "tanggal,jam,jenis,tahap,halaman,bacaan,level,skor,detik,ditanya,dipilih,jumlah,menit\r\n";
    for (const JournalEntry& e : entries) {
        std::string stage, page, item, level, score, secs, asked, chosen, count, minutes;
        auto n = [](int v) { return std::to_string(v); };
        switch (e.kind) {
            case JournalKind::Item: case JournalKind::Heard:
                stage = n(e.a), page = e.s1, item = e.s2;
                break;
            case JournalKind::PageOpen: case JournalKind::PageDone: case JournalKind::Finished:
                stage = n(e.a), page = e.s1;
                break;
            case JournalKind::StageOpen: case JournalKind::StageDone:
                stage = n(e.a);
                break;
            case JournalKind::Makhraj:
                // The stored number counts from 0 and is written counting from 1.
                page = n(e.a + 1);
                break;
            case JournalKind::Play:
                level = n(e.a), score = n(e.b), secs = n(e.c);
                break;
            case JournalKind::Answer:
                level = n(e.a), asked = e.s1, chosen = e.s2;
                break;
            case JournalKind::Drive:
                page = e.s1, secs = n(e.c);
                break;
            case JournalKind::Written:
                page = n(e.a), item = e.s1;
                break;
            case JournalKind::Day:
                minutes = n(e.a), count = n(e.b);
                break;
            case JournalKind::DayPlays:
                level = n(e.a), count = n(e.b), score = n(e.c);
                break;
            case JournalKind::DayAnswers:
                level = n(e.a), asked = e.s1, chosen = e.s2, count = n(e.b);
                break;
        }
        const int64_t day = civil::dayOf(e.minute);
        for (const std::string& v : {civil::isoDate(day), civil::clockTime(e.minute), std::string(kindName(e.kind)), stage,
                                     page, item, level, score, secs, asked, chosen, count, minutes}) {
            out += cell(v);
            out += ',';
        }
        // The comma after the last cell is overwritten, which ends the row in CR LF without an
        // extra empty column.
        out.back() = '\r';
        out += '\n';
    }
    return out;
}

}  // namespace tv
