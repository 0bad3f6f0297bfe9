// The bundle's sound cues. While the app starts, a few loader threads read
// every cue's file and keep only its opening (kHeadSeconds of samples) and its
// length; the rest stays compressed on disk. A cue played for the first time
// sounds at once from its opening while a loader thread decodes the whole clip
// behind the playback, well before the opening runs out. Whole clips are kept
// for their next playbacks up to a memory budget; the least recently played
// one that nothing is playing goes first. A cue asked for before the loader
// threads read it is read at once on the asking thread; one a loader thread is
// reading is waited for, so a cue never plays as silence because it was
// early. The audio callback never decodes, and the app's own logic never runs
// on these threads: they only turn files into samples.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/portable/Mixer.h"
#include "platform/portable/SoundBudget.h"
#include "platform/sdl/OggDecode.h"

namespace tv::sdl {

class SoundBank {
public:
    // Opens one file for decoding by its name in the bundle; null when it
    // cannot be read (the cue then plays as silence).
    using Opener = std::function<std::unique_ptr<SoundStream>(const std::string& name)>;

    // Each cue's opening that stays decoded.
    static constexpr double kHeadSeconds = kDesktopOpeningSeconds;
    // Whole clips kept for their next playbacks (the web keeps to the same).
    static constexpr size_t kDefaultBudget = kWholeClipBudget;

    SoundBank();  // decodes the Ogg Vorbis files of the bundle `discover` is given
    explicit SoundBank(Opener opener);
    ~SoundBank();  // stops the loader threads after the piece each is on
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // Every *.ogg of the bundle, named by file stem (the first by name wins),
    // read from `assets` from then on (it outlives the bank). Returns the total
    // size in bytes of the cues added.
    uint64_t discover(const AssetSource& assets);
    // Adds one cue by hand (tests): `name` is what the opener is handed.
    void add(const std::string& cue, const std::string& name, uint64_t bytes);

    // Starts `threads` loader threads (0: a few, by the machine's cores) that
    // read every cue's opening, largest file first. `onLoaded` is called with a
    // cue's file size once its opening is ready, on whichever thread read it,
    // exactly once per cue. One thread stays on afterwards for whole clips.
    void start(int threads, std::function<void(uint64_t)> onLoaded);
    // Reads whatever openings are left on the calling thread, waits for the
    // rest and for every whole clip under way.
    void finishAll();

    bool has(const std::string& cue) const;
    // The cue's samples to play now: the whole clip when it is kept, else its
    // opening with the rest being decoded behind it (Pcm::filled). Null for an
    // unknown cue. Never waits for decoding, except for a cue whose opening no
    // thread has read yet.
    std::shared_ptr<const Pcm> get(const std::string& cue);
    bool ready(const std::string& cue) const;  // its opening is in memory

    size_t cues() const;
    uint64_t totalBytes() const;
    uint64_t loadedBytes() const { return loaded_.load(); }
    bool done() const;  // every opening is in memory
    size_t decodedHere() const { return decodedOnDemand_.load(); }  // openings read by get()
    size_t wholeDecodes() const { return wholeDecodes_.load(); }     // whole clips decoded so far
    size_t sampleBytes() const;    // memory held by decoded samples: openings and kept clips
    size_t headBytes() const;      // of which the openings
    void setBudget(size_t bytes);  // for the kept whole clips
    size_t budget() const;
    static int defaultThreads();

private:
    enum class State { Waiting, Reading, Ready };
    struct Slot {
        std::string name;  // the file's, in the bundle
        uint64_t bytes = 0;
        State state = State::Waiting;
        std::shared_ptr<const Pcm> head;  // the opening, or the whole clip when that short
        size_t frames = 0;                // the whole clip's
        std::shared_ptr<Pcm> whole;       // kept, or being decoded; null when not held
        uint64_t lastPlayed = 0;
    };
    // Reads the opening of `s` (claimed by the caller) outside the lock.
    void readHead(Slot& s, std::unique_lock<std::mutex>& lock);
    // Decodes the rest of `s`'s whole clip behind its opening, outside the lock.
    void decodeWhole(Slot& s, std::shared_ptr<Pcm> whole, std::unique_lock<std::mutex>& lock);
    void keepWithinBudget();
    size_t keptBytes() const;
    void work(bool stays);
    std::unique_ptr<SoundStream> openFile(const std::string& name) const;

    Opener opener_;
    const AssetSource* assets_ = nullptr;
    mutable std::mutex mu_;
    std::condition_variable cv_;
    std::unordered_map<std::string, Slot> slots_;
    std::vector<Slot*> order_;  // the loader threads' queue of openings, largest first
    size_t nextInOrder_ = 0;
    size_t readyCount_ = 0;
    // Clips that play from their opening, oldest first, each with the samples to fill.
    std::deque<std::pair<Slot*, std::shared_ptr<Pcm>>> wholeQueue_;
    int wholesUnderWay_ = 0;
    size_t budget_ = kDefaultBudget;
    uint64_t plays_ = 0;
    std::function<void(uint64_t)> onLoaded_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
    std::atomic<uint64_t> loaded_{0};
    std::atomic<size_t> decodedOnDemand_{0};
    std::atomic<size_t> wholeDecodes_{0};
};

}  // namespace tv::sdl
