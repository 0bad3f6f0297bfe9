/*
 * Scans the root timeline's placements for those starting soon and lists the pictures they will
 * draw, each with its size in design units.
 */
#include "frontend/web/UpcomingPictures.h"

#include <algorithm>

namespace tv::web {

namespace {

bool zooms(const Placement& p) {
    return std::any_of(p.tweens.begin(), p.tweens.end(),
                       [](const Tween& t) { return t.scale0 != 1 || t.scale1 != 1; });
}

void add(std::vector<UpcomingPicture>& out, const std::string& art, float w, float h, bool inClip) {
    if (art.empty() || w <= 0 || h <= 0) return;
    UpcomingPicture p{art, w, h, inClip};
    // Equality covers art, size and inClip, so the same art at two sizes stays as two entries, in
    // first-seen order.
    if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(std::move(p));
}

void addSprites(std::vector<UpcomingPicture>& out, const std::vector<Sprite>& sprites, float sx, float sy,
                bool inClip) {
    for (const Sprite& s : sprites)
        if (s.rotation == 0 || inClip) add(out, s.art, s.w * sx, s.h * sy, inClip);
}

}  // namespace

std::vector<UpcomingPicture> upcomingPictures(const Document& doc, int after, int frames) {
    std::vector<UpcomingPicture> out;
    for (const Placement& p : doc.root.placements) {
        // The window leaves out `after` itself: after 10 with frames 5 takes starts 11 to 15.
        if (p.first <= after || p.first > after + frames || !p.init.visible || zooms(p)) continue;
        const ElementInit& e = p.init;
        if (!e.clipType.empty()) {
            const ClipType* type = doc.findClipType(e.clipType);
            // The type's size is the divisor below, so zero must not pass. A type 200 wide placed
            // at 100 scales by 0.5, and its 40-wide sprite is listed at 20.
            if (!type || type->width <= 0 || type->height <= 0) continue;
            // Every frame's: the clip swaps them itself (the bee's wings and mouth).
            for (const std::vector<Sprite>& frame : type->frameArt)
                addSprites(out, frame, e.w / type->width, e.h / type->height, true);
            continue;
        }
        add(out, e.art, e.w, e.h, false);
        addSprites(out, e.sprites, 1, 1, false);
    }
    return out;
}

}  // namespace tv::web
