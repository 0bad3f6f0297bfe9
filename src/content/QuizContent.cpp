#include "content/QuizContent.h"

#include <array>

#include "content/Transliteration.h"

namespace tv::quiz {

const std::vector<LetterQuestion>& level1() {
    // Every question asks for one letter among two that look or sound like it.
    static const std::vector<LetterQuestion> table = [] {
        struct Row {
            const char* label;
            const char* correct;
            const char* wrong1;
            const char* wrong2;
            const char* feedback;
            std::vector<std::string> successors;
            const char* name;
            const char* letter;
            const char* w1;
            const char* w2;
        };
        const std::vector<Row> rows = {
            {"", "kebenar1", "kesalah1a", "kesalah2a", "a1hasil", {"a2", "a3"}, "alif", "ا", "ل", "د"},
            {"a2", "kebenar2a", "kesalah2aa", "kesalah2aaa", "a2hasil", {"a4", "a5"}, "ba", "ب", "ت", "ث"},
            {"a3", "kebenar3a", "kesalah3aa", "kesalah3aaa", "a3hasil", {"a6", "a7"}, "ta", "ت", "ب", "ث"},
            {"a4", "kebenar4a", "kesalah4aa", "kesalah4aaa", "a4hasil", {"a8", "a9"}, "tsa", "ث", "ت", "ن"},
            {"a5", "kebenar5a", "kesalah5aa", "kesalah5aaa", "a5hasil", {"a10", "a11"}, "jim", "ج", "ح", "خ"},
            {"a6", "kebenar6a", "kesalah6aa", "kesalah6aaa", "a6hasil", {"a12", "a13"}, "ha", "ح", "ج", "خ"},
            {"a7", "kebenar7a", "kesalah7aa", "kesalah7aaa", "a7hasil", {"a14", "a15"}, "kha", "خ", "ح", "ج"},
            {"a8", "kebenar8a", "kesalah8aa", "kesalah8aaa", "a8hasil", {"a16", "a17"}, "dal", "د", "ذ", "ر"},
            {"a9", "kebenar9a", "kesalah9aa", "kesalah9aaa", "a9hasil", {"a18", "a19"}, "dzal", "ذ", "د", "ز"},
            {"a10", "kebenar10a", "kesalah10aa", "kesalah10aaa", "a10hasil", {"a20", "a21"}, "ra", "ر", "ز", "و"},
            {"a11", "kebenar11a", "kesalah11aa", "kesalah11aaa", "a11hasil", {"a12"}, "zai", "ز", "ر", "ذ"},
            {"a12", "kebenar12a", "kesalah12aa", "kesalah12aaa", "a12hasil", {"a21", "a24"}, "sin", "س", "ش", "ص"},
            {"a13", "kebenar13a", "kesalah13aa", "kesalah13aaa", "a13hasil", {"a16", "a17"}, "syin", "ش", "س", "ث"},
            {"a14", "kebenar14a", "kesalah14aa", "kesalah14aaa", "a14hasil", {"a18", "a19"}, "shad", "ص", "ض", "س"},
            {"a15", "kebenar15a", "kesalah15aa", "kesalah15aaa", "a15hasil", {"a20", "a21"}, "dhad", "ض", "ص", "ظ"},
            {"a16", "kebenar16a", "kesalah16aa", "kesalah16aaa", "a16hasil", {"a17"}, "tha", "ط", "ظ", "ض"},
            {"a17", "kebenar17a", "kesalah17aa", "kesalah17aaa", "a17hasil", {"a2", "a3"}, "zha", "ظ", "ط", "ز"},
            {"a18", "kebenar18a", "kesalah18aa", "kesalah18aaa", "a18hasil", {"a19"}, "'ain", "ع", "غ", "ح"},
            {"a19", "kebenar19a", "kesalah19aa", "kesalah19aaa", "a19hasil", {"a20"}, "ghain", "غ", "ع", "خ"},
            {"a20", "kebenar20a", "kesalah20aa", "kesalah20aaa", "a20hasil", {"a21"}, "fa", "ف", "ق", "ث"},
            {"a21", "kebenar21a", "kesalah21aa", "kesalah21aaa", "a21hasil", {"a22"}, "qaf", "ق", "ف", "ك"},
            {"a22", "kebenar22a", "kesalah22aa", "kesalah22aaa", "a22hasil", {"a2", "a3"}, "kaf", "ك", "ق", "ل"},
            {"a24", "kebenar24a", "kesalah24aa", "kesalah24aaa", "a24hasil", {"a2", "a3"}, "lam", "ل", "ك", "ن"},
        };
        // Where the correct tile stands, so that it moves about from question to question.
        static const int slots[] = {1, 0, 2, 1, 2, 0, 1, 2, 0, 0, 2, 1, 0, 2, 1, 1, 0, 2, 2, 0, 1, 0, 2};
        std::vector<LetterQuestion> out;
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row& r = rows[i];
            out.push_back({.label = r.label,
                           .correctHandler = r.correct,
                           .wrongHandler1 = r.wrong1,
                           .wrongHandler2 = r.wrong2,
                           .feedbackLabel = r.feedback,
                           .successors = r.successors,
                           .letterName = r.name,
                           .correct = r.letter,
                           .wrong1 = r.w1,
                           .wrong2 = r.w2,
                           .correctSlot = slots[i],
                           .promptCue = "huruf_" + translit::cueName(r.name)});
        }
        return out;
    }();
    return table;
}

