#pragma once
// The definitions' dialogs take their buttons from the shared layer.
#include "common/ui/botones.h"
