// From the quarterly guarantee to the liquidation, for José of a company
// that started in December 2026: hired 15/03/2025 at 130.000,00 (his salary
// history says so), leaving 30/11/2026, no payroll processed before his
// egress. No month of the ledger credits days at a salary nobody knows, and
// the liquidation never pays Literal D as 0,00 in silence.
#include "benefits/cuadro_garantia.h"
#include "common/contexto.h"
#include "common/sesion.h"
#include "hoja/hoja.h"
#include "liquidation/apoyo_liquidacion.h"
#include "liquidation/datos_liquidacion.h"

namespace {

constexpr int silva = 15;
const QDate ingreso_silva(2025, 3, 15);
const QDate egreso_silva(2026, 11, 30);
// The months that credit 15 days: two months after the hire, every third.
const QStringList trimestres_silva{"05/2025", "08/2025", "11/2025", "02/2026", "05/2026", "08/2026", "11/2026"};

class GarantiaALaLiquidacion : public PruebaMotor {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    void preparar() override
    {
        sql("insert into trab_cargos (id_cargo, descripcion) values (90,'OPERADOR')");
        sql("insert into trabajador (id_trabajador, cedula, nombre, apellido, fecha_ing, cond_laboral, "
            "tipotrabajador, sueldo, tipocargo, venezolano, vendedor, instalador, cobrador, zurdo) "
            "values (?,'15000','José','Silva',?,'Activo',1,130000,90,'V',0,0,0,0)",
            {silva, ingreso_silva});
        sql("insert into trab_hist_sdo (ths_trab, ths_fecha, ths_sdo_ant, ths_sdo_act, ths_var) "
            "values (?,?,0,130000,'')",
            {silva, ingreso_silva});
        sql("update empresa set emp_dias_vac_ley=15, emp_bono_vac_ley=15, id_vac=null, id_bva=null, id_uti=null, "
            "id_ctt=null");
        // The rates: a profit-sharing factor of 30 days a year, no interest.
        for (QDate m(2025, 3, 1); m <= egreso_silva; m = m.addMonths(1))
            sql("insert into trab_tasa_interes (tasa_periodo, tasa_mes, tasa_porc, tasa_utilidad) values (?,?,0,?)",
                {m.year(), m.month(), *Decimal::de_sql(QStringLiteral("0.08333"))});
        proceso(20);
        concepto(20, "S", 2000, sueldo_integral);
    }

    // The guarantee table of his months, as the window builds it.
    CuadroGarantia garantia(Hoja& h)
    {
        EntradaGarantia e;
        e.mes_desde = 3;
        e.anio_desde = 2025;
        e.mes_hasta = 11;
        e.anio_hasta = 2026;
        e.condicion = QStringLiteral("Activo");
        e.orden = OrdenGarantia::Codigo;
        e.hoy = QDate(2026, 12, 16);
        const auto r = verReporte(c(), sesion().empresa, e, h, Qt::white);
        EXPECT_TRUE(r) << mensaje_de(r).toStdString();
        return r ? *r : CuadroGarantia{};
    }

