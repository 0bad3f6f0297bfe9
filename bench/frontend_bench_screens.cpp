// The front end on its busiest and its stillest screens, measured the way a
// user's machine sees it: the CPU of all the process's threads (the software
// rasteriser works on threads of its own), wall time per drawn frame, presents
// per second and peak memory, each screen in a process of its own; and the
// main menu beside a LÖVE program that redraws a comparable menu every frame
// at 60 Hz, the two interleaved in one run so that a shared machine's load
// falls on both alike.
//   tolvenira_frontend_bench --screens [ROUNDS] [SECONDS] [--before BINARY] [--before-bench BENCH]
// BINARY: another build of the app, watched from outside on its main menu
// (its presents and frame times are not seen from there). BENCH: another
// build's benchmark program: its own screen processes run after each of this
// build's, so that both see the same load, with the ratios printed.
#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "driver/HeadlessApp.h"
#include "learning/TracingScreen.h"
#include "frontend/sdl/SdlApp.h"
#include "frontend_bench_support.h"
#include "platform/portable/FontFiles.h"

namespace tv::bench {

namespace {

struct Figures {
    double cpuS = 0, seconds = 0, presents = 0, drawWallMs = 0, peakMb = 0;
    bool ok = false;
    double cpuPerSecond() const { return seconds > 0 ? cpuS / seconds : 0; }
    double presentsPerSecond() const { return seconds > 0 ? presents / seconds : 0; }
    double cpuPer60HzFrameMs() const { return cpuPerSecond() * 1000.0 / 60.0; }
};

// "NAME cpu_s=.. seconds=.. presents=.. draw_wall_ms=.. peak_mb=.." from a child's output.
Figures parse(const std::string& out, const std::string& name) {
    Figures f;
    size_t at = out.find(name + " cpu_s=");
    if (at == std::string::npos) return f;
    f.ok = std::sscanf(out.c_str() + at + name.size(), " cpu_s=%lf seconds=%lf presents=%lf draw_wall_ms=%lf peak_mb=%lf",
                       &f.cpuS, &f.seconds, &f.presents, &f.drawWallMs, &f.peakMb) == 5;
    return f;
}

void print(const char* what, const Figures& f) {
    if (!f.ok) {
        std::printf("  %-22s no figures\n", what);
        return;
    }
    std::printf("  %-22s CPU %.3f s/s (%.2f ms per 60 Hz frame), %5.1f presents/s, %6.2f ms wall per drawn frame, "
                "peak %.1f MB\n",
                what, f.cpuPerSecond(), f.cpuPer60HzFrameMs(), f.presentsPerSecond(), f.drawWallMs, f.peakMb);
}

Element* find(sdl::SdlApp& app, const char* name) { return app.app().root().el(name); }

bool clickThrough(sdl::SdlApp& app, const std::vector<std::pair<const char*, int64_t>>& steps) {
    for (auto& [name, afterMs] : steps) {
        Element* e = find(app, name);
        if (!e) {
            std::fprintf(stderr, "no %s on screen\n", name);
            return false;
        }
        app.rt().clickOn(e);
        app.runFor(afterMs * 1000);
    }
    return true;
}

// A piece of the word game that can be picked up.
Element* draggablePiece(sdl::SdlApp& app) {
    for (Element* e : app.app().root().stack())
        if (e->visible && e->name().rfind("mc_", 0) == 0 && e->wired(EventKind::Press) && e->wired(EventKind::Release))
            return e;
    return nullptr;
}

void pushMouse(sdl::SdlApp& app, Uint32 type, float dx, float dy) {
    const Letterbox box = app.letterbox();
    SDL_Event ev{};
    ev.type = type;
    const int wx = int((dx * box.scale + box.offX) / box.pixelPerPointX);
    const int wy = int((dy * box.scale + box.offY) / box.pixelPerPointY);
    if (type == SDL_MOUSEMOTION) {
        ev.motion.windowID = SDL_GetWindowID(app.window());
        ev.motion.state = SDL_BUTTON_LMASK;
        ev.motion.x = wx;
        ev.motion.y = wy;
    } else {
        ev.button.windowID = SDL_GetWindowID(app.window());
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        ev.button.x = wx;
        ev.button.y = wy;
    }
    SDL_PushEvent(&ev);
}

// Another build of the app, watched from outside: started, left `warm`
// seconds to reach its main menu, then its CPU over `seconds` and its peak
// memory read from /proc; then ended.
Figures watch(const std::string& binary, double warm, double seconds) {
    Figures f;
    const std::string store = (std::filesystem::temp_directory_path() / "tolvenira-bench-before").string();
    std::filesystem::create_directories(store);
    std::vector<std::string> args = {binary, "--storage", store};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return f;
    const std::string id = std::to_string(pid);
    SDL_Delay(Uint32(warm * 1000));
    const double cpu0 = processCpuSeconds(id);
    SDL_Delay(Uint32(seconds * 1000));
    f.cpuS = processCpuSeconds(id) - cpu0;
    f.peakMb = peakRssMb(id);
    f.seconds = seconds;
    f.ok = f.peakMb > 0;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    std::filesystem::remove_all(store);
    return f;
}

}  // namespace

// One screen in this process: to the main menu, on to the screen, then the
// main loop for `seconds` while the figures are taken.
int screenChild(const std::string& screen, double seconds) {
    sdl::AppOptions o;
    o.storageDir = (std::filesystem::temp_directory_path() / ("tolvenira-bench-" + screen)).string();
    std::filesystem::create_directories(o.storageDir);
    int rc = 1;
    {
        sdl::SdlApp app(o);
        if (!app.ok()) {
            std::fprintf(stderr, "no window: %s\n", app.error().c_str());
            return 1;
        }
        for (int i = 0; i < 400 && !app.menuShown(); ++i) app.runFor(50000);
        if (!app.menuShown()) {
            std::fprintf(stderr, "the main menu did not show\n");
            return 1;
        }
        bool there = true;
        if (screen == "safari") there = clickThrough(app, {{"btn_safari", 5000}, {"btn_safarifathah", 4000}});
        else if (screen == "balloons") there = clickThrough(app, {{"btn_balon", 500}, {"btn_gelembung", 2500}});
        else if (screen == "word-drag")
            there = clickThrough(app, {{"btn_bermain", 5000}, {"btn_bermain5", 500}, {"btn_lat6mulai", 1000}});
        else if (screen == "tracing")
            there = clickThrough(app, {{"btn_mulaibelajar", 5000}, {"btn_tulishuruf", 200}, {"btn_tulisba", 200}});
        else app.runFor(1000000);  // the menu: every picture rasterised once
        Element* piece = screen == "word-drag" ? draggablePiece(app) : nullptr;
        if (!there || (screen == "word-drag" && !piece)) {
            std::fprintf(stderr, "cannot reach %s\n", screen.c_str());
            return 1;
        }
        Point grab = piece ? piece->worldBounds().centre() : Point{};
        if (piece) {
            pushMouse(app, SDL_MOUSEBUTTONDOWN, grab.x, grab.y);
            app.runFor(50000);
        }
        const uint64_t rasterised0 = app.art().rasterised();
        const double cpu0 = processCpuSeconds();
        const uint64_t presents0 = app.presents();
        const int64_t wall0 = app.drawWallUs(), t0 = app.nowUs();
        const int64_t span = int64_t(seconds * 1e6);
        TracingScreen* tracing = screen == "tracing" ? app.app().find<TracingScreen>() : nullptr;
        if (tracing) {
            // A finger writing the letters one after another, moving on every
            // 60 Hz frame (4 design units a frame), the ink trail growing behind it.
            std::vector<std::pair<Uint32, TracePoint>> finger;
            for (int64_t t = 0; t < span; t += 16667) {
                if (finger.empty()) {
                    const TraceState s = tracing->state();
                    if (s.letter && !s.done)
                        for (size_t i = s.current; i < s.letter->strokes.size(); ++i) {
                            const auto& pts = s.letter->strokes[i].points;
                            finger.push_back({SDL_MOUSEBUTTONDOWN, pts.front()});
                            for (size_t k = 1; k < pts.size(); ++k) {
                                const float len = std::hypot(pts[k].x - pts[k - 1].x, pts[k].y - pts[k - 1].y);
                                const int n = std::max(1, int(len / 4));
                                for (int j = 1; j <= n; ++j)
                                    finger.push_back({SDL_MOUSEMOTION, {pts[k - 1].x + (pts[k].x - pts[k - 1].x) * float(j) / float(n),
                                                                        pts[k - 1].y + (pts[k].y - pts[k - 1].y) * float(j) / float(n)}});
                            }
                            finger.push_back({SDL_MOUSEBUTTONUP, pts.back()});
                        }
                }
                if (!finger.empty()) {
                    pushMouse(app, finger.front().first, finger.front().second.x, finger.front().second.y);
                    finger.erase(finger.begin());
                }
                app.runFor(16667);
            }
        } else if (piece) {
            // Carried round in a circle by a finger moving on every 60 Hz frame.
            for (int64_t t = 0; t < span; t += 16667) {
                const float a = float(t) / 1e6f * 2.0f;
                pushMouse(app, SDL_MOUSEMOTION, grab.x + 80 * std::sin(a), grab.y - 40 + 40 * std::cos(a));
                app.runFor(16667);
            }
        } else {
            app.runFor(span);
        }
        const double took = double(app.nowUs() - t0) / 1e6;
        const uint64_t presents = app.presents() - presents0;
        const double drawnMs = presents ? double(app.drawWallUs() - wall0) / 1000.0 / double(presents) : 0;
        std::printf("%s cpu_s=%.3f seconds=%.3f presents=%llu draw_wall_ms=%.3f peak_mb=%.1f\n", screen.c_str(),
                    processCpuSeconds() - cpu0, took, (unsigned long long)presents, drawnMs, peakRssMb());
        std::printf("  (%llu pictures rasterised meanwhile, %d draw calls in the last frame)\n",
                    (unsigned long long)(app.art().rasterised() - rasterised0), app.lastFrame().drawCalls);
        std::fflush(stdout);
        rc = 0;
    }
    std::filesystem::remove_all(o.storageDir);
    return rc;
}

namespace {

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// "  NAME: MEDIAN (median; range LO-HI)" of a set of ratios, when there are any.
void printRatios(const char* name, std::vector<double> v) {
    if (v.empty()) return;
    std::sort(v.begin(), v.end());
    std::printf("  %s: %.2f (median; range %.2f-%.2f)\n", name, v[v.size() / 2], v.front(), v.back());
}

}  // namespace

int sideBySide(const std::string& self, int rounds, double seconds, const std::string& before,
               const std::string& beforeBench) {
    const std::string peer = (std::filesystem::path(__FILE__).parent_path() / "peer").string();
    const std::string secs = std::to_string(seconds);
    // The peer is handed the faces' files by path: the font packages' own.
    std::vector<std::string> peerArgs = {"/usr/bin/love", peer, secs, packagedFontFile(Font::Latin),
                                         packagedFontFile(Font::Arabic)};
    const bool havePeer = std::filesystem::exists(peerArgs[0]);
    if (!havePeer) std::printf("no LÖVE (apt-get install love): the app alone\n");
    std::printf("main menu at 1000x600, the app and the peer interleaved (%d rounds of %.0f s each)\n", rounds, seconds);
    std::vector<double> cpuRatio, memRatio, emptyRatio, beforeEmptyRatio, beforePeerRatio, overBefore;
    for (int r = 0; r < rounds; ++r) {
        Figures app = parse(spawnCapture({self, "--screen", "menu", secs}), "menu");
        print(("round " + std::to_string(r + 1) + " app").c_str(), app);
        Figures was;
        if (!beforeBench.empty()) {
            was = parse(spawnCapture({beforeBench, "--screen", "menu", secs}), "menu");
            print(("round " + std::to_string(r + 1) + " before").c_str(), was);
            if (app.ok && was.ok && was.cpuPerSecond() > 0) overBefore.push_back(app.cpuPerSecond() / was.cpuPerSecond());
        }
        // The floor: an empty window presented 60 times a second.
        Figures empty = parse(spawnCapture({TOLVENIRA_EMPTY_WINDOW, "--loop", secs}), "empty");
        print(("round " + std::to_string(r + 1) + " empty loop").c_str(), empty);
        if (app.ok && empty.ok && empty.cpuPerSecond() > 0) emptyRatio.push_back(app.cpuPerSecond() / empty.cpuPerSecond());
        if (was.ok && empty.ok && empty.cpuPerSecond() > 0)
            beforeEmptyRatio.push_back(was.cpuPerSecond() / empty.cpuPerSecond());
        if (!before.empty()) {
            // Both builds watched the same way from outside.
            print(("round " + std::to_string(r + 1) + " app, watched").c_str(), watch(TOLVENIRA_BINARY, 7, seconds));
            print(("round " + std::to_string(r + 1) + " before, watched").c_str(), watch(before, 7, seconds));
        }
        if (!havePeer) continue;
        Figures love = parse(spawnCapture(peerArgs), "peer");
        print(("round " + std::to_string(r + 1) + " peer").c_str(), love);
        if (app.ok && love.ok && love.cpuPerSecond() > 0) {
            cpuRatio.push_back(app.cpuPerSecond() / love.cpuPerSecond());
            memRatio.push_back(app.peakMb / love.peakMb);
        }
        if (was.ok && love.ok && love.cpuPerSecond() > 0) beforePeerRatio.push_back(was.cpuPerSecond() / love.cpuPerSecond());
    }
    printRatios("app / empty loop: CPU", emptyRatio);
    printRatios("before / empty loop: CPU", beforeEmptyRatio);
    printRatios("before / peer: CPU", beforePeerRatio);
    printRatios("app / before: CPU", overBefore);
    if (!cpuRatio.empty()) {
        std::sort(cpuRatio.begin(), cpuRatio.end());
        std::sort(memRatio.begin(), memRatio.end());
        std::printf("  app / peer: CPU %.2f (median; range %.2f-%.2f), peak memory %.2f (%.2f-%.2f)\n",
                    cpuRatio[cpuRatio.size() / 2], cpuRatio.front(), cpuRatio.back(), memRatio[memRatio.size() / 2],
                    memRatio.front(), memRatio.back());
    }
    std::printf("the busiest screens (all-thread CPU per 60 Hz frame; budget 16.7 ms)\n");
    for (const char* screen : {"safari", "balloons", "word-drag", "tracing"}) {
        if (beforeBench.empty()) {
            print(screen, parse(spawnCapture({self, "--screen", screen, secs}), screen));
            continue;
        }
        // This build and the other alternated, `rounds` times each.
        std::vector<double> now, then;
        for (int r = 0; r < rounds; ++r) {
            const Figures app = parse(spawnCapture({self, "--screen", screen, secs}), screen);
            print((std::string(screen) + " " + std::to_string(r + 1)).c_str(), app);
            const Figures was = parse(spawnCapture({beforeBench, "--screen", screen, secs}), screen);
            print((std::string(screen) + " " + std::to_string(r + 1) + " before").c_str(), was);
            if (app.ok && was.ok) {
                now.push_back(app.cpuPer60HzFrameMs());
                then.push_back(was.cpuPer60HzFrameMs());
            }
        }
        if (!now.empty())
            std::printf("  %s: %.2f ms per 60 Hz frame (median), before %.2f ms: %.2f of it\n", screen, median(now),
                        median(then), median(then) > 0 ? median(now) / median(then) : 0.0);
    }
    return 0;
}

}  // namespace tv::bench
