// The sound bank's loader threads: early cues still sound, every cue is
// decoded and counted once, and the loaded-byte count the preloader reads only
// grows and ends at the total.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "driver/HeadlessApp.h"
#include "platform/sdl/OggDecode.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SoundBank.h"

using tv::sdl::Loader;
using tv::sdl::Pcm;
using tv::sdl::SoundBank;

namespace {

// A decoder over made-up paths: "<frames>" gives a clip of that many frames
// at 22.05 kHz, "bad" fails. Paths listed in `gated` wait until opened.
struct FakeDecoder {
    std::mutex mu;
    std::condition_variable cv;
    std::map<std::string, int> calls;
    std::vector<std::string> gated;
    std::vector<std::string> entered;  // gated paths a thread is waiting in
    bool open = false;

    SoundBank::Decoder fn() {
        return [this](const std::string& path) -> std::shared_ptr<const Pcm> {
            std::unique_lock lock(mu);
            ++calls[path];
            if (std::find(gated.begin(), gated.end(), path) != gated.end()) {
                entered.push_back(path);
                cv.notify_all();
                cv.wait(lock, [&] { return open; });
            }
            if (path == "bad") return nullptr;
            return Pcm::fromFloat(std::vector<float>(size_t(std::stoi(path)), 0.25f), 1, 22050);
        };
    }
    void waitEntered(const std::string& path) {
        std::unique_lock lock(mu);
        cv.wait(lock, [&] { return std::find(entered.begin(), entered.end(), path) != entered.end(); });
    }
    void release() {
        std::lock_guard lock(mu);
        open = true;
        cv.notify_all();
    }
};

// Whether the playback reaches the device: its first non-zero sample is mixed.
// Without a device the mixer is rendered by hand. Room for a busy machine's
// audio thread; a silent cue is never heard however long it waits.
bool heard(tv::sdl::SdlAudio& audio, tv::AudioOut::PlaybackId id) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (audio.mixer().lastOnsetId() != id && std::chrono::steady_clock::now() < end) {
        if (audio.deviceOpen()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } else {
            std::vector<float> buf(512);
            audio.mixer().render(buf.data(), 256);
        }
    }
    return audio.mixer().lastOnsetId() == id;
}

struct AudioSubsystem {
    AudioSubsystem() { SDL_InitSubSystem(SDL_INIT_AUDIO); }
    ~AudioSubsystem() { SDL_QuitSubSystem(SDL_INIT_AUDIO); }
};

}  // namespace

TEST(SdlSoundBank, ACueAskedForBeforeTheLoaderReachedItStillSounds) {
    FakeDecoder dec;
    dec.gated = {"20000"};  // the loader thread's first (largest) cue holds it up
    SoundBank bank(dec.fn());
    bank.add("ambience", "20000", 1000);
    bank.add("ba", "4410", 10);
    bank.add("ta", "2205", 5);
    bank.start(1, nullptr);
    dec.waitEntered("20000");

    AudioSubsystem sub;
    tv::sdl::SdlAudio audio(bank);
    // Not yet reached by the loader: decoded on the spot and playing.
    auto id = audio.play("ba");
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(bank.ready("ba"));
    EXPECT_EQ(bank.decodedHere(), 1u);
    EXPECT_EQ(bank.get("ba")->frames(), 4410u);
    EXPECT_TRUE(heard(audio, id)) << "the early cue was silent";

    // Being decoded by the loader thread: the player waits for that cue alone.
    std::atomic<bool> returned{false};
    tv::AudioOut::PlaybackId ambId = 0;
    std::thread player([&] {
        ambId = audio.play("ambience");
        returned = true;
    });
    EXPECT_FALSE(returned.load()) << "played before its samples existed";
    dec.release();
    player.join();
    EXPECT_NE(ambId, 0u);
    EXPECT_TRUE(heard(audio, ambId));
    EXPECT_EQ(bank.get("ambience")->frames(), 20000u);
    bank.finishAll();
    EXPECT_EQ(dec.calls["20000"], 1);
    EXPECT_EQ(dec.calls["4410"], 1);
    EXPECT_EQ(audio.play("nothing"), 0u) << "an unknown cue is not a playback";
}

