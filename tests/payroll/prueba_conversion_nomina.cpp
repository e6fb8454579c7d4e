// The conversion of a pre-payroll run into the processed payroll on both
// kinds: what each kind of run copies, stores and deletes, the guards, a
// failure halfway, and two clerks converting the same run on the server.
#include <tuple>

#include "apoyo_corrida_prenomina.h"
#include "bd/conexion.h"
#include "common/formato.h"
#include "common/periodos.h"
#include "common/listas.h"
#include "common/sesion.h"
#include "hoja/hoja.h"
#include "payroll/apoyo_nomina_procesada.h"
#include "payroll/conversion_nomina.h"
#include "payroll/nomina_procesada.h"
#include "payroll/periodos_nomina.h"
#include "payroll/recibos_nomina.h"
#include "payroll/revision_prenomina.h"
#include "payroll/total_pagado.h"
#include "payroll/tras_egreso.h"

namespace {

const QDate otra_quincena(2024, 3, 16);
const QDate fin_de_mes(2024, 3, 31);

}  // namespace

class ConversionNomina : public PruebaCorridaPrenomina {
protected:
    void preparar() override
    {
        proceso(proceso_corrida);
        proceso(21);
        for (int t = 1; t <= 4; ++t)
            trabajador(t, t == 2 ? 2 : 1);
        concepto(proceso_corrida, QStringLiteral("A"), 101, sueldo_integral, 1);
        concepto(proceso_corrida, QStringLiteral("D"), 102, deduccion, 2);
        periodo_calendario(proceso_corrida, inicio_corrida(), fin_corrida());
        periodo_calendario(proceso_corrida, otra_quincena, fin_de_mes);
        // Worker 1 (type 1, branch 7), with a line of no concept; worker 2
        // (type 2, branch 8); worker 3 on the custom list's lines (-1).
        linea_pre(1, 1, 101, "100", 7);
        linea_pre(1, 1, 102, "-10", 7);
        linea_pre(1, 1, 0, "5", 7);
        linea_pre(2, 2, 101, "200", 8);
        linea_pre(2, 2, 102, "-20", 8);
        linea_pre(3, -1, 101, "50");
        // Lines of another period and another process stay.
        linea_pre(1, 1, 101, "100", 7, proceso_corrida, otra_quincena, fin_de_mes);
        linea_pre(1, 1, 101, "100", 7, 21);
        for (int t = 1; t <= 4; ++t)
            valor_manual(t, proceso_corrida, QStringLiteral("VM"), 900, "1");
        valor_manual(1, 21, QStringLiteral("VM"), 900, "1");
    }

    // Every table the conversion touches, as text, to compare before and after.
    QString estado_tablas()
    {
        QString r;
        for (const char* t : {"trab_nomina", "trab_si", "trab_valor_manual", "trab_pre_nomina"})
            r += QString::fromLatin1(t) + QLatin1Char('=') + QString::number(contar_filas(QString::fromLatin1(t))) +
                 QLatin1Char(' ');
        r += QStringLiteral("procesados=") +
             QString::number(contar_filas(QStringLiteral("trab_proceso_calendario"), QStringLiteral("procesado<>0")));
        return r;
    }

    QString manuales_de(int proceso)
    {
        QStringList r;
        Consulta q(c(), QStringLiteral("select id_trabajador from trab_valor_manual where id_tipo_nomina=? "
                                       "order by id_trabajador"));
        EXPECT_TRUE(q.ejecutar({proceso}));
        while (q.siguiente())
            r << q.texto(0);
        return r.join(QLatin1Char(','));
    }
};
TAZVEL_AMBOS_TIPOS(ConversionNomina);

