/*
 * Builds the table of cues a grown-up can record, once per language, and answers lookups from it.
 * build() gathers the quiz captions first, then walks the stages, the quizzes and the letter
 * signs; addPage turns a page's cue names into rows and cuts them into sections. Rows are shared:
 * a cue met on several pages is resolved once, and its copies carry the same caption. A cue absent
 * from the catalogue, or there without Arabic, gets no row, so it appears in no group and
 * recordable() refuses it.
 */
#include "voice/VoiceCues.h"

#include <algorithm>
#include <map>

#include "content/CueCatalogue.h"
#include "content/LessonContent.h"
#include "content/LessonPages.h"
#include "content/QuizContent.h"
#include "content/SafariContent.h"
#include "content/ShownLatin.h"
#include "content/Texts.h"

namespace tv::voice {

namespace {

// The keys of rows view the catalogue's names rather than copying them, so they rely on those
// names staying in place.
struct Built {
    std::vector<CueGroup> groups;
    std::vector<CueSection> sections;
    std::map<std::string_view, CueRow> rows;
};

// The reading shown for a cue: the caption of an item that speaks it alone,
// else the letter's name (alif), else the cue's own name.
std::string captionOf(std::string_view cue) {
    // An SN item speaks two cues, so its caption does not belong to cue1 alone.
    for (const LessonItemDef& it : lessonItems())
        if (it.voice != VoiceKind::SN && it.cue1 == cue) return shownCaption(it);
    for (const LetterDef& l : letters())
        if (l.cue == cue) return shownLetterName(l.arabic, l.name);
    return std::string(cue);
}

Built build() {
    Built b;
    // Captions of the quiz prompts: what the question shows beside the voice.
    std::map<std::string_view, std::string> quizCaptions;
    // emplace keeps the first caption given for a cue, so level 1 wins over level 2, and level 2
    // over level 4.
    for (const quiz::LetterQuestion& q : quiz::level1())
        quizCaptions.emplace(q.promptCue, shownLetterName(q.correct, q.letterName));
    for (int level : {2, 4})
        for (const quiz::WordQuestion& q : quiz::wordLevel(level))
            if (!q.promptCue.empty())
                quizCaptions.emplace(q.promptCue, q.promptArabic ? q.promptCue.substr(5)
                                                                 : shownReading(q.prompt, quiz::correctShown(q)));
    // Returns a pointer into b.rows, or null for a cue that cannot be recorded. Map nodes do not
    // move, so the pointer holds while later cues are added.
    auto row = [&](std::string_view cue) -> const CueRow* {
        auto it = b.rows.find(cue);
        if (it != b.rows.end()) return &it->second;
        const CueDef* def = findCue(cue);
        if (!def || def->arabic.empty()) return nullptr;
        // The quiz caption wins wherever the cue shows, lesson pages included, because the row is
        // made only once; hence the captions are gathered before any page.
        auto quiz = quizCaptions.find(cue);
        CueRow r{def->name, def->arabic, quiz != quizCaptions.end() ? quiz->second : captionOf(cue),
                 def->family == CueFamily::Verse || def->stage >= 5};
        return &b.rows.emplace(def->name, r).first->second;
    };
    // A page's cues, split into screenfuls; the group collects them once each.
    auto addPage = [&](size_t group, const std::string& title, const std::vector<std::string_view>& cues) {
        std::vector<CueRow> rows;
        for (std::string_view c : cues) {
            const CueRow* r = row(c);
            // Repeats are dropped within the page here and within the group below, so a cue can
            // sit in two sections of a group yet stand once in its cue list.
            if (!r || std::any_of(rows.begin(), rows.end(), [&](const CueRow& x) { return x.cue == r->cue; }))
                continue;
            rows.push_back(*r);
            auto& all = b.groups[group].cues;
            if (std::find(all.begin(), all.end(), r->cue) == all.end()) all.push_back(r->cue);
        }
        // Rounds up: 9 rows give (9 + 3) / 4 = 3 parts, of 4, 4 and 1 rows. No rows give no
        // section.
        const int parts = int((rows.size() + kRowsPerSection - 1) / kRowsPerSection);
        for (int p = 0; p < parts; ++p) {
            CueSection s;
            s.group = group;
            s.title = title;
            s.part = p + 1;
            s.parts = parts;
            auto from = rows.begin() + long(size_t(p) * kRowsPerSection);
            s.rows.assign(from, from + long(std::min(kRowsPerSection, size_t(rows.end() - from))));
            b.sections.push_back(std::move(s));
        }
    };
    for (int stage = 1; stage <= 6; ++stage) {
        // firstSection is the number of sections so far, so the group must be pushed before its
        // pages are added.
        b.groups.push_back({trf("voice.stage", {std::to_string(stage)}), {}, b.sections.size()});
        const size_t g = b.groups.size() - 1;
        if (stage == 1) {
            std::vector<std::string_view> cues;
            for (const LetterDef& l : letters()) cues.push_back(l.cue);
            addPage(g, tr("voice.letters"), cues);
        }
        std::vector<const LessonPageDef*> pages;
        for (const LessonPageDef& p : lessonPages())
            if (p.stage == stage) pages.push_back(&p);
        int n = 0;
        for (const LessonPageDef* p : pages) {
            std::vector<std::string_view> cues;
            for (const LessonItemDef& it : lessonItems())
                if (it.page == p->label) {
                    cues.push_back(it.cue1);
                    if (it.voice == VoiceKind::SN) cues.push_back(it.cue2);
                }
            // Skipped before n goes up, so the page numbers in the titles stay consecutive.
            if (cues.empty()) continue;
            addPage(g, trf("voice.page", {std::to_string(++n)}), cues);
        }
    }
    // The quizzes: level 1 says letter names, levels 2 and 4 the word to find.
    b.groups.push_back({tr("voice.quiz"), {}, b.sections.size()});
    std::vector<std::string_view> names;
    for (const quiz::LetterQuestion& q : quiz::level1()) names.push_back(q.promptCue);
    addPage(b.groups.size() - 1, trf("voice.level", {"1"}), names);
    for (int level : {2, 4}) {
        std::vector<std::string_view> words;
        for (const quiz::WordQuestion& q : quiz::wordLevel(level))
            if (!q.promptCue.empty()) words.push_back(q.promptCue);
        addPage(b.groups.size() - 1, trf("voice.level", {std::to_string(level)}), words);
    }
    b.groups.push_back({tr("voice.safari"), {}, b.sections.size()});
    std::vector<std::string_view> signs;
    for (const LetterSign& s : letterSigns()) signs.push_back(s.cue);
    addPage(b.groups.size() - 1, tr("voice.letter_signs"), signs);
    return b;
}

// Built once for each language: the titles and readings are in its words.
const Built& built() {
    // Entries are never removed, so references handed out for one language stay valid after a
    // switch to another.
    static std::map<const LanguageDef*, Built> byLanguage;
    const LanguageDef* l = &texts::language();
    auto it = byLanguage.find(l);
    if (it == byLanguage.end()) it = byLanguage.emplace(l, build()).first;
    return it->second;
}

}  // namespace

const std::vector<CueGroup>& cueGroups() { return built().groups; }
const std::vector<CueSection>& cueSections() { return built().sections; }

bool recordable(std::string_view cue) { return built().rows.count(cue) != 0; }

// The pointer leads into the current language's table; after a language switch, only a new call
// finds the new caption.
const CueRow* findRow(std::string_view cue) {
    auto it = built().rows.find(cue);
    return it == built().rows.end() ? nullptr : &it->second;
}

}  // namespace tv::voice
