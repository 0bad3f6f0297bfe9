// The changed areas of the display list: merging rectangles, the "most of the
// stage" rule, whole pixels, and what the builder reports between drawings
// (a diff of commands, gathered over every list built since the last take).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ChangedAreas.h"
#include "engine/DisplayList.h"
#include "engine/Runtime.h"
#include "platform/headless/HeadlessTextMeasure.h"

using namespace tv;

namespace {

// An 800 x 480 area at the origin. It is both the limit that rectangles are cut to and the single
// rectangle a whole repaint reports, so the expected values below depend on its size.
const Rect kStage{0, 0, 800, 480};

// Edges count as inside, so a rectangle lies inside itself and an area that fits exactly passes.
bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

// One area must hold the whole of r; two areas that cover it only between them do not count. A
// false answer therefore rules out full cover by one area, not a partial overlap.
bool covered(const Rect& r, const std::vector<Rect>& by) {
    for (const Rect& b : by)
        if (inside(r, b)) return true;
    return false;
}

// The element is named "label" each time, which is the name the fixture's tests use to find it
// again.
void placeText(Document& doc, const Rect& box, const char* text, float size, Font face = Font::Latin) {
    ElementInit t;
    t.x = box.x;
    t.y = box.y;
    t.w = box.w;
    t.h = box.h;
    t.text = text;
    t.style.size = size;
    t.style.font = face;
    doc.place(ElementKind::Text, "label", 1, 1, t);
}

}  // namespace

// Each case gives the rectangles in and the exact list out, order included, because the vectors
// are compared element by element.
TEST(ChangedAreas, RectanglesAreMergedUntilNoneMeetsAnother) {
    struct Case {
        const char* what;
        std::vector<Rect> in;
        std::vector<Rect> want;
    };
    // The share is of the stage's area: two strips of 390 x 480 fill 97.5% of it and become the
    // whole stage, while two of 200 x 480 fill half and stay apart. One rectangle of 700 x 480
    // fills 87.5% and still keeps its own size.
    const std::vector<Case> cases = {
        {"apart stay apart", {{10, 10, 20, 20}, {100, 100, 20, 20}}, {{10, 10, 20, 20}, {100, 100, 20, 20}}},
        {"overlapping become one", {{10, 10, 20, 20}, {20, 20, 20, 20}}, {{10, 10, 30, 30}}},
        {"touching edges do not overlap", {{10, 10, 20, 20}, {30, 10, 20, 20}}, {{10, 10, 20, 20}, {30, 10, 20, 20}}},
        // The second and third join; the rectangle around them then meets the
        // first, which neither met alone and which came before them.
        {"a grown one meets one it passed", {{0, 0, 10, 10}, {5, 30, 20, 10}, {20, 5, 10, 30}}, {{0, 0, 30, 40}}},
        {"cut to the stage", {{-50, -50, 100, 100}, {780, 470, 100, 100}}, {{0, 0, 50, 50}, {780, 470, 20, 10}}},
        {"empty and outside are dropped", {{10, 10, 0, 20}, {900, 10, 20, 20}, {10, 10, 5, 5}}, {{10, 10, 5, 5}}},
        {"most of the stage is one rectangle", {{0, 0, 390, 480}, {410, 0, 390, 480}}, {{0, 0, 800, 480}}},
        {"a single large one stays", {{0, 0, 700, 480}}, {{0, 0, 700, 480}}},
        {"below the share several stay", {{0, 0, 200, 480}, {600, 0, 200, 480}}, {{0, 0, 200, 480}, {600, 0, 200, 480}}},
    };
    for (const Case& c : cases) {
        const std::vector<Rect> got = mergeAreas(c.in, kStage);
        EXPECT_EQ(got, c.want) << c.what;
        // Checks every pair for a shared interior, whatever the expected list says. The
        // comparisons are strict, so rectangles that only touch along an edge pass.
        for (size_t i = 0; i < got.size(); ++i)
            for (size_t j = i + 1; j < got.size(); ++j)
                EXPECT_FALSE(got[i].x < got[j].right() && got[j].x < got[i].right() && got[i].y < got[j].bottom() &&
                             got[j].y < got[i].bottom())
                    << c.what << ": " << i << " meets " << j;
    }
}