TEST_P(ConversionNomina, LoQueConvierteCadaCorrida)
{
    struct Caso {
        int tipo;
        int sucursal;
        const char* lineas;  // worker:concept:amount of trab_nomina
        int integrales;
        const char* manuales;  // workers keeping manual values of the process
        int quedan;            // pre-payroll lines left
        const char* mensaje;   // what the clerk is told: workers, lines, net
    } casos[] = {
        // Every type: every line of a concept; the one without stays out.
        {0, 0, "1:101:100,1:102:-10,2:101:200,2:102:-20,3:101:50", 3, "4", 2,
         "Se convirtió la pre-nómina de PROCESO 20 del 01/03/2024 al 15/03/2024: 3 trabajadores, 5 líneas, neto "
         "320,00"},
        {1, 0, "1:101:100,1:102:-10", 1, "2,3,4", 5,
         "Se convirtió la pre-nómina de PROCESO 20 del 01/03/2024 al 15/03/2024: 1 trabajador, 2 líneas, neto 90,00"},
        // The custom list's run reviews and converts every type's lines.
        {-1, 0, "1:101:100,1:102:-10,2:101:200,2:102:-20,3:101:50", 3, "4", 2,
         "Se convirtió la pre-nómina de PROCESO 20 del 01/03/2024 al 15/03/2024: 3 trabajadores, 5 líneas, neto "
         "320,00"},
        {0, 8, "2:101:200,2:102:-20", 1, "1,3,4", 6,
         "Se convirtió la pre-nómina de PROCESO 20 del 01/03/2024 al 15/03/2024: 1 trabajador, 2 líneas, neto "
         "180,00"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message() << k.tipo << " " << k.sucursal);
        ASSERT_TRUE(c().iniciar_transaccion());
        const auto r = convertir_en_nomina(c(), corrida_payroll(k.tipo, k.sucursal), false);
        ASSERT_TRUE(r) << mensaje_de(r);
        EXPECT_EQ(r->mensaje, QString::fromUtf8(k.mensaje));
        // Its figures are the payroll it wrote: its workers, and the net
        // its receipts pay.
        EXPECT_EQ(r->trabajadores,
                  valor_unico(c(), QStringLiteral("select count(distinct id_trabajador) from trab_nomina")).toInt());
        EXPECT_EQ(r->neto, *total_pagado_periodo(c(), QStringLiteral("trab_nomina"),
                                                 CorridaPago{proceso_corrida, 0, inicio_corrida(), fin_corrida()}));
        QStringList lineas;
        Consulta q(c(), QStringLiteral("select id_trabajador,id_concepto,monto,id_proceso,fecha_inicio,fecha_fin "
                                       "from trab_nomina order by id_trabajador,id_concepto"));
        ASSERT_TRUE(q.ejecutar());
        while (q.siguiente()) {
            lineas << q.texto(0) + QLatin1Char(':') + q.texto(1) + QLatin1Char(':') +
                          q.decimal(2, 5).value_or(Decimal()).texto_sql();
            EXPECT_EQ(q.valor(3).toInt(), proceso_corrida);
            EXPECT_EQ(q.fecha(4), inicio_corrida());
            EXPECT_EQ(q.fecha(5), fin_corrida());
        }
        EXPECT_EQ(lineas.join(QLatin1Char(',')), QString::fromLatin1(k.lineas));
        EXPECT_EQ(r->lineas, lineas.size());
        EXPECT_EQ(contar_filas(QStringLiteral("trab_si"), QStringLiteral("si_concepto=101 and si_desde='2024-03-01'")),
                  k.integrales);
        EXPECT_EQ(manuales_de(proceso_corrida), QString::fromLatin1(k.manuales));
        EXPECT_EQ(manuales_de(21), QStringLiteral("1"));
        EXPECT_EQ(contar_filas(QStringLiteral("trab_pre_nomina")), k.quedan);
        EXPECT_TRUE(periodo_procesado(proceso_corrida, inicio_corrida()));
        EXPECT_FALSE(periodo_procesado(proceso_corrida, otra_quincena));
        c().deshacer_transaccion();
    }
}

TEST_P(ConversionNomina, LineasCopiadasTalCual)
{
    sql("update trab_pre_nomina set comentario_01='nota',comentario_02='corrida',observacion='obs',dpto=3,id_par=4,"
        "porc_islr=1.5,id_prestamo=9,dolar=36.5,id_obr=2,cantidad=3 where id_trabajador=2 and id_concepto=101");
    ASSERT_TRUE(convertir_en_nomina(c(), corrida_payroll(2), false));
    Consulta q(c(),
               QStringLiteral("select id_nomina,cantidad,periodo,anio,dpto,id_par,porc_islr,comentario_01,"
                              "comentario_02,observacion,suc_id,id_prestamo,dolar,id_obr,fecha_pago from trab_nomina "
                              "where id_concepto=101"));
    ASSERT_TRUE(q.ejecutar());
    ASSERT_TRUE(q.siguiente());
    EXPECT_EQ(q.valor(0).toInt(), 2);
    EXPECT_EQ(q.decimal(1, 5), 3_d);
    EXPECT_EQ(q.valor(2).toInt(), 3);
    EXPECT_EQ(q.valor(3).toInt(), 2024);
    EXPECT_EQ(q.valor(4).toInt(), 3);
    EXPECT_EQ(q.valor(5).toInt(), 4);
    EXPECT_EQ(q.decimal(6, 5), 1.5_d);
    EXPECT_EQ(q.texto(7), QStringLiteral("nota"));
    EXPECT_EQ(q.texto(8), QStringLiteral("corrida"));
    EXPECT_EQ(q.texto(9), QStringLiteral("obs"));
    EXPECT_EQ(q.valor(10).toInt(), 8);
    EXPECT_EQ(q.valor(11).toInt(), 9);
    EXPECT_EQ(q.decimal(12, 5), 36.5_d);
    EXPECT_EQ(q.valor(13).toInt(), 2);
    EXPECT_TRUE(q.es_nulo(14));  // unpaid
    EXPECT_FALSE(q.siguiente());
}

TEST_P(ConversionNomina, EmpleadorPublicoConservaValoresManuales)
{
    ASSERT_TRUE(convertir_en_nomina(c(), corrida_payroll(), true));
    EXPECT_EQ(manuales_de(proceso_corrida), QStringLiteral("1,2,3,4"));
    EXPECT_EQ(contar_filas(QStringLiteral("trab_nomina")), 5);
}

TEST_P(ConversionNomina, GuardasQueNoCambianNada)
{
    const QString antes = estado_tablas();
    // A period without lines: the user is told and nothing changes (not
    // even the calendar or the manual values of other periods' workers).
    SeleccionPrenomina vacia = corrida_payroll();
    vacia.desde = QDate(2024, 4, 1);
    vacia.hasta = QDate(2024, 4, 15);
    periodo_calendario(proceso_corrida, vacia.desde, vacia.hasta);
    auto r = convertir_en_nomina(c(), vacia, false);
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().es_regla());
    EXPECT_EQ(r.error().mensaje(), mensaje_sin_lineas());
    EXPECT_FALSE(periodo_procesado(proceso_corrida, vacia.desde));
    EXPECT_EQ(estado_tablas(), antes);

    // A worker whose net pay is negative (special concepts apart).
    concepto(proceso_corrida, QStringLiteral("S"), 103, aportes, 3);
    linea_pre(4, 1, 102, "-30");
    linea_pre(4, 1, 103, "40");
    EXPECT_EQ(trabajadores_en_negativo(c(), corrida_payroll()), 1);
    const QString con_negativo = estado_tablas();
    r = convertir_en_nomina(c(), corrida_payroll(), false);
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().es_regla());
    EXPECT_EQ(r.error().mensaje(), mensaje_negativos() +
                                       "\nNombre4 Apellido4 (4): total -30,00; CONCEPTO D -30,00\nRebaje esas "
                                       "deducciones en la pre-nómina: doble clic sobre el trabajador, «Modificar "
                                       "Conceptos».");
    EXPECT_EQ(estado_tablas(), con_negativo);
    // The guard is the run's: the type 2 run has no negative worker.
    EXPECT_EQ(trabajadores_en_negativo(c(), corrida_payroll(2)), 0);
}

