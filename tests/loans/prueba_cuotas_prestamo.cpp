// A worker's loans after the grant, on both kinds: the editor's lists, a
// change or deletion by the instalment's key, the plan for a balance, the
// extra repayment and the batch discounts, each all or nothing with its
// audit rows.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "common/formato.h"
#include "common/sesion.h"
#include "engine/vacaciones_prestamos.h"
#include "loans/apoyo_cuotas_prestamo.h"
#include "loans/apoyo_prestamo_otorgado.h"
#include "loans/cobertura_prestamo.h"
#include "loans/descuento_lote.h"
#include "payroll/ajuste_conceptos.h"
#include "payroll/conversion_nomina.h"
#include "payroll/importacion_nomina.h"
#include "support/a_la_vez.h"

namespace {

// The road a conversion's refusal of a loan line names.
const QString camino_conversion = QStringLiteral(
    "\nCalcule de nuevo su pre-nómina, que descontará las cuotas que su plan tiene hoy en el período; si esa "
    "deducción es su «Valor Manual» o la cambió con «Modificar Conceptos» (doble clic sobre el trabajador), "
    "rebájela a lo más el saldo.");

// A conversion's refusal of worker 8's loan lines, for the reason given.
QString rechazo_conversion(const QString& motivo)
{
    return QStringLiteral(
               "No se puede convertir la pre-nómina: descontaría más de lo que se debe de un préstamo:\nNombre8 "
               "Apellido8 (8): ") +
           motivo + camino_conversion;
}

class Cuotas : public CuotasPrueba {
protected:
    // Fabiola's (8) loan of 2.000.000,00 under 900, in two monthly
    // instalments of 1.000.000,00 by ABO of process 20: 15/01/2027 and
    // 15/02/2027. Her repayments and lines of process 20 go first.
    void prestamo_en_dos_cuotas()
    {
        for (const char* tabla : {"trab_dscto_prestamo", "trab_pre_nomina", "trab_nomina"})
            sql(QStringLiteral("delete from %1 where id_trabajador=8").arg(QLatin1String(tabla)));
        linea_nomina(8, 30, 900, {2026, 12, 10}, {2026, 12, 10}, 12, 2026, "2000000");
        cuota(8, "ABO", 20, {2027, 1, 15}, "1000000", 900);
        cuota(8, "ABO", 20, {2027, 2, 15}, "1000000", 900);
    }
    static SeleccionPrenomina quincena()
    {
        SeleccionPrenomina s;
        s.id_proceso = 20;
        s.desde = {2027, 1, 1};
        s.hasta = {2027, 1, 15};
        return s;
    }
    // Her first fortnight of 2027, as the engine calculates it: a salary
    // and the instalment due.
    void calcular_quincena()
    {
        if (!periodo_) {
            concepto_formula(20, "SUE", 908, 1, "3000000");
            sql("update trab_conceptos set formula='0' where id_tipo_nomina=20 and formula is null and valor_manual=0");
            periodo_ = familia(OrdenFamilia::Periodo, {"qHabiles"});
            periodo_->poner(0, 10_d);
        }
        ParametrosPrenomina p;
        p.id_proceso = 20;
        p.desde = quincena().desde;
        p.hasta = quincena().hasta;
        p.id_trabajador = 8;
        const ResultadoPrenomina calculada = correr(p, {periodo_});
        ASSERT_TRUE(calculada.completada()) << mensaje_fallo(calculada).toStdString();
    }
    int lineas_de(const char* tabla)
    {
        return valor_unico(c(), QStringLiteral("select count(*) from %1 where id_trabajador=8 and id_proceso=20")
                                    .arg(QLatin1String(tabla)))
            .toInt();
    }
    // The balance of her loan is what its instalments to come add up to.
    void plan_en_el_saldo(const Decimal& saldo)
    {
        const CoberturaPrestamo cubierta = CoberturasPrestamo::leer(c(), 8)->de(8, 900);
        EXPECT_EQ(cubierta.saldo, saldo);
        EXPECT_EQ(cubierta.pendiente, saldo);
    }

    std::shared_ptr<FamiliaEnMemoria> periodo_;
};
TAZVEL_AMBOS_TIPOS(Cuotas);

TEST_P(Cuotas, PrestamosYCuotasDelEditor)
{
    const auto prestamos = prestamos_trabajador(c(), 7);
    ASSERT_TRUE(prestamos) << mensaje_de(prestamos);
    ASSERT_EQ(prestamos->size(), 2u);
    EXPECT_EQ(prestamos->at(0).id, 900);
    EXPECT_EQ(prestamos->at(1).descripcion, "PRESTAMO PERSONAL");
    EXPECT_TRUE(prestamos_trabajador(c(), 8)->empty());

    // "(Todos)": only the instalments without a loan.
    const auto sin = cuotas_trabajador(c(), 7, 0);
    ASSERT_TRUE(sin) << mensaje_de(sin);
    ASSERT_EQ(sin->size(), 1u);
    EXPECT_EQ(sin->at(0).clave.fecha, QDate(2025, 5, 1));
    EXPECT_EQ(sin->at(0).monto, 75_d);
    const auto de_900 = cuotas_trabajador(c(), 7, 900);
    ASSERT_EQ(de_900->size(), 1u);
    EXPECT_EQ(de_900->at(0).clave.id_concepto, "ABO");
    EXPECT_EQ(de_900->at(0).monto, 266.66667_d);
    EXPECT_FALSE(de_900->at(0).procesado);
}

TEST_P(Cuotas, GuardarYEliminarSoloTocanLaCuotaDeSuClave)
{
    const ClaveCuota abo{7, "ABO", {2025, 4, 15}, 20};
    ASSERT_TRUE(actualizar_cuota(c(), contexto_de(sesion()), abo, {2025, 4, 20}, 300.5_d));
    EXPECT_EQ(cuotas_guardadas(),
              QStringList({"ABP|2025-04-15|20|250|904", "ABO|2025-04-20|20|300.5|900", "ABO|2025-05-01|20|75|NULL"}));
    EXPECT_EQ(ultima_auditoria(),
              "Actualizó el descuento de préstamos del trabajador 7 de fecha 20/04/2025 monto 300,5");

    // A date that another instalment of the key holds: nothing changes.
    const int antes = auditorias();
    EXPECT_FALSE(actualizar_cuota(c(), contexto_de(sesion()), {7, "ABO", {2025, 4, 20}, 20}, {2025, 5, 1}, 1_d));
    EXPECT_EQ(auditorias(), antes);
    EXPECT_EQ(mensaje_de(actualizar_cuota(c(), contexto_de(sesion()), abo, {2025, 4, 20}, -1_d)),
              "El campo Monto «-1» no puede ser negativo");
    EXPECT_EQ(mensaje_de(actualizar_cuota(c(), contexto_de(sesion()), abo, {2025, 4, 20}, 300.505_d)),
              "El campo Monto admite 2 decimales");
    // An instalment of 0,00 deducts nothing: deleting it is the road.
    EXPECT_EQ(mensaje_de(actualizar_cuota(c(), contexto_de(sesion()), {7, "ABO", {2025, 4, 20}, 20}, {2025, 4, 20},
                                          Decimal())),
              "La cuota del 20/04/2025 no puede ser de 0,00: no descontaría nada. Para quitarla, márquela en la lista "
              "y pulse «Eliminar».");
    EXPECT_EQ(mensaje_de(generar_lote(c(), contexto_de(sesion()),
                                      {902, 20, "ABO", {2025, 4, 30}, {{8, "Ana  Pérez", Decimal()}}, false})),
              "La cuota del lote de Ana Pérez no puede ser de 0,00: no descontaría nada. Corrija su monto.");
    EXPECT_EQ(auditorias(), antes);

    // What the two covered of loan 900 and of all his loans goes a
    // fortnight (process 20's period) after each plan's last date.
    const auto eliminadas = eliminar_cuotas(c(), {{7, "ABO", {2025, 4, 20}, 20}, {7, "ABO", {2025, 5, 1}, 20}});
    ASSERT_TRUE(eliminadas) << mensaje_de(eliminadas);
    const QStringList quedan{"ABP|2025-04-15|20|250|904", "ABO|2025-05-05|20|300.5|900", "ABO|2025-05-16|20|75|NULL"};
    EXPECT_EQ(cuotas_guardadas(), quedan);
    EXPECT_EQ(texto_replaneos(*eliminadas),
              "Los 300,50 que quedaron sin cuota pasan a una cuota nueva del 05/05/2025: plan quincenal, después de "
              "su última cuota (20/04/2025).\nLos 75,00 que quedaron sin cuota pasan a una cuota nueva del "
              "16/05/2025: plan quincenal, después de su última cuota (01/05/2025).");

    // One deleted meanwhile is not changed in silence: said, nothing written.
    const auto ida = actualizar_cuota(c(), contexto_de(sesion()), abo, {2025, 4, 25}, 10_d);
    ASSERT_FALSE(ida);
    EXPECT_EQ(ida.error().tipo(), TipoFallo::Cambio);
    EXPECT_TRUE(mensaje_de(ida).startsWith("La cuota del 15/04/2025 ya no está guardada"));
    EXPECT_EQ(cuotas_guardadas(), quedan);
    EXPECT_EQ(auditorias(), antes);
}

// Fabiola's loan of 2.000.000,00 in two instalments of 1.000.000,00, the
// first lowered to 50.000,00 (as the conversion's refusal advises) or
// deleted: the plan still adds up to the loan, what the change left going
// into a new instalment one period after the last, the plan's period read
// from its dates; and the change says so.
TEST_P(Cuotas, UnaCuotaRebajadaOEliminadaPasaLoQueDejaAUnaCuotaNueva)
{
    linea_nomina(8, 30, 900, {2026, 12, 10}, {2026, 12, 10}, 12, 2026, "2000000");
    const struct {
        PeriodoDescuento periodo;
        QDate inicio;
        const char* nueva;
        const char* despues;
    } casos[] = {
        {PeriodoDescuento::Semanal, {2027, 1, 4}, "18/01/2027", "semanal, después de su última cuota (11/01/2027)"},
        {PeriodoDescuento::Quincenal,
         {2027, 1, 15},
         "16/02/2027",
         "quincenal, después de su última cuota (01/02/2027)"},
        {PeriodoDescuento::Mensual, {2027, 1, 31}, "03/04/2027", "mensual, después de su última cuota (03/03/2027)"},
    };
    const auto suma = [this] {
        return *Decimal::de_valor_sql(
            valor_unico(c(), "select sum(monto) from trab_dscto_prestamo where id_trabajador=8"), 2);
    };
    for (const auto& k : casos) {
        for (const bool eliminar : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(texto_periodo(k.periodo)).arg(eliminar ? 1 : 0).toStdString());
            sql("delete from trab_dscto_prestamo where id_trabajador=8");
            const auto plan = generar_cuotas(2000000_d, 2, k.inicio, k.periodo);
            for (const CuotaPrestamo& q : plan)
                cuota(8, "ABO", 20, q.fecha, "1000000", 900);
            const ClaveCuota primera{8, "ABO", plan[0].fecha, 20};
            std::vector<CuotaReplaneada> nuevas;
            if (eliminar) {
                const auto r = eliminar_cuotas(c(), {primera});
                ASSERT_TRUE(r) << mensaje_de(r);
                nuevas = *r;
            } else {
                const auto r = actualizar_cuota(c(), contexto_de(sesion()), primera, plan[0].fecha, 50000_d);
                ASSERT_TRUE(r) << mensaje_de(r);
                EXPECT_TRUE(r->rebajas.empty());
                nuevas = r->nuevas;
            }
            ASSERT_EQ(nuevas.size(), 1u);
            EXPECT_EQ(texto_replaneo(nuevas.front()),
                      QStringLiteral("Los %1 que quedaron sin cuota pasan a una cuota nueva del %2: plan %3.")
                          .arg(eliminar ? "1.000.000,00" : "950.000,00", k.nueva, k.despues));
            EXPECT_EQ(suma(), 2000000_d);
            EXPECT_EQ(CoberturasPrestamo::leer(c(), 8)->de(8, 900).sin_cuota(), Decimal());
        }
    }

