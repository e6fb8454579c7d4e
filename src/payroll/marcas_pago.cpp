/*
 * Checks the lines a payment is about to mark and then marks them as paid. A payer first calls
 * verificar_lineas_sin_pagar, which reads the lines again and compares them with what was listed,
 * and then marcar_lineas_pagadas, which writes the movement and the date; both work by blocks of
 * keys and belong in the payer's one write transaction. A difference found by either comes back as
 * a conflict. The text functions word the payment marks for messages.
 */
#include "payroll/marcas_pago.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "common/formato.h"
#include "engine/lectura.h"
#include "treasury/movimientos.h"

namespace {

// "ZAPATA Nombre1 / SUELDO": the worker and concept of a line.
Resultado<QString> nombre_linea(Conexion& c, qint64 linea)
{
    // The left joins keep the line when its worker or concept is not on file, so the message can
    // still be built; those parts then read empty.
    Consulta q(c, QStringLiteral("select w.apellido, w.nombre, k.descripcion from trab_nomina n "
                                 "left join trabajador w on w.id_trabajador=n.id_trabajador "
                                 "left join trab_conceptos k on k.id_concepto_nomina=n.id_concepto "
                                 "where n.id_principal=?"));
    if (!q.ejecutar({linea}))
        return q.fallo();
    // A line that is gone gives an empty name and no failure.
    if (!q.siguiente())
        return QString();
    return (q.texto(0).trimmed() + QLatin1Char(' ') + q.texto(1).trimmed()).trimmed() + QStringLiteral(" / ") +
           q.texto(2).trimmed();
}

Fallo linea_ausente()
{
    return Fallo::cambio(QStringLiteral("Una línea de la lista ya no está en la nómina procesada; actualice la lista"));
}

}  // namespace

Resultado<void> verificar_lineas_sin_pagar(Conexion& c, const std::vector<LineaListada>& lineas, const QString& camino)
{
    struct Leida {
        qint64 id_mov = 0;
        QDate fecha;
        Decimal monto;
    };
    // The lines are gathered by key first and judged afterwards, because the conflict has to name
    // the first line in the caller's order and the blocks promise no order of rows.
    QHash<qint64, Leida> leidas;
    leidas.reserve(static_cast<qsizetype>(lineas.size()));
    const QString bloqueo = c.es_servidor() ? QStringLiteral(" for update") : QString();
    const auto leidas_bien = por_bloques(
        claves_lineas(lineas), {}, [&](const QString& marcas, const QVariantList& valores) -> Resultado<void> {
            Consulta q(c, QStringLiteral("select id_principal, id_mov, fecha_pago, monto from trab_nomina where "
                                         "id_principal in (") +
                              marcas + QLatin1Char(')') + bloqueo);
            if (!q.ejecutar(valores))
                return q.fallo();
            while (q.siguiente()) {
                const auto monto = leer_decimal(q, 3, decimales_monto);
                if (!monto)
                    return monto.error();
                // A null movement is kept as 0, which texto_pagada takes as paid without a
                // movement.
                leidas.insert(q.entero(0), {q.es_nulo(1) ? 0 : q.entero(1), q.fecha(2), *monto});
            }
            return {};
        });
    if (!leidas_bien)
        return leidas_bien;
    for (const LineaListada& linea : lineas) {
        const auto i = leidas.constFind(linea.id);
        if (i == leidas.constEnd())
            return linea_ausente();
        const Decimal listado = monto_egreso(linea.monto);
        const Decimal guardado = monto_egreso(i->monto);
        // A line passes when it has no payment date and its amount is the one listed. The name is
        // read past this point, so it costs a statement for the refused line alone.
        if (!i->fecha.isValid() && listado == guardado)
            continue;
        const auto nombre = nombre_linea(c, linea.id);
        if (!nombre)
            return nombre.error();
        // The payment mark is looked at before the amount: a line both paid and changed is told as
        // paid.
        if (i->fecha.isValid())
            return Fallo::cambio(QStringLiteral("La línea de ") + *nombre + texto_pagada(i->id_mov, i->fecha) +
                                 QStringLiteral("; actualice la lista"))
                .con_movimiento(i->id_mov);
        return Fallo::cambio(QStringLiteral("La línea de ") + *nombre +
                             QStringLiteral(" cambió después de listarla: la lista la muestra por ") +
                             formatear_monto(listado) + QStringLiteral(" y está guardada por ") +
                             formatear_monto(guardado) + QStringLiteral("; no se pagó nada. ") + camino);
    }
    return {};
}

QString texto_pagada(qint64 id_mov, const QDate& fecha)
{
    return id_mov != 0 ? QStringLiteral(" ya fue pagada por el movimiento ") + QString::number(id_mov)
                       : QStringLiteral(" ya fue pagada el ") + fecha_visible(fecha);
}

QString texto_pagada_por(const std::vector<qint64>& movimientos)
{
    if (movimientos.empty())
        return QString();
    QStringList numeros;
    for (const qint64 m : movimientos)
        numeros << QString::number(m);
    return (numeros.size() == 1 ? QStringLiteral(", pagada por el movimiento ")
                                : QStringLiteral(", pagada por los movimientos ")) +
           numeros.join(QStringLiteral(", "));
}

std::vector<qint64> claves_lineas(const std::vector<LineaListada>& lineas)
{
    std::vector<qint64> r;
    r.reserve(lineas.size());
    for (const LineaListada& l : lineas)
        r.push_back(l.id);
    return r;
}

Resultado<int> marcar_lineas_pagadas(Conexion& c, const std::vector<qint64>& lineas, qint64 id_mov, const QDate& fecha)
{
    int marcadas = 0;
    // The movement and the date come before the keys, as their question marks do in the statement.
    const auto r = por_bloques(lineas, {id_mov, fecha}, [&](const QString& marcas, const QVariantList& valores) {
        Consulta q(c, QStringLiteral("update trab_nomina set id_mov=?, fecha_pago=? where fecha_pago is null and "
                                     "id_principal in (") +
                          marcas + QLatin1Char(')'));
        if (!q.ejecutar(valores))
            return Resultado<void>(q.fallo());
        marcadas += q.filas_afectadas();
        return Resultado<void>();
    });
    if (!r)
        return r.error();
    // The rows marked must match the keys given, so the keys have to be distinct: a line given
    // twice in one block is updated once, and 3 keys for 2 lines would end as a conflict. The
    // blocks already written are left to the caller's transaction to undo.
    if (marcadas != static_cast<int>(lineas.size()))
        return Fallo::cambio(
            QStringLiteral("Otro usuario pagó líneas de esta lista mientras tanto; actualice la lista"));
    return marcadas;
}
