// The application host on SDL: the screen kept awake, quitting, the debug log
// on stderr, links through SDL's URL call, random numbers, and the content
// loader whose real byte counts drive the preloader.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/Host.h"

namespace tv::sdl {

// Counts the app's content as it loads. Jobs added here run a slice at a time
// on the main thread; content loaded elsewhere (the sound bank's threads) is
// reserved up front and credited as it arrives, from any thread. The loaded
// count only grows, and equals the total once everything is in memory.
class Loader {
public:
    // `bytes`: the size of what the job loads; counted as loaded when it has run.
    void add(std::string what, uint64_t bytes, std::function<void()> job);
    // Content loaded by other threads: adds to the total now...
    void reserve(uint64_t bytes) { total_.fetch_add(bytes); }
    // ...and to the loaded count as each piece is ready (thread-safe).
    void credit(uint64_t bytes) { loaded_.fetch_add(bytes); }
    // Runs jobs until `budgetUs` has passed (at least one job when any is left).
    void step(int64_t budgetUs);
    void finishAll() { step(INT64_MAX); }
    bool jobsDone() const { return next_ >= jobs_.size(); }
    bool done() const { return jobsDone() && loaded() >= total(); }
    uint64_t total() const { return total_.load(); }
    uint64_t loaded() const { return loaded_.load(); }
    size_t jobs() const { return jobs_.size(); }

private:
    struct Job {
        std::string what;
        uint64_t bytes;
        std::function<void()> fn;
    };
    std::vector<Job> jobs_;
    size_t next_ = 0;
    std::atomic<uint64_t> total_{0}, loaded_{0};
};

class SdlHost : public AppHost {
public:
    explicit SdlHost(Loader& loader) : loader_(loader) {}
    void keepAwake(bool on) override {
        if (on) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();
        awake = on;
    }
    void quit() override { quitRequested = true; }
    // Never zero, so an empty bundle still counts as fully loaded.
    uint64_t contentTotalBytes() const override { return loader_.total() ? loader_.total() : 1; }
    uint64_t contentLoadedBytes() const override {
        return loader_.total() ? std::min(loader_.loaded(), loader_.total()) : 1;
    }
    void log(const std::string& line) override;
    // The first of the user's preferred locales ("en-GB"), empty when SDL knows none.
    std::string deviceLanguage() const override;

    bool awake = false;
    bool quitRequested = false;

private:
    Loader& loader_;
};

// Opens URLs with SDL_OpenURL: the system's handler, never a shell command.
class SdlLinks : public Links {
public:
    void open(const std::string& url) override;
    std::vector<std::string> opened;
};

// Uniform draws in [0, 1) seeded from the clock.
class TimeSeededRandom : public RandomSource {
public:
    TimeSeededRandom()
        : gen_(uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count()) ^
               uint64_t(std::random_device{}())) {}
    double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }

private:
    std::mt19937_64 gen_;
};

}  // namespace tv::sdl
