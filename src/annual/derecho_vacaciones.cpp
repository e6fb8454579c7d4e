/*
 * Works out the vacation and bonus days a worker is owed. cargar_empresa_vac fills the company's
 * settings from a row of empresa, tiempo_servicio turns two dates into years, months and days, and
 * derecho_vacaciones combines such inputs without touching the database. The rule keeps
 * overwriting the fields of one result, so its blocks cannot be reordered freely: limits,
 * pro-rating and the LEFP overrides act on what the earlier blocks left.
 */
#include "annual/derecho_vacaciones.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/formato.h"
#include "engine/antiguedad.h"
#include "engine/lectura.h"
#include "engine/vacaciones_prestamos.h"

Resultado<void> cargar_empresa_vac(Conexion& c, EmpresaVacaciones& e)
{
    // Set before the query, so that a second load into the same struct does not keep an old cap
    // when the column is NULL, the row is missing or the statement fails.
    e.tope_dias = 15;
    e.tope_bono = 15;
    Consulta q(c, QStringLiteral("select emp_dias_vac_ley_tope,emp_bono_vac_ley_tope,emp_dias_vac_ley,"
                                 "emp_bono_vac_ley,emp_cont_1,emp_cont_2 from empresa"));
    if (!q.ejecutar())
        return q.fallo();
    if (!q.siguiente())
        return {};
    for (auto [i, tope] : {std::pair{0, &e.tope_dias}, std::pair{1, &e.tope_bono}}) {
        if (q.es_nulo(i))
            continue;
        const auto v = leer_decimal(q, i);
        if (!v)
            return v.error();
        *tope = *v;
    }
    // Each value with what it is and its box on the company window's
    // "Vacaciones" tab; the legal days are not 0.
    static const CampoEmpresa contrato_1{"los días del contrato colectivo 1", "Contrato Colectivo 1:", "Vacaciones"};
    static const CampoEmpresa contrato_2{"los días del contrato colectivo 2", "Contrato Colectivo 2:", "Vacaciones"};
    // The order must follow columns 2 to 5 of the select, because the loop below numbers the
    // columns as it goes.
    const struct {
        Decimal* destino;
        const CampoEmpresa* campo;
        bool de_ley;
    } valores[] = {
        {&e.dias_ley, &campo_dias_ley, true},
        {&e.bono_ley, &campo_bono_ley, true},
        {&e.contrato_1, &contrato_1, false},
        {&e.contrato_2, &contrato_2, false},
    };
    std::vector<const CampoEmpresa*> faltan;
    int i = 2;
    for (const auto& v : valores) {
        const int columna = i++;
        if (v.de_ley) {
            // Two levels of answer: a failed read ends the load, while an empty value inside a
            // good read joins the missing ones and the loop goes on.
            const auto leido = dia_ley(q, columna, *v.campo);
            if (!leido)
                return leido.error();
            if (*leido)
                *v.destino = **leido;
            else
                faltan.push_back(v.campo);
            continue;
        }
        if (q.es_nulo(columna)) {
            faltan.push_back(v.campo);
            continue;
        }
        const auto leido = leer_decimal(q, columna);
        if (!leido)
            return leido.error();
        *v.destino = *leido;
    }
    // By now the values that were present are already in `e`, so a caller may treat this error as
    // a warning and still use them.
    if (!faltan.empty())
        return faltan_en_empresa(faltan);
    return {};
}

TiempoServicio tiempo_servicio(const QDate& ingreso, const QDate& hasta)
{
    return {antiguedad_anios(ingreso, hasta), antiguedad_meses(ingreso, hasta), antiguedad_dias(ingreso, hasta)};
}

namespace {

Decimal uno_si(bool b)
{
    return Decimal(b ? 1 : 0);
}

Decimal dos_decimales(const Decimal& v)
{
    return redondear(v, 2, Redondeo::MitadPar);
}

// The additional days of the public-employee (LEFP) table by the
// vacations already had.
Decimal adicionales_lefp(int vacaciones)
{
    // The upper end of a band belongs to it: 5 vacations give 0, 6 give 3, 10 still 3, 11 give 6
    // and 16 give 9.
    if (vacaciones <= 5)
        return 0;
    if (vacaciones <= 10)
        return 3;
    if (vacaciones <= 15)
        return 6;
    return 9;
}

}  // namespace

