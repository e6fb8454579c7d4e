/*
 * Builds the quarterly INCES contribution sheet from payroll, purchase and liquidation amounts,
 * lists the purchases behind the fees row, and marks concepts as left out. construir_inces checks
 * the options and hands over to a Declaracion, which writes the heading, one block per payroll
 * type, the fees and liquidation rows, a total row and the contributions. The summary build takes
 * each month's amount from base_inces, the detailed one takes amounts per concept from
 * conceptos_nomina_inces. The order of steps matters: the contributions refer to the last row
 * written as the total row and need the profit-sharing sum already complete. A failed read ends
 * the build and is answered, with the rows written so far left on the sheet.
 */
#include "statutory/inces.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QVariantList>
#include <map>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "common/fechas.h"
#include "common/formato.h"
#include "engine/lectura.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"

namespace {

// trab_nomina.monto is double(15,5), ren_liquidacion.ren_mon float(11,3),
// rencompra.precio and cantidad double(15,5).
constexpr int decimales_nomina = 5;
constexpr int decimales_liquidacion = 3;
constexpr int decimales_compra = 5;

// The rate cells hold fractions: 0.02 shows as 2.0% and 0.005 as 0.5%, so the second needs the
// decimal.
const QString formato_porcentaje = QStringLiteral("0.0%");

// Callers use it with addMonths(1) as a half-open month, so December 2023 runs from 2023-12-01 to
// before 2024-01-01 with no special case and no loss of times on the last day.
QDate primero_de(int mes, int anio)
{
    return QDate(anio, mes, 1);
}

// The lines whose period lies wholly inside the span (a stored end may
// carry a time).
QString filtro_periodo()
{
    // Adds two placeholders, so the caller binds the first day and then the day after the last, in
    // that order, after the values of the text before it. With an end of 31 March, the bound value
    // is 1 April and a stored "31 March 15:00" still counts. The query must name trab_nomina "c".
    return QStringLiteral(" and c.fecha_inicio>=? and c.fecha_fin<?");
}

// The span of a month: the earliest start and latest end of the lines
// `where` selects; `hoy` at both ends when there are none.
struct Lapso {
    QDate desde;
    QDate hasta;
    // Both ends count as inside. A line that begins in one span and ends in the next belongs to
    // neither.
    bool contiene(const QDate& inicio, const QDate& fin) const { return inicio >= desde && fin <= hasta; }
};

// One amount per purchase line whose article is marked for INCES, of the
// documents declared in the month: price, quantity and the document.
const char* const sql_compras_inces =
    "select a.precio,a.cantidad,a.tipo_doc,a.numero,a.codprov,a.desc_art,b.fecha_emision,b.fecha_declaracion "
    "from articulos as c inner join (rencompra as a inner join enccompra as b on a.tipo_doc=b.tipo_doc and "
    "a.numero=b.numero and a.codprov=b.codprov) on c.codigo=a.codart "
    "where b.fecha_declaracion>=? and b.fecha_declaracion<? and c.inces=?";

// Expects the price in column 0 and the quantity in column 1, the order in sql_compras_inces; for
// instance 12.5 by 4 gives 50. Either value failing to read fails the whole line, so no purchase
// is left out unnoticed.
Resultado<Decimal> importe_compra(const Consulta& q)
{
    const auto precio = leer_decimal(q, 0, decimales_compra);
    if (!precio)
        return precio.error();
    const auto cantidad = leer_decimal(q, 1, decimales_compra);
    if (!cantidad)
        return cantidad.error();
    return decimal_valido(*precio * *cantidad);
}

}  // namespace

// ---- The contribution base ----

