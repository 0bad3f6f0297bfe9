// The safari through the headless app: the safari menu and its ambience, the
// letter drive stop by stop, and the fathah drive with stop, go and replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "app_fixture.h"
#include "content/SafariContent.h"
#include "driver/Driver.h"
#include "driver/HeadlessApp.h"

using namespace tv;

namespace {

// Drives the safari from the main menu through its two drives and back, checking the root
// playhead, the scenery clips, the control wiring and the ambience loop. SetUp leaves the root on
// the safari menu, where the tests start. The letter drive halts at its stops until their signs
// are touched, while the fathah drive runs on unless its stop control is used. Tests note the
// audio history's size or a cue's start count before an action and compare it afterwards, which
// tells a loop that played on from one that was started again.
struct Safari : tv::testing::AppTest {
    void SetUp() override {
        // The real way in: the main menu's safari button and its transition.
        boot();
        run("press btn_safari\nframes 110");
        ASSERT_EQ(root().frame(), safariMenuFrame);
    }
    // A mouse click at the middle of an element, through hit testing.
    void clickAtCentre(const std::string& name) {
        Element* e = el(name);
        ASSERT_NE(e, nullptr) << name;
        const Point c = e->worldBounds().centre();
        const std::string at = std::to_string(c.x) + " " + std::to_string(c.y);
        run("down " + at + "\nup " + at);
    }

    // Counts starts over the whole history, including sounds that have ended, so a test compares
    // the number before and after an action instead of expecting a fixed one.
    long started(const std::string& cue) {
        auto& hist = h->audio->history();
        return std::count_if(hist.begin(), hist.end(), [&](auto& s) { return s.cue == cue; });
    }
    // The cues started since history entry `from`, the ambience left out.
    std::vector<std::string> cuesSince(size_t from) {
        // The ambience is left out so that the result can be compared directly with the list of
        // cues the signs should have spoken.
        std::vector<std::string> out;
        auto& hist = h->audio->history();
        for (size_t i = from; i < hist.size(); ++i)
            if (hist[i].cue != "natural") out.push_back(hist[i].cue);
        return out;
    }

