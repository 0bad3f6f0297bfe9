/*
 * Holds the balloons' constant table and proves at compile time that each start height meets the
 * wrap height in whole steps; letterBalloons() hands out a view of the table without copying it.
 */
#include "content/BalloonContent.h"

namespace tv {

namespace {
// clang-format off
constexpr LetterBalloon kBalloons[] = {
    {"balonsatu1",  "alifgerak", "alif", "alifhancur", {{{600, 500}, {400, 550}, {200, 600}}},
     "balongeraksatu1",  "acakbalonsatu1",  "hancursatu1",  "ا", 0xff6b6bff},
    {"balondua1",   "bagerak",   "ba",   "bahancur",   {{{650, 700}, {450, 750}, {250, 700}}},
     "balongerakdua1",   "acakbalondua1",   "hancurdua1",   "ب", 0xffd23fff},
    {"balontiga1",  "tagerak",   "ta",   "tahancur",   {{{590, 540}, {490, 580}, {290, 630}}},
     "balongeraktiga1",  "acakbalontiga1",  "hancurtiga1",  "ت", 0x7ccf5aff},
    {"balonempat1", "tsagerak",  "tsa",  "tsahancur",  {{{620, 740}, {320, 580}, {120, 830}}},
     "balongerakempat1", "acakbalonempat1", "hancurempat1", "ث", 0x3a86ffff},
    {"balonlima1",  "jimgerak",  "jim",  "jimhancur",  {{{570, 540}, {390, 680}, {170, 530}}},
     "balongeraklima1",  "acakbalonlima1",  "hancurlima1",  "ج", 0xb06ad9ff},
};
// clang-format on

constexpr bool startsReachWrap() {
    for (const LetterBalloon& b : kBalloons)
        for (const StartPoint& p : b.starts) {
            int y = static_cast<int>(p.y);
            // Three kinds of start are refused: a fractional height, one already at or above the
            // wrap height, and one that is no whole number of steps away. For y = 500 the distance
            // is 500 + 100 = 600, and 600 % 5 is 0, so 120 ticks end on -100.
            if (float(y) != p.y || y <= int(balloon::wrapY) || (y - int(balloon::wrapY)) % int(balloon::rise) != 0)
                return false;
        }
    return true;
}
static_assert(startsReachWrap(), "every balloon rises onto the wrap height exactly");
}  // namespace

std::span<const LetterBalloon> letterBalloons() { return kBalloons; }

}  // namespace tv
