/*
 * Turns the processed lines of a payroll run into pay receipts, in two stages that share only a
 * vector of ReciboTrabajador. leer_recibos queries the lines, groups them by worker and adds the
 * salary and the optional balances; the first failure ends the read and its error is the answer.
 * escribir_recibos then empties the sheet and has EscritorRecibos lay out one block after another,
 * each placed by the closing row of the one before. While writing, the row cursor in
 * valores_impresion() is shared with recibo_pago, renglon_recibo and total_recibo, so it must be
 * set before they are called.
 */
#include "payroll/recibos_nomina.h"

#include <algorithm>
#include <map>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "bd/lectura_masiva.h"
#include "common/formato.h"
#include "common/letras.h"
#include "common/registro.h"
#include "engine/bases_salario.h"
#include "engine/historial_sueldo.h"
#include "engine/lectura.h"
#include "engine/prestaciones.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "hoja/recibo.h"
#include "payroll/total_pagado.h"

namespace {

// Compared character for character, accent included, with the concept type read for each line. A
// line of another kind is still printed but enters neither total.
const QString asignacion = QStringLiteral("Asignación");
const QString deduccion = QStringLiteral("Deducción");

// ---- Reading ----

Resultado<std::vector<LineaRecibo>> leer_lineas_recibo(Conexion& c, const SeleccionRecibos& s, FormaRecibos forma)
{
    // The columns are read by position further down, so a new one belongs at the end: d.prioridad
    // is 23 and a.id_principal 24, and one put in the middle would shift every index after it. The
    // aliases a, b, c and d have to match those of the text that lineas_del_neto supplies.
    QString sql = QStringLiteral(
        "select a.id_trabajador,b.cedula,b.nombre,b.apellido,d.tipo_concepto,d.descripcion,a.cantidad,a.monto,"
        "a.fecha_inicio,a.fecha_fin,b.fecha_ing,b.fecha_vcto,c.descripcion,b.nro_cb,"
        "(select dpt_des from dpto where dpt_id=b.dpto) as dpto,"
        "(select descripcion from trab_cargos where id_cargo=b.tipocargo) as cargo,"
        "(select descripcion from bancos as x where x.id_banco=b.id_banco) as banco,"
        "b.sueldo,a.comentario_01,a.observacion,d.islr,a.porc_islr,a.comentario_02,d.prioridad,a.id_principal");
    // The lines of his net pay, as the bank files and the payment read it.
    sql += lineas_del_neto(QStringLiteral("trab_nomina")) +
           QStringLiteral(" and a.monto<>0 and a.id_proceso=? and a.fecha_inicio>=? and a.fecha_fin<=?");
    QVariantList valores{s.id_proceso, s.desde, s.hasta};
    // Adds a condition and its value in one step, which keeps the values in the order of their
    // placeholders. Each text passed must therefore hold exactly one question mark.
    auto condicion = [&](bool si, const char* texto, const QVariant& valor) {
        if (!si)
            return;
        sql += QLatin1String(texto);
        valores << valor;
    };
    // Type 0 is the run of every type, whose lines carry each worker's own.
    condicion(s.id_nomina != 0, " and a.id_nomina=?", s.id_nomina);
    // In mode 2 the condition is added even for worker 0, so a selection without a worker asks for
    // id 0 instead of widening to the whole run.
    condicion(s.modo == 2 || s.id_trabajador != 0, " and a.id_trabajador=?", s.id_trabajador);
    // b.dpto is the department on the worker's record and a.dpto the one kept on the line, so the
    // two forms can pick different workers when these differ.
    if (forma == FormaRecibos::Hoja) {
        condicion(s.id_dpto > 0, " and b.dpto=?", s.id_dpto);
    } else {
        condicion(s.id_sucursal > 0, " and a.suc_id=?", s.id_sucursal);
        condicion(s.modo == 1 && s.id_dpto > 0, " and a.dpto=?", s.id_dpto);
    }
    if (s.filtro_web == 1)
        sql += QStringLiteral(" and b.email<>''");
    else if (s.filtro_web == 2)
        sql += QStringLiteral(" and b.email=''");
    // The worker's id must stay first: leer_recibos starts a receipt each time the id changes, and
    // scattered lines would give one worker several receipts. Ordering by kind puts "Asignación"
    // before "Deducción".
    sql += QStringLiteral(" order by a.id_trabajador,d.tipo_concepto,d.prioridad,a.id_principal");

    // A line of every worker's receipt: read without a QVariant per value.
    LecturaMasiva q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    std::vector<LineaRecibo> r;
    while (q.siguiente()) {
        LineaRecibo l;
        l.id_trabajador = static_cast<int>(q.entero(0));
        l.cedula = q.texto(1);
        l.nombre = q.texto(2);
        l.apellido = q.texto(3);
        l.tipo_concepto = q.texto(4);
        l.descripcion = q.texto(5);
        const auto cantidad = leer_decimal(q, 6, decimales_monto);
        const auto monto = leer_decimal(q, 7, decimales_monto);
        l.fecha_inicio = q.fecha(8);
        l.fecha_fin = q.fecha(9);
        l.fecha_ingreso = q.fecha(10);
        l.fecha_vcto = q.fecha(11);
        l.tipo_nomina = q.texto(12);
        l.cuenta = q.texto(13);
        l.departamento = q.texto(14);
        l.cargo = q.texto(15);
        l.banco = q.texto(16);
        const auto sueldo = leer_decimal(q, 17, decimales_monto);
        l.comentario_01 = q.texto(18);
        l.observacion = q.texto(19);
        l.islr_concepto = q.entero(20) != 0;
        const auto porc = leer_decimal(q, 21, decimales_tasa);
        l.comentario_02 = q.texto(22);
        l.id_principal = static_cast<int>(q.entero(24));
        // The four decimals are checked together, before the dereferences below, which need a
        // value in each. One unreadable figure fails the whole read, so no receipt is built with a
        // figure left out.
        for (const Resultado<Decimal>* leido : {&cantidad, &monto, &sueldo, &porc}) {
            if (!*leido)
                return leido->error();
        }
        l.cantidad = *cantidad;
        l.monto = *monto;
        l.sueldo = *sueldo;
        l.porc_islr = *porc;
        // Worked out here and not in the query, because the sort after the loop needs it on each
        // line.
        l.unitario = monto_unitario(l.monto, l.cantidad);
        l.prioridad = static_cast<int>(q.entero(23));
        r.push_back(std::move(l));
    }
    // Within a kind and a priority, by unit amount.
    std::stable_sort(r.begin(), r.end(), [](const LineaRecibo& a, const LineaRecibo& b) {
        // Lines that differ in worker, kind or priority are not ranked here: their order is the
        // one the query gave.
        if (a.id_trabajador != b.id_trabajador || a.tipo_concepto != b.tipo_concepto || a.prioridad != b.prioridad)
            return false;
        return a.unitario < b.unitario;
    });
    return r;
}

// Each worker's salary after the latest change of his base salary dated on
// or after `desde` (the one worker's alone when one is given); a worker
// without such a change is missing. One statement for every worker.
Resultado<std::map<int, Decimal>> sueldos_historial_desde(Conexion& c, const QDate& desde, int id_trabajador)
{
    QString sql = QStringLiteral("select ths_trab,ths_sdo_act from trab_hist_sdo where ths_fecha>=? and ths_var=''");
    QVariantList valores{desde};
    if (id_trabajador != 0) {
        sql += QStringLiteral(" and ths_trab=?");
        valores << id_trabajador;
    }
    // Newest change first for each worker, the higher id first when two share a date, so that the
    // loop can take the first row it meets.
    Consulta q(c, sql + QStringLiteral(" order by ths_trab,ths_fecha desc,ths_id desc"));
    if (!q.ejecutar(valores))
        return q.fallo();
    std::map<int, Decimal> r;
    while (q.siguiente()) {
        const int id = static_cast<int>(q.entero(0));
        // Later rows of the same worker are older changes and are passed over. With changes on the
        // 5th and the 20th, both on or after `desde`, the row of the 20th comes first and its
        // salary stays.
        if (r.count(id))
            continue;
        const auto v = leer_decimal(q, 1, 2);
        if (!v)
            return v.error();
        r.emplace(id, *v);
    }
    return r;
}

// Each worker's integral salary posted in the month (every process).
Resultado<std::map<int, Decimal>> sueldos_integrales_mes(Conexion& c, const QDate& mes)
{
    // The month is matched by the line's year and period number, not by its dates, so `mes` counts
    // only through its year and month; its day has no effect.
    Consulta q(c, QStringLiteral("select a.id_trabajador,a.monto from trab_nomina as a "
                                 "inner join trab_conceptos as x on x.id_concepto_nomina=a.id_concepto "
                                 "where x.sueldo_integral<>0 and a.id_proceso<>0 and a.id_nomina<>0 "
                                 "and a.monto<>0 and a.anio=? and a.periodo=?"));
    if (!q.ejecutar({mes.year(), mes.month()}))
        return q.fallo();
    std::map<int, Decimal> r;
    while (q.siguiente()) {
        const auto monto = leer_decimal(q, 1, decimales_monto);
        if (!monto)
            return monto.error();
        // A worker may have several such lines in the month, and they add up: 400 from one process
        // and 350 from another give 750. A worker with none has no entry, which leo_recibos tells
        // apart from an amount of 0.
        r[static_cast<int>(q.entero(0))] += *monto;
    }
    return r;
}

// The salary line of the grid receipts: the salary that the earliest change
// of the history dated on or after the period's end replaced, else the
// worker's salary; when that is 0 too, what was posted in the period as
// integral salary, over 15 days.
Resultado<void> sueldo_recibo_hoja(Conexion& c, ReciboTrabajador& t, const SeleccionRecibos& s)
{
    // Needs at least one line in the receipt, since the worker's id is taken from the first.
    // leer_recibos calls it after grouping, when that holds.
    const int id = t.lineas.front().id_trabajador;
    const auto en_fecha = sueldo_en_fecha(c, id, s.hasta, CambioEnFecha::PrimeroDesde);
    if (!en_fecha)
        return en_fecha.error();
    // Read for each worker, even when his salary turns out not to be 0, so a failure here fails
    // the receipts in either case.
    const auto meses = abrir_sueldos_mensuales(c, s.desde, s.hasta, id);
    if (!meses)
        return meses.error();
    Decimal posteado;
    for (const SueldoMensual& m : *meses)
        posteado += m.sueldo;
    // Shown salary and divisor change together. A base of 3000 is shown over 30, 100 a day; with
    // no base and 1500 posted in the period, 1500 is shown over 15, also 100 a day. Using one
    // without the other would double or halve the daily wage.
    const Decimal base = *en_fecha > 0 ? *en_fecha : t.sueldo_trabajador;
    t.sueldo_mostrado = base.es_cero() ? posteado : base;
    t.divisor = base.es_cero() ? 15 : 30;
    return {};
}

}  // namespace

