// The timeline runtime on a small document of its own: requests, element
// lifetimes, clips, wiring, timers and input.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Runtime.h"

using namespace tv;

namespace {

// Scenes "one" (frames 1-10) and "two" (11-20). Frame 3 and 12 carry entry
// actions that halt; frame 15 requests frame 3 of "one".
struct Fixture : ::testing::Test {
    // Members are destroyed in reverse order, so the runtime goes first, before the document and
    // the log that its handlers write to.
    Document doc;
    std::vector<std::string> log;
    std::unique_ptr<Runtime> rt;

    // Builds the whole document before the runtime is made from it. The entry actions use rt,
    // which is still null when they are registered, so they may run only after the last lines
    // here.
    void SetUp() override {
        doc.addScene("one", 1, 10);
        doc.addScene("two", 11, 20);
        doc.label("start", 1);
        doc.label("menu", 3);
        doc.label("menu", 12);  // the same label in another scene
        doc.label("far", 15);
        doc.entry(3, [this] {
            log.push_back("enter3");
            rt->root().halt();
        });
        // Root frame 12 is frame 2 of "two", since that scene begins at 11.
        doc.entry(12, [this] {
            log.push_back("enter12");
            rt->root().halt();
        });
        // A request made from inside an entry action, while the request that led here is still
        // being carried out.
        doc.entry(15, [this] {
            log.push_back("enter15");
            rt->root().stopAt(ScreenRef::frame("one", 3));
        });
        // No position is given, so both buttons lie at (0,0) and cover 50x50.
        ElementInit b;
        b.w = b.h = 50;
        doc.place(ElementKind::Button, "btn", 2, 5, b);        // one run over 2-5
        doc.place(ElementKind::Button, "btn2", 12, 12, b);
        ElementInit t;
        t.text = "authored";
        // This run crosses the scene boundary, so the text is present on frame 12 as well as in
        // all of "one".
        doc.place(ElementKind::Text, "txt", 1, 12, t);
        // The two clips have different lengths, 4 and 6 frames, so tests can tell their playheads
        // apart once the shorter one loops.
        ClipType& spin = doc.clipType("spin");
        spin.timeline.frameCount = 4;
        spin.labels["half"] = 3;
        ClipType& car = doc.clipType("car");
        car.timeline.frameCount = 6;
        ElementInit wheel;
        wheel.clipType = "spin";
        car.timeline.place(ElementKind::Clip, "wheel", 1, 6, wheel);
        ElementInit c;
        // The clip spans all 20 frames, so no move of the root removes it.
        c.clipType = "car";
        c.x = 100;
        doc.place(ElementKind::Clip, "mobil", 1, 20, c);
        rt = std::make_unique<Runtime>(doc);
        rt->root().define("count", [this] { log.push_back("count"); });
    }
    RootTimeline& root() { return rt->root(); }
};

TEST_F(Fixture, PlayingRunsEntryActionsAndTheyHalt) {
    rt->start();
    EXPECT_EQ(root().frame(), 1);
    // Two frames more than it takes to reach frame 3. The halt holds the playhead there, and
    // staying on the frame doesn't run its entry action again.
    rt->runFrames(5);
    EXPECT_EQ(root().frame(), 3);
    EXPECT_FALSE(root().playing());
    EXPECT_EQ(log, (std::vector<std::string>{"enter3"}));
}

TEST_F(Fixture, RequestRunsEntryActionOnlyWhenTheFrameChanges) {
    rt->start();
    // "menu" exists in both scenes. Without a scene name the current one decides, giving 3 and not
    // 12.
    root().stopAt(ScreenRef::label("menu"));  // in the current scene: frame 3
    EXPECT_EQ(root().frame(), 3);
    root().stopAt(ScreenRef::label("menu"));  // the frame already shown
    EXPECT_EQ(log, (std::vector<std::string>{"enter3"}));
    // playFrom sets the root playing before the entry action of frame 12 runs, so the halt in that
    // action wins.
    root().playFrom(ScreenRef::label("two", "menu"));
    EXPECT_EQ(root().frame(), 12);
    EXPECT_FALSE(root().playing()) << "the entry action's halt is the last word";
    EXPECT_EQ(root().scene().name, "two");
    // Counted from 1 within the scene: 12 - 11 + 1 = 2.
    EXPECT_EQ(root().sceneFrame(), 2);
}

TEST_F(Fixture, LastRequestWinsAndLaterStepsActOnTheTarget) {
    rt->start();
    root().playFrom(ScreenRef::label("two", "far"));  // 15 requests frame 3 of "one"
    EXPECT_EQ(root().frame(), 3);
    EXPECT_FALSE(root().playing());
    // Both entry actions run, in the order the frames were entered, though only the last target
    // stays on screen.
    EXPECT_EQ(log, (std::vector<std::string>{"enter15", "enter3"}));
    // A step after a request acts on the target frame's elements.
    root().stopAt(ScreenRef::frame("two", 2));
    root().setText("txt", "after");
    EXPECT_EQ(root().el("txt")->text, "after");
    // btn2 exists on root frame 12 alone, so finding it shows that the target's elements are in
    // place as soon as the request returns.
    EXPECT_NE(root().el("btn2"), nullptr);
}

TEST_F(Fixture, PlayFromWithoutEntryActionPlaysOn) {
    rt->start();
    root().playFrom(ScreenRef::frame("one", 5));
    EXPECT_TRUE(root().playing());
    // Each display frame moves the root on by one, from 5 to 7.
    rt->runFrames(2);
    EXPECT_EQ(root().frame(), 7);
    root().stopAt(ScreenRef::frame(9));  // frame 9 of the current scene
    rt->runFrames(3);
    EXPECT_EQ(root().frame(), 9);
}

TEST_F(Fixture, MissingTargetsDoNothing) {
    rt->start();
    // Starts from a halted frame, so that a bad playFrom which merely set the root playing would
    // be caught too.
    root().stopAt(ScreenRef::label("menu"));
    // A known label in an unknown scene is not looked up elsewhere. Frame 11 is one past the end
    // of "one" and must not spill over into "two", and 0 is out of range because frames count from
    // 1.
    for (ScreenRef bad : {ScreenRef::label("nowhere"), ScreenRef::label("three", "menu"), ScreenRef::frame("one", 11),
                          ScreenRef::frame("one", 0)}) {
        root().playFrom(bad);
        EXPECT_EQ(root().frame(), 3) << bad.describe();
        EXPECT_FALSE(root().playing()) << bad.describe();
    }
}

// Every lookup by name that finds nothing does nothing, and is recorded once
// with where the playhead was and handed to the listener; a lookup that finds
// what it names records nothing.
TEST_F(Fixture, MissesAreRecordedAndDoNothing) {
    std::vector<std::string> heard;
    // Set before start, so the listener hears every miss the runtime records and the two lists can
    // be compared at the end.
    rt->onMiss([&](const std::string& m) { heard.push_back(m); });
    rt->start();
    root().stopAt(ScreenRef::label("menu"));  // frame 3: btn, txt and mobil are on screen
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* recorded;  // nullptr: a hit, nothing recorded
    };
    // The cases share one runtime and build on each other: the last one is silent only because
    // "show ghost" was recorded earlier, and the checks after the loop read what the hits left
    // behind. A clip is reported by its own name, wheel, not by the path used to find it.
    const Case cases[] = {
        {"request to a missing label", [&] { root().playFrom(ScreenRef::label("nowhere")); },
         "playFrom \"nowhere\": no such frame (frame 3, scene one)"},
        {"request to a missing scene", [&] { root().stopAt(ScreenRef::label("three", "menu")); },
         "stopAt \"menu\" in \"three\": no such frame (frame 3, scene one)"},
        {"wiring an absent element", [&] { root().wire("ghost", EventKind::Press, "count"); },
         "wire ghost: no such element (frame 3, scene one)"},
        {"wiring an undefined handler", [&] { root().wire("btn", EventKind::Press, "cuont"); },
         "wire btn press: no handler cuont (frame 3, scene one)"},
        {"wiring a defined handler", [&] { root().wire("btn", EventKind::Press, "count"); }, nullptr},
        {"a tick under an undefined name", [&] { root().wireTick("tock"); },
         "wireTick: no handler tock (frame 3, scene one)"},
        {"showing an absent element", [&] { root().show("ghost"); }, "show ghost: no such element (frame 3, scene one)"},
        {"hiding an absent element", [&] { root().hide("ghost2"); }, "hide ghost2: no such element (frame 3, scene one)"},
        {"text into an absent element", [&] { root().setText("ghost3", "x"); },
         "setText ghost3: no such element (frame 3, scene one)"},
        {"text into a present element", [&] { root().setText("txt", "x"); }, nullptr},
        {"a clip label that does not exist", [&] { root().el("mobil.wheel")->stopAt("full"); },
         "stopAt full on wheel: no such clip label (frame 3, scene one)"},
        {"a clip label that exists", [&] { root().el("mobil.wheel")->playFrom("half"); }, nullptr},
        {"the same miss again", [&] { root().show("ghost"); }, nullptr},
    };
    for (const Case& c : cases) {
        size_t before = rt->misses().size();
        c.act();
        if (c.recorded) {
            // Stops the test here on failure, since back() on an empty list would be undefined.
            ASSERT_EQ(rt->misses().size(), before + 1) << c.what;
            EXPECT_EQ(rt->misses().back(), c.recorded) << c.what;
        } else {
            EXPECT_EQ(rt->misses().size(), before) << c.what << ": " << rt->misses().back();
        }
        EXPECT_EQ(root().frame(), 3) << c.what;
    }
    EXPECT_EQ(heard, rt->misses());
    EXPECT_EQ(root().el("btn")->wirings().size(), 1u);  // only the defined handler
    EXPECT_EQ(root().text("txt"), "x");
    // playFrom("half") puts the clip on frame 3 at once, with no display frame in between.
    EXPECT_EQ(root().el("mobil.wheel")->clipFrame(), 3);
}

