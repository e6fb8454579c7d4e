// The guarantee of social benefits by date range: the range and how lines
// are taken, the bonus days, the row of a worker, the totals row and its
// workbook, the filters and the fixed number of statements of a run.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "bd/conexion.h"
#include "benefits/prestaciones_lot.h"
#include "common/sesion.h"
#include "engine/apoyo_motor.h"
#include "hoja/hoja.h"
#include "support/herramientas.h"
#include "support/resultados.h"

namespace prueba_prestaciones_lot {

constexpr int proceso_regular = 21;
constexpr int sueldo_c = 2101;
constexpr int otro_c = 2102;

class PrestacionesLot : public PruebaMotor {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    void preparar() override
    {
        proceso(proceso_regular);
        concepto(proceso_regular, "SUELDO", sueldo_c, sueldo_integral);
        concepto(proceso_regular, "OTRO", otro_c);
        sql("update empresa set emp_bono_vac_ley=15");
        sql("delete from trab_tasa_interes");
        sql("insert into trab_tasa_interes (tasa_periodo, tasa_mes, tasa_porc, tasa_utilidad) values (2024,9,12,0.1)");
    }

    void empleado(int id, const QDate& ingreso, const QString& apellido, int convenio = 0, int tipo = 1,
                  const QString& condicion = QStringLiteral("Activo"), const QDate& egreso = QDate())
    {
        const auto fecha = [](const QDate& d) {
            return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
        };
        sql("insert into trabajador (id_trabajador, cedula, nombre, apellido, fecha_ing, fecha_egr, cond_laboral, "
            "tipotrabajador, sueldo, convenio, vendedor, instalador, cobrador, zurdo) "
            "values (?,?,?,?,?,?,?,?,3000,?,0,0,0,0)",
            {id, QString::number(id * 1000), QStringLiteral("Nombre%1").arg(id), apellido, fecha(ingreso),
             fecha(egreso), condicion, tipo, convenio});
    }

    // A line of the run from `desde` to `hasta`, booked to that month.
    void linea(int id, int concepto, const QDate& desde, const QDate& hasta, int periodo, const char* monto)
    {
        linea_nomina(id, proceso_regular, concepto, desde, hasta, periodo, desde.year(), monto);
    }

    // September 2024 in two fortnights of 2250.
    void septiembre(int id)
    {
        linea(id, sueldo_c, {2024, 9, 1}, {2024, 9, 15}, 9, "2250");
        linea(id, sueldo_c, {2024, 9, 16}, {2024, 9, 30}, 9, "2250");
    }

    static EntradaPrestacionLot entrada(int mes = 9, const char* anio = "2024")
    {
        EntradaPrestacionLot e;
        e.mes = mes;
        e.anio = QString::fromLatin1(anio);
        return e;
    }

    void construir(const EntradaPrestacionLot& e)
    {
        const auto r = reporte_prestaciones_lot(c(), sesion().empresa, e, h, Qt::white);
        ASSERT_TRUE(r) << mensaje_de(r);
    }

    // Columns 1 to 14 of the row as shown.
    QStringList fila(int f) const
    {
        QStringList r;
        for (int c = 1; c <= columnas_prestaciones_lot; ++c)
            r << h.texto(c, f);
        return r;
    }

    // The row of the worker; 0 when he is not listed.
    int fila_de(int id) const
    {
        for (int f = primera_fila_prestaciones_lot; f <= h.filas(); ++f) {
            if (h.texto(1, f) == QString::number(id))
                return f;
        }
        return 0;
    }

