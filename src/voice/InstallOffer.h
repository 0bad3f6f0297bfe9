// The grown-ups' area's install button: asks the front end to install the
// app where the browser allows it, and says how otherwise.
#pragma once

#include <string>

#include "shell/App.h"

namespace tv {

// Shows the browser's install prompt when it has one; returns the line for
// the grown-up (what to do next, or how to install by hand).
std::string offerInstall(App& app);

}  // namespace tv
