// Where the three type faces' files are. An installed app uses the Debian font
// packages' files; the bundle may carry copies for a machine without them.
#pragma once

#include <string>

#include "engine/Types.h"

namespace tv {

struct FontSource {
    const char* file;     // e.g. "Andika-Regular.ttf"
    const char* package;  // the Debian package that installs it
};

// The file each face is drawn with and the package it comes from.
const FontSource& fontSource(Font face);

// The font file for a face: the font package's copy, else the bundle's
// `fonts/` copy, else a related face of another package; empty when none is
// on this machine.
std::string findFontFile(Font face, const std::string& bundleDir);

}  // namespace tv