    Hoja h;
};
TAZVEL_AMBOS_TIPOS(PrestacionesLot);

TEST(RangoPrestacionLot, MesAnioOFechas)
{
    const QDate vacia;
    struct Caso {
        int mes;
        const char* anio;
        QDate desde, hasta;
        QDate r_desde, r_hasta;
        bool por_periodo;
    } casos[] = {
        {9, "2024", vacia, vacia, {2024, 9, 1}, {2024, 9, 30}, true},
        {2, " 2024 ", vacia, vacia, {2024, 2, 1}, {2024, 2, 29}, true},
        {0, "2024", vacia, vacia, {2023, 12, 1}, {2023, 12, 31}, true},
        {9, "2024", {2024, 3, 5}, {2024, 4, 20}, {2024, 3, 5}, {2024, 4, 20}, false},
        // One date alone: the month of the list, its lines by their dates.
        {9, "2024", {2024, 3, 5}, vacia, {2024, 9, 1}, {2024, 9, 30}, false},
    };
    for (const Caso& k : casos) {
        EntradaPrestacionLot e;
        e.mes = k.mes;
        e.anio = QString::fromLatin1(k.anio);
        e.desde = k.desde;
        e.hasta = k.hasta;
        const auto r = rango_prestacion_lot(e);
        ASSERT_TRUE(r) << mensaje_de(r);
        EXPECT_EQ(r->desde, k.r_desde);
        EXPECT_EQ(r->hasta, k.r_hasta);
        EXPECT_EQ(r->por_periodo, k.por_periodo);
    }
    EntradaPrestacionLot e;
    e.mes = 9;
    for (const char* anio : {"", "2024a", "20.24", "dos mil"}) {
        e.anio = QString::fromLatin1(anio);
        const auto r = rango_prestacion_lot(e);
        ASSERT_FALSE(r) << anio;
        EXPECT_EQ(r.error().mensaje(), QStringLiteral("El año debe ser un número entero"));
    }
    e.anio = QStringLiteral("2024");
    e.desde = QDate(2024, 5, 2);
    e.hasta = QDate(2024, 5, 1);
    EXPECT_EQ(rango_prestacion_lot(e).error().mensaje(), QStringLiteral("La fecha Hasta es anterior a la fecha Desde"));
}

TEST(RangoPrestacionLot, DiasDeBono)
{
    const QDate fin(2024, 9, 30);
    struct Caso {
        QDate ingreso;
        bool adicional;
        int dias;
    } casos[] = {
        {{2018, 6, 15}, false, 21}, {{2018, 6, 15}, true, 20}, {{2024, 2, 1}, false, 15},  // no whole year yet
        {{2024, 2, 1}, true, 15},    // the option changes nothing then
        {{2024, 10, 1}, false, 15},  // hired after the end
        {{2023, 9, 30}, false, 16},  // a year on the month's last day
        {{1990, 1, 1}, false, 30},   // 30 at most
        {{1990, 1, 1}, true, 30},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(dias_bono_lot(15, k.ingreso, fin, k.adicional), k.dias) << k.ingreso.toString().toStdString();
    // The years run to the last day of the end's month.
    EXPECT_EQ(dias_bono_lot(15, QDate(2023, 9, 20), QDate(2024, 9, 10), false), 16);
}

TEST_P(PrestacionesLot, SeptiembrePorPeriodo)
{
    empleado(101, {2018, 6, 15}, QStringLiteral("PEREZ"));
    septiembre(101);
    // A line booked to August does not count by period.
    linea(101, sueldo_c, {2024, 9, 1}, {2024, 9, 15}, 8, "999");
    construir(entrada());
    EXPECT_EQ(h.texto(1, 4), QStringLiteral("Prestaciones LOTTT Al 30/09/2024"));
    EXPECT_EQ(h.texto(6, 8), QStringLiteral("(30 Días )"));
    EXPECT_EQ(h.texto(9, 8), QStringLiteral("(0,1)"));
    EXPECT_TRUE(h.ver(6, 8).negrita);
    EXPECT_EQ(h.texto(2, 7), QStringLiteral("Nombre"));
    EXPECT_EQ(h.texto(10, 8), QStringLiteral("p/Prest."));
    const int f = fila_de(101);
    ASSERT_EQ(f, primera_fila_prestaciones_lot);
    EXPECT_EQ(fila(f), (QStringList{"101", "PEREZ Nombre101", "15/06/2018", "3.000,00", "4.500,00", "150,00", "21",
                                    "8,75", "15,00", "173,75", "15", "2.606,25", "2.606,25", "0,00"}));
    EXPECT_EQ(h.decimal(12, f), 2606.25_d);
    // The sheet is locked when complete.
    EXPECT_TRUE(h.ver(5, f).bloqueada);
}

TEST_P(PrestacionesLot, BonoAdicionalYFideicomisoEnBancos)
{
    empleado(101, {2018, 6, 15}, QStringLiteral("PEREZ"), 1);
    septiembre(101);
    EntradaPrestacionLot e = entrada();
    e.bono_adicional = true;
    construir(e);
    const int f = fila_de(101);
    EXPECT_EQ(h.texto(7, f), QStringLiteral("20"));
    EXPECT_EQ(h.decimal(8, f), 8.33_d);
    EXPECT_EQ(h.decimal(10, f), 173.33_d);
    EXPECT_EQ(h.decimal(12, f), 2599.95_d);
    EXPECT_EQ(h.decimal(13, f), 0_d);
    EXPECT_EQ(h.decimal(14, f), 2599.95_d);
}

// 251.617,00 earned in September by a worker of under a year (15 bonus
// days): a daily salary of 8.387,23, aliquots of 349,47 and 838,72 and a
// base salary of 9.575,42, each to the cent as shown; the guarantee is
// 15 x 9.575,42 = 143.631,30, not 15 times the unrounded 9.575,4247.
TEST_P(PrestacionesLot, LaGarantiaEsQuinceVecesElSalarioQueMuestra)
{
    empleado(101, {2024, 2, 1}, QStringLiteral("PEREZ"));
    linea(101, sueldo_c, {2024, 9, 1}, {2024, 9, 30}, 9, "251617");
    construir(entrada());
    const int f = fila_de(101);
    EXPECT_EQ(fila(f).mid(4), (QStringList{"251.617,00", "8.387,23", "15", "349,47", "838,72", "9.575,42", "15",
                                           "143.631,30", "143.631,30", "0,00"}));
    EXPECT_EQ(h.decimal(12, f), Decimal(dias_garantia_lot) * *h.decimal(10, f));
    EXPECT_EQ(h.decimal(10, f), *h.decimal(6, f) + *h.decimal(8, f) + *h.decimal(9, f));
}

// September 2024, 4.500,00 a month (150,00 a day) in fortnights of
// 2.250,00. A worker leaving on 10/09 after a fortnight to 15/09 counts 10
// of its 15 days (1.500,00, the run named on it) over the 10 days he
// served; one hired on 16/09 his fortnight over his 15 days; one leaving on
// 10/09 whose fortnight was calculated to his egress is paid 1.500,00 for
// them. By month or by the dates of the month, each is valued at 150,00 a
// day, as the whole month's worker.
TEST_P(PrestacionesLot, UnMesDeServicioParcialCuentaHastaElEgreso)
{
    const QDate egreso(2024, 9, 10);
    empleado(101, {2018, 6, 15}, QStringLiteral("ENTERO"));
    septiembre(101);
    empleado(102, {2018, 6, 15}, QStringLiteral("PASADA"), 0, 1, QStringLiteral("Activo"), egreso);
    linea(102, sueldo_c, {2024, 9, 1}, {2024, 9, 15}, 9, "2250");
    empleado(103, {2024, 9, 16}, QStringLiteral("NUEVO"));
    linea(103, sueldo_c, {2024, 9, 16}, {2024, 9, 30}, 9, "2250");
    empleado(104, {2018, 6, 15}, QStringLiteral("HASTAEGRESO"), 0, 1, QStringLiteral("Activo"), egreso);
    linea(104, sueldo_c, {2024, 9, 1}, {2024, 9, 15}, 9, "1500");
    sql("update trab_nomina set fecha_egr_trab=? where id_trabajador=104", {egreso});
    const QString pasada = QStringLiteral(
        " del 01/09/2024 al 15/09/2024: cuenta 10 de sus 15 días, hasta el egreso "
        "del 10/09/2024");
    struct Caso {
        int id;
        Decimal devengado;
        QString nota_devengado;  // the end of the note; empty: none
        QString nota_diario;
    } casos[] = {
        {101, 4500_d, {}, {}},
        {102, 1500_d, pasada,
         QStringLiteral("Total Devengado / 10 días: los del rango en que prestó servicio "
                        "(egreso 10/09/2024)")},
        {103,
         2250_d,
         {},
         QStringLiteral("Total Devengado / 15 días: los del rango en que prestó servicio "
                        "(ingreso 16/09/2024)")},
        {104,
         1500_d,
         {},
         QStringLiteral("Total Devengado / 10 días: los del rango en que prestó servicio "
                        "(egreso 10/09/2024)")},
    };
    EntradaPrestacionLot por_fechas = entrada();
    por_fechas.desde = QDate(2024, 9, 1);
    por_fechas.hasta = QDate(2024, 9, 30);
    for (const EntradaPrestacionLot& e : {entrada(), por_fechas}) {
        construir(e);
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.id);
            const int f = fila_de(k.id);
            ASSERT_GT(f, 0);
            EXPECT_EQ(h.decimal(5, f), k.devengado);
            EXPECT_EQ(h.decimal(6, f), 150_d);
            EXPECT_EQ(h.ver(5, f).nota().isEmpty(), k.nota_devengado.isEmpty()) << h.ver(5, f).nota();
            EXPECT_TRUE(h.ver(5, f).nota().endsWith(k.nota_devengado)) << h.ver(5, f).nota();
            EXPECT_EQ(h.ver(6, f).nota(), k.nota_diario);
        }
    }
}

