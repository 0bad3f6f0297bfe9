/*
 * Works out which pictures the root timeline will soon place, and at what size. stretchesAhead
 * turns a look-ahead into runs of frames, following leads, and picturesOf gathers the art of the
 * placements that those runs bring up. labelledStretches yields runs of the same kind, so its
 * result can go to picturesOf too.
 */
#include "frontend/portable/UpcomingPictures.h"

#include <algorithm>

namespace tv {

namespace {

bool zooms(const Placement& p) {
    return std::any_of(p.tweens.begin(), p.tweens.end(),
                       [](const Tween& t) { return t.scale0 != 1 || t.scale1 != 1; });
}

void add(std::vector<UpcomingPicture>& out, const std::string& art, float w, float h, bool inClip) {
    if (art.empty() || w <= 0 || h <= 0) return;
    UpcomingPicture p{art, w, h, inClip};
    // Entries are equal only if art, both sizes and inClip match, so one picture can appear at
    // several sizes.
    if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(std::move(p));
}

void addSprites(std::vector<UpcomingPicture>& out, const std::vector<Sprite>& sprites, float sx, float sy,
                bool inClip) {
    for (const Sprite& s : sprites)
        if (s.rotation == 0 || inClip) add(out, s.art, s.w * sx, s.h * sy, inClip);
}

}  // namespace

std::vector<Stretch> stretchesAhead(const Document& doc, int after, int frames, bool landed) {
    std::vector<Stretch> out;
    // `end`: the last frame the look-ahead reaches on the stretch (a lead's
    // landing frame is shown in the display frame of the frame that leads).
    int first = landed ? after : after + 1, end = after + frames;
    // At most four stretches, since leads that jump straight to one another use up no frames and
    // could circle for ever.
    while (out.size() < 4) {
        // Within the scene: the playhead leaves it only where a frame leads on.
        const int last = std::min({end, doc.root.frameCount, doc.sceneAt(std::max(first, 1)).last});
        if (first > last) break;
        int lead = 0, at = first;
        for (; at <= last && !lead; ++at) lead = doc.leadOf(at);
        out.push_back(Stretch{first, lead ? at - 1 : last, landed});
        if (!lead) break;
        // The lead itself costs no frame. From frame 10 with 20 frames, end is 30; if 15 leads to
        // 100, the first stretch is 11 to 15 and the next may reach 100 + (30 - 15) = 115.
        end = lead + (end - (at - 1));
        first = lead;
        landed = true;
    }
    return out;
}

std::vector<UpcomingPicture> picturesOf(const Document& doc, const std::vector<Stretch>& ahead) {
    std::vector<UpcomingPicture> out;
    auto shown = [&](const Placement& p) {
        return std::any_of(ahead.begin(), ahead.end(), [&](const Stretch& s) {
            // A placement running from 90 to 105 counts for a stretch of 100 to 115 only if that
            // stretch is landed; otherwise it was on screen already.
            return p.first <= s.last && (s.landed ? p.last >= s.first : p.first >= s.first);
        });
    };
    for (const Placement& p : doc.root.placements) {
        if (!shown(p) || !p.init.visible || zooms(p)) continue;
        const ElementInit& e = p.init;
        if (!e.clipType.empty()) {
            const ClipType* type = doc.findClipType(e.clipType);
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

std::vector<UpcomingPicture> upcomingPictures(const Document& doc, int after, int frames, bool landed) {
    return picturesOf(doc, stretchesAhead(doc, after, frames, landed));
}

std::vector<Stretch> labelledStretches(const Document& doc, int frame, int frames) {
    std::vector<Stretch> out;
    // The stretches may overlap, which does no harm in picturesOf, where one match is enough.
    for (const auto& [label, at] : doc.sceneAt(std::max(frame, 1)).labels)
        if (at != frame)
            for (const Stretch& s : stretchesAhead(doc, at, frames, true)) out.push_back(s);
    return out;
}

}  // namespace tv
