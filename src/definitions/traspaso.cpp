/*
 * One shared hand-over, built on first use; resetting assigns a fresh value in place.
 */
#include "definitions/traspaso.h"

TraspasoDefiniciones& traspaso_definiciones()
{
    static TraspasoDefiniciones t;
    return t;
}

void reiniciar_traspaso_definiciones()
{
    traspaso_definiciones() = TraspasoDefiniciones();
}
