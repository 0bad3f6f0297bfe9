// The app's language: which one the first start takes, the grown-ups' choice
// taking effect at once on every screen and kept for the next start, and no
// Indonesian text on any English screen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app_fixture.h"
#include "content/ShownLatin.h"
#include "content/Texts.h"
#include "engine/Element.h"
#include "every_screen.h"
#include "shell/LanguageChoice.h"
#include "shell/Look.h"

using namespace tv;
using namespace tv::testing;

namespace {

const LanguageDef& lang(std::string_view code) { return *languageByCode(code); }

// What English shows for a text the Indonesian table or the Indonesian
// spelling made, when that differs; empty for a text that is not Indonesian,
// or that English shows too (English "THA" is tha, Indonesian "THA" is ṭa).
std::string indonesian(const std::string& shown) {
    using translit::Scheme;
    auto toEnglish = [](std::string_view s) { return latinIn(s, Scheme::Indonesian, Scheme::English); };
    auto toIndonesian = [](std::string_view s) { return latinIn(s, Scheme::English, Scheme::Indonesian); };
    auto en = texts::translate(shown, lang("id"), lang("en"), toEnglish);
    if (!en || *en == shown || texts::translate(shown, lang("en"), lang("id"), toIndonesian)) return {};
    return *en;
}

// Every text the display list draws, its lines joined again.
std::vector<std::string> drawnTexts(HeadlessApp& h) {
    std::vector<std::string> out;
    for (const DrawCommand& c : h.displayList().commands)
        if (const auto* t = std::get_if<TextCommand>(&c)) {
            std::string joined;
            for (const std::string& l : t->lines) joined += (joined.empty() ? "" : " ") + l;
            out.push_back(joined);
        }
    return out;
}

// Every text the document can place: its placements and its clips' pictures.
std::vector<std::string> placedTexts(const Document& doc) {
    std::vector<std::string> out;
    auto timeline = [&](const TimelineDef& t) {
        for (const Placement& p : t.placements) {
            out.push_back(p.init.text);
            for (const Sprite& s : p.init.sprites) out.push_back(s.text);
        }
    };
    timeline(doc.root);
    for (const auto& [name, type] : doc.library) {
        timeline(type->timeline);
        for (const auto& art : type->frameArt)
            for (const Sprite& s : art) out.push_back(s.text);
    }
    return out;
}

struct Folder {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("tv-language-" + std::to_string(::getpid()) + "-" + std::to_string(++count()));
    Folder() { std::filesystem::create_directories(dir); }
    ~Folder() { std::filesystem::remove_all(dir); }
    static int& count() {
        static int n = 0;
        return n;
    }
};

struct Language : AppTest {
    Folder store;
    void TearDown() override {
        AppTest::TearDown();
        texts::setLanguage(languages().front());  // the tests after these run in the default language
    }
    HeadlessOptions on(const std::string& device) {
        HeadlessOptions o;
        o.storageDir = store.dir.string();
        o.language = device;
        return o;
    }
    void openChooser() {
        run("press btn_tentang\nwait 1000\npress btn_papantentang\nwait 3100");
        ASSERT_EQ(root().scene().name, "ruang orang tua");
        press("btn_bahasa");
        ASSERT_TRUE(need("btn_bahasa_en")->visible);
    }
    std::string kept() {
        std::ifstream in(store.dir / kLanguageFile);
        std::string s;
        std::getline(in, s);
        return s;
    }
};

}  // namespace

