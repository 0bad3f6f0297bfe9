// Mouse and touch events through the window-to-design mapping into the
// runtime: which events each gesture produces on the main menu's controls.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/LetterStrokes.h"
#include "learning/TracingScreen.h"
#include "app_fixture.h"
#include "driver/HeadlessApp.h"
#include "platform/sdl/InputRouter.h"
#include "platform/sdl/Renderer.h"

using namespace tv;
using tv::sdl::InputRouter;
using tv::Letterbox;

namespace {

// A window twice the design size plus bars: 1800 x 960 points, scale 2, bars
// of 100 points left and right. High-density: the drawable has 1.5x the points.
Letterbox wideWindow() { return Letterbox::fit(800, 480, 2700, 1440, 1800, 960); }

// Feeds made-up SDL events to a router wired to the menu's runtime and records what the three
// controls receive, in order. Tests give positions in design units; the helpers turn them into
// what SDL would report for the wide window.
struct SdlInput : tv::testing::MenuTest {
    std::unique_ptr<InputRouter> in;
    std::vector<std::string> seen;  // "element:event"

    void SetUp() override {
        MenuTest::SetUp();
        // Replace the menu's navigation with recorders, so gestures stay on this screen.
        for (const char* name : {"btn_bermain", "btn_safari", "btn_tentang"}) {
            Element* e = h->root().el(name);
            ASSERT_NE(e, nullptr);
            // The old listeners go first, otherwise a click would still navigate away and the
            // later cases would find other controls. Event kinds not listed below leave no trace
            // in seen.
            e->unwireAll();
            for (EventKind k : {EventKind::Press, EventKind::Release, EventKind::Click, EventKind::TouchBegin,
                                EventKind::TouchTap})
                e->wire(k, "rec", [this, name, k](Event&) {
                    seen.push_back(std::string(name) + ":" + eventKindName(k));
                });
        }
        in = std::make_unique<InputRouter>(h->rt(), &h->ads);
        // Has to be the same letterbox that toWindow and finger use, since they undo its mapping
        // to place their events.
        in->setLetterbox(wideWindow());
    }
    // Window points of a design point.
    static void toWindow(float dx, float dy, int& wx, int& wy) {
        Letterbox b = wideWindow();
        // Design units to drawable pixels, then to window points. For design x 400 that is (400 *
        // 3 + 150) / 1.5 = 900, the middle of the 1800 points. The cast drops the fraction, so a
        // position can be off by less than a point, half a design unit.
        wx = int((dx * b.scale + b.offX) / b.pixelPerPointX);
        wy = int((dy * b.scale + b.offY) / b.pixelPerPointY);
    }
    void centre(const char* name, float& x, float& y) {
        // The control must be on the current screen, as the element is used unchecked.
        Element* e = h->root().el(name);
        Point c = e->worldBounds().centre();
        x = c.x;
        y = c.y;
    }
    // SDL keeps motion and button positions in different members of the event union, so the type
    // decides which is filled. Any type but motion is sent as the left button. Passing
    // SDL_TOUCH_MOUSEID as which marks the event as one SDL made from a touch.
    InputRouter::Action mouse(Uint32 type, float dx, float dy, Uint32 which = 0) {
        SDL_Event ev{};
        ev.type = type;
        int wx, wy;
        toWindow(dx, dy, wx, wy);
        if (type == SDL_MOUSEMOTION) {
            ev.motion.which = which;
            ev.motion.x = wx;
            ev.motion.y = wy;
        } else {
            ev.button.which = which;
            ev.button.button = SDL_BUTTON_LEFT;
            ev.button.x = wx;
            ev.button.y = wy;
        }
        return in->handle(ev);
    }
    // SDL gives finger positions as fractions of the window, so pixels are divided by the
    // drawable's size and the points-to-pixels ratio drops out: design x 400 becomes (1200 + 150)
    // / 2700 = 0.5. The default id 7 stands for the first finger; tests pass 8 for a second.
    void finger(Uint32 type, float dx, float dy, SDL_FingerID id = 7) {
        SDL_Event ev{};
        ev.type = type;
        ev.tfinger.fingerId = id;
        Letterbox b = wideWindow();
        ev.tfinger.x = (dx * b.scale + b.offX) / b.outW;
        ev.tfinger.y = (dy * b.scale + b.offY) / b.outH;
        in->handle(ev);
    }
    InputRouter::Action key(SDL_Keycode k) {
        SDL_Event ev{};
        ev.type = SDL_KEYDOWN;
        ev.key.keysym.sym = k;
        return in->handle(ev);
    }
};

}  // namespace