    // The scenery clips that halt and resume by name.
    std::vector<Element*> scenery() {
        // The two wheels are children of the car and are not found by el. A missing car gives null
        // entries, which expectScenery reports as a failure instead of following a null pointer.
        std::vector<Element*> out;
        for (const char* n : {"gunung", "jalan", "pagar"}) out.push_back(el(n));
        Element* car = el("mobil");
        out.push_back(car ? car->child("ban1") : nullptr);
        out.push_back(car ? car->child("ban2") : nullptr);
        return out;
    }
    void expectScenery(bool moving, const std::string& where) {
        for (Element* e : scenery()) {
            // ASSERT ends only this helper, not the test that called it. The test goes on with its
            // next line.
            ASSERT_NE(e, nullptr) << where;
            EXPECT_EQ(e->clipPlaying(), moving) << where << ": " << e->name();
        }
    }
    // Plays until the root halts by itself (at most `limit` frames).
    void driveToHalt(int limit) {
        // A root that is already halted returns at once without running a frame. The helper does
        // not tell where the halt came, so callers that care check the frame themselves.
        for (int i = 0; i < limit && root().playing(); ++i) rt().runFrames(1);
        ASSERT_FALSE(root().playing()) << "still driving at frame " << root().frame();
    }
    // Everything that could move: the root playhead, every clip's playhead
    // and every element's place.
    std::vector<double> snapshot() {
        std::vector<double> s{double(root().frame())};
        // The lambda calls itself for the children, so it needs a named std::function captured by
        // reference. Children are added right after their parent in a fixed order, so two
        // snapshots of the same tree can be compared value by value.
        std::function<void(Element*)> add = [&](Element* e) {
            s.push_back(e->x);
            s.push_back(e->y);
            s.push_back(e->alpha);
            s.push_back(e->clipFrame());
            if (auto* kids = e->children())
                for (auto& k : *kids) add(k.get());
        };
        for (Element* e : root().stack()) add(e);
        return s;
    }
};

TEST_F(Safari, MenuHaltsTheSceneryAndTheDrivesKeepItsLoop) {
    expectScenery(false, "safari menu");
    EXPECT_FALSE(root().playing());
    for (const char* b : {"btn_safarihijaiyah", "btn_safarifathah", "btn_kembalisafarimenu"})
        EXPECT_TRUE(el(b)->wired(EventKind::Press)) << b;
    EXPECT_EQ(sounding("natural"), 1);
    EXPECT_EQ(h->audio->masterVolume(), 1.5);

    // One loop sounding could also be a stopped and restarted one. An unchanged start count rules
    // that out.
    const long loops = started("natural");
    run("press btn_safarihijaiyah");
    EXPECT_EQ(root().frame(), letterdrive::firstFrame);
    EXPECT_EQ(sounding("natural"), 1) << "the ambience plays on into the letter drive";
    EXPECT_EQ(started("natural"), loops);

    click("btn_menusafari1a");
    run("press btn_safarifathah");
    EXPECT_EQ(root().scene().name, "safari2");
    EXPECT_TRUE(root().playing());
    EXPECT_EQ(sounding("natural"), 1) << "and into the fathah drive";

    run("frames 10");
    click("btn_menusafari");
    run("press btn_kembalisafarimenu");
    EXPECT_EQ(root().label(), "awal");
    EXPECT_EQ(sounding("natural"), 1) << "only the main menu's fresh loop";
}

TEST_F(Safari, FullLetterDriveTouchingEverySign) {
    run("press btn_safarihijaiyah");
    // Marks where the drive's own cues begin, so that cuesSince skips whatever sounded on the way
    // here.
    const size_t firstCue = h->audio->history().size();
    std::vector<std::string> expected;
    // The id is kept to show that the control is the same element at the later stops, not a new
    // one under the same name.
    const uint64_t menuId = el("btn_menusafari1a")->id();
    int signs = 0;
    // Each pass begins halted at a stop and ends with driveToHalt, so the next pass finds the car
    // at the following stop. After the last stop the same call brings it to the end screen.
    for (const SafariStop& stop : safariStops()) {
        const std::string at = "stop at " + std::to_string(stop.frame);
        ASSERT_EQ(root().frame(), stop.frame) << at;
        EXPECT_FALSE(root().playing()) << at;
        expectScenery(false, at);
        Element* light = el(std::string(stop.light));
        ASSERT_NE(light, nullptr) << at;
        EXPECT_NE(light->clipLabel(), "hijau") << at << ": red while waiting";

        auto stopSigns = signsOf(stop);
        for (size_t i = 0; i < stopSigns.size(); ++i) {
            const LetterSign& s = stopSigns[i];
            ASSERT_TRUE(el(std::string(s.button))->wired(EventKind::Click, std::string(s.handler))) << s.button;
            clickAtCentre(std::string(s.button));
            expected.push_back(std::string(s.cue));
            ++signs;
            // At the first stop, with its two signs, i = 0 gives 1 == 2, so the car must stay and
            // the light must not be green. i = 1 gives 2 == 2, so both must have changed.
            const bool last = i + 1 == stopSigns.size();
            EXPECT_EQ(root().playing(), last) << s.button << ": the car leaves with the stop's last sign only";
            EXPECT_EQ(light->clipLabel() == "hijau", last) << s.button;
        }
        EXPECT_EQ(root().label(), stop.resumeLabel) << at;
        expectScenery(true, at + ", driving on");
        EXPECT_EQ(el("btn_menusafari1a")->id(), menuId) << "one menu control over the whole drive";
        driveToHalt(100);
    }
    EXPECT_EQ(signs, 29);
    EXPECT_EQ(cuesSince(firstCue), expected);
    // Index 27 is the 28th sign touched. It shares its cue with btn_safari1a, so the cue a is
    // expected twice in the list.
    EXPECT_EQ(expected[27], "a") << "the hamzah speaks a";

    EXPECT_EQ(root().frame(), letterdrive::endScreen);
    expectScenery(false, "end screen");
    // The control that stayed through the drive is gone here, and the end screen has two controls
    // of its own for repeating and leaving.
    EXPECT_EQ(el("btn_menusafari1a"), nullptr);
    EXPECT_TRUE(el("btn_ulangsafari1")->wired(EventKind::Click, "ulangsafari1"));
    EXPECT_TRUE(el("btn_safari1menu")->wired(EventKind::Click, "safari1menu"));
    EXPECT_EQ(sounding("natural"), 1) << "the safari loop plays on to the end";
}

TEST_F(Safari, ASignSpeaksOnceAndTheSecondTouchDoesNothing) {
    run("press btn_safarihijaiyah");
    click("btn_safari1a");
    Element* sign = el("btn_safari1a");
    EXPECT_FALSE(sign->wired(EventKind::Click));
    EXPECT_TRUE(sign->visible) << "an unwired sign stays on screen";
    // The history only grows when a cue starts, so an unchanged size after both touches below
    // shows that neither spoke again.
    const size_t cues = h->audio->history().size();
    click("btn_safari1a");
    // A real tap at its centre, through hit testing.
    const float x = sign->worldBounds().x, y = sign->worldBounds().y;
    run("down " + std::to_string(x + 70) + " " + std::to_string(y + 50) + "\nup " + std::to_string(x + 70) + " " +
        std::to_string(y + 50));
    EXPECT_EQ(h->audio->history().size(), cues);
    EXPECT_FALSE(root().playing()) << "one sign twice does not count as two";
    EXPECT_NE(el("lampumerah1a")->clipLabel(), "hijau");

    // Two signs in quick succession both sound.
    click("btn_safari1b");
    // The first cue must still be sounding once, so the second sign neither cuts it off nor starts
    // it again.
    EXPECT_EQ(sounding("a"), 1);
    EXPECT_EQ(sounding("ba"), 1);
    EXPECT_TRUE(root().playing());
}

TEST_F(Safari, FirstLightIsStillGreenAsTheCarPassesIt) {
    run("press btn_safarihijaiyah\nclick btn_safari1a\nclick btn_safari1b");
    while (root().frame() < letterdrive::firstLightGreen) rt().runFrames(1);
    Element* light = el("lampumerah1a");
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->clipLabel(), "hijau");
    rt().runFrames(10);
    EXPECT_EQ(light->clipLabel(), "hijau");
}