TEST_P(ConversionNomina, UnFalloDejaTodoComoEstaba)
{
    const QString antes = estado_tablas();
    sql("drop table trab_si");
    const auto r = convertir_en_nomina(c(), corrida_payroll(), false);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().tipo(), TipoFallo::BaseDatos);
    EXPECT_TRUE(r.error().mensaje().startsWith(QStringLiteral("Ha sucedido el siguiente Error: "))) << mensaje_de(r);
    QString despues;
    for (const char* t : {"trab_nomina", "trab_valor_manual", "trab_pre_nomina"})
        despues += QString::fromLatin1(t) + QLatin1Char('=') + QString::number(contar_filas(QString::fromLatin1(t)));
    EXPECT_EQ(despues, QStringLiteral("trab_nomina=0trab_valor_manual=5trab_pre_nomina=8"));
    EXPECT_FALSE(periodo_procesado(proceso_corrida, inicio_corrida()));
    EXPECT_TRUE(antes.contains(QStringLiteral("procesados=0")));
}

// A run converted and paid, calculated again and converted again: refused
// while its workers' lines of the period stand paid, naming them and the
// movement; once that payment is annulled, the question names the payroll
// there, and without the clerk's Yes nothing is written, with it the new
// lines are added beside it.
TEST_P(ConversionNomina, CorridaConvertidaYPagadaNoSeConvierteDosVeces)
{
    ASSERT_TRUE(convertir_en_nomina(c(), corrida_payroll(), false));
    sql("update trab_nomina set id_mov=1, fecha_pago=?", {QDate(2024, 3, 15)});
    EXPECT_EQ(nomina_existente(c(), corrida_payroll(2))->lineas, 2);
    linea_pre(1, 1, 101, "100", 7);
    linea_pre(2, 2, 101, "200", 8);

    const auto existente = nomina_existente(c(), corrida_payroll());
    ASSERT_TRUE(existente) << mensaje_de(existente);
    EXPECT_EQ(existente->lineas, 5);
    EXPECT_TRUE(
        existente->texto.contains(QStringLiteral("Desde 01/03/2024 Hasta 15/03/2024: 1 trabajador, neto "
                                                 "90,00 (2 líneas), pagados por el movimiento 1\n")))
        << existente->texto.toStdString();
    EXPECT_TRUE(existente->texto.contains(
        QStringLiteral(" Personalizada Desde 01/03/2024 Hasta 15/03/2024: 1 trabajador, neto 50,00 (1 línea)")))
        << existente->texto.toStdString();
    EXPECT_TRUE(pregunta_nomina_existente(*existente)
                    .startsWith(QStringLiteral("Ya existe una nómina en el período seleccionado:\n")));
    EXPECT_TRUE(pregunta_nomina_existente(*existente).endsWith(QStringLiteral("¿Desea convertirla de nuevo?")));
    // Another run of the period has no payroll: nothing to ask.
    SeleccionPrenomina otra = corrida_payroll();
    otra.desde = otra_quincena;
    otra.hasta = fin_de_mes;
    EXPECT_EQ(nomina_existente(c(), otra)->lineas, 0);

    // Paid: refused before its question and whatever was accepted, naming
    // each worker and the movement (carried, for the window to offer it):
    // converted, he would have the period twice, one paid and one not.
    const QString pagada = QStringLiteral(
        "No se puede convertir la pre-nómina: tiene trabajadores cuya nómina de este período ya está pagada, que "
        "tendrían dos:\nNombre1 Apellido1 (1): su nómina del período, pagada por el movimiento 1\nNombre2 Apellido2 "
        "(2): su nómina del período, pagada por el movimiento 1\nCalcule y convierta la pre-nómina sin ellos (la de "
        "su tipo de trabajador aparte), o anule primero ese pago y elimine esa nómina.");
    EXPECT_EQ(mensaje_de(verificar_conversion(c(), corrida_payroll())), pagada);
    const QString antes = estado_tablas();
    for (const int aceptadas : {0, existente->lineas}) {
        const auto r = convertir_en_nomina(c(), corrida_payroll(), false, aceptadas);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().mensaje(), pagada);
        EXPECT_EQ(r.error().id_movimiento(), 1);
        EXPECT_EQ(estado_tablas(), antes);
    }

    // The payment annulled: its lines stand unpaid, and the run converts
    // beside them once the clerk accepts it.
    sql("update trab_nomina set id_mov=null, fecha_pago=null");
    const auto sin_pagar = nomina_existente(c(), corrida_payroll());
    ASSERT_TRUE(sin_pagar) << mensaje_de(sin_pagar);
    auto r = convertir_en_nomina(c(), corrida_payroll(), false);
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().es_regla());
    EXPECT_EQ(r.error().mensaje(), mensaje_nomina_existente(*sin_pagar));
    EXPECT_EQ(estado_tablas(), antes);
    // Converted meanwhile by another clerk: more lines than were accepted.
    r = convertir_en_nomina(c(), corrida_payroll(), false, sin_pagar->lineas - 1);
    ASSERT_FALSE(r);
    EXPECT_EQ(estado_tablas(), antes);

    r = convertir_en_nomina(c(), corrida_payroll(), false, sin_pagar->lineas);
    ASSERT_TRUE(r) << mensaje_de(r);
    EXPECT_EQ(r->lineas, 2);
    EXPECT_EQ(contar_filas(QStringLiteral("trab_nomina")), 7);
}