Resultado<Decimal> saldo_prestamo_fecha(Conexion& c, int id_trabajador, const QDate& fecha)
{
    // A plain sum of signed amounts, with no limit to one process. The date limit includes `fecha`
    // itself, so when leer_recibos passes the period's start, lines that start that very day are
    // already counted.
    return sumar_decimales(c,
                           QStringLiteral("select b.monto from trab_nomina as b "
                                          "inner join trab_conceptos as c on b.id_concepto=c.id_concepto_nomina "
                                          "where c.aportes=0 and c.prestamo<>0 and b.monto<>0 "
                                          "and b.id_trabajador=? and b.fecha_inicio<=?"),
                           {id_trabajador, fecha}, decimales_monto);
}

// The maps for the whole selection are read once, before grouping; the figures of the second loop
// that need a query of their own are read worker by worker. Nothing is returned until all of them
// have been read.
Resultado<std::vector<ReciboTrabajador>> leer_recibos(Conexion& c, const SeleccionRecibos& s, FormaRecibos forma,
                                                      const OpcionesLectura& o)
{
    const auto lineas = leer_lineas_recibo(c, s, forma);
    if (!lineas)
        return lineas.error();
    // Left without a value when no integral salary was asked for, so that the loop below skips the
    // search altogether.
    std::optional<std::map<int, Decimal>> integrales;
    if (forma == FormaRecibos::Impresos && s.modo == 1 && o.mes_integral.isValid()) {
        auto leidos = sueldos_integrales_mes(c, o.mes_integral);
        if (!leidos)
            return leidos.error();
        integrales = std::move(*leidos);
    }

    // Has a value exactly when the form is Impresos, the same test that guards its use in the loop
    // below. The two conditions have to change together.
    std::optional<std::map<int, Decimal>> historial;
    if (forma == FormaRecibos::Impresos) {
        auto leido = sueldos_historial_desde(c, s.desde, s.id_trabajador);
        if (!leido)
            return leido.error();
        historial = std::move(*leido);
    }

    std::vector<ReciboTrabajador> r;
    for (const LineaRecibo& l : *lineas) {
        // Relies on the lines arriving ordered by worker: ids 7, 7, 9 open two receipts. The first
        // line is pushed right after the receipt is opened, so front() finds one on the next turn
        // and in the loops that follow.
        if (r.empty() || r.back().lineas.front().id_trabajador != l.id_trabajador) {
            r.emplace_back();
            r.back().sueldo_trabajador = l.sueldo;
        }
        r.back().lineas.push_back(l);
    }
    for (ReciboTrabajador& t : r) {
        const int id = t.lineas.front().id_trabajador;
        if (forma == FormaRecibos::Hoja) {
            if (const auto sueldo = sueldo_recibo_hoja(c, t, s); !sueldo)
                return sueldo.error();
        } else {
            const auto cambio = historial->find(id);
            // A change dated on or after the period's start wins over the salary on the worker's
            // record, which serves only when the history has none.
            t.sueldo_mostrado = cambio != historial->end() ? cambio->second : t.sueldo_trabajador;
            if (integrales) {
                const auto i = integrales->find(id);
                if (i != integrales->end())
                    t.sueldo_integral = i->second;
            }
        }
        // Asked for once per worker with a query of its own, so it is read only on request.
        if (o.saldo_prestamo) {
            const auto saldo = saldo_prestamo_fecha(c, id, s.desde);
            if (!saldo)
                return saldo.error();
            t.saldo_prestamo = *saldo;
        }
        if (o.prestaciones) {
            const auto p = acumular_prestaciones(c, id, s.desde);
            if (!p)
                return p.error();
            t.prestaciones = p->acum_prest_monto;
            t.anticipos = p->acum_prest_prestamo;
        }
    }
    return r;
}

