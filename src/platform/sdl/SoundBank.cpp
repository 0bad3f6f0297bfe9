/*
 * Turns Ogg files into samples in two stages: readHead decodes a cue's opening, and decodeWhole
 * later fills a full-length buffer behind a playback. Cues are registered through discover or add,
 * then start launches threads that run work, while get hands out samples and queues whole decodes.
 * One mutex guards the slots, queues and counters, and both decoding methods release it while they
 * read files. A single condition variable announces finished openings, finished clips, queued work
 * and shutdown, so a waiter has to recheck its own condition.
 */
#include "platform/sdl/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace tv::sdl {

SoundBank::SoundBank() = default;

SoundBank::SoundBank(Opener opener) : opener_(std::move(opener)) {}

SoundBank::~SoundBank() {
    {
        // Set under the lock so that a thread between testing its wait condition and going to
        // sleep cannot miss the change.
        std::lock_guard lock(mu_);
        stopping_ = true;
    }
    cv_.notify_all();
    // The threads use the slots and this object, so they must end before the members go. A thread
    // finishes the opening or clip it has in hand before it sees the flag.
    for (std::thread& t : threads_) t.join();
}

uint64_t SoundBank::discover(const AssetSource& assets) {
    {
        std::lock_guard lock(mu_);
        if (!threads_.empty()) return 0;
        assets_ = &assets;
    }
    uint64_t bytes = 0;
    // The list is sorted by name: the same cue wins on every run.
    for (const AssetEntry& e : assets.list()) {
        const std::string& n = e.name;
        // The length test comes first because size() - 4 would wrap around on a shorter name.
        if (n.size() < 4 || n.compare(n.size() - 4, 4, ".ogg") != 0) continue;
        const size_t slash = n.rfind('/');
        // "sfx/tick.ogg" gives "tick.ogg", then "tick". The suffix holds no slash, so at least
        // four characters are left to cut; a bare ".ogg" ends up empty and is skipped.
        std::string stem = n.substr(slash == std::string::npos ? 0 : slash + 1);
        stem.resize(stem.size() - 4);
        // has and add each take mu_ themselves, so the lock must not be held here.
        if (stem.empty() || has(stem)) continue;
        add(stem, n, e.bytes);
        bytes += e.bytes;
    }
    return bytes;
}

std::unique_ptr<SoundStream> SoundBank::openFile(const std::string& name) const {
    // Called with mu_ released and from several threads at once, so an opener must stand
    // concurrent calls.
    if (opener_) return opener_(name);
    return assets_ ? openOgg(assets_->open(name)) : nullptr;
}

void SoundBank::add(const std::string& cue, const std::string& name, uint64_t bytes) {
    std::lock_guard lock(mu_);
    if (!threads_.empty() || slots_.count(cue)) return;  // the set is fixed once loading began
    // Pointers to map elements survive rehashing, which lets order_ and wholeQueue_ hold Slot
    // pointers.
    Slot& s = slots_[cue];
    s.name = name;
    s.bytes = bytes;
}

int SoundBank::defaultThreads() {
    // May report 0 when the count is unknown: 0 or 1 gives 1 thread, 4 gives 3, 16 gives 4.
    unsigned n = std::thread::hardware_concurrency();
    // Leave a core to the main thread and the audio callback.
    return int(std::clamp(n > 1 ? n - 1 : 1u, 1u, 4u));
}

void SoundBank::start(int threads, std::function<void(uint64_t)> onLoaded) {
    std::lock_guard lock(mu_);
    if (!threads_.empty()) return;
    onLoaded_ = std::move(onLoaded);
    order_.clear();
    for (auto& [cue, s] : slots_) order_.push_back(&s);
    // Largest first: the threads end together.
    std::sort(order_.begin(), order_.end(), [](const Slot* a, const Slot* b) {
        // The name breaks ties, since the map's own order is unspecified.
        return a->bytes != b->bytes ? a->bytes > b->bytes : a->name < b->name;
    });
    nextInOrder_ = 0;
    if (threads <= 0) threads = defaultThreads();
    if (order_.empty()) return;
    threads = std::min<int>(threads, int(order_.size()));
    // The lock is still held, so new threads wait in work until the setup is complete. Thread 0 is
    // the one that stays for whole clips.
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this, i] { work(i == 0); });
}

