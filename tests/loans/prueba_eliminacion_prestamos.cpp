// What "Eliminar" of a processed run gives back to its workers' loans, and
// what the conversion marks deducted, on both kinds, as a clerk does it on
// the company the program makes: a loan of 2.000.000,00 granted on
// 01/07/2026 in two fortnightly instalments of 1.000.000,00 (10/07 and
// 25/07), the first fortnight of July calculated, converted, deleted and
// converted again.
#include <gtest/gtest.h>

#include "bd/consulta.h"
#include "common/formato.h"
#include "common/sesion.h"
#include "engine/prenomina.h"
#include "loans/apoyo_prestamo_otorgado.h"
#include "loans/cobertura_prestamo.h"
#include "loans/prestamos_liquidados.h"
#include "payroll/ajuste_conceptos.h"
#include "payroll/conversion_nomina.h"
#include "payroll/nomina_procesada.h"
#include "support/resultados.h"

namespace {

class EliminacionPrestamos : public PruebaPrestamoOtorgado {
protected:
    void preparar() override
    {
        abono_ = otorgar(2000000_d, 2, concesion(), {2026, 7, 10});
        sql("update trabajador set sueldo=4000000 where id_trabajador=7");
    }

    static QDate concesion() { return {2026, 7, 1}; }
    static SeleccionPrenomina quincena()
    {
        SeleccionPrenomina s;
        s.id_proceso = 1;
        s.desde = {2026, 7, 1};
        s.hasta = {2026, 7, 15};
        return s;
    }
    static CorridaProcesada procesada() { return {1, 0, quincena().desde, quincena().hasta}; }
    static CorridaProcesada otorgada() { return {4, 0, concesion(), concesion()}; }

    // The fortnight calculated: Nombre7's alone, or the whole run.
    ResultadoPrenomina calcular(bool solo_el = true)
    {
        ParametrosPrenomina p;
        p.desde = quincena().desde;
        p.hasta = quincena().hasta;
        p.id_proceso = 1;
        p.id_trabajador = solo_el ? 7 : 0;
        return calcular_prenomina(c(), p, OpcionesPrenomina());
    }
    // His «ABONO A PRESTAMO» of the fortnight's pre-payroll, set to `monto`
    // («Modificar Conceptos»).
    void ajustar_abono(const Decimal& monto)
    {
        const SeleccionAjuste ajuste{false, 1, 7, quincena().desde, quincena().hasta, false};
        auto leidas = leer_conceptos_ajuste(c(), ajuste);
        ASSERT_TRUE(leidas) << mensaje_de(leidas);
        for (LineaAjuste& l : leidas->lineas)
            if (l.descripcion == QStringLiteral("ABONO A PRESTAMO"))
                l.monto = monto;
        ASSERT_TRUE(guardar_ajuste_conceptos(c(), ajuste, leidas->lineas, QString()));
    }
    // The question the window asks, and the deletion on its Yes.
    QString pregunta(const CorridaProcesada& k)
    {
        const auto resumen = resumen_eliminacion_nomina(c(), k);
        EXPECT_TRUE(resumen) << mensaje_de(resumen);
        return resumen ? pregunta_eliminacion_nomina(*resumen, k, QStringLiteral("P"), QStringLiteral("T")) : QString();
    }
    Resultado<QString> eliminar(const CorridaProcesada& k)
    {
        const auto resumen = resumen_eliminacion_nomina(c(), k);
        if (!resumen)
            return resumen.error();
        return eliminar_nomina_procesada(c(), contexto_de(sesion()), k, QStringLiteral("P"), QStringLiteral("T"),
                                         *resumen);
    }
    // His plan as the loans window lists it: "10/07/2026 1.000.000,00",
    // "Sí" after an instalment a converted run deducted.
    QStringList plan()
    {
        const auto cuotas = cuotas_trabajador(c(), 7, 900);
        EXPECT_TRUE(cuotas) << mensaje_de(cuotas);
        QStringList r;
        for (const CuotaRegistrada& q : cuotas ? *cuotas : std::vector<CuotaRegistrada>())
            r << fecha_visible(q.clave.fecha) + QLatin1Char(' ') + formatear_monto(q.monto) +
                     (q.descontada ? QStringLiteral(" Sí") : QString());
        return r;
    }
    // His instalments to come add up to the loan's balance, which is
    // `saldo`.
    void plan_en_el_saldo(const Decimal& saldo)
    {
        const CoberturaPrestamo cubierta = CoberturasPrestamo::leer(c(), 7)->de(7, 900);
        EXPECT_EQ(cubierta.saldo, saldo);
        EXPECT_EQ(cubierta.pendiente, saldo);
    }

