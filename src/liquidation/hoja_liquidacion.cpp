/*
 * Draws the liquidation sheet from top to bottom: each drawing method appends rows to the end of
 * the grid and writes in the last one, so the order of the calls is the order on paper. Detail
 * lines marked to count also feed two running results, the total of the assignments and the
 * payment lines, while informative lines only show. The closing net reads the payment lines back
 * to explain a net of zero or below, so it belongs after them. Two readers at the end fetch an
 * accounting account and a payroll date from the database, and pass on a failed statement instead
 * of a default.
 */
#include "liquidation/hoja_liquidacion.h"

#include <QColor>
#include <QFont>
#include <algorithm>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/fechas.h"
#include "common/formato.h"
#include "engine/busquedas.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"

namespace {

using namespace hoja_liq;

constexpr int columnas_hoja = 11;
// Last column that the title bands, the shading of the column titles and the debt text reach.
constexpr int col_ultima_cubierta = 8;

const QColor azul_claro(141, 179, 226);

// Days as a box holds them: a profit-sharing rate shows its five places,
// whole days their two.
const QString formato_dias = QStringLiteral("#,##0.00###");

const QString titulo_tipo_salario = QStringLiteral("Tipo de Salario");

}  // namespace

HojaLiquidacion::HojaLiquidacion(Hoja& hoja, QVariant centro_costo)
    : hoja_(hoja), centro_costo_(std::move(centro_costo))
{
    // The grid is only ever widened: one that already has more columns keeps them.
    if (hoja_.columnas() < columnas_hoja)
        hoja_.poner_columnas(columnas_hoja);
    // The account, the mark and the settled run are the sheet's own: neither
    // shows nor prints beside the days, salary and total.
    hoja_.ocultar_columna(col_cuenta);
    hoja_.ocultar_columna(col_marca);
    hoja_.ocultar_columna(col_nomina);
    // The salary's name whole, its widest ("Salario Diario de 12/2025")
    // and the column's title alike: a width in pixels.
    const QFont negrita = [this] {
        QFont f = hoja_.fuente();
        f.setBold(true);
        return f;
    }();
    // December gives the sample date a two-digit month, so the measured text is as long as any
    // month makes it. The 8 is spare room beside the letters.
    const double ancho = std::max(Hoja::ancho_texto(tipos_salario::diario_de(QDate(2000, 12, 1)), hoja_.fuente()),
                                  Hoja::ancho_texto(titulo_tipo_salario, negrita)) +
                         8;
    // A column that is already wider is left as it is.
    if (hoja_.ancho_columna(col_tipo_salario) < ancho)
        hoja_.poner_ancho_columna(col_tipo_salario, ancho);
}

// Rows count from 1, so the number of rows is also the number of the last one. Methods that
// complete a line just drawn rely on this.
int HojaLiquidacion::fila_actual() const
{
    return hoja_.filas();
}

// Returns the last of the new rows, the one callers write in; the others stay blank as spacing.
// With 10 rows, asking for 2 returns 12 and leaves row 11 empty.
int HojaLiquidacion::agregar_filas(int n)
{
    hoja_.poner_filas(hoja_.filas() + n);
    return hoja_.filas();
}

void HojaLiquidacion::encabezado_reporte(const QString& titulo, int tamano)
{
    const int f = agregar_filas(2);
    hoja_.celda(col_titulo, f).texto(titulo).negrita().alinear(AlineacionH::Izquierda).tamano(tamano);
    hoja_.bloque(col_titulo, f, col_ultima_cubierta, f).unir().contorno(azul_claro).fondo(azul_claro);
    // A title larger than the rows keeps its accents ("CÁLCULOS"): the row
    // is as tall as its letters.
    if (const double alto = hoja_.alto_necesario(f); alto > hoja_.alto_fila(f))
        hoja_.poner_alto_fila(f, alto);
}

// The merged range includes both ends, hence the minus one: 2 columns from column 3 cover 3 and 4.
// The text goes in the last of the `filas` rows added.
void HojaLiquidacion::sub_titulo_reporte(const QString& texto, int columna, int columnas, int filas)
{
    const int f = agregar_filas(filas);
    hoja_.celda(columna, f).texto(texto).negrita();
    hoja_.bloque(columna, f, columna + columnas - 1, f).unir();
}

