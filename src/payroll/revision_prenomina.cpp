/*
 * Builds the review sheet of a payroll run that is still in its pre-payroll lines. leer_revision
 * reads the workers first, with their tax rates, and then the lines of the run, which it hands out
 * to those workers by id. escribir_revision lays out one block per worker and closes with the
 * general totals, which it also returns. Its helpers write at the shared row cursor of
 * valores_impresion(), so the order of its calls is the order of the rows. agregar_nota_revision
 * works from the sheet's last row instead and belongs after it.
 */
#include "payroll/revision_prenomina.h"

#include <map>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/contexto.h"
#include "common/formato.h"
#include "engine/lectura.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "hoja/recibo.h"

namespace {

// The text goes at the end of the worker query, where the table's alias is t. A value outside the
// known ones adds no order, and the workers then come as the database returns them.
QString orden_revision(int orden)
{
    switch (orden) {
        case orden_apellido:
            return QStringLiteral(" order by t.apellido,t.nombre");
        case orden_nombre:
            return QStringLiteral(" order by t.nombre,t.apellido");
        case orden_codigo:
            return QStringLiteral(" order by t.id_trabajador");
        case orden_cedula:
            return QStringLiteral(" order by t.cedula desc");
        case orden_ingreso:
            return QStringLiteral(" order by t.fecha_ing");
        default:
            return QString();
    }
}

// The run without its branch: the sheet narrows by the worker's branch.
CondicionSql lineas_de(const FiltroRevision& f)
{
    // Works on a copy, so the caller's filter keeps its branch for leer_revision to apply to the
    // worker. Both queries take their condition from here and so cover the same run.
    SeleccionPrenomina c = f.corrida;
    c.id_sucursal = 0;
    return condicion_corrida(c, QStringLiteral("a"), false);
}

// `retenciones` serves twice: it gives each worker's tax rate and tells which workers are on the
// sheet. It has to be filled before this call, or every line would be dropped.
Resultado<void> leer_lineas(Conexion& cx, const FiltroRevision& f, std::map<int, std::vector<LineaRevision>>& lineas,
                            const std::map<int, Decimal>& retenciones)
{
    const CondicionSql c = lineas_de(f);
    QString sql = QStringLiteral(
                      "select a.id_trabajador,a.id_pre_nomina,b.tipo_concepto,b.descripcion,a.cantidad,"
                      "a.monto,b.aportes,b.islr,a.comentario_01,a.comentario_02,a.observacion "
                      "from trab_pre_nomina a inner join trab_conceptos b "
                      "on b.id_concepto_nomina=a.id_concepto "
                      "where b.tipo_movimiento='Total' and a.monto<>0 and ") +
                  c.texto;
    // The condition's own values come first because its text precedes the placeholders added
    // below.
    QVariantList valores = c.valores;
    // A concept with no contribution mark counts as 0 and stays in.
    if (!f.aportes)
        sql += QStringLiteral(" and coalesce(b.aportes,0)=0");
    if (f.id_trabajador > 0) {
        sql += QStringLiteral(" and a.id_trabajador=?");
        valores << f.id_trabajador;
    }
    sql += QStringLiteral(" order by a.id_trabajador,b.tipo_concepto,b.prioridad,a.id_pre_nomina");
    Consulta q(cx, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    while (q.siguiente()) {
        const int trabajador = q.valor(0).toInt();
        // This query does not narrow by branch, so it can return lines of workers that the branch
        // filter left out; they are skipped here.
        const auto retencion = retenciones.find(trabajador);
        if (retencion == retenciones.end())
            continue;
        LineaRevision l;
        l.id_pre_nomina = q.valor(1).toInt();
        l.tipo_concepto = q.texto(2);
        l.descripcion = q.texto(3);
        const auto cantidad = leer_decimal(q, 4, decimales_monto);
        if (!cantidad)
            return cantidad.error();
        const auto monto = leer_decimal(q, 5, decimales_monto);
        if (!monto)
            return monto.error();
        l.cantidad = *cantidad;
        l.monto = *monto;
        l.aportes = q.valor(6).toInt() != 0;
        // The rate comes from the worker's record, not from the line, and is shown only above 0.
        // It goes before the note: concept "X" with note "marzo" reads "X (rate) / marzo".
        if (q.valor(7).toInt() != 0 && retencion->second > 0)
            l.descripcion += QStringLiteral(" (") + retencion->second.texto_sql() + QLatin1Char(')');
        const QString nota = q.texto(8).trimmed();
        if (!nota.isEmpty())
            l.descripcion += QStringLiteral(" / ") + nota;
        l.comentario_02 = q.texto(9);
        l.observacion = q.texto(10);
        lineas[trabajador].push_back(l);
    }
    return {};
}

}  // namespace

// A worker is chosen by having any line of the run that is not 0, a wider test than the one for
// the lines shown. One whose lines are all filtered out stays in the result with an empty list and
// gets a block with totals of 0.
Resultado<std::vector<TrabajadorRevision>> leer_revision(Conexion& cx, const FiltroRevision& f)
{
    const CondicionSql c = lineas_de(f);
    QString sql = QStringLiteral(
                      "select t.id_trabajador,t.cedula,t.apellido,t.nombre,t.nro_cb,"
                      "(select x.descripcion from bancos x where x.id_banco=t.id_banco),"
                      "(select d.dpt_des from dpto d where d.dpt_id=t.dpto),"
                      "(select g.descripcion from trab_cargos g where g.id_cargo=t.tipocargo),"
                      "t.sueldo,t.fecha_ing,t.islr from trabajador t where t.id_trabajador in "
                      "(select a.id_trabajador from trab_pre_nomina a where a.monto<>0 and ") +
                  c.texto + QLatin1Char(')');
    QVariantList valores = c.valores;
    if (f.id_trabajador > 0) {
        sql += QStringLiteral(" and t.id_trabajador=?");
        valores << f.id_trabajador;
    }
    if (f.corrida.id_sucursal > 0) {
        sql += QStringLiteral(" and t.cla_id=?");
        valores << f.corrida.id_sucursal;
    }
    sql += orden_revision(f.orden);
    Consulta q(cx, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    std::vector<TrabajadorRevision> r;
    std::map<int, Decimal> retenciones;
    while (q.siguiente()) {
        TrabajadorRevision t;
        t.id = q.valor(0).toInt();
        t.cedula = q.texto(1);
        const QString apellido = q.texto(2);
        const QString nombre = q.texto(3);
        // The name is written in the order it is sorted by, surname first only when sorting by
        // surname, so the list reads in sequence.
        t.nombre =
            f.orden == orden_apellido ? apellido + QLatin1Char(' ') + nombre : nombre + QLatin1Char(' ') + apellido;
        t.cuenta = q.texto(4);
        t.banco = q.texto(5);
        t.departamento = q.texto(6);
        t.cargo = q.texto(7);
        const auto sueldo = leer_decimal(q, 8, decimales_monto);
        if (!sueldo)
            return sueldo.error();
        const auto islr = leer_decimal(q, 10, decimales_tasa);
        if (!islr)
            return islr.error();
        t.sueldo = *sueldo;
        t.fecha_ingreso = q.fecha(9);
        // Stored even when the rate is 0, since a worker missing from this map would lose all his
        // lines.
        retenciones[t.id] = *islr;
        r.push_back(t);
    }
    std::map<int, std::vector<LineaRevision>> lineas;
    if (const auto leidas = leer_lineas(cx, f, lineas, retenciones); !leidas)
        return leidas.error();
    for (TrabajadorRevision& t : r) {
        auto i = lineas.find(t.id);
        if (i != lineas.end())
            t.lineas = std::move(i->second);
    }
    return r;
}

TotalesRevision escribir_revision(Conexion& cx, const Contexto& contexto, Hoja& h, const QDate& desde,
                                  const QDate& hasta, const std::vector<TrabajadorRevision>& trabajadores, bool aportes,
                                  const QColor& fondo_ventana)
{
    // The cursor is set by hand around the heading, which takes the first five rows; the first
    // worker starts on row 6.
    ValoresImpresion& v = valores_impresion();
    v.fila_actual = 5;
    preparar_hoja(h, 5, 8);
    encabezado_empresa(cx, contexto.empresa, h,
                       QStringLiteral("Hoja de Revisión Desde el ") + fecha_visible(desde) + QStringLiteral(" Al ") +
                           fecha_visible(hasta),
                       8, fondo_ventana, false);
    v.fila_actual = 6;
    // Widths in characters of the sheet's font.
    const double anchos[] = {8, 8.5, 37, 8, 14, 14};
    // Multiplies each width by that of a "0" and adds 4 of margin: if the digit measures 7, the 37
    // characters of the third column give 263.
    const double caracter = Hoja::ancho_texto(QStringLiteral("0"), h.fuente());
    for (int col = 1; col <= 6; ++col)
        h.poner_ancho_columna(col, anchos[col - 1] * caracter + 4);
    h.poner_ancho_columna(7, 0);
    h.poner_ancho_columna(8, 0);
    h.congelar(5, 0);

    TotalesRevision r;
    for (const TrabajadorRevision& t : trabajadores) {
        ++r.trabajadores;
        const int primera = v.fila_actual;
        Decimal sueldo = t.sueldo;
        recibo_pago(h, t.cedula, t.nombre, t.cuenta, t.banco, t.departamento, t.cargo, sueldo, 30, t.sueldo,
                    t.fecha_ingreso.isValid() ? fecha_visible(t.fecha_ingreso) : QString(), false);
        Decimal asignado;
        Decimal deducido;
        Decimal especial;
        QString observacion;
        for (const LineaRevision& l : t.lineas) {
            // Rewritten by each line of each worker, so the caller receives the comment of the
            // last line on the sheet.
            r.observacion_corrida = l.comentario_02;
            // Tested before the kind, so that an employer contribution enters neither assignments
            // nor deductions, whatever its kind says, and never changes the net pay.
            if (l.aportes) {
                especial += l.monto;
                r.aportes += l.monto;
            } else if (l.tipo_concepto == QStringLiteral("Asignación")) {
                asignado += l.monto;
                r.asignaciones += l.monto;
            } else if (l.tipo_concepto == QStringLiteral("Deducción")) {
                deducido += l.monto;
                r.deducciones += l.monto;
            }
            // Without a quantity above 0 the amount itself is shown, which also avoids dividing by
            // 0: 300 over 15 gives 20, and 300 over 0 stays 300.
            const Decimal unitario = l.cantidad > 0 ? dividir(l.monto, l.cantidad, Decimal::escala) : l.monto;
            renglon_recibo(h, l.tipo_concepto, l.descripcion, l.cantidad, unitario, l.monto, l.aportes, t.id,
                           l.id_pre_nomina);
            observacion = l.observacion;
            ++v.fila_actual;
        }
        // Noted before the totals move the cursor. The observation fills the left columns beside
        // the three totals, and its merge is three rows high for that reason; the contributions
        // total comes below it.
        const int fila_totales = v.fila_actual;
        total_recibo(h, QStringLiteral("Total Asignación"), asignado, true, false);
        total_recibo(h, QStringLiteral("Total Deducción"), deducido, false, false);
        total_recibo(h, QStringLiteral("Total a Pagar"), asignado + deducido, false, true);
        h.celda(1, fila_totales).texto(observacion).ajustar().alinear_v(AlineacionV::Arriba);
        h.unir(1, fila_totales, 3, 3);
        if (aportes)
            total_recibo(h, QStringLiteral("Total Aportes"), especial, false, false);
        // Every row of his block carries his id, wherever it is double-clicked.
        h.bloque(7, primera, 7, v.fila_actual - 1).numero(Decimal(t.id));
    }
    // Leaves a blank row and then adds the one for the count. escribir_celda is given its row, so
    // the cursor is advanced by hand here.
    agregar_fila(h);
    ++v.fila_actual;
    agregar_fila(h);
    escribir_celda(h, 1, v.fila_actual,
                   QStringLiteral("Total Trabajadores (") + QString::number(r.trabajadores) + QLatin1Char(')'), true, 8,
                   true, false, false, false);
    ++v.fila_actual;
    total_recibo(h, QStringLiteral("Total General Asignación"), r.asignaciones, true, false);
    total_recibo(h, QStringLiteral("Total General Deducción"), r.deducciones, false, false);
    // Deductions are negative amounts, so the sum is the net of the run; contributions stay out of
    // it and have their own row.
    total_recibo(h, QStringLiteral("Total General a Pagar"), r.asignaciones + r.deducciones, false, true);
    if (aportes)
        total_recibo(h, QStringLiteral("Total General Aportes"), r.aportes, false, false);
    return r;
}

void agregar_nota_revision(Hoja& h, const QString& nota)
{
    if (nota.isEmpty())
        return;
    // Two rows are added and the note starts on the first: a sheet of 40 rows grows to 42 and the
    // note spans 41 and 42. The height is measured once the text is in place and merged.
    agregar_fila(h);
    agregar_fila(h);
    const int fila = h.filas() - 1;
    h.celda(1, fila).texto(QStringLiteral("NOTA: ") + nota).negrita().ajustar();
    h.unir(1, fila, 3, 2);
    h.poner_alto_fila(fila, h.alto_necesario(fila) + 2);
    agregar_fila(h);
}
