// The liquidation calculation sheet: header, comparison of Article 142,
// assignments, deductions, net and payment lines.
#include <functional>

#include "benefits/sueldo_desconocido.h"
#include "engine/antiguedad.h"
#include "engine/vacaciones_prestamos.h"
#include "common/sesion.h"
#include "liquidation/datos_liquidacion.h"
#include "liquidation/registro_liquidacion.h"
#include "liquidation/apoyo_liquidacion.h"

namespace {

class CalculoLiquidacion : public PruebaLiquidacion {};
TAZVEL_AMBOS_TIPOS(CalculoLiquidacion);

TEST_P(CalculoLiquidacion, HojaLineaPorLinea)
{
    Hoja h;
    const auto r = verReporte(c(), contexto_de(sesion()), entrada(), h, QColor());
    ASSERT_TRUE(r) << mensaje_de(r).toStdString();
    EXPECT_TRUE(r->avisos.empty());

    // The quantities.
    EXPECT_EQ(r->periodo.desde, QDate(2025, 4, 1));
    EXPECT_EQ(r->periodo.hasta, QDate(2025, 6, 30));
    EXPECT_EQ(r->anios, 2);
    EXPECT_EQ(r->diario_bono, 108.888889_d);
    EXPECT_EQ(r->diario_integral, 108.89_d);
    EXPECT_EQ(r->diario_vacaciones, 120_d);  // May's salary without the bonus, over 30
    EXPECT_EQ(r->lunes, 4);                  // 16/06 to 07/07

    // The header block, rows 7 to 15.
    EXPECT_EQ(h.texto(1, 7), QStringLiteral("Nombre7 Apellido7 V 7000"));
    EXPECT_EQ(h.ver(1, 7).tamano, 12);
    const struct {
        int fila;
        const char* caption;
        int col;
        const char* valor;
    } cabecera[] = {
        {8, "Fecha de Ingreso", 7, "01/03/2023"},
        {9, "Fecha de Egreso", 7, "10/07/2025"},
        {10, "Antiguedad 02Año(s) 04 Mes(es) 09 Día(s)  Trabajados ", 6, "ANALISTA"},
        {11, "Días Acreditados", 7, "60,00"},
        {12, "Sueldo Mensual", 7, "3.000,00"},
        {13, "Salario Diario", 7, "100,00"},
        {14, "Salario Integral", 7, "0,00"},
        {15, "Motivo", 6, "Por Renuncia Trabajador"},
    };
    for (const auto& k : cabecera) {
        SCOPED_TRACE(k.fila);
        EXPECT_EQ(h.texto(2, k.fila), QString::fromUtf8(k.caption));
        EXPECT_TRUE(h.ver(2, k.fila).negrita);
        EXPECT_EQ(h.texto(k.col, k.fila), QString::fromUtf8(k.valor));
    }
    EXPECT_EQ(h.texto(5, 10), QStringLiteral("Cargo"));
    EXPECT_EQ(h.alto_fila(14), 0);
    EXPECT_EQ(h.union_en(7, 15)->col, 6);
    EXPECT_EQ(h.union_en(4, 10)->col, 2);
    EXPECT_EQ(h.ver(2, 8).borde(LadoSuperior).estilo, Qt::SolidLine);
    EXPECT_EQ(h.ver(7, 15).borde(LadoInferior).estilo, Qt::SolidLine);
    // The comparison, always: the ledger's guarantee against Literal C at
    // the salary his history gives for June (no payroll that month): 60
    // days at 50 + 50 x 0,08333 + 50 x 18 / 360; which one pays, said.
    EXPECT_EQ(h.texto(1, 17), QStringLiteral("COMPARATIVO DEL ART 142 LITERAL 'D'"));
    EXPECT_EQ(linea(h, 20), (LineaHoja{"GARANTIA DE PRESTACIONES SOCIALES ART. 142 LITERAL ''A Y B'' ", "60,00",
                                       "58,33", "3.500,00", "C.PSO", -2, "Promedio Integral del Libro"}));
    EXPECT_EQ(linea(h, 21), (LineaHoja{"GARANTIA DE PRESTACIONES SOCIALES ART. 142 LITERAL ''C''", "60,00", "56,67",
                                       "3.400,20", "C.PSO", -2, "Integral del Historial de 06/2025"}));
    EXPECT_EQ(h.texto(2, 22), QStringLiteral("Se paga como Literal D la garantía de los Literales ''A y B'', que el "
                                             "Literal ''C'' no supera"));
    EXPECT_EQ(r->tipo_salario_lc, QStringLiteral("Integral del Historial de 06/2025"));

    const int a = fila_de(h, literal_d);
    ASSERT_EQ(a, 27);
    EXPECT_EQ(h.texto(1, 24), QStringLiteral("CÁLCULOS PARA LA LIQUIDACIÓN DE RELACIÓN DE TRABAJO"));
    EXPECT_EQ(h.texto(6, 26), QStringLiteral("Sueldo"));
    EXPECT_EQ(h.texto(8, 26), QStringLiteral("Tipo de Salario"));
    // Each salary named: May's salary over 30 (above the header's 100) for
    // the fractions, the daily salary with the bonus aliquot for the profit
    // sharing and, to the cent, for the Art. 80 indemnity.
    const LineaHoja asignaciones[] = {
        // The guarantee over its days, named.
        {literal_d, "60,00", "58,33", "3.500,00", "C.PSO", 0, "Promedio Integral del Libro"},
        {"Indemnización ART.92 LOTTT ", "0,00", "", "3.500,00", "C.PSO", 0},
        // Typed by the clerk: said so, with what the ledger gives.
        {"Intereses Sobre Prestaciones Sociales ART. 143 LOTTT", "0,00", "", "150,25", "C.PSO", 0,
         "Escrito a mano; libro 0,00"},
        {"Vacaciones Fraccionadas ART. 196 LOTTT ", "5,67", "120,00", "680,40", "E.VAC", 0,
         "Salario Diario de 05/2025"},
        {"Bono Vacacional Fraccionados ", "5,67", "120,00", "680,40", "E.BVA", 0, "Salario Diario de 05/2025"},
        {"Utilidades ART. 131 LOTTT", "10,00", "108,89", "1.088,90", "E.UTI", 0, "Diario con Alíc. Bono"},
        {"Indemnización Antiguedad ART 80 LOTTT", "30,00", "108,89", "3.266,70", "C.PSO", 0, "Diario con Alíc. Bono"},
        {"Total Cesta Tickets", "10,00", "20,00", "200,00", "E.TIC", 0, "Monto por Día"},
        {"Bono Especial", "2,00", "50,00", "100,00", "X1", -1, "Monto por Día"},
        {"Total Asignaciones", "", "", "13.166,65", "", -2},
    };
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(linea(h, a + i), asignaciones[i]) << i;
    EXPECT_TRUE(h.ver(7, a + 9).negrita);
    EXPECT_FALSE(h.ver(7, a).negrita);
    // Each line in cents as it shows; the total is their sum.
    EXPECT_EQ(r->total_asignaciones, 13166.65_d);
    EXPECT_EQ(r->base_faov, 680.4_d + 680.4_d + 1088.9_d);

    const int d = fila_de(h, QStringLiteral("Anticipo de Prestaciones"));
    EXPECT_EQ(h.texto(1, d - 3), QStringLiteral("DEDUCCIONES"));
    const LineaHoja deducciones[] = {
        {"Anticipo de Prestaciones", "0,00", "", "-500,00", "C.ANT", 0},
        {"Préstamos", "0,00", "", "-600,00", "C.PRE", 0},
        {"Seguro Social Obligatorio", "4,00", "", "-112,00", "E.SSO", 0},
        {"Seguro Paro Forzoso", "4,00", "", "-14,00", "E.SPF", 0},
        {"Faov (1%)", "0,00", "", "-24,50", "E.FAO", 0},
        {"Inces (0.5%)", "0,00", "", "-5,44", "E.INC", 0},
        {"Descuento Uniforme", "0,00", "", "-50,57", "X2", -1},
        {"Total Deducciones", "", "", "-1.306,51", "", -2},
    };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(linea(h, d + i), deducciones[i]) << i;
    EXPECT_EQ(r->total_deducciones, -1306.51_d);
    EXPECT_EQ(h.texto(1, d + 9), QStringLiteral("TOTAL NETO A PAGAR Bs. 11.860,14"));
    EXPECT_TRUE(h.texto(1, d + 12).contains(QStringLiteral("(Bs. 11.860,14), por concepto")));
    EXPECT_TRUE(h.ver(3, 30).bloqueada);

    // One payment line for each line that enters the net, by the amount it
    // enters it.
    const struct {
        const char* cuenta;
        const char* descripcion;
        Decimal monto;
    } pagos[] = {
        {"C.PSO", "Prestación de Antiguedad ART. 142 LOTTT  Literal D ", 3500_d},
        {"C.PSO", "Indemnización ART.92 LOTTT ", 3500_d},
        {"C.PSO", "Intereses Sobre Prestaciones Sociales ART. 143 LOTTT", 150.25_d},
        {"E.VAC", "Vacaciones Fraccionadas ART. 196 LOTTT ", 680.4_d},
        {"E.BVA", "Bono Vacacional Fraccionados ", 680.4_d},
        {"E.UTI", "Utilidades ART. 131 LOTTT", 1088.9_d},
        {"C.PSO", "Indemnización Antiguedad ART 80 LOTTT", 3266.7_d},
        {"E.TIC", "Total Cesta Tickets", 200_d},
        {"X1", "Bono Especial", 100_d},
        {"C.ANT", "Anticipo de Prestaciones", -500_d},
        {"C.PRE", "Préstamos", -600_d},
        {"E.SSO", "SEGURO SOCIAL OBLIGATORIO", -112_d},
        {"E.SPF", "SEGURO PARO FORZOSO", -14_d},
        {"E.FAO", "FAOV", -24.5_d},
        {"E.INC", "Aportes INCES", -5.44_d},
        {"X2", "Descuento Uniforme", -50.57_d},
    };
    ASSERT_EQ(r->lineas_pago.size(), std::size(pagos));
    for (size_t i = 0; i < std::size(pagos); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r->lineas_pago[i].cuenta, QString::fromUtf8(pagos[i].cuenta));
        EXPECT_EQ(r->lineas_pago[i].descripcion, QString::fromUtf8(pagos[i].descripcion));
        EXPECT_EQ(r->lineas_pago[i].monto, pagos[i].monto);
    }
    pagos_igual_neto(h, *r);
}

