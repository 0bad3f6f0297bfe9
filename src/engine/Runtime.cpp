/*
 * Runs the stage on a single clock: the loop picks whichever of a timer, a notice or a display
 * frame falls due first, and each of these, like input from outside, may run handlers that change
 * the stage. Navigation requests are resolved to a timeline frame, pass the scene gate and then
 * move the playhead, whose entry actions may navigate again. Because handlers can destroy
 * elements, work that spans handler calls keeps ids and looks them up again through alive(). Calls
 * with no delay are run by settle() after the handlers that set them. start() must come first, as
 * it sets the clock and brings the playhead to frame 1.
 */
#include "engine/Runtime.h"

#include <algorithm>
#include <climits>

namespace tv {

// ---------------------------------------------------------------- RootTimeline

RootTimeline::RootTimeline(Runtime& rt, Document& doc) : rt_(rt), doc_(doc), tl_(rt, doc.root, nullptr) {}

// Playing is switched on before the frame is entered, so that an entry action on frame 1 that
// halts has the last word.
void RootTimeline::enterFirstFrame() {
    tl_.setPlaying(true);
    tl_.enter(1);
}

// While a move is held the playhead stays put, even if it is playing.
void RootTimeline::advance() {
    if (held_ != 0 || !tl_.playing()) return;
    // Worked out for the gate alone; the step itself is left to tl_.advance. Past the last frame
    // it wraps: with 10 frames, frame 10 gives 11 > 10, so 1.
    const int next = tl_.frame() + 1 > doc_.root.frameCount ? 1 : tl_.frame() + 1;
    if (gated(next, true)) return;
    tl_.advance(true);
}

void RootTimeline::setSceneGate(std::function<bool(int)> ready, std::function<void()> held) {
    ready_ = std::move(ready);
    held_told_ = std::move(held);
}

// Each call first drops the move held so far, which is how a later request replaces it. A move
// passes freely when no gate is set, before the first frame has been entered, or within the
// current scene; only then is ready_ asked.
bool RootTimeline::gated(int target, bool play) {
    held_ = 0;
    if (!ready_ || tl_.frame() < 1 || doc_.sceneAt(target).first == scene().first || ready_(target)) return false;
    // The held move is stored complete before the listener is told, so the listener can already
    // read heldFrame() or call goOn().
    held_ = target;
    heldPlay_ = play;
    if (held_told_) held_told_();
    return true;
}

// The gate is asked again here, so calling this too early is harmless: the move simply stays held.
void RootTimeline::goOn() {
    if (held_ == 0 || (ready_ && !ready_(held_))) return;
    const int target = held_;
    // Cleared before the frame is entered, since its entry action may ask for another move that is
    // held in turn; clearing afterwards would lose that one.
    held_ = 0;
    tl_.setPlaying(heldPlay_);
    tl_.enter(target);
}

// Turns a reference into a timeline frame counted from 1, which leaves 0 free to mean "not found".
// A reference without a scene is read in the scene of the playhead, taken as frame 1 before
// anything has been entered.
int RootTimeline::resolve(const ScreenRef& ref) const {
    const Scene* s = ref.scene ? doc_.scene(*ref.scene) : &doc_.sceneAt(std::max(1, tl_.frame()));
    if (!s) return 0;
    if (auto* l = std::get_if<std::string>(&ref.target)) {
        auto it = s->labels.find(*l);
        return it == s->labels.end() ? 0 : it->second;
    }
    // Numbers count from 1 within the scene. In a scene whose first frame is 11 and whose length
    // is 5, 3 gives 11 + 3 - 1 = 13, while 0 and 6 give no frame.
    int n = std::get<int>(ref.target);
    if (n < 1 || n > s->length()) return 0;
    return s->first + n - 1;
}

void RootTimeline::request(const ScreenRef& ref, bool play) {
    int target = resolve(ref);
    if (target == 0) {
        rt_.miss(std::string(play ? "playFrom " : "stopAt ") + ref.describe() + ": no such frame");
        return;
    }
    requestFrame(target, play);
}

// The range is checked before the gate, so a request for a frame that does not exist leaves a held
// move as it was.
void RootTimeline::requestFrame(int target, bool play) {
    if (target < 1 || target > doc_.root.frameCount) {
        rt_.miss("timeline frame " + std::to_string(target) + ": no such frame");
        return;
    }
    if (gated(target, play)) return;
    // Set the playhead's state first, so that an entry action that halts or
    // issues a request of its own is the last word.
    tl_.setPlaying(play);
    tl_.enter(target);
}

// The entry action captures this timeline, so the document must not run it once the timeline is
// gone. The stop goes through requestFrame and can therefore be held at the gate if the target
// lies in another scene.
void RootTimeline::leadOn(int frame, int target) {
    doc_.leadsTo(frame, target);
    doc_.entry(frame, [this, target] { stopAtFrame(target); });
}

void RootTimeline::stopAt(const ScreenRef& ref) { request(ref, false); }
void RootTimeline::playFrom(const ScreenRef& ref) { request(ref, true); }
void RootTimeline::stopAtFrame(int f) { requestFrame(f, false); }
void RootTimeline::playFromFrame(int f) { requestFrame(f, true); }
// Halting and resuming act on the playhead alone. A held move carries its own play state in
// heldPlay_, which goOn() puts in force.
void RootTimeline::halt() { tl_.setPlaying(false); }
void RootTimeline::resume() { tl_.setPlaying(true); }

// The playhead stays on its frame, so the gate is not consulted and a held move is not dropped by
// this call.
void RootTimeline::reshow() {
    tl_.refreshStartingHere();
    tl_.enter(tl_.frame(), true);
}

const Scene& RootTimeline::scene() const { return doc_.sceneAt(std::max(1, tl_.frame())); }
// The reverse of the sum in resolve(): timeline frame 13 in a scene starting at 11 is 13 - 11 + 1
// = 3.
int RootTimeline::sceneFrame() const { return tl_.frame() - scene().first + 1; }
std::string RootTimeline::label() const { return doc_.labelOf(tl_.frame()); }
std::string RootTimeline::currentLabel() const { return doc_.currentLabel(tl_.frame()); }

// Looks in order of nearness: runtime elements, the timeline's root elements, then inside the
// timeline's elements and last inside the runtime ones. A name found at root level thus wins over
// the same name inside a clip.
Element* RootTimeline::el(const std::string& name) const {
    auto dot = name.find('.');
    // Split at the first dot: "A.B.C" finds A by the whole search, then hands "B.C" to its
    // findDeep.
    if (dot != std::string::npos) {
        Element* parent = el(name.substr(0, dot));
        return parent ? parent->findDeep(name.substr(dot + 1)) : nullptr;
    }
    // Walked from the newest, so of two runtime elements with the same name the one in front is
    // found.
    for (auto it = runtime_.rbegin(); it != runtime_.rend(); ++it)
        if ((*it)->name() == name) return it->get();
    if (Element* e = tl_.find(name)) return e;
    for (auto& e : tl_.elements())
        if (Element* d = e->findDeep(name)) return d;
    for (auto& e : runtime_)
        if (Element* d = e->findDeep(name)) return d;
    return nullptr;
}

std::vector<Element*> RootTimeline::stack() const {
    std::vector<Element*> out;
    out.reserve(tl_.elements().size() + runtime_.size());
    for (auto& e : tl_.elements()) out.push_back(e.get());
    for (auto& e : runtime_) out.push_back(e.get());
    return out;
}

// A second definition under the same name replaces the first for later lookups. Tick wirings made
// earlier hold their own copy and keep the old function.
void RootTimeline::define(const std::string& handlerName, Handler fn) { handlers_[handlerName] = std::move(fn); }

void RootTimeline::define(const std::string& handlerName, Action fn) {
    handlers_[handlerName] = [fn = std::move(fn)](Event&) { fn(); };
}

// The handler is looked up now and not when the event fires, so it must be defined before it is
// wired.
void RootTimeline::wire(Element* e, EventKind kind, const std::string& handlerName) {
    if (!e) {
        rt_.miss(std::string("wire ") + eventKindName(kind) + " " + handlerName + ": no element");
        return;
    }
    auto it = handlers_.find(handlerName);
    if (it == handlers_.end()) {
        rt_.miss("wire " + e->name() + " " + eventKindName(kind) + ": no handler " + handlerName);
        return;
    }
    e->wire(kind, handlerName, it->second);
}

void RootTimeline::unwire(Element* e, EventKind kind, const std::string& handlerName) {
    if (e) e->unwire(kind, handlerName);
}

void RootTimeline::wire(const std::string& elementName, EventKind kind, const std::string& handlerName) {
    if (Element* e = found(elementName, "wire")) wire(e, kind, handlerName);
}

void RootTimeline::unwire(const std::string& elementName, EventKind kind, const std::string& handlerName) {
    if (Element* e = found(elementName, "unwire")) unwire(e, kind, handlerName);
}

Element* RootTimeline::found(const std::string& name, const char* op) const {
    Element* e = el(name);
    if (!e) rt_.miss(std::string(op) + " " + name + ": no such element");
    return e;
}

// A name already wired is left alone, which keeps its place in the order and stops it from running
// twice per frame.
void RootTimeline::wireTick(const std::string& handlerName) {
    for (auto& [n, fn] : tick_)
        if (n == handlerName) return;
    auto it = handlers_.find(handlerName);
    if (it == handlers_.end()) {
        rt_.miss("wireTick: no handler " + handlerName);
        return;
    }
    tick_.emplace_back(handlerName, it->second);
}

void RootTimeline::unwireTick(const std::string& handlerName) {
    tick_.erase(std::remove_if(tick_.begin(), tick_.end(), [&](auto& p) { return p.first == handlerName; }),
                tick_.end());
}

void RootTimeline::runHandler(const std::string& handlerName) {
    auto it = handlers_.find(handlerName);
    if (it == handlers_.end()) {
        rt_.miss("run: no handler " + handlerName);
        return;
    }
    Event ev;
    // Called through a copy, because the handler may define its own name anew and so overwrite the
    // stored function while it runs.
    Handler fn = it->second;
    fn(ev);
}

// The caller owns the clip until it is passed to addRuntime(), which puts it on the stage in front
// of what is there.
std::unique_ptr<Element> RootTimeline::createClip(const std::string& typeName, const std::string& name) {
    ElementInit init;
    init.clipType = typeName;
    auto e = std::make_unique<Element>(rt_, ElementKind::Clip, name, init, nullptr, nullptr);
    e->markRuntime();
    return e;
}

Element* RootTimeline::addRuntime(std::unique_ptr<Element> e) {
    e->markRuntime();
    runtime_.push_back(std::move(e));
    // The pointer stays valid as the list grows, since the list holds owning pointers and not the
    // elements themselves. It ends with removeRuntime().
    return runtime_.back().get();
}

// Destroys the element, so the caller's pointer is dead afterwards. A pointer that is not in the
// list changes nothing.
void RootTimeline::removeRuntime(Element* e) {
    runtime_.erase(std::remove_if(runtime_.begin(), runtime_.end(), [&](auto& p) { return p.get() == e; }),
                   runtime_.end());
}

void RootTimeline::show(const std::string& name) {
    if (Element* e = found(name, "show")) e->show();
}
void RootTimeline::hide(const std::string& name) {
    if (Element* e = found(name, "hide")) e->hide();
}
void RootTimeline::setText(const std::string& name, const std::string& text) {
    if (Element* e = found(name, "setText")) e->setText(text);
}
std::string RootTimeline::text(const std::string& name) const {
    Element* e = found(name, "text");
    return e ? e->text : std::string();
}

// --------------------------------------------------------------------- Runtime

Runtime::Runtime(Document& doc) : doc_(doc) { root_ = std::make_unique<RootTimeline>(*this, doc_); }

Runtime::~Runtime() = default;

void Runtime::miss(const std::string& what) {
    // Compared before the place is added: the same lookup failing on frame 5 and again on frame 9
    // is recorded once, with frame 5.
    if (!missed_.insert(what).second) return;
    std::string line = what + " (frame " + std::to_string(root_->frame());
    if (!root_->scene().name.empty()) line += ", scene " + root_->scene().name;
    line += ")";
    misses_.push_back(line);
    if (onMiss_) onMiss_(line);
}

// Ids start at 1 and are not reused, so 0 can stand for "none" and an old id cannot be mistaken
// for a newer element at the same address.
uint64_t Runtime::registerElement(Element* e) {
    uint64_t id = nextElementId_++;
    elements_[id] = e;
    return id;
}

// The pointer state is cleared along with the entry, so a removed element is no longer dragged,
// pressed or touched.
void Runtime::forgetElement(Element* e) {
    elements_.erase(e->id());
    if (dragId_ == e->id()) dragId_ = 0;
    if (pressedId_ == e->id()) pressedId_ = 0;
    if (touchId_ == e->id()) touchId_ = 0;
}

Element* Runtime::alive(uint64_t id) const {
    auto it = elements_.find(id);
    return it == elements_.end() ? nullptr : it->second;
}

// Frame 1 is entered at time 0 without a display frame; the first one is due a full period later,
// at 25 frames a second after 40000 microseconds.
void Runtime::start() {
    sched_.setNow(0);
    nextFrameAt_ = framePeriodUs();
    root_->enterFirstFrame();
    settle();
}

// The clock stands still here. Calls that fall due at once when set by a call run here are run
// too, so one that keeps setting itself with no delay would never let this return.
void Runtime::settle() {
    while (sched_.runOneDue(sched_.now())) {
    }
}

// The next due times are read afresh on each pass, since whatever ran last may have added or
// removed something. With a period of 40000 and a frame due at 40000, advancing to 130000 runs
// frames at 40000, 80000 and 120000, then leaves the clock at 130000.
void Runtime::advanceTo(int64_t t) {
    for (;;) {
        int64_t ts = sched_.nextDue();
        int64_t tn = INT64_MAX;
        for (NoticeSource* s : sources_) tn = std::min(tn, s->nextNoticeDue());
        int64_t tf = nextFrameAt_;
        int64_t m = std::min({ts, tn, tf});
        if (m > t) break;
        // Something overdue runs at the present time; the clock is not turned back for it.
        if (m < sched_.now()) m = sched_.now();
        // On a tie timers win, one per pass, so that a timer set by the last one takes its turn in
        // order before notices and the frame.
        if (ts <= m) {
            sched_.runOneDue(m);
            continue;
        }
        sched_.setNow(m);
        if (tn <= m) {
            // All sources are called, including those with nothing due. A source must move its
            // next due time past m when it delivers, or this loop would come back to it without
            // end.
            for (NoticeSource* s : sources_) s->deliverNotices(m);
            settle();
            continue;
        }
        displayFrame();
        // Counted from the time the frame was due, not from when it ran, so lateness does not add
        // up.
        nextFrameAt_ += framePeriodUs();
    }
    if (t > sched_.now()) sched_.setNow(t);
}

// With a period of 40000, the next frame due at 80000 and the clock at 65000, the frame runs at
// 65000 and the one after it at 105000. A frame already overdue keeps its earlier due time.
void Runtime::displayFrameNow() {
    nextFrameAt_ = std::min(nextFrameAt_, sched_.now());
    advanceTo(sched_.now());
}

int64_t Runtime::nextDueUs() const {
    int64_t due = std::min(sched_.nextDue(), nextFrameAt_);
    for (NoticeSource* s : sources_) due = std::min(due, s->nextNoticeDue());
    return due;
}

void Runtime::runFrames(int n) {
    // The due time is read anew for each step, as running a frame moves it on. Timers and notices
    // due by then run as well.
    for (int i = 0; i < n; ++i) advanceTo(nextFrameAt_);
}

void Runtime::waitMs(int64_t ms) { advanceTo(sched_.now() + ms * 1000); }

// Gathers ids only and moves no playhead. A clip comes before the clips inside it, and the
// children of an element that is not a clip are not visited.
void Runtime::advanceClips(const std::vector<std::unique_ptr<Element>>& list, std::vector<uint64_t>& out) {
    for (auto& e : list) {
        if (!e->isClip()) continue;
        out.push_back(e->id());
        if (auto* kids = e->children()) advanceClips(*kids, out);
    }
}

// Unlike advanceClips, this looks into the children of any element that has them.
void Runtime::collectTickTargets(const std::vector<std::unique_ptr<Element>>& list,
                                 std::vector<uint64_t>& out) const {
    for (auto& e : list) {
        if (e->wired(EventKind::FrameTick)) out.push_back(e->id());
        if (auto* kids = e->children()) collectTickTargets(*kids, out);
    }
}

void Runtime::displayFrame() {
    ++displayFrames_;
    inDisplayFrame_ = true;
    // 1. The root plays on.
    if (root_->playing()) root_->advance();
    // Calls due now run before the clips are listed, so the list reflects what they changed on the
    // stage.
    settle();
    // 2. Clips play on; a clip not yet shown shows its first frame first.
    scratch_.clear();
    advanceClips(root_->timeline().elements(), scratch_);
    advanceClips(root_->runtimeElements(), scratch_);
    std::vector<uint64_t> clips;
    // The ids are moved into a local list because the playheads run below may create or destroy
    // elements. The member is only a buffer, handed back at the end to reuse its memory.
    clips.swap(scratch_);
    for (uint64_t id : clips) {
        Element* e = alive(id);
        // A clip with createdOnFrame 7 is passed over in display frame 7 and first moves in frame
        // 8.
        if (!e || e->createdOnFrame >= displayFrames_) continue;
        e->timeline()->advance(true);
        e->timeline()->applyTweens();
    }
    settle();
    // 3. The frame tick: the root's own wirings, then the elements'.
    auto rootTicks = root_->tickWirings();
    for (auto& [name, fn] : rootTicks) {
        Event ev;
        ev.kind = EventKind::FrameTick;
        Handler h = fn;
        h(ev);
    }
    // Listed after the root's ticks have run, so elements those created get their tick in this
    // same frame.
    std::vector<uint64_t> ticks;
    collectTickTargets(root_->timeline().elements(), ticks);
    collectTickTargets(root_->runtimeElements(), ticks);
    for (uint64_t id : ticks)
        if (Element* e = alive(id)) dispatch(e, EventKind::FrameTick);
    settle();
    clips.clear();
    scratch_.swap(clips);
    inDisplayFrame_ = false;
}

// Bubbles from the target up through its parents, running the handlers of the given kind on each.
void Runtime::dispatch(Element* target, EventKind kind, float x, float y) {
    if (!target) return;
    uint64_t targetId = target->id();
    Element* e = target;
    while (e) {
        uint64_t eid = e->id();
        // Copied for each element, since a handler may change the wirings: one added meanwhile
        // does not run on this element, and one removed still does.
        std::vector<Handler> fns;
        for (auto& w : e->wirings())
            if (w.kind == kind) fns.push_back(w.fn);
        for (auto& fn : fns) {
            // The event points to both elements, so the rest is dropped as soon as either is gone.
            if (!alive(eid) || !alive(targetId)) return;
            Event ev;
            ev.kind = kind;
            ev.target = target;
            ev.currentTarget = e;
            ev.x = x;
            ev.y = y;
            fn(ev);
            // Stops at once: the remaining handlers on the same element are skipped, not just
            // those of the parents.
            if (ev.propagationStopped) return;
        }
        // The last handler may have destroyed this element, and its parent can only be read while
        // it lives.
        if (!alive(eid)) return;
        e = e->parent();
    }
}

// Lists run from back to front, so they are walked in reverse, and children are tried before the
// element holding them. A hidden or excluded element takes its whole subtree out of the search.
Element* Runtime::hitIn(const std::vector<std::unique_ptr<Element>>& list, float x, float y,
                        const Element* exclude, bool pointerOnly) const {
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Element* e = it->get();
        if (e == exclude || !e->visible) continue;
        if (pointerOnly && !e->pointer) continue;
        if (auto* kids = e->children())
            if (Element* c = hitIn(*kids, x, y, exclude, pointerOnly)) return c;
        if (e->contains(x, y)) return e;
    }
    return nullptr;
}