Resultado<BaseInces> base_inces(Conexion& c, const QDate& fecha, int id_proceso, int directivo, int sumado,
                                const QDate& hoy)
{
    QElapsedTimer reloj;
    reloj.start();
    BaseInces r;
    // Today stays at both ends unless the query below finds payroll for the month.
    r.desde = hoy;
    r.hasta = hoy;
    {
        Consulta q(c, QStringLiteral("select min(fecha_inicio),max(fecha_fin) from trab_nomina where id_nomina<>0 "
                                     "and id_proceso=? and periodo=? and anio=?"));
        if (!q.ejecutar({id_proceso, fecha.month(), fecha.year()}))
            return q.fallo();
        // min and max without a group answer one row even when nothing matches, with nulls in it;
        // the null tests are what keep the default span in that case.
        if (q.siguiente() && !q.es_nulo(0) && !q.es_nulo(1)) {
            r.desde = q.fecha(0);
            r.hasta = q.fecha(1);
        }
    }
    QString sql;
    QVariantList valores;
    // With `sumado` 0 a concept counts through its integral-salary mark, and negative amounts
    // lower the base. Any other value drops that mark and takes positive amounts only. The mark's
    // placeholder comes first in the text, so its value goes first into `valores`.
    if (sumado == 0) {
        sql = QStringLiteral(
            "select c.monto from trab_nomina as c inner join trab_conceptos as b on "
            "c.id_concepto=b.id_concepto_nomina and c.id_proceso=b.id_tipo_nomina inner join trabajador as d on "
            "c.id_trabajador=d.id_trabajador where c.monto<>0 and b.tipo_movimiento='Total' and "
            "b.id_tipo_nomina<>0 and b.einces=0 and b.sueldo_integral=?");
        valores << c.dialecto().valor_verdadero;
    } else {
        sql = QStringLiteral(
            "select c.monto from trab_nomina as c inner join trab_conceptos as b on "
            "c.id_concepto=b.id_concepto_nomina inner join trabajador as d on c.id_trabajador=d.id_trabajador "
            "where c.monto>0 and b.tipo_movimiento='Total' and b.einces=0");
    }
    // 0 leaves the directors out; any other value takes directors and the rest together, not
    // directors alone.
    if (directivo == 0)
        sql += QStringLiteral(" and d.directivo=0");
    sql += filtro_periodo();
    // The span's last day is included, while filtro_periodo compares with "<", hence the extra
    // day.
    valores << r.desde << r.hasta.addDays(1);
    if (id_proceso > 0) {
        sql += QStringLiteral(" and c.id_proceso=?");
        valores << id_proceso;
    }
    const auto monto = sumar_decimales(c, sql, valores, decimales_nomina);
    if (!monto)
        return monto.error();
    r.monto = *monto;
    // Integer division gives whole seconds: 2700 ms is reported as 2, and anything under a second
    // as 0.
    r.segundos = reloj.elapsed() / 1000;
    return r;
}

// ---- The month amounts beside the payroll ----

Resultado<Decimal> total_liquidacion(Conexion& c, LineaLiquidacionInces linea, int mes, int anio)
{
    // The start of the line's description, matched below with "%" after it. Each kind of line
    // needs its own start here, since an empty one would turn the pattern into "%" and take every
    // positive line.
    QString inicio;
    switch (linea) {
        case LineaLiquidacionInces::Vacaciones:
            inicio = QStringLiteral("Vacaciones");
            break;
        case LineaLiquidacionInces::BonoVacacional:
            inicio = QStringLiteral("Bono Vacacional");
            break;
        case LineaLiquidacionInces::Utilidades:
            inicio = QStringLiteral("Utilidades ART.");
            break;
    }
    const QDate desde = primero_de(mes, anio);
    // The profit sharing a liquidation pays is its fraction less what the
    // fiscal year's profit-sharing payrolls paid already (its line
    // "Utilidades pagadas en nómina ...", negative).
    const QString ya_pagadas = linea == LineaLiquidacionInces::Utilidades
                                   ? QStringLiteral(" or b.ren_des like 'Utilidades pagadas en nómina%'")
                                   : QString();
    // The extra condition sits inside the same parentheses as the first, so the month's dates bind
    // both. It has no test on the sign, which lets the negative lines through: 1000 of profit
    // sharing with -400 already paid gives 600.
    return sumar_decimales(c,
                           QStringLiteral("select b.ren_mon from enc_liquidacion as a inner join ren_liquidacion as b "
                                          "on a.liq_id=b.ren_liq where a.liq_egr>=? and a.liq_egr<? "
                                          "and ((b.ren_mon>0 and b.ren_des like ?)") +
                               ya_pagadas + QStringLiteral(")"),
                           {desde, desde.addMonths(1), inicio + QLatin1Char('%')}, decimales_liquidacion);
}

