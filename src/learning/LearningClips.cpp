// Library clips of the learning screens. The bee is composed from the mascot
// parts (wings, body, eyes, mouth on one 200 x 180 canvas); the panels are
// clip classes whose first or last frame wires their own buttons.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/Texts.h"
#include "learning/LearningScreens.h"
#include "learning/PracticeMarks.h"
#include "shell/Look.h"

namespace tv {

using look::colour::ink;
using look::colour::white;

namespace {

constexpr float kBeeW = 200, kBeeH = 180;
constexpr float kPi = std::numbers::pi_v<float>;

enum class Mouth { Smile, Open, Round };

struct Pose {
    bool wingsUp = true;
    bool blink = false;
    Mouth mouth = Mouth::Smile;
    float dx = 0, dy = 0, tilt = 0;
};

void addBee(std::vector<Sprite>& out, const Pose& p) {
    auto part = [&](const char* key) {
        Sprite s = look::art(key, p.dx, p.dy, kBeeW, kBeeH);
        s.rotation = p.tilt;
        out.push_back(std::move(s));
    };
    part(p.wingsUp ? "shell_bee_wings_up" : "shell_bee_wings_down");
    part("shell_bee_body");
    part(p.blink ? "shell_bee_eyes_blink" : "shell_bee_eyes_open");
    switch (p.mouth) {
        case Mouth::Smile: part("shell_bee_mouth_smile"); break;
        case Mouth::Open: part("shell_bee_mouth_open"); break;
        case Mouth::Round: part("learning_bee_mouth_round"); break;
    }
}

float wave(int f, float period, float amplitude) {
    return amplitude * std::sin(2 * kPi * float(f) / period);
}

ClipType& makeClip(Document& doc, const std::string& name, float w, float h, int frames) {
    ClipType& c = doc.clipType(name);
    c.width = w;
    c.height = h;
    c.timeline.frameCount = std::max(c.timeline.frameCount, frames);
    c.frameArt.assign(static_cast<size_t>(frames), {});
    return c;
}

// The speaking bee: an idle hover (frames 1-40, looping) and five speaking
// animations, each returning to the hover when it ends.
void defineSpeakingBee(Document& doc) {
    constexpr int idle = 40;
    struct Anim {
        int code, length;
    };
    const Anim anims[] = {{0, 20}, {1, 20}, {2, 22}, {3, 24}, {4, 50}};
    int total = idle;
    for (const Anim& a : anims) total += a.length;
    ClipType& c = makeClip(doc, "lebah_bicaramulai", kBeeW, kBeeH, total);
    for (int f = 0; f < idle; ++f) {
        Pose p;
        p.wingsUp = (f / 3) % 2 == 0;
        p.blink = f >= 30 && f < 33;
        p.dy = wave(f, idle, 4);
        addBee(c.frameArt[static_cast<size_t>(f)], p);
    }
    c.timeline.script(idle, [](Element* self) {
        if (self) self->playFrom(1);
    });
    int start = idle + 1;
    for (const Anim& a : anims) {
        c.labels[speakingLabel(a.code)] = start;
        for (int i = 0; i < a.length; ++i) {
            Pose p;
            // Every animation speaks: the mouth opens and closes in syllable beats.
            bool open = (i / 3) % 2 == 0 && i < a.length - 3;
            p.mouth = open ? Mouth::Open : Mouth::Smile;
            switch (a.code) {
                case 0:  // a friendly nod
                    p.wingsUp = (i / 3) % 2 == 0;
                    p.dy = wave(i, 10, 3);
                    break;
                case 1:  // eager: quick wing beats, leaning forward
                    p.wingsUp = i % 2 == 0;
                    p.tilt = 7 * std::sin(kPi * float(i) / float(a.length));
                    break;
                case 2:  // a happy hop
                    p.wingsUp = i % 2 == 0;
                    p.dy = -14 * std::abs(std::sin(2 * kPi * float(i) / float(a.length)));
                    break;
                case 3:  // head tilted side to side, round mouth for clear vowels
                    p.wingsUp = (i / 2) % 2 == 0;
                    p.tilt = wave(i, 12, 6);
                    if (open) p.mouth = Mouth::Round;
                    break;
                default:  // long recitation: calm sway, eyes closed now and then
                    p.wingsUp = (i / 4) % 2 == 0;
                    p.dx = wave(i, 25, 3);
                    p.dy = wave(i, 50, 3);
                    p.blink = (i >= 20 && i < 23) || (i >= 40 && i < 43);
                    break;
            }
            addBee(c.frameArt[static_cast<size_t>(start - 1 + i)], p);
        }
        int last = start + a.length - 1;
        c.timeline.script(last, [](Element* self) {
            if (self) self->playFrom(1);
        });
        start = last + 1;
    }
}

void defineBubble(Document& doc) {
    ClipType& c = makeClip(doc, "mc_tempatbicara1", 680, 100, 1);
    c.frameArt[0].push_back(look::art("learning_bubble", 0, 0, 680, 100));
}

// A breathing picture: the logo on the panels and the articulation marker.
void definePulse(Document& doc, const std::string& name, const std::string& key, float w, float h, int n,
                 float grow) {
    ClipType& c = makeClip(doc, name, w, h, n);
    for (int f = 0; f < n; ++f) {
        float k = 1 - grow * (0.5f - 0.5f * std::cos(2 * kPi * float(f) / float(n)));
        c.frameArt[static_cast<size_t>(f)].push_back(
            look::art(key, w * (1 - k) / 2, h * (1 - k) / 2, w * k, h * k));
    }
}

// The home popup: resting on frame 1, opening from "satu" (frame 2) to frame
// 18, where it stops and wires its two buttons.
void defineHomePopup(App& app) {
    constexpr float W = 360, H = 260;
    constexpr int last = 18;
    ClipType& c = makeClip(app.doc, "HomePopup", W, H, last);
    c.labels["satu"] = 2;
    for (int f = 2; f <= last; ++f) {
        float u = float(f - 2) / float(last - 2);
        float k = 0.3f + 0.7f * (1 - (1 - u) * (1 - u)) + 0.06f * std::sin(kPi * u);  // a small overshoot
        k = std::min(k, 1.04f);
        c.frameArt[static_cast<size_t>(f - 1)].push_back(
            look::art("learning_popup", W * (1 - k) / 2, H * (1 - k) / 2, W * k, H * k));
    }
    TimelineDef& t = c.timeline;
    t.place(ElementKind::Text, "", last, last, look::text(tr("lesson.where_to"), 20, 22, W - 40, 50, look::latin(30, ink)));
    // Icon in the upper part of each button, its word under the icon.
    auto iconButton = [](const char* art, std::string word, float x, uint32_t face) {
        ElementInit b = look::button(art, x, 96, 130, 130);
        b.sprites.push_back(look::label(std::move(word), 8, 80, 114, 30, look::latin(24, look::textOn(face))));
        return b;
    };
    t.place(ElementKind::Button, "kembali1", last, last, iconButton("learning_btn_resume", tr("lesson.resume"), 36, look::colour::grass));
    t.place(ElementKind::Button, "menu1a", last, last, iconButton("learning_btn_menu", tr("lesson.menu"), 194, look::colour::orange));
    t.script(1, [](Element* self) {
        if (self) self->halt();
    });
    RootTimeline& root = app.root();
    t.script(last, [&root](Element* self) {
        if (!self) return;
        self->halt();
        root.wire(self->child("kembali1"), EventKind::Press, "kembalimenu2");
        root.wire(self->child("menu1a"), EventKind::Press, "menu2a");
    });
}

// The inert elements every stage panel carries: a logo clip, two buttons that
// are only decoration, and four text fields.
// The heading and the hint share the panel's top band (a third of its height
// down to a fifteenth from the top, as the art draws it), each clear of the other.
void placePanelExtras(TimelineDef& t, float w, float h, const std::string& heading, const std::string& hint) {
    const float bandTop = h * 20 / 300, bandBottom = h * 100 / 300;
    t.place(ElementKind::Clip, "mc_logo", 1, 1, look::clip("learning_logo", 14, 10, 90, 70));
    ElementInit star = look::picture("learning_star", w - 70, 14, 52, 52);
    t.place(ElementKind::Button, "btn_bintang1", 1, 1, star);
    star.x = w - 126;
    star.y = 24;
    star.w = star.h = 36;
    t.place(ElementKind::Button, "btn_bintang2", 1, 1, star);
    t.place(ElementKind::Text, "txt_panel1", 1, 1,
            look::text(heading, 110, bandTop + 3, w - 242, 28, look::latin(30, ink)));
    t.place(ElementKind::Text, "txt_panel2", 1, 1,
            look::text(hint, 110, bandBottom - 30, w - 242, 22, look::latin(look::type::caption, ink)));
    t.place(ElementKind::Text, "txt_panel3", 1, 1, look::text("", 0, 0, 1, 1, look::latin(12, ink)));
    t.place(ElementKind::Text, "txt_panel4", 1, 1, look::text("", 0, 0, 1, 1, look::latin(12, ink)));
}

// The face colour of each stage's button, first to sixth.
constexpr uint32_t kStageFaces[6] = {look::colour::sun,   look::colour::coral, look::colour::leaf,
                                     look::colour::ocean, look::colour::berry, look::colour::grass};

void defineStageSelectPanel(App& app) {
    constexpr float W = 600, H = 300;
    ClipType& c = makeClip(app.doc, "StageSelectPanel", W, H, 1);
    c.frameArt[0].push_back(look::art("learning_panel", 0, 0, W, H));
    TimelineDef& t = c.timeline;
    placePanelExtras(t, W, H, tr("lesson.pick_stage"), tr("lesson.pick_stage_hint"));
    for (int i = 0; i < 6; ++i) {
        float bx = 30 + float(i % 3) * 186, by = 106 + float(i / 3) * 92;
        t.place(ElementKind::Button, "btn_belajar" + std::to_string(i + 1), 1, 1,
                look::captioned("learning_btn_stage" + std::to_string(i + 1), trf("lesson.stage", {std::to_string(i + 1)}),
                                bx, by, 170, 88, look::latin(26, look::textOn(kStageFaces[i]))));
    }
    App* a = &app;
    t.script(1, [a](Element* self) {
        if (!self) return;
        self->halt();
        a->rt.setTouchPointMode(true);
        a->host().setTouchPointMode(true);
        for (int i = 1; i <= 6; ++i) {
            std::string n = std::to_string(i);
            a->root().wire(self->child("btn_belajar" + n), EventKind::TouchBegin, "belajar" + n);
        }
        markStageButtons(*a, *self);
    });
}

void defineContinuePanel(App& app, int toStage) {
    constexpr float W = 420, H = 250;
    std::string n = std::to_string(toStage);
    ClipType& c = makeClip(app.doc, "StageContinuePanel" + n, W, H, 1);
    c.frameArt[0].push_back(look::art("learning_panel", 0, 0, W, H));
    TimelineDef& t = c.timeline;
    placePanelExtras(t, W, H, tr("common.great"), tr("lesson.next_stage"));
    t.place(ElementKind::Button, "btn_lanjuttahap" + n, 1, 1,
            look::captioned("learning_btn_continue", trf("lesson.stage", {n}), 110, 100, 200, 120, look::latin(30, look::textOn(look::colour::grass))));
    App* a = &app;
    t.script(1, [a, n](Element* self) {
        if (!self) return;
        self->halt();
        a->rt.setTouchPointMode(true);
        a->host().setTouchPointMode(true);
        a->root().wire(self->child("btn_lanjuttahap" + n), EventKind::TouchTap, "lanjuttahap" + n);
    });
}

// A plaque that reacts to nothing.
void defineTolvenira(Document& doc) {
    constexpr float W = 300, H = 120;
    ClipType& c = makeClip(doc, "Tolvenira", W, H, 1);
    c.frameArt[0].push_back(look::art("learning_plaque", 0, 0, W, H));
    TimelineDef& t = c.timeline;
    ElementInit ribbon = look::picture("learning_ribbon", 16, 20, 80, 80);
    t.place(ElementKind::Button, "btn_lanjut1", 1, 1, ribbon);
    ribbon.x = W - 96;
    t.place(ElementKind::Button, "btn_lanjut2", 1, 1, ribbon);
    t.place(ElementKind::Text, "lblAdsEvent", 1, 1, look::text("", 100, 84, 180, 24, look::latin(14, ink)));
    ClipType& thanks = makeClip(doc, "learning_thanks", 180, 40, 1);
    thanks.frameArt[0].push_back(look::label(tr("lesson.thanks"), 0, 0, 180, 40, look::latin(22, ink)));
    t.place(ElementKind::Clip, "text_terimakasih", 1, 1, look::clip("learning_thanks", 100, 70, 180, 40));
    t.place(ElementKind::Text, "", 1, 1, look::text("Tolvenira", 96, 18, 190, 56, look::latin(36, ink)));
    t.script(1, [](Element* self) {
        if (!self) return;
        if (Element* e = self->child("btn_lanjut2")) e->hide();
        if (Element* e = self->child("text_terimakasih")) e->hide();
    });
}

// The face of each lesson tile shape, inside its outline and above its lip,
// as shares of its height (the art's outline runs 4 to height - 10 on its canvas).
struct TileShape {
    const char* suffix;
    float faceTop, faceBottom;
};
constexpr TileShape kTall{"_tall", 6.5f / 200, 187.5f / 200}, kCard{"_card", 6.5f / 126, 113.5f / 126},
    kWide{"_wide", 6.5f / 110, 97.5f / 110};
constexpr float kSmallestFace = kWide.faceBottom - kWide.faceTop;

// One clip per item: its Arabic text large on a rounded tile of the stage's colour.
void defineItemClips(Document& doc) {
    std::map<std::string, std::vector<const LessonItemDef*>> byPage;
    for (const LessonItemDef& it : lessonItems()) byPage[std::string(it.page)].push_back(&it);
    for (auto& [page, items] : byPage) {
        size_t longest = 0;
        for (auto* it : items) longest = std::max(longest, arabicLetters(it->arabic));
        std::vector<TileBox> boxes = layoutItems(items.size(), longest);
        int stageDigit = page.size() > 3 ? page[3] - '0' : 1;
        for (size_t i = 0; i < items.size(); ++i) {
            const LessonItemDef& it = *items[i];
            const TileBox& b = boxes[i];
            ClipType& c = makeClip(doc, itemClipType(it.element), b.w, b.h, 1);
            float ratio = b.w / b.h;
            const TileShape& shape = ratio < 1.2f ? kTall : ratio < 2.6f ? kCard : kWide;
            c.frameArt[0].push_back(
                look::art("learning_tile_" + std::to_string(stageDigit) + shape.suffix, 0, 0, b.w, b.h));
            bool verse = it.voice == VoiceKind::V || stageDigit >= 5;
            TextStyle st = verse ? look::quran(b.fontSize, ink) : look::arabic(b.fontSize, ink);
            std::string shown = verse ? look::forQuranFace(it.arabic) : std::string(it.arabic);
            // The text stands on the tile's face, inside its outline and clear of the lip below.
            c.frameArt[0].push_back(
                look::label(shown, 10, b.h * shape.faceTop + 4, b.w - 20, b.h * (shape.faceBottom - shape.faceTop) - 8, st));
        }
    }
}

}  // namespace

std::string itemClipType(std::string_view element) { return "learning_item_" + std::string(element); }

size_t arabicLetters(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        uint32_t cp = c;
        if (len == 2 && i + 1 < text.size())
            cp = (uint32_t(c & 0x1f) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3f);
        else if (len == 3 && i + 2 < text.size())
            cp = (uint32_t(c & 0x0f) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3fu) << 6) |
                 (static_cast<unsigned char>(text[i + 2]) & 0x3f);
        bool mark = (cp >= 0x064b && cp <= 0x065f) || cp == 0x0670 || (cp >= 0x06d6 && cp <= 0x06ed) ||
                    cp == 0x0640;
        if (!mark) ++n;
        i += len;
    }
    return n;
}