namespace {

// Whether a control's grown area in front of the element takes a touch on it:
// a picture (a backdrop, a veil, the writing pad that takes what no control
// takes) or anything that is not part of a control, never a button's or a
// clip's drawing.
bool yieldsToGrownArea(const Element* e) {
    if (e->kind() == ElementKind::Picture) return true;
    // The walk begins with the element itself and goes up, so a text inside a control counts as
    // part of that control.
    for (; e; e = e->parent())
        if (e->takesTouches()) return false;
    return true;
}

}  // namespace

Element* Runtime::fingerIn(const std::vector<std::unique_ptr<Element>>& list, float x, float y,
                           const Element* exclude, Element*& grown) const {
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Element* e = it->get();
        if (e == exclude || !e->visible || !e->pointer) continue;
        if (auto* kids = e->children())
            if (Element* c = fingerIn(*kids, x, y, exclude, grown)) return c;
        // Say a button is drawn from x = 100 to 140 with hit bounds from 90 to 150, in front of a
        // backdrop. At 95 the button is only noted as grown, then the backdrop contains the point
        // and yields, so the button is returned. At 120 the button itself is hit.
        if (e->contains(x, y)) return grown && yieldsToGrownArea(e) ? grown : e;
        // The first one noted is the front-most, so later ones do not replace it.
        if (!grown && e->takesTouches() && e->hitBounds().contains(x, y)) grown = e;
    }
    return nullptr;
}