// The question's net is what the receipts pay and the payment totals: the
// money lines alone, though the payroll holds day counters and employer
// contributions beside them; every line is counted as a line.
TEST_P(ConversionNomina, NetoDeLaPreguntaEsElDeLosRecibos)
{
    concepto(proceso_corrida, QStringLiteral("C"), 103, cantidad, 3);  // days worked
    concepto(proceso_corrida, QStringLiteral("S"), 104, aportes, 4);   // the employer's share
    for (const auto& [trabajador, tipo, sucursal] : {std::tuple{1, 1, 7}, {2, 2, 8}, {3, -1, 0}}) {
        linea_pre(trabajador, tipo, 103, "15", sucursal ? QVariant(sucursal) : QVariant());
        linea_pre(trabajador, tipo, 104, "1234.56", sucursal ? QVariant(sucursal) : QVariant());
    }
    linea_pre(2, 2, 102, "-0.01", 8);
    ASSERT_TRUE(convertir_en_nomina(c(), corrida_payroll(), false));

    struct Caso {
        int tipo;
        int sucursal;
        const char* texto;  // the question's line of each worker type
    } casos[] = {
        {0, 0,
         "PROCESO 20 Personalizada Desde 01/03/2024 Hasta 15/03/2024: 1 trabajador, neto 50,00 (3 líneas)\n"
         "PROCESO 20 EMPLEADOS Desde 01/03/2024 Hasta 15/03/2024: 1 trabajador, neto 90,00 (4 líneas)\n"
         "PROCESO 20 OPERATIVO Desde 01/03/2024 Hasta 15/03/2024: 1 trabajador, neto 179,99 (5 líneas)\n"},
        {2, 0, "PROCESO 20 OPERATIVO Desde 01/03/2024 Hasta 15/03/2024: 1 trabajador, neto 179,99 (5 líneas)\n"},
        {0, 7, "PROCESO 20 EMPLEADOS Desde 01/03/2024 Hasta 15/03/2024: 1 trabajador, neto 90,00 (4 líneas)\n"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message() << k.tipo << " " << k.sucursal);
        const auto existente = nomina_existente(c(), corrida_payroll(k.tipo, k.sucursal));
        ASSERT_TRUE(existente) << mensaje_de(existente);
        EXPECT_EQ(existente->texto, QString::fromUtf8(k.texto));
        if (k.sucursal != 0)
            continue;
        // Each type's net is its receipts' "Total a Cobrar" added, and the
        // total the payment and the bank files take.
        for (const int tipo : {1, 2, -1}) {
            if (k.tipo > 0 && k.tipo != tipo)
                continue;
            SeleccionRecibos s;
            s.id_proceso = proceso_corrida;
            s.id_nomina = tipo;
            s.desde = inicio_corrida();
            s.hasta = fin_corrida();
            const auto recibos = leer_recibos(c(), s, FormaRecibos::Hoja, {});
            ASSERT_TRUE(recibos) << mensaje_de(recibos);
            Decimal neto;
            for (const ReciboTrabajador& r : *recibos)
                for (const LineaRecibo& l : r.lineas)
                    neto += l.monto;
            const auto pagado = total_pagado_periodo(c(), QStringLiteral("trab_nomina"),
                                                     {proceso_corrida, tipo, inicio_corrida(), fin_corrida()});
            ASSERT_TRUE(pagado) << mensaje_de(pagado);
            EXPECT_EQ(*pagado, neto);
            EXPECT_TRUE(
                existente->texto.contains(QStringLiteral(", neto ") + formatear_monto(neto) + QStringLiteral(" (")))
                << tipo << " " << formatear_monto(neto).toStdString();
        }
    }
}

