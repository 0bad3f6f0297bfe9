// The pictures the root timeline is about to place: what the page makes
// ready (decoded and rasterised at their size) in idle time before they are
// drawn, so that a screen coming up does not spend its first frame on them.
#pragma once

#include <string>
#include <vector>

#include "engine/Document.h"

namespace tv::web {

struct UpcomingPicture {
    std::string art;
    float w = 0, h = 0;  // design units
    bool inClip = false;  // a clip's drawing, which may turn as the clip plays
    bool operator==(const UpcomingPicture&) const = default;
};

// Placements of the root timeline whose run starts in frames (after, after +
// frames], each picture once per size: an element's own art and its sprites,
// a clip's pictures of every frame at the instance's scale, turned ones too
// (the clip's turned sizes are made for them). Placements that zoom and an
// element's own turned sprites are left out (they are drawn at changing sizes).
std::vector<UpcomingPicture> upcomingPictures(const Document& doc, int after, int frames);

}  // namespace tv::web
