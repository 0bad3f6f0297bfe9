/*
 * Converts a copy of the surface to RGBA byte order and has libpng write that copy to the file,
 * reporting failure through the return value and `error`.
 */
#include "platform/sdl/Png.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace tv::sdl {

bool writePng(SDL_Surface* surface, const std::string& path, std::string& error) {
    if (!surface) {
        error = "no picture";
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        SDL_FreeSurface(rgba);
        error = "cannot write " + path;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    // libpng reports an error by jumping back here, where setjmp then returns non-zero; ok turns
    // false, the encoding is skipped and the clean-up below still runs.
    if (ok && setjmp(png_jmpbuf(png))) ok = false;
    if (ok) {
        png_init_io(png, f);
        png_set_IHDR(png, info, png_uint_32(rgba->w), png_uint_32(rgba->h), 8, PNG_COLOR_TYPE_RGBA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<png_bytep> rows(size_t(rgba->h));
        // Rows are found by pitch, since SDL may pad each one beyond w * 4 bytes.
        for (int y = 0; y < rgba->h; ++y) rows[size_t(y)] = static_cast<png_bytep>(rgba->pixels) + y * rgba->pitch;
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
    }
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    std::fclose(f);
    SDL_FreeSurface(rgba);
    if (!ok) error = "cannot encode " + path;
    return ok;
}

}  // namespace tv::sdl
