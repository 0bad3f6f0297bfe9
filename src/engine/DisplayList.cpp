/*
 * Rebuilds the screen's draw commands from the element tree and reports whether they changed.
 * update walks the root's stack and element recurses into clips, with fill, picture and text
 * appending to building_. Overlays append through the same calls afterwards, so they land on top.
 * building_ is scratch and is swapped into list_ only when it differs. look_ and inPressed_ carry
 * the pressed state down the recursion.
 */
#include "engine/DisplayList.h"

#include <utility>

#include "engine/Runtime.h"

namespace tv {

namespace {

constexpr float kInvisibleAlpha = 0.004f;  // below one step of 8-bit alpha

}  // namespace

bool DisplayListBuilder::update(const Runtime& rt) {
    building_.commands.clear();
    building_.stage = {0, 0, rt.doc().width, rt.doc().height};
    look_ = {};
    inPressed_ = false;
    fill(building_.stage, 0xffffffff);
    // The press shows on the control that reacts to it, which may be a clip
    // whose drawing the pointer hit.
    const Element* pressed = rt.pressedElement();
    while (pressed && pressed->wirings().empty() && !pressed->handCursor) pressed = pressed->parent();
    for (const Element* e : rt.root().stack()) element(*e, 1.0f, pressed);
    look_ = {};
    inPressed_ = false;
    for (const DisplayOverlay* o : overlays_) o->drawOver(*this);
    ++updates_;
    // The first update counts as a change whatever it holds; after that an equal build leaves
    // list_ untouched.
    changed_ = updates_ == 1 || building_ != list_;
    if (changed_) {
        ++changes_;
        // The old list becomes the next scratch buffer, which update clears before filling.
        std::swap(list_, building_);
    }
    // Fitted texts of many screens pile up; past a few screens' worth they are fitted afresh.
    if (fits_.size() > 2048) fits_.clear();
    return changed_;
}

// Alpha multiplies down the tree: a parent, a child and its sprite at 0.5 each draw at 0.125. A
// hidden or nearly transparent element drops its whole subtree. The order is back to front: own
// art, sprites, text, clip art, then children.
void DisplayListBuilder::element(const Element& e, float alpha, const Element* pressed) {
    if (!e.visible) return;
    const float a = alpha * e.alpha;
    if (a <= kInvisibleAlpha) return;
    const Transform world = e.worldTransform();
    const Rect box = world.apply(e.localBox());
    // Put back at the end, so the pressed shrink reaches this element's own drawings and children
    // but not its later siblings.
    const Transform savedLook = look_;
    const bool savedIn = inPressed_;
    if (&e == pressed) {
        const Point c = box.centre();
        look_ = look_ * Transform::scaleAbout(c.x, c.y, kPressedScale);
        inPressed_ = true;
    }
    const float sizeScale = world.scaleY();
    auto sprite = [&](const Sprite& s) {
        const float sa = a * s.alpha;
        if (sa <= kInvisibleAlpha) return;
        const Rect r = world.apply(Rect{s.x, s.y, s.w, s.h});
        if (!s.art.empty()) picture(s.art, r, s.rotation, sa, inPressed_);
        if (!s.text.empty()) text(s.text, s.style, s.style.size * sizeScale, r, s.rotation, sa, inPressed_);
    };
    if (!e.art.empty()) picture(e.art, box, 0, a, inPressed_);
    for (const Sprite& s : e.sprites) sprite(s);
    if (e.kind() == ElementKind::Text) text(e.text, e.style, e.style.size * sizeScale, box, 0, a, inPressed_);
    if (e.isClip()) {
        for (const Sprite& s : e.clipArt()) sprite(s);
        if (auto* kids = e.children())
            for (auto& c : *kids) element(*c, a, pressed);
    }
    look_ = savedLook;
    inPressed_ = savedIn;
}

void DisplayListBuilder::fill(const Rect& box, uint32_t colour) {
    building_.commands.emplace_back(FillCommand{look_.apply(box), colour});
}

void DisplayListBuilder::picture(const std::string& art, const Rect& box, float rotation, float alpha, bool pressed) {
    if (box.w <= 0 || box.h <= 0) return;
    // The pressed look scales about a point, so the box stays a box.
    building_.commands.emplace_back(PictureCommand{art, look_.apply(box), rotation, alpha, pressed});
}

const FittedText& DisplayListBuilder::fitted(const std::string& text, const TextStyle& style, float size,
                                             const Rect& box) {
    // The key covers each input that varies between fits, with sizes written to six decimals. The
    // text goes last, so colons in it cannot be mistaken for separators.
    std::string key;
    key.reserve(text.size() + 48);
    key += char('0' + int(style.font));
    key += style.bold ? 'b' : 'r';
    for (float f : {size, box.w, box.h}) {
        key += ':';
        key += std::to_string(f);
    }
    key += ':';
    key += text;
    auto it = fits_.find(key);
    if (it == fits_.end())
        it = fits_.emplace(std::move(key), fitText(measure_, text, style.font, style.bold, size, box.w, box.h)).first;
    return it->second;
}

void DisplayListBuilder::text(const std::string& text, const TextStyle& style, float size, const Rect& box,
                              float rotation, float alpha, bool pressed) {
    if (text.empty() || box.w <= 0 || size <= 0) return;
    // Fitted in the box as laid out; the pressed look then shrinks box and size alike.
    const FittedText& fit = fitted(text, style, size, box);
    TextCommand t;
    t.lines = fit.lines;
    t.face = style.font;
    t.bold = style.bold;
    // A text fitted at 20 is drawn at 20 * 0.93 = 18.6 while pressed, with the same line breaks.
    t.size = fit.size * look_.scaleY();
    t.colour = style.color;
    t.box = look_.apply(box);
    t.rotation = rotation;
    t.align = style.align;
    t.direction = style.font == Font::Latin ? TextDirection::LeftToRight : TextDirection::RightToLeft;
    t.alpha = alpha;
    t.pressed = pressed;
    building_.commands.emplace_back(std::move(t));
}

}  // namespace tv
