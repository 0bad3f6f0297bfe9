// The tables of texts: every language has every key, with the same places;
// a text says the same thing wherever it stands, so a screen can change its
// language in place; places, counts, decimal marks and language tags.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "content/LessonPages.h"
#include "content/QuizContent.h"
#include "content/ShownLatin.h"
#include "content/Texts.h"

using namespace tv;

namespace {

// The places a text leaves for arguments: "{1}", "{2:...}".
std::set<char> places(std::string_view text) {
    std::set<char> out;
    for (size_t i = 0; i + 2 < text.size(); ++i)
        if (text[i] == '{' && text[i + 1] >= '1' && text[i + 1] <= '9' && (text[i + 2] == '}' || text[i + 2] == ':'))
            out.insert(text[i + 1]);
    return out;
}

const LanguageDef& lang(std::string_view code) { return *languageByCode(code); }

// Sets a language for one test and puts the default back after it.
struct InLanguage {
    explicit InLanguage(std::string_view code) { texts::setLanguage(lang(code)); }
    ~InLanguage() { texts::setLanguage(languages().front()); }
};

}  // namespace

TEST(ContentTexts, EveryLanguageHasEveryKeyWithItsPlaces) {
    const LanguageDef& first = languages().front();
    ASSERT_EQ(first.code, "id") << "Indonesian is the default";
    std::map<std::string_view, std::string_view> base;
    for (const TextRow& r : first.texts) EXPECT_TRUE(base.emplace(r.key, r.text).second) << "key twice: " << r.key;
    ASSERT_GT(base.size(), 150u);
    for (const LanguageDef& l : languages()) {
        std::set<std::string_view> seen;
        for (const TextRow& r : l.texts) {
            EXPECT_TRUE(seen.insert(r.key).second) << l.code << ": key twice: " << r.key;
            EXPECT_FALSE(r.text.empty()) << l.code << ": " << r.key;
            auto it = base.find(r.key);
            if (it == base.end()) {
                ADD_FAILURE() << l.code << ": a key the default table lacks: " << r.key;
                continue;
            }
            EXPECT_EQ(places(r.text), places(it->second)) << l.code << ": " << r.key << " \"" << r.text << "\"";
        }
        for (const auto& [key, text] : base) EXPECT_TRUE(seen.count(key)) << l.code << ": missing " << key;
    }
}

// Two keys with one text in a language have one text in every other, so a
// text on screen names its key without doubt when the language changes.
TEST(ContentTexts, ATextSaysOneThingInEveryLanguage) {
    for (const LanguageDef& from : languages())
        for (const LanguageDef& to : languages()) {
            std::map<std::string_view, std::pair<std::string_view, std::string_view>> meaning;  // text -> key, other
            for (const TextRow& r : from.texts) {
                std::string_view other = texts::in(to, r.key);
                auto [it, fresh] = meaning.emplace(r.text, std::make_pair(r.key, other));
                EXPECT_TRUE(fresh || it->second.second == other)
                    << from.code << " \"" << r.text << "\" is " << it->second.first << " and " << r.key << ", which "
                    << to.code << " writes \"" << it->second.second << "\" and \"" << other << "\"";
            }
        }
}

TEST(ContentTexts, PlacesCountsAndNumbersFollowTheLanguage) {
    auto in = [](const char* code, auto make) {
        InLanguage language(code);
        return std::string(make());
    };
    const struct {
        const char* language;
        std::string made, expected;
    } cases[] = {
        {"id", in("id", [] { return trf("voice.pack_saved", {"1", "X"}); }), "Paket 1 rekaman disimpan di X"},
        {"id", in("id", [] { return trf("voice.pack_saved", {"3", "X"}); }), "Paket 3 rekaman disimpan di X"},
        {"en", in("en", [] { return trf("voice.pack_saved", {"1", "X"}); }), "A pack of 1 recording saved in X"},
        {"en", in("en", [] { return trf("voice.pack_saved", {"3", "X"}); }), "A pack of 3 recordings saved in X"},
        {"en", in("en", [] { return trf("voice.no_pack_in", {"D", "F"}); }), "No pack in D. Put the file F there, then press Import."},
        {"id", in("id", [] { return trf("voice.seconds", {decimal(2.25, 1)}); }), "2,2 detik"},
        {"en", in("en", [] { return trf("voice.seconds", {decimal(2.25, 1)}); }), "2.2 s"},
        {"en", in("en", [] { return decimal(12, 0); }), "12"},
        {"en", in("en", [] { return tr("no.such.key"); }), "no.such.key"},
        {"en", in("en", [] { return trf("voice.time_of", {"1"}); }), "1 of {2}"},  // a missing argument leaves its place
    };
    for (const auto& c : cases) EXPECT_EQ(c.made, c.expected) << c.language;
}

