// Figures of the SDL front end, printed as plain lines:
//  - cold start of the app to the main menu shown and taking input, against an
//    empty SDL2 program that opens a window and presents one frame;
//  - the main loop on the main menu: all threads' CPU, presents per second,
//    wall time per drawn frame;
//  - touch-to-sound latency: an input event to the first non-zero sample
//    handed to the audio device, for one cue pressed again and again and for
//    spoken cues played for the first time and again;
//  - the mixer's cost per audio callback with its resampling kernel;
//  - peak memory, what the decoded sound and the texture caches hold (also
//    while the window is resized through several sizes), and the size of the
//    asset bundle.
// `tolvenira_frontend_bench [RUNS] [--binary PATH]`: PATH is the app to time
// for the cold start (another build, to compare). `--screens [ROUNDS] [SECONDS]
// [--before APP] [--before-bench BENCH]`: the main menu beside a LÖVE peer and
// the busiest screens, each interleaved with another build's
// (frontend_bench_screens.cpp).
// Run under a display (xvfb-run -a) with SDL_AUDIODRIVER=dummy or a real device.
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/CueCatalogue.h"
#include "driver/HeadlessApp.h"
#include "platform/portable/Mixer.h"
#include "frontend/sdl/SdlApp.h"
#include "frontend_bench_support.h"
#include "shell/ShellScreens.h"

