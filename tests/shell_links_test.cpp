// Links leave the app only as web or store addresses with a host and nothing
// a terminal, a shell or a URL handler could read as more than one address;
// a refused one leaves one log line.
#include <gtest/gtest.h>

#include "app_fixture.h"

using namespace tv;

namespace {

// Each address goes through openUrl in its own app, and both outcomes are checked from what the
// app leaves behind: the opened links, the check on screen and the host's log lines.
TEST(Links, OnlyWellFormedWebAndStoreAddressesLeaveTheApp) {
    struct Case {
        std::string url;
        bool opens;
    };
    // The NUL case passes its length, because a string made from the literal alone would end at
    // the NUL and be a well-formed address. The 22 is 20 characters up to the last slash, then the
    // NUL and the x.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=a.b", true},
        {"http://example.org", true},
        {"market://details?id=a.b", true},
        {"https://user@example.org:8080/x#y", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://x", false},
        {"https://", false},
        {"https:///path", false},
        {"http://:80/", false},
        {"https://@/", false},
        {"https://?q", false},
        {"market://", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nhttps://other.example", false},
        {"https://example.org/\r", false},
        {"https://example.org/\t", false},
        {std::string("https://example.org/\0x", 22), false},
        {"https://example.org/\x1b[2J", false},
        {"https://example.org/\x7f", false},
        {"HTTPS://EXAMPLE.ORG", false},  // the app's own settings are all lower-case
    };
    for (const Case& c : cases) {
        // A fresh app for each case keeps the opened links and log lines of one address out of the
        // exact counts of the next.
        HeadlessApp h;
        h.app().openUrl(c.url);
        SCOPED_TRACE(c.url);
        if (c.opens) {
            EXPECT_TRUE(h.links.opened.empty()) << "nothing leaves before the grown-ups' check";
            tv::testing::passGrownUpCheck(h);
            EXPECT_EQ(h.links.opened, std::vector<std::string>{c.url});
            EXPECT_TRUE(h.host.lines.empty());
        } else {
            EXPECT_TRUE(h.links.opened.empty());
            EXPECT_EQ(h.root().el(grownup::kClip), nullptr) << "a refused address asks no grown-up";
            // An assertion, since the lines below index the first entry and need it to exist.
            ASSERT_EQ(h.host.lines.size(), 1u);
            EXPECT_EQ(h.host.lines[0].rfind("link refused", 0), 0u) << h.host.lines[0];
            EXPECT_EQ(h.host.lines[0].find_first_of("\n\r\x1b"), std::string::npos) << "the log line is one safe line";
        }
    }
}

TEST(Links, EveryConfiguredAddressOpens) {
    HeadlessApp h;
    const Settings& s = h.app().settings;
    // The list is built in the order the addresses are opened, so one comparison at the end proves
    // order, completeness and no double opening.
    std::vector<std::string> all{s.apps0, s.myURL, s.iklan10};
    all.insert(all.end(), s.apps.begin(), s.apps.end());
    for (const std::string& u : all) {
        h.app().openUrl(u);
        // The check is passed before the next address is asked for, so each request is settled on
        // its own.
        tv::testing::passGrownUpCheck(h);
    }
    EXPECT_EQ(h.links.opened, all);
    EXPECT_TRUE(h.host.lines.empty());
}

}  // namespace