    int abono_ = 0;  // PRÉSTAMOS' repayment concept
};
TAZVEL_AMBOS_TIPOS(EliminacionPrestamos);

// The table: the fortnight's line changed before its conversion
// (raised to 1.500.000,00, lowered to 200.000,00), or its instalment moved
// to 16/07 after the calculation. "Eliminar" leaves the plan at the
// balance, naming the loan in its question and saying what it did; the
// fortnight calculated and converted again leaves it there with nothing
// uncovered.
TEST_P(EliminacionPrestamos, EliminarDejaElPlanEnElSaldo)
{
    enum class Cambio { Subir, Bajar, Mover };
    const struct {
        Cambio cambio;
        QStringList convertida;  // the plan after the conversion
        QString hecho;           // what the deletion says it did ("" nothing)
        QStringList eliminada;   // the plan after it
        Decimal otra_vez;        // the balance after converting again
    } casos[] = {
        {Cambio::Subir,
         {"10/07/2026 1.000.000,00 Sí", "25/07/2026 500.000,00"},
         "Nombre7 Apellido7 (7): Los 500.000,00 que quedaron sin cuota pasan a una cuota nueva del 09/08/2026: plan "
         "quincenal, después de su última cuota (25/07/2026).",
         {"10/07/2026 1.000.000,00", "25/07/2026 500.000,00", "09/08/2026 500.000,00"},
         1000000_d},
        {Cambio::Bajar,
         {"10/07/2026 200.000,00 Sí", "25/07/2026 1.000.000,00", "09/08/2026 800.000,00"},
         QString(),
         {"10/07/2026 200.000,00", "25/07/2026 1.000.000,00", "09/08/2026 800.000,00"},
         1800000_d},
        {Cambio::Mover,
         {"16/07/2026 1.000.000,00"},
         "Nombre7 Apellido7 (7): Los 1.000.000,00 que quedaron sin cuota pasan a una cuota nueva del 01/08/2026: "
         "plan quincenal, después de su última cuota (16/07/2026).",
         {"16/07/2026 1.000.000,00", "01/08/2026 1.000.000,00"},
         2000000_d},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.convertida.join(QStringLiteral("; ")).toStdString());
        sql("delete from trab_dscto_prestamo");
        sql("delete from trab_nomina where id_proceso=1");
        sql("insert into trab_dscto_prestamo (id_trabajador,id_concepto,fecha_dscto,id_proceso,monto,procesado,"
            "id_prestamo) values (7,'PNE_TAP','2026-07-10',1,1000000,0,900),(7,'PNE_TAP','2026-07-25',1,1000000,0,"
            "900)");
        const auto calculada = calcular();
        ASSERT_TRUE(calculada.completada()) << mensaje_de(calculada.estado);
        switch (k.cambio) {
            case Cambio::Subir:
                ajustar_abono(-1500000_d);
                break;
            case Cambio::Bajar:
                ajustar_abono(-200000_d);
                break;
            case Cambio::Mover:
                ASSERT_TRUE(actualizar_cuota(c(), contexto_de(sesion()), {7, "PNE_TAP", {2026, 7, 10}, 1},
                                             {2026, 7, 16}, 1000000_d));
                break;
        }
        const auto convertida = convertir_en_nomina(c(), quincena(), false);
        ASSERT_TRUE(convertida) << mensaje_de(convertida);
        EXPECT_EQ(plan(), k.convertida);

        const QString dicha = pregunta(procesada());
        EXPECT_TRUE(
            dicha.contains(QStringLiteral("Préstamos de sus trabajadores:\nNombre7 Apellido7 (7): su préstamo "
                                          "«PRESTAMO PERSONAL»: le descontó ")))
            << dicha.toStdString();
        const auto eliminada = eliminar(procesada());
        ASSERT_TRUE(eliminada) << mensaje_de(eliminada);
        EXPECT_EQ(*eliminada,
                  k.hecho.isEmpty()
                      ? QString()
                      : QStringLiteral("Préstamos de sus trabajadores, cada plan en su saldo:\n") + k.hecho);
        EXPECT_EQ(plan(), k.eliminada);
        plan_en_el_saldo(2000000_d);

        const auto otra = calcular();
        ASSERT_TRUE(otra.completada()) << mensaje_de(otra.estado);
        ASSERT_TRUE(convertir_en_nomina(c(), quincena(), false));
        plan_en_el_saldo(k.otra_vez);
        EXPECT_EQ(CoberturasPrestamo::leer(c(), 7)->de(7, 900).sin_cuota(), Decimal());
    }
}