// The month is that of the declaration, not of issue: a document issued on 30 January and declared
// on 2 February counts in February. One unreadable line fails the month, and the sum is checked
// once after the loop.
Resultado<Decimal> total_honorarios(Conexion& c, int mes, int anio)
{
    const QDate desde = primero_de(mes, anio);
    Consulta q(c, QLatin1String(sql_compras_inces));
    if (!q.ejecutar({desde, desde.addMonths(1), c.dialecto().valor_verdadero}))
        return q.fallo();
    Decimal total;
    while (q.siguiente()) {
        const auto importe = importe_compra(q);
        if (!importe)
            return importe.error();
        total += *importe;
    }
    return decimal_valido(total);
}

// ---- The declaration ----

QString texto_trimestre(int trimestre)
{
    switch (trimestre) {
        case 1:
            return QStringLiteral("I Trimestre");
        case 2:
            return QStringLiteral("II Trimestre");
        case 3:
            return QStringLiteral("III Trimestre");
        case 4:
            return QStringLiteral("IV Trimestre");
        default:
            return {};
    }
}

// The quarter's last month is trimestre * 3, so quarter 2 gives June. The quarter must be 1 to 4;
// 5 would ask for month 15, which is no date.
QDate fin_trimestre(int trimestre, int anio)
{
    return ultimo_dia_mes(QDate(anio, trimestre * 3, 1));
}

QString etiqueta_honorarios_inces()
{
    return QStringLiteral("HONORARIOS PROFESIONALES");
}

// Answers one entry per concept with its three month amounts. It finds each month's span, reads
// the lines of the widest range in one query and shares them out among the months here, then drops
// the concepts with nothing to show.
Resultado<std::vector<ConceptoInces>> conceptos_nomina_inces(Conexion& c, int anio, const std::array<int, 3>& meses,
                                                             int id_tipo, bool directivos, int sumado, const QDate& hoy)
{
    std::array<Lapso, 3> lapsos;
    // A month without payroll keeps today as its span, the same default as in base_inces.
    lapsos.fill({hoy, hoy});
    {
        Consulta q(c, QStringLiteral("select min(fecha_inicio),max(fecha_fin),periodo from trab_nomina where "
                                     "id_proceso=? and anio=? and periodo in (?,?,?) group by periodo,anio"));
        if (!q.ejecutar({id_tipo, anio, meses[0], meses[1], meses[2]}))
            return q.fallo();
        while (q.siguiente()) {
            const int periodo = static_cast<int>(q.entero(2));
            // The rows come back in no set order and a month without payroll has none, so each is
            // placed by its month number and not by its position.
            for (size_t i = 0; i < meses.size(); ++i)
                if (meses[i] == periodo && !q.es_nulo(0) && !q.es_nulo(1))
                    lapsos[i] = {q.fecha(0), q.fecha(1)};
        }
    }
    // The type's lines of the concepts that count, inside the three spans.
    QDate desde = lapsos[0].desde;
    QDate hasta = lapsos[0].hasta;
    // One range that covers the three spans. It may also take in days between or beyond them, as
    // when a month's span is today; lines there that fit no span are discarded by `contiene`
    // further down.
    for (const Lapso& l : lapsos) {
        desde = std::min(desde, l.desde);
        hasta = std::max(hasta, l.hasta);
    }
    QString sql = QStringLiteral(
        "select b.id_concepto_nomina,b.descripcion,c.fecha_inicio,c.fecha_fin,c.monto from trab_conceptos as b "
        "inner join trab_nomina as c on c.id_concepto=b.id_concepto_nomina inner join trabajador as d on "
        "c.id_trabajador=d.id_trabajador where b.id_tipo_nomina=? and c.id_proceso=? and b.einces=0 and "
        "b.tipo_movimiento='Total'");
    QVariantList valores{id_tipo, id_tipo};
    // The same choice as in base_inces. Change the two together, or the summary and detailed
    // builds will count different lines.
    if (sumado == 0) {
        sql += QStringLiteral(" and b.sueldo_integral=?");
        valores << c.dialecto().valor_verdadero;
    } else {
        sql += QStringLiteral(" and c.monto>0");
    }
    if (!directivos)
        sql += QStringLiteral(" and d.directivo=0");
    // The order of this query is the order in which the concepts appear on the sheet.
    sql += filtro_periodo() + QStringLiteral(" order by b.prioridad,b.id_concepto_nomina");
    valores << desde << hasta.addDays(1);
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    std::vector<ConceptoInces> todos;
    std::map<int, size_t> posicion;
    while (q.siguiente()) {
        const int id = static_cast<int>(q.entero(0));
        auto [i, nuevo] = posicion.try_emplace(id, todos.size());
        if (nuevo)
            todos.push_back({id, q.texto(1), {}});
        const auto monto = leer_decimal(q, 4, decimales_nomina);
        if (!monto)
            return monto.error();
        const QDate inicio = q.fecha(2);
        const QDate fin = q.fecha(3);
        // There is no early exit: a line is added to every month whose span holds it, just as
        // base_inces sums each month on its own. With calendar months as spans, 1 to 15 January
        // goes to the first amount only, and 28 January to 3 February to none.
        for (size_t m = 0; m < lapsos.size(); ++m)
            if (lapsos[m].contiene(inicio, fin))
                todos[i->second].montos[m] += *monto;
    }
    std::vector<ConceptoInces> r;
    for (ConceptoInces& k : todos) {
        // One month is enough to show the concept. With `sumado` 0 any amount but zero will do, so
        // 0, 0 and -50 is shown; otherwise one must be above zero. The sums are checked for
        // validity here, before they are compared.
        bool mostrar = false;
        for (const Decimal& m : k.montos) {
            if (!m.valido())
                return Fallo::base_datos(m.motivo());
            mostrar = mostrar || (sumado == 0 ? !m.es_cero() : m > Decimal());
        }
        if (mostrar)
            r.push_back(std::move(k));
    }
    return r;
}

