#include "engine/DisplayList.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Runtime.h"

namespace tv {

namespace {

constexpr float kInvisibleAlpha = 0.004f;  // below one step of 8-bit alpha
constexpr float kTextReach = 0.6f;         // how far past its box a text's glyphs may reach, in sizes
constexpr float kSmoothing = 1.0f;         // design units around a changed area for smoothed edges

Rect grown(const Rect& r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

}  // namespace

Rect paintedBounds(const DrawCommand& c) {
    if (auto* f = std::get_if<FillCommand>(&c)) return f->box;
    if (auto* p = std::get_if<PictureCommand>(&c)) return p->bounds();
    const TextCommand& t = std::get<TextCommand>(c);
    const float reach = t.size * kTextReach;
    if (t.rotation == 0) return grown(t.box, reach);
    const float r = std::hypot(t.box.w, t.box.h) / 2 + reach;
    const Point m = t.box.centre();
    return {m.x - r, m.y - r, 2 * r, 2 * r};
}

// A pixel outside every area added here is painted by the same commands, in
// the same order, in both lists: where a command differs both its old and its
// new bounds are added, and so are the commands one list has beyond the other.
void DisplayListBuilder::noteDifferences(const DisplayList& before, const DisplayList& after) {
    if (before.stage != after.stage) {
        tracker_.all();
        return;
    }
    const size_t shared = std::min(before.commands.size(), after.commands.size());
    for (size_t i = 0; i < shared; ++i) {
        if (before.commands[i] == after.commands[i]) continue;
        tracker_.add(grown(paintedBounds(before.commands[i]), kSmoothing));
        tracker_.add(grown(paintedBounds(after.commands[i]), kSmoothing));
    }
    for (const auto* longer : {&before, &after})
        for (size_t i = shared; i < longer->commands.size(); ++i)
            tracker_.add(grown(paintedBounds(longer->commands[i]), kSmoothing));
}

void DisplayListBuilder::repaintArt(const std::string& art) {
    for (const DrawCommand& c : list_.commands)
        if (auto* p = std::get_if<PictureCommand>(&c); p && p->art == art) tracker_.add(grown(p->bounds(), kSmoothing));
}

void DisplayListBuilder::repaintTexts() {
    for (const DrawCommand& c : list_.commands)
        if (std::holds_alternative<TextCommand>(c)) tracker_.add(grown(paintedBounds(c), kSmoothing));
}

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
    changed_ = updates_ == 1 || building_ != list_;
    if (changed_) {
        ++changes_;
        if (updates_ > 1) noteDifferences(list_, building_);
        std::swap(list_, building_);
    }
    // Fitted texts of many screens pile up; past a few screens' worth they are fitted afresh.
    if (fits_.size() > 2048) fits_.clear();
    return changed_;
}

void DisplayListBuilder::element(const Element& e, float alpha, const Element* pressed) {
    if (!e.visible) return;
    const float a = alpha * e.alpha;
    if (a <= kInvisibleAlpha) return;
    const Transform world = e.worldTransform();
    const Rect box = world.apply(e.localBox());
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
    if (e.fill != 0) {
        // The colour's own alpha times the element's and its parents', so a fading veil fades.
        const float fa = a * float(e.fill & 0xff) / 255;
        if (fa > kInvisibleAlpha && box.w > 0 && box.h > 0)
            fill(box, (e.fill & 0xffffff00u) | uint32_t(std::lround(fa * 255)));
    }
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

const DisplayListBuilder::Fit& DisplayListBuilder::fitted(const std::string& text, const TextStyle& style, float size,
                                             const Rect& box) {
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
    if (it == fits_.end()) {
        Fit fit{fitText(measure_, text, style.font, style.bold, size, box.w, box.h)};
        const float lh = measure_.lineHeight(style.font, fit.text.size);
        // Latin by its line boxes, so that words side by side share a baseline;
        // Arabic and Quranic faces by their ink, marks included, so that the
        // marks above and below get the same room whatever the letters (the
        // faces' line boxes hold far more above than the marks need).
        fit.top = (box.h - lh * float(fit.text.lines.size())) / 2;
        if (style.font != Font::Latin) {
            float inkTop = 0, inkBottom = 0, lineTop = 0;
            bool any = false;
            for (const std::string& line : fit.text.lines) {
                const TextMeasure::Ink ink = measure_.ink(line, style.font, fit.text.size, style.bold);
                if (ink.bottom > ink.top) {
                    inkTop = any ? std::min(inkTop, lineTop + ink.top) : lineTop + ink.top;
                    inkBottom = any ? std::max(inkBottom, lineTop + ink.bottom) : lineTop + ink.bottom;
                    any = true;
                }
                lineTop += lh;
            }
            if (any) fit.top = (box.h - (inkTop + inkBottom)) / 2;
        }
        it = fits_.emplace(std::move(key), std::move(fit)).first;
    }
    return it->second;
}

void DisplayListBuilder::text(const std::string& text, const TextStyle& style, float size, const Rect& box,
                              float rotation, float alpha, bool pressed) {
    if (text.empty() || box.w <= 0 || size <= 0) return;
    // Fitted in the box as laid out; the pressed look then shrinks box and size alike.
    const Fit& fit = fitted(text, style, size, box);
    TextCommand t;
    t.lines = fit.text.lines;
    t.face = style.font;
    t.bold = style.bold;
    t.size = fit.text.size * look_.scaleY();
    t.colour = style.color;
    t.box = look_.apply(box);
    t.top = look_.apply(Point{box.x, box.y + fit.top}).y;
    t.rotation = rotation;
    t.align = style.align;
    t.direction = style.font == Font::Latin ? TextDirection::LeftToRight : TextDirection::RightToLeft;
    t.alpha = alpha;
    t.pressed = pressed;
    building_.commands.emplace_back(std::move(t));
}

}  // namespace tv
