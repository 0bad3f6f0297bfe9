#include "platform/sdl/SoundBank.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/sdl/OggDecode.h"

namespace tv::sdl {

SoundBank::SoundBank() : SoundBank(Decoder(&decodeOgg)) {}

SoundBank::SoundBank(Decoder decoder) : decoder_(std::move(decoder)) {}

SoundBank::~SoundBank() {
    {
        std::lock_guard lock(mu_);
        stopping_ = true;
    }
    cv_.notify_all();
    for (std::thread& t : threads_) t.join();
}

uint64_t SoundBank::discover(const std::string& dir) {
    uint64_t bytes = 0;
    std::error_code ec;
    if (dir.empty() || !std::filesystem::is_directory(dir, ec)) return 0;
    std::vector<std::filesystem::path> found;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".ogg") found.push_back(it->path());
    }
    std::sort(found.begin(), found.end());  // the same cue wins on every run
    for (const auto& p : found) {
        std::string stem = p.stem().string();
        if (has(stem)) continue;
        uint64_t size = std::filesystem::file_size(p, ec);
        if (ec) size = 0;
        add(stem, p.string(), size);
        bytes += size;
    }
    return bytes;
}

void SoundBank::add(const std::string& cue, const std::string& path, uint64_t bytes) {
    std::lock_guard lock(mu_);
    if (!threads_.empty() || slots_.count(cue)) return;  // the set is fixed once loading began
    Slot& s = slots_[cue];
    s.path = path;
    s.bytes = bytes;
}

int SoundBank::defaultThreads() {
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
    // Largest first: the long ambience loops start early and the threads end together.
    std::sort(order_.begin(), order_.end(), [](const Slot* a, const Slot* b) {
        return a->bytes != b->bytes ? a->bytes > b->bytes : a->path < b->path;
    });
    nextInOrder_ = 0;
    if (threads <= 0) threads = defaultThreads();
    if (order_.empty()) return;
    threads = std::min<int>(threads, int(order_.size()));
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

void SoundBank::decode(Slot& s, std::unique_lock<std::mutex>& lock) {
    s.state = State::Decoding;
    const std::string path = s.path;
    lock.unlock();
    std::shared_ptr<const Pcm> pcm = decoder_ ? decoder_(path) : nullptr;
    if (!pcm) {
        std::fprintf(stderr, "cannot decode %s\n", path.c_str());
        pcm = std::make_shared<Pcm>();  // an unreadable cue plays as silence
    }
    lock.lock();
    s.pcm = std::move(pcm);
    s.state = State::Ready;
    ++readyCount_;
    loaded_.fetch_add(s.bytes);
    auto notify = onLoaded_;
    uint64_t bytes = s.bytes;
    lock.unlock();
    if (notify) notify(bytes);
    cv_.notify_all();
    lock.lock();
}

void SoundBank::work() {
    std::unique_lock lock(mu_);
    while (!stopping_) {
        while (nextInOrder_ < order_.size() && order_[nextInOrder_]->state != State::Waiting) ++nextInOrder_;
        if (nextInOrder_ >= order_.size()) return;
        decode(*order_[nextInOrder_++], lock);
    }
}

void SoundBank::finishAll() {
    std::unique_lock lock(mu_);
    for (auto& [cue, s] : slots_)
        if (s.state == State::Waiting) decode(s, lock);
    cv_.wait(lock, [&] { return readyCount_ == slots_.size(); });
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
        decode(s, lock);
    }
    cv_.wait(lock, [&] { return s.state == State::Ready; });
    return s.pcm;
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
    return readyCount_ == slots_.size();
}

size_t SoundBank::sampleBytes() const {
    std::lock_guard lock(mu_);
    size_t b = 0;
    for (auto& [cue, s] : slots_)
        if (s.pcm) b += s.pcm->samples.capacity() * sizeof(int16_t);
    return b;
}

}  // namespace tv::sdl
