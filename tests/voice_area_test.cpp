// The grown-ups' area on the headless app: reached only by holding the
// about screen's plaque, a take recorded from the microphone is kept and
// the lesson plays it at once, back to the built-in voice, and voice packs
// travel between apps while a bad pack changes nothing, and a change the
// storage refuses after it was taken is undone on screen and in the lesson.
#include "content/Texts.h"
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "app_fixture.h"
#include "content/LessonContent.h"
#include "content/QuizContent.h"
#include "voice/VoiceScreens.h"
#include "voice/Wav.h"
#include "voice_sound_support.h"

namespace tv::testing {
namespace {

struct VoiceArea : AppTest {
    std::string store, share;
    Storage* storageInUse = nullptr;  // none: the app's own directory
    void SetUp() override {
        auto tmp = std::filesystem::temp_directory_path();
        store = (tmp / ("tolvenira-voice-" + std::to_string(::getpid()))).string();
        share = store + "-share";
        std::filesystem::remove_all(store);
        std::filesystem::remove_all(share);
        std::filesystem::create_directories(share);
        fresh();
    }
    void TearDown() override {
        AppTest::TearDown();
        h.reset();
        std::filesystem::remove_all(store);
        std::filesystem::remove_all(share);
    }
    void fresh() {
        h.reset();
        HeadlessOptions o;
        o.storageDir = store;
        o.shareDir = share;
        o.storage = storageInUse;
        boot(o);
        run("press btn_tentang\nwait 1000");
        ASSERT_EQ(root().scene().name, "tentang pembuat");
    }
    void open() {
        run("press btn_papantentang\nwait 3100");
        ASSERT_EQ(root().label(), "ringkasan");
    }
    std::string file(const std::string& cue) {
        auto bytes = h->storage->read(voice::VoiceLibrary::fileName(cue));
        return bytes ? *bytes : "";
    }
    // Records the first row of the stage 1 letter page ("a") from a known sound.
    void recordAlif(double levelDb) {
        h->microphone.feed(spokenSound(0.6, 0.8, 0.6, levelDb), 48000);
        run("press btn_grup1");
        ASSERT_EQ(root().label(), "daftar");
        ASSERT_EQ(root().text("txt_bacaan1"), "ALIF");
        run("press btn_rekam1\nwait 2200\npress btn_berhenti");
    }
    // What the stage-1 lesson's "A-TA" starts with.
    std::vector<std::string> lessonSays() {
        root().stopAt(ScreenRef::label("belajar1", "ber1b"));
        h->audio->stopAll();
        run("release mc_berata1b");
        return h->audio->sounding();
    }
};

TEST_F(VoiceArea, OnlyAThreeSecondHoldOnThePlaqueOpensTheAreaAndItsBackButtonLeadsHome) {
    // A tap, a hold let go too soon, and a finger that slides off do nothing.
    run("press btn_papantentang\nrelease btn_papantentang\nwait 4000");
    EXPECT_EQ(root().scene().name, "tentang pembuat");
    run("press btn_papantentang\nwait 2900\nrelease btn_papantentang\nwait 1000");
    EXPECT_EQ(root().scene().name, "tentang pembuat");
    run("press btn_papantentang\nwait 500\nup 20 20\nwait 3000");
    EXPECT_EQ(root().scene().name, "tentang pembuat");
    // The about screen still works as before.
    ASSERT_TRUE(el("btn_kembalitentang"));
    open();
    EXPECT_TRUE(h->audio->sounding().empty()) << "the ambience stops: the area is for recording";
    run("press btn_kembaliortu\nwait 100");
    EXPECT_EQ(root().label(), "awal");
    EXPECT_EQ(sounding("natural"), 1);
}

TEST_F(VoiceArea, TheInstallButtonPromptsWhereTheBrowserCanAndSaysHowElsewhere) {
    using Offer = AppHost::InstallOffer;
    struct Case {
        Offer offer;
        const char* says;  // the key of the line the area shows
        int prompts;       // the browser's prompts asked for
    };
    const Case cases[] = {
        {Offer::Prompt, "install.prompted", 1},
        {Offer::Manual, "install.manual", 0},
        {Offer::Installed, "install.installed", 0},
        {Offer::None, "install.program", 0},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        h->host.offer = c.offer;
        h->host.installsAsked = 0;
        run("press btn_pasang");
        EXPECT_EQ(text("txt_pesanortu"), tr(c.says));
        EXPECT_NE(text("txt_pesanortu"), c.says) << "a line of the text table";
        EXPECT_EQ(h->host.installsAsked, c.prompts);
        EXPECT_EQ(root().label(), "ringkasan") << "the area stays";
    }
}

TEST_F(VoiceArea, AKeptTakeIsStoredTrimmedAndTheLessonPlaysItAtOnce) {
    open();
    recordAlif(-20);
    ASSERT_TRUE(el("btn_simpan")->visible) << root().text("txt_rekampesan");
    run("press btn_dengar");
    EXPECT_EQ(sounding("pratinjau"), 1);
    run("press btn_simpan");
    auto clip = voice::decodeWav(file("a"));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->rate, voice::kStoreRate);
    EXPECT_NEAR(double(clip->samples.size()) / clip->rate, 0.8 + 0.23, 0.06);
    EXPECT_EQ(root().text("txt_status1"), "Suara Anda");
    EXPECT_TRUE(el("btn_bawaan1")->visible);
    run("press btn_putar1");
    EXPECT_EQ(sounding("rekaman:a"), 1);

