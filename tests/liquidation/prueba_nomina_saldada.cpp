// A liquidation settles the processed payroll that paid its worker past his
// egress: the program's fortnightly process (EMPLEADOS) over 01/07/2025 to
// 15/07/2025 calculated by the engine, converted and paid for three
// workers, then worker 7 leaving on 10/07/2025. His liquidation takes back
// the 5 days after the egress at his daily salary, on a line of its own; it
// is saved, reopened and paid once, and the run, its payment and the other
// workers' lines stay as they were. The payment checks again that the run
// it settles still pays those days.
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <chrono>
#include <thread>

#include "bd/consulta.h"
#include "bd/datos.h"
#include "common/contexto.h"
#include "common/sesion.h"
#include "engine/prenomina.h"
#include "hoja/hoja_pintura.h"
#include "hoja/impresion.h"
#include "liquidation/apoyo_liquidacion.h"
#include "liquidation/liquidacion_guardada.h"
#include "liquidation/pago_liquidacion.h"
#include "liquidation/registro_liquidacion.h"
#include "payroll/conversion_nomina.h"
#include "payroll/importacion_nomina.h"
#include "payroll/marcas_pago.h"
#include "payroll/apoyo_nomina_procesada.h"
#include "payroll/nomina_procesada.h"
#include "payroll/periodos_nomina.h"
#include "payroll/tras_egreso.h"
#include "common/listas.h"
#include "common/periodos.h"
#include "common/formato.h"
#include "support/resultados.h"
#include "support/a_la_vez.h"
#include "support/herramientas.h"
#include "treasury/anulacion_movimiento.h"
#include "treasury/edicion_movimiento.h"
#include "treasury/movimientos.h"
#include "treasury/registro_egreso.h"

