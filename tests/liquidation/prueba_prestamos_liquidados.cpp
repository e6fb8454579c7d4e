// What a saved liquidation deducts of the worker's loans is his loans':
// worker 7 owes 600,00 of his loan (lent 1.000,00, repaid 400,00) in two
// instalments of 300,00 of the program's fortnightly process (EMPLEADOS),
// 10/07/2025 and 25/07/2025, and leaves on 20/07/2025. His liquidation,
// saved before the fortnight is calculated, repays the loan: every road
// that reads it sees 0,00 owed, the fortnight deducts nothing, a
// repayment and another liquidation are refused, and deleting the
// liquidation gives the loan and its plan back. Its payment pays what the
// save recorded.
#include <functional>

#include "bd/consulta.h"
#include "bd/datos.h"
#include "common/contexto.h"
#include "common/sesion.h"
#include "engine/prenomina.h"
#include "engine/vacaciones_prestamos.h"
#include "liquidation/apoyo_liquidacion.h"
#include "liquidation/datos_liquidacion.h"
#include "liquidation/pago_liquidacion.h"
#include "liquidation/registro_liquidacion.h"
#include "loans/cobertura_prestamo.h"
#include "loans/cuotas_prestamo.h"
#include "loans/prestamos_liquidados.h"
#include "loans/saldos_prestamo.h"
#include "payroll/conversion_nomina.h"
#include "payroll/apoyo_nomina_procesada.h"
#include "payroll/nomina_procesada.h"
#include "support/a_la_vez.h"
#include "support/resultados.h"
#include "treasury/edicion_movimiento.h"
#include "treasury/registro_egreso.h"

