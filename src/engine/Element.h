// A screen element: push button, clip, text field or picture. Elements placed
// by the document are created and removed by the playhead of the timeline that
// places them; elements created by code live until code removes them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Timeline.h"
#include "engine/Types.h"

namespace tv {

class Runtime;

// The least a finger's target measures each way, in design units: a control
// drawn smaller is touched over this much around its centre (docs/decisions.md).
inline constexpr float kMinTouchSide = 88;

class Element {
public:
    Element(Runtime& rt, ElementKind kind, std::string name, const ElementInit& init,
            const Placement* placement, Element* parent);
    ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    // Identity.
    ElementKind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    uint64_t id() const { return id_; }
    const Placement* placement() const { return placement_; }
    Element* parent() const { return parent_; }
    bool runtime() const { return runtime_; }
    void markRuntime() { runtime_ = true; }
    Runtime& rt() const { return rt_; }

    // Display state.
    float x = 0, y = 0, w = 0, h = 0;
    float alpha = 1, scale = 1;
    bool visible = true;
    bool pointer = true;      // takes pointer input
    bool handCursor = false;
    bool positionedByCode = false;
    uint32_t fill = 0;  // RGBA drawn over the box under the art (its alpha times the element's); 0: none
    std::string art;
    std::vector<Sprite> sprites;
    std::string text;
    TextStyle style;

    void show() { visible = true; }
    void hide() { visible = false; }
    void setVisible(bool v) { visible = v; }
    void setText(std::string t) { text = std::move(t); }
    void setPosition(float nx, float ny);
    void setSize(float nw, float nh) { w = nw; h = nh; }
    // Geometry. The element's own coordinates are those its sprites, clip art
    // and children are placed in; `worldTransform` takes them to design
    // coordinates (the parents' placement, then its own position and scale,
    // and a clip's stretch from its type's size to its own).
    Transform worldTransform() const;
    Transform parentTransform() const;  // the parent's world transform, or none
    Rect localBox() const;              // its own box in its own coordinates
    Rect worldBounds() const { return worldTransform().apply(localBox()); }
    bool contains(float px, float py) const { return worldBounds().contains(px, py); }
    // A control (it takes pointer input and something is wired to a touch on
    // it) is touched over its box grown about its centre to at least
    // kMinTouchSide each way; anything else over its box alone.
    bool takesTouches() const;
    Rect hitBounds() const;
    bool effectivelyVisible() const;

    // Wiring: the same handler (by name) on the same event leaves one wiring.
    struct Wiring {
        EventKind kind;
        std::string name;
        Handler fn;
    };
    void wire(EventKind kind, const std::string& handlerName, Handler fn);
    void unwire(EventKind kind, const std::string& handlerName);
    void unwireAll() { wirings_.clear(); }
    bool wired(EventKind kind) const;
    bool wired(EventKind kind, const std::string& handlerName) const;
    const std::vector<Wiring>& wirings() const { return wirings_; }

    // Clips: a timeline of their own. The operations do nothing on other kinds.
    bool isClip() const { return clip_ != nullptr; }
    const ClipType* clipType() const { return clipType_; }
    TimelineInstance* timeline() const { return clip_.get(); }
    void stopAt(const std::string& label);
    void stopAt(int frame);
    void playFrom(const std::string& label);
    void playFrom(int frame);
    void halt();
    void resume();
    int clipFrame() const;
    bool clipPlaying() const;
    std::string clipLabel() const;         // label of the clip's current frame, or empty
    std::string clipCurrentLabel() const;  // nearest label at or before, or empty
    const std::vector<Sprite>& clipArt() const;
    // Named children of a clip (placed by its own timeline).
    const std::vector<std::unique_ptr<Element>>* children() const;
    Element* child(const std::string& name) const;
    Element* findDeep(const std::string& name) const;
    uint64_t createdOnFrame = 0;  // the display frame that first shows it

private:
    // The frame of a label of this clip, or 0 after recording the miss of `op`.
    int labelFrame(const std::string& label, const char* op) const;

    Runtime& rt_;
    ElementKind kind_;
    std::string name_;
    uint64_t id_;
    const Placement* placement_;
    Element* parent_;
    bool runtime_ = false;
    std::vector<Wiring> wirings_;
    const ClipType* clipType_ = nullptr;
    std::unique_ptr<TimelineInstance> clip_;
};

}  // namespace tv