    // The lesson, without a restart: "A-TA" says the recording, then the built-in "ta".
    root().stopAt(ScreenRef::label("belajar1", "ber1b"));
    h->audio->stopAll();
    run("release mc_berata1b");
    EXPECT_EQ(sounding("rekaman:a"), 1);
    EXPECT_EQ(sounding("a"), 0);
    run("wait 650");
    EXPECT_EQ(sounding("ta"), 1);

    // A restart finds it in storage.
    fresh();
    h->audio->stopAll();
    root().stopAt(ScreenRef::label("belajar1", "ber1b"));
    run("release mc_berata1b");
    EXPECT_EQ(sounding("rekaman:a"), 1);

    // Back to the built-in voice.
    run("wait 1000");
    root().stopAt(ScreenRef::label("menu awal", "awal"));
    run("press btn_tentang\nwait 1000");
    open();
    run("press btn_grup1\npress btn_bawaan1");
    EXPECT_FALSE(h->storage->exists(voice::VoiceLibrary::fileName("a")));
    EXPECT_EQ(root().text("txt_status1"), "Suara bawaan");
    run("press btn_putar1");
    EXPECT_EQ(sounding("a"), 1);
}

TEST_F(VoiceArea, RefusedTakesSayWhyAndKeepNothing) {
    open();
    recordAlif(-38);
    EXPECT_TRUE(el("btn_ulangi")->visible);
    EXPECT_FALSE(el("btn_simpan")->visible);
    EXPECT_EQ(root().text("txt_rekampesan"), voice::verdictMessage(voice::Verdict::TooQuiet));
    run("press btn_batal");
    EXPECT_FALSE(el("bg_panelrekam")->visible);
    EXPECT_FALSE(h->storage->exists(voice::VoiceLibrary::fileName("a")));
    // No microphone: a plain message, no recorder.
    h->microphone.setPresent(false);
    run("press btn_rekam2");
    EXPECT_FALSE(el("bg_panelrekam")->visible);
    EXPECT_NE(root().text("txt_pesandaftar").find("Mikrofon"), std::string::npos);
}

TEST_F(VoiceArea, APackCarriesTheVoiceToAnotherAppAndABadPackChangesNothing) {
    open();
    recordAlif(-20);
    run("press btn_simpan\npress btn_kembalidaftar\npress btn_eksporsuara");
    const std::string packPath = share + "/" + std::string(voice::kPackFileName);
    ASSERT_TRUE(std::filesystem::exists(packPath)) << root().text("txt_pesanortu");
    std::string pack = [&] {
        std::string where, bytes;
        h->share->load(std::string(voice::kPackFileName), voice::kMaxPackBytes, bytes, where);
        return bytes;
    }();
    const std::string alif = file("a");

    // Another device: nothing recorded, then the pack.
    std::filesystem::remove_all(store);
    fresh();
    open();
    EXPECT_FALSE(h->storage->exists(voice::VoiceLibrary::fileName("a")));
    run("press btn_imporsuara");
    EXPECT_EQ(file("a"), alif) << root().text("txt_pesanortu");
    EXPECT_TRUE(h->app().audio.usesRecording("a"));

    // Bad packs: an unknown cue, a file that is no sound, each beside a good one.
    auto withEntries = [&](std::vector<voice::PackEntry> extra) {
        std::vector<voice::PackEntry> e = {{"ba", alif}};
        e.insert(e.end(), extra.begin(), extra.end());
        return voice::writePack(e);
    };
    struct Case {
        const char* what;
        std::string pack;
    };
    const Case cases[] = {
        {"unknown cue name", withEntries({{"../levelsatu.txt", alif}})},
        {"not a cue one records", withEntries({{"natural", alif}})},
        {"a file that does not decode", withEntries({{"ta", "RIFF....WAVEjunkjunkjunk"}})},
        {"cut short", pack.substr(0, pack.size() - 10)},
    };
    for (const Case& c : cases) {
        std::ofstream(packPath, std::ios::binary | std::ios::trunc) << c.pack;
        run("press btn_imporsuara");
        EXPECT_NE(root().text("txt_pesanortu").find("ditolak"), std::string::npos) << c.what;
        EXPECT_FALSE(h->storage->exists(voice::VoiceLibrary::fileName("ba"))) << c.what;
        EXPECT_FALSE(h->storage->exists(voice::VoiceLibrary::fileName("ta"))) << c.what;
        EXPECT_FALSE(h->app().audio.usesRecording("ba")) << c.what;
        EXPECT_EQ(file("a"), alif) << c.what;
        EXPECT_TRUE(h->storage->exists("levelsatu.txt")) << c.what;
    }
    // All back to the built-in voice takes two presses.
    run("press btn_semuabawaan");
    EXPECT_TRUE(h->storage->exists(voice::VoiceLibrary::fileName("a")));
    run("press btn_semuabawaan");
    EXPECT_FALSE(h->storage->exists(voice::VoiceLibrary::fileName("a")));
    EXPECT_FALSE(h->app().audio.usesRecording("a"));
}

// A shared pack goes through the measure a recording gets: loud, silent and
// unreadable clips are refused by name and reason, the rest come in at the
// voices' level, and the grown-up reads which were refused and why.
TEST_F(VoiceArea, AnImportedClipIsMeasuredLikeARecording) {
    auto wavOf = [](const std::vector<float>& x) {
        SoundClip c;
        c.rate = voice::kStoreRate;
        for (float v : x) c.samples.push_back(int16_t(std::lrint(std::clamp(v, -1.0f, 1.0f) * 32767)));
        return voice::encodeWav(c);
    };
    const std::string quiet = wavOf(spokenSound(0.3, 1.0, 0.3, -28, voice::kStoreRate));
    const std::string pack = voice::writePack({
        {"a", wavOf(squareWave(1000, 1.5, 1, voice::kStoreRate))},
        {"ba", wavOf(std::vector<float>(voice::kStoreRate, 0.0f))},
        {"ta", quiet},
        {"tsa", wavOf(whiteNoise(1.5, 1, voice::kStoreRate))},
    });
    std::ofstream(share + "/" + std::string(voice::kPackFileName), std::ios::binary) << pack;
    open();
    run("press btn_imporsuara");
    const std::string said = root().text("txt_pesanortu");
    EXPECT_NE(said.find("Paket dipakai: 1 rekaman"), std::string::npos) << said;
    for (const char* refused : {"a (terlalu keras, suaranya pecah)", "ba (tidak terdengar suara)",
                                "tsa (terlalu keras, suaranya pecah)"})
        EXPECT_NE(said.find(refused), std::string::npos) << refused << " in: " << said;
    for (const char* cue : {"a", "ba", "tsa"}) {
        EXPECT_FALSE(h->storage->exists(voice::VoiceLibrary::fileName(cue))) << cue;
        EXPECT_FALSE(h->app().audio.usesRecording(cue)) << cue;
    }
    // The quiet one is brought to the voices' level, as a take would be.
    auto kept = voice::decodeWav(file("ta"));
    ASSERT_TRUE(kept);
    std::vector<float> x;
    for (int16_t v : kept->samples) x.push_back(float(v) / 32768.0f);
    EXPECT_NEAR(voice::speechLevelDb(x.data(), x.size(), kept->rate), voice::kTargetSpeechDb, 1.0);
    EXPECT_TRUE(h->app().audio.usesRecording("ta"));

    // A pack of nothing but refused clips changes nothing and says so.
    std::ofstream(share + "/" + std::string(voice::kPackFileName), std::ios::binary | std::ios::trunc)
        << voice::writePack({{"ba", wavOf(squareWave(3000, 1, 1, voice::kStoreRate))}});
    run("press btn_imporsuara");
    EXPECT_NE(text("txt_pesanortu").find("tidak ada yang berubah"), std::string::npos) << text("txt_pesanortu");
    EXPECT_NE(text("txt_pesanortu").find("ba (terlalu keras"), std::string::npos) << text("txt_pesanortu");
    EXPECT_FALSE(h->storage->exists(voice::VoiceLibrary::fileName("ba")));
}

// A recording that cannot be read is no built-in voice: its row says "?", the
// app logs it once, and "Semua suara bawaan" removes it after its second press.
TEST_F(VoiceArea, AnUnreadableRecordingShowsAsUnknownAndAllBackToBuiltInRemovesIt) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string noise(4000, '\0');
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = char((i * 2654435761u) >> 13);
    const Case cases[] = {{"random bytes", noise}, {"larger than any recording", std::string(2 << 20, 'R')}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::create_directories(store);
        std::ofstream(store + "/suara-a.wav", std::ios::binary | std::ios::trunc) << c.bytes;
        fresh();
        size_t lines = 0;
        for (const std::string& l : h->host.lines) lines += l.find("suara-a.wav") != std::string::npos ? 1 : 0;
        EXPECT_EQ(lines, 1u) << "one log line names the file";
        open();
        run("press btn_grup1");
        EXPECT_EQ(text("txt_bacaan1"), "ALIF");
        EXPECT_EQ(text("txt_status1"), "?");
        EXPECT_TRUE(el("btn_bawaan1")->visible) << "it can be taken away";
        EXPECT_FALSE(h->app().audio.usesRecording("a"));
        run("press btn_kembalidaftar\npress btn_semuabawaan");
        EXPECT_TRUE(std::filesystem::exists(store + "/suara-a.wav")) << "not before the second press";
        run("press btn_semuabawaan");
        EXPECT_FALSE(std::filesystem::exists(store + "/suara-a.wav"));
        EXPECT_NE(text("txt_pesanortu").find("1 rekaman dihapus"), std::string::npos) << text("txt_pesanortu");
    }
}