Element* Runtime::hitTest(float x, float y, const Element* exclude) const {
    // Front to back, the first thing drawn there is found, but a control's
    // grown area in front of it takes the touch from a backdrop (never from
    // a button's or a clip's drawing); where nothing is drawn, the grown area.
    Element* grown = nullptr;
    // The same grown is passed to both searches, so the grown area of a runtime control also wins
    // over a backdrop on the timeline.
    if (Element* e = fingerIn(root_->runtimeElements(), x, y, exclude, grown)) return e;
    if (Element* e = fingerIn(root_->timeline().elements(), x, y, exclude, grown)) return e;
    return grown;
}

Element* Runtime::drawnAt(float x, float y) const {
    if (Element* e = hitIn(root_->runtimeElements(), x, y, nullptr, true)) return e;
    return hitIn(root_->timeline().elements(), x, y, nullptr, true);
}

bool Runtime::handCursorAt(float x, float y) const {
    for (Element* e = hitTest(x, y); e; e = e->parent())
        if (e->handCursor) return true;
    return false;
}

// Judged at the last pointer position. The dropped element is left out, as it would otherwise be
// found under the pointer itself, and elements that take no pointer input count too. Both fields
// stay null when nothing is there.
DropHit Runtime::dropTarget(const Element* dropped) const {
    DropHit hit;
    // A drop lands on what is drawn.
    Element* e = hitIn(root_->runtimeElements(), px_, py_, dropped, false);
    if (!e) e = hitIn(root_->timeline().elements(), px_, py_, dropped, false);
    if (!e) return hit;
    hit.part = e;
    // A clip hit on its own drawing is its own content; anything else is part of its parent.
    hit.container = e->isClip() ? e : e->parent();
    return hit;
}

