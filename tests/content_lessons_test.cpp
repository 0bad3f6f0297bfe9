// The lesson content table: page and handler naming, the voices and their
// timing, captions that read their Arabic under the app's transliteration,
// and the cue catalogue that every item's voice comes from.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/CueCatalogue.h"
#include "content/LessonContent.h"
#include "content/QuizContent.h"
#include "content/ShownLatin.h"
#include "content/Transliteration.h"

using namespace tv;

namespace {

// Cross-checks the lesson item table, the cue catalogue and the transliteration functions, so that
// an edit to one that no longer fits the others fails by name. The tests walk lessonItems() and
// cueCatalogue() and share only constant tables and the small helpers here, so they can run in any
// order. Nearly all of them take the stage from the fourth character of the page name, which makes
// the page naming rule the base for the rest. The last test pins the transliteration rules to
// literal Arabic, and the caption and cue tests use those same functions to derive what they
// expect.
int stageOf(const LessonItemDef& it) { return it.page.size() >= 4 ? it.page[3] - '0' : 0; }
std::string str(std::string_view s) { return std::string(s); }
std::string where(const LessonItemDef& it) { return str(it.page) + "/" + str(it.handler); }

// Plain ASCII ranges: backticks, hyphens and spaces count as neither case, so a caption such as
// `A-SA has upper case only.
bool hasLower(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}
bool hasUpper(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}
// Counts the space-separated groups of a caption by counting the first character of each run: "fi
// l`uqadi" gives 2 and an empty string gives 0. A run of several spaces still counts as one gap.
int groups(std::string_view s) {
    int n = 0;
    bool in = false;
    for (char c : s) {
        if (c == ' ') in = false;
        else if (!in) in = true, ++n;
    }
    return n;
}

// Caption form of each stage: the longest caption and the characters it may use.
struct Form {
    // An inclusive limit in bytes. The permitted characters are all ASCII, so for a valid caption
    // bytes and characters are the same number.
    size_t maxLen;
    int maxGroups;
    // A set of single characters in no special order, handed to find_first_not_of; one character
    // outside it fails the caption.
    std::string_view chars;
};
// Keyed by stage. Stage 1 permits a hyphen but no space, so its two syllables form a single group:
// "HA`-HA`" is 7 characters and 1 group, exactly at both limits. Only stage 2 lists both letter
// cases. A new stage needs a row here, because the caption test looks it up with at(), which
// throws for a missing key.
const std::map<int, Form> kForms = {
    {1, {7, 1, "ABDEFGHIJKLMNOQRSTUWYZ`-"}},
    {2, {9, 2, "ABDEFGHIJKLMNOQRSTUWYZabdefghijklmnoqrstuwyz` "}},
    {3, {39, 9, "abdefghijklmnoqrstuwyz` "}},
    {4, {24, 9, "abdefghijklmnoqrstuwyz` "}},
    {5, {31, 9, "abdefghijklmnoqrstuwyz` "}},
    {6, {61, 9, "abdefghijklmnoqrstuwyz` "}},
};

TEST(ContentLessons, PagesHandlersAndElementsFollowTheNamingRules) {
    std::map<int, int> perStage;
    std::set<std::string> handlers, elements;
    std::string lastPage;
    std::set<std::string> pagesDone;
    for (const LessonItemDef& it : lessonItems()) {
        int st = stageOf(it);
        ++perStage[st];
        // An assertion that ends the test, because page[4] is read just below without a bounds
        // check.
        ASSERT_EQ(it.page.size(), 5u) << where(it);
        EXPECT_EQ(it.page.substr(0, 3), "ber") << where(it);
        char letter = it.page[4];
        EXPECT_TRUE(letter >= 'a' && letter <= 'o') << where(it);
        if (st >= 5) {
            EXPECT_NE(letter, 'e') << "stages 5 and 6 skip the page letter e: " << where(it);
        }
        // Handler ends with the stage digit and the page letter.
        ASSERT_GE(it.handler.size(), 3u);
        // (`ber1bba`, the page's second item, carries them before its reading.)
        if (it.handler == "ber1bba") {
            EXPECT_EQ(it.page, "ber1b");
        } else {
            // Compares the last two characters of the handler with the page name from its fourth
            // character on: tabana2b ends in "2b" and so belongs to ber2b.
            EXPECT_EQ(it.handler.substr(it.handler.size() - 2), it.page.substr(3)) << where(it);
        }
        // An element is normally the handler behind "mc_". The exception keeps the digit and page
        // letter at the end of its element name, although its handler has them in the middle.
        std::string expectedEl = it.handler == "ber1bba" ? "mc_berba1b" : "mc_" + str(it.handler);
        EXPECT_EQ(it.element, expectedEl) << where(it);
        EXPECT_TRUE(handlers.insert(str(it.handler)).second) << "handler twice: " << where(it);
        EXPECT_TRUE(elements.insert(str(it.element)).second) << "element twice: " << where(it);
        EXPECT_GE(it.label, 0);
        EXPECT_LE(it.label, 4);
        // A page's items stand together, pages in order.
        if (it.page != lastPage) {
            // Runs only when the page changes. A page that comes back after another one is already
            // in the set, so the insertion fails and shows that its items are split.
            EXPECT_TRUE(pagesDone.insert(str(it.page)).second) << "page split: " << where(it);
            if (!lastPage.empty()) {
                // One string comparison covers both orders, since the stage digit stands before
                // the page letter: "ber1o" sorts before "ber2b".
                EXPECT_LT(lastPage, str(it.page));
            }
            lastPage = str(it.page);
        }
    }
    // The maps must match key for key, so an item with a stage outside 1 to 6 fails here as well.
    // The counts add up to 296 items; adding or removing one also means changing the voice counts
    // in the next test.
    EXPECT_EQ(perStage, (std::map<int, int>{{1, 84}, {2, 48}, {3, 44}, {4, 65}, {5, 36}, {6, 19}}));
    // Pages that carry items, per stage: 14, 11, 10, 12, 13, 6.
    std::map<int, int> pagesPerStage;
    // pagesDone is a set, so each page is counted once however many items it carries.
    for (const std::string& p : pagesDone) ++pagesPerStage[p[3] - '0'];
    EXPECT_EQ(pagesPerStage, (std::map<int, int>{{1, 14}, {2, 11}, {3, 10}, {4, 12}, {5, 13}, {6, 6}}));
}

TEST(ContentLessons, VoiceKindsBelongToTheirStages) {
    std::map<std::pair<int, VoiceKind>, int> kinds;
    // The key pairs stage and voice, so a voice used in a stage where it does not belong adds an
    // entry that the expected table lacks.
    for (const LessonItemDef& it : lessonItems()) ++kinds[{stageOf(it), it.voice}];
    using K = VoiceKind;
    // Within a stage the counts add up to that stage's items in the naming test: 27 + 57 = 84 for
    // stage 1, 46 + 2 = 48 for stage 2, 42 + 2 = 44 for stage 3.
    std::map<std::pair<int, VoiceKind>, int> expected = {
        {{1, K::S}, 27}, {{1, K::SN}, 57}, {{2, K::W}, 46}, {{2, K::W0}, 2}, {{3, K::W}, 42},
        {{3, K::V}, 2},  {{4, K::W}, 65},  {{5, K::W}, 36}, {{6, K::W}, 17}, {{6, K::V}, 2},
    };
    EXPECT_EQ(kinds, expected);
    for (const LessonItemDef& it : lessonItems()) {
        // Together with the count of 2 above and the rule that no handler occurs twice, this ties
        // the W0 voice to exactly these two items.
        if (it.voice == K::W0) {
            EXPECT_TRUE(it.handler == "tabana2b" || it.handler == "ataya2b") << where(it);
        }
        // The table above puts two V items in stage 3 and two in stage 6, so each of these pages
        // holds two of them.
        if (it.voice == K::V) {
            EXPECT_TRUE(it.page == "ber3k" || it.page == "ber6h") << where(it);
        }
    }
}

TEST(ContentLessons, SyllableItemsSpeakTheLettersTheyShow) {
    std::map<int, int> delays;
    for (const LessonItemDef& it : lessonItems()) {
        if (stageOf(it) != 1) continue;
        // Each space-separated syllable of the Arabic is one letter cue, in order.
        std::vector<std::string> syllables;
        std::string a = str(it.arabic);
        // Splits at spaces. The bound is <= so that the piece after the last space is handled too;
        // e is set in the body before s moves past it. For "عَ سَ", 9 bytes with the space at 4,
        // the pieces are bytes 0 to 3 and 5 to 8, then s becomes 10 and the loop ends.
        for (size_t s = 0, e; s <= a.size(); s = e + 1) {
            e = a.find(' ', s);
            if (e == std::string::npos) e = a.size();
            // Skips empty pieces, so a doubled or trailing space adds no syllable.
            if (e > s) syllables.push_back(a.substr(s, e - s));
        }
        std::vector<std::string> cues;
        for (const std::string& syl : syllables) {
            const CueDef* found = nullptr;
            // The match is byte for byte, so the letter and its vowel mark must be encoded the
            // same way in the item table and in the catalogue.
            for (const CueDef& c : cueCatalogue())
                if (c.family == CueFamily::Letter && c.arabic == syl) found = &c;
            // Has to end the test on a failure, as found is dereferenced on the next line.
            ASSERT_NE(found, nullptr) << "no letter cue says " << syl << " (" << where(it) << ")";
            cues.push_back(str(found->name));
        }
        // An S item says one letter at once: its Arabic must split into a single syllable, with no
        // second cue and no delay.
        if (it.voice == VoiceKind::S) {
            EXPECT_EQ(cues, std::vector<std::string>{str(it.cue1)}) << where(it);
            EXPECT_TRUE(it.cue2.empty()) << where(it);
            EXPECT_EQ(it.delayMs, 0) << where(it);
        } else {
            ASSERT_EQ(it.voice, VoiceKind::SN) << where(it);
            EXPECT_EQ(cues, (std::vector<std::string>{str(it.cue1), str(it.cue2)})) << where(it);
            // Only two-letter items are tallied, so the expected counts below add up to the 57 SN
            // items: 1 + 21 + 3 + 7 + 23 + 2.
            ++delays[it.delayMs];
        }
    }
    EXPECT_EQ(delays, (std::map<int, int>{{400, 1}, {500, 21}, {600, 3}, {700, 7}, {800, 23}, {900, 2}}));
}

TEST(ContentLessons, SyllablePagesIntroduceTheLettersInAlphabetOrder) {
    // The letters a page brings in, as cue names; ain is `aa`, ha' is `haa`.
    const std::map<std::string, std::vector<std::string>> introduced = {
        {"ber1b", {"a", "ba", "ta"}},  {"ber1c", {"tsa", "ja"}}, {"ber1d", {"ha", "kha"}},  {"ber1e", {"da", "dza"}},
        {"ber1f", {"ra", "za"}},       {"ber1g", {"sa", "sya"}}, {"ber1h", {"sha", "dha"}}, {"ber1i", {"tha", "zha"}},
        {"ber1j", {"aa", "gha"}},      {"ber1k", {"fa", "qa"}},  {"ber1l", {"ka", "la"}},   {"ber1m", {"ma", "na"}},
        {"ber1n", {"wa", "haa"}},      {"ber1o", {"ya"}},
    };
    // Grows from page to page and is never cleared. This relies on std::map visiting its keys in
    // sorted order, ber1b to ber1o; an unordered container would report letters as heard too
    // early.
    std::set<std::string> known;
    for (const auto& [page, letters] : introduced) {
        // The page's own letters are added before its items are checked, so an item may mix new
        // letters with earlier ones.
        known.insert(letters.begin(), letters.end());
        std::set<std::string> onPage;
        for (const LessonItemDef& it : lessonItems()) {
            if (it.page != page) continue;
            for (std::string_view c : {it.cue1, it.cue2}) {
                // One-letter items leave cue2 empty, and an empty name is not a letter to look up.
                if (c.empty()) continue;
                onPage.insert(str(c));
                EXPECT_TRUE(known.count(str(c))) << str(c) << " is heard before its page, at " << where(it);
            }
        }
        // The opposite direction: a letter listed for a page has to be spoken there, not merely
        // permitted.
        for (const std::string& l : letters) {
            EXPECT_TRUE(onPage.count(l)) << page << " never speaks " << l;
        }
    }
    // On the ain page `a` is ain, on the ha' page `ha` is ha'.
    for (const LessonItemDef& it : lessonItems()) {
        // The check above cannot catch this mix-up: `a` has been known since ber1b and would pass
        // on the ain page, where the right cue is `aa`.
        if (it.page == "ber1j") {
            EXPECT_TRUE(it.cue1 != "a" && it.cue2 != "a") << where(it);
        }
        // The same trap for the other pair: `ha` has been known since ber1d, while this page needs
        // `haa`.
        if (it.page == "ber1n") {
            EXPECT_TRUE(it.cue1 != "ha" && it.cue2 != "ha") << where(it);
        }
    }
}

TEST(ContentLessons, CaptionsAreTheReadingOfTheirArabic) {
    int lowerInStage2 = 0;
    for (const LessonItemDef& it : lessonItems()) {
        int st = stageOf(it);
        const Form& f = kForms.at(st);
        std::string cap = str(it.caption);
        EXPECT_LE(cap.size(), f.maxLen) << where(it) << " \"" << cap << "\"";
        // Rejects any character outside the stage's set, which includes hyphens after stage 1 and
        // spaces within it.
        EXPECT_EQ(cap.find_first_not_of(f.chars), std::string::npos) << where(it) << " \"" << cap << "\"";
        EXPECT_LE(groups(cap), f.maxGroups) << where(it) << " \"" << cap << "\"";
        // Stray spaces need a check of their own, because groups() treats a run of them as one gap
        // and ignores them at either end.
        EXPECT_TRUE(cap.front() != ' ' && cap.back() != ' ' && cap.find("  ") == std::string::npos) << where(it);
        EXPECT_EQ(translit::unmarkedLetters(it.arabic), 0) << "not fully vowelled: " << where(it);
        std::string r = translit::reading(it.arabic);
        EXPECT_EQ(r.find('?'), std::string::npos) << "unknown letter in " << where(it);
        if (st == 1) {
            // Stage 1 is compared exactly, hyphen and capitals included, since syllableCaption()
            // yields the finished caption.
            EXPECT_EQ(cap, translit::syllableCaption(it.arabic)) << where(it);
        } else {
            // Later stages pass both sides through squeeze() before comparing. The raw strings
            // could not match in stage 2, where all captions but one are free of lower case while
            // reading() gives lower case.
            EXPECT_EQ(translit::squeeze(cap), translit::squeeze(r)) << where(it) << ": \"" << cap << "\" reads \"" << r << "\"";
        }
        if (st == 2) {
            // The stage 2 character set permits both cases, so mixing them within one caption has
            // to be ruled out here.
            EXPECT_FALSE(hasLower(cap) && hasUpper(cap)) << where(it);
            // The bool adds 0 or 1, which makes this the number of stage 2 captions that contain
            // lower case.
            lowerInStage2 += hasLower(cap);
        }
        if (st >= 3) {
            EXPECT_FALSE(hasUpper(cap)) << where(it);
        }
    }
    EXPECT_EQ(lowerInStage2, 1) << "stage 2 writes exactly one item in lower case";
}

TEST(ContentLessons, EveryItemCueIsInTheCatalogueAndSaysTheItem) {
    for (const LessonItemDef& it : lessonItems()) {
        for (std::string_view name : {it.cue1, it.cue2}) {
            if (name.empty()) continue;
            const CueDef* c = findCue(name);
            ASSERT_NE(c, nullptr) << "missing cue " << str(name) << " of " << where(it);
            // The voice kind decides the cue family: both syllable kinds use letter cues, and
            // whatever is not listed falls through to Word. A new voice kind needs its own branch
            // here, or its cues will be expected to be words.
            CueFamily want = it.voice == VoiceKind::S || it.voice == VoiceKind::SN ? CueFamily::Letter
                             : it.voice == VoiceKind::W0                             ? CueFamily::WordPlayer
                             : it.voice == VoiceKind::V                              ? CueFamily::Verse
                                                                                     : CueFamily::Word;
            EXPECT_EQ(c->family, want) << where(it);
            // Letter cues serve many items and carry stage 0, so the stage and text checks do not
            // apply to them. The loop goes on to cue2, so the second letter is still looked up.
            if (want == CueFamily::Letter) continue;
            EXPECT_EQ(c->stage, stageOf(it)) << where(it);
            // The voice says what the tile shows (spacing aside: `tatitu`
            // serves the syllables written apart and joined).
            auto nospace = [](std::string_view s) {
                std::string o;
                for (char ch : s)
                    if (ch != ' ') o += ch;
                return o;
            };
            EXPECT_EQ(nospace(c->arabic), nospace(it.arabic)) << where(it);
            if (want != CueFamily::Verse) {
                // Word cue names are derived from the caption, as "LA JA`ALA" becomes "lajaala",
                // so changing a caption's letters means renaming its cue. Verses are left out
                // because their names are chosen by hand and listed below.
                EXPECT_EQ(str(name), translit::cueName(it.caption)) << where(it);
            }
        }
        if (it.voice != VoiceKind::SN) {
            EXPECT_TRUE(it.cue2.empty()) << where(it);
        }
    }
    // The four kept verses and their items.
    const std::map<std::string, std::string> verses = {
        {"aa3k", "utiya"}, {"ab3k", "walaayakadu"}, {"aaaaa6h", "ilallahimarji"}, {"bbbbb6h", "mataunqalil"}};
    for (const LessonItemDef& it : lessonItems())
        if (it.voice == VoiceKind::V) {
            // A verse item whose handler is not in the map makes at() throw, which fails the test,
            // so a new verse must be added there.
            EXPECT_EQ(str(it.cue1), verses.at(str(it.handler)));
        }
}

TEST(ContentLessons, CatalogueHoldsEachCueOnceInItsFamilies) {
    std::set<std::string> names;
    std::map<std::pair<CueFamily, int>, int> fam;
    for (const CueDef& c : cueCatalogue()) {
        EXPECT_TRUE(names.insert(str(c.name)).second) << "cue twice: " << str(c.name);
        ++fam[{c.family, c.stage}];
        bool speech = c.family != CueFamily::Ambience && c.family != CueFamily::Chime;
        EXPECT_EQ(speech, !c.arabic.empty()) << str(c.name);
        if (c.family == CueFamily::Word || c.family == CueFamily::WordPlayer) {
            EXPECT_EQ(str(c.name), translit::cueName(str(c.name))) << "not letters only: " << str(c.name);
        }
    }
    EXPECT_EQ(cueCatalogue().size(), 304u);
    using F = CueFamily;
    std::map<std::pair<CueFamily, int>, int> expected = {
        {{F::Letter, 0}, 28}, {{F::WordPlayer, 2}, 2}, {{F::Word, 2}, 46}, {{F::Word, 3}, 41}, {{F::Word, 4}, 65},
        {{F::Word, 5}, 36},   {{F::Word, 6}, 17},      {{F::Verse, 3}, 2}, {{F::Verse, 6}, 2}, {{F::Ambience, 0}, 1},
        {{F::Chime, 0}, 2},     // the correct answer's chime, the soft sound of a traced stroke undone
        {{F::Prompt, 0}, 57},  // 23 letter names, 19 words of level 2 (one said twice), 15 of level 4
        {{F::LetterName, 0}, 5},  // the names the quizzes do not say, for the tracing screen
    };
    EXPECT_EQ(fam, expected);
    // Every lesson cue is spoken by some item.
    std::set<std::string> used;
    for (const LessonItemDef& it : lessonItems()) used.insert(str(it.cue1));
    for (const CueDef& c : cueCatalogue())
        if (c.stage > 0) {
            EXPECT_TRUE(used.count(str(c.name))) << "unused cue " << str(c.name);
        }
    // Two stage 3 items share one word.
    int tatitu = 0;
    for (const LessonItemDef& it : lessonItems()) tatitu += it.cue1 == "tatitu";
    EXPECT_EQ(tatitu, 2);
}

TEST(ContentLessons, VerseFragmentsRecordWhereTheyStand) {
    for (const LessonItemDef& it : lessonItems()) {
        bool fragment = stageOf(it) >= 5 || it.page == "ber3k";
        // Holds in both directions: a verse fragment must name its surah, and an item of the other
        // pages must leave it at zero or below.
        EXPECT_EQ(fragment, it.surah > 0) << where(it);
        if (fragment) {
            // The Quran has 114 surahs.
            EXPECT_LE(it.surah, 114) << where(it);
            EXPECT_GE(it.ayah, 1) << where(it);
        }
    }
}

// The same in the English spelling: each caption, made from the Indonesian
// one, is the English reading of its Arabic, in the same groups and case.
TEST(ContentLessons, EnglishCaptionsAreTheReadingOfTheirArabic) {
    using translit::Scheme;
    for (const LessonItemDef& it : lessonItems()) {
        const std::string id = str(it.caption), en = captionIn(it, Scheme::English);
        if (stageOf(it) == 1) {
            EXPECT_EQ(en, translit::syllableCaption(it.arabic, Scheme::English)) << where(it);
        } else {
            const std::string r = translit::reading(it.arabic, Scheme::English);
            EXPECT_EQ(translit::squeeze(en), translit::squeeze(r)) << where(it) << ": \"" << en << "\" reads \"" << r << "\"";
        }
        EXPECT_EQ(groups(en), groups(id)) << where(it) << " \"" << en << "\"";
        EXPECT_EQ(hasUpper(en), hasUpper(id)) << where(it) << " \"" << en << "\"";
    }
}

// The quiz's readings to choose and to find, in both spellings: the right one
// is the reading of its word (the quiz writes hamzah and ain as an apostrophe).
TEST(ContentLessons, QuizReadingsAreTheReadingOfTheirWord) {
    auto plain = [](std::string s) {
        std::erase_if(s, [](char c) { return c == '\'' || c == '`'; });
        return s;
    };
    int checked = 0;
    for (translit::Scheme scheme : {translit::Scheme::Indonesian, translit::Scheme::English})
        for (int level : {2, 3, 4})
            for (const quiz::WordQuestion& q : quiz::wordLevel(level)) {
                const std::string word = q.promptArabic ? q.prompt : quiz::correctShown(q);
                const std::string latin = q.promptArabic ? quiz::correctShown(q) : q.prompt;
                EXPECT_EQ(plain(translit::respell(latin, word, scheme)), plain(translit::reading(word, scheme)))
                    << "level " << level << " " << q.label << " (" << int(scheme) << ")";
                ++checked;
            }
    EXPECT_GT(checked, 40);
}

// The reading rules on the cases the lesson texts lean on.
TEST(ContentLessons, TransliterationRules) {
    struct Case {
        const char* arabic;
        const char* reading;
    };
    const Case cases[] = {
        {"بَ", "ba"},
        {"عَ", "`a"},
        {"قَالَ", "qaala"},                        // alif lengthens fathah
        {"فِي", "fii"},                            // ya lengthens kasrah
        {"يَقُولُ", "yaquulu"},                     // waw lengthens dammah
        {"آدَمَ", "aadama"},                        // alif with maddah
        {"حَسَنًا", "hasanan"},                     // tanwin, its alif silent
        {"قَوْمٌ", "qaumun"},                       // diphthong
        {"الشَّمْسُ", "asysyamsu"},                 // sun letter: the lam merges, the digraph doubles
        {"الْقَمَرُ", "alqamaru"},                   // moon letter
        {"مَرۡجِعُكُمۡ", "marji`ukum"},             // Uthmani sukun
        {"ٱللَّهُ ٱلصَّمَدُ", "allaahu shshamadu"},  // the name of God, wasl after a short vowel
        {"فِي ٱلۡعُقَدِ", "fi l`uqadi"},             // wasl shortens the long vowel before it
        {"قَالُواْ بَلَىٰ", "qaaluu balaa"},          // silent alif, alif maqsurah with dagger alif
        {"مَٰلِكِ", "maaliki"},                      // dagger alif
        {"كِتَٰبَهُۥ", "kitaabahuu"},                 // small waw
        {"يَكُن لَّهُۥ", "yaku llahuu"},              // bare nun merges into the doubled lam
        {"فَوَيۡلٞ لِّلۡمُصَلِّينَ", "fawailu llilmushalliina"},  // tanwin merges
        {"مِن شَرِّ", "min syarri"},                // bare nun kept before a plain letter
        {"مِنۢ بَعۡدِ", "mim ba`di"},               // iqlab
        {"ٱهۡدِنَا", "ihdinaa"},                    // wasl at the start takes kasrah
        {"حِجَارَةَ", "hijaarata"},                 // ta marbutah with its vowel
        {"كِتَٰبِيَهۡ", "kitaabiyah"},
        {"أَنَا۠ خَيۡرٞ", "ana khairun"},           // silent alif of ana
        {"اَلْحَمْدُ", "alhamdu"},                   // a vowel on a bare alif: the seat says its vowel
        {"اِقْرَأْ", "iqra"},
        {"اُنْظُرْ", "unzhur"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(translit::reading(c.arabic), c.reading) << c.arabic;
    }
    EXPECT_EQ(translit::syllableCaption("هَ هَ"), "HA`-HA`");
    EXPECT_EQ(translit::syllableCaption("عَ سَ"), "`A-SA");
    EXPECT_EQ(translit::syllableCaption("حَ"), "HA");
    // English: th, dh, sh, and a dot below the heavy and deep letters; the same rules.
    const Case english[] = {
        {"ثَ", "tha"}, {"ذِكْرٌ", "dhikrun"}, {"الشَّمْسُ", "ashshamsu"}, {"صَبْرٌ", "ṣabrun"}, {"ضَرَبَ", "ḍaraba"},
        {"طَبَعَ", "ṭaba`a"}, {"ظَهَرَ", "ẓahara"}, {"حَسَنًا", "ḥasanan"}, {"هُوَ", "huwa"},
    };
    for (const Case& c : english) EXPECT_EQ(translit::reading(c.arabic, translit::Scheme::English), c.reading) << c.arabic;
    EXPECT_EQ(translit::syllableCaption("هَ حَ", translit::Scheme::English), "HA-ḤA");
    EXPECT_EQ(translit::respell("asysyamsu", "الشَّمْسُ", translit::Scheme::English), "ashshamsu");
    EXPECT_EQ(translit::respell("SHA-DZA", "صَ ذَ", translit::Scheme::English), "ṢA-DHA");
    EXPECT_EQ(translit::squeeze("ṢA-DHA"), "ṣadha");
    EXPECT_EQ(translit::cueName("khaathi atin"), "khaathiatin");
    EXPECT_EQ(translit::cueName("LA JA`ALA"), "lajaala");
    EXPECT_EQ(translit::unmarkedLetters("كتب"), 3);
    EXPECT_EQ(translit::unmarkedLetters("كَتَبَ"), 0);
}

}  // namespace