// Storage that takes every change at once and is told later that the ones
// still waiting failed, as a browser's database answers: each file goes back
// to what it held before them, and the listener hears of each.
struct LateStorage : Storage {
    explicit LateStorage(Storage& real) : real_(real) {}
    bool exists(const std::string& n) const override { return real_.exists(n); }
    std::optional<std::string> read(const std::string& n) const override { return real_.read(n); }
    bool write(const std::string& n, const std::string& c) override {
        wait(n, false);
        return real_.write(n, c);
    }
    bool remove(const std::string& n) override {
        wait(n, true);
        return real_.remove(n);
    }
    std::string describe() const override { return "a storage that answers late"; }
    void settle() { waiting_.clear(); }
    void refuseWaiting(const std::string& reason) {
        auto waiting = std::move(waiting_);
        waiting_.clear();
        for (auto& [name, w] : waiting) {
            if (w.before) real_.write(name, *w.before);
            else real_.remove(name);
            refusedLater({name, w.removal, reason});
        }
    }

private:
    struct Waiting {
        std::optional<std::string> before;
        bool removal = false;
    };
    void wait(const std::string& n, bool removal) {
        auto [it, first] = waiting_.try_emplace(n);
        if (first && real_.exists(n)) it->second.before = real_.read(n);
        it->second.removal = removal;
    }
    Storage& real_;
    std::map<std::string, Waiting> waiting_;
};

