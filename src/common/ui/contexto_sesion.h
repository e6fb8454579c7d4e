#pragma once
// The windows' edge of the log-on's values: the context a core operation
// takes, built from the session.
#include "common/contexto.h"

// The session's user, branch, footer flag and company settings.
Contexto contexto_sesion();