namespace {

constexpr int proceso_empleados = 1;  // the program's fortnightly process
const QDate quincena_desde(2025, 7, 1);
const QDate quincena_hasta(2025, 7, 15);
const QDate egreso_julio(2025, 7, 10);
const QString linea_saldada =
    QStringLiteral("Días pagados después del egreso: EMPLEADOS del 01/07/2025 al 15/07/2025, 5 días");

class NominaSaldadaPrueba : public PruebaLiquidacion {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    void preparar() override
    {
        PruebaLiquidacion::preparar();
        trabajador(9);
        sql("update trabajador set sueldo=3000 where id_trabajador in (8,9)");
        // The fortnight of the three, calculated and converted.
        calcular_quincena();
        const auto convertida = convertir_en_nomina(c(), quincena(), false);
        ASSERT_TRUE(convertida) << mensaje_de(convertida).toStdString();
        ASSERT_EQ(cuenta("select count(distinct id_trabajador) from trab_nomina"), 3);
    }
    // The fortnight's pre-payroll, calculated by the engine.
    void calcular_quincena() { calcular_corrida(c(), quincena()); }
    static SeleccionPrenomina quincena()
    {
        SeleccionPrenomina s;
        s.id_proceso = proceso_empleados;
        s.desde = quincena_desde;
        s.hasta = quincena_hasta;
        return s;
    }
    // Its processed payroll as "Nómina Procesada" shows it, and its
    // deletion as that window deletes it (on the connection given).
    static CorridaProcesada procesada() { return {proceso_empleados, 0, quincena_desde, quincena_hasta}; }
    static Resultado<void> eliminar_quincena(Conexion& cx, const Contexto& contexto)
    {
        return eliminar_como_la_ventana(cx, contexto, procesada(), QStringLiteral("EMPLEADOS"),
                                        QStringLiteral("(Todos)"));
    }
    Resultado<void> eliminar_quincena() { return eliminar_quincena(c(), contexto_de(sesion())); }
    int cuenta(const char* sql) { return valor_unico(c(), QString::fromLatin1(sql)).toInt(); }
    // Every processed line as it stands: key, worker, concept, amount and
    // payment.
    QStringList nomina()
    {
        // The payroll's lines: a liquidation's loan deduction is its own.
        Consulta q(c(), QStringLiteral("select id_principal,id_trabajador,id_concepto,monto,id_mov,fecha_pago "
                                       "from trab_nomina where id_liq is null order by id_principal"));
        EXPECT_TRUE(q.ejecutar());
        QStringList filas;
        while (q.siguiente())
            filas << QStringLiteral("%1 %2 %3 %4 %5 %6")
                         .arg(q.entero(0))
                         .arg(q.entero(1))
                         .arg(q.entero(2))
                         .arg(q.decimal(3, 2).value_or(Decimal()).texto())
                         .arg(q.es_nulo(4) ? 0 : q.entero(4))
                         .arg(q.fecha(5).toString(Qt::ISODate));
        return filas;
    }
    // The sheet of worker 7 at the egress (without his loans when the test
    // took them).
    HojaCalculoLiquidacion hoja(Hoja& h)
    {
        EntradaHojaLiquidacion e = entrada();
        if (sin_prestamos_)
            e.prestamos = e.abonos = QStringLiteral("0,00");
        const auto r = verReporte(c(), contexto_de(sesion()), e, h, QColor());
        EXPECT_TRUE(r) << mensaje_de(r).toStdString();
        return r ? *r : HojaCalculoLiquidacion();
    }
    // His liquidation recorded as the movement window records it, from cash
    // (on the connection given).
    Resultado<EgresoRegistrado> registrar(const PagoLiquidacion& p, const char* numero)
    {
        return registrar(c(), contexto_de(sesion()), p, numero);
    }
    static Resultado<EgresoRegistrado> registrar(Conexion& cx, const Contexto& contexto, const PagoLiquidacion& p,
                                                 const char* numero)
    {
        ModeloMovimiento m = nuevo_movimiento(cx, p.solicitud);
        m.banco = QStringLiteral("CAJA_PRINCIPAL");
        m.forma_pago = QStringLiteral("EF");
        m.numero = QString::fromLatin1(numero);
        m.fecha = egreso_julio;
        m.concepto = QStringLiteral("LIQUIDACION");
        return registrar_egreso(cx, contexto, m, p.solicitud.al_registrar);
    }
    // What "Guardar" and "Liquidar" of a sheet settling the fortnight say
    // once it pays him `dias` days after the egress (0: none).
    static QString nomina_cambiada(int dias)
    {
        const QString nomina = QStringLiteral("La nómina EMPLEADOS del 01/07/2025 al 15/07/2025");
        return (dias == 0 ? nomina + QStringLiteral(" ya no le paga días después del egreso (se eliminó o se calculó "
                                                    "de nuevo hasta su egreso después de hacer la hoja) y la "
                                                    "liquidación le descuenta 5 días")
                          : nomina + QStringLiteral(" le paga ahora %1 días después del egreso (se calculó de nuevo "
                                                    "después de hacer la hoja) y la liquidación le descuenta 5")
                                         .arg(dias)) +
               QStringLiteral(": pulse Ver para calcular de nuevo la liquidación y guárdela.");
    }
    // After the sheet was built the run changes by `cambio`: the payment
    // prepared before is refused as it records, and a new one from that
    // sheet too, and so is its save, naming the run and what changed, with
    // nothing written; the sheet built again takes back `dias_despues` (0:
    // no line) and is paid.
    void revisada_al_pagar(const std::function<void()>& cambio, int dias_despues)
    {
        Hoja h;
        const HojaCalculoLiquidacion r = hoja(h);
        ASSERT_EQ(r.nominas_saldadas.size(), 1u);
        const auto pago =
            leido(preparar_pago_liquidacion(c(), QStringLiteral("7"), r.lineas_pago, egreso_julio, r.nominas_saldadas));
        cambio();
        const QString rechazo = nomina_cambiada(dias_despues) + QStringLiteral(" No se registró nada.");
        const auto registrado = registrar(pago, "1");
        ASSERT_FALSE(registrado);
        EXPECT_EQ(registrado.error().tipo(), TipoFallo::Cambio);
        EXPECT_EQ(registrado.error().mensaje(), rechazo);
        EXPECT_EQ(mensaje_de(preparar_pago_liquidacion(c(), QStringLiteral("7"), r.lineas_pago, egreso_julio,
                                                       r.nominas_saldadas)),
                  rechazo);
        EXPECT_EQ(cuenta("select count(*) from enc_cxp where concepto='LIQUIDACION'"), 0);
        EXPECT_EQ(cuenta("select count(*) from trab_pago_unico"), 0);
        const auto guardada =
            guardar_hoja_liquidacion(c(), contexto_de(sesion()), {0, QStringLiteral("7"), egreso_julio, "N7"}, h);
        ASSERT_FALSE(guardada);
        EXPECT_EQ(guardada.error().tipo(), TipoFallo::Cambio);
        EXPECT_EQ(guardada.error().mensaje(), nomina_cambiada(dias_despues) + QStringLiteral(" No se guardó nada."));
        EXPECT_EQ(cuenta("select count(*) from enc_liquidacion"), 0);
        EXPECT_EQ(cuenta("select count(*) from ren_liquidacion"), 0);

        Hoja de_nuevo;
        const HojaCalculoLiquidacion otra = hoja(de_nuevo);
        const int f = fila_de(de_nuevo, QStringLiteral("Días pagados después del egreso: "));
        if (dias_despues == 0) {
            EXPECT_EQ(f, 0);
            EXPECT_TRUE(otra.nominas_saldadas.empty());
        } else {
            ASSERT_GT(f, 0);
            EXPECT_EQ(linea(de_nuevo, f).dias, QString::number(dias_despues) + QStringLiteral(",00"));
            EXPECT_EQ(linea(de_nuevo, f).total,
                      QStringLiteral("-") + QString::number(dias_despues) + QStringLiteral("00,00"));
        }
        const auto nuevo = leido(
            preparar_pago_liquidacion(c(), QStringLiteral("7"), otra.lineas_pago, egreso_julio, otra.nominas_saldadas));
        const auto pagado = registrar(nuevo, "2");
        ASSERT_TRUE(pagado) << mensaje_de(pagado).toStdString();
    }
    bool sin_prestamos_ = false;
};
TAZVEL_AMBOS_TIPOS(NominaSaldadaPrueba);

TEST_P(NominaSaldadaPrueba, DescuentaLosDiasPagadosTrasElEgresoSinTocarLaNomina)
{
    // The fortnight paid from cash in one expense for the three.
    MovimientoTesoreria m;
    m.encabezado = {{"banco", QStringLiteral("CAJA_PRINCIPAL")},
                    {"fecha", quincena_hasta},
                    {"tipo_mov", "EF"},
                    {"concepto", QStringLiteral("NOMINA")},
                    {"beneficiario", "X"}};
    m.lineas.push_back({{"descripcion", QStringLiteral("NOMINA")}, {"monto", 4000_d}});
    const qint64 id_nomina = leido(escribir_movimiento(c(), m));
    std::vector<qint64> lineas;
    Consulta q(c(), QStringLiteral("select id_principal from trab_nomina"));
    ASSERT_TRUE(q.ejecutar());
    while (q.siguiente())
        lineas.push_back(q.entero(0));
    ASSERT_TRUE(marcar_lineas_pagadas(c(), lineas, id_nomina, quincena_hasta));
    const QStringList antes = nomina();

    // His sheet: 5 days at his daily salary of 100,00 among the deductions.
    Hoja viva;
    const HojaCalculoLiquidacion r = hoja(viva);
    EXPECT_EQ(viva.texto(7, 13), QStringLiteral("100,00"));  // the header's "Salario Diario"
    const int f = fila_de(viva, linea_saldada);
    ASSERT_GT(f, fila_de(viva, titulo_deducciones(), 1));
    EXPECT_EQ(linea(viva, f), (LineaHoja{linea_saldada, "5,00", "100,00", "-500,00", "", 0, "Salario Diario"}));
    ASSERT_EQ(r.nominas_saldadas.size(), 1u);
    EXPECT_EQ(r.nominas_saldadas[0].dias, 5);
    EXPECT_TRUE(std::any_of(r.lineas_pago.begin(), r.lineas_pago.end(),
                            [](const LineaPago& p) { return p.descripcion == linea_saldada && p.monto == -500_d; }));
    pagos_igual_neto(viva, r);
    EXPECT_TRUE(r.avisos.empty());
    // Printed with the other deductions.
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("liquidacion.pdf"));
        configurar_impresion(viva);
        ASSERT_TRUE(exportar_pdf(viva, ruta));
        const auto paginas = paginas_pdf(ruta);
        ASSERT_TRUE(paginas);
        EXPECT_TRUE(paginas->join(QLatin1Char('\n'))
                        .simplified()
                        .contains(QStringLiteral(
                            "Días pagados después del egreso: EMPLEADOS del 01/07/2025 al 15/07/2025, 5 días 5,00 "
                            "100,00 -500,00 Salario Diario")))
            << paginas->join(QLatin1Char('\n')).toStdString();
    }

    // A sheet that settled nothing (a run converted since it was drawn) is
    // not saved: the save names the run.
    Hoja sin_saldar;
    hoja(sin_saldar);
    sin_saldar.celda(hoja_liq::col_nomina, fila_de(sin_saldar, linea_saldada)).texto(QString());
    const auto no_guardada =
        guardar_hoja_liquidacion(c(), contexto_de(sesion()), {0, QStringLiteral("7"), egreso_julio, "N7"}, sin_saldar);
    ASSERT_FALSE(no_guardada);
    EXPECT_TRUE(no_guardada.error().mensaje().startsWith(
        QStringLiteral("Tiene nómina procesada después de su egreso del 10/07/2025 que la liquidación no descuenta: "
                       "EMPLEADOS del 01/07/2025 al 15/07/2025, neto ")))
        << mensaje_de(no_guardada).toStdString();
    EXPECT_TRUE(no_guardada.error().mensaje().endsWith(QStringLiteral(" No se guardó nada.")));
    EXPECT_EQ(cuenta("select count(*) from enc_liquidacion"), 0);

    // Saved and reopened the same, settling the same run.
    const int id =
        leido(guardar_hoja_liquidacion(c(), contexto_de(sesion()), {0, QStringLiteral("7"), egreso_julio, "N7"}, viva));
    EXPECT_EQ(cuenta("select count(*) from ren_liquidacion where ren_npr is not null"), 1);
    EntradaLiquidacionGuardada g;
    g.id_liquidacion = id;
    g.nombre = entrada().nombre;
    g.ingreso = entrada().ingreso;
    g.cargo = entrada().cargo;
    g.cuenta_prestaciones = entrada().cuenta_prestaciones;
    g.empresa_razon_social = entrada().empresa_razon_social;
    g.empresa_ciudad = entrada().empresa_ciudad;
    Hoja reabierta;
    const auto gr = ver_liquidacion(c(), contexto_de(sesion()), g, reabierta, QColor());
    ASSERT_TRUE(gr) << mensaje_de(gr).toStdString();
    EXPECT_EQ(linea(reabierta, fila_de(reabierta, linea_saldada)), linea(viva, f));
    EXPECT_EQ(gr->neto(), r.neto());
    ASSERT_EQ(gr->nominas_saldadas.size(), 1u);
    // The same run and days; the net it was drawn with is the sheet's alone.
    EXPECT_EQ(clave_nomina_saldada(gr->nominas_saldadas[0]), QStringLiteral("1 2025-07-01 2025-07-15 5"));
    EXPECT_EQ(clave_nomina_saldada(r.nominas_saldadas[0]), QStringLiteral("1 2025-07-01 2025-07-15 5 1422.7"));
    const QString sin_saldar_pago = QStringLiteral(
        "Tiene nómina procesada después de su egreso del 10/07/2025 que la liquidación no descuenta: "
        "EMPLEADOS del 01/07/2025 al 15/07/2025, neto ");
    // Saved again from the reopened sheet, it still settles the run.
    ASSERT_TRUE(
        guardar_hoja_liquidacion(c(), contexto_de(sesion()), {id, QStringLiteral("7"), egreso_julio, "N7"}, reabierta));
    EXPECT_EQ(cuenta("select count(*) from ren_liquidacion where ren_npr=1 and ren_dia=5"), 1);

    // Lines that settle nothing are refused naming the run; the reopened
    // liquidation is paid, once.
    const auto sin_nomina = preparar_pago_liquidacion(c(), QStringLiteral("7"), gr->lineas_pago, egreso_julio);
    ASSERT_FALSE(sin_nomina);
    EXPECT_TRUE(sin_nomina.error().mensaje().startsWith(sin_saldar_pago)) << mensaje_de(sin_nomina).toStdString();
    const auto pago = leido(preparar_pago_liquidacion(c(), QStringLiteral("7"), gr->lineas_pago, egreso_julio,
                                                      gr->nominas_saldadas, prestamos_de_hoja(reabierta)));
    EXPECT_EQ(pago.total, r.neto());
    const auto registrado = registrar(pago, "1");
    ASSERT_TRUE(registrado) << mensaje_de(registrado).toStdString();
    EXPECT_EQ(cuenta("select count(*) from trab_pago_unico"), 1);
    EXPECT_EQ(valor_unico(c(), "select cond_laboral from trabajador where id_trabajador=7").toString(),
              QStringLiteral("Liquidado"));
    const auto otra_vez = preparar_pago_liquidacion(c(), QStringLiteral("7"), gr->lineas_pago, egreso_julio,
                                                    gr->nominas_saldadas, prestamos_de_hoja(reabierta));
    ASSERT_FALSE(otra_vez);
    EXPECT_EQ(otra_vez.error().id_movimiento(), registrado->id_mov);

    // The run, its payment and the other workers' lines as they were; the
    // others still active.
    EXPECT_EQ(nomina(), antes);
    EXPECT_EQ(cuenta("select count(*) from enc_cxp"), 2);
    EXPECT_EQ(leido(sumar_decimales(c(), QStringLiteral("select monto from ren_cxp where id_mov=?"), {id_nomina}, 2)),
              4000_d);
    EXPECT_EQ(cuenta("select count(*) from trabajador where id_trabajador in (8,9) and cond_laboral='Activo'"), 2);
}

