// The sound bank: early cues still sound, a first playback starts from the
// cue's opening and runs on into the rest decoded behind it without a seam,
// whole clips are kept within a budget but never taken from a playback, every
// opening is read and counted once, and the loaded-byte count the preloader
// reads only grows and ends at the total.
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
using tv::Mixer;
using tv::Pcm;
using tv::sdl::SoundBank;
using tv::sdl::SoundStream;

namespace {

constexpr size_t kOpening = 1103;  // SoundBank::kHeadSeconds at 22.05 kHz

// Frame `i` of every made-up clip: never 0, well under the limiter's ceiling.
int16_t rampAt(size_t i) { return int16_t(100 + (i * 7) % 9000); }

// Streams over made-up paths: "<frames>" is a clip of that many frames at
// 22.05 kHz, "<declared>/<has>" one whose file ends early, "bad" fails to
// open. Paths in `gatedOpen` wait in opening until released; with `gatedAt`
// set, every stream waits before reading past that frame until released.
struct FakeFiles {
    std::mutex mu;
    std::condition_variable cv;
    std::map<std::string, int> opens;
    std::vector<std::string> gatedOpen;
    std::vector<std::string> entered;  // gated paths a thread is waiting in
    size_t gatedAt = SIZE_MAX;
    bool released = false;

    struct Stream : SoundStream {
        FakeFiles* files;
        size_t has, at = 0;
        size_t read(int16_t* out, size_t max) override {
            size_t n = std::min(max, has - at);
            if (at >= files->gatedAt) {
                std::unique_lock lock(files->mu);
                files->cv.wait(lock, [&] { return files->released; });
            } else {
                n = std::min(n, files->gatedAt - at);
            }
            for (size_t i = 0; i < n; ++i) out[i] = rampAt(at + i);
            at += n;
            return n;
        }
    };