TEST_P(CalculoLiquidacion, SalarioIntegralConLaAlicuotaDeUtilidades)
{
    // D + D x f + D x 30/360 with f = 17/360 to 6 places, as when H is 1 or
    // less; the Art. 80 line takes it.
    struct Caso {
        const char* utilidad;
        Decimal k;
    } casos[] = {{"10", 123.10_d}, {"0,5", 123.10_d}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.utilidad);
        EntradaHojaLiquidacion e = entrada();
        e.salario_integral = true;
        e.dias_utilidad = QString::fromLatin1(k.utilidad);
        Hoja h;
        const auto r = verReporte(c(), contexto_de(sesion()), e, h, QColor());
        ASSERT_TRUE(r) << mensaje_de(r).toStdString();
        EXPECT_EQ(r->factor_bono, 0.047222_d);
        EXPECT_EQ(r->diario_integral, k.k);
        const int art80 = fila_de(h, QStringLiteral("Indemnización Antiguedad ART 80"));
        EXPECT_EQ(h.texto(7, art80), QStringLiteral("3.693,00"));
        EXPECT_EQ(h.texto(6, art80), QStringLiteral("123,10"));
        EXPECT_EQ(h.texto(8, art80), QStringLiteral("Salario Integral"));
    }
}

TEST_P(CalculoLiquidacion, ComparativoDelLiteralC)
{
    // Literal C, always computed at the egress and compared: 2 years and 4
    // months are 60 days, at the daily integral salary of the month before
    // the egress's (June): d + d x 0,08333 + d x (2 years + the first + 15
    // days) / 360, d the month's salary over 30, from June's payroll, else
    // his history, else his record. A pair stored with the ledger is not
    // read. The greater pays, a tie keeping A and B, and the sheet says so.
    const QString paga_ab =
        QStringLiteral("Se paga como Literal D la garantía de los Literales ''A y B'', que el Literal ''C'' no supera");
    const QString paga_c = QStringLiteral("Se paga como Literal D el Literal ''C'', el mayor de los dos");
    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
        bool sueldo_ficha;  // "Literal C Sueldo Trabajador"
        const char *garantia, *salario_garantia;
        const char *salario_c, *total_c, *tipo_c;
        bool paga_c;
    } casos[] = {
        {"la nómina de junio: 9000 / 30 = 300, 340 al día",
         [this] {
             linea_nomina(7, 20, 2000, {2025, 6, 1}, {2025, 6, 30}, 6, 2025, "9000");
         },
         false, "3.500,00", "58,33", "340,00", "20.400,00", "Integral Prestaciones", true},
        {"sin nómina de junio: su historial, 1500", [] {}, false, "3.500,00", "58,33", "56,67", "3.400,20",
         "Integral del Historial de 06/2025", false},
        {"un par guardado en el libro no cuenta", [this] { literal_c(90, "9999"); }, false, "3.500,00", "58,33",
         "56,67", "3.400,20", "Integral del Historial de 06/2025", false},
        {"empate: quedan A y B",
         [this] {
             sql("update trab_intereses set ti_prestaciones=1400.20 where ti_anio=2024 "
                 "and ti_periodo=9");
         },
         false, "3.400,20", "56,67", "56,67", "3.400,20", "Integral del Historial de 06/2025", false},
        {"sin historial: su ficha, 3000", [this] { sql("delete from trab_hist_sdo"); }, false, "3.500,00", "58,33",
         "113,33", "6.799,80", "Integral del Sueldo de Ficha", true},
        {"«Literal C Sueldo Trabajador»", [] {}, true, "3.500,00", "58,33", "113,33", "6.799,80",
         "Integral del Sueldo de Ficha", true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Transaccion t(c(), ModoTransaccion::Escritura);
        k.preparar();
        EntradaHojaLiquidacion e = entrada();
        e.literal_c_sueldo_trabajador = k.sueldo_ficha;
        Hoja h;
        const auto r = verReporte(c(), contexto_de(sesion()), e, h, QColor());
        t.deshacer();
        ASSERT_TRUE(r) << mensaje_de(r).toStdString();
        const int c = fila_de(h, QStringLiteral("COMPARATIVO DEL ART 142 LITERAL 'D'"), 1);
        EXPECT_EQ(c, 17);
        EXPECT_EQ(h.texto(6, c + 2), QStringLiteral("Sueldo"));
        EXPECT_EQ(linea(h, c + 3), (LineaHoja{"GARANTIA DE PRESTACIONES SOCIALES ART. 142 LITERAL ''A Y B'' ", "60,00",
                                              QString::fromLatin1(k.salario_garantia), QString::fromLatin1(k.garantia),
                                              "C.PSO", -2, "Promedio Integral del Libro"}));
        EXPECT_EQ(linea(h, c + 4), (LineaHoja{"GARANTIA DE PRESTACIONES SOCIALES ART. 142 LITERAL ''C''", "60,00",
                                              QString::fromLatin1(k.salario_c), QString::fromLatin1(k.total_c), "C.PSO",
                                              -2, QString::fromUtf8(k.tipo_c)}));
        EXPECT_EQ(h.texto(2, c + 5), k.paga_c ? paga_c : paga_ab);
        const int a = fila_de(h, literal_d);
        const QString total_d = QString::fromLatin1(k.paga_c ? k.total_c : k.garantia);
        EXPECT_EQ(h.texto(5, a), QStringLiteral("60,00"));
        EXPECT_EQ(h.texto(7, a), total_d);
        EXPECT_EQ(h.texto(7, a + 1), total_d);  // Art. 92
        // Which salary values Literal D.
        EXPECT_EQ(h.texto(6, a), QString::fromLatin1(k.paga_c ? k.salario_c : k.salario_garantia));
        EXPECT_EQ(h.texto(8, a),
                  k.paga_c ? QString::fromUtf8(k.tipo_c) : QStringLiteral("Promedio Integral del Libro"));
        pagos_igual_neto(h, *r);
    }
}