void HojaLiquidacion::detalle_titulo_reporte(const QString& concepto, const QString& dias, const QString& total,
                                             const QString& salario, const QString& tipo_salario)
{
    const int f = agregar_filas(2);
    hoja_.celda(col_descripcion, f).texto(concepto).negrita();
    hoja_.bloque(col_descripcion, f, col_descripcion + 1, f).unir();
    hoja_.celda(col_dias, f).texto(dias);
    hoja_.celda(col_salario, f).texto(salario);
    hoja_.celda(col_total, f).texto(total);
    hoja_.bloque(col_dias, f, col_total, f).negrita().alinear(AlineacionH::Derecha);
    hoja_.celda(col_tipo_salario, f).texto(tipo_salario).negrita();
    hoja_.bloque(col_titulo, f, col_ultima_cubierta, f).fondo(color_luz_3d());
}

// Draws one line and, with `contar`, adds it to the running total and the payment lines. `dias`
// may hold a number, a text or nothing, and nothing leaves the cell blank. `negrita` governs the
// figures only, as the description is bold in every case.
void HojaLiquidacion::detalle_reporte(const QString& descripcion, const DiasLinea& dias, const Decimal& total,
                                      bool contar, bool negrita, const Decimal& salario, const QString& cuenta,
                                      int marca, const QString& tipo_salario)
{
    const int f = agregar_filas(1);
    hoja_.celda(col_descripcion, f).texto(descripcion).negrita();
    hoja_.bloque(col_descripcion, f, col_descripcion + 2, f).unir();
    if (const auto* numero = std::get_if<Decimal>(&dias))
        hoja_.celda(col_dias, f).formato(formato_dias).numero(*numero).negrita(negrita);
    else if (const auto* texto = std::get_if<QString>(&dias))
        hoja_.celda(col_dias, f).texto(*texto);
    // A salary of 0 leaves both the salary and its name blank, which keeps the name's cell free
    // for the reason motivo_cero() writes there.
    if (salario > 0) {
        hoja_.celda(col_salario, f).numero(salario).negrita(negrita);
        if (!tipo_salario.isEmpty())
            hoja_.celda(col_tipo_salario, f).texto(tipo_salario);
    }
    // Rounded before it is shown and added, so the total equals the sum of the printed lines: two
    // lines of 10.005 print 10.01 each and add 20.02, not 20.01.
    const Decimal monto = centimos(total);
    hoja_.celda(col_total, f).numero(monto).negrita(negrita);
    hoja_.celda(col_cuenta, f).texto(cuenta);
    hoja_.celda(col_marca, f).valor(marca);
    if (contar) {
        total_asignaciones_ += monto;
        // A line of 0.00 is still drawn, but gives no payment line.
        if (!monto.es_cero())
            agregar_linea_pago(cuenta, descripcion, monto);
    }
}

void HojaLiquidacion::encabezado_liquidacion(const EncabezadoHojaLiquidacion& e, int tamano)
{
    constexpr int col_cargo = 5;
    encabezado_reporte(e.nombre, tamano);
    // Taken after the title, so the outline drawn at the end encloses the captions and leaves the
    // title out.
    const int primera = fila_actual() + 1;
    // Adds one row with its caption and returns that row, where the caller then places the value.
    // Each call moves the sheet on, so the value must be written using the row just returned.
    auto caption = [&](const QString& texto, int columnas = 2) {
        sub_titulo_reporte(texto, col_descripcion, columnas, 1);
        return fila_actual();
    };
    int f = caption(QStringLiteral("Fecha de Ingreso"));
    hoja_.celda(col_total, f).texto(fecha_visible(e.ingreso)).alinear(AlineacionH::Derecha);
    f = caption(QStringLiteral("Fecha de Egreso"));
    hoja_.celda(col_total, f).texto(fecha_visible(e.egreso)).alinear(AlineacionH::Derecha);
    f = caption(QStringLiteral("Antiguedad ") + texto_antiguedad(e.ingreso, e.egreso), 3);
    hoja_.celda(col_cargo, f).texto(QStringLiteral("Cargo")).negrita().alinear(AlineacionH::Izquierda);
    hoja_.celda(col_salario, f).texto(e.cargo).negrita().alinear(AlineacionH::Izquierda);
    f = caption(QStringLiteral("Días Acreditados"));
    hoja_.celda(col_total, f).numero(e.dias_acreditados);
    f = caption(QStringLiteral("Sueldo Mensual"));
    hoja_.celda(col_total, f).numero(e.sueldo);
    f = caption(QStringLiteral("Salario Diario"));
    hoja_.celda(col_total, f).numero(e.diario);
    f = caption(QStringLiteral("Salario Integral"));
    // Without an integral salary the row is collapsed to no height instead of being skipped; the 0
    // written in it below does not show.
    if (!e.integral)
        hoja_.poner_alto_fila(f, 0);
    hoja_.celda(col_total, f).numero(e.integral.value_or(Decimal()));
    f = caption(QStringLiteral("Motivo"));
    hoja_.bloque(col_salario, f, col_total, f).unir();
    hoja_.celda(col_salario, f).texto(e.motivo).alinear(AlineacionH::Derecha);
    contorno_lineas(primera, f);
}

