// The display list: what a small document of its own draws, in which order
// and where; the pressed look; alpha; fitted text through the deterministic
// measure; the "changed" answer; and the app's boxes agreeing everywhere.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "driver/Driver.h"
#include "engine/DisplayList.h"
#include "engine/Runtime.h"
#include "platform/headless/HeadlessTextMeasure.h"
#include "platform/portable/StandInAds.h"

using namespace tv;

namespace {

// Runs a small hand-made document through Runtime and DisplayListBuilder and checks the resulting
// commands by position, kind and box. The fixture fills the document, then creates and starts the
// runtime, and only then changes live elements; build() updates the builder and returns its list.
// Tests then press, move, hide or overlay things and update again to see what changed. The text
// tests call the fitting code directly with the headless measure, and the last test compares the
// boxes of a complete headless app on its main menu.
void expectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    EXPECT_NEAR(got.w, want.w, 1e-3) << what;
    EXPECT_NEAR(got.h, want.h, 1e-3) << what;
}

// A sky, a half-transparent clip "panel" of a 100 x 50 type stretched to
// 200 x 100 at (100, 200), carrying a turned rim and a wired knob, and a text.
// The clip type "blink" alternates two pictures on every frame.
struct Drawing : ::testing::Test {
    Document doc;
    // Declared after doc and therefore destroyed before it, so the runtime does not outlive the
    // document it was made from.
    std::unique_ptr<Runtime> rt;
    HeadlessTextMeasure measure;
    // Initialised from measure, so measure has to stay declared above it.
    DisplayListBuilder builder{measure};

    void SetUp() override {
        doc.addScene("one", 1, 1);
        ElementInit sky;
        sky.w = 800;
        sky.h = 480;
        sky.art = "sky";
        doc.place(ElementKind::Picture, "sky", 1, 1, sky);
        ClipType& panel = doc.clipType("panel");
        // The type's own size, against which a placed clip is stretched: an instance of 200 x 100
        // gives a factor of 2 both ways.
        panel.width = 100;
        panel.height = 50;
        panel.frameArt = {{Sprite{"rim", 0, 0, 100, 50, 90, 1, "", {}}}};
        ElementInit knob;
        // In the panel type's own coordinates, not the stage's, so the stretch applies to position
        // and size alike.
        knob.x = knob.y = 10;
        knob.w = knob.h = 20;
        knob.art = "knob";
        panel.timeline.place(ElementKind::Button, "knob", 1, 1, knob);
        ElementInit p;
        p.clipType = "panel";
        p.x = 100;
        p.y = 200;
        p.w = 200;
        p.h = 100;
        doc.place(ElementKind::Clip, "panel", 1, 1, p);
        ElementInit t;
        t.x = 500;
        t.y = 20;
        t.w = 100;
        t.h = 80;
        t.text = "hello world again";
        t.style.size = 20;
        doc.place(ElementKind::Text, "label", 1, 1, t);
        // Created only after everything has been placed, so the runtime starts from the complete
        // document.
        rt = std::make_unique<Runtime>(doc);
        rt->start();
        // Set on the live clip alone; the rim and the knob must both pick up 0.5 from it when
        // drawn.
        rt->root().el("panel")->alpha = 0.5f;
        // The handler does nothing, so the knob counts as wired while a press changes only its
        // look.
        rt->root().el("knob")->wire(EventKind::Press, "noop", [](Event&) {});
    }
    // Hands out the builder's own list, so commands have to be fetched again after each further
    // build() or update().
    const DisplayList& build() {
        builder.update(*rt);
        return builder.list();
    }
};