TEST(ContentTexts, TagsFindTheirLanguage) {
    const struct {
        const char* tag;
        const char* code;  // null: none
    } cases[] = {{"id", "id"}, {"id-ID", "id"}, {"id_ID.UTF-8", "id"}, {"en", "en"}, {"en-GB", "en"},
                 {"EN-us", "en"}, {"fr", nullptr}, {"", nullptr},   {"ind", nullptr}, {"-en", nullptr}};
    for (const auto& c : cases) {
        const LanguageDef* l = languageByCode(c.tag);
        EXPECT_EQ(l ? std::string(l->code) : "(none)", c.code ? c.code : "(none)") << c.tag;
    }
}

TEST(ContentTexts, TranslatesWhatTheTablesMadeAndNothingElse) {
    const LanguageDef &id = lang("id"), &en = lang("en");
    const struct {
        const char* shown;
        const char* english;  // null: not a text of the table
    } cases[] = {
        {"Ayo Bermain!", "Let's Play!"},
        {"Tahap 3", "Stage 3"},
        {"Tahap 3 selesai!", "Stage 3 done!"},  // the argument is a text of its own
        {"Paket dipakai: 1 rekaman dari X.", "Pack used: 1 recording from X."},
        {"Paket dipakai: 2 rekaman dari X.", "Pack used: 2 recordings from X."},
        {"ALIF", nullptr},
        {"Tolvenira", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        auto got = texts::translate(c.shown, id, en);
        if (!c.english) EXPECT_FALSE(got) << c.shown;
        else EXPECT_EQ(got.value_or("(none)"), c.english) << c.shown;
    }
    auto back = texts::translate("Stage 3 done!", en, id);
    EXPECT_EQ(back.value_or("(none)"), "Tahap 3 selesai!");
}

// The 28 letters: no two share a name or the caption of their syllable with
// fathah, in either spelling.
TEST(ContentTexts, NoTwoLettersShareANameOrACaption) {
    for (translit::Scheme scheme : {translit::Scheme::Indonesian, translit::Scheme::English}) {
        std::map<std::string, std::string_view> names, captions, quizNames;
        ASSERT_EQ(letters().size(), 28u);
        for (const LetterDef& l : letters()) {
            const std::string name = translit::upper(letterNameIn(l.arabic, l.name, scheme));
            const std::string caption = translit::syllableCaption(std::string(l.arabic) + "\xd9\x8e", scheme);
            auto n = names.emplace(name, l.arabic);
            EXPECT_TRUE(n.second) << int(scheme) << ": " << l.arabic << " and " << n.first->second << " are both " << name;
            auto c = captions.emplace(caption, l.arabic);
            EXPECT_TRUE(c.second) << int(scheme) << ": " << l.arabic << " and " << c.first->second << " both read " << caption;
        }
        // The quiz's own names: one a letter, and never the page's name of another letter.
        for (const quiz::LetterQuestion& q : quiz::level1()) {
            const std::string name = translit::upper(letterNameIn(q.correct, q.letterName, scheme));
            auto n = quizNames.emplace(name, q.correct);
            EXPECT_TRUE(n.second || n.first->second == q.correct) << int(scheme) << ": " << name;
            auto page = names.find(name);
            EXPECT_TRUE(page == names.end() || page->second == q.correct)
                << int(scheme) << ": the quiz calls " << q.correct << " " << name << ", the page's name of " << page->second;
        }
        if (scheme == translit::Scheme::English)  // one scheme of names for the page and the quiz
            for (const quiz::LetterQuestion& q : quiz::level1())
                EXPECT_EQ(names.count(translit::upper(letterNameIn(q.correct, q.letterName, scheme))), 1u) << q.correct;
    }
}