    // Moved into a fortnight already converted, where nothing deducts it:
    // refused, naming the run and the amount; nothing changes.
    linea_nomina(8, 20, 901, {2027, 1, 1}, {2027, 1, 15}, 1, 2027, "-10");
    sql("delete from trab_dscto_prestamo where id_trabajador=8");
    cuota(8, "ABO", 20, {2027, 2, 15}, "1000000", 900);
    cuota(8, "ABO", 20, {2027, 3, 15}, "1000000", 900);
    const QStringList antes = cuotas_de(8);
    EXPECT_EQ(mensaje_de(actualizar_cuota(c(), contexto_de(sesion()), {8, "ABO", {2027, 2, 15}, 20}, {2027, 1, 10},
                                          1000000_d)),
              "La cuota no puede pasar al 10/01/2027: ese día es de la nómina PROCESO 20 del 01/01/2027 al "
              "15/01/2027, ya convertida, y no se descontaría: 1.000.000,00 quedarían sin cuota. Elija un día "
              "después del 15/01/2027; no se cambió nada.");
    EXPECT_EQ(cuotas_de(8), antes);
}

// Fabiola's loan of 1.200,00 in four monthly instalments of 300,00 from
// 15/01/2027: every change that would leave more to come than she owes
// takes it off the plan's last instalments, or is refused naming the
// balance; the instalments to come then add up to the balance, each in
// cents.
TEST_P(Cuotas, LoQueSubeElPlanSobreElSaldoSaleDeSusUltimasCuotas)
{
    linea_nomina(8, 30, 900, {2026, 12, 10}, {2026, 12, 10}, 12, 2026, "1200");
    enum class Cambio { Abono, Cuota, Lote, LoteReemplaza };
    const struct {
        Cambio cambio;
        QDate fecha;  // the instalment raised, or the batch's date
        Decimal monto;
        QString dicho;     // what comes off the plan, or the refusal
        QStringList plan;  // empty with a refusal: the plan as it was
    } casos[] = {
        {Cambio::Abono,
         {},
         500_d,
         "Los 500,00 abonados rebajan las cuotas del 15/04/2027 y del 15/03/2027, desde la última: se elimina la "
         "del 15/04/2027 (300,00) y la del 15/03/2027 pasa de 300,00 a 100,00. Quedan 700,00 por descontar, de un "
         "saldo de 700,00.",
         {"ABO|2027-01-15|20|300|900", "ABO|2027-02-15|20|300|900", "ABO|2027-03-15|20|100|900"}},
        {Cambio::Abono,
         {},
         300_d,
         "Los 300,00 abonados rebajan la cuota del 15/04/2027: se elimina (300,00). Quedan 900,00 por descontar, de "
         "un saldo de 900,00.",
         {"ABO|2027-01-15|20|300|900", "ABO|2027-02-15|20|300|900", "ABO|2027-03-15|20|300|900"}},
        {Cambio::Abono,
         {},
         1200.01_d,
         "El abono de 1.200,01 supera el saldo de 1.200,00 de su préstamo «CREDITO VEHICULO»: abone a lo más "
         "1.200,00; no se escribió nada.",
         {}},
        {Cambio::Cuota,
         {2027, 1, 15},
         500_d,
         "Los 200,00 que sube la cuota del 15/01/2027 rebajan la cuota del 15/04/2027: pasa de 300,00 a 100,00. "
         "Quedan 1.200,00 por descontar, de un saldo de 1.200,00.",
         {"ABO|2027-01-15|20|500|900", "ABO|2027-02-15|20|300|900", "ABO|2027-03-15|20|300|900",
          "ABO|2027-04-15|20|100|900"}},
        {Cambio::Cuota,
         {2027, 4, 15},
         700_d,
         "Los 400,00 que sube la cuota del 15/04/2027 rebajan las cuotas del 15/03/2027 y del 15/02/2027, desde la "
         "última: se elimina la del 15/03/2027 (300,00) y la del 15/02/2027 pasa de 300,00 a 200,00. Quedan "
         "1.200,00 por descontar, de un saldo de 1.200,00.",
         {"ABO|2027-01-15|20|300|900", "ABO|2027-02-15|20|200|900", "ABO|2027-04-15|20|700|900"}},
        {Cambio::Cuota,
         {2027, 1, 15},
         1287.65_d,
         "La cuota del 15/01/2027 de 1.287,65 supera en 87,65 el saldo de 1.200,00 de su préstamo «CREDITO "
         "VEHICULO», y no quedan otras cuotas por descontar que rebajar; no se cambió nada.",
         {}},
        {Cambio::Lote,
         {2027, 5, 15},
         200_d,
         "Los 200,00 de la cuota del lote del 15/05/2027 rebajan la cuota del 15/04/2027: pasa de 300,00 a 100,00. "
         "Quedan 1.200,00 por descontar, de un saldo de 1.200,00.",
         {"ABO|2027-01-15|20|300|900", "ABO|2027-02-15|20|300|900", "ABO|2027-03-15|20|300|900",
          "ABO|2027-04-15|20|100|900", "ABP|2027-05-15|20|200|900"}},
        {Cambio::Lote,
         {2027, 5, 15},
         1300_d,
         "La cuota del lote de Fabiola Rangel (1.300,00) supera en 100,00 el saldo de 1.200,00 de su préstamo "
         "«CREDITO VEHICULO», y no quedan otras cuotas por descontar que rebajar. No se generó nada; corrija su "
         "monto.",
         {}},
        {Cambio::LoteReemplaza,
         {2027, 5, 15},
         1300_d,
         "La cuota del lote de Fabiola Rangel (1.300,00) supera en 100,00 el saldo de 1.200,00 de su préstamo "
         "«CREDITO VEHICULO», y no quedan otras cuotas por descontar que rebajar. No se generó nada; corrija su "
         "monto.",
         {}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.dicho.toStdString());
        sql("delete from trab_dscto_prestamo where id_trabajador=8");
        sql("delete from trab_nomina where id_trabajador=8 and id_concepto=906");
        for (const CuotaPrestamo& q : generar_cuotas(1200_d, 4, {2027, 1, 15}, PeriodoDescuento::Mensual))
            cuota(8, "ABO", 20, q.fecha, q.monto.texto_sql().toLatin1().constData(), 900);
        const QStringList antes = cuotas_de(8);
        const int auditadas = auditorias();
        Resultado<AjustePlan> r = AjustePlan();
        switch (k.cambio) {
            case Cambio::Abono: {
                const Abono a{8, {1, 44, 0, 900}, 30, 906, {2027, 1, 5}, k.monto, ""};
                // Said before the window's question too.
                EXPECT_EQ(mensaje_de(verificar_abono(c(), a)), k.plan.isEmpty() ? k.dicho : QString());
                r = abonar_prestamo(c(), a);
                break;
            }
            case Cambio::Cuota:
                r = actualizar_cuota(c(), contexto_de(sesion()), {8, "ABO", k.fecha, 20}, k.fecha, k.monto);
                break;
            case Cambio::Lote:
            case Cambio::LoteReemplaza:
                r = generar_lote(c(), contexto_de(sesion()),
                                 {900,
                                  20,
                                  k.cambio == Cambio::Lote ? "ABP" : "ABO",
                                  k.fecha,
                                  {{8, "Fabiola  Rangel", k.monto}},
                                  k.cambio == Cambio::LoteReemplaza});
                break;
        }
        const CoberturaPrestamo cubierta = CoberturasPrestamo::leer(c(), 8)->de(8, 900);
        if (k.plan.isEmpty()) {
            EXPECT_EQ(mensaje_de(r), k.dicho);
            EXPECT_EQ(cuotas_de(8), antes);
            EXPECT_EQ(cubierta.saldo, 1200_d);
            EXPECT_EQ(auditorias(), auditadas);
            continue;
        }
        ASSERT_TRUE(r) << mensaje_de(r);
        EXPECT_TRUE(r->nuevas.empty());
        ASSERT_EQ(r->rebajas.size(), 1u);
        EXPECT_EQ(texto_rebaja(r->rebajas.front()), k.dicho);
        EXPECT_EQ(cuotas_de(8), k.plan);
        EXPECT_EQ(cubierta.pendiente, cubierta.saldo);
    }
}