namespace {

// The cue that says a level 2 or 4 question's word, named after its reading.
std::string wordPromptCue(const std::string& reading) { return "kata_" + translit::cueName(reading); }

// Level 2: the reading is shown, the child picks the Arabic word. `at` is the
// screen position (0..3) of the correct word; the wrong ones fill the rest in order.
WordQuestion reading(const char* label, const char* prompt, Choice correct, std::array<Choice, 3> wrong, int at) {
    WordQuestion q;
    q.label = label;
    q.prompt = prompt;
    q.promptArabic = false;
    q.correctButton = correct.button;
    size_t w = 0;
    for (int pos = 0; pos < 4; ++pos) q.choices.push_back(pos == at ? correct : wrong[w++]);
    for (auto& c : wrong) q.wrongButtons.push_back(c.button);
    q.promptCue = wordPromptCue(prompt);
    return q;
}

// Levels 3 and 4: choices named by position a..d. `wrongOrder` lists the wrong
// positions in handler order; `name` makes a position's button name.
template <class Name>
WordQuestion positional(std::string label, std::string prompt, bool promptArabic, char correct,
                        const char* wrongOrder, std::array<const char*, 4> shown, Name name) {
    WordQuestion q;
    q.label = std::move(label);
    q.prompt = std::move(prompt);
    q.promptArabic = promptArabic;
    q.correctButton = name(correct);
    for (const char* p = wrongOrder; *p; ++p) q.wrongButtons.push_back(name(*p));
    for (int pos = 0; pos < 4; ++pos) q.choices.push_back({name(char('a' + pos)), shown[size_t(pos)]});
    return q;
}

}  // namespace