TEST_F(Fixture, ElementLifetimeFollowsItsRun) {
    rt->start();
    root().stopAt(ScreenRef::frame("one", 2));
    Element* b = root().el("btn");
    ASSERT_NE(b, nullptr);
    // The id is copied because the element goes away when its run is left. After that the pointer
    // must not be used, while alive(id) can still be asked.
    uint64_t id = b->id();
    root().wire(b, EventKind::Press, "count");
    // Hiding changes only visibility. The element can still be found by name and keeps its wiring.
    b->hide();
    // Within the run: the same object with its state and wiring.
    root().stopAt(ScreenRef::frame("one", 5));
    ASSERT_NE(root().el("btn"), nullptr);
    EXPECT_EQ(root().el("btn")->id(), id);
    EXPECT_FALSE(root().el("btn")->visible);
    EXPECT_TRUE(root().el("btn")->wired(EventKind::Press));
    // Off the run it is removed; placed again it is fresh and unwired.
    root().stopAt(ScreenRef::frame("one", 6));
    EXPECT_EQ(root().el("btn"), nullptr);
    EXPECT_EQ(rt->alive(id), nullptr);
    // Frame 4 lies in the same run 2-5, but the run was left at frame 6, so coming back creates a
    // new element with the authored state.
    root().stopAt(ScreenRef::frame("one", 4));
    Element* fresh = root().el("btn");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->id(), id);
    EXPECT_TRUE(fresh->visible);
    EXPECT_TRUE(fresh->wirings().empty());
}