// "Eliminar" of the loans run that granted the loan takes its plan,
// naming it; while a converted fortnight deducted an instalment of it, it
// is refused, before the question and as it deletes, naming that
// fortnight, and nothing changes.
TEST_P(EliminacionPrestamos, EliminarLaConcesionSeLlevaSuPlanONoSeElimina)
{
    // The question asked before the fortnight was converted.
    const auto antes = resumen_eliminacion_nomina(c(), otorgada());
    ASSERT_TRUE(antes) << mensaje_de(antes);
    ASSERT_TRUE(calcular().completada());
    ASSERT_TRUE(convertir_en_nomina(c(), quincena(), false));
    const QString rechazo = QStringLiteral(
        "No se puede eliminar la nómina P T del 01/07/2026 al 01/07/2026: otorgó préstamos de los que ya se descontó "
        "algo, que quedaría descontado de un préstamo que no existe:\nNombre7 Apellido7 (7): su préstamo «PRESTAMO "
        "PERSONAL»: «ABONO A PRESTAMO» de la nómina EMPLEADOS del 01/07/2026 al 15/07/2026, 1.000.000,00\nElimine "
        "primero esas nóminas (anulado antes su pago), que devuelven lo descontado, y luego esta.");
    EXPECT_EQ(mensaje_de(verificar_eliminacion_nomina(c(), otorgada(), QStringLiteral("P"), QStringLiteral("T"))),
              rechazo);
    EXPECT_EQ(mensaje_de(eliminar_nomina_procesada(c(), contexto_de(sesion()), otorgada(), QStringLiteral("P"),
                                                   QStringLiteral("T"), *antes)),
              rechazo);
    EXPECT_EQ(plan(), (QStringList{"10/07/2026 1.000.000,00 Sí", "25/07/2026 1.000.000,00"}));
    plan_en_el_saldo(1000000_d);

    // The fortnight deleted first: the grant goes with its plan.
    ASSERT_TRUE(eliminar(procesada()));
    EXPECT_TRUE(verificar_eliminacion_nomina(c(), otorgada(), QStringLiteral("P"), QStringLiteral("T")));
    const QString dicha = pregunta(otorgada());
    EXPECT_TRUE(dicha.contains(QStringLiteral(
        "Préstamos de sus trabajadores:\nNombre7 Apellido7 (7): su préstamo «PRESTAMO PERSONAL» de 2.000.000,00, que "
        "otorgó esta nómina, se elimina con su plan (2 cuotas, 2.000.000,00).\n")))
        << dicha.toStdString();
    const auto eliminada = eliminar(otorgada());
    ASSERT_TRUE(eliminada) << mensaje_de(eliminada);
    EXPECT_EQ(*eliminada, QStringLiteral("Préstamos de sus trabajadores, cada plan en su saldo:\nNombre7 Apellido7 "
                                         "(7): su préstamo «PRESTAMO PERSONAL», que otorgó esta nómina, se eliminó "
                                         "con su plan (2 cuotas, 2.000.000,00)."));
    EXPECT_TRUE(plan().isEmpty());
    EXPECT_EQ(CoberturasPrestamo::leer(c(), 7)->de(7, 0).pendiente, Decimal());
    // The next fortnight deducts nothing of it.
    ASSERT_TRUE(calcular().completada());
    ASSERT_TRUE(convertir_en_nomina(c(), quincena(), false));
    EXPECT_EQ(CoberturasPrestamo::leer(c(), 7)->de(7, 0).saldo, Decimal());
}

