/*
 * Builds the game menu and hands its ownership to the app.
 */
#include "progress/GameMenu.h"

namespace tv {

void installProgress(App& app) { app.own(std::make_unique<GameMenu>(app)); }

}  // namespace tv