namespace {

using Montos = std::array<Decimal, 3>;

// Carries one build. The profit-sharing sums grow as rows are written and are not reset, so an
// object serves for a single call of resumido or detallado.
class Declaracion {
public:
    Declaracion(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const OpcionesInces& o, int anio,
                const QColor& fondo, const QDate& hoy)
        : c_(c), empresa_(empresa), h_(h), o_(o), anio_(anio), fondo_(fondo), hoy_(hoy)
    {
        // Quarter 3 gives (3 - 1) * 3 + 1 = 7, then 8 and 9. The quarter must already have been
        // checked.
        for (int i = 0; i < 3; ++i)
            meses_[i] = (o.trimestre - 1) * 3 + i + 1;
    }

    // Writes one row per payroll type, each month's amount coming from its own base_inces call.
    // The fees and liquidations get no running totals here, since totalizar adds up the rows with
    // formulas.
    Resultado<void> resumido(const std::function<void(qint64)>& avance)
    {
        encabezado();
        const auto tipos = tipos_trimestre();
        if (!tipos)
            return tipos.error();
        for (const Tipo& t : *tipos) {
            Montos bases;
            for (int i = 0; i < 3; ++i) {
                const auto b = base_inces(c_, primero_de(meses_[i], anio_), t.id, o_.incluir_directivos ? 1 : 0,
                                          t.utilidad + t.vacacion, hoy_);
                if (!b)
                    return b.error();
                bases[i] = b->monto;
                // The callback may be empty, and calling an empty std::function throws. It runs
                // once per type and month with the seconds that reading took.
                if (avance)
                    avance(b->segundos);
            }
            // Gathered even when profit sharing is left out of the row's Total, because the
            // workers' contribution is worked out on it either way.
            if (t.utilidad == -1)
                total_utilidades_ += suma(bases);
            fila(t.descripcion, bases, 0, false, t.utilidad);
        }
        if (const auto r = honorarios_y_liquidaciones(nullptr); !r)
            return r;
        totalizar();
        aportes();
        return {};
    }

