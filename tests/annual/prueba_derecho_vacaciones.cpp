// The vacation entitlement rule: the five figures of a worker by length of
// service, company settings and the window's options.
#include <gtest/gtest.h>

#include <functional>

#include "annual/derecho_vacaciones.h"
#include "support/resultados.h"

namespace {

struct CasoDerecho {
    const char* nombre;
    std::function<void(EntradaDerecho&, OpcionesDerecho&)> ajuste;
    Decimal dias_ley, bono_ley, dias_adicionales, bono_adicional, dias_disfrute;
};

// L = B = 15, caps 15, a company neither collective nor government.
EntradaDerecho base(int anios, int meses, int dias)
{
    EntradaDerecho e;
    e.servicio = {anios, meses, dias};
    e.anios_calendario = anios;
    e.dias_ley = 15;
    e.bono_ley = 15;
    return e;
}

TEST(DerechoVacaciones, FigurasPorTiempoDeServicioYOpciones)
{
    auto servicio = [](int a, int m, int d) {
        return [a, m, d](EntradaDerecho& e, OpcionesDerecho&) {
            e.servicio = {a, m, d};
        };
    };
    // Four years, three confirmed vacations, V = 0, plus the options.
    auto cuatro_anios = [](std::function<void(OpcionesDerecho&)> opciones) {
        return [opciones](EntradaDerecho& e, OpcionesDerecho& o) {
            e = base(4, 0, 0);
            e.vacaciones_confirmadas = 3;
            opciones(o);
        };
    };
    auto lefp = [](int vacaciones) {
        return [vacaciones](EntradaDerecho& e, OpcionesDerecho&) {
            e = base(5, 0, 0);
            e.lefp = -1;
            e.vacaciones_no_cero = vacaciones;
            e.vacaciones_confirmadas = 20;
        };
    };
    auto solo_adicional = [](int anios, int v) {
        return [anios, v](EntradaDerecho& e, OpcionesDerecho& o) {
            e = base(anios, 0, 0);
            e.dias_disfrutados = v;
            o.solo_dia_adicional = true;
        };
    };
    const CasoDerecho casos[] = {
        // The first year pro-rated by months; a half month by its days over
        // 30, more than 20 days a whole month; enjoyment by whole months.
        {"seis meses y 15 días", servicio(0, 6, 15), 7.5_d, 7.5_d, 0_d, 1_d, 7.5_d},
        {"seis meses y 16 días", servicio(0, 6, 16), 8.17_d, 8.17_d, 0_d, 1_d, 7.5_d},
        {"seis meses y 21 días", servicio(0, 6, 21), 8.75_d, 8.75_d, 0_d, 1_d, 7.5_d},
        {"NO prorratear",
         [](EntradaDerecho& e, OpcionesDerecho& o) {
             e = base(0, 8, 3);
             o.no_prorratear = true;
         },
         15_d, 15_d, 0_d, 1_d, 15_d},
        {"cuatro años, tres vacaciones", cuatro_anios([](OpcionesDerecho&) {}), 15_d, 15_d, 3_d, 4_d, 15_d},
        {"bono desde el 2do año", cuatro_anios([](OpcionesDerecho& o) { o.bono_segundo_anio = true; }), 15_d, 15_d, 3_d,
         3_d, 15_d},
        {"días a la fecha", cuatro_anios([](OpcionesDerecho& o) { o.dias_a_la_fecha = true; }), 15_d, 15_d, 4_d, 4_d,
         15_d},
        {"bono a la fecha", cuatro_anios([](OpcionesDerecho& o) { o.bono_a_la_fecha = true; }), 15_d, 15_d, 3_d, 4_d,
         15_d},
        {"bono a la fecha, anticipadas", cuatro_anios([](OpcionesDerecho& o) {
             o.bono_a_la_fecha = true;
             o.anticipadas = true;
         }),
         15_d, 15_d, 3_d, 5_d, 15_d},
        {"días del 2do año a la fecha, menos V",
         [](EntradaDerecho& e, OpcionesDerecho& o) {
             e = base(4, 0, 0);
             e.dias_disfrutados = 1;
             o.dias_a_la_fecha = true;
             o.dia_segundo_anio = true;
             o.anticipadas = true;
         },
         // 4 - 1 = 3, then 3 - 1 - 1 + 1.
         15_d, 15_d, 2_d, 1_d, 15_d},
        // An additional bonus of 18 stops at 15, and at a lower cap.
        {"bono de 18",
         [](EntradaDerecho& e, OpcionesDerecho&) {
             e = base(18, 0, 0);
             e.vacaciones_confirmadas = 17;
         },
         15_d, 15_d, 15_d, 15_d, 15_d},
        {"bono de 18, tope 10",
         [](EntradaDerecho& e, OpcionesDerecho&) {
             e = base(18, 0, 0);
             e.vacaciones_confirmadas = 17;
             e.tope_bono = 10;
         },
         15_d, 15_d, 15_d, 10_d, 15_d},
        // The public-employee table by the vacations had; no additional bonus.
        {"LEFP 5", lefp(5), 15_d, 15_d, 0_d, 0_d, 15_d},
        {"LEFP 6", lefp(6), 15_d, 15_d, 3_d, 0_d, 15_d},
        {"LEFP 10", lefp(10), 15_d, 15_d, 3_d, 0_d, 15_d},
        {"LEFP 11", lefp(11), 15_d, 15_d, 6_d, 0_d, 15_d},
        {"LEFP 15", lefp(15), 15_d, 15_d, 6_d, 0_d, 15_d},
        {"LEFP 16", lefp(16), 15_d, 15_d, 9_d, 0_d, 15_d},
        {"LEFP en el gobierno, primer año",
         [](EntradaDerecho& e, OpcionesDerecho&) {
             e = base(0, 3, 0);
             e.lefp = -1;
             e.gobierno = true;
         },
         15_d, 3.75_d, 0_d, 0_d, 3.75_d},
        // Only the additional days: calendar years less 2 less V.
        {"solo día adicional, 2015 a 2024", solo_adicional(9, 0), 0_d, 15_d, 7_d, 0_d, 0_d},
        {"solo día adicional, 2023 a 2024", solo_adicional(1, 0), 0_d, 15_d, 0_d, 0_d, 0_d},
        {"solo día adicional, 2000 a 2024, V 2", solo_adicional(24, 2), 0_d, 15_d, 13_d, 0_d, 0_d},
        // A collective company: years of service, no pro-rating.
        {"colectivo, 20 años, tope 30",
         [](EntradaDerecho& e, OpcionesDerecho&) {
             e = base(20, 0, 0);
             e.colectivo = true;
             e.tope_dias = 30;
         },
         15_d, 15_d, 20_d, 15_d, 15_d},
        {"colectivo, primer año",
         [](EntradaDerecho& e, OpcionesDerecho&) {
             e = base(0, 5, 0);
             e.colectivo = true;
         },
         15_d, 15_d, 0_d, 0_d, 6.25_d},
    };
    for (const CasoDerecho& k : casos) {
        SCOPED_TRACE(k.nombre);
        EntradaDerecho e = base(0, 0, 0);
        OpcionesDerecho o;
        k.ajuste(e, o);
        const DerechoVacaciones r = derecho_vacaciones(e, o);
        EXPECT_EQ(r.dias_ley, k.dias_ley);
        EXPECT_EQ(r.bono_ley, k.bono_ley);
        EXPECT_EQ(r.dias_adicionales, k.dias_adicionales);
        EXPECT_EQ(r.bono_adicional, k.bono_adicional);
        EXPECT_EQ(r.dias_disfrute, k.dias_disfrute);
    }
}

// The pro-rated figures come to two decimals, a half cent to the even one.
TEST(DerechoVacaciones, RedondeoADosDecimales)
{
    EntradaDerecho e = base(0, 7, 0);
    e.dias_ley = 1;
    e.bono_ley = 3;  // 3 * 7 / 12 = 1.75
    OpcionesDerecho o;
    o.bono_a_la_fecha = true;
    const DerechoVacaciones r = derecho_vacaciones(e, o);
    EXPECT_EQ(r.dias_ley, 0.58_d);
    EXPECT_EQ(r.bono_ley, 1.75_d);
    EXPECT_EQ(r.bono_adicional, 0.58_d);
    // 0.125 of a day (1.5 additional days over 12) ties: to the even cent.
    e = base(0, 1, 0);
    e.vacaciones_confirmadas = 1;
    e.dias_disfrutados = -0.5_d;
    EXPECT_EQ(derecho_vacaciones(e, {}).dias_adicionales, 0.12_d);
}

}  // namespace
