/*
 * Holds two replaceable hooks, empty until installed, and sends the conversion's copy and the
 * loan-line writes through them, falling back to a neutral default.
 */
#include "payroll/cuotas_conversion.h"

namespace {

RevisionCuotasConversion& revision_cuotas()
{
    // Built on first use, so an install during static initialisation still finds it constructed.
    static RevisionCuotasConversion revision;
    return revision;
}

RevisionLineasPrestamo& revision_lineas()
{
    static RevisionLineasPrestamo revision;
    return revision;
}

}  // namespace

void instalar_cuotas_conversion(RevisionCuotasConversion revision)
{
    revision_cuotas() = std::move(revision);
}

Resultado<QString> convertir_cuotas(Conexion& c, const LineasEnConversion& corrida, const CopiaConversion& copiar)
{
    if (const RevisionCuotasConversion& revision = revision_cuotas())
        return revision(c, corrida, copiar);
    // Without a hook, an empty copiar counts as success with an empty text.
    if (!copiar)
        return QString();
    if (auto copiadas = copiar(); !copiadas)
        return copiadas.error();
    return QString();
}

void instalar_lineas_prestamo(RevisionLineasPrestamo revision)
{
    revision_lineas() = std::move(revision);
}

Resultado<TrasLineasPrestamo> antes_de_lineas_prestamo(Conexion& c, const std::vector<int>& trabajadores,
                                                       const QString& que)
{
    if (const RevisionLineasPrestamo& revision = revision_lineas())
        return revision(c, trabajadores, que);
    // The default is still callable, so callers can invoke the answer without testing whether a
    // hook exists.
    return TrasLineasPrestamo([](Conexion&) { return Resultado<QString>(QString()); });
}