    SoundBank::Opener fn() {
        return [this](const std::string& path) -> std::unique_ptr<SoundStream> {
            std::unique_lock lock(mu);
            ++opens[path];
            if (std::find(gatedOpen.begin(), gatedOpen.end(), path) != gatedOpen.end()) {
                entered.push_back(path);
                cv.notify_all();
                cv.wait(lock, [&] { return released; });
            }
            if (path == "bad") return nullptr;
            auto s = std::make_unique<Stream>();
            s->files = this;
            s->rate = 22050;
            size_t slash = path.find('/');
            s->frames = size_t(std::stoul(path.substr(0, slash)));
            s->has = slash == std::string::npos ? s->frames : size_t(std::stoul(path.substr(slash + 1)));
            return s;
        };
    }
    void waitEntered(const std::string& path) {
        std::unique_lock lock(mu);
        cv.wait(lock, [&] { return std::find(entered.begin(), entered.end(), path) != entered.end(); });
    }
    void release() {
        std::lock_guard lock(mu);
        released = true;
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

// A mixer at the made-up clips' own rate, mono: samples pass through as they are.
std::vector<int16_t> renderSamples(Mixer& m, int frames) {
    std::vector<float> out(size_t(frames), 0.0f);
    m.render(out.data(), frames);
    std::vector<int16_t> s;
    for (float v : out) s.push_back(int16_t(std::lrint(v * Pcm::kScale)));
    return s;
}

void waitFilled(const Pcm& p, size_t frames = SIZE_MAX) {
    frames = std::min(frames, p.frames());
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (p.filled() < frames && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace

TEST(SdlSoundBank, ACueAskedForBeforeTheLoaderReachedItStillSounds) {
    FakeFiles files;
    files.gatedOpen = {"20000"};  // the loader thread's first (largest) cue holds it up
    SoundBank bank(files.fn());
    bank.add("ambience", "20000", 1000);
    bank.add("ba", "2206", 10);
    bank.add("ta", "1103", 5);
    bank.start(1, nullptr);
    files.waitEntered("20000");

    AudioSubsystem sub;
    tv::sdl::SdlAudio audio(bank);
    // Not yet reached by the loader: read on the spot and playing.
    auto id = audio.play("ba");
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(bank.ready("ba"));
    EXPECT_EQ(bank.decodedHere(), 1u);
    EXPECT_EQ(bank.get("ba")->frames(), 2206u);
    EXPECT_TRUE(heard(audio, id)) << "the early cue was silent";

    // Being read by the loader thread: the player waits for that cue alone.
    std::atomic<bool> returned{false};
    tv::AudioOut::PlaybackId ambId = 0;
    std::thread player([&] {
        ambId = audio.play("ambience");
        returned = true;
    });
    EXPECT_FALSE(returned.load()) << "played before its samples existed";
    files.release();
    player.join();
    EXPECT_NE(ambId, 0u);
    EXPECT_TRUE(heard(audio, ambId));
    EXPECT_EQ(bank.get("ambience")->frames(), 20000u);
    bank.finishAll();
    EXPECT_EQ(files.opens["20000"], 2) << "its opening, then the whole clip once";
    EXPECT_EQ(files.opens["2206"], 1) << "a clip twice its opening is kept whole from the start";
    EXPECT_EQ(audio.play("nothing"), 0u) << "an unknown cue is not a playback";
}

TEST(SdlSoundBank, AFirstPlaybackRunsFromTheOpeningIntoTheRestWithoutASeam) {
    // The loader thread is held after the opening, so the playback catches up
    // with the decoding: it waits there and goes on with the very next sample.
    FakeFiles files;
    files.gatedAt = kOpening + 1000;
    SoundBank bank(files.fn());
    bank.add("word", "30000", 100);
    bank.add("short", "30000/9000", 100);
    bank.start(2, nullptr);
    bank.finishAll();
    ASSERT_EQ(bank.wholeDecodes(), 0u) << "nothing decoded whole before it is played";
    for (const char* cue : {"word", "short"}) {
        SCOPED_TRACE(cue);
        const size_t has = std::string(cue) == "word" ? 30000 : 9000;
        Mixer mixer(22050, 1);
        auto pcm = bank.get(cue);
        ASSERT_EQ(pcm->frames(), 30000u) << "the declared length";
        EXPECT_GE(pcm->filled(), kOpening) << "the opening is ready at once";
        Mixer::Id id = mixer.play(pcm, cue);
        std::vector<int16_t> heardSamples;
        if (!files.released) {
            waitFilled(*pcm, kOpening + 1000);
            heardSamples = renderSamples(mixer, 4000);
            EXPECT_TRUE(mixer.takeFinished().empty()) << "ended where decoding had got to";
            EXPECT_EQ(pcm->filled(), kOpening + 1000);
            for (size_t i = kOpening + 1000; i < 4000; ++i) ASSERT_EQ(heardSamples[i], 0) << "played samples not decoded";
            heardSamples.resize(kOpening + 1000);
            files.release();
        }
        waitFilled(*pcm);
        std::vector<int16_t> rest = renderSamples(mixer, 40000);
        heardSamples.insert(heardSamples.end(), rest.begin(), rest.end());
        EXPECT_EQ(mixer.takeFinished(), std::vector<Mixer::Id>{id});
        for (size_t i = 0; i < 30000; ++i)
            ASSERT_EQ(heardSamples[i], i < has ? rampAt(i) : 0) << "frame " << i;
        EXPECT_EQ(bank.get(cue), pcm) << "kept for the next playback";
    }
    EXPECT_EQ(bank.wholeDecodes(), 2u);
}

TEST(SdlSoundBank, WholeClipsStayWithinTheBudgetButNeverLeaveAPlayback) {
    FakeFiles files;
    SoundBank bank(files.fn());
    const size_t clipBytes = 30000 * sizeof(int16_t);
    for (int i = 0; i < 12; ++i) bank.add("c" + std::to_string(i), "30000", 100);
    bank.setBudget(3 * clipBytes);
    bank.start(2, nullptr);
    bank.finishAll();
    const size_t heads = bank.headBytes();
    EXPECT_EQ(heads, 12 * kOpening * sizeof(int16_t));

    Mixer mixer(22050, 1);
    auto held = bank.get("c0");
    mixer.play(held, "c0");  // sounds throughout
    for (int round = 0; round < 2; ++round)
        for (int i = 1; i < 12; ++i) {
            auto pcm = bank.get("c" + std::to_string(i));
            bank.finishAll();
            EXPECT_EQ(pcm->filled(), pcm->frames());
            EXPECT_LE(bank.sampleBytes() - heads, 3 * clipBytes) << "over the budget";
        }
    EXPECT_EQ(bank.get("c0"), held) << "a sounding clip was let go";
    const size_t decodes = bank.wholeDecodes();
    EXPECT_EQ(decodes, 1u + 2 * 11) << "every clip let go is decoded again when played again";
    bank.get("c11");
    EXPECT_EQ(bank.wholeDecodes(), decodes) << "a kept clip is not decoded again";
    std::vector<int16_t> out = renderSamples(mixer, 40000);
    EXPECT_EQ(out[100], rampAt(100));
    EXPECT_EQ(out[29999], rampAt(29999)) << "the sounding clip played to its end";
    held.reset();
    mixer.takeFinished();
    bank.setBudget(clipBytes);
    EXPECT_LE(bank.sampleBytes() - heads, clipBytes);
}

TEST(SdlSoundBank, LoadedBytesOnlyGrowAndEndAtTheTotalWithEveryOpeningReadOnce) {
    // Loader threads race the main thread asking for the same cues in the
    // opposite order; an unreadable cue still counts and plays as silence.
    for (int threads : {1, 3, 8}) {
        SCOPED_TRACE(::testing::Message() << threads << " threads");
        FakeFiles files;
        SoundBank bank(files.fn());
        uint64_t total = 0;
        std::vector<std::string> names;
        for (int i = 0; i < 60; ++i) {
            std::string cue = "c" + std::to_string(i);
            std::string path = i == 17 ? "bad" : std::to_string(500 + 27 * i);  // each kept whole at once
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
        for (auto& [path, n] : files.opens) EXPECT_EQ(n, 1) << path << " read more than once";
        EXPECT_EQ(files.opens.size(), 60u);
        EXPECT_EQ(bank.get("c17")->frames(), 0u);
        EXPECT_EQ(bank.get("c59")->frames(), size_t(500 + 27 * 59));
        EXPECT_EQ(bank.wholeDecodes(), 0u);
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

TEST(SdlSoundBank, BundleCuesPlayWholeAtTheirOwnRateInSixteenBits) {
    std::string dir = tv::defaultAssetDir();
    const std::shared_ptr<const tv::AssetSource> bundle = tv::defaultAssets();
    SoundBank bank;
    uint64_t bytes = bank.discover(*bundle);
    if (bank.cues() == 0) GTEST_SKIP() << "no sounds in " << dir;
    uint64_t sum = 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.path().extension() == ".ogg") sum += e.file_size();
    EXPECT_EQ(bytes, sum);
    EXPECT_EQ(bank.totalBytes(), sum);
    bank.start(0, nullptr);
    bank.finishAll();
    EXPECT_EQ(bank.loadedBytes(), sum);
    // Every clip, played, is the file's whole sound at the file's rate; what
    // stays decoded is the openings and the budget, a fraction of it all.
    double seconds = 0;
    size_t all = 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(dir)) {
        if (e.path().extension() != ".ogg") continue;
        auto pcm = bank.get(e.path().stem().string());
        bank.finishAll();
        auto whole = tv::sdl::decodeOgg(bundle->open(std::filesystem::relative(e.path(), dir).generic_string()));
        ASSERT_TRUE(pcm && whole) << e.path();
        ASSERT_GT(pcm->frames(), 0u) << e.path();
        EXPECT_EQ(pcm->rate, whole->rate) << e.path();
        EXPECT_EQ(pcm->channels, whole->channels) << e.path();
        EXPECT_TRUE(pcm->samples == whole->samples) << e.path() << " plays other samples than its file holds";
        EXPECT_GE(pcm->rate, 8000) << e.path();
        EXPECT_LE(pcm->rate, 48000) << e.path();
        seconds += pcm->seconds(0);
        all += pcm->samples.size() * sizeof(int16_t);
    }
    bank.setBudget(bank.budget());  // the last clip is no longer played
    EXPECT_LE(bank.sampleBytes(), bank.headBytes() + bank.budget()) << "more than the openings and the budget";
    EXPECT_LT(bank.headBytes(), all / 5);
    EXPECT_LT(double(all), seconds * 48000 * 4 / 2) << "samples kept larger than they need be";
    EXPECT_EQ(tv::sdl::decodeOgg(bundle->open("sounds/no-such-file.ogg")), nullptr);
}
