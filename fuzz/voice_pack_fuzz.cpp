// Voice packs under a fuzzer, with a mutator that knows their shape. Any
// bytes: a refusal in printable words that keeps nothing, or entries of known,
// distinct cues whose WAV files decode, within the size limits, that write
// back into a pack reading as the same; each kept clip then goes through the
// recording's measure, as an import does.
//
// The mutator reads the input as a pack (header, manifest lines, the files by
// their sizes) and changes it as a hostile sender would: a cue name from a
// list of bad ones, a size or checksum off, an entry twice or dropped, a WAV
// header field set absurd, a file's bytes mutated or replaced by a loud,
// silent or speech-like sound, the whole cut short. Mostly it then writes
// sizes and checksums that add up again, so the checks past them are reached.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_checks.h"
#include "fuzz_sound_checks.h"
#include "voice/VoicePack.h"
#include "voice/Wav.h"

namespace {

using namespace tv;

const std::set<std::string, std::less<>> kKnown = {"a", "ba", "ta", "tsa", "jim", "kafara"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    voice::PackReading r = voice::readPack(bytes, [](std::string_view cue) { return kKnown.count(cue) != 0; });
    if (!r.ok) {
        fuzz::check(r.entries.empty(), "a refused pack kept entries", bytes);
        fuzz::check(!r.problem.empty() && fuzz::printable(r.problem), "a refusal not in printable words", bytes);
        return 0;
    }
    std::set<std::string> seen;
    for (const voice::PackEntry& e : r.entries) {
        fuzz::check(kKnown.count(e.cue) != 0, "an unknown cue accepted", bytes);
        fuzz::check(seen.insert(e.cue).second, "a cue accepted twice", bytes);
        fuzz::check(!e.wav.empty() && e.wav.size() <= voice::kMaxPackEntryBytes, "an entry out of the size limits", bytes);
    }
    voice::PackReading again = voice::readPack(voice::writePack(r.entries), [](std::string_view c) { return kKnown.count(c) != 0; });
    fuzz::check(again.ok && again.entries.size() == r.entries.size(), "an accepted pack does not write back", bytes);
    for (size_t i = 0; i < r.entries.size(); ++i) {
        fuzz::check(again.entries[i].cue == r.entries[i].cue && again.entries[i].wav == r.entries[i].wav,
                    "an entry changed writing back", bytes);
        std::optional<SoundClip> clip = voice::decodeWav(r.entries[i].wav);
        fuzz::check(clip.has_value(), "an accepted entry does not decode", bytes);
        fuzz::checkMeasure(*clip, bytes);
    }
    return 0;
}

// ------------------------------------------------------------------ the mutator

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

struct Entry {
    std::string cue, size, crc, wav;
};
struct Pack {
    std::string header = std::string(voice::kPackHeader);
    std::vector<Entry> entries;
};

// As much of a pack as the bytes hold; false when not even the header is there.
bool parse(std::string_view b, Pack& p) {
    size_t nl = b.find('\n');
    if (nl == std::string_view::npos) return false;
    p.header = std::string(b.substr(0, nl));
    size_t at = nl + 1;
    for (;;) {
        nl = b.find('\n', at);
        if (nl == std::string_view::npos) return !p.entries.empty();
        std::string_view l = b.substr(at, nl - at);
        at = nl + 1;
        if (l.empty()) break;
        const size_t s1 = l.find(' '), s2 = l.rfind(' ');
        if (s1 == std::string_view::npos || s1 == s2) return false;
        p.entries.push_back({std::string(l.substr(0, s1)), std::string(l.substr(s1 + 1, s2 - s1 - 1)),
                             std::string(l.substr(s2 + 1)), {}});
    }
    for (Entry& e : p.entries) {
        const size_t n = std::min<size_t>(std::strtoul(e.size.c_str(), nullptr, 10), b.size() - at);
        e.wav = std::string(b.substr(at, n));
        at += n;
    }
    return true;
}

std::string hex8(uint32_t v) {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", v);
    return buf;
}

void fixUp(Entry& e) {
    e.size = std::to_string(e.wav.size());
    e.crc = hex8(voice::crc32(e.wav));
}

std::string write(const Pack& p) {
    std::string out = p.header + "\n";
    for (const Entry& e : p.entries) out += e.cue + " " + e.size + " " + e.crc + "\n";
    out += "\n";
    for (const Entry& e : p.entries) out += e.wav;
    return out;
}

// A sound as a WAV: 0 speech-like, 1 full-scale square, 2 silence, 3 full-scale noise, 4 one loud click.
std::string sound(int kind, std::mt19937& gen) {
    SoundClip c;
    c.rate = voice::kStoreRate;
    const size_t n = size_t(voice::kStoreRate) * (1 + gen() % 3) / 4;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / c.rate;
        double v = 0;
        if (kind == 0) {
            double tone = 0;
            for (int k = 1; k <= 6; ++k) tone += std::sin(2 * M_PI * 180 * k * t) / k;
            v = 0.1 * (0.35 + 0.65 * std::pow(std::sin(M_PI * 4 * t), 2)) * tone;
        } else if (kind == 1) {
            v = std::fmod(t * 1000, 1.0) < 0.5 ? 1 : -1;
        } else if (kind == 3) {
            v = double(gen() % 65536) / 32768 - 1;
        } else if (kind == 4) {
            v = i == n / 2 ? 1 : 0;
        }
        c.samples.push_back(int16_t(std::lrint(std::clamp(v, -1.0, 1.0) * 32767)));
    }
    return voice::encodeWav(c);
}