// Lines of a worker who left are never converted: an egress before the
// period, one inside it typed after his lines were calculated (his lines
// carry the egress they were calculated with), or liquidated unless his
// lines were calculated to his egress in an ordinary run. The conversion
// refuses naming him, his egress and his net, as the window's check and
// the vacation confirmation's lock do, and nothing changes; an egress
// after the period, or the one his lines were calculated to, converts.
TEST_P(ConversionNomina, EgresadosNoSeConvierten)
{
    const QString neto = QStringLiteral(", neto 90,00");
    struct Caso {
        const char* ficha;      // worker 1's record
        const char* calculada;  // the egress his lines carry
        bool proceso_entero;
        const char* motivo;  // empty: converted
    } casos[] = {
        {"fecha_egr='2024-02-29'", nullptr, false, "egresó antes del período, egreso 29/02/2024"},
        {"fecha_egr='2024-02-29'", "2024-02-29", false, "egresó antes del período, egreso 29/02/2024"},
        {"cond_laboral='Liquidado', fecha_egr='2024-03-20'", nullptr, false, "liquidado, egreso 20/03/2024"},
        {"cond_laboral='Liquidado', fecha_egr='2024-03-20'", "2024-03-20", true, "liquidado, egreso 20/03/2024"},
        {"cond_laboral='Liquidado'", nullptr, true, "liquidado"},
        {"fecha_egr='2024-03-10'", nullptr, false,
         "egresó en el período después de calculada su pre-nómina, egreso 10/03/2024"},
        {"fecha_egr='2024-03-15'", "2024-03-20", false,
         "egresó en el período después de calculada su pre-nómina, egreso 15/03/2024"},
        {"fecha_egr='2024-03-10'", "2024-03-10", false, ""},
        {"fecha_egr='2024-03-16'", nullptr, false, ""},
        // Liquidated since his lines were calculated to his egress: the
        // days he worked, which his liquidation settles none of.
        {"cond_laboral='Liquidado', fecha_egr='2024-03-20'", "2024-03-20", false, ""},
        {"cond_laboral='Liquidado', fecha_egr='2024-03-10'", "2024-03-10", false, ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message() << k.ficha << " " << (k.calculada ? k.calculada : "-"));
        ASSERT_TRUE(c().iniciar_transaccion());
        sql(QStringLiteral("update trabajador set ") + QString::fromLatin1(k.ficha) +
            QStringLiteral(" where id_trabajador=1"));
        sql("update trab_pre_nomina set fecha_egr_trab=? where id_trabajador=1",
            {k.calculada ? QVariant(QDate::fromString(QString::fromLatin1(k.calculada), Qt::ISODate)) : QVariant()});
        SeleccionPrenomina corrida = corrida_payroll();
        corrida.proceso_entero = k.proceso_entero;
        const QString antes = estado_tablas();
        const auto verificada = verificar_conversion(c(), corrida);
        const auto tomada = tomar_corrida_conversion(c(), corrida);
        const auto r = convertir_en_nomina(c(), corrida, false);
        if (*k.motivo == '\0') {
            EXPECT_TRUE(verificada) << mensaje_de(verificada);
            EXPECT_TRUE(tomada) << mensaje_de(tomada);
            ASSERT_TRUE(r) << mensaje_de(r);
            EXPECT_EQ(contar_filas(QStringLiteral("trab_nomina"), QStringLiteral("id_trabajador=1")), 2);
        } else {
            const QString esperado = mensaje_egresados() + QStringLiteral("\nNombre1 Apellido1 (1): ") +
                                     QString::fromUtf8(k.motivo) +
                                     (k.proceso_entero ? QStringLiteral(", neto 190,00") : neto) +
                                     QStringLiteral(
                                         "\nCalcule de nuevo la pre-nómina: deja fuera a quien egresó antes del "
                                         "período, y calcula hasta su egreso a quien egresó en él o está "
                                         "liquidado (una de vacaciones o utilidades lo deja fuera).");
            EXPECT_EQ(mensaje_de(verificada), esperado);
            EXPECT_EQ(mensaje_de(tomada), esperado);
            ASSERT_FALSE(r);
            EXPECT_TRUE(r.error().es_regla());
            EXPECT_EQ(r.error().mensaje(), esperado);
            EXPECT_EQ(estado_tablas(), antes);
        }
        c().deshacer_transaccion();
    }
}

// A whole-process conversion (a vacation or profit-sharing run) says what
// it converted too: every line of the process, whatever its dates; the net
// is what the payroll it wrote pays.
TEST_P(ConversionNomina, ProcesoEnteroDiceLoQueConvirtio)
{
    // A line of no concept is the ordinary runs' alone (the payroll keeps
    // none).
    sql("delete from trab_pre_nomina where id_concepto=0");
    SeleccionPrenomina corrida;
    corrida.id_proceso = proceso_corrida;
    corrida.proceso_entero = true;
    const auto r = convertir_en_nomina(c(), corrida, false);
    ASSERT_TRUE(r) << mensaje_de(r);
    EXPECT_EQ(r->lineas, 6);
    EXPECT_EQ(r->trabajadores, 3);
    FiltroTotalPagado en_el_mes;
    en_el_mes.dentro_del_periodo = true;
    EXPECT_EQ(r->neto, *total_pagado_periodo(c(), QStringLiteral("trab_nomina"),
                                             CorridaPago{proceso_corrida, 0, inicio_corrida(), fin_de_mes}, en_el_mes));
    EXPECT_EQ(r->mensaje, QStringLiteral("Se convirtió la pre-nómina de PROCESO 20 del 01/03/2024 al 31/03/2024: 3 "
                                         "trabajadores, 6 líneas, neto 420,00"));
}

// The road of a run: calculated by the engine, reviewed on its sheet and
// converted.
TEST_P(ConversionNomina, CorridaRevisadaYConvertida)
{
    sql("delete from trab_pre_nomina");
    sql("delete from trab_valor_manual where id_trabajador<>4");
    sql("update trabajador set sueldo=3000");
    sql("update trab_conceptos set formula='100' where id_concepto_nomina=101");
    sql("update trab_conceptos set formula='10' where id_concepto_nomina=102");
    ParametrosPrenomina p = corrida(proceso_corrida, 1);
    const ResultadoPrenomina calculada = calcular_prenomina(c(), p);
    ASSERT_TRUE(calculada.completada()) << mensaje_fallo(calculada).toStdString();
    FiltroRevision f;
    f.corrida = corrida_payroll(1);
    const auto revision = leer_revision(c(), f);
    ASSERT_TRUE(revision);
    Hoja h;
    const TotalesRevision t =
        escribir_revision(c(), contexto_de(sesion()), h, f.corrida.desde, f.corrida.hasta, *revision, false, Qt::white);
    EXPECT_EQ(t.trabajadores, 3);  // the type 1 workers
    EXPECT_EQ(t.asignaciones + t.deducciones, 270_d);
    const auto r = convertir_en_nomina(c(), f.corrida, false);
    ASSERT_TRUE(r) << mensaje_de(r);
    EXPECT_EQ(r->lineas, 6);
    EXPECT_EQ(r->sueldo_integral, 3);
    EXPECT_EQ(r->valores_manuales, 1);  // worker 4's
    EXPECT_EQ(contar_filas(QStringLiteral("trab_pre_nomina")), 0);
    EXPECT_TRUE(periodo_procesado(proceso_corrida, inicio_corrida()));
}

