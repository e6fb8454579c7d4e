/*
 * Rejects an empty or invalid address before any opener sees it, then uses the installed opener,
 * or the desktop's when none is set.
 */
#include "common/ui/escritorio.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

AbridorEscritorio& abridor()
{
    static AbridorEscritorio a;
    return a;
}

}  // namespace

void instalar_abridor_escritorio(AbridorEscritorio nuevo)
{
    abridor() = std::move(nuevo);
}

bool abrir_con_escritorio(const QUrl& direccion)
{
    if (!direccion.isValid() || direccion.isEmpty())
        return false;
    if (abridor())
        return abridor()(direccion);
    return QDesktopServices::openUrl(direccion);
}