// Changes the title, its size and the declaration, and leaves the other fields as the caller set
// them. The year is that of the period's end: a period closing on 31 December 2023 reads "período
// 2023".
void formato_utilidades(FormatoRecibos& f, const QDate& hasta)
{
    f.titulo = QStringLiteral("RECIBO DE PAGO DE UTILIDADES");
    f.tamano_titulo = 11;
    f.declaracion = QStringLiteral("Declaro haber recibido conforme el pago correspondiente a utilidades período ") +
                    QString::number(hasta.year()) + QStringLiteral(", y conceptos mencionados");
}

void formato_cesta_tickets(FormatoRecibos& f, FormaRecibos forma)
{
    // This flag drives the rest of the layout: recibo reserves rows for the legal text and leaves
    // out the integral salary, and recibo_pago is told of it.
    f.cesta_tickets = true;
    if (forma == FormaRecibos::Hoja) {
        f.titulo.clear();
        f.titulo_superior = QStringLiteral("RECIBO DE PAGO CESTATICKETS SOCIALISTA");
        // A single dot is not empty, so the declaration row is still merged, written and sized on
        // the grid; the printed form clears it and gets no such row.
        f.declaracion = QStringLiteral(".");
    } else {
        f.titulo = QStringLiteral("RECIBO DE CESTATICKETS SOCIALISTA");
        f.tamano_titulo = 11;
        f.declaracion.clear();
    }
}

