// The asset bundle: every cue of the catalogue is there and makes a sound, the
// manifest agrees with the files, recordings override the synthetic voice, the
// voice reads every cue's text, and every picture the shell names parses.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/ArtKeys.h"
#include "content/CueCatalogue.h"
#include "driver/HeadlessApp.h"

using namespace tv;
namespace fs = std::filesystem;

namespace {

const std::string kVoices = std::string(TOLVENIRA_SOURCE_DIR) + "/tools/voices.sh";

// Paths and texts in these commands are the build's own, never outside input.
std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct Result {
    int status = -1;
    std::string out;
};

Result run(const std::string& cmd) {
    Result r;
    FILE* p = ::popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

struct Decoded {
    double seconds = 0;
    double peak = 0;  // largest absolute sample, 0..1
};

// Decodes a sound file with sox and measures it.
Decoded measure(const fs::path& file) {
    Decoded d;
    Result r = run("sox " + quote(file.string()) + " -n stat");
    std::istringstream lines(r.out);
    std::string line;
    while (std::getline(lines, line)) {
        auto value = [&] { return std::stod(line.substr(line.find(':') + 1)); };
        if (line.rfind("Length (seconds):", 0) == 0) d.seconds = value();
        if (line.rfind("Maximum amplitude:", 0) == 0) d.peak = std::max(d.peak, std::abs(value()));
        if (line.rfind("Minimum amplitude:", 0) == 0) d.peak = std::max(d.peak, std::abs(value()));
    }
    return d;
}

// Decodes every .ogg of a folder, several at a time.
std::map<std::string, Decoded> measureAll(const fs::path& dir) {
    Result r = run("cd " + quote(dir.string()) +
                   " && printf '%s\\n' *.ogg | xargs -P 8 -n 1 sh -c 'sox \"$1\" -n stat 2>&1 | sed \"s|^|$1 |\"' _");
    std::map<std::string, Decoded> out;
    std::istringstream lines(r.out);
    std::string line;
    while (std::getline(lines, line)) {
        size_t sp = line.find(".ogg ");
        if (sp == std::string::npos) continue;
        std::string name = line.substr(0, sp), rest = line.substr(sp + 5);
        Decoded& d = out[name];
        auto value = [&] { return std::stod(rest.substr(rest.find(':') + 1)); };
        if (rest.rfind("Length (seconds):", 0) == 0) d.seconds = value();
        if (rest.rfind("Maximum amplitude:", 0) == 0) d.peak = std::max(d.peak, std::abs(value()));
        if (rest.rfind("Minimum amplitude:", 0) == 0) d.peak = std::max(d.peak, std::abs(value()));
    }
    return out;
}

struct Entry {
    long long ms = -1, bytes = -1;
};

std::map<std::string, Entry> readManifest(const fs::path& file) {
    std::map<std::string, Entry> m;
    std::ifstream in(file);
    std::string name;
    Entry e;
    while (in >> name >> e.ms >> e.bytes) m[name] = e;
    return m;
}

class TempDir {
public:
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "tolvenira-assets-XXXXXX").string();
        if (char* made = ::mkdtemp(tmpl.data())) path = made;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    fs::path path;
};

// A plain tone, unlike anything the voice says: 1.5 s of 440 Hz.
void makeTone(const fs::path& wav, double seconds = 1.5) {
    ASSERT_EQ(run("sox -n -r 22050 -c 1 -b 16 " + quote(wav.string()) + " synth " + std::to_string(seconds) +
                  " sine 440 vol 0.5")
                  .status,
              0);
}

fs::path bundleDir() { return defaultAssetDir(); }

#define REQUIRE_BUNDLE()                                                               \
    if (bundleDir().empty() || !fs::exists(bundleDir() / "cues.tsv")) {               \
        GTEST_SKIP() << "no asset bundle in this build (configure with -DTOLVENIRA_ASSETS=ON)"; \
    }

TEST(AssetsBundle, EveryCueIsInTheBundleAndMakesASound) {
    REQUIRE_BUNDLE();
    const fs::path dir = bundleDir();
    auto manifest = readManifest(dir / "cues.tsv");
    EXPECT_EQ(manifest.size(), cueCatalogue().size()) << "the manifest lists each cue once";
    auto decoded = measureAll(dir / "sounds");
    for (const CueDef& c : cueCatalogue()) {
        std::string name(c.name);
        SCOPED_TRACE(name);
        fs::path file = dir / "sounds" / (name + ".ogg");
        ASSERT_TRUE(fs::exists(file));
        ASSERT_TRUE(manifest.count(name));
        const Entry& e = manifest[name];
        EXPECT_EQ(e.bytes, static_cast<long long>(fs::file_size(file)));
        Decoded d = decoded[name];
        EXPECT_GT(d.peak, 0.1) << "audible";
        EXPECT_NEAR(double(e.ms), d.seconds * 1000, 30) << "manifest length matches the file";
        switch (c.family) {
            case CueFamily::Ambience: EXPECT_GE(d.seconds, 20); EXPECT_LE(d.seconds, 30); break;
            case CueFamily::Chime: EXPECT_GE(d.seconds, 0.3); EXPECT_LE(d.seconds, 1.0); break;
            case CueFamily::Letter: EXPECT_GE(d.seconds, 0.2); EXPECT_LE(d.seconds, 1.2); break;
            default: EXPECT_GE(d.seconds, 0.2); EXPECT_LE(d.seconds, 15); break;
        }
    }
    // Nothing left over from cues that are no longer in the catalogue.
    for (auto& f : fs::directory_iterator(dir / "sounds"))
        EXPECT_TRUE(findCue(f.path().stem().string())) << "stray " << f.path().filename();
}

TEST(AssetsBundle, HeadlessAudioTakesItsLengthsFromTheManifest) {
    REQUIRE_BUNDLE();
    auto manifest = readManifest(bundleDir() / "cues.tsv");
    auto lengths = loadCueDurations(DirectoryAssets(bundleDir().string()));
    for (const char* name : {"natural", "tring", "ba", "ya"}) {
        ASSERT_TRUE(manifest.count(name)) << name;
        EXPECT_EQ(lengths.at(name), manifest[name].ms * 1000) << name;
    }
}

TEST(AssetsBundle, BundleHoldsFontsAndArt) {
    REQUIRE_BUNDLE();
    for (const char* font : {"AmiriQuran.ttf", "Amiri-Regular.ttf", "Andika-Regular.ttf"})
        EXPECT_GT(fs::file_size(bundleDir() / "fonts" / font), 10000u) << font;
    for (auto& f : fs::directory_iterator(fs::path(TOLVENIRA_SOURCE_DIR) / "assets" / "art")) {
        if (f.path().extension() != ".svg") continue;
        EXPECT_TRUE(fs::exists(bundleDir() / "art" / f.path().filename())) << f.path().filename();
    }
}

// ------------------------------------------------------------- the voice build

class VoiceBuild : public ::testing::Test {
protected:
    void SetUp() override {
        if (run("command -v espeak-ng && command -v sox && command -v oggenc").status != 0)
            GTEST_SKIP() << "espeak-ng, sox or oggenc missing";
        fs::create_directories(voices());
    }
    fs::path voices() const { return tmp.path / "voices"; }
    fs::path bundle() const { return tmp.path / "bundle"; }
    void writeCatalogue(const std::string& text) { std::ofstream(tmp.path / "cat.tsv") << text; }
    int build() {
        Result r = run("bash " + quote(kVoices) + " build " + quote((tmp.path / "cat.tsv").string()) + " " +
                    quote(voices().string()) + " " + quote(bundle().string()) + " " +
                    quote((tmp.path / "keys").string()));
        EXPECT_EQ(r.status, 0) << r.out;
        return r.status;
    }
    double seconds(const std::string& cue) { return measure(bundle() / "sounds" / (cue + ".ogg")).seconds; }
    TempDir tmp;
};

TEST_F(VoiceBuild, ARecordingOverridesTheSyntheticVoiceUntilItIsRemoved) {
    writeCatalogue("ba\tletter\tبَ\nma\tletter\tمَ\n");
    ASSERT_EQ(build(), 0);
    const double syntheticBa = seconds("ba"), syntheticMa = seconds("ma");
    ASSERT_GT(syntheticBa, 0.2);
    ASSERT_LT(syntheticBa, 1.2);

    // A wav recording is encoded in place of the voice; the other cue is untouched.
    makeTone(voices() / "ba.wav");
    auto maTime = fs::last_write_time(bundle() / "sounds" / "ma.ogg");
    ASSERT_EQ(build(), 0);
    EXPECT_NEAR(seconds("ba"), 1.5, 0.25) << "the recording, not the voice";
    EXPECT_EQ(fs::last_write_time(bundle() / "sounds" / "ma.ogg"), maTime) << "unchanged cues are not remade";
    EXPECT_NEAR(seconds("ma"), syntheticMa, 0.01);

    // An ogg recording wins over a wav one and is taken as it is.
    makeTone(voices() / "long.wav", 2.5);
    ASSERT_EQ(run("oggenc -Q -o " + quote((voices() / "ba.ogg").string()) + " " +
                  quote((voices() / "long.wav").string()))
                  .status,
              0);
    ASSERT_EQ(build(), 0);
    std::ifstream a(voices() / "ba.ogg", std::ios::binary), b(bundle() / "sounds" / "ba.ogg", std::ios::binary);
    std::string sa((std::istreambuf_iterator<char>(a)), {}), sb((std::istreambuf_iterator<char>(b)), {});
    EXPECT_TRUE(!sa.empty() && sa == sb) << "the ogg recording is copied as it is";

    // Without recordings the voice comes back.
    fs::remove(voices() / "ba.ogg");
    fs::remove(voices() / "ba.wav");
    ASSERT_EQ(build(), 0);
    EXPECT_NEAR(seconds("ba"), syntheticBa, 0.01);

    auto manifest = readManifest(bundle() / "cues.tsv");
    ASSERT_EQ(manifest.size(), 2u);
    EXPECT_NEAR(double(manifest["ba"].ms), syntheticBa * 1000, 30);
}

TEST_F(VoiceBuild, ACueLeavingTheCatalogueLeavesTheBundle) {
    writeCatalogue("ba\tletter\tبَ\nma\tletter\tمَ\n");
    ASSERT_EQ(build(), 0);
    writeCatalogue("ma\tletter\tمَ\n");
    ASSERT_EQ(build(), 0);
    EXPECT_FALSE(fs::exists(bundle() / "sounds" / "ba.ogg"));
    EXPECT_TRUE(fs::exists(bundle() / "sounds" / "ma.ogg"));
    EXPECT_EQ(readManifest(bundle() / "cues.tsv").size(), 1u);
}

TEST_F(VoiceBuild, ABadCueNameFailsTheBuild) {
    writeCatalogue("../evil\tletter\tبَ\n");
    Result r = run("bash " + quote(kVoices) + " build " + quote((tmp.path / "cat.tsv").string()) + " " +
                quote(voices().string()) + " " + quote(bundle().string()));
    EXPECT_NE(r.status, 0);
    EXPECT_FALSE(fs::exists(tmp.path / "evil.ogg"));
}

// The voice spells out marks it does not know ("letter 6E1 ..."); every cue's
// text must reach it in marks it reads, including the Quranic ones.
TEST(VoiceText, TheVoiceReadsEveryCueWithoutSpellingOutMarks) {
    if (run("command -v espeak-ng").status != 0) GTEST_SKIP() << "espeak-ng missing";
    struct Case {
        const char* family;
        const char* arabic;
        const char* expect;  // the phonemes, where a case pins them
    };
    // The mappings, one per kind of mark.
    const Case mapped[] = {
        {"letter", "تَ", "t'a"},                 // alone, ta would be read as "ta fatha"
        {"word", "مِّنۡ", "m:'in"},               // vowel before shadda, Quranic sukun
        {"word", "خَيۡرٞ", "X'ajRun"},            // open dammatan
        {"word", "شَهۡرٖ", "S'ahRin"},            // open kasratan
        {"verse", "مَرۡجِعُكُمۡۖ", "maRdZ'iAuk,um"},  // pause mark dropped
    };
    for (const Case& c : mapped) {
        Result r = run("bash " + quote(kVoices) + " phonemes " + c.family + " " + quote(c.arabic));
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find(c.expect), std::string::npos) << c.arabic << " -> " << r.out;
    }
    // Every spoken cue of the catalogue.
    TempDir tmp;
    std::ofstream cat(tmp.path / "cat.tsv");
    size_t spoken = 0;
    for (const CueDef& c : cueCatalogue()) {
        cat << c.name << '\t' << cueFamilyName(c.family) << '\t' << c.arabic << '\n';
        spoken += !c.arabic.empty();
    }
    cat.close();
    Result r = run("bash " + quote(kVoices) + " check " + quote((tmp.path / "cat.tsv").string()));
    ASSERT_EQ(r.status, 0) << r.out;
    std::istringstream lines(r.out);
    std::string line;
    size_t seen = 0;
    while (std::getline(lines, line)) {
        ++seen;
        for (const char* spelled : {"l'et@", "fatHa", "kasra", "Damma", "sukuun", "Sadda"})
            EXPECT_EQ(line.find(spelled), std::string::npos) << line;
    }
    EXPECT_EQ(seen, spoken);
}