    // Keeps its totals in `totales` instead of using a column formula: each type has both concept
    // rows and a total row, so a SUM down the column would count the amounts twice.
    Resultado<void> detallado()
    {
        encabezado();
        const auto tipos = tipos_trimestre();
        if (!tipos)
            return tipos.error();
        Montos totales;
        for (const Tipo& t : *tipos) {
            agregar_fila(h_);
            escribir_celda(h_, 1, h_.filas(), t.descripcion, true, 10, false, false, false, false);
            const auto conceptos =
                conceptos_nomina_inces(c_, anio_, meses_, t.id, o_.incluir_directivos, t.utilidad + t.vacacion, hoy_);
            if (!conceptos)
                return conceptos.error();
            Montos del_tipo;
            for (const ConceptoInces& k : *conceptos) {
                for (int i = 0; i < 3; ++i)
                    if (t.utilidad + t.vacacion == 0 || k.montos[i] > Decimal())
                        del_tipo[i] += k.montos[i];
                // The concept's id goes into the zero-width column; rows that stand for no concept
                // carry 0 there.
                fila(QString(20, QLatin1Char(' ')) + k.descripcion, k.montos, k.id, false, 0);
            }
            // Profit sharing feeds the workers' base in any case, but the general total only when
            // the option asks for it. With 1000 of ordinary payroll and 300 of profit sharing, the
            // general total is 1000 without the option and 1300 with it, and the base is 300 in
            // both.
            if (t.utilidad == 0) {
                sumar(totales, del_tipo);
            } else {
                total_utilidades_ += suma(del_tipo);
                if (o_.incluir_utilidades)
                    sumar(totales, del_tipo);
            }
            fila(t.descripcion, del_tipo, 0, true, 0);
        }
        if (const auto r = honorarios_y_liquidaciones(&totales); !r)
            return r;
        // Has to be the last row before aportes, which takes its column E as the base of the
        // employer's contribution.
        fila(QStringLiteral("GENERAL: "), totales, 0, true, 0);
        aportes();
        return {};
    }

private:
    struct Tipo {
        int id = 0;
        QString descripcion;
        // The builds add `utilidad` and `vacacion` and pass the result as `sumado`: 0 selects the
        // integral-salary rule, anything else the positive-amounts rule.
        int utilidad = 0;
        int vacacion = 0;
    };

    static Decimal suma(const Montos& m) { return m[0] + m[1] + m[2]; }
    static void sumar(Montos& a, const Montos& b)
    {
        for (int i = 0; i < 3; ++i)
            a[i] += b[i];
    }
    QString trimestre_anio() const
    {
        return texto_trimestre(o_.trimestre) + QStringLiteral(" INCES ") + QString::number(anio_);
    }

    // Rows 1 to 6.
    void encabezado()
    {
        preparar_hoja(h_, 5, 6);
        h_.poner_ancho_columna(columna_id_inces, 0);
        encabezado_empresa(c_, empresa_, h_, (QStringLiteral("Reporte ") + trimestre_anio()).toUpper(), 6, fondo_,
                           false);
        // This makes the titles row 6 and the first amounts row 7, where the range in totalizar
        // begins. Another heading row would mean changing that 7 too.
        agregar_fila(h_);
        const int r = h_.filas();
        h_.celda(1, r).texto(QStringLiteral("Descripción"));
        for (int i = 0; i < 3; ++i)
            h_.celda(2 + i, r).texto(nombre_mes(meses_[i])).alinear(AlineacionH::Derecha);
        h_.celda(5, r).texto(QStringLiteral("Total")).alinear(AlineacionH::Derecha);
        h_.fila(r).negrita().fondo(color_luz_3d());
    }

    // Every payroll type with processed payroll in the quarter's months,
    // but benefit, loan and food-ticket types.
    Resultado<std::vector<Tipo>> tipos_trimestre()
    {
        Consulta q(c_, QStringLiteral("select id_tipo_nomina,descripcion,utilidad,vacacion from trab_tipo_nomina "
                                      "where prestacion=0 and prestamo=0 and tickets=0 and id_tipo_nomina in "
                                      "(select id_proceso from trab_nomina where anio=? and periodo in (?,?,?)) "
                                      "order by id_tipo_nomina"));
        if (!q.ejecutar({anio_, meses_[0], meses_[1], meses_[2]}))
            return q.fallo();
        std::vector<Tipo> r;
        while (q.siguiente())
            r.push_back({static_cast<int>(q.entero(0)), q.texto(1), static_cast<int>(q.entero(2)),
                         static_cast<int>(q.entero(3))});
        return r;
    }

    // The row writer: a label, the three month amounts, the Total formula
    // (0 for a profit-sharing type's row while its amounts are left out)
    // and the concept id.
    void fila(const QString& etiqueta, const Montos& montos, int id, bool es_total, int es_utilidad)
    {
        agregar_fila(h_);
        const int r = h_.filas();
        Bloque b = h_.celda(1, r).texto(es_total ? QStringLiteral("TOTAL ") + etiqueta : etiqueta).negrita(es_total);
        if (es_total)
            b.alinear(AlineacionH::Derecha);
        for (int i = 0; i < 3; ++i)
            formato_celda_numero(h_, 2 + i, r, montos[i], es_total, 0, false, false);
        formato_celda_numero(h_, columna_id_inces, r, Decimal(id), es_total, 0, false, false);
        // A plain zero replaces the formula, so the month amounts remain visible but add nothing
        // to column E. Elsewhere the formula covers its own row, for example SUM(B9:D9) in row 9.
        if (es_utilidad != 0 && !o_.incluir_utilidades)
            formato_celda_numero(h_, 5, r, Decimal(), true, 0, false, false);
        else
            h_.celda(5, r)
                .tipo(TipoCelda::Numero)
                .formato(QStringLiteral("#,##0.00"))
                .formula(QStringLiteral("SUM(B%1:D%1)").arg(r))
                .negrita();
    }

