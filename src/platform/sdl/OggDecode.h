// Decoding Ogg Vorbis files into the mixer's format with libvorbisfile.
#pragma once

#include <memory>
#include <string>

#include "platform/sdl/Mixer.h"

namespace tv::sdl {

// Decodes a whole file and resamples it to `rate`; null when it cannot be read.
std::shared_ptr<const Pcm> decodeOgg(const std::string& path, int rate);

// Linear-interpolation resampling of interleaved samples.
void resample(Pcm& pcm, int fromRate, int toRate);

}  // namespace tv::sdl
