/*
 * Emits the company-changed signal from one shared object, created on first use.
 */
#include "common/ui/aviso_empresa.h"

AvisoEmpresa& aviso_empresa()
{
    static AvisoEmpresa a;
    return a;
}

void anunciar_empresa_cambiada()
{
    emit aviso_empresa().cambiada();
}
