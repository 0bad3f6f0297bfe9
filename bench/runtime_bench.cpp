// The runtime's own cost: one display frame on a busy screen, and a long
// headless session of the whole app.
#include <benchmark/benchmark.h>

#include <sstream>

#include "driver/Driver.h"
#include "driver/HeadlessApp.h"
#include "engine/Runtime.h"

using namespace tv;

namespace {

// A screen of about fifty elements: buttons, text fields, looping clips with
// nested clips, tweened pictures, and a few frame-tick handlers.
struct BusyScreen {
    Document doc;
    std::unique_ptr<Runtime> rt;
    int ticks = 0;
    BusyScreen() {
        doc.addScene("s", 1, 100);
        ClipType& wheel = doc.clipType("wheel");
        wheel.timeline.frameCount = 8;
        ClipType& car = doc.clipType("car");
        car.timeline.frameCount = 24;
        car.labels["go"] = 1;
        for (int i = 0; i < 2; ++i) {
            ElementInit w;
            w.clipType = "wheel";
            w.x = float(i * 40);
            car.timeline.place(ElementKind::Clip, "ban" + std::to_string(i + 1), 1, 24, w);
        }
        for (int i = 0; i < 50; ++i) {
            ElementInit e;
            e.x = float((i % 10) * 80);
            e.y = float((i / 10) * 90);
            e.w = e.h = 70;
            std::string name = "e" + std::to_string(i);
            switch (i % 4) {
                case 0: doc.place(ElementKind::Button, name, 1, 100, e); break;
                case 1:
                    e.text = "teks";
                    doc.place(ElementKind::Text, name, 1, 100, e);
                    break;
                case 2:
                    e.clipType = "car";
                    doc.place(ElementKind::Clip, name, 1, 100, e);
                    break;
                default: doc.place(ElementKind::Picture, name, 1, 100, e).tween(1, 100, 0, 0, 700, 400); break;
            }
        }
        doc.entry(1, [this] { rt->root().halt(); });
        rt = std::make_unique<Runtime>(doc);
        rt->root().define("tick", [this] { ++ticks; });
        rt->start();
        for (int i = 0; i < 50; i += 5) rt->root().wire("e" + std::to_string(i), EventKind::FrameTick, "tick");
    }
};

void BM_DisplayFrameFiftyElements(benchmark::State& state) {
    BusyScreen s;
    for (auto _ : state) s.rt->displayFrame();
    benchmark::DoNotOptimize(s.ticks);
    state.counters["elements"] = double(s.rt->root().stack().size());
}
BENCHMARK(BM_DisplayFrameFiftyElements);

void BM_DisplayFramePlayingRoot(benchmark::State& state) {
    BusyScreen s;
    for (auto _ : state) {
        if (s.rt->root().frame() >= 99) s.rt->root().stopAt(ScreenRef::frame(2));
        s.rt->root().resume();
        s.rt->displayFrame();
    }
}
BENCHMARK(BM_DisplayFramePlayingRoot);

// A long session: to the main menu, then the about screen and the games
// transition over and over, pressing buttons between stretches of frames.
void BM_HeadlessSession(benchmark::State& state) {
    std::ostringstream script;
    script << "wait 6000\n";
    for (int i = 0; i < 40; ++i)
        script << "press btn_tentang\nframes 20\npress btn_kembalitentang\nframes 30\n"
               << "press btn_aplikasilain\nframes 50\n";
    const std::string text = script.str();
    uint64_t frames = 0;
    for (auto _ : state) {
        HeadlessApp h;
        h.app().start();
        std::istringstream in(text);
        std::ostringstream out, err;
        if (runScript(h, in, out, err) != 0) state.SkipWithError("script failed");
        frames += h.rt().displayFrames();
    }
    state.counters["sim_frames_per_s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessSession)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