struct LateRefusals : VoiceArea {
    std::unique_ptr<DirectoryStorage> disk;
    std::unique_ptr<LateStorage> late;
    void SetUp() override {
        VoiceArea::SetUp();
        disk = std::make_unique<DirectoryStorage>(store);
        late = std::make_unique<LateStorage>(*disk);
        storageInUse = late.get();
        fresh();
        late->settle();
        open();
        run("press btn_grup1");
    }
    // Records and keeps the letter page's first row ("a"): `speech` s of voice.
    void keepAlif(double speech) {
        h->microphone.feed(spokenSound(0.6, speech, 0.6, -20), 48000);
        run("press btn_rekam1\nwait 3000\npress btn_berhenti\npress btn_simpan");
        ASSERT_EQ(text("txt_status1"), "Suara Anda") << text("txt_pesandaftar");
    }
    std::vector<std::string> logSince(size_t n) { return {h->host.lines.begin() + long(n), h->host.lines.end()}; }
};

TEST_F(LateRefusals, AChangeTheStorageRefusesLaterIsUndoneOnScreenAndInTheLesson) {
    // A new take refused: the row, the message and the lesson go back to the built-in voice.
    keepAlif(0.8);
    size_t logged = h->host.lines.size();
    late->refuseWaiting("QuotaExceededError");
    EXPECT_EQ(text("txt_status1"), "Suara bawaan");
    EXPECT_FALSE(el("btn_bawaan1")->visible);
    EXPECT_EQ(text("txt_pesandaftar"), "Rekaman tidak bisa disimpan.");
    EXPECT_EQ(logSince(logged), std::vector<std::string>{
        "cannot keep suara-a.wav in a storage that answers late (QuotaExceededError); a now plays the built-in voice"});
    EXPECT_FALSE(h->storage->exists(voice::VoiceLibrary::fileName("a")));
    EXPECT_EQ(text("txt_kemajuan").rfind("Tahap 1: 0 dari ", 0), 0u) << text("txt_kemajuan");
    run("press btn_putar1");
    EXPECT_EQ(sounding("a"), 1);

    // A second take refused: the first one, which the storage holds, plays again.
    keepAlif(0.8);
    late->settle();
    const std::string first = file("a");
    const int64_t firstUs = h->audio->durationUs("rekaman:a");
    keepAlif(1.6);
    ASSERT_GT(h->audio->durationUs("rekaman:a"), firstUs + 500000);
    logged = h->host.lines.size();
    late->refuseWaiting("AbortError");
    EXPECT_EQ(text("txt_status1"), "Suara Anda");
    EXPECT_EQ(text("txt_pesandaftar"), "Rekaman tidak bisa disimpan.");
    EXPECT_EQ(file("a"), first);
    EXPECT_EQ(h->audio->durationUs("rekaman:a"), firstUs);
    ASSERT_EQ(logSince(logged).size(), 1u);
    EXPECT_NE(logSince(logged)[0].find("the recording kept before"), std::string::npos) << logSince(logged)[0];

    // Back to the built-in voice refused: the recording is still there, and plays.
    run("press btn_bawaan1");
    EXPECT_EQ(text("txt_status1"), "Suara bawaan");
    late->refuseWaiting("AbortError");
    EXPECT_EQ(text("txt_status1"), "Suara Anda");
    EXPECT_EQ(text("txt_pesandaftar"), "Rekaman tidak bisa dihapus.");
    EXPECT_EQ(file("a"), first);
    run("press btn_putar1");
    EXPECT_EQ(sounding("rekaman:a"), 1);
}

