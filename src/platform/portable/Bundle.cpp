/*
 * Holds one process-wide default bundle and works out cue lengths and total size for whichever
 * bundle it is given. The folder and its source share one mutex; the source is built on first
 * request and then handed to every caller until a setter replaces it.
 */
#include "platform/portable/Bundle.h"

#include <stdlib.h>

#include <mutex>
#include <sstream>

#include "content/CueCatalogue.h"
#include "platform/portable/DirectoryAssets.h"

namespace tv {

namespace {
struct DefaultBundle {
    std::mutex mu;
    std::string dir;
    std::shared_ptr<const AssetSource> source;  // the folder's, made when first asked; or a test's
};
DefaultBundle& defaults() {
    static DefaultBundle d;
    return d;
}
}  // namespace

void setDefaultAssetDir(std::string dir) {
    DefaultBundle& d = defaults();
    std::lock_guard lock(d.mu);
    d.dir = std::move(dir);
    // Drops a source given through setDefaultAssets too, so the next request reads the new folder;
    // callers still holding the old source keep it alive.
    d.source.reset();
}
std::string defaultAssetDir() {
    DefaultBundle& d = defaults();
    std::lock_guard lock(d.mu);
    return d.dir;
}

std::shared_ptr<const AssetSource> defaultAssets() {
    DefaultBundle& d = defaults();
    std::lock_guard lock(d.mu);
    if (!d.source) d.source = std::make_shared<DirectoryAssets>(d.dir);
    return d.source;
}

void setDefaultAssets(std::shared_ptr<const AssetSource> source) {
    DefaultBundle& d = defaults();
    std::lock_guard lock(d.mu);
    // A null source brings the folder back on the next request.
    d.source = std::move(source);
}

static int64_t estimateUs(const CueDef& c) {
    if (c.family == CueFamily::Ambience) return 20'000'000;
    if (c.family == CueFamily::Chime) return 600'000;
    // About a syllable per vowel mark, a third of a second each.
    size_t marks = 0;
    for (size_t i = 0; i + 1 < c.arabic.size(); ++i) {
        unsigned char a = static_cast<unsigned char>(c.arabic[i]);
        unsigned char b = static_cast<unsigned char>(c.arabic[i + 1]);
        // UTF-8 for U+064B to U+0650, so shadda and sukun add no time; two marks give 860,000 us.
        if (a == 0xd9 && b >= 0x8b && b <= 0x90) ++marks;
    }
    return 300'000 + int64_t(marks) * 280'000;
}

std::unordered_map<std::string, int64_t> loadCueDurations(const AssetSource& assets) {
    std::unordered_map<std::string, int64_t> out;
    for (const CueDef& c : cueCatalogue()) out[std::string(c.name)] = estimateUs(c);
    std::istringstream in(assets.readAll("cues.tsv").value_or(std::string()));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name;
        long long ms = 0;
        // Only catalogue names are taken, and a missing table or malformed line leaves the
        // estimate standing; "ba 450" would store 450,000 us.
        if (fields >> name >> ms && out.count(name)) out[name] = ms * 1000;
    }
    return out;
}

uint64_t bundleBytes(const AssetSource& assets) {
    uint64_t total = 0;
    for (const AssetEntry& e : assets.list()) total += e.bytes;
    return total;
}

}  // namespace tv
