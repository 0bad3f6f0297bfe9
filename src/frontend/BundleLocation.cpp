/*
 * Chooses the asset folder, lists everything it lacks and words the result for the user.
 * `findBundle` takes the candidates from `bundlePlaces`, settles on the first that is a directory
 * and has `missingFromBundle` check it. The search ends there even if that folder is incomplete,
 * so a damaged installed bundle is reported and not passed over for the build folder.
 */
#include "frontend/BundleLocation.h"

#include <filesystem>
#include <optional>
#include <sstream>

#include "content/CueCatalogue.h"
#include "platform/portable/DirectoryAssets.h"
#include "platform/portable/FontFiles.h"

// The bundle's place relative to the program's folder, set by the build from
// the install layout and the build folder (both relative, so nothing points
// into the machine the program was built on).
#ifndef TOLVENIRA_BUNDLE_FROM_BINDIR
#define TOLVENIRA_BUNDLE_FROM_BINDIR "../share/tolvenira"
#endif
#ifndef TOLVENIRA_BUNDLE_FROM_BUILD
#define TOLVENIRA_BUNDLE_FROM_BUILD "assets"
#endif

namespace fs = std::filesystem;

namespace tv {

std::vector<BundlePlace> bundlePlaces(const BundleSearch& search) {
    if (!search.option.empty()) return {{search.option, "given with --assets"}};
    if (!search.environment.empty()) return {{search.environment, "given in TOLVENIRA_ASSETS"}};
    if (search.programDir.empty()) return {};
    fs::path program(search.programDir);
    // Normalising works on the text alone, without touching the disk: by default a program in
    // /opt/app/bin gives /opt/app/share/tolvenira.
    return {
        {(program / TOLVENIRA_BUNDLE_FROM_BINDIR).lexically_normal().string(), "beside the installed program"},
        {(program / TOLVENIRA_BUNDLE_FROM_BUILD).lexically_normal().string(), "a developer's build folder"},
    };
}

std::vector<std::string> missingFromBundle(const AssetSource& bundle, const std::set<std::string>& artKeys) {
    std::vector<std::string> missing;
    std::set<std::string, std::less<>> files;
    for (const AssetEntry& e : bundle.list()) files.insert(e.name);
    // A folder or manifest that is absent altogether is reported once, and the checks of its
    // single entries are skipped, so the list is not flooded.
    const bool sounds = bundle.hasFolder("sounds"), art = bundle.hasFolder("art");

    std::set<std::string, std::less<>> listed;
    const std::optional<std::string> manifest = bundle.readAll("cues.tsv");
    if (!manifest) {
        missing.push_back("cues.tsv");
    } else {
        std::istringstream lines(*manifest);
        // The cue name is the text before the first tab; a line without a tab counts whole, since
        // `substr` accepts `npos`.
        for (std::string line; std::getline(lines, line);) listed.insert(line.substr(0, line.find('\t')));
    }
    if (!sounds) missing.push_back("sounds/ (every sound)");
    for (const CueDef& cue : cueCatalogue()) {
        std::string name(cue.name);
        if (manifest && !listed.count(cue.name)) missing.push_back("cues.tsv: the cue " + name);
        if (sounds && !files.count("sounds/" + name + ".ogg")) missing.push_back("sounds/" + name + ".ogg");
    }

    // Without any art keys the folder is not needed, so its absence is no fault.
    if (!art && !artKeys.empty()) missing.push_back("art/ (every picture)");
    for (const std::string& key : artKeys)
        if (art && !files.count("art/" + key + ".svg")) missing.push_back("art/" + key + ".svg");

    for (Font face : {Font::Latin, Font::Arabic, Font::Quran}) {
        if (findFace(face, &bundle).found()) continue;
        const FontSource& f = fontSource(face);
        missing.push_back(std::string("the font ") + f.file + " (install the package " + f.package + ")");
    }
    return missing;
}

BundleReport findBundle(const BundleSearch& search, const std::set<std::string>& artKeys) {
    BundleReport report;
    report.looked = bundlePlaces(search);
    std::error_code ec;
    for (const BundlePlace& place : report.looked) {
        // With the error code, a path that cannot be examined counts as no directory and does not
        // throw.
        if (!fs::is_directory(place.dir, ec)) continue;
        report.dir = place.dir;
        report.missing = missingFromBundle(DirectoryAssets(place.dir), artKeys);
        break;
    }
    return report;
}

std::string BundleReport::message() const {
    std::ostringstream m;
    if (dir.empty()) {
        m << "Tolvenira cannot start: its pictures and sounds were not found.\n";
        for (const BundlePlace& place : looked) m << "  looked in " << place.dir << " (" << place.how << ")\n";
        if (looked.empty()) m << "  the program's folder is not known\n";
    } else if (!missing.empty()) {
        m << "Tolvenira cannot start: its pictures and sounds in " << dir << " are incomplete.\n";
        // Up to 10 entries are all shown. From 11 on only 8 are, so 11 ends in "and 3 more" and
        // the remainder is never a mere one or two.
        const size_t shown = missing.size() > 10 ? 8 : missing.size();
        m << "  missing:";
        for (size_t i = 0; i < shown; ++i) m << (i ? ", " : " ") << missing[i];
        if (shown < missing.size()) m << " and " << missing.size() - shown << " more";
        m << "\n";
    } else {
        // A complete bundle gives an empty message, in the same case where `ok` is true.
        return {};
    }
    m << "Reinstall Tolvenira, or name the folder of a complete bundle with --assets DIR or TOLVENIRA_ASSETS.\n";
    return m.str();
}

}  // namespace tv
