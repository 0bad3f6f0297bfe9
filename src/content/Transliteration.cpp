/*
 * Reads marked Arabic aloud into Latin letters and respells Indonesian captions in another scheme.
 * parse gathers each letter with its marks into a Unit, and Reader then walks the units once,
 * asking say for the sound of each and joining the sounds into words. respell runs the same Reader
 * with tags in place of consonants, so it learns which Arabic letters are actually heard before it
 * exchanges their spellings in the caption. The Indonesian consonant table is the base; the
 * English one holds only the exceptions. The remaining functions build syllable captions, reduce
 * captions to plainer forms, and count letters that lack a mark.
 */
#include "content/Transliteration.h"

#include <cctype>
#include <vector>

namespace tv::translit {

namespace {

// UTF-8 to code points. The bytes D8 A8 give 0x18 shifted by six bits, plus 0x28, which is U+0628.
std::u32string decode(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0;
        int len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c >> 4) == 0xE) {
            cp = c & 0x0F;
            len = 3;
        } else if ((c >> 3) == 0x1E) {
            cp = c & 0x07;
            len = 4;
        } else {
            ++i;  // stray byte: skip it
            continue;
        }
        // A sequence cut off at the end of the text is dropped.
        if (i + len > s.size()) break;
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

// One written letter with the marks that sit on it.
struct Unit {
    char32_t base = 0;
    // Counts from 0. Neighbouring units with different numbers mark a word boundary, since spaces
    // leave no unit of their own.
    int word = 0;
    char vowel = 0;   // 'a', 'i', 'u'
    char tanwin = 0;  // 'a', 'i', 'u'
    bool sukun = false, shadda = false, dagger = false, silent = false, iqlab = false;
    char extend = 0;  // small waw 'u', small ya 'i' after the letter
};

constexpr char32_t kAlif = 0x0627, kWasla = 0x0671, kMaqsura = 0x0649, kWaw = 0x0648, kYa = 0x064A;
constexpr char32_t kLam = 0x0644, kHa = 0x0647, kTaMarbuta = 0x0629, kAlifMadda = 0x0622;

std::vector<Unit> parse(std::string_view arabic) {
    std::vector<Unit> units;
    int word = 0;
    bool inWord = false;
    for (char32_t c : decode(arabic)) {
        if (c == U' ' || c == U'\t' || c == U'\n') {
            // Only the first space after a letter counts, so leading and repeated spaces make no
            // empty words.
            if (inWord) ++word;
            inWord = false;
            continue;
        }
        // A mark belongs to the letter before it in the same word; at the start of a word there is
        // none, and the mark is ignored.
        Unit* u = units.empty() || !inWord ? nullptr : &units.back();
        auto mark = [&](auto fn) {
            if (u) fn(*u);
        };
        switch (c) {
            case 0x064E: mark([](Unit& x) { x.vowel = 'a'; }); continue;
            case 0x0650: mark([](Unit& x) { x.vowel = 'i'; }); continue;
            case 0x064F: mark([](Unit& x) { x.vowel = 'u'; }); continue;
            case 0x064B: case 0x0657: mark([](Unit& x) { x.tanwin = 'a'; }); continue;
            case 0x064D: case 0x0656: mark([](Unit& x) { x.tanwin = 'i'; }); continue;
            case 0x064C: case 0x065E: mark([](Unit& x) { x.tanwin = 'u'; }); continue;
            case 0x0651: mark([](Unit& x) { x.shadda = true; }); continue;
            // A sukun even on an alif, unlike U+0652 below.
            case 0x06E1: mark([](Unit& x) { x.sukun = true; }); continue;
            case 0x0652:  // sukun; on an alif (Uthmani) the sign of a silent letter
                mark([](Unit& x) {
                    if (x.base == kAlif) x.silent = true;
                    else x.sukun = true;
                });
                continue;
            case 0x06DF: case 0x06E0: mark([](Unit& x) { x.silent = true; }); continue;
            case 0x0670: mark([](Unit& x) { x.dagger = true; }); continue;
            case 0x06E2: case 0x06ED: mark([](Unit& x) { x.iqlab = true; }); continue;
            case 0x06E5: mark([](Unit& x) { x.extend = 'u'; }); continue;
            case 0x06E6: case 0x06E7: mark([](Unit& x) { x.extend = 'i'; }); continue;
            // The range tested below also spans small signs handled above. Their cases have to
            // come first and leave with continue, or they would be dropped as signs without a
            // sound.
            default: break;
        }
        // Signs that change nothing in the reading: tatweel, maddah, hamza
        // marks, pause and section signs, small high letters.
        if (c == 0x0640 || (c >= 0x0653 && c <= 0x0655) || (c >= 0x06D6 && c <= 0x06ED) || c == 0x065C) continue;
        Unit n;
        n.base = c;
        n.word = word;
        units.push_back(n);
        inWord = true;
    }
    return units;
}

// A tag stands for a letter in a reading made to respell a caption: the byte
// 1 and the letter's offset from U+0620 as a printable byte.
constexpr char kTag = '\x01';

// Holds only the letters spelled differently from the Indonesian table; an empty result tells
// consonant to use that one.
std::string_view englishPiece(char32_t c) {
    switch (c) {
        case 0x062B: return "th";
        case 0x062D: return "\xe1\xb8\xa5";  // h with a dot below
        case 0x0630: return "dh";
        case 0x0634: return "sh";
        case 0x0635: return "\xe1\xb9\xa3";  // s with a dot below
        case 0x0636: return "\xe1\xb8\x8d";  // d with a dot below
        case 0x0637: return "\xe1\xb9\xad";  // t with a dot below
        case 0x0638: return "\xe1\xba\x93";  // z with a dot below
        default: return {};
    }
}

// An empty piece is a letter that is silent apart from its vowel, while "?" makes a letter outside
// the table visible in the reading.
std::string_view indonesianPiece(char32_t c) {
    switch (c) {
        case 0x0628: return "b";
        case 0x062A: return "t";
        case 0x062B: return "ts";
        case 0x062C: return "j";
        case 0x062D: return "h";
        case 0x062E: return "kh";
        case 0x062F: return "d";
        case 0x0630: return "dz";
        case 0x0631: return "r";
        case 0x0632: return "z";
        case 0x0633: return "s";
        case 0x0634: return "sy";
        case 0x0635: return "sh";
        case 0x0636: return "dh";
        case 0x0637: return "th";
        case 0x0638: return "zh";
        case 0x0639: return "`";
        case 0x063A: return "gh";
        case 0x0641: return "f";
        case 0x0642: return "q";
        case 0x0643: return "k";
        case 0x0644: return "l";
        case 0x0645: return "m";
        case 0x0646: return "n";
        case 0x0647: return "h";
        case 0x0629: return "t";
        case 0x0648: return "w";
        case 0x064A: return "y";
        case 0x0621: case 0x0623: case 0x0625: case 0x0624: case 0x0626: case 0x0622:
        case 0x0627:  // an alif that carries a vowel: the hamzah seat of school script
            return "";
        default: return "?";
    }
}

std::string consonant(char32_t c, Scheme scheme, bool tagged) {
    std::string_view piece = indonesianPiece(c);
    // Ba, U+0628, becomes the byte 1 and '8'; ya, U+064A, becomes the byte 1 and 'Z'. Letters
    // without a piece get no tag, because a caption has nothing to match them with.
    if (tagged && !piece.empty() && piece != "?") return {kTag, char('0' + (c - 0x0620))};
    if (scheme == Scheme::English)
        if (std::string_view en = englishPiece(c); !en.empty()) return std::string(en);
    return std::string(piece);
}

// Leaves out extend, iqlab and silent, so callers that care about those test them separately.
bool bare(const Unit& u) { return !u.vowel && !u.tanwin && !u.sukun && !u.shadda && !u.dagger; }

// Set scheme, tagged and u before calling run, which sizes the per-word vectors that say and wasla
// depend on.
struct Reader {
    Scheme scheme = Scheme::Indonesian;
    bool tagged = false;
    std::vector<Unit> u;
    std::vector<std::string> words;
    std::vector<bool> endsLong, endsTanwin;