TEST(ChangedAreas, PixelsAreWholeAndReachOutward) {
    // The near edges round down and the far edges up, and the size is what lies between: x runs
    // from 10.2 to 15.2, so pixels 10 to 16, a width of 6; y runs from 20.7 to 21.7, so 20 to 22.
    EXPECT_EQ(toPixels({10.2f, 20.7f, 5.0f, 1.0f}, 1, 0, 0), (PixelRect{10, 20, 6, 2}));
    EXPECT_EQ(toPixels({10, 20, 5, 5}, 2, 0, 0), (PixelRect{20, 40, 10, 10}));
    // The offset is added after scaling: 480 * 1.25 is 600, so y runs from 60.5 to 660.5 and
    // widens to 60 to 661, a height of 601.
    EXPECT_EQ(toPixels({0, 0, 800, 480}, 1.25f, 0, 60.5f), (PixelRect{0, 60, 1000, 601}));
}

TEST(ChangedAreas, TheTrackerGathersUntilTakenAndStartsWhole) {
    ChangeTracker t;
    // A new tracker already has the whole stage waiting, since nothing has been drawn yet. Taking
    // it empties the tracker, so a second take finds nothing.
    EXPECT_TRUE(t.pending());
    const ChangedAreas first = t.take(kStage);
    EXPECT_TRUE(first.whole);
    EXPECT_EQ(first.rects, std::vector<Rect>{kStage});
    EXPECT_FALSE(t.pending());
    EXPECT_TRUE(t.take(kStage).empty());
    t.add({10, 10, 10, 10});
    t.add({15, 15, 10, 10});
    // The two squares overlap between 15 and 20, so they come back as one rectangle from 10 to 25
    // each way.
    const ChangedAreas two = t.take(kStage);
    EXPECT_FALSE(two.whole);
    EXPECT_EQ(two.rects, (std::vector<Rect>{{10, 10, 15, 15}}));
    t.add({10, 10, 10, 10});
    // A request for everything outranks the single rectangle added before it.
    t.all();
    EXPECT_TRUE(t.take(kStage).whole);
}

namespace {

// Two pictures side by side and a label under them.
struct Changes : ::testing::Test {
    Document doc;
    std::unique_ptr<Runtime> rt;
    HeadlessTextMeasure measure;
    // Members are initialised in the order they are declared, so measure has to stay above the
    // builder that receives it.
    DisplayListBuilder builder{measure};

    void SetUp() override {
        doc.addScene("one", 1, 1);
        auto picture = [&](const char* name, float x) {
            ElementInit e;
            e.x = x;
            e.y = 100;
            e.w = e.h = 50;
            e.art = name;
            doc.place(ElementKind::Picture, name, 1, 1, e);
        };
        picture("left", 100);
        picture("right", 500);
        placeText(doc, {300, 300, 200, 40}, "hello", 20);
        rt = std::make_unique<Runtime>(doc);
        rt->start();
        builder.update(*rt);
        // Takes the first, whole report here so that each test starts with nothing pending. Left
        // in place, it would make the first take of a test whole and hide which areas really
        // changed.
        EXPECT_TRUE(builder.takeChanged().whole) << "the first drawing is whole";
    }
    // The lookup is dereferenced unchecked, so the name must be that of an element on the stage.
    Element& el(const char* name) { return *rt->root().el(name); }
};

}  // namespace

TEST_F(Changes, OnlyWhatDiffersIsReportedWithItsOldAndNewPlace) {
    EXPECT_FALSE(builder.update(*rt));
    EXPECT_FALSE(builder.changePending());
    EXPECT_TRUE(builder.takeChanged().empty()) << "a still screen changes nothing";

    // The picture is 50 wide and moves from 100 to 120, so its two places together span 100 to
    // 170, a width of 70. The limit of 80 below leaves a little room for a margin.
    el("left").x = 120;
    builder.update(*rt);
    const ChangedAreas moved = builder.takeChanged();
    ASSERT_EQ(moved.rects.size(), 1u) << "the old and new places overlap: one area";
    EXPECT_TRUE(inside({100, 100, 70, 50}, moved.rects[0])) << "both places are drawn again";
    EXPECT_FALSE(covered({500, 100, 50, 50}, moved.rects)) << "the right picture is left alone";
    EXPECT_LT(moved.rects[0].w, 80.0f) << "little more than the two places";
}

