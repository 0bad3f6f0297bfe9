// The screens at the edge of the app, walked with the driver's script
// language as a tester would: about, other apps, and the exit screen.
#include <gtest/gtest.h>

#include <sstream>

#include "app_fixture.h"
#include "driver/Driver.h"
#include "driver/HeadlessApp.h"
#include "shell/ShellScreens.h"

using namespace tv;

namespace {

// Adds the names of the sounds now playing to the shared menu fixture. A loop started twice would
// be listed twice, so tests compare the whole list.
struct EdgeWalk : tv::testing::MenuTest {
    std::vector<std::string> sounding() { return h->audio->sounding(); }
};

TEST_F(EdgeWalk, EachAppButtonOpensItsOwnPageAndTheWayBackHasOneLoop) {
    run("press btn_tentang\nframes 12\npress btn_aplikasi");
    ASSERT_EQ(h->root().frame(), frames::otherApps);
    std::vector<std::string> expected;
    const auto& apps = h->app().settings.apps;
    for (int i = 1; i <= 16; ++i) {
        run("press btn_" + std::to_string(i) + "apps");
        passGrownUpCheck();
        // The list grows with each button and is compared whole, so a page opened twice, out of
        // turn or not at all fails at that button.
        expected.push_back(apps[static_cast<size_t>(i - 1)]);
        ASSERT_EQ(h->links.opened, expected) << "btn_" << i << "apps";
        EXPECT_EQ(h->root().frame(), frames::otherApps) << "the screen stays";
    }
    run("press btn_16apps");
    passGrownUpCheck();
    EXPECT_EQ(h->links.opened.back(), apps[15]) << "a repeated press opens it again";
    // If two apps shared an address, a button wired to the wrong one would pass the loop above, so
    // all 120 pairs must differ.
    for (size_t i = 0; i < 16; ++i)
        for (size_t j = i + 1; j < 16; ++j) EXPECT_NE(apps[i], apps[j]) << "apps" << i + 1 << " and apps" << j + 1;
    run("click btn_kembalilain");
    EXPECT_EQ(h->root().label(), "awal");
    // Exactly one entry: coming back must neither leave the menu silent nor start a second loop
    // over the first.
    EXPECT_EQ(sounding(), std::vector<std::string>{"natural"});
}

TEST_F(EdgeWalk, ExitScreenIsSilentAtOnceAndIgnoresTheBackKey) {
    // The loop has to be playing first, or the silence checked after the press would prove
    // nothing.
    ASSERT_EQ(sounding(), std::vector<std::string>{"natural"});
    run("press btn_keluar");
    EXPECT_EQ(h->root().label(), "iklansendiri");
    EXPECT_TRUE(sounding().empty());
    // The second press comes 50 frames later, so the key is tried both on arrival and once the
    // screen has settled.
    run("key back\nframes 50\nkey back");
    EXPECT_FALSE(h->host.quitRequested) << "the back key leaves nothing";
    EXPECT_EQ(h->root().label(), "iklansendiri");
    EXPECT_TRUE(sounding().empty());
    run("click btn_iklan1");
    passGrownUpCheck();
    run("frames 25");
    EXPECT_EQ(h->links.opened, std::vector<std::string>{h->app().settings.iklan10});
    EXPECT_EQ(h->root().label(), "iklansendiri") << "back from the advertisement, unchanged";
    run("click btn_keluar1");
    EXPECT_TRUE(h->host.quitRequested);
}

}  // namespace
