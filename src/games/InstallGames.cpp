#include "shell/App.h"

namespace tv {

void installGames(App& app) { (void)app; }

}  // namespace tv