// Egresses typed after the run was calculated: the conversion refuses
// naming the workers; calculated again, the one who left before the
// period is out of it, the one who leaves inside it is paid to his egress,
// and the others are converted.
TEST_P(ConversionNomina, EgresoRegistradoDespuesDeCalcular)
{
    sql("delete from trab_pre_nomina");
    sql("delete from trab_valor_manual");
    sql("update trabajador set sueldo=3000");
    sql("update trab_conceptos set formula='mDias*10' where id_concepto_nomina=101");
    sql("update trab_conceptos set formula='10' where id_concepto_nomina=102");
    const ParametrosPrenomina p = corrida(proceso_corrida, 1);
    ResultadoPrenomina calculada = calcular_prenomina(c(), p);
    ASSERT_TRUE(calculada.completada()) << mensaje_fallo(calculada).toStdString();
    sql("update trabajador set fecha_egr=? where id_trabajador=3", {QDate(2024, 2, 29)});
    sql("update trabajador set fecha_egr=? where id_trabajador=4", {QDate(2024, 3, 10)});
    const QString antes = estado_tablas();
    auto r = convertir_en_nomina(c(), corrida_payroll(1), false);
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().mensaje().contains(
        QStringLiteral("\nNombre3 Apellido3 (3): egresó antes del período, egreso 29/02/2024, neto 140,00\n"
                       "Nombre4 Apellido4 (4): egresó en el período después de calculada su pre-nómina, egreso "
                       "10/03/2024, neto 140,00\n")))
        << mensaje_de(r);
    EXPECT_EQ(estado_tablas(), antes);

    calculada = calcular_prenomina(c(), p);
    ASSERT_TRUE(calculada.completada()) << mensaje_fallo(calculada).toStdString();
    EXPECT_EQ(calculada.egresados, std::vector<int>{3});
    r = convertir_en_nomina(c(), corrida_payroll(1), false);
    ASSERT_TRUE(r) << mensaje_de(r);
    QStringList lineas;
    Consulta q(c(), QStringLiteral("select id_trabajador,id_concepto,monto from trab_nomina "
                                   "order by id_trabajador,id_concepto"));
    ASSERT_TRUE(q.ejecutar());
    while (q.siguiente())
        lineas << q.texto(0) + QLatin1Char(':') + q.texto(1) + QLatin1Char(':') +
                      q.decimal(2, 5).value_or(Decimal()).texto_sql(2);
    EXPECT_EQ(lineas.join(QLatin1Char(',')), QStringLiteral("1:101:150.00,1:102:-10.00,4:101:100.00,4:102:-10.00"));
}

// The processed lines keep the egress they were calculated with: a run
// calculated to an egress inside it pays no day after that egress and is
// not named; one calculated without it, or to a later one, is named with
// his net, the movements that paid it and the days it pays him after the
// egress (to that later egress, 30-day months). The pre-payroll waiting is
// read by the same rule.
TEST_P(ConversionNomina, LaNominaSabeHastaQueEgresoPaga)
{
    // Worker 1 (net 90,00) calculated to his egress of 10/03/2024; worker
    // 2 (net 180,00) without one.
    const QDate diez(2024, 3, 10);
    sql("update trabajador set fecha_egr=? where id_trabajador=1", {diez});
    sql("update trab_pre_nomina set fecha_egr_trab=? where id_trabajador=1 and id_proceso=? and fecha_inicio=?",
        {diez, proceso_corrida, inicio_corrida()});
    ASSERT_TRUE(convertir_en_nomina(c(), corrida_payroll(), false));
    EXPECT_EQ(
        contar_filas(QStringLiteral("trab_nomina"), QStringLiteral("id_trabajador=1 and fecha_egr_trab>='2024-03-10' "
                                                                   "and fecha_egr_trab<'2024-03-11'")),
        2);
    sql("update trab_nomina set id_mov=5 where id_trabajador=2 and id_concepto=101");
    sql("update trab_nomina set id_mov=4 where id_trabajador=2 and id_concepto=102");
    const QString de_1 = QStringLiteral("PROCESO 20 del 01/03/2024 al 15/03/2024, neto 90,00");
    const QString de_2 = QStringLiteral(
        "PROCESO 20 del 01/03/2024 al 15/03/2024, neto 180,00, pagada por los "
        "movimientos 4, 5");
    const struct {
        int trabajador;
        QDate egreso;
        QString nombrada;
        int dias;
    } casos[] = {
        {1, diez, QString(), 0},      {1, {2024, 3, 14}, QString(), 0}, {1, {2024, 3, 9}, de_1, 1},
        {1, {2024, 2, 20}, de_1, 10}, {2, {2024, 3, 14}, de_2, 1},      {2, {2024, 3, 15}, QString(), 0},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(testing::Message() << k.trabajador << " " << k.egreso.toString(Qt::ISODate).toStdString());
        const auto nominas = nomina_tras_egreso(c(), k.trabajador, k.egreso);
        ASSERT_TRUE(nominas) << mensaje_de(nominas);
        QStringList textos;
        int dias = 0;
        for (const CorridaTrasEgreso& n : *nominas) {
            textos << texto_corrida_tras_egreso(n);
            dias += n.dias;
        }
        EXPECT_EQ(textos.join(QLatin1Char(';')), k.nombrada);
        EXPECT_EQ(dias, k.dias);
    }
    // His pre-payroll waiting: the second fortnight and process 21's first;
    // the latter calculated to his egress is not named.
    EXPECT_EQ(*prenomina_tras_egreso(c(), 1, diez),
              QStringList({"PROCESO 21 del 01/03/2024 al 15/03/2024, neto 100,00",
                           "PROCESO 20 del 16/03/2024 al 31/03/2024, neto 100,00"}));
    sql("update trab_pre_nomina set fecha_egr_trab=? where id_trabajador=1 and id_proceso=21", {diez});
    EXPECT_EQ(*prenomina_tras_egreso(c(), 1, diez),
              QStringList({"PROCESO 20 del 16/03/2024 al 31/03/2024, neto 100,00"}));
}

