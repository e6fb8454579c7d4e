/*
 * Reads the payroll lines of loans or advances, adds them up per worker with a running balance,
 * and lays them out on a sheet in detail or as one row per worker. construir_saldos drives it:
 * heading, leer_saldos, then detallado or resumido; preparar_saldos draws the heading alone.
 * Amounts keep their sign from the query to the sheet, lent above zero and repaid below, so a
 * balance is a plain sum. The grouping in leer_saldos depends on the order consulta_lineas gives
 * the lines, and the same FiltrosSaldos value supplies the query, the title and the layout.
 */
#include "loans/saldos_prestamo.h"

#include <QVariant>
#include <QVariantList>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "common/contexto.h"
#include "common/formato.h"
#include "common/listas.h"
#include "engine/lectura.h"
#include "hoja/hoja.h"
#include "hoja/hoja_formula.h"
#include "hoja/impresion.h"
#include "loans/cobertura_prestamo.h"
#include "loans/reportes_anticipo.h"

namespace {

constexpr int columnas_reporte = 6;
constexpr int col_sin_cuota = 7;  // the loans report's seventh column
constexpr int filas_encabezado = 6;
// First of the amount columns: the repayment and the balance follow it in 5 and 6, and montos
// counts from here.
constexpr int col_prestamo = 4;

// First entry of both lists, the loans and the advance reports: no particular one chosen.
const QString todos = QStringLiteral("(Todos)");

// The lines of the report with their concept and worker, and the conditions
// that choose them, their values appended in the order the text names them.
QString consulta_lineas(const FiltrosSaldos& f, QVariantList& valores)
{
    // leer_saldos reads these columns by position, 0 to 7, so a column added or moved here must
    // change there too. The loans and advances branches both leave a "where" in place ("1=1" for
    // advances), so that each later condition can start with " and".
    QString sql = QStringLiteral(
        "select c.id_trabajador,c.nombre,c.apellido,c.cedula,y.id_concepto_nomina,y.descripcion,x.fecha_fin,x.monto "
        "from trab_nomina x inner join trab_conceptos y on x.id_concepto=y.id_concepto_nomina "
        "inner join trabajador c on c.id_trabajador=x.id_trabajador ");
    // The loans report reads the concepts with the loan flag; the advances
    // report those of its custom reports, whatever their flag.
    sql += f.tipo == TipoSaldos::Prestamos ? QStringLiteral("where y.prestamo<>0") : QStringLiteral("where 1=1");
    // The start date is compared with the line's fecha_inicio and the end date with its fecha_fin,
    // so only periods wholly inside the range count: a line from the 1st to the 15th is left out
    // when the range starts on the 5th. An invalid date leaves its side open.
    if (f.desde.isValid()) {
        sql += QStringLiteral(" and x.fecha_inicio>=?");
        valores << f.desde;
    }
    if (f.hasta.isValid()) {
        sql += QStringLiteral(" and x.fecha_fin<=?");
        valores << f.hasta;
    }
    // Repayments are the negative amounts, so leaving them out means keeping those above zero.
    // Lines of 0 are left out either way.
    sql += f.incluir_abonos ? QStringLiteral(" and x.monto<>0") : QStringLiteral(" and x.monto>0");
    if (f.tipo == TipoSaldos::Prestamos) {
        if (f.id_prestamo > 0) {
            // The loan's own lines and every repayment that names it.
            sql += QStringLiteral(" and (y.id_concepto_nomina=? or x.id_prestamo=?)");
            // Bound twice, once for each mark of the condition.
            valores << f.id_prestamo << f.id_prestamo;
        }
    } else if (f.anticipo) {
        sql += QStringLiteral(" and y.id_concepto_nomina in (?,?)");
        valores << f.anticipo->id_pres << f.anticipo->id_abon;
    } else {
        // Every stored report's two concepts; none stored, no line.
        sql += QStringLiteral(
            " and (y.id_concepto_nomina in (select id_pres from trab_ant_per) "
            "or y.id_concepto_nomina in (select id_abon from trab_ant_per))");
    }
    if (f.id_nomina > 0) {
        sql += QStringLiteral(" and c.tipotrabajador=?");
        valores << f.id_nomina;
    }
    // Here "all workers" is an empty optional, not 0 as for the payroll and the loan.
    if (f.id_trabajador) {
        sql += QStringLiteral(" and c.id_trabajador=?");
        valores << *f.id_trabajador;
    }
    if (!f.incluir_liquidados)
        sql += QStringLiteral(" and c.cond_laboral<>'Liquidado'");
    // Each choice ends ready for the common tail, which starts with the worker's id. That id keeps
    // one worker's lines together even when two share name and surname; without it leer_saldos
    // could split a worker into several.
    switch (f.orden) {
        case OrdenSaldos::Apellido:
            sql += QStringLiteral(" order by c.apellido,c.nombre,");
            break;
        case OrdenSaldos::Nombre:
            sql += QStringLiteral(" order by c.nombre,c.apellido,");
            break;
        case OrdenSaldos::Codigo:
            sql += QStringLiteral(" order by ");
            break;
    }
    // On one date the larger amount first: a loan before its repayment.
    return sql + QStringLiteral("c.id_trabajador,x.fecha_fin,x.monto desc,y.id_concepto_nomina");
}

// The worker joins the report with his totals, unless "Trabajadores con
// Saldo" drops him (his shown lines add up to 0 or less).
void cerrar_trabajador(TrabajadorSaldo& t, const FiltrosSaldos& f, ReporteSaldos& r)
{
    // A worker lent 500 and with -500 repaid adds up to 0 and is dropped. He leaves before the
    // sums below, so the general totals match the workers listed.
    if (f.con_saldo && t.saldo() <= Decimal())
        return;
    // The totals are taken before the move, which gives the worker's contents away to the report;
    // leer_saldos then puts a new worker in his place or ends.
    r.prestado += t.prestado;
    r.abonado += t.abonado;
    r.trabajadores.push_back(std::move(t));
}

// f.hoy is named only when both ends are open; with just a start date, no end is written.
QString periodo_saldos(const FiltrosSaldos& f)
{
    QString t;
    if (!f.desde.isValid() && !f.hasta.isValid())
        t = QStringLiteral(" Al ") + fecha_visible(f.hoy);
    if (f.desde.isValid())
        t += QStringLiteral(" Desde ") + fecha_visible(f.desde);
    if (f.hasta.isValid())
        t += QStringLiteral(" Al ") + fecha_visible(f.hasta);
    return t;
}

void texto(Hoja& h, int col, int fila, const QString& t)
{
    h.celda(col, fila).tipo(TipoCelda::Texto).texto(t);
}

// The sheet's columns: the loans report's seventh is "Sin Cuota".
int columnas(TipoSaldos tipo)
{
    return tipo == TipoSaldos::Prestamos ? col_sin_cuota : columnas_reporte;
}

// The column titles; the third is "Fecha", or "Cédula" in the summary.
void titulos_columnas(Hoja& h, bool resumido, TipoSaldos tipo)
{
    agregar_fila(h);
    const int n = h.filas();
    texto(h, 1, n, QStringLiteral("Id"));
    texto(h, 2, n, resumido ? QStringLiteral("Trabajador") : QStringLiteral("Concepto"));
    texto(h, 3, n, resumido ? QStringLiteral("Cédula") : QStringLiteral("Fecha"));
    texto(h, 4, n, QStringLiteral("Prestamo"));
    texto(h, 5, n, QStringLiteral("Abono"));
    texto(h, 6, n, QStringLiteral("Saldo"));
    if (tipo == TipoSaldos::Prestamos)
        texto(h, col_sin_cuota, n, QStringLiteral("Sin Cuota"));
    // From the loan column to the report's last, so "Sin Cuota" is aligned too when there is one.
    h.bloque(col_prestamo, n, columnas(tipo), n).alinear(AlineacionH::Derecha);
    h.fila(n).negrita().fondo(color_luz_3d());
}

// The worker's heading and the column titles.
void encabezado_reporte(Hoja& h, const QString& titulo, TipoSaldos tipo)
{
    agregar_fila(h);
    texto(h, 1, h.filas(), titulo);
    h.celda(1, h.filas()).negrita().tamano(10);
    titulos_columnas(h, false, tipo);
}

// A code in column 1, a whole number cell.
void codigo(Hoja& h, int fila, int id)
{
    h.celda(1, fila).numero(static_cast<double>(id)).formato(QStringLiteral("0"));
}

// The three amounts of a row as number cells.
void montos(Hoja& h, int fila, const Decimal& prestado, const Decimal& abonado, const Decimal& saldo)
{
    h.celda(col_prestamo, fila).numero(prestado);
    h.celda(col_prestamo + 1, fila).numero(abonado);
    h.celda(col_prestamo + 2, fila).numero(saldo);
}

void detalle_reporte(Hoja& h, const LineaSaldo& l)
{
    agregar_fila(h);
    const int n = h.filas();
    codigo(h, n, l.id_concepto);
    texto(h, 2, n, l.descripcion);
    texto(h, 3, n, fecha_visible(l.fecha_fin));
    // The sign chooses the column and the other one gets 0: a line of -200 shows 0 as loan and
    // -200 as repayment, its sign kept. The balance is the running one leer_saldos stored with the
    // line.
    const bool prestado = l.monto > Decimal();
    montos(h, n, prestado ? l.monto : Decimal(), prestado ? Decimal() : l.monto, l.saldo);
}

// A totals row: the label over columns 2 and 3; bold and right-aligned.
int fila_total(Hoja& h, const QString& etiqueta)
{
    // Answers the row's number so that the caller can fill its amounts; the label takes column 2,
    // joined with column 3.
    agregar_fila(h);
    const int n = h.filas();
    texto(h, 2, n, etiqueta);
    h.unir(2, n, 2, 1);
    h.fila(n).negrita().alinear(AlineacionH::Derecha);
    return n;
}

// A totals row; the loans report's with its part without instalment.
void resumen_reporte(Hoja& h, const QString& etiqueta, const Decimal& prestado, const Decimal& abonado, TipoSaldos tipo,
                     const Decimal& sin_cuota)
{
    const int n = fila_total(h, etiqueta);
    texto(h, 4, n, formatear_monto(prestado));
    texto(h, 5, n, formatear_monto(abonado));
    // The repaid total is already negative, so it is added: 1000 and -300 give 700.
    texto(h, 6, n, formatear_monto(prestado + abonado));
    if (tipo == TipoSaldos::Prestamos)
        texto(h, col_sin_cuota, n, formatear_monto(sin_cuota));
}

// The part without instalment appears only in the totals rows, since it belongs to the worker's
// loans and not to one line. An empty report still gets its general total.
void detallado(Hoja& h, const ReporteSaldos& r, TipoSaldos tipo)
{
    for (const TrabajadorSaldo& t : r.trabajadores) {
        encabezado_reporte(
            h, QString::number(t.id_trabajador) + QLatin1Char(' ') + t.apellido + QLatin1Char(' ') + t.nombre, tipo);
        for (const LineaSaldo& l : t.lineas)
            detalle_reporte(h, l);
        resumen_reporte(h, QStringLiteral("Total Trabajador:"), t.prestado, t.abonado, tipo, t.sin_cuota);
        agregar_fila(h);
    }
    resumen_reporte(h, QStringLiteral("Total General:"), r.prestado, r.abonado, tipo, r.sin_cuota);
}

// One row per worker; the general totals add up those rows in the sheet.
void resumido(Hoja& h, const ReporteSaldos& r, TipoSaldos tipo)
{
    titulos_columnas(h, true, tipo);
    // First worker's row, just below the titles, where the sums begin.
    const int primera = h.filas() + 1;
    for (const TrabajadorSaldo& t : r.trabajadores) {
        agregar_fila(h);
        const int n = h.filas();
        codigo(h, n, t.id_trabajador);
        texto(h, 2, n, t.apellido + QLatin1Char(' ') + t.nombre);
        texto(h, 3, n, t.cedula);
        montos(h, n, t.prestado, t.abonado, t.saldo());
        if (tipo == TipoSaldos::Prestamos)
            h.celda(col_sin_cuota, n).numero(t.sin_cuota);
    }
    // Taken before fila_total adds its own row; read afterwards, the range would include the
    // total's own cell.
    const int ultima = h.filas();
    const int n = fila_total(h, QStringLiteral("Total General:"));
    for (int col = col_prestamo; col <= columnas(tipo); ++col) {
        // With no workers the last row is the one above the first and there is no range to add, so
        // 0 is written. With workers in rows 8 to 10, column 4 gets SUM(D8:D10); the letter's mark
        // stands twice in the text and a single arg fills both.
        if (ultima >= primera) {
            const QString letra = letra_columna(col);
            h.celda(col, n).formula(QStringLiteral("SUM(%1%2:%1%3)").arg(letra).arg(primera).arg(ultima));
        } else {
            h.celda(col, n).numero(Decimal());
        }
    }
}

// The heading rows, and columns wide enough for a code, a concept or a
// worker's name, a date or cédula and three amounts.
void encabezado_saldos(Conexion& c, const Contexto& contexto, Hoja& h, const QString& titulo, TipoSaldos tipo,
                       const QColor& fondo_ventana)
{
    const int n = columnas(tipo);
    preparar_hoja(h, filas_encabezado, n);
    // Seven widths, counted in digits; the advances report uses the first six.
    const double anchos[col_sin_cuota] = {8, 34, 12, 14, 14, 14, 14};
    for (int col = 1; col <= n; ++col)
        h.poner_ancho_columna(col, ancho_digitos(h, anchos[col - 1]));
    encabezado_empresa(c, contexto.empresa, h, titulo, n, fondo_ventana, false);
}

}  // namespace