TEST_F(Safari, RepeatRestartsAtTheFirstStopRedAndHalted) {
    run("press btn_safarihijaiyah");
    // Before each touch the loop waits until the sign exists and the root has halted. Signs of one
    // stop follow each other without a wait, because the car stays until the last of them; after
    // that one, the wait covers the drive to the next stop.
    for (const LetterSign& s : letterSigns()) {
        while (!el(std::string(s.button)) || root().playing()) rt().runFrames(1);
        click(std::string(s.button));
    }
    driveToHalt(120);
    ASSERT_EQ(root().frame(), letterdrive::endScreen);
    const long loops = started("natural");
    rt().runFrames(30);
    click("btn_ulangsafari1");
    EXPECT_EQ(root().frame(), letterdrive::firstFrame);
    EXPECT_FALSE(root().playing());
    expectScenery(false, "repeat");
    // The light turned green and the signs lost their wiring on the first run, so the repeat has
    // to put both back, not just move the playhead.
    EXPECT_EQ(el("lampumerah1a")->clipLabel(), "merah");
    EXPECT_TRUE(el("btn_safari1a")->wired(EventKind::Click));
    EXPECT_TRUE(el("btn_safari1b")->wired(EventKind::Click));
    EXPECT_TRUE(el("btn_menusafari1a")->wired(EventKind::Click, "kemenusafari1a"));
    EXPECT_EQ(started("natural"), loops);
    EXPECT_EQ(sounding("natural"), 1) << "sounds keep playing";

    // The counters start afresh: one touch does not release the car.
    click("btn_safari1a");
    EXPECT_FALSE(root().playing());
    click("btn_safari1b");
    EXPECT_TRUE(root().playing());
}