TEST_P(CalculoLiquidacion, LiteralCSinSueldoNiTasasSeRechaza)
{
    // A Literal C nobody can value is never 0: no payroll for June, no
    // history and no salary on the record; or June missing from the rate
    // table. Refused naming the month, nothing drawn.
    struct Caso {
        const char* nombre;
        const char* cambio;
        QString rechazo;
    } casos[] = {
        {"sin sueldo de junio", "delete from trab_hist_sdo; update trabajador set sueldo=0 where id_trabajador=7",
         QStringLiteral("No se conoce el salario de 7 Apellido7 Nombre7 en 06/2025, con el que se valora el Literal C "
                        "(30 días de salario integral por año de servicio): no tiene nómina procesada ese mes, ni "
                        "sueldo en su historial de sueldos ni en su ficha. Procese su nómina de 06/2025, o registre "
                        "su sueldo en la ventana Trabajador (Maestros → Trabajadores, enlace «Sueldo:») con la fecha "
                        "desde la que rige, y vuelva a calcular.")},
        {"sin tasas de 2025", "delete from trab_tasa_interes where tasa_periodo=2025",
         QStringLiteral("La tabla de Tasa de Interés no tiene el mes 06/2025, que necesita el salario integral de ese "
                        "mes: sin él el factor de utilidad y la tasa de interés se tomarían como 0. Registre el año "
                        "2025 en Configuración → Tasa de Interés (el botón \"+\" crea los doce meses de un año, con su "
                        "factor de utilidad) y vuelva a calcular.")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Transaccion t(c(), ModoTransaccion::Escritura);
        for (const QString& s : QString::fromLatin1(k.cambio).split(QStringLiteral("; ")))
            sql(s);
        Hoja h;
        h.poner_filas(40);
        const auto r = verReporte(c(), contexto_de(sesion()), entrada(), h, QColor());
        t.deshacer();
        EXPECT_EQ(mensaje_de(r), k.rechazo);
        EXPECT_EQ(h.filas(), 5);
    }
}

TEST_P(CalculoLiquidacion, ElLibroDePrestacionesHastaElMesDelEgreso)
{
    // A ledger not stored up to July 2025 would pay its guarantee as 0 or
    // short: the sheet is refused, saying which months to store, and, while
    // his record does not hold the egress, where to record it first (the
    // month of the egress counts to it only then).
    const QString nombre = QStringLiteral("Nombre7 Apellido7 V 7000");
    const QString necesita = QStringLiteral(" y la liquidación necesita el mes del egreso (07/2025). ");
    const QString registrelo = QStringLiteral(
        "El egreso del 10/07/2025 no está registrado en la ficha de Nombre7 Apellido7: regístrelo en «Fecha de "
        "Egreso:» de su ficha (Maestros → Trabajadores) para que el mes del egreso cuente hasta él (sin él se valora "
        "entero, y no se guarda mientras su nómina no esté convertida hasta fin de mes). ");
    const QString procese =
        QStringLiteral(
            "Procese y guarde sus prestaciones hasta 07/2025 en Reportes → Prestaciones → Fideicomiso (o Garantía "
            "Literales A y B) y vuelva a calcular la liquidación. ") +
        texto_saldo_inicial();
    const QString inicio = QStringLiteral("El libro de prestaciones sociales de ") + nombre;
    struct Caso {
        const char* nombre;
        std::function<void()> libro;
        QString rechazo;
    } casos[] = {
        {"hasta septiembre de 2024", [this] { sql("delete from trab_intereses where ti_anio=2025"); },
         inicio + QStringLiteral(" llega hasta 09/2024") + necesita + registrelo + procese},
        {"un mes después del egreso no lo suple", [this] { ledger(7, 8, 2025, 15, "900"); },
         inicio + QStringLiteral(" llega hasta 09/2024") + necesita + registrelo + procese},
        {"sin meses", [this] { sql("delete from trab_intereses where ti_id_trabajador=7"); },
         inicio + QStringLiteral(" no tiene meses guardados") + necesita + registrelo + procese},
        {"su egreso en la ficha",
         [this] { sql("update trabajador set fecha_egr=? where id_trabajador=7", {QDate(2025, 7, 10)}); },
         inicio + QStringLiteral(" no tiene meses guardados") + necesita + procese},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        k.libro();
        Hoja h;
        h.poner_filas(40);
        const auto r = verReporte(c(), contexto_de(sesion()), entrada(), h, QColor());
        EXPECT_EQ(mensaje_de(r), k.rechazo);
        EXPECT_EQ(h.filas(), 5);
    }
}

TEST_P(CalculoLiquidacion, ElLibroQueAbonaDiasEnCeroSeRechaza)
{
    // Months stored with days and a guarantee of 0 (no salary known when
    // the table was stored) would pay Literal D short, or as 0,00: refused,
    // naming them; a 0 entered by hand is the clerk's, and stands.
    ledger(7, 6, 2024, 15, "0");
    ledger(7, 12, 2024, 15, "0");
    Hoja h;
    h.poner_filas(40);
    EXPECT_EQ(mensaje_de(verReporte(c(), contexto_de(sesion()), entrada(), h, QColor())),
              QStringLiteral("El libro de prestaciones sociales de Nombre7 Apellido7 V 7000 abona días con garantía "
                             "0,00 en 06/2024, 12/2024: se guardaron sin sueldo conocido y la prestación de "
                             "antigüedad se pagaría de menos. Vea de nuevo sus prestaciones de esos meses en "
                             "Reportes → Prestaciones → Fideicomiso (o Garantía Literales A y B), que dicen de dónde "
                             "tomar el sueldo, guárdelas y vuelva a calcular la liquidación. ") +
                  texto_saldo_inicial());
    EXPECT_EQ(h.filas(), 5);
    sql("update trab_intereses set ti_prestacionesm=0 where ti_id_trabajador=7 and ti_periodo in (6, 12)");
    const auto r = verReporte(c(), contexto_de(sesion()), entrada(), h, QColor());
    ASSERT_TRUE(r) << mensaje_de(r).toStdString();
    EXPECT_EQ(r->acum_prest_dias, 90_d);
    EXPECT_EQ(r->acum_prest_monto, 3500_d);
}

TEST_P(CalculoLiquidacion, ValoresQueNingunSaldoTieneRechazanLaHoja)
{
    // Negative ledger months would pay A and B, or Literal D's days, below 0:
    // refused, each month named with its values.
    ledger(7, 10, 2024, 0, "-9000");
    ledger(7, 11, 2024, -30, "0");
    Hoja h;
    h.poner_filas(40);
    const QString rechazo = mensaje_de(verReporte(c(), contexto_de(sesion()), entrada(), h, QColor()));
    EXPECT_TRUE(
        rechazo.startsWith(QStringLiteral("El libro de prestaciones sociales de Nombre7 Apellido7 V 7000 "
                                          "guarda valores por debajo de 0, que ningún saldo puede tener, en "
                                          "10/2024 (Total Prestaciones -9.000,00); 11/2024 (Días -30).")))
        << rechazo.toStdString();
    EXPECT_EQ(h.filas(), 5);
}

TEST_P(CalculoLiquidacion, NingunaDeduccionSePaga)
{
    // A history of -1.500,00 stored before salaries were checked reads as
    // no salary: the record's salary is 0, never negative, and the weekly
    // contributions on it refuse the sheet instead of paying.
    sql("update trabajador set sueldo=0 where id_trabajador=7");
    sql("insert into trab_hist_sdo (ths_trab, ths_fecha, ths_sdo_ant, ths_sdo_act, ths_var) values (7,?,1500,-1500,'')",
        {QDate(2025, 7, 1)});
    const auto t = leido(leer_trabajador_liquidacion(c(), 7, {2025, 7, 10}, false));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->sueldo_ficha, 0_d);
    struct Caso {
        const char* nombre;
        std::function<void(EntradaHojaLiquidacion&)> cambio;
        QString dice;
    } casos[] = {
        {"sueldo de ficha del historial negativo", [&](auto& e) { e.sueldo_ficha = t->sueldo_ficha; },
         QStringLiteral("No se conoce el sueldo de ficha de Nombre7 Apellido7 V 7000 (es 0,00, ni su ficha ni su "
                        "historial de sueldos dan uno): el Seguro Social Obligatorio y el Seguro Paro Forzoso de 4 "
                        "lunes")},
        {"anticipos negativos", [](auto& e) { e.anticipos = QStringLiteral("-500,00"); },
         QStringLiteral("«Anticipos:» es -500,00")},
        {"abonos por encima de los préstamos", [](auto& e) { e.abonos = QStringLiteral("-1.500,00"); },
         QStringLiteral("El saldo de préstamos de Nombre7 Apellido7 V 7000 («Préstamos:» 1.000,00 más «Abonos a "
                        "Préstamos:» -1.500,00) está por debajo de 0")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        EntradaHojaLiquidacion e = entrada();
        k.cambio(e);
        bool preguntado = false;
        e.preguntar_vencidas = [&](const QString&) {
            return preguntado = true;
        };
        e.vacaciones_vencidas = QStringLiteral("1");
        Hoja h;
        h.poner_filas(40);
        const QString rechazo = mensaje_de(verReporte(c(), contexto_de(sesion()), e, h, QColor()));
        EXPECT_TRUE(rechazo.startsWith(k.dice)) << rechazo.toStdString();
        EXPECT_EQ(h.filas(), 5);
        EXPECT_FALSE(preguntado);
    }
}

TEST_P(CalculoLiquidacion, ComparativoEnCeroDicePorQue)
{
    // Worker 8, four months of service: Literal C has no year to count, and
    // his ledger credits no days; each 0,00 says why.
    EntradaHojaLiquidacion e = entrada();
    e.codigo = QStringLiteral("8");
    e.nombre = QStringLiteral("Nombre8 Apellido8 V 8000");
    e.ingreso = QDate(2025, 3, 1);
    e.anios_servicio = 0;
    e.anticipos = e.prestamos = e.abonos = QStringLiteral("0");  // he has none
    Hoja h;
    const auto r = verReporte(c(), contexto_de(sesion()), e, h, QColor());
    ASSERT_TRUE(r) << mensaje_de(r).toStdString();
    const int ab = fila_de(h, QStringLiteral("GARANTIA DE PRESTACIONES SOCIALES ART. 142 LITERAL ''A Y B''"));
    ASSERT_GT(ab, 0);
    EXPECT_EQ(linea(h, ab).total, QStringLiteral("0,00"));
    EXPECT_EQ(linea(h, ab).tipo_salario, QStringLiteral("Sin días de prestaciones acreditados"));
    EXPECT_EQ(linea(h, ab + 1).total, QStringLiteral("0,00"));
    EXPECT_EQ(linea(h, ab + 1).dias, QStringLiteral("0,00"));
    EXPECT_EQ(linea(h, ab + 1).tipo_salario, QStringLiteral("Menos de seis meses de servicio"));
}

TEST_P(CalculoLiquidacion, UtilidadesYaPagadasDelAnioFiscal)
{
    // Profit sharing paid by a profit-sharing payroll of the fiscal year of
    // the egress (2025, from January) comes off the fraction (10 days at
    // 108,89: 1.088,90), naming the payroll; never below 0. The employer's
    // contributions, the payroll's deductions and other years do not count.
    proceso(40);
    sql("update trab_tipo_nomina set descripcion='UTILIDADES', utilidad=? where id_tipo_nomina=40",
        {c().dialecto().valor_verdadero});
    concepto(40, "U", 4000);
    concepto(40, "AP", 4001, aportes);
    concepto(40, "INC", 4002, deduccion);
    struct Caso {
        const char* nombre;
        QDate pago;
        const char* monto;
        const char* descontado;  // none: nothing comes off
        const char *faov, *inces;
    } casos[] = {
        {"de otro año fiscal", {2024, 12, 15}, "500", nullptr, "-24,50", "-5,44"},
        // The housing fund and the training institute take what is paid:
        // 1 % of 680,40 x 2 + 588,90; 0,5 % of 588,90.
        {"parte del año", {2025, 5, 15}, "500", "-500,00", "-19,50", "-2,94"},
        {"todo el año", {2025, 12, 15}, "4000", "-1.088,90", "-13,61", "0,00"},
    };
    Hoja sin_pago;
    const auto base = verReporte(c(), contexto_de(sesion()), entrada(), sin_pago, QColor());
    ASSERT_TRUE(base);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        sql("delete from trab_nomina where id_proceso=40");
        linea_nomina(7, 40, 4000, k.pago, k.pago, k.pago.month(), k.pago.year(), k.monto);
        linea_nomina(7, 40, 4001, k.pago, k.pago, k.pago.month(), k.pago.year(), "99");
        linea_nomina(7, 40, 4002, k.pago, k.pago, k.pago.month(), k.pago.year(), "-20");
        Hoja h;
        const auto r = verReporte(c(), contexto_de(sesion()), entrada(), h, QColor());
        ASSERT_TRUE(r) << mensaje_de(r).toStdString();
        const int u = fila_de(h, QStringLiteral("Utilidades ART. 131 LOTTT"));
        EXPECT_EQ(h.texto(7, u), QStringLiteral("1.088,90"));
        EXPECT_EQ(h.texto(7, fila_de(h, QStringLiteral("Faov (1%)"))), QString::fromLatin1(k.faov));
        EXPECT_EQ(h.texto(7, fila_de(h, QStringLiteral("Inces (0.5%)"))), QString::fromLatin1(k.inces));
        const int pagadas = fila_de(h, QStringLiteral("Utilidades pagadas en nómina"));
        const Decimal descontado = k.descontado ? -*Decimal::de_texto(QString::fromLatin1(k.descontado)) : Decimal();
        if (k.descontado) {
            EXPECT_EQ(pagadas, u + 1);
            EXPECT_EQ(linea(h, pagadas),
                      (LineaHoja{QStringLiteral("Utilidades pagadas en nómina UTILIDADES del ") + fecha_visible(k.pago),
                                 "", "", QString::fromLatin1(k.descontado), "E.UTI", 0}));
        } else {
            EXPECT_EQ(pagadas, 0);
        }
        EXPECT_EQ(r->utilidades_pagadas, descontado);
        // The net falls by what was paid, less the contributions it no
        // longer bears.
        const Decimal deducciones_menos = r->total_deducciones - base->total_deducciones;
        EXPECT_EQ(r->neto(), base->neto() - descontado + deducciones_menos);
        pagos_igual_neto(h, *r);
    }
}