TEST_P(NominaSaldadaPrueba, ElPagoRevisaQueLaNominaSiguePagandoEsosDias)
{
    // Deleted (with his ledger month of July, which counted it: stored
    // again).
    revisada_al_pagar(
        [this] {
            ASSERT_TRUE(eliminar_quincena());
            EXPECT_EQ(cuenta("select count(*) from trab_intereses where ti_anio=2025"), 0);
            ledger(7, 7, 2025, 0, "0");
        },
        0);
}

TEST_P(NominaSaldadaPrueba, ElPagoRevisaQueLaNominaNoSeCalculoDeNuevo)
{
    // His lines calculated again to the egress, and to a later egress (the
    // 12th: two days after the 10th).
    const struct {
        QDate calculada;
        int dias;
    } casos[] = {{egreso_julio, 0}, {QDate(2025, 7, 12), 2}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.calculada.toString().toStdString());
        sql("delete from ren_cxp");
        sql("delete from enc_cxp");
        sql("delete from trab_pago_unico");
        sql("update trab_nomina set fecha_egr_trab=null");
        sql("update trabajador set cond_laboral='Activo', fecha_egr=null where id_trabajador=7");
        revisada_al_pagar(
            [this, &k] { sql("update trab_nomina set fecha_egr_trab=? where id_trabajador=7", {k.calculada}); },
            k.dias);
    }
}