TEST_F(Safari, DriveMenuControlSilencesEverythingAndTheMenuStartsOneLoop) {
    run("press btn_safarihijaiyah\nclick btn_safari1a\nclick btn_safari1b");
    driveToHalt(100);
    click("btn_safari1c");
    // The letter cue must really be sounding here, or the silence checked after the menu control
    // would prove nothing.
    ASSERT_EQ(sounding("ta"), 1);
    const long loops = started("natural");
    click("btn_menusafari1a");
    EXPECT_EQ(root().frame(), safariMenuFrame);
    EXPECT_EQ(h->audio->sounding(), std::vector<std::string>{"natural"});
    // Unlike entering a drive, leaving by this control stops the loop, and the safari menu starts
    // it again: exactly one more start, and the last entry in the history.
    EXPECT_EQ(started("natural"), loops + 1);
    EXPECT_EQ(h->audio->history().back().cue, "natural");
    expectScenery(false, "back on the menu");

    // The end screen's menu control goes home with one main-menu loop.
    run("press btn_safarihijaiyah");
    EXPECT_EQ(root().frame(), letterdrive::firstFrame);
    // This sign belongs to the second stop, so finding it would mean that the drive had resumed
    // where it was left.
    EXPECT_FALSE(el("btn_safari1c")) << "the drive starts at stop 1";
}

TEST_F(Safari, BackKeyDoesNothingDuringTheDrive) {
    // The key is sent twice, once while the car is halted at the first stop and once 20 frames
    // after it has been released.
    run("press btn_safarihijaiyah\nkey back\nclick btn_safari1a\nclick btn_safari1b\nframes 20\nkey back");
    EXPECT_FALSE(h->host.quitRequested);
    EXPECT_EQ(root().scene().name, "safari");
    EXPECT_TRUE(root().playing());
}

TEST_F(Safari, FathahDriveRunsUntouchedToItsEndScreen) {
    run("press btn_safarifathah");
    EXPECT_EQ(root().frame(), fathahdrive::firstFrame);
    EXPECT_EQ(root().label(), "safari1");
    expectScenery(true, "drive start");
    while (root().frame() < fathahdrive::controls) rt().runFrames(1);
    for (auto [b, handler] : {std::pair{"btn_stopsafari1", "kestopsafari1"}, {"btn_jalansafari1", "kejalansafari1"},
                              {"btn_menusafari", "kemenusafari"}})
        EXPECT_TRUE(el(b)->wired(EventKind::Click, handler)) << b;
    EXPECT_TRUE(root().playing()) << "wiring the controls does not halt";
    const uint64_t stopId = el("btn_stopsafari1")->id();
    rt().runFrames(2000);
    EXPECT_EQ(el("btn_stopsafari1")->id(), stopId) << "one element over the drive";

    // The end screen's own frame number is a sufficient limit, since the root is already some way
    // into the timeline and moves on by one frame at a time.
    driveToHalt(fathahdrive::endScreen);
    EXPECT_EQ(root().frame(), fathahdrive::endScreen);
    // The playing time is the number of frames between start and end screen divided by the
    // document's frame rate, so a change to either can leave the range below.
    const double seconds = double(fathahdrive::endScreen - fathahdrive::firstFrame) / h->app().doc.fps;
    EXPECT_GT(seconds, 150);
    EXPECT_LT(seconds, 165);
    EXPECT_TRUE(el("btn_menusafari1")->wired(EventKind::Click, "kemenusafari1"));
    EXPECT_TRUE(el("btn_kembalisafari")->wired(EventKind::Click, "kembalisafari"));
    EXPECT_EQ(el("btn_stopsafari1"), nullptr);
    // The letter drive halts its scenery at the end; this one does not.
    expectScenery(true, "the end screen leaves the scenery as it is");
    EXPECT_EQ(sounding("natural"), 1);
}