TEST_P(CalculoLiquidacion, VacacionesDelAnioEnCursoYaTomadas)
{
    // Worker 7 served 2 years and 4 months: with 2 confirmed vacations the
    // fraction of the third year is paid; with 3, the third year's vacation
    // was taken already, so its twelfths not earned (8) are taken back at
    // the salary of that latest vacation.
    const int v = c().dialecto().valor_verdadero;
    for (const auto& [inicio, sueldo] : {std::pair{QDate(2024, 3, 4), "2400"}, std::pair{QDate(2025, 3, 3), "2700"}})
        sql("insert into trab_vacaciones (tv_id_trabajador, tv_fecha_inicio, tv_confirmado, tv_sueldo) "
            "values (7, ?, ?, ?)",
            {inicio, v, *Decimal::de_sql(QString::fromLatin1(sueldo))});
    Hoja h;
    auto r = verReporte(c(), contexto_de(sesion()), entrada(), h, QColor());
    ASSERT_TRUE(r) << mensaje_de(r).toStdString();
    EXPECT_FALSE(r->vacaciones_adelantadas);
    const int d = fila_de(h, QStringLiteral("Anticipo de Prestaciones"));
    EXPECT_LT(fila_de(h, QStringLiteral("Vacaciones Fraccionadas")), d);

    sql("insert into trab_vacaciones (tv_id_trabajador, tv_fecha_inicio, tv_confirmado, tv_sueldo) "
        "values (7, ?, ?, 3000)",
        {QDate(2025, 6, 2), v});
    r = verReporte(c(), contexto_de(sesion()), entrada(), h, QColor());
    ASSERT_TRUE(r) << mensaje_de(r).toStdString();
    EXPECT_TRUE(r->vacaciones_adelantadas);
    const int vac = fila_de(h, QStringLiteral("Vacaciones Fraccionadas"));
    EXPECT_GT(vac, fila_de(h, QStringLiteral("Anticipo de Prestaciones")));
    // (15 + 2) / 12 x 8 = 11,33 days at 3000 / 30.
    EXPECT_EQ(linea(h, vac), (LineaHoja{"Vacaciones Fraccionadas ART. 196 LOTTT ", "11,33", "100,00", "-1.133,00",
                                        "E.VAC", 0, "Salario de Vacaciones"}));
    EXPECT_EQ(linea(h, vac + 1), (LineaHoja{"Bono Vacacional Fraccionados ", "11,33", "100,00", "-1.133,00", "E.BVA", 0,
                                            "Salario de Vacaciones"}));
    EXPECT_EQ(r->base_faov, 1088.9_d - 1133_d - 1133_d);
    pagos_igual_neto(h, *r);
}

