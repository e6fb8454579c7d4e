// The overdue-vacation blocks of the live liquidation sheet.
#include <QDateTime>

#include "engine/apoyo_motor.h"
#include "hoja/hoja.h"
#include "liquidation/hoja_liquidacion.h"
#include "liquidation/vacaciones_vencidas.h"

namespace {

// One written line of a block, as the sheet shows it.
struct LineaVencida {
    QString descripcion, dias, salario, total, cuenta;
    int marca;
    bool operator==(const LineaVencida&) const = default;
};

LineaVencida linea_vencida(const Hoja& h, int f)
{
    return {h.texto(2, f), h.texto(5, f), h.texto(6, f), h.texto(7, f), h.texto(9, f), h.valor(10, f).toInt()};
}

// The rows of the sheet whose column 1 holds a block heading.
std::vector<int> filas_encabezado(const Hoja& h)
{
    std::vector<int> r;
    for (int f = 1; f <= h.filas(); ++f)
        if (h.texto(1, f).startsWith(QStringLiteral("VACACIONES VENCIDAS ")))
            r.push_back(f);
    return r;
}

class VacacionesVencidas : public PruebaMotor {
protected:
    void preparar() override
    {
        llaves(false);
        trabajador(7);
        sql("update trabajador set tipoturno=3 where id_trabajador=7");
    }
    // The worker's shift works that many days a week (Monday on).
    void turno(int dias)
    {
        sql("delete from trab_turno_renglon where id_turno=3");
        for (int d = 2; d < 2 + dias; ++d)
            sql("insert into trab_turno_renglon (id_turno, id_dia) values (3, ?)", {d});
    }
    void feriado(const QDate& d)
    {
        sql("insert into trab_dia_feriado (dia_feriado) values (?)", {QDateTime(d, QTime(0, 0))});
    }

