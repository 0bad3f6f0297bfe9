#include "shell/App.h"

namespace tv {

void installAds(App& app) { (void)app; }

}  // namespace tv