TEST_F(Drawing, CommandsComeBackToFrontWithWorldTransformsAndAlpha) {
    const DisplayList& l = build();
    // The stage fill, the sky, the rim, the knob and the text. It must stop the test on a
    // mismatch, because the commands are then read by index; std::get throws if one is of another
    // kind.
    ASSERT_EQ(l.commands.size(), 5u);
    auto& bg = std::get<FillCommand>(l.commands[0]);
    expectRect(bg.box, {0, 0, 800, 480}, "the stage");
    auto& sky = std::get<PictureCommand>(l.commands[1]);
    EXPECT_EQ(sky.art, "sky");
    expectRect(sky.bounds(), {0, 0, 800, 480}, "sky");
    // The clip's drawing, then its children: both stretched twice by the clip.
    auto& rim = std::get<PictureCommand>(l.commands[2]);
    EXPECT_EQ(rim.art, "rim");
    EXPECT_FLOAT_EQ(rim.alpha, 0.5f);
    // 200 x 100, turned a quarter about its centre (200, 250).
    expectRect(rim.bounds(), {150, 150, 100, 200}, "turned rim");
    // The bounds alone cannot tell a clockwise quarter turn from an anticlockwise one. Unturned,
    // the corner lies at (100, 200), which is (-100, -50) from the centre; turned clockwise that
    // becomes (50, -100), hence (250, 150).
    Point corner = rim.transform().apply(0, 0);  // the art's top-left goes to the top-right
    EXPECT_NEAR(corner.x, 250, 1e-3);
    EXPECT_NEAR(corner.y, 150, 1e-3);
    auto& knob = std::get<PictureCommand>(l.commands[3]);
    EXPECT_EQ(knob.art, "knob");
    // Panel origin plus twice the local offset: 100 + 2 * 10 = 120 and 200 + 2 * 10 = 220, with a
    // side of 2 * 20 = 40.
    expectRect(knob.bounds(), {120, 220, 40, 40}, "knob");
    expectRect(rt->root().el("knob")->worldBounds(), {120, 220, 40, 40}, "knob's bounds");
    EXPECT_FLOAT_EQ(knob.alpha, 0.5f);
    EXPECT_FALSE(knob.pressed);
    auto& text = std::get<TextCommand>(l.commands[4]);
    // At size 20 "hello world" is 116 wide and the box only 100, so each word gets its own line;
    // three lines of 25 fit into the height of 80.
    EXPECT_EQ(text.lines, (std::vector<std::string>{"hello", "world", "again"}));
    EXPECT_FLOAT_EQ(text.size, 20);
    expectRect(text.box, {500, 20, 100, 80}, "text box");
    EXPECT_EQ(text.direction, TextDirection::LeftToRight);
}

TEST_F(Drawing, ThePressedControlShrinksAboutItsCentreAndNothingElse) {
    Element* knob = rt->root().el("knob");
    Point c = knob->worldBounds().centre();
    EXPECT_EQ(rt->hitTest(c.x, c.y), knob);
    rt->pointerDown(c.x, c.y);
    const DisplayList& l = build();
    auto& k = std::get<PictureCommand>(l.commands[3]);
    EXPECT_TRUE(k.pressed);
    // The centre stays at (140, 240) and the half side of 20 is scaled, so the box shrinks evenly
    // on all sides.
    expectRect(k.bounds(), {140 - 20 * kPressedScale, 240 - 20 * kPressedScale, 40 * kPressedScale, 40 * kPressedScale},
               "pressed knob");
    EXPECT_FALSE(std::get<PictureCommand>(l.commands[2]).pressed);
    rt->pointerUp(c.x, c.y);
    // The release shows only in a newly built list, so it is built again here.
    EXPECT_FALSE(std::get<PictureCommand>(build().commands[3]).pressed);
}

TEST_F(Drawing, AStillScreenIsUnchangedAndAnyChangeShows) {
    EXPECT_TRUE(builder.update(*rt)) << "the first list is news";
    // Frames pass but no drawn value changes, so the next update must report no change.
    rt->runFrames(3);
    EXPECT_FALSE(builder.update(*rt)) << "nothing moved";
    rt->root().el("label")->setText("bye");
    EXPECT_TRUE(builder.update(*rt));
    // A change is reported once: the comparison is with the previous update, not with the first
    // list.
    EXPECT_FALSE(builder.update(*rt));
    // Written straight to the field without a setter, and the builder must still notice it.
    rt->root().el("panel")->x += 1;
    EXPECT_TRUE(builder.update(*rt));
    rt->root().el("knob")->hide();
    EXPECT_TRUE(builder.update(*rt));
    // Of the six updates above, the first and those after the new text, the move and the hiding
    // answered true.
    EXPECT_EQ(builder.changes(), 4u);
    EXPECT_EQ(builder.updates(), 6u);
}