TEST_P(CalculoLiquidacion, DiasDeLeyQueNadieDioRechazanLaHoja)
{
    // The company's legal days at 0 or unset (a new company's record), or
    // unreadable: the sheet is refused naming each box with its tab, never
    // computed with 0 days, and nothing can be saved.
    const QString ventana = QStringLiteral(" de la ventana Empresa (Configuración → Empresa).");
    struct Caso {
        const char* nombre;
        const char* cambio;
        bool en_servidor;  // the server's whole-number column keeps no text
        QString rechazo;
    } casos[] = {
        {"bono en 0", "update empresa set emp_bono_vac_ley=0", true,
         QStringLiteral("Los datos de la empresa no indican los días de bono vacacional por ley.\nLlene \"Bono "
                        "Vacaciones por Ley:\" en la pestaña \"Vacaciones\"") +
             ventana},
        {"bono sin valor", "update empresa set emp_bono_vac_ley=null", true,
         QStringLiteral("Los datos de la empresa no indican los días de bono vacacional por ley.\nLlene \"Bono "
                        "Vacaciones por Ley:\" en la pestaña \"Vacaciones\"") +
             ventana},
        {"vacaciones sin valor y utilidad en 0",
         "update empresa set emp_bono_vac_ley=15, emp_dias_vac_ley=null, "
         "emp_utilidad=0",
         true,
         QStringLiteral("Los datos de la empresa no indican los días de vacaciones por ley y los días de utilidades "
                        "del año.\nLlene \"Vacaciones por Ley:\" en la pestaña \"Vacaciones\" y \"Utilidad:\" en "
                        "la pestaña \"General\"") +
             ventana},
        {"texto en las vacaciones", "update empresa set emp_dias_vac_ley='15 dias', emp_utilidad=30", false,
         QStringLiteral("Los datos de la empresa no tienen un número en \"Vacaciones por Ley:\" («15 dias»): "
                        "corríjalo en la pestaña \"Vacaciones\"") +
             ventana},
    };
    for (const Caso& k : casos) {
        if (es_servidor() && !k.en_servidor)
            continue;
        SCOPED_TRACE(k.nombre);
        sql(QString::fromLatin1(k.cambio));
        EXPECT_EQ(mensaje_de(dias_ley_empresa(c())), k.rechazo);
        Hoja h;
        h.poner_filas(40);
        EXPECT_EQ(mensaje_de(verReporte(c(), contexto_de(sesion()), entrada(), h, QColor())), k.rechazo);
        EXPECT_EQ(h.filas(), 5);
        EXPECT_FALSE(
            guardar_hoja_liquidacion(c(), contexto_de(sesion()), {0, QStringLiteral("7"), {2025, 7, 10}, {}}, h));
        EXPECT_EQ(valor_unico(c(), QStringLiteral("select count(*) from enc_liquidacion")).toInt(), 0);
    }
}

