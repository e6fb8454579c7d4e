// The liquidation's payment: the look for an earlier payment to the worker
// and what is handed to the movement window.
#include <functional>

#include "bd/consulta.h"
#include "bd/datos.h"

#include "common/contexto.h"
#include "engine/apoyo_motor.h"
#include "engine/prenomina.h"
#include "liquidation/pago_liquidacion.h"
#include "liquidation/registro_liquidacion.h"
#include "payroll/conversion_nomina.h"
#include "payroll/apoyo_nomina_procesada.h"
#include "payroll/nomina_procesada.h"
#include "support/a_la_vez.h"
#include "support/resultados.h"
#include "bd/conexion.h"
#include "treasury/movimientos.h"
#include "treasury/registro_egreso.h"
#include "treasury/verificaciones.h"

namespace {

class PagoLiquidacionPrueba : public PruebaMotor {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    void preparar() override
    {
        trabajador(7);
        trabajador(8);
        sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('BANCO1','UNO',0,1),"
            "('BANCO2','DOS',0,1)");
    }
    // An expense of the account and date, made out to the worker, with one
    // line per amount.
    void egreso(int trabajador, const char* banco, const QDate& fecha, const char* concepto,
                std::initializer_list<Decimal> montos)
    {
        MovimientoTesoreria m;
        m.lado = LadoMovimiento::Egreso;
        m.encabezado = {{"banco", QString::fromLatin1(banco)},
                        {"fecha", fecha},
                        {"tipo_mov", "TR"},
                        {"concepto", QString::fromLatin1(concepto)},
                        {"beneficiario", "X"}};
        m.pagado = Pagado{2, QString::number(trabajador)};
        for (const Decimal& monto : montos)
            m.lineas.push_back({{"descripcion", QString::fromLatin1(concepto)}, {"monto", monto}});
        ASSERT_TRUE(escribir_movimiento(c(), m));
    }

    // The program's fortnightly process ("EMPLEADOS") over the first half
    // of March 2024, for worker 7 alone.
    static constexpr int empleados = 1;
    static SeleccionPrenomina quincena()
    {
        SeleccionPrenomina s;
        s.id_proceso = empleados;
        s.desde = QDate(2024, 3, 1);
        s.hasta = QDate(2024, 3, 15);
        s.id_trabajador = 7;
        return s;
    }
    // Worker 7's fortnight calculated by the engine on the program's set-up
    // (at 3.000,00 a month, to his egress when his record has one).
    void calcular_quincena()
    {
        sql("update trabajador set sueldo=3000 where id_trabajador=7");
        calcular_corrida(c(), quincena());
    }
    // A liquidation payment recorded by ANA as the movement window records
    // it: a deposit of BANCO1 of that number, dated 30/09/2024.
    static Resultado<EgresoRegistrado> registrar(Conexion& cx, const PagoLiquidacion& p, const char* numero)
    {
        ModeloMovimiento m = nuevo_movimiento(cx, p.solicitud);
        m.banco = QStringLiteral("BANCO1");
        m.forma_pago = QStringLiteral("DP");
        m.numero = QString::fromLatin1(numero);
        m.fecha = QDate(2024, 9, 30);
        m.concepto = QStringLiteral("LIQUIDACION");
        Contexto ana;
        ana.usuario = QStringLiteral("ANA");
        return registrar_egreso(cx, ana, m, p.solicitud.al_registrar);
    }
    QString condicion()
    {
        return valor_unico(c(), "select cond_laboral from trabajador where id_trabajador=7").toString();
    }
    int cuenta(const char* sql) { return valor_unico(c(), QString::fromLatin1(sql)).toInt(); }
};
TAZVEL_AMBOS_TIPOS(PagoLiquidacionPrueba);

