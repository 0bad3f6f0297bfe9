/*
 * Runs queued loading jobs in time slices, logs to stderr, opens links and reports the device's
 * language through SDL. Loader::add() queues a job with its byte weight, and step() runs jobs in
 * that order while counting the bytes done.
 */
#include "platform/sdl/SdlHost.h"

#include <cstdio>

namespace tv::sdl {

void Loader::add(std::string what, uint64_t bytes, std::function<void()> job) {
    jobs_.push_back({std::move(what), bytes, std::move(job)});
    total_ += bytes;
}

// Time is checked after each job, so a call runs at least one if any is left, and may overrun: a
// budget of 5000 with jobs of 3000 microseconds runs two.
void Loader::step(int64_t budgetUs) {
    auto start = std::chrono::steady_clock::now();
    while (next_ < jobs_.size()) {
        Job& j = jobs_[next_++];
        if (j.fn) j.fn();
        // Dropping the function frees whatever it captured, though the job stays in the list.
        j.fn = nullptr;
        loaded_ += j.bytes;
        auto spent = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        if (spent.count() >= budgetUs) break;
    }
}

void SdlHost::log(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

void SdlLinks::open(const std::string& url) {
    // The app hands over only addresses that pass linkRefusal (shell/LinkCheck.h).
    opened.push_back(url);
    if (SDL_OpenURL(url.c_str()) != 0) std::fprintf(stderr, "cannot open %s: %s\n", url.c_str(), SDL_GetError());
}

std::string SdlHost::deviceLanguage() const {
    std::string tag;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // The C and POSIX locales name no language.
        const std::string language = locales[0].language ? locales[0].language : "";
        if (!language.empty() && language != "C" && language != "POSIX") {
            tag = language;
            // "en" with country "US" gives "en-US"; without a country the tag is just "en".
            if (locales[0].country) tag += std::string("-") + locales[0].country;
        }
        SDL_free(locales);
    }
    return tag;
}

}  // namespace tv::sdl
