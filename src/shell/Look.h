// Shared building blocks for placing elements in the house style: every
// picture is an art key naming assets/art/<key>.svg, every text has one of the
// three type faces. Screens of every subsystem build their layouts from these.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/Document.h"
#include "engine/Element.h"
#include "engine/Timeline.h"

namespace tv::look {

// The palette: bright, flat, friendly.
namespace colour {
inline constexpr uint32_t ink = 0x2b2d42ff;       // text on light backgrounds
inline constexpr uint32_t white = 0xffffffff;
inline constexpr uint32_t sky = 0x8ed8f8ff;
inline constexpr uint32_t grass = 0x7ccf5aff;
inline constexpr uint32_t sun = 0xffd23fff;
inline constexpr uint32_t coral = 0xff6b6bff;
inline constexpr uint32_t berry = 0xb06ad9ff;
inline constexpr uint32_t ocean = 0x3a86ffff;
inline constexpr uint32_t leaf = 0x2ec4b6ff;
inline constexpr uint32_t orange = 0xff9f1cff;
// Over a screen while a card is open on it: ink at 0.45 (115 of 255).
inline constexpr uint32_t veil = 0x2b2d4273;
}  // namespace colour

// The type scale: sizes in design units (800 x 480), as the font is asked for
// them. docs/style-guide.md gives the roles; the layout test holds every
// screen to them.
namespace type {
// Latin (Andika).
inline constexpr float display = 72;   // a result's score, "Mulai!"
inline constexpr float title = 54;     // a screen's title, the countdown and the score
inline constexpr float heading = 44;   // a question, a reading to find, a panel's heading
inline constexpr float choice = 34;    // a reading to choose
inline constexpr float label = 28;     // instruction lines, captions on buttons and panels
inline constexpr float caption = 22;   // a letter's name under it, page counters, hints, app names
inline constexpr float note = 18;      // the grown-ups' area: notes for a parent
// Arabic (Amiri, Amiri Quran): a step larger than the Latin of the same part,
// since their letters fill less of the size than Andika's.
inline constexpr float letter = 96;       // one letter on a tile
inline constexpr float wordToRead = 50;   // the word a question asks the child to read
inline constexpr float arabicChoice = 48; // a word to choose
// A text that must fit its box shrinks, never below these.
inline constexpr float leastLatin = 20;
inline constexpr float leastNote = 17;    // in the grown-ups' area
inline constexpr float leastArabic = 24;  // a long verse on a full lesson page
// Around every text.
inline constexpr int margin = 4;              // clear face around a text's ink, marks included
inline constexpr double minContrast = 3.0;    // text against what lies behind it
}  // namespace type

// Text on a coloured face: white where it keeps 3:1 against the face, else ink
// (white on sun, coral, leaf, grass or orange falls to 1.4-2.8:1).
inline double luminance(uint32_t rgba) {
    auto lin = [](uint32_t c) {
        double v = double(c & 0xff) / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(rgba >> 24) + 0.7152 * lin(rgba >> 16) + 0.0722 * lin(rgba >> 8);
}
inline double contrast(uint32_t rgbaA, uint32_t rgbaB) {
    double a = luminance(rgbaA), b = luminance(rgbaB);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
inline uint32_t textOn(uint32_t face) {
    return contrast(colour::white, face) >= type::minContrast ? colour::white : colour::ink;
}

inline TextStyle latin(float size, uint32_t rgba = colour::ink, Align a = Align::Center) {
    TextStyle s;
    s.font = Font::Latin;
    s.size = size;
    s.color = rgba;
    s.align = a;
    return s;
}
inline TextStyle arabic(float size, uint32_t rgba = colour::ink) {
    TextStyle s = latin(size, rgba);
    s.font = Font::Arabic;
    return s;
}
inline TextStyle quran(float size, uint32_t rgba = colour::ink) {
    TextStyle s = latin(size, rgba);
    s.font = Font::Quran;
    return s;
}

// The verse texts follow the published encoding, which writes the open
// dammatan as U+065E; the Quran face draws it from its own code point, U+08F1.
// The grown-ups' screens: the top of their header's round buttons (back,
// language, a list's previous and next), high on the stage so the rows a
// finger's target under them leave a two-line message at the foot.
inline constexpr float grownUpHeaderY = 12;

inline std::string forQuranFace(std::string_view text) {
    std::string out(text);
    const std::string from = "\xd9\x9e", to = "\xe0\xa3\xb1";
    for (size_t at = out.find(from); at != std::string::npos; at = out.find(from, at + to.size()))
        out.replace(at, from.size(), to);
    return out;
}

inline Sprite art(std::string key, float x, float y, float w, float h) {
    Sprite s;
    s.art = std::move(key);
    s.x = x;
    s.y = y;
    s.w = w;
    s.h = h;
    return s;
}
inline Sprite label(std::string text, float x, float y, float w, float h, TextStyle style) {
    Sprite s;
    s.text = std::move(text);
    s.x = x;
    s.y = y;
    s.w = w;
    s.h = h;
    s.style = style;
    return s;
}

// A picture filling its box (backgrounds, decorations); takes no pointer input.
inline ElementInit picture(std::string key, float x, float y, float w, float h) {
    ElementInit i;
    i.x = x;
    i.y = y;
    i.w = w;
    i.h = h;
    i.art = std::move(key);
    return i;
}
// A push button drawn with its art; the hand cursor shows over it.
inline ElementInit button(std::string key, float x, float y, float w, float h) {
    ElementInit i = picture(std::move(key), x, y, w, h);
    i.handCursor = true;
    return i;
}
// A plain colour filling its box, drawn by the front ends as a rectangle (no
// picture to rasterise); it takes the touches meant for what lies under it.
inline ElementInit veil(uint32_t rgba, float x, float y, float w, float h) {
    ElementInit i = picture({}, x, y, w, h);
    i.fill = rgba;
    i.pointer = true;
    return i;
}
// A button with a caption drawn over its art.
inline ElementInit captioned(std::string key, std::string caption, float x, float y, float w, float h,
                             TextStyle style) {
    ElementInit i = button(std::move(key), x, y, w, h);
    i.sprites.push_back(label(std::move(caption), 0, 0, w, h, style));
    return i;
}
inline ElementInit text(std::string initial, float x, float y, float w, float h, TextStyle style) {
    ElementInit i;
    i.x = x;
    i.y = y;
    i.w = w;
    i.h = h;
    i.text = std::move(initial);
    i.style = style;
    return i;
}
// The bee mascot as a still picture: its parts share one box and stack back
// to front, wings, body, eyes, mouth.
inline ElementInit bee(float x, float y, float w, float h, std::string wings = "shell_bee_wings_up",
                       std::string mouth = "shell_bee_mouth_smile") {
    ElementInit i;
    i.x = x;
    i.y = y;
    i.w = w;
    i.h = h;
    i.sprites = {art(std::move(wings), 0, 0, w, h), art("shell_bee_body", 0, 0, w, h),
                 art("shell_bee_eyes_open", 0, 0, w, h), art(std::move(mouth), 0, 0, w, h)};
    return i;
}
// An instance of a library clip; size 0 keeps the clip type's own size.
inline ElementInit clip(std::string type, float x, float y, float w = 0, float h = 0) {
    ElementInit i;
    i.x = x;
    i.y = y;
    i.w = w;
    i.h = h;
    i.clipType = std::move(type);
    return i;
}

// A clip type over the whole stage that shows one frame and holds there (the
// grown-ups' check, the wait for a part of the bundle); its timeline, to place into.
inline TimelineDef& stageCover(Document& doc, const std::string& type) {
    ClipType& c = doc.clipType(type);
    c.width = 800;
    c.height = 480;
    c.frameArt.push_back({});
    TimelineDef& t = c.timeline;
    t.frameCount = 1;
    t.script(1, [](Element* self) {
        if (self) self->halt();
    });
    return t;
}

}  // namespace tv::look