TEST_P(PagoLiquidacionPrueba, MontoPagadoDelTrabajador)
{
    const QString junio =
        QStringLiteral("Ya existe un pago asociado\nBanco BANCO1\nFecha 01/06/2024\nConcepto LIQUIDACION\n");
    struct Caso {
        const char* nombre;
        std::function<void()> movimientos;
        Decimal monto;
        QString aviso;
    };
    const Caso casos[] = {
        {"sin egresos del trabajador", [] {}, 1000_d, QString()},
        {"1.000,40 y 1.000,49: ambos 1000",
         [this] {
             egreso(7, "BANCO1", {2024, 6, 1}, "LIQUIDACION", {1000.40_d});
         },
         1000.49_d, junio},
        {"2.002,50 es 2002, no 2003",
         [this] {
             egreso(7, "BANCO1", {2024, 6, 1}, "LIQUIDACION", {2002.50_d});
         },
         2003_d, QString()},
        {"dos egresos de un día, banco y concepto suman",
         [this] {
             egreso(7, "BANCO1", {2024, 6, 1}, "LIQUIDACION", {600_d});
             egreso(7, "BANCO1", {2024, 6, 1}, "LIQUIDACION", {300_d, 100.25_d});
         },
         1000_d, junio},
        {"el de otro trabajador no cuenta",
         [this] {
             egreso(8, "BANCO1", {2024, 6, 1}, "LIQUIDACION", {5000_d});
         },
         5000_d, QString()},
        {"el grupo más reciente",
         [this] {
             egreso(7, "BANCO1", {2024, 6, 1}, "LIQUIDACION", {3000_d});
             egreso(7, "BANCO2", {2024, 9, 2}, "FINIQUITO", {2999.6_d});
         },
         3000_d, QStringLiteral("Ya existe un pago asociado\nBanco BANCO2\nFecha 02/09/2024\nConcepto FINIQUITO\n")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        sql("delete from ren_cxp");
        sql("delete from enc_cxp");
        k.movimientos();
        EXPECT_EQ(leido(monto_pagado(c(), 7, k.monto)), k.aviso);
    }
    // Without a worker the other worker's expense counts, as before.
    sql("delete from ren_cxp");
    sql("delete from enc_cxp");
    egreso(8, "BANCO1", {2024, 6, 1}, "LIQUIDACION", {5000_d});
    EXPECT_EQ(leido(pago_duplicado(c(), 5000_d)), junio);
}

TEST_P(PagoLiquidacionPrueba, LaSolicitudDeLiquidar)
{
    egreso(7, "BANCO1", {2024, 6, 1}, "LIQUIDACION", {69.5_d});
    const std::vector<LineaPago> lineas = {
        {"C1", "Asignación", 100_d, {}, 4}, {"C2", "Deducción", -30.5_d, {}, 4}, {"C3", "Nada", 0.004_d, {}, 4}};
    const auto p = leido(preparar_pago_liquidacion(c(), QStringLiteral(" 7 "), lineas, {2024, 9, 30}));
    EXPECT_EQ(p.total, 69.5_d);
    EXPECT_EQ(p.aviso, QStringLiteral("Ya existe un pago asociado\nBanco BANCO1\nFecha 01/06/2024\nConcepto "
                                      "LIQUIDACION\n"));
    EXPECT_EQ(p.solicitud.lado, LadoMovimiento::Egreso);
    EXPECT_TRUE(p.solicitud.cuenta.isEmpty());
    // The worker is paid what is his: the movement names him.
    EXPECT_EQ(p.solicitud.tipo_beneficiario, std::optional<int>(beneficiario_trabajador));
    EXPECT_EQ(p.solicitud.codigo_beneficiario, std::optional<QString>(QStringLiteral("7")));
    EXPECT_EQ(p.solicitud.nombre_beneficiario, std::optional<QString>(QStringLiteral("Nombre7 Apellido7")));
    EXPECT_FALSE(p.solicitud.concepto);
    EXPECT_TRUE(p.solicitud.al_registrar);
    // Recorded to the cent: the line of 0,00 pays nothing and is none.
    ASSERT_EQ(p.solicitud.lineas.size(), 2u);
    EXPECT_EQ(p.solicitud.lineas[1].cuenta, QStringLiteral("C2"));
    EXPECT_EQ(p.solicitud.lineas[1].monto, -30.5_d);
    EXPECT_EQ(p.solicitud.lineas[1].centro_costo, QVariant(4));

    for (const char* codigo : {"", "7a", "1.5"})
        EXPECT_EQ(mensaje_de(preparar_pago_liquidacion(c(), QString::fromLatin1(codigo), lineas, {2024, 9, 30})),
                  QStringLiteral("Debe seleccionar una trabajador"))
            << codigo;
    // No sheet drawn, or its lines handed over already: no payment of 0,00.
    EXPECT_EQ(mensaje_de(preparar_pago_liquidacion(c(), QStringLiteral("7"), {}, {2024, 9, 30})),
              QStringLiteral("No hay una liquidación que pagar: pulse Ver para calcularla, o abra una liquidación "
                             "guardada, antes de Liquidar"));
    // Recorded as the window opens it, the movement carries him.
    ModeloMovimiento m = nuevo_movimiento(c(), p.solicitud);
    m.banco = QStringLiteral("BANCO1");
    m.forma_pago = QStringLiteral("DP");
    m.numero = QStringLiteral("1");
    m.fecha = QDate(2024, 9, 30);
    m.concepto = QStringLiteral("LIQUIDACION");
    const auto r = registrar_egreso(c(), Contexto(), m, p.solicitud.al_registrar);
    ASSERT_TRUE(r) << mensaje_de(r).toStdString();
    EXPECT_EQ(valor_unico(c(), "select tipo_benef from enc_cxp where id_mov=?", {r->id_mov}).toInt(),
              beneficiario_trabajador);
    EXPECT_EQ(valor_unico(c(), "select id_trabajador from enc_cxp where id_mov=?", {r->id_mov}).toInt(), 7);
    EXPECT_EQ(valor_unico(c(), "select beneficiario from enc_cxp where id_mov=?", {r->id_mov}).toString(),
              "Nombre7 Apellido7");
    EXPECT_TRUE(valor_unico(c(), "select codcli from enc_cxp where id_mov=?", {r->id_mov}).isNull());
}

TEST_P(PagoLiquidacionPrueba, UnNetoDeCeroOMenosNoSePaga)
{
    // The lines of worker 7's sheet with «Préstamos:» 20.000,00: he owes
    // 7.139,86; and lines that leave nothing to pay.
    const struct {
        const char* nombre;
        std::vector<LineaPago> lineas;
        QString rechazo;
    } casos[] = {
        {"préstamos mayores que lo que se le paga",
         {{"C.PSO", "Prestación", 13166.64_d, {}, {}},
          {"C.ANT", "Anticipo de Prestaciones", -500_d, {}, {}},
          {"C.PRE", "Préstamos", -19600_d, {}, {}},
          {"E.SSO", "SEGURO SOCIAL OBLIGATORIO", -206.5_d, {}, {}}},
         QStringLiteral("El trabajador adeuda 7.139,86: los préstamos superan lo que se le paga")},
        {"neto de 0,00",
         {{"C.PSO", "Prestación", 100_d, {}, {}}, {"E.SSO", "SEGURO SOCIAL OBLIGATORIO", -100_d, {}, {}}},
         QStringLiteral("El neto de la liquidación es 0,00: las deducciones igualan lo que se le paga")},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        EXPECT_EQ(mensaje_de(preparar_pago_liquidacion(c(), QStringLiteral("7"), k.lineas, {2025, 7, 10})),
                  k.rechazo + QStringLiteral(". Una liquidación sin neto que pagar no se paga por tesorería: no se "
                                             "registró nada."));
    }
    EXPECT_EQ(valor_unico(c(), "select count(*) from enc_cxp").toInt(), 0);
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_pago_unico").toInt(), 0);
    EXPECT_NE(valor_unico(c(), "select cond_laboral from trabajador where id_trabajador=7").toString(),
              QStringLiteral("Liquidado"));
}

}  // namespace