// On the company the program makes, with its own process and concepts: a
// loan instalment of 83.333,33 over a fortnight's pay of 75.002,50 refuses
// the conversion naming the worker, his total, the lines that make it and
// where to lower them; a total under half a cent is 0,00, no negative. The
// instalment lowered in the pre-payroll, the run converts.
class ConversionEmpresaDelPrograma : public PruebaCorridaPrenomina {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    // The set-up's fortnightly process and concepts.
    static constexpr int empleados = 1;
    static constexpr int dias_laborados = 2;  // "Cantidad"
    static constexpr int sueldo_quincenal = 3;
    static constexpr int seguro_social = 14;
    static constexpr int abono_prestamo = 20;  // a loan's instalment
    static constexpr int aporte_seguro_social = 22;
    static SeleccionPrenomina quincena()
    {
        SeleccionPrenomina s;
        s.id_proceso = empleados;
        s.desde = QDate(2026, 12, 1);
        s.hasta = QDate(2026, 12, 15);
        return s;
    }
    void linea(int trabajador, int concepto, const char* monto)
    {
        linea_pre(trabajador, 1, concepto, monto, {}, empleados, quincena().desde, quincena().hasta);
    }
    void preparar() override
    {
        const char* nombres[][2] = {{"Marta", "Pérez"}, {"Julio", "Rojas"}, {"Tomás", "Díaz"}};
        for (int t = 1; t <= 3; ++t) {
            trabajador(t, 1);
            sql("update trabajador set nombre=?, apellido=? where id_trabajador=?",
                {QString::fromUtf8(nombres[t - 1][0]), QString::fromUtf8(nombres[t - 1][1]), t});
        }
        lineas();
    }
    // The fortnight's pre-payroll: Marta's instalment more than her pay.
    void lineas()
    {
        linea(1, dias_laborados, "15");
        linea(1, sueldo_quincenal, "75002.5");
        linea(1, abono_prestamo, "-83333.33");
        linea(1, seguro_social, "-1384.66");
        linea(1, aporte_seguro_social, "3115.49");
        linea(2, sueldo_quincenal, "105001.25");
        linea(2, seguro_social, "-1938.48");
        // Tomás: -0,004.
        linea(3, sueldo_quincenal, "60000");
        linea(3, seguro_social, "-60000.004");
    }
};
TAZVEL_AMBOS_TIPOS(ConversionEmpresaDelPrograma);

TEST_P(ConversionEmpresaDelPrograma, TotalNegativoNombraTrabajadorTotalYCamino)
{
    const QString rechazo =
        mensaje_negativos() +
        "\nMarta Pérez (1): total -9.715,49; ABONO A PRESTAMO -83.333,33 (cuota de préstamo), SEGURO SOCIAL "
        "OBLIGATORIO -1.384,66\nRebaje esas deducciones: una cuota de préstamo en «Préstamos» de la ficha del "
        "trabajador, y calcule de nuevo su pre-nómina; las demás, en la pre-nómina: doble clic sobre el "
        "trabajador, «Modificar Conceptos».";
    const auto guardas = verificar_conversion(c(), quincena());
    ASSERT_FALSE(guardas);
    EXPECT_EQ(guardas.error().mensaje(), rechazo);
    const auto r = convertir_en_nomina(c(), quincena(), false);
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().es_regla());
    EXPECT_EQ(r.error().mensaje(), rechazo);
    EXPECT_EQ(contar_filas(QStringLiteral("trab_nomina")), 0);
    EXPECT_EQ(contar_filas(QStringLiteral("trab_pre_nomina")), 9);

    // The instalment lowered to what her pay holds.
    sql("update trab_pre_nomina set monto=-70000 where id_concepto=?", {abono_prestamo});
    const auto convertida = convertir_en_nomina(c(), quincena(), false);
    ASSERT_TRUE(convertida) << mensaje_de(convertida);
    EXPECT_EQ(convertida->trabajadores, 3);
    EXPECT_EQ(contar_filas(QStringLiteral("trab_nomina")), 9);
}

