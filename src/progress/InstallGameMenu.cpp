#include "shell/App.h"

namespace tv {

void installProgress(App& app) { (void)app; }

}  // namespace tv
