// Every screen the tour shows, walked headless: no lookup by name may miss on
// the way (a handler wired under a name nobody defined, a show or setText on an
// element that is not there, a clip label or a cue that does not exist), nor
// when any control on that screen is used.
#include <gtest/gtest.h>

#include <sstream>

#include "driver/Driver.h"
#include "driver/HeadlessApp.h"
#include "driver/TourStops.h"

namespace tv {

// Test names and messages show the stop's name.
void PrintTo(const TourStop& stop, std::ostream* os) { *os << stop.name; }

namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (auto& l : lines) out += "\n  " + l;
    return out;
}

struct Walk : ::testing::TestWithParam<TourStop> {
    std::unique_ptr<HeadlessApp> arrive() {
        auto h = std::make_unique<HeadlessApp>();
        h->app().start();
        std::istringstream script(GetParam().script);
        std::ostringstream out, err;
        EXPECT_EQ(runScript(*h, script, out, err), 0) << err.str();
        return h;
    }
};

// The named elements on screen that take input, by qualified name, front first.
void controls(const Element& e, const std::string& prefix, std::vector<std::string>& out) {
    if (!e.effectivelyVisible() || e.name().empty()) return;
    std::string name = prefix.empty() ? e.name() : prefix + "." + e.name();
    if (e.pointer && !e.wirings().empty()) out.push_back(name);
    if (auto* kids = e.children())
        for (auto& c : *kids) controls(*c, name, out);
}

TEST_P(Walk, ArrivesAndEveryControlAnswersWithoutAMiss) {
    auto h = arrive();
    ASSERT_TRUE(h->rt().misses().empty()) << "on the way:" << joined(h->rt().misses());
    std::vector<std::string> names;
    for (Element* e : h->root().stack()) controls(*e, "", names);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto fresh = arrive();
        Element* e = fresh->root().el(name);
        ASSERT_NE(e, nullptr);
        fresh->rt().touchOn(e);
        if ((e = fresh->root().el(name))) fresh->rt().tapOn(e);
        if ((e = fresh->root().el(name))) fresh->rt().clickOn(e);
        fresh->rt().waitMs(3000);
        EXPECT_TRUE(fresh->rt().misses().empty()) << joined(fresh->rt().misses());
    }
}

// In the app a miss is a warning in its log, which the driver's dump carries.
TEST(Misses, AreWarningsInTheLogAndTheDump) {
    HeadlessApp h;
    h.app().start();
    h.rt().waitMs(6000);
    h.root().show("btn_nothere");
    h.app().audio.playOnce("no_such_cue");
    h.root().show("btn_nothere");  // once per distinct miss
    const std::vector<std::string> want = {
        "warning: show btn_nothere: no such element (frame " + std::to_string(h.root().frame()) + ", scene " +
            h.root().scene().name + ")",
        "warning: play no_such_cue: no such cue (frame " + std::to_string(h.root().frame()) + ", scene " +
            h.root().scene().name + ")"};
    std::vector<std::string> warnings;
    for (auto& line : h.host.lines)
        if (line.rfind("warning: ", 0) == 0) warnings.push_back(line);
    EXPECT_EQ(warnings, want);
    EXPECT_NE(dumpState(h).find("\"warning: show btn_nothere: no such element"), std::string::npos);
    for (auto& cue : h.audio->sounding()) EXPECT_NE(cue, "no_such_cue");
}

std::string stopName(const ::testing::TestParamInfo<TourStop>& info) {
    std::string n = info.param.name;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(TourStops, Walk, ::testing::ValuesIn(tourStops()), stopName);

}  // namespace
}  // namespace tv
