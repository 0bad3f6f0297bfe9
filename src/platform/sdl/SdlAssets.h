// The desktop's bundle: its folder read through SDL_RWops (as SDL reads a
// package's files on a phone), and any bundle's file handed to an SDL reader
// (SDL_ttf) as an SDL_RWops.
#pragma once

#include <SDL.h>

#include "platform/portable/DirectoryAssets.h"

namespace tv::sdl {

class SdlAssets : public DirectoryAssets {
public:
    using DirectoryAssets::DirectoryAssets;
    std::unique_ptr<AssetStream> open(const std::string& name) const override;
};

// An SDL_RWops that reads `stream` and owns it (SDL_RWclose frees both); null for a null stream.
SDL_RWops* rwopsOf(std::unique_ptr<AssetStream> stream);

}  // namespace tv::sdl
