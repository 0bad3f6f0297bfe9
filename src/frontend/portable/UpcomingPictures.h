// The pictures the root timeline is about to place: what the page makes
// ready (decoded and rasterised at their size) in idle time before they are
// drawn, so that a screen coming up does not spend its first frame on them.
#pragma once

#include <string>
#include <vector>

#include "engine/Document.h"

namespace tv {

struct UpcomingPicture {
    std::string art;
    float w = 0, h = 0;  // design units
    bool inClip = false;  // a clip's drawing, which may turn as the clip plays
    bool operator==(const UpcomingPicture&) const = default;
};

// A run of root timeline frames the playhead may show: [first, last], and
// whether the screen at `first` is built afresh there (a move lands on it).
struct Stretch {
    int first = 0, last = 0;
    bool landed = false;
};

// What the playhead may show within `frames` frames after `after`: the frames
// that follow in the scene, and where a frame among them leads on at once (a
// transition's end, the opening playing into the menu: Document::leadsTo)
// for the frames left, and so on.
// With `landed`, the playhead is on `after` and what is shown there counts
// too (drawn from a later frame on, as a picture fading in).
std::vector<Stretch> stretchesAhead(const Document& doc, int after, int frames, bool landed = false);

// Placements of the root timeline shown anew on the stretches: those whose
// run starts on one, and on a landed one every one shown at its first frame;
// each picture once per size: an element's own art and its sprites, a clip's
// pictures of every frame at the instance's scale, turned ones too (the
// clip's turned sizes are made for them). Placements that zoom and an
// element's own turned sprites are left out (they are drawn at changing sizes).
std::vector<UpcomingPicture> picturesOf(const Document& doc, const std::vector<Stretch>& ahead);

// The pictures shown anew within `frames` frames after `after`: on the
// stretches of `stretchesAhead`.
std::vector<UpcomingPicture> upcomingPictures(const Document& doc, int after, int frames, bool landed = false);

// What a touch on a screen halted at `frame` may start within its scene: the
// first `frames` frames from each of the scene's other labels (the main
// menu's transitions, its exit screen), landed on.
std::vector<Stretch> labelledStretches(const Document& doc, int frame, int frames);

}  // namespace tv
