#include "content/CueCatalogue.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "content/QuizContent.h"

namespace tv {

std::string_view cueFamilyName(CueFamily f) {
    switch (f) {
        case CueFamily::Letter: return "letter";
        case CueFamily::WordPlayer: return "word_player";
        case CueFamily::Word: return "word";
        case CueFamily::Verse: return "verse";
        case CueFamily::Prompt: return "prompt";
        case CueFamily::Ambience: return "ambience";
        case CueFamily::Chime: return "chime";
        case CueFamily::LetterName: return "letter_name";
    }
    return "?";
}

namespace {
using F = CueFamily;
// clang-format off
constexpr CueDef kCues[] = {
    // The 28 letters, each spoken with fathah.
    {"a", "أَ", F::Letter}, {"ba", "بَ", F::Letter}, {"ta", "تَ", F::Letter}, {"tsa", "ثَ", F::Letter},
    {"ja", "جَ", F::Letter}, {"ha", "حَ", F::Letter}, {"kha", "خَ", F::Letter}, {"da", "دَ", F::Letter},
    {"dza", "ذَ", F::Letter}, {"ra", "رَ", F::Letter}, {"za", "زَ", F::Letter}, {"sa", "سَ", F::Letter},
    {"sya", "شَ", F::Letter}, {"sha", "صَ", F::Letter}, {"dha", "ضَ", F::Letter}, {"tha", "طَ", F::Letter},
    {"zha", "ظَ", F::Letter}, {"aa", "عَ", F::Letter}, {"gha", "غَ", F::Letter}, {"fa", "فَ", F::Letter},
    {"qa", "قَ", F::Letter}, {"ka", "كَ", F::Letter}, {"la", "لَ", F::Letter}, {"ma", "مَ", F::Letter},
    {"na", "نَ", F::Letter}, {"wa", "وَ", F::Letter}, {"haa", "هَ", F::Letter}, {"ya", "يَ", F::Letter},
    // Non-speech.
    {"natural", "", F::Ambience},
    {"tring", "", F::Chime},
    {"lembut", "", F::Chime},  // a traced stroke undone: soft and low, never a buzz
    // Lesson words and verses are added below by the learning content.
#include "content/LessonCues.inc"
    // The letter names of the quiz prompts.
#include "content/QuizCues.inc"
    // The names of the letters the quizzes never ask for, said like theirs
    // when a letter is written (the tracing screen says "huruf_" + the letter's key).
    {"huruf_mim", "مِيمْ", F::LetterName}, {"huruf_nun", "نُونْ", F::LetterName}, {"huruf_wau", "وَاوْ", F::LetterName},
    {"huruf_haa", "هَاءْ", F::LetterName}, {"huruf_ya", "يَاءْ", F::LetterName},
};
// clang-format on
}  // namespace

std::span<const CueDef> cueCatalogue() {
    // The table above, then the words quiz levels 2 and 4 say: each
    // question's correct word under the question's prompt cue, once per cue.
    static const std::vector<CueDef> all = [] {
        std::vector<CueDef> out(std::begin(kCues), std::end(kCues));
        for (int level = 2; level <= 4; ++level)
            for (const quiz::WordQuestion& q : quiz::wordLevel(level)) {
                if (q.promptCue.empty()) continue;
                const bool known = std::any_of(out.begin(), out.end(), [&](const CueDef& c) { return c.name == q.promptCue; });
                if (!known) out.push_back({q.promptCue, quiz::correctShown(q), F::Prompt});
            }
        return out;
    }();
    return all;
}

const CueDef* findCue(std::string_view name) {
    for (const CueDef& c : cueCatalogue())
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace tv
