/*
 * Gives an element its state, its place in design coordinates, its event wirings and, for a clip,
 * a timeline of its own. The constructor registers it with the runtime and the destructor takes it
 * out again. Bounds and hit testing build on worldTransform, which climbs the parent chain on each
 * call, so a moved parent carries its children along. Clip operations go through clip_, which is
 * null for other kinds and for a clip whose type was not found, so they test it first.
 */
#include "engine/Element.h"

#include <algorithm>

#include "engine/Runtime.h"

namespace tv {

Element::Element(Runtime& rt, ElementKind kind, std::string name, const ElementInit& init,
                 const Placement* placement, Element* parent)
    : rt_(rt), kind_(kind), name_(std::move(name)), placement_(placement), parent_(parent) {
    id_ = rt_.registerElement(this);
    createdOnFrame = rt_.firstShownFrame();
    x = init.x;
    y = init.y;
    w = init.w;
    h = init.h;
    visible = init.visible;
    pointer = init.pointer.value_or(kind == ElementKind::Button || kind == ElementKind::Clip);
    handCursor = init.handCursor;
    fill = init.fill;
    art = init.art;
    sprites = init.sprites;
    text = init.text;
    style = init.style;
    if (kind == ElementKind::Clip) {
        clipType_ = rt_.doc().findClipType(init.clipType);
        // The element survives a missing type: kind() still says Clip, but isClip() is false.
        if (!clipType_) rt_.miss("clip " + name_ + ": no clip type " + init.clipType);
        if (clipType_) {
            // A size left at 0 becomes the type's own, which makes the stretch in worldTransform
            // 1.
            if (w <= 0) w = clipType_->width;
            if (h <= 0) h = clipType_->height;
            clip_ = std::make_unique<TimelineInstance>(rt_, clipType_->timeline, this);
            // A new clip starts at its own first frame and plays.
            clip_->setPlaying(true);
            clip_->enter(1);
        }
    }
}

Element::~Element() {
    clip_.reset();  // children go first
    rt_.forgetElement(this);
}

void Element::setPosition(float nx, float ny) {
    x = nx;
    y = ny;
    positionedByCode = true;
}

Transform Element::parentTransform() const { return parent_ ? parent_->worldTransform() : Transform{}; }

// A clip's content is stretched from its type's size to w and h: with a type 100 wide, w 200 and
// scale 1, a child at x 10 lands 20 right of the clip's origin. For other kinds the size is only
// in localBox.
Transform Element::worldTransform() const {
    float ownX = scale, ownY = scale;
    if (clipType_ && clipType_->width > 0 && clipType_->height > 0) {
        ownX *= w / clipType_->width;
        ownY *= h / clipType_->height;
    }
    return parentTransform() * Transform::translate(x, y) * Transform::scale(ownX, ownY);
}

Rect Element::localBox() const {
    if (clipType_ && clipType_->width > 0 && clipType_->height > 0) return {0, 0, clipType_->width, clipType_->height};
    return {0, 0, w, h};
}

bool Element::effectivelyVisible() const {
    for (const Element* e = this; e; e = e->parent_)
        if (!e->visible) return false;
    return true;
}

// A repeated pair of event and name keeps the first function and drops the new one, so replacing a
// handler takes an unwire first.
void Element::wire(EventKind kind, const std::string& handlerName, Handler fn) {
    for (auto& w : wirings_)
        if (w.kind == kind && w.name == handlerName) return;
    wirings_.push_back({kind, handlerName, std::move(fn)});
}

void Element::unwire(EventKind kind, const std::string& handlerName) {
    wirings_.erase(std::remove_if(wirings_.begin(), wirings_.end(),
                                  [&](const Wiring& w) { return w.kind == kind && w.name == handlerName; }),
                   wirings_.end());
}

bool Element::takesTouches() const {
    if (!pointer) return false;
    return std::any_of(wirings_.begin(), wirings_.end(), [](const Wiring& w) {
        return w.kind == EventKind::Press || w.kind == EventKind::Release || w.kind == EventKind::Click ||
               w.kind == EventKind::TouchBegin || w.kind == EventKind::TouchTap;
    });
}

// Half the shortfall goes on each side, so the centre stays: a control 40 wide at x 100 becomes 88
// wide from x 76, still centred on 120.
Rect Element::hitBounds() const {
    Rect box = worldBounds();
    if (!takesTouches()) return box;
    if (box.w < kMinTouchSide) {
        box.x -= (kMinTouchSide - box.w) / 2;
        box.w = kMinTouchSide;
    }
    if (box.h < kMinTouchSide) {
        box.y -= (kMinTouchSide - box.h) / 2;
        box.h = kMinTouchSide;
    }
    return box;
}

bool Element::wired(EventKind kind) const {
    return std::any_of(wirings_.begin(), wirings_.end(), [&](const Wiring& w) { return w.kind == kind; });
}

bool Element::wired(EventKind kind, const std::string& handlerName) const {
    return std::any_of(wirings_.begin(), wirings_.end(),
                       [&](const Wiring& w) { return w.kind == kind && w.name == handlerName; });
}

void Element::stopAt(const std::string& label) {
    if (int f = labelFrame(label, "stopAt")) stopAt(f);
}

// Playing is set before the frame is entered, so a change that enter makes to it is not
// overwritten; playFrom keeps the same order.
void Element::stopAt(int frame) {
    if (!clip_) return;
    clip_->setPlaying(false);
    clip_->enter(frame);
}

void Element::playFrom(const std::string& label) {
    if (int f = labelFrame(label, "playFrom")) playFrom(f);
}

// 0 means no such label, and the callers then leave the clip as it is.
int Element::labelFrame(const std::string& label, const char* op) const {
    int f = clip_ ? clipType_->labelFrame(label) : 0;
    if (!f) rt_.miss(std::string(op) + " " + label + " on " + name_ + ": no such clip label");
    return f;
}

void Element::playFrom(int frame) {
    if (!clip_) return;
    clip_->setPlaying(true);
    clip_->enter(frame);
}

void Element::halt() {
    if (clip_) clip_->setPlaying(false);
}

void Element::resume() {
    if (clip_) clip_->setPlaying(true);
}

int Element::clipFrame() const { return clip_ ? clip_->frame() : 0; }
bool Element::clipPlaying() const { return clip_ && clip_->playing(); }

std::string Element::clipLabel() const {
    if (!clip_) return {};
    for (auto& [name, f] : clipType_->labels)
        if (f == clip_->frame()) return name;
    return {};
}

// With labels on frames 1 and 10, frame 12 gives the one on 10. Two labels on one frame are
// settled by the smaller name, so iteration order does not matter.
std::string Element::clipCurrentLabel() const {
    if (!clip_) return {};
    std::string best;
    int bestFrame = 0;
    for (auto& [name, f] : clipType_->labels)
        if (f <= clip_->frame() && (f > bestFrame || (f == bestFrame && name < best))) {
            best = name;
            bestFrame = f;
        }
    return best;
}

const std::vector<Sprite>& Element::clipArt() const {
    // Static, so that the returned reference outlives the call.
    static const std::vector<Sprite> none;
    if (!clip_) return none;
    return clipType_->artAt(clip_->frame());
}

const std::vector<std::unique_ptr<Element>>* Element::children() const {
    return clip_ ? &clip_->elements() : nullptr;
}

Element* Element::child(const std::string& name) const { return clip_ ? clip_->find(name) : nullptr; }

// Direct children are tried first, then each child's subtree in turn, so a deep match under an
// earlier child wins over a shallower one under a later child.
Element* Element::findDeep(const std::string& name) const {
    if (!clip_) return nullptr;
    if (Element* e = clip_->find(name)) return e;
    for (auto& c : clip_->elements())
        if (Element* e = c->findDeep(name)) return e;
    return nullptr;
}

}  // namespace tv