TEST_F(Changes, EveryListSinceTheLastTakeCounts) {
    // No take comes between the two updates. The last list differs from the drawn one only by the
    // hidden picture, so the left picture's area can come only from the differences gathered at
    // each update.
    el("left").x = 120;
    builder.update(*rt);
    el("left").x = 100;  // back where it was drawn: the list equals the drawn one again
    el("right").hide();
    builder.update(*rt);
    const ChangedAreas both = builder.takeChanged();
    EXPECT_TRUE(covered({100, 100, 70, 50}, both.rects)) << "the left picture's trip is drawn over";
    EXPECT_TRUE(covered({500, 100, 50, 50}, both.rects)) << "the hidden picture's place is drawn over";
}

TEST_F(Changes, ACommandGoneOrAddedIsDrawnOver) {
    el("label").hide();
    builder.update(*rt);
    const ChangedAreas gone = builder.takeChanged();
    EXPECT_TRUE(covered({300, 300, 200, 40}, gone.rects)) << "the text's place, past its box for its glyphs";
    EXPECT_FALSE(covered({100, 100, 50, 50}, gone.rects));
    // The area of the hiding has been taken already, so what the next take reports comes from the
    // text's return alone.
    el("label").show();
    builder.update(*rt);
    EXPECT_TRUE(covered({300, 300, 200, 40}, builder.takeChanged().rects));
}

TEST_F(Changes, AFrontEndAsksForPicturesTextsOrEverything) {
    // No update runs in this test: the requests find their areas from the list built in SetUp, and
    // a name that no picture there uses adds nothing.
    builder.repaintArt("right");
    ChangedAreas art = builder.takeChanged();
    EXPECT_TRUE(covered({500, 100, 50, 50}, art.rects));
    EXPECT_FALSE(covered({100, 100, 50, 50}, art.rects));
    builder.repaintArt("nowhere");
    EXPECT_TRUE(builder.takeChanged().empty());
    builder.repaintTexts();
    ChangedAreas texts = builder.takeChanged();
    EXPECT_TRUE(covered({300, 300, 200, 40}, texts.rects));
    EXPECT_FALSE(covered({500, 100, 50, 50}, texts.rects));
    builder.repaintAll();
    EXPECT_TRUE(builder.takeChanged().whole);
}

namespace {

// Ink from a fixed table: Arabic lines' ink lies low in their line boxes.
struct InkMeasure : HeadlessTextMeasure {
    // The Arabic ink's middle is one size below the line's top, so centring the ink puts that top
    // at the box's middle less one size.
    Ink ink(const std::string&, Font face, float size, bool) override {
        if (face == Font::Latin) return {0, lineHeight(face, size)};
        return {0.5f * size, 1.5f * size};
    }
};

}  // namespace

TEST(TextPlacement, LatinByItsLineBoxesArabicByItsInk) {
    struct Case {
        Font face;
        const char* text;
        float boxY, boxH, size;
        float wantTop;  // the first line's top in design units
    };
    // Latin: a line height of 1.25 size, centred. Arabic: the ink from 0.5
    // to 1.5 sizes below the line's top, its middle at the box's middle.
    const std::vector<Case> cases = {
        {Font::Latin, "ab", 100, 50, 20, 100 + (50 - 25) / 2.0f},
        {Font::Arabic, "\xd8\xa8", 100, 50, 20, 100 + 25 - 20},
        {Font::Quran, "\xd8\xa8", 0, 100, 40, 50 - 40},
    };
    // Worked through: the Latin line is 25 high in a box of 50, so its top is at 112.5; the Arabic
    // one has its box's middle at 125 and its top at 105; the Quran one has 50 and 10.
    for (const Case& c : cases) {
        Document doc;
        doc.addScene("one", 1, 1);
        placeText(doc, {0, c.boxY, 400, c.boxH}, c.text, c.size, c.face);
        Runtime rt(doc);
        rt.start();
        InkMeasure measure;
        DisplayListBuilder builder(measure);
        builder.update(rt);
        const TextCommand* text = nullptr;
        // Keeps the last text command found; the document places a single text, so that is the one
        // under test.
        for (const DrawCommand& cmd : builder.list().commands)
            if (auto* tc = std::get_if<TextCommand>(&cmd)) text = tc;
        ASSERT_NE(text, nullptr);
        EXPECT_NEAR(text->top, c.wantTop, 1e-3) << c.text << " in face " << int(c.face);
    }
}