    // The liquidation sheet's inputs as the window fills them: his
    // resignation, January the first month of the fiscal year.
    EntradaHojaLiquidacion entrada()
    {
        const auto t = leido(leer_trabajador_liquidacion(c(), silva, egreso_silva, false));
        EXPECT_TRUE(t);
        EntradaDatosLiquidacion ed;
        ed.ingreso = ingreso_silva;
        ed.egreso = egreso_silva;
        ed.dias_vac_ley = 15;
        ed.dias_bono_ley = 15;
        ed.mes_fiscal = 1;
        ed.utilidad = 30;
        const DatosLiquidacion d = calcular_datos_liquidacion(ed);
        EntradaHojaLiquidacion e;
        e.motivo = 2;
        e.texto_motivo = QStringLiteral("Por Renuncia Voluntaria");
        e.codigo = QString::number(silva);
        e.nombre = t->nombre;
        e.ingreso = ingreso_silva;
        e.egreso = egreso_silva;
        e.sueldo = formatear_monto(t->sueldo_base);
        e.dias_vacaciones = formatear_monto(d.dias_vacaciones);
        e.dias_bono = formatear_monto(d.dias_bono);
        e.dias_utilidad = d.dias_utilidad.texto();
        e.interes = e.dias_art80 = e.anticipos = e.prestamos = e.abonos = QStringLiteral("0,00");
        e.dias_cesta = QString::number(d.dias_cesta);
        e.vacaciones_vencidas = QString::number(d.vacaciones_vencidas);
        e.sueldo_ficha = t->sueldo_ficha;
        e.fecha_ultima_nomina = egreso_silva;
        e.dias_adicionales = d.dias_adicionales;
        e.anios_servicio = d.servicio.anios;
        e.cuenta_prestaciones = QStringLiteral("C.PSO");
        e.empresa_dias_utilidad = 30_d;
        return e;
    }
};
TAZVEL_AMBOS_TIPOS(GarantiaALaLiquidacion);

TEST_P(GarantiaALaLiquidacion, NingunMesSinSueldoNiLiteralDEnCero)
{
    // No payroll before December: the guarantee names his quarter months
    // and stores nothing; the liquidation then has no ledger to pay.
    Hoja h;
    CuadroGarantia g = garantia(h);
    ASSERT_EQ(g.sin_sueldo.size(), 1u);
    QStringList meses;
    for (const QDate& m : g.sin_sueldo.front().meses)
        meses << m.toString(QStringLiteral("MM/yyyy"));
    EXPECT_EQ(meses, trimestres_silva);
    EXPECT_FALSE(guardar_garantia(c(), h));
    EXPECT_EQ(valor_unico(c(), QStringLiteral("select count(*) from trab_intereses")).toInt(), 0);
    Hoja liquidacion;
    EXPECT_TRUE(mensaje_de(verReporte(c(), contexto_de(sesion()), entrada(), liquidacion, QColor()))
                    .contains(QStringLiteral(" no tiene meses guardados")));

    // A ledger an earlier version stored so, every month at 0: refused,
    // naming the months, nothing drawn.
    for (QDate m(2025, 3, 1); m <= egreso_silva; m = m.addMonths(1))
        sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_dias, ti_prestaciones, "
            "ti_int_mensual, ti_prestamo, ti_acum_prestaciones, ti_si, ti_diaslc, ti_montolc) "
            "values (?,?,?,?,0,0,0,0,0,0,0)",
            {silva, m.month(), m.year(), trimestres_silva.contains(m.toString(QStringLiteral("MM/yyyy"))) ? 15 : 0});
    const auto rechazo = verReporte(c(), contexto_de(sesion()), entrada(), liquidacion, QColor());
    EXPECT_TRUE(mensaje_de(rechazo).contains(QStringLiteral("abona días con garantía 0,00 en ") +
                                             trimestres_silva.join(QStringLiteral(", "))))
        << mensaje_de(rechazo).toStdString();
    EXPECT_EQ(liquidacion.filas(), 5);

    // His salary processed for each month: the guarantee values every
    // month and is stored, and the liquidation pays as Literal D the greater
    // of the ledger's guarantee and Literal C, to the cent, each naming the
    // salary that values it.
    for (QDate m(2025, 3, 1); m <= egreso_silva; m = m.addMonths(1))
        linea_nomina(silva, 20, 2000, m, m.addMonths(1).addDays(-1), m.month(), m.year(), "130000");
    g = garantia(h);
    EXPECT_TRUE(g.sin_sueldo.empty());
    ASSERT_EQ(leido(guardar_garantia(c(), h)), 21);
    const Decimal a_y_b = *Decimal::de_sql(
        valor_unico(c(), QStringLiteral("select sum(ti_prestaciones) from trab_intereses where ti_id_trabajador=?"),
                    {silva})
            .toString());
    EXPECT_GT(a_y_b, 0_d);
    const auto r = verReporte(c(), contexto_de(sesion()), entrada(), liquidacion, QColor());
    ASSERT_TRUE(r) << mensaje_de(r).toStdString();
    EXPECT_EQ(r->prest_dias_lc, 60);  // 1 year and 8 months: 2 years
    const Decimal mayor = std::max(a_y_b, r->prest_monto_lc);
    EXPECT_EQ(r->acum_prest_monto, mayor);
    const int d = fila_de(liquidacion, literal_d);
    ASSERT_GT(d, 0);
    EXPECT_EQ(liquidacion.texto(7, d), formatear_monto(mayor));
    EXPECT_EQ(liquidacion.texto(8, d), a_y_b >= r->prest_monto_lc ? QStringLiteral("Promedio Integral del Libro")
                                                                  : QStringLiteral("Integral Prestaciones"));
    EXPECT_EQ(liquidacion.texto(5, d), a_y_b >= r->prest_monto_lc ? QStringLiteral("105,00") : QStringLiteral("60,00"));
    const int c142 = fila_de(liquidacion, QStringLiteral("COMPARATIVO DEL ART 142 LITERAL 'D'"), 1);
    ASSERT_GT(c142, 0);
    EXPECT_EQ(liquidacion.texto(7, c142 + 3), formatear_monto(a_y_b));
    EXPECT_EQ(liquidacion.texto(7, c142 + 4), formatear_monto(r->prest_monto_lc));
}

}  // namespace