namespace {

// Two clerks press "Liquidar" for worker 7 on their connections and record
// the movement made out to him: the second is refused, nothing of his
// written. Prepared after the first was recorded, it is refused at once.
TEST_P(PagoLiquidacionPrueba, DosClerksLiquidanAlMismoTrabajador)
{
    Conexion otra;
    ASSERT_TRUE(otra.abrir(base_->parametros())) << otra.fallo().mensaje().toStdString();
    const std::vector<LineaPago> lineas = {{"C1", "Asignación", 100_d, {}, {}}, {"C2", "Deducción", -30.5_d, {}, {}}};
    const QDate salida(2024, 9, 15);
    const auto suyo = leido(preparar_pago_liquidacion(otra, QStringLiteral("7"), lineas, salida));
    const auto nuestro = leido(preparar_pago_liquidacion(c(), QStringLiteral("7"), lineas, salida));
    const auto otras_cifras =
        leido(preparar_pago_liquidacion(c(), QStringLiteral("7"), {{"C1", "Asignación", 250_d, {}, {}}}, salida));
    const auto primero = registrar(otra, suyo, "77");
    ASSERT_TRUE(primero) << mensaje_de(primero);
    const auto segundo = registrar(c(), nuestro, "77");
    ASSERT_FALSE(segundo);
    EXPECT_EQ(segundo.error().tipo(), TipoFallo::Cambio);
    EXPECT_EQ(segundo.error().mensaje(), "Este pago ya fue registrado por el movimiento " +
                                             QString::number(primero->id_mov) +
                                             " mientras se preparaba (Banco BANCO1, Fecha 30/09/2024, Concepto "
                                             "LIQUIDACION); actualice la lista");
    EXPECT_EQ(segundo.error().id_movimiento(), primero->id_mov);
    EXPECT_EQ(valor_unico(c(), "select count(*) from enc_cxp").toInt(), 1);
    EXPECT_EQ(valor_unico(c(), "select count(*) from ren_cxp").toInt(), 2);

    // With other figures the same liquidation is refused under the
    // recording's lock, naming the movement that paid it.
    const auto tercero = registrar(c(), otras_cifras, "77");
    ASSERT_FALSE(tercero);
    EXPECT_EQ(tercero.error().tipo(), TipoFallo::Cambio);
    EXPECT_TRUE(tercero.error().mensaje().contains(QStringLiteral(": el egreso Id Movimiento ") +
                                                   QString::number(primero->id_mov) + QLatin1Char(' ')))
        << tercero.error().mensaje().toStdString();
    EXPECT_EQ(tercero.error().id_movimiento(), primero->id_mov);
    EXPECT_EQ(valor_unico(c(), "select count(*) from enc_cxp").toInt(), 1);

    // The first recording left him liquidated on his egress date.
    EXPECT_EQ(valor_unico(c(), "select cond_laboral from trabajador where id_trabajador=7").toString(), "Liquidado");

    // Prepared after it was recorded, it is refused naming that movement.
    const auto despues = preparar_pago_liquidacion(c(), QStringLiteral("7"), lineas, salida);
    EXPECT_TRUE(mensaje_de(despues).startsWith(QStringLiteral("Ya existe el pago de la liquidación de ") +
                                               valor_unico(c(),
                                                           "select apellido from trabajador where "
                                                           "id_trabajador=7")
                                                   .toString()))
        << mensaje_de(despues).toStdString();
    EXPECT_TRUE(mensaje_de(despues).contains(QStringLiteral(": el egreso Id Movimiento ") +
                                             QString::number(primero->id_mov) +
                                             QStringLiteral(" del 30/09/2024 (Nro. Movimiento 77) de la cuenta "
                                                            "BANCO1 - UNO. Para pagarlo de nuevo anule ese egreso "
                                                            "con «Anular» en la ventana del movimiento, que se abre "
                                                            "con doble clic en la pestaña «Pagos» de la ficha del "
                                                            "trabajador ")))
        << mensaje_de(despues).toStdString();
    // The other worker's liquidation is his own.
    EXPECT_TRUE(preparar_pago_liquidacion(c(), QStringLiteral("8"), lineas, salida));
}

// His fortnight of 01/03/2024 to 15/03/2024 converted, then lines of his
// liquidation at an egress inside it that do not settle it: they would pay
// him the days after the egress besides the liquidation. "Liquidar" is
// refused naming the run, its net and the sheet to build again, nothing
// recorded; paid, the refusal names the movement. Deleted, calculated
// again to the egress and converted, the fortnight pays him to it, and the
// liquidation is paid. His fortnight's
// net: 15 days at 100,00 less 55,38 of social security, 6,92 of forced
// unemployment (two Mondays) and 15,00 of FAOV.
TEST_P(PagoLiquidacionPrueba, NominaConvertidaTrasElEgresoNoSeLiquida)
{
    calcular_quincena();
    ASSERT_TRUE(convertir_en_nomina(c(), quincena(), false));
    const std::vector<LineaPago> lineas = {{"C1", "Asignación", 2500_d, {}, {}}};
    const auto texto = [](const char* egreso, const QString& pagada) {
        return QStringLiteral("Tiene nómina procesada después de su egreso del ") + QString::fromLatin1(egreso) +
               QStringLiteral(
                   " que la liquidación no descuenta: EMPLEADOS del 01/03/2024 al 15/03/2024, neto "
                   "1.422,70") +
               pagada +
               QStringLiteral(
                   ". Pulse Ver para calcular de nuevo la liquidación, que descuenta los días que esa "
                   "nómina le paga después de su egreso, y guárdela antes de liquidarla.");
    };
    const struct {
        const char* egreso;
        bool pagable;
    } casos[] = {{"29/02/2024", false},
                 {"10/03/2024", false},
                 {"14/03/2024", false},
                 {"15/03/2024", true},
                 {"20/03/2024", true}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.egreso);
        const QDate egreso = QDate::fromString(QString::fromLatin1(k.egreso), QStringLiteral("dd/MM/yyyy"));
        const auto pago = preparar_pago_liquidacion(c(), QStringLiteral("7"), lineas, egreso);
        EXPECT_EQ(texto_nomina_sin_saldar(leido(nomina_tras_egreso(c(), 7, egreso)), {}, egreso),
                  k.pagable ? QString() : texto(k.egreso, QString()));
        if (k.pagable) {
            EXPECT_TRUE(pago) << mensaje_de(pago).toStdString();
            continue;
        }
        ASSERT_FALSE(pago);
        EXPECT_TRUE(pago.error().es_regla());
        EXPECT_EQ(pago.error().mensaje(), texto(k.egreso, QString()) + QStringLiteral(" No se registró nada."));
        EXPECT_EQ(pago.error().id_movimiento(), 0);
    }
    EXPECT_EQ(cuenta("select count(*) from enc_cxp"), 0);
    EXPECT_EQ(cuenta("select count(*) from trab_pago_unico"), 0);
    EXPECT_EQ(condicion(), QStringLiteral("Activo"));

