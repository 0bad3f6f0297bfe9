/*
 * Fixed tables for the two drives, handed out as spans over static data. A stop of the letter
 * drive holds no signs itself: its firstSign and signCount select a run of the sign table, and
 * signsOf() cuts out that run. The order of the sign table is therefore part of the stops' data.
 * The fathah drive stores its cues alone and works out each entry frame from the constants in
 * fathahdrive, at compile time, so that a static_assert can check the whole layout against the end
 * screen.
 */
#include "content/SafariContent.h"

namespace tv {

namespace {

// clang-format off
constexpr LetterSign kSigns[] = {
    {"btn_safari1a",  "kesafari1a",  "suarasafari2a",   "a",   "ا", "alif"},
    {"btn_safari1b",  "kesafari1b",  "suarasafari2ba",  "ba",  "ب", "ba"},
    {"btn_safari1c",  "kesafari1c",  "suarasafari2ta",  "ta",  "ت", "ta"},
    {"btn_safari1d",  "kesafari1d",  "suarasafari2tsa", "tsa", "ث", "tsa"},
    {"btn_safari1e",  "kesafari1e",  "suarasafari2ja",  "ja",  "ج", "jim"},
    {"btn_safari1f",  "kesafari1f",  "suarasafari2ha",  "ha",  "ح", "ha"},
    {"btn_safari1g",  "kesafari1g",  "suarasafari2kha", "kha", "خ", "kha"},
    {"btn_safari1h",  "kesafari1h",  "suarasafari2da",  "da",  "د", "dal"},
    {"btn_safari1i",  "kesafari1i",  "suarasafari2dza", "dza", "ذ", "dzal"},
    {"btn_safari1j",  "kesafari1j",  "suarasafari2ra",  "ra",  "ر", "ra"},
    {"btn_safari1k",  "kesafari1k",  "suarasafari2za",  "za",  "ز", "zai"},
    {"btn_safari1l",  "kesafari1l",  "suarasafari2sa",  "sa",  "س", "sin"},
    {"btn_safari1m",  "kesafari1m",  "suarasafari2sya", "sya", "ش", "syin"},
    {"btn_safari1n",  "kesafari1n",  "suarasafari2sha", "sha", "ص", "shad"},
    {"btn_safari1o",  "kesafari1o",  "suarasafari2dha", "dha", "ض", "dhad"},
    {"btn_safari1p",  "kesafari1p",  "suarasafari2tha", "tha", "ط", "tha"},
    {"btn_safari1q",  "kesafari1q",  "suarasafari2zha", "zha", "ظ", "zha"},
    {"btn_safari1r",  "kesafari1r",  "suarasafari2aa",  "aa",  "ع", "ain"},
    {"btn_safari1s",  "kesafari1s",  "suarasafari2gha", "gha", "غ", "ghain"},
    {"btn_safari1t",  "kesafari1t",  "suarasafari2fa",  "fa",  "ف", "fa"},
    {"btn_safari1u",  "kesafari1u",  "suarasafari2qa",  "qa",  "ق", "qaf"},
    {"btn_safari1v",  "kesafari1v",  "suarasafari2ka",  "ka",  "ك", "kaf"},
    {"btn_safari1w",  "kesafari1w",  "suarasafari2la",  "la",  "ل", "lam"},
    {"btn_safari1x",  "kesafari1x",  "suarasafari2ma",  "ma",  "م", "mim"},
    {"btn_safari1y",  "kesafari1y",  "suarasafari2na",  "na",  "ن", "nun"},
    {"btn_safari1z",  "kesafari1z",  "suarasafari2wa",  "wa",  "و", "wau"},
    {"btn_safari1a1", "kesafari1a1", "suarasafari2haa", "haa", "ه", "ha"},
    {"btn_safari1a2", "kesafari1a2", "suarasafari2aaa", "a",   "ء", "hamzah"},
    {"btn_safari1a3", "kesafari1a3", "suarasafari2ya",  "ya",  "ي", "ya"},
};

// The stops of the letter drive, by frame of the drive.
constexpr SafariStop kStops[] = {
    {.frame = sceneFrame("safari", 1), .counter = "skor_safari1a", .light = "lampumerah1a", .resumeLabel = "safari1b", .firstSign = 0, .signCount = 2},
    {.frame = sceneFrame("safari", 90), .counter = "skor_safari1c", .light = "lampumerah1c", .resumeLabel = "safari1d", .firstSign = 2, .signCount = 2},
    {.frame = sceneFrame("safari", 176), .counter = "skor_safari1e", .light = "lampumerah1e", .resumeLabel = "safari1f", .firstSign = 4, .signCount = 2},
    {.frame = sceneFrame("safari", 261), .counter = "skor_safari1g", .light = "lampumerah1g", .resumeLabel = "safari1h", .firstSign = 6, .signCount = 2},
    {.frame = sceneFrame("safari", 346), .counter = "skor_safari1i", .light = "lampumerah1i", .resumeLabel = "safari1j", .firstSign = 8, .signCount = 2},
    {.frame = sceneFrame("safari", 431), .counter = "skor_safari1k", .light = "lampumerah1k", .resumeLabel = "safari1l", .firstSign = 10, .signCount = 2},
    {.frame = sceneFrame("safari", 516), .counter = "skor_safari1m", .light = "lampumerah1m", .resumeLabel = "safari1n", .firstSign = 12, .signCount = 2},
    {.frame = sceneFrame("safari", 601), .counter = "skor_safari1o", .light = "lampumerah1o", .resumeLabel = "safari1p", .firstSign = 14, .signCount = 2},
    {.frame = sceneFrame("safari", 686), .counter = "skor_safari1q", .light = "lampumerah1q", .resumeLabel = "safari1r", .firstSign = 16, .signCount = 2},
    {.frame = sceneFrame("safari", 771), .counter = "skor_safari1s", .light = "lampumerah1s", .resumeLabel = "safari1t", .firstSign = 18, .signCount = 2},
    {.frame = sceneFrame("safari", 856), .counter = "skor_safari1u", .light = "lampumerah1u", .resumeLabel = "safari1v", .firstSign = 20, .signCount = 2},
    {.frame = sceneFrame("safari", 942), .counter = "skor_safari1w", .light = "lampumerah1w", .resumeLabel = "safari1x", .firstSign = 22, .signCount = 2},
    {.frame = sceneFrame("safari", 1026), .counter = "skor_safari1y", .light = "lampumerah1y", .resumeLabel = "safari1z", .firstSign = 24, .signCount = 2},
    {.frame = sceneFrame("safari", 1111), .counter = "skor_safari1a1", .light = "lampumerah1a1", .resumeLabel = "safari1a2", .firstSign = 26, .signCount = 2},
    {.frame = sceneFrame("safari", 1196), .counter = "skor_safari1a3", .light = "lampumerah1a3", .resumeLabel = "safari1a3", .firstSign = 28, .signCount = 1},
};

// The fathah drive passes the 28 letters with fathah, in alphabet order.
constexpr std::string_view kFathahCues[] = {
    "a", "ba", "ta", "tsa", "ja", "ha", "kha", "da", "dza", "ra", "za", "sa", "sya", "sha",
    "dha", "tha", "zha", "aa", "gha", "fa", "qa", "ka", "la", "ma", "na", "wa", "haa", "ya",
};
// clang-format on

constexpr int kFathahCount = int(sizeof kFathahCues / sizeof kFathahCues[0]);

// Pairs each fathah cue with its entry frame. A constexpr constructor can run a loop during
// compilation, which a plain initializer list cannot, so the frames follow the spacing constants
// without being typed by hand.
struct FathahTable {
    // Sized from the cue list, so adding a cue adds a sign and moves the last entry frame 140
    // frames later.
    FathahSign signs[kFathahCount];
    constexpr FathahTable() : signs{} {
        // Entry frames are evenly spaced, starting 8 frames after the drive begins. With
        // driveFirst at 472, "a" (i = 0) enters at 480, "ba" (i = 1) at 620 and "ya" (i = 27) at
        // 480 + 27 * 140 = 4260.
        for (int i = 0; i < kFathahCount; ++i)
            signs[i] = {kFathahCues[i], fathahdrive::driveFirst + 8 + i * fathahdrive::signSpacing};
    }
};
// Has static storage, so the span from fathahSigns() stays valid for the whole run of the program.
constexpr FathahTable kFathah;

// Now 4260 + 102 = 4362, below the end screen at 4394, which leaves 32 frames to spare. A 29th cue
// would enter at 4400 and stop the build here; a wider signSpacing can do the same.
static_assert(kFathah.signs[kFathahCount - 1].firstFrame + fathahdrive::signCrossing < fathahdrive::endScreen,
              "the last syllable sign leaves the screen before the drive ends");

}  // namespace

// The position in this table is what SafariStop::firstSign counts from. Inserting or moving a sign
// shifts the signs after it, so the stops have to be adjusted with it.
std::span<const LetterSign> letterSigns() { return kSigns; }
// The stops' ranges follow on from each other without gap or overlap: 0 and 1, 2 and 3, up to 28
// alone at the last stop. Each sign thus belongs to exactly one stop.
std::span<const SafariStop> safariStops() { return kStops; }

// Returns a view into the sign table, not a copy. The stop with firstSign 4 and signCount 2 gives
// the signs for "ja" and "ha".
std::span<const LetterSign> signsOf(const SafariStop& stop) {
    // subspan() does not check its range, so firstSign + signCount must not pass the end of the
    // table. Neither may be negative, as the cast would turn it into a huge offset.
    return letterSigns().subspan(static_cast<size_t>(stop.firstSign), static_cast<size_t>(stop.signCount));
}

// In order of entry. Crossing takes 102 frames and the spacing is 140, so a sign has been gone for
// 38 frames when the next one enters.
std::span<const FathahSign> fathahSigns() { return kFathah.signs; }

}  // namespace tv
