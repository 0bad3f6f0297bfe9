// The floor for the start-up figure: an SDL2 program that opens a window,
// presents one frame and ends. With --startup-marks it prints the moment its
// frame was presented, as the app does.
#include <SDL.h>
#include <time.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    bool marks = argc > 1 && std::strcmp(argv[1], "--startup-marks") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1000, 600,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!r) return 1;
    SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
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