TEST_F(Language, TheFirstStartFollowsTheDeviceAndThenTheChoiceKept) {
    const struct {
        const char* keptFile;  // null: none
        const char* device;
        const char* expected;
    } cases[] = {
        {nullptr, "id", "id"},     {nullptr, "id-ID", "id"}, {nullptr, "en-GB", "en"}, {nullptr, "fr", "en"},
        {nullptr, "", "id"},       {"en\n", "id", "en"},     {"id", "en", "id"},       {"xx", "id", "id"},
        {"", "en", "en"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(store.dir / kLanguageFile);
        if (c.keptFile) std::ofstream(store.dir / kLanguageFile) << c.keptFile;
        boot(on(c.device));
        EXPECT_EQ(texts::language().code, c.expected) << (c.keptFile ? c.keptFile : "(none)") << " on " << c.device;
    }
}

TEST_F(Language, TheChoiceTakesEffectAtOnceEverywhereAndIsKept) {
    boot(on("id"));
    const std::vector<std::string> before = placedTexts(h->app().doc);
    openChooser();
    EXPECT_EQ(text("txt_judulortu"), "Suara lebah");
    press("btn_bahasa_en");
    EXPECT_EQ(text("txt_judulortu"), "The bee's voice");
    EXPECT_FALSE(need("btn_bahasa_en")->visible) << "the card closes";
    EXPECT_EQ(kept(), "en");
    // Nothing the document places is Indonesian any more.
    for (const std::string& t : placedTexts(h->app().doc))
        EXPECT_EQ(indonesian(t), "") << "\"" << t << "\" is still Indonesian";
    press("btn_kembaliortu");
    run("wait 3000");
    for (const std::string& t : drawnTexts(*h)) EXPECT_EQ(indonesian(t), "") << "main menu: \"" << t << "\"";
    // And back: every text as it was, byte for byte.
    openChooser();
    press("btn_bahasa_id");
    EXPECT_EQ(kept(), "id");
    const std::vector<std::string> after = placedTexts(h->app().doc);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], before[i]) << "text " << i;
    // English once more, and the next start speaks it on an Indonesian device.
    press("btn_bahasa");
    press("btn_bahasa_en");
    boot(on("id"));
    EXPECT_EQ(texts::language().code, "en");
    EXPECT_EQ(need("btn_mulaibelajar")->sprites.back().text, "Learn");
}

// Every screen of the walk on an English device: no text from the Indonesian
// table, no caption or name in the Indonesian spelling.
TEST(LanguageWalk, NoEnglishScreenShowsIndonesian) {
    int screens = 0, texts = 0;
    std::vector<std::string> offenders;
    forEveryScreen(
        [&](const std::string& name, HeadlessApp& h) {
            ++screens;
            for (const std::string& t : drawnTexts(h)) {
                ++texts;
                if (!indonesian(t).empty()) offenders.push_back(name + ": \"" + t + "\"");
            }
        },
        "en");
    EXPECT_GT(screens, 300);
    EXPECT_GT(texts, 1000);
    std::string list;
    for (size_t i = 0; i < offenders.size() && i < 40; ++i) list += "  " + offenders[i] + "\n";
    EXPECT_TRUE(offenders.empty()) << offenders.size() << " Indonesian texts on English screens:\n" << list;
}

// The card's veil is a plain colour, yet it takes every touch meant for the
// overview under it: each overview control's middle finds the card, and a
// tap on the veil leaves the card open and the screen where it was.
TEST_F(Language, TheCardsVeilTakesTheTouchesMeantForTheOverview) {
    boot(on("id"));
    openChooser();
    Element* veil = need("bg_redupbahasa");
    ASSERT_NE(veil, nullptr);
    auto partOfCard = [&](const Element* e) {
        const std::string& n = e->name();
        return e == veil || n == "btn_tutupbahasa" || n.rfind("btn_bahasa_", 0) == 0;
    };
    std::vector<Point> onTheVeil;
    for (Element* e : root().stack()) {
        if (!e->visible || !e->takesTouches() || partOfCard(e)) continue;
        const Point c = e->worldBounds().centre();
        Element* hit = rt().hitTest(c.x, c.y);
        ASSERT_NE(hit, nullptr) << e->name();
        EXPECT_TRUE(partOfCard(hit)) << e->name() << " takes a touch through the card: " << hit->name();
        if (hit == veil) onTheVeil.push_back(c);
    }
    EXPECT_GE(onTheVeil.size(), 2u);
    const int frame = root().frame();
    for (const Point& p : onTheVeil) {
        rt().pointerDown(p.x, p.y);
        // Held, it still covers the whole stage: no pressed look uncovers the edges.
        const auto& commands = h->displayList().commands;
        const bool whole = std::any_of(commands.begin(), commands.end(), [](const DrawCommand& c) {
            const auto* f = std::get_if<FillCommand>(&c);
            return f && f->colour == look::colour::veil && f->box == Rect{0, 0, 800, 480};
        });
        EXPECT_TRUE(whole) << "the veil held at " << p.x << "," << p.y;
        rt().pointerUp(p.x, p.y);
    }
    EXPECT_EQ(root().frame(), frame);
    EXPECT_TRUE(need("btn_bahasa_en")->visible) << "the card stays open";
}