TEST_F(Safari, FathahStopAndGoMidDrive) {
    run("press btn_safarifathah\nframes 900");
    const int frame = root().frame();
    clickAtCentre("btn_stopsafari1");
    EXPECT_FALSE(root().playing());
    expectScenery(false, "after stop");
    // Taken after the stop and compared 80 frames later, with a second stop in between. The
    // doubles are compared exactly, because even the smallest movement counts as a failure.
    const auto still = snapshot();
    rt().runFrames(75);
    click("btn_stopsafari1");  // stop while standing changes nothing
    rt().runFrames(5);
    EXPECT_EQ(snapshot(), still) << "nothing moves after stop";

    clickAtCentre("btn_jalansafari1");
    expectScenery(true, "after go");
    rt().runFrames(1);
    // Going on neither skips nor repeats a frame. The second go must not restart or speed up the
    // drive either: 1 frame and then 9 more make frame + 10.
    EXPECT_EQ(root().frame(), frame + 1) << "the drive goes on from where it stopped";
    click("btn_jalansafari1");  // go while driving changes nothing
    rt().runFrames(9);
    EXPECT_EQ(root().frame(), frame + 10);
    expectScenery(true, "still driving");
}

TEST_F(Safari, FathahReplayKeepsTheAmbienceAndRewiresTheControls) {
    run("press btn_safarifathah");
    driveToHalt(fathahdrive::endScreen);
    ASSERT_EQ(root().frame(), fathahdrive::endScreen);
    // Keeps the whole list of sounds, so the replay may neither stop one nor add one.
    const auto playing = h->audio->sounding();
    const long loops = started("natural");
    click("btn_kembalisafari");
    EXPECT_EQ(root().label(), "safari1");
    EXPECT_TRUE(root().playing());
    EXPECT_EQ(h->audio->sounding(), playing);
    while (root().frame() < fathahdrive::controls + 5) rt().runFrames(1);
    EXPECT_EQ(started("natural"), loops) << "no break: the same loop plays on";
    click("btn_stopsafari1");
    EXPECT_FALSE(root().playing());
    click("btn_jalansafari1");
    EXPECT_TRUE(root().playing());

    // The drive's menu control: silence, then one new safari loop.
    click("btn_menusafari");
    EXPECT_EQ(root().frame(), safariMenuFrame);
    EXPECT_EQ(h->audio->sounding(), std::vector<std::string>{"natural"});
    EXPECT_EQ(started("natural"), loops + 1);
}

TEST_F(Safari, FathahEndScreenMenuGoesHome) {
    run("press btn_safarifathah");
    driveToHalt(fathahdrive::endScreen);
    click("btn_menusafari1");
    EXPECT_EQ(root().label(), "awal");
    // Comparing the whole list also catches a safari loop left running beside the new one, which
    // would show as a second entry.
    EXPECT_EQ(h->audio->sounding(), std::vector<std::string>{"natural"}) << "the main menu's own loop only";
}

TEST_F(Safari, LetterDriveEndScreenMenuGoesHome) {
    run("press btn_safarihijaiyah");
    // The end screen is reached only by touching the signs in order, as the car halts at each stop
    // until its signs are done.
    for (const LetterSign& s : letterSigns()) {
        while (!el(std::string(s.button)) || root().playing()) rt().runFrames(1);
        click(std::string(s.button));
    }
    driveToHalt(120);
    click("btn_safari1menu");
    EXPECT_EQ(root().label(), "awal");
    EXPECT_EQ(h->audio->sounding(), std::vector<std::string>{"natural"});
}

}  // namespace
