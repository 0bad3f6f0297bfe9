// The screen sets of the games subsystem, each placed by its own install call.
#pragma once

namespace tv {

class App;

void installWordGame(App& app);     // level 5, the word game
void installBalloonGame(App& app);  // the balloon game

}  // namespace tv