void cargar_prestamos_reporte(Conexion& c, ControlLista& lista)
{
    const Dialecto& d = c.dialecto();
    // Text is joined differently from one database to another, so the pieces come from the
    // connection's dialect. The result is the concept's description, a slash and its process's.
    const QString descripcion = d.concat_inicio + QStringLiteral("a.descripcion") + d.concat_separador +
                                QStringLiteral("'/'") + d.concat_separador + QStringLiteral("c.descripcion") +
                                d.concat_fin;
    // The join with trab_nomina lists only loans that have some payroll line, and "distinct"
    // reduces a loan's many lines to one entry. "order by 2" sorts by the joined description
    // without repeating its expression.
    llenar_combo(c, todos, lista,
                 QStringLiteral("select distinct a.id_concepto_nomina,") + descripcion +
                     QStringLiteral(" from trab_tipo_nomina c "
                                    "inner join trab_conceptos a on c.id_tipo_nomina=a.id_tipo_nomina "
                                    "inner join trab_nomina b on a.id_concepto_nomina=b.id_concepto "
                                    "where a.prestamo<>0 and a.tipo_concepto=? order by 2"),
                 {QStringLiteral("Asignación")});
}

void cargar_reportes_anticipo(Conexion& c, ControlLista& lista)
{
    lista.habilitar(true);
    lista.limpiar();
    // Carries an invalid value, whose list is empty, so anticipo_de_dato answers nullopt and the
    // report takes every stored pair.
    lista.agregar(todos, QVariant());
    const auto reportes = listar_reportes_anticipo(c);
    if (reportes) {
        for (const ReporteAnticipo& x : *reportes)
            lista.agregar(x.des_reporte, QVariantList{x.id_pres, x.id_abon});
    }
    lista.seleccionar(0);
    if (!reportes)
        lista.fallo(reportes.error());
}