    // The fees row and, with "Incluir Liquidados", the liquidation rows; the
    // liquidations' profit sharing is kept for the workers' block. The
    // detailed build adds the written rows into its month totals.
    Resultado<void> honorarios_y_liquidaciones(Montos* totales)
    {
        Montos honorarios;
        for (int i = 0; i < 3; ++i) {
            const auto m = total_honorarios(c_, meses_[i], anio_);
            if (!m)
                return m.error();
            honorarios[i] = *m;
        }
        fila(etiqueta_honorarios_inces(), honorarios, 0, false, 0);
        if (totales)
            sumar(*totales, honorarios);
        // Without the option the liquidation amounts stay at zero, and no liquidation profit
        // sharing reaches the workers' base.
        if (!o_.incluir_liquidados)
            return {};
        const std::pair<LineaLiquidacionInces, const char*> filas[] = {
            {LineaLiquidacionInces::Vacaciones, "LIQUIDACIÓN VACACIONES"},
            {LineaLiquidacionInces::BonoVacacional, "LIQUIDACIÓN BONO VACACIONAL"},
        };
        for (const auto& [linea, etiqueta] : filas) {
            Montos montos;
            for (int i = 0; i < 3; ++i) {
                const auto m = total_liquidacion(c_, linea, meses_[i], anio_);
                if (!m)
                    return m.error();
                montos[i] = *m;
            }
            // The labels are UTF-8 bytes with accented capitals; reading them as Latin-1 would
            // garble the "Ó".
            fila(QString::fromUtf8(etiqueta), montos, 0, false, 0);
            if (totales)
                sumar(*totales, montos);
        }
        // These amounts get no row here and stay out of the month totals. They join the workers'
        // base at once, and aportes writes their row later.
        for (int i = 0; i < 3; ++i) {
            const auto m = total_liquidacion(c_, LineaLiquidacionInces::Utilidades, meses_[i], anio_);
            if (!m)
                return m.error();
            utilidades_liquidacion_[i] = *m;
        }
        total_utilidades_ += suma(utilidades_liquidacion_);
        return {};
    }

    // The summary build's "Total General:" row over the rows from 7.
    void totalizar()
    {
        agregar_fila(h_);
        const int t = h_.filas();
        h_.celda(1, t).texto(QStringLiteral("Total General:"));
        // The range stops at the row above, so the total does not include itself: in row 12,
        // column 2 gets SUM(B7:B11). The fees row is always there, so even with no payroll types
        // the range has one row, SUM(B7:B7) in row 8. Column E adds the rows' Total cells, zeros
        // of left-out profit sharing included.
        for (int col = 2; col <= 5; ++col)
            h_.celda(col, t)
                .tipo(TipoCelda::Numero)
                .formato(QStringLiteral("#,##0.00"))
                .formula(QStringLiteral("SUM(%1%2:%1%3)").arg(letra_columna(col)).arg(7).arg(t - 1));
        h_.fila(t).negrita();
        h_.bloque(1, t, 6, t).borde(LadoSuperior, color_luz_3d());
    }

    void fila_tasa(const QString& etiqueta, const Decimal& tasa)
    {
        // Adds three rows and writes in the last, leaving two blank ones above. The formula in
        // aportes counts on this distance of 3.
        h_.poner_filas(h_.filas() + 3);
        const int r = h_.filas();
        h_.celda(1, r).texto(etiqueta);
        h_.celda(2, r).tipo(TipoCelda::Numero).formato(formato_porcentaje).numero(tasa);
        h_.fila(r).negrita();
        h_.bloque(1, r, 6, r).borde(LadoSuperior, color_luz_3d());
    }