// His first instalment moved out of the fortnight after it was calculated,
// then moved back: the whole run calculates him again. Converted without
// running it again (the line deducted nothing), the instalment is not
// left as deducted: it goes, its amount planned after the last, and the
// conversion names the concept by its description.
TEST_P(EliminacionPrestamos, UnaCuotaNoDescontadaNoQuedaComoDescontada)
{
    const ClaveCuota primera{7, "PNE_TAP", {2026, 7, 10}, 1};
    const ClaveCuota fuera{7, "PNE_TAP", {2026, 7, 20}, 1};
    const auto mover = [&](const ClaveCuota& de, const ClaveCuota& a) {
        const auto movida = actualizar_cuota(c(), contexto_de(sesion()), de, a.fecha, 1000000_d);
        EXPECT_TRUE(movida) << mensaje_de(movida);
    };
    const auto abono = [this] {
        return valor_unico(c(),
                           "select sum(a.monto) from trab_pre_nomina a inner join trab_conceptos k on "
                           "k.id_concepto_nomina=a.id_concepto where k.id_concepto='PNE_TAP'")
            .toDouble();
    };
    mover(primera, fuera);
    ASSERT_TRUE(calcular().completada());
    EXPECT_EQ(abono(), 0.0);
    mover(fuera, primera);
    const auto otra_vez = calcular(false);
    ASSERT_TRUE(otra_vez.completada()) << mensaje_de(otra_vez.estado);
    EXPECT_EQ(otra_vez.omitidos, 0);
    EXPECT_EQ(otra_vez.trabajadores, 1);
    EXPECT_EQ(abono(), -1000000.0);

    // Calculated while it was out, converted once it is back.
    mover(primera, fuera);
    sql("delete from trab_pre_nomina");
    ASSERT_TRUE(calcular().completada());
    mover(fuera, primera);
    const auto r = convertir_en_nomina(c(), quincena(), false);
    ASSERT_TRUE(r) << mensaje_de(r);
    EXPECT_EQ(r->mensaje.section(QLatin1Char('\n'), 1),
              QStringLiteral("Cuotas de préstamo descontadas de menos, para que el plan siga cubriendo el saldo:\n"
                             "Nombre7 Apellido7 (7): «ABONO A PRESTAMO» descontó 0,00 (sus cuotas del período: "
                             "1.000.000,00). Los 1.000.000,00 que quedaron sin cuota pasan a una cuota nueva del "
                             "09/08/2026: plan quincenal, después de su última cuota (25/07/2026). Sus cuotas del "
                             "período quedan en lo que descontó: se elimina la del 10/07/2026 (1.000.000,00)."));
    EXPECT_EQ(plan(), (QStringList{"25/07/2026 1.000.000,00", "09/08/2026 1.000.000,00"}));
    plan_en_el_saldo(2000000_d);
}