namespace {

int64_t monoNs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

struct Run {
    std::map<std::string, double> ms;  // mark -> ms after spawning
    double exitMs = 0;
    long maxRssKb = 0;
    bool ok = false;
};

Run spawnAndMark(std::vector<std::string> args) {
    Run run;
    const int64_t t0 = monoNs();
    std::string out = tv::bench::spawnCapture(std::move(args), &run.ok, &run.maxRssKb);
    run.exitMs = double(monoNs() - t0) / 1e6;
    size_t pos = 0;
    while ((pos = out.find("mark ", pos)) != std::string::npos) {
        char name[64];
        long long ns = 0;
        if (std::sscanf(out.c_str() + pos, "mark %63s %lld", name, &ns) == 2) run.ms[name] = double(ns - t0) / 1e6;
        pos += 5;
    }
    return run;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
double pct(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}
double mean(const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return v.empty() ? 0 : s / double(v.size());
}

long rssKb() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    long pages = 0, resident = 0;
    if (f) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void coldStart(int runs, const std::string& binary) {
    std::string storage = (std::filesystem::temp_directory_path() / "tolvenira-bench-store").string();
    std::filesystem::create_directories(storage);
    std::vector<double> first, loaded, menu, emptyFirst, emptyExit;
    long rss = 0, emptyRss = 0;
    for (int i = 0; i < runs; ++i) {
        Run e = spawnAndMark({TOLVENIRA_EMPTY_WINDOW, "--startup-marks"});
        if (e.ok && e.ms.count("first_frame")) {
            emptyFirst.push_back(e.ms["first_frame"]);
            emptyExit.push_back(e.exitMs);
            emptyRss = std::max(emptyRss, e.maxRssKb);
        }
        Run a = spawnAndMark({binary, "--startup-marks", "--quit-at-menu", "--storage", storage});
        if (a.ok && a.ms.count("menu")) {
            first.push_back(a.ms["first_frame"]);
            loaded.push_back(a.ms["loaded"]);
            menu.push_back(a.ms["menu"]);
            rss = std::max(rss, a.maxRssKb);
        }
    }
    std::filesystem::remove_all(storage);
    // The opening sequence is content that plays at the document's frame rate
    // from the frame after loading to the main menu.
    const double openingMs = double(tv::frames::mainMenu - tv::frames::preloader) * 40.0;
    std::printf("cold start (%d runs, medians) of %s\n", runs, binary.c_str());
    std::printf("  empty SDL2 window, first frame presented   %8.1f ms (process done %.1f ms)\n", median(emptyFirst),
                median(emptyExit));
    std::printf("  app, first frame (preloader) presented      %8.1f ms\n", median(first));
    std::printf("  app, all content loaded (fonts, art, sound) %8.1f ms\n", median(loaded));
    std::printf("  app, main menu shown and taking input       %8.1f ms\n", median(menu));
    std::printf("    of which the opening sequence (content)   %8.1f ms\n", openingMs);
    std::printf("    start-up cost beyond the opening          %8.1f ms  (floor: %.1f ms)\n", median(menu) - openingMs,
                median(emptyFirst));
    std::printf("  peak memory of the app (max RSS)            %8.1f MB (empty SDL2 window: %.1f MB)\n",
                double(rss) / 1024.0, double(emptyRss) / 1024.0);
}

void inProcess() {
    tv::sdl::AppOptions o;
    o.storageDir = (std::filesystem::temp_directory_path() / "tolvenira-bench-store2").string();
    std::filesystem::create_directories(o.storageDir);
    const int64_t t0 = monoNs();
    tv::sdl::SdlApp app(o);
    if (!app.ok()) {
        std::printf("no window: %s\n", app.error().c_str());
        return;
    }
    const double builtMs = double(monoNs() - t0) / 1e6;
    const bool soundsDone = app.sounds().done();
    // Play on to the main menu in real time.
    std::vector<double> loadSlices;
    auto until = [&](auto cond, int64_t ms) {
        int64_t end = app.nowUs() + ms * 1000;
        while (!cond() && app.nowUs() < end) {
            SDL_Event ev;
            while (SDL_PollEvent(&ev)) app.handle(ev);
            bool loading = !app.loader().done();
            app.frame();
            if (loading) loadSlices.push_back(double(app.lastFrame().loadUs) / 1000.0);
            SDL_Delay(16);
        }
        return cond();
    };
    until([&] { return app.loader().done(); }, 15000);
    const double loadedMs = double(monoNs() - t0) / 1e6;
    auto& bank = app.sounds();
    std::printf("loading in process\n");
    std::printf("  app built in %.1f ms (sounds %s by then); all content loaded at %.1f ms\n", builtMs,
                soundsDone ? "all decoded" : "still decoding", loadedMs);
    std::printf("  %zu frames while loading, main-thread loading slice: mean %.2f ms, max %.2f ms\n",
                loadSlices.size(), mean(loadSlices), pct(loadSlices, 1.0));
    std::printf("  decoded sound held: %.2f MB for %zu cues, of which their openings %.2f MB (%d loader threads; "
                "%zu openings read on demand, %zu whole clips decoded)\n",
                double(bank.sampleBytes()) / 1048576.0, bank.cues(), double(bank.headBytes()) / 1048576.0,
                tv::sdl::SoundBank::defaultThreads(), bank.decodedHere(), bank.wholeDecodes());
    if (!until([&] { return app.menuShown(); }, 15000)) {
        std::printf("the main menu did not show\n");
        return;
    }
    app.runFor(500000);  // settle: every picture rasterised once
    // The main loop itself for five seconds: all threads' CPU (the software
    // rasteriser has threads of its own), presents, wall time per drawn frame.
    const double cpu0 = tv::bench::processCpuSeconds();
    const uint64_t presents0 = app.presents(), rasterised0 = app.art().rasterised();
    const int64_t wall0 = app.drawWallUs(), loop0 = app.nowUs();
    app.runFor(5000000);
    const double secs = double(app.nowUs() - loop0) / 1e6, cpuS = tv::bench::processCpuSeconds() - cpu0;
    const uint64_t presents = app.presents() - presents0;
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(app.renderer(), &ow, &oh);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(app.renderer(), &info);
    std::printf("main loop on the main menu (%.1f s, %dx%d, renderer %s, %d draw calls a frame)\n", secs, ow, oh,
                info.name, app.lastFrame().drawCalls);
    std::printf("  process CPU, all threads: %.3f s per second (%.2f ms per 60 Hz frame; budget 16.7 ms)\n",
                cpuS / secs, cpuS / secs * 1000.0 / 60.0);
    std::printf("  %.1f presents per second (the document moves at 25), %.2f ms wall per drawn frame\n",
                double(presents) / secs, presents ? double(app.drawWallUs() - wall0) / 1000.0 / double(presents) : 0.0);
    std::printf("  pictures rasterised meanwhile: %llu (the cache holds %.1f of its %.1f MB)\n",
                (unsigned long long)(app.art().rasterised() - rasterised0), double(app.art().textureBytes()) / 1048576.0,
                double(app.art().budget()) / 1048576.0);

    // Touch-to-sound: a press on a control whose handler plays a cue.
    std::string cue;
    for (const char* c : {"ba", "a", "tring"})
        if (app.audio().hasCue(c)) {
            cue = c;
            break;
        }
    tv::Element* b = app.app().root().el("btn_bermain");
    if (cue.empty() || !b || !app.audio().deviceOpen()) {
        std::printf("touch-to-sound: no cue or no audio device\n");
        return;
    }
    b->unwireAll();
    b->wire(tv::EventKind::Press, "bench", [&](tv::Event&) { app.app().audio.playOnce(cue); });
    tv::Letterbox box = app.letterbox();
    const tv::Point c = b->worldBounds().centre();
    int wx = int((c.x * box.scale + box.offX) / box.pixelPerPointX);
    int wy = int((c.y * box.scale + box.offY) / box.pixelPerPointY);
    // One press as the main loop answers it: its latency in ms, or -1 when nothing sounded.
    auto press = [&](int i) {
        int64_t before = app.audio().mixer().lastOnsetNs();
        SDL_Event ev{};
        ev.type = SDL_MOUSEBUTTONDOWN;
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.state = SDL_PRESSED;
        ev.button.x = wx;
        ev.button.y = wy;
        ev.button.windowID = SDL_GetWindowID(app.window());
        auto t0 = std::chrono::steady_clock::now();
        SDL_PushEvent(&ev);
        // What the main loop does when input arrives.
        SDL_Event got;
        while (SDL_WaitEventTimeout(&got, 100)) {
            app.handle(got);
            if (got.type == SDL_MOUSEBUTTONDOWN) break;
        }
        while (app.audio().mixer().lastOnsetNs() == before &&
               std::chrono::steady_clock::now() - t0 < std::chrono::milliseconds(200)) {
        }
        int64_t onset = app.audio().mixer().lastOnsetNs();
        double ms = onset != before
                        ? double(onset - std::chrono::duration_cast<std::chrono::nanoseconds>(t0.time_since_epoch()).count()) / 1e6
                        : -1.0;
        ev.type = SDL_MOUSEBUTTONUP;
        ev.button.state = SDL_RELEASED;
        SDL_PushEvent(&ev);
        while (SDL_PollEvent(&got)) app.handle(got);
        app.frame();
        app.audio().stopAll();
        SDL_Delay(7 + i % 5);  // land at different points of the device's period
        return ms;
    };
    std::vector<double> lat;
    for (int i = 0; i < 200; ++i)
        if (double ms = press(i); ms >= 0) lat.push_back(ms);
    std::printf("touch-to-sound (%zu presses, cue \"%s\", device %d Hz, buffer %d frames = %.1f ms)\n", lat.size(),
                cue.c_str(), app.audio().rate(), app.audio().bufferFrames(),
                1000.0 * app.audio().bufferFrames() / app.audio().rate());
    std::printf("  input event to first non-zero sample: median %.2f ms, p95 %.2f ms, max %.2f ms\n", median(lat),
                pct(lat, 0.95), pct(lat, 1.0));
    // Spoken cues played for the first time (the whole clip is decoded behind
    // the playback) and then again (kept whole).
    for (const char* round : {"first", "second"}) {
        std::vector<double> words;
        int n = 0;
        for (const tv::CueDef& c : tv::cueCatalogue()) {
            if (c.family != tv::CueFamily::Word || !app.audio().hasCue(std::string(c.name))) continue;
            cue = std::string(c.name);
            if (double ms = press(n); ms >= 0) words.push_back(ms);
            if (++n == 60) break;
        }
        if (!words.empty())
            std::printf("  %zu word cues, %s playback: median %.2f ms, p95 %.2f ms, max %.2f ms\n", words.size(), round,
                        median(words), pct(words, 0.95), pct(words, 1.0));
    }

    {
        rusage ru{};
        getrusage(RUSAGE_SELF, &ru);
        std::printf("peak memory of the in-process run so far (max RSS)  %.1f MB\n", double(ru.ru_maxrss) / 1024.0);
    }
    // The window dragged through several sizes: every picture is rasterised
    // again at each; the caches must not keep them all.
    std::printf("texture caches on the main menu as the window is resized (pictures / text, budget)\n");
    for (auto [w, h] : std::vector<std::pair<int, int>>{
             {1000, 600}, {1280, 768}, {1600, 960}, {1920, 1152}, {2400, 1440}, {1000, 600}}) {
        SDL_SetWindowSize(app.window(), w, h);
        for (int i = 0; i < 60; ++i) {
            SDL_Event ev;
            while (SDL_PollEvent(&ev)) app.handle(ev);
            app.frame();
            SDL_Delay(5);
        }
        std::printf("  %4dx%-4d %6.1f MB (budget %5.1f) / %5.1f MB (budget %4.1f), RSS %6.1f MB\n", w, h,
                    double(app.art().textureBytes()) / 1048576.0, double(app.art().budget()) / 1048576.0,
                    double(app.text().textureBytes()) / 1048576.0, double(app.text().budget()) / 1048576.0,
                    double(rssKb()) / 1024.0);
    }
    std::printf("  most held by the picture cache: %.1f MB\n", double(app.art().peakTextureBytes()) / 1048576.0);
    std::filesystem::remove_all(o.storageDir);
}

}  // namespace

// Four 22.05 kHz voices at once resampled to 48 kHz stereo, in 256-frame
// callbacks: the audio thread's share of a core.
void mixerCost() {
    std::vector<float> tone(22050 * 12);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.2f * float(std::sin(double(i) * 0.07));
    auto clip = tv::Pcm::fromFloat(tone, 1, 22050);
    tv::Mixer mixer(48000, 2);
    for (int v = 0; v < 4; ++v) mixer.play(clip, "tone");
    std::vector<float> out(256 * 2);
    const int calls = 48000 * 10 / 256;
    const int64_t t0 = monoNs();
    for (int c = 0; c < calls; ++c) mixer.render(out.data(), 256);
    const double us = double(monoNs() - t0) / 1000.0 / calls;
    std::printf("mixer, 4 voices at 22.05 kHz to 48 kHz stereo: %.1f us per 256-frame callback (%.2f%% of its %.1f ms)\n",
                us, 100.0 * us / (256e6 / 48000), 256e3 / 48000);
}

int main(int argc, char** argv) {
    if (argc >= 4 && std::string(argv[1]) == "--screen") return tv::bench::screenChild(argv[2], std::atof(argv[3]));
    if (argc >= 2 && std::string(argv[1]) == "--screens") {
        std::vector<std::string> rest(argv + 2, argv + argc);
        auto option = [&rest](const char* name) {
            std::string value;
            for (size_t i = 0; i + 1 < rest.size(); ++i)
                if (rest[i] == name) {
                    value = rest[i + 1];
                    rest.erase(rest.begin() + long(i), rest.begin() + long(i) + 2);
                    break;
                }
            return value;
        };
        const std::string before = option("--before"), beforeBench = option("--before-bench");
        const int rounds = rest.size() >= 1 ? std::max(1, std::atoi(rest[0].c_str())) : 3;
        const double seconds = rest.size() >= 2 ? std::max(1.0, std::atof(rest[1].c_str())) : 5.0;
        return tv::bench::sideBySide("/proc/self/exe", rounds, seconds, before, beforeBench);
    }
    int runs = 5;
    std::string binary = TOLVENIRA_BINARY;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--binary" && i + 1 < argc) binary = argv[++i];
        else runs = std::max(1, std::atoi(argv[i]));
    }
    std::printf("SDL video driver: %s, audio driver: %s\n", getenv("SDL_VIDEODRIVER") ? getenv("SDL_VIDEODRIVER") : "(default)",
                getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "(default)");
    mixerCost();
    coldStart(runs, binary);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::printf("no display: %s\n", SDL_GetError());
        return 1;
    }
    inProcess();
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::printf("peak memory of the in-process run with the resize sweep (max RSS)  %.1f MB\n",
                double(ru.ru_maxrss) / 1024.0);
    std::string bundle = tv::defaultAssetDir();
    std::printf("asset bundle %s: %.2f MB\n", bundle.c_str(), double(tv::bundleBytes(*tv::defaultAssets())) / 1e6);
    SDL_Quit();
    return 0;
}
