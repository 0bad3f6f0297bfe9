// Points sideways into a part above it: the shell may not know the banner's placements.
#pragma once

#include "ads/AdPlacements.h"
#include "shell/App.h"
