/*
 * Holds the ledger functions installed at start and passes each call on to them, refusing by rule
 * when the one needed is not there.
 */
#include "payroll/prestaciones_corrida.h"

namespace {

PrestacionesCorrida& instaladas()
{
    // Built on the first call, so installing works however early in the program's start it
    // happens.
    static PrestacionesCorrida prestaciones;
    return prestaciones;
}

// Said in the deletion's refusal ("No se puede eliminar la nómina ...: ").
Fallo sin_lectura()
{
    return Fallo::regla(
        QStringLiteral("este programa no puede leer el libro de prestaciones, y los meses guardados que la contaron "
                       "quedarían contando una nómina que ya no existe"));
}

}  // namespace

void instalar_prestaciones_corrida(PrestacionesCorrida prestaciones)
{
    instaladas() = std::move(prestaciones);
}

Resultado<QStringList> prestaciones_de_corrida(Conexion& c, const MesesDeCorrida& meses, ModoLiberacion modo)
{
    const PrestacionesCorrida& p = instaladas();
    // Checked before the empty run, so a missing reader refuses even a run without workers.
    if (!p.leer)
        return sin_lectura();
    if (meses.corrida.trabajadores.empty())
        return QStringList();
    return p.leer(c, meses, modo);
}

Resultado<void> tomar_prestaciones_corrida(Conexion& c)
{
    const PrestacionesCorrida& p = instaladas();
    if (!p.tomar)
        return sin_lectura();
    return p.tomar(c);
}
