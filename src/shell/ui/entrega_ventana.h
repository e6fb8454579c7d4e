#pragma once
// The hand-over of a menu command or a desktop shortcut to its window: the
// values (shell/principal.h, valores_entrega) written into the session,
// where the window reads them, right before it opens.
#include "shell/principal.h"

void entregar(Entrega entrega);