// Fabiola's first fortnight of 2027, converted, deducted her instalment of
// 15/01/2027: it is neither changed, moved nor deleted, the refusal naming
// the run and the payment that paid it (or that none did); a batch that
// replaces her plan keeps it, and a batch dated in that run is refused.
TEST_P(Cuotas, UnaCuotaDescontadaNoSeCambiaNiSeMueveNiSeElimina)
{
    linea_nomina(8, 30, 900, {2026, 12, 10}, {2026, 12, 10}, 12, 2026, "1200");
    const ClaveCuota descontada{8, "ABO", {2027, 1, 15}, 20};
    enum class Cambio { Monto, Fecha, Eliminar };
    const struct {
        Cambio cambio;
        QVariant movimiento;  // the payment of her fortnight; null: unpaid
        const char* pago;
        const char* camino;
    } casos[] = {
        {Cambio::Monto, 12, ", pagada por el movimiento 12", "anule ese pago y elimine esa nómina"},
        {Cambio::Fecha, 12, ", pagada por el movimiento 12", "anule ese pago y elimine esa nómina"},
        {Cambio::Eliminar, 12, ", pagada por el movimiento 12", "anule ese pago y elimine esa nómina"},
        {Cambio::Monto, QVariant(), ", ya convertida y sin pagar", "elimine esa nómina"},
        {Cambio::Fecha, QVariant(), ", ya convertida y sin pagar", "elimine esa nómina"},
        {Cambio::Eliminar, QVariant(), ", ya convertida y sin pagar", "elimine esa nómina"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.pago);
        sql("delete from trab_dscto_prestamo where id_trabajador=8");
        sql("delete from trab_nomina where id_trabajador=8 and id_proceso=20");
        for (const CuotaPrestamo& q : generar_cuotas(1200_d, 4, {2027, 1, 15}, PeriodoDescuento::Mensual))
            cuota(8, "ABO", 20, q.fecha, "300", 900);
        sql("insert into trab_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,fecha_fin,cantidad,"
            "monto,periodo,anio,id_prestamo,id_mov) values (20,1,8,903,'2027-01-01','2027-01-15',1,-300,1,2027,900,?)",
            {k.movimiento});
        const QStringList antes = cuotas_de(8);
        const int auditadas = auditorias();
        QString dicho;
        switch (k.cambio) {
            case Cambio::Monto:
                dicho = mensaje_de(actualizar_cuota(c(), contexto_de(sesion()), descontada, descontada.fecha, 250_d));
                break;
            case Cambio::Fecha:
                dicho = mensaje_de(actualizar_cuota(c(), contexto_de(sesion()), descontada, {2027, 1, 20}, 300_d));
                break;
            case Cambio::Eliminar:
                dicho = mensaje_de(eliminar_cuotas(c(), {{8, "ABO", {2027, 2, 15}, 20}, descontada}));
                break;
        }
        EXPECT_EQ(dicho, QStringLiteral("La cuota del 15/01/2027 (300,00) ya la descontó la nómina PROCESO 20 del "
                                        "01/01/2027 al 15/01/2027%1: no se cambia, ni se elimina ni se mueve, porque "
                                        "eso cambiaría lo que esa nómina descontó. Para cambiarla, %2; no se cambió "
                                        "nada.")
                             .arg(QString::fromUtf8(k.pago), QString::fromUtf8(k.camino)));
        EXPECT_EQ(cuotas_de(8), antes);
        EXPECT_EQ(auditorias(), auditadas);
    }

    // A batch dated in that fortnight would never be deducted: refused.
    EXPECT_EQ(mensaje_de(generar_lote(c(), contexto_de(sesion()),
                                      {900, 20, "ABO", {2027, 1, 10}, {{8, "Fabiola  Rangel", 900_d}}, true})),
              "La cuota del lote de Fabiola Rangel no puede ir al 10/01/2027: ese día es de la nómina PROCESO 20 del "
              "01/01/2027 al 15/01/2027, ya convertida, y no se descontaría: 900,00 quedarían sin cuota. Elija un día "
              "después del 15/01/2027; no se cambió nada.");
    // One that replaces her plan replaces the instalments to come: the one
    // deducted stays, and the plan is the balance.
    const auto lote =
        generar_lote(c(), contexto_de(sesion()), {900, 20, "ABO", {2027, 2, 1}, {{8, "Fabiola  Rangel", 900_d}}, true});
    ASSERT_TRUE(lote) << mensaje_de(lote);
    EXPECT_TRUE(lote->nuevas.empty());
    EXPECT_TRUE(lote->rebajas.empty());
    EXPECT_EQ(cuotas_de(8), QStringList({"ABO|2027-01-15|20|300|900", "ABO|2027-02-01|20|900|900"}));
    const CoberturaPrestamo cubierta = CoberturasPrestamo::leer(c(), 8)->de(8, 900);
    EXPECT_EQ(cubierta.saldo, 900_d);
    EXPECT_EQ(cubierta.pendiente, 900_d);
}

// The batch that replaces the loan's plan by one lower instalment: what it
// left goes after the plan's last; a grant whose plan was lowered is
// refused, naming what would stay without instalment.
TEST_P(Cuotas, ElLoteYLaConcesionNoDejanSaldoSinCuota)
{
    linea_nomina(8, 30, 900, {2026, 12, 10}, {2026, 12, 10}, 12, 2026, "2000000");
    cuota(8, "ABO", 20, {2027, 1, 15}, "1000000", 900);
    cuota(8, "ABO", 20, {2027, 2, 15}, "1000000", 900);
    const auto r = generar_lote(c(), contexto_de(sesion()),
                                {900, 20, "ABO", {2027, 1, 15}, {{8, "Fabiola  Rangel", 50000_d}}, true});
    ASSERT_TRUE(r) << mensaje_de(r);
    EXPECT_EQ(cuotas_de(8), QStringList({"ABO|2027-01-15|20|50000|900", "ABO|2027-03-15|20|1950000|900"}));
    EXPECT_EQ(texto_ajuste(*r, {{8, "Fabiola Rangel"}}),
              "Fabiola Rangel: Los 1.950.000,00 que quedaron sin cuota pasan a una cuota nueva del 15/03/2027: plan "
              "mensual, después de su última cuota (15/02/2027).");

    ConcesionPrestamo k;
    k.seleccion = {8, 2000000_d, "CREDITO VEHICULO", "900", 30, {2026, 12, 10}};
    k.id_proceso_descuento = 20;
    k.codigo_abono = "ABP";
    k.cuotas = generar_cuotas(2000000_d, 2, {2027, 1, 15}, PeriodoDescuento::Mensual);
    k.cuotas.front().monto = 50000_d;
    k.trabajador = "8 Fabiola Rangel";
    EXPECT_EQ(mensaje_de(procesar_prestamo(c(), contexto_de(sesion()), k)),
              "El plan de cuotas suma 1.050.000,00 y el préstamo es de 2.000.000,00: 950.000,00 quedarían sin cuota. "
              "Pulse «Visualizar» para repartirlo en cuotas.");
    k.cuotas.clear();
    EXPECT_EQ(mensaje_de(procesar_prestamo(c(), contexto_de(sesion()), k)),
              "El préstamo de 2.000.000,00 no tiene plan de cuotas: todo quedaría sin cuota. Pulse «Visualizar» para "
              "repartirlo en cuotas.");
    EXPECT_EQ(cuotas_de(8).size(), 2);
}

TEST_P(Cuotas, PlanParaElSaldoSinPrestamoOConElPrestamo)
{
    PlanSaldo p;
    p.seleccion = {7, 1300_d, sin_prestamo, {}, std::nullopt};
    p.id_proceso = 20;
    p.codigo_abono = "ABO";
    p.cuotas = generar_cuotas(p.seleccion.monto, 2, {2025, 6, 1}, PeriodoDescuento::Mensual);
    p.trabajador = "7 Nombre7 Apellido7";
    ASSERT_TRUE(procesar_plan_saldo(c(), contexto_de(sesion()), p));
    EXPECT_EQ(ultima_auditoria(), "Procesó el descuento a préstamo por 650,00 al Trabajador 7 Nombre7 Apellido7");
    const auto sin = cuotas_trabajador(c(), 7, 0);
    ASSERT_EQ(sin->size(), 3u);  // the old one stays
    EXPECT_EQ(cuotas_de(7).mid(2),
              QStringList({"ABO|2025-05-01|20|75|NULL", "ABO|2025-06-01|20|650|NULL", "ABO|2025-07-01|20|650|NULL"}));
    // No loan line was written.
    EXPECT_EQ(*totales_prestamo(c(), 7, 0), 1300_d);

    // A first date that clashes with an instalment of the key: nothing.
    const QStringList antes = cuotas_guardadas();
    const int auditadas = auditorias();
    p.seleccion.id_prestamo = "900";
    p.seleccion.monto = 800_d;
    p.cuotas = generar_cuotas(800_d, 2, {2025, 3, 15}, PeriodoDescuento::Mensual);
    p.cuotas.front().fecha = {2025, 4, 15};
    EXPECT_FALSE(procesar_plan_saldo(c(), contexto_de(sesion()), p));
    EXPECT_EQ(cuotas_guardadas(), antes);
    EXPECT_EQ(auditorias(), auditadas);

    // No loan concept was found: refused before writing.
    p.seleccion.id_prestamo.clear();
    p.seleccion.concepto = "ANTICIPO";
    EXPECT_EQ(mensaje_de(procesar_plan_saldo(c(), contexto_de(sesion()), p)),
              "El concepto ANTICIPO no es un concepto de préstamo del proceso");
    p.id_proceso = 0;
    EXPECT_EQ(mensaje_de(procesar_plan_saldo(c(), contexto_de(sesion()), p)),
              "Debe seleccionar un proceso para continuar");
    EXPECT_EQ(cuotas_guardadas(), antes);
}