void Runtime::pointerDown(float x, float y) {
    px_ = x;
    py_ = y;
    Element* e = hitTest(x, y);
    pressedId_ = e ? e->id() : 0;
    touchId_ = pressedId_;
    if (e && touchPoints_) {
        dispatch(e, EventKind::TouchBegin, x, y);
        settle();
    }
    // Looked up again because a TouchBegin handler may have removed the element, in which case
    // forgetElement() has cleared the id.
    if (Element* again = alive(pressedId_)) {
        dispatch(again, EventKind::Press, x, y);
        settle();
    }
}

void Runtime::pointerMove(float x, float y) {
    px_ = x;
    py_ = y;
    if (Element* d = alive(dragId_)) {
        // The grabbed point stays under the pointer: the new top-left in the parent's coordinates.
        Point p = d->parentTransform().unapply({x - dragDx_, y - dragDy_});
        // Grabbed at 110 with its left edge at 100, an element has an offset of 10. With the
        // pointer at 150 the edge belongs at 140, and in a parent shifted by 40 that is x = 100.
        d->x = p.x;
        d->y = p.y;
        d->positionedByCode = true;
    }
    // Moves go to the element that was pressed, wherever the pointer is now; without a press
    // nobody is told.
    if (Element* held = alive(pressedId_)) {
        dispatch(held, EventKind::PointerMove, x, y);
        settle();
    }
}