TEST_F(LateRefusals, ARefusalThatArrivesInTheLessonTakesTheRecordingOutAtOnceAndTheAreaSaysSoNextTime) {
    keepAlif(0.8);
    run("press btn_kembalidaftar\npress btn_kembaliortu\nwait 100");
    auto says = lessonSays();
    EXPECT_NE(std::find(says.begin(), says.end(), "rekaman:a"), says.end());
    late->refuseWaiting("QuotaExceededError");
    run("wait 1000");
    says = lessonSays();
    EXPECT_NE(std::find(says.begin(), says.end(), "a"), says.end());
    EXPECT_EQ(std::find(says.begin(), says.end(), "rekaman:a"), says.end());
    // A score file's refusal is none of the area's business: no line, no message.
    const size_t logged = h->host.lines.size();
    late->write("levelsatu.txt", "5");
    late->refuseWaiting("QuotaExceededError");
    EXPECT_EQ(h->host.lines.size(), logged);
    run("wait 1000");
    root().stopAt(ScreenRef::label("menu awal", "awal"));
    run("press btn_tentang\nwait 1000");
    open();
    EXPECT_EQ(text("txt_pesanortu"), "Rekaman tidak bisa disimpan.");
    EXPECT_EQ(text("txt_jumlahortu").rfind("Sudah direkam 0 dari ", 0), 0u) << text("txt_jumlahortu");
}

