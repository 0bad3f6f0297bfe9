// Points up: the engine may not know the screens.
#pragma once

#include "engine/Types.h"
#include "shell/App.h"