std::optional<AnticipoElegido> anticipo_de_dato(const QVariant& dato, const QString& titulo)
{
    // The inverse of what cargar_reportes_anticipo stores: the two ids, advance first and
    // repayment second. Data of another size means no particular report.
    const QVariantList ids = dato.toList();
    if (ids.size() != 2)
        return std::nullopt;
    return AnticipoElegido{ids.at(0).toInt(), ids.at(1).toInt(), titulo};
}

QString titulo_inicial_saldos(TipoSaldos tipo)
{
    return tipo == TipoSaldos::Prestamos ? QStringLiteral("Prestamo a Trabajadores")
                                         : QStringLiteral("Anticipos de Nóminas a Trabajadores");
}

// The custom report's title counts only for advances: as in consulta_lineas, f.anticipo is ignored
// for loans.
QString titulo_saldos(const FiltrosSaldos& f)
{
    QString t;
    if (f.tipo == TipoSaldos::Prestamos)
        t = QStringLiteral("Préstamo a Trabajadores");
    else if (f.anticipo)
        t = f.anticipo->titulo + QLatin1Char(' ');
    else
        t = QStringLiteral("Anticipos de Nóminas a Trabajadores ");
    return t + periodo_saldos(f);
}

Resultado<ReporteSaldos> leer_saldos(Conexion& c, const FiltrosSaldos& f)
{
    QVariantList valores;
    // Building the text also fills `valores`, so this must come before the query is run with them.
    Consulta q(c, consulta_lineas(f, valores));
    if (!q.ejecutar(valores))
        return q.fallo();
    ReporteSaldos r;
    std::optional<TrabajadorSaldo> t;
    while (q.siguiente()) {
        const int id = static_cast<int>(q.entero(0));
        // A change of id closes the worker in progress, which is enough because his lines come
        // together.
        if (!t || t->id_trabajador != id) {
            if (t)
                cerrar_trabajador(*t, f, r);
            // Set by position, in the order of the query's first four columns; the lines and
            // totals start empty.
            t = TrabajadorSaldo{id, q.texto(1), q.texto(2), q.texto(3), {}, {}, {}, {}};
        }
        // One amount that cannot be read fails the whole report, so no balance is shown with a
        // line missing.
        const auto monto = q.decimal(7, decimales_monto);
        if (!monto)
            return q.fallo();
        (*monto > Decimal() ? t->prestado : t->abonado) += *monto;
        // The line's amount is already in the totals, so saldo() is the balance after it: lines of
        // 1000 and -300 store 1000 and 700. It starts from zero at the first line the filters let
        // through, not from what was owed before.
        t->lineas.push_back({static_cast<int>(q.entero(4)), q.texto(5), q.fecha(6), *monto, t->saldo()});
    }
    // The last worker has no next one to close him; with no lines at all there is none to close.
    if (t)
        cerrar_trabajador(*t, f, r);
    // Checked once over both totals, so a sum that is not a valid Decimal ends as an error and not
    // as a figure on the sheet.
    if (const auto v = decimal_valido(r.prestado + r.abonado); !v)
        return v.error();
    // The coverage is read only when there are workers to show; advances keep their zero.
    if (f.tipo == TipoSaldos::Prestamos && !r.trabajadores.empty()) {
        // Each worker's balance of the loan chosen (of all his loans with
        // "(Todos)") that no instalment still to come covers, today.
        const auto coberturas = CoberturasPrestamo::leer(c, f.id_trabajador.value_or(0));
        if (!coberturas)
            return coberturas.error();
        // Only the worker and the loan chosen narrow this figure: the report's dates do not, so it
        // need not agree with the balance of the lines shown. Workers already dropped by
        // cerrar_trabajador are not in the general sum.
        for (TrabajadorSaldo& x : r.trabajadores) {
            x.sin_cuota = coberturas->de(x.id_trabajador, f.id_prestamo).sin_cuota();
            r.sin_cuota += x.sin_cuota;
        }
    }
    return r;
}

