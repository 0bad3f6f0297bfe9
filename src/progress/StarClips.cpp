#include "progress/StarClips.h"

#include <cmath>
#include <string>

#include "progress/StarRating.h"
#include "shell/Look.h"

namespace tv::starclips {

namespace {

constexpr int kSegment = 30;  // frames of each star animation, one label each
constexpr float kSlot = 88, kStar = 80, kTop = 10, kLeft = 4;

// A star drawn around the centre of its slot at `scale` of its full size.
Sprite starSprite(const char* art, int slot, float scale, float rotation = 0, float alpha = 1) {
    float cx = kLeft + float(slot) * kSlot + kStar / 2, cy = kTop + kStar / 2;
    float s = kStar * scale;
    Sprite sp = look::art(art, cx - s / 2, cy - s / 2, s, s);
    sp.rotation = rotation;
    sp.alpha = alpha;
    return sp;
}

// Pop-in curve of a lit star `t` frames after it starts: grows past full size, settles.
float popScale(int t) {
    if (t < 0) return 0;
    if (t < 5) return 1.25f * float(t + 1) / 5.f;
    if (t < 9) return 1.25f - 0.25f * float(t - 4) / 4.f;
    return 1;
}

void defineResult(Document& doc) {
    ClipType& c = doc.clipType(kResult);
    c.width = 360;
    c.height = 100;
    // Frame 1 shows nothing and waits for a label request.
    c.frameArt.push_back({});
    c.timeline.script(1, [](Element* self) {
        if (self) self->halt();
    });
    for (int stars = 4; stars >= 0; --stars) {
        int first = int(c.frameArt.size()) + 1;
        c.labels[StarRating::label(stars)] = first;
        for (int f = 0; f < kSegment; ++f) {
            std::vector<Sprite> frame;
            for (int slot = 0; slot < 4; ++slot) {
                float fadeIn = std::min(1.f, float(f + 1) / 6.f);
                if (slot >= stars) {
                    // An empty slot; with no star at all the outlines give a small shrug.
                    float wobble = stars == 0 ? 6.f * std::sin(float(f) * 0.6f) * (1 - float(f) / kSegment) : 0;
                    frame.push_back(starSprite("games_star_empty", slot, 1, wobble, fadeIn));
                    continue;
                }
                frame.push_back(starSprite("games_star_empty", slot, 1, 0, fadeIn));
                int t = f - 5 * slot;
                if (t >= 0) frame.push_back(starSprite("games_star_full", slot, popScale(t), float(9 - std::min(t, 9)) * 4));
                if (t >= 3 && t < 10) frame.push_back(starSprite("games_star_sparkle", slot, 1.4f, float(t) * 12, 1 - float(t - 3) / 7));
            }
            c.frameArt.push_back(std::move(frame));
        }
        int last = first + kSegment - 1;
        c.timeline.script(last, [](Element* self) {
            if (self) self->halt();
        });
    }
    c.timeline.frameCount = int(c.frameArt.size());
}

void defineMenu(Document& doc) {
    ClipType& c = doc.clipType(kMenu);
    c.width = 40;
    c.height = 40;
    // A slow twinkle: the star breathes and a glint passes over it now and then.
    constexpr int n = 50;
    for (int f = 0; f < n; ++f) {
        float u = float(f) / n;
        float s = 1 + 0.06f * std::sin(u * 2 * 3.14159265f);
        Sprite star = look::art("games_star_full", 20 - 20 * s, 20 - 20 * s, 40 * s, 40 * s);
        std::vector<Sprite> frame{star};
        if (f >= 30 && f < 40) {
            Sprite glint = look::art("games_star_sparkle", 18, -2, 26, 26);
            glint.alpha = 1 - float(std::abs(f - 35)) / 5.f;
            glint.rotation = float(f) * 9;
            frame.push_back(glint);
        }
        c.frameArt.push_back(std::move(frame));
    }
    c.timeline.frameCount = n;
}

}  // namespace

void define(Document& doc) {
    if (!doc.findClipType(kResult)) defineResult(doc);
    if (!doc.findClipType(kMenu)) defineMenu(doc);
}

ElementInit result(float x, float y, float w, float h) { return look::clip(kResult, x, y, w, h); }

ElementInit menu(float x, float y, float size) {
    ElementInit i = look::clip(kMenu, x, y, size, size);
    i.pointer = false;
    return i;
}

void play(Element* clip, std::optional<int> stars) {
    if (!clip || !stars) return;
    clip->playFrom(StarRating::label(*stars));
}

}  // namespace tv::starclips
