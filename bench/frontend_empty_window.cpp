// The floor for the start-up figure: an SDL2 program that opens a window,
// presents one frame and ends. With --startup-marks it prints the moment its
// frame was presented, as the app does. With --loop SECONDS it is the floor of
// a running front end instead: the empty window cleared and presented 60 times
// a second, then one line of figures as the screens benchmark reads them:
//   empty cpu_s=S seconds=T presents=N draw_wall_ms=W peak_mb=M
#include <SDL.h>
#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

static double cpuSeconds() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

static void loop(SDL_Renderer* r, double seconds) {
    const Uint64 hz = SDL_GetPerformanceFrequency(), start = SDL_GetPerformanceCounter();
    const double cpu0 = cpuSeconds();
    double drawWall = 0;
    long presents = 0;
    for (Uint64 next = start;; next += hz / 60) {
        for (SDL_Event e; SDL_PollEvent(&e);) {
        }
        const Uint64 t0 = SDL_GetPerformanceCounter();
        if (double(t0 - start) / double(hz) >= seconds) break;
        SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
        ++presents;
        const Uint64 t1 = SDL_GetPerformanceCounter();
        drawWall += double(t1 - t0) / double(hz);
        if (next + hz / 60 > t1) SDL_Delay(Uint32((next + hz / 60 - t1) * 1000 / hz));
    }
    const double wall = double(SDL_GetPerformanceCounter() - start) / double(hz);
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::printf("empty cpu_s=%.3f seconds=%.3f presents=%ld draw_wall_ms=%.3f peak_mb=%.1f\n", cpuSeconds() - cpu0, wall,
                presents, presents ? drawWall * 1000.0 / double(presents) : 0.0, double(ru.ru_maxrss) / 1024.0);
}

int main(int argc, char** argv) {
    bool marks = argc > 1 && std::strcmp(argv[1], "--startup-marks") == 0;
    const double loopSeconds = argc > 2 && std::strcmp(argv[1], "--loop") == 0 ? std::atof(argv[2]) : 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1000, 600,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!r) return 1;
    SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    if (loopSeconds > 0) loop(r, loopSeconds);
    if (marks) {
        timespec ts;
        clock_gettime(CLOCK_MONOTONIC, &ts);
        std::printf("mark first_frame %lld\n", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
        std::fflush(stdout);
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
