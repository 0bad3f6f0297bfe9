// Voice packs from outside: whatever a refused pack's manifest holds, the
// reason shown names it escaped and cut on a character's boundary; and a
// table of hand-made hostile packs, each refused with storage untouched.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "driver/HeadlessApp.h"
#include "engine/Utf8.h"
#include "voice/RecordingPipeline.h"
#include "voice/VoiceLibrary.h"
#include "voice/VoicePack.h"
#include "voice/Wav.h"
#include "voice_sound_support.h"

using namespace tv::voice;
namespace fs = std::filesystem;

namespace {

// Steps through the string by the length utf8Length gives for the character at i. A length of 0
// means no valid character starts there; returning at once also keeps the loop from standing
// still. An empty string passes.
bool wellFormed(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const size_t n = tv::utf8Length(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// Feeds readPack one-entry manifests whose cue is not among the known ones, then looks at the
// wording of the refusal and not just at the refusal itself.
TEST(VoicePackNames, ARefusedNameIsShownEscapedAndCutOnACharacter) {
    auto known = [](std::string_view cue) { return cue == "ta" || cue == "ba"; };
    // The cue stays a std::string throughout, so a NUL inside it reaches readPack. The declared
    // size of 4 matches the four body bytes "RIFF".
    auto manifestOf = [](const std::string& cue) { return std::string(kPackHeader) + "\n" + cue + " 4 00000000\n\nRIFF"; };
    // 38 bytes, then a three-byte character over the 40-byte mark.
    const std::string longName = std::string(38, 'x') + "\xe2\x80\xa6" + "tail";
    struct Case {
        const char* what;
        std::string cue;
        const char* shows;  // found in the reason
    };
    // The NUL case needs its explicit length of 15: built from the bare literal, the string would
    // end at the NUL and become "ta", which is a known cue.
    const Case cases[] = {
        {"NUL then a path", std::string("ta\0/../../pwned", 15), "ta\\x00/../../pwned"},
        {"terminal escape", "\x1b[31mmerah", "\\x1b[31mmerah"},
        {"bytes that are not UTF-8", "b\xff\xfe", "b\\xff\\xfe"},
        {"a character across the cut", longName, "xxxxxxxx"},
    };
    for (const Case& c : cases) {
        PackReading r = readPack(manifestOf(c.cue), known);
        EXPECT_FALSE(r.ok) << c.what;
        // For the long name this finds just the run of x's; whether the cut fell between
        // characters is settled by wellFormed below.
        EXPECT_NE(r.problem.find(c.shows), std::string::npos) << c.what << ": " << r.problem;
        EXPECT_TRUE(wellFormed(r.problem)) << c.what << ": " << r.problem;
        // Read as unsigned, bytes of 0x80 and above count as large values. With a signed char they
        // would be negative, and a valid non-ASCII character would fail the check.
        for (unsigned char ch : r.problem) EXPECT_GE(ch, 0x20) << c.what;
        // A reader that stopped at the NUL would complain about "ta", a cue that does exist, and
        // so hide what the pack really asked for.
        EXPECT_NE(r.problem, "nama bacaan tidak dikenal: ta") << c.what << ": names a real cue";
    }
}

}  // namespace

namespace {

using tv::SoundClip;

// Clamping before scaling keeps the result within -32767 to 32767, so the cast to 16 bits cannot
// overflow. A sample of 0.5 becomes 16384, and 1.5 is stored as 32767.
std::string wavOf(const std::vector<float>& x, int rate = kStoreRate) {
    SoundClip c;
    c.rate = rate;
    for (float v : x) c.samples.push_back(int16_t(std::lrint(std::clamp(v, -1.0f, 1.0f) * 32767)));
    return encodeWav(c);
}

// Low byte first, as WAV stores numbers: 0x1234 is written as 34 12. Bits above the sixteenth are
// dropped, and the string must already reach at + 1, since nothing is grown here.
void put16(std::string& w, size_t at, uint32_t v) {
    w[at] = char(v & 0xff);
    w[at + 1] = char((v >> 8) & 0xff);
}
// The low half goes first, so the four bytes also run from lowest to highest.
void put32(std::string& w, size_t at, uint32_t v) {
    put16(w, at, v & 0xffff);
    put16(w, at + 2, v >> 16);
}
// A good WAV with one header field changed.
std::string withField(const std::string& wav, size_t at, uint32_t v, int width) {
    // Works on a copy, because the same good WAV is the base for many cases.
    std::string w = wav;
    // A width of 2 writes two bytes; any other width is taken as four.
    if (width == 2) put16(w, at, v);
    else put32(w, at, v);
    return w;
}

// A float WAV (format 3) holding a NaN: audio that is not a number.
std::string floatWavWithNaN() {
    // The four zeros after RIFF hold the place of the size, which is filled in once the full
    // length is known.
    std::string w = "RIFF0000WAVEfmt ";
    // The length of 20 is given because the literal holds NUL bytes, at the first of which a plain
    // conversion would stop.
    w += std::string("\x10\0\0\0\x03\0\x01\0\xc0\x5d\0\0\0\x77\x01\0\x04\0\x20\0", 20);
    w += "data";
    std::string data(4 * 2400, '\0');
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (size_t i = 0; i < 2400; ++i) {
        // One sample in the middle is NaN and the other 2399 are a quiet sine, so a reader that
        // looks just at the start or the end would miss it.
        const float v = i == 1200 ? nan : 0.1f * std::sin(float(i) * 0.05f);
        std::memcpy(&data[4 * i], &v, 4);
    }
    std::string size(4, '\0');
    put32(size, 0, uint32_t(data.size()));
    w += size + data;
    // The RIFF size leaves out the first 8 bytes: 44 bytes of headers and 9600 of samples make
    // 9644, so 9636 is written.
    put32(w, 4, uint32_t(w.size() - 8));
    return w;
}

// Maps each path, relative to dir, to the file's whole content, so two snapshots are equal just
// when the same names hold the same bytes.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file()) {
            // Folders are entered too, so an empty folder left behind by a refused import also
            // shows as a change.
            out[fs::relative(e.path(), dir).string()] = "<folder>";
            continue;
        }
        std::ifstream in(e.path(), std::ios::binary);
        out[fs::relative(e.path(), dir).string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
}

// Hand-made hostile packs, each refused whole with a reason in printable
// words, storage byte for byte as it was and nothing written beside it.
TEST(VoicePackHostile, EveryHostilePackIsRefusedAndChangesNothing) {
    const std::string good = wavOf(tv::testing::spokenSound(0.2, 0.6, 0.2, -20, kStoreRate));
    const std::string header(kPackHeader);
    // Each entry line brings its own newline, so the one added here makes the empty line that ends
    // the manifest.
    auto manifest = [&](const std::string& lines, const std::string& body) { return header + "\n" + lines + "\n" + body; };
    // Writes name, byte count and checksum as eight hex digits; crc has room for those and the
    // closing NUL.
    auto line = [](const std::string& cue, const std::string& wav) {
        char crc[9];
        std::snprintf(crc, sizeof crc, "%08x", crc32(wav));
        return cue + " " + std::to_string(wav.size()) + " " + crc + "\n";
    };
    // Size and checksum are true to the bytes given, so packs built this way must be refused for
    // the name, the sound or a limit.
    auto one = [&](const std::string& cue, const std::string& wav) { return manifest(line(cue, wav), wav); };
    const std::string fine = writePack({{"ba", good}, {"ta", good}});
    std::string noise(20000, '\0');
    // Computed from the index, so the bytes are the same on every run and a failure can be
    // repeated.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = char((i * 2654435761u) >> 9);
    struct Case {
        const char* what;
        std::string pack;
    };
    // The numbers given to withField are byte offsets in a plain WAV header: 16 the fmt size, 20
    // the format, 22 the channels, 24 the rate, 34 the bits per sample, 40 the data size. At 8,
    // adding 1 to the number for WAVE turns its first letter into X.
    const std::vector<Case> cases = {
        // Truncations.
        {"empty", ""},
        {"the header alone, no newline", header},
        {"cut in the manifest", fine.substr(0, header.size() + 8)},
        {"no empty line after the manifest", header + "\n" + line("ba", good)},
        {"cut in the first file", fine.substr(0, fine.size() - good.size() - 100)},
        {"the last byte missing", fine.substr(0, fine.size() - 1)},
        {"one byte too many", fine + "x"},
        // Sizes.
        {"a size of 0", manifest("ba 0 00000000\n", "")},
        {"a file over 1 MiB", [&] {
             // One byte over the entry limit, with a true size and checksum, so neither of those
             // gives another reason to refuse it.
             const std::string big(kMaxPackEntryBytes + 1, 'R');
             return one("ba", big);
         }()},
        {"a size that is no number", manifest("ba 12x " + line("ba", good).substr(line("ba", good).rfind(' ') + 1), good)},
        {"a negative size", manifest("ba -5 00000000\n", good)},
        {"a size past any integer", manifest("ba 99999999999999999999999 00000000\n", good)},
        {"a whole over 64 MiB", std::string(kMaxPackBytes + 1, 'T')},
        {"a manifest line over 200 bytes", manifest(std::string(300, 'a') + " 4 00000000\n", "RIFF")},
        // Duplicates.
        {"a cue twice", manifest(line("ba", good) + line("ba", good), good + good)},
        // Names from outside.
        {"a path up and out", one("../levelsatu.txt", good)},
        {"a path up two levels", one("../../etc/passwd", good)},
        {"a path through a folder", one("ba/../ta", good)},
        {"an absolute path", one("/tmp/tolvenira-pwned", good)},
        {"a NUL in the name", one(std::string("ta\0/../../pwned", 15), good)},
        {"a name of the storage's own file", one("suara-a.wav", good)},
        {"an empty name", manifest(" " + line("x", good).substr(2), good)},
        // Checksums.
        {"a checksum that does not match", manifest("ba " + std::to_string(good.size()) + " deadbeef\n", good)},
        {"a checksum of 7 digits", manifest("ba " + std::to_string(good.size()) + " 1234567\n", good)},
        // Not WAV at all.
        {"random bytes", one("ba", noise)},
        {"text", one("ba", std::string(3000, 'k'))},
        {"a picture's header", one("ba", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(2000, '\0'))},
        // WAV headers with absurd fields.
        {"no channels", one("ba", withField(good, 22, 0, 2))},
        {"three channels", one("ba", withField(good, 22, 3, 2))},
        {"65535 channels", one("ba", withField(good, 22, 65535, 2))},
        {"a rate of 0", one("ba", withField(good, 24, 0, 4))},
        {"a rate of 7 Hz", one("ba", withField(good, 24, 7, 4))},
        {"a rate of 4 GHz", one("ba", withField(good, 24, 4000000000u, 4))},
        {"8-bit samples", one("ba", withField(good, 34, 8, 2))},
        {"not PCM", one("ba", withField(good, 20, 2, 2))},
        {"a fmt chunk of 2 bytes", one("ba", withField(good, 16, 2, 4))},
        {"a fmt chunk past the end", one("ba", withField(good, 16, 0xffffffffu, 4))},
        {"a data chunk past the end", one("ba", withField(good, 40, 0xffffffffu, 4))},
        {"a data chunk of 0", one("ba", withField(good, 40, 0, 4))},
        {"no WAVE mark", one("ba", withField(good, 8, 0x45564157u + 1, 4))},
        // The sound itself.
        {"loud: a full-scale square wave", one("ba", wavOf(tv::testing::squareWave(1000, 1.5, 1, kStoreRate)))},
        {"loud: full-scale noise", one("ba", wavOf(tv::testing::whiteNoise(1.5, 1, kStoreRate)))},
        {"silent", one("ba", wavOf(std::vector<float>(kStoreRate, 0.0f)))},
        {"too quiet", one("ba", wavOf(tv::testing::spokenSound(0.2, 0.6, 0.2, -60, kStoreRate, -90)))},
        {"too long", one("ba", wavOf(tv::testing::spokenSound(0.1, 12.6, 0.1, -20, kStoreRate)))},
        {"non-finite: a float WAV with a NaN", one("ba", floatWavWithNaN())},
    };
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("tolvenira-hostile-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder, so nothing an earlier case left can hide or cause
        // a change.
        fs::remove_all(root);
        // The store lies one level below root, and the snapshots cover root, so a file written
        // through "../" is seen as well.
        fs::create_directories(root / "store");
        tv::HeadlessOptions o;
        o.storageDir = (root / "store").string();
        tv::HeadlessApp h(o);
        VoiceLibrary lib(*h.storage, h.app().audio);
        // Something has to be stored first, or "unchanged" would hold even for an import that
        // wiped the storage. ASSERT ends the test if this fails, as the checks below rely on it.
        ASSERT_TRUE(lib.importPack(writePack({{"a", good}})).ok);  // a recording there before
        const auto before = snapshot(root);
        PackReading r = lib.importPack(c.pack);
        EXPECT_FALSE(r.ok);
        // No entries may come back either, not even the good ones read before the fault was met.
        EXPECT_TRUE(r.entries.empty());
        EXPECT_FALSE(r.problem.empty());
        EXPECT_TRUE(wellFormed(r.problem)) << r.problem;
        for (unsigned char ch : r.problem) EXPECT_GE(ch, 0x20) << r.problem;
        // Compared inside EXPECT_TRUE, so a failure prints these words and not the WAV bytes held
        // in the maps.
        EXPECT_TRUE(snapshot(root) == before) << "storage changed";
        // Most cases offer a recording for "ba", which must not appear, while the earlier "a" must
        // still be there.
        EXPECT_FALSE(lib.recorded("ba"));
        EXPECT_TRUE(lib.recorded("a"));
    }
    fs::remove_all(root);
    // This path lies outside root, so the snapshots cannot see it and it is checked by itself.
    EXPECT_FALSE(fs::exists("/tmp/tolvenira-pwned"));
    std::printf("[ figure ] %zu hostile packs refused, storage unchanged\n", cases.size());
}

}  // namespace
