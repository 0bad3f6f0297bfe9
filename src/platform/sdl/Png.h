// Writing RGBA pixels to a PNG file with libpng.
#pragma once

#include <SDL.h>

#include <string>

namespace tv::sdl {

// Writes a surface of any format as an 8-bit RGBA PNG; false with `error` set on failure.
bool writePng(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace tv::sdl