namespace {

// Each entry takes one row, from five rows above the footer downwards. Four entries leave one row
// blank before the totals; a sixth would be written over the footer's first row, so the space
// reserved in recibo must grow with this list.
const QStringList texto_cesta_tickets = {
    QStringLiteral("El monto acreditado por dicho concepto no tendrá bajo ninguna circunstancia incidencia salarial "
                   "alguna, por tratarse del pago del beneficio"),
    QStringLiteral("social de alimentación de carácter no remunerativo y no se será susceptible de ningún tipo de "
                   "deducción de conformidad con"),
    QStringLiteral("lo establecido en el Decreto con Rango, Valor, y Fuerza de Ley del Cestatiket Socialista para los "
                   "Trajadores y Trabajadores"),
    QStringLiteral("en concordancia con el Decreto Presidencial Nº 2833 de fecha 1 de mayo de 2017 Gaceta Oficial "
                   "Nº 6296."),
};

// The rows the sheet must have to write row `fila`.
void asegurar_filas(Hoja& h, int fila)
{
    // Only ever adds rows. Setting the count without the test could cut off rows already written
    // below.
    if (h.filas() < fila)
        h.poner_filas(fila);
}

QString descripcion_recibo(const LineaRecibo& l)
{
    // The comment goes before the tax percentage: a concept "X" with comment "marzo" gives "X /
    // marzo(" and then the line's rate. A comment of blanks alone adds nothing.
    QString d = l.descripcion;
    const QString comentario = l.comentario_01.trimmed();
    if (!comentario.isEmpty())
        d += QStringLiteral(" / ") + comentario;
    if (l.islr_concepto)
        d += QLatin1Char('(') + l.porc_islr.texto() + QLatin1Char(')');
    return d;
}

QString fecha_recibo(const QDate& d)
{
    // A missing date prints as blank, since contract ends and entry dates may not be set.
    return d.isValid() ? fecha_visible(d) : QString();
}

// Writes receipt blocks on one sheet with one format. It keeps references to both, so they must
// outlive it, and it remembers the declaration's height between receipts.
class EscritorRecibos {
public:
    EscritorRecibos(Hoja& h, const FormatoRecibos& f) : h_(h), f_(f) {}