// The sheet before any search: the initial title without a period, and no lines read.
void preparar_saldos(Conexion& c, const Contexto& contexto, Hoja& h, TipoSaldos tipo, const QColor& fondo_ventana)
{
    encabezado_saldos(c, contexto, h, titulo_inicial_saldos(tipo), tipo, fondo_ventana);
}

Resultado<void> construir_saldos(Conexion& c, const Contexto& contexto, Hoja& h, const FiltrosSaldos& f,
                                 const QColor& fondo_ventana)
{
    // Down to 0 rows first; encabezado_saldos then asks for the heading rows again, and the
    // report's rows are added below them.
    preparar_hoja(h, 0, columnas(f.tipo));
    encabezado_saldos(c, contexto, h, titulo_saldos(f), f.tipo, fondo_ventana);
    // The heading is already drawn, so a failed read leaves the sheet with its title and no report
    // rows.
    const auto r = leer_saldos(c, f);
    if (!r)
        return r.error();
    if (f.resumido)
        resumido(h, *r, f.tipo);
    else
        detallado(h, *r, f.tipo);
    // A blank row after the totals, added once the layout is done, because the layouts find their
    // rows by the sheet's last one.
    agregar_fila(h);
    // Locked last, when nothing more is to be written.
    bloquear_hoja(h);
    return {};
}