TEST_F(Drawing, TheTestAdvertisementsAreDrawnOverTheScreen) {
    StandInAds ads;
    // Passed by pointer, so ads has to stay alive for as long as the builder is updated.
    builder.addOverlay(&ads);
    // Keeps the count, not the list, so that the overlay's commands can be found behind the
    // screen's own.
    const size_t screen = build().commands.size();
    ads.bannerShown = true;
    EXPECT_TRUE(builder.update(*rt));
    const DisplayList& l = builder.list();
    // The banner adds two commands at the end, a picture and its text, which puts them on top.
    ASSERT_EQ(l.commands.size(), screen + 2);
    expectRect(std::get<PictureCommand>(l.commands[screen]).bounds(), testads::banner, "banner");
    EXPECT_EQ(std::get<TextCommand>(l.commands[screen + 1]).lines, std::vector<std::string>{"TEST AD"});
    ads.interstitialShown = true;
    build();
    // The last command is drawn on top of the others, so the close button cannot be covered.
    auto& close = std::get<PictureCommand>(builder.list().commands.back());
    EXPECT_EQ(close.art, "testad_close");
    expectRect(close.bounds(), testads::interstitialClose, "close button");
}

// A veil: an element drawn as a plain colour over its box (under its art),
// inside a card clip stretched twice, its colour's alpha times the element's
// and the card's, so a fading veil fades; one faded below a step of 8-bit
// alpha is left out.
TEST(DisplayListFill, AColourElementIsAFillOfItsBoxFadedWithItsParents) {
    Document doc;
    doc.addScene("one", 1, 1);
    ClipType& card = doc.clipType("card");
    card.width = 100;
    card.height = 50;
    ElementInit veil;
    veil.x = 10;
    veil.y = 5;
    veil.w = 50;
    veil.h = 20;
    veil.fill = 0x2b2d4273;
    veil.art = "pattern";
    card.timeline.place(ElementKind::Picture, "veil", 1, 1, veil);
    ElementInit c;
    c.clipType = "card";
    c.x = 100;
    c.y = 200;
    c.w = 200;
    c.h = 100;
    doc.place(ElementKind::Clip, "card", 1, 1, c);
    Runtime rt(doc);
    rt.start();
    HeadlessTextMeasure measure;
    DisplayListBuilder builder{measure};
    struct Case {
        float cardAlpha, veilAlpha;
        uint32_t fill;
        uint32_t want;  // 0: no fill drawn
    } cases[] = {
        {1, 1, 0x2b2d4273, 0x2b2d4273},
        {1, 0.5f, 0x2b2d4273, 0x2b2d423a},    // 57.5 rounds up
        {0.5f, 0.5f, 0x2b2d4273, 0x2b2d421d},  // 28.75
        {0.5f, 1, 0xff0000ff, 0xff000080},     // an opaque colour fading
        {1, 0.003f, 0xff0000ff, 0},
        {0.05f, 0.05f, 0x2b2d4273, 0},
    };
    for (const Case& k : cases) {
        rt.root().el("card")->alpha = k.cardAlpha;
        Element* v = rt.root().el("veil");
        ASSERT_NE(v, nullptr);
        v->alpha = k.veilAlpha;
        v->fill = k.fill;
        builder.update(rt);
        const auto& commands = builder.list().commands;
        std::vector<FillCommand> fills;
        for (size_t i = 1; i < commands.size(); ++i)  // past the stage's white
            if (auto* f = std::get_if<FillCommand>(&commands[i])) fills.push_back(*f);
        const std::string what = "card " + std::to_string(k.cardAlpha) + ", veil " + std::to_string(k.veilAlpha);
        if (k.want == 0) {
            EXPECT_TRUE(fills.empty()) << what;
            continue;
        }
        ASSERT_EQ(fills.size(), 1u) << what;
        EXPECT_EQ(fills[0].colour, k.want) << what << std::hex << ": " << fills[0].colour;
        expectRect(fills[0].box, {120, 210, 100, 40}, what);
        // Under its art, which is drawn in the same box.
        ASSERT_EQ(commands.size(), 3u) << what;
        ASSERT_TRUE(std::holds_alternative<FillCommand>(commands[1])) << what;
        expectRect(std::get<PictureCommand>(commands[2]).bounds(), {120, 210, 100, 40}, what);
    }
}

