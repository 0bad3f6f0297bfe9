// A recording through SDL's real capture path: the disk audio driver reads
// the "microphone" from a file holding a known sound, the grown-ups' area
// records, trims, normalises and keeps it, and the lesson item then plays it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "frontend/sdl/SdlApp.h"
#include "sdl_app_support.h"
#include "shell/LanguageChoice.h"
#include "voice/VoiceScreens.h"
#include "voice/Wav.h"
#include "voice_sound_support.h"

namespace {

TEST(SdlVoiceCapture, AKnownSoundRecordedFromTheMicrophoneIsTrimmedNormalisedAndSpokenByTheLesson) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tolvenira-capture-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "store");
    // The microphone hears 0.5 s of room, 1 s of speech, then room again: raw
    // 32-bit float mono at 48 kHz, the format the app asks the device for.
    const std::vector<float> heard = tv::testing::spokenSound(0.5, 1.0, 1.0, -22, tv::sdl::SdlMicrophone::kRate);
    {
        std::ofstream raw(dir / "mic.raw", std::ios::binary);
        raw.write(reinterpret_cast<const char*>(heard.data()), std::streamsize(heard.size() * sizeof(float)));
    }
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILEIN", (dir / "mic.raw").c_str(), 1);
    ::setenv("SDL_DISKAUDIOFILE", (dir / "speaker.raw").c_str(), 1);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);  // a driver chosen by an earlier test in this process goes
    {
        tv::sdl::AppOptions o;
        o.hidden = true;
        o.storageDir = (dir / "store").string();
        o.shareDir = dir.string();
        // Indonesian, whatever language this machine's locale names.
        std::filesystem::create_directories(dir / "store");
        std::ofstream(dir / "store" / tv::kLanguageFile) << "id";
        tv::sdl::SdlApp app(o);
        if (!app.ok()) GTEST_SKIP() << app.error();
        tv::RootTimeline& root = app.app().root();
        ASSERT_TRUE(tv::testing_sdl::framesUntilLoaded(app, 2)) << "the preloader never finished";
        root.stopAt(tv::ScreenRef::label("ruang orang tua", "daftar"));
        ASSERT_EQ(root.text("txt_bacaan1"), "ALIF");

        app.rt().pressOn(root.el("btn_rekam1"));
        ASSERT_TRUE(app.microphone().capturing()) << root.text("txt_pesandaftar");
        // The disk driver delivers the file in real time, then silence: frames
        // until the recorder has counted a little over its length ("2,6 detik dari
        // 15,0 detik"), however slowly a busy machine delivers it.
        auto counted = [&] {
            std::string shown = root.text("txt_rekamwaktu");
            std::replace(shown.begin(), shown.end(), ',', '.');
            return std::stod(shown);
        };
        for (const Uint64 end = SDL_GetTicks64() + 30000; counted() < 2.6 && SDL_GetTicks64() < end;) {
            app.frame();
            SDL_Delay(5);
        }
        ASSERT_GE(counted(), 2.6) << "the microphone delivered only " << root.text("txt_rekamwaktu") << " in 30 s";
        app.rt().pressOn(root.el("btn_berhenti"));
        EXPECT_FALSE(app.microphone().capturing());
        ASSERT_TRUE(root.el("btn_simpan")->visible) << root.text("txt_rekampesan");
        app.rt().pressOn(root.el("btn_simpan"));

        // The file beside the score files: the speech and its margins only, at the voices' level.
        std::ifstream in(dir / "store" / "suara-a.wav", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto clip = tv::voice::decodeWav(bytes);
        ASSERT_TRUE(clip) << "no recording stored";
        EXPECT_EQ(clip->rate, tv::voice::kStoreRate);
        EXPECT_NEAR(double(clip->samples.size()) / clip->rate, 1.0 + 0.23, 0.08);
        std::vector<float> kept(clip->samples.size());
        std::transform(clip->samples.begin(), clip->samples.end(), kept.begin(),
                       [](int16_t s) { return float(s) / 32767.0f; });
        EXPECT_NEAR(tv::voice::speechLevelDb(kept.data(), kept.size(), clip->rate), tv::voice::kTargetSpeechDb, 0.5);

        // The lesson, at once: "A-TA" starts with the recording.
        root.stopAt(tv::ScreenRef::label("belajar1", "ber1b"));
        app.audio().stopAll();
        app.rt().releaseOn(root.el("mc_berata1b"));
        auto sounding = app.audio().sounding();
        EXPECT_NE(std::find(sounding.begin(), sounding.end(), "rekaman:a"), sounding.end());
        EXPECT_EQ(std::find(sounding.begin(), sounding.end(), "a"), sounding.end());
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    fs::remove_all(dir);
}

}  // namespace