TEST(SdlLetterbox, MapsWindowPointsIntoDesignCoordinates) {
    // Window points become pixels before the bar is taken off and the scale divided out. In the
    // 2700 x 1440 row, point 100 is pixel 150, which is just the left bar's width, so it lands on
    // design x 0. Points in a bar are not clamped: 50 with a bar of 100 gives -50.
    struct Case {
        float outW, outH, winW, winH;  // drawable pixels and window points
        float wx, wy;                  // a window point
        float dx, dy;                  // where it lands in the design
    } cases[] = {
        {800, 480, 800, 480, 400, 240, 400, 240},     // exact fit
        {1000, 480, 1000, 480, 100, 0, 0, 0},         // bars left and right
        {1000, 480, 1000, 480, 900, 480, 800, 480},
        {800, 800, 800, 800, 0, 160, 0, 0},           // bars top and bottom
        {1600, 960, 800, 480, 400, 240, 400, 240},    // high density: 2 pixels a point
        {2700, 1440, 1800, 960, 100, 0, 0, 0},
        {1000, 480, 1000, 480, 50, 240, -50, 240},    // in a bar: outside the design
    };
    for (const Case& c : cases) {
        Letterbox b = Letterbox::fit(800, 480, c.outW, c.outH, c.winW, c.winH);
        float dx, dy;
        b.toDesign(c.wx, c.wy, dx, dy);
        EXPECT_NEAR(dx, c.dx, 0.01) << c.outW << "x" << c.outH << " at " << c.wx << "," << c.wy;
        EXPECT_NEAR(dy, c.dy, 0.01) << c.outW << "x" << c.outH << " at " << c.wx << "," << c.wy;
    }
}

TEST_F(SdlInput, MouseGesturesProduceTheRuntimeEvents) {
    float bx, by, sx, sy, tx, ty;
    centre("btn_bermain", bx, by);
    centre("btn_safari", sx, sy);
    centre("btn_tentang", tx, ty);
    // Press and release each go to the control under the pointer at that moment, and a click needs
    // both on the same one. The first case releases 20 right and 30 up of the press, so the two
    // points need not coincide. Design x -40 is window point 20, inside the left bar.
    struct Case {
        const char* what;
        float downX, downY, upX, upY;
        std::vector<std::string> expected;
    } cases[] = {
        {"click on one control", bx, by, bx + 20, by - 30, {"btn_bermain:press", "btn_bermain:release", "btn_bermain:click"}},
        {"release over another control", bx, by, sx, sy, {"btn_bermain:press", "btn_safari:release"}},
        {"release outside every control", tx, ty, 400, 5, {"btn_tentang:press"}},
        {"press outside, release on a control", 400, 5, bx, by, {"btn_bermain:release"}},
        {"press in the bar beside the design", -40, by, bx, by, {"btn_bermain:release"}},
    };
    for (const Case& c : cases) {
        seen.clear();
        mouse(SDL_MOUSEBUTTONDOWN, c.downX, c.downY);
        mouse(SDL_MOUSEMOTION, (c.downX + c.upX) / 2, (c.downY + c.upY) / 2);
        mouse(SDL_MOUSEBUTTONUP, c.upX, c.upY);
        EXPECT_EQ(seen, c.expected) << c.what;
    }
}

