// Measures every text of the screen on show as the renderer draws it (the
// display list's text commands, rasterised with the real fonts), at the design size: its ink box (vowel marks included), the
// size it is drawn at, the picture it sits on and the colours behind it. The
// layout checks hold each text to the house rules with these figures.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "platform/portable/StandInAds.h"
#include "engine/DisplayList.h"
#include "platform/Assets.h"

namespace tv::sdl {

class Offscreen;
class SvgWords;

// A box in design units (the audit renders at the design size, one pixel a unit).
struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    PixelBox grown(int m) const { return {x - m, y - m, w + 2 * m, h + 2 * m}; }
    bool intersects(const PixelBox& o) const {
        return !empty() && !o.empty() && x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }
    std::string describe() const;
};

struct AuditedText {
    std::string owner;       // the element that draws it, as "parent.child", or its art key when unnamed
                             // (for a word drawn inside a picture, the picture's art key)
    std::string text;
    TextStyle style;
    int px = 0;              // the size it is drawn at, after fitting its box
    bool wrapped = false;
    PixelBox ink;            // where its ink lies, marks included
    std::vector<uint8_t> coverage;  // ink's opacity, row by row over `ink`
    std::string container;   // art key of the picture under the middle of its ink ("" over nothing)
    PixelBox containerBox;
    uint32_t backdrop = 0;   // the commonest colour behind the ink, 0xRRGGBB
    double contrast = 0;     // text against what lies behind its ink (the 5th percentile of the ink's pixels)
    float alpha = 1;
    float rotation = 0;
    double shown = 1;        // the share of its ink that shows; 0 under a panel drawn over the screen
};

// A picture as drawn: its art key ("fill" for a plain colour) and the box it
// covers, in design units.
struct DrawnArt {
    std::string key;
    SDL_FRect dst{};
};

struct ScreenPicture {
    int w = 0, h = 0;
    std::vector<uint32_t> px;  // 0xRRGGBB
    uint32_t at(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
};

struct ScreenAudit {
    std::vector<AuditedText> texts;
    std::vector<DrawnArt> arts;  // pictures and fills, in drawing order
    ScreenPicture behind;        // the screen drawn without its texts
    ScreenPicture shown;         // the screen as the child sees it
};

// WCAG contrast ratio of two 0xRRGGBB colours (1 to 21).
double contrastRatio(uint32_t a, uint32_t b);

class TextAuditor {
public:
    explicit TextAuditor(std::shared_ptr<const AssetSource> bundle, int designW = 800, int designH = 480);
    ~TextAuditor();
    TextAuditor(const TextAuditor&) = delete;
    TextAuditor& operator=(const TextAuditor&) = delete;

    bool ready() const;
    // The screen's texts, and the words drawn inside its pictures (an SVG's
    // own <text>), measured alike.
    ScreenAudit audit(const Runtime& rt, const StandInAds* ads);
private:
    // The words of a picture, read from its file once (null when it has none);
    // its variants without them and with each alone are defined in the art
    // cache as "<key>#bare" and "<key>#<n>".
    const SvgWords* wordsOf(const std::string& key);

    std::shared_ptr<const AssetSource> bundle_;
    std::unique_ptr<Offscreen> off_;
    std::map<std::string, std::unique_ptr<SvgWords>> words_;
};

// The problems of one screen's texts against the layout rules: each text's
// ink, grown by `margin`, covers only the plain face of the picture it sits on
// (nothing of its border, nothing of another picture or text), stays on the
// screen, and keeps `minContrast` against what lies behind it. A text mostly
// under later pictures, or crossed by a panel drawn over the screen (a popup,
// an eighth of the screen or more), is not on show and not held to these.
// One line each.
std::vector<std::string> layoutProblems(const ScreenAudit& a, int margin, double minContrast);

}  // namespace tv::sdl