    bool firstInWord(size_t i) const { return i == 0 || u[i - 1].word != u[i].word; }
    bool lastInWord(size_t i) const { return i + 1 == u.size() || u[i + 1].word != u[i].word; }
    const Unit* prevInWord(size_t i) const { return firstInWord(i) ? nullptr : &u[i - 1]; }

    // The start of a hamzat wasl: a vowel at the very beginning, silence
    // inside a phrase, where it shortens a long vowel before it or takes the
    // helping kasrah after tanwin.
    std::string wasla(size_t i) {
        if (i == 0) {
            // Before a lam the vowel is a, as in the article; otherwise the third unit decides. In
            // ٱهْدِنَا that is a dal with kasrah, so the word starts with "i": "ihdinaa".
            if (u.size() > 1 && u[1].base == kLam) return "a";
            return u.size() > 2 && u[2].vowel == 'u' ? "u" : "i";
        }
        if (firstInWord(i)) {
            int w = u[i].word - 1;
            // A long vowel ends in two vowel letters, so dropping one byte shortens it: "fii"
            // becomes "fi". The previous word is already complete here, because run goes from left
            // to right.
            if (w >= 0 && endsLong[w] && !words[w].empty()) words[w].pop_back();
            else if (w >= 0 && endsTanwin[w]) words[w] += "i";
        }
        return "";
    }

