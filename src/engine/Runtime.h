// The runtime: the root timeline with its playhead, the element tree, event
// dispatch with hit testing and dragging, and the one event loop that runs
// display frames, timers, delayed calls and platform notices in time order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Document.h"
#include "engine/Element.h"
#include "engine/Scheduler.h"
#include "engine/Types.h"

namespace tv {

class Runtime;

class RootTimeline {
public:
    RootTimeline(Runtime& rt, Document& doc);

    // Navigation.
    void stopAt(const ScreenRef& ref);
    void playFrom(const ScreenRef& ref);
    void halt();
    void resume();
    // Requests by timeline frame, for frames in scenes that no request names.
    void stopAtFrame(int timelineFrame);
    void playFromFrame(int timelineFrame);
    // The playhead arriving at `frame` stops at `target` at once (a
    // transition's end), by the document's lead, which look-ahead follows.
    void leadOn(int frame, int target);
    // Shows the current frame afresh: the elements whose run starts here are
    // recreated and the frame's entry action runs again.
    void reshow();

    // A move into another scene (a request, or playing on across a scene's
    // end) waits while `ready` refuses the target frame's scene: the screen
    // shown stays, the move is held and `held` is told; `goOn` makes the held
    // move once `ready` lets it. A later request replaces a held one.
    void setSceneGate(std::function<bool(int target)> ready, std::function<void()> held);
    int heldFrame() const { return held_; }  // 0: no move is held
    void goOn();

    int frame() const { return tl_.frame(); }
    bool playing() const { return tl_.playing(); }
    const Scene& scene() const;
    int sceneFrame() const;
    std::string label() const;         // the current frame's own label, or empty
    std::string currentLabel() const;  // nearest at or before within the scene, or empty
    int resolve(const ScreenRef& ref) const;  // timeline frame, 0 when missing

    // Elements on screen. `el` finds a root element by name, then any element
    // inside a clip; "CLIP.NAME" qualifies.
    Element* el(const std::string& name) const;
    std::vector<Element*> stack() const;  // root elements in stacking order, runtime ones last
    const std::vector<std::unique_ptr<Element>>& runtimeElements() const { return runtime_; }

    // Named handlers of the root. Wiring by name uses them.
    void define(const std::string& handlerName, Handler fn);
    void define(const std::string& handlerName, Action fn);
    bool defined(const std::string& handlerName) const { return handlers_.count(handlerName) != 0; }
    // Wires a named handler to the element called `elementName` on the current frame.
    // Does nothing when the element is not on screen.
    void wire(const std::string& elementName, EventKind kind, const std::string& handlerName);
    void unwire(const std::string& elementName, EventKind kind, const std::string& handlerName);
    void wire(Element* e, EventKind kind, const std::string& handlerName);
    void unwire(Element* e, EventKind kind, const std::string& handlerName);
    // The root's own frame tick.
    void wireTick(const std::string& handlerName);
    void unwireTick(const std::string& handlerName);
    const std::vector<std::pair<std::string, Handler>>& tickWirings() const { return tick_; }
    void runHandler(const std::string& handlerName);

    // Elements created by code: in front of the timeline's content, in creation order.
    std::unique_ptr<Element> createClip(const std::string& typeName, const std::string& name);
    Element* addRuntime(std::unique_ptr<Element> e);
    void removeRuntime(Element* e);

    // Convenience operations that do nothing when the element is absent.
    void show(const std::string& name);
    void hide(const std::string& name);
    void setText(const std::string& name, const std::string& text);
    std::string text(const std::string& name) const;

    TimelineInstance& timeline() { return tl_; }
    const TimelineInstance& timeline() const { return tl_; }
    void enterFirstFrame();
    void advance();

private:
    // The element called `name`, or null after recording the miss of `op`.
    Element* found(const std::string& name, const char* op) const;
    void request(const ScreenRef& ref, bool play);
    void requestFrame(int target, bool play);
    // Whether the move to `target` is held at the gate (and holds it).
    bool gated(int target, bool play);

    Runtime& rt_;
    Document& doc_;
    TimelineInstance tl_;
    std::vector<std::unique_ptr<Element>> runtime_;
    std::unordered_map<std::string, Handler> handlers_;
    std::vector<std::pair<std::string, Handler>> tick_;
    std::function<bool(int)> ready_;
    std::function<void()> held_told_;
    int held_ = 0;
    bool heldPlay_ = false;
};

// Something outside the runtime that delivers notices on the event loop
// (sound completions, advertising notices).
class NoticeSource {
public:
    virtual ~NoticeSource() = default;
    virtual int64_t nextNoticeDue() const = 0;  // INT64_MAX when none is due
    virtual void deliverNotices(int64_t now) = 0;
};

struct DropHit {
    Element* part = nullptr;       // what lies under the point
    Element* container = nullptr;  // the element whose own content that is
};

class Runtime {
public:
    explicit Runtime(Document& doc);
    ~Runtime();