    // The receipt block from row r; answers its closing row.
    int recibo(int r, const ReciboTrabajador& t, bool primero)
    {
        // The worker's data are the same on each of his lines, so the first one speaks for all. A
        // receipt without lines must not reach this point.
        const LineaRecibo& l = t.lineas.front();
        encabezado(r, l, primero);
        ValoresImpresion& v = valores_impresion();
        // The heading fills rows r to r + 3, and recibo_pago starts from the cursor.
        v.fila_actual = r + 4;
        Decimal sueldo = t.sueldo_mostrado;
        recibo_pago(h_, l.cedula, l.nombre + QLatin1Char(' ') + l.apellido, l.cuenta, l.banco, l.departamento, l.cargo,
                    sueldo, t.divisor, t.sueldo_trabajador, fecha_recibo(l.fecha_ingreso), f_.cesta_tickets);
        // Goes in the left part of the last heading row, which encabezado leaves free by merging
        // only from column 4 on.
        if (t.sueldo_integral && !f_.cesta_tickets)
            h_.celda(1, r + 3)
                .texto(QStringLiteral("Sueldo Integral: ") + formatear_monto(*t.sueldo_integral))
                .negrita();
        // Taken after recibo_pago, so that the concept area is measured from where the worker's
        // data end.
        const int primera = v.fila_actual;
        Decimal asignaciones;
        Decimal deducciones;
        QString observacion;
        QString comentario;
        for (const LineaRecibo& linea : t.lineas) {
            renglon_recibo(h_, linea.tipo_concepto, descripcion_recibo(linea), linea.cantidad, linea.unitario,
                           linea.monto, false, linea.id_trabajador, linea.id_principal);
            if (linea.tipo_concepto == asignacion)
                asignaciones += linea.monto;
            else if (linea.tipo_concepto == deduccion)
                deducciones += linea.monto;
            // Overwritten by each line, so the footer shows what the last line carries, even if
            // that is empty and an earlier one was not.
            observacion = linea.observacion;
            comentario = linea.comentario_02;
            ++v.fila_actual;
        }
        // The concept area holds ten lines and grows with more; food-ticket
        // receipts keep four rows free for their legal text under the lines.
        int pie = std::max(primera + 10, v.fila_actual);
        // With the first line on row 20 and seven lines, the cursor stands at 27: ten rows would
        // end at 30, but the legal text needs 32 and takes rows 27 to 30. With three lines the
        // cursor is 23, row 30 is enough and the text takes 25 to 28.
        if (f_.cesta_tickets)
            pie = std::max(pie, v.fila_actual + 5);
        return pie_reporte(pie, t, asignaciones, deducciones, observacion, comentario);
    }

private:
    // The four heading rows (and the food-ticket title above them).
    void encabezado(int r, const LineaRecibo& l, bool primero)
    {
        asegurar_filas(h_, r + 3);
        // The title needs the row above the block. The first receipt starts on row 2 and leaves it
        // row 1; a later one uses the blank closing row of the receipt before, and a copy the row
        // skipped before it.
        if (!f_.titulo_superior.isEmpty() && r > 1)
            h_.celda(3, r - 1).texto(f_.titulo_superior).tamano(11).negrita();
        h_.unir(1, r, 3, 1);
        h_.celda(1, r)
            .texto(f_.rif.trimmed() + QLatin1Char(' ') + f_.razon_social.trimmed())
            .negrita()
            .alinear(AlineacionH::Izquierda);
        if (!f_.titulo.isEmpty())
            h_.celda(4, r).texto(f_.titulo).tamano(f_.tamano_titulo).negrita();
        h_.unir(1, r + 1, 6, 1);
        h_.celda(1, r + 1).texto(f_.direccion.trimmed()).negrita().alinear(AlineacionH::Izquierda);
        const QString periodo = l.tipo_nomina.toUpper() + QString(primero ? 60 : 50, QLatin1Char(' ')) +
                                QStringLiteral(" Desde ") + fecha_recibo(l.fecha_inicio) + QStringLiteral(" Al ") +
                                fecha_recibo(l.fecha_fin);
        h_.unir(1, r + 2, 4, 1);
        h_.celda(1, r + 2).texto(periodo).negrita().alinear(AlineacionH::Izquierda);
        h_.celda(5, r + 2).texto(QStringLiteral("Ingreso")).alinear(AlineacionH::Derecha);
        h_.celda(6, r + 2).texto(fecha_recibo(l.fecha_ingreso));
        h_.unir(4, r + 3, 2, 1);
        h_.celda(4, r + 3).texto(QStringLiteral("Vcto Contrato")).alinear(AlineacionH::Derecha);
        h_.celda(6, r + 3).texto(fecha_recibo(l.fecha_vcto));
    }

