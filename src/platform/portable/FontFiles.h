// Where the three type faces' files are. An installed app uses the Debian font
// packages' files; the bundle may carry copies for a machine without them.
#pragma once

#include <string>

#include "engine/Types.h"
#include "platform/Assets.h"

namespace tv {

struct FontSource {
    const char* file;     // e.g. "Andika-Regular.ttf"
    const char* package;  // the Debian package that installs it
};

// The file each face is drawn with and the package it comes from.
const FontSource& fontSource(Font face);

// Where a face is drawn from, best first: the font package's file, else the
// bundle's copy (`fonts/FILE`, read through the bundle), else a related face
// of another package's file.
struct FaceFile {
    std::string path;     // a file of this machine's font packages
    std::string bundled;  // or the bundle's copy, by its bundle-relative name
    bool found() const { return !path.empty() || !bundled.empty(); }
};
FaceFile findFace(Font face, const AssetSource* bundle);
// The font package's file for a face; empty when the package is not installed.
std::string packagedFontFile(Font face);

}  // namespace tv
