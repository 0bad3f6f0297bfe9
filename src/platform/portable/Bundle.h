// The asset bundle the build makes: where it is, how big it is, and the cue
// lengths its manifest lists.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/Assets.h"

namespace tv {

// The bundle of this process: the one the program found at start-up
// (frontend/BundleLocation.h), or the one a test program names; empty until set.
std::string defaultAssetDir();
void setDefaultAssetDir(std::string dir);
// The bundle of this process as the app reads it: the folder defaultAssetDir()
// names, unless a test put another source in its place (null: the folder again).
std::shared_ptr<const AssetSource> defaultAssets();
void setDefaultAssets(std::shared_ptr<const AssetSource> source);

// Every file of the bundle together, in bytes; 0 when there is none.
uint64_t bundleBytes(const AssetSource& assets);
// Cue lengths from the bundle's manifest (cues.tsv); cues it does not list get
// an estimate from their text, so the app runs without a bundle too.
std::unordered_map<std::string, int64_t> loadCueDurations(const AssetSource& assets);

}  // namespace tv