// The run's integral-salary rows (its three salaries) go with its deletion:
// converted again, they stand once.
TEST_P(ConversionEmpresaDelPrograma, EliminadaYConvertidaDeNuevoSuSueldoIntegralUnaVez)
{
    const auto sueldo_integral = [this] {
        Consulta q(c(), QStringLiteral("select si_trab,si_concepto,si_monto from trab_si order by si_trab"));
        EXPECT_TRUE(q.ejecutar());
        QStringList r;
        while (q.siguiente())
            r << q.texto(0) + QLatin1Char(' ') + q.texto(1) + QLatin1Char(' ') + q.decimal(2, 2)->texto();
        return r;
    };
    const CorridaProcesada procesada{empleados, 0, quincena().desde, quincena().hasta};
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        sql("update trab_pre_nomina set monto=-70000 where id_concepto=?", {abono_prestamo});
        const auto convertida = convertir_en_nomina(c(), quincena(), false);
        ASSERT_TRUE(convertida) << mensaje_de(convertida);
        EXPECT_EQ(convertida->sueldo_integral, 3);
        EXPECT_EQ(sueldo_integral(), (QStringList{"1 3 75.002,5", "2 3 105.001,25", "3 3 60.000"}));
        const auto resumen = resumen_eliminacion_nomina(c(), procesada);
        ASSERT_TRUE(resumen) << mensaje_de(resumen);
        EXPECT_EQ(resumen->sueldo_integral, 3);
        ASSERT_TRUE(eliminar_nomina_procesada(c(), contexto_de(sesion()), procesada, QStringLiteral("EMPLEADOS"),
                                              QStringLiteral("(Todos)"), *resumen));
        EXPECT_TRUE(sueldo_integral().isEmpty());
        lineas();
    }
}

// The fortnight of two worker types converted, Julio's (type 2) paid by
// movement 55: "Eliminar" of type 1's payroll leaves the period processed,
// and the pre-payroll does not offer it; the fortnight of every type
// calculated again is refused naming Julio and the movement, and he keeps
// his one paid payroll; type 1's run alone converts.
TEST_P(ConversionEmpresaDelPrograma, EliminadoUnTipoElPagadoNoRecibeOtraNomina)
{
    const auto calculada = [this] {
        sql("update trab_pre_nomina set id_nomina=2 where id_trabajador=2");
        sql("update trab_pre_nomina set monto=-70000 where id_concepto=?", {abono_prestamo});
    };
    const auto ofrecida = [this] {
        ListaEnMemoria periodos;
        EXPECT_TRUE(cargar_periodos(c(), empleados, periodos, periodos_abiertos, fuente_pre_nomina));
        return periodos.textos().contains(entrada_periodo(quincena().desde, quincena().hasta));
    };
    periodo_calendario(empleados, quincena().desde, quincena().hasta);
    calculada();
    ASSERT_TRUE(convertir_en_nomina(c(), quincena(), false));
    sql("update trab_nomina set id_mov=55, fecha_pago=? where id_trabajador=2", {quincena().hasta});
    const CorridaProcesada tipo_1{empleados, 1, quincena().desde, quincena().hasta};
    ASSERT_TRUE(eliminar_como_la_ventana(c(), contexto_de(sesion()), tipo_1, QStringLiteral("EMPLEADOS"),
                                         QStringLiteral("EMPLEADOS")));
    EXPECT_TRUE(periodo_procesado(empleados, quincena().desde));
    EXPECT_FALSE(ofrecida());

    lineas();
    calculada();
    const auto existente = nomina_existente(c(), quincena());
    ASSERT_TRUE(existente) << mensaje_de(existente);
    const auto r = convertir_en_nomina(c(), quincena(), false, existente->lineas);
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().mensaje().contains(
        QStringLiteral("\nJulio Rojas (2): su nómina del período, pagada por el movimiento 55\n")))
        << mensaje_de(r);
    EXPECT_EQ(r.error().id_movimiento(), 55);
    EXPECT_EQ(contar_filas(QStringLiteral("trab_nomina"), QStringLiteral("id_trabajador=2")), 2);

    SeleccionPrenomina solo_tipo_1 = quincena();
    solo_tipo_1.tipo_trabajador = 1;
    const auto convertida = convertir_en_nomina(c(), solo_tipo_1, false);
    ASSERT_TRUE(convertida) << mensaje_de(convertida);
    EXPECT_EQ(convertida->trabajadores, 2);
    EXPECT_EQ(contar_filas(QStringLiteral("trab_nomina"), QStringLiteral("id_trabajador=2")), 2);
}

// Two clerks on the server: while one holds the run (halfway through its
// conversion) the other is refused at once; once the first is done the
// second finds nothing left, so nothing is doubled.
class ConversionNominaServidor : public ConversionNomina {};
TAZVEL_SOLO_SERVIDOR(ConversionNominaServidor);

TEST_P(ConversionNominaServidor, DosUsuariosConviertenLaMismaCorrida)
{
    Conexion otro;
    ASSERT_TRUE(otro.abrir(base_->parametros())) << otro.fallo().mensaje().toStdString();
    ASSERT_TRUE(otro.iniciar_transaccion());
    Consulta toma(otro, QStringLiteral("select id_pre_nomina from trab_pre_nomina where id_proceso=? for update"));
    ASSERT_TRUE(toma.ejecutar({proceso_corrida}));
    const QString antes = estado_tablas();
    auto r = convertir_en_nomina(c(), corrida_payroll(), false);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().tipo(), TipoFallo::Ocupada);
    EXPECT_EQ(r.error().mensaje(), mensaje_conversion_ocupada());
    EXPECT_EQ(estado_tablas(), antes);
    otro.deshacer_transaccion();

    // Both convert: the first takes the run, the second finds it gone.
    r = convertir_en_nomina(c(), corrida_payroll(), false);
    ASSERT_TRUE(r) << mensaje_de(r);
    r = convertir_en_nomina(otro, corrida_payroll(), false);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().mensaje(), mensaje_sin_lineas());
    EXPECT_EQ(contar_filas(QStringLiteral("trab_nomina")), 5);
    EXPECT_EQ(contar_filas(QStringLiteral("trab_si")), 3);
}
