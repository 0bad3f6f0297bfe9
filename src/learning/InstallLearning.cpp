#include "shell/App.h"

namespace tv {

void installLearning(App& app) { (void)app; }

}  // namespace tv
