// The asset bundle the build makes: where it is, how big it is, and the cue
// lengths its manifest lists.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace tv {

// The bundle this build made, or the one TOLVENIRA_ASSETS names.
std::string defaultAssetDir();
// Every file of the bundle together, in bytes; 0 when there is none.
uint64_t bundleBytes(const std::string& assetDir);
// Cue lengths from the bundle's manifest; cues it does not list get an
// estimate from their text, so the app runs without a bundle too.
std::unordered_map<std::string, int64_t> loadCueDurations(const std::string& assetDir);

}  // namespace tv
