// What the screen shows, as an ordered list of draw commands in design
// coordinates, back to front: the one picture of the screen that every front
// end rasterises. The builder walks the runtime's element tree once per
// change (after a display frame, after input) and tells whether the list
// differs from the one before, so a still screen need not be drawn again.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/ChangedAreas.h"
#include "engine/Geometry.h"
#include "engine/TextMeasure.h"
#include "engine/Types.h"

namespace tv {

class Element;
class Runtime;

// The size pressed controls shrink to, about their centre, while held.
inline constexpr float kPressedScale = 0.93f;

enum class TextDirection { LeftToRight, RightToLeft };

// A plain rectangle of colour (RGBA; its alpha blends).
struct FillCommand {
    Rect box;
    uint32_t colour = 0xffffffff;
    bool operator==(const FillCommand&) const = default;
};

// A piece of vector art by key, stretched over `box` and turned by `rotation`
// degrees (clockwise on screen) about the box's centre. `transform()` is the
// same placement as a world transform of the art's unit square (0,0)-(1,1).
struct PictureCommand {
    std::string art;
    Rect box;
    float rotation = 0;
    float alpha = 1;       // the product of the element's, its parents' and the drawing's
    bool pressed = false;  // drawn with the pressed look (already in the box)
    Transform transform() const {
        if (rotation == 0) return Transform::translate(box.x, box.y) * Transform::scale(box.w, box.h);
        const Point c = box.centre();
        return Transform::translate(c.x, c.y) * Transform::rotate(rotation) * Transform::scale(box.w, box.h) *
               Transform::translate(-0.5f, -0.5f);
    }
    // The axis-aligned box around what is drawn.
    Rect bounds() const { return rotation == 0 ? box : transform().apply(Rect{0, 0, 1, 1}); }
    bool operator==(const PictureCommand&) const = default;
};

// A text, already fitted to its box and placed in it: drawn at `size` in
// `lines` (top to bottom), the first line's top at `top`, one line height
// apart, each line placed in the box's width by `align`, and the whole turned
// by `rotation` degrees about the box's centre.
struct TextCommand {
    std::vector<std::string> lines;
    Font face = Font::Latin;
    bool bold = false;
    float size = 24;                  // design units, pressed look included
    uint32_t colour = 0x333333ff;     // RGBA
    Rect box;                         // before rotation
    float top = 0;                    // design y of the first line's top, before rotation
    float rotation = 0;
    Align align = Align::Center;
    TextDirection direction = TextDirection::LeftToRight;
    float alpha = 1;
    bool pressed = false;
    bool operator==(const TextCommand&) const = default;
};

using DrawCommand = std::variant<FillCommand, PictureCommand, TextCommand>;

// Where a command may paint, in design units: a text's glyphs may reach past
// its box (marks, swashes), a turned text anywhere within its circle.
Rect paintedBounds(const DrawCommand& c);

struct DisplayList {
    Rect stage;  // the design area, (0, 0) to the design size
    std::vector<DrawCommand> commands;
    bool operator==(const DisplayList&) const = default;
};

class DisplayListBuilder;

// Drawn over the document's screen by something outside it (the stand-in
// advertising SDK's test advertisements).
class DisplayOverlay {
public:
    virtual ~DisplayOverlay() = default;
    virtual void drawOver(DisplayListBuilder& out) const = 0;
};

class DisplayListBuilder {
public:
    explicit DisplayListBuilder(TextMeasure& measure) : measure_(measure) {}
    void addOverlay(const DisplayOverlay* o) { overlays_.push_back(o); }

    // Builds the list of what `rt` shows now, and returns whether it differs
    // from the list built before (the first list always does).
    bool update(const Runtime& rt);
    const DisplayList& list() const { return list_; }
    bool changed() const { return changed_; }
    uint64_t updates() const { return updates_; }
    uint64_t changes() const { return changes_; }  // updates whose list differed
    // Fits texts afresh from the next update on (the measure changed, say the output size).
    void forgetFits() { fits_.clear(); }

    // What to draw again since the last take: where the lists built since
    // then differ from the one drawn before (command by command), and what a
    // front end asked to have drawn again. The first take is the whole stage.
    ChangedAreas takeChanged() { return tracker_.take(list_.stage); }
    bool changePending() const { return tracker_.pending(); }
    // Everything (a new output size, lost pixels), the pictures of one art key
    // (its pixels arrived) or every text (a face arrived), on the next take.
    void repaintAll() { tracker_.all(); }
    void repaintArt(const std::string& art);
    void repaintTexts();

    // Commands in design coordinates, appended to the list being built.
    void fill(const Rect& box, uint32_t colour);
    // A picture filling `box` turned by `rotation` degrees about its centre.
    void picture(const std::string& art, const Rect& box, float rotation, float alpha, bool pressed = false);
    // A text in `style` at `size` fitted into `box`.
    void text(const std::string& text, const TextStyle& style, float size, const Rect& box, float rotation, float alpha,
              bool pressed = false);
    TextMeasure& measure() { return measure_; }
    const Rect& stage() const { return building_.stage; }

private:
    void element(const Element& e, float alpha, const Element* pressed);
    struct Fit {
        FittedText text;
        float top = 0;  // the first line's top below the box's top
    };
    const Fit& fitted(const std::string& text, const TextStyle& style, float size, const Rect& box);
    void noteDifferences(const DisplayList& before, const DisplayList& after);

    TextMeasure& measure_;
    std::vector<const DisplayOverlay*> overlays_;
    DisplayList list_, building_;
    Transform look_;  // the pressed look while the pressed control's drawings are added
    bool inPressed_ = false;
    bool changed_ = false;
    uint64_t updates_ = 0, changes_ = 0;
    std::unordered_map<std::string, Fit> fits_;
    ChangeTracker tracker_;
};

}  // namespace tv
