// The grown-ups' check in front of every link out: nothing leaves the app
// until three numbers written as words are touched in order; a child's taps
// (a wrong number, the way back, the veil, the screen under it) stay in the app.
#include <set>

#include "app_fixture.h"
#include "shell/ShellScreens.h"

using namespace tv;

namespace {

struct GrownUpCheckTest : tv::testing::MenuTest {
    // The digits the check on screen asks for.
    std::string asked() { return grownup::digitsAskedIn(text(grownup::kAsk)); }
    // A finger down and up at the centre of `e`.
    void tapAt(Element* e) {
        Rect b = e->worldBounds();
        rt().pointerDown(b.x + b.w / 2, b.y + b.h / 2);
        rt().pointerUp(b.x + b.w / 2, b.y + b.h / 2);
    }
};

// Every way out of the app: the screen it is on, how it is reached from the
// main menu, the control and its event, and the address it opens.
struct LinkOut {
    const char* name;
    const char* toScreen;  // driver lines from the main menu
    const char* control;
    EventKind kind;
    std::string Settings::*url;
    int app = -1;  // one of the other apps instead of `url`
};

const LinkOut kLinksOut[] = {
    {"the heart", "", "btn_facebook", EventKind::Press, &Settings::myURL},
    {"the four squares", "", "btn_aplikasilain", EventKind::Press, &Settings::apps0},
    {"the exit screen's card", "press btn_keluar\n", "btn_iklan1", EventKind::Click, &Settings::iklan10},
    {"the first other app", "press btn_tentang\nframes 12\npress btn_aplikasi\n", "btn_1apps", EventKind::Press, nullptr, 0},
    {"the last other app", "press btn_tentang\nframes 12\npress btn_aplikasi\n", "btn_16apps", EventKind::Press, nullptr, 15},
};

TEST_F(GrownUpCheckTest, EveryLinkOutWaitsForTheCheckAndOpensOnlyOncePassed) {
    for (const LinkOut& l : kLinksOut) {
        SCOPED_TRACE(l.name);
        boot();
        run(l.toScreen);
        const int frame = root().frame();
        const auto sounds = h->audio->sounding();
        Element* control = need(l.control);
        ASSERT_NE(control, nullptr);
        l.kind == EventKind::Click ? rt().clickOn(control) : rt().pressOn(control);
        EXPECT_TRUE(h->links.opened.empty());
        ASSERT_TRUE(grownUpCheckShown());
        EXPECT_EQ(asked().size(), 3u) << text(grownup::kAsk);
        rt().runFrames(50);
        EXPECT_EQ(root().frame(), frame) << "the screen waits under the check";
        EXPECT_EQ(h->audio->sounding(), sounds) << "and keeps its sound";
        passGrownUpCheck();
        const Settings& s = h->app().settings;
        const std::string want = l.url ? s.*l.url : s.apps[size_t(l.app)];
        EXPECT_EQ(h->links.opened, std::vector<std::string>{want});
        EXPECT_EQ(root().frame(), frame) << "the app stays where it was";
    }
}

TEST_F(GrownUpCheckTest, AChildsTapsStayInTheApp) {
    // What a child does at the check, and whether it is still shown after.
    struct Case {
        const char* name;
        std::function<void(GrownUpCheckTest&)> taps;
        bool stillShown;
    };
    // A number key, while the check is there to take it.
    auto key = [](GrownUpCheckTest& t, int digit) {
        if (Element* k = t.root().el(grownup::keyName(digit))) t.rt().pressOn(k);
    };
    auto wrong = [](const std::string& asked, size_t at) {
        for (int d = 1; d <= 9; ++d)
            if (d != asked[at] - '0') return d;
        return 0;
    };
    const Case cases[] = {
        {"a wrong first number", [&](GrownUpCheckTest& t) { key(t, wrong(t.asked(), 0)); }, false},
        {"two right, then a wrong one",
         [&](GrownUpCheckTest& t) {
             const std::string a = t.asked();
             key(t, a[0] - '0');
             key(t, a[1] - '0');
             key(t, wrong(a, 2));
         },
         false},
        {"the numbers in the wrong order",
         [&](GrownUpCheckTest& t) {
             const std::string a = t.asked();
             for (int i : {1, 0, 2}) key(t, a[size_t(i)] - '0');
         },
         false},
        {"the first number again and again",
         [&](GrownUpCheckTest& t) {
             const int first = t.asked()[0] - '0';
             for (int i = 0; i < 3; ++i) key(t, first);
         },
         false},
        {"the way back", [](GrownUpCheckTest& t) { t.press(grownup::kClose); }, false},
        {"the veil and the heart under it",
         [](GrownUpCheckTest& t) {
             t.rt().pointerDown(20, 460);
             t.rt().pointerUp(20, 460);
             t.tapAt(t.root().timeline().find("btn_facebook"));
             t.tapAt(t.root().timeline().find("btn_mulaibelajar"));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boot();
        press("btn_facebook");
        ASSERT_TRUE(grownUpCheckShown());
        c.taps(*this);
        EXPECT_TRUE(h->links.opened.empty());
        EXPECT_EQ(grownUpCheckShown(), c.stillShown);
        EXPECT_EQ(root().label(), "awal");
        EXPECT_EQ(sounding("natural"), 1);
        // A grown-up can always ask again, and passes.
        if (!grownUpCheckShown()) press("btn_facebook");
        passGrownUpCheck();
        EXPECT_EQ(h->links.opened, std::vector<std::string>{h->app().settings.myURL});
    }
}

TEST_F(GrownUpCheckTest, EachAskingHasThreeDifferentNumbersNotAlwaysTheSame) {
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        press("btn_facebook");
        const std::string a = asked();
        ASSERT_EQ(a.size(), 3u) << text(grownup::kAsk);
        EXPECT_EQ(std::set<char>(a.begin(), a.end()).size(), 3u) << a;
        for (char d : a) EXPECT_TRUE(d >= '1' && d <= '9') << a;
        seen.insert(a);
        press(grownup::kClose);
    }
    EXPECT_GT(seen.size(), 10u) << "a code a child could learn by heart";
}

}  // namespace
