/*
 * Passes the loan side of a payroll deletion to the installed functions; unlike the benefits
 * counterpart, a missing function means there is nothing to do, not a refusal.
 */
#include "payroll/prestamos_corrida.h"

namespace {

PrestamosCorrida& instalados()
{
    static PrestamosCorrida prestamos;
    return prestamos;
}

}  // namespace

void instalar_prestamos_corrida(PrestamosCorrida prestamos)
{
    instalados() = std::move(prestamos);
}

Resultado<QString> resumen_prestamos_corrida(Conexion& c, const CorridaEliminada& corrida)
{
    const PrestamosCorrida& p = instalados();
    if (!p.resumir || corrida.trabajadores.empty())
        return QString();
    return p.resumir(c, corrida);
}

Resultado<TrasLineasPrestamo> antes_de_eliminar_prestamos(Conexion& c, const CorridaEliminada& corrida)
{
    const PrestamosCorrida& p = instalados();
    if (p.revisar && !corrida.trabajadores.empty())
        return p.revisar(c, corrida);
    // A callable that answers an empty text, so the caller can run the result without testing it
    // first.
    return TrasLineasPrestamo([](Conexion&) { return Resultado<QString>(QString()); });
}
