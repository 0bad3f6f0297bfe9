/*
 * Picks the language at start-up and changes texts that already exist into another one. Document
 * texts are always translated from their recorded first form, while elements on stage are
 * translated from what they show now. Both go through `said`, and a text it has no translation for
 * is not blanked.
 */
#include "shell/LanguageChoice.h"

#include <optional>

#include "content/ShownLatin.h"
#include "engine/Element.h"

namespace tv {

namespace {

// Strips the end only, so a kept tag followed by a newline still matches.
std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

const LanguageDef& english() {
    const LanguageDef* en = languageByCode("en");
    return en ? *en : languages().front();
}

std::optional<std::string> said(std::string_view text, const LanguageDef& from, const LanguageDef& to) {
    auto latin = [&](std::string_view s) { return latinIn(s, from.scheme, to.scheme); };
    return texts::translate(text, from, to, latin);
}

// Every text field of the document's placements and clip pictures.
template <class Fn>
void eachPlacedText(Document& doc, Fn fn) {
    // Covers a timeline's own texts and their sprites; it runs for the root and for every library
    // type, whose frame art is visited separately.
    auto timeline = [&](TimelineDef& def) {
        for (Placement& p : def.placements) {
            fn(p.init.text);
            for (Sprite& s : p.init.sprites) fn(s.text);
        }
    };
    timeline(doc.root);
    for (auto& [name, type] : doc.library) {
        timeline(type->timeline);
        for (auto& art : type->frameArt)
            for (Sprite& s : art) fn(s.text);
    }
}

void retextElement(Element& e, const LanguageDef& from, const LanguageDef& to) {
    auto one = [&](std::string& t) {
        if (auto n = said(t, from, to)) t = std::move(*n);
    };
    one(e.text);
    for (Sprite& s : e.sprites) one(s.text);
    // Children are separate elements with their own texts, so the whole tree is walked.
    if (const auto* kids = e.children())
        for (const auto& k : *kids) retextElement(*k, from, to);
}

}  // namespace

// A kept tag that is empty or unknown is passed over, and the device's tag decides.
const LanguageDef& startLanguage(const Storage& storage, std::string_view deviceTag) {
    if (storage.exists(kLanguageFile))
        if (auto kept = storage.read(kLanguageFile))
            if (const LanguageDef* l = languageByCode(trimmed(*kept)); l && !trimmed(*kept).empty()) return *l;
    if (deviceTag.empty()) return languages().front();
    const LanguageDef* l = languageByCode(deviceTag);
    return l ? *l : english();
}

PlacedTexts::PlacedTexts(Document& doc) : start_(texts::language()) {
    // Entries point at the document's own strings, which must stay in place afterwards. Empty
    // texts, such as those filled in at run time, are not recorded.
    eachPlacedText(doc, [this](std::string& t) {
        if (!t.empty()) entries_.push_back({&t, t});
    });
}

void PlacedTexts::showIn(const LanguageDef& to) {
    for (Entry& e : entries_) *e.text = &to == &start_ ? e.first : said(e.first, start_, to).value_or(e.first);
}

void retextScreen(Runtime& rt, const LanguageDef& from, const LanguageDef& to) {
    for (Element* e : rt.root().stack()) retextElement(*e, from, to);
}

}  // namespace tv