// `dias` and `monto` come in as the Literal A and B figures and go out as the ones to pay. Both
// lines are drawn uncounted, so the comparison adds nothing to the total or to the payment lines;
// the caller has to count the result itself.
void HojaLiquidacion::comparativo_art142(Decimal& dias, Decimal& monto, int dias_lc, const Decimal& salario_lc,
                                         const Decimal& monto_lc, const QString& tipo_lc, const QString& cuenta,
                                         int tamano)
{
    abrir_comparativo(tamano);
    // The salary here is an average, the amount over its days: 12,000 for 60 days shows 200 a day.
    detalle_reporte(QStringLiteral("GARANTIA DE PRESTACIONES SOCIALES ART. 142 LITERAL ''A Y B'' "), dias, monto, false,
                    false, salario_por_dia(monto, dias), cuenta, marca_informativa, tipos_salario::promedio_libro());
    // A figure at 0,00 says why, in place of its salary's name.
    if (centimos(monto).es_cero())
        motivo_cero(dias.es_cero() ? QStringLiteral("Sin días de prestaciones acreditados")
                                   : QStringLiteral("Garantía en 0,00 en el libro"));
    detalle_reporte(QStringLiteral("GARANTIA DE PRESTACIONES SOCIALES ART. 142 LITERAL ''C''"), Decimal(dias_lc),
                    monto_lc, false, false, salario_lc, cuenta, marca_informativa, tipo_lc);
    if (centimos(monto_lc).es_cero())
        motivo_cero(dias_lc == 0 ? QStringLiteral("Menos de seis meses de servicio")
                                 : QStringLiteral("Sin salario integral conocido"));
    nota_art142(monto, monto_lc);
    // The caller's figures change only now, once both lines are drawn, because the first line
    // shows them as they came in. Literal C must be strictly greater: at 9,000 against 9,000 the
    // days and amount of A and B stay.
    if (monto_lc > monto) {
        dias = Decimal(dias_lc);
        monto = monto_lc;
    }
}

// Adds a row that tells the reader which side is paid, comparing the amounts in cents as the two
// lines above print them. A tie is worded in favour of A and B.
void HojaLiquidacion::nota_art142(const Decimal& monto_ab, const Decimal& monto_lc)
{
    const int f = agregar_filas(1);
    const QString texto = centimos(monto_lc) > centimos(monto_ab)
                              ? QStringLiteral("Se paga como Literal D el Literal ''C'', el mayor de los dos")
                              : QStringLiteral(
                                    "Se paga como Literal D la garantía de los Literales ''A y B'', que el "
                                    "Literal ''C'' no supera");
    hoja_.celda(col_descripcion, f).texto(texto).negrita();
    hoja_.bloque(col_descripcion, f, col_total, f).unir();
}

void HojaLiquidacion::abrir_comparativo(int tamano)
{
    abrir_bloque(titulo_comparativo(), tamano);
}

void HojaLiquidacion::abrir_bloque(const QString& titulo, int tamano)
{
    encabezado_reporte(titulo, tamano);
    detalle_titulo_reporte(QStringLiteral("Concepto"), QStringLiteral("Días"), QStringLiteral("Total"),
                           QStringLiteral("Sueldo"), titulo_tipo_salario);
}

