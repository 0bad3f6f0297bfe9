// Which language the app speaks: the grown-ups' choice kept in storage, else
// the device's language on the first start.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/Texts.h"
#include "engine/Runtime.h"
#include "platform/Storage.h"

namespace tv {

inline constexpr const char* kLanguageFile = "bahasa.txt";  // holds the chosen language's tag

// The kept choice; without one, the language of the device's tag ("id" is
// Indonesian, any other tag one of the app's languages or else English; no tag
// at all keeps the default).
const LanguageDef& startLanguage(const Storage& storage, std::string_view deviceTag);

// Every text the document places, as it was placed: each is said anew from
// its first form in the language the app started in, so a text goes back to
// exactly what it was whatever languages it passed through.
class PlacedTexts {
public:
    explicit PlacedTexts(Document& doc);
    void showIn(const LanguageDef& to);

private:
    struct Entry {
        std::string* text;
        std::string first;
    };
    std::vector<Entry> entries_;
    const LanguageDef& start_;
};

// Every text on screen now, from `from` as `to` says it.
void retextScreen(Runtime& rt, const LanguageDef& from, const LanguageDef& to);

}  // namespace tv