TEST_P(CalculoLiquidacion, SinAnioCompletoYConVacacionConfirmada)
{
    // Worker 8: hired 01/03/2025, no ledger; a confirmed vacation at 2000;
    // integral salary 2000 in each month of the period.
    const int v = c().dialecto().valor_verdadero;
    sql("insert into trab_vacaciones (tv_id_trabajador, tv_fecha_inicio, tv_confirmado, tv_sueldo) "
        "values (8, ?, ?, 2000)",
        {QDate(2025, 5, 5), v});
    for (int mes = 4; mes <= 6; ++mes)
        linea_nomina(8, 20, 2000, {2025, mes, 1}, QDate(2025, mes, 1).addMonths(1).addDays(-1), mes, 2025, "2000");
    EntradaHojaLiquidacion e = entrada();
    e.codigo = QStringLiteral("8");
    e.ingreso = QDate(2025, 3, 1);
    e.dias_adicionales = 0_d;
    e.anios_servicio = 0;
    e.dias_utilidad = QStringLiteral("0,5");
    e.anticipos = e.prestamos = e.abonos = QStringLiteral("0");
    e.otras_lineas = {{QStringLiteral("X2"), QStringLiteral("Descuento"), 0_d, -0.333_d},
                      {QStringLiteral("X3"), QStringLiteral("Sin monto"), 1_d, 0_d}};
    Hoja h;
    const auto r = verReporte(c(), contexto_de(sesion()), e, h, QColor());
    ASSERT_TRUE(r) << mensaje_de(r).toStdString();
    EXPECT_EQ(r->anios, 0);
    EXPECT_EQ(r->salario_utilidad, 6000_d);  // the three months' integral salary

    // A ledger that credits nothing: no days, a Literal D line of 0 that
    // pays nothing.
    EXPECT_EQ(h.texto(7, 11), QStringLiteral("0,00"));
    const int a = fila_de(h, literal_d);
    EXPECT_EQ(h.texto(7, a), QStringLiteral("0,00"));
    for (const LineaPago& p : r->lineas_pago)
        EXPECT_NE(p.descripcion, literal_d);
    // The fractional vacation and bonus leave the assignments...
    const int d = fila_de(h, QStringLiteral("Anticipo de Prestaciones"));
    const int vac = fila_de(h, QStringLiteral("Vacaciones Fraccionadas"));
    EXPECT_GT(vac, d);
    EXPECT_EQ(fila_de(h, QStringLiteral("Sin monto")), 0);
    // ...for the deductions: 15 days over 12 for the 8 months not earned,
    // at 2000 / 30 to the cent: the days times the salary shown.
    EXPECT_EQ(linea(h, vac), (LineaHoja{"Vacaciones Fraccionadas ART. 196 LOTTT ", "10,00", "66,67", "-666,70", "E.VAC",
                                        0, "Salario de Vacaciones"}));
    EXPECT_EQ(linea(h, vac + 1), (LineaHoja{"Bono Vacacional Fraccionados ", "10,00", "66,67", "-666,70", "E.BVA", 0,
                                            "Salario de Vacaciones"}));
    // They lower the FAOV base: 3000 - 2 x 666.70.
    EXPECT_EQ(r->base_faov, 1666.6_d);
    EXPECT_EQ(h.texto(7, fila_de(h, QStringLiteral("Faov (1%)"))), QStringLiteral("-16,67"));
    // 666.70 x 2 + 112 + 14 + 16.67 + 15, then 0.333 more to the cent.
    EXPECT_EQ(r->total_deducciones, -1491.4_d);
    bool vacaciones_pagadas = false;
    for (const LineaPago& p : r->lineas_pago)
        if (p.descripcion == QStringLiteral("Vacaciones Fraccionadas ART. 196 LOTTT ")) {
            vacaciones_pagadas = true;
            EXPECT_EQ(p.monto, -666.7_d);
            EXPECT_EQ(p.cuenta, QStringLiteral("E.VAC"));
        }
    EXPECT_TRUE(vacaciones_pagadas);
    EXPECT_EQ(r->lineas_pago.back().descripcion, QStringLiteral("Descuento"));
    EXPECT_EQ(r->lineas_pago.back().monto, -0.33_d);
    pagos_igual_neto(h, *r);
}

TEST_P(CalculoLiquidacion, LineasQueDependenDeLasOpciones)
{
    struct Caso {
        const char* nombre;
        int motivo;
        bool faov;
        const char* codigo;  // worker 8 has no integral salary in the period
        const char* utilidad;
        QDate ultima_nomina;
        bool art80, linea_faov;
        const char *sso, *utilidades, *inces;
    } casos[] = {
        {"como la hoja", 1, true, "7", "10", {2025, 6, 15}, true, true, "-112,00", "1.088,90", "-5,44"},
        {"sin FAOV", 1, false, "7", "10", {2025, 6, 15}, true, false, "-112,00", "1.088,90", "-5,44"},
        {"otro motivo", 2, true, "7", "10", {2025, 6, 15}, false, true, "-112,00", "1.088,90", "-5,44"},
        // No regular payroll: the count runs from the day after today.
        {"sin nómina, egreso pasado", 1, true, "7", "10", QDate::currentDate(), true, true, "0,00", "1.088,90",
         "-5,44"},
        {"sin días de utilidades", 1, true, "8", "0", {2025, 6, 15}, true, true, "-112,00", "0,00", "0,00"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        EntradaHojaLiquidacion e = entrada();
        e.motivo = k.motivo;
        e.faov = k.faov;
        e.dias_utilidad = QString::fromLatin1(k.utilidad);
        e.fecha_ultima_nomina = k.ultima_nomina;
        e.codigo = QString::fromLatin1(k.codigo);
        if (e.codigo == QStringLiteral("8"))
            e.anticipos = e.prestamos = e.abonos = QStringLiteral("0");  // he has none
        Hoja h;
        const auto r = verReporte(c(), contexto_de(sesion()), e, h, QColor());
        ASSERT_TRUE(r) << mensaje_de(r).toStdString();
        EXPECT_EQ(fila_de(h, QStringLiteral("Indemnización Antiguedad ART 80")) != 0, k.art80);
        EXPECT_EQ(fila_de(h, QStringLiteral("Faov (1%)")) != 0, k.linea_faov);
        EXPECT_EQ(h.texto(7, fila_de(h, QStringLiteral("Seguro Social Obligatorio"))), QString::fromLatin1(k.sso));
        EXPECT_EQ(h.texto(7, fila_de(h, QStringLiteral("Utilidades ART. 131"))), QString::fromUtf8(k.utilidades));
        EXPECT_EQ(h.texto(7, fila_de(h, QStringLiteral("Inces (0.5%)"))), QString::fromLatin1(k.inces));
        QStringList pagadas;
        for (const LineaPago& p : r->lineas_pago)
            pagadas << p.descripcion;
        EXPECT_EQ(pagadas.contains(QStringLiteral("FAOV")), k.linea_faov);
        EXPECT_EQ(pagadas.contains(QStringLiteral("SEGURO SOCIAL OBLIGATORIO")), k.sso != QStringLiteral("0,00"));
        EXPECT_EQ(pagadas.contains(QStringLiteral("Aportes INCES")), k.inces != QStringLiteral("0,00"));
        pagos_igual_neto(h, *r);
    }
    // No payroll in the month before the period's end: the vacation salary
    // is the monthly salary's thirtieth.
    EntradaHojaLiquidacion e = entrada();
    e.codigo = QStringLiteral("8");
    e.anticipos = e.prestamos = e.abonos = QStringLiteral("0");
    Hoja h;
    const auto r = verReporte(c(), contexto_de(sesion()), e, h, QColor());
    ASSERT_TRUE(r) << mensaje_de(r).toStdString();
    EXPECT_EQ(r->diario_vacaciones, 100_d);
    const int vac = fila_de(h, QStringLiteral("Vacaciones Fraccionadas"));
    EXPECT_EQ(h.texto(6, vac), QStringLiteral("100,00"));
    // The header's daily salary, named as the header names it.
    EXPECT_EQ(h.texto(8, vac), h.texto(2, 13));
    EXPECT_EQ(h.texto(6, vac), h.texto(7, 13));
}

TEST_P(CalculoLiquidacion, NetoMenorQueUnoYDosVecesLaMismaHoja)
{
    // Worker 8 with nothing but half a unit of interest.
    EntradaHojaLiquidacion e = entrada();
    e.codigo = QStringLiteral("8");
    e.ingreso = QDate(2025, 3, 1);
    e.motivo = 2;
    e.indemnizacion = false;
    for (QString* caja :
         {&e.dias_vacaciones, &e.dias_bono, &e.dias_utilidad, &e.dias_cesta, &e.anticipos, &e.prestamos, &e.abonos})
        *caja = QStringLiteral("0,00");
    e.interes = QStringLiteral("0,50");
    e.fecha_ultima_nomina = e.egreso;
    e.otras_lineas.clear();
    Hoja h;
    const auto r = verReporte(c(), contexto_de(sesion()), e, h, QColor());
    ASSERT_TRUE(r) << mensaje_de(r).toStdString();
    EXPECT_EQ(neto_impreso(h), QStringLiteral("0,50"));
    ASSERT_EQ(r->lineas_pago.size(), 1u);
    pagos_igual_neto(h, *r);

    // Drawn again over itself, and with the overdue blocks in between and
    // back: the same grid, totals and payment lines.
    const QStringList primera = foto_hoja(h);
    EntradaHojaLiquidacion con_vencidas = entrada();
    con_vencidas.incluir_vencidas = true;
    con_vencidas.vacaciones_vencidas = QStringLiteral("1");
    const auto otra = verReporte(c(), contexto_de(sesion()), con_vencidas, h, QColor());
    ASSERT_TRUE(otra) << mensaje_de(otra).toStdString();
    EXPECT_NE(foto_hoja(h), primera);
    const auto r2 = verReporte(c(), contexto_de(sesion()), e, h, QColor());
    ASSERT_TRUE(r2);
    EXPECT_EQ(foto_hoja(h), primera);
    EXPECT_EQ(h.uniones().size(), [&] {
        Hoja nueva;
        (void)verReporte(c(), contexto_de(sesion()), e, nueva, QColor());
        return nueva.uniones().size();
    }());
    EXPECT_EQ(r2->total_asignaciones, r->total_asignaciones);
    EXPECT_EQ(r2->total_deducciones, r->total_deducciones);
    ASSERT_EQ(r2->lineas_pago.size(), r->lineas_pago.size());
    EXPECT_EQ(r2->lineas_pago[0].monto, r->lineas_pago[0].monto);
}

TEST_P(CalculoLiquidacion, VacacionesVencidasAntesDeLasAsignaciones)
{
    EntradaHojaLiquidacion e = entrada();
    e.incluir_vencidas = true;
    e.vacaciones_vencidas = QStringLiteral("1");
    Hoja h;
    const auto r = verReporte(c(), contexto_de(sesion()), e, h, QColor());
    ASSERT_TRUE(r) << mensaje_de(r).toStdString();
    const int b = fila_de(h, QStringLiteral("VACACIONES VENCIDAS 10/07/2025 Al "), 1);
    EXPECT_EQ(b, 17);
    const int a = fila_de(h, literal_d);
    EXPECT_GT(a, b);
    // The block's lines count in the sheet's total and pay, its FAOV withheld:
    // the net the sheet prints is what the payment lines pay.
    const Decimal bloque = *h.decimal(7, fila_de(h, QStringLiteral("Total Vacaciones")));
    EXPECT_EQ(r->total_asignaciones, 13166.65_d + bloque);
    pagos_igual_neto(h, *r);
}

TEST_P(CalculoLiquidacion, UnaCajaSinNumeroNoDibujaNada)
{
    EntradaHojaLiquidacion e = entrada();
    e.dias_vacaciones = QStringLiteral("cinco");
    Hoja h;
    h.poner_filas(40);
    h.celda(2, 30).texto(QStringLiteral("hoja anterior"));
    const auto r = verReporte(c(), contexto_de(sesion()), e, h, QColor());
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().mensaje(), QStringLiteral("Debe escribir un número en Días de Vacaciones"));
    EXPECT_EQ(h.filas(), 5);

    // A "-" the box keeps never pays a negative line.
    e = entrada();
    e.dias_utilidad = QStringLiteral("-5");
    EXPECT_EQ(mensaje_de(verReporte(c(), contexto_de(sesion()), e, h, QColor())),
              QStringLiteral("El campo Días de Utilidades «-5» no puede ser negativo"));
    EXPECT_EQ(h.filas(), 5);

    e = entrada();
    e.codigo = QStringLiteral("7a");
    EXPECT_EQ(mensaje_de(verReporte(c(), contexto_de(sesion()), e, h, QColor())),
              QStringLiteral("El código del trabajador debe ser un número"));
}

