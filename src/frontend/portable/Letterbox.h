// The design space (800x480, y down) fitted into the output (a window's
// drawable area, a canvas) with bars on the long side, and the mapping of
// window points back into it. Every front end fits the stage this way.
#pragma once

#include <algorithm>

namespace tv {

struct Letterbox {
    float scale = 1;        // output pixels per design unit
    float offX = 0, offY = 0;  // output pixels of the left and top bars
    float outW = 800, outH = 480;
    float pixelPerPointX = 1, pixelPerPointY = 1;  // high-density screens

    static Letterbox fit(float designW, float designH, float outW, float outH, float winW = 0,
                         float winH = 0) {
        Letterbox b;
        b.outW = outW;
        b.outH = outH;
        b.scale = std::min(outW / designW, outH / designH);
        b.offX = (outW - designW * b.scale) / 2;
        b.offY = (outH - designH * b.scale) / 2;
        if (winW > 0 && winH > 0) {
            b.pixelPerPointX = outW / winW;
            b.pixelPerPointY = outH / winH;
        }
        return b;
    }
    // A window point (mouse coordinates) into design coordinates.
    void toDesign(float wx, float wy, float& dx, float& dy) const {
        dx = (wx * pixelPerPointX - offX) / scale;
        dy = (wy * pixelPerPointY - offY) / scale;
    }
    // An output pixel (a canvas pixel) into design coordinates.
    void pixelToDesign(float px, float py, float& dx, float& dy) const {
        dx = (px - offX) / scale;
        dy = (py - offY) / scale;
    }
    // Touch positions come as fractions of the window.
    void normalisedToDesign(float nx, float ny, float& dx, float& dy) const {
        dx = (nx * outW - offX) / scale;
        dy = (ny * outH - offY) / scale;
    }
};

}  // namespace tv