    // The employer's contribution on the total row's Total and, when the
    // quarter paid profit sharing, the workers' on it; then the sheet locked.
    void aportes()
    {
        // Taken before any row is added, while the last row is still the total. With the total in
        // row 12 the rate lands in B15 and the amount in row 16 is E12*B15: 10,000 at 0.02 gives
        // 200.
        const int t = h_.filas();
        fila_tasa(QStringLiteral("Aporte Patronal"), dividir(Decimal(2), Decimal(100), 2));
        agregar_fila(h_);
        const int r = h_.filas();
        h_.celda(1, r).texto(QStringLiteral("Total a Pagar ") + trimestre_anio());
        h_.celda(2, r)
            .tipo(TipoCelda::Numero)
            .formato(QStringLiteral("#,##0.00"))
            .formula(QStringLiteral("E%1*B%2").arg(t).arg(t + 3));
        h_.fila(r).negrita();
        // Without profit sharing the whole workers' block is left out. Otherwise the rate is 5 /
        // 1000 = 0.005, so a base of 4,000 gives 20.
        if (total_utilidades_ > Decimal()) {
            const Decimal tasa = dividir(Decimal(5), Decimal(1000), 3);
            fila_tasa(QStringLiteral("Aporte Trabajador"), tasa);
            // This row only displays the amounts: they are already in total_utilidades_, and
            // adding them again would charge them twice. One month above zero is enough to show
            // it.
            if (o_.incluir_liquidados &&
                (utilidades_liquidacion_[0] > Decimal() || utilidades_liquidacion_[1] > Decimal() ||
                 utilidades_liquidacion_[2] > Decimal()))
                fila(QStringLiteral("LIQUIDACIÓN UTILIDADES"), utilidades_liquidacion_, 0, false, 0);
            agregar_fila(h_);
            const int w = h_.filas();
            h_.celda(1, w).texto(QStringLiteral("Total a Pagar Trabajador ") + trimestre_anio());
            // Written as a number computed here, since no cell of the sheet holds the workers'
            // base for a formula to refer to.
            formato_celda_numero(h_, 2, w, total_utilidades_ * tasa, true, 0, false, false);
            h_.fila(w).negrita();
        }
        h_.poner_filas(h_.filas() + 2);
        // Comes after the last formula is in place and before the sheet is locked.
        h_.recalcular();
        bloquear_hoja(h_);
    }

    // The connection, company, sheet and options are held by reference and must outlive the
    // object; the year, colour and date are copies.
    Conexion& c_;
    const DatosEmpresa& empresa_;
    Hoja& h_;
    const OpcionesInces& o_;
    int anio_;
    QColor fondo_;
    QDate hoy_;
    std::array<int, 3> meses_{};
    // Profit sharing of the whole quarter, from payroll types and liquidations; the base of the
    // workers' contribution.
    Decimal total_utilidades_;
    Montos utilidades_liquidacion_;
};

// The year as typed, when it is a whole number.
std::optional<int> anio_escrito(const QString& texto)
{
    // Blanks around the number are accepted, signs and letters are not: " 2024 " passes, "-5" and
    // "20a4" do not. Four digits at most also keep toInt within range. "0" passes here and is
    // turned down by the test below.
    static const QRegularExpression digitos(QStringLiteral("^\\s*\\d{1,4}\\s*$"));
    if (!digitos.match(texto).hasMatch())
        return std::nullopt;
    const int anio = texto.trimmed().toInt();
    if (anio < 1)
        return std::nullopt;
    return anio;
}

}  // namespace

Resultado<void> construir_inces(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const OpcionesInces& o,
                                const QColor& fondo, const std::function<void(qint64 segundos)>& avance,
                                const QDate& hoy)
{
    // The sheet is emptied before the checks, so refused options leave it with no rows instead of
    // an earlier report.
    preparar_hoja(h, 0, 6);
    h.poner_ancho_columna(columna_id_inces, 0);
    if (o.trimestre < 1 || o.trimestre > 4)
        return Fallo::regla(QStringLiteral("Seleccione un trimestre para continuar"));
    const auto anio = anio_escrito(o.anio);
    if (!anio)
        return Fallo::regla(QStringLiteral("Seleccione un año para continuar"));
    // Built only after both checks, because its constructor derives the months from the quarter
    // without testing it.
    Declaracion d(c, empresa, h, o, *anio, fondo, hoy);
    // Only the summary build reports progress.
    return o.detallados ? d.detallado() : d.resumido(avance);
}