// Called with the lock held and `s` Waiting; returns with the lock held again. Setting Reading
// before unlocking is what claims the slot, so no second thread reads the same opening.
void SoundBank::readHead(Slot& s, std::unique_lock<std::mutex>& lock) {
    s.state = State::Reading;
    const std::string name = s.name;
    lock.unlock();
    auto head = std::make_shared<Pcm>();
    size_t frames = 0;
    if (std::unique_ptr<SoundStream> in = openFile(name)) {
        head->channels = in->channels;
        head->rate = in->rate;
        const size_t opening = size_t(std::ceil(double(in->rate) * kHeadSeconds));
        // A clip little longer than its opening, or of unknown length, is kept whole.
        const bool whole = in->frames == 0 || in->frames <= opening * 2;
        const size_t have = readFrames(*in, head->samples, whole ? 0 : opening);
        head->samples.shrink_to_fit();
        // A file that ends before its declared length is as long as its samples.
        frames = whole || have < opening ? have : in->frames;
    }
    // A cue that fails still becomes Ready with 0 frames and is counted; otherwise get and
    // finishAll would wait for it forever.
    if (head->samples.empty()) std::fprintf(stderr, "cannot decode %s\n", name.c_str());  // plays as silence
    lock.lock();
    s.head = std::move(head);
    s.frames = frames;
    s.state = State::Ready;
    ++readyCount_;
    loaded_.fetch_add(s.bytes);
    // Copied under the lock but called outside it, so the callback can query the bank without
    // deadlocking.
    auto notify = onLoaded_;
    uint64_t bytes = s.bytes;
    lock.unlock();
    if (notify) notify(bytes);
    cv_.notify_all();
    lock.lock();
}

void SoundBank::decodeWhole(Slot& s, std::shared_ptr<Pcm> whole, std::unique_lock<std::mutex>& lock) {
    // Counted before unlocking: the clip has already left the queue, and finishAll would otherwise
    // take it for finished.
    ++wholesUnderWay_;
    const std::string name = s.name;
    lock.unlock();
    const size_t ch = size_t(whole->channels), frames = whole->frames();
    size_t have = whole->filled();
    if (std::unique_ptr<SoundStream> in = openFile(name)) {
        // The opening is decoded again and dropped: playback has it already.
        std::vector<int16_t> skip;
        const size_t skipped = have ? readFrames(*in, skip, have) : 0;
        // The rest in pieces of about 45 ms, each handed to the mixer as it is done.
        constexpr size_t kPiece = 1024;
        // If fewer frames could be skipped than the opening holds, the stream is not at the right
        // place, and further samples would land at the wrong offset.
        const bool inStep = skipped == have;
        while (inStep && have < frames) {
            // Offsets are in samples, not frames: in stereo, frame 2048 starts at sample 4096.
            size_t got = in->read(whole->samples.data() + have * ch, std::min(kPiece, frames - have));
            if (got == 0) break;
            have += got;
            whole->setFilled(have);
        }
    }
    if (have < frames) std::fprintf(stderr, "%s ends early: the rest plays as silence\n", name.c_str());
    whole->setFilled(frames);  // samples not decoded stay 0
    lock.lock();
    --wholesUnderWay_;
    wholeDecodes_.fetch_add(1);
    cv_.notify_all();
}

void SoundBank::work(bool stays) {
    std::unique_lock lock(mu_);
    while (!stopping_) {
        // A clip that already plays comes before any opening.
        if (!wholeQueue_.empty()) {
            auto [slot, whole] = std::move(wholeQueue_.front());
            wholeQueue_.pop_front();
            // The lock is released during the decode, so the loop starts over and looks at the
            // queues afresh.
            decodeWhole(*slot, std::move(whole), lock);
            continue;
        }
        while (nextInOrder_ < order_.size() && order_[nextInOrder_]->state != State::Waiting) ++nextInOrder_;
        if (nextInOrder_ < order_.size()) {
            readHead(*order_[nextInOrder_++], lock);
            continue;
        }
        // Finished threads stay in threads_ until the destructor joins them, so discover, add and
        // start keep refusing.
        if (!stays) return;
        cv_.wait(lock, [&] { return stopping_ || !wholeQueue_.empty(); });
    }
}

void SoundBank::finishAll() {
    std::unique_lock lock(mu_);
    // The calling thread shares the work. The loop relies on the set of cues staying fixed while
    // readHead releases the lock.
    for (auto& [cue, s] : slots_)
        if (s.state == State::Waiting) readHead(s, lock);
    while (!wholeQueue_.empty()) {
        auto [slot, whole] = std::move(wholeQueue_.front());
        wholeQueue_.pop_front();
        decodeWhole(*slot, std::move(whole), lock);
    }
    // Covers openings and clips that other threads had already claimed.
    cv_.wait(lock, [&] { return readyCount_ == slots_.size() && wholesUnderWay_ == 0; });
}

