/*
 * Installs the quiz, the word game and the balloon game.
 */
#include "games/GamesInstall.h"
#include "shell/App.h"

namespace tv {

void installGames(App& app) {
    installQuiz(app);
    installWordGame(app);
    installBalloonGame(app);
}

}  // namespace tv
