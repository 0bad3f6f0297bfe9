#include "driver/Driver.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "driver/DisplayListJson.h"
#include "driver/Json.h"
#include "progress/LevelScoreStore.h"

namespace tv {

static ShotFn& shotSlot() {
    static ShotFn fn;
    return fn;
}
void setShotRenderer(ShotFn fn) { shotSlot() = std::move(fn); }
const ShotFn& shotRenderer() { return shotSlot(); }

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
    j.key("events").beginArray();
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
        if (l.empty()) j.null(); else j.value(l);
        j.key("current_label");
        if (cl.empty()) j.null(); else j.value(cl);
        j.key("playing").value(e.clipPlaying());
        j.endObject();
        j.key("children").beginArray();
        for (auto& c : *e.children())
            if (!c->name().empty()) dumpElement(j, *c);
        j.endArray();
    }
    if (e.runtime()) j.key("runtime").value(true);
    j.endObject();
}

std::string dumpState(HeadlessApp& h) {
    return dumpState(DumpSources{h.app(), h.host, h.links, h.ads, *h.storage, h.storage->dir(), &h.displayList()});
}

std::string dumpState(const DumpSources& h) {
    App& app = h.app;
    RootTimeline& r = app.root();
    JsonWriter j;
    j.beginObject();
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
    for (Element* e : r.stack())
        if (!e->name().empty()) dumpElement(j, *e);
    j.endArray();
    j.key("sounds").beginArray();
    for (auto& s : app.platform.audio->sounding()) j.value(s);
    j.endArray();
    j.key("master_volume").value(app.platform.audio->masterVolume());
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
    for (int level = 1; level <= 5; ++level) {
        const char* name = LevelScoreStore::fileName(level);
        j.key(name);
        if (auto text = h.storage.read(name)) j.value(*text); else j.null();
    }
    j.endObject();
    j.key("storage").value(h.storagePlace);
    if (h.drawing) {
        j.key("draw");
        writeDisplayList(j, *h.drawing);
    }
    j.endObject();
    return j.str();
}

namespace {

bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

bool parseInt(const std::string& s, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    return end && *end == '\0';
}

}  // namespace

int runScript(HeadlessApp& h, std::istream& script, std::ostream& out, std::ostream& err) {
    Runtime& rt = h.rt();
    RootTimeline& root = h.root();
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        out.flush();
        err << "line " << lineNo << ": " << why << "\n";
        err.flush();
        return 2;
    };
    while (std::getline(script, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty() || w[0][0] == '#') continue;
        const std::string& cmd = w[0];
        auto need = [&](size_t n) { return w.size() == n + 1; };
        auto named = [&](Element*& e) -> bool {
            e = root.el(w[1]);
            return e != nullptr;
        };
        if (cmd == "frames" || cmd == "wait") {
            long long n = 0;
            if (!need(1) || !parseInt(w[1], n) || n < 0) return fail("expected a whole number after " + cmd);
            if (cmd == "frames") rt.runFrames(static_cast<int>(n));
            else rt.waitMs(n);
        } else if (cmd == "press" || cmd == "release" || cmd == "click" || cmd == "touch" || cmd == "tap") {
            Element* e = nullptr;
            if (!need(1)) return fail("expected an element name after " + cmd);
            if (!named(e)) return fail("no element named " + w[1] + " on screen");
            if (cmd == "press") rt.pressOn(e);
            else if (cmd == "release") rt.releaseOn(e);
            else if (cmd == "touch") rt.touchOn(e);
            else if (cmd == "tap") rt.tapOn(e);
            else rt.clickOn(e);
        } else if (cmd == "drag") {
            Element* e = nullptr;
            double x, y;
            if (!need(3) || !parseNumber(w[2], x) || !parseNumber(w[3], y))
                return fail("expected: drag NAME X Y");
            if (!named(e)) return fail("no element named " + w[1] + " on screen");
            rt.pressOn(e);
            rt.pointerMove(float(x), float(y));
            rt.pointerUp(float(x), float(y));
        } else if (cmd == "down" || cmd == "move" || cmd == "up") {
            double x, y;
            if (!need(2) || !parseNumber(w[1], x) || !parseNumber(w[2], y))
                return fail("expected: " + cmd + " X Y");
            if (cmd == "down") rt.pointerDown(float(x), float(y));
            else if (cmd == "move") rt.pointerMove(float(x), float(y));
            else rt.pointerUp(float(x), float(y));
        } else if (cmd == "key") {
            if (!need(1) || w[1] != "back") return fail("expected: key back");
            bool prevented = rt.key(kKeyBack);
            if (!prevented) h.host.quit();  // the platform's default action leaves the app
        } else if (cmd == "random") {
            double r;
            if (!need(1) || !parseNumber(w[1], r) || r < 0 || r >= 1)
                return fail("expected a number R with 0 <= R < 1");
            h.random.queue(r);
        } else if (cmd == "ads") {
            if (!need(2) || (w[1] != "supported" && w[1] != "ready") || (w[2] != "yes" && w[2] != "no"))
                return fail("expected: ads supported|ready yes|no");
            bool v = w[2] == "yes";
            if (w[1] == "supported") h.ads.supported = v;
            else h.ads.ready = v;
        } else if (cmd == "dump") {
            if (!need(0)) return fail("dump takes no arguments");
            out << dumpState(h) << "\n";
            out.flush();
        } else if (cmd == "shot") {
            if (!need(1)) return fail("expected: shot FILE");
            if (!shotRenderer()) {
                err << "line " << lineNo << ": shot is not available in this build\n";
                continue;
            }
            std::string why;
            if (!shotRenderer()(h.app(), w[1], why)) return fail("shot failed: " + why);
        } else {
            return fail("unknown command " + cmd);
        }
    }
    return 0;
}

int driverMain(int argc, char** argv) {
    HeadlessOptions opts;
    std::string scriptPath = "-";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << a << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--headless") continue;
        else if (a == "--script") scriptPath = next();
        else if (a == "--storage") opts.storageDir = next();
        else if (a == "--assets") opts.assetDir = next();
        else if (a == "--seed") {
            long long s = 0;
            std::string v = next();
            if (!parseInt(v, s)) {
                std::cerr << "--seed needs a whole number\n";
                return 2;
            }
            opts.seed = static_cast<uint64_t>(s);
        } else {
            std::cerr << "unknown option " << a << "\n";
            return 2;
        }
    }
    HeadlessApp h(opts);
    h.app().start();
    if (scriptPath == "-") return runScript(h, std::cin, std::cout, std::cerr);
    std::ifstream in(scriptPath);
    if (!in) {
        std::cerr << "cannot read script " << scriptPath << "\n";
        return 2;
    }
    return runScript(h, in, std::cout, std::cerr);
}

}  // namespace tv