TEST_F(Fixture, WiringTheSameHandlerTwiceLeavesOne) {
    rt->start();
    root().stopAt(ScreenRef::frame("one", 2));
    root().wire("btn", EventKind::Press, "count");
    // Wiring is keyed by event and handler name, so the repeat adds nothing and one press logs one
    // "count".
    root().wire("btn", EventKind::Press, "count");
    rt->pressOn(root().el("btn"));
    EXPECT_EQ(std::count(log.begin(), log.end(), "count"), 1);
    root().unwire("btn", EventKind::Press, "count");
    // The count stays at 1 because this second press no longer reaches the handler.
    rt->pressOn(root().el("btn"));
    EXPECT_EQ(std::count(log.begin(), log.end(), "count"), 1);
    EXPECT_NE(root().el("btn"), nullptr) << "an unwired control stays";
}

TEST_F(Fixture, ClipsPlayIndependentlyOfTheRoot) {
    rt->start();
    root().stopAt(ScreenRef::frame("one", 2));
    Element* car = root().el("mobil");
    Element* wheel = root().el("mobil.wheel");
    ASSERT_NE(car, nullptr);
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(root().el("wheel"), wheel) << "a name inside a clip is found too";
    EXPECT_EQ(car->clipFrame(), 1);
    rt->runFrames(3);  // the root is stopped; clips keep playing (the first display frame shows frame 1)
    EXPECT_EQ(root().frame(), 2);
    EXPECT_EQ(car->clipFrame(), 3);
    EXPECT_EQ(wheel->clipFrame(), 3);
    // The wheel has 4 frames and goes 3, 4, 1, while the car has 6 and goes on to 5.
    rt->runFrames(2);
    EXPECT_EQ(wheel->clipFrame(), 1) << "a clip loops at its end";
    // Moving the root within the clip's run leaves the clip where it is.
    root().stopAt(ScreenRef::frame("two", 2));
    EXPECT_EQ(root().el("mobil"), car);
    EXPECT_EQ(car->clipFrame(), 5);
    // A halted clip stays; its nested clip does not halt with it.
    car->halt();
    // The wheel moves from 1 to 3 inside a car that stays on 5.
    rt->runFrames(2);
    EXPECT_EQ(car->clipFrame(), 5);
    EXPECT_EQ(wheel->clipFrame(), 3);
    // Sets frame 3, where the label "half" lies, and halts there, so the next two display frames
    // change nothing.
    wheel->stopAt("half");
    EXPECT_EQ(wheel->clipLabel(), "half");
    rt->runFrames(2);
    EXPECT_EQ(wheel->clipFrame(), 3);
}