namespace {

// Whether it was done, its value aside.
template <class T>
Resultado<void> sin_valor(const Resultado<T>& r)
{
    if (!r)
        return r.error();
    return {};
}

constexpr int empleados = 1;        // the program's fortnightly process
constexpr int abono_prestamo = 20;  // its repayment concept, PNE_TAP
const QDate egreso(2025, 7, 20);

class PrestamosLiquidados : public PruebaLiquidacion {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    void preparar() override
    {
        PruebaLiquidacion::preparar();
        // His repayment names the loan, as the loans window writes it.
        sql("update trab_nomina set id_prestamo=? where id_concepto=? and monto<0", {prestamo_7, prestamo_7});
        plan();
    }
    // The two instalments to come, as the plan had them.
    void plan()
    {
        sql("delete from trab_dscto_prestamo");
        for (const QDate& fecha : {QDate(2025, 7, 10), QDate(2025, 7, 25)})
            sql("insert into trab_dscto_prestamo (id_trabajador,id_concepto,fecha_dscto,id_proceso,monto,procesado,"
                "id_prestamo) values (7,'PNE_TAP',?,?,300,0,?)",
                {fecha, empleados, prestamo_7});
    }
    static SeleccionPrenomina quincena()
    {
        SeleccionPrenomina s;
        s.id_proceso = empleados;
        s.desde = QDate(2025, 7, 1);
        s.hasta = QDate(2025, 7, 15);
        s.id_trabajador = 7;
        return s;
    }
    void calcular_quincena() { calcular_corrida(c(), quincena()); }
    // His sheet at the egress: it deducts his loans' balance, with
    // «Abonos a Préstamos:» as given.
    HojaCalculoLiquidacion hoja(Hoja& h, int abierta = 0, const QString& abonos = QStringLiteral("-400,00"))
    {
        EntradaHojaLiquidacion e = entrada();
        e.egreso = egreso;
        e.id_liquidacion = abierta;
        e.abonos = abonos;
        const auto r = verReporte(c(), contexto_de(sesion()), e, h, QColor());
        EXPECT_TRUE(r) << mensaje_de(r).toStdString();
        return r ? *r : HojaCalculoLiquidacion();
    }
    static GuardadoLiquidacion guardado(int id = 0) { return {id, QStringLiteral("7"), egreso, QStringLiteral("N7")}; }
    // His loan as the loans room reads it.
    CoberturaPrestamo prestamo() { return CoberturasPrestamo::leer(c(), 7)->de(7, prestamo_7); }
    // What his payroll deducted of it by the fortnight's repayment concept.
    Decimal descontado_en_nomina()
    {
        return -*sumar_decimales(c(),
                                 QStringLiteral("select monto from trab_nomina where id_trabajador=7 and "
                                                "id_concepto=?"),
                                 {abono_prestamo}, 2);
    }
    // His liquidation recorded from cash, as the movement window records it.
    static Resultado<EgresoRegistrado> registrar(Conexion& cx, const PagoLiquidacion& p)
    {
        ModeloMovimiento m = nuevo_movimiento(cx, p.solicitud);
        m.banco = QStringLiteral("CAJA_PRINCIPAL");
        m.forma_pago = QStringLiteral("EF");
        m.numero = QStringLiteral("1");
        m.fecha = egreso;
        m.concepto = QStringLiteral("LIQUIDACION");
        return registrar_egreso(cx, contexto_de(sesion()), m, p.solicitud.al_registrar);
    }
};
TAZVEL_AMBOS_TIPOS(PrestamosLiquidados);

// Saved, the liquidation's 600,00 are repaid: the loans window, the loans
// report and the plan show 0,00 owed and nothing to come; the fortnight
// calculated and converted afterwards deducts nothing (liquidation and
// payroll: 600,00); a repayment and another liquidation of his are
// refused, while the liquidation itself is drawn and saved again as it
// was. Deleted, it gives the loan back: 600,00 owed, the instalment its
// fortnight now holds replaced by a new one.
TEST_P(PrestamosLiquidados, LaLiquidacionGuardadaAbonaSusPrestamos)
{
    Hoja h;
    hoja(h);
    EXPECT_EQ(prestamos_de_hoja(h), 600_d);
    QString hecho;
    const int id = leido(guardar_hoja_liquidacion(c(), contexto_de(sesion()), guardado(), h, &hecho));
    EXPECT_EQ(hecho, texto_prestamos_guardados(600_d) +
                         QStringLiteral("\nNombre7 Apellido7 (7): Los 600,00 descontados en la liquidación rebajan "
                                        "las cuotas del 25/07/2025 y del 10/07/2025, desde la última: se elimina la "
                                        "del 25/07/2025 (300,00) y se elimina la del 10/07/2025 (300,00). Quedan "
                                        "0,00 por descontar, de un saldo de 0,00."));
    EXPECT_EQ(prestamo().saldo, Decimal());
    EXPECT_EQ(prestamo().pendiente, Decimal());
    EXPECT_EQ(leido(totales_prestamo(c(), 7, prestamo_7)), Decimal());
    FiltrosSaldos f;
    f.id_trabajador = 7;
    f.incluir_liquidados = true;
    f.con_saldo = false;
    const ReporteSaldos reporte = leido(leer_saldos(c(), f));
    ASSERT_EQ(reporte.trabajadores.size(), 1u);
    EXPECT_EQ(reporte.trabajadores[0].saldo(), Decimal());
    EXPECT_EQ(reporte.trabajadores[0].sin_cuota, Decimal());

    calcular_quincena();
    ASSERT_TRUE(convertir_en_nomina(c(), quincena(), false));
    EXPECT_EQ(descontado_en_nomina(), Decimal());
    EXPECT_EQ(leido(prestamos_de_liquidacion(c(), id)) + descontado_en_nomina(), 600_d);

    Abono abono{7, {1, 0, 0, prestamo_7}, empleados, abono_prestamo, QDate(2025, 7, 21), 1_d, QString()};
    EXPECT_EQ(mensaje_de(verificar_abono(c(), abono)),
              QStringLiteral("El abono de 1,00 supera el saldo de 0,00 de su préstamo «CONCEPTO PRE»: no queda nada "
                             "por abonar; no se escribió nada."));
    // Another liquidation of his reads the loan repaid; the same sheet
    // saved as another is refused; his own reads it as it deducts it.
    const FigurasLiquidacion otra = leido(leer_figuras_liquidacion(c(), 7, egreso, egreso));
    EXPECT_EQ(otra.prestamos + otra.abonos, Decimal());
    const FigurasLiquidacion suya = leido(leer_figuras_liquidacion(c(), 7, egreso, egreso, id));
    EXPECT_EQ(suya.prestamos + suya.abonos, 600_d);
    const auto segunda = guardar_hoja_liquidacion(c(), contexto_de(sesion()), guardado(), h);
    ASSERT_FALSE(segunda);
    EXPECT_EQ(segunda.error().tipo(), TipoFallo::Cambio);
    EXPECT_TRUE(segunda.error().mensaje().startsWith(
        QStringLiteral("La liquidación le descuenta 600,00 de préstamos, pero su saldo de préstamos es ahora 0,00")))
        << segunda.error().mensaje().toStdString();
    Hoja de_nuevo;
    hoja(de_nuevo, id);
    EXPECT_EQ(prestamos_de_hoja(de_nuevo), 600_d);
    EXPECT_EQ(leido(guardar_hoja_liquidacion(c(), contexto_de(sesion()), guardado(id), de_nuevo)), id);
    EXPECT_EQ(leido(prestamos_de_liquidacion(c(), id)), 600_d);
    EXPECT_EQ(prestamo().saldo, Decimal());

    EXPECT_EQ(leido(texto_eliminar_liquidacion(c(), id)),
              QStringLiteral("Descuenta 600,00 de sus préstamos: al eliminarla vuelven a deberse, con las cuotas que "
                             "les quitó."));
    QString devuelto;
    ASSERT_TRUE(eliminar_liquidacion(c(), contexto_de(sesion()), id, QStringLiteral("N7"), &devuelto));
    EXPECT_EQ(devuelto, QStringLiteral("Vuelven a deberse 600,00 de sus préstamos, con sus cuotas."));
    EXPECT_EQ(prestamo().saldo, 600_d);
    EXPECT_EQ(prestamo().pendiente, 600_d);
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_liq_cuota").toInt(), 0);
}

// The fortnight converted first (its instalment of 300,00 deducted), then
// the liquidation saved (the other 300,00): "Eliminar" of the fortnight
// gives its 300,00 back to the loan and leaves the liquidation's; the
// fortnight calculated and converted again deducts them once more, and
// no more (liquidation and payroll: the 600,00 he owed).
TEST_P(PrestamosLiquidados, LaQuincenaEliminadaDescuentaLoQueLaLiquidacionDejo)
{
    calcular_quincena();
    ASSERT_TRUE(convertir_en_nomina(c(), quincena(), false));
    EXPECT_EQ(descontado_en_nomina(), 300_d);
    Hoja h;
    hoja(h, 0, QStringLiteral("-700,00"));
    EXPECT_EQ(prestamos_de_hoja(h), 300_d);
    const int id = leido(guardar_hoja_liquidacion(c(), contexto_de(sesion()), guardado(), h));
    EXPECT_EQ(prestamo().saldo, Decimal());

    const CorridaProcesada corrida{empleados, 0, quincena().desde, quincena().hasta};
    const ResumenEliminacion resumen = leido(resumen_eliminacion_nomina(c(), corrida));
    const auto eliminada = eliminar_nomina_procesada(c(), contexto_de(sesion()), corrida, QStringLiteral("P"),
                                                     QStringLiteral("T"), resumen);
    ASSERT_TRUE(eliminada) << mensaje_de(eliminada);
    EXPECT_EQ(descontado_en_nomina(), Decimal());
    EXPECT_EQ(leido(prestamos_de_liquidacion(c(), id)), 300_d);
    EXPECT_EQ(prestamo().saldo, 300_d);
    EXPECT_EQ(prestamo().pendiente, 300_d);

    calcular_quincena();
    ASSERT_TRUE(convertir_en_nomina(c(), quincena(), false));
    EXPECT_EQ(descontado_en_nomina(), 300_d);
    EXPECT_EQ(leido(prestamos_de_liquidacion(c(), id)) + descontado_en_nomina(), 600_d);
    EXPECT_EQ(prestamo().saldo, Decimal());
    EXPECT_EQ(prestamo().pendiente, Decimal());
}

// The payment pays what the save recorded: a sheet deducting loans not
// saved is refused; saved, it is paid; then the liquidation is not
// deleted while that payment stands (it deducted the loans), naming it.
TEST_P(PrestamosLiquidados, SuPagoEsLoQueGuardo)
{
    Hoja h;
    const HojaCalculoLiquidacion r = hoja(h);
    const auto sin_guardar =
        preparar_pago_liquidacion(c(), QStringLiteral("7"), r.lineas_pago, egreso, r.nominas_saldadas, 600_d);
    EXPECT_EQ(mensaje_de(sin_guardar),
              QStringLiteral("La liquidación descuenta 600,00 de préstamos, que se abonan a sus préstamos al "
                             "guardarla: guárdela antes de liquidarla, para que ninguna nómina ni abono se los "
                             "descuente de nuevo. No se registró nada."));
    const int id = leido(guardar_hoja_liquidacion(c(), contexto_de(sesion()), guardado(), h));
    const auto otra_cifra =
        preparar_pago_liquidacion(c(), QStringLiteral("7"), r.lineas_pago, egreso, r.nominas_saldadas, 300_d);
    EXPECT_TRUE(mensaje_de(otra_cifra)
                    .startsWith(QStringLiteral(
                        "La liquidación guardada de su egreso del 20/07/2025 descuenta 600,00 de préstamos, y la hoja "
                        "que va a pagar 300,00")));
    const auto pago =
        leido(preparar_pago_liquidacion(c(), QStringLiteral("7"), r.lineas_pago, egreso, r.nominas_saldadas, 600_d));
    ASSERT_TRUE(registrar(c(), pago));
    const auto eliminada = eliminar_liquidacion(c(), contexto_de(sesion()), id, QStringLiteral("N7"));
    ASSERT_FALSE(eliminada);
    EXPECT_GT(eliminada.error().id_movimiento(), 0);
    EXPECT_TRUE(eliminada.error().mensaje().endsWith(
        QStringLiteral("Su pago descontó 600,00 de préstamos: anule ese pago antes de eliminar la liquidación, o se le "
                       "volverían a deber. No se eliminó nada.")))
        << eliminada.error().mensaje().toStdString();
    EXPECT_EQ(prestamo().saldo, Decimal());
    EXPECT_EQ(valor_unico(c(), "select count(*) from enc_liquidacion").toInt(), 1);
}

}  // namespace