    // The footer from row f: totals, amount in words, observation,
    // signature, declaration and the closing row, which it answers.
    int pie_reporte(int f, const ReciboTrabajador& t, const Decimal& asignaciones, const Decimal& deducciones,
                    const QString& observacion, const QString& comentario)
    {
        asegurar_filas(h_, f);
        if (f_.cesta_tickets) {
            for (int i = 0; i < texto_cesta_tickets.size(); ++i)
                h_.celda(1, f - 5 + i).texto(texto_cesta_tickets[i]).tamano(7);
        }
        ValoresImpresion& v = valores_impresion();
        // The footer's position is fixed from f, so the cursor is moved past any unused concept
        // rows before the totals are written.
        v.fila_actual = f;
        // Deductions carry their own negative sign, so the net is a sum: 1000 and -150 give 850.
        // Subtracting here would add them back.
        const Decimal neto = asignaciones + deducciones;
        total_recibo(h_, QStringLiteral("Total Asignación:"), asignaciones, true, false);
        total_recibo(h_, QStringLiteral("Total Deducción:"), deducciones, false, false);
        total_recibo(h_, QStringLiteral("Total a Cobrar:"), neto, false, true);

        const bool con_prestaciones = f_.mostrar_prestaciones && t.prestaciones > 0;
        if (f_.mostrar_saldo_prestamo && t.saldo_prestamo > 0) {
            // Under the benefit lines when they take the first two rows.
            h_.celda(1, con_prestaciones ? f + 2 : f)
                .texto(QStringLiteral("Saldo Prestamo: ") + formatear_monto(t.saldo_prestamo));
        }
        if (con_prestaciones) {
            h_.celda(1, f).texto(QStringLiteral("Total Prestaciones ") + formatear_monto(t.prestaciones) +
                                 QStringLiteral(" Total Anticipos ") + formatear_monto(t.anticipos));
            h_.celda(1, f + 1).texto(QStringLiteral("Total Disponible ") +
                                     formatear_monto(t.prestaciones - t.anticipos));
        }

        const int fin = f + 7;
        asegurar_filas(h_, fin);
        // A net of 0 or less is written in words as zero, while the "Total a Cobrar" figure above
        // keeps its real value.
        Decimal a_pagar = neto > 0 ? neto : Decimal();
        h_.unir(1, f + 3, 6, 1);
        const auto letras = monto_en_letras(a_pagar);
        // An amount that cannot be written in words leaves the line blank on
        // purpose (the figures stay on the receipt); the log keeps why.
        if (!letras)
            qCWarning(registro_datos).noquote() << "recibo sin monto en letras:" << letras.error().mensaje();
        h_.celda(1, f + 3).texto(QStringLiteral("SON ") + (letras ? *letras : QString())).negrita();
        // The box below the words is three rows high: observation on the left in the first two,
        // declaration under it in the third, signature on the right across all three.
        h_.unir(1, f + 4, 3, 2);
        h_.celda(1, f + 4)
            .texto(QStringLiteral("Observaciones: ") + observacion + QLatin1Char('\n') + comentario)
            .ajustar()
            .alinear_v(AlineacionV::Arriba)
            .tamano(8);
        h_.unir(4, f + 4, 3, 3);
        h_.celda(4, f + 4)
            .texto(QStringLiteral("Recibi Conforme (Firma y C.I.)"))
            .alinear(AlineacionH::Centro)
            .alinear_v(AlineacionV::Abajo);
        if (!f_.declaracion.isEmpty()) {
            h_.unir(1, f + 6, 3, 1);
            h_.celda(1, f + 6).texto(f_.declaracion).tamano(7).ajustar();
            // Must follow the text and the merge, because the height is measured from what the row
            // already holds.
            h_.poner_alto_fila(f + 6, alto_declaracion(f + 6));
        }
        h_.bloque(1, f + 4, 6, f + 6).borde(LadosTodos, Qt::black, Qt::SolidLine);
        v.fila_actual = fin;
        return fin;
    }