DerechoVacaciones derecho_vacaciones(const EntradaDerecho& e, const OpcionesDerecho& o)
{
    const int anios = e.servicio.anios;
    const int meses = e.servicio.meses;
    const int dias = e.servicio.dias;
    const Decimal v = e.dias_disfrutados;
    const int verdadero = Dialecto().valor_verdadero;
    DerechoVacaciones r;

    r.dias_ley = e.dias_ley;
    r.bono_ley = e.bono_ley;
    // In the first year only whole months count here, unrounded to two decimals: 15 legal days and
    // 7 months give 15 * 7 / 12 = 8.75.
    r.dias_disfrute = anios == 0 ? dividir(e.dias_ley * Decimal(meses), 12, Decimal::escala) : e.dias_ley;

    auto adicionales_a_la_fecha = [&] {
        if (o.dias_a_la_fecha)
            r.dias_adicionales = anios >= 1 ? Decimal(anios) - v : Decimal();
    };
    // This branch leaves the additional bonus at its initial value and skips the "a la fecha"
    // options. A value of lefp that is neither 0 nor the true value takes one of the branches
    // below.
    if (e.lefp == verdadero) {
        r.dias_adicionales = adicionales_lefp(e.vacaciones_no_cero);
    } else if (e.colectivo) {
        r.dias_adicionales = anios;
        r.bono_adicional = anios;
        adicionales_a_la_fecha();
    } else {
        const int c = e.vacaciones_confirmadas;
        // With 3 confirmed vacations and 1 day enjoyed this gives 2 additional days and a bonus of
        // 4, or 3 with bono_segundo_anio.
        r.dias_adicionales = Decimal(c) - v;
        r.bono_adicional = Decimal(c + 1) - uno_si(o.bono_segundo_anio);
        adicionales_a_la_fecha();
        if (o.bono_a_la_fecha) {
            if (anios >= 1)
                r.bono_adicional = Decimal(anios) + uno_si(o.anticipadas);
            else if (meses >= 1 && o.no_prorratear)
                r.bono_adicional = uno_si(o.anticipadas);
            else
                r.bono_adicional = dividir(Decimal(meses), 12, Decimal::escala);
        }
    }

    if (o.dia_segundo_anio && o.dias_a_la_fecha) {
        if (r.dias_adicionales > 0)
            r.dias_adicionales = r.dias_adicionales - 1 - v;
        r.dias_adicionales += uno_si(o.anticipadas);
    }
    // With 6 months of service the pro-rated 0.5 becomes -0.5 here when anticipadas is off; the
    // floor at 0 further down catches it.
    if (o.bono_segundo_anio && o.bono_a_la_fecha)
        r.bono_adicional = r.bono_adicional - 1 + uno_si(o.anticipadas);

    if (!o.solo_dia_adicional && r.bono_adicional > 15)
        r.bono_adicional = 15;
    if (o.no_prorratear)
        r.dias_disfrute = 15;
    // Runs after the no_prorratear step, so the enjoyment ends at 0 even with both options on. For
    // 10 calendar years and 1 day enjoyed the additional days are 10 - 2 - 1 = 7.
    if (o.solo_dia_adicional) {
        r.dias_ley = 0;
        r.bono_ley = e.bono_ley;
        r.bono_adicional = 0;
        r.dias_disfrute = 0;
        r.dias_adicionales = Decimal(e.anios_calendario - 2) - v;
        if (r.dias_adicionales <= 0)
            r.dias_adicionales = 0;
        else if (r.dias_adicionales > 15)
            r.dias_adicionales = Decimal(15) - v;
    }
    if (r.bono_adicional < 0)
        r.bono_adicional = 0;

    if (!o.no_prorratear && !e.colectivo) {
        if (anios == 0) {
            // The months served in thirtieths: up to 15 days leave the
            // month out, 16 to 20 count by the day, more make it whole.
            const int treintavos = 30 * meses + (dias <= 15 ? 0 : dias <= 20 ? dias : 30);
            // A year is 360 thirtieths. With 15 legal days, 7 months and 18 days make 228 and give
            // 9.5; 7 months and 15 days make 210 and give 8.75; 7 months and 22 days make 240 and
            // give 10.
            r.dias_ley = dividir(r.dias_ley * Decimal(treintavos), 360, 2, Redondeo::MitadPar);
            r.bono_ley = dividir(r.bono_ley * Decimal(treintavos), 360, 2, Redondeo::MitadPar);
            r.dias_adicionales = dividir(r.dias_adicionales, 12, 2, Redondeo::MitadPar);
        } else {
            r.dias_ley = dos_decimales(r.dias_ley);
            r.bono_ley = dos_decimales(r.bono_ley);
            r.dias_adicionales = dos_decimales(r.dias_adicionales);
        }
    }
    if (e.lefp != 0)
        r.bono_adicional = 0;
    else if (!e.colectivo)
        r.bono_adicional = dos_decimales(r.bono_adicional);

    if (r.dias_adicionales > e.tope_dias)
        r.dias_adicionales = e.tope_dias;
    if (r.bono_adicional > e.tope_bono)
        r.bono_adicional = e.tope_bono;
    // Has to stay last: it replaces whatever the pro-rating or solo_dia_adicional made of the
    // legal days, also in the first year.
    if (e.gobierno && e.lefp != 0)
        r.dias_ley = 15;
    return r;
}
