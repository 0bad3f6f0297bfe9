// Every text the app shows, by key, in the language a grown-up chose.
//
// Each language is one table of rows {key, text} (TextsIndonesian.cpp,
// TextsEnglish.cpp) and one line in the list of languages (Languages.cpp).
// Screens never write a sentence of their own: they ask `tr("key")`, or
// `trf("key", {a, b})` for a text with places {1}, {2} filled in, or
// `trn("key", n)` for a count, and format numbers with `decimal`. A place
// {1:one|other} is the word that goes with the count in argument 1: "{1}
// {1:recording|recordings}" is "1 recording", "2 recordings".
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "content/Transliteration.h"

namespace tv {

struct TextRow {
    std::string_view key, text;
};

struct LanguageDef {
    std::string_view code;   // the language's tag: "id", "en"
    std::string_view name;   // its own name for itself, as the chooser shows it
    std::span<const TextRow> texts;
    char decimalMark;        // ',' or '.'
    translit::Scheme scheme; // how its captions, letter names and quiz readings spell the Arabic
};

// The languages in the order the chooser shows them; the first is the default.
std::span<const LanguageDef> languages();
// By tag ("en", "en-GB", "id_ID" all find theirs); null when none matches.
const LanguageDef* languageByCode(std::string_view code);

namespace texts {

// The language of every text from now on (the app's default until set).
void setLanguage(const LanguageDef& language);
const LanguageDef& language();

// The text of `key` in `language` (the current one when not given). A key the
// table lacks gives the key itself, so a miss is seen on screen and in tests.
std::string_view in(const LanguageDef& language, std::string_view key);

// A text shown in `from` as `to` shows it: a text of the table, or one made
// from a text with places whose arguments are taken over (and translated
// where they are texts themselves). Nothing for a text the table did not make.
// `other` answers for the texts the table does not hold (a place's argument too).
using OtherTexts = std::function<std::optional<std::string>(std::string_view)>;
std::optional<std::string> translate(std::string_view text, const LanguageDef& from, const LanguageDef& to,
                                     const OtherTexts& other = {});

}  // namespace texts

std::string tr(std::string_view key);
// The text with {1}, {2}, ... replaced by the arguments in order.
std::string trf(std::string_view key, std::initializer_list<std::string_view> args);
// A count: the text with {1} replaced by the number `n`.
std::string trn(std::string_view key, long n);
// A number with `places` digits after the language's decimal mark.
std::string decimal(double value, int places);

}  // namespace tv