TEST_F(Fixture, AClipCreatedBetweenFramesShowsItsFirstFrameFirst) {
    rt->start();
    // This display frame shows the wheel for the first time, at frame 1. The new clip below has
    // had no such frame yet.
    rt->runFrames(1);
    root().stopAt(ScreenRef::frame("one", 2));  // as a touch would, between display frames
    Element* spin = root().addRuntime(root().createClip("spin", "s"));
    // The two clips part here: the wheel moves on to 2, while the new one spends this display
    // frame on its first.
    rt->runFrames(1);
    EXPECT_EQ(spin->clipFrame(), 1) << "drawn once at its first frame";
    EXPECT_EQ(root().el("mobil.wheel")->clipFrame(), 2) << "a clip already shown plays on";
    rt->runFrames(1);
    EXPECT_EQ(spin->clipFrame(), 2);
}

TEST_F(Fixture, FrameTicksFireWhileTheRootIsStopped) {
    rt->start();
    root().stopAt(ScreenRef::label("menu"));
    int ticks = 0;
    root().define("tick", [&] { ++ticks; });
    root().wireTick("tick");
    // A second wiring under the same name is not added, so 7 frames give 7 ticks and not 14.
    root().wireTick("tick");
    rt->runFrames(7);
    EXPECT_EQ(ticks, 7);
    root().unwireTick("tick");
    rt->runFrames(2);
    EXPECT_EQ(ticks, 7);
}

