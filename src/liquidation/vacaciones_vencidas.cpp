/*
 * Turns the overdue periods typed for a worker into blocks of priced lines on the liquidation
 * sheet. The years to pay are settled first, then the worker's working week and the holidays are
 * read, and one pass per year computes the end date, writes the lines and hands their sum to the
 * closing routine. That routine writes only totals and the FAOV row, and relies on the sheet's
 * current row still being the block's last line when it is entered.
 */
#include "liquidation/vacaciones_vencidas.h"

#include "common/formato.h"
#include "engine/calendario.h"
#include "liquidation/hoja_liquidacion.h"

namespace {

using namespace hoja_liq;

// The rest-day names of the enjoyment's end, as the vacation window passes
// them: the first names no weekday ("Sábado"), so only Sundays and holidays
// are passed over in a five- or six-day week.
const QString descanso_sabados = QStringLiteral("Sábados");
const QString descanso_domingo = QStringLiteral("Domingo");

const Decimal tasa_faov = 0.005_d;

}  // namespace

// With 5 years and 2 periods the first year is 5 - 1 = 4, so years 4 and 5 are due. Halves go to
// the even year: 1.5 periods give 4.5, hence 4 and two blocks, but with 4 years they give 3.5,
// hence 4 and a single block. Zero periods start one year past the last, which counts as none.
AniosVencidos anios_vencidos(int anios_servicio, const Decimal& periodos)
{
    const Decimal anios(anios_servicio);
    return {redondear(anios - (periodos - 1), 0, Redondeo::MitadPar).parte_entera(), anios_servicio};
}

Resultado<void> vacaciones_vencidas(Conexion& c, HojaLiquidacion& hoja, const EntradaVacacionesVencidas& e)
{
    const AniosVencidos vencidos = anios_vencidos(e.anios_servicio, e.periodos);
    // Leaving here as a success, ahead of the date check, lets a sheet with no overdue years
    // through without an egress date or any reading.
    if (vencidos.cuantos() == 0)
        return {};
    if (!e.egreso.isValid())
        return Fallo::regla(QStringLiteral("Debe especificar la fecha de egreso"));
    const auto semana = dias_turno(c, e.id_trabajador);
    if (!semana)
        return semana.error();
    const auto feriados = Feriados::leer(c, e.egreso);
    if (!feriados)
        return feriados.error();

    // The daily salary to the cent, as the lines show it: each line is its
    // days times that figure.
    const Decimal diario = centimos(dividir(e.sueldo, 30, Decimal::escala, Redondeo::MitadPar));
    const QString sin_cuenta;
    for (qint64 k = vencidos.primero; k <= vencidos.ultimo; ++k) {
        // Year k earns k - 1 extra days, so year 4 adds 3. The same figure lengthens the enjoyment
        // and prices both additional lines.
        const Decimal adicionales(static_cast<int>(k - 1));
        int ya_contados = 0;
        const QDate fin = fecha_fin_habiles(e.egreso, adicionales, e.dias_vac_ley, Decimal(), *semana, ya_contados,
                                            descanso_sabados, descanso_domingo, *feriados);
        hoja.abrir_bloque(
            inicio_titulo_vencidas() + fecha_visible(e.egreso) + QStringLiteral(" Al ") + fecha_visible(fin),
            tamano_titulo);
        // The last three counts cover the same span as the heading, so they change with the end
        // date computed above.
        const struct {
            QString descripcion;
            Decimal dias;
        } lineas[] = {
            {QStringLiteral("Días de Vacaciones"), e.dias_vac_ley},
            {QStringLiteral("Bono de Vacaciones"), e.dias_bono_ley},
            {QStringLiteral("Días Adicionales de Vacaciones"), adicionales},
            {QStringLiteral("Bono Adicional de Vacaciones"), adicionales},
            {QStringLiteral("Sábados"), Decimal(contar_sabados(e.egreso, fin, *semana))},
            {QStringLiteral("Domingos"), Decimal(contar_domingos(e.egreso, fin))},
            {QStringLiteral("Feriados"), Decimal(contar_feriados(e.egreso, fin, *semana, false, false, *feriados))},
        };
        // Taken after the heading is written and before any line, so that the outline starts at
        // the first counted row.
        const int primera_linea = hoja.fila_actual() + 1;
        Decimal asignaciones;
        for (const auto& l : lineas) {
            // A salary of 1,000.00 gives 33.33 a day, so 15 days come to 499.95 and not 500.00.
            const Decimal total = centimos(diario * l.dias);
            hoja.detalle_reporte(l.descripcion, l.dias, total, true, false, diario, sin_cuenta, marca_calculada,
                                 tipos_salario::diario());
            asignaciones += total;
        }
        // A plain string always fills the optional account, so blocks of the live sheet take the
        // withholding branch.
        totales_vacaciones_vencidas(hoja, primera_linea, asignaciones, faov_vacaciones_vencidas(asignaciones),
                                    e.cuenta_faov);
    }
    return {};
}

Decimal faov_vacaciones_vencidas(const Decimal& asignaciones)
{
    return centimos(asignaciones * tasa_faov);
}

void totales_vacaciones_vencidas(HojaLiquidacion& hoja, int primera_linea, const Decimal& asignaciones,
                                 const Decimal& faov, const std::optional<QString>& cuenta_faov)
{
    const QString sin_cuenta;
    // Must come before the total row is added, while the current row is still the last counted
    // line.
    hoja.contorno_lineas(primera_linea, hoja.fila_actual());
    hoja.detalle_reporte(rotulo_total_asignaciones(), DiasLinea(), asignaciones, false, true, Decimal(), sin_cuenta,
                         marca_informativa);
    // Shown only, the FAOV is still its own amount in cents, and the block's
    // totals are what its rows show.
    const Decimal mostrado = cuenta_faov ? faov : faov_vacaciones_vencidas(asignaciones);
    // For lines totalling 1,000.00, the withheld row reads -5.00 and the informative one 5.00.
    // Without an account the amount passed in is ignored.
    if (cuenta_faov) {
        hoja.detalle_reporte(QStringLiteral("FAOV"), DiasLinea(), -faov, true, false, Decimal(), *cuenta_faov,
                             marca_calculada);
    } else {
        hoja.detalle_reporte(QStringLiteral("FAOV"), DiasLinea(), mostrado, false, false, Decimal(), sin_cuenta,
                             marca_informativa);
    }
    hoja.contorno_lineas(hoja.fila_actual(), hoja.fila_actual());
    hoja.detalle_reporte(rotulo_total_deducciones(), DiasLinea(), cuenta_faov ? -faov : mostrado, false, true,
                         Decimal(), sin_cuenta, marca_informativa);
    // The FAOV subtracted is positive in both cases, so the example closes at 995.00 either way.
    hoja.detalle_reporte(QStringLiteral("Total Vacaciones"), DiasLinea(), asignaciones - mostrado, false, true,
                         Decimal(), sin_cuenta, marca_informativa);
    hoja.anotar_bloque_vencidas();
}
