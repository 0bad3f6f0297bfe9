/*
 * Supplies the moving backdrop shared by the safari menu and both drives. The first half defines
 * clip types in the document's library; placeScenery then sets them on a range of frames under
 * fixed names, and haltScenery and resumeScenery find them again by those names. Each clip loops
 * on its own timeline, so stopping the root alone does not stop the scenery.
 */
#include "safari/SafariScenery.h"

#include <string>

#include "content/SafariContent.h"
#include "content/ShownLatin.h"
#include "shell/Look.h"

namespace tv::safari {

namespace {

// A strip of art twice the screen's width whose halves match: shifted left one
// step per frame, it comes round seamlessly after `frames` frames.
void defineStrip(Document& doc, const char* type, const char* art, float height, int frames) {
    // Earlier frames are cleared before new ones are added, so defining the type again replaces
    // the art instead of lengthening the strip.
    ClipType& t = doc.clipType(type);
    t.width = 800;
    t.height = height;
    t.timeline.frameCount = frames;
    t.frameArt.clear();
    // The last frame stops one step short of 800, so the jump back to frame 1 looks like one more
    // step. With 200 frames a step is 4 and the last shift is 796.
    const float step = 800.f / float(frames);
    for (int f = 0; f < frames; ++f) t.frameArt.push_back({look::art(art, -step * float(f), 0, 1600, height)});
}

void defineCar(Document& doc) {
    ClipType& wheel = doc.clipType("safari_ban");
    wheel.width = wheel.height = 56;
    wheel.timeline.frameCount = 8;
    wheel.frameArt.clear();
    // Eight turns of 45 degrees run from 0 to 315, so the wheel goes on into frame 1 without a
    // jerk.
    for (int f = 0; f < 8; ++f) {
        Sprite s = look::art("safari_wheel", 0, 0, 56, 56);
        s.rotation = 45.f * float(f);
        wheel.frameArt.push_back({s});
    }

    // The bee drives; its body is hidden below the car's doors.
    ClipType& car = doc.clipType("safari_mobil");
    car.width = 260;
    car.height = 150;
    car.timeline.frameCount = 1;
    car.frameArt = {{
        look::art("shell_bee_wings_up", 86, -34, 110, 99),
        look::art("shell_bee_body", 86, -34, 110, 99),
        look::art("shell_bee_eyes_open", 86, -34, 110, 99),
        look::art("shell_bee_mouth_smile", 86, -34, 110, 99),
        look::art("safari_car_body", 0, 0, 260, 150),
    }};
    // Without this, defining the car twice would leave it with two sets of wheels.
    car.timeline.placements.clear();
    car.timeline.place(ElementKind::Clip, "ban1", 1, 1, look::clip("safari_ban", 34, 98, 56, 56));
    car.timeline.place(ElementKind::Clip, "ban2", 1, 1, look::clip("safari_ban", 170, 98, 56, 56));
}

void defineLight(Document& doc) {
    // Red as placed, and it stays red until asked; green at "hijau".
    ClipType& t = doc.clipType("safari_lampu");
    t.width = 56;
    t.height = 170;
    t.timeline.frameCount = 2;
    t.labels = {{"merah", 1}, {"hijau", 2}};
    t.frameArt = {{look::art("safari_light_red", 0, 0, 56, 170)}, {look::art("safari_light_green", 0, 0, 56, 170)}};
    // The clip has two frames, so without this halt it would run on to green by itself.
    t.timeline.script(1, [](Element* self) {
        if (self) self->halt();
    });
}

void defineSigns(Document& doc) {
    for (const LetterSign& s : letterSigns()) {
        // The type name is derived from the button name, the same way LetterDrive derives it when
        // it places the sign.
        ClipType& t = doc.clipType(signClipType(s.button));
        t.width = 150;
        t.height = 190;
        t.timeline.frameCount = 1;
        t.frameArt = {{
            look::art("safari_sign_board", 0, 0, 150, 190),
            // The letter and its name on the board's face.
            look::label(std::string(s.letter), 10, 12, 130, 72, look::arabic(62, look::colour::ink)),
            look::label(shownLetterName(s.letter, s.name), 10, 88, 130, 22, look::latin(look::type::caption, look::colour::ink)),
        }};
    }
}

void defineButtons(Document& doc) {
    // The drives' menu control: a clip used as a button showing a house.
    ClipType& t = doc.clipType("safari_tombol_menu");
    t.width = t.height = 80;
    t.timeline.frameCount = 1;
    t.frameArt = {{look::art("safari_tombol_home", 0, 0, 80, 80)}};
}

}  // namespace

// Cuts the first 11 characters without checking what they are: "btn_safari1x" gives
// "safari_rambu_x". A name shorter than that makes substr throw.
std::string signClipType(std::string_view button) {
    std::string_view suffix = button.substr(std::string_view("btn_safari1").size());
    return "safari_rambu_" + std::string(suffix);
}

void defineSafariClips(Document& doc) {
    // The strips move 4, 10 and 16 units per frame, so nearer things pass faster. Signs at the
    // fence and things at the road keep to their strip only if fenceSpeed and roadSpeed match
    // these steps.
    defineStrip(doc, "safari_gunung", "safari_mountains", 200, 200);
    defineStrip(doc, "safari_pagar", "safari_fence", 70, 80);
    defineStrip(doc, "safari_jalan", "safari_road", 180, 50);
    defineCar(doc);
    defineLight(doc);
    defineSigns(doc);
    defineButtons(doc);
}

void placeScenery(Document& doc, int first, int last) {
    doc.place(ElementKind::Picture, "", first, last, look::picture("safari_sky", 0, 0, 800, 480), depth::sky);
    // Scenery takes no taps: they pass to whatever lies behind.
    auto scenery = [&](const char* name, const char* type, float x, float y, float w, float h, int layer) {
        ElementInit i = look::clip(type, x, y, w, h);
        i.pointer = false;
        doc.place(ElementKind::Clip, name, first, last, i, layer);
    };
    scenery("gunung", "safari_gunung", 0, 70, 800, 200, depth::mountains);
    scenery("pagar", "safari_pagar", 0, 226, 800, 70, depth::fence);
    scenery("jalan", "safari_jalan", 0, 300, 800, 180, depth::road);
    scenery("mobil", "safari_mobil", 70, 262, 260, 150, depth::car);
}

namespace {
// The car has a single frame, so its two wheels are visited in its place. Names not on screen are
// skipped, which lets callers use this on any frame.
template <class F>
void eachSceneryClip(RootTimeline& root, F f) {
    for (const char* name : {"gunung", "jalan", "pagar"})
        if (Element* e = root.el(name)) f(*e);
    if (Element* car = root.el("mobil"))
        for (const char* wheel : {"ban1", "ban2"})
            if (Element* w = car->child(wheel)) f(*w);
}
}  // namespace

// This reaches only the clips' own timelines; the caller halts the root itself.
void haltScenery(RootTimeline& root) {
    eachSceneryClip(root, [](Element& e) { e.halt(); });
}

void resumeScenery(RootTimeline& root) {
    eachSceneryClip(root, [](Element& e) { e.resume(); });
}

}  // namespace tv::safari
