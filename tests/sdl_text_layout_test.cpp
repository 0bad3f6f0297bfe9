// Every text on every screen at rest, measured with the real fonts at the
// design size: its ink (vowel marks included) stays on the plain face of the
// picture it sits on with a margin and clear of every other picture and text,
// it keeps its contrast against what lies behind it, and its size holds to
// the type scale of the style guide.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "every_screen.h"
#include "frontend/sdl/Offscreen.h"
#include "support/SvgWords.h"
#include "support/TextAudit.h"
#include "shell/Look.h"

using namespace tv;
using namespace tv::sdl;

namespace {

struct Screen {
    std::string language;  // of the walk that showed it
    std::string name;
    std::vector<AuditedText> texts;
    std::vector<std::string> problems;
    std::vector<DrawnArt> arts;
    ScreenPicture shown;  // kept for the screens a check looks at closely
};

bool keepsPicture(const std::string& name) { return name == "game-menu"; }

// Audits every screen once for all the checks below.
const std::vector<Screen>& screens() {
    static const std::vector<Screen> all = [] {
        std::vector<Screen> out;
        TextAuditor auditor(defaultAssets());
        if (!auditor.ready()) return out;
        for (const std::string language : {"id", "en"}) {
            tv::testing::forEveryScreen(
                [&](const std::string& name, HeadlessApp& h) {
                    ScreenAudit a = auditor.audit(h.rt(), &h.ads);
                    Screen s{language, name, {}, layoutProblems(a, look::type::margin, look::type::minContrast), {}, {}};
                    s.texts = std::move(a.texts);
                    for (auto& t : s.texts) t.coverage.clear();
                    if (keepsPicture(name)) {
                        s.arts = std::move(a.arts);
                        s.shown = std::move(a.shown);
                    }
                    out.push_back(std::move(s));
                },
                language);
        }
        return out;
    }();
    return all;
}

// "about" for the Indonesian walk, "en/about" for the English one.
std::string shownName(const Screen& s) { return s.language == "id" ? s.name : s.language + "/" + s.name; }

struct TextLayout : ::testing::Test {
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (screens().empty()) GTEST_SKIP() << "no offscreen renderer";
    }
};

TEST_F(TextLayout, EveryTextStaysOnItsFaceClearOfEverythingElse) {
    int texts = 0;
    std::vector<std::string> offenders;
    for (const Screen& s : screens()) {
        texts += int(s.texts.size());
        for (const std::string& p : s.problems) offenders.push_back(shownName(s) + ": " + p);
    }
    EXPECT_GT(screens().size(), 600u);  // every screen in both languages
    EXPECT_GT(texts, 1000);
    std::string list;
    for (auto& o : offenders) list += "  " + o + "\n";
    EXPECT_TRUE(offenders.empty()) << offenders.size() << " offenders:\n" << list;
}

// The words on pictures are measured with the rest: the app's name drawn
// inside the about card's art, and the words drawn over the pictures in the
// language shown; each found on its screen, its ink inside its own picture.
TEST_F(TextLayout, WordsDrawnInsidePicturesAreMeasured) {
    const struct {
        const char *screen, *picture, *text;
    } words[] = {
        {"exit", "shell_house_ad", "Iklan"},
        {"exit", "shell_house_ad", "Lihat"},
        {"about", "shell_about_card", "Tolvenira"},
        {"about", "shell_about_card", "Terima kasih sudah belajar!"},
        {"other-apps", "shell_apps_bg", "Aplikasi lain"},
        {"en/exit", "shell_house_ad", "Ad"},
        {"en/exit", "shell_house_ad", "See"},
        {"en/about", "shell_about_card", "Tolvenira"},
        {"en/about", "shell_about_card", "Thank you for learning!"},
        {"en/other-apps", "shell_apps_bg", "More apps"},
    };
    for (const auto& w : words) {
        const AuditedText* found = nullptr;
        for (const Screen& s : screens())
            if (shownName(s) == w.screen)
                for (const AuditedText& t : s.texts)
                    if ((t.owner == w.picture || t.container == w.picture) && t.text == w.text) found = &t;
        ASSERT_NE(found, nullptr) << w.screen << ": " << w.picture << " \"" << w.text << "\"";
        EXPECT_EQ(found->container, w.picture) << w.text;
        EXPECT_TRUE(found->containerBox.x <= found->ink.x && found->ink.right() <= found->containerBox.right() &&
                    found->containerBox.y <= found->ink.y && found->ink.bottom() <= found->containerBox.bottom())
            << w.text << ": ink " << found->ink.describe() << " in " << found->containerBox.describe();
        EXPECT_GT(found->px, 0) << w.text;
    }
}