TEST(SdlSoundBank, LoadedBytesOnlyGrowAndEndAtTheTotalWithEveryCueDecodedOnce) {
    // Loader threads race the main thread asking for the same cues in the
    // opposite order; an unreadable cue still counts and plays as silence.
    for (int threads : {1, 3, 8}) {
        SCOPED_TRACE(::testing::Message() << threads << " threads");
        FakeDecoder dec;
        SoundBank bank(dec.fn());
        uint64_t total = 0;
        std::vector<std::string> names;
        for (int i = 0; i < 60; ++i) {
            std::string cue = "c" + std::to_string(i);
            std::string path = i == 17 ? "bad" : std::to_string(500 + 37 * i);
            bank.add(cue, path, uint64_t(100 + i));
            names.push_back(cue);
            total += uint64_t(100 + i);
        }
        Loader loader;
        bool fontLoaded = false;
        loader.add("font", 7, [&] { fontLoaded = true; });
        loader.reserve(bank.totalBytes());
        EXPECT_EQ(loader.total(), total + 7);
        std::atomic<int> credits{0};
        bank.start(threads, [&](uint64_t b) {
            loader.credit(b);
            ++credits;
        });
        std::vector<uint64_t> seen;
        for (auto it = names.rbegin(); it != names.rend(); ++it) {
            seen.push_back(loader.loaded());
            auto pcm = bank.get(*it);
            ASSERT_TRUE(pcm) << *it;
        }
        EXPECT_FALSE(loader.done()) << "the main-thread job has not run";
        loader.step(0);
        EXPECT_TRUE(fontLoaded);
        bank.finishAll();
        seen.push_back(loader.loaded());
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "the loaded count went back";
        EXPECT_LE(*std::max_element(seen.begin(), seen.end() - 1), loader.total());
        EXPECT_EQ(loader.loaded(), loader.total());
        EXPECT_TRUE(loader.done());
        EXPECT_EQ(bank.loadedBytes(), total);
        EXPECT_EQ(credits.load(), 60);
        for (auto& [path, n] : dec.calls) EXPECT_EQ(n, 1) << path << " decoded more than once";
        EXPECT_EQ(dec.calls.size(), 60u);
        EXPECT_EQ(bank.get("c17")->frames(), 0u);
        EXPECT_EQ(bank.get("c59")->frames(), size_t(500 + 37 * 59));
    }
}

TEST(SdlSoundBank, HostShowsGenuineProgress) {
    Loader loader;
    tv::sdl::SdlHost host(loader);
    EXPECT_EQ(host.contentTotalBytes(), 1u) << "an empty bundle counts as loaded";
    EXPECT_EQ(host.contentLoadedBytes(), 1u);
    loader.add("art", 30, nullptr);
    loader.reserve(70);
    EXPECT_EQ(host.contentTotalBytes(), 100u);
    EXPECT_EQ(host.contentLoadedBytes(), 0u);
    loader.credit(70);
    EXPECT_EQ(host.contentLoadedBytes(), 70u);
    EXPECT_FALSE(loader.done());
    loader.finishAll();
    EXPECT_EQ(host.contentLoadedBytes(), 100u);
    EXPECT_TRUE(loader.done());
}

TEST(SdlSoundBank, BundleCuesDecodeAtTheirOwnRateInSixteenBits) {
    std::string dir = tv::defaultAssetDir();
    SoundBank bank;
    uint64_t bytes = bank.discover(dir);
    if (bank.cues() == 0) GTEST_SKIP() << "no sounds in " << dir;
    uint64_t sum = 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.path().extension() == ".ogg") sum += e.file_size();
    EXPECT_EQ(bytes, sum);
    EXPECT_EQ(bank.totalBytes(), sum);
    bank.start(0, nullptr);
    bank.finishAll();
    EXPECT_EQ(bank.loadedBytes(), sum);
    // Every clip decodes, keeps its file's rate and is far smaller than 32-bit
    // samples at the device rate would be.
    double seconds = 0;
    size_t held = 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(dir)) {
        if (e.path().extension() != ".ogg") continue;
        auto pcm = bank.get(e.path().stem().string());
        ASSERT_TRUE(pcm);
        ASSERT_GT(pcm->frames(), 0u) << e.path();
        EXPECT_GE(pcm->rate, 8000) << e.path();
        EXPECT_LE(pcm->rate, 48000) << e.path();
        seconds += pcm->seconds(0);
        held += pcm->samples.size() * sizeof(int16_t);
    }
    EXPECT_EQ(bank.sampleBytes(), held);
    EXPECT_LT(double(held), seconds * 48000 * 4 / 2) << "samples kept larger than they need be";
    EXPECT_EQ(tv::sdl::decodeOgg(dir + "/no-such-file.ogg"), nullptr);
}
