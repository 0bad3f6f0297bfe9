// Speaks a line of espeak-ng phonemes as the espeak-ng command says it with
// the same voice, speed, pitch, amplitude and word gap, and gives chosen
// consonants the colour of pharyngealisation, the "heavy" sound of the
// emphatic letters: the line is said a second time by a variant of the voice
// whose second formant lies lower and whose first lies higher, and over the
// span of each chosen consonant and the sound after it the output crossfades
// into that second reading. The two readings have the same phonemes, pitch
// and timing, so they line up sample for sample.
//
//   tolvenira_emphatic_speech DATA_DIR VOICE DARK_VOICE SPEED PITCH AMPLITUDE GAP OUT.wav PHONEMES NAME...
//
// DATA_DIR is the folder that holds espeak-ng-data (with DARK_VOICE's
// variant in it), NAME the espeak-ng names of the consonants to darken (for
// example dH, t[). Writes a mono 16-bit WAV file.
#include <espeak-ng/speak_lib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

struct Phoneme {
    char name[8] = {};
    int32_t sample = 0;  // where it begins in the output
};

struct Reading {
    int32_t rate = 0;
    std::vector<int16_t> pcm;
    std::vector<Phoneme> phonemes;
};

Reading* g_reading = nullptr;

int collect(short* wav, int n, espeak_EVENT* e) {
    if (wav && n > 0) g_reading->pcm.insert(g_reading->pcm.end(), wav, wav + n);
    for (; e && e->type != espeakEVENT_LIST_TERMINATED; ++e) {
        if (e->type != espeakEVENT_PHONEME) continue;
        Phoneme p;
        std::memcpy(p.name, e->id.string, sizeof p.name);
        p.sample = e->sample;
        g_reading->phonemes.push_back(p);
    }
    return 0;
}

std::string nameOf(const Phoneme& p) { return std::string(p.name, strnlen(p.name, sizeof p.name)); }

// One reading, in this process.
struct Settings {
    const char* data;
    int speed, pitch, amplitude, gap;
    std::string phonemes;
};

bool sayHere(const Settings& how, const char* voice, Reading& out) {
    const char* data = how.data;
    out.rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, data, espeakINITIALIZE_PHONEME_EVENTS);
    if (out.rate <= 0) {
        std::fprintf(stderr, "tolvenira_emphatic_speech: no espeak-ng data in %s\n", data);
        return false;
    }
    espeak_SetSynthCallback(collect);
    if (espeak_SetVoiceByName(voice) != EE_OK) {
        std::fprintf(stderr, "tolvenira_emphatic_speech: no voice %s\n", voice);
        return false;
    }
    espeak_SetParameter(espeakRATE, how.speed, 0);
    espeak_SetParameter(espeakPITCH, how.pitch, 0);
    espeak_SetParameter(espeakVOLUME, how.amplitude, 0);
    espeak_SetParameter(espeakWORDGAP, how.gap, 0);
    const std::string text = "[[" + how.phonemes + "]]";
    g_reading = &out;
    const espeak_ERROR err = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                          espeakCHARS_AUTO | espeakPHONEMES | espeakENDPAUSE, nullptr, nullptr);
    espeak_Synchronize();
    g_reading = nullptr;
    return err == EE_OK && !out.pcm.empty();
}

bool writeAll(int fd, const void* p, size_t n) {
    for (auto* c = static_cast<const char*>(p); n > 0;) {
        ssize_t k = ::write(fd, c, n);
        if (k <= 0) return false;
        c += k;
        n -= size_t(k);
    }
    return true;
}

bool readAll(int fd, void* p, size_t n) {
    for (auto* c = static_cast<char*>(p); n > 0;) {
        ssize_t k = ::read(fd, c, n);
        if (k <= 0) return false;
        c += k;
        n -= size_t(k);
    }
    return true;
}

