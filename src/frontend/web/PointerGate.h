// One pointer at a time, as on the desktop: the first finger (or the mouse)
// that goes down owns the gesture until it lifts; other fingers are ignored.
#pragma once

namespace tv::web {

class PointerGate {
public:
    // Each returns whether the event belongs to the gesture and goes on.
    bool down(int id) {
        if (active_) return false;
        active_ = true;
        id_ = id;
        return true;
    }
    bool move(int id) const { return active_ && id == id_; }
    bool up(int id) {
        if (!active_ || id != id_) return false;
        active_ = false;
        return true;
    }
    bool active() const { return active_; }

private:
    bool active_ = false;
    int id_ = 0;
};

}  // namespace tv::web