// Every line of days times a salary is those days times the salary as the
// sheet shows it, to the cent, on the sheet and as saved: the salary is kept
// to the cent before it multiplies (Tomás: 150.005,00 a month, three years;
// Marta: 297.750,00, ten years), the overdue blocks' too.
TEST_P(CalculoLiquidacion, CadaLineaEsSusDiasPorElSalarioMostrado)
{
    const struct {
        const char* nombre;
        QDate ingreso;
        const char *sueldo, *vacaciones, *utilidad;
        std::vector<LineaHoja> esperadas;
    } casos[] = {
        {"Tomás",
         {2022, 3, 1},
         "150.005,00",
         "9",
         "30",
         {{"Vacaciones Fraccionadas ART. 196 LOTTT ", "9,00", "5.000,17", "45.001,53", "E.VAC", 0, "Salario Diario"},
          {"Bono Vacacional Fraccionados ", "9,00", "5.000,17", "45.001,53", "E.BVA", 0, "Salario Diario"},
          {"Utilidades ART. 131 LOTTT", "30,00", "5.458,52", "163.755,60", "E.UTI", 0, "Diario con Alíc. Bono"}}},
        {"Marta",
         {2015, 3, 1},
         "297.750,00",
         "0",
         "27,50",
         {{"Utilidades ART. 131 LOTTT", "27,50", "11.027,78", "303.263,95", "E.UTI", 0, "Diario con Alíc. Bono"}}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        sql("delete from ren_liquidacion");
        sql("delete from enc_liquidacion");
        sql("delete from trab_nomina where id_liq is not null");
        sql("update trabajador set fecha_ing=? where id_trabajador=7", {k.ingreso});
        EntradaHojaLiquidacion e = entrada();
        e.ingreso = k.ingreso;
        e.sueldo = QString::fromUtf8(k.sueldo);
        e.dias_vacaciones = e.dias_bono = QString::fromLatin1(k.vacaciones);
        e.dias_utilidad = QString::fromLatin1(k.utilidad);
        e.incluir_vencidas = true;
        e.vacaciones_vencidas = QStringLiteral("1");
        e.anios_servicio = antiguedad_anios(k.ingreso, e.egreso);
        Hoja h;
        const auto r = verReporte(c(), contexto_de(sesion()), e, h, QColor());
        ASSERT_TRUE(r) << mensaje_de(r).toStdString();
        for (const LineaHoja& l : k.esperadas)
            EXPECT_EQ(linea(h, fila_de(h, l.descripcion)), l);
        // The clerk's multiplication on every such line: the block's, the
        // Art. 80 indemnity, the food tickets, the other lines.
        EXPECT_GE(lineas_multiplicadas(h), 12);
        // Saved as shown: the salary and the amount of each line.
        const int id = leido(
            guardar_hoja_liquidacion(c(), contexto_de(sesion()), {0, QStringLiteral("7"), e.egreso, e.nombre}, h));
        for (const LineaHoja& l : k.esperadas) {
            Consulta q(c(),
                       QStringLiteral("select ren_sdo,ren_mon from ren_liquidacion where ren_liq=? and ren_des=?"));
            ASSERT_TRUE(q.ejecutar({id, l.descripcion}) && q.siguiente());
            EXPECT_EQ(q.decimal(0, 5), numero_escrito(l.salario)) << l;
            EXPECT_EQ(q.decimal(1, 2), numero_escrito(l.total)) << l;
        }
    }
}

// A deduction never takes more than he holds: advances above those his
// payroll gave him (500,00), or loans above his loan balance (lent 1.000,00,
// repaid 400,00), refuse the sheet before anything is asked, naming it;
// up to it, what was typed is deducted.
TEST_P(CalculoLiquidacion, DeduccionPorEncimaDelSaldoSeRechaza)
{
    const struct {
        const char *anticipos, *prestamos, *abonos;
        QString dice;
    } casos[] = {
        {"500,01", "1.000,00", "-400,00",
         QStringLiteral("«Anticipos:» es 500,01, más que los anticipos de prestaciones que Nombre7 Apellido7 V 7000 "
                        "recibió: 500,00. Se le descontaría lo que no recibió: escriba en «Anticipos:» a lo sumo "
                        "500,00 y vuelva a calcular.")},
        {"500,00", "1.000,00", "0,00",
         QStringLiteral("«Préstamos:» 1.000,00 más «Abonos a Préstamos:» 0,00 dan 1.000,00 que descontar, más que el "
                        "saldo de préstamos de Nombre7 Apellido7 V 7000: 600,00 (prestado 1.000,00, abonado 400,00 en "
                        "nómina). Se le descontaría lo que no debe: corrija esas cajas («Recalcular» las trae de la "
                        "nómina) y vuelva a calcular.")},
        {"250,00", "700,00", "-400,00", QString()},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.anticipos);
        EntradaHojaLiquidacion e = entrada();
        e.anticipos = QString::fromLatin1(k.anticipos);
        e.prestamos = QString::fromLatin1(k.prestamos);
        e.abonos = QString::fromLatin1(k.abonos);
        e.vacaciones_vencidas = QStringLiteral("1");
        bool preguntado = false;
        e.preguntar_vencidas = [&](const QString&) {
            preguntado = true;
            return false;
        };
        Hoja h;
        const auto r = verReporte(c(), contexto_de(sesion()), e, h, QColor());
        if (!k.dice.isEmpty()) {
            EXPECT_EQ(mensaje_de(r), k.dice);
            EXPECT_EQ(h.filas(), 5);
            EXPECT_FALSE(preguntado);
            continue;
        }
        ASSERT_TRUE(r) << mensaje_de(r).toStdString();
        EXPECT_EQ(linea(h, fila_de(h, QStringLiteral("Préstamos"))),
                  (LineaHoja{"Préstamos", "0,00", "", "-300,00", "C.PRE", 0}));
        EXPECT_EQ(h.texto(7, fila_de(h, QStringLiteral("Anticipo de Prestaciones"))), QStringLiteral("-250,00"));
    }
}