void Runtime::pointerUp(float x, float y) {
    // The last move is made first, so a dragged element is in its final place before the hit test
    // and the Release handlers.
    pointerMove(x, y);
    Element* e = hitTest(x, y);
    uint64_t hitId = e ? e->id() : 0;
    // Kept aside and cleared before Release is sent, so its handlers see no pressed element, while
    // the click and tap below can still be compared with the press.
    uint64_t pressed = pressedId_, touched = touchId_;
    pressedId_ = touchId_ = 0;
    if (e) {
        dispatch(e, EventKind::Release, x, y);
        settle();
    }
    // Release goes to whatever lies under the pointer, but a click needs the press and the release
    // to find the same element.
    if (hitId && hitId == pressed)
        if (Element* again = alive(hitId)) {
            dispatch(again, EventKind::Click, x, y);
            settle();
        }
    if (hitId && hitId == touched && touchPoints_)
        if (Element* again = alive(hitId)) {
            dispatch(again, EventKind::TouchTap, x, y);
            settle();
        }
}

static void centreOf(const Element* e, float& x, float& y) {
    Point c = e->worldBounds().centre();
    x = c.x;
    y = c.y;
}

// No hit test is made, so covered elements can be pressed too. The pointer is placed at the centre
// first, so a drag started by the handler takes its offset from there.
void Runtime::pressOn(Element* e) {
    if (!e) return;
    centreOf(e, px_, py_);
    pressedId_ = e->id();
    dispatch(e, EventKind::Press, px_, py_);
    settle();
}