TEST_F(SdlInput, TouchGivesTouchBeginAndTapOnlyInTouchPointMode) {
    float bx, by, sx, sy;
    centre("btn_bermain", bx, by);
    centre("btn_safari", sx, sy);
    struct Case {
        const char* what;
        bool touchPoints;
        float upX, upY;
        std::vector<std::string> expected;
    } cases[] = {
        {"tap, touch points on", true, bx, by,
         {"btn_bermain:touch_begin", "btn_bermain:press", "btn_bermain:release", "btn_bermain:click",
          "btn_bermain:touch_tap"}},
        {"finger lifted elsewhere", true, sx, sy, {"btn_bermain:touch_begin", "btn_bermain:press", "btn_safari:release"}},
        {"tap, touch points off", false, bx, by, {"btn_bermain:press", "btn_bermain:release", "btn_bermain:click"}},
    };
    for (const Case& c : cases) {
        seen.clear();
        // The runtime is shared by the cases, so each one sets the mode anew.
        h->rt().setTouchPointMode(c.touchPoints);
        finger(SDL_FINGERDOWN, bx, by);
        // The mouse events the system makes up for the finger do nothing more.
        mouse(SDL_MOUSEBUTTONDOWN, bx, by, SDL_TOUCH_MOUSEID);
        mouse(SDL_MOUSEBUTTONUP, bx, by, SDL_TOUCH_MOUSEID);
        // A second finger is not a second pointer.
        finger(SDL_FINGERDOWN, sx, sy, 8);
        // Finger 8 goes down and up on btn_safari while finger 7 is still held on btn_bermain.
        // Were it followed, a btn_safari press would show up in seen.
        finger(SDL_FINGERUP, sx, sy, 8);
        finger(SDL_FINGERUP, c.upX, c.upY);
        EXPECT_EQ(seen, c.expected) << c.what;
    }
}

TEST_F(SdlInput, HandCursorFollowsTheControlsUnderTheMouse) {
    float bx, by;
    centre("btn_bermain", bx, by);
    mouse(SDL_MOUSEMOTION, bx, by);
    EXPECT_TRUE(in->handWanted());
    // The same empty spot the gesture cases use; moving there is enough to drop the hand, without
    // a button event.
    mouse(SDL_MOUSEMOTION, 400, 5);
    EXPECT_FALSE(in->handWanted());
}

TEST_F(SdlInput, TheBackKeyIsSwallowedAndOtherKeysAct) {
    // Escape takes the back key's path here, and the label check below confirms that neither key
    // left the menu.
    EXPECT_EQ(key(SDLK_ESCAPE), InputRouter::Action::None) << "the app's listener prevents leaving";
    EXPECT_EQ(key(SDLK_AC_BACK), InputRouter::Action::None);
    EXPECT_EQ(h->root().label(), "awal");
    EXPECT_EQ(key(SDLK_F11), InputRouter::Action::ToggleFullscreen);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(in->handle(quit), InputRouter::Action::Quit) << "the window's close button ends the app";
}

