/*
 * Keeps the nine word pages as constant tables and hands out read-only views of them. A page row
 * ties a label to its piece table, its further word starts, the number of pieces that complete it
 * and its successor. The count in a row has to equal the number of its pieces whose slot is not
 * -1, and those slots run from 0 without a gap or a repeat. Everything has static storage, so the
 * spans and pointers returned stay valid for the whole run.
 */
#include "content/WordGameContent.h"

#include <array>

namespace tv {

namespace {

// The letters, in their isolated forms. Both h-letters are called "ha" in
// class; the piece that spells the word is "ha" and its sound-alike twin "haa".
constexpr WordLetter alif{"alif", "ا"}, ba{"ba", "ب"}, sin{"sin", "س"}, mim{"mim", "م"},
    lam{"lam", "ل"}, heh{"heh", "ه"}, hah{"hah", "ح"}, ra{"ra", "ر"}, nun{"nun", "ن"},
    qaf{"qaf", "ق"}, dal{"dal", "د"}, wau{"wau", "و"}, kaf{"kaf", "ك"}, ain{"ain", "ع"},
    zai{"zai", "ز"}, ya{"ya", "ي"}, tha{"tha", "ط"}, fa{"fa", "ف"}, zha{"zha", "ظ"},
    syin{"syin", "ش"}, kha{"kha", "خ"};

// Each page's pieces in tray order. Slot numbers count from the word's first
// letter, which sits in the rightmost slot.

// بِسْمِ اللَّهِ
constexpr WordPieceDef pageA[] = {
    {"lama", lam, 4},  {"haaa", hah, -1}, {"mima", mim, 2}, {"baa", ba, 0},
    {"lama1", lam, 5}, {"alifa", alif, 3}, {"haa", heh, 6}, {"sina", sin, 1},
};
// Slots 0 to 2 hold ba, sin and mim, so the second word opens at slot 3 with its alif. The first
// word's start at 0 is not listed.
constexpr int startsA[] = {3};

// الرَّحْمٰنِ
constexpr WordPieceDef pageB[] = {
    {"mimb", mim, 4}, {"alifb", alif, 0}, {"haab", heh, -1}, {"nunb", nun, 5},
    {"rab", ra, 2},   {"sinb", sin, -1},  {"lamb", lam, 1},  {"hab", hah, 3},
};

// الْقُدُّوسُ
constexpr WordPieceDef pageC[] = {
    {"dalc", dal, 3}, {"kafc", kaf, -1}, {"alifc", alif, 0}, {"sinc", sin, 5},
    {"qafc", qaf, 2}, {"lamc", lam, 1},  {"nunc", nun, -1},  {"wauc", wau, 4},
};

// الْعَزِيزُ
constexpr WordPieceDef pageD[] = {
    {"zaid", zai, 3},  {"yad", ya, 4},   {"sind", sin, -1}, {"alifd", alif, 0},
    {"qafd", qaf, -1}, {"aind", ain, 2}, {"lamd", lam, 1},  {"zaid1", zai, 5},
};

// اللَّطِيفُ
constexpr WordPieceDef pageE[] = {
    {"fae", fa, 5},     {"lame", lam, 1}, {"qafe", qaf, -1}, {"thae", tha, 3},
    {"alife", alif, 0}, {"hoae", zha, -1}, {"yae", ya, 4},   {"lame1", lam, 2},
};

// الرَّشِيدُ
constexpr WordPieceDef pageF[] = {
    {"syinf", syin, 3}, {"dalf", dal, 5}, {"thaf", tha, -1}, {"lamf", lam, 1},
    {"yaf", ya, 4},     {"khaf", kha, -1}, {"aliff", alif, 0}, {"raf", ra, 2},
};

// الْحَكِيمُ
constexpr WordPieceDef pageG[] = {
    {"kafg", kaf, 3}, {"mimg", mim, 5}, {"alifg", alif, 0}, {"sying", syin, -1},
    {"hag", hah, 2},  {"yag", ya, 4},   {"dalg", dal, -1},  {"lamg", lam, 1},
};

// مِنْ قَبْلِكَ
constexpr WordPieceDef pageH[] = {
    {"bah", ba, 3},   {"alifh", alif, -1}, {"kafh", kaf, 5},    {"mimh", mim, 0},
    {"lamh", lam, 4}, {"qafh", qaf, 2},    {"syinh", syin, -1}, {"nunh", nun, 1},
};
// Mim and nun fill slots 0 and 1; qaf at slot 2 opens the second word.
constexpr int startsH[] = {2};

// كُنْ فَيَكُونُ
constexpr WordPieceDef pageI[] = {
    {"yai", ya, 3},   {"nuni1", nun, 6}, {"kafi", kaf, 0}, {"mimi", mim, -1},
    {"waui", wau, 5}, {"fai", fa, 2},    {"nuni", nun, 1}, {"kafi1", kaf, 4},
};
// Kaf and nun fill slots 0 and 1; fa at slot 2 opens the second word.
constexpr int startsI[] = {2};

// The array size must follow the rows: too many rows do not compile, while a missing row would
// leave a page with an empty label. Pages spelled with two words pass a starts table, the others
// an empty span.
const std::array<WordPageDef, 9> pages{{
    {"latihan6a", "بِسْمِ اللَّهِ", "bismillāhi", pageA, startsA, 7, ""},
    {"latihan6b", "الرَّحْمٰنِ", "ar-raḥmāni", pageB, {}, 6, "latihan6c"},
    {"latihan6c", "الْقُدُّوسُ", "al-quddūsu", pageC, {}, 6, ""},
    {"latihan6d", "الْعَزِيزُ", "al-ʿazīzu", pageD, {}, 6, ""},
    {"latihan6e", "اللَّطِيفُ", "al-laṭīfu", pageE, {}, 6, ""},
    {"latihan6f", "الرَّشِيدُ", "ar-rasyīdu", pageF, {}, 6, ""},
    {"latihan6g", "الْحَكِيمُ", "al-ḥakīmu", pageG, {}, 6, ""},
    {"latihan6h", "مِنْ قَبْلِكَ", "min qablika", pageH, startsH, 6, ""},
    {"latihan6i", "كُنْ فَيَكُونُ", "kun fayakūnu", pageI, startsI, 7, ""},
}};

// Each label must also exist in the page table, or looking it up gives null. The first page,
// latihan6a, is not among them.
constexpr std::array<std::string_view, 8> drawLabels{
    "latihan6b", "latihan6c", "latihan6d", "latihan6e",
    "latihan6f", "latihan6g", "latihan6h", "latihan6i",
};

}  // namespace

std::span<const WordPageDef> wordPages() { return pages; }

// Compares labels exactly, case included, and returns the first match, so labels must be unique.
const WordPageDef* wordPage(std::string_view label) {
    for (const WordPageDef& p : pages)
        if (p.label == label) return &p;
    return nullptr;
}

std::span<const std::string_view> wordDrawLabels() { return drawLabels; }

}  // namespace tv
