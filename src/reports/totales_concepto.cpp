/*
 * Fills a sheet with the signed net of each payable concept, then with the pay split by payment
 * form. totales_por_concepto chooses the plain or the grouped body, adds the payment rows when the
 * body succeeded, and locks the sheet at the end. Both bodies build their sums with lineas and
 * leer_sumas, and detalle_reporte places each one by its sign. Rows are appended at the bottom, so
 * the order of the calls is the layout. Failures travel up as Resultado, leaving the rows already
 * written in place.
 */
#include "reports/totales_concepto.h"

#include <QHash>
#include <vector>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/consulta_reporte.h"
#include "common/contexto.h"
#include "hoja/filas_reporte.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "engine/lectura.h"

namespace {

// The row writers name columns 2, 3 and 4 literally, so changing this count alone moves no cell.
constexpr int columnas_concepto = 4;

// Day first with zero padding, so 5 March starts "05/03/". An invalid QDate gives an empty text.
QString fecha(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// A concept's net amount in the selection, in the concepts' priority order.
struct SumaConcepto {
    // leer_sumas sets both keys for the grouped layout; in the plain one they stay 0 and are not
    // looked at.
    int id_nomina = 0;  // grouped layout: the worker type
    int dpto = 0;       // and the worker's department
    QString descripcion;
    // Keeps its sign: above zero it is an assignment, below zero a deduction.
    Decimal total;
};

// The sums of the report body: the lines of payable concepts of the table,
// with the filters the layout applies.
struct Cuerpo {
    // Running column totals, filled by detalle_reporte. Deductions stay negative, so the net is
    // the plain addition of both: 1000 and -150 give 850.
    Decimal asignaciones;
    Decimal deducciones;
};

// tc_encabezado: the title row (20 blanks before it when headings follow),
// then the headings.
void tc_encabezado(Hoja& h, const QString& titulo, bool con_encabezados)
{
    titulo_bloque(h, con_encabezados ? QString(20, QLatin1Char(' ')) + titulo : titulo);
    if (!con_encabezados)
        return;
    // The count is read before the row is added, so f is the row about to exist: with 6 rows, f is
    // 7. Swapping the two steps would make f point one row past the end.
    const int f = h.filas() + 1;
    agregar_fila(h);
    h.celda(2, f).texto(QStringLiteral("Concepto")).negrita();
    h.celda(3, f).texto(QStringLiteral("Asignación")).negrita().alinear(AlineacionH::Derecha);
    h.celda(4, f).texto(QStringLiteral("Deducción")).negrita().alinear(AlineacionH::Derecha);
}

// detalle_reporte: the concept with its total as an assignment or a deduction.
void detalle_reporte(Hoja& h, const SumaConcepto& s, Cuerpo& cuerpo)
{
    // The sign alone chooses the column and the other one gets 0: a total of -150 writes 0 and
    // -150. The minus is kept, which lets the column totals add up to the net.
    const Decimal asignacion = s.total.signo() > 0 ? s.total : Decimal(0);
    const Decimal deduccion = s.total.signo() < 0 ? s.total : Decimal(0);
    cuerpo.asignaciones += asignacion;
    cuerpo.deducciones += deduccion;
    const int f = h.filas() + 1;
    agregar_fila(h);
    h.celda(2, f).texto(s.descripcion);
    h.celda(3, f).tipo(TipoCelda::Numero).numero(asignacion);
    h.celda(4, f).tipo(TipoCelda::Numero).numero(deduccion);
}

// resumen_reporte: the label in column 3, the amount in column 4, bold and
// right-aligned.
void resumen_reporte(Hoja& h, const QString& etiqueta, const Decimal& monto)
{
    const int f = h.filas() + 1;
    agregar_fila(h);
    h.celda(3, f).texto(etiqueta);
    h.celda(4, f).tipo(TipoCelda::Numero).numero(monto);
    // The format covers the whole row, from column 1, not just the two cells written.
    h.bloque(1, f, columnas_concepto, f).negrita().alinear(AlineacionH::Derecha);
}

// The payable lines joined to their concept (b) and worker (d), table c; a
// saved liquidation's loan repayments (id_liq) are no payroll's to pay, as
// for the payment forms' rows (payroll/total_pagado.h).
ConsultaReporte lineas(const FiltroNomina& f, const QString& columnas_sql)
{
    // The text ends inside the where clause, so callers can append further conditions and then
    // their grouping. The three-argument arg() replaces all the marks in one pass, so a percent
    // sign within the inserted columns is not taken for another mark. The id_liq condition goes
    // only on the official table.
    return ConsultaReporte(
        QStringLiteral("select %1 from trab_conceptos b join %2 c on b.id_concepto_nomina=c.id_concepto "
                       "join trabajador d on c.id_trabajador=d.id_trabajador "
                       "where b.aportes=0 and b.tipo_movimiento='Total'%3")
            .arg(columnas_sql, f.tabla(), f.oficial ? QStringLiteral(" and c.id_liq is null") : QString()));
}

// Concept sums, in order of priority; with `por_grupo` also by the lines'
// worker type and the worker's department.
Resultado<std::vector<SumaConcepto>> leer_sumas(Conexion& c, const ConsultaReporte& q, bool por_grupo)
{
    Consulta r(c, q.sql());
    if (!r.ejecutar(q.valores()))
        return r.fallo();
    std::vector<SumaConcepto> sumas;
    // Offset of the concept columns. The plain select gives id, description, sum at 0, 1, 2; the
    // grouped one puts type and department first, so description and sum move to 3 and 4.
    const int k = por_grupo ? 2 : 0;
    while (r.siguiente()) {
        SumaConcepto s;
        if (por_grupo) {
            s.id_nomina = static_cast<int>(r.entero(0));
            s.dpto = static_cast<int>(r.entero(1));
        }
        s.descripcion = r.texto(k + 1);
        // One amount that cannot be read fails the whole list, so no partial sums reach the sheet.
        const auto total = r.decimal(k + 2, decimales_monto);
        if (!total)
            return r.fallo();
        s.total = *total;
        sumas.push_back(s);
    }
    return sumas;
}

// The column order is the one leer_sumas reads by position. The id is not read there, but grouping
// by it keeps two concepts with the same description apart.
const QString concepto_y_suma = QStringLiteral("b.id_concepto,b.descripcion,sum(c.monto)");
// A concept can join several rows of trab_conceptos with different priorities, so the lowest one
// places it: priorities 3 and 7 sort as 3. The id settles ties and keeps the order stable.
const QString agrupar_concepto =
    QStringLiteral(" group by b.id_concepto,b.descripcion order by min(b.prioridad),b.id_concepto");

// Writes one block of concepts under the frozen headings and adds each printed total to `neto`,
// which the caller starts at zero.
Resultado<void> reporte_conceptos(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroNomina& f,
                                  const QColor& fondo, Decimal& neto)
{
    QString titulo = titulo_totales(f.desde, f.hasta);
    // Branch and bank each leave a single blank when not chosen, so the title ends in two blanks
    // without them. Long names are cut to 150 characters before trimming.
    titulo += f.id_sucursal > 0 ? QLatin1Char(' ') + f.sucursal.left(150).trimmed() : QStringLiteral(" ");
    titulo += f.id_banco > 0 ? QStringLiteral(" Banco ") + f.banco.left(150).trimmed() : QStringLiteral(" ");
    if (!f.forma_pago.isEmpty())
        titulo += QStringLiteral(" Forma de pago ") + f.forma_pago;
    preparar_hoja(h, 5, columnas_concepto);
    encabezado_empresa(c, contexto.empresa, h, titulo, columnas_concepto, fondo, false);
    tc_encabezado(h, QStringLiteral("Conceptos"), true);
    // The first five rows come from preparar_hoja, and the title and headings just added are 6 and
    // 7, so the freeze has to follow both.
    h.congelar(7, 0);

    ConsultaReporte q = lineas(f, concepto_y_suma);
    if (f.id_nomina != 0)
        q.y(QStringLiteral("c.id_nomina=?"), {f.id_nomina});
    // The branch, payment form and bank tested are the worker's own (d), while the department is
    // the one stored on the line (c). The grouping text must come last, after every condition.
    q.rango(QStringLiteral("c.fecha_inicio"), QStringLiteral("c.fecha_fin"), f.desde, f.hasta)
        .igual(QStringLiteral("d.cla_id"), f.id_sucursal)
        .igual(QStringLiteral("c.id_proceso"), f.id_proceso)
        .igual(QStringLiteral("c.id_trabajador"), f.id_trabajador)
        .igual(QStringLiteral("d.tipo_cb"), f.forma_pago)
        .igual(QStringLiteral("d.id_banco"), f.id_banco)
        .igual(QStringLiteral("c.dpto"), f.id_dpto)
        .texto(agrupar_concepto);
    const auto sumas = leer_sumas(c, q, false);
    if (!sumas)
        return sumas.error();
    Cuerpo cuerpo;
    for (const SumaConcepto& s : *sumas) {
        // Concepts whose signed amounts cancel out get no row; skipping them changes no total.
        if (s.total.es_cero())
            continue;
        neto += s.total;
        detalle_reporte(h, s, cuerpo);
    }
    // The amounts start at column 3, so assignments and deductions land under their own headings.
    fila_montos(h, 2, QStringLiteral("Totales:"), 3, {cuerpo.asignaciones, cuerpo.deducciones});
    resumen_reporte(h, QStringLiteral("Total General: "), neto);
    return {};
}

using GrupoConcepto = GrupoReporte;

// The conditions the grouped layout's statements share on the lines c.
void condiciones_agrupado(ConsultaReporte& q, const FiltroNomina& f)
{
    // Every statement that calls this must name the lines table c. Worker type and department are
    // left out, because the callers apply them differently.
    q.rango(QStringLiteral("c.fecha_inicio"), QStringLiteral("c.fecha_fin"), f.desde, f.hasta)
        .igual(QStringLiteral("c.suc_id"), f.id_sucursal)
        .igual(QStringLiteral("c.id_proceso"), f.id_proceso)
        .igual(QStringLiteral("c.id_trabajador"), f.id_trabajador);
}

// Reads types, departments and sums first, then writes the blocks from memory, so a failed read
// leaves just the heading on the sheet.
Resultado<void> reporte_agrupado(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroNomina& f,
                                 const QColor& fondo, Decimal& neto)
{
    preparar_hoja(h, 5, columnas_concepto);
    encabezado_empresa(c, contexto.empresa, h, titulo_totales(f.desde, f.hasta), columnas_concepto, fondo, false);
    // Only the company heading is frozen here, since each department block repeats its own column
    // headings.
    h.congelar(5, 0);

    // The worker types of the lines.
    ConsultaReporte tipos(QStringLiteral("select distinct a.id_tipo_e,a.descripcion from %1 c "
                                         "join trab_tipo_empleado a on c.id_nomina=a.id_tipo_e where 1=1")
                              .arg(f.tabla()));
    condiciones_agrupado(tipos, f);
    tipos.igual(QStringLiteral("c.id_nomina"), f.id_nomina).igual(QStringLiteral("c.dpto"), f.id_dpto);
    tipos.texto(QStringLiteral(" order by a.id_tipo_e"));
    const auto lista_tipos = leer_grupos(c, tipos);
    if (!lista_tipos)
        return lista_tipos.error();

    // The departments of each type's workers (their current department).
    ConsultaReporte dptos(
        QStringLiteral("select distinct c.tipotrabajador,a.dpt_id,a.dpt_des from dpto a "
                       "join trabajador c on a.dpt_id=c.dpto where 1=1"));
    // Neither dates nor lines are tested, so a department without amounts in the range still gets
    // its block, with a total of 0.
    dptos.igual(QStringLiteral("c.dpto"), f.id_dpto)
        .igual(QStringLiteral("c.id_trabajador"), f.id_trabajador)
        .igual(QStringLiteral("c.cla_id"), f.id_sucursal)
        .texto(QStringLiteral(" order by c.tipotrabajador,a.dpt_id"));
    const auto dptos_tipo = leer_grupos_por_tipo(c, dptos);
    if (!dptos_tipo)
        return dptos_tipo.error();

    // Every concept sum by type, department and concept at once.
    ConsultaReporte q = lineas(f, QStringLiteral("c.id_nomina,d.dpto,") + concepto_y_suma);
    // The chosen type and department are not conditions of this statement. They take effect below,
    // where a sum is used only if it matches a listed type and department.
    condiciones_agrupado(q, f);
    q.texto(
        QStringLiteral(" group by c.id_nomina,d.dpto,b.id_concepto,b.descripcion "
                       "order by min(b.prioridad),b.id_concepto"));
    const auto sumas = leer_sumas(c, q, true);
    if (!sumas)
        return sumas.error();

    for (const GrupoConcepto& tipo : *lista_tipos) {
        Decimal neto_tipo;
        tc_encabezado(h, tipo.descripcion, false);
        // value() gives an empty list for a type without departments, which then shows just its
        // title and a total of 0.
        for (const GrupoConcepto& dpto : dptos_tipo->value(tipo.id)) {
            tc_encabezado(h, dpto.descripcion, true);
            Decimal neto_dpto;
            Cuerpo cuerpo;
            for (const SumaConcepto& s : *sumas) {
                // The whole list is scanned for each block. It is already in priority order, so
                // the rows picked for a block keep that order.
                if (s.id_nomina != tipo.id || s.dpto != dpto.id || s.total.es_cero())
                    continue;
                neto_tipo += s.total;
                neto_dpto += s.total;
                detalle_reporte(h, s, cuerpo);
            }
            resumen_reporte(h, QStringLiteral("TOTAL ") + dpto.descripcion, neto_dpto);
        }
        // The type's subtotal goes into the general net once, after its departments; adding the
        // department totals as well would count them twice.
        neto += neto_tipo;
        resumen_reporte(h, QStringLiteral("TOTAL ") + tipo.descripcion, neto_tipo);
    }
    resumen_reporte(h, QStringLiteral("Total General: "), neto);
    return {};
}

// A payment-form row: the label in column 2, the amount in column 4.
Resultado<void> fila_pago(Conexion& c, Hoja& h, const FiltroNomina& f, const QString& etiqueta,
                          const FiltroTotalPagado& filtro)
{
    const auto total = total_pagado_periodo(c, f.tabla(), f.corrida(), filtro);
    if (!total)
        return total.error();
    fila_montos(h, 2, etiqueta, 4, {*total});
    return {};
}

// Takes the filter by value, so the caller's copy keeps its own forms. With `excluir` the list
// names the forms to leave out instead of those to take.
FiltroTotalPagado con_formas(FiltroTotalPagado filtro, const QStringList& formas, bool excluir = false)
{
    filtro.trabajadores.tipos_cuenta = formas;
    filtro.trabajadores.excluir = excluir;
    return filtro;
}

// "Total Otros" excludes these codes by naming them again, so a code added here must be added
// there too, or its pay would show in both rows.
const QStringList transferencias{QStringLiteral("CA"), QStringLiteral("CC")};

// First finds the banks of the workers with payable lines, then asks for one total per bank. The
// inner join to bancos drops workers without a matching bank.
Resultado<void> transferencias_por_banco(Conexion& c, Hoja& h, const FiltroNomina& f)
{
    QVariantList valores;
    const CorridaPago corrida = f.corrida();
    QString sql = QStringLiteral(
                      "select distinct e.id_banco,e.descripcion from %1 a "
                      "join trabajador b on b.id_trabajador=a.id_trabajador "
                      "join trab_conceptos d on d.id_concepto_nomina=a.id_concepto "
                      "join trab_tipo_nomina c on c.id_tipo_nomina=d.id_tipo_nomina "
                      "join bancos e on e.id_banco=b.id_banco "
                      "where d.aportes=0 and d.tipo_movimiento='Total'")
                      .arg(f.tabla());
    sql += condicion_corrida(corrida, valores);
    ConsultaReporte q(sql);
    q.rango(QStringLiteral("a.fecha_inicio"), QStringLiteral("a.fecha_fin"), f.desde, f.hasta);
    QVariantList resto;
    const QString pagos = condicion_total_pagado(f.pagos(), resto);
    q.texto(pagos);
    // Placeholders are bound by position, so the values follow the order in which the text was put
    // together: run condition, date range, payment filter. Moving one piece of text means moving
    // its values here.
    QVariantList todos = valores + q.valores() + resto;
    Consulta r(c, q.sql() + QStringLiteral(" order by e.id_banco"));
    if (!r.ejecutar(todos))
        return r.fallo();
    // The banks are read to the end before the totals run their own statements on the same
    // connection.
    std::vector<GrupoConcepto> bancos;
    while (r.siguiente())
        bancos.push_back({static_cast<int>(r.entero(0)), r.texto(1)});
    for (const GrupoConcepto& banco : bancos) {
        FiltroTotalPagado filtro = con_formas(f.pagos(), transferencias);
        // Replaces whatever bank the general filter carried, so each row counts a single bank.
        filtro.id_banco = banco.id;
        if (auto ok = fila_pago(c, h, f, QStringLiteral("Total Transferencia ") + banco.descripcion, filtro); !ok)
            return ok;
    }
    return {};
}

Resultado<void> totales_forma_pago(Conexion& c, Hoja& h, const FiltroNomina& f, bool por_bancos)
{
    agregar_fila(h);
    const FiltroTotalPagado pagos = f.pagos();
    // Each later row is tried only while r holds success, so the first failure skips the rest and
    // is the one returned.
    Resultado<void> r =
        por_bancos ? transferencias_por_banco(c, h, f)
                   : fila_pago(c, h, f, QStringLiteral("Total Transferencia"), con_formas(pagos, transferencias));
    if (r)
        r = fila_pago(c, h, f, QStringLiteral("Total Efectivo"), con_formas(pagos, {QStringLiteral("EF")}));
    if (r)
        r = fila_pago(c, h, f, QStringLiteral("Total Cheques"), con_formas(pagos, {QStringLiteral("CH")}));
    // Takes every form except the four named, so a form without a row of its own is still counted.
    if (r)
        r = fila_pago(
            c, h, f, QStringLiteral("Total Otros"),
            con_formas(pagos, {QStringLiteral("EF"), QStringLiteral("CH"), QStringLiteral("CC"), QStringLiteral("CA")},
                       true));
    return r;
}

}  // namespace

QString titulo_totales(const QDate& desde, const QDate& hasta)
{
    return QStringLiteral("Total a Pagar en Nóminas Desde ") + fecha(desde) + QStringLiteral(" Al ") + fecha(hasta);
}

// Uses today as both ends of the range and reads no payroll lines.
void preparar_totales_concepto(Conexion& c, const Contexto& contexto, Hoja& h, const QDate& hoy, const QColor& fondo)
{
    valores_impresion().fila_actual = 7;
    preparar_hoja(h, 7, columnas_concepto);
    encabezado_empresa(c, contexto.empresa, h, titulo_totales(hoy, hoy), columnas_concepto, fondo, false);
}

Resultado<void> totales_por_concepto(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroNomina& f,
                                     const OpcionesTotalesConcepto& o, const QColor& fondo)
{
    Decimal neto;
    Resultado<void> r = o.agrupado ? reporte_agrupado(c, contexto, h, f, fondo, neto)
                                   : reporte_conceptos(c, contexto, h, f, fondo, neto);
    if (r)
        r = totales_forma_pago(c, h, f, o.por_bancos);
    // Runs after success and failure alike, and last, once no more rows are to be written.
    bloquear_hoja(h);
    return r;
}
