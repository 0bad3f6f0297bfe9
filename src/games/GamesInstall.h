// The screen sets of the games subsystem, each placed by its own install call.
#pragma once

namespace tv {

class App;

void installQuiz(App& app);         // quiz levels 1 to 4
void installWordGame(App& app);     // level 5, the word game
void installBalloonGame(App& app);  // the balloon game

}  // namespace tv