// Reading the words out of an SVG document: what each inherits from its
// groups, entities decoded, and the document without them or with one alone.
TEST(SvgWords, ReadsEachTextWithWhatItInheritsAndLeavesTheRestAsItIs) {
    const std::string svg =
        "<svg viewBox=\"0 0 200 100\"><rect width=\"200\" height=\"100\" fill=\"#fff\"/>"
        "<g font-size=\"20\" fill=\"#112233\" font-weight=\"bold\"><text x=\"1\">Aa &amp; Bb</text>"
        "<g stroke=\"#445566\" stroke-width=\"2\"><text font-size=\"30\" font-weight=\"normal\">Cc</text></g></g>"
        "<text x=\"5\" fill=\"white\" stroke-width=\"4\">D'd</text></svg>";
    SvgWords w(svg);
    EXPECT_EQ(w.width(), 200);
    ASSERT_EQ(w.words().size(), 3u);
    const struct {
        const char* text;
        float size;
        bool bold;
        uint32_t fill;
        bool outlined;
    } expect[] = {
        {"Aa & Bb", 20, true, 0x112233, false},
        {"Cc", 30, false, 0x112233, true},  // the group's stroke of 2
        {"D'd", 0, false, 0xffffff, false}, // a stroke width without a stroke draws none
    };
    for (size_t k = 0; k < 3; ++k) {
        const SvgWord& got = w.words()[k];
        EXPECT_EQ(got.text, expect[k].text);
        EXPECT_EQ(got.fontSize, expect[k].size) << got.text;
        EXPECT_EQ(got.bold, expect[k].bold) << got.text;
        EXPECT_EQ(got.fill, expect[k].fill) << got.text;
        EXPECT_EQ(got.outlined, expect[k].outlined) << got.text;
    }
    EXPECT_EQ(w.words()[1].stroke, 0x445566u);
    EXPECT_EQ(w.bare().find("<text"), std::string::npos);
    EXPECT_NE(w.bare().find("<rect width=\"200\""), std::string::npos);
    EXPECT_NE(w.bare().find("</g></g></svg>"), std::string::npos) << w.bare();
    const std::string second = w.alone(1);
    EXPECT_EQ(second.find("Aa"), std::string::npos);
    EXPECT_EQ(second.find("D'd"), std::string::npos);
    EXPECT_NE(second.find(">Cc</text>"), std::string::npos);
    EXPECT_EQ(SvgWords("<svg width=\"64\"><rect/></svg>").words().size(), 0u);
}

// A text a child or a parent reads: at rest, on show and not drawn faintly on purpose.
bool read(const AuditedText& t) { return t.alpha >= 0.5f && t.shown >= 0.5 && (t.style.color & 0xff) >= 0x80; }
bool numeral(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789 /:.") == std::string::npos;
}
bool grownUps(const std::string& screen) { return screen.rfind("voice-", 0) == 0; }
int gap(const PixelBox& a, const PixelBox& b) {
    int dx = std::max({0, a.x - b.right(), b.x - a.right()});
    int dy = std::max({0, a.y - b.bottom(), b.y - a.bottom()});
    return std::max(dx, dy);
}
std::string line(const Screen& s, const AuditedText& t) { return shownName(s) + ": " + t.owner + " \"" + t.text + "\""; }

TEST_F(TextLayout, SizesHoldToTheTypeScale) {
    std::vector<std::string> offenders;
    for (const Screen& s : screens())
        for (const AuditedText& t : s.texts) {
            if (!read(t)) continue;
            const float least = t.style.font != Font::Latin ? look::type::leastArabic
                                : grownUps(s.name)          ? look::type::leastNote
                                                            : look::type::leastLatin;
            if (float(t.px) < least)
                offenders.push_back(line(s, t) + " is drawn at " + std::to_string(t.px) + ", under " +
                                    std::to_string(int(least)));
            // Arabic a child reads is never smaller than the Latin beside it.
            if (t.style.font == Font::Latin) continue;
            for (const AuditedText& u : s.texts)
                if (read(u) && u.style.font == Font::Latin && !numeral(u.text) && gap(t.ink, u.ink) <= 48 &&
                    u.px > t.px)
                    offenders.push_back(line(s, t) + " at " + std::to_string(t.px) + " is smaller than \"" + u.text +
                                        "\" beside it at " + std::to_string(u.px));
        }
    std::string list;
    for (auto& o : offenders) list += "  " + o + "\n";
    EXPECT_TRUE(offenders.empty()) << offenders.size() << " offenders:\n" << list;
}

// Level 3 asks how a word is read: the word is the largest text of its
// question, in size and in ink, and it lies inside its bubble (the first check).
TEST_F(TextLayout, TheWordToReadIsTheLargestTextOfItsQuestion) {
    int questions = 0;
    for (const Screen& s : screens()) {
        if (s.name.rfind("quiz3 ", 0) != 0 || s.name == "quiz3 result") continue;
        const AuditedText* word = nullptr;
        for (const AuditedText& t : s.texts)
            if (read(t) && t.style.font == Font::Arabic) word = &t;
        ASSERT_NE(word, nullptr) << shownName(s);
        ++questions;
        EXPECT_EQ(word->container, "games_quiz_bubble_word") << shownName(s);
        for (const AuditedText& t : s.texts) {
            if (&t == word || !read(t) || numeral(t.text)) continue;
            EXPECT_GT(word->px, t.px) << line(s, t);
            EXPECT_GT(word->ink.h, t.ink.h) << line(s, t);
        }
    }
    EXPECT_EQ(questions, 2 * 15);  // in both languages
}

// Before any best score, the game menu shows every star slot empty: each slot
// stands out from the sky behind it.
TEST_F(TextLayout, EmptyStarSlotsOnTheGameMenuAreVisible) {
    const Screen* menu = nullptr;
    for (const Screen& s : screens())
        if (s.name == "game-menu") menu = &s;
    ASSERT_NE(menu, nullptr);
    int slots = 0;
    for (const DrawnArt& a : menu->arts) {
        if (a.key != "games_star_empty") continue;
        ++slots;
        // The sky just left of the slot, against the slot's darkest pixel.
        int x0 = int(a.dst.x), y0 = int(a.dst.y), w = int(a.dst.w), h = int(a.dst.h);
        uint32_t sky = menu->shown.at(std::max(0, x0 - 3), y0 + h / 2);
        double best = 1;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) best = std::max(best, contrastRatio(menu->shown.at(x, y), sky));
        EXPECT_GE(best, look::type::minContrast) << "star slot at " << x0 << "," << y0 << ": " << best << ":1";
    }
    EXPECT_EQ(slots, 20);
}

}  // namespace