TEST_F(SdlInput, TheTestInterstitialTakesEveryTouchUntilClosed) {
    float bx, by;
    centre("btn_bermain", bx, by);
    // The router holds a pointer to this same ads object, so setting the flag takes effect on the
    // next event.
    h->ads.interstitialShown = true;
    const Rect& x = tv::testads::interstitialClose;
    mouse(SDL_MOUSEBUTTONDOWN, bx, by);
    mouse(SDL_MOUSEBUTTONUP, bx, by);
    EXPECT_TRUE(seen.empty()) << "nothing beneath the interstitial reacts";
    EXPECT_TRUE(h->ads.interstitialShown);
    mouse(SDL_MOUSEMOTION, x.x + x.w / 2, x.y + x.h / 2);
    EXPECT_TRUE(in->handWanted());
    // Pressed on the close button but released away: still shown.
    mouse(SDL_MOUSEBUTTONDOWN, x.x + x.w / 2, x.y + x.h / 2);
    mouse(SDL_MOUSEBUTTONUP, bx, by);
    EXPECT_TRUE(h->ads.interstitialShown);
    // Closing takes both press and release on the button, as a click on a control does.
    mouse(SDL_MOUSEBUTTONDOWN, x.x + x.w / 2, x.y + x.h / 2);
    mouse(SDL_MOUSEBUTTONUP, x.x + x.w / 2, x.y + x.h / 2);
    EXPECT_FALSE(h->ads.interstitialShown);
    EXPECT_TRUE(seen.empty()) << "the closing gesture does not reach the screen either";
    mouse(SDL_MOUSEBUTTONDOWN, bx, by);
    mouse(SDL_MOUSEBUTTONUP, bx, by);
    // Press, release and click: the menu's controls react again once the interstitial is gone.
    EXPECT_EQ(seen.size(), 3u);
}

// The tracing screen follows the first finger only: a second finger
// sweeping across the card while the first writes leaves no mark, and a
// mouse (or pen) writes as a finger does.
TEST_F(SdlInput, TheFirstFingerWritesALetterWhileASecondIsIgnored) {
    auto& screen = *h->app().find<TracingScreen>();
    h->root().stopAt(ScreenRef::label("tulis huruf", "pilihhuruf"));
    // Kept as a reference because the screen's letter is compared by address below.
    const LetterTrace& jim = letterTraces()[4];
    for (bool withMouse : {false, true}) {
        SCOPED_TRACE(withMouse ? "mouse" : "fingers");
        h->rt().pressOn(h->root().el("btn_tulis" + std::string(jim.key)));
        h->rt().runFrames(1);
        ASSERT_EQ(screen.state().letter, &jim);
        const TraceStroke& body = jim.strokes[0];
        // Used here just for its geometry: length() and at() give the points to visit along the
        // stroke.
        StrokeTracer path(body, {.corridor = TracingScreen::kCorridor});
        if (withMouse) mouse(SDL_MOUSEBUTTONDOWN, body.points[0].x, body.points[0].y);
        else finger(SDL_FINGERDOWN, body.points[0].x, body.points[0].y);
        // Sent after the first finger is down, since the order of touching decides which one
        // writes.
        if (!withMouse) finger(SDL_FINGERDOWN, 650, 430, 8);
        int k = 0;
        // Starts at 5 because the press was at 0, and stops short of the end, which is sent
        // separately. The second finger jumps about within x 220 to 679 and y 40 to 439: k = 1
        // gives (257, 93), k = 13 gives (241, 329).
        for (float a = 5; a < path.length(); a += 5, ++k) {
            const TracePoint p = path.at(a);
            if (withMouse) mouse(SDL_MOUSEMOTION, p.x, p.y);
            else finger(SDL_FINGERMOTION, p.x, p.y);
            if (!withMouse) finger(SDL_FINGERMOTION, 220 + float(k * 37 % 460), 40 + float(k * 53 % 400), 8);
        }
        const TracePoint end = body.points.back();
        if (withMouse) mouse(SDL_MOUSEBUTTONUP, end.x, end.y);
        else {
            // The first finger is moved to the end before it lifts, and the second lifts while the
            // first is still down, so its release must not end the stroke.
            finger(SDL_FINGERMOTION, end.x, end.y);
            finger(SDL_FINGERUP, 650, 430, 8);
            finger(SDL_FINGERUP, end.x, end.y);
        }
        EXPECT_EQ(screen.state().current, 1u) << "the body is written";
        EXPECT_EQ(sounding("lembut"), 0) << "no stroke was undone";
        // Back to the letter choice, so that the next pass can press the same letter's button
        // again.
        h->rt().pressOn(h->root().el("btn_kembalipilih"));
        h->rt().runFrames(1);
    }
}