// "Generar" of a loan of 2.000.000,00 whose plan still has an instalment
// of 1.000.000,00 to come: the new plan takes only what no instalment
// covers, so that the plan sums the balance; with nothing uncovered (the
// fortnight that deducted the first converted), nothing is planned and it
// says so. Another clerk changing the instalments meanwhile: refused.
TEST_P(Cuotas, GenerarRepartePartesSinCuotaYElPlanSumaElSaldo)
{
    linea_nomina(8, 30, 900, {2026, 12, 10}, {2026, 12, 10}, 12, 2026, "2000000");
    cuota(8, "ABO", 20, {2027, 2, 15}, "1000000", 900);
    const auto s = seleccion_sin_cuota(c(), 8, 900, QStringLiteral("CREDITO VEHICULO"));
    ASSERT_TRUE(s) << mensaje_de(s);
    EXPECT_EQ(s->monto, 1000000_d);
    EXPECT_EQ(s->id_prestamo, "900");
    EXPECT_EQ(texto_sin_cuota(*s->cobertura),
              "«Saldo Actual:» 2.000.000,00, con 1.000.000,00 en cuotas por descontar: este plan reparte los "
              "1.000.000,00 que no tienen cuota, y las cuotas que ya tiene se quedan como están; juntos suman el "
              "saldo.");
    PlanSaldo p;
    p.seleccion = *s;
    p.id_proceso = 20;
    p.codigo_abono = "ABO";
    p.cuotas = generar_cuotas(s->monto, 2, {2027, 3, 15}, PeriodoDescuento::Mensual);
    p.trabajador = "8 Nombre8 Apellido8";

    // Meanwhile another clerk lowered the instalment: the plan is not
    // written over what it was built for.
    sql("update trab_dscto_prestamo set monto=900000 where id_trabajador=8");
    const auto cambiada = procesar_plan_saldo(c(), contexto_de(sesion()), p);
    ASSERT_FALSE(cambiada);
    EXPECT_EQ(cambiada.error().tipo(), TipoFallo::Cambio);
    EXPECT_EQ(mensaje_de(cambiada),
              "Las cuotas o el saldo del préstamo cambiaron mientras preparaba el plan: la parte del saldo sin cuota "
              "es ahora 1.100.000,00 (era 1.000.000,00). No se escribió nada; cierre esta ventana y pulse «Generar» "
              "de nuevo.");
    EXPECT_EQ(cuotas_de(8).size(), 1);
    sql("update trab_dscto_prestamo set monto=1000000 where id_trabajador=8");

    ASSERT_TRUE(procesar_plan_saldo(c(), contexto_de(sesion()), p));
    EXPECT_EQ(cuotas_de(8), QStringList({"ABO|2027-02-15|20|1000000|900", "ABO|2027-03-15|20|500000|900",
                                         "ABO|2027-04-15|20|500000|900"}));
    EXPECT_EQ(CoberturasPrestamo::leer(c(), 8)->de(8, 900).pendiente, 2000000_d);

    // The fortnight that deducted the first of 2 x 1.000.000,00 converted,
    // the second to come: nothing is left without instalment.
    sql("delete from trab_dscto_prestamo where id_trabajador=8");
    cuota(8, "ABO", 20, {2027, 1, 15}, "1000000", 900);
    cuota(8, "ABO", 20, {2027, 2, 15}, "1000000", 900);
    sql("insert into trab_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,fecha_fin,cantidad,"
        "monto,periodo,anio,id_prestamo) values (20,1,8,903,'2027-01-01','2027-01-15',1,-1000000,1,2027,900)");
    EXPECT_EQ(mensaje_de(seleccion_sin_cuota(c(), 8, 900, QStringLiteral("CREDITO VEHICULO"))),
              "No hay nada que repartir en cuotas: las cuotas por descontar (1.000.000,00) ya cubren el «Saldo "
              "Actual:» de 1.000.000,00. «Generar» reparte solo la parte del saldo que no tiene cuota («Sin "
              "Cuota:»), para que la nómina no descuente más de lo que se debe; para repartirlo de otro modo, "
              "cambie la fecha y el monto de las cuotas con «Guardar».");
}

// Fabiola's fortnight deducts her first instalment of 1.000.000,00 of a
// loan of 2.000.000,00; the line lowered in the pre-payroll to 50.000,00
// («Modificar Conceptos», or a manual value typed for a repayment concept
// that takes them) and converted: the 950.000,00 it left go into a new
// instalment after the plan's last, and the conversion says so. A line
// raised above the loan's balance is refused before the question and by
// the conversion, naming the excess; one raised within it converts.
TEST_P(Cuotas, LaConversionDeUnaCuotaRebajadaLaReplanea)
{
    linea_nomina(8, 30, 900, {2026, 12, 10}, {2026, 12, 10}, 12, 2026, "2000000");
    concepto_formula(20, "SUE", 908, 1, "3000000");
    concepto_formula(20, "ABM", 907, 9, QString(), deduccion | prestamo | manual);
    sql("update trab_conceptos set formula='0' where id_tipo_nomina=20 and formula is null and valor_manual=0");
    auto periodo = familia(OrdenFamilia::Periodo, {"qHabiles"});
    periodo->poner(0, 10_d);
    ParametrosPrenomina p;
    p.id_proceso = 20;
    p.desde = {2027, 1, 1};
    p.hasta = {2027, 1, 15};
    p.id_trabajador = 8;
    SeleccionPrenomina corrida;
    corrida.id_proceso = 20;
    corrida.desde = p.desde;
    corrida.hasta = p.hasta;
    const QString rebajada = QStringLiteral(
        "Cuotas de préstamo descontadas de menos, para que el plan siga cubriendo el saldo:\n"
        "Nombre8 Apellido8 (8): «CONCEPTO %1» descontó 50.000,00 (sus cuotas del período: 1.000.000,00). "
        "Los 950.000,00 que quedaron sin cuota pasan a una cuota nueva del 15/03/2027: plan "
        "mensual, después de su última cuota (15/02/2027). Sus cuotas del período quedan en lo que descontó: la del "
        "15/01/2027 pasa de 1.000.000,00 a 50.000,00.");
    // A line between the instalment and the balance: what it deducted of
    // more comes off the plan's last instalment.
    const QString de_mas = QStringLiteral(
        "Cuotas de préstamo descontadas de más, para que el plan no pase del saldo:\n"
        "Nombre8 Apellido8 (8): «CONCEPTO ABO» descontó %1 (sus cuotas del período: 1.000.000,00). "
        "Los %2 descontados de más rebajan la cuota del 15/02/2027: %3. Quedan %4 por descontar, de un saldo "
        "de %4.");
    const struct {
        const char* codigo;
        int concepto;
        const char* manual;  // a manual value typed; else the line corrected
        const char* linea;   // what the line deducts
        QString dicho;       // what the conversion says of the loan; empty: refused
        QStringList cuotas;  // the plan after it, the instalment deducted (at what it deducted) first
    } casos[] = {
        {"ABO",
         903,
         nullptr,
         "-50000",
         rebajada.arg("ABO"),
         {"ABO|2027-01-15|20|50000|900", "ABO|2027-02-15|20|1000000|900", "ABO|2027-03-15|20|950000|900"}},
        {"ABM",
         907,
         "50000",
         nullptr,
         rebajada.arg("ABM"),
         {"ABM|2027-01-15|20|50000|900", "ABM|2027-02-15|20|1000000|900", "ABM|2027-03-15|20|950000|900"}},
        {"ABO",
         903,
         nullptr,
         "-1500000",
         de_mas.arg("1.500.000,00", "500.000,00", "pasa de 1.000.000,00 a 500.000,00", "500.000,00"),
         {"ABO|2027-01-15|20|1000000|900", "ABO|2027-02-15|20|500000|900"}},
        {"ABO",
         903,
         nullptr,
         "-2000000",
         de_mas.arg("2.000.000,00", "1.000.000,00", "se elimina (1.000.000,00)", "0,00"),
         {"ABO|2027-01-15|20|1000000|900"}},
        // What lowers the plan is taken in cents, as its instalments.
        {"ABO",
         903,
         nullptr,
         "-1500000.004",
         de_mas.arg("1.500.000,00", "500.000,00", "pasa de 1.000.000,00 a 500.000,00", "500.000,00"),
         {"ABO|2027-01-15|20|1000000|900", "ABO|2027-02-15|20|500000|900"}},
        {"ABO", 903, nullptr, "-2500000", QString(), {}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(k.codigo, k.linea ? k.linea : k.manual).toStdString());
        for (const char* tabla : {"trab_dscto_prestamo", "trab_pre_nomina", "trab_valor_manual"})
            sql(QStringLiteral("delete from %1 where id_trabajador=8").arg(QLatin1String(tabla)));
        sql("delete from trab_nomina where id_trabajador=8 and id_proceso=20");
        cuota(8, k.codigo, 20, {2027, 1, 15}, "1000000", 900);
        cuota(8, k.codigo, 20, {2027, 2, 15}, "1000000", 900);
        if (k.manual)
            valor_manual(8, 20, k.codigo, k.concepto, k.manual);
        const ResultadoPrenomina calculada = correr(p, {periodo});
        ASSERT_TRUE(calculada.completada()) << mensaje_fallo(calculada).toStdString();
        if (k.linea) {
            const SeleccionAjuste ajuste{false, 20, 8, p.desde, p.hasta, false};
            auto leidas = leer_conceptos_ajuste(c(), ajuste);
            ASSERT_TRUE(leidas) << mensaje_de(leidas);
            for (LineaAjuste& l : leidas->lineas)
                if (l.descripcion == "CONCEPTO ABO")
                    l.monto = *Decimal::de_sql(QString::fromLatin1(k.linea));
            ASSERT_TRUE(guardar_ajuste_conceptos(c(), ajuste, leidas->lineas, QString()));
        }
        const QStringList antes = cuotas_de(8);
        const auto verificada = verificar_conversion(c(), corrida);
        const auto r = convertir_en_nomina(c(), corrida, false);
        if (k.dicho.isEmpty()) {
            const QString excedida = rechazo_conversion(QStringLiteral(
                "«CONCEPTO ABO» descuenta 2.500.000,00 (sus cuotas del período: 1.000.000,00), y el saldo de su "
                "préstamo «CREDITO VEHICULO» es 2.000.000,00: 500.000,00 de más"));
            EXPECT_EQ(mensaje_de(verificada), excedida);
            EXPECT_EQ(mensaje_de(r), excedida);
            EXPECT_EQ(cuotas_de(8), antes);
            EXPECT_EQ(
                valor_unico(c(), "select count(*) from trab_nomina where id_trabajador=8 and id_proceso=20").toInt(),
                0);
            continue;
        }
        ASSERT_TRUE(verificada) << mensaje_de(verificada);
        ASSERT_TRUE(r) << mensaje_de(r);
        EXPECT_EQ(r->mensaje.section(QLatin1Char('\n'), 1), k.dicho);
        EXPECT_EQ(cuotas_de(8), k.cuotas);
        // The loan's balance, to the cent, is what its instalments to come
        // add up to.
        const CoberturaPrestamo cubierta = CoberturasPrestamo::leer(c(), 8)->de(8, 900);
        EXPECT_EQ(cubierta.pendiente, cubierta.saldo.redondeado(decimales_cuota_plan));
    }
}

