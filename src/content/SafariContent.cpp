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

// The resume label sits on the frame after its stop: the car moves off at once.
constexpr SafariStop kStops[] = {
    {4525, "skor_safari1a",  "lampumerah1a",  "safari1b",  4526,  0, 2},
    {4614, "skor_safari1c",  "lampumerah1c",  "safari1d",  4615,  2, 2},
    {4700, "skor_safari1e",  "lampumerah1e",  "safari1f",  4701,  4, 2},
    {4785, "skor_safari1g",  "lampumerah1g",  "safari1h",  4786,  6, 2},
    {4870, "skor_safari1i",  "lampumerah1i",  "safari1j",  4871,  8, 2},
    {4955, "skor_safari1k",  "lampumerah1k",  "safari1l",  4956, 10, 2},
    {5040, "skor_safari1m",  "lampumerah1m",  "safari1n",  5041, 12, 2},
    {5125, "skor_safari1o",  "lampumerah1o",  "safari1p",  5126, 14, 2},
    {5210, "skor_safari1q",  "lampumerah1q",  "safari1r",  5211, 16, 2},
    {5295, "skor_safari1s",  "lampumerah1s",  "safari1t",  5296, 18, 2},
    {5380, "skor_safari1u",  "lampumerah1u",  "safari1v",  5381, 20, 2},
    {5466, "skor_safari1w",  "lampumerah1w",  "safari1x",  5467, 22, 2},
    {5550, "skor_safari1y",  "lampumerah1y",  "safari1z",  5551, 24, 2},
    {5635, "skor_safari1a1", "lampumerah1a1", "safari1a2", 5636, 26, 2},
    {5720, "skor_safari1a3", "lampumerah1a3", "safari1a3", 5721, 28, 1},
};

// The fathah drive passes the 28 letters with fathah, in alphabet order.
constexpr std::string_view kFathahCues[] = {
    "a", "ba", "ta", "tsa", "ja", "ha", "kha", "da", "dza", "ra", "za", "sa", "sya", "sha",
    "dha", "tha", "zha", "aa", "gha", "fa", "qa", "ka", "la", "ma", "na", "wa", "haa", "ya",
};
// clang-format on

constexpr int kFathahCount = int(sizeof kFathahCues / sizeof kFathahCues[0]);

struct FathahTable {
    FathahSign signs[kFathahCount];
    constexpr FathahTable() : signs{} {
        for (int i = 0; i < kFathahCount; ++i)
            signs[i] = {kFathahCues[i], fathahdrive::driveFirst + 8 + i * fathahdrive::signSpacing};
    }
};
constexpr FathahTable kFathah;

static_assert(kFathah.signs[kFathahCount - 1].firstFrame + fathahdrive::signCrossing < fathahdrive::endScreen,
              "the last syllable sign leaves the screen before the drive ends");

}  // namespace

std::span<const LetterSign> letterSigns() { return kSigns; }
std::span<const SafariStop> safariStops() { return kStops; }

std::span<const LetterSign> signsOf(const SafariStop& stop) {
    return letterSigns().subspan(static_cast<size_t>(stop.firstSign), static_cast<size_t>(stop.signCount));
}

std::span<const FathahSign> fathahSigns() { return kFathah.signs; }

}  // namespace tv