    // Paid: the refusal names the movement; nothing is to be annulled.
    sql("update trab_nomina set id_mov=41, fecha_pago=? where id_trabajador=7", {QDate(2024, 3, 15)});
    const QDate salida(2024, 3, 10);
    const auto pagada = preparar_pago_liquidacion(c(), QStringLiteral("7"), lineas, salida);
    EXPECT_EQ(mensaje_de(pagada), texto("10/03/2024", QStringLiteral(", pagada por el movimiento 41")) +
                                      QStringLiteral(" No se registró nada."));
    EXPECT_EQ(pagada.error().id_movimiento(), 0);

    // The road: its payment annulled, the run deleted, his egress on his
    // record, his fortnight calculated again (ten days) and converted.
    sql("update trab_nomina set id_mov=null, fecha_pago=null");
    ASSERT_TRUE(eliminar_como_la_ventana(c(), Contexto(), {empleados, 0, quincena().desde, quincena().hasta},
                                         QStringLiteral("EMPLEADOS"), QStringLiteral("Todos")));
    sql("update trabajador set fecha_egr=? where id_trabajador=7", {salida});
    calcular_quincena();
    ASSERT_TRUE(convertir_en_nomina(c(), quincena(), false));
    EXPECT_EQ(leido(sumar_decimales(c(), QStringLiteral("select monto from trab_nomina where id_concepto=3"), {}, 5)),
              1000_d);
    EXPECT_TRUE(leido(nomina_tras_egreso(c(), 7, salida)).empty());
    const auto pago = leido(preparar_pago_liquidacion(c(), QStringLiteral("7"), lineas, salida));
    const auto registrado = registrar(c(), pago, "1");
    ASSERT_TRUE(registrado) << mensaje_de(registrado).toStdString();
    EXPECT_EQ(condicion(), QStringLiteral("Liquidado"));
}