// Fabiola's loan of 2.000.000,00 deducted by two repayment concepts of one
// fortnight (ABO, its instalment of 1.000.000,00, and ABP, as a batch or
// "Generar" under another concept lays a plan, or a manual value naming no
// loan): their lines meet the balance together, never one at a time;
// above it the conversion is refused, naming the loan and the lines, and
// nothing is written; up to it, it converts and the plan is the balance.
TEST_P(Cuotas, DosConceptosDeUnPrestamoJuntos)
{
    concepto(20, "SUE", 908);
    const struct {
        const char* otra;     // ABP's line
        QVariant prestamo;    // the loan it names (none: all her loans)
        const char* rechazo;  // nullptr: converted
    } casos[] = {
        {"-1500000", QVariant(),
         "«CONCEPTO ABO» descuenta 1.000.000,00 (sus cuotas del período: 1.000.000,00) y «CONCEPTO ABP» descuenta "
         "1.500.000,00 (el período no tiene cuotas suyas), juntas 2.500.000,00, y el saldo de todos sus préstamos es "
         "2.000.000,00: 500.000,00 de más"},
        {"-1000000.01", 900,
         "«CONCEPTO ABO» descuenta 1.000.000,00 (sus cuotas del período: 1.000.000,00) y «CONCEPTO ABP» descuenta "
         "1.000.000,01 (el período no tiene cuotas suyas), juntas 2.000.000,01, y el saldo de su préstamo «CREDITO "
         "VEHICULO» es 2.000.000,00: 0,01 de más"},
        {"-1000000", 900, nullptr},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.otra);
        prestamo_en_dos_cuotas();
        sql("insert into trab_pre_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,fecha_fin,"
            "cantidad,monto,periodo,anio,id_prestamo) values (20,1,8,908,'2027-01-01','2027-01-15',1,3000000,1,2027,"
            "null),(20,1,8,903,'2027-01-01','2027-01-15',1,-1000000,1,2027,900),"
            "(20,1,8,905,'2027-01-01','2027-01-15',1,?,1,2027,?)",
            {*Decimal::de_sql(QString::fromLatin1(k.otra)), k.prestamo});
        const QStringList antes = cuotas_de(8);
        const auto verificada = verificar_conversion(c(), quincena());
        const auto r = convertir_en_nomina(c(), quincena(), false);
        if (k.rechazo) {
            const QString rechazo = rechazo_conversion(QString::fromUtf8(k.rechazo));
            EXPECT_EQ(mensaje_de(verificada), rechazo);
            EXPECT_EQ(mensaje_de(r), rechazo);
            EXPECT_EQ(cuotas_de(8), antes);
            EXPECT_EQ(lineas_de("trab_nomina"), 0);
            continue;
        }
        ASSERT_TRUE(verificada) << mensaje_de(verificada);
        ASSERT_TRUE(r) << mensaje_de(r);
        plan_en_el_saldo(Decimal());
    }
}