// Fitting: one line, then lines broken at spaces, then smaller.
TEST(TextFitting, WrapsThenShrinks) {
    HeadlessTextMeasure m;
    struct Case {
        const char* text;
        float size, boxW, boxH;
        float wantSize;
        std::vector<std::string> wantLines;
    } cases[] = {
        {"abc", 20, 100, 30, 20, {"abc"}},                              // 33 wide: fits
        {"hello world again", 20, 100, 80, 20, {"hello", "world", "again"}},  // three lines of 25
        {"hello world", 20, 100, 30, 16, {"hello world"}},              // 116 wide, two lines too tall: 18, 16
        {"abcdefghij", 20, 50, 100, 9, {"abcdefghij"}},                 // no spaces: straight to the width
        {"abcdefghijabcdefghij", 20, 10, 100, kSmallestTextSize, {"abcdefghijabcdefghij"}},  // never below
        {"", 20, 10, 10, 20, {""}},
    };
    for (const Case& c : cases) {
        FittedText f = fitText(m, c.text, Font::Latin, false, c.size, c.boxW, c.boxH);
        // In the third case the full line is 116 wide at 20 and still too wide at 18, but 16
        // brings it under 100. The fourth has no space to break at: 110 wide at 20, it needs 9 to
        // stay within 50.
        EXPECT_FLOAT_EQ(f.size, c.wantSize) << c.text;
        EXPECT_EQ(f.lines, c.wantLines) << c.text;
        for (auto& l : f.lines) {
            // At the smallest size a line may stick out of its box, as the 20 letters in a width
            // of 10 do, so the width is checked only above it.
            if (f.size > kSmallestTextSize) {
                EXPECT_LE(m.lineWidth(l, Font::Latin, f.size, false), c.boxW) << l;
            }
        }
    }
}

// If marks had a width, fully vowelled text would measure wider than its letters, and fitText()
// would wrap or shrink it too early.
TEST(TextFitting, ArabicVowelMarksTakeNoWidth) {
    HeadlessTextMeasure m;
    // Ba with fathah, then bare ba.
    EXPECT_FLOAT_EQ(m.lineWidth("\xd8\xa8\xd9\x8e", Font::Arabic, 40, false),
                    m.lineWidth("\xd8\xa8", Font::Arabic, 40, false));
}

// On the app's main menu: the dump, the hit test, the press point and the
// drawing all put each control in the same box.
TEST(DisplayListApp, DumpHitTestAndDrawingAgreeOnEveryBox) {
    HeadlessApp h;
    h.app().start();
    h.rt().waitMs(6000);
    // The remaining checks are about this one screen, so the test stops if the start-up has not
    // reached it after the wait.
    ASSERT_EQ(h.root().label(), "awal");
    const DisplayList& l = h.displayList();
    int checked = 0;
    for (Element* e : h.root().stack()) {
        // Elements without art have no picture command to find, and hidden ones are not expected
        // to be drawn.
        if (e->art.empty() || !e->visible) continue;
        const Rect b = e->worldBounds();
        bool drawn = false;
        for (auto& c : l.commands)
            if (auto* p = std::get_if<PictureCommand>(&c); p && p->art == e->art) {
                // Elements and commands are matched by art name alone, so this also requires that
                // no two pictures on this screen share their art at different boxes.
                expectRect(p->bounds(), b, e->art);
                drawn = true;
            }
        EXPECT_TRUE(drawn) << e->art;
        if (e->pointer && e->kind() == ElementKind::Button) {
            Point c = b.centre();
            // The centre must hit the button itself, so another control lying over it would fail
            // here too.
            EXPECT_EQ(h.rt().hitTest(c.x, c.y), e) << e->name();
            ++checked;
        }
    }
    // Keeps the loop from passing without having tested enough buttons.
    EXPECT_GE(checked, 7);
    std::string dump = dumpState(h);
    Element* learn = h.root().el("btn_mulaibelajar");
    ASSERT_NE(learn, nullptr);
    const Rect b = learn->worldBounds();
    char want[160];
    // Looked up as one unbroken piece of the dump, so the order of the fields and the %g number
    // format are part of what is checked.
    std::snprintf(want, sizeof want, "\"name\":\"btn_mulaibelajar\",\"kind\":\"button\",\"visible\":true,\"x\":%g,\"y\":%g,\"width\":%g,\"height\":%g",
                  b.x, b.y, b.w, b.h);
    EXPECT_NE(dump.find(want), std::string::npos) << want;
    // The drawing must open with the stage fill, in opaque white over the full 800 x 480.
    EXPECT_NE(dump.find("\"draw\":[{\"kind\":\"fill\",\"box\":[0,0,800,480],\"colour\":\"#ffffffff\"}"), std::string::npos);
}

}  // namespace