TEST_P(PrestacionesLot, SinLineasDeSueldoIntegralYSinAnios)
{
    empleado(101, {2024, 10, 5}, QStringLiteral("ALFA"));       // hired after the end
    empleado(102, {1990, 1, 1}, QStringLiteral("BETA"));        // 30 days at most
    empleado(103, {2015, 1, 1}, QStringLiteral("GAMA"));        // no processed line: not listed
    linea(101, otro_c, {2024, 9, 1}, {2024, 9, 15}, 9, "700");  // not integral salary
    linea(102, otro_c, {2024, 9, 1}, {2024, 9, 15}, 9, "700");
    construir(entrada());
    EXPECT_EQ(fila(fila_de(101)), (QStringList{"101", "ALFA Nombre101", "05/10/2024", "3.000,00", "0,00", "0,00", "15",
                                               "0,00", "0,00", "0,00", "15", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(h.texto(7, fila_de(102)), QStringLiteral("30"));
    EXPECT_EQ(fila_de(103), 0);
}

TEST_P(PrestacionesLot, PorFechasConLasFechasDelRango)
{
    empleado(101, {2018, 6, 15}, QStringLiteral("PEREZ"));
    // Booked to October, but its dates lie in the range.
    linea(101, sueldo_c, {2024, 9, 1}, {2024, 9, 15}, 10, "1500");
    // Straddles the range's end: left out.
    linea(101, sueldo_c, {2024, 9, 10}, {2024, 9, 25}, 9, "800");
    EntradaPrestacionLot e = entrada();
    e.desde = QDate(2024, 9, 1);
    e.hasta = QDate(2024, 9, 20);
    construir(e);
    EXPECT_EQ(h.texto(1, 4), QStringLiteral("Prestaciones LOTTT Al 20/09/2024"));
    EXPECT_EQ(h.texto(6, 8), QStringLiteral("(20 Días )"));
    const int f = fila_de(101);
    EXPECT_EQ(h.decimal(5, f), 1500_d);
    EXPECT_EQ(h.decimal(6, f), 75_d);
}

TEST_P(PrestacionesLot, TotalesConFormulas)
{
    empleado(101, {2018, 6, 15}, QStringLiteral("PEREZ"));
    empleado(102, {2020, 1, 10}, QStringLiteral("ALFA"), 1);
    septiembre(101);
    linea(102, sueldo_c, {2024, 9, 1}, {2024, 9, 30}, 9, "3000");
    construir(entrada());
    ASSERT_EQ(h.filas(), 11);
    EXPECT_EQ(h.texto(1, 11), QStringLiteral("Total Trabajadores (2)"));
    EXPECT_EQ(h.texto(3, 11), QStringLiteral("Totales"));
    for (int c = 4; c <= columnas_prestaciones_lot; ++c) {
        const QString letra(QChar('A' + c - 1));
        EXPECT_EQ(h.ver(c, 11).formula(),
                  QStringLiteral("SUM(") + letra + QStringLiteral("9:") + letra + QStringLiteral("10)"))
            << c;
        EXPECT_DOUBLE_EQ(h.numero(c, 11), h.numero(c, 9) + h.numero(c, 10)) << c;
        EXPECT_TRUE(h.ver(c, 11).negrita);
    }
    EXPECT_EQ(h.texto(11, 11), QStringLiteral("30"));
}

// September with only its first fortnight converted for PEREZ (no period
// of the second marked processed): his row names the fortnight missing in
// place of his figures, and the totals count ALFA's alone. Cut to a range
// inside that fortnight, nothing is missing.
TEST_P(PrestacionesLot, UnaQuincenaSinConvertirNoSeValora)
{
    empleado(101, {2018, 6, 15}, QStringLiteral("PEREZ"));
    empleado(102, {2020, 1, 10}, QStringLiteral("ALFA"));
    linea(101, sueldo_c, {2024, 9, 1}, {2024, 9, 15}, 9, "2250");
    linea(102, sueldo_c, {2024, 9, 1}, {2024, 9, 30}, 9, "3000");
    construir(entrada());
    const int perez = fila_de(101);
    const int alfa = fila_de(102);
    ASSERT_GT(perez, 0);
    ASSERT_GT(alfa, 0);
    EXPECT_EQ(fila(perez), (QStringList{"101", "PEREZ Nombre101", "15/06/2018", "3.000,00",
                                        "16/09/2024 - 30/09/2024 sin convertir", "", "", "", "", "", "", "", "", ""}));
    const int totales = h.filas();
    EXPECT_EQ(h.texto(1, totales), QStringLiteral("Total Trabajadores (2)"));
    for (int c = 5; c <= columnas_prestaciones_lot; ++c)
        EXPECT_DOUBLE_EQ(h.numero(c, totales), h.numero(c, alfa)) << c;

    EntradaPrestacionLot e = entrada();
    e.desde = QDate(2024, 9, 1);
    e.hasta = QDate(2024, 9, 15);
    construir(e);
    EXPECT_EQ(h.decimal(5, fila_de(101)), 2250_d);
}

TEST_P(PrestacionesLot, FiltrosYOrden)
{
    empleado(101, {2018, 6, 15}, QStringLiteral("ZETA"));
    empleado(102, {2016, 1, 10}, QStringLiteral("ALFA"), 0, 2);
    empleado(103, {2017, 1, 10}, QStringLiteral("MEDIO"), 0, 1, QStringLiteral("Liquidado"));
    for (int id : {101, 102, 103})
        septiembre(id);
    auto ids = [this](const EntradaPrestacionLot& e) {
        QStringList r;
        const auto hecho = reporte_prestaciones_lot(c(), sesion().empresa, e, h, Qt::white);
        EXPECT_TRUE(hecho) << mensaje_de(hecho);
        for (int f = primera_fila_prestaciones_lot; f < h.filas(); ++f)
            r << h.texto(1, f);
        return r;
    };
    EntradaPrestacionLot e = entrada();
    EXPECT_EQ(ids(e), (QStringList{"102", "103", "101"}));
    EXPECT_EQ(h.texto(2, fila_de(102)), QStringLiteral("ALFA Nombre102"));
    e.orden = 2;
    EXPECT_EQ(ids(e), (QStringList{"101", "102", "103"}));
    e.orden = 4;
    EXPECT_EQ(ids(e), (QStringList{"102", "103", "101"}));
    e.orden = 1;
    ids(e);
    EXPECT_EQ(h.texto(2, fila_de(102)), QStringLiteral("Nombre102 ALFA"));
    e.condicion = QStringLiteral("Activo");
    e.orden = 2;
    EXPECT_EQ(ids(e), (QStringList{"101", "102"}));
    e.id_nomina = 2;
    EXPECT_EQ(ids(e), (QStringList{"102"}));
    // A text filter is a value, never SQL.
    e.id_nomina.reset();
    e.condicion = QStringLiteral("Activo' or '1'='1");
    EXPECT_EQ(ids(e), QStringList());
}

TEST_P(PrestacionesLot, UnTrabajadorSinFechaDeIngresoDetieneElReporte)
{
    empleado(101, {2018, 6, 15}, QStringLiteral("ALFA"));
    empleado(102, QDate(), QStringLiteral("BETA"));
    septiembre(101);
    septiembre(102);
    const auto r = reporte_prestaciones_lot(c(), sesion().empresa, entrada(), h, Qt::white);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().mensaje(), QStringLiteral("El trabajador 102 no tiene fecha de ingreso"));
    // The row written stays; no totals, nothing locked.
    EXPECT_EQ(h.filas(), primera_fila_prestaciones_lot);
    EXPECT_EQ(h.texto(1, 9), QStringLiteral("101"));
    EXPECT_FALSE(h.ver(5, 9).bloqueada);
}

// A month the rate table lacks: its factor is not taken as 0, and no row of
// the report before stays to be read as this one.
TEST_P(PrestacionesLot, UnMesSinTasaNoDejaFilas)
{
    empleado(101, {2018, 6, 15}, QStringLiteral("ALFA"));
    septiembre(101);
    construir(entrada());
    ASSERT_EQ(fila_de(101), primera_fila_prestaciones_lot);
    const auto r = reporte_prestaciones_lot(c(), sesion().empresa, entrada(10), h, Qt::white);
    EXPECT_TRUE(rechazo_de(r).startsWith(QStringLiteral("La tabla de Tasa de Interés no tiene el mes 10/2024")));
    EXPECT_EQ(h.filas(), primera_fila_prestaciones_lot - 1);
}

TEST_P(PrestacionesLot, LasMismasSentenciasParaTresYTreintaTrabajadores)
{
    auto sentencias = [this](int trabajadores) {
        sql("delete from trab_nomina");
        sql("delete from trabajador");
        for (int id = 1; id <= trabajadores; ++id) {
            empleado(100 + id, {2018, 6, 15}, QStringLiteral("APELLIDO"), id % 2);
            septiembre(100 + id);
        }
        const qint64 antes = c().sentencias();
        EXPECT_TRUE(reporte_prestaciones_lot(c(), sesion().empresa, entrada(), h, Qt::white));
        EXPECT_EQ(h.filas(), primera_fila_prestaciones_lot + trabajadores);
        return c().sentencias() - antes;
    };
    EXPECT_EQ(sentencias(3), sentencias(30));
}

// The exported workbook, recomputed by LibreOffice, gives the totals.
class PrestacionesLotExcel : public PrestacionesLot {};
TAZVEL_SOLO_ESCRITORIO(PrestacionesLotExcel);

TEST_P(PrestacionesLotExcel, LibreOfficeDaLosMismosTotales)
{
    REQUIERE_PROGRAMA("soffice", "libreoffice-calc-nogui");
    empleado(101, {2018, 6, 15}, QStringLiteral("PEREZ"));
    empleado(102, {2020, 1, 10}, QStringLiteral("ALFA"), 1);
    septiembre(101);
    linea(102, sueldo_c, {2024, 9, 1}, {2024, 9, 30}, 9, "3000");
    construir(entrada());
    QTemporaryDir dir;
    const auto filas = filas_libreoffice(h, dir.path());
    ASSERT_TRUE(filas) << mensaje_de(filas);
    const QStringList celdas = filas->value(10).split(',');
    ASSERT_EQ(celdas.size(), columnas_prestaciones_lot) << filas->value(10).toStdString();
    for (int c = 4; c <= columnas_prestaciones_lot; ++c)
        EXPECT_NEAR(celdas[c - 1].toDouble(), h.numero(c, 11), 1e-6) << c;
}

}  // namespace prueba_prestaciones_lot
