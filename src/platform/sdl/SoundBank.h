// The bundle's sound cues, decoded by a few loader threads while the app
// starts. A cue asked for before its turn is decoded at once on the asking
// thread; one a loader thread is decoding is waited for, so a cue never plays
// as silence because it was early. The app's own logic never runs on these
// threads: they only turn files into samples.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/sdl/Mixer.h"

namespace tv::sdl {

class SoundBank {
public:
    // Decodes one file; null when it cannot be read (the cue then plays as silence).
    using Decoder = std::function<std::shared_ptr<const Pcm>(const std::string& path)>;

    SoundBank();  // decodes Ogg Vorbis
    explicit SoundBank(Decoder decoder);
    ~SoundBank();  // stops the loader threads after the cue each is on
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // Every *.ogg below `dir`, named by file stem (the first found wins).
    // Returns the total size in bytes of the cues added.
    uint64_t discover(const std::string& dir);
    // Adds one cue by hand (tests, or files outside the bundle).
    void add(const std::string& cue, const std::string& path, uint64_t bytes);

    // Starts `threads` loader threads (0: a few, by the machine's cores) that
    // decode every cue, largest first. `onLoaded` is called with a cue's file
    // size once its samples are ready, on whichever thread decoded it, exactly
    // once per cue.
    void start(int threads, std::function<void(uint64_t)> onLoaded);
    // Decodes whatever is left on the calling thread and waits for the rest.
    void finishAll();

    bool has(const std::string& cue) const;
    // The cue's samples: at once when ready, decoded now when no thread has
    // begun it, else after the thread decoding it is done. Null for an unknown cue.
    std::shared_ptr<const Pcm> get(const std::string& cue);
    bool ready(const std::string& cue) const;

    size_t cues() const;
    uint64_t totalBytes() const;
    uint64_t loadedBytes() const { return loaded_.load(); }
    bool done() const;
    size_t decodedHere() const { return decodedOnDemand_.load(); }  // cues decoded by get()
    size_t sampleBytes() const;  // memory held by decoded samples
    static int defaultThreads();

private:
    enum class State { Waiting, Decoding, Ready };
    struct Slot {
        std::string path;
        uint64_t bytes = 0;
        State state = State::Waiting;
        std::shared_ptr<const Pcm> pcm;
    };
    // Decodes `s` (claimed by the caller) outside the lock and publishes it.
    void decode(Slot& s, std::unique_lock<std::mutex>& lock);
    void work();

    Decoder decoder_;
    mutable std::mutex mu_;
    std::condition_variable cv_;
    std::unordered_map<std::string, Slot> slots_;
    std::vector<Slot*> order_;  // the loader threads' queue, largest first
    size_t nextInOrder_ = 0;
    size_t readyCount_ = 0;
    std::function<void(uint64_t)> onLoaded_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
    std::atomic<uint64_t> loaded_{0};
    std::atomic<size_t> decodedOnDemand_{0};
};

}  // namespace tv::sdl
