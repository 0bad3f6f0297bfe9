/*
 * Creates the ad placements and hands their ownership to the app.
 */
#include "ads/AdPlacements.h"

namespace tv {

void installAds(App& app) { app.own(std::make_unique<AdPlacements>(app)); }

}  // namespace tv