// While his liquidation stands, saved or paid, the fortnight it settles is
// neither deleted nor converted again: the refusal names it, the movement
// that paid it and what to do first, and the run stays as it was. Its
// payment annulled and the liquidation deleted, the run goes.
TEST_P(NominaSaldadaPrueba, LaNominaQueSaldaNoSeEliminaNiSeConvierteMientrasLaLiquidacionExista)
{
    fijar_derechos(c(), menu_movimientos);
    // Without loans: a liquidation that deducted some is not deleted while
    // its payment stands.
    sql("delete from trab_nomina where id_concepto=?", {prestamo_7});
    sin_prestamos_ = true;
    const QStringList antes = nomina();
    const QString no_se_elimina =
        QStringLiteral("No se puede eliminar la nómina EMPLEADOS (Todos) del 01/07/2025 al 15/07/2025: ");
    const QString mientras = QStringLiteral(
        ". Mientras esa liquidación exista, la nómina que descuenta no se elimina ni se calcula de nuevo: ");
    const QString borrarla = QStringLiteral("elimine después la liquidación de la lista de «Liquidación».");

    // Saved, not paid.
    Hoja h;
    const HojaCalculoLiquidacion r = hoja(h);
    const int id =
        leido(guardar_hoja_liquidacion(c(), contexto_de(sesion()), {0, QStringLiteral("7"), egreso_julio, "N7"}, h));
    const QString guardada = QStringLiteral(
                                 "la liquidación nro %1 de Nombre7 Apellido7 (7), egreso 10/07/2025, "
                                 "descuenta «")
                                 .arg(id) +
                             linea_saldada + QStringLiteral("»");
    const QString sin_pagar = no_se_elimina + guardada + QStringLiteral(" y no está pagada") + mientras +
                              QStringLiteral("elimine primero la liquidación de la lista de «Liquidación».");
    EXPECT_EQ(mensaje_de(verificar_eliminacion_nomina(c(), procesada(), QStringLiteral("EMPLEADOS"),
                                                      QStringLiteral("(Todos)"))),
              sin_pagar);
    EXPECT_EQ(mensaje_de(eliminar_quincena()), sin_pagar);
    // His fortnight calculated again and converted over it.
    calcular_quincena();
    const QString no_se_convierte =
        QStringLiteral("No se puede convertir la pre-nómina de EMPLEADOS del 01/07/2025 al 15/07/2025: ") + guardada;
    EXPECT_TRUE(mensaje_de(verificar_conversion(c(), quincena())).startsWith(no_se_convierte));
    EXPECT_TRUE(mensaje_de(convertir_en_nomina(c(), quincena(), false, 1000)).startsWith(no_se_convierte));

    // Paid: the refusal names the movement and carries it; his pre-payroll
    // calculated before the payment, now of a worker "Liquidado", is
    // refused by its conversion naming the liquidation, its movement and
    // the road too, not by his egress alone.
    const auto registrado =
        registrar(leido(preparar_pago_liquidacion(c(), QStringLiteral("7"), r.lineas_pago, egreso_julio,
                                                  r.nominas_saldadas, prestamos_de_hoja(h))),
                  "1");
    ASSERT_TRUE(registrado) << mensaje_de(registrado).toStdString();
    const QString pagada = QStringLiteral(" y está pagada por el egreso Id Movimiento ") +
                           QString::number(registrado->id_mov) +
                           QStringLiteral(
                               " del 10/07/2025 (Nro. Movimiento 1) de la cuenta CAJA_PRINCIPAL - CAJA "
                               "PRINCIPAL");
    const QString anule = QStringLiteral("anule primero su pago con «Anular» en la ventana del movimiento");
    const QString camino = pagada + mientras + anule + QStringLiteral(" y ") + borrarla;
    EXPECT_EQ(mensaje_de(verificar_conversion(c(), quincena())), no_se_convierte + camino);
    const auto convertida = convertir_en_nomina(c(), quincena(), false, 1000);
    ASSERT_FALSE(convertida);
    EXPECT_EQ(convertida.error().mensaje(), no_se_convierte + camino);
    EXPECT_EQ(convertida.error().id_movimiento(), registrado->id_mov);
    sql("delete from trab_pre_nomina");
    const auto rechazo = eliminar_quincena();
    ASSERT_FALSE(rechazo);
    EXPECT_EQ(rechazo.error().mensaje(), no_se_elimina + guardada + camino);
    EXPECT_EQ(rechazo.error().id_movimiento(), registrado->id_mov);

    // The liquidation deleted while its payment stands: the payment
    // settles the run still.
    ASSERT_TRUE(eliminar_liquidacion(c(), contexto_de(sesion()), id, QStringLiteral("N7")));
    EXPECT_EQ(mensaje_de(eliminar_quincena()),
              no_se_elimina +
                  QStringLiteral("la liquidación de Nombre7 Apellido7 (7), egreso 10/07/2025, descuenta los días que "
                                 "esa nómina le pagó después de su egreso") +
                  pagada + mientras + anule + QLatin1Char('.'));
    EXPECT_EQ(nomina(), antes);

    // Its payment annulled: the run goes.
    PreguntasAnulacion si;
    si.confirmar = [](const QString&) {
        return true;
    };
    ASSERT_TRUE(anular_movimiento(c(), contexto_de(sesion()),
                                  {LadoMovimiento::Egreso, registrado->id_mov, egreso_julio, {}, {}}, si));
    ASSERT_TRUE(eliminar_quincena());
    EXPECT_EQ(cuenta("select count(*) from trab_nomina where id_proceso=1"), 0);
}