    // Whether the n of a tanwin merges into the next word's doubled letter.
    bool tanwinMerges(size_t i) const {
        // Skips the rest of this word, so only the first letter of the next word is tested.
        size_t j = i + 1;
        while (j < u.size() && u[j].word == u[i].word) ++j;  // silent seat letters
        return j < u.size() && u[j].shadda;
    }

    // What letter i says; sets long when it lengthens a vowel.
    std::string say(size_t i, bool& isLong, bool& isTanwin) {
        const Unit& x = u[i];
        const Unit* p = prevInWord(i);
        char pv = p ? p->vowel : 0;
        // A case that returns has settled the sound as a silent letter or a vowel; one that breaks
        // goes on to be read as a consonant below.
        switch (x.base) {
            case kWasla: return wasla(i);
            case kAlif:
                if (x.vowel || x.tanwin) break;  // a hamzah seat written without its sign
                if (firstInWord(i)) return wasla(i);
                if (x.silent || (p && p->tanwin)) return "";
                // The letter before has already given one "a", so a single one more makes it long.
                if (pv == 'a') {
                    isLong = true;
                    return "a";
                }
                return "";
            case kMaqsura:
                if (x.dagger || (pv == 'a' && !x.vowel)) {
                    isLong = true;
                    // After a fathah one "a" is already written; without it the dagger alif has to
                    // supply both.
                    return pv == 'a' ? "a" : "aa";
                }
                if (!x.vowel) return "";
                break;
            case kWaw:
            case kYa: {
                char own = x.base == kWaw ? 'u' : 'i';
                // With a vowel, tanwin or shadda of its own the letter is a consonant, w or y.
                if (x.vowel || x.shadda || x.tanwin) break;
                if (x.dagger) {
                    isLong = true;
                    return "a";
                }
                if (x.silent) return "";
                // A sukun rules out the long vowel. After an a the letter is still read as a
                // diphthong, and otherwise as a consonant.
                if (pv == own && !x.sukun) {
                    isLong = true;
                    return std::string(1, own);
                }
                if (pv == 'a') return std::string(1, own);  // diphthong au, ai
                break;
            }
            default: break;
        }

        // In ٱلرَّحْمَٰنِ the lam is bare and the ra doubled, so the lam is silent and the word
        // reads "arrahmaani". The next unit may also open the next word, so a bare nun merges
        // across the space.
        if (bare(x) && !x.iqlab && i + 1 < u.size() && u[i + 1].shadda) return "";  // merged into the next letter

        std::string s = consonant(x.base, scheme, tagged);
        // The small meem turns nun into m. This replaces the tag too, so respell does not look for
        // an n that the caption does not have.
        if (x.base == 0x0646 && x.iqlab && !x.vowel && !x.tanwin) s = "m";
        if (x.base == kTaMarbuta && !x.vowel && !x.tanwin) s = "h";
        // Doubles the whole piece, so sy becomes "sysy"; in a tagged reading the tag is doubled,
        // and respell expects the letter twice.
        if (x.shadda) s += s;
        if (x.base == kAlifMadda && !x.vowel) {
            isLong = true;
            return s + "aa";
        }

        char v = x.vowel;
        if (x.tanwin) {
            isTanwin = true;
            std::string t(1, x.tanwin);
            if (x.iqlab) return s + t + "m";
            // The n is left out before a doubled letter, which already carries the merged sound.
            return s + t + (tanwinMerges(i) ? "" : "n");
        }
        if (v && x.iqlab) {  // a single vowel with the small meem: tanwin read as m
            isTanwin = true;
            return s + v + (lastInWord(i) && x.word + 1 < static_cast<int>(words.size()) ? "m" : "n");
        }
        if (v) s += v;
        // The name of God: the doubled lam before the final ha is read long.
        if (x.base == kLam && x.shadda && v == 'a' && p && p->base == kLam && i + 1 < u.size() &&
            u[i + 1].base == kHa && lastInWord(i + 1) && !x.dagger) {
            s += "a";
            isLong = true;
        }
        // The dagger alif needs two a's in all, so it adds one after a written fathah and two
        // without it.
        if (x.dagger) {
            s += v == 'a' ? "a" : "aa";
            isLong = true;
        }
        if (x.extend) {
            s += x.extend;
            isLong = true;
        }
        return s;
    }