TEST(VoiceCues, EveryStageTheQuizzesAndTheSafariSignsListTheCuesTheyPlay) {
    const auto& groups = voice::cueGroups();
    ASSERT_EQ(groups.size(), 8u);
    // Every cue a lesson item speaks is on a page of its stage.
    for (const LessonItemDef& it : lessonItems()) {
        const int stage = it.page[3] - '0';
        const auto& cues = groups[size_t(stage - 1)].cues;
        for (std::string_view cue : {it.cue1, it.cue2}) {
            if (!cue.empty()) {
                EXPECT_NE(std::find(cues.begin(), cues.end(), cue), cues.end()) << it.handler << " " << cue;
            }
        }
    }
    // Every spoken quiz prompt is in the quiz group.
    const auto& quiz = groups[6].cues;
    ASSERT_EQ(groups[6].title, "Kuis");
    for (const quiz::LetterQuestion& q : quiz::level1())
        EXPECT_NE(std::find(quiz.begin(), quiz.end(), q.promptCue), quiz.end()) << q.promptCue;
    for (int level : {2, 4})
        for (const quiz::WordQuestion& q : quiz::wordLevel(level))
            EXPECT_NE(std::find(quiz.begin(), quiz.end(), q.promptCue), quiz.end()) << q.promptCue;
    EXPECT_EQ(groups[7].cues.size(), 28u) << "the letter drive's 29 signs speak 28 letters";
    for (const voice::CueSection& s : voice::cueSections()) {
        EXPECT_LE(s.rows.size(), voice::kRowsPerSection);
        EXPECT_FALSE(s.rows.empty());
        for (const voice::CueRow& r : s.rows) EXPECT_FALSE(r.arabic.empty()) << r.cue;
    }
    EXPECT_FALSE(voice::recordable("natural"));
    EXPECT_FALSE(voice::recordable("tring"));
}

}  // namespace
}  // namespace tv::testing

