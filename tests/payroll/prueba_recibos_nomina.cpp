// The pay receipts of a processed payroll run: what each form reads, and
// the receipt blocks laid out on the sheet.
#include <gtest/gtest.h>

#include <algorithm>

#include "bd/consulta.h"
#include "common/letras.h"
#include "common/sesion.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "payroll/apoyo_nomina_procesada.h"
#include "payroll/recibos_nomina.h"

namespace {

// ---- Reading ----

class RecibosNomina : public PruebaNominaProcesada {
protected:
    void preparar() override
    {
        sql(QStringLiteral("insert into dpto (dpt_id, dpt_des) values (50,'Ventas'),(51,'Planta')"));
        trabajador(1, 1, 50);
        trabajador(2, 1, 51);
        trabajador(3, 2);
        sql(QStringLiteral("update trabajador set email='', sueldo=3000 where id_trabajador=1"));
        sql(QStringLiteral("update trabajador set email='dos@correo.com', sueldo=0 where id_trabajador=2"));
        sql(QStringLiteral("update trabajador set email='', sueldo=1500 where id_trabajador=3"));
        concepto(1, QStringLiteral("A01"), 9001, sueldo_integral, 1);
        concepto(1, QStringLiteral("A02"), 9003, 0, 2);
        concepto(1, QStringLiteral("D01"), 9002, deduccion, 1);
        concepto(1, QStringLiteral("E01"), 9004, aportes, 3);
        concepto(1, QStringLiteral("C01"), 9005, cantidad, 4);
        concepto(1, QStringLiteral("P01"), 9006, deduccion | prestamo, 5);
        // Worker 1, stored out of order.
        linea_procesada(1, 1, 9002, "-40");
        linea_procesada(1, 1, 9003, "100", "2");
        linea_procesada(1, 1, 9001, "300");
        linea_procesada(1, 1, 9001, "90", "3");
        linea_procesada(1, 1, 9004, "25");  // employer contribution: never
        linea_procesada(1, 1, 9005, "8");   // a quantity: never
        linea_procesada(1, 1, 9001, "0");   // nothing to pay: never
        linea_procesada(1, 1, 9006, "-100");
        linea_procesada(1, 1, 9001, "77", "1", 1, QDate(2024, 2, 1), QDate(2024, 2, 15));  // another run
        linea_procesada(2, 1, 9001, "200");
        linea_procesada(2, 1, 9002, "-250");
        linea_procesada(3, 2, 9001, "70");
        // The lines' own department and branch differ from the workers'.
        sql(QStringLiteral("update trab_nomina set dpto=51, suc_id=4 where id_trabajador=1"));
        sql(QStringLiteral("update trab_nomina set dpto=50 where id_trabajador=2"));
    }

    static SeleccionRecibos seleccion(int modo = 1, int nomina = 1, int trabajador = 0)
    {
        SeleccionRecibos s;
        s.modo = modo;
        s.id_proceso = 1;
        s.id_nomina = nomina;
        s.desde = desde_prueba();
        s.hasta = hasta_prueba();
        s.id_trabajador = trabajador;
        return s;
    }

    std::vector<ReciboTrabajador> leer(const SeleccionRecibos& s, FormaRecibos forma = FormaRecibos::Hoja,
                                       const OpcionesLectura& o = {})
    {
        const auto r = leer_recibos(c(), s, forma, o);
        EXPECT_TRUE(r) << mensaje_de(r);
        return r.valor_o(std::vector<ReciboTrabajador>());
    }