TEST_F(Fixture, RuntimeElementsStayInFrontUntilRemoved) {
    rt->start();
    root().stopAt(ScreenRef::frame("one", 2));
    Element* a = root().addRuntime(root().createClip("spin", "a"));
    // Given a size so that both clips cover the point (10, 10) tested below.
    a->w = a->h = 50;
    Element* b = root().addRuntime(root().createClip("spin", "b"));
    b->w = b->h = 50;
    auto stack = root().stack();
    // Guards the index below, as size() - 2 would wrap round on a shorter stack. The stack runs
    // from back to front.
    ASSERT_GE(stack.size(), 2u);
    EXPECT_EQ(stack[stack.size() - 2], a);
    EXPECT_EQ(stack.back(), b);
    EXPECT_EQ(rt->hitTest(10, 10), b) << "the later one is in front, over the placed button";
    b->pointer = false;
    EXPECT_EQ(rt->hitTest(10, 10), a) << "an element without pointer input lets the touch through";
    // Frame 5 of "two" is root frame 15, whose entry action sends the root on to frame 3 of "one".
    // The clip therefore outlives two moves between scenes, and only removeRuntime ends it.
    root().stopAt(ScreenRef::frame("two", 5));
    EXPECT_EQ(root().el("a"), a) << "navigation keeps run-time elements";
    root().removeRuntime(a);
    EXPECT_EQ(root().el("a"), nullptr);
}

// Adds nothing to the fixture, but gives the time tests a suite name of their own.
struct DelayFixture : Fixture {};

