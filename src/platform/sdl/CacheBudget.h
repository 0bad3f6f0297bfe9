// The texture caches' bound: the rule every front end follows
// (frontend/portable/PictureRules.h), and handing memory back after it.
#pragma once

#include <cstddef>

#include "frontend/portable/PictureRules.h"

namespace tv::sdl {

// Hands freed memory back to the system after a large eviction (the C
// library keeps it otherwise; textures of a software GL driver live there).
void releaseFreedMemory(size_t freedBytes);

}  // namespace tv::sdl
