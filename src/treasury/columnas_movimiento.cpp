/*
 * Turns the movement model into lists of column and value pairs, for the header and for each line,
 * and turns such a list into the assignment text and bound values of an update. Values are
 * normalised on the way: missing text becomes empty text, numbers typed as text become integers,
 * and absent ids become Null. Only the cost centre look-up and the amount check can make it fail.
 */
#include "treasury/columnas_movimiento.h"

#include <QStringList>

#include "bd/conexion.h"
#include "treasury/busquedas_tesoreria.h"

QString texto_movimiento(const QString& valor)
{
    // Qt tells a null QString from an empty one, and a null one would be bound as Null.
    return valor.isNull() ? QStringLiteral("") : valor;
}

qint64 entero_movimiento(const QString& texto)
{
    bool numero = false;
    const qint64 valor = texto.trimmed().toLongLong(&numero);
    return numero ? valor : 0;
}

ColumnasMovimiento encabezado_nuevo(const Conexion& c, const ModeloMovimiento& m, const QString& usuario)
{
    // The number that stands for true comes from the connection's dialect; false is written as 0
    // in either flag.
    const int verdadero = c.dialecto().valor_verdadero;
    return {
        {QStringLiteral("banco"), m.banco},
        {QStringLiteral("fecha"), m.fecha},
        {QStringLiteral("tipo_mov"), m.forma_pago},
        {QStringLiteral("nro_mov"), texto_movimiento(m.numero)},
        {QStringLiteral("concepto"), m.concepto.toUpper()},
        {QStringLiteral("beneficiario"), texto_movimiento(m.nombre_beneficiario)},
        {QStringLiteral("status"), QStringLiteral("PENDIENTE")},
        {QStringLiteral("usuario"), texto_movimiento(usuario)},
        {QStringLiteral("observacion"), texto_movimiento(m.concepto_movimiento)},
        {QStringLiteral("tipo_dnc"), texto_movimiento(m.documento_tipo)},
        {QStringLiteral("diferido"), m.diferido ? verdadero : 0},
        {QStringLiteral("id_benef2"), entero_movimiento(m.beneficiario_codigo)},
        {QStringLiteral("beneficiario2"), texto_movimiento(m.beneficiario_descripcion)},
        {QStringLiteral("recargo"), m.recargo ? verdadero : 0},
        {QStringLiteral("id_obr"), m.id_obra},
    };
}

AsignacionesMovimiento asignaciones_movimiento(const ColumnasMovimiento& columnas, qint64 id_mov)
{
    QStringList partes;
    AsignacionesMovimiento r;
    for (const auto& [columna, valor] : columnas) {
        partes << columna + QStringLiteral("=?");
        r.valores << valor;
    }
    // The id has no "=?" in the text, so the statement must add its own placeholder after the
    // assignments. Columns banco and fecha with id 7 give "banco=?,fecha=?" and three values.
    r.valores << id_mov;
    r.texto = partes.join(QLatin1Char(','));
    return r;
}

Resultado<std::vector<ColumnasMovimiento>> lineas_modelo(Conexion& c, const ModeloMovimiento& m, bool guardadas)
{
    // Checked before any line is built, so a refused amount costs no look-up.
    if (auto v = verificar_montos_lineas(m); !v)
        return v.error();
    std::vector<ColumnasMovimiento> lineas;
    for (const LineaMovimiento& l : m.lineas) {
        // Starts as a typed Null, which stays when the line names no centre, even if it still
        // carries an id: id "7" with an empty name writes Null, id "7" with a name writes 7.
        QVariant centro = QVariant(QMetaType(QMetaType::LongLong));
        bool guardado = false;
        const qint64 id_cc = l.id_centro_costo.trimmed().toLongLong(&guardado);
        if (guardado && !l.centro_costo.isEmpty()) {
            // The centre the stored line names, even renamed since.
            centro = id_cc;
        } else if (!l.centro_costo.isEmpty()) {
            const auto cc = id_centro_costo(c, l.centro_costo);
            if (!cc)
                return cc.error();
            centro = *cc;
        }
        ColumnasMovimiento linea{{QStringLiteral("descripcion"), texto_movimiento(l.descripcion)},
                                 {QStringLiteral("monto"), l.importe},
                                 {QStringLiteral("fecha"), m.fecha},
                                 {QStringLiteral("cc_mov"), texto_movimiento(l.cuenta)}};
        // These columns depend only on the arguments, not on the line, so all lines of one call
        // carry the same columns in the same order.
        if (guardadas) {
            linea.emplace_back(QStringLiteral("tipo_doc"), texto_movimiento(l.tipo_doc));
            // "0012" is written as 12 on an income and stays "0012" on an expense.
            if (m.es_ingreso()) {
                linea.emplace_back(QStringLiteral("numero"), entero_movimiento(l.numero));
            } else {
                linea.emplace_back(QStringLiteral("numero"), texto_movimiento(l.numero));
                linea.emplace_back(QStringLiteral("codprov"), texto_movimiento(l.codprov));
            }
            // Parsed here rather than with entero_movimiento, which would turn an empty worker
            // into 0 instead of Null.
            bool trabajador = false;
            const qint64 id_trab = l.id_trab.trimmed().toLongLong(&trabajador);
            linea.emplace_back(QStringLiteral("id_trab"),
                               trabajador ? QVariant(id_trab) : QVariant(QMetaType(QMetaType::LongLong)));
        }
        linea.emplace_back(QStringLiteral("id_cc"), centro);
        lineas.push_back(std::move(linea));
    }
    return lineas;
}