    static EntradaVacacionesVencidas entrada(int anios, const Decimal& periodos)
    {
        EntradaVacacionesVencidas e;
        e.id_trabajador = 7;
        e.egreso = QDate(2025, 6, 2);  // a Monday
        e.anios_servicio = anios;
        e.periodos = periodos;
        e.sueldo = 4500_d;
        e.dias_vac_ley = 15_d;
        e.dias_bono_ley = 15_d;
        e.cuenta_faov = QStringLiteral("C.FAO");
        return e;
    }
};
TAZVEL_SOLO_ESCRITORIO(VacacionesVencidas);

TEST_P(VacacionesVencidas, UnBloquePorTurno)
{
    struct Caso {
        const char* nombre;
        int dias_turno;
        bool feriado_miercoles;
        const char* encabezado;
        const char *sabados, *domingos, *feriados;
        const char *asignaciones, *faov, *vacaciones;
        int lineas_pago;
    } casos[] = {
        // 15 + 2 working days from Monday 2 June: only Sundays are passed
        // over, Saturdays are counted days of a five-day week.
        {"cinco días", 5, false, "VACACIONES VENCIDAS 02/06/2025 Al 20/06/2025", "2,00", "2,00", "0,00", "5.700,00",
         "-28,50", "5.671,50", 6},
        {"seis días", 6, false, "VACACIONES VENCIDAS 02/06/2025 Al 20/06/2025", "0,00", "2,00", "0,00", "5.400,00",
         "-27,00", "5.373,00", 5},
        {"feriado el miércoles 11", 5, true, "VACACIONES VENCIDAS 02/06/2025 Al 21/06/2025", "3,00", "2,00", "1,00",
         "6.000,00", "-30,00", "5.970,00", 7},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        turno(k.dias_turno);
        sql("delete from trab_dia_feriado");
        if (k.feriado_miercoles)
            feriado(QDate(2025, 6, 11));
        Hoja h;
        HojaLiquidacion l(h, QVariant());
        ASSERT_TRUE(vacaciones_vencidas(c(), l, entrada(3, 1_d)));  // k = 3

        ASSERT_EQ(h.filas(), 2 + 2 + 7 + 4);
        EXPECT_EQ(h.texto(1, 2), QString::fromUtf8(k.encabezado));
        EXPECT_EQ(h.ver(1, 2).tamano, 12);
        // The lines under their column titles, as on paper.
        EXPECT_EQ((QStringList{h.texto(2, 4), h.texto(5, 4), h.texto(6, 4), h.texto(7, 4), h.texto(8, 4)}),
                  (QStringList{"Concepto", "Días", "Sueldo", "Total", "Tipo de Salario"}));
        const auto lineas = [&](const char* desc, const char* dias) {
            return LineaVencida{QString::fromUtf8(desc), QString::fromUtf8(dias), QStringLiteral("150,00"), {}, {}, 0};
        };
        const LineaVencida esperadas[] = {
            lineas("Días de Vacaciones", "15,00"),
            lineas("Bono de Vacaciones", "15,00"),
            lineas("Días Adicionales de Vacaciones", "2,00"),
            lineas("Bono Adicional de Vacaciones", "2,00"),
            lineas("Sábados", k.sabados),
            lineas("Domingos", k.domingos),
            lineas("Feriados", k.feriados),
        };
        for (int i = 0; i < 7; ++i) {
            LineaVencida e = esperadas[i];
            e.total = (150_d * *Decimal::de_texto(e.dias)).texto(2);
            EXPECT_EQ(linea_vencida(h, 5 + i), e) << e.descripcion.toStdString();
            EXPECT_EQ(h.texto(8, 5 + i), QStringLiteral("Salario Diario"));
        }
        // The block's own totals, informative, and its FAOV withheld: a
        // computed line under the housing fund's account.
        const LineaVencida totales[] = {
            {QStringLiteral("Total Asignaciones"), {}, {}, QString::fromLatin1(k.asignaciones), {}, -2},
            {QStringLiteral("FAOV"), {}, {}, QString::fromLatin1(k.faov), QStringLiteral("C.FAO"), 0},
            {QStringLiteral("Total Deducciones"), {}, {}, QString::fromLatin1(k.faov), {}, -2},
            {QStringLiteral("Total Vacaciones"), {}, {}, QString::fromLatin1(k.vacaciones), {}, -2},
        };
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(linea_vencida(h, 12 + i), totales[i]);
        EXPECT_TRUE(h.ver(7, 12).negrita);
        EXPECT_FALSE(h.ver(7, 13).negrita);
        // Outlined: the seven lines, and the FAOV row alone.
        EXPECT_EQ(h.ver(2, 5).borde(LadoSuperior).color, QColor(141, 179, 226));
        EXPECT_EQ(h.ver(7, 11).borde(LadoInferior).color, QColor(141, 179, 226));
        EXPECT_EQ(h.ver(2, 13).borde(LadoSuperior).estilo, Qt::SolidLine);
        EXPECT_EQ(h.ver(2, 12).borde(LadoSuperior).estilo, Qt::NoPen);

        // Every non-zero line pays, with no account, and the FAOV is
        // withheld under its own: the block adds its "Total Vacaciones".
        EXPECT_EQ(l.total_asignaciones(), *Decimal::de_texto(QString::fromLatin1(k.vacaciones)));
        ASSERT_EQ(l.num_lineas_pago(), k.lineas_pago + 1);
        Decimal pagado;
        for (const LineaPago& p : l.lineas_pago()) {
            EXPECT_EQ(p.cuenta.isEmpty(), p.descripcion != QStringLiteral("FAOV"));
            EXPECT_FALSE(p.monto.es_cero());
            pagado += p.monto;
        }
        EXPECT_EQ(l.lineas_pago().back().monto, *Decimal::de_texto(QString::fromLatin1(k.faov)));
        EXPECT_EQ(pagado, l.total_asignaciones());
        EXPECT_EQ(l.lineas_pago().front().descripcion, QStringLiteral("Días de Vacaciones"));
        EXPECT_EQ(l.lineas_pago().front().monto, 2250_d);
    }
}

TEST_P(VacacionesVencidas, AniosVencidosYTotalDeLaHoja)
{
    turno(5);
    struct Caso {
        const char* nombre;
        int anios;
        Decimal periodos;
        std::vector<int> adicionales;  // k - 1 of each block, in order
    } casos[] = {
        {"un periodo: el último año", 5, 1_d, {4}},
        {"dos periodos", 5, 2_d, {3, 4}},
        {"ninguno", 5, 0_d, {}},
        // 5 - 0.5 is 4.5, taken to the even 4; 4 - 0.5 is 3.5, taken to 4.
        {"mitad a par hacia abajo", 5, 1.5_d, {3, 4}},
        {"mitad a par hacia arriba", 4, 1.5_d, {3}},
        // More periods than years (typed): k from -1, negative additional days.
        {"más periodos que años", 1, 3_d, {-2, -1, 0}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Hoja h;
        HojaLiquidacion l(h, QVariant());
        // A line written before the blocks stays in the sheet's total.
        l.detalle_reporte(QStringLiteral("Antes"), DiasLinea(), 100_d, true, false, Decimal(), QString(), 0);
        ASSERT_TRUE(vacaciones_vencidas(c(), l, entrada(k.anios, k.periodos)));
        const std::vector<int> encabezados = filas_encabezado(h);
        ASSERT_EQ(encabezados.size(), k.adicionales.size());
        Decimal suma_bloques = 100_d;
        for (size_t i = 0; i < encabezados.size(); ++i) {
            const int f = encabezados[i];
            EXPECT_EQ(h.texto(2, f + 5), QStringLiteral("Días Adicionales de Vacaciones"));
            EXPECT_EQ(h.numero(5, f + 5), k.adicionales[i]);
            EXPECT_EQ(h.numero(5, f + 6), k.adicionales[i]);
            EXPECT_EQ(h.texto(2, f + 10), QStringLiteral("Total Asignaciones"));
            EXPECT_EQ(h.texto(2, f + 13), QStringLiteral("Total Vacaciones"));
            suma_bloques += *Decimal::de_doble(h.numero(7, f + 13), 2);
        }
        // The sheet's assignments total holds every block, not the last one,
        // each less its FAOV.
        EXPECT_EQ(l.total_asignaciones(), suma_bloques);
        Decimal pagos;
        for (const LineaPago& p : l.lineas_pago())
            pagos += p.monto;
        EXPECT_EQ(pagos, suma_bloques);
    }
}

TEST_P(VacacionesVencidas, UnaLecturaFallidaNoDibujaNada)
{
    turno(5);
    sql("drop table trab_dia_feriado");
    Hoja h;
    HojaLiquidacion l(h, QVariant());
    EXPECT_TRUE(fallo_con_mensaje(vacaciones_vencidas(c(), l, entrada(3, 2_d))));
    EXPECT_EQ(h.filas(), 0);
    EXPECT_EQ(l.num_lineas_pago(), 0);
    // No block asked for: nothing is read.
    EXPECT_TRUE(vacaciones_vencidas(c(), l, entrada(3, 0_d)));
    // Blocks with no egress date to start from: refused, nothing drawn.
    EntradaVacacionesVencidas sin_egreso = entrada(3, 1_d);
    sin_egreso.egreso = QDate();
    EXPECT_EQ(rechazo_de(vacaciones_vencidas(c(), l, sin_egreso)),
              QStringLiteral("Debe especificar la fecha de egreso"));
    EXPECT_EQ(h.filas(), 0);
}

}  // namespace
