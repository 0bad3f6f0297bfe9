/*
 * Builds timeline definitions and plays them: a playhead keeps one live element for each placement
 * whose run holds the current frame. `advance` picks the next frame and hands it to `enter`, which
 * lets `moveTo` drop, create, sort and tween the elements and then runs the frame's script, so a
 * script finds its frame already populated. Live elements are matched to placements by address, so
 * a definition's `placements` must not be changed while an instance plays it.
 */
#include "engine/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/Element.h"
#include "engine/Runtime.h"

namespace tv {

const char* eventKindName(EventKind kind) {
    switch (kind) {
        case EventKind::Press: return "press";
        case EventKind::Release: return "release";
        case EventKind::Click: return "click";
        case EventKind::TouchBegin: return "touch_begin";
        case EventKind::TouchTap: return "touch_tap";
        case EventKind::FrameTick: return "frame_tick";
        case EventKind::KeyDown: return "key_down";
        case EventKind::PointerMove: return "pointer_move";
    }
    return "?";
}

const char* elementKindName(ElementKind kind) {
    switch (kind) {
        case ElementKind::Button: return "button";
        case ElementKind::Clip: return "clip";
        case ElementKind::Text: return "text";
        case ElementKind::Picture: return "picture";
    }
    return "?";
}

// Gives a quoted label or a frame number, then the scene if one is set, as in: frame 3 in "menu".
std::string ScreenRef::describe() const {
    std::string s;
    if (auto* l = std::get_if<std::string>(&target)) s = "\"" + *l + "\"";
    else s = "frame " + std::to_string(std::get<int>(target));
    if (scene) s += " in \"" + *scene + "\"";
    return s;
}

static Tween makeTween(int from, int to, float x0, float y0, float x1, float y1, float s0, float s1, float a0,
                       float a1, bool ease) {
    Tween t;
    t.from = from;
    t.to = to;
    t.x0 = x0;
    t.y0 = y0;
    t.x1 = x1;
    t.y1 = y1;
    t.scale0 = s0;
    t.scale1 = s1;
    t.alpha0 = a0;
    t.alpha1 = a1;
    t.ease = ease;
    return t;
}

Placement& Placement::tween(int from, int to, float ax, float ay, float bx, float by, bool e) {
    tweens.push_back(makeTween(from, to, ax, ay, bx, by, 1, 1, 1, 1, e));
    return *this;
}

// A tween sets position and scale along with opacity, so the fade holds the element at its initial
// position and at scale 1. `init.x` and `init.y` are read now; changing them afterwards does not
// move the fade.
Placement& Placement::fade(int from, int to, float a0, float a1) {
    tweens.push_back(makeTween(from, to, init.x, init.y, init.x, init.y, 1, 1, a0, a1, false));
    return *this;
}

Placement& Placement::zoom(int from, int to, float ax, float ay, float bx, float by, float s0, float s1, float a0,
                           float a1) {
    tweens.push_back(makeTween(from, to, ax, ay, bx, by, s0, s1, a0, a1, true));
    return *this;
}

// The returned reference points into `placements` and may dangle after the next `place`, so chain
// tweens onto it at once. A `last` before `first` gives a run of one frame.
Placement& TimelineDef::place(ElementKind kind, std::string name, int first, int last,
                              ElementInit init, int depth) {
    Placement p;
    p.kind = kind;
    p.name = std::move(name);
    p.first = first;
    p.last = std::max(first, last);
    p.depth = depth;
    // The index before insertion becomes the tie-break that `sortLive` uses between equal depths.
    p.order = static_cast<int>(placements.size());
    p.init = std::move(init);
    if (p.last > frameCount) frameCount = p.last;
    placements.push_back(std::move(p));
    startsIndex_.clear();
    return placements.back();
}

void TimelineDef::script(int frame, FrameScript fn) {
    scripts[frame] = std::move(fn);
    if (frame > frameCount) frameCount = frame;
}

const std::vector<int>& TimelineDef::startingAt(int frame) const {
    // Empty means not built yet: a built index has a slot per frame number plus two, so even a
    // one-frame timeline has three. Slot 0 stays unused.
    if (startsIndex_.empty()) {
        startsIndex_.assign(static_cast<size_t>(frameCount) + 2, {});
        for (size_t i = 0; i < placements.size(); ++i) {
            int f = placements[i].first;
            if (f >= 1 && f <= frameCount) startsIndex_[static_cast<size_t>(f)].push_back(static_cast<int>(i));
        }
    }
    static const std::vector<int> none;
    if (frame < 1 || frame > frameCount) return none;
    return startsIndex_[static_cast<size_t>(frame)];
}

const std::vector<Sprite>& ClipType::artAt(int frame) const {
    static const std::vector<Sprite> none;
    if (frameArt.empty()) return none;
    // Raising the frame to 1 before subtracting keeps the unsigned index from wrapping. With 3
    // entries, frame 7 gives index 6, which is then cut to 2.
    size_t i = static_cast<size_t>(std::max(1, frame) - 1);
    if (i >= frameArt.size()) i = frameArt.size() - 1;
    return frameArt[i];
}

int ClipType::labelFrame(const std::string& label) const {
    auto it = labels.find(label);
    return it == labels.end() ? 0 : it->second;
}

// Creates no elements. The playhead starts at 0, before the first frame, so the first `moveTo`
// counts as a change and fills the timeline.
TimelineInstance::TimelineInstance(Runtime& rt, const TimelineDef& def, Element* owner)
    : rt_(rt), def_(&def), owner_(owner) {}

// Defined here because destroying the `unique_ptr`s needs the complete `Element`, which the header
// only declares.
TimelineInstance::~TimelineInstance() = default;

// Appends without regard to depth; callers run `sortLive` once after their last `create`.
void TimelineInstance::create(int index) {
    const Placement& p = def_->placements[static_cast<size_t>(index)];
    auto e = std::make_unique<Element>(rt_, p.kind, p.name, p.init, &p, owner_);
    live_.push_back(std::move(e));
}

// Orders back to front. The comparison dereferences every entry, so emptied pointers must be
// erased first.
void TimelineInstance::sortLive() {
    std::stable_sort(live_.begin(), live_.end(), [](const auto& a, const auto& b) {
        const Placement* pa = a->placement();
        const Placement* pb = b->placement();
        if (pa->depth != pb->depth) return pa->depth < pb->depth;
        return pa->order < pb->order;
    });
}

bool TimelineInstance::moveTo(int target) {
    if (target < 1) target = 1;
    if (target > def_->frameCount) target = def_->frameCount;
    bool changed = target != frame_;
    int from = frame_;
    frame_ = target;
    if (!changed) return false;
    // Remove elements whose run does not hold the target frame.
    bool removed = false;
    for (auto& e : live_) {
        const Placement* p = e->placement();
        if (target < p->first || target > p->last) {
            e.reset();
            removed = true;
        }
    }
    // Erased before anything is created, because the search below and `sortLive` dereference each
    // entry. The order of the rest is kept, so a removal alone needs no sort.
    if (removed) live_.erase(std::remove(live_.begin(), live_.end(), nullptr), live_.end());
    // Create those newly placed.
    bool created = false;
    // On a step of one frame, say 4 to 5, whatever runs through both frames is already live, so
    // only runs starting on 5 can be new. Other moves, backwards ones and the first one from 0
    // included, check every placement.
    if (from >= 1 && target == from + 1) {
        for (int i : def_->startingAt(target)) {
            create(i);
            created = true;
        }
    } else {
        for (size_t i = 0; i < def_->placements.size(); ++i) {
            const Placement& p = def_->placements[i];
            if (target < p.first || target > p.last) continue;
            bool have = false;
            // An element whose run covers both ends of a jump is kept with its current state: one
            // placed on 2 to 6 survives a jump from 3 to 6.
            for (auto& e : live_)
                if (e->placement() == &p) { have = true; break; }
            if (!have) {
                create(static_cast<int>(i));
                created = true;
            }
        }
    }
    if (created) sortLive();
    applyTweens();
    return true;
}

// Replaces these elements with new ones built from their placements, so changes made to them at
// run time are lost. Elements whose run began earlier are left alone.
void TimelineInstance::refreshStartingHere() {
    bool any = false;
    for (auto& e : live_) {
        if (e->placement()->first == frame_) {
            e.reset();
            any = true;
        }
    }
    if (!any) return;
    live_.erase(std::remove(live_.begin(), live_.end(), nullptr), live_.end());
    for (int i : def_->startingAt(frame_)) create(i);
    sortLive();
    applyTweens();
}

void TimelineInstance::enter(int target, bool force) {
    bool changed = moveTo(target);
    if (changed || force) {
        // Looked up by `frame_` because `moveTo` may have clamped `target`. With `force` on an
        // unchanged frame, the script runs again over the same elements.
        auto it = def_->scripts.find(frame_);
        if (it != def_->scripts.end()) {
            FrameScript fn = it->second;  // a script may replace the table entry
            fn(owner_);
        }
    }
}

// Three frames play as 1, 2, 3, 1 when looping. Otherwise the playhead rests on 3 and stops
// playing, without running that frame's script again.
void TimelineInstance::advance(bool loops) {
    if (!playing_) return;
    int next = frame_ + 1;
    if (next > def_->frameCount) {
        if (!loops) {
            playing_ = false;
            return;
        }
        next = 1;
    }
    if (next == frame_) return;  // a one-frame timeline stays where it is
    enter(next);
}

void TimelineInstance::applyTweens() {
    for (auto& e : live_) {
        const Placement* p = e->placement();
        // Code that has positioned an element takes it out of tweening altogether, opacity and
        // scale included.
        if (p->tweens.empty() || e->positionedByCode) continue;
        for (const Tween& t : p->tweens) {
            if (frame_ < t.from || frame_ > t.to) continue;
            // A one-frame tween goes straight to its end values. Over frames 1 to 5, frame 2 gives
            // u = 0.25, which easing turns into about 0.156, so a move from 0 to 100 stands at
            // 15.6 instead of 25.
            float u = t.to == t.from ? 1.f : float(frame_ - t.from) / float(t.to - t.from);
            if (t.ease) u = u * u * (3 - 2 * u);
            e->x = t.x0 + (t.x1 - t.x0) * u;
            e->y = t.y0 + (t.y1 - t.y0) * u;
            e->alpha = t.alpha0 + (t.alpha1 - t.alpha0) * u;
            e->scale = t.scale0 + (t.scale1 - t.scale0) * u;
            // The first tween holding the frame wins, so overlapping ones do not combine. On a
            // frame outside every span the element keeps the values it last had.
            break;
        }
    }
}

// Among equal names the rearmost element wins. The instance keeps ownership, and the pointer
// dangles once the playhead leaves the element's run.
Element* TimelineInstance::find(const std::string& name) const {
    for (auto& e : live_)
        if (e->name() == name) return e.get();
    return nullptr;
}

}  // namespace tv