    static std::vector<int> trabajadores_de(const std::vector<ReciboTrabajador>& r)
    {
        std::vector<int> ids;
        for (const ReciboTrabajador& t : r)
            ids.push_back(t.lineas.front().id_trabajador);
        return ids;
    }
};

TEST_P(RecibosNomina, SeleccionPorFormaYModo)
{
    struct Caso {
        const char* que;
        FormaRecibos forma;
        int modo, nomina, trabajador, web, dpto, sucursal;
        std::vector<int> esperados;
    };
    const FormaRecibos hoja = FormaRecibos::Hoja;
    const FormaRecibos impresos = FormaRecibos::Impresos;
    const Caso casos[] = {
        {"la corrida de un tipo", hoja, 1, 1, 0, 0, 0, 0, {1, 2}},
        {"todos los tipos", hoja, 1, 0, 0, 0, 0, 0, {1, 2, 3}},
        {"un trabajador de la corrida", hoja, 1, 1, 2, 0, 0, 0, {2}},
        {"el trabajador escrito", impresos, 2, 0, 3, 0, 0, 0, {3}},
        {"con correo", hoja, 1, 0, 0, 1, 0, 0, {2}},
        {"sin correo", impresos, 1, 0, 0, 2, 0, 0, {1, 3}},
        {"departamento del trabajador", hoja, 1, 1, 0, 0, 50, 0, {1}},
        {"departamento de la línea", impresos, 1, 1, 0, 0, 50, 0, {2}},
        {"el modo 2 no filtra departamento", impresos, 2, 1, 1, 0, 50, 0, {1}},
        {"sucursal de la línea", impresos, 1, 1, 0, 0, 0, 4, {1}},
        {"la hoja no filtra sucursal", hoja, 1, 1, 0, 0, 0, 4, {1, 2}},
        {"sin líneas en el período", hoja, 2, 1, 3, 0, 0, 0, {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        SeleccionRecibos s = seleccion(caso.modo, caso.nomina, caso.trabajador);
        s.filtro_web = caso.web;
        s.id_dpto = caso.dpto;
        s.id_sucursal = caso.sucursal;
        EXPECT_EQ(trabajadores_de(leer(s, caso.forma)), caso.esperados);
    }
}

// Assignments before deductions, each by priority, then by unit amount; no
// contribution, quantity, zero or other run's line.
TEST_P(RecibosNomina, LineasDelRecibo)
{
    const auto r = leer(seleccion(1, 1, 1));
    ASSERT_EQ(r.size(), 1u);
    std::vector<std::pair<QString, Decimal>> lineas;
    for (const LineaRecibo& l : r[0].lineas)
        lineas.emplace_back(l.descripcion, l.monto);
    const std::vector<std::pair<QString, Decimal>> esperadas = {
        {QStringLiteral("CONCEPTO A01"), 90_d},   {QStringLiteral("CONCEPTO A01"), 300_d},
        {QStringLiteral("CONCEPTO A02"), 100_d},  {QStringLiteral("CONCEPTO D01"), -40_d},
        {QStringLiteral("CONCEPTO P01"), -100_d},
    };
    EXPECT_EQ(lineas, esperadas);
    EXPECT_EQ(r[0].lineas[0].unitario, 30_d);
    EXPECT_EQ(r[0].lineas[2].unitario, 50_d);
    EXPECT_FALSE(r[0].lineas[0].tipo_nomina.isEmpty());
    EXPECT_EQ(r[0].lineas[0].departamento, QStringLiteral("Ventas"));
}

// The salary line of the grid receipts, the loan balance and the benefit
// totals at the period's start.
TEST_P(RecibosNomina, SueldoSaldoYPrestaciones)
{
    auto historia = [&](int trabajador, const char* fecha, const char* antes, const char* despues) {
        sql(QStringLiteral("insert into trab_hist_sdo (ths_trab,ths_fecha,ths_sdo_ant,ths_var,ths_var_nom,ths_sdo_act) "
                           "values (?,?,?,'','',?)"),
            {trabajador, QDate::fromString(QString::fromLatin1(fecha), Qt::ISODate),
             *Decimal::de_sql(QString::fromLatin1(antes)), *Decimal::de_sql(QString::fromLatin1(despues))});
    };
    historia(1, "2023-12-01", "0", "2800");
    historia(1, "2024-01-20", "3100", "3300");
    // A loan granted before the run, repaid in part by it (-100).
    linea_procesada(1, 1, 9006, "500", "1", 1, QDate(2023, 12, 1), QDate(2023, 12, 15));
    sql(
        QStringLiteral("insert into trab_intereses (ti_id_trabajador,ti_periodo,ti_anio,ti_prestaciones,ti_prestamo) "
                       "values (1,12,2023,1000,200),(1,1,2024,300,NULL),(1,2,2024,999,999)"));

    OpcionesLectura o;
    o.saldo_prestamo = true;
    o.prestaciones = true;
    const auto r = leer(seleccion(1, 0), FormaRecibos::Hoja, o);
    ASSERT_EQ(r.size(), 3u);
    // Worker 1: the salary the change after the period's end replaced.
    EXPECT_EQ(r[0].sueldo_mostrado, 3100_d);
    EXPECT_EQ(r[0].divisor, 30);
    EXPECT_EQ(r[0].sueldo_trabajador, 3000_d);
    EXPECT_EQ(r[0].saldo_prestamo, 400_d);
    EXPECT_EQ(r[0].prestaciones, 1300_d);
    EXPECT_EQ(r[0].anticipos, 200_d);
    // Worker 2: no salary at all: the integral salary posted in the period,
    // over 15.
    EXPECT_EQ(r[1].sueldo_mostrado, 200_d);
    EXPECT_EQ(r[1].divisor, 15);
    EXPECT_EQ(r[1].saldo_prestamo, 0_d);
    EXPECT_EQ(r[1].prestaciones, 0_d);
    // Worker 3: his salary.
    EXPECT_EQ(r[2].sueldo_mostrado, 1500_d);

    // Without the options nothing of them is read.
    const auto sin = leer(seleccion(1, 1, 1));
    ASSERT_EQ(sin.size(), 1u);
    EXPECT_EQ(sin[0].saldo_prestamo, 0_d);
    EXPECT_EQ(sin[0].prestaciones, 0_d);
}

// The printed receipts: the salary of the latest change from the period's
// start on, and the integral salary posted in the month asked (mode 1 only).
TEST_P(RecibosNomina, SueldoEIntegralDeLosImpresos)
{
    sql(
        QStringLiteral("insert into trab_hist_sdo (ths_trab,ths_fecha,ths_sdo_ant,ths_var,ths_var_nom,ths_sdo_act) "
                       "values (1,'2024-01-20',3100,'','',3300),(1,'2024-01-05',3000,'','',3100),"
                       "(1,'2023-12-01',0,'','',2800)"));
    // Worker 2: of two changes on one day the later entered; a change of a
    // variable and one before the period do not count.
    sql(
        QStringLiteral("insert into trab_hist_sdo (ths_trab,ths_fecha,ths_sdo_ant,ths_var,ths_var_nom,ths_sdo_act) "
                       "values (2,'2024-01-10',0,'','',2500),(2,'2024-01-10',2500,'','',2600),"
                       "(2,'2024-01-25',2600,'BONO','BONO',9000),(2,'2023-12-20',0,'','',9999)"));
    linea_nomina(1, 1, 9001, QDate(2023, 12, 1), QDate(2023, 12, 15), 12, 2023, "1234.5");
    linea_nomina(1, 2, 9001, QDate(2023, 12, 16), QDate(2023, 12, 31), 12, 2023, "0.5");
    linea_nomina(1, 1, 9003, QDate(2023, 12, 16), QDate(2023, 12, 31), 12, 2023, "999");  // no integral salary

    OpcionesLectura o;
    o.mes_integral = QDate(2023, 12, 1);
    auto r = leer(seleccion(1, 0), FormaRecibos::Impresos, o);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].sueldo_mostrado, 3300_d);
    ASSERT_TRUE(r[0].sueldo_integral);
    EXPECT_EQ(*r[0].sueldo_integral, 1235_d);
    EXPECT_EQ(r[1].sueldo_mostrado, 2600_d);
    EXPECT_EQ(r[2].sueldo_mostrado, 1500_d);
    EXPECT_FALSE(r[2].sueldo_integral);

    r = leer(seleccion(2, 0, 1), FormaRecibos::Impresos, o);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_FALSE(r[0].sueldo_integral);
    EXPECT_EQ(r[0].sueldo_mostrado, 3300_d);
}

// A read that fails gives no receipt at all.
TEST_P(RecibosNomina, LecturaFallidaSinRecibos)
{
    sql(QStringLiteral("drop table trab_intereses"));
    OpcionesLectura o;
    o.prestaciones = true;
    EXPECT_TRUE(fallo_con_mensaje(leer_recibos(c(), seleccion(), FormaRecibos::Hoja, o)));
}

TAZVEL_AMBOS_TIPOS(RecibosNomina);

// ---- The sheet ----

// A receipt of `n` assignment lines of 100 and one deduction of `deduccion`.
ReciboTrabajador recibo_de_prueba(int id, int n, const char* deduccion = "-50")
{
    ReciboTrabajador t;
    t.sueldo_mostrado = 3000_d;
    t.sueldo_trabajador = 3000_d;
    for (int i = 0; i <= n; ++i) {
        LineaRecibo l;
        l.id_trabajador = id;
        l.id_principal = id * 100 + i;
        l.nombre = QStringLiteral("NOMBRE%1").arg(id);
        l.apellido = QStringLiteral("APELLIDO%1").arg(id);
        l.cedula = QString::number(id * 1000);
        l.tipo_nomina = QStringLiteral("Quincenal");
        l.fecha_inicio = QDate(2024, 1, 1);
        l.fecha_fin = QDate(2024, 1, 15);
        l.fecha_ingreso = QDate(2020, 1, 6);
        l.cantidad = 1_d;
        const bool deduce = i == n;
        l.tipo_concepto = deduce ? QStringLiteral("Deducción") : QStringLiteral("Asignación");
        l.descripcion = deduce ? QStringLiteral("DEDUCCION") : QStringLiteral("LINEA %1").arg(i + 1);
        l.monto = deduce ? *Decimal::de_sql(QString::fromLatin1(deduccion)) : 100_d;
        l.unitario = l.monto;
        l.observacion = QStringLiteral("obs");
        t.lineas.push_back(l);
    }
    return t;
}

// The rows of the sheet whose column holds the text.
std::vector<int> filas_recibo_con(const Hoja& h, int col, const QString& texto)
{
    std::vector<int> r;
    for (int f = 1; f <= h.filas(); ++f)
        if (h.texto(col, f) == texto)
            r.push_back(f);
    return r;
}

std::vector<int> saltos_recibos(const Hoja& h)
{
    std::vector<int> r;
    for (int f = 1; f <= h.filas(); ++f)
        if (h.salto_fila(f))
            r.push_back(f);
    return r;
}

class HojaRecibos : public ::testing::Test {
protected:
    void SetUp() override
    {
        reiniciar_sesion();
        reiniciar_valores_impresion();
        f.rif = QStringLiteral(" J-123 ");
        f.razon_social = QStringLiteral("EMPRESA");
        f.direccion = QStringLiteral("CARACAS");
    }
    AvisosGuion avisos;
    FormatoRecibos f;
    Hoja h;
};

// Twelve lines all show, and the footer comes after them.
TEST_F(HojaRecibos, ReciboQueCreceConSusLineas)
{
    escribir_recibos(h, {recibo_de_prueba(1, 11)}, f);
    // R = 2: heading rows 2 to 5, worker block 6 to 11, lines from 12.
    EXPECT_EQ(h.texto(1, 2), QStringLiteral("J-123 EMPRESA"));
    EXPECT_EQ(h.texto(4, 2), QStringLiteral("RECIBO DE PAGO DE NÓMINA"));
    EXPECT_EQ(h.texto(1, 3), QStringLiteral("CARACAS"));
    EXPECT_EQ(h.texto(1, 4), QStringLiteral("QUINCENAL") + QString(60, QLatin1Char(' ')) +
                                 QStringLiteral(" Desde 01/01/2024 Al 15/01/2024"));
    EXPECT_EQ(h.texto(2, 11), QStringLiteral("Concepto"));
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(h.texto(3, 12 + i), QStringLiteral("LINEA %1").arg(i + 1)) << i;
    EXPECT_EQ(h.texto(3, 23), QStringLiteral("DEDUCCION"));
    EXPECT_EQ(h.numero(7, 23), 1.0);  // the worker id, hidden
    // The footer right under the twelfth line, in the original and its copy.
    EXPECT_EQ(filas_recibo_con(h, 4, QStringLiteral("Total Asignación:")), (std::vector<int>{24, 55}));
    EXPECT_EQ(h.numero(6, 24), 1100.0);
    EXPECT_EQ(h.numero(6, 25), -50.0);
    EXPECT_EQ(h.numero(6, 26), 1050.0);
    Decimal neto = 1050_d;
    EXPECT_EQ(h.texto(1, 27), QStringLiteral("SON ") + monto_en_letras(neto).valor_o(QString()));
    EXPECT_EQ(h.texto(1, 28), QStringLiteral("Observaciones: obs\n"));
    EXPECT_EQ(h.texto(4, 28), QStringLiteral("Recibi Conforme (Firma y C.I.)"));
    EXPECT_EQ(h.texto(1, 30).left(29), QStringLiteral("Declaro haber recibido confor"));
    EXPECT_EQ(h.filas(), 62);
    EXPECT_EQ(saltos_recibos(h), (std::vector<int>{62}));
    EXPECT_TRUE(avisos.mostrados.empty());
}

// Page breaks: by default each receipt and its copy end a page; with two
// workers a page, every second receipt, and none after an odd last one.
TEST_F(HojaRecibos, SaltosDePagina)
{
    const std::vector<ReciboTrabajador> tres = {recibo_de_prueba(1, 2), recibo_de_prueba(2, 2), recibo_de_prueba(3, 2)};
    escribir_recibos(h, tres, f);
    EXPECT_EQ(filas_recibo_con(h, 4, QStringLiteral("Total Asignación:")),
              (std::vector<int>{22, 51, 79, 108, 136, 165}));
    EXPECT_EQ(saltos_recibos(h), (std::vector<int>{58, 115, 172}));
    EXPECT_EQ(filas_recibo, 28);
    // The copy keeps the first receipt's 60 blanks, later receipts have 50.
    const QString blancos60 = QString(60, QLatin1Char(' ')) + QStringLiteral(" Desde");
    const QString blancos50 = QStringLiteral("QUINCENAL") + QString(50, QLatin1Char(' ')) + QStringLiteral(" Desde");
    EXPECT_TRUE(h.texto(1, 33).contains(blancos60));
    EXPECT_TRUE(h.texto(1, 61).startsWith(blancos50));

    f.dos_por_hoja = true;
    escribir_recibos(h, tres, f);
    EXPECT_EQ(filas_recibo_con(h, 4, QStringLiteral("Total Asignación:")), (std::vector<int>{22, 50, 78}));
    EXPECT_EQ(saltos_recibos(h), (std::vector<int>{57}));
    EXPECT_EQ(h.filas(), 85);

    f.dos_por_hoja = false;
    f.copia = false;
    f.pagina_por_trabajador = true;
    escribir_recibos(h, tres, f);
    EXPECT_EQ(saltos_recibos(h), (std::vector<int>{29, 57, 85}));

    escribir_recibos(h, {}, f);
    EXPECT_EQ(h.filas(), 0);
}

// A negative amount to be paid turns its row yellow and is written as 0.
TEST_F(HojaRecibos, NetoNegativo)
{
    f.copia = false;
    escribir_recibos(h, {recibo_de_prueba(1, 1, "-250")}, f);
    const auto fila = filas_recibo_con(h, 4, QStringLiteral("Total a Cobrar:"));
    ASSERT_EQ(fila.size(), 1u);
    EXPECT_EQ(h.numero(6, fila[0]), -150.0);
    EXPECT_EQ(h.ver(6, fila[0]).fondo, QColor(255, 255, 0));
    EXPECT_EQ(h.texto(1, fila[0] + 1), QStringLiteral("SON  CERO CON 00/100 CENTIMOS "));
}

// Food-ticket receipts: their title above the company, no salary, the legal
// text in the concept area and "." for the declaration.
TEST_F(HojaRecibos, CestaTickets)
{
    formato_cesta_tickets(f, FormaRecibos::Hoja);
    f.copia = false;
    escribir_recibos(h, {recibo_de_prueba(1, 1), recibo_de_prueba(2, 7)}, f);
    EXPECT_EQ(h.texto(3, 1), QStringLiteral("RECIBO DE PAGO CESTATICKETS SOCIALISTA"));
    EXPECT_TRUE(h.texto(4, 2).isEmpty());
    EXPECT_TRUE(h.texto(1, 8).isEmpty());  // the salary row stays empty
    EXPECT_TRUE(h.texto(3, 8).isEmpty());
    // Rows 6 to 9 of the concept area (from row 12).
    EXPECT_TRUE(h.texto(1, 17).startsWith(QStringLiteral("El monto acreditado")));
    EXPECT_TRUE(h.texto(1, 20).startsWith(QStringLiteral("en concordancia")));
    EXPECT_EQ(filas_recibo_con(h, 1, QStringLiteral(".")).front(), 28);
    // Eight lines push the legal text and the footer down, never onto them.
    EXPECT_EQ(h.texto(3, 29), QStringLiteral("RECIBO DE PAGO CESTATICKETS SOCIALISTA"));
    const int legal = filas_recibo_con(h, 3, QStringLiteral("DEDUCCION")).back() + 1;
    EXPECT_TRUE(h.texto(1, legal).startsWith(QStringLiteral("El monto acreditado")));
    EXPECT_EQ(h.texto(4, legal + 5), QStringLiteral("Total Asignación:"));

    // Printed: the title beside the company and no declaration.
    FormatoRecibos impresos;
    formato_cesta_tickets(impresos, FormaRecibos::Impresos);
    impresos.copia = false;
    escribir_recibos(h, {recibo_de_prueba(1, 1)}, impresos);
    EXPECT_EQ(h.texto(4, 2), QStringLiteral("RECIBO DE CESTATICKETS SOCIALISTA"));
    EXPECT_TRUE(h.texto(3, 1).isEmpty());
    EXPECT_TRUE(h.texto(1, 28).isEmpty());
    EXPECT_TRUE(h.texto(1, 17).startsWith(QStringLiteral("El monto acreditado")));
}

// Loan balance and benefit totals each on a row of their own.
TEST_F(HojaRecibos, SaldoYPrestaciones)
{
    f.copia = false;
    f.mostrar_saldo_prestamo = true;
    ReciboTrabajador t = recibo_de_prueba(1, 1);
    t.saldo_prestamo = 400_d;
    escribir_recibos(h, {t}, f);
    EXPECT_EQ(h.texto(1, 22), QStringLiteral("Saldo Prestamo: 400,00"));

    f.mostrar_prestaciones = true;
    t.prestaciones = 1300_d;
    t.anticipos = 200_d;
    escribir_recibos(h, {t}, f);
    EXPECT_EQ(h.texto(1, 22), QStringLiteral("Total Prestaciones 1.300,00 Total Anticipos 200,00"));
    EXPECT_EQ(h.texto(1, 23), QStringLiteral("Total Disponible 1.100,00"));
    EXPECT_EQ(h.texto(1, 24), QStringLiteral("Saldo Prestamo: 400,00"));
}

}  // namespace