    // The height of the declaration's row: what its wrapped text needs,
    // measured again only when the width it wraps in changes (every
    // receipt of a sheet carries the same declaration).
    double alto_declaracion(int fila)
    {
        // The declaration spans the first three columns, so their joint width decides where it
        // wraps.
        const double ancho = h_.ancho_columna(1) + h_.ancho_columna(2) + h_.ancho_columna(3);
        if (ancho != ancho_declaracion_) {
            ancho_declaracion_ = ancho;
            alto_declaracion_ = std::max(h_.alto_defecto(), h_.alto_necesario(fila));
        }
        return alto_declaracion_;
    }

    Hoja& h_;
    const FormatoRecibos& f_;
    // No real width is negative, so the first receipt always measures.
    double ancho_declaracion_ = -1;
    double alto_declaracion_ = 0;
};

}  // namespace

void escribir_recibos(Hoja& h, const std::vector<ReciboTrabajador>& recibos, const FormatoRecibos& f)
{
    ValoresImpresion& v = valores_impresion();
    // Drops whatever the sheet held, so a shorter set of receipts leaves no rows of a longer one
    // behind.
    h.poner_filas(0);
    v.fila_actual = 0;
    preparar_hoja(h, 0, 8);
    // Rows a little lower than the default, so that two receipts fit a
    // letter page.
    h.poner_alto_defecto(16);
    const double anchos[] = {95, 85, 250, 90, 100, 100};
    for (int col = 1; col <= 6; ++col)
        h.poner_ancho_columna(col, anchos[col - 1]);
    h.poner_ancho_columna(7, 0);
    h.poner_ancho_columna(8, 0);

    EscritorRecibos escritor(h, f);
    // Row 1 is kept for the title above the company, which goes one row over the block.
    int fila = 2;
    int en_pagina = 0;
    for (size_t i = 0; i < recibos.size(); ++i) {
        const bool primero = i == 0;
        int cierre = escritor.recibo(fila, recibos[i], primero);
        // The three layouts exclude each other in this order. `copia` is true by default, so it
        // takes effect only when neither of the others is set.
        if (f.pagina_por_trabajador) {
            h.poner_salto_fila(cierre);
        } else if (f.dos_por_hoja) {
            // Five receipts get a break after the second and the fourth; the fifth is left alone
            // on the last page with no break after it.
            if (++en_pagina == 2) {
                h.poner_salto_fila(cierre);
                en_pagina = 0;
            }
        } else if (f.copia) {
            // The copy starts after one free row, and `cierre` then becomes its closing row, so
            // the break and the next worker both fall below the copy and not between the pair.
            cierre = escritor.recibo(cierre + 2, recibos[i], primero);
            h.poner_salto_fila(cierre);
        }
        fila = cierre + 1;
    }
    bloquear_hoja(h);
}