// The road taken (his liquidation paid, its payment annulled, the
// liquidation deleted), the fortnight deleted names and takes with it its
// integral-salary rows and the ledger months of July that counted it, and
// run again to his egress and converted, it stands once: one row per
// integral-salary line, none of the deleted run's.
TEST_P(NominaSaldadaPrueba, EliminadaYConvertidaDeNuevoNoDejaRastroDeLaAnterior)
{
    fijar_derechos(c(), menu_movimientos);
    Hoja h;
    const HojaCalculoLiquidacion r = hoja(h);
    const int id =
        leido(guardar_hoja_liquidacion(c(), contexto_de(sesion()), {0, QStringLiteral("7"), egreso_julio, "N7"}, h));
    const auto registrado =
        registrar(leido(preparar_pago_liquidacion(c(), QStringLiteral("7"), r.lineas_pago, egreso_julio,
                                                  r.nominas_saldadas, prestamos_de_hoja(h))),
                  "1");
    ASSERT_TRUE(registrado) << mensaje_de(registrado).toStdString();
    PreguntasAnulacion si;
    si.confirmar = [](const QString&) {
        return true;
    };
    ASSERT_TRUE(anular_movimiento(c(), contexto_de(sesion()),
                                  {LadoMovimiento::Egreso, registrado->id_mov, egreso_julio, {}, {}}, si));
    ASSERT_TRUE(eliminar_liquidacion(c(), contexto_de(sesion()), id, QStringLiteral("N7")));

    // Its integral salary by worker and concept, "worker concept amount".
    const auto sueldo_integral = [this] {
        Consulta q(c(),
                   QStringLiteral("select si_trab,si_concepto,si_monto from trab_si order by si_trab,si_concepto"));
        EXPECT_TRUE(q.ejecutar());
        QStringList filas;
        while (q.siguiente())
            filas << q.texto(0) + QLatin1Char(' ') + q.texto(1) + QLatin1Char(' ') + q.decimal(2, 2)->texto();
        return filas;
    };
    const QStringList convertida = sueldo_integral();
    ASSERT_FALSE(convertida.isEmpty());
    const auto resumen = leido(resumen_eliminacion_nomina(c(), procesada()));
    EXPECT_EQ(resumen.sueldo_integral, convertida.size());
    EXPECT_EQ(resumen.meses_prestaciones,
              (QStringList{"Nombre7 Apellido7 (7): 07/2025", "Nombre8 Apellido8 (8): 07/2025"}));
    const QString pregunta =
        pregunta_eliminacion_nomina(resumen, procesada(), QStringLiteral("EMPLEADOS"), QStringLiteral("(Todos)"));
    EXPECT_TRUE(pregunta.contains(QStringLiteral("Con ella se eliminan las %1 líneas de sueldo integral que su "
                                                 "conversión guardó (ventana «Sueldo Integral»).\n")
                                      .arg(convertida.size())))
        << pregunta.toStdString();
    ASSERT_TRUE(eliminar_nomina_procesada(c(), contexto_de(sesion()), procesada(), QStringLiteral("EMPLEADOS"),
                                          QStringLiteral("(Todos)"), resumen));
    EXPECT_TRUE(sueldo_integral().isEmpty());
    EXPECT_EQ(cuenta("select count(*) from trab_intereses where ti_anio=2025 and ti_periodo=7"), 0);

    // Run again to his egress, now on his record, and converted.
    sql("update trabajador set fecha_egr=? where id_trabajador=7", {egreso_julio});
    calcular_quincena();
    ASSERT_TRUE(convertir_en_nomina(c(), quincena(), false));
    const QStringList de_nuevo = sueldo_integral();
    EXPECT_EQ(de_nuevo.size(), convertida.size());
    EXPECT_NE(de_nuevo, convertida);  // his ten days, not the fifteen
    for (const QString& fila : de_nuevo)
        EXPECT_TRUE(fila.startsWith(QStringLiteral("7 ")) || convertida.contains(fila)) << fila.toStdString();
}