// His loan repaid to 0,00 after a fortnight of less than its instalment
// was calculated: the refusal names both reasons, his negative total and
// the loan already paid.
TEST_P(EliminacionPrestamos, ElRechazoDiceCadaMotivo)
{
    sql("update trabajador set sueldo=180000 where id_trabajador=7");
    ASSERT_TRUE(calcular().completada());
    ASSERT_TRUE(abonar_prestamo(c(), {7, {1, 0, 0, 900}, 4, abono_, {2026, 7, 5}, 2000000_d, ""}));
    const QString rechazo = mensaje_de(verificar_conversion(c(), quincena()));
    EXPECT_TRUE(rechazo.startsWith(QStringLiteral(
        "No se puede convertir la pre-nómina: hay trabajadores con total en negativo (sus deducciones pasan lo que "
        "se les paga):\nNombre7 Apellido7 (7): total -")))
        << rechazo.toStdString();
    EXPECT_TRUE(rechazo.contains(QStringLiteral(
        "\nAdemás, descontaría más de lo que se debe de un préstamo:\nNombre7 Apellido7 (7): «ABONO A PRESTAMO» "
        "descuenta 1.000.000,00 (el período no tiene cuotas suyas), y su préstamo «PRESTAMO PERSONAL» ya está "
        "pagado (saldo 0,00): 1.000.000,00 de más")))
        << rechazo.toStdString();
    EXPECT_EQ(mensaje_de(convertir_en_nomina(c(), quincena(), false)), rechazo);
}

// His liquidation (egress 20/07/2026) took 600.000,00 of the loan, a line
// of PRÉSTAMOS dated on the egress; that day PRÉSTAMOS' run lent worker 8
// 100.000,00. "Eliminar" of that run takes worker 8's line alone: the
// liquidation's stays, and with it his balance and his plan.
TEST_P(EliminacionPrestamos, EliminarLaNominaDelDiaDelEgresoDejaLaLiquidacion)
{
    const QDate egreso(2026, 7, 20);
    ASSERT_TRUE(registrar_prestamos_liquidacion(c(), 1, 7, egreso, 600000_d));
    trabajador(8);
    linea_nomina(8, 4, 900, egreso, egreso, 7, 2026, "100000");
    const CorridaProcesada dia{4, 0, egreso, egreso};
    EXPECT_FALSE(pregunta(dia).contains(QStringLiteral("Nombre7")));
    const auto eliminada = eliminar(dia);
    ASSERT_TRUE(eliminada) << mensaje_de(eliminada);
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_nomina where id_proceso=4 and id_trabajador=8").toInt(), 0);
    EXPECT_EQ(leido(prestamos_de_liquidacion(c(), 1)), 600000_d);
    EXPECT_EQ(plan(), (QStringList{"10/07/2026 1.000.000,00", "25/07/2026 400.000,00"}));
    plan_en_el_saldo(1400000_d);
}

// An instalment moved onto a day its concept and process already hold an
// instalment on is refused naming that day, nothing changed.
TEST_P(EliminacionPrestamos, UnaCuotaNoPasaAUnDiaQueYaTieneOtra)
{
    const auto r =
        actualizar_cuota(c(), contexto_de(sesion()), {7, "PNE_TAP", {2026, 7, 10}, 1}, {2026, 7, 25}, 1000000_d);
    EXPECT_EQ(mensaje_de(r), QStringLiteral("La cuota no puede pasar al 25/07/2026: ese día ya tiene otra cuota del "
                                            "mismo concepto de descuento (1.000.000,00), y un día no lleva dos. "
                                            "Elija otro día, o cambie o elimine esa cuota primero; no se cambió "
                                            "nada."));
    EXPECT_EQ(plan(), (QStringList{"10/07/2026 1.000.000,00", "25/07/2026 1.000.000,00"}));
}

}  // namespace