Resultado<bool> excluir_concepto_inces(Conexion& c, int id_concepto)
{
    const QVariant verdadero = c.dialecto().valor_verdadero;
    // Both builds read only concepts with einces=0, so a marked one no longer appears in them. The
    // id is the only key, so its rows under every payroll type are marked. The last condition
    // skips rows already marked, which makes the answer true only when something changed.
    Consulta q(c, QStringLiteral("update trab_conceptos set einces=? where id_concepto_nomina=? and einces<>?"));
    if (!q.ejecutar({verdadero, id_concepto, verdadero}))
        return q.fallo();
    return q.filas_afectadas() > 0;
}

// ---- The professional-fees listing ----

Resultado<void> reporte_honorarios(Conexion& c, Hoja& h, const QDate& hasta)
{
    h.poner_columnas(5);
    h.poner_filas(1);
    const char* const titulos[] = {"Documento", "Fecha Doc", "Fecha Dec", "Artículo", "Total"};
    for (int col = 1; col <= 5; ++col)
        h.celda(col, 1).texto(QString::fromUtf8(titulos[col - 1]));
    h.fila(1).fondo(color_luz_3d());
    // Three months, oldest first: a date in February 2024 lists December 2023, January and
    // February. Going to the first of the month before stepping back avoids the shortening of days
    // such as the 31st.
    for (int atras = 2; atras >= 0; --atras) {
        const QDate mes = primer_dia_mes(hasta).addMonths(-atras);
        agregar_fila(h);
        // The row is set aside before the month is read and its text written only if documents
        // turn up, so an empty month leaves a blank row.
        const int fila_mes = h.filas();
        // The order keeps the lines of a document together; the grouping below compares each line
        // with the last document only and would split a document without it.
        Consulta q(c, QLatin1String(sql_compras_inces) +
                          QStringLiteral(" order by a.tipo_doc,a.numero,a.codprov,a.id_renglon"));
        if (!q.ejecutar({mes, mes.addMonths(1), c.dialecto().valor_verdadero}))
            return q.fallo();
        struct Documento {
            QString tipo, numero, proveedor, articulo;
            QDate emision, declaracion;
            Decimal monto;
        };
        std::vector<Documento> documentos;
        while (q.siguiente()) {
            const auto importe = importe_compra(q);
            if (!importe)
                return importe.error();
            const QString tipo = q.texto(2);
            const QString numero = q.texto(3);
            const QString proveedor = q.texto(4);
            // Type, number and supplier together identify a document, as two suppliers may use the
            // same number. Lines of 30 and 20 give one row of 50, with the article of the first
            // line.
            if (documentos.empty() || documentos.back().tipo != tipo || documentos.back().numero != numero ||
                documentos.back().proveedor != proveedor)
                documentos.push_back({tipo, numero, proveedor, q.texto(5), q.fecha(6), q.fecha(7), Decimal()});
            documentos.back().monto += *importe;
        }
        const QString texto_mes = mes.toString(QStringLiteral("MM/yyyy"));
        if (!documentos.empty())
            escribir_celda(h, 1, fila_mes, texto_mes, true, 10, false, false, false, false);
        Decimal total;
        for (const Documento& d : documentos) {
            agregar_fila(h);
            const int r = h.filas();
            escribir_celda(h, 1, r, d.tipo + QLatin1Char(' ') + d.numero, false, 8, false, false, false, false);
            escribir_celda(h, 2, r, fecha_visible(d.emision), false, 8, false, false, false, false);
            escribir_celda(h, 3, r, fecha_visible(d.declaracion), false, 8, false, false, false, false);
            escribir_celda(h, 4, r, d.articulo, false, 8, false, true, false, false);
            formato_celda_numero(h, 5, r, d.monto, false, 8, false, false);
            total += d.monto;
        }
        if (const auto valido = decimal_valido(total); !valido)
            return valido.error();
        // A month whose sum is not above zero gets no total row.
        if (total > Decimal()) {
            agregar_fila(h);
            const int r = h.filas();
            escribir_celda(h, 4, r, QStringLiteral("Total ") + texto_mes, true, 8, false, false, false, false);
            formato_celda_numero(h, 5, r, total, true, 8, false, false);
        }
    }
    bloquear_hoja(h);
    return {};
}