    std::string run() {
        int nWords = u.empty() ? 0 : u.back().word + 1;
        // Must come before the loop: say uses the number of words to know whether another follows,
        // and wasla changes earlier entries.
        words.assign(nWords, "");
        endsLong.assign(nWords, false);
        endsTanwin.assign(nWords, false);
        for (size_t i = 0; i < u.size(); ++i) {
            bool isLong = false, isTanwin = false;
            std::string s = say(i, isLong, isTanwin);
            int w = u[i].word;
            // A silent letter leaves the flags alone, so a tanwin followed by its silent alif
            // still counts as the end of the word.
            if (!s.empty()) {
                words[w] += s;
                endsLong[w] = isLong;
                endsTanwin[w] = isTanwin;
            }
        }
        std::string out;
        for (const std::string& w : words) {
            if (!out.empty()) out += ' ';
            out += w;
        }
        return out;
    }
};

}  // namespace

std::string reading(std::string_view arabic, Scheme scheme) {
    Reader r;
    r.scheme = scheme;
    r.u = parse(arabic);
    return r.run();
}

std::string upper(std::string_view latin) {
    std::string out(latin);
    for (size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (c == 0xe1 && i + 2 < out.size()) {  // the dotted letters: small is odd, the capital one before
            const unsigned char last = static_cast<unsigned char>(out[i + 2]);
            if (last % 2 == 1) out[i + 2] = char(last - 1);
            // Passes over the two remaining bytes of the letter, which are not letters in their
            // own right.
            i += 2;
        } else if (c < 0x80) {
            out[i] = static_cast<char>(std::toupper(c));
        }
    }
    return out;
}

// Walks the caption and the heard letters side by side. For "SYA" over شَ the next letter is shin,
// whose "sy" matches "SY" in any case; it is written as "SH", and the "A", which matches no
// letter, is copied. A letter that the caption does not spell keeps waiting, so everything after
// it is copied unchanged.
std::string respell(std::string_view caption, std::string_view arabic, Scheme to) {
    if (to == Scheme::Indonesian) return std::string(caption);
    Reader r;
    r.tagged = true;
    r.u = parse(arabic);
    const std::string tags = r.run();
    std::vector<char32_t> letters;
    // Only tags are collected and the vowels between them passed over; the inner step skips the
    // tag's second byte.
    for (size_t i = 0; i + 1 < tags.size(); ++i)
        if (tags[i] == kTag) letters.push_back(char32_t(0x0620 + (tags[++i] - '0')));
    std::string out;
    size_t k = 0;
    for (size_t i = 0; i < caption.size();) {
        if (k < letters.size()) {
            std::string_view from = indonesianPiece(letters[k]);
            bool same = i + from.size() <= caption.size();
            for (size_t j = 0; same && j < from.size(); ++j)
                same = std::tolower(static_cast<unsigned char>(caption[i + j])) == from[j];
            if (from == "`" && caption[i] == '\'') same = true;  // the quiz writes ain as an apostrophe
            // Copied as it stands, because the exchange below would turn the apostrophe into a
            // backtick.
            if (same && from == "`" && caption[i] == '\'') {
                out += caption[i++];
                ++k;
                continue;
            }
            if (same) {
                std::string piece = consonant(letters[k], to, false);
                // The case of the first character decides for the whole piece, so both "SY" and
                // "Sy" become "SH".
                out += std::isupper(static_cast<unsigned char>(caption[i])) ? upper(piece) : piece;
                i += from.size();
                ++k;
                continue;
            }
        }
        out += caption[i++];
    }
    return out;
}

