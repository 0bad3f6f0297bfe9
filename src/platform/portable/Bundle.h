// The asset bundle the build makes: where it is, how big it is, and the cue
// lengths its manifest lists.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace tv {

// The bundle of this process: the one the program found at start-up
// (frontend/BundleLocation.h), or the one a test program names; empty until set.
std::string defaultAssetDir();
void setDefaultAssetDir(std::string dir);
// Every file of the bundle together, in bytes; 0 when there is none.
uint64_t bundleBytes(const std::string& assetDir);
// Cue lengths from the bundle's manifest; cues it does not list get an
// estimate from their text, so the app runs without a bundle too.
std::unordered_map<std::string, int64_t> loadCueDurations(const std::string& assetDir);

}  // namespace tv