// Fabiola's fortnight calculated (a line of -1.000.000,00), then she
// repays at the loans window: the conversion checks the line against her
// balance as it stands. Paid off, or with less left than the line, it is
// refused before the question and by the conversion, naming the balance,
// and nothing is written; within it, it converts and the plan is the
// balance.
TEST_P(Cuotas, LaConversionNoDescuentaDeUnPrestamoPagado)
{
    const struct {
        Decimal abono;
        const char* rechazo;  // nullptr: converted
        QStringList cuotas;   // after it
    } casos[] = {
        {2000000_d,
         "«CONCEPTO ABO» descuenta 1.000.000,00 (el período no tiene cuotas suyas), y su préstamo «CREDITO "
         "VEHICULO» ya está pagado (saldo 0,00): 1.000.000,00 de más",
         {}},
        {1999999.99_d,
         "«CONCEPTO ABO» descuenta 1.000.000,00 (sus cuotas del período: 0,01), y el saldo de su préstamo «CREDITO "
         "VEHICULO» es 0,01: 999.999,99 de más",
         {"ABO|2027-01-15|20|0.01|900"}},
        {1500000_d,
         "«CONCEPTO ABO» descuenta 1.000.000,00 (sus cuotas del período: 500.000,00), y el saldo de su préstamo "
         "«CREDITO VEHICULO» es 500.000,00: 500.000,00 de más",
         {"ABO|2027-01-15|20|500000|900"}},
        {500000_d, nullptr, {"ABO|2027-01-15|20|1000000|900", "ABO|2027-02-15|20|500000|900"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.abono.texto().toStdString());
        prestamo_en_dos_cuotas();
        calcular_quincena();
        const auto abono = abonar_prestamo(c(), {8, {1, 44, 0, 900}, 30, 906, {2027, 1, 5}, k.abono, ""});
        ASSERT_TRUE(abono) << mensaje_de(abono);
        EXPECT_EQ(cuotas_de(8), k.cuotas);
        const int calculadas = lineas_de("trab_pre_nomina");
        const auto verificada = verificar_conversion(c(), quincena());
        const auto r = convertir_en_nomina(c(), quincena(), false);
        if (k.rechazo) {
            const QString rechazo = rechazo_conversion(QString::fromUtf8(k.rechazo));
            EXPECT_EQ(mensaje_de(verificada), rechazo);
            EXPECT_EQ(mensaje_de(r), rechazo);
            EXPECT_EQ(cuotas_de(8), k.cuotas);
            EXPECT_EQ(lineas_de("trab_nomina"), 0);
            EXPECT_EQ(lineas_de("trab_pre_nomina"), calculadas);
            continue;
        }
        ASSERT_TRUE(verificada) << mensaje_de(verificada);
        ASSERT_TRUE(r) << mensaje_de(r);
        EXPECT_EQ(cuotas_de(8), k.cuotas);
        plan_en_el_saldo(500000_d);
    }
}

// Fabiola's fortnight calculated, then the instalment its line was
// calculated from moved to 16/01/2027, deleted (its amount planned after
// the last) or replaced by a batch: the line deducts 1.000.000,00 beyond
// the period's instalments, which comes off the plan from its last, and
// the conversion says so.
TEST_P(Cuotas, LoQueLaConversionDescuentaSinCuotaSaleDelPlan)
{
    enum class Cambio { Mover, Eliminar, Lote };
    const struct {
        Cambio cambio;
        const char* rebaja;
        QStringList cuotas;  // after the conversion
    } casos[] = {
        {Cambio::Mover, "la cuota del 15/02/2027: se elimina (1.000.000,00)", {"ABO|2027-01-16|20|1000000|900"}},
        {Cambio::Eliminar, "la cuota del 15/03/2027: se elimina (1.000.000,00)", {"ABO|2027-02-15|20|1000000|900"}},
        {Cambio::Lote,
         "la cuota del 01/03/2027: pasa de 2.000.000,00 a 1.000.000,00",
         {"ABO|2027-03-01|20|1000000|900"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.rebaja);
        prestamo_en_dos_cuotas();
        calcular_quincena();
        const ClaveCuota primera{8, "ABO", {2027, 1, 15}, 20};
        switch (k.cambio) {
            case Cambio::Mover:
                ASSERT_TRUE(actualizar_cuota(c(), contexto_de(sesion()), primera, {2027, 1, 16}, 1000000_d));
                break;
            case Cambio::Eliminar:
                ASSERT_TRUE(eliminar_cuotas(c(), {primera}));
                break;
            case Cambio::Lote:
                ASSERT_TRUE(generar_lote(c(), contexto_de(sesion()),
                                         {900, 20, "ABO", {2027, 3, 1}, {{8, "Fabiola  Rangel", 2000000_d}}, true}));
                break;
        }
        const auto r = convertir_en_nomina(c(), quincena(), false);
        ASSERT_TRUE(r) << mensaje_de(r);
        EXPECT_EQ(r->mensaje.section(QLatin1Char('\n'), 1),
                  QStringLiteral("Cuotas de préstamo descontadas de más, para que el plan no pase del saldo:\n"
                                 "Nombre8 Apellido8 (8): «CONCEPTO ABO» descontó 1.000.000,00 (el período no tiene "
                                 "cuotas suyas). Los 1.000.000,00 descontados de más rebajan ") +
                      QString::fromUtf8(k.rebaja) +
                      QStringLiteral(". Quedan 1.000.000,00 por descontar, de un saldo de 1.000.000,00."));
        EXPECT_EQ(cuotas_de(8), k.cuotas);
        plan_en_el_saldo(1000000_d);
    }
}

// Fabiola's fortnight converted with her instalment of 15/01/2027, and
// its line adjusted in the processed payroll («Modificar Conceptos»):
// raised, what it lowers her balance by comes off the plan from its last;
// lowered, what it leaves without instalment goes into a new one; past the
// balance, refused and nothing changed. Each is said.
TEST_P(Cuotas, UnAbonoConvertidoAjustadoDejaElPlanEnElSaldo)
{
    const SeleccionAjuste ajuste{true, 20, 8, quincena().desde, quincena().hasta, false};
    const struct {
        Decimal linea;
        QString dicho;  // or the refusal
        QStringList cuotas;
        Decimal saldo;
    } casos[] = {
        {-1500000_d,
         "Nombre8 Apellido8 (8): Los 500.000,00 que el ajuste baja del saldo rebajan la cuota del 15/02/2027: pasa "
         "de 1.000.000,00 a 500.000,00. Quedan 500.000,00 por descontar, de un saldo de 500.000,00.",
         {"ABO|2027-01-15|20|1000000|900", "ABO|2027-02-15|20|500000|900"},
         500000_d},
        {-2000000_d,
         "Nombre8 Apellido8 (8): Los 1.000.000,00 que el ajuste baja del saldo rebajan la cuota del 15/02/2027: se "
         "elimina (1.000.000,00). Quedan 0,00 por descontar, de un saldo de 0,00.",
         {"ABO|2027-01-15|20|1000000|900"},
         Decimal()},
        {-600000_d,
         "Nombre8 Apellido8 (8): Los 400.000,00 que quedaron sin cuota pasan a una cuota nueva del 15/03/2027: plan "
         "mensual, después de su última cuota (15/02/2027).",
         {"ABO|2027-01-15|20|1000000|900", "ABO|2027-02-15|20|1000000|900", "ABO|2027-03-15|20|400000|900"},
         1400000_d},
        {-2500000_d,
         "No se puede guardar el ajuste: descontaría más de lo que se debe de un préstamo:\nNombre8 Apellido8 (8): "
         "el saldo de su préstamo «CREDITO VEHICULO» pasaría de 1.000.000,00 a -500.000,00: se le descontarían "
         "500.000,00 más de lo que debe\nRebaje esa deducción a lo más el saldo; no se cambió nada.",
         {},
         1000000_d},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.linea.texto().toStdString());
        prestamo_en_dos_cuotas();
        sql("insert into trab_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,fecha_fin,cantidad,"
            "monto,periodo,anio,id_prestamo) values (20,1,8,903,'2027-01-01','2027-01-15',1,-1000000,1,2027,900)");
        const QStringList antes = cuotas_de(8);
        auto leidas = leer_conceptos_ajuste(c(), ajuste);
        ASSERT_TRUE(leidas) << mensaje_de(leidas);
        ASSERT_EQ(leidas->lineas.size(), 1u);
        leidas->lineas.front().monto = k.linea;
        const auto r = guardar_ajuste_conceptos(c(), ajuste, leidas->lineas, QString());
        if (k.cuotas.isEmpty()) {
            EXPECT_EQ(mensaje_de(r), k.dicho);
            EXPECT_EQ(cuotas_de(8), antes);
            EXPECT_EQ(leer_conceptos_ajuste(c(), ajuste)->lineas.front().monto, -1000000_d);
            plan_en_el_saldo(k.saldo);
            continue;
        }
        ASSERT_TRUE(r) << mensaje_de(r);
        EXPECT_EQ(*r, k.dicho);
        EXPECT_EQ(cuotas_de(8), k.cuotas);
        plan_en_el_saldo(k.saldo);
    }
}

// A processed payroll imported with a repayment line of Fabiola that names
// no loan (-500.000,00 in her second fortnight): what it lowers the
// balance of all her loans by comes off the plan from its last, said after
// the import; a file that takes that balance below 0 is refused whole.
TEST_P(Cuotas, LaNominaImportadaDejaElPlanEnElSaldo)
{
    prestamo_en_dos_cuotas();
    QTemporaryDir dir;
    const auto importar = [&](const QByteArray& linea) {
        const QString ruta = dir.filePath(QStringLiteral("nomina.txt"));
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(linea);
        f.close();
        return cargar_archivo_importacion(c(), importacion_nomina_procesada(c(), contexto_de(sesion())), ruta, false,
                                          false);
    };
    const ResultadoImportacion r = importar("20;1;8;903;16/01/2027;31/01/2027;1;-500000.00;1;2027\n");
    ASSERT_TRUE(r.estado) << mensaje_de(r.estado);
    EXPECT_EQ(r.aviso,
              "Nombre8 Apellido8 (8): Los 500.000,00 que la nómina importada baja del saldo rebajan la cuota del "
              "15/02/2027: pasa de 1.000.000,00 a 500.000,00. Quedan 1.500.000,00 por descontar, de un saldo de "
              "1.500.000,00.");
    const QStringList plan{"ABO|2027-01-15|20|1000000|900", "ABO|2027-02-15|20|500000|900"};
    EXPECT_EQ(cuotas_de(8), plan);

    const ResultadoImportacion excedida = importar("20;1;8;903;01/02/2027;15/02/2027;1;-2500000.00;2;2027\n");
    EXPECT_EQ(mensaje_de(excedida.estado),
              "No se puede importar la nómina: descontaría más de lo que se debe de un préstamo:\nNombre8 Apellido8 "
              "(8): el saldo de todos sus préstamos pasaría de 1.500.000,00 a -1.000.000,00: se le descontarían "
              "1.000.000,00 más de lo que debe\nCorrija esas líneas del archivo; no se guardó nada.");
    EXPECT_EQ(cuotas_de(8), plan);
    EXPECT_EQ(lineas_de("trab_nomina"), 1);
}

TEST_P(Cuotas, AbonoConReciboBancarioBajaElSaldo)
{
    cuentas();
    ingreso("BANCO1", {2025, 5, 2}, {1000_d, 250_d});
    ingreso("BANCO1", {2025, 5, 20}, {80_d});
    ingreso("CAJA1", {2025, 5, 21}, {999_d});
    ingreso("BANCO1", {2025, 5, 22}, {-5_d});
    ingreso("BANCO1", {2025, 5, 23}, {40_d}, 8);
    const auto recibos = recibos_bancarios(c(), 7);
    ASSERT_TRUE(recibos) << mensaje_de(recibos);
    EXPECT_EQ(*recibos, std::vector<Decimal>({80_d, 1250_d}));
    EXPECT_TRUE(recibos_bancarios(c(), 9)->empty());

    const auto conceptos = conceptos_abono_total(c(), 30);
    ASSERT_TRUE(conceptos);
    ASSERT_EQ(conceptos->size(), 1u);
    EXPECT_EQ(conceptos->front().id, 906);

    // A second loan of 1.000,00 under the same concept: its balance,
    // 1.800,00, takes the receipt of 1.250,00.
    linea_nomina(7, 30, 900, {2025, 3, 20}, {2025, 3, 20}, 3, 2025, "1000");
    Abono a{7, {1, 44, 3, 900}, 30, 906, {2025, 5, 25}, 1250_d, "D'ANGELO pagó"};
    const int antes = auditorias();
    ASSERT_TRUE(abonar_prestamo(c(), a));
    EXPECT_EQ(auditorias(), antes);
    Consulta q(c(),
               "select id_proceso,id_nomina,id_concepto,fecha_inicio,fecha_fin,cantidad,monto,periodo,anio,dpto,"
               "id_par,porc_islr,suc_id,observacion,id_prestamo,dolar,id_mov,fecha_pago from trab_nomina "
               "where id_concepto=906");
    ASSERT_TRUE(q.ejecutar());
    ASSERT_TRUE(q.siguiente());
    EXPECT_EQ(QStringList({q.texto(0), q.texto(1), q.texto(2), q.fecha(3).toString(Qt::ISODate),
                           q.fecha(4).toString(Qt::ISODate), q.texto(5), q.decimal(6, 2)->texto_sql(2), q.texto(7),
                           q.texto(8), q.texto(9), q.texto(10), q.texto(11), q.texto(12), q.texto(13), q.texto(14),
                           q.decimal(15, 2)->texto_sql(2), q.es_nulo(16) ? "NULL" : "?", q.es_nulo(17) ? "NULL" : "?"})
                  .join('|'),
              "30|1|906|2025-05-25|2025-05-25|1|-1250.00|5|2025|44|0|0|3|D'ANGELO pagó|900|36.50|NULL|NULL");
    EXPECT_FALSE(q.siguiente());
    EXPECT_EQ(*totales_prestamo(c(), 7, 900), 550_d);
}

TEST_P(Cuotas, LasVerificacionesDelAbonoEnOrden)
{
    const ContextoAbono contexto{1, 44, 0, 900};
    const Abono bueno{7, contexto, 30, 906, {2025, 5, 25}, 10_d, ""};
    struct Caso {
        Abono a;
        const char* mensaje;
    } casos[] = {
        {{7, contexto, 0, 0, {}, Decimal(), ""}, "Debe especificar un proceso de nómina"},
        {{7, contexto, 30, 0, {}, Decimal(), ""}, "Debe especificar un concepto de nómina"},
        {{7, contexto, 30, 906, {}, Decimal(), ""}, "Debe especificar la fecha del abono"},
        {{7, contexto, 30, 906, {2025, 5, 25}, Decimal(), ""}, "Debe especificar un monto a abonar"},
        {{7, contexto, 30, 906, {2025, 5, 25}, -100_d, ""}, "Debe especificar un monto a abonar"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mensaje);
        EXPECT_EQ(mensaje_de(abonar_prestamo(c(), k.a)), QString::fromUtf8(k.mensaje));
    }
    EXPECT_FALSE(rechazo_abono(bueno));
    EXPECT_EQ(*totales_prestamo(c(), 7, 900), 800_d);
    // The window's hand-over, read at its edge.
    const auto leido = leer_contexto_abono(QStringLiteral("1;44;3;900"));
    ASSERT_TRUE(leido) << mensaje_de(leido);
    EXPECT_EQ(QList<int>({leido->tipo, leido->dpto, leido->sucursal, leido->id_prestamo}), QList<int>({1, 44, 3, 900}));
    for (const char* incompleto : {"1;;0;900", "1;44;0", "1;44;0;x"})
        EXPECT_EQ(mensaje_de(leer_contexto_abono(QString::fromLatin1(incompleto))),
                  "Faltan los datos del trabajador para el abono");
}

TEST_P(Cuotas, MontosQueLasColumnasGuardan)
{
    // The repayment line's amount and the batch's instalments are taken in
    // cents (their columns are double(15,5)); the repayment, typed as a
    // clerk types it, is stored negative: a whole digit less.
    const struct {
        const char* abono;
        const char* rechazo_abono;  // empty: stored
        Decimal cuota;
        const char* rechazo_cuota;
    } casos[] = {
        {"999.999.999,99", "", 9999999999.99_d, ""},
        {"1.000.000.000", "El campo Monto a Abonar admite hasta 999.999.999,99", 10000000000_d,
         "El campo Monto de Ana Pérez admite hasta 9.999.999.999,99"},
        {"1,005", "El campo Monto a Abonar admite 2 decimales", 1.005_d,
         "El campo Monto de Ana Pérez admite 2 decimales"},
    };
    // A loan whose balance takes the largest repayment the column holds.
    linea_nomina(7, 30, 900, {2025, 3, 20}, {2025, 3, 20}, 3, 2025, "1000000000");
    for (const auto& k : casos) {
        SCOPED_TRACE(k.abono);
        const QString guardadas = cuotas_guardadas().join(';');
        const Abono a{7, {1, 44, 0, 900}, 30, 906, {2025, 5, 25}, *numero_escrito(QString::fromUtf8(k.abono)), ""};
        const auto abono = abonar_prestamo(c(), a);
        const auto lote = generar_lote(c(), contexto_de(sesion()),
                                       {902, 20, "ABO", {2025, 4, 15}, {{8, "Ana  Pérez", k.cuota}}, true});
        Consulta q(c(), "select monto from trab_nomina where id_concepto=906");
        ASSERT_TRUE(q.ejecutar());
        Consulta cuota(c(), "select monto from trab_dscto_prestamo where id_trabajador=8 and id_concepto='ABO'");
        ASSERT_TRUE(cuota.ejecutar());
        if (*k.rechazo_abono) {
            EXPECT_EQ(mensaje_de(abono), QString::fromUtf8(k.rechazo_abono));
            EXPECT_EQ(mensaje_de(lote), QString::fromUtf8(k.rechazo_cuota));
            EXPECT_FALSE(q.siguiente());
            EXPECT_EQ(cuotas_guardadas().join(';'), guardadas);
            continue;
        }
        ASSERT_TRUE(abono) << mensaje_de(abono);
        ASSERT_TRUE(lote) << mensaje_de(lote);
        ASSERT_TRUE(q.siguiente());
        EXPECT_EQ(q.decimal(0, 5), -*numero_escrito(QString::fromUtf8(k.abono)));
        ASSERT_TRUE(cuota.siguiente());
        EXPECT_EQ(cuota.decimal(0, 5), k.cuota);
        sql("delete from trab_nomina where id_concepto=906");
        sql("delete from trab_dscto_prestamo where id_trabajador=8 and id_concepto='ABO'");
    }
}

TEST_P(Cuotas, LoteListaGeneraYReemplaza)
{
    // Concept 902 paid in March: worker 7 in total 150, worker 8 a negative
    // -40, worker 9 zero; a line outside the period does not count.
    trabajador(9);
    concepto(20, "BONO", 902);
    const QDate d1(2025, 3, 1), d2(2025, 3, 15), d3(2025, 3, 31);
    linea_nomina(7, 20, 902, d1, d2, 3, 2025, "100");
    linea_nomina(7, 20, 902, d2, d3, 3, 2025, "50");
    linea_nomina(7, 20, 902, {2025, 4, 1}, {2025, 4, 15}, 4, 2025, "1000");
    linea_nomina(8, 20, 902, d1, d2, 3, 2025, "-40");
    linea_nomina(9, 20, 902, d1, d2, 3, 2025, "30");
    linea_nomina(9, 20, 902, d2, d3, 3, 2025, "-30");
    const auto filas = listar_lote(c(), 902, d1, d3);
    ASSERT_TRUE(filas) << mensaje_de(filas);
    ASSERT_EQ(filas->size(), 2u);
    EXPECT_EQ(filas->at(0).trabajador, "Nombre7  Apellido7");
    EXPECT_EQ(filas->at(0).monto, 150_d);
    EXPECT_EQ(filas->at(1).monto, -40_d);
    const auto todos = conceptos_lote(c(), 0);
    ASSERT_TRUE(todos);
    EXPECT_TRUE(std::any_of(todos->begin(), todos->end(), [](const ConceptoNomina& c) {
        return c.id == 902 && c.descripcion == "PROCESO 20 CONCEPTO BONO";
    }));

    Lote l{902, 20, "ABO", {2025, 4, 15}, *filas, true};
    l.filas[0].monto = 1234.5_d;
    // Worker 7's fortnight of process 20 to 15/04/2025 is converted: an
    // instalment on that date would never be deducted. Refused, naming the
    // run; nothing written, audit rows included.
    const int antes = auditorias();
    const QStringList guardadas = cuotas_guardadas();
    EXPECT_EQ(mensaje_de(generar_lote(c(), contexto_de(sesion()), l)),
              "La cuota del lote de Nombre7 Apellido7 no puede ir al 15/04/2025: ese día es de la nómina PROCESO 20 "
              "del 01/04/2025 al 15/04/2025, ya convertida, y no se descontaría: 1.234,50 quedarían sin cuota. "
              "Elija un día después del 15/04/2025; no se cambió nada.");
    EXPECT_EQ(cuotas_guardadas(), guardadas);
    EXPECT_EQ(auditorias(), antes);

    // Replacing: that code's earlier instalments to come go first, the one
    // of no loan among them; loan 900's of 15/04/2025, deducted by that
    // fortnight, stays, and the other code's.
    l.fecha = {2025, 4, 16};
    const auto r = generar_lote(c(), contexto_de(sesion()), l);
    ASSERT_TRUE(r) << mensaje_de(r);
    EXPECT_EQ(cuotas_de(7), QStringList({"ABO|2025-04-15|20|266.66667|900", "ABP|2025-04-15|20|250|904",
                                         "ABO|2025-04-16|20|1234.5|902"}));
    EXPECT_TRUE(r->nuevas.empty());
    EXPECT_TRUE(r->rebajas.empty());
    EXPECT_EQ(cuotas_de(8), QStringList({"ABO|2025-04-16|20|-40|902"}));
    EXPECT_EQ(auditorias(), antes + 2);
    EXPECT_EQ(ultima_auditoria(), "Procesó el descuento a préstamo por -40,00 al Trabajador Nombre8  Apellido8");

    // Answered No, on a date the batch holds already: refused by the
    // table's key, nothing written.
    l.reemplazar = false;
    EXPECT_FALSE(generar_lote(c(), contexto_de(sesion()), l));
    EXPECT_EQ(cuotas_de(8), QStringList({"ABO|2025-04-16|20|-40|902"}));
    EXPECT_EQ(auditorias(), antes + 2);

    // The checks in order; an empty list is refused and writes nothing.
    EXPECT_EQ(*rechazo_lote({902, 0, "", {}, {}, false}), "Debe especificar la fecha del descuento!!!");
    EXPECT_EQ(*rechazo_lote({902, 0, "", d1, {}, false}), "Debe especificar un proceso de nómina!!!");
    EXPECT_EQ(*rechazo_lote({902, 20, " ", d1, {}, false}), "Debe especificar un concepto para el descuento!!!");
    const auto vacio = generar_lote(c(), contexto_de(sesion()), {902, 20, "ABO", d1, {}, false});
    ASSERT_FALSE(vacio);
    EXPECT_EQ(vacio.error().mensaje(), "No hay trabajadores para procesar en la selección");
    EXPECT_EQ(auditorias(), antes + 2);
}

}  // namespace

