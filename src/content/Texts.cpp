/*
 * Looks up texts by key in the current language's table, fills their places, and can carry a
 * finished text from one language to another. tr, trf and trn share one global language pointer,
 * which falls back to the first language of the list while unset. fill and Matcher are opposites:
 * one writes arguments into a pattern, the other recovers them from the written text, and both
 * rely on isPlace to say what a place is. translate uses the two in turn, with the row's key as
 * the link between the tables.
 */
#include "content/Texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace tv {

namespace {

// Not owned: the LanguageDef given to setLanguage must outlive its use here, as an entry of
// languages() does when that list is static.
const LanguageDef* g_language = nullptr;

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// "en", "en-GB", "en_GB.UTF-8": the part before the first '-', '_' or '.'.
bool sameLanguage(std::string_view tag, std::string_view code) {
    // An '@' ends the language part too. Only the tag is lowered before the comparison, so the
    // codes in the list of languages must be in lower case.
    size_t end = tag.find_first_of("-_.@");
    std::string_view head = tag.substr(0, end);
    if (head.size() != code.size()) return false;
    for (size_t i = 0; i < head.size(); ++i)
        if (lower(head[i]) != code[i]) return false;
    return true;
}

// Only the digits 1 to 9 make a place; "{0}" and "{10}" are plain text. The index i must lie
// inside p.
bool isPlace(std::string_view p, size_t i) {
    return p[i] == '{' && i + 2 < p.size() && p[i + 1] >= '1' && p[i + 1] <= '9' && (p[i + 2] == '}' || p[i + 2] == ':');
}

// {1} is the first argument; {1:one|other} is the word for the count in the
// first argument (the "one" form for 1, else the other; a language without
// plural forms writes only the word).
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        // For a character below '1' this wraps to a huge number, which does no harm because the
        // test below rejects it.
        const size_t n = i + 1 < pattern.size() ? size_t(pattern[i + 1] - '1') : 0;
        const size_t close = pattern.find('}', i);
        // A place without an argument or a closing brace is copied as it stands, so the gap shows
        // on screen.
        if (!isPlace(pattern, i) || n >= args.size() || close == std::string_view::npos) {
            out += pattern[i];
            continue;
        }
        std::string_view arg = *(args.begin() + n);
        if (pattern[i + 2] == '}') {
            out += arg;
        } else {
            std::string_view forms = pattern.substr(i + 3, close - i - 3);
            const size_t bar = forms.find('|');
            // The count is compared as text: just "1" takes the first form, while "0", "-1" and
            // "1.0" take the second.
            out += bar == std::string_view::npos ? forms : arg == "1" ? forms.substr(0, bar) : forms.substr(bar + 1);
        }
        // Jumps to the closing brace. The inserted argument is not scanned again, so braces inside
        // it stay plain text.
        i = close;
    }
    return out;
}

}  // namespace

const LanguageDef* languageByCode(std::string_view code) {
    for (const LanguageDef& l : languages())
        if (sameLanguage(code, l.code)) return &l;
    return nullptr;
}

namespace texts {

void setLanguage(const LanguageDef& language) { g_language = &language; }

const LanguageDef& language() { return g_language ? *g_language : languages().front(); }

std::string_view in(const LanguageDef& language, std::string_view key) {
    // A linear search in which the first row with the key wins. On a miss the returned view is the
    // caller's own key, so it lasts only as long as that does.
    auto rows = language.texts;
    auto it = std::find_if(rows.begin(), rows.end(), [&](const TextRow& r) { return r.key == key; });
    return it == rows.end() ? key : it->text;
}

}  // namespace texts

std::string tr(std::string_view key) { return std::string(texts::in(texts::language(), key)); }

std::string trf(std::string_view key, std::initializer_list<std::string_view> args) {
    return fill(texts::in(texts::language(), key), args);
}

std::string trn(std::string_view key, long n) {
    // Kept in a local because fill takes views, which must not outlive the digits.
    const std::string number = std::to_string(n);
    return fill(texts::in(texts::language(), key), {number});
}

