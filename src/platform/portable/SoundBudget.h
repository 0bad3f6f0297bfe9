// How much decoded sound a front end keeps beyond the cues' openings: the
// whole clips of the cues played last, the least recently played one that
// nothing is playing going first. The desktop's sound bank and the web's page
// (through the module's tv_sound_budget) both keep to it.
#pragma once

#include <cstddef>

namespace tv {

// The main menu's ambience and a screen's worth of speech (about 95 s of
// 22.05 kHz mono at 16 bits).
inline constexpr size_t kWholeClipBudget = size_t(4) << 20;

}  // namespace tv