    Document& doc() { return doc_; }
    const Document& doc() const { return doc_; }
    RootTimeline& root() { return *root_; }
    const RootTimeline& root() const { return *root_; }
    Scheduler& scheduler() { return sched_; }
    int64_t nowUs() const { return sched_.now(); }
    int64_t framePeriodUs() const { return 1000000 / doc_.fps; }
    uint64_t displayFrames() const { return displayFrames_; }
    // The display frame on which a clip created now first shows: this one while a
    // display frame runs, otherwise the next one, so every clip's first frame is drawn.
    uint64_t firstShownFrame() const { return inDisplayFrame_ ? displayFrames_ : displayFrames_ + 1; }

    // Launch: the playhead arrives at timeline frame 1.
    void start();
    // Runs everything that falls due up to time `t`, in time order: timers and
    // delayed calls first, then notices, then the display frame due at that time.
    void advanceTo(int64_t t);
    // When `advanceTo` next has something to run: a timer, a notice or a display frame.
    int64_t nextDueUs() const;
    void runFrames(int n);
    void waitMs(int64_t ms);
    // Runs calls already due (0 ms delays set by the handler that just ran).
    void settle();
    // One display frame: the root plays on, clips play on, the frame tick fires.
    void displayFrame();
    // Runs the next display frame now instead of at its turn, and the frames
    // after it follow from now: what a frame waits for arrived between frames.
    void displayFrameNow();
    void addNoticeSource(NoticeSource* s) { sources_.push_back(s); }

    // Input through hit testing, in design coordinates.
    void pointerDown(float x, float y);
    void pointerMove(float x, float y);
    void pointerUp(float x, float y);
    // Returns whether a listener prevented the platform's default action.
    bool key(int code);
    // The element taking pointer input that a finger at (x, y) finds: the
    // front-most one drawn there, except that a control's grown hit area
    // (Element::hitBounds) in front of a backdrop takes the touch; where
    // nothing is drawn, the front-most grown area.
    Element* hitTest(float x, float y, const Element* exclude = nullptr) const;
    // The same over what is drawn alone: no control grown.
    Element* drawnAt(float x, float y) const;
    bool handCursorAt(float x, float y) const;
    // Input sent straight to an element (the driver's named commands).
    void pressOn(Element* e);
    void releaseOn(Element* e);
    void clickOn(Element* e);  // press, release and click, in that order
    void touchOn(Element* e);
    void tapOn(Element* e);
    void dispatch(Element* target, EventKind kind, float x = 0, float y = 0);

    // Application-wide key listeners, in registration order.
    void addKeyListener(const std::string& name, Handler fn);

    // Dragging with the pointer; keeps the grab offset.
    void startDrag(Element* e);
    void stopDrag();
    Element* dragging() const;
    DropHit dropTarget(const Element* dropped) const;
    float pointerX() const { return px_; }
    float pointerY() const { return py_; }
    Element* pressedElement() const;

    // Multi-touch input switched to touch points (touch events are delivered).
    void setTouchPointMode(bool on) { touchPoints_ = on; }
    bool touchPointMode() const { return touchPoints_; }

    // A lookup by name that found nothing (an element, a handler, a frame or
    // clip label, a clip type, a cue): the call does nothing, and the miss is
    // recorded once per distinct text, with where the playhead was, and passed
    // to the listener (the app logs it as a warning).
    void miss(const std::string& what);
    const std::vector<std::string>& misses() const { return misses_; }
    void onMiss(std::function<void(const std::string&)> fn) { onMiss_ = std::move(fn); }

    // Element bookkeeping.
    uint64_t registerElement(Element* e);
    void forgetElement(Element* e);
    Element* alive(uint64_t id) const;

private:
    void collectTickTargets(const std::vector<std::unique_ptr<Element>>& list,
                            std::vector<uint64_t>& out) const;
    void advanceClips(const std::vector<std::unique_ptr<Element>>& list, std::vector<uint64_t>& out);
    // The front-most element drawn at the point (pointerOnly: of those taking pointer input).
    Element* hitIn(const std::vector<std::unique_ptr<Element>>& list, float x, float y,
                   const Element* exclude, bool pointerOnly) const;
    // hitTest's walk: `grown` keeps the front-most control whose grown area holds the point.
    Element* fingerIn(const std::vector<std::unique_ptr<Element>>& list, float x, float y,
                      const Element* exclude, Element*& grown) const;

    Document& doc_;
    Scheduler sched_;
    std::vector<NoticeSource*> sources_;
    std::vector<std::pair<std::string, Handler>> keyListeners_;
    std::unordered_map<uint64_t, Element*> elements_;
    uint64_t nextElementId_ = 1;
    uint64_t displayFrames_ = 0;
    bool inDisplayFrame_ = false;
    int64_t nextFrameAt_ = 0;
    float px_ = 0, py_ = 0;
    uint64_t pressedId_ = 0, touchId_ = 0, dragId_ = 0;
    float dragDx_ = 0, dragDy_ = 0;
    bool touchPoints_ = false;
    std::vector<uint64_t> scratch_;
    std::vector<std::string> misses_;
    std::unordered_set<std::string> missed_;
    std::function<void(const std::string&)> onMiss_;
    // Last, so it goes first: the elements it owns unregister from the state above.
    std::unique_ptr<RootTimeline> root_;
};

}  // namespace tv