const std::vector<WordQuestion>& level2() {
    static const std::vector<WordQuestion> table = {
        reading("", "abi", {"btn_abia", "أَبِ"}, {{{"btn_abaa", "أَبَ"}, {"btn_baaa", "بَا"}, {"btn_abua", "أَبُ"}}}, 1),
        reading("latihan2b", "bata", {"btn_btab", "بَتَ"}, {{{"btn_btib", "بَتِ"}, {"btn_bbb", "بَبَ"}, {"btn_bab", "بَ"}}}, 3),
        reading("latihan2c", "bibi", {"btn_bbic", "بِبِ"}, {{{"btn_btuc", "بَتُ"}, {"btn_btac", "بَتَ"}, {"btn_ibuc", "إِبُ"}}}, 0),
        reading("latihan2d", "qaki", {"btn_qkid", "قَكِ"}, {{{"btn_qqid", "قَقِ"}, {"btn_kkid", "كَكِ"}, {"btn_kqid", "كَقِ"}}}, 2),
        reading("latihan2e", "syasi", {"btn_sysie", "شَسِ"}, {{{"btn_sysyie", "شَشِ"}, {"btn_ssie", "سَسِ"}, {"btn_tssie", "ثَسِ"}}}, 1),
        reading("latihan2f", "baa", {"btn_baf", "بَا"}, {{{"btn_kkif", "كَكِ"}, {"btn_tbaf", "تَبَ"}, {"btn_btuf", "بَتُ"}}}, 0),
        reading("latihan2g", "thafa", {"btn_thafag", "طَفَ"}, {{{"btn_yayag", "يَيَ"}, {"btn_bibig", "بِبِ"}, {"btn_baag", "بَا"}}}, 3),
        reading("latihan2h", "tsusi", {"btn_tsusih", "ثُسِ"}, {{{"btn_warah", "وَرَ"}, {"btn_batuh", "بَتُ"}, {"btn_kaqih", "كَقِ"}}}, 2),
        reading("latihan2i", "nuni", {"btn_nunii", "نُنِ"}, {{{"btn_ninii", "نِنِ"}, {"btn_nanii", "نَنِ"}, {"btn_nunai", "نُنَ"}}}, 1),
        reading("latihan2j", "qaki", {"btn_qakij", "قَكِ"}, {{{"btn_qaqij", "قَقِ"}, {"btn_lamaj", "لَمَ"}, {"btn_qalaj", "قَلَ"}}}, 0),
        reading("latihan2k", "zaki", {"btn_zakik", "زَكِ"}, {{{"btn_wakik", "وَكِ"}, {"btn_zakak", "زَكَ"}, {"btn_qakik", "قَكِ"}}}, 2),
        reading("latihan2l", "yaya", {"btn_yayal", "يَيَ"}, {{{"btn_babal", "بَبَ"}, {"btn_batul", "بَتُ"}, {"btn_susil", "سُسِ"}}}, 3),
        reading("latihan2m", "kaqi", {"btn_kaqim", "كَقِ"}, {{{"btn_qaqim", "قَقِ"}, {"btn_kakim", "كَكِ"}, {"btn_qakim", "قَكِ"}}}, 0),
        reading("latihan2n", "haji", {"btn_hajin", "حَجِ"}, {{{"btn_hajan", "حَجَ"}, {"btn_wakin", "وَكِ"}, {"btn_dhuran", "ضُرَ"}}}, 1),
        reading("latihan2o", "wara", {"btn_warao", "وَرَ"}, {{{"btn_hajio", "حَجِ"}, {"btn_baao", "بَا"}, {"btn_thafao", "طَفَ"}}}, 2),
        reading("latihan2p", "lama", {"btn_lamap", "لَمَ"}, {{{"btn_wakip", "وَكِ"}, {"btn_ninip", "نِنِ"}, {"btn_batap", "بَتَ"}}}, 3),
        reading("latihan2q", "baba", {"btn_babaq", "بَبَ"}, {{{"btn_tsabaq", "ثَبَ"}, {"btn_dhuraq", "ضُرَ"}, {"btn_thafaq", "طَفَ"}}}, 1),
        reading("latihan2r", "shaya", {"btn_shayar", "صَيَ"}, {{{"btn_ghakar", "غَكَ"}, {"btn_batar", "بَتَ"}, {"btn_kaqir", "كَقِ"}}}, 0),
        reading("latihan2s", "qala", {"btn_qalas", "قَلَ"}, {{{"btn_tsusis", "ثُسِ"}, {"btn_baas", "بَا"}, {"btn_zukas", "زُكَ"}}}, 2),
        reading("latihan2t", "abu", {"btn_abut", "أَبُ"}, {{{"btn_warat", "وَرَ"}, {"btn_kaqit", "كَقِ"}, {"btn_nanit", "نَنِ"}}}, 3),
    };
    return table;
}