// Her fortnight run to her egress (10/07) and converted, her liquidation
// saved and paid from cash (it settles none of those days), then the
// fortnight deleted: its question names her as liquidated with what it paid
// her, its calendar period is offered again, and run again she is in it for
// her days to the egress with the same net, converted beside her
// liquidation, which stands as it was.
TEST_P(NominaSaldadaPrueba, EliminadaTrasLiquidarSeCalculaDeNuevoHastaElEgreso)
{
    fijar_derechos(c(), menu_movimientos);
    sql("insert into trab_proceso_calendario (id_proceso, fecha_desde, fecha_hasta, procesado, periodo, anio) "
        "values (?,?,?,0,7,2025)",
        {proceso_empleados, quincena_desde, quincena_hasta});
    const auto abiertos = [this] {
        ListaEnMemoria periodos;
        EXPECT_TRUE(cargar_periodos(c(), proceso_empleados, periodos, periodos_abiertos, fuente_pre_nomina));
        return periodos.textos().filter(QStringLiteral("/07/2025"));
    };
    const QStringList quincena_abierta{entrada_periodo(quincena_desde, quincena_hasta)};
    // Her fortnight, run again to her egress now on her record.
    ASSERT_TRUE(eliminar_quincena());
    sql("update trabajador set fecha_egr=? where id_trabajador=7", {egreso_julio});
    calcular_quincena();
    ASSERT_TRUE(convertir_en_nomina(c(), quincena(), false));
    EXPECT_TRUE(abiertos().isEmpty());
    // Her ledger month, which went with the fortnight, saved again.
    ledger(7, 7, 2025, 0, "0");
    const auto neto_de_ella = [this] {
        const auto r = leido(resumen_eliminacion_nomina(c(), procesada()));
        for (const TrabajadorEliminado& t : r.trabajadores)
            if (t.id == 7)
                return std::pair{t.neto, r};
        return std::pair{Decimal(), r};
    };
    const auto [neto, convertida] = neto_de_ella();
    ASSERT_GT(neto, Decimal());

    // Her liquidation, saved and paid: it settles none of her fortnight.
    Hoja h;
    const HojaCalculoLiquidacion r = hoja(h);
    ASSERT_TRUE(r.nominas_saldadas.empty());
    leido(guardar_hoja_liquidacion(c(), contexto_de(sesion()), {0, QStringLiteral("7"), egreso_julio, "N7"}, h));
    const auto registrado =
        registrar(leido(preparar_pago_liquidacion(c(), QStringLiteral("7"), r.lineas_pago, egreso_julio,
                                                  r.nominas_saldadas, prestamos_de_hoja(h))),
                  "1");
    ASSERT_TRUE(registrado) << mensaje_de(registrado).toStdString();
    const QStringList liquidacion = QStringList{QString::number(cuenta("select count(*) from enc_liquidacion")),
                                                QString::number(cuenta("select count(*) from ren_liquidacion")),
                                                QString::number(cuenta("select count(*) from trab_pago_unico"))};

    // Deleted: the question names her, with what it paid her.
    const auto [antes, resumen] = neto_de_ella();
    EXPECT_EQ(antes, neto);
    const QString pregunta =
        pregunta_eliminacion_nomina(resumen, procesada(), QStringLiteral("EMPLEADOS"), QStringLiteral("(Todos)"));
    EXPECT_TRUE(pregunta.contains(
        QStringLiteral("Ya está liquidado, y esta nómina le pagó sus días hasta el egreso, que su liquidación no "
                       "paga:\nNombre7 Apellido7 (7), egreso 10/07/2025, neto ") +
        formatear_monto(neto) + QLatin1Char('\n')))
        << pregunta.toStdString();
    ASSERT_TRUE(eliminar_nomina_procesada(c(), contexto_de(sesion()), procesada(), QStringLiteral("EMPLEADOS"),
                                          QStringLiteral("(Todos)"), resumen));
    EXPECT_EQ(abiertos(), quincena_abierta);

    // Run again: she is in it to her egress, the same net, and converted.
    calcular_quincena();
    EXPECT_EQ(cuenta("select count(distinct id_trabajador) from trab_pre_nomina"), 3);
    ASSERT_TRUE(convertir_en_nomina(c(), quincena(), false));
    const auto [despues, de_nuevo] = neto_de_ella();
    EXPECT_EQ(despues, neto);
    EXPECT_EQ(de_nuevo.neto, convertida.neto);
    EXPECT_TRUE(abiertos().isEmpty());
    EXPECT_EQ((QStringList{QString::number(cuenta("select count(*) from enc_liquidacion")),
                           QString::number(cuenta("select count(*) from ren_liquidacion")),
                           QString::number(cuenta("select count(*) from trab_pago_unico"))}),
              liquidacion);
    EXPECT_TRUE(leido(nomina_tras_egreso(c(), 7, egreso_julio)).empty());
}

}  // namespace