// One reading, in a child process: a synthesiser that has spoken keeps some
// state that shifts its next reading by a few samples, and espeak-ng cannot
// be started twice in one process. The child sends the reading back through
// a pipe.
bool say(const Settings& how, const char* voice, Reading& out) {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        ::close(fds[0]);
        Reading r;
        if (!sayHere(how, voice, r)) ::_exit(1);
        const uint32_t n = uint32_t(r.pcm.size()), m = uint32_t(r.phonemes.size());
        const bool ok = writeAll(fds[1], &r.rate, sizeof r.rate) && writeAll(fds[1], &n, sizeof n) &&
                        writeAll(fds[1], r.pcm.data(), n * sizeof(int16_t)) && writeAll(fds[1], &m, sizeof m) &&
                        writeAll(fds[1], r.phonemes.data(), m * sizeof(Phoneme));
        ::_exit(ok ? 0 : 1);
    }
    ::close(fds[1]);
    uint32_t n = 0, m = 0;
    bool ok = readAll(fds[0], &out.rate, sizeof out.rate) && readAll(fds[0], &n, sizeof n);
    if (ok) {
        out.pcm.resize(n);
        ok = readAll(fds[0], out.pcm.data(), n * sizeof(int16_t)) && readAll(fds[0], &m, sizeof m);
    }
    if (ok) {
        out.phonemes.resize(m);
        ok = readAll(fds[0], out.phonemes.data(), m * sizeof(Phoneme));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0 && !out.pcm.empty();
}

// The share of the darker reading at each sample: 1 from the start of each
// chosen consonant to the end of the sound after it (a run of chosen
// consonants counts as one), with raised-cosine ramps before and after.
std::vector<float> darkShare(const Reading& r, const std::set<std::string>& names) {
    std::vector<float> w(r.pcm.size(), 0.f);
    const long size = long(w.size()), rampIn = r.rate * 20 / 1000, rampOut = r.rate * 30 / 1000;
    const auto& ph = r.phonemes;
    for (size_t i = 0; i < ph.size(); ++i) {
        if (!names.count(nameOf(ph[i]))) continue;
        size_t j = i;
        while (j + 1 < ph.size() && names.count(nameOf(ph[j + 1]))) ++j;
        const long from = ph[i].sample;
        const long to = j + 2 < ph.size() ? long(ph[j + 2].sample) : size;
        for (long s = std::max(0L, from - rampIn); s < std::min(size, to + rampOut); ++s) {
            float v = 1.f;
            if (s < from) v = 0.5f - 0.5f * std::cos(float(M_PI) * float(s - (from - rampIn)) / float(rampIn));
            if (s >= to) v = 0.5f + 0.5f * std::cos(float(M_PI) * float(s - to) / float(rampOut));
            w[size_t(s)] = std::max(w[size_t(s)], v);
        }
        i = j;
    }
    return w;
}

bool writeWav(const char* path, const std::vector<int16_t>& pcm, int rate) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    auto u32 = [&](uint32_t v) {
        const unsigned char b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        std::fwrite(b, 1, 4, f);
    };
    auto u16 = [&](uint32_t v) {
        const unsigned char b[2] = {uint8_t(v), uint8_t(v >> 8)};
        std::fwrite(b, 1, 2, f);
    };
    const uint32_t bytes = uint32_t(pcm.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);  // PCM, mono, 16 bits
    u16(1);
    u16(1);
    u32(uint32_t(rate));
    u32(uint32_t(rate) * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    for (int16_t s : pcm) u16(uint16_t(s));
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 11) {
        std::fprintf(stderr, "usage: tolvenira_emphatic_speech DATA_DIR VOICE DARK_VOICE SPEED PITCH AMPLITUDE GAP "
                             "OUT.wav PHONEMES NAME...\n");
        return 2;
    }
    const Settings how{argv[1], std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7]), argv[9]};
    const std::set<std::string> names(argv + 10, argv + argc);
    Reading plain, dark;
    if (!say(how, argv[2], plain) || !say(how, argv[3], dark)) return 1;
    if (dark.pcm.size() != plain.pcm.size()) {
        std::fprintf(stderr, "tolvenira_emphatic_speech: the two readings differ in length (%zu, %zu samples)\n",
                     plain.pcm.size(), dark.pcm.size());
        return 1;
    }
    const std::vector<float> w = darkShare(plain, names);
    std::vector<int16_t> out(plain.pcm.size());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = int16_t(std::lround((1.f - w[i]) * plain.pcm[i] + w[i] * dark.pcm[i]));
    return writeWav(argv[8], out, plain.rate) ? 0 : 1;
}