const std::vector<WordQuestion>& level3() {
    static const std::vector<WordQuestion> table = [] {
        std::vector<WordQuestion> out;
        // The first question's buttons carry the words they show.
        WordQuestion first;
        first.prompt = "فَعَلَ";
        first.promptArabic = true;
        first.correctButton = "btn_faalaa";
        first.wrongButtons = {"btn_falaqia", "btn_failia", "btn_aqaabaa"};
        first.choices = {{"btn_falaqia", "falaqi"}, {"btn_faalaa", "fa'ala"}, {"btn_aqaabaa", "'aqaba"},
                         {"btn_failia", "fa'ili"}};
        out.push_back(first);
        struct Row {
            char q, correct;
            const char* wrongOrder;
            const char* word;
            std::array<const char*, 4> readings;
        };
        // Kasrah and dammah: the word is shown, the child picks how it is read.
        const Row rows[] = {
            {'b', 'b', "acd", "كُتُبُ", {"katabu", "kutubu", "kitibi", "kutiba"}},
            {'c', 'b', "acd", "قُتِلَ", {"qatala", "qutila", "qatila", "qutilu"}},
            {'d', 'c', "abd", "سُئِلَ", {"sa'ala", "si'ala", "su'ila", "su'ilu"}},
            {'e', 'a', "bcd", "خُلِقَ", {"khuliqa", "khalaqa", "khaliqa", "khuluqu"}},
            {'f', 'c', "abd", "ذُكِرَ", {"dzakara", "dzikira", "dzukira", "dzukiru"}},
            {'g', 'd', "abc", "جُعِلَ", {"ja'ala", "ji'ala", "ja'ila", "ju'ila"}},
            {'h', 'b', "acd", "رُسُلُ", {"rasala", "rusulu", "risili", "rusila"}},
            {'i', 'd', "acb", "عُلِمَ", {"'alima", "'alama", "'ulimu", "'ulima"}},
            {'j', 'c', "adb", "فُتِحَ", {"fataha", "fitiha", "futiha", "futihu"}},
            {'k', 'b', "adc", "حُشِرَ", {"hasyara", "husyira", "hasyira", "husyiru"}},
            {'l', 'a', "bcd", "كُتِبَ", {"kutiba", "kataba", "kutibu", "katiba"}},
            {'m', 'd', "abc", "طُبِعَ", {"thaba'a", "thabi'a", "thubi'u", "thubi'a"}},
            {'n', 'a', "bdc", "نُصِرَ", {"nushira", "nashara", "nushiru", "nashira"}},
            {'o', 'b', "adc", "صُحُفِ", {"shahafa", "shuhufi", "shihifi", "shuhufa"}},
        };
        for (const Row& r : rows) {
            char q = r.q;
            auto name = [q](char pos) {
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

const std::vector<WordQuestion>& level4() {
    static const std::vector<WordQuestion> table = [] {
        struct Row {
            char q, correct;
            const char* wrongOrder;
            const char* reading;
            std::array<const char*, 4> words;
        };
        // Tanwin and sukun: the reading is shown, the child picks the word by its marks.
        const Row rows[] = {
            {'a', 'd', "abc", "baabun", {"بَابًا", "بَابٍ", "بَابَ", "بَابٌ"}},
            {'b', 'c', "abd", "qalamin", {"قَلَمٌ", "قَلَمًا", "قَلَمٍ", "قَلَمَ"}},
            {'c', 'b', "acd", "waladan", {"وَلَدٌ", "وَلَدًا", "وَلَدٍ", "وَلَدُ"}},
            {'d', 'a', "bcd", "min", {"مِنْ", "مَنْ", "مُنْ", "مِنَ"}},
            {'e', 'd', "abc", "lam", {"لِمْ", "لُمْ", "لَمَ", "لَمْ"}},
            {'f', 'd', "abc", "qul", {"قَلْ", "قِلْ", "قُلُ", "قُلْ"}},
            {'g', 'b', "acd", "bintun", {"بِنْتًا", "بِنْتٌ", "بِنْتٍ", "بَنَتَ"}},
            {'h', 'a', "bcd", "'abdun", {"عَبْدٌ", "عَبْدًا", "عَبَدَ", "عَبْدٍ"}},
            {'i', 'b', "cda", "kalbin", {"كَلْبٌ", "كَلْبٍ", "كَلْبًا", "كَلَبَ"}},
            {'j', 'c', "adb", "syamsan", {"شَمْسٌ", "شَمْسٍ", "شَمْسًا", "سَمْسًا"}},
            {'k', 'd', "abc", "yaumun", {"يَوْمًا", "يَوْمٍ", "يَوَمُ", "يَوْمٌ"}},
            {'l', 'c', "adb", "ahadun", {"أَحَدًا", "أَحَدٍ", "أَحَدٌ", "أَحْدٌ"}},
            {'m', 'b', "acd", "nahrin", {"نَهْرٌ", "نَهْرٍ", "نَهَرٍ", "نَهْرًا"}},
            {'n', 'a', "bcd", "'ilmun", {"عِلْمٌ", "عِلْمًا", "عَلِمَ", "عِلْمٍ"}},
            {'o', 'd', "abc", "shabrun", {"صَبْرًا", "صَبْرٍ", "سَبْرٌ", "صَبْرٌ"}},
        };
        std::vector<WordQuestion> out;
        for (const Row& r : rows) {
            char q = r.q;
            auto name = [q](char pos) {
                if (q == 'a') return std::string("btn_a") + pos + "4";
                if (q == 'b') {
                    if (pos == 'b' || pos == 'c') return std::string("btn_") + pos + "bbb";
                    return std::string("btn_") + pos + "bb";
                }
                if (q == 'c') return std::string("btn_") + pos + pos + "c";
                return std::string("btn_") + pos + pos + pos + q;
            };
            std::string label = q == 'a' ? std::string() : std::string("latihan4") + q;
            out.push_back(positional(label, r.reading, false, r.correct, r.wrongOrder, r.words, name));
            out.back().promptCue = wordPromptCue(r.reading);
        }
        return out;
    }();
    return table;
}

const std::vector<WordQuestion>& wordLevel(int level) {
    switch (level) {
        case 3: return level3();
        case 4: return level4();
        default: return level2();
    }
}

const std::string& correctShown(const WordQuestion& q) {
    for (const Choice& c : q.choices)
        if (c.button == q.correctButton) return c.shown;
    static const std::string none;
    return none;
}

std::string handlerOf(const std::string& button) {
    return button.rfind("btn_", 0) == 0 ? button.substr(4) : button;
}

std::vector<std::string> drawLabels(int level) {
    std::vector<std::string> out;
    for (auto& q : wordLevel(level))
        if (!q.label.empty()) out.push_back(q.label);
    return out;
}

const char* instruction(int level) {
    switch (level) {
        case 1: return "Mana huruf";
        case 3: return "Bagaimana cara membacanya?";
        default: return "Pilih tulisan yang dibaca:";
    }
}

}  // namespace tv::quiz
