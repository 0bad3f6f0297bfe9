// Timeline definitions (what the document places where) and timeline
// instances (a playhead over a definition with the elements it has created).
// The root timeline and every clip use the same two classes.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Types.h"

namespace tv {

class Element;
class Runtime;

// The authored initial state of an element.
struct ElementInit {
    float x = 0, y = 0, w = 0, h = 0;
    bool visible = true;
    std::optional<bool> pointer;  // default: buttons and clips take pointer input
    bool handCursor = false;
    uint32_t fill = 0;            // a plain colour over the whole box (RGBA), under its art; 0: none
    std::string art;              // whole-box art of a button or picture
    std::vector<Sprite> sprites;  // further drawings of a button or picture
    std::string text;             // text field
    TextStyle style;              // text field
    std::string clipType;         // clip: the library type it is an instance of
};

// Authored motion of a placed element over frames [from, to] of its timeline.
// It sets the position (and opacity and scale) on every frame of that span,
// unless code has positioned the element itself.
struct Tween {
    int from = 1, to = 1;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float alpha0 = 1, alpha1 = 1;
    float scale0 = 1, scale1 = 1;
    bool ease = true;
};

struct Placement {
    ElementKind kind = ElementKind::Picture;
    std::string name;  // instance name; may be empty for pure pictures
    int first = 1, last = 1;
    int depth = 0;     // stacking: higher is in front; ties keep the order placed
    int order = 0;     // set by the definition
    ElementInit init;
    std::vector<Tween> tweens;
    Placement& tween(int from, int to, float x0, float y0, float x1, float y1, bool ease = true);
    Placement& fade(int from, int to, float a0, float a1);
    // Moves while scaling (and fading) over frames [from, to], eased.
    Placement& zoom(int from, int to, float x0, float y0, float x1, float y1, float s0, float s1, float a0 = 1,
                    float a1 = 1);
};

using FrameScript = std::function<void(Element* owner)>;  // owner: the clip, or null on the root

class TimelineDef {
public:
    int frameCount = 1;
    std::vector<Placement> placements;
    std::unordered_map<int, FrameScript> scripts;  // frame -> entry action

    Placement& place(ElementKind kind, std::string name, int first, int last, ElementInit init,
                     int depth = 0);
    void script(int frame, FrameScript fn);
    bool hasScript(int frame) const { return scripts.count(frame) != 0; }
    // Placements whose run starts on a frame (built lazily).
    const std::vector<int>& startingAt(int frame) const;
    void invalidate() { startsIndex_.clear(); }

private:
    mutable std::vector<std::vector<int>> startsIndex_;
};

// A clip type of the library: a timeline of its own with labels and pictures.
struct ClipType {
    std::string name;
    float width = 100, height = 100;  // natural size; instances scale to their own size
    TimelineDef timeline;
    std::unordered_map<std::string, int> labels;
    // Pictures per frame (index 0 is frame 1); a frame past the end shows the last entry.
    std::vector<std::vector<Sprite>> frameArt;
    const std::vector<Sprite>& artAt(int frame) const;
    int labelFrame(const std::string& label) const;  // 0 when missing
};

// A playhead over a definition, owning the elements it has placed.
class TimelineInstance {
public:
    TimelineInstance(Runtime& rt, const TimelineDef& def, Element* owner);
    ~TimelineInstance();
    TimelineInstance(const TimelineInstance&) = delete;
    TimelineInstance& operator=(const TimelineInstance&) = delete;

    int frame() const { return frame_; }
    bool playing() const { return playing_; }
    void setPlaying(bool p) { playing_ = p; }
    const TimelineDef& def() const { return *def_; }

    // Moves to `target` and updates elements by the lifetime rules; returns
    // whether the frame changed. Does not run scripts.
    bool moveTo(int target);
    // Moves, then runs the target's script when the frame changed or `force`.
    void enter(int target, bool force = false);
    // Recreates the elements whose run starts on the current frame.
    void refreshStartingHere();
    // One display frame of playing: advance (looping when `loops`), update, script.
    void advance(bool loops);
    void applyTweens();

    const std::vector<std::unique_ptr<Element>>& elements() const { return live_; }
    Element* find(const std::string& name) const;  // direct children only

private:
    void create(int placementIndex);
    void sortLive();

    Runtime& rt_;
    const TimelineDef* def_;
    Element* owner_;
    int frame_ = 0;
    bool playing_ = true;
    std::vector<std::unique_ptr<Element>> live_;
};

}  // namespace tv
