// Platform-free code may not include SDL.
#include <SDL.h>

#include "driver/Driver.h"
#include "engine/Types.h"
