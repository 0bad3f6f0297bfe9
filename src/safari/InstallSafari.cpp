#include "shell/App.h"

namespace tv {

void installSafari(App& app) { (void)app; }

}  // namespace tv