// What the voice says for a text, in IPA without stress marks (so that a
// property does not hang on where the voice puts the stress).
std::string spokenIpa(std::string_view family, std::string_view arabic) {
    Result r = run("bash " + quote(kVoices) + " phonemes " + std::string(family) + " " + quote(std::string(arabic)) + " --ipa");
    EXPECT_EQ(r.status, 0) << r.out;
    std::string out;
    for (size_t i = 0; i < r.out.size(); ++i) {
        // U+02C8 and U+02CC, the primary and secondary stress marks.
        if (i + 1 < r.out.size() && r.out[i] == '\xCB' && (r.out[i + 1] == '\x88' || r.out[i + 1] == '\x8C')) {
            ++i;
            continue;
        }
        out += r.out[i] == '\n' ? ' ' : r.out[i];
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    while (!out.empty() && out.front() == ' ') out.erase(0, 1);
    return out;
}

// The verse fragments are recited joined, as their captions read: the
// voice must follow the reading groups, not say each written word alone;
// and every cue says the letters as the tiles show them.
TEST(VoiceText, VerseFragmentsAreReadJoinedAsTheirCaptionsRead) {
    if (run("command -v espeak-ng").status != 0) GTEST_SKIP() << "espeak-ng missing";
    struct Row {
        const char* cue;    // a catalogue cue, or nullptr for the text below
        const char* text;   // a phrase of its own, for a rule no cue needs yet
        const char* says;   // in the IPA
        const char* never;  // not in the IPA (or nullptr)
    };
    const Row rows[] = {
        // Hamzat wasl inside a phrase: silent, the words joined, the sun
        // letter's lam merged, the name of God with its long aa.
        {"bismillaahirrahmaanirrahiimi", nullptr, "bismillaːhirraħmaːnirraħiːmi", "ʔ"},
        {"rabbilaalamiina", nullptr, "rabːilʕaːlamiːna", nullptr},
        {"malikinnaasi", nullptr, "malikinnaːsi", "ʔ"},
        {"minaljinnatiwannaasi", nullptr, "minaldʒinnati wannaːsi", nullptr},
        {"qulhuwallaahuahadun", nullptr, "huwallaːhu", nullptr},
        {"fashallilirabbikawanhar", nullptr, "wanħar", nullptr},
        // ... and a long vowel before it shortened.
        {"waminsyarrinnaffaatsaatifiluqadi", nullptr, "ʃarrinnaffaːθaːti filʕuqadi", "ʔ"},
        {"ghairilmaghdhuubialaihimwaladhdhaalliina", nullptr, "waladˤdˤa", "ʔ"},
        {"ilallahimarji", nullptr, "ʔilallaːhi", nullptr},
        // ... tanwin before it takes a helping kasrah.
        {nullptr, "نُوحٌ ٱبۡنَهُۥ", "nuːħunibnahuː", "ʔ"},
        // At the start of a phrase: the hamzah with its vowel; a doubled sun
        // letter said twice, not three times.
        {"ihdinashshiraathalmustaqiima", nullptr, "ʔihdina", nullptr},
        {"arrahmaanirrahiimi", nullptr, "ʔarraħmaːnirraħiːmi", "rrr"},
        // A letter merged into the doubled first letter of the next word.
        {"khairumminalfisyahrin", nullptr, "χajrummin", nullptr},
        {"walamyakullahuukufuwanahadun", nullptr, "jakullahuː kufuwan", nullptr},
        // The silent alif after a final waw.
        {"qaaluubalaa", nullptr, "qaːluː balaː", nullptr},
        {"wautuubihii", nullptr, "utuː bihiː", nullptr},
        {"falyabuduurabbahaadzalbaiti", nullptr, "buduː rabːa haːðalbajti", nullptr},
        // Long vowels said once: alif maqsura and dagger alif.
        {"hattaamathlailfajri", nullptr, "ħatːaː mat̪laʕilfadʒri", nullptr},
        {"alhaakumuttakaatsuru", nullptr, "ʔalhaːkumutːakaːθuru", nullptr},
        {"ilallahimarji", nullptr, "ʕalaː kulli", nullptr},
        // Waw and ya that are consonants, doubled or closing a diphthong,
        // stay consonants.
        {"iyyaakanabuduwaiyyaakanastaiinu", nullptr, "ʔijjaːka", nullptr},
        {"qulyaaayyuhalkaafiruuna", nullptr, "ʔajjuhalkaːfiruːna", nullptr},
        {"yuwaswisufiishuduurinnaasi", nullptr, "juwaswisu", "ʔ"},
        {"tawa", nullptr, "tawa", nullptr},
        {"alamtarakaifafaalarabbuka", nullptr, "kajfa", nullptr},
        {"fawailullilmushalliina", nullptr, "fawajlullil", nullptr},
    };
    for (const Row& row : rows) {
        std::string_view arabic = row.text ? row.text : "";
        std::string_view family = "verse";
        if (row.cue) {
            const CueDef* c = findCue(row.cue);
            ASSERT_TRUE(c) << row.cue;
            arabic = c->arabic;
            family = cueFamilyName(c->family);
        }
        const std::string ipa = spokenIpa(family, arabic);
        const std::string what = (row.cue ? std::string(row.cue) : std::string(arabic)) + " -> " + ipa;
        EXPECT_NE(ipa.find(row.says), std::string::npos) << what << " should say " << row.says;
        if (row.never) {
            EXPECT_EQ(ipa.find(row.never), std::string::npos) << what << " should not say " << row.never;
        }
    }
}

// Over the whole catalogue: a glottal stop only where a hamzah is written
// (besides the start of a phrase), and no long vowel said twice or followed
// by a vowel (a dagger alif after its fathah, a silent alif, a waw or ya
// read as a vowel).
TEST(VoiceText, NoCueGetsAGlottalStopOrAVowelItDoesNotWrite) {
    if (run("command -v espeak-ng").status != 0) GTEST_SKIP() << "espeak-ng missing";
    TempDir tmp;
    std::ofstream cat(tmp.path / "cat.tsv");
    size_t spoken = 0;
    for (const CueDef& c : cueCatalogue()) {
        if (c.arabic.empty()) continue;
        cat << c.name << '\t' << cueFamilyName(c.family) << '\t' << c.arabic << '\n';
        ++spoken;
    }
    cat.close();
    Result r = run("bash " + quote(kVoices) + " check " + quote((tmp.path / "cat.tsv").string()));
    ASSERT_EQ(r.status, 0) << r.out;
    // Written hamzahs (U+0621..U+0626) after the first letter.
    auto hamzahs = [](std::string_view a) {
        int n = 0;
        for (size_t i = 0; i + 1 < a.size(); ++i)
            if (a[i] == '\xD8' && a[i + 1] >= '\xA1' && a[i + 1] <= '\xA6' && i > 0) ++n;
        return n;
    };
    const std::regex doubled("[aiu]\\.?:[aiu]|([aiu])\\.?\\1\\.?:");
    std::istringstream lines(r.out);
    std::string line;
    size_t seen = 0;
    while (std::getline(lines, line)) {
        size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const CueDef* c = findCue(line.substr(0, tab));
        ASSERT_TRUE(c) << line;
        ++seen;
        std::string said;
        for (char ch : line.substr(tab + 1))
            if (ch != '\'' && ch != ',') said += ch;
        said.erase(0, said.find_first_not_of(' '));
        if (!said.empty() && said[0] == '?') said.erase(0, 1);
        EXPECT_EQ(int(std::count(said.begin(), said.end(), '?')), hamzahs(c->arabic)) << line;
        EXPECT_FALSE(std::regex_search(said, doubled)) << line;
    }
    EXPECT_EQ(seen, spoken);
}

// The letters a teacher drills side by side must differ in their consonant,
// not only in the vowel after it. The consonant is what the voice pipeline
// says before the first vowel, in the IPA (stress marks aside): for each
// letter's cue, and for the letters' names that quiz level 1 says.
TEST(VoiceText, LettersTaughtSideBySideDifferInTheirConsonant) {
    if (run("command -v espeak-ng").status != 0) GTEST_SKIP() << "espeak-ng missing";
    auto consonant = [](const std::string& ipa) {
        // Up to the first vowel (the voice's Arabic vowels are a, i, u; backed
        // and long forms begin with the same letter).
        return ipa.substr(0, ipa.find_first_of("aiu"));
    };
    auto sayOf = [&](const char* cue) {
        const CueDef* c = findCue(cue);
        EXPECT_TRUE(c) << cue;
        return c ? consonant(spokenIpa(cueFamilyName(c->family), c->arabic)) : std::string();
    };
    struct Pair {
        const char *a, *b;  // letter cues
        const char *nameA, *nameB;  // their names in the quiz prompts, where level 1 asks for both
    } pairs[] = {
        {"dza", "zha", "huruf_dzal", "huruf_zha"}, {"ta", "tha", "huruf_ta", "huruf_tha"},
        {"sa", "sha", "huruf_sin", "huruf_shad"},  {"da", "dha", "huruf_dal", "huruf_dhad"},
        {"haa", "ha", nullptr, nullptr},           {"ka", "qa", "huruf_kaf", "huruf_qaf"},
        {"a", "aa", "huruf_alif", "huruf_ain"},    {"za", "zha", "huruf_zai", "huruf_zha"},
    };
    for (const Pair& p : pairs) {
        std::string a = sayOf(p.a), b = sayOf(p.b);
        EXPECT_FALSE(a.empty()) << p.a;
        EXPECT_NE(a, b) << p.a << " and " << p.b << " both begin with [" << a << "]";
        if (p.nameA) {
            std::string na = sayOf(p.nameA), nb = sayOf(p.nameB);
            EXPECT_NE(na, nb) << p.nameA << " and " << p.nameB << " both begin with [" << na << "]";
            EXPECT_EQ(na, a) << "the name " << p.nameA << " begins otherwise than the letter " << p.a;
            EXPECT_EQ(nb, b) << "the name " << p.nameB << " begins otherwise than the letter " << p.b;
        }
    }
}

// ------------------------------------------------------ letters' sounds apart

// How far apart two cues sound in their consonant: the spectra of their first
// 30 ms of speech (the consonant and its passage into the vowel), in dB. The
// sound is taken at 16 kHz from its onset (the first 5 ms window within 35 dB
// of its loudest); every 5 ms a 20 ms Hann window gives 24 bands of equal
// width from 80 Hz to 5.5 kHz, where the consonants differ (above it the
// encoder's choices vary from build to build). Each frame's overall level is
// taken out, so that a fade or a louder vowel counts for nothing, and bands
// more than 40 dB under the span's loudest are raised to that floor. The
// distance is the mean over the frames of the bands' RMS difference, at the
// best alignment of the two onsets within 5 ms.
class ConsonantSpectrum {
public:
    static constexpr int kRate = 16000, kWindow = 320, kHop = 80, kFft = 512, kBands = 24;
    static constexpr int kSpanMs = 30, kShiftMs = 5;
    static constexpr double kLow = 80, kHigh = 5500, kFloorDb = 40;

    static std::vector<float> decode(const fs::path& sound, const fs::path& scratch) {
        const fs::path raw = scratch / (sound.stem().string() + ".s16");
        EXPECT_EQ(run("sox " + quote(sound.string()) + " -r 16000 -c 1 -b 16 -e signed -t raw " + quote(raw.string()))
                      .status,
                  0)
            << sound;
        std::ifstream in(raw, std::ios::binary);
        std::vector<float> out;
        int16_t s;
        while (in.read(reinterpret_cast<char*>(&s), sizeof s)) out.push_back(float(s) / 32768.f);
        return out;
    }

    static double distance(const std::vector<float>& a, const std::vector<float>& b) {
        const long oa = onset(a), ob = onset(b);
        const int frames = kSpanMs * kRate / 1000 / kHop;
        double best = 1e9;
        for (int shift = -kShiftMs; shift <= kShiftMs; ++shift) {
            std::vector<std::vector<double>> fa, fb;
            double top = -1e9;
            for (int f = 0; f < frames; ++f) {
                fa.push_back(bands(a, oa + f * kHop));
                fb.push_back(bands(b, ob + f * kHop + shift * kRate / 1000));
                top = std::max({top, *std::max_element(fa.back().begin(), fa.back().end()),
                                *std::max_element(fb.back().begin(), fb.back().end())});
            }
            double sum = 0;
            for (int f = 0; f < frames; ++f) {
                double level = 0, d = 0;
                for (int k = 0; k < kBands; ++k) level += (fa[f][k] - fb[f][k]) / kBands;
                for (int k = 0; k < kBands; ++k) {
                    const double x = std::max(fa[f][k], top - kFloorDb), y = std::max(fb[f][k] + level, top - kFloorDb);
                    d += (x - y) * (x - y);
                }
                sum += std::sqrt(d / kBands);
            }
            best = std::min(best, sum / frames);
        }
        return best;
    }

private:
    static long onset(const std::vector<float>& s) {
        std::vector<double> w;
        for (size_t i = 0; i + kHop <= s.size(); i += kHop) {
            double e = 0;
            for (int j = 0; j < kHop; ++j) e += double(s[i + j]) * s[i + j];
            w.push_back(e);
        }
        const double top = w.empty() ? 0 : *std::max_element(w.begin(), w.end());
        for (size_t i = 0; i < w.size(); ++i)
            if (w[i] >= top * std::pow(10.0, -3.5)) return long(i) * kHop;
        return 0;
    }

    static void fft(std::vector<std::complex<double>>& a) {
        const size_t n = a.size();
        for (size_t i = 1, j = 0; i < n; ++i) {
            size_t bit = n >> 1;
            for (; j & bit; bit >>= 1) j ^= bit;
            j ^= bit;
            if (i < j) std::swap(a[i], a[j]);
        }
        for (size_t len = 2; len <= n; len <<= 1) {
            const std::complex<double> step = std::polar(1.0, -2 * M_PI / double(len));
            for (size_t i = 0; i < n; i += len) {
                std::complex<double> w(1);
                for (size_t j = 0; j < len / 2; ++j, w *= step) {
                    const auto u = a[i + j], v = a[i + j + len / 2] * w;
                    a[i + j] = u + v;
                    a[i + j + len / 2] = u - v;
                }
            }
        }
    }

    // The band levels (dB) of the window that starts at `start`.
    static std::vector<double> bands(const std::vector<float>& s, long start) {
        std::vector<std::complex<double>> a(kFft);
        for (int i = 0; i < kWindow; ++i) {
            const long k = start + i;
            const double x = k >= 0 && k < long(s.size()) ? s[size_t(k)] : 0;
            a[size_t(i)] = x * (0.5 - 0.5 * std::cos(2 * M_PI * i / (kWindow - 1)));
        }
        fft(a);
        std::vector<double> e(kBands, 1e-12);
        for (int bin = 1; bin < kFft / 2; ++bin) {
            const double hz = bin * double(kRate) / kFft;
            if (hz < kLow || hz >= kHigh) continue;
            e[size_t((hz - kLow) / (kHigh - kLow) * kBands)] += std::norm(a[size_t(bin)]);
        }
        for (double& x : e) x = 10 * std::log10(x);
        return e;
    }
};

// Apart, in the measure above. The voice's own ض and د (the same consonant
// before a backed or a plain vowel) measure about 1 dB; the pairs of the
// bundle 3.9 dB (ز/ظ) and more.
constexpr double kConsonantsApartDb = 3.0;

// The letters a teacher drills side by side must sound apart in their
// consonant, in the built sounds: each letter's cue and, where quiz level 1
// asks for both, the letters' names.
TEST(AssetsBundle, LettersTaughtSideBySideSoundApartInTheirConsonant) {
    REQUIRE_BUNDLE();
    if (run("command -v sox").status != 0) GTEST_SKIP() << "sox missing";
    TempDir tmp;
    const std::pair<const char*, const char*> pairs[] = {
        {"dza", "zha"}, {"ta", "tha"}, {"sa", "sha"}, {"da", "dha"}, {"haa", "ha"}, {"ka", "qa"}, {"a", "aa"},
        {"za", "zha"}, {"huruf_dzal", "huruf_zha"}, {"huruf_ta", "huruf_tha"}, {"huruf_sin", "huruf_shad"},
        {"huruf_dal", "huruf_dhad"}, {"huruf_kaf", "huruf_qaf"}, {"huruf_alif", "huruf_ain"},
        {"huruf_zai", "huruf_zha"},
    };
    for (const auto& [a, b] : pairs) {
        ASSERT_TRUE(findCue(a) && findCue(b)) << a << ", " << b;
        const double d = ConsonantSpectrum::distance(
            ConsonantSpectrum::decode(bundleDir() / "sounds" / (std::string(a) + ".ogg"), tmp.path),
            ConsonantSpectrum::decode(bundleDir() / "sounds" / (std::string(b) + ".ogg"), tmp.path));
        std::printf("consonants %s / %s: %.2f dB apart\n", a, b, d);
        EXPECT_GE(d, kConsonantsApartDb) << a << " and " << b << " sound alike in their consonant";
    }
}

// The measure catches a pair that sounds alike: the voice's own ض, said from
// its phonemes without the heavy reading, is the very consonant of د.
TEST(VoiceText, TheConsonantMeasureFindsTheVoicesOwnDhadAndDalAlike) {
    if (run("command -v espeak-ng && command -v sox").status != 0) GTEST_SKIP() << "espeak-ng or sox missing";
    TempDir tmp;
    auto say = [&](const char* name, const char* phonemes) {
        const fs::path wav = tmp.path / (std::string(name) + ".wav");
        EXPECT_EQ(run("espeak-ng -v ar+f3 -s 110 -p 62 -a 150 -g 4 -w " + quote(wav.string()) + " " +
                      quote(std::string("[[") + phonemes + "]]"))
                      .status,
                  0);
        return ConsonantSpectrum::decode(wav, tmp.path);
    };
    const auto dal = say("dal", "d'a"), dhad = say("dhad", "dH'a."), ba = say("ba", "b'a");
    const double alike = ConsonantSpectrum::distance(dal, dhad);
    EXPECT_LT(alike, kConsonantsApartDb) << "the voice's dH is its d";
    EXPECT_GE(ConsonantSpectrum::distance(dal, ba), kConsonantsApartDb) << "d and b are apart";
}

// ---------------------------------------------------------------- shell art

TEST(ShellArt, EveryShellPictureExistsAndParses) {
    HeadlessApp h;
    const Document& doc = h.app().doc;
    const std::set<std::string> keys = tv::artKeys(doc);
    // The shell's clip types are in the library and animate.
    for (const char* type : {"shell_loader_bee", "shell_bee_fly", "shell_bee_idle", "shell_btn_social", "shell_house_ad"}) {
        const ClipType* t = doc.findClipType(type);
        ASSERT_TRUE(t) << type;
        EXPECT_GT(t->frameArt.size(), 1u) << type;
        EXPECT_EQ(int(t->frameArt.size()), t->timeline.frameCount) << type << ": a picture on every frame";
    }
    const bool rsvg = run("command -v rsvg-convert").status == 0;
    int shell = 0;
    for (const std::string& key : keys) {
        if (key.rfind("shell_", 0) != 0) continue;
        ++shell;
        fs::path svg = fs::path(TOLVENIRA_SOURCE_DIR) / "assets" / "art" / (key + ".svg");
        ASSERT_TRUE(fs::exists(svg)) << key;
        if (!rsvg) continue;
        Result r = run("rsvg-convert --width=64 --format=png " + quote(svg.string()) + " > /dev/null");
        EXPECT_EQ(r.status, 0) << key << ": " << r.out;
    }
    EXPECT_GT(shell, 30) << "the shell's screens are installed";
    // The bee's parts, which other screens compose, are all among them.
    for (const char* part : {"shell_bee_body", "shell_bee_wings_up", "shell_bee_wings_down", "shell_bee_eyes_open",
                             "shell_bee_eyes_blink", "shell_bee_mouth_smile", "shell_bee_mouth_open"})
        EXPECT_TRUE(keys.count(part)) << part;
}

}  // namespace
