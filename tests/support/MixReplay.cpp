// The desktop's mixer replaying a sequence of commands, for comparing it with
// the mixer the web edition runs (tests/web/mixer.test.mjs):
//   tolvenira_mix_replay decode FILE.ogg OUT.s16   writes the cue's 16-bit samples
//                                                  and prints "CHANNELS RATE FRAMES"
//   tolvenira_mix_replay RATE < COMMANDS > OUT.f32 mixes stereo at RATE
// The commands, one a line, are those the page hands its mixer:
//   clip NUMBER CHANNELS RATE FILE.s16 | play ID NUMBER | stop ID | stopall
//   volume V | render FRAMES   (the rendered frames go to stdout as float32)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/portable/DirectoryAssets.h"
#include "platform/portable/Mixer.h"
#include "platform/sdl/OggDecode.h"

namespace {

int decode(const std::string& in, const std::string& out) {
    const std::filesystem::path file(in);
    auto pcm = tv::sdl::decodeOgg(tv::DirectoryAssets(file.has_parent_path() ? file.parent_path().string() : std::string(".")).open(file.filename().string()));
    if (!pcm) {
        std::cerr << "cannot decode " << in << "\n";
        return 1;
    }
    std::ofstream f(out, std::ios::binary);
    f.write(reinterpret_cast<const char*>(pcm->samples.data()), std::streamsize(pcm->samples.size() * sizeof(int16_t)));
    std::cout << pcm->channels << " " << pcm->rate << " " << pcm->frames() << "\n";
    return f ? 0 : 1;
}

std::shared_ptr<tv::Pcm> readClip(int channels, int rate, const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    auto pcm = std::make_shared<tv::Pcm>();
    pcm->channels = channels;
    pcm->rate = rate;
    pcm->samples.resize(bytes.size() / sizeof(int16_t));
    std::copy(bytes.begin(), bytes.begin() + std::ptrdiff_t(pcm->samples.size() * sizeof(int16_t)),
              reinterpret_cast<char*>(pcm->samples.data()));
    return pcm;
}

int replay(int rate) {
    tv::Mixer mixer(rate, 2);
    std::map<int, std::shared_ptr<tv::Pcm>> clips;
    std::map<double, tv::Mixer::Id> playbacks;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string op;
        in >> op;
        if (op == "clip") {
            int number = 0, channels = 1, clipRate = 0;
            std::string path;
            in >> number >> channels >> clipRate >> path;
            clips[number] = readClip(channels, clipRate, path);
        } else if (op == "play") {
            double id = 0;
            int number = 0;
            in >> id >> number;
            playbacks[id] = mixer.play(clips.count(number) ? clips[number] : nullptr, "");
        } else if (op == "stop") {
            double id = 0;
            in >> id;
            if (playbacks.count(id)) mixer.stop(playbacks[id]);
        } else if (op == "stopall") {
            mixer.stopAll();
        } else if (op == "volume") {
            float v = 1;
            in >> v;
            mixer.setMasterVolume(v);
        } else if (op == "render") {
            int frames = 0;
            in >> frames;
            std::vector<float> out(size_t(frames) * 2);
            mixer.render(out.data(), frames);
            std::fwrite(out.data(), sizeof(float), out.size(), stdout);
        } else if (!op.empty()) {
            std::cerr << "unknown command: " << line << "\n";
            return 2;
        }
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "decode") return decode(argv[2], argv[3]);
    if (argc == 2) return replay(std::stoi(argv[1]));
    std::cerr << "usage: tolvenira_mix_replay decode FILE.ogg OUT.s16 | tolvenira_mix_replay RATE < COMMANDS\n";
    return 2;
}
