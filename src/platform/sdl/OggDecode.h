// Decoding Ogg Vorbis files with libvorbisfile.
#pragma once

#include <memory>
#include <string>

#include "platform/sdl/Mixer.h"

namespace tv::sdl {

// Decodes a whole file into 16-bit samples at the file's own rate (mono, or
// the first two channels); null when it cannot be read.
std::shared_ptr<const Pcm> decodeOgg(const std::string& path);

}  // namespace tv::sdl
