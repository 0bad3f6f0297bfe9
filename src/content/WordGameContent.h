// The word game's pages: which word or phrase each page spells, the letter
// every piece shows, and the order the loose pieces lie in the tray. Written
// once here and used by the screens and the tests.
#pragma once

#include <span>
#include <string_view>

namespace tv {

// One Arabic letter as a piece or a slot shows it.
struct WordLetter {
    std::string_view key;    // art and clip-type key: "alif", "hah", "heh" ..
    std::string_view glyph;  // the isolated form
};

// One loose piece of a page.
struct WordPieceDef {
    std::string_view piece;  // piece name: the element is "mc_" + piece
    WordLetter letter;
    int slot;                // place in the word, 0 for its first letter; -1 for a distractor
};

struct WordPageDef {
    std::string_view label;    // "latihan6a"
    std::string_view hint;     // the whole word or phrase, fully vowelled
    std::string_view reading;  // its Latin transliteration
    std::span<const WordPieceDef> pieces;  // in tray order, left to right
    std::span<const int> wordStarts;       // slot places where a further word begins
    int completion;                        // pieces placed when the page is done
    std::string_view next;                 // fixed successor label, or empty for a draw
};

std::span<const WordPageDef> wordPages();
// The page with this label, or null.
const WordPageDef* wordPage(std::string_view label);
// The eight labels the next-page draw chooses from, in draw order.
std::span<const std::string_view> wordDrawLabels();

}  // namespace tv