namespace {

// The server's transactions do not wait for each other by themselves.
class CuotasServidor : public CuotasPrueba {};
TAZVEL_SOLO_SERVIDOR(CuotasServidor);

// One clerk lowers Fabiola's instalment of 15/01/2027 (300,00 of her loan
// of 1.200,00) while another converts the fortnight that deducts it, each
// on his connection, started together. Either the change comes first, and
// the conversion takes off the plan what the line then deducts of more, or
// the conversion does, and the change is refused naming the run: in every
// round the instalments to come add up to the balance, 900,00.
TEST_P(CuotasServidor, CambioDeCuotaYConversionALaVez)
{
    concepto(20, "SUE", 908);
    linea_nomina(8, 30, 900, {2026, 12, 10}, {2026, 12, 10}, 12, 2026, "1200");
    SeleccionPrenomina corrida;
    corrida.id_proceso = 20;
    corrida.desde = {2027, 1, 1};
    corrida.hasta = {2027, 1, 15};
    const ClaveCuota primera{8, "ABO", {2027, 1, 15}, 20};
    constexpr int rondas = 16;
    for (int ronda = 0; ronda < rondas; ++ronda) {
        SCOPED_TRACE(ronda);
        sql("delete from trab_dscto_prestamo where id_trabajador=8");
        sql("delete from trab_nomina where id_trabajador=8 and id_proceso=20");
        sql("delete from trab_pre_nomina");
        for (const CuotaPrestamo& q : generar_cuotas(1200_d, 4, {2027, 1, 15}, PeriodoDescuento::Mensual))
            cuota(8, "ABO", 20, q.fecha, "300", 900);
        sql("insert into trab_pre_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,fecha_fin,"
            "cantidad,monto,periodo,anio,id_prestamo) values (20,1,8,908,'2027-01-01','2027-01-15',1,1000,1,2027,"
            "null),(20,1,8,903,'2027-01-01','2027-01-15',1,-300,1,2027,900)");
        const auto [cambia, convierte] = dos_a_la_vez(
            base_->parametros(),
            [&primera](Conexion& cx) {
                return actualizar_cuota(cx, contexto_de(sesion()), primera, primera.fecha, 250_d);
            },
            [&corrida](Conexion& cx) { return convertir_en_nomina(cx, corrida, false); });
        ASSERT_TRUE(convierte.hecho) << convierte.fallo.toStdString();
        const CoberturaPrestamo cubierta = CoberturasPrestamo::leer(c(), 8)->de(8, 900);
        EXPECT_EQ(cubierta.saldo, 900_d);
        EXPECT_EQ(cubierta.pendiente, 900_d);
        const QString deducida = cuotas_de(8).value(0);
        if (cambia.hecho) {
            EXPECT_EQ(deducida, "ABO|2027-01-15|20|250|900");
        } else {
            EXPECT_TRUE(cambia.fallo.startsWith(
                QStringLiteral("La cuota del 15/01/2027 (300,00) ya la descontó la nómina PROCESO 20 del 01/01/2027 al "
                               "15/01/2027, ya convertida y sin pagar")))
                << cambia.fallo.toStdString();
            EXPECT_EQ(deducida, "ABO|2027-01-15|20|300|900");
        }
    }
}

// One clerk repays Fabiola's whole loan (2.000.000,00) while another
// converts the fortnight whose line deducts its first instalment
// (1.000.000,00), each on his connection, started together. Either the
// repayment comes first, and the conversion is refused naming the loan paid
// off, or the conversion does, and the repayment is refused above the
// balance it left: in every round exactly one is done, nothing is deducted
// twice, and the instalments to come add up to the balance.
TEST_P(CuotasServidor, AbonoTotalYConversionALaVez)
{
    concepto(20, "SUE", 908);
    linea_nomina(8, 30, 900, {2026, 12, 10}, {2026, 12, 10}, 12, 2026, "2000000");
    SeleccionPrenomina corrida;
    corrida.id_proceso = 20;
    corrida.desde = {2027, 1, 1};
    corrida.hasta = {2027, 1, 15};
    constexpr int rondas = 16;
    for (int ronda = 0; ronda < rondas; ++ronda) {
        SCOPED_TRACE(ronda);
        sql("delete from trab_dscto_prestamo where id_trabajador=8");
        sql("delete from trab_nomina where id_trabajador=8 and id_concepto<>900");
        sql("delete from trab_pre_nomina");
        cuota(8, "ABO", 20, {2027, 1, 15}, "1000000", 900);
        cuota(8, "ABO", 20, {2027, 2, 15}, "1000000", 900);
        sql("insert into trab_pre_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,fecha_fin,"
            "cantidad,monto,periodo,anio,id_prestamo) values (20,1,8,908,'2027-01-01','2027-01-15',1,3000000,1,2027,"
            "null),(20,1,8,903,'2027-01-01','2027-01-15',1,-1000000,1,2027,900)");
        const auto [abona, convierte] = dos_a_la_vez(
            base_->parametros(),
            [](Conexion& cx) {
                return abonar_prestamo(cx, {8, {1, 44, 0, 900}, 30, 906, {2027, 1, 5}, 2000000_d, ""});
            },
            [&corrida](Conexion& cx) { return convertir_en_nomina(cx, corrida, false); });
        EXPECT_NE(abona.hecho, convierte.hecho) << abona.fallo.toStdString() << convierte.fallo.toStdString();
        const CoberturaPrestamo cubierta = CoberturasPrestamo::leer(c(), 8)->de(8, 900);
        EXPECT_EQ(cubierta.saldo, abona.hecho ? Decimal() : 1000000_d);
        EXPECT_EQ(cubierta.pendiente, cubierta.saldo);
        if (abona.hecho)
            EXPECT_TRUE(convierte.fallo.contains(QStringLiteral(
                "«CONCEPTO ABO» descuenta 1.000.000,00 (el período no tiene cuotas suyas), y su préstamo «CREDITO "
                "VEHICULO» ya está pagado (saldo 0,00)")))
                << convierte.fallo.toStdString();
        else
            EXPECT_EQ(abona.fallo,
                      "El abono de 2.000.000,00 supera el saldo de 1.000.000,00 de su préstamo «CREDITO "
                      "VEHICULO»: abone a lo más 1.000.000,00; no se escribió nada.");
    }
}

}  // namespace