TEST_F(DelayFixture, ZeroDelayRunsAfterTheHandlerAndCallsRunInTimeOrder) {
    rt->start();
    root().stopAt(ScreenRef::frame("one", 2));
    auto& s = rt->scheduler();
    // The calls are scheduled out of time order on purpose of the check: the longest comes first,
    // and the two zero delays are apart.
    root().define("schedule", [&] {
        s.after(500, [&] { log.push_back("500"); });
        s.after(0, [&] { log.push_back("0a"); });
        s.after(200, [&] { log.push_back("200"); });
        s.after(0, [&] { log.push_back("0b"); });
        log.push_back("handler end");
    });
    root().wire("btn", EventKind::Press, "schedule");
    log.clear();
    // The zero delays have run by the time pressOn returns, after the handler's own last line and
    // in the order they were scheduled. No app time passes for them.
    rt->pressOn(root().el("btn"));
    EXPECT_EQ(log, (std::vector<std::string>{"handler end", "0a", "0b"}));
    // One millisecond short of the 200 ms call. The next wait reaches exactly 200, which is enough
    // for it to run.
    rt->waitMs(199);
    EXPECT_EQ(log.size(), 3u);
    rt->waitMs(1);
    EXPECT_EQ(log.back(), "200");
    rt->waitMs(300);
    EXPECT_EQ(log.back(), "500");
    // 199 + 1 + 300 ms, in microseconds. The press itself takes no time.
    EXPECT_EQ(rt->nowUs(), 500'000);
}

TEST_F(DelayFixture, TickSourceCountsAndStops) {
    rt->start();
    int ticks = 0;
    TickSource t(rt->scheduler());
    // Interval in milliseconds, then the number of ticks. The first tick comes after a full
    // interval, not at the start.
    t.start([&] { ++ticks; }, 1000, 3);
    rt->waitMs(999);
    EXPECT_EQ(ticks, 0);
    rt->waitMs(1);
    EXPECT_EQ(ticks, 1);
    rt->waitMs(10000);
    EXPECT_EQ(ticks, 3) << "a limited source fires its count and no more";
    EXPECT_FALSE(t.running());
    int other = 0;
    // A source that has run out can be started again with a new handler. By default it ticks twice
    // in 2500 ms, and after stop the next 5000 ms add none.
    t.start([&] { ++other; });
    rt->waitMs(2500);
    t.stop();
    rt->waitMs(5000);
    EXPECT_EQ(other, 2);
}

TEST_F(DelayFixture, DisplayFramesAdvanceWithTheClock) {
    rt->start();
    rt->waitMs(1000);
    // At 25 frames a second a display frame lasts 40 ms, and 1000 / 40 = 25.
    EXPECT_EQ(rt->displayFrames(), 25u);
    rt->runFrames(5);
    // runFrames moves the same clock as waitMs: 1000 ms + 5 * 40 ms = 1200 ms.
    EXPECT_EQ(rt->nowUs(), 1'200'000);
}

struct InputFixture : Fixture {
    std::vector<std::string> events;
    // The base SetUp must come first, as it creates rt. Frame 2 has the button and no entry
    // action, so the root simply stops there.
    void SetUp() override {
        Fixture::SetUp();
        rt->start();
        root().stopAt(ScreenRef::frame("one", 2));
        Element* b = root().el("btn");  // at (0,0) 50x50
        // Each handler logs the name of its own event, so the list shows both which events arrived
        // and in what order.
        for (EventKind k : {EventKind::Press, EventKind::Release, EventKind::Click, EventKind::TouchBegin,
                            EventKind::TouchTap})
            b->wire(k, eventKindName(k), [this, k](Event&) { events.push_back(eventKindName(k)); });
    }
};

TEST_F(InputFixture, PointerEventsByWhereTheyHappen) {
    struct Case {
        const char* name;
        float downX, downY, upX, upY;
        bool touchPoints;
        std::vector<std::string> expected;
    };
    // A release goes to whatever lies under the pointer when it is lifted, even if the press began
    // elsewhere. Click and touch_tap need both ends on the button. Touch points add events around
    // the pointer ones and replace none.
    const std::vector<Case> cases = {
        {"press and release on it", 10, 10, 20, 20, false, {"press", "release", "click"}},
        {"release outside", 10, 10, 300, 300, false, {"press"}},
        {"press outside, release over it", 300, 300, 10, 10, false, {"release"}},
        {"touch points on", 10, 10, 20, 20, true, {"touch_begin", "press", "release", "click", "touch_tap"}},
        {"touch points, lifted elsewhere", 10, 10, 300, 300, true, {"touch_begin", "press"}},
    };
    for (const Case& c : cases) {
        events.clear();
        // Set for every case because the runtime is shared and the mode would carry over.
        rt->setTouchPointMode(c.touchPoints);
        rt->pointerDown(c.downX, c.downY);
        rt->pointerUp(c.upX, c.upY);
        EXPECT_EQ(events, c.expected) << c.name;
    }
}

TEST_F(InputFixture, NamedTouchNeedsTouchPoints) {
    rt->tapOn(root().el("btn"));
    EXPECT_TRUE(events.empty());
    rt->setTouchPointMode(true);
    rt->tapOn(root().el("btn"));
    // A named tap sends the touch events alone, with no press, release or click.
    EXPECT_EQ(events, (std::vector<std::string>{"touch_begin", "touch_tap"}));
}

TEST_F(InputFixture, DraggingKeepsTheGrabOffsetAndFindsTheDropTarget) {
    Element* b = root().el("btn");
    rt->pointerDown(10, 20);
    // The pointer is at (10, 20) on a button at (0, 0), and that offset is kept: with the pointer
    // at (110, 220) the button lands at (100, 200).
    rt->startDrag(b);
    rt->pointerMove(110, 220);
    EXPECT_FLOAT_EQ(b->x, 100);
    EXPECT_FLOAT_EQ(b->y, 200);
    DropHit hit = rt->dropTarget(b);
    EXPECT_EQ(hit.part, nullptr);
    rt->pointerMove(110, 20);  // over the car clip at x 100
    hit = rt->dropTarget(b);
    EXPECT_EQ(hit.container, root().el("mobil.wheel")) << "the front-most clip under the point, itself not counted";
    rt->stopDrag();
    // The button stays where the drag left it, as moves after stopDrag no longer carry it.
    rt->pointerMove(400, 400);
    EXPECT_FLOAT_EQ(b->x, 100);
}

TEST_F(Fixture, KeyListenersCanPreventTheDefault) {
    rt->start();
    std::vector<std::string> heard;
    rt->addKeyListener("first", [&](Event& e) {
        heard.push_back("first");
        if (e.key == kKeyBack) {
            e.preventDefault();
            e.stopImmediatePropagation();
        }
    });
    rt->addKeyListener("second", [&](Event&) { heard.push_back("second"); });
    // key returns true when a listener prevented the default. Stopping propagation also keeps the
    // second listener from hearing this key, while key 65 reaches both.
    EXPECT_TRUE(rt->key(kKeyBack));
    EXPECT_FALSE(rt->key(65));
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "first", "second"}));
}

}  // namespace