// The check is made again as the payment records, under the conversion's
// lock on him: his fortnight converted after "Liquidar" prepared the payment
// and before the movement window recorded it refuses the recording, and
// nothing of it stays.
TEST_P(PagoLiquidacionPrueba, NominaConvertidaMientrasSePreparaSeRechazaAlRegistrar)
{
    calcular_quincena();
    const QDate salida(2024, 3, 10);
    const auto pago =
        leido(preparar_pago_liquidacion(c(), QStringLiteral("7"), {{"C1", "Asignación", 2500_d, {}, {}}}, salida));
    ASSERT_TRUE(convertir_en_nomina(c(), quincena(), false));
    const auto registrado = registrar(c(), pago, "1");
    ASSERT_FALSE(registrado);
    EXPECT_EQ(registrado.error().tipo(), TipoFallo::Cambio);
    EXPECT_TRUE(registrado.error().mensaje().contains(
        QStringLiteral("Tiene nómina procesada después de su egreso del 10/03/2024 que la liquidación no descuenta: "
                       "EMPLEADOS del 01/03/2024 al 15/03/2024, neto 1.422,70. Pulse Ver")))
        << registrado.error().mensaje().toStdString();
    EXPECT_EQ(cuenta("select count(*) from enc_cxp"), 0);
    EXPECT_EQ(cuenta("select count(*) from ren_cxp"), 0);
    EXPECT_EQ(cuenta("select count(*) from trab_pago_unico"), 0);
    EXPECT_EQ(condicion(), QStringLiteral("Activo"));
}

}  // namespace

