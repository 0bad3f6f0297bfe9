/*
 * Holds the questions of the four quiz levels as constant rows and turns them into the question
 * lists that callers read. Level 1 rows are copied field by field into LetterQuestion and name
 * their own successors, so they form a graph. Levels 2 to 4 all become WordQuestion: level 2 from
 * button names written out in full, levels 3 and 4 from position letters that positional()
 * expands. Each list is built on the first call of its accessor and shared by reference
 * afterwards. wordLevel() picks a word list by number, and drawLabels() goes through it. An empty
 * label marks a level's first question.
 */
#include "content/QuizContent.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "content/Texts.h"
#include "content/Transliteration.h"

namespace tv::quiz {

namespace {

// One level 1 question as written: its handlers, the animation and what may
// follow it, the prompt and the letters shown.
struct LetterRow {
    std::string_view label;                  // empty for the first question, reached from the level start
    // Handlers are written out because their names follow no single pattern: the first question
    // has "kesalah1a" and "kesalah2a", while a2 has "kesalah2aa" and "kesalah2aaa".
    std::string_view correct;                // handler of btn_benar
    std::array<std::string_view, 2> wrong;   // handlers of btn_salah1 and btn_salah2
    std::string_view feedback;               // the correct-answer animation
    // Each entry is the label of another row, so renaming a label means changing the rows that
    // lead to it. A row with one successor leaves the second entry empty, and level1() drops it.
    // Every row has at least one, and the paths lead back to a2 or a3 (a20, a21, a22, then a2 or
    // a3), so the graph has no last question.
    std::array<std::string_view, 2> next;    // drawn with equal chance; one alone is played on into
    // Also names the prompt's sound cue through translit::cueName, so a new spelling here can ask
    // for a different cue.
    std::string_view name;                   // the letter's name in Latin letters
    std::string_view letter;                 // the letter (isolated form)
    // Both must differ from `letter` and from each other, or two tiles would show the same letter
    // and only one of them would count as correct.
    std::array<std::string_view, 2> alike;   // letters that look or sound like it
    // 0 to 2, since the correct tile shares the screen with two wrong ones.
    int slot;                                // where the correct tile stands, so that it moves about
};

// Every question asks for one letter among two that look or sound like it.
// clang-format off
constexpr LetterRow kLevel1[] = {
    {.label = "", .correct = "kebenar1", .wrong = {"kesalah1a", "kesalah2a"}, .feedback = "a1hasil", .next = {"a2", "a3"},
     .name = "alif", .letter = "ا", .alike = {"ل", "د"}, .slot = 1},
    {.label = "a2", .correct = "kebenar2a", .wrong = {"kesalah2aa", "kesalah2aaa"}, .feedback = "a2hasil", .next = {"a4", "a5"},
     .name = "ba", .letter = "ب", .alike = {"ت", "ث"}, .slot = 0},
    {.label = "a3", .correct = "kebenar3a", .wrong = {"kesalah3aa", "kesalah3aaa"}, .feedback = "a3hasil", .next = {"a6", "a7"},
     .name = "ta", .letter = "ت", .alike = {"ب", "ث"}, .slot = 2},
    {.label = "a4", .correct = "kebenar4a", .wrong = {"kesalah4aa", "kesalah4aaa"}, .feedback = "a4hasil", .next = {"a8", "a9"},
     .name = "tsa", .letter = "ث", .alike = {"ت", "ن"}, .slot = 1},
    {.label = "a5", .correct = "kebenar5a", .wrong = {"kesalah5aa", "kesalah5aaa"}, .feedback = "a5hasil", .next = {"a10", "a11"},
     .name = "jim", .letter = "ج", .alike = {"ح", "خ"}, .slot = 2},
    {.label = "a6", .correct = "kebenar6a", .wrong = {"kesalah6aa", "kesalah6aaa"}, .feedback = "a6hasil", .next = {"a12", "a13"},
     .name = "ha", .letter = "ح", .alike = {"ج", "خ"}, .slot = 0},
    {.label = "a7", .correct = "kebenar7a", .wrong = {"kesalah7aa", "kesalah7aaa"}, .feedback = "a7hasil", .next = {"a14", "a15"},
     .name = "kha", .letter = "خ", .alike = {"ح", "ج"}, .slot = 1},
    {.label = "a8", .correct = "kebenar8a", .wrong = {"kesalah8aa", "kesalah8aaa"}, .feedback = "a8hasil", .next = {"a16", "a17"},
     .name = "dal", .letter = "د", .alike = {"ذ", "ر"}, .slot = 2},
    {.label = "a9", .correct = "kebenar9a", .wrong = {"kesalah9aa", "kesalah9aaa"}, .feedback = "a9hasil", .next = {"a18", "a19"},
     .name = "dzal", .letter = "ذ", .alike = {"د", "ز"}, .slot = 0},
    {.label = "a10", .correct = "kebenar10a", .wrong = {"kesalah10aa", "kesalah10aaa"}, .feedback = "a10hasil", .next = {"a20", "a21"},
     .name = "ra", .letter = "ر", .alike = {"ز", "و"}, .slot = 0},
    {.label = "a11", .correct = "kebenar11a", .wrong = {"kesalah11aa", "kesalah11aaa"}, .feedback = "a11hasil", .next = {"a12"},
     .name = "zai", .letter = "ز", .alike = {"ر", "ذ"}, .slot = 2},
    {.label = "a12", .correct = "kebenar12a", .wrong = {"kesalah12aa", "kesalah12aaa"}, .feedback = "a12hasil", .next = {"a21", "a24"},
     .name = "sin", .letter = "س", .alike = {"ش", "ص"}, .slot = 1},
    {.label = "a13", .correct = "kebenar13a", .wrong = {"kesalah13aa", "kesalah13aaa"}, .feedback = "a13hasil", .next = {"a16", "a17"},
     .name = "syin", .letter = "ش", .alike = {"س", "ث"}, .slot = 0},
    {.label = "a14", .correct = "kebenar14a", .wrong = {"kesalah14aa", "kesalah14aaa"}, .feedback = "a14hasil", .next = {"a18", "a19"},
     .name = "shad", .letter = "ص", .alike = {"ض", "س"}, .slot = 2},
    {.label = "a15", .correct = "kebenar15a", .wrong = {"kesalah15aa", "kesalah15aaa"}, .feedback = "a15hasil", .next = {"a20", "a21"},
     .name = "dhad", .letter = "ض", .alike = {"ص", "ظ"}, .slot = 1},
    {.label = "a16", .correct = "kebenar16a", .wrong = {"kesalah16aa", "kesalah16aaa"}, .feedback = "a16hasil", .next = {"a17"},
     .name = "tha", .letter = "ط", .alike = {"ظ", "ض"}, .slot = 1},
    {.label = "a17", .correct = "kebenar17a", .wrong = {"kesalah17aa", "kesalah17aaa"}, .feedback = "a17hasil", .next = {"a2", "a3"},
     .name = "zha", .letter = "ظ", .alike = {"ط", "ز"}, .slot = 0},
    {.label = "a18", .correct = "kebenar18a", .wrong = {"kesalah18aa", "kesalah18aaa"}, .feedback = "a18hasil", .next = {"a19"},
     .name = "'ain", .letter = "ع", .alike = {"غ", "ح"}, .slot = 2},
    {.label = "a19", .correct = "kebenar19a", .wrong = {"kesalah19aa", "kesalah19aaa"}, .feedback = "a19hasil", .next = {"a20"},
     .name = "ghain", .letter = "غ", .alike = {"ع", "خ"}, .slot = 2},
    {.label = "a20", .correct = "kebenar20a", .wrong = {"kesalah20aa", "kesalah20aaa"}, .feedback = "a20hasil", .next = {"a21"},
     .name = "fa", .letter = "ف", .alike = {"ق", "ث"}, .slot = 0},
    {.label = "a21", .correct = "kebenar21a", .wrong = {"kesalah21aa", "kesalah21aaa"}, .feedback = "a21hasil", .next = {"a22"},
     .name = "qaf", .letter = "ق", .alike = {"ف", "ك"}, .slot = 1},
    {.label = "a22", .correct = "kebenar22a", .wrong = {"kesalah22aa", "kesalah22aaa"}, .feedback = "a22hasil", .next = {"a2", "a3"},
     .name = "kaf", .letter = "ك", .alike = {"ق", "ل"}, .slot = 0},
    {.label = "a24", .correct = "kebenar24a", .wrong = {"kesalah24aa", "kesalah24aaa"}, .feedback = "a24hasil", .next = {"a2", "a3"},
     .name = "lam", .letter = "ل", .alike = {"ك", "ن"}, .slot = 2},
};
// clang-format on

}  // namespace

// The static table is filled by a lambda on the first call; the language guarantees that this
// happens once, even with several threads. The reference stays valid until the program's statics
// are destroyed, so callers need not copy the list.
const std::vector<LetterQuestion>& level1() {
    static const std::vector<LetterQuestion> table = [] {
        std::vector<LetterQuestion> out;
        for (const LetterRow& r : kLevel1) {
            // Designated initializers have to follow the order in which LetterQuestion declares
            // its members; reordering the struct means reordering this list too. The views are
            // copied into strings, so a question doesn't point back into the row.
            LetterQuestion q{.label = std::string(r.label),
                             .correctHandler = std::string(r.correct),
                             .wrongHandler1 = std::string(r.wrong[0]),
                             .wrongHandler2 = std::string(r.wrong[1]),
                             .feedbackLabel = std::string(r.feedback),
                             .successors = {},
                             .letterName = std::string(r.name),
                             .correct = std::string(r.letter),
                             .wrong1 = std::string(r.alike[0]),
                             .wrong2 = std::string(r.alike[1]),
                             .correctSlot = r.slot,
                             .promptCue = "huruf_" + translit::cueName(r.name)};
            // Drops the empty filler of rows with one successor: a11 ends up with just "a12",
            // while a10 keeps "a20" and "a21". Without the test a draw could land on the empty
            // label, which stands for the first question.
            for (std::string_view n : r.next)
                if (!n.empty()) q.successors.emplace_back(n);
            out.push_back(std::move(q));
        }
        return out;
    }();
    return table;
}

namespace {

// The cue that says a level 2 or 4 question's word, named after its reading.
std::string wordPromptCue(std::string_view reading) { return "kata_" + translit::cueName(reading); }

// A level 2 button as written: its name and the word it shows.
struct ChoiceRow {
    std::string_view button, shown;
};

// Level 2: the reading is shown, the child picks the Arabic word.
struct ReadingRow {
    // The filled labels run from "latihan2b" to "latihan2t" without a gap.
    std::string_view label;  // empty for the first question
    // Serves as the prompt and as the source of the cue's name. Two questions may share a reading,
    // as latihan2d and latihan2j do with "qaki"; they then share the cue as well.
    std::string_view reading;
    ChoiceRow correct;
    // This order is used twice: as the order of the wrong handlers, and as the order in which the
    // words fill the screen positions that `at` leaves free.
    std::array<ChoiceRow, 3> wrong;  // in handler order
    int at;                          // the correct word's screen position 0..3; the wrong ones fill the rest in order
};

// clang-format off
constexpr ReadingRow kLevel2[] = {
    {.label = "", .reading = "abi", .correct = {"btn_abia", "أَبِ"},
     .wrong = {{{"btn_abaa", "أَبَ"}, {"btn_baaa", "بَا"}, {"btn_abua", "أَبُ"}}}, .at = 1},
    {.label = "latihan2b", .reading = "bata", .correct = {"btn_btab", "بَتَ"},
     .wrong = {{{"btn_btib", "بَتِ"}, {"btn_bbb", "بَبَ"}, {"btn_bab", "بَ"}}}, .at = 3},
    {.label = "latihan2c", .reading = "bibi", .correct = {"btn_bbic", "بِبِ"},
     .wrong = {{{"btn_btuc", "بَتُ"}, {"btn_btac", "بَتَ"}, {"btn_ibuc", "إِبُ"}}}, .at = 0},
    {.label = "latihan2d", .reading = "qaki", .correct = {"btn_qkid", "قَكِ"},
     .wrong = {{{"btn_qqid", "قَقِ"}, {"btn_kkid", "كَكِ"}, {"btn_kqid", "كَقِ"}}}, .at = 2},
    {.label = "latihan2e", .reading = "syasi", .correct = {"btn_sysie", "شَسِ"},
     .wrong = {{{"btn_sysyie", "شَشِ"}, {"btn_ssie", "سَسِ"}, {"btn_tssie", "ثَسِ"}}}, .at = 1},
    {.label = "latihan2f", .reading = "baa", .correct = {"btn_baf", "بَا"},
     .wrong = {{{"btn_kkif", "كَكِ"}, {"btn_tbaf", "تَبَ"}, {"btn_btuf", "بَتُ"}}}, .at = 0},
    {.label = "latihan2g", .reading = "thafa", .correct = {"btn_thafag", "طَفَ"},
     .wrong = {{{"btn_yayag", "يَيَ"}, {"btn_bibig", "بِبِ"}, {"btn_baag", "بَا"}}}, .at = 3},
    {.label = "latihan2h", .reading = "tsusi", .correct = {"btn_tsusih", "ثُسِ"},
     .wrong = {{{"btn_warah", "وَرَ"}, {"btn_batuh", "بَتُ"}, {"btn_kaqih", "كَقِ"}}}, .at = 2},
    {.label = "latihan2i", .reading = "nuni", .correct = {"btn_nunii", "نُنِ"},
     .wrong = {{{"btn_ninii", "نِنِ"}, {"btn_nanii", "نَنِ"}, {"btn_nunai", "نُنَ"}}}, .at = 1},
    {.label = "latihan2j", .reading = "qaki", .correct = {"btn_qakij", "قَكِ"},
     .wrong = {{{"btn_qaqij", "قَقِ"}, {"btn_lamaj", "لَمَ"}, {"btn_qalaj", "قَلَ"}}}, .at = 0},
    {.label = "latihan2k", .reading = "zaki", .correct = {"btn_zakik", "زَكِ"},
     .wrong = {{{"btn_wakik", "وَكِ"}, {"btn_zakak", "زَكَ"}, {"btn_qakik", "قَكِ"}}}, .at = 2},
    {.label = "latihan2l", .reading = "yaya", .correct = {"btn_yayal", "يَيَ"},
     .wrong = {{{"btn_babal", "بَبَ"}, {"btn_batul", "بَتُ"}, {"btn_susil", "سُسِ"}}}, .at = 3},
    {.label = "latihan2m", .reading = "kaqi", .correct = {"btn_kaqim", "كَقِ"},
     .wrong = {{{"btn_qaqim", "قَقِ"}, {"btn_kakim", "كَكِ"}, {"btn_qakim", "قَكِ"}}}, .at = 0},
    {.label = "latihan2n", .reading = "haji", .correct = {"btn_hajin", "حَجِ"},
     .wrong = {{{"btn_hajan", "حَجَ"}, {"btn_wakin", "وَكِ"}, {"btn_dhuran", "ضُرَ"}}}, .at = 1},
    {.label = "latihan2o", .reading = "wara", .correct = {"btn_warao", "وَرَ"},
     .wrong = {{{"btn_hajio", "حَجِ"}, {"btn_baao", "بَا"}, {"btn_thafao", "طَفَ"}}}, .at = 2},
    {.label = "latihan2p", .reading = "lama", .correct = {"btn_lamap", "لَمَ"},
     .wrong = {{{"btn_wakip", "وَكِ"}, {"btn_ninip", "نِنِ"}, {"btn_batap", "بَتَ"}}}, .at = 3},
    {.label = "latihan2q", .reading = "baba", .correct = {"btn_babaq", "بَبَ"},
     .wrong = {{{"btn_tsabaq", "ثَبَ"}, {"btn_dhuraq", "ضُرَ"}, {"btn_thafaq", "طَفَ"}}}, .at = 1},
    {.label = "latihan2r", .reading = "shaya", .correct = {"btn_shayar", "صَيَ"},
     .wrong = {{{"btn_ghakar", "غَكَ"}, {"btn_batar", "بَتَ"}, {"btn_kaqir", "كَقِ"}}}, .at = 0},
    {.label = "latihan2s", .reading = "qala", .correct = {"btn_qalas", "قَلَ"},
     .wrong = {{{"btn_tsusis", "ثُسِ"}, {"btn_baas", "بَا"}, {"btn_zukas", "زُكَ"}}}, .at = 2},
    {.label = "latihan2t", .reading = "abu", .correct = {"btn_abut", "أَبُ"},
     .wrong = {{{"btn_warat", "وَرَ"}, {"btn_kaqit", "كَقِ"}, {"btn_nanit", "نَنِ"}}}, .at = 3},
};
// clang-format on

// Levels 3 and 4: the buttons are named by position a..d and the question's
// letter `q`; `wrongOrder` lists the wrong positions in handler order.
struct WordRow {  // level 3
    // `q` ends the question's label ("latihan3" and 'b') and goes into its button names, so it
    // must be unique within the level. `correct` is a position from 'a' to 'd'.
    char q, correct;
    // Must hold the three positions other than `correct`, each once. The order need not be
    // alphabetical: question 'i' has "acb", so its wrong buttons come out as btn_ai, btn_ci,
    // btn_bi.
    std::string_view wrongOrder;
    std::string_view word;                     // shown, fully vowelled
    // Indexed by position, so moving a reading means changing `correct` with it. In question 'b'
    // the correct position is 'b', which is readings[1], "kutubu".
    std::array<std::string_view, 4> readings;  // positions a..d
};
// The mirror image of WordRow: here the Latin reading is the prompt and the Arabic words are the
// choices. The rules for `q`, `correct` and `wrongOrder` are the same.
struct MarksRow {  // level 4
    char q, correct;
    std::string_view wrongOrder;
    // Names the spoken cue too, as in level 2.
    std::string_view reading;               // shown
    std::array<std::string_view, 4> words;  // positions a..d
};

// Kasrah and dammah: the word is shown, the child picks how it is read.
// clang-format off
constexpr WordRow kLevel3[] = {
    {.q = 'b', .correct = 'b', .wrongOrder = "acd", .word = "كُتُبُ", .readings = {"katabu", "kutubu", "kitibi", "kutiba"}},
    {.q = 'c', .correct = 'b', .wrongOrder = "acd", .word = "قُتِلَ", .readings = {"qatala", "qutila", "qatila", "qutilu"}},
    {.q = 'd', .correct = 'c', .wrongOrder = "abd", .word = "سُئِلَ", .readings = {"sa'ala", "si'ala", "su'ila", "su'ilu"}},
    {.q = 'e', .correct = 'a', .wrongOrder = "bcd", .word = "خُلِقَ", .readings = {"khuliqa", "khalaqa", "khaliqa", "khuluqu"}},
    {.q = 'f', .correct = 'c', .wrongOrder = "abd", .word = "ذُكِرَ", .readings = {"dzakara", "dzikira", "dzukira", "dzukiru"}},
    {.q = 'g', .correct = 'd', .wrongOrder = "abc", .word = "جُعِلَ", .readings = {"ja'ala", "ji'ala", "ja'ila", "ju'ila"}},
    {.q = 'h', .correct = 'b', .wrongOrder = "acd", .word = "رُسُلُ", .readings = {"rasala", "rusulu", "risili", "rusila"}},
    {.q = 'i', .correct = 'd', .wrongOrder = "acb", .word = "عُلِمَ", .readings = {"'alima", "'alama", "'ulimu", "'ulima"}},
    {.q = 'j', .correct = 'c', .wrongOrder = "adb", .word = "فُتِحَ", .readings = {"fataha", "fitiha", "futiha", "futihu"}},
    {.q = 'k', .correct = 'b', .wrongOrder = "adc", .word = "حُشِرَ", .readings = {"hasyara", "husyira", "hasyira", "husyiru"}},
    {.q = 'l', .correct = 'a', .wrongOrder = "bcd", .word = "كُتِبَ", .readings = {"kutiba", "kataba", "kutibu", "katiba"}},
    {.q = 'm', .correct = 'd', .wrongOrder = "abc", .word = "طُبِعَ", .readings = {"thaba'a", "thabi'a", "thubi'u", "thubi'a"}},
    {.q = 'n', .correct = 'a', .wrongOrder = "bdc", .word = "نُصِرَ", .readings = {"nushira", "nashara", "nushiru", "nashira"}},
    {.q = 'o', .correct = 'b', .wrongOrder = "adc", .word = "صُحُفِ", .readings = {"shahafa", "shuhufi", "shihifi", "shuhufa"}},
};

// Tanwin and sukun: the reading is shown, the child picks the word by its marks.
constexpr MarksRow kLevel4[] = {
    {.q = 'a', .correct = 'd', .wrongOrder = "abc", .reading = "baabun", .words = {"بَابًا", "بَابٍ", "بَابَ", "بَابٌ"}},
    {.q = 'b', .correct = 'c', .wrongOrder = "abd", .reading = "qalamin", .words = {"قَلَمٌ", "قَلَمًا", "قَلَمٍ", "قَلَمَ"}},
    {.q = 'c', .correct = 'b', .wrongOrder = "acd", .reading = "waladan", .words = {"وَلَدٌ", "وَلَدًا", "وَلَدٍ", "وَلَدُ"}},
    {.q = 'd', .correct = 'a', .wrongOrder = "bcd", .reading = "min", .words = {"مِنْ", "مَنْ", "مُنْ", "مِنَ"}},
    {.q = 'e', .correct = 'd', .wrongOrder = "abc", .reading = "lam", .words = {"لِمْ", "لُمْ", "لَمَ", "لَمْ"}},
    {.q = 'f', .correct = 'd', .wrongOrder = "abc", .reading = "qul", .words = {"قَلْ", "قِلْ", "قُلُ", "قُلْ"}},
    {.q = 'g', .correct = 'b', .wrongOrder = "acd", .reading = "bintun", .words = {"بِنْتًا", "بِنْتٌ", "بِنْتٍ", "بَنَتَ"}},
    {.q = 'h', .correct = 'a', .wrongOrder = "bcd", .reading = "'abdun", .words = {"عَبْدٌ", "عَبْدًا", "عَبَدَ", "عَبْدٍ"}},
    {.q = 'i', .correct = 'b', .wrongOrder = "cda", .reading = "kalbin", .words = {"كَلْبٌ", "كَلْبٍ", "كَلْبًا", "كَلَبَ"}},
    {.q = 'j', .correct = 'c', .wrongOrder = "adb", .reading = "syamsan", .words = {"شَمْسٌ", "شَمْسٍ", "شَمْسًا", "سَمْسًا"}},
    {.q = 'k', .correct = 'd', .wrongOrder = "abc", .reading = "yaumun", .words = {"يَوْمًا", "يَوْمٍ", "يَوَمُ", "يَوْمٌ"}},
    {.q = 'l', .correct = 'c', .wrongOrder = "adb", .reading = "ahadun", .words = {"أَحَدًا", "أَحَدٍ", "أَحَدٌ", "أَحْدٌ"}},
    {.q = 'm', .correct = 'b', .wrongOrder = "acd", .reading = "nahrin", .words = {"نَهْرٌ", "نَهْرٍ", "نَهَرٍ", "نَهْرًا"}},
    {.q = 'n', .correct = 'a', .wrongOrder = "bcd", .reading = "'ilmun", .words = {"عِلْمٌ", "عِلْمًا", "عَلِمَ", "عِلْمٍ"}},
    {.q = 'o', .correct = 'd', .wrongOrder = "abc", .reading = "shabrun", .words = {"صَبْرًا", "صَبْرٍ", "سَبْرٌ", "صَبْرٌ"}},
};
// clang-format on

// A level 3 or 4 question; `name` makes a position's button name.
template <class Name>
WordQuestion positional(std::string label, std::string_view prompt, bool promptArabic, char correct,
                        std::string_view wrongOrder, const std::array<std::string_view, 4>& shown, Name name) {
    // Leaves promptCue untouched; a level that has a spoken prompt sets it on the returned
    // question, as level4() does.
    WordQuestion q;
    q.label = std::move(label);
    q.prompt = prompt;
    q.promptArabic = promptArabic;
    // The correct button, the wrong buttons and the choices all get their names from the same
    // `name`, so they match exactly. correctShown() depends on that, because it finds the answer
    // by comparing names.
    q.correctButton = name(correct);
    // Handler order, which can differ from the screen order of the choices below.
    for (char p : wrongOrder) q.wrongButtons.push_back(name(p));
    // Choices run in screen order a to d whatever the answer is: position 2 becomes 'c' and takes
    // shown[2].
    for (int pos = 0; pos < 4; ++pos) q.choices.push_back({name(char('a' + pos)), std::string(shown[size_t(pos)])});
    return q;
}

}  // namespace

// Built once like level1(). Its button names follow no rule that could be computed from a
// position, so they come straight from the rows and positional() isn't used.
const std::vector<WordQuestion>& level2() {
    static const std::vector<WordQuestion> table = [] {
        std::vector<WordQuestion> out;
        for (const ReadingRow& r : kLevel2) {
            WordQuestion q;
            q.label = r.label;
            q.prompt = r.reading;
            q.promptArabic = false;
            q.correctButton = r.correct.button;
            // Counts the wrong words already placed. It moves on only at positions the correct
            // word doesn't take.
            size_t w = 0;
            for (int pos = 0; pos < 4; ++pos) {
                // For "abi" with at = 1 the screen reads btn_abaa, btn_abia, btn_baaa, btn_abua.
                // `at` must be 0 to 3: with any other value the correct word would never be placed
                // and the fourth step would read past the three wrong ones.
                const ChoiceRow& c = pos == r.at ? r.correct : r.wrong[w++];
                q.choices.push_back({std::string(c.button), std::string(c.shown)});
            }
            // Taken from the row and not from `choices`, which also contains the correct button.
            for (const ChoiceRow& c : r.wrong) q.wrongButtons.emplace_back(c.button);
            q.promptCue = wordPromptCue(r.reading);
            out.push_back(std::move(q));
        }
        return out;
    }();
    return table;
}

// The list is one question written by hand followed by the kLevel3 rows, 15 in all. No promptCue
// is set here: the cue is named after the reading, and in this level the reading is the answer.
const std::vector<WordQuestion>& level3() {
    static const std::vector<WordQuestion> table = [] {
        std::vector<WordQuestion> out;
        // The first question's buttons carry the words they show.
        WordQuestion first;
        // No label is assigned, since this is the level's first question. That is also why the
        // rows start at 'b'.
        first.prompt = "فَعَلَ";
        first.promptArabic = true;
        first.correctButton = "btn_faalaa";
        // Handler order again: btn_failia is second here but fourth on the screen.
        first.wrongButtons = {"btn_falaqia", "btn_failia", "btn_aqaabaa"};
        // Screen order, with the correct word in the second place. The names must be spelled
        // exactly as in correctButton and wrongButtons above.
        first.choices = {{"btn_falaqia", "falaqi"}, {"btn_faalaa", "fa'ala"}, {"btn_aqaabaa", "'aqaba"},
                         {"btn_failia", "fa'ili"}};
        out.push_back(first);
        for (const WordRow& r : kLevel3) {
            char q = r.q;
            // Captures the letter by value. Position first, then question: position 'a' of
            // question 'b' is "btn_ab".
            auto name = [q](char pos) {
                // The one name outside the pattern, which would otherwise give "btn_do". The
                // choice and the wrong button both pass through here, so they get the same
                // exception.
                if (q == 'o' && pos == 'd') return std::string("btn_doo");
                return std::string("btn_") + pos + q;
            };
            out.push_back(positional(std::string("latihan3") + q, r.word, true, r.correct, r.wrongOrder, r.readings,
                                     name));
        }
        return out;
    }();
    return table;
}

// Unlike level 3, the first question is an ordinary row, 'a'; only its label and its button names
// are special.
const std::vector<WordQuestion>& level4() {
    static const std::vector<WordQuestion> table = [] {
        std::vector<WordQuestion> out;
        for (const MarksRow& r : kLevel4) {
            char q = r.q;
            auto name = [q](char pos) {
                // Position 'd' of the first question gives "btn_ad4".
                if (q == 'a') return std::string("btn_a") + pos + "4";
                if (q == 'b') {
                    // Question 'b' has two name lengths: positions 'b' and 'c' give "btn_bbbb" and
                    // "btn_cbbb", positions 'a' and 'd' give "btn_abb" and "btn_dbb".
                    if (pos == 'b' || pos == 'c') return std::string("btn_") + pos + "bbb";
                    return std::string("btn_") + pos + "bb";
                }
                // The position is doubled here, as in "btn_aac"; from question 'd' on it is
                // tripled, as in "btn_aaad".
                if (q == 'c') return std::string("btn_") + pos + pos + "c";
                return std::string("btn_") + pos + pos + pos + q;
            };
            // Question 'a' gets the empty label of a first question, which keeps it out of
            // drawLabels(). The others become "latihan4b" to "latihan4o".
            std::string label = q == 'a' ? std::string() : std::string("latihan4") + q;
            out.push_back(positional(label, r.reading, false, r.correct, r.wrongOrder, r.words, name));
            // Set after the push because positional() doesn't know about cues; back() is the
            // question just added.
            out.back().promptCue = wordPromptCue(r.reading);
        }
        return out;
    }();
    return table;
}

// Level 1 isn't available here, as its questions are of another type, LetterQuestion.
const std::vector<WordQuestion>& wordLevel(int level) {
    switch (level) {
        case 2: return level2();
        case 3: return level3();
        case 4: return level4();
    }
    // Reached for every number without a case, level 1 included. drawLabels() lets the exception
    // through to its caller.
    throw std::out_of_range("there is no word quiz level " + std::to_string(level) + "; they are levels 2 to 4");
}

// Compares button names and not positions, so it works for any order of choices. The result refers
// into `q` and must not outlive it; don't pass a temporary question and keep the reference.
const std::string& correctShown(const WordQuestion& q) {
    for (const Choice& c : q.choices)
        if (c.button == q.correctButton) return c.shown;
    // Returned when no choice carries the correct button's name. It is static because a reference
    // to a local string would dangle.
    static const std::string none;
    return none;
}

// "btn_abia" becomes "abia". A name without the prefix comes back unchanged.
std::string handlerOf(const std::string& button) {
    // rfind with position 0 can match only at the very start, so this is a prefix test that
    // doesn't search the rest of the string.
    return button.rfind("btn_", 0) == 0 ? button.substr(4) : button;
}

// The labels a question can be drawn from, in table order: 19 for level 2, 14 each for levels 3
// and 4. The first question is left out because it has no label to jump to. Throws
// std::out_of_range for any other level.
std::vector<std::string> drawLabels(int level) {
    std::vector<std::string> out;
    for (auto& q : wordLevel(level))
        if (!q.label.empty()) out.push_back(q.label);
    return out;
}

// Levels 2 and 4 share the default text, since both show a reading and ask for the Arabic word.
// Unlike wordLevel(), an unknown level doesn't throw here; it gets that same text.
std::string instruction(int level) {
    switch (level) {
        case 1: return tr("quiz.which_letter_lead");
        case 3: return tr("quiz.how_to_read");
        default: return tr("quiz.pick_reading");
    }
}

}  // namespace tv::quiz
