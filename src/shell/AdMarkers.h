// The banner's marker clips, placed by any screen that shows or hides the
// banner: creating one shows or hides it. The advertising part (ads/) gives
// the clip types their frame script; screens need only these names, so the
// app's lower parts place markers without knowing the advertising part.
#pragma once

#include "engine/Timeline.h"

namespace tv::adclips {

inline constexpr const char* kBanner = "iklan_banner";
inline constexpr const char* kBox = "iklan_kotak";  // the same as the banner marker
inline constexpr const char* kHide = "iklanjauh";

// The banner's own area: 320x50 at the top centre.
inline constexpr int kBannerWidth = 320, kBannerHeight = 50;
inline constexpr const char* kBannerPosition = "top_center";

// A marker placement over the banner's area; markers draw nothing and take
// no pointer input.
inline ElementInit marker(const char* type) {
    ElementInit i;
    i.x = 240;
    i.y = 0;
    i.w = kBannerWidth;
    i.h = kBannerHeight;
    i.clipType = type;
    i.pointer = false;
    return i;
}

}  // namespace tv::adclips
