/*
 * Keeps the practice journal as a list of entries and, in step with it, the exact text of its
 * file, one checksummed line per entry. Loading parses the file and decides whether it may be
 * rewritten; a damaged file is first copied aside, and an unreadable or too large one blocks
 * writing. Each recorder builds an entry and hands it to append(), which stamps the time, extends
 * the text, folds old days when the text outgrows its budget and writes the whole file again.
 * Because every write carries the full text, lines from a failed write go out with the next one
 * that succeeds.
 */
#include "progress/PracticeJournal.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>

#include "progress/CivilDate.h"
#include "progress/ProgressSummary.h"

namespace tv {

namespace {

// FNV-1a over the line's text: catches a flipped byte or a line cut short.
uint32_t lineCheck(std::string_view s) {
    uint32_t h = 2166136261u;
    // The bytes are taken as unsigned: where char is signed, a byte of 0x80 or more would be
    // sign-extended and give another check for the same text.
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// A field of the line: no spaces or control bytes, "-" for empty.
std::string field(std::string_view s) {
    if (s.empty()) return "-";
    std::string out;
    for (unsigned char c : s) {
        // Escapes what would break the line's splitting or its reading back: spaces and control
        // bytes, the escape sign itself, and a lone "-", which would read as empty. "a b" becomes
        // "a%20b" and "-" becomes "%2D". Bytes from 0x80 up pass through, so UTF-8 text stays as
        // it is.
        if (c <= 0x20 || c == 0x7f || c == '%' || (c == '-' && s.size() == 1)) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    return out;
}

// The reverse of field(). Only upper-case hex digits are accepted, as field() writes them; on
// false, `out` may hold a partly decoded text.
bool unfield(std::string_view s, std::string& out) {
    out.clear();
    if (s == "-") return true;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // Both hex digits must be there: "%20" at i = 0 has size 3 and passes, while "%2" has size
        // 2 and is refused.
        if (i + 2 >= s.size()) return false;
        unsigned v = 0;
        for (int k = 1; k <= 2; ++k) {
            char c = s[i + size_t(k)];
            v <<= 4;
            if (c >= '0' && c <= '9') v |= unsigned(c - '0');
            else if (c >= 'A' && c <= 'F') v |= unsigned(c - 'A' + 10);
            else return false;
        }
        out += char(v);
        i += 2;
    }
    return true;
}

bool number(std::string_view s, int64_t& out) {
    // At most 18 characters, the sign included, so the value stays below 10^18 and the sum below
    // cannot overflow int64_t.
    if (s.empty() || s.size() > 18) return false;
    size_t i = 0;
    bool neg = s[0] == '-';
    if (neg && s.size() == 1) return false;
    if (neg) i = 1;
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = neg ? -v : v;
    return true;
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new kind missing here. A kind left out would make its lines count as damaged on loading.
bool knownKind(char k) {
    switch (JournalKind(k)) {
        case JournalKind::Item: case JournalKind::PageOpen: case JournalKind::PageDone:
        case JournalKind::StageOpen: case JournalKind::StageDone: case JournalKind::Makhraj:
        case JournalKind::Play: case JournalKind::Answer: case JournalKind::Drive: case JournalKind::Written:
        case JournalKind::Day: case JournalKind::DayPlays: case JournalKind::DayAnswers:
        case JournalKind::Heard: case JournalKind::Finished:
            return true;
    }
    return false;
}

// Kinds that foldOldDays() itself writes. It never folds them again, which is what lets its loop
// come to an end.
bool isFolded(JournalKind k) {
    return k == JournalKind::Day || k == JournalKind::DayPlays || k == JournalKind::DayAnswers ||
           k == JournalKind::Heard || k == JournalKind::Finished;
}

}  // namespace

JournalEntry journalEntry(int64_t minute, JournalKind kind, int a, int b, int c, std::string s1, std::string s2) {
    JournalEntry e;
    e.minute = minute;
    e.kind = kind;
    e.a = a;
    e.b = b;
    e.c = c;
    e.s1 = std::move(s1);
    e.s2 = std::move(s2);
    return e;
}

std::string PracticeJournal::keptAsideName(int n) {
    return n <= 1 ? std::string("kemajuan-rusak.txt") : "kemajuan-rusak-" + std::to_string(n) + ".txt";
}

// Seven fields parted by single spaces (minute, kind, a, b, c, s1, s2), then a space and eight hex
// digits of the check over everything before that space. parseJournalLine() relies on this fixed
// nine-character tail.
std::string journalLine(const JournalEntry& e) {
    std::string body = std::to_string(e.minute) + " " + char(e.kind) + " " + std::to_string(e.a) + " " +
                       std::to_string(e.b) + " " + std::to_string(e.c) + " " + field(e.s1) + " " + field(e.s2);
    char check[16];
    std::snprintf(check, sizeof check, " %08x", lineCheck(body));
    return body + check;
}

// The check is compared before anything is parsed, and `out` is assigned only once every field has
// passed, so a refused line leaves it untouched.
bool parseJournalLine(std::string_view line, JournalEntry& out) {
    if (line.size() < 10 || line.size() > 4096) return false;
    std::string_view body = line.substr(0, line.size() - 9), check = line.substr(line.size() - 8);
    if (line[line.size() - 9] != ' ') return false;
    char want[16];
    std::snprintf(want, sizeof want, "%08x", lineCheck(body));
    if (check != want) return false;
    std::string_view parts[7];
    size_t n = 0, start = 0;
    // The loop runs one step past the end so that the last field, which has no space after it, is
    // taken too. An eighth field refuses the line.
    for (size_t i = 0; i <= body.size(); ++i) {
        if (i == body.size() || body[i] == ' ') {
            if (n == 7) return false;
            parts[n++] = body.substr(start, i - start);
            start = i + 1;
        }
    }
    if (n != 7 || parts[1].size() != 1 || !knownKind(parts[1][0])) return false;
    int64_t minute = 0, a = 0, b = 0, c = 0;
    if (!number(parts[0], minute) || !number(parts[2], a) || !number(parts[3], b) || !number(parts[4], c)) return false;
    // Keeps a, b and c well inside a 32-bit int, so the narrowing casts below lose nothing.
    constexpr int64_t kLimit = 1'000'000'000;
    if (a < -kLimit || a > kLimit || b < -kLimit || b > kLimit || c < -kLimit || c > kLimit) return false;
    JournalEntry e;
    e.minute = minute;
    e.kind = JournalKind(parts[1][0]);
    e.a = int(a);
    e.b = int(b);
    e.c = int(c);
    if (!unfield(parts[5], e.s1) || !unfield(parts[6], e.s2)) return false;
    out = std::move(e);
    return true;
}

PracticeJournal::PracticeJournal(Storage& storage, Log log, Clock clock)
    : storage_(storage), log_(std::move(log)), clock_(std::move(clock)) {
    // The text holds at least the header even before load() has run. The constructor itself does
    // not read the file.
    rebuildText();
    storage_.onLateRefusalOf(kFile, [this](const LateRefusal& r) { refusedLater(r); });
}

// The registered handler captures `this`, so it is replaced by an empty one before the journal
// goes away.
PracticeJournal::~PracticeJournal() { storage_.onLateRefusalOf(kFile, {}); }

// A browser's database took a write and refused it afterwards: the file is
// back as the database holds it. The lines stay here and go with the next
// change; the log says so once, in the voice area's words.
void PracticeJournal::refusedLater(const LateRefusal& r) {
    // The write had already been reported as done, so the flag is set here after the fact, and
    // listeners are told so that they can show it.
    writeFailed_ = true;
    if (!reportedWrite_)
        log_("cannot keep " + r.name + " in " + storage_.describe() + " (" + r.reason +
             "); the journal keeps its lines and writes them with the next change");
    reportedWrite_ = true;
    if (changed) changed();
}

void PracticeJournal::load() {
    entries_.clear();
    foundBytes_.clear();
    blocked_ = false;
    keptAside_ = false;
    bool damaged = false, tooLarge = false, headerSeen = false;
    std::string pending;  // the line being read
    size_t lineNo = 0;
    auto takeLine = [&](std::string_view line) {
        ++lineNo;
        // The header counts only as the first line. Anywhere else it is parsed as an entry, fails
        // and marks the file damaged.
        if (lineNo == 1 && line == kHeader) {
            headerSeen = true;
            return;
        }
        JournalEntry e;
        if (parseJournalLine(line, e)) entries_.push_back(std::move(e));
        else damaged = true;
    };
    FileState state = storage_.readPieces(kFile, [&](std::string_view piece) {
        // Past the limit the reading stops and the file is treated as unreadable: the entries
        // gathered so far are dropped below, since rewriting from a part would lose the rest.
        if (foundBytes_.size() + piece.size() > kMaxFound) {
            tooLarge = true;
            return false;
        }
        // The raw bytes are gathered along with the entries because write() needs them for the
        // copy of a damaged file; they are dropped when no copy will be made.
        foundBytes_.append(piece);
        for (char ch : piece) {
            // A line may be split over two pieces, so `pending` carries its start from one call to
            // the next.
            if (ch == '\n') {
                takeLine(pending);
                pending.clear();
            } else {
                pending += ch;
            }
        }
        return true;
    });
    if (!pending.empty()) takeLine(pending);  // a last line without its end: kept only when whole
    // No header, or a last line without its end (a write cut short by a
    // storage that is not atomic): damaged, though every whole line is kept.
    if (state == FileState::Read && (!headerSeen || !pending.empty())) damaged = true;
    const std::string where = std::string(kFile) + " in " + storage_.describe();
    if (state == FileState::Missing) {
        found_ = Found::Missing;
        foundBytes_.clear();
    } else if (state == FileState::Unreadable || tooLarge) {
        found_ = Found::Unreadable;
        // With this set, write() refuses everything, so the file stays as it is until a later
        // load() finds it readable.
        blocked_ = true;
        entries_.clear();
        foundBytes_.clear();
        log_("cannot read " + where + (tooLarge ? " (too large)" : "") + "; it is left as it is and nothing is noted");
    } else if (damaged) {
        found_ = Found::Damaged;
        log_("damaged lines in " + where + "; " + std::to_string(entries_.size()) +
             " kept, the file as found is kept aside before it is rewritten");
    } else {
        found_ = Found::Whole;
        foundBytes_.clear();
    }
    rebuildText();
}

// Restores the rule that text_ is the header plus one line per entry. It is needed after any
// change to entries_ other than adding at the end, which append() handles by itself.
void PracticeJournal::rebuildText() {
    text_ = kHeader;
    text_ += '\n';
    for (const JournalEntry& e : entries_) {
        text_ += journalLine(e);
        text_ += '\n';
    }
}

bool PracticeJournal::persist() {
    writeFailed_ = !write();
    return !writeFailed_;
}

bool PracticeJournal::write() {
    if (blocked_) return false;
    if (found_ == Found::Damaged && !keptAside_) {
        // Never over a damaged file blindly: the file as found is kept first,
        // and while that cannot be done the journal is not written either.
        // An earlier copy is never written over: the first free name of
        // kemajuan-rusak.txt, kemajuan-rusak-2.txt .. -9.txt, or the one that holds these bytes.
        bool kept = false;
        for (int n = 1; n <= 9 && !kept; ++n) {
            const std::string name = keptAsideName(n);
            // A name already taken counts as success only if it holds these same bytes, so loading
            // the same damaged file again does not add another copy. If the first name holds other
            // bytes and the second is free, the copy goes to "kemajuan-rusak-2.txt".
            if (storage_.exists(name)) {
                kept = storage_.read(name) == foundBytes_;
                continue;
            }
            kept = storage_.write(name, foundBytes_);
            // A failed write ends the search, as only names already taken are a reason to try the
            // next. When all nine hold other bytes, `kept` stays false as well and the journal is
            // not written.
            if (!kept) break;
        }
        if (!kept) {
            if (!reportedWrite_) log_(std::string("cannot keep the damaged ") + kFile + " aside in " +
                                      storage_.describe() + "; it is left as it was found");
            reportedWrite_ = true;
            return false;
        }
        // From here on the journal may replace the damaged file, and later writes skip the
        // copying.
        keptAside_ = true;
        foundBytes_.clear();
    }
    if (storage_.write(kFile, text_)) return true;
    if (!reportedWrite_) log_(std::string("cannot write ") + kFile + " in " + storage_.describe());
    reportedWrite_ = true;
    return false;
}

void PracticeJournal::append(JournalEntry e) {
    // The time is set here, which is why the recorders below pass 0 as the minute.
    e.minute = clock_();
    entries_.push_back(std::move(e));
    text_ += journalLine(entries_.back());
    text_ += '\n';
    if (text_.size() > kBudget) foldOldDays();
    // The result is not needed here: after a failure the entry stays in entries_ and text_, and
    // writeFailed_ holds the outcome.
    persist();
    if (changed) changed();
}

bool PracticeJournal::clear() {
    // The old entries are held until the emptied journal is written. If that fails or writing is
    // blocked, they are put back and the text rebuilt, so memory does not claim a clearing the
    // file never got.
    std::vector<JournalEntry> before = std::move(entries_);
    entries_.clear();
    rebuildText();
    if (!blocked_ && persist()) {
        if (changed) changed();
        return true;
    }
    entries_ = std::move(before);
    rebuildText();
    return false;
}

// The oldest days, one whole day at a time, become a few lines each: the day's
// minutes, its plays per level with the best, its answers as pairs with their
// count, and the first hearing of each item and finishing of each page.
void PracticeJournal::foldOldDays() {
    const int64_t today = civil::dayOf(clock_());
    // Filled from lines folded earlier, so an item heard or a page finished on several folded days
    // gets its line only for the first of them.
    std::set<std::tuple<std::string, std::string>> heard, finished;
    for (const JournalEntry& e : entries_) {
        if (e.kind == JournalKind::Heard) heard.insert({e.s1, e.s2});
        if (e.kind == JournalKind::Finished) finished.insert({e.s1, ""});
    }
    while (text_.size() > kFoldTarget) {
        int64_t oldest = INT64_MAX;
        for (const JournalEntry& e : entries_)
            if (!isFolded(e.kind)) oldest = std::min(oldest, civil::dayOf(e.minute));
        // Nothing is left to fold, so the text may stay above the target.
        if (oldest == INT64_MAX) break;
        // Today is the oldest only when no earlier day is left: a day of
        // endless tapping folds its own lines too.
        std::vector<JournalEntry> raw, kept;
        // Splits the entries into the day's own unfolded lines and all others; `kept` keeps their
        // order. The entries are moved, so entries_ is not usable until it is replaced below.
        for (JournalEntry& e : entries_) {
            if (!isFolded(e.kind) && civil::dayOf(e.minute) == oldest) raw.push_back(std::move(e));
            else kept.push_back(std::move(e));
        }
        // The day's first minute stands for the whole day: day 2 gives 2880, and dayOf(2880) is 2
        // again.
        const int64_t first = oldest * civil::kMinutesPerDay;
        JournalEntry day = journalEntry(first, JournalKind::Day, 0, 0, 0, {}, {});
        auto minutes = minutesByDay(raw);
        day.a = minutes.count(oldest) ? minutes[oldest] : 0;
        std::map<int, std::pair<int, int>> plays;  // level: plays, best
        std::map<std::tuple<int, std::string, std::string>, int> answers;
        std::vector<JournalEntry> firsts;
        for (const JournalEntry& e : raw) {
            switch (e.kind) {
                case JournalKind::Item:
                    // In a Day line, a holds the minutes, b the items heard and c the plays.
                    ++day.b;
                    if (heard.insert({e.s1, e.s2}).second)
                        firsts.push_back(journalEntry(e.minute, JournalKind::Heard, e.a, 0, 0, e.s1, e.s2));
                    break;
                case JournalKind::PageDone:
                    if (finished.insert({e.s1, ""}).second)
                        firsts.push_back(journalEntry(e.minute, JournalKind::Finished, e.a, 0, 0, e.s1, {}));
                    break;
                case JournalKind::Play: {
                    ++day.c;
                    // A new level starts with no plays and this score as its best. Scores 40, 70
                    // and 55 go from (1, 40) to (2, 70) to (3, 70).
                    auto [it, fresh] = plays.try_emplace(e.a, 0, e.b);
                    ++it->second.first;
                    it->second.second = std::max(it->second.second, e.b);
                    (void)fresh;
                    break;
                }
                case JournalKind::Answer:
                    // Counted per level and pair of asked and chosen. Pairs where both are equal
                    // are skipped when the lines are written.
                    ++answers[{e.a, e.s1, e.s2}];
                    break;
                // Other kinds, such as opened pages or drives, get no folded line of their own;
                // they can only count towards the day's minutes taken above.
                default:
                    break;
            }
        }
        std::vector<JournalEntry> folded{day};
        for (auto& [level, pb] : plays)
            folded.push_back(journalEntry(first, JournalKind::DayPlays, level, pb.first, pb.second, {}, {}));
        for (auto& [key, count] : answers) {
            if (std::get<1>(key) == std::get<2>(key)) continue;  // a right answer confuses nothing
            folded.push_back(journalEntry(first, JournalKind::DayAnswers, std::get<0>(key), count, 0, std::get<1>(key), std::get<2>(key)));
        }
        folded.insert(folded.end(), firsts.begin(), firsts.end());
        // Folded lines stand before every line of a later day, in day order.
        size_t at = 0;
        while (at < kept.size() && civil::dayOf(kept[at].minute) <= oldest) ++at;
        // The position follows earlier folded lines of the same day too. Today can be folded,
        // noted into and folded again, so a day may have several Day lines.
        kept.insert(kept.begin() + long(at), folded.begin(), folded.end());
        entries_ = std::move(kept);
        rebuildText();
        // Today is the last day folded here, even if the text is still above the target; entries
        // dated after today by a clock since set back stay as they are.
        if (oldest == today) break;
    }
}

// The stage goes in a, the page in s1 and the item in s2; folding uses page and item together to
// tell a first hearing.
void PracticeJournal::itemHeard(int stage, std::string_view page, std::string_view item) {
    append(journalEntry(0, JournalKind::Item, stage, 0, 0, std::string(page), std::string(item)));
}
void PracticeJournal::pageOpened(int stage, std::string_view page) {
    append(journalEntry(0, JournalKind::PageOpen, stage, 0, 0, std::string(page), {}));
}
void PracticeJournal::pageDone(int stage, std::string_view page) {
    append(journalEntry(0, JournalKind::PageDone, stage, 0, 0, std::string(page), {}));
}
void PracticeJournal::stageOpened(int stage) { append(journalEntry(0, JournalKind::StageOpen, stage, 0, 0, {}, {})); }
void PracticeJournal::stageDone(int stage) { append(journalEntry(0, JournalKind::StageDone, stage, 0, 0, {}, {})); }
void PracticeJournal::letterWritten(int index, std::string_view key) {
    append(journalEntry(0, JournalKind::Written, index, 0, 0, std::string(key), {}));
}
void PracticeJournal::makhrajSeen(int index) { append(journalEntry(0, JournalKind::Makhraj, index, 0, 0, {}, {})); }
// The score goes in b, where folding looks for the best, and the seconds in c.
void PracticeJournal::played(int level, int score, int seconds) {
    append(journalEntry(0, JournalKind::Play, level, score, seconds, {}, {}));
}
// A right answer is one where asked and chosen are the same text; no separate flag is stored.
void PracticeJournal::answered(int level, std::string_view asked, std::string_view chosen) {
    append(journalEntry(0, JournalKind::Answer, level, 0, 0, std::string(asked), std::string(chosen)));
}
// The seconds go in c, as for a play, while a and b stay 0.
void PracticeJournal::droveSafari(std::string_view drive, int seconds) {
    append(journalEntry(0, JournalKind::Drive, 0, 0, seconds, std::string(drive), {}));
}

}  // namespace tv
