#include "driver/Driver.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "driver/DisplayListJson.h"
#include "driver/Json.h"
#include "driver/ScriptCommand.h"
#include "content/BundleParts.h"
#include "content/GameLevels.h"
#include "content/Texts.h"
#include "learning/TracingScreen.h"
#include "progress/CivilDate.h"
#include "progress/ProgressSummary.h"

namespace tv {

namespace {
// Lets the part command refuse a misspelt name, which would otherwise be added to the held parts
// and match nothing.
bool knownPart(const std::string& name) {
    for (const BundlePart& p : bundleParts())
        if (p.name == name) return true;
    return false;
}
}  // namespace

// The one renderer shared by the setter and the getter below. Being a local static, it is built on
// first use, so a renderer may be registered even during another file's static initialisation. It
// stays empty until one is set, and a later call replaces the earlier one.
static ShotFn& shotSlot() {
    static ShotFn fn;
    return fn;
}
void setShotRenderer(ShotFn fn) { shotSlot() = std::move(fn); }
const ShotFn& shotRenderer() { return shotSlot(); }

// Writes one element and, for a clip, its named children by calling itself, so the JSON nests as
// the clips do. The position and size come from worldBounds(), not from the element's place within
// its parent.
static void dumpElement(JsonWriter& j, const Element& e) {
    const Rect box = e.worldBounds();
    j.beginObject();
    j.key("name").value(e.name());
    j.key("kind").value(elementKindName(e.kind()));
    j.key("visible").value(e.visible);
    j.key("x").value(double(box.x));
    j.key("y").value(double(box.y));
    j.key("width").value(double(box.w));
    j.key("height").value(double(box.h));
    if (e.takesTouches()) {
        // Where a finger finds it: its box, grown for a small control.
        const Rect hit = e.hitBounds();
        j.key("hit").beginObject();
        j.key("x").value(double(hit.x));
        j.key("y").value(double(hit.y));
        j.key("width").value(double(hit.w));
        j.key("height").value(double(hit.h));
        j.endObject();
    }
    j.key("events").beginArray();
    // "events" names each kind once, in the order first wired, while "handlers" below lists every
    // wiring. Two wirings of one kind named a and b give one event and two handlers. The kind is
    // used as an index, so its value has to stay below kEventKindCount.
    bool seen[kEventKindCount] = {};
    for (auto& w : e.wirings()) {
        int k = static_cast<int>(w.kind);
        if (!seen[k]) j.value(eventKindName(w.kind));
        seen[k] = true;
    }
    j.endArray();
    j.key("handlers").beginArray();
    for (auto& w : e.wirings()) j.value(std::string(eventKindName(w.kind)) + ":" + w.name);
    j.endArray();
    j.key("pointer").value(e.pointer);
    if (e.kind() == ElementKind::Text) j.key("text").value(e.text);
    if (e.isClip()) {
        j.key("clip").beginObject();
        j.key("type").value(e.clipType()->name);
        j.key("frame").value(e.clipFrame());
        std::string l = e.clipLabel(), cl = e.clipCurrentLabel();
        j.key("label");
        // An empty label is written as null, so the key is present for every clip and a reader can
        // tell no label from a named one.
        if (l.empty()) j.null(); else j.value(l);
        j.key("current_label");
        if (cl.empty()) j.null(); else j.value(cl);
        j.key("playing").value(e.clipPlaying());
        j.endObject();
        j.key("children").beginArray();
        // An unnamed child is left out together with everything beneath it, even descendants that
        // have names.
        for (auto& c : *e.children())
            if (!c->name().empty()) dumpElement(j, *c);
        j.endArray();
    }
    // Written only when true; a reader takes a missing key as false.
    if (e.runtime()) j.key("runtime").value(true);
    j.endObject();
}

// The journal's summary: stages, game levels, the last 30 days' confusions and
// the last 14 days' minutes (the days with practice).
static void writeProgress(JsonWriter& j, const ProgressSummary& s) {
    j.beginObject();
    j.key("today").value(civil::isoDate(s.today));
    j.key("stages").beginArray();
    for (const StageProgress& st : s.stages) {
        j.beginObject();
        j.key("stage").value(st.stage);
        j.key("heard").value(st.heard);
        j.key("items").value(st.items);
        j.key("pagesDone").value(st.pagesDone);
        j.key("pages").value(st.pages);
        j.endObject();
    }
    j.endArray();
    j.key("levels").beginArray();
    for (const LevelProgress& lv : s.levels) {
        j.beginObject();
        j.key("level").value(lv.level);
        j.key("plays").value(lv.plays);
        j.key("best").value(lv.best);
        j.key("last").beginArray();
        for (const PlayPoint& p : lv.lastPlays) {
            j.beginObject();
            // A play is stored by its minute; dayOf reduces that to the day before it is
            // formatted, so two plays on one day show the same date.
            j.key("date").value(civil::isoDate(civil::dayOf(p.minute)));
            j.key("score").value(p.score);
            j.endObject();
        }
        j.endArray();
        j.endObject();
    }
    j.endArray();
    j.key("confusions").beginArray();
    for (const Confusion& c : s.confusions) {
        j.beginObject();
        j.key("asked").value(c.asked);
        j.key("chosen").value(c.chosen);
        j.key("count").value(c.count);
        j.key("level").value(c.level);
        j.endObject();
    }
    j.endArray();
    j.key("days").beginArray();
    for (const DayMinutes& d : s.days) {
        // Days without practice are skipped, so the entries need not be consecutive dates.
        if (d.minutes == 0) continue;
        j.beginObject();
        j.key("date").value(civil::isoDate(d.day));
        j.key("minutes").value(d.minutes);
        j.endObject();
    }
    j.endArray();
    j.endObject();
}

// The tracing screen's letter: its strokes as the screen follows them.
static void dumpTrace(JsonWriter& j, const TraceState& s) {
    // Writes its own key, so the caller must have an object open. s.letter is dereferenced at once
    // and must not be null; dumpState checks that before calling.
    j.key("trace").beginObject();
    j.key("letter").value(std::string(s.letter->letter->arabic));
    j.key("index").value(s.letter->index);
    j.key("strokes").beginArray();
    for (const TraceStroke& st : s.letter->strokes) {
        j.beginObject();
        j.key("points").beginArray();
        for (const TracePoint& p : st.points) {
            j.beginArray();
            j.value(double(p.x));
            j.value(double(p.y));
            j.endArray();
        }
        j.endArray();
        j.key("dot").value(st.dot());
        j.endObject();
    }
    j.endArray();
    j.key("current").value(int(s.current));
    j.key("filled").value(double(s.filled));
    j.key("done").value(s.done);
    j.key("lettersDone").value(int(s.lettersDone));
    j.endObject();
}

std::string dumpState(HeadlessApp& h) {
    // Collects the headless app's pieces into the form the general dump takes. The display list is
    // always passed here, so this route always writes "draw".
    return dumpState(DumpSources{h.app(), h.host, h.links, h.ads, *h.storage, h.storage->dir(), &h.displayList()});
}

std::string dumpState(const DumpSources& h) {
    App& app = h.app;
    RootTimeline& r = app.root();
    JsonWriter j;
    j.beginObject();
    // Dividing microseconds by 1000.0 keeps the fraction: 41667 becomes 41.667 ms.
    j.key("time_ms").value(double(app.rt.nowUs()) / 1000.0);
    j.key("fps").value(app.doc.fps);
    j.key("frame").value(r.frame());
    j.key("scene").value(r.scene().name);
    j.key("scene_frame").value(r.sceneFrame());
    std::string l = r.label(), cl = r.currentLabel();
    j.key("label");
    if (l.empty()) j.null(); else j.value(l);
    j.key("current_label");
    if (cl.empty()) j.null(); else j.value(cl);
    j.key("playing").value(r.playing());
    j.key("elements").beginArray();
    // Top-level elements follow the order of the root's stack, and unnamed ones are skipped with
    // their children, as in dumpElement.
    for (Element* e : r.stack())
        if (!e->name().empty()) dumpElement(j, *e);
    j.endArray();
    j.key("sounds").beginArray();
    for (auto& s : app.platform.audio->sounding()) j.value(s);
    j.endArray();
    j.key("master_volume").value(app.platform.audio->masterVolume());
    j.key("language").value(std::string(texts::language().code));
    j.key("opened").beginArray();
    for (auto& u : h.links.opened) j.value(u);
    j.endArray();
    j.key("log").beginArray();
    for (auto& line : h.host.lines) j.value(line);
    j.endArray();
    j.key("ads").beginArray();
    for (auto& c : h.ads.calls()) {
        j.beginObject();
        j.key("call").value(c.call);
        for (auto& [k, v] : c.args) j.key(k).raw(v);
        j.endObject();
    }
    j.endArray();
    j.key("banner_shown").value(h.ads.bannerShown);
    j.key("interstitial_shown").value(h.ads.interstitialShown);
    j.key("awake").value(h.host.awake);
    j.key("quit").value(h.host.quitRequested);
    j.key("touch_point_mode").value(app.rt.touchPointMode());
    j.key("files").beginObject();
    // Every game level's score file gets a key. A file that cannot be read gives null, which keeps
    // it distinct from one that exists but is empty.
    for (const GameLevel& level : kGameLevels) {
        const std::string name(level.scoreFile);
        j.key(name);
        if (auto text = h.storage.read(name)) j.value(*text); else j.null();
    }
    j.endObject();
    j.key("storage").value(h.storagePlace);
    j.key("progress");
    writeProgress(j, summarise(app.journal().entries(), app.journal().now()));
    // "trace" appears only while a tracing screen is found and its state holds a letter; otherwise
    // the key is absent.
    if (const TracingScreen* tracing = app.find<TracingScreen>())
        if (TraceState s = tracing->state(); s.letter) dumpTrace(j, s);
    // The caller may leave the drawing null, and then there is no "draw" key at all.
    if (h.drawing) {
        j.key("draw");
        writeDisplayList(j, *h.drawing);
    }
    j.endObject();
    return j.str();
}

static bool runUntilScene(App& app, const std::string& scene, const std::string& label, std::string& why) {
    RootTimeline& root = app.root();
    // An empty label matches anywhere in the scene. Otherwise the current label must match as well
    // as the scene name.
    auto there = [&] { return root.scene().name == scene && (label.empty() || root.currentLabel() == label); };
    // Turns the time limit into frames, as the loop steps by frames: a limit of 10000 ms at 24 fps
    // would be 240.
    const int64_t limitFrames = kUntilLimitMs * app.doc.fps / 1000;
    // The goal is tested before each step, so a scene already showing costs no frames, and one
    // reached on the very last allowed frame still counts.
    for (int64_t n = 0; !there(); ++n) {
        if (n == limitFrames) {
            const std::string shown = root.scene().name.empty() ? "an unnamed scene" : "scene " + escapeBytes(root.scene().name);
            const std::string at = root.currentLabel().empty() ? "" : ", label " + escapeBytes(root.currentLabel());
            why = "until " + escapeBytes(scene) + (label.empty() ? "" : " " + escapeBytes(label)) + ": not reached within " +
                  std::to_string(kUntilLimitMs / 1000) + " s of app time (the app is at " + shown + " frame " +
                  std::to_string(root.sceneFrame()) + at + ")";
            return false;
        }
        app.rt.runFrames(1);
    }
    return true;
}

int runScript(HeadlessApp& h, std::istream& script, std::ostream& out, std::ostream& err) {
    // The target works on h's own parts and the lambdas hold h by reference, so h must outlive the
    // run.
    ScriptTarget t{h.app(), h.host, h.random, h.ads, [&h] { return dumpState(h); }, {}, &h.parts};
    // Without a renderer t.shot stays empty, which the shot command tests for. The lambda asks for
    // the renderer at each shot and does not keep a copy.
    if (shotRenderer())
        t.shot = [&h](const std::string& path, std::string& error) { return shotRenderer()(h, path, error); };
    return runScript(t, script, out, err);
}

int runScript(ScriptTarget& h, std::istream& script, std::ostream& out, std::ostream& err) {
    Runtime& rt = h.app.rt;
    RootTimeline& root = h.app.root();
    const ScriptLimits limits = ScriptLimits::oneDay(h.app.doc.fps);
    std::string line;
    long long lineNo = 0;
    // Flushes the dumps written so far before the message, so the two appear in order when both
    // streams go to the same place. It returns the exit code, which lets callers write return
    // fail(...).
    auto fail = [&](const std::string& why) {
        out.flush();
        err << "line " << lineNo << ": " << why << "\n";
        err.flush();
        return 2;
    };
    while (std::getline(script, line)) {
        // Counted before parsing, so lines without a command are included and the number in a
        // message matches the script's own line.
        ++lineNo;
        ScriptLine parsed = parseScriptLine(line, limits);
        if (parsed.refused()) return fail(parsed.refusal);
        if (!parsed.command) continue;
        const ScriptCommand& c = *parsed.command;
        Element* e = nullptr;
        // These six commands act on a named element, so the name is resolved first and a missing
        // one stops the script before anything is touched. The lookup is done afresh for each line
        // because earlier commands may have changed what is on screen. For the other commands e
        // stays null and is not used.
        switch (c.op) {
            case ScriptOp::Press:
            case ScriptOp::Release:
            case ScriptOp::Click:
            case ScriptOp::Touch:
            case ScriptOp::Tap:
            case ScriptOp::Drag:
                e = root.el(c.name);
                if (!e) return fail("no element named " + escapeBytes(c.name) + " on screen");
                break;
            default:
                break;
        }
        switch (c.op) {
            case ScriptOp::Frames: rt.runFrames(static_cast<int>(c.count)); break;
            case ScriptOp::Wait: rt.waitMs(c.count); break;
            // Moves only the host's day count, adding to any earlier days command; no frames run.
            case ScriptOp::Days: h.host.days += c.count; break;
            case ScriptOp::Press: rt.pressOn(e); break;
            case ScriptOp::Release: rt.releaseOn(e); break;
            case ScriptOp::Click: rt.clickOn(e); break;
            case ScriptOp::Touch: rt.touchOn(e); break;
            case ScriptOp::Tap: rt.tapOn(e); break;
            case ScriptOp::Drag:
                // The press lands on the named element, while x and y are the point where the
                // pointer moves and lets go. No frames are run between the three steps.
                rt.pressOn(e);
                rt.pointerMove(c.x, c.y);
                rt.pointerUp(c.x, c.y);
                break;
            case ScriptOp::Down: rt.pointerDown(c.x, c.y); break;
            case ScriptOp::Move: rt.pointerMove(c.x, c.y); break;
            case ScriptOp::Up: rt.pointerUp(c.x, c.y); break;
            case ScriptOp::KeyBack:
                if (!rt.key(kKeyBack)) h.host.quit();  // the platform's default action leaves the app
                break;
            case ScriptOp::Random: h.random.queue(c.r); break;
            case ScriptOp::Part:
                // A target without a parts store cannot hold anything back, so the command is
                // refused before the name is even looked at.
                if (!h.parts) return fail("part: this app fetches the bundle's parts itself");
                if (!knownPart(c.name)) return fail("no bundle part " + escapeBytes(c.name));
                // A yes lifts the hold on the part and a no places it; the set lists the parts
                // being withheld, not those available.
                if (c.yes) h.parts->held.erase(c.name);
                else h.parts->held.insert(c.name);
                break;
            case ScriptOp::Ads:
                if (c.ads == AdsAnswer::Supported) h.ads.supported = c.yes;
                else h.ads.ready = c.yes;
                break;
            case ScriptOp::Dump:
                // Flushed at once, so a program reading through a pipe gets the dump before the
                // next command runs.
                out << h.dump() << "\n";
                out.flush();
                break;
            case ScriptOp::Until:
                // The frames stepped here stay run even when the goal is not reached, and the
                // failure then ends the script.
                if (std::string why; !runUntilScene(h.app, c.name, c.label, why)) return fail(why);
                break;
            case ScriptOp::Shot: {
                // A target with no shot function only gets a message and the script goes on, with
                // the exit code unaffected. A shot that is tried and fails does stop the run.
                if (!h.shot) {
                    err << "line " << lineNo << ": shot is not available in this build\n";
                    break;
                }
                std::string why;
                if (!h.shot(c.name, why)) return fail("shot failed: " + escapeBytes(why));
                break;
            }
        }
    }
    return 0;
}

int driverMain(const HeadlessOptions& opts, const std::string& scriptPath) {
    HeadlessApp h(opts);
    // The app is started before the script is opened, so the first command already meets a running
    // app.
    h.app().start();
    if (scriptPath == "-") return runScript(h, std::cin, std::cout, std::cerr);
    std::ifstream in(scriptPath);
    if (!in) {
        std::cerr << "cannot read script " << scriptPath << "\n";
        // The same code a failed script line gives; the message is what tells the two apart.
        return 2;
    }
    return runScript(h, in, std::cout, std::cerr);
}

}  // namespace tv