// A box of money holds cents: a third decimal refuses the sheet naming the
// box, before anything is asked, never rounded into a line.
TEST_P(CalculoLiquidacion, CajasDeDineroHastaElCentimo)
{
    const struct {
        const char* caja;
        QString EntradaHojaLiquidacion::*campo;  // none: the interest typed
        const char* texto;
    } casos[] = {
        {"Anticipos", &EntradaHojaLiquidacion::anticipos, "500,005"},
        {"Préstamos", &EntradaHojaLiquidacion::prestamos, "600,001"},
        {"Abonos a Préstamos", &EntradaHojaLiquidacion::abonos, "-400,001"},
        {"Sueldo Base", &EntradaHojaLiquidacion::sueldo, "3.000,005"},
        {"Int. Prestaciones", nullptr, "150,245"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caja);
        EntradaHojaLiquidacion e = entrada();
        (k.campo ? e.*k.campo : *e.interes) = QString::fromLatin1(k.texto);
        e.vacaciones_vencidas = QStringLiteral("1");
        bool preguntado = false;
        e.preguntar_vencidas = [&](const QString&) {
            preguntado = true;
            return false;
        };
        Hoja h;
        EXPECT_EQ(mensaje_de(verReporte(c(), contexto_de(sesion()), e, h, QColor())),
                  QStringLiteral("El campo ") + QString::fromUtf8(k.caja) + QStringLiteral(" admite 2 decimales"));
        EXPECT_EQ(h.filas(), 5);
        EXPECT_FALSE(preguntado);
    }
}

// Each line is rounded once, on its own amount: an other deduction of
// 50,565 takes 50,57 off the net whatever the deductions above it add up
// to (rounded on their running sum it took 50,56 after advances of 500,00
// and 50,57 after 499,99).
TEST_P(CalculoLiquidacion, CadaLineaSeRedondeaSola)
{
    for (const char* anticipos : {"500,00", "499,99"}) {
        SCOPED_TRACE(anticipos);
        EntradaHojaLiquidacion e = entrada();
        e.anticipos = QString::fromLatin1(anticipos);
        e.otras_lineas.back().monto = -50.565_d;
        Hoja h;
        const auto r = verReporte(c(), contexto_de(sesion()), e, h, QColor());
        ASSERT_TRUE(r) << mensaje_de(r).toStdString();
        EXPECT_EQ(linea(h, fila_de(h, QStringLiteral("Descuento Uniforme"))),
                  (LineaHoja{"Descuento Uniforme", "0,00", "", "-50,57", "X2", -1}));
        EXPECT_EQ(r->lineas_pago.back().monto, -50.57_d);
        pagos_igual_neto(h, *r);
    }
}

TEST(PeriodoYComprobacionesLiquidacion, PeriodoDeTresMeses)
{
    const struct {
        QDate egreso, desde, hasta;
    } casos[] = {
        {{2025, 7, 10}, {2025, 4, 1}, {2025, 6, 30}},   {{2025, 8, 31}, {2025, 6, 1}, {2025, 8, 31}},
        {{2024, 3, 31}, {2024, 1, 1}, {2024, 3, 31}},   {{2024, 3, 30}, {2023, 12, 1}, {2024, 2, 29}},
        {{2025, 1, 15}, {2024, 10, 1}, {2024, 12, 31}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.egreso.toString(Qt::ISODate).toStdString());
        const PeriodoLiquidacion p = periodo_liquidacion(k.egreso);
        EXPECT_EQ(p.desde, k.desde);
        EXPECT_EQ(p.hasta, k.hasta);
    }
}

TEST(PeriodoYComprobacionesLiquidacion, ComprobacionesYPregunta)
{
    EntradaHojaLiquidacion e;
    e.codigo = QStringLiteral("7");
    EXPECT_EQ(falta_hoja_liquidacion(e), FaltaHojaLiquidacion::Motivo);
    EXPECT_EQ(mensaje_falta(FaltaHojaLiquidacion::Motivo), QStringLiteral("Debe seleccionar una forma de liquidación"));
    e.motivo = 3;
    e.codigo.clear();
    EXPECT_EQ(falta_hoja_liquidacion(e), FaltaHojaLiquidacion::Trabajador);
    EXPECT_EQ(mensaje_falta(FaltaHojaLiquidacion::Trabajador), QStringLiteral("Debe seleccionar una trabajador"));
    e.motivo = 0;
    EXPECT_EQ(falta_hoja_liquidacion(e), FaltaHojaLiquidacion::Motivo);  // the reason first

    // Asked when the periods, to a whole number with halves to even, are
    // above 0.
    const struct {
        const char* periodos;
        bool pregunta;
    } casos[] = {{"0", false}, {"0,5", false}, {"0,6", true}, {"1", true}, {"-2", false}, {"", false}};
    for (const auto& k : casos) {
        e.vacaciones_vencidas = QString::fromLatin1(k.periodos);
        EXPECT_EQ(pregunta_vacaciones_vencidas(e), k.pregunta) << k.periodos;
    }
}

}  // namespace
