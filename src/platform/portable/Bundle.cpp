/*
 * Holds the process-wide bundle directory and answers questions about a bundle's size and cue
 * lengths. Lengths are first estimated for the whole catalogue and then overwritten by what the
 * manifest lists, so a missing manifest or row leaves the estimate in place.
 */
#include "platform/portable/Bundle.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/CueCatalogue.h"

namespace tv {

static std::string& assetDirSlot() {
    // Created on first use, so it is ready even when called during another file's static
    // initialisation.
    static std::string dir;
    return dir;
}
void setDefaultAssetDir(std::string dir) { assetDirSlot() = std::move(dir); }
std::string defaultAssetDir() { return assetDirSlot(); }

static int64_t estimateUs(const CueDef& c) {
    if (c.family == CueFamily::Ambience) return 20'000'000;
    if (c.family == CueFamily::Chime) return 600'000;
    // About a syllable per vowel mark, a third of a second each.
    size_t marks = 0;
    for (size_t i = 0; i + 1 < c.arabic.size(); ++i) {
        unsigned char a = static_cast<unsigned char>(c.arabic[i]);
        unsigned char b = static_cast<unsigned char>(c.arabic[i + 1]);
        // In UTF-8 these two bytes encode U+064B to U+0650.
        if (a == 0xd9 && b >= 0x8b && b <= 0x90) ++marks;
    }
    // Three marks give 300,000 + 3 × 280,000 = 1,140,000 microseconds.
    return 300'000 + int64_t(marks) * 280'000;
}

std::unordered_map<std::string, int64_t> loadCueDurations(const std::string& assetDir) {
    std::unordered_map<std::string, int64_t> out;
    for (const CueDef& c : cueCatalogue()) out[std::string(c.name)] = estimateUs(c);
    if (assetDir.empty()) return out;
    std::ifstream in(assetDir + "/cues.tsv");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name;
        long long ms = 0;
        // The manifest counts in milliseconds, so 1500 becomes 1,500,000; names outside the
        // catalogue are ignored.
        if (fields >> name >> ms && out.count(name)) out[name] = ms * 1000;
    }
    return out;
}

uint64_t bundleBytes(const std::string& assetDir) {
    uint64_t total = 0;
    std::error_code ec;
    if (assetDir.empty() || !std::filesystem::is_directory(assetDir, ec)) return 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(assetDir, ec))
        if (e.is_regular_file(ec)) total += e.file_size(ec);
    return total;
}

}  // namespace tv
