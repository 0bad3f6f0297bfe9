// How the stand-in advertising SDK's test banner and interstitial look: the
// same on every front end, since they are part of the display list.
#include "platform/portable/StandInAds.h"

#include "content/Texts.h"

namespace tv {

// Built on the first call and shared by reference after that. drawOver() asks for these keys by
// name, so a key renamed here must change there too. Each viewBox has the size of its rectangle in
// testads, which keeps the picture's proportions.
const std::vector<std::pair<std::string, std::string>>& testAdArt() {
    static const std::vector<std::pair<std::string, std::string>> art = {
        {"testad_banner",
         "<svg xmlns='http://www.w3.org/2000/svg' width='320' height='50' viewBox='0 0 320 50'>"
         "<defs><pattern id='s' width='20' height='20' patternUnits='userSpaceOnUse' "
         "patternTransform='rotate(45)'><rect width='10' height='20' fill='#ffe07a'/>"
         "<rect x='10' width='10' height='20' fill='#fff3c4'/></pattern></defs>"
         "<rect x='2' y='2' width='316' height='46' rx='10' fill='url(#s)' stroke='#e0a800' "
         "stroke-width='4'/></svg>"},
        {"testad_card",
         "<svg xmlns='http://www.w3.org/2000/svg' width='600' height='380' viewBox='0 0 600 380'>"
         "<rect x='6' y='6' width='588' height='368' rx='36' fill='#fff8e1' stroke='#e0a800' "
         "stroke-width='12' stroke-dasharray='30 16'/></svg>"},
        {"testad_close",
         "<svg xmlns='http://www.w3.org/2000/svg' width='96' height='96' viewBox='0 0 96 96'>"
         "<circle cx='48' cy='48' r='42' fill='#ff6b6b' stroke='#ffffff' stroke-width='8'/>"
         "<path d='M32 32 L64 64 M64 32 L32 64' stroke='#ffffff' stroke-width='12' "
         "stroke-linecap='round'/></svg>"},
    };
    return art;
}

// Later items lie over earlier ones, so the interstitial covers the banner when both are shown.
void StandInAds::drawOver(DisplayListBuilder& out) const {
    using namespace testads;
    if (bannerShown) {
        out.picture("testad_banner", banner, 0, 1);
        TextStyle mark;
        mark.size = 22;
        mark.bold = true;
        mark.color = 0x2b2d42ff;
        out.text("TEST AD", mark, mark.size, banner, 0, 1);
    }
    if (interstitialShown) {
        // The shade spans the whole stage, so it must come before the card, the texts and the
        // close button or it would dim them.
        out.fill(out.stage(), shadeColour);
        out.picture("testad_card", interstitialCard, 0, 1);
        const Rect& c = interstitialCard;
        TextStyle big;
        big.size = 64;
        big.bold = true;
        big.color = 0xe07a00ff;
        // With the card's top at 50, the title's box runs from 110 to 220 and the note's from 250
        // to 330, so the two do not overlap.
        out.text("TEST AD", big, big.size, {c.x, c.y + 60, c.w, 110}, 0, 1);
        TextStyle small;
        small.size = 28;
        small.color = 0x2b2d42ff;
        out.text(tr("ads.test_note"), small, small.size, {c.x + 30, c.y + 200, c.w - 60, 80}, 0, 1);
        // Drawn last because it overhangs the card's corner: it reaches x 772 and starts at y 20,
        // while the card ends at x 700 and starts at y 50.
        out.picture("testad_close", interstitialClose, 0, 1);
    }
}

}  // namespace tv