// The item area is the part of the page right of the bee and below the bubble.
std::vector<TileBox> layoutItems(size_t count, size_t letters) {
    constexpr float X = 196, Y = 120, W = 592, Hh = 266, gap = 14;
    std::vector<TileBox> out;
    if (count == 0) return out;
    letters = std::max<size_t>(letters, 1);
    // Rough advance of an Arabic letter, as a share of the font size.
    auto fit = [&](float w, float h) {
        // The ink of a vowelled line, marks above and below, is up to 2.3 times the size (a verse).
        float byHeight = (h * kSmallestFace - 8) / 2.35f;
        float byWidth = (w - 24) / (float(letters) * 0.36f);
        return std::clamp(std::min(byHeight, byWidth), 18.f, 76.f);
    };
    size_t cols, rows;
    if (letters > 14) {
        // Long fragments: one per row at full width, or two columns when many.
        cols = count <= 3 ? 1 : 2;
        rows = (count + cols - 1) / cols;
    } else if (count <= 3) {
        cols = count;
        rows = 1;
    } else if (count == 4) {
        cols = 2;
        rows = 2;
    } else {
        cols = 3;
        rows = 2;
    }
    float tw = (W - gap * float(cols - 1)) / float(cols);
    float th = std::min((Hh - gap * float(rows - 1)) / float(rows), rows == 1 ? 200.f : 126.f);
    if (cols == 1 && rows > 1) th = std::min(th, 110.f);
    float top = Y + (Hh - (th * float(rows) + gap * float(rows - 1))) / 2;
    float size = fit(tw, th);
    for (size_t i = 0; i < count; ++i) {
        // Arabic reads from the right: the first item stands at the top right.
        size_t col = cols - 1 - i % cols, row = i / cols;
        out.push_back({X + float(col) * (tw + gap), top + float(row) * (th + gap), tw, th, size});
    }
    return out;
}

void defineLearningClips(App& app) {
    defineSpeakingBee(app.doc);
    defineBubble(app.doc);
    definePulse(app.doc, "learning_logo", "learning_logo", 90, 70, 50, 0.06f);
    definePulse(app.doc, "learning_home_clip", "learning_btn_home", 64, 64, 50, 0.06f);
    definePulse(app.doc, "learning_makhraj_marker", "learning_makhraj_point", 44, 44, 20, 0.3f);
    definePulse(app.doc, "learning_star_shine", "learning_star", 88, 88, 20, 0.2f);
    defineHomePopup(app);
    defineStageSelectPanel(app);
    for (int s = 2; s <= 5; ++s) defineContinuePanel(app, s);
    defineTolvenira(app.doc);
    defineItemClips(app.doc);
}

}  // namespace tv