bool SoundBank::has(const std::string& cue) const {
    std::lock_guard lock(mu_);
    return slots_.count(cue) != 0;
}

bool SoundBank::ready(const std::string& cue) const {
    std::lock_guard lock(mu_);
    auto it = slots_.find(cue);
    return it != slots_.end() && it->second.state == State::Ready;
}

std::shared_ptr<const Pcm> SoundBank::get(const std::string& cue) {
    std::unique_lock lock(mu_);
    auto it = slots_.find(cue);
    if (it == slots_.end()) return nullptr;
    Slot& s = it->second;
    if (s.state == State::Waiting) {
        decodedOnDemand_.fetch_add(1);
        readHead(s, lock);
    }
    // Returns at once if the opening was read just above; otherwise another thread is reading it.
    cv_.wait(lock, [&] { return s.state == State::Ready; });
    // A running number rather than a time: a higher value means played more recently.
    s.lastPlayed = ++plays_;
    if (s.frames <= s.head->frames()) return s.head;
    // A clip still being decoded is shared too, so a second playback starts no second decode.
    if (s.whole) return s.whole;
    // The whole clip: its opening now, the rest from a loader thread.
    auto whole = std::make_shared<Pcm>();
    whole->channels = s.head->channels;
    whole->rate = s.head->rate;
    // resize zero-fills, so frames not yet decoded are silence.
    whole->samples.resize(s.frames * size_t(s.head->channels));
    std::copy(s.head->samples.begin(), s.head->samples.end(), whole->samples.begin());
    whole->setFilled(s.head->frames());
    // Stored before the budget check so that its bytes count; the local pointer makes the use
    // count 2, which marks it as in use.
    s.whole = whole;
    keepWithinBudget();
    if (threads_.empty()) {
        decodeWhole(s, whole, lock);  // no loader threads: decoded here
    } else {
        wholeQueue_.emplace_back(&s, whole);
        cv_.notify_all();
    }
    return whole;
}

// The caller holds mu_. Clips still being decoded count at full size.
size_t SoundBank::keptBytes() const {
    size_t b = 0;
    for (auto& [cue, s] : slots_)
        if (s.whole) b += s.whole->samples.capacity() * sizeof(int16_t);
    return b;
}

void SoundBank::keepWithinBudget() {
    // Over the budget, the least recently played clips that no playback and no
    // loader thread holds are let go; their next playbacks decode them again.
    std::vector<Slot*> slots;
    std::vector<KeptClip> kept;
    for (auto& [cue, s] : slots_) {
        if (!s.whole) continue;
        slots.push_back(&s);
        // Same index as in `slots`, which is how the result maps back. A use count above 1 means
        // someone besides the slot holds the clip.
        kept.push_back({s.whole->samples.capacity() * sizeof(int16_t), s.lastPlayed, s.whole.use_count() > 1});
    }
    for (size_t i : clipsToLetGo(kept, budget_)) slots[i]->whole.reset();
}

void SoundBank::setBudget(size_t bytes) {
    std::lock_guard lock(mu_);
    budget_ = bytes;
    keepWithinBudget();
}

size_t SoundBank::budget() const {
    std::lock_guard lock(mu_);
    return budget_;
}

size_t SoundBank::cues() const {
    std::lock_guard lock(mu_);
    return slots_.size();
}

uint64_t SoundBank::totalBytes() const {
    std::lock_guard lock(mu_);
    uint64_t t = 0;
    for (auto& [cue, s] : slots_) t += s.bytes;
    return t;
}

bool SoundBank::done() const {
    std::lock_guard lock(mu_);
    // Counts undecodable cues as ready and says nothing about whole clips.
    return readyCount_ == slots_.size();
}

size_t SoundBank::headBytes() const {
    std::lock_guard lock(mu_);
    size_t b = 0;
    for (auto& [cue, s] : slots_)
        if (s.head) b += s.head->samples.capacity() * sizeof(int16_t);
    return b;
}

size_t SoundBank::sampleBytes() const {
    // headBytes locks mu_ itself, so it has to run before the lock is taken here.
    size_t heads = headBytes();
    std::lock_guard lock(mu_);
    return heads + keptBytes();
}

}  // namespace tv::sdl
