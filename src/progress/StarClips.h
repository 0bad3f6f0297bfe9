// The star clips: the result screens' star animation (labels "empat", "tiga",
// "dua", "satu", "nol") and the small twinkling star of the game menu.
#pragma once

#include <optional>

#include "engine/Document.h"
#include "engine/Element.h"

namespace tv::starclips {

// Library clip types.
inline constexpr const char* kResult = "games_star_result";  // 360 x 100, four star slots
inline constexpr const char* kMenu = "games_star_menu";      // 40 x 40, one star

// Adds both clip types to the document's library; a second call does nothing,
// so every screen set that places stars may call it.
void define(Document& doc);

// A result star clip for a result screen (natural size 360 x 100).
ElementInit result(float x, float y, float w = 360, float h = 100);
// A game-menu star (natural size 40 x 40).
ElementInit menu(float x, float y, float size = 40);

// Plays the result animation for a star count; no value plays nothing.
void play(Element* clip, std::optional<int> stars);

}  // namespace tv::starclips
