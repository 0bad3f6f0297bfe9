/*
 * Turns the Indonesian Latin spellings held in the content tables into those of another scheme,
 * and finds the way from a spelling already on screen to its counterpart. captionIn and
 * letterNameIn take the scheme as an argument; the shown functions fill in the scheme of the
 * current language, read at each call, so a language change takes effect the next time they are
 * asked. latinIn searches rows built with the same conversions, so it recognises just the texts
 * that everyLatin gathers. Latin from a further content table has to be added there too, or
 * latinIn will not find it.
 */
#include "content/ShownLatin.h"

#include <map>
#include <utility>
#include <vector>

#include "content/CueCatalogue.h"
#include "content/LessonPages.h"
#include "content/QuizContent.h"
#include "content/SafariContent.h"
#include "content/WordGameContent.h"

namespace tv {

namespace {

using translit::Scheme;

// The letters' names for English-speaking children, alif to ya: the names
// such children's books use, with the heavy and deep letters dotted as the
// captions spell them, so that no two names are alike.
struct EnglishName {
    std::string_view letter, name;
};
constexpr EnglishName kEnglishNames[] = {
    {"ا", "Alif"},  {"ب", "Ba"},   {"ت", "Ta"},    {"ث", "Tha"},  {"ج", "Jim"},  {"ح", "Ḥa"},   {"خ", "Kha"},
    {"د", "Dal"},   {"ذ", "Dhal"}, {"ر", "Ra"},    {"ز", "Zay"},  {"س", "Sin"},  {"ش", "Shin"}, {"ص", "Ṣad"},
    {"ض", "Ḍad"},   {"ط", "Ṭa"},   {"ظ", "Ẓa"},    {"ع", "`Ain"}, {"غ", "Ghain"}, {"ف", "Fa"},  {"ق", "Qaf"},
    {"ك", "Kaf"},   {"ل", "Lam"},  {"م", "Mim"},   {"ن", "Nun"},  {"و", "Waw"},  {"ه", "Ha"},   {"ي", "Ya"},
};

// Compares the letter's bytes exactly, so a letter carrying a vowel mark, or a form outside the
// table such as ta marbuta, gives an empty view.
std::string_view englishName(std::string_view letter) {
    for (const EnglishName& n : kEnglishNames)
        if (n.letter == letter) return n.name;
    return {};
}

}  // namespace

std::string letterNameIn(std::string_view letter, std::string_view indonesianName, Scheme scheme) {
    if (scheme == Scheme::Indonesian) return std::string(indonesianName);
    // A letter without an English name keeps its Indonesian one, so the result is not blank
    // because of a gap in the table.
    std::string_view en = englishName(letter);
    return std::string(en.empty() ? indonesianName : en);
}

std::string captionIn(const LessonItemDef& item, Scheme scheme) {
    if (scheme == Scheme::Indonesian) return std::string(item.caption);
    // A caption that is just the generated syllables is generated again in the new scheme. A
    // caption written by hand differs from that, and only its consonants are exchanged, which
    // keeps its own hyphens and vowels.
    if (item.caption == translit::syllableCaption(item.arabic)) return translit::syllableCaption(item.arabic, scheme);
    return translit::respell(item.caption, item.arabic, scheme);
}

namespace {

// Every Latin text the tables show, in every scheme, one row per text.
const std::vector<std::map<Scheme, std::string>>& everyLatin() {
    // Built at the first call and kept. It holds the spellings of both schemes side by side, so a
    // change of language does not make it stale.
    static const std::vector<std::map<Scheme, std::string>> rows = [] {
        std::vector<std::map<Scheme, std::string>> out;
        auto add = [&](auto make) {
            std::map<Scheme, std::string> row;
            // latinIn reads a row with at(), which throws for a missing scheme, so a new scheme
            // has to be listed here as well.
            for (Scheme s : {Scheme::Indonesian, Scheme::English}) row[s] = make(s);
            out.push_back(std::move(row));
        };
        for (const LessonItemDef& it : lessonItems()) add([&](Scheme s) { return captionIn(it, s); });
        for (const LetterDef& l : letters()) add([&](Scheme s) { return letterNameIn(l.arabic, l.name, s); });
        for (const quiz::LetterQuestion& q : quiz::level1())
            add([&](Scheme s) { return letterNameIn(q.correct, q.letterName, s); });
        for (const WordPageDef& p : wordPages()) add([&](Scheme s) { return translit::respell(p.reading, p.hint, s); });
        for (const LetterSign& s : letterSigns()) add([&](Scheme sc) { return letterNameIn(s.letter, s.name, sc); });
        for (const FathahSign& s : fathahSigns())
            if (const CueDef* cue = findCue(s.cue))
                add([&](Scheme sc) { return translit::respell(s.cue, cue->arabic, sc); });
        for (int level : {2, 3, 4})
            for (const quiz::WordQuestion& q : quiz::wordLevel(level)) {
                // respell needs the Arabic behind a reading. With an Arabic prompt, the choices
                // are the readings and all of them, wrong ones included, are matched against the
                // prompt; otherwise the prompt is the reading and the correct button holds the
                // Arabic.
                const std::string arabic = q.promptArabic ? q.prompt : quiz::correctShown(q);
                if (!q.promptArabic) add([&](Scheme s) { return translit::respell(q.prompt, arabic, s); });
                else
                    for (const quiz::Choice& c : q.choices)
                        add([&](Scheme s) { return translit::respell(c.shown, arabic, s); });
            }
        return out;
    }();
    return rows;
}

}  // namespace

translit::Scheme currentScheme() { return texts::language().scheme; }

std::string shownCaption(const LessonItemDef& item) { return captionIn(item, currentScheme()); }

std::string shownLetterName(std::string_view letter, std::string_view indonesianName) {
    return letterNameIn(letter, indonesianName, currentScheme());
}

std::string shownReading(std::string_view latin, std::string_view arabic) {
    return translit::respell(latin, arabic, currentScheme());
}

std::optional<std::string> latinIn(std::string_view shown, Scheme from, Scheme to) {
    if (from == to || shown.empty()) return std::nullopt;
    // The first matching row wins: where two rows look alike in `from` but differ in `to`, the
    // order of the loops in everyLatin decides.
    for (const auto& row : everyLatin())
        if (row.at(from) == shown) return row.at(to);
    return std::nullopt;
}

}  // namespace tv
