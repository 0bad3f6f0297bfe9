// The shell's library clips: the bee mascot (loader, flying, idling), the
// social button and the house advertisement. Each clip is a loop of frames
// whose pictures are sprites of the shell art, moved a little from frame to
// frame.
#include <cmath>
#include <numbers>

#include "content/Texts.h"
#include "shell/Look.h"
#include "shell/ShellScreens.h"

namespace tv {

namespace {

// The bee's parts share one 200 x 180 canvas; stacking them in the same box
// composes the bee. Back to front: wings, body, eyes, mouth.
constexpr float kBeeW = 200, kBeeH = 180;

struct BeePose {
    bool wingsUp = true;
    bool blink = false;
    bool mouthOpen = false;
    float dx = 0, dy = 0;  // offset of the whole bee
    float size = 1;        // scale of the whole bee about the box's top left
    float tilt = 0;        // degrees
};

void addBee(std::vector<Sprite>& out, const BeePose& p, float boxX = 0, float boxY = 0) {
    const float w = kBeeW * p.size, h = kBeeH * p.size;
    auto part = [&](const char* key) {
        Sprite s = look::art(key, boxX + p.dx, boxY + p.dy, w, h);
        s.rotation = p.tilt;
        out.push_back(std::move(s));
    };
    part(p.wingsUp ? "shell_bee_wings_up" : "shell_bee_wings_down");
    part("shell_bee_body");
    part(p.blink ? "shell_bee_eyes_blink" : "shell_bee_eyes_open");
    part(p.mouthOpen ? "shell_bee_mouth_open" : "shell_bee_mouth_smile");
}

// A smooth up-and-down of `amplitude` over `period` frames.
float bob(int frame, int period, float amplitude) {
    return amplitude * std::sin(2 * std::numbers::pi_v<float> * float(frame) / float(period));
}

ClipType& makeClip(Document& doc, const std::string& name, float w, float h, int frames) {
    ClipType& c = doc.clipType(name);
    c.width = w;
    c.height = h;
    c.timeline.frameCount = frames;
    c.frameArt.assign(static_cast<size_t>(frames), {});
    return c;
}

// Idle: hovers in place with slow wing beats, blinks once every two seconds.
void defineBeeIdle(Document& doc) {
    const int n = 50;
    ClipType& c = makeClip(doc, "shell_bee_idle", kBeeW, kBeeH, n);
    c.labels["diam"] = 1;
    for (int f = 0; f < n; ++f) {
        BeePose p;
        p.wingsUp = (f / 3) % 2 == 0;
        p.blink = f >= 40 && f < 43;
        p.dy = bob(f, n, 5);
        p.tilt = bob(f, n, 2);
        addBee(c.frameArt[static_cast<size_t>(f)], p);
    }
}

// Flying: quick wing beats, a bouncy bob, leaning into the flight.
void defineBeeFly(Document& doc) {
    const int n = 16;
    ClipType& c = makeClip(doc, "shell_bee_fly", kBeeW, kBeeH, n);
    c.labels["terbang"] = 1;
    for (int f = 0; f < n; ++f) {
        BeePose p;
        p.wingsUp = f % 2 == 0;
        p.mouthOpen = f >= 8 && f < 12;  // a happy "wheee" on every other bounce
        p.dy = bob(f, n / 2, 6);
        p.tilt = 6 + bob(f, n, 3);
        addBee(c.frameArt[static_cast<size_t>(f)], p);
    }
}

// The preloader's bee: a small bee circling over a honeycomb cell, round and round.
void defineLoaderBee(Document& doc) {
    const int n = 40;
    const float box = 120, size = 0.5f;
    ClipType& c = makeClip(doc, "shell_loader_bee", box, box, n);
    for (int f = 0; f < n; ++f) {
        auto& art = c.frameArt[static_cast<size_t>(f)];
        art.push_back(look::art("shell_loader_comb", 30, 48, 60, 60));
        float a = 2 * std::numbers::pi_v<float> * float(f) / float(n);
        BeePose p;
        p.size = size;
        p.wingsUp = f % 2 == 0;
        p.blink = f >= 30 && f < 32;
        p.dx = box / 2 - kBeeW * size / 2 + 28 * std::cos(a);
        p.dy = 26 - kBeeH * size / 2 + 18 * std::sin(a);
        p.tilt = 8 * std::cos(a);
        addBee(art, p);
    }
}

// A clip breathing gently around its centre: scale 1 down to 1 - `grow` and back,
// so it never leaves its box. `words` (in the art's coordinates) breathe with it.
void definePulse(Document& doc, const std::string& name, const std::string& key, float w, float h,
                 int n, float grow, const std::vector<Sprite>& words = {}) {
    ClipType& c = makeClip(doc, name, w, h, n);
    for (int f = 0; f < n; ++f) {
        float k = 1 - grow * (0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * float(f) / float(n)));
        float sw = w * k, sh = h * k, ox = (w - sw) / 2, oy = (h - sh) / 2;
        auto& art = c.frameArt[static_cast<size_t>(f)];
        art.push_back(look::art(key, ox, oy, sw, sh));
        for (Sprite s : words) {
            s.x = ox + s.x * k;
            s.y = oy + s.y * k;
            s.w *= k;
            s.h *= k;
            s.style.size *= k;
            art.push_back(std::move(s));
        }
    }
}

// The exit screen's house advertisement: the tag, the app's title and line,
// and the button's word over the art.
std::vector<Sprite> houseAdWords() {
    using look::colour::ink;
    TextStyle bold = look::latin(look::type::label, ink), tag = look::latin(look::type::caption, ink);
    bold.bold = tag.bold = true;
    return {look::label(tr("ad.new_app"), 232, 62, 196, 40, bold),
            look::label(tr("ad.app_line"), 232, 106, 196, 30, look::latin(look::type::caption, ink)),
            look::label(tr("ad.see"), 270, 183, 120, 36, tag),
            look::label(tr("ad.tag"), 356, 2, 88, 30, tag)};
}

// The social button wiggles now and then to invite a press.
void defineSocialButton(Document& doc) {
    const int n = 75;
    ClipType& c = makeClip(doc, "shell_btn_social", 72, 72, n);
    for (int f = 0; f < n; ++f) {
        Sprite s = look::art("shell_btn_social", 0, 0, 72, 72);
        if (f >= 60) s.rotation = 8 * std::sin(2 * std::numbers::pi_v<float> * float(f - 60) / 7.5f);
        c.frameArt[static_cast<size_t>(f)].push_back(std::move(s));
    }
}

}  // namespace

void defineShellClips(Document& doc) {
    defineBeeIdle(doc);
    defineBeeFly(doc);
    defineLoaderBee(doc);
    defineSocialButton(doc);
    definePulse(doc, "shell_house_ad", "shell_house_ad", 460, 260, 50, 0.04f, houseAdWords());
}

}  // namespace tv