namespace {

// The server's transactions do not wait for each other by themselves.
class NominaSaldadaServidor : public NominaSaldadaPrueba {
protected:
    // The fortnight's lines as converted, to lay them again after a round
    // that deleted them or converted more beside them.
    std::vector<QVariantList> lineas_quincena()
    {
        std::vector<QVariantList> lineas;
        Consulta q(c(),
                   QStringLiteral("select id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,fecha_fin,"
                                  "cantidad,monto,periodo,anio,fecha_egr_trab from trab_nomina where id_proceso=?"));
        EXPECT_TRUE(q.ejecutar({proceso_empleados}));
        while (q.siguiente()) {
            QVariantList fila;
            for (int i = 0; i < 11; ++i)
                fila << (i == 6 || i == 7 ? QVariant::fromValue(q.decimal(i, 5).value_or(Decimal())) : q.valor(i));
            lineas.push_back(fila);
        }
        return lineas;
    }
    // Two clerks at once, each on his connection: the first starts a
    // little later in the odd rounds, the second in the even ones (both at
    // once in some), so that each comes first in half of them.
    template <class Uno, class Dos>
    std::pair<DesenlaceClerk, DesenlaceClerk> en_cada_orden(int ronda, Uno uno, Dos dos)
    {
        const bool uno_primero = ronda % 2 == 0;
        const auto tarde = std::chrono::milliseconds(10 * ((ronda / 2) % 4));
        return dos_a_la_vez(
            base_->parametros(),
            [&](Conexion& cx) {
                if (!uno_primero)
                    std::this_thread::sleep_for(tarde);
                return hecho(uno(cx));
            },
            [&](Conexion& cx) {
                if (uno_primero)
                    std::this_thread::sleep_for(tarde);
                return hecho(dos(cx));
            });
    }
    template <class T>
    static Resultado<void> hecho(const Resultado<T>& r)
    {
        if (!r)
            return r.error();
        return {};
    }
    // His liquidation unpaid again: no expense, he active.
    void sin_pagar()
    {
        for (const char* limpiar : {"delete from trab_pago_unico", "delete from ren_cxp", "delete from enc_cxp",
                                    "update trabajador set cond_laboral='Activo', fecha_egr=null where "
                                    "id_trabajador=7"})
            sql(QString::fromLatin1(limpiar));
    }
    void reponer_quincena(const std::vector<QVariantList>& lineas)
    {
        sql("delete from trab_nomina where id_proceso=?", {proceso_empleados});
        for (const QVariantList& fila : lineas) {
            Consulta q(c(), QStringLiteral("insert into trab_nomina (id_proceso,id_nomina,id_trabajador,"
                                           "id_concepto,fecha_inicio,fecha_fin,cantidad,monto,periodo,anio,"
                                           "fecha_egr_trab) values (?,?,?,?,?,?,?,?,?,?,?)"));
            ASSERT_TRUE(q.ejecutar(fila)) << q.error().toStdString();
        }
    }
};
TAZVEL_SOLO_SERVIDOR(NominaSaldadaServidor);

// One clerk pays worker 7's liquidation, which settles the fortnight,
// while another deletes the fortnight, each on his connection, started
// together: in every round exactly one of them commits, and the other is
// refused naming what the first did (the liquidation paid, or the run
// gone).
TEST_P(NominaSaldadaServidor, PagoYEliminacionALaVezUnoRechaza)
{
    const std::vector<QVariantList> lineas = lineas_quincena();
    Hoja h;
    const HojaCalculoLiquidacion r = hoja(h);
    const Contexto contexto = contexto_de(sesion());
    constexpr int rondas = 24;
    for (int ronda = 0; ronda < rondas; ++ronda) {
        SCOPED_TRACE(ronda);
        sin_pagar();
        if (cuenta("select count(*) from trab_nomina where id_proceso=1") == 0)
            reponer_quincena(lineas);
        const int en_nomina = cuenta("select count(*) from trab_nomina where id_proceso=1");
        const auto pago =
            leido(preparar_pago_liquidacion(c(), QStringLiteral("7"), r.lineas_pago, egreso_julio, r.nominas_saldadas));
        // The deletion's question, answered before both start.
        const auto resumen = leido(resumen_eliminacion_nomina(c(), procesada()));
        // The deletion starts a little later in some rounds, so that the
        // payment comes first in some.
        const auto tarde = std::chrono::milliseconds(10 * (ronda % 4));
        const auto [elimina, paga] = dos_a_la_vez(
            base_->parametros(),
            [&resumen, &contexto, tarde](Conexion& cx) {
                std::this_thread::sleep_for(tarde);
                return eliminar_nomina_procesada(cx, contexto, procesada(), QStringLiteral("EMPLEADOS"),
                                                 QStringLiteral("(Todos)"), resumen);
            },
            [&pago, &contexto](Conexion& cx) { return registrar(cx, contexto, pago, "1"); });
        ASSERT_NE(elimina.hecho, paga.hecho) << elimina.fallo.toStdString() << "\n" << paga.fallo.toStdString();
        if (elimina.hecho) {
            EXPECT_EQ(paga.fallo, nomina_cambiada(0) + QStringLiteral(" No se registró nada."));
            EXPECT_EQ(cuenta("select count(*) from enc_cxp"), 0);
            EXPECT_EQ(cuenta("select count(*) from trab_nomina where id_proceso=1"), 0);
        } else {
            EXPECT_TRUE(elimina.fallo.startsWith(
                QStringLiteral("No se puede eliminar la nómina EMPLEADOS (Todos) del 01/07/2025 al 15/07/2025: la "
                               "liquidación de Nombre7 Apellido7 (7), egreso 10/07/2025")))
                << elimina.fallo.toStdString();
            EXPECT_EQ(cuenta("select count(*) from trab_nomina where id_proceso=1"), en_nomina);
            EXPECT_EQ(cuenta("select count(*) from trab_pago_unico"), 1);
        }
    }
}

// One clerk saves worker 7's liquidation, drawn while the fortnight paid
// him past his egress, while another deletes the fortnight, or converts it
// again beside itself (its pre-payroll calculated again), each on his
// connection, started together, each the first in half the rounds: in
// every round exactly one of them commits, and the other is refused naming
// what the first did (the run gone or calculated again, or the
// liquidation that settles it).
TEST_P(NominaSaldadaServidor, GuardarALaVezQueEliminarOConvertirUnoRechaza)
{
    const std::vector<QVariantList> lineas = lineas_quincena();
    Hoja h;
    hoja(h);
    const Contexto contexto = contexto_de(sesion());
    enum class Otro { Elimina, Convierte };
    for (const Otro otro : {Otro::Elimina, Otro::Convierte}) {
        const bool elimina = otro == Otro::Elimina;
        SCOPED_TRACE(elimina ? "elimina" : "convierte");
        constexpr int rondas = 48;
        for (int ronda = 0; ronda < rondas; ++ronda) {
            SCOPED_TRACE(ronda);
            sql("delete from ren_liquidacion");
            sql("delete from enc_liquidacion");
            sql("delete from trab_nomina where id_liq is not null");
            reponer_quincena(lineas);
            if (!elimina)
                calcular_quincena();
            const int en_nomina = cuenta("select count(*) from trab_nomina where id_proceso=1");
            // The deletion's question, answered before both start.
            const auto resumen = leido(resumen_eliminacion_nomina(c(), procesada()));
            const auto [guarda, cambia] = en_cada_orden(
                ronda,
                [&](Conexion& cx) {
                    return guardar_hoja_liquidacion(cx, contexto, {0, QStringLiteral("7"), egreso_julio, "N7"}, h);
                },
                [&](Conexion& cx) {
                    if (elimina)
                        return hecho(eliminar_nomina_procesada(cx, contexto, procesada(), QStringLiteral("EMPLEADOS"),
                                                               QStringLiteral("(Todos)"), resumen));
                    return hecho(convertir_en_nomina(cx, quincena(), false, en_nomina));
                });
            ASSERT_NE(guarda.hecho, cambia.hecho) << guarda.fallo.toStdString() << "\n" << cambia.fallo.toStdString();
            if (guarda.hecho) {
                EXPECT_TRUE(cambia.fallo.startsWith(
                    (elimina ? QStringLiteral("No se puede eliminar la nómina EMPLEADOS (Todos) del 01/07/2025 al "
                                              "15/07/2025: la liquidación nro ")
                             : QStringLiteral("No se puede convertir la pre-nómina de EMPLEADOS del 01/07/2025 al "
                                              "15/07/2025: la liquidación nro "))))
                    << cambia.fallo.toStdString();
                EXPECT_EQ(cuenta("select count(*) from trab_nomina where id_proceso=1"), en_nomina);
                EXPECT_EQ(cuenta("select count(*) from ren_liquidacion where ren_npr=1"), 1);
            } else {
                if (elimina)
                    EXPECT_EQ(guarda.fallo, nomina_cambiada(0) + QStringLiteral(" No se guardó nada."));
                else
                    EXPECT_TRUE(guarda.fallo.startsWith(QStringLiteral(
                        "La nómina EMPLEADOS del 01/07/2025 al 15/07/2025 se calculó de nuevo después de hacer la "
                        "hoja: su neto era 1.422,70 y ahora es 2.845,40")))
                        << guarda.fallo.toStdString();
                EXPECT_EQ(cuenta("select count(*) from enc_liquidacion"), 0);
                EXPECT_EQ(cuenta("select count(*) from ren_liquidacion"), 0);
            }
        }
    }
}

// One clerk pays worker 7's liquidation, which settles the fortnight,
// while another imports a file with a line of his into it, each on his
// connection, each the first in half the rounds: the import asks under
// the conversion's lock on the workers it writes, so in every round
// exactly one of them commits.
TEST_P(NominaSaldadaServidor, PagoEImportacionALaVezUnoRechaza)
{
    const std::vector<QVariantList> lineas = lineas_quincena();
    Hoja h;
    const HojaCalculoLiquidacion r = hoja(h);
    const Contexto contexto = contexto_de(sesion());
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("nomina.txt"));
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write("1;1;8;3;01/07/2025;15/07/2025;1;10.00;7;2025\n1;1;7;3;01/07/2025;15/07/2025;1;10.00;7;2025\n");
    archivo.close();
    constexpr int rondas = 48;
    for (int ronda = 0; ronda < rondas; ++ronda) {
        SCOPED_TRACE(ronda);
        sin_pagar();
        reponer_quincena(lineas);
        const int en_nomina = cuenta("select count(*) from trab_nomina where id_proceso=1");
        const auto pago =
            leido(preparar_pago_liquidacion(c(), QStringLiteral("7"), r.lineas_pago, egreso_julio, r.nominas_saldadas));
        const auto [paga, importa] = en_cada_orden(
            ronda, [&](Conexion& cx) { return registrar(cx, contexto, pago, "1"); },
            [&](Conexion& cx) {
                return cargar_archivo_importacion(cx, importacion_nomina_procesada(cx, contexto), ruta, false, false)
                    .estado;
            });
        ASSERT_NE(paga.hecho, importa.hecho) << paga.fallo.toStdString() << "\n" << importa.fallo.toStdString();
        if (paga.hecho) {
            EXPECT_TRUE(importa.fallo.startsWith(QStringLiteral(
                "No se puede importar la línea 2 del archivo en la nómina del 01/07/2025 al 15/07/2025: la "
                "liquidación de Nombre7 Apellido7 (7)")))
                << importa.fallo.toStdString();
            EXPECT_EQ(cuenta("select count(*) from trab_nomina where id_proceso=1"), en_nomina);
        } else {
            EXPECT_TRUE(paga.fallo.startsWith(QStringLiteral(
                "La nómina EMPLEADOS del 01/07/2025 al 15/07/2025 se calculó de nuevo después de hacer la hoja: su "
                "neto era 1.422,70 y ahora es 1.432,70")))
                << paga.fallo.toStdString();
            EXPECT_EQ(cuenta("select count(*) from trab_pago_unico"), 0);
            EXPECT_EQ(cuenta("select count(*) from trab_nomina where id_proceso=1"), en_nomina + 2);
        }
    }
}

}  // namespace