namespace {

// The server's transactions do not wait for each other by themselves.
class PrestamosLiquidadosServidor : public PrestamosLiquidados {};
TAZVEL_SOLO_SERVIDOR(PrestamosLiquidadosServidor);

// His fortnight calculated (its instalment of 300,00), one clerk saves his
// liquidation deducting the 600,00 while another converts the fortnight,
// or repays 300,00 at the loans window, each on his connection, started
// together, 24 rounds with each clerk first: exactly one of them commits,
// and never is more than 600,00 deducted.
TEST_P(PrestamosLiquidadosServidor, GuardadoYConversionOAbonoALaVez)
{
    Hoja h;
    hoja(h);
    const auto guarda = [&h](Conexion& cx) {
        return guardar_hoja_liquidacion(cx, contexto_de(sesion()), guardado(), h);
    };
    const auto convierte = [](Conexion& cx) {
        return sin_valor(convertir_en_nomina(cx, quincena(), false));
    };
    const auto abona = [](Conexion& cx) {
        return sin_valor(abonar_prestamo(
            cx, {7, {1, 0, 0, prestamo_7}, empleados, abono_prestamo, QDate(2025, 7, 5), 300_d, QString()}));
    };
    constexpr int rondas = 24;
    for (const bool convirtiendo : {true, false}) {
        SCOPED_TRACE(convirtiendo ? "convierte" : "abona");
        const std::function<Resultado<void>(Conexion&)> otro =
            convirtiendo ? std::function<Resultado<void>(Conexion&)>(convierte) : abona;
        for (const bool guarda_primero : {true, false}) {
            for (int ronda = 0; ronda < rondas; ++ronda) {
                SCOPED_TRACE(ronda);
                for (const char* limpiar :
                     {"delete from trab_nomina where id_liq is not null or id_proceso=1", "delete from trab_liq_cuota",
                      "delete from enc_liquidacion", "delete from trab_pre_nomina"})
                    sql(QString::fromLatin1(limpiar));
                plan();
                if (convirtiendo)
                    calcular_quincena();
                DesenlaceClerk guardo;
                DesenlaceClerk el_otro;
                if (guarda_primero)
                    std::tie(guardo, el_otro) = dos_a_la_vez(base_->parametros(), guarda, otro);
                else
                    std::tie(el_otro, guardo) = dos_a_la_vez(base_->parametros(), otro, guarda);
                ASSERT_NE(guardo.hecho, el_otro.hecho) << guardo.fallo.toStdString() << el_otro.fallo.toStdString();
                EXPECT_EQ(leido(saldo_prestamos_trabajador(c(), 7)).saldo(), guardo.hecho ? Decimal() : 300_d);
                if (convirtiendo) {
                    EXPECT_EQ(descontado_en_nomina(), guardo.hecho ? Decimal() : 300_d);
                }
            }
        }
    }
}

}  // namespace