// Reads each syllable on its own, so no sound merges across a space: بَ بِ بُ gives "BA-BI-BU".
std::string syllableCaption(std::string_view arabic, Scheme scheme) {
    std::string out;
    size_t start = 0;
    while (start <= arabic.size()) {
        size_t end = arabic.find(' ', start);
        if (end == std::string_view::npos) end = arabic.size();
        std::string_view syl = arabic.substr(start, end - start);
        if (!syl.empty()) {
            std::string r = upper(reading(syl, scheme));
            std::vector<Unit> us = parse(syl);
            // Indonesian spells both ha and ḥa with h, so the backtick tells them apart: هَ is
            // "HA`" and حَ is "HA". English has the dot for that.
            if (scheme == Scheme::Indonesian && !us.empty() && us.front().base == kHa) r += '`';
            if (!out.empty()) out += '-';
            out += r;
        }
        start = end + 1;
    }
    return out;
}

// Drops spaces and hyphens and lowers the rest, so "BA-BI-BU" becomes "babibu". Backticks and dots
// stay, which keeps "HA`" and "HA" different.
std::string squeeze(std::string_view caption) {
    std::string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        const char c = caption[i];
        if (c == ' ' || c == '-') continue;
        if (static_cast<unsigned char>(c) == 0xe1 && i + 2 < caption.size()) {  // a dotted letter: its small form
            const unsigned char last = static_cast<unsigned char>(caption[i + 2]);
            out += caption.substr(i, 2);
            // The reverse of upper: the small dotted letter has the odd last byte, one above its
            // capital.
            out += char(last % 2 == 0 ? last + 1 : last);
            i += 2;
            continue;
        }
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Keeps only a to z, so "HA`" and "HA" both give "ha", and a dotted letter is dropped, not
// replaced by its plain form.
std::string cueName(std::string_view caption) {
    std::string out;
    for (char c : caption) {
        char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (l >= 'a' && l <= 'z') out += l;
    }
    return out;
}

// Counts the letters whose missing mark no reading rule here explains. In كَتَب the final ba has
// none, which gives 1, while the ya in بَيت is excused as part of a diphthong.
int unmarkedLetters(std::string_view arabic) {
    std::vector<Unit> us = parse(arabic);
    int n = 0;
    for (size_t i = 0; i < us.size(); ++i) {
        const Unit& x = us[i];
        if (!bare(x) || x.extend || x.iqlab || x.silent) continue;
        const Unit* p = i > 0 && us[i - 1].word == x.word ? &us[i - 1] : nullptr;
        char pv = p ? p->vowel : 0;
        switch (x.base) {
            case kAlif: case kWasla: case kMaqsura: case kAlifMadda: continue;
            case kWaw: if (pv == 'u' || pv == 'a') continue; break;
            case kYa: if (pv == 'i' || pv == 'a') continue; break;
            case 0x0646: case 0x0645: continue;  // nun and meem of ikhfa and idgham, bare in the verse text
            default: break;
        }
        // The same merging rule as in say, across words too; the two should change together.
        if (i + 1 < us.size() && us[i + 1].shadda) continue;
        ++n;
    }
    return n;
}

}  // namespace tv::translit
