// The languages of the app. A new language is its table of texts (a copy of
// TextsEnglish.cpp with every text in the new words) and one line here.
#include "content/TextTables.h"

namespace tv {

std::span<const LanguageDef> languages() {
    // clang-format off
    static const LanguageDef list[] = {
        {.code = "id", .name = "Bahasa Indonesia", .texts = indonesianTexts(), .decimalMark = ',', .scheme = translit::Scheme::Indonesian},
        {.code = "en", .name = "English",          .texts = englishTexts(),    .decimalMark = '.', .scheme = translit::Scheme::English},
    };
    // clang-format on
    return list;
}

}  // namespace tv