// Sets a field of the WAV header to an absurd value: channels, rate, bits, format or a chunk's size.
void absurdHeader(std::string& w, std::mt19937& gen) {
    if (w.size() < 44) return;
    static const uint32_t values[] = {0, 1, 2, 3, 255, 65535, 7, 4000, 96000, 1u << 31, 0xffffffffu, 0x7fffffffu};
    static const size_t at[] = {4, 16, 20, 22, 24, 28, 32, 34, 40};  // RIFF size, fmt size, format, channels, rate, ...
    const size_t field = at[gen() % std::size(at)];
    const uint32_t v = values[gen() % std::size(values)];
    const size_t width = (field == 20 || field == 22 || field == 32 || field == 34) ? 2 : 4;
    for (size_t k = 0; k < width; ++k) w[field + k] = char((v >> (8 * k)) & 0xff);
}

const char* const kBadNames[] = {"../levelsatu.txt", "/etc/passwd", "a/../../x", "..", ".", "", "natural",
                                 "A", "ba ", "\x1b[31mba", "ta\\", "\xff\xfe", "\xe2\x80\xa6\xe2\x80", "suara-a.wav"};

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    std::mt19937 gen(seed);
    Pack p;
    if (!parse(std::string_view(reinterpret_cast<const char*>(data), size), p) || gen() % 16 == 0) {
        if (gen() % 2) return LLVMFuzzerMutate(data, size, maxSize);
        p = Pack{};
        p.entries.push_back({"a", "", "", sound(0, gen)});
    }
    bool fix = gen() % 5 != 0;
    auto any = [&]() -> Entry& { return p.entries[gen() % p.entries.size()]; };
    if (p.entries.empty()) p.entries.push_back({"ba", "", "", sound(0, gen)});
    switch (gen() % 9) {
        case 0: {  // the bytes of one file
            Entry& e = any();
            std::string w = e.wav;
            w.resize(w.size() + 64);
            w.resize(LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(w.data()), e.wav.size(), w.size()));
            e.wav = w;
            break;
        }
        case 1: absurdHeader(any().wav, gen); break;
        case 2: {  // a cue name, hostile or another's
            std::string name = gen() % 3 ? kBadNames[gen() % std::size(kBadNames)] : p.entries[gen() % p.entries.size()].cue;
            if (gen() % 4 == 0) name.insert(gen() % (name.size() + 1), 1, '\0');
            any().cue = name;
            break;
        }
        case 3: {  // a size off
            static const char* const sizes[] = {"0", "-1", "1048577", "99999999999999999999", "12x", " 1", "+5", "0x10"};
            Entry& e = any();
            e.size = gen() % 2 ? sizes[gen() % std::size(sizes)] : std::to_string(e.wav.size() + (gen() % 2 ? 1 : -1));
            fix = false;
            break;
        }
        case 4: any().crc = hex8(uint32_t(gen())), fix = false; break;
        case 5: {  // an entry twice, dropped or moved
            const size_t i = gen() % p.entries.size();
            if (gen() % 2) p.entries.push_back(p.entries[i]);
            else if (p.entries.size() > 1) p.entries.erase(p.entries.begin() + long(i));
            else std::swap(p.entries.front(), p.entries.back());
            break;
        }
        case 6: any().wav = sound(int(gen() % 5), gen); break;
        case 7: p.entries.push_back({gen() % 2 ? "jim" : "kafara", "", "", sound(int(gen() % 5), gen)}); break;
        default: p.header = gen() % 2 ? "TOLVENIRA-SUARA 2" : "TOLVENIRA-SUARA 1\r"; break;
    }
    if (fix)
        for (Entry& e : p.entries) fixUp(e);
    std::string out = write(p);
    if (gen() % 10 == 0) out.resize(gen() % (out.size() + 1));  // cut short
    if (out.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, out.data(), out.size());
    return out.size();
}
