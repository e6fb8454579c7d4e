/*
 * Finds the liquidations that settle a payroll run and turns them into one refusal that says how
 * to clear the way. The question goes to a reading function held in a single place for the whole
 * program and installed from outside. exigir_corrida_sin_liquidar asks about one run at once,
 * while CorridasImportadas collects the runs of an import line by line and asks when the lines are
 * in. Both build their refusal with rechazo_liquidaciones_corrida, so the wording stays the same.
 */
#include "payroll/liquidaciones_corrida.h"

#include <QStringList>
#include <algorithm>

#include "common/formato.h"
#include "payroll/conversion_nomina.h"

namespace {

LecturaLiquidacionesCorrida& lectura_liquidaciones()
{
    // A static local is built on first use, so installing works however early it is called; until
    // then the function is empty. The reference returned is what the installation assigns to.
    static LecturaLiquidacionesCorrida lectura;
    return lectura;
}

// "la liquidación nro 3 de Diana Pérez (7), egreso 10/12/2026, descuenta
// «...» y está pagada por el egreso Id Movimiento 12 ...".
QString texto_liquidacion_corrida(const LiquidacionCorrida& l)
{
    QString texto = l.id_liquidacion > 0 ? QStringLiteral("la liquidación nro %1 de ").arg(l.id_liquidacion)
                                         : QStringLiteral("la liquidación de ");
    // Without a stored settlement line the text falls back on a general phrase, so the sentence
    // still says what is deducted.
    texto += l.trabajador + QStringLiteral(" (") + QString::number(l.id_trabajador) + QStringLiteral("), egreso ") +
             fecha_visible(l.egreso) + QStringLiteral(", descuenta ") +
             (l.descuento.isEmpty() ? QStringLiteral("los días que esa nómina le pagó después de su egreso")
                                    : QStringLiteral("«") + l.descuento.trimmed() + QStringLiteral("»"));
    return texto +
           (l.id_mov > 0 ? QStringLiteral(" y está pagada por ") + l.pago : QStringLiteral(" y no está pagada"));
}

}  // namespace

void instalar_liquidaciones_corrida(LecturaLiquidacionesCorrida lectura)
{
    lectura_liquidaciones() = std::move(lectura);
}

Resultado<std::vector<LiquidacionCorrida>> liquidaciones_de_corrida(Conexion& c, const TrabajadoresDeCorrida& corrida,
                                                                    bool bajo_bloqueo)
{
    const LecturaLiquidacionesCorrida& lectura = lectura_liquidaciones();
    // The test of `lectura` must come before the call, since calling an empty std::function
    // throws.
    if (!lectura || corrida.trabajadores.empty())
        return std::vector<LiquidacionCorrida>();
    return lectura(c, corrida, bajo_bloqueo);
}

Fallo rechazo_liquidaciones_corrida(const QString& que, const std::vector<LiquidacionCorrida>& liquidaciones)
{
    QStringList nombradas;
    bool pagada = false;
    bool guardada = false;
    qint64 id_mov = 0;
    for (const LiquidacionCorrida& l : liquidaciones) {
        nombradas << texto_liquidacion_corrida(l);
        pagada = pagada || l.id_mov > 0;
        guardada = guardada || l.id_liquidacion > 0;
        // Keeps the first movement that is not 0: with 0, 12 and 15 it stays at 12. If none is
        // paid it remains 0.
        if (id_mov == 0)
            id_mov = l.id_mov;
    }
    const bool varias = liquidaciones.size() > 1;
    QString camino;
    // One payment among them is enough to put annulling first. Deleting from the list is added
    // only when some liquidation has a number, because one paid without being saved is not there
    // to delete.
    if (pagada) {
        camino = (varias ? QStringLiteral("anule primero sus pagos") : QStringLiteral("anule primero su pago")) +
                 QStringLiteral(" con «Anular» en la ventana del movimiento");
        if (guardada)
            camino += varias ? QStringLiteral(" y elimine después las liquidaciones de la lista de «Liquidación»")
                             : QStringLiteral(" y elimine después la liquidación de la lista de «Liquidación»");
    } else {
        camino = varias ? QStringLiteral("elimine primero las liquidaciones de la lista de «Liquidación»")
                        : QStringLiteral("elimine primero la liquidación de la lista de «Liquidación»");
    }
    const QString texto =
        que + QStringLiteral(": ") + nombradas.join(QStringLiteral("; ")) +
        (varias ? QStringLiteral(". Mientras esas liquidaciones existan, la nómina que descuentan no se elimina ni se "
                                 "calcula de nuevo: ")
                : QStringLiteral(". Mientras esa liquidación exista, la nómina que descuenta no se elimina ni se "
                                 "calcula de nuevo: ")) +
        camino + QLatin1Char('.');
    return Fallo::regla(texto).con_movimiento(id_mov);
}

Resultado<void> exigir_corrida_sin_liquidar(Conexion& c, const TrabajadoresDeCorrida& corrida, const QString& que,
                                            bool bajo_bloqueo)
{
    const auto liquidaciones = liquidaciones_de_corrida(c, corrida, bajo_bloqueo);
    if (!liquidaciones)
        return liquidaciones.error();
    if (liquidaciones->empty())
        return {};
    return rechazo_liquidaciones_corrida(que, *liquidaciones);
}

Resultado<void> CorridasImportadas::tomar(Conexion& c, const std::vector<int>& trabajadores)
{
    return tomar_trabajadores_conversion(c, trabajadores);
}

void CorridasImportadas::anotar(int linea, int id_proceso, const QDate& desde, const QDate& hasta, int id_trabajador)
{
    corridas_[{id_proceso, desde, hasta}].try_emplace(id_trabajador, linea);
}

Resultado<void> CorridasImportadas::verificar(Conexion& c) const
{
    // Runs are taken in key order and the first settled one ends the loop, so the refusal names a
    // single run even if others are settled too.
    for (const auto& [clave, trabajadores] : corridas_) {
        const auto& [id_proceso, desde, hasta] = clave;
        TrabajadoresDeCorrida k{id_proceso, desde, hasta, {}};
        for (const auto& [id_trabajador, linea] : trabajadores)
            k.trabajadores.push_back(id_trabajador);
        // Asked with `bajo_bloqueo` true, which holds only if tomar has locked these workers
        // earlier in the same transaction.
        const auto liquidaciones = liquidaciones_de_corrida(c, k, true);
        if (!liquidaciones)
            return liquidaciones.error();
        if (liquidaciones->empty())
            continue;
        // The first line of the file that goes into a settled run.
        int linea = 0;
        for (const LiquidacionCorrida& l : *liquidaciones)
            if (const auto i = trabajadores.find(l.id_trabajador); i != trabajadores.end())
                linea = linea == 0 ? i->second : std::min(linea, i->second);
        return rechazo_liquidaciones_corrida(QStringLiteral("No se puede importar la línea ") + QString::number(linea) +
                                                 QStringLiteral(" del archivo en la nómina del ") +
                                                 fecha_visible(desde) + QStringLiteral(" al ") + fecha_visible(hasta),
                                             *liquidaciones);
    }
    return {};
}
