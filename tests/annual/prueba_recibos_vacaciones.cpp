// The vacation and profit-sharing receipts: who gets one, the heading, the
// body and the two footers on the sheet, and the statements of the reading.
#include <gtest/gtest.h>

#include <algorithm>

#include "annual/apoyo_recibos_vacaciones.h"
#include "annual/recibos_vacaciones.h"
#include "bd/conexion.h"
#include "bd/consulta.h"
#include "hoja/hoja.h"

// Named: the room's tests are built together.
namespace prueba_recibos_vacaciones {

class RecibosVacaciones : public PruebaRecibosVac {
protected:
    void construir(Hoja& h, const EntradaRecibosVac& e)
    {
        const auto r = e.seleccion.vacaciones() ? recibos_vacaciones(c(), h, e) : recibos_utilidades(c(), h, e);
        ASSERT_TRUE(r) << mensaje_de(r);
    }

    std::vector<int> trabajadores(const EntradaRecibosVac& e)
    {
        const auto r = leer_recibos_vac(c(), e);
        EXPECT_TRUE(r) << mensaje_de(r);
        std::vector<int> ids;
        for (const ReciboVac& recibo : r.valor_o(DatosRecibosVac()).recibos)
            ids.push_back(recibo.fila.id_trabajador);
        return ids;
    }
};

// The amount of a cell; -999999 when it holds none.
Decimal cifra(const Hoja& h, int col, int fila)
{
    return h.decimal(col, fila, 2).value_or(Decimal(-999999));
}

// Every text of the sheet, row by row.
QString todo_el_texto(const Hoja& h)
{
    QString t;
    for (int r = 1; r <= h.filas(); ++r)
        for (int col = 1; col <= h.columnas(); ++col)
            t += h.texto(col, r) + QLatin1Char('|');
    return t;
}

// A vacation receipt from the heading to the footer.
TEST_P(RecibosVacaciones, ReciboDeVacaciones)
{
    con_vacaciones(1);
    Hoja h;
    construir(h, entrada_vac());
    ASSERT_GT(h.filas(), 0);
    EXPECT_EQ(h.columnas(), 11);

    // Heading: an empty opening row without a page break.
    EXPECT_TRUE(h.texto(1, 1).isEmpty());
    EXPECT_FALSE(h.salto_fila(1));
    EXPECT_EQ(h.texto(1, 2), QStringLiteral("J-123 EMPRESA DE PRUEBA"));
    EXPECT_EQ(h.texto(1, 3), QStringLiteral("AV. PRINCIPAL"));
    ASSERT_TRUE(h.union_en(1, 4));
    EXPECT_EQ(h.union_en(1, 4)->columnas, 7);
    EXPECT_EQ(h.texto(1, 5), QStringLiteral("RECIBO DE PAGO POR CONCEPTO DE VACACIONES "));
    EXPECT_EQ(h.union_en(11, 5)->col, 1);

    // Worker data.
    const int datos = fila_con(h, 1, QStringLiteral("DATOS DEL TRABAJADOR"));
    EXPECT_EQ(datos, 7);
    EXPECT_EQ(h.texto(1, 8), QStringLiteral("Cédula:"));
    EXPECT_EQ(h.texto(3, 8), QStringLiteral("1000"));
    EXPECT_EQ(h.texto(9, 8), QStringLiteral("Analista"));
    EXPECT_EQ(h.texto(1, 9), QStringLiteral("Nombre y Apellido:"));
    EXPECT_EQ(h.texto(3, 9), QStringLiteral("Apellido1 Nombre1"));
    EXPECT_EQ(h.texto(9, 9), QStringLiteral("Ventas"));
    EXPECT_EQ(h.texto(1, 10), QStringLiteral("Fecha de Ingreso:"));
    EXPECT_EQ(h.texto(3, 10), QStringLiteral("06/01/2020"));
    EXPECT_EQ(h.texto(1, 11), QStringLiteral("Sueldo Promedio:"));
    EXPECT_EQ(cifra(h, 3, 11), 2000_d);
    EXPECT_GT(h.alto_fila(11), 0);
    EXPECT_EQ(h.texto(1, 12), QStringLiteral("Bonos:"));
    EXPECT_EQ(cifra(h, 3, 12), 500_d);
    // The daily average takes the first line's rate.
    EXPECT_EQ(h.texto(1, 13), QStringLiteral("Promedio Diario:"));
    EXPECT_EQ(h.texto(3, 13), QStringLiteral("66,67"));

    // The period.
    const int periodo = fila_con(h, 1, QStringLiteral("PERIODO DE VACACIONES 2022-2023"));
    ASSERT_GT(periodo, 13);
    EXPECT_EQ(h.texto(1, periodo + 1), QStringLiteral("Fecha de Inicio:"));
    EXPECT_EQ(h.texto(3, periodo + 1), QStringLiteral("01/08/2023"));
    EXPECT_EQ(h.texto(3, periodo + 2), QStringLiteral("15/08/2023"));
    EXPECT_EQ(h.texto(3, periodo + 3), QStringLiteral("16/08/2023"));

    // The lines.
    const int detalles = fila_con(h, 1, QStringLiteral("DETALLES DEL PAGO "));
    ASSERT_GT(detalles, periodo);
    EXPECT_EQ(h.texto(2, detalles + 1), QStringLiteral("ASIGNACIÓN"));
    EXPECT_EQ(h.texto(7, detalles + 1), QStringLiteral("DÍAS"));
    EXPECT_EQ(h.texto(9, detalles + 1), QStringLiteral("MONTO"));
    EXPECT_EQ(h.texto(11, detalles + 1), QStringLiteral("TOTAL"));
    EXPECT_EQ(h.texto(2, detalles + 2), QStringLiteral("CONCEPTO A01"));
    EXPECT_EQ(h.texto(9, detalles + 2), QStringLiteral("66,67"));
    EXPECT_EQ(cifra(h, 11, detalles + 2), 1000_d);
    EXPECT_EQ(h.texto(9, detalles + 3), QStringLiteral("100,00"));
    const int asignacion = fila_con(h, 9, QStringLiteral("Total Asignación"));
    EXPECT_EQ(asignacion, detalles + 4);
    EXPECT_EQ(cifra(h, 11, asignacion), 1500_d);
    EXPECT_EQ(h.texto(2, asignacion + 2), QStringLiteral("DEDUCCIÓN"));
    EXPECT_EQ(cifra(h, 11, asignacion + 3), -40_d);
    EXPECT_EQ(h.texto(9, asignacion + 4), QStringLiteral("Total Deducción"));
    EXPECT_EQ(cifra(h, 11, asignacion + 4), -40_d);
    EXPECT_FALSE(todo_el_texto(h).contains(QStringLiteral("CONCEPTO E01")));

    // The footer.
    const int total = fila_con(h, 8, QStringLiteral("TOTAL GENERAL:"));
    EXPECT_EQ(total, asignacion + 6);
    EXPECT_EQ(cifra(h, 10, total), 1460_d);
    EXPECT_EQ(h.texto(1, total + 2), QStringLiteral("He Recibido de EMPRESA DE PRUEBA,"));
    const QString letras = h.texto(1, total + 3);
    EXPECT_TRUE(letras.startsWith(QStringLiteral("La cantidad de "))) << letras.toStdString();
    EXPECT_TRUE(letras.endsWith(QStringLiteral("BS. CON 00/100 CENTIMOS "))) << letras.toStdString();
    EXPECT_TRUE(letras.contains(QStringLiteral("MIL CUATROCIENTOS SESENTA")));
    EXPECT_EQ(h.texto(1, total + 4), QStringLiteral("Por concepto de mi disfrute de vacaciones previamente señaladas"));
    // Full layout, no place-and-date line: the sheet ends on the names.
    EXPECT_EQ(h.filas(), total + 10);
}

// The heading of each receipt: the second starts two rows below the first
// with a page break on its opening row; no worker, no row and no failure.
TEST_P(RecibosVacaciones, UnReciboPorPagina)
{
    Hoja h;
    construir(h, entrada_vac());
    EXPECT_EQ(h.filas(), 0);

    for (const int id : {1, 2}) {
        con_vacaciones(id);
    }
    construir(h, entrada_vac());
    const int segundo = fila_con(h, 1, QStringLiteral("J-123 EMPRESA DE PRUEBA"), 3);
    ASSERT_GT(segundo, 0);
    const int final_primero = fila_con(h, 7, QStringLiteral("Apellido1 Nombre1"));
    EXPECT_EQ(segundo, final_primero + 3);
    EXPECT_TRUE(h.salto_fila(segundo - 1));
    EXPECT_FALSE(h.salto_fila(1));
    EXPECT_TRUE(h.texto(1, segundo - 1).isEmpty());
    EXPECT_TRUE(h.texto(1, segundo - 2).isEmpty());
    EXPECT_EQ(todo_el_texto(h).count(QStringLiteral("RECIBO DE PAGO POR CONCEPTO DE VACACIONES ")), 2);
}

// Who gets a receipt.
TEST_P(RecibosVacaciones, SeleccionDeTrabajadores)
{
    empleado(1);
    empleado(2, 51);
    empleado(3);
    for (const int id : {1, 2, 3}) {
        vacacion(id);
        lineas_vacacion(id);
    }
    // Worker 3's lines are of type 2; worker 4 has lines but no vacation row.
    sql("update trab_pre_nomina set id_nomina=2 where id_trabajador=3");
    empleado(4);
    lineas_vacacion(4);
    // Worker 5: a vacation row and only an employer contribution.
    empleado(5);
    vacacion(5);
    linea_pre(5, 1, proceso_vac * 100 + 4, "77", {}, proceso_vac, inicio_vac(), inicio_vac());

    struct Caso {
        const char* que;
        int dpto, trabajador;
        std::vector<int> esperados;
    };
    const Caso casos[] = {
        {"todos los departamentos", 0, 0, {1, 2, 3}},
        {"departamento negativo", -1, 0, {1, 2, 3}},
        {"un departamento", 51, 0, {2}},
        {"un trabajador", 0, 3, {3}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        EntradaRecibosVac e = entrada_vac();
        e.seleccion.id_dpto = caso.dpto;
        e.seleccion.id_trabajador = caso.trabajador;
        auto ids = trabajadores(e);
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, caso.esperados);
    }

    // The processed payroll filters on the worker type above 0.
    sql("insert into trab_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,fecha_fin,cantidad,"
        "monto,periodo,anio) select id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,fecha_fin,cantidad,"
        "monto,periodo,anio from trab_pre_nomina");
    EntradaRecibosVac e = entrada_vac();
    e.seleccion.es_nomina_procesada = true;
    e.seleccion.id_nomina = 2;
    EXPECT_EQ(trabajadores(e), std::vector<int>{3});
    e.seleccion.id_nomina = 0;
    auto ids = trabajadores(e);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
}

// Profit-sharing receipts: by surname, type 0 keeps the lines of some type,
// the period's lines only.
TEST_P(RecibosVacaciones, SeleccionDeUtilidades)
{
    empleado(1);
    empleado(2);
    empleado(3);
    sql("update trabajador set apellido='Zapata' where id_trabajador=1");
    sql("update trabajador set apellido='Alvarez' where id_trabajador=2");
    linea_util(1, "900");
    linea_util(2, "800", 1, 2);
    linea_util(3, "700", 1, 0);  // no worker type: never with type 0
    // Another run of the process.
    linea_pre(3, 1, proceso_util * 100 + 1, "5", {}, proceso_util, pago_util().addDays(-1), pago_util());

    EntradaRecibosVac e = entrada_util();
    EXPECT_EQ(trabajadores(e), (std::vector<int>{2, 1}));
    e.seleccion.id_nomina = 2;
    EXPECT_EQ(trabajadores(e), std::vector<int>{2});
}

// A profit-sharing receipt: its title, the hidden average salary, the total
// one column to the right, the words and the Art. 131 paragraph.
TEST_P(RecibosVacaciones, ReciboDeUtilidades)
{
    empleado(1);
    linea_util(1, "2540.75");
    linea_util(1, "-40", 3);
    Hoja h;
    EntradaRecibosVac e = entrada_util();
    construir(h, e);
    EXPECT_EQ(h.texto(1, 5), QStringLiteral("RECIBO DE PAGO POR CONCEPTO DE UTILIDADES"));
    EXPECT_EQ(fila_con(h, 1, QStringLiteral("PERIODO DE VACACIONES 2024")), 0);
    EXPECT_GT(fila_con(h, 1, QStringLiteral("UTILIDADES 2024 DETALLES DEL PAGO ")), 0);
    const int promedio = fila_con(h, 1, QStringLiteral("Sueldo Promedio:"));
    ASSERT_GT(promedio, 0);
    EXPECT_EQ(h.alto_fila(promedio), 0);
    EXPECT_EQ(cifra(h, 3, promedio), 3000_d);
    EXPECT_EQ(h.texto(3, fila_con(h, 1, QStringLiteral("Promedio Diario:"))), QStringLiteral("2.540,75"));

    const int total = fila_con(h, 9, QStringLiteral("TOTAL GENERAL:"));
    ASSERT_GT(total, 0);
    EXPECT_EQ(cifra(h, 11, total), Decimal::literal("2500.75"));
    EXPECT_EQ(h.texto(1, total + 6), QStringLiteral("He Recibido de EMPRESA DE PRUEBA,"));
    EXPECT_TRUE(h.ver(1, total + 6).negrita);
    const QString letras = h.texto(1, total + 7);
    EXPECT_TRUE(letras.startsWith(QStringLiteral("La cantidad de "))) << letras.toStdString();
    EXPECT_TRUE(letras.endsWith(QStringLiteral("BS. CON 75/100 CENTIMOS "))) << letras.toStdString();
    const QString articulo = h.texto(1, total + 8);
    EXPECT_TRUE(articulo.startsWith(QStringLiteral("Por concepto de UTILIDADES, conforme al Art. 131")));
    EXPECT_TRUE(
        articulo.contains(QStringLiteral(" Se otorga el presente documento en la ciudad de Caracas a los ____")));
    EXPECT_GT(h.alto_fila(total + 8), h.alto_defecto());

    e.opciones.resumen = true;
    construir(h, e);
    // One row less: "Salario Prom. Diario:" in place of "Bonos:" and "Promedio Diario:".
    EXPECT_EQ(fila_con(h, 9, QStringLiteral("TOTAL GENERAL:")), total - 1);
    EXPECT_TRUE(h.texto(1, total + 7).endsWith(QStringLiteral("los trabajadores y las trabajadoras.")));
    // The summary: the pending daily salary takes the first line's rate.
    EXPECT_EQ(cifra(h, 3, fila_con(h, 1, QStringLiteral("Salario Prom. Diario:"))), Decimal::literal("2540.75"));

    // Whose the days are, saying what the company's record holds: without
    // a days concept the paying concept's own, whose line's quantity is no
    // days count.
    sql("update empresa set emp_utilidad=0");
    construir(h, e);
    const int dias = fila_con(h, 1, QStringLiteral("Días de Utilidades:"));
    ASSERT_GT(dias, 0);
    EXPECT_EQ(h.texto(3, dias), QString());
    EXPECT_EQ(h.texto(8, dias), QStringLiteral("Según:"));
    EXPECT_EQ(h.texto(9, dias), QStringLiteral("la fórmula de CONCEPTO A01 (la empresa no registra días de utilidades: "
                                               "«Utilidad:» está en 0)"));
}

// The comment of the last line goes above the profit-sharing total; the
// observation above the vacation acknowledgement.
TEST_P(RecibosVacaciones, ComentarioYObservacion)
{
    con_vacaciones(1);
    sql("update trab_pre_nomina set observacion='  Pagadas aparte ', comentario_02='nota' where id_trabajador=1");
    Hoja h;
    construir(h, entrada_vac());
    int total = fila_con(h, 8, QStringLiteral("TOTAL GENERAL:"));
    EXPECT_EQ(h.texto(1, total + 3), QStringLiteral("Pagadas aparte"));
    EXPECT_TRUE(h.ver(1, total + 3).negrita);
    EXPECT_EQ(h.texto(1, total + 4), QStringLiteral("He Recibido de EMPRESA DE PRUEBA,"));

    linea_util(1, "100");
    sql("update trab_pre_nomina set comentario_02=' Anticipo ' where id_proceso=?", {proceso_util});
    construir(h, entrada_util());
    total = fila_con(h, 9, QStringLiteral("TOTAL GENERAL:"));
    EXPECT_EQ(h.texto(1, total - 1), QStringLiteral("Anticipo"));
}

// The option rows of the worker block and of the period.
TEST_P(RecibosVacaciones, OpcionesDelCuerpo)
{
    empleado(1);
    sql("update trabajador set fecha_ing=?, venezolano='V' where id_trabajador=1", {QDate(2016, 2, 29)});
    const QDate inicio(2023, 3, 6);
    vacacion(1, inicio);
    lineas_vacacion(1, inicio);
    EntradaRecibosVac e = entrada_vac();
    e.seleccion.desde = e.seleccion.hasta = inicio;
    e.opciones.anios_servicio = true;
    e.opciones.resumen = true;
    Hoja h;
    construir(h, e);
    EXPECT_EQ(h.alto_fila(fila_con(h, 1, QStringLiteral("Sueldo Promedio:"))), 0);
    EXPECT_EQ(fila_con(h, 1, QStringLiteral("Bonos:")), 0);
    // Filled by the first line also with the years of service.
    EXPECT_EQ(h.texto(3, fila_con(h, 1, QStringLiteral("Salario Prom. Diario:"))), QStringLiteral("66,67"));
    EXPECT_EQ(h.texto(3, fila_con(h, 1, QStringLiteral("Desde:"))), QStringLiteral("29/02/2016"));
    EXPECT_EQ(h.texto(3, fila_con(h, 1, QStringLiteral("Hasta:"))), QStringLiteral("01/03/2023"));
    EXPECT_EQ(h.texto(3, fila_con(h, 1, QStringLiteral("Años:"))), QStringLiteral("7 Año(s)"));
    // The declaration paragraph: account and bank after "mediante Nº " and " del ".
    int total = fila_con(h, 8, QStringLiteral("TOTAL GENERAL:"));
    QString declaracion = h.texto(1, total + 2);
    EXPECT_TRUE(
        declaracion.startsWith(QStringLiteral("Quien  suscribe Apellido1 Nombre1,titular de la C.I. Nº V-1000 "
                                              "DECLARO haber recibido la cantidad de")))
        << declaracion.toStdString();
    EXPECT_TRUE(declaracion.contains(QStringLiteral(" mediante Nº 0102-1 del Banco Uno de fecha")));
    EXPECT_EQ(h.union_en(11, total + 2)->col, 1);
    // A foreigner's letter, as his record gives it.
    sql("update trabajador set venezolano='E' where id_trabajador=1");
    construir(h, e);
    EXPECT_TRUE(h.texto(1, total + 2).contains(QStringLiteral(",titular de la C.I. Nº E-1000 DECLARO")))
        << h.texto(1, total + 2).toStdString();

    // Without account or bank: the underscores.
    sql("update trabajador set nro_cb='  ', id_banco=0 where id_trabajador=1");
    construir(h, e);
    declaracion = h.texto(1, total + 2);
    EXPECT_TRUE(declaracion.contains(QStringLiteral(" mediante Nº ___________ del ___________ de fecha")))
        << declaracion.toStdString();

    // The enjoyment days and the period of the start date's years.
    sql("delete from trab_vacaciones");
    sql("insert into trab_vacaciones (tv_id_trabajador,tv_fecha_inicio,tv_fecha_fin,tv_fecha_regreso,tv_periodo) "
        "values (1,?,?,?,'2019-2020')",
        {inicio, QDate(2023, 3, 24), QDate(2023, 3, 27)});
    e.opciones = {};
    e.opciones.dias_disfrute = true;
    construir(h, e);
    EXPECT_GT(fila_con(h, 1, QStringLiteral("PERIODO DE VACACIONES 2022-2023")), 0);
    EXPECT_EQ(h.texto(3, fila_con(h, 1, QStringLiteral("Días de Disfrute:"))), QStringLiteral("18 Días"));
    EXPECT_EQ(fila_con(h, 1, QStringLiteral("Bonos:")), 0);
    EXPECT_EQ(cifra(h, 3, fila_con(h, 1, QStringLiteral("Salario Prom. Diario:"))), 0_d);
    total = fila_con(h, 8, QStringLiteral("TOTAL GENERAL:"));
    EXPECT_EQ(h.texto(1, total + 4),
              QStringLiteral("Por Concepto de Vacaciones correspondientes al PERIODO 2022-2023"));
    EXPECT_EQ(h.texto(1, total + 13), QStringLiteral("Caracas_____/_____/_____"));
    EXPECT_EQ(h.filas(), total + 13);

    // "Incluir sueldo integral" on profit sharing takes the first rate.
    linea_util(1, "1200");
    EntradaRecibosVac u = entrada_util();
    u.opciones.sueldo_integral = true;
    construir(h, u);
    EXPECT_EQ(cifra(h, 3, fila_con(h, 1, QStringLiteral("Sueldo Integral:"))), 1200_d);
}

// A concept subject to withholding carries the worker's rate; quantity 0
// shows 0 per unit; only deductions give "Total Asignación" 0 first.
TEST_P(RecibosVacaciones, LineasDelCuerpo)
{
    empleado(1);
    sql("update trabajador set islr=2.5 where id_trabajador=1");
    sql("update trab_conceptos set islr=? where id_concepto_nomina=?",
        {c().dialecto().valor_verdadero, proceso_util * 100 + 3});
    linea_pre(1, 1, proceso_util * 100 + 3, "-30", {}, proceso_util, pago_util(), pago_util(), "0");
    Hoja h;
    construir(h, entrada_util());
    const int asignacion = fila_con(h, 9, QStringLiteral("Total Asignación"));
    ASSERT_GT(asignacion, 0);
    EXPECT_EQ(cifra(h, 11, asignacion), 0_d);
    EXPECT_EQ(h.texto(2, asignacion + 3), QStringLiteral("CONCEPTO D01 (2.5%)"));
    EXPECT_EQ(cifra(h, 9, asignacion + 3), 0_d);
    EXPECT_EQ(cifra(h, 11, fila_con(h, 9, QStringLiteral("Total Deducción"))), -30_d);
    // The rate of a line without quantity is its amount.
    EXPECT_EQ(h.texto(3, fila_con(h, 1, QStringLiteral("Promedio Diario:"))), QStringLiteral("-30,00"));
}

// The signature blocks of both footers, with and without the summary, for
// an employer that is a government body or not.
TEST_P(RecibosVacaciones, BloquesDeFirmas)
{
    con_vacaciones(1);
    linea_util(1, "100");
    const QString nombre = QStringLiteral("Apellido1 Nombre1");
    struct Esperada {
        int fila, col;  // row from the total's
        QString texto;
        int columnas;
    };
    struct Caso {
        bool vacaciones, resumen, gobierno;
        std::vector<Esperada> celdas;
        int ultima;  // the footer's last row, from the total's
    };
    const QString firma = QString(29, QLatin1Char('_'));
    const Caso casos[] = {
        {true,
         false,
         false,
         {{8, 1, "REALIZADO POR", 3},
          {8, 8, "RECIBI CONFORME,", 3},
          {10, 1, "Recursos Humanos", 3},
          {10, 7, nombre, 5},
          {8, 4, "", 1}},
         10},
        {true, true, false, {{8, 1, "RECIBI CONFORME,", 3}, {10, 1, nombre, 3}, {8, 8, "", 1}, {10, 7, "", 1}}, 10},
        {true,
         false,
         true,
         {{8, 1, "REALIZADO POR", 3},
          {8, 4, "SUPERVISADO POR", 3},
          {8, 8, "RECIBI CONFORME,", 3},
          {10, 4, "Dir. de Recursos Humanos", 3},
          {10, 7, nombre, 5}},
         10},
        {true,
         true,
         true,
         {{8, 1, "RECIBI CONFORME,", 3},
          {8, 4, "SUPERVISADO POR", 3},
          {10, 1, nombre, 3},
          {10, 4, "Dir. de Recursos Humanos", 3}},
         10},
        {false,
         false,
         true,
         {{14, 1, "REALIZADO POR", 3},
          {14, 8, "RECIBI CONFORME,", 3},
          {16, 1, "Coord. de Recursos Humanos", 3},
          {16, 7, nombre, 5},
          {14, 4, "", 1},
          {16, 4, "", 1}},
         16},
        {false,
         true,
         false,
         {{14, 1, "RECIBÍ CONFORME,", 3},
          {17, 1, firma, 1},
          {18, 1, "FIRMA Y C.I.", 3},
          {20, 1, "Declaro haber recibido el pago el pago correspondiente al periodo y conceptos arribas indicados.",
           11}},
         21},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(::testing::Message() << "vacaciones " << caso.vacaciones << " resumen " << caso.resumen
                                          << " gobierno " << caso.gobierno);
        EntradaRecibosVac e = caso.vacaciones ? entrada_vac() : entrada_util();
        e.opciones.resumen = caso.resumen;
        e.empresa.empresa_gobierno = caso.gobierno ? c().dialecto().valor_verdadero : 0;
        Hoja h;
        construir(h, e);
        const int total = fila_con(h, caso.vacaciones ? 8 : 9, QStringLiteral("TOTAL GENERAL:"));
        ASSERT_GT(total, 0);
        for (const Esperada& celda : caso.celdas) {
            SCOPED_TRACE(celda.texto.toStdString());
            EXPECT_EQ(h.texto(celda.col, total + celda.fila), celda.texto);
            if (celda.columnas > 1) {
                const UnionCeldas* u = h.union_en(celda.col, total + celda.fila);
                ASSERT_TRUE(u);
                EXPECT_EQ(u->columnas, celda.columnas);
            }
        }
        EXPECT_EQ(h.filas(), total + caso.ultima);
    }
}

// A failed read draws no receipt.
TEST_P(RecibosVacaciones, LecturaFallidaSinRecibos)
{
    con_vacaciones(1);
    Hoja h;
    construir(h, entrada_vac());
    ASSERT_GT(h.filas(), 0);
    llaves(false);
    sql("drop table bancos");
    EXPECT_TRUE(fallo_con_mensaje(recibos_vacaciones(c(), h, entrada_vac())));
    EXPECT_EQ(h.filas(), 0);
}

// 3 and 30 receipts of each kind are read with the same statements.
TEST_P(RecibosVacaciones, LasMismasSentenciasParaTresYTreintaRecibos)
{
    auto sentencias = [this](int n, bool vacaciones) {
        for (int id = 1; id <= n; ++id) {
            con_vacaciones(id);
            linea_util(id, "100");
        }
        const EntradaRecibosVac e = vacaciones ? entrada_vac() : entrada_util();
        Hoja h;
        const qint64 antes = c().sentencias();
        const auto r = vacaciones ? recibos_vacaciones(c(), h, e) : recibos_utilidades(c(), h, e);
        const qint64 enviadas = c().sentencias() - antes;
        EXPECT_TRUE(r) << mensaje_de(r);
        EXPECT_GT(fila_con(h, 3, QStringLiteral("Apellido%1 Nombre%1").arg(n)), 0);
        sql("delete from trab_vacaciones");
        sql("delete from trab_pre_nomina");
        sql("delete from trabajador");
        return enviadas;
    };
    for (const bool vacaciones : {true, false}) {
        SCOPED_TRACE(vacaciones ? "vacaciones" : "utilidades");
        EXPECT_EQ(sentencias(3, vacaciones), sentencias(30, vacaciones));
    }
}

TAZVEL_AMBOS_TIPOS(RecibosVacaciones);

}  // namespace prueba_recibos_vacaciones
