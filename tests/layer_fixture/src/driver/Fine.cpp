// Points down only.
#include "shell/App.h"