std::string decimal(double value, int places) {
    char buf[64];
    // Limits places to 0 to 9 and writes infinity or NaN as zero. With a ',' mark, decimal(2.5, 1)
    // becomes "2,5".
    std::snprintf(buf, sizeof buf, "%.*f", std::clamp(places, 0, 9), std::isfinite(value) ? value : 0.0);
    std::string out(buf);
    for (char& c : out)
        if (c == '.') c = texts::language().decimalMark;
    return out;
}

}  // namespace tv

namespace tv::texts {

namespace {

struct Matcher {
    const LanguageDef& from;
    const LanguageDef& to;
    std::string_view pattern;
    // One slot for each digit 1 to 9; an empty slot means the place has not been bound yet.
    std::vector<std::string> args = std::vector<std::string>(9);

    // Whether text[t..] matches pattern[p..], filling args.
    bool match(size_t p, std::string_view text, size_t t) {
        if (p == pattern.size()) return t == text.size();
        if (!isPlace(pattern, p)) return t < text.size() && text[t] == pattern[p] && match(p + 1, text, t + 1);
        const size_t n = size_t(pattern[p + 1] - '1'), close = pattern.find('}', p);
        if (close == std::string_view::npos) return false;
        if (pattern[p + 2] == ':') {  // a count's word: either form
            std::string_view forms = pattern.substr(p + 3, close - p - 3);
            for (size_t start = 0;;) {
                size_t bar = forms.find('|', start);
                std::string_view form = forms.substr(start, bar == std::string_view::npos ? forms.npos : bar - start);
                // Forms are tried in turn, without checking them against the count. For "2
                // recordings" against "{1} {1:recording|recordings}", "recording" fits but leaves
                // an "s" over, so the match fails and the second form is tried.
                if (text.substr(t, form.size()) == form && match(close + 1, text, t + form.size())) return true;
                if (bar == std::string_view::npos) return false;
                start = bar + 1;
            }
        }
        // A place takes at least one character, shortest first, and grows until the rest of the
        // pattern fits.
        for (size_t end = t + 1; end <= text.size(); ++end) {
            std::string held = args[n];
            // A place that occurs twice must hold the same text both times.
            if (!held.empty() && held != text.substr(t, end - t)) continue;
            args[n] = std::string(text.substr(t, end - t));
            if (match(close + 1, text, end)) return true;
            // Undoes the binding before a longer try, or the failed value would block it.
            args[n] = held;
        }
        return false;
    }
};

}  // namespace

std::optional<std::string> translate(std::string_view text, const LanguageDef& from, const LanguageDef& to,
                                     const OtherTexts& other) {
    if (text.empty()) return std::nullopt;
    // Asked before the table, so its answer wins where both know the text.
    if (other)
        if (auto o = other(text)) return o;
    // Where two keys share one text in `from`, the earlier row's key is used.
    for (const TextRow& r : from.texts)
        if (r.text == text) return std::string(in(to, r.key));
    // Of the texts with places that match, the one with the most words of its own.
    const TextRow* best = nullptr;
    std::vector<std::string> args;
    // Counts the bytes outside the places: "{1} {1:recording|recordings}" has 1, the space.
    auto ownLength = [](std::string_view pattern) {
        size_t n = 0;
        for (size_t i = 0; i < pattern.size(); ++i) {
            if (isPlace(pattern, i)) i = pattern.find('}', i);
            else ++n;
            if (i == std::string_view::npos) break;
        }
        return n;
    };
    for (const TextRow& r : from.texts) {
        // Only a strictly longer pattern replaces the best so far, so on a tie the earlier row
        // stays.
        if (r.text.find('{') == std::string_view::npos || (best && ownLength(r.text) <= ownLength(best->text))) continue;
        Matcher m{from, to, r.text};
        if (!m.match(0, text, 0)) continue;
        best = &r;
        args = m.args;
    }
    if (!best) return std::nullopt;
    std::vector<std::string> shown;
    // An argument may itself be a text of the table; one that is not, such as a number, stays as
    // it is. The recursion ends because arguments are shorter than the text they came from, which
    // relies on no row consisting of {1} alone.
    for (const std::string& a : args) shown.push_back(translate(a, from, to, other).value_or(a));
    // All nine slots are passed, so a place that only the target pattern has is filled with
    // nothing instead of showing its braces.
    return fill(in(to, best->key),
                {shown[0], shown[1], shown[2], shown[3], shown[4], shown[5], shown[6], shown[7], shown[8]});
}

}  // namespace tv::texts
