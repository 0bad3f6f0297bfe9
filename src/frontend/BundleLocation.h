// Finding the bundle of pictures and sounds, and checking that it is whole.
//
// An installed copy keeps it under share/tolvenira beside bin/tolvenira; a
// developer's build keeps it in the build folder beside the program. Either is
// found from the program's own folder, so a moved install still works.
#pragma once

#include "platform/Assets.h"

#include <set>
#include <string>
#include <vector>

namespace tv {

struct BundleSearch {
    std::string option;       // --assets DIR
    std::string environment;  // the TOLVENIRA_ASSETS variable
    std::string programDir;   // the folder the running program is in
};

struct BundlePlace {
    std::string dir;
    std::string how;  // how the place was chosen, for messages
};

// The places to look, in order. A folder given with the option (or else the
// variable) is the only place; otherwise the installed layout, then the build
// folder, both relative to the program.
std::vector<BundlePlace> bundlePlaces(const BundleSearch& search);

struct BundleReport {
    std::string dir;                   // the folder used; empty when no place has one
    std::vector<BundlePlace> looked;   // every place looked in
    std::vector<std::string> missing;  // what the folder lacks, e.g. "art/shell_bg.svg"

    bool ok() const { return !dir.empty() && missing.empty(); }
    // What went wrong, which folder and what is missing, in a few lines.
    std::string message() const;
};

// What a bundle folder lacks: the cue manifest and every cue of the catalogue
// in it, each cue's sound, each art key's picture, and a file for each type
// face (from the font packages or the bundle's copies).
std::vector<std::string> missingFromBundle(const AssetSource& bundle, const std::set<std::string>& artKeys);

// The first place that exists, and what it lacks.
BundleReport findBundle(const BundleSearch& search, const std::set<std::string>& artKeys);

}  // namespace tv