void Runtime::releaseOn(Element* e) {
    if (!e) return;
    // Measured again, since the press may have moved the element.
    centreOf(e, px_, py_);
    dispatch(e, EventKind::Release, px_, py_);
    pressedId_ = 0;
    settle();
}

// The id is kept because each step can destroy the element; the steps after that are then left
// out.
void Runtime::clickOn(Element* e) {
    if (!e) return;
    uint64_t id = e->id();
    pressOn(e);
    if (Element* again = alive(id)) releaseOn(again);
    if (Element* again = alive(id)) {
        dispatch(again, EventKind::Click, px_, py_);
        settle();
    }
}

// Without touch point mode no touch events are sent at all.
void Runtime::touchOn(Element* e) {
    if (!e || !touchPoints_) return;
    centreOf(e, px_, py_);
    dispatch(e, EventKind::TouchBegin, px_, py_);
    settle();
}

void Runtime::tapOn(Element* e) {
    if (!e || !touchPoints_) return;
    uint64_t id = e->id();
    touchOn(e);
    if (Element* again = alive(id)) {
        dispatch(again, EventKind::TouchTap, px_, py_);
        settle();
    }
}

bool Runtime::key(int code) {
    Event ev;
    ev.kind = EventKind::KeyDown;
    ev.key = code;
    // A copy, so a listener may register another while the key is being handled. One event is
    // shared by them all, so a default prevented by one stays prevented for the result.
    auto listeners = keyListeners_;
    for (auto& [name, fn] : listeners) {
        fn(ev);
        if (ev.propagationStopped) break;
    }
    settle();
    return ev.defaultPrevented;
}

// The first listener under a name stays; a later one with the same name is ignored.
void Runtime::addKeyListener(const std::string& name, Handler fn) {
    for (auto& [n, f] : keyListeners_)
        if (n == name) return;
    keyListeners_.emplace_back(name, std::move(fn));
}

// The offset runs from the top-left corner of the element's box on the stage to the pointer. The
// drag lasts until stopDrag() or the element's removal; pointerUp() does not end it.
void Runtime::startDrag(Element* e) {
    if (!e) return;
    dragId_ = e->id();
    Rect b = e->worldBounds();
    dragDx_ = px_ - b.x;
    dragDy_ = py_ - b.y;
}

void Runtime::stopDrag() { dragId_ = 0; }
Element* Runtime::dragging() const { return alive(dragId_); }
Element* Runtime::pressedElement() const { return alive(pressedId_); }

}  // namespace tv
