// Basic vocabulary of the timeline runtime: events, navigation targets and the
// drawing records that pictures and clips are made of.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tv {

class Element;

// PointerMove goes to the element that took the press, for each move while it is held.
enum class EventKind { Press, Release, Click, TouchBegin, TouchTap, FrameTick, KeyDown, PointerMove };
inline constexpr int kEventKindCount = 8;

// The names used in the driver's JSON and in logs.
const char* eventKindName(EventKind kind);

// Key codes the runtime knows by name. Any other platform key is passed through as is.
inline constexpr int kKeyBack = 4;  // the hardware back key (Escape on a desktop)

struct Event {
    EventKind kind = EventKind::Press;
    Element* target = nullptr;         // the element the pointer hit (deepest)
    Element* currentTarget = nullptr;  // the element whose wiring is running
    int key = 0;                       // KeyDown only
    double x = 0, y = 0;               // pointer position in design coordinates
    bool defaultPrevented = false;
    bool propagationStopped = false;
    void preventDefault() { defaultPrevented = true; }
    void stopImmediatePropagation() { propagationStopped = true; }
};

using Handler = std::function<void(Event&)>;
using Action = std::function<void()>;

// A navigation target: a scene (or the current one) and a label or a frame
// number counted from 1 within that scene.
struct ScreenRef {
    std::optional<std::string> scene;
    std::variant<std::string, int> target;

    static ScreenRef label(std::string name) { return {std::nullopt, std::move(name)}; }
    static ScreenRef label(std::string sceneName, std::string name) {
        return {std::move(sceneName), std::move(name)};
    }
    static ScreenRef frame(std::string sceneName, int n) { return {std::move(sceneName), n}; }
    static ScreenRef frame(int n) { return {std::nullopt, n}; }
    std::string describe() const;
};

enum class ElementKind { Button, Clip, Text, Picture };
const char* elementKindName(ElementKind kind);

enum class Font { Latin, Arabic, Quran };
enum class Align { Left, Center, Right };

struct TextStyle {
    Font font = Font::Latin;
    float size = 24;
    uint32_t color = 0x333333ff;  // RGBA
    Align align = Align::Center;
    bool bold = false;
};

// One drawing inside a picture, a button or one frame of a clip: a named piece
// of vector art, or a line of text, in the owner's own coordinates.
struct Sprite {
    std::string art;        // art key; empty for a text sprite
    float x = 0, y = 0, w = 0, h = 0;
    float rotation = 0;     // degrees, about the centre
    float alpha = 1;
    std::string text;       // text sprite: drawn in `style`, centred in the box
    TextStyle style;
};

}  // namespace tv