// The outline is drawn before the total line is added, so that line falls below it. `primera` is
// the block's first detail row. The total is not counted, since it sums lines that count for
// themselves where they are drawn.
void HojaLiquidacion::cerrar_bloque(int primera, const QString& rotulo, const Decimal& total)
{
    contorno_lineas(primera, fila_actual());
    detalle_reporte(rotulo, DiasLinea(), total, false, true, Decimal(), QString(), marca_informativa);
}

// Halves move away from zero on both sides, so a deduction rounds like a payment of the same size:
// 2.345 gives 2.35 and -2.345 gives -2.35.
Decimal centimos(const Decimal& monto)
{
    return redondear(monto, 2, Redondeo::MitadLejosDeCero);
}

// Keeps the full decimal scale and leaves rounding to cents to others. Days of 0 or below give 0,
// which avoids the division and makes detalle_reporte() leave the salary blank.
Decimal salario_por_dia(const Decimal& monto, const Decimal& dias)
{
    return dias > 0 ? dividir(monto, dias, Decimal::escala, Redondeo::MitadPar) : Decimal();
}

Decimal salario_otra_linea(const LineaLiquidacion& l)
{
    return salario_por_dia(l.monto, l.dias);
}

// Shows the sum of the overdue-vacation blocks as an informative line, since their amounts are
// already in the running total. It must run before any other assignment is counted, or that amount
// would appear here as well. Without blocks nothing is drawn.
void HojaLiquidacion::linea_vacaciones_vencidas()
{
    // What the blocks counted is all the assignments hold before their own
    // block: the comparison and the header count nothing.
    if (bloques_vencidas_ > 0)
        detalle_reporte(texto_linea_vencidas(), DiasLinea(), total_asignaciones_, false, false, Decimal(), QString(),
                        marca_informativa);
}

// Writes in the last row of the sheet, so it must follow the line it explains before another row
// is added. It replaces any salary name already there.
void HojaLiquidacion::motivo_cero(const QString& motivo)
{
    hoja_.celda(col_tipo_salario, fila_actual()).texto(motivo);
}

// Call it once the payment lines are complete, because the explanation is worked out from them.
// The same text that is drawn under the net is returned to the caller, empty when the net is
// positive.
QString HojaLiquidacion::neto_a_pagar(const Decimal& neto, int tamano)
{
    encabezado_reporte(QStringLiteral("TOTAL NETO A PAGAR Bs. ") + formatear_monto(neto), tamano);
    const QString adeudo = adeudo_liquidacion(neto, lineas_pago_);
    if (!adeudo.isEmpty()) {
        const int f = agregar_filas(1);
        hoja_.celda(col_titulo, f).texto(adeudo).negrita().alinear(AlineacionH::Izquierda);
        hoja_.bloque(col_titulo, f, col_ultima_cubierta, f).unir();
    }
    return adeudo;
}

// The amount owed comes from `neto` and the cause from `lineas`, so both must describe the same
// settlement. Payments of 1,000 and a loan line of -1,500 with a net of -500 give a debt of 500
// caused by the loans.
QString adeudo_liquidacion(const Decimal& neto, const std::vector<LineaPago>& lineas)
{
    // Judged and named in cents, as the net shows and the payment pays: a
    // net that rounds to 0,00 is 0,00.
    const Decimal neto_centimos = centimos(neto);
    if (neto_centimos.signo() > 0)
        return QString();
    Decimal pagado;
    Decimal deducido;
    Decimal prestamos;
    Decimal anticipos;
    for (const LineaPago& l : lineas) {
        const Decimal monto = centimos(l.monto);
        if (monto > 0) {
            pagado += monto;
            continue;
        }
        // Deductions arrive as negative amounts; subtracting them builds positive sums that can be
        // compared with what is paid.
        deducido -= monto;
        // Loans are recognised by their exact description and advances by how theirs begins, so
        // rewording either line where it is created changes the cause named here.
        if (l.descripcion == descripcion_prestamos())
            prestamos -= monto;
        else if (l.descripcion.startsWith(QLatin1String("Anticipo de Prestaciones")))
            anticipos -= monto;
    }
    if (neto_centimos.es_cero() && pagado.es_cero() && deducido.es_cero())
        return QStringLiteral("El neto de la liquidación es 0,00: no hay nada que pagarle ni que descontarle");
    // The first cause that covers the payments by itself wins, loans before advances, then both
    // together, then deductions in general. With 1,000 paid, loans of 600 and advances of 500 name
    // both; with advances of 300 the sum is 900 and the general wording is used. The checks
    // against zero matter when nothing is paid, as a loan sum of 0 would otherwise pass for the
    // cause.
    const QString causa = !prestamos.es_cero() && prestamos >= pagado   ? QStringLiteral("los préstamos")
                          : !anticipos.es_cero() && anticipos >= pagado ? QStringLiteral("los anticipos")
                          : !prestamos.es_cero() && !anticipos.es_cero() && prestamos + anticipos >= pagado
                              ? QStringLiteral("los préstamos y anticipos")
                              : QStringLiteral("las deducciones");
    if (neto_centimos.es_cero())
        return QStringLiteral("El neto de la liquidación es 0,00: ") + causa +
               QStringLiteral(" igualan lo que se le paga");
    return QStringLiteral("El trabajador adeuda ") + formatear_monto(neto_centimos.absoluto()) + QStringLiteral(": ") +
           causa + QStringLiteral(" superan lo que se le paga");
}

