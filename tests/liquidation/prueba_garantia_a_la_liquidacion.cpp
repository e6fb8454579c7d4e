// From the quarterly guarantee to the liquidation, for José of a company
// that started in December 2026: hired 15/03/2025 at 130.000,00 (his salary
// history says so), leaving 30/11/2026, no payroll processed before his
// egress. No month of the ledger credits days at a salary nobody knows, and
// the liquidation never pays Literal D as 0,00 in silence.
#include <QTemporaryDir>
#include <functional>

#include "benefits/cuadro_garantia.h"
#include "benefits/saldos_iniciales.h"
#include "common/contexto.h"
#include "common/sesion.h"
#include "hoja/hoja.h"
#include "liquidation/apoyo_liquidacion.h"
#include "liquidation/datos_liquidacion.h"
#include "liquidation/registro_liquidacion.h"
#include "support/herramientas.h"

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
        sql("update empresa set emp_dias_vac_ley=15, emp_bono_vac_ley=15, emp_utilidad=30, id_vac=null, id_bva=null, "
            "id_uti=null, "
            "id_ctt=null");
        tasas_de(2025, 2026);
        proceso(20);
        concepto(20, "S", 2000, sueldo_integral);
    }

    // His ledger as a clerk's guarantee stored it: 15 days at 20.000,00 in
    // each of his quarter months.
    void libro_de_siete_trimestres()
    {
        for (const QString& m : trimestres_silva)
            sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_dias, ti_prestaciones, "
                "ti_int_mensual, ti_prestamo, ti_acum_prestaciones, ti_si, ti_diaslc, ti_montolc) "
                "values (?,?,?,15,20000,0,0,0,0,0,0)",
                {silva, m.left(2).toInt(), m.mid(3).toInt()});
    }
    Decimal suma_libro()
    {
        return *Decimal::de_sql(
            valor_unico(c(), QStringLiteral("select sum(ti_prestaciones) from trab_intereses where ti_id_trabajador=?"),
                        {silva})
                .toString());
    }

    // The guarantee table of his months, as the window builds it.
    CuadroGarantia garantia(Hoja& h, int mes_desde = 3, int anio_desde = 2025)
    {
        EntradaGarantia e;
        e.mes_desde = mes_desde;
        e.anio_desde = anio_desde;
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
        const DatosLiquidacion d = leido(calcular_datos_liquidacion(ed));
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
    EXPECT_FALSE(guardar_garantia(c(), g));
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
    ASSERT_EQ(leido(guardar_garantia(c(), g)), 21);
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

namespace {

TEST_P(GarantiaALaLiquidacion, LiteralCDeSuHistorialSinNominaDeOctubre)
{
    // A ledger of seven quarters at 20.000,00 and no payroll for October:
    // Literal C takes the salary his history gives (130.000,00), 60 days at
    // 4.899,06, and is paid as Literal D, the greater; never 0. His record
    // without salary: the window takes it from the history too.
    libro_de_siete_trimestres();
    sql("update trabajador set sueldo=0 where id_trabajador=?", {silva});
    const auto t = leido(leer_trabajador_liquidacion(c(), silva, egreso_silva, false));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->sueldo_ficha, 130000_d);
    EXPECT_EQ(t->sueldo_base, 130000_d);
    Hoja h;
    const auto r = verReporte(c(), contexto_de(sesion()), entrada(), h, QColor());
    ASSERT_TRUE(r) << mensaje_de(r).toStdString();
    EXPECT_EQ(r->prest_dias_lc, 60);
    EXPECT_EQ(formatear_monto(r->prest_salario_lc), QStringLiteral("4.899,06"));
    EXPECT_EQ(r->tipo_salario_lc, QStringLiteral("Integral del Historial de 10/2026"));
    EXPECT_GT(r->prest_monto_lc, 140000_d);
    EXPECT_EQ(r->acum_prest_monto, r->prest_monto_lc);
    const int d = fila_de(h, literal_d);
    ASSERT_GT(d, 0);
    EXPECT_EQ(h.texto(7, d), formatear_monto(r->prest_monto_lc));
    EXPECT_EQ(h.texto(8, d), QStringLiteral("Integral del Historial de 10/2026"));
    const int c142 = fila_de(h, QStringLiteral("COMPARATIVO DEL ART 142 LITERAL 'D'"), 1);
    EXPECT_EQ(h.texto(7, c142 + 3), QStringLiteral("140.000,00"));
    EXPECT_EQ(h.texto(2, c142 + 5), QStringLiteral("Se paga como Literal D el Literal ''C'', el mayor de los dos"));
}

TEST_P(GarantiaALaLiquidacion, LoQueNadieDioSeRechazaSinEscribirNada)
{
    // Each figure the liquidation needs and nobody gave refuses it, naming
    // what is missing; nothing is drawn to be saved or paid.
    libro_de_siete_trimestres();
    const QString empresa = QStringLiteral(" de la ventana Empresa (Configuración → Empresa).");
    struct Caso {
        const char* nombre;
        std::function<void(EntradaHojaLiquidacion&)> cambio;  // after the screen values are read
        const char* sql;
        QString rechazo;
    } casos[] = {
        {"bono vacacional en 0", nullptr, "update empresa set emp_bono_vac_ley=0",
         QStringLiteral("Los datos de la empresa no indican los días de bono vacacional por ley.\nLlene \"Bono "
                        "Vacaciones por Ley:\" en la pestaña \"Vacaciones\"") +
             empresa},
        {"bono vacacional y utilidad sin valor", nullptr, "update empresa set emp_bono_vac_ley=null, emp_utilidad=null",
         QStringLiteral("Los datos de la empresa no indican los días de bono vacacional por ley y los días de "
                        "utilidades del año.\nLlene \"Bono Vacaciones por Ley:\" en la pestaña \"Vacaciones\" y "
                        "\"Utilidad:\" en la pestaña \"General\"") +
             empresa},
        {"sin las tasas de 2026", nullptr, "delete from trab_tasa_interes where tasa_periodo=2026",
         QStringLiteral("La tabla de Tasa de Interés no tiene el mes 10/2026, que necesita el salario integral de ese "
                        "mes: sin él el factor de utilidad y la tasa de interés se tomarían como 0. Registre el año "
                        "2026 en Configuración → Tasa de Interés (el botón \"+\" crea los doce meses de un año, con su "
                        "factor de utilidad) y vuelva a calcular.")},
        {"sin sueldo alguno", nullptr, "delete from trab_hist_sdo; update trabajador set sueldo=0",
         QStringLiteral("No se conoce el sueldo de José Silva V 15000: «Sueldo Base:» es 0,00 (ni su ficha, ni su "
                        "historial de sueldos, ni la nómina procesada del mes del egreso dan uno), y cada línea de "
                        "salario de la liquidación saldría en 0,00. Registre su sueldo en la ventana Trabajador "
                        "(Maestros → Trabajadores, enlace «Sueldo:») y cargue de nuevo al trabajador, o escríbalo en "
                        "«Sueldo Base:», y vuelva a calcular.")},
        {"egreso antes del ingreso", [](EntradaHojaLiquidacion& e) { e.egreso = QDate(2025, 3, 10); }, "",
         QStringLiteral(
             "La fecha de egreso (10/03/2025) es anterior a la fecha de ingreso (15/03/2025) de José Silva V "
             "15000: no hay tiempo de servicio que liquidar. Corrija «Fecha Egreso:» o «Fecha Ingreso:» (y "
             "su ficha en Maestros → Trabajadores) y vuelva a calcular.")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Transaccion t(c(), ModoTransaccion::Escritura);
        for (const QString& s : QString::fromLatin1(k.sql).split(QStringLiteral("; "), Qt::SkipEmptyParts))
            sql(s);
        EntradaHojaLiquidacion e = entrada();
        if (k.cambio)
            k.cambio(e);
        Hoja h;
        h.poner_filas(40);
        const auto r = verReporte(c(), contexto_de(sesion()), e, h, QColor());
        EXPECT_EQ(mensaje_de(r), k.rechazo);
        EXPECT_EQ(h.filas(), 5);
        EXPECT_FALSE(
            guardar_hoja_liquidacion(c(), contexto_de(sesion()), {0, QString::number(silva), e.egreso, e.nombre}, h));
        EXPECT_EQ(valor_unico(c(), QStringLiteral("select count(*) from enc_liquidacion")).toInt(), 0);
        t.deshacer();
    }
}

TEST_P(GarantiaALaLiquidacion, SaldoInicialYNominaDeNoviembre)
{
    // A company that starts in November: what José accrued to October comes
    // as his opening balance, from a file; November, from its payroll,
    // through the guarantee. The liquidation pays the greater of that ledger
    // and Literal C, to the cent, without refusing the months before.
    QTemporaryDir dir;
    const auto leida =
        leido(leer_saldos_iniciales(c(), archivo_de_prueba(dir.path(), "15;10;2026;90;250.000,00;0;0;-1\r\n")));
    ASSERT_TRUE(leida.rechazadas.empty());
    ASSERT_EQ(leido(guardar_saldos_iniciales(c(), leida.saldos)), 1);
    linea_nomina(silva, 20, 2000, {2026, 11, 1}, {2026, 11, 30}, 11, 2026, "130000");
    Hoja g;
    const CuadroGarantia cuadro = garantia(g, 11, 2026);
    EXPECT_TRUE(cuadro.sin_sueldo.empty());
    ASSERT_EQ(leido(guardar_garantia(c(), cuadro)), 1);
    const Decimal a_y_b = suma_libro();
    EXPECT_GT(a_y_b, 250000_d);

    Hoja h;
    const auto r = verReporte(c(), contexto_de(sesion()), entrada(), h, QColor());
    ASSERT_TRUE(r) << mensaje_de(r).toStdString();
    EXPECT_EQ(r->prest_dias_lc, 60);
    const Decimal mayor = std::max(a_y_b, centimos(r->prest_monto_lc));
    EXPECT_EQ(centimos(r->acum_prest_monto), mayor);
    const int d = fila_de(h, literal_d);
    EXPECT_EQ(h.texto(7, d), formatear_monto(mayor));
    EXPECT_EQ(h.texto(5, d), a_y_b >= centimos(r->prest_monto_lc) ? QStringLiteral("105,00") : QStringLiteral("60,00"));
    EXPECT_EQ(suma_pagos(*r), r->neto());
}

}  // namespace