namespace {

// The server's transactions do not wait for each other by themselves.
class PagoLiquidacionServidor : public PagoLiquidacionPrueba {};
TAZVEL_SOLO_SERVIDOR(PagoLiquidacionServidor);

// One clerk converts worker 7's fortnight while another records his
// liquidation at an egress inside it, each on his connection, started
// together: in every round exactly one of them commits, and the other is
// refused naming what the first did (the worker liquidated, or the
// fortnight converted past his egress).
TEST_P(PagoLiquidacionServidor, ConversionYPagoALaVezUnoRechaza)
{
    const QDate salida(2024, 3, 10);
    const std::vector<LineaPago> lineas = {{"C1", "Asignación", 2500_d, {}, {}}};
    constexpr int rondas = 24;
    int convertidas = 0;
    int pagadas = 0;
    for (int ronda = 0; ronda < rondas; ++ronda) {
        SCOPED_TRACE(ronda);
        for (const char* limpiar :
             {"delete from trab_nomina", "delete from trab_pre_nomina", "delete from trab_pago_unico",
              "delete from ren_cxp", "delete from enc_cxp",
              "update trabajador set cond_laboral='Activo', fecha_egr=null where id_trabajador=7"})
            sql(QString::fromLatin1(limpiar));
        sql("insert into trab_pre_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,fecha_fin,"
            "cantidad,monto,periodo,anio) values (?,1,7,3,?,?,1,1500,3,2024)",
            {empleados, quincena().desde, quincena().hasta});
        const auto pago = leido(preparar_pago_liquidacion(c(), QStringLiteral("7"), lineas, salida));
        // Each clerk on his own connection, both starting together.
        const auto [convierte, paga] = dos_a_la_vez(
            base_->parametros(), [](Conexion& cx) { return convertir_en_nomina(cx, quincena(), false); },
            [&pago](Conexion& cx) { return registrar(cx, pago, "1"); });
        ASSERT_NE(convierte.hecho, paga.hecho) << convierte.fallo.toStdString() << "\n" << paga.fallo.toStdString();
        if (convierte.hecho) {
            ++convertidas;
            EXPECT_TRUE(
                paga.fallo.contains(QStringLiteral("Tiene nómina procesada después de su egreso del "
                                                   "10/03/2024")))
                << paga.fallo.toStdString();
            EXPECT_EQ(cuenta("select count(*) from enc_cxp"), 0);
            EXPECT_EQ(condicion(), QStringLiteral("Activo"));
        } else {
            ++pagadas;
            EXPECT_TRUE(convierte.fallo.startsWith(mensaje_egresados())) << convierte.fallo.toStdString();
            EXPECT_EQ(cuenta("select count(*) from trab_nomina"), 0);
            EXPECT_EQ(cuenta("select count(*) from trab_pre_nomina"), 1);
            EXPECT_EQ(condicion(), QStringLiteral("Liquidado"));
        }
    }
    EXPECT_EQ(convertidas + pagadas, rondas);
}

}  // namespace