// Every line carries the cost centre given to the constructor.
void HojaLiquidacion::agregar_linea_pago(const QString& cuenta, const QString& descripcion, const Decimal& monto)
{
    lineas_pago_.push_back({cuenta, descripcion, monto, QString(), centro_costo_});
}

void HojaLiquidacion::contorno_lineas(int fila1, int fila2)
{
    hoja_.bloque(col_descripcion, fila1, col_total, fila2).contorno(azul_claro);
}

// Finds the account for a line of kind `tipo`, 1 to 8. When the company has a concept set for that
// kind, the worker's account for the concept is used; otherwise the company's own account column.
// A kind out of range, or no company row, asks for the worker's account with concept 0.
Resultado<QString> CuentaCbleLiq(Conexion& c, int id_trabajador, int tipo)
{
    struct Columnas {
        const char* concepto;
        const char* cuenta;
    };
    // Ordered by `tipo`, starting at 1: kind 2 reads id_bva and cc_bva. The last four have no
    // concept column, so a literal null is selected in its place and their account comes straight
    // from the company. The names are joined into the statement, so they must remain constants of
    // this table.
    static const Columnas por_tipo[] = {
        {"id_vac", "cc_vac"}, {"id_bva", "cc_bva"}, {"id_uti", "cc_uti"}, {"id_ctt", "cc_tic"},
        {nullptr, "cc_sso"},  {nullptr, "cc_spf"},  {nullptr, "cc_fao"},  {nullptr, "cc_inc"},
    };
    if (tipo < 1 || tipo > 8)
        return cuenta_adicional_trabajador(c, 0, id_trabajador);
    const Columnas& columnas = por_tipo[tipo - 1];
    Consulta q(c,
               QStringLiteral("select %1,%2 from empresa")
                   .arg(QLatin1String(columnas.concepto ? columnas.concepto : "null"), QLatin1String(columnas.cuenta)));
    if (!q.ejecutar())
        return q.fallo();
    if (!q.siguiente())
        return cuenta_adicional_trabajador(c, 0, id_trabajador);
    if (!q.es_nulo(0))
        return cuenta_adicional_trabajador(c, static_cast<int>(q.entero(0)), id_trabajador);
    return q.texto(1);
}

// End date of the worker's latest payroll among the processes whose four flags are all 0. Without
// one the answer is `hoy`, so the caller cannot tell that case from a payroll ending today. `hoy`
// is not an upper limit: a later end date is returned as it is.
Resultado<QDate> ultima_nomina_trabajador(Conexion& c, int id_trabajador, const QDate& hoy)
{
    Consulta q(c, QStringLiteral("select max(fecha_fin) from trab_nomina where id_trabajador=? "
                                 "and id_proceso in (select id_tipo_nomina from trab_tipo_nomina "
                                 "where prestamo=0 and utilidad=0 and tickets=0 and prestacion=0)"));
    if (!q.ejecutar({id_trabajador}))
        return q.fallo();
    // max() yields a row even when nothing matches, with a null in it, so the null has to be
    // checked besides the row.
    if (q.siguiente() && !q.es_nulo(0)) {
        const QDate fecha = q.fecha(0);
        if (fecha.isValid())
            return fecha;
    }
    return hoy;
}