namespace {

// The company the program makes with its default set-up
// (loans/apoyo_prestamo_otorgado.h).
class CuotasEmpresaDelPrograma : public PruebaPrestamoOtorgado {
protected:
    // Worker 7's loan «PRESTAMO PERSONAL» (900) granted on 10/01/2027 in
    // `cuotas` fortnightly instalments from 15/01/2027; answers the
    // repayment concept.
    int otorgar(const Decimal& monto, int cuotas)
    {
        return PruebaPrestamoOtorgado::otorgar(monto, cuotas, {2027, 1, 10}, {2027, 1, 15});
    }
};
TAZVEL_AMBOS_TIPOS(CuotasEmpresaDelPrograma);

// As a clerk does it: a loan concept and its "Crear" repayment concept in
// PRÉSTAMOS, a loan of 1.200,00 granted in four fortnightly instalments
// of 300,00, then 500,00 repaid at the loans window: the last instalment
// goes, the one before is lowered to 100,00, and the instalments to come
// add up to the 700,00 he owes.
TEST_P(CuotasEmpresaDelPrograma, UnAbonoRebajaElPlanDeUnPrestamoOtorgado)
{
    const int abono = otorgar(1200_d, 4);
    const Abono a{7, {1, 0, 0, 900}, 4, abono, {2027, 1, 20}, 500_d, ""};
    ASSERT_TRUE(verificar_abono(c(), a));
    const auto r = abonar_prestamo(c(), a);
    ASSERT_TRUE(r) << mensaje_de(r);
    EXPECT_EQ(texto_ajuste(*r),
              "Los 500,00 abonados rebajan las cuotas del 03/03/2027 y del 16/02/2027, desde la última: se elimina "
              "la del 03/03/2027 (300,00) y la del 16/02/2027 pasa de 300,00 a 100,00. Quedan 700,00 por descontar, "
              "de un saldo de 700,00.");
    const auto cuotas = cuotas_trabajador(c(), 7, 900);
    ASSERT_TRUE(cuotas) << mensaje_de(cuotas);
    QStringList plan;
    for (const CuotaRegistrada& q : *cuotas)
        plan << fecha_visible(q.clave.fecha) + QLatin1Char(' ') + formatear_monto(q.monto);
    EXPECT_EQ(plan, QStringList({"15/01/2027 300,00", "01/02/2027 300,00", "16/02/2027 100,00"}));
    EXPECT_EQ(*totales_prestamo(c(), 7, 900), 700_d);
}

// As a clerk does it: a loan of 2.000.000,00 granted in two fortnightly
// instalments, his first fortnight of 2027 calculated («ABONO A PRESTAMO»
// deducts the first), then the whole loan repaid at the loans window: the
// conversion is refused naming the loan paid off, and nothing is written.
TEST_P(CuotasEmpresaDelPrograma, UnPrestamoPagadoNoSeDescuentaAlConvertir)
{
    const int abono = otorgar(2000000_d, 2);
    sql("update trabajador set sueldo=3000000 where id_trabajador=7");
    ParametrosPrenomina p;
    p.desde = {2027, 1, 1};
    p.hasta = {2027, 1, 15};
    p.id_proceso = 1;
    p.id_trabajador = 7;
    const ResultadoPrenomina calculada = calcular_prenomina(c(), p, OpcionesPrenomina());
    ASSERT_TRUE(calculada.completada()) << mensaje_de(calculada.estado).toStdString();
    ASSERT_TRUE(abonar_prestamo(c(), {7, {1, 0, 0, 900}, 4, abono, {2027, 1, 5}, 2000000_d, ""}));
    SeleccionPrenomina s;
    s.id_proceso = 1;
    s.desde = p.desde;
    s.hasta = p.hasta;
    const QString pagado = QStringLiteral(
        "«ABONO A PRESTAMO» descuenta 1.000.000,00 (el período no tiene cuotas suyas), y su préstamo «PRESTAMO "
        "PERSONAL» ya está pagado (saldo 0,00): 1.000.000,00 de más");
    EXPECT_TRUE(mensaje_de(verificar_conversion(c(), s)).contains(pagado)) << mensaje_de(verificar_conversion(c(), s));
    const auto r = convertir_en_nomina(c(), s, false);
    EXPECT_TRUE(mensaje_de(r).contains(pagado)) << mensaje_de(r);
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_nomina where id_proceso=1").toInt(), 0);
    EXPECT_EQ(*totales_prestamo(c(), 7, 900), Decimal());
    EXPECT_TRUE(cuotas_trabajador(c(), 7, 900)->empty());
}

}  // namespace