namespace tv::testing {
namespace {

// Storage that refuses one write, the Nth from now, as a disk that fills up would.
struct FullDisk : Storage {
    explicit FullDisk(Storage& real) : real_(real) {}
    bool exists(const std::string& n) const override { return real_.exists(n); }
    std::optional<std::string> read(const std::string& n) const override { return real_.read(n); }
    FileState readPieces(const std::string& n, const std::function<bool(std::string_view)>& piece) const override {
        return real_.readPieces(n, piece);
    }
    bool write(const std::string& n, const std::string& c) override {
        return --writesLeft != 0 && real_.write(n, c);
    }
    bool remove(const std::string& n) override { return real_.remove(n); }
    std::string describe() const override { return "full disk"; }
    int writesLeft = 1000;

private:
    Storage& real_;
};

TEST(VoiceLibraryImport, APackWhoseFilesCannotAllBeWrittenPutsBackWhatItReplaced) {
    HeadlessApp h;
    FullDisk disk(*h.storage);
    voice::VoiceLibrary lib(disk, h.app().audio);
    // Two voices, as the pipeline leaves them (an import keeps such clips as they are).
    auto take = [](double seconds) { return voice::processRecording(spokenSound(0.3, seconds, 0.3, -20), 48000).clip; };
    const SoundClip old = take(0.6), fresh = take(1.0);
    ASSERT_TRUE(lib.keep("a", old));
    const std::string before = *h.storage->read(voice::VoiceLibrary::fileName("a"));
    const std::string pack = voice::writePack({{"a", voice::encodeWav(fresh)}, {"ba", voice::encodeWav(fresh)}});
    disk.writesLeft = 2;  // "a" is written, "ba" fails
    voice::PackReading r = lib.importPack(pack);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.problem.find("ba"), std::string::npos) << r.problem;
    EXPECT_EQ(*h.storage->read(voice::VoiceLibrary::fileName("a")), before);
    EXPECT_FALSE(h.storage->exists(voice::VoiceLibrary::fileName("ba")));
    EXPECT_FALSE(lib.recorded("ba"));
    // With room on the disk the same pack goes in whole.
    disk.writesLeft = 1000;
    ASSERT_TRUE(lib.importPack(pack).ok);
    EXPECT_EQ(*h.storage->read(voice::VoiceLibrary::fileName("ba")), voice::encodeWav(fresh));
    EXPECT_TRUE(lib.recorded("ba"));
}

// A put-back restores what was there byte for byte, a file the app could not
// read (too large for a recording, or no WAV) included.
TEST(VoiceLibraryImport, APutBackRestoresFilesTheAppCouldNotRead) {
    std::string noise(3000, '\0');
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = char((i * 2654435761u) >> 11);
    struct Case {
        const char* what;
        std::string before;
    };
    const Case cases[] = {{"2 MiB, over the read limit", std::string(2 << 20, 'Z')}, {"random bytes", noise}};
    const SoundClip fresh = voice::processRecording(spokenSound(0.3, 0.8, 0.3, -20), 48000).clip;
    const std::string pack = voice::writePack({{"a", voice::encodeWav(fresh)}, {"ba", voice::encodeWav(fresh)}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessApp h;
        FullDisk disk(*h.storage);
        voice::VoiceLibrary lib(disk, h.app().audio);
        ASSERT_TRUE(h.storage->write(voice::VoiceLibrary::fileName("a"), c.before));
        disk.writesLeft = 2;  // "a" is written, "ba" fails
        voice::PackReading r = lib.importPack(pack);
        EXPECT_FALSE(r.ok);
        std::string after;
        EXPECT_EQ(h.storage->readPieces(voice::VoiceLibrary::fileName("a"), [&](std::string_view p) {
            after.append(p);
            return true;
        }), FileState::Read);
        EXPECT_EQ(after.size(), c.before.size());
        EXPECT_TRUE(after == c.before) << "the file the pack replaced is back as it was";
        EXPECT_FALSE(h.storage->exists(voice::VoiceLibrary::fileName("ba")));
    }
}

}  // namespace
}  // namespace tv::testing
