// The display list in the driver's dump, under "draw": one object per command.
#pragma once

#include <algorithm>
#include <cstdio>

#include "driver/Json.h"
#include "engine/DisplayList.h"

namespace tv {

// Writes eight digits zero-padded from the highest byte down, so 0x00ff0080 becomes "#00ff0080"
// and the string length never varies. The buffer needs 10 bytes: the hash, eight digits and the
// terminator.
inline std::string colourHex(uint32_t rgba) {
    char buf[12];
    std::snprintf(buf, sizeof buf, "#%08x", unsigned(rgba));
    return buf;
}

inline void writeRect(JsonWriter& j, const Rect& r) {
    j.beginArray().value(double(r.x)).value(double(r.y)).value(double(r.w)).value(double(r.h)).endArray();
}

// The last name in each chain is the fallback: a value that is neither Latin nor Arabic reads
// "quran", and an alignment neither left nor right reads "center". A value added to either enum
// needs its own branch here.
inline const char* fontName(Font f) { return f == Font::Latin ? "latin" : f == Font::Arabic ? "arabic" : "quran"; }
inline const char* alignName(Align a) { return a == Align::Left ? "left" : a == Align::Right ? "right" : "center"; }

inline void writeDisplayList(JsonWriter& j, const DisplayList& list) {
    j.beginArray();
    // Objects keep the order of list.commands. "kind" tells a reader which other keys to expect,
    // since each command type writes its own set.
    for (const DrawCommand& c : list.commands) {
        j.beginObject();
        if (auto* f = std::get_if<FillCommand>(&c)) {
            j.key("kind").value("fill");
            j.key("box");
            writeRect(j, f->box);
            j.key("colour").value(colourHex(f->colour));
        } else if (auto* p = std::get_if<PictureCommand>(&c)) {
            const Transform t = p->transform();
            j.key("kind").value("picture");
            j.key("art").value(p->art);
            j.key("box");
            writeRect(j, p->box);
            j.key("rotation").value(double(p->rotation));
            j.key("transform").beginArray();
            // The six numbers go out in the order a, b, c, d, tx, ty, and a reader has to take
            // them by position.
            for (float v : {t.a, t.b, t.c, t.d, t.tx, t.ty}) j.value(double(v));
            j.endArray();
            j.key("alpha").value(double(p->alpha));
            j.key("pressed").value(p->pressed);
        } else if (auto* t = std::get_if<TextCommand>(&c)) {
            j.key("kind").value("text");
            j.key("lines").beginArray();
            for (auto& l : t->lines) j.value(l);
            j.endArray();
            j.key("face").value(fontName(t->face));
            j.key("bold").value(t->bold);
            j.key("size").value(double(t->size));
            j.key("colour").value(colourHex(t->colour));
            j.key("box");
            writeRect(j, t->box);
            j.key("top").value(double(t->top));
            j.key("rotation").value(double(t->rotation));
            j.key("align").value(alignName(t->align));
            j.key("direction").value(t->direction == TextDirection::RightToLeft ? "rtl" : "ltr");
            j.key("alpha").value(double(t->alpha));
            j.key("pressed").value(t->pressed);
        }
        j.endObject();
    }
    j.endArray();
}

// What changed since the last drawing, in whole output pixels within the
// stage's pixels: {"whole": bool, "rects": [[x, y, w, h], ...]}.
inline void writeChangedPixels(JsonWriter& j, const ChangedAreas& areas, const Rect& stage, float scale, float offX,
                               float offY) {
    // The stage goes through the same scale and offsets as the areas, so both are in whole output
    // pixels before they are clipped against each other.
    const PixelRect s = toPixels(stage, scale, offX, offY);
    j.beginObject();
    j.key("whole").value(areas.whole);
    j.key("rects").beginArray();
    for (const Rect& r : areas.rects) {
        const PixelRect p = toPixels(r, scale, offX, offY);
        // Clips the area to the stage by its edges. With a stage from 0 to 100 and an area at x -5
        // with width 20, x0 is 0 and x1 is 15, so the width written is 15.
        const int x0 = std::max(p.x, s.x), y0 = std::max(p.y, s.y);
        const int x1 = std::min(p.x + p.w, s.x + s.w), y1 = std::min(p.y + p.h, s.y + s.h);
        // An area outside the stage, or only touching its edge, has nothing left after clipping
        // and is dropped. "rects" can therefore be empty although areas.rects is not.
        if (x1 <= x0 || y1 <= y0) continue;
        j.beginArray().value(x0).value(y0).value(x1 - x0).value(y1 - y0).endArray();
    }
    j.endArray();
    j.endObject();
}

}  // namespace tv
