// The IVSS salary-change listing and its file lines, and the register of
// insured workers.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "apoyo_ivss_rnet.h"
#include "bd/conexion.h"
#include "common/empresa.h"
#include "hoja/hoja.h"
#include "statutory/archivo_legal.h"
#include "statutory/ivss.h"
#include "support/resultados.h"

namespace {

// Collects the file lines of the listing as text, so a test can compare who is listed and all
// figures at once. The last row is not read because it holds the totals: with 8 rows in the sheet,
// just row 7 becomes a line.
QStringList lineas_de(const Hoja& h)
{
    QStringList r;
    for (int fila = 7; fila < h.filas(); ++fila)
        r << linea_cambio_ivss(h, fila);
    return r;
}

}  // namespace

// Worker 1 has salary changes on both sides of the "Al:" date, so a listing that picked the wrong
// one would print other amounts. The tests add workers of their own, build the sheet with
// construir_cambio_ivss and read it back through lineas_de.
class CambioIvss : public PruebaIvssRnet {
protected:
    void preparar() override
    {
        trabajador(1, QStringLiteral("4.567.890"), QStringLiteral("Gómez"), QStringLiteral("Luis"), "2600");
        // This is the change the listing must find for 1 March: its old salary, 2000, becomes the
        // first amount of the line. Its new salary equals the 2600 stored on the worker, so the
        // second amount agrees with both.
        cambio_sueldo(1, QDate(2025, 3, 10), "2000", "2600");
        cambio_sueldo(1, QDate(2025, 2, 10), "1500", "2000");  // before "Al:"
        cambio_sueldo(1, QDate(2025, 4, 10), "2600", "3000");  // not the earliest after it
    }
    // Options for a listing as of 1 March. `al` appears in the title and as the last field of each
    // line, while `desde` and `hasta` bound the period that the integral salary test varies. The
    // other options keep their defaults, which the tests count on: `clasico` starts out false.
    OpcionesCambioIvss al_1_de_marzo() const
    {
        OpcionesCambioIvss o;
        o.al = QDate(2025, 3, 1);
        o.desde = QDate(2025, 3, 1);
        o.hasta = QDate(2025, 3, 31);
        return o;
    }
};
TAZVEL_AMBOS_TIPOS(CambioIvss);

TEST_P(CambioIvss, LineasDelArchivo)
{
    Hoja h;
    OpcionesCambioIvss o = al_1_de_marzo();
    ASSERT_TRUE(construir_cambio_ivss(c(), DatosEmpresa(), h, o, Qt::white));
    // Six rows of headings, one worker in row 7 and the totals row. An ASSERT, since the cells
    // read below mean nothing if the sheet has another shape.
    ASSERT_EQ(h.filas(), 8);
    EXPECT_EQ(h.texto(1, 4), "Reporte Variación Sueldo Al 01/03/2025");
    EXPECT_EQ(h.texto(1, 8), "Total Trabajadores (1)");
    // Weekly salaries here are monthly / 30 × 7: 2000 gives 466,67 and 2600 gives 606,67. The
    // cédula loses its dots and is padded with zeros to nine digits, and the surname goes before
    // the first name.
    EXPECT_EQ(lineas_de(h), QStringList{"V;004567890;Gómez Luis;466,67;606,67;01/03/2025"});

    // The classic way takes 12 months over 52 weeks: 2000 × 12 / 52 = 461,54 and 2600 × 12 / 52 =
    // 600,00. The same sheet object is built again, so rows left from the first build would show
    // up in the comparison.
    o.clasico = true;
    ASSERT_TRUE(construir_cambio_ivss(c(), DatosEmpresa(), h, o, Qt::white));
    EXPECT_EQ(lineas_de(h), QStringList{"V;004567890;Gómez Luis;461,54;600,00;01/03/2025"});

    // The file: no title line, no totals line, Windows-1252, CR LF.
    QTemporaryDir dir;
    const QString ruta = dir.filePath(archivo_ivss());
    // The 7 is the first row written, which keeps the titles out. The writer gets each line from
    // the callback, so the file holds the same text that lineas_de compares.
    ASSERT_TRUE(escribir_archivo_legal(ruta, h, 7, [&h](int f) { return linea_cambio_ivss(h, f); }));
    // Compared as raw bytes because the encoding and the line end are part of the format: "ó" must
    // be the single byte F3, where UTF-8 would use two.
    EXPECT_EQ(bytes_de(ruta), QByteArray("V;004567890;G\xF3mez Luis;461,54;600,00;01/03/2025\r\n"));
}

// Workers 2 to 8 each differ from the plain case in one or two respects. Those on leave (5) or
// already settled (6) are dropped without a word, those with an unusable cédula (3 and 4) are
// dropped and reported, and the one on vacation (7) stays in.
TEST_P(CambioIvss, QuienEntraYSusSueldos)
{
    trabajador(2, QStringLiteral("12.000.002"), QStringLiteral("Sin"), QStringLiteral("Cambio"), "1300");
    trabajador(3, QStringLiteral("100"), QStringLiteral("Cedula"), QStringLiteral("Corta"));
    // Without its letter and dot this is 100, the same number as worker 3's. The limit is
    // exclusive, so both are left out, and the message quotes the cédula as it was stored.
    trabajador(4, QStringLiteral("V1.00"), QStringLiteral("Cedula"), QStringLiteral("Cien"));
    trabajador(5, QStringLiteral("12.000.005"), QStringLiteral("De"), QStringLiteral("Reposo"));
    poner(5, "cond_laboral", QStringLiteral("Reposo"));
    trabajador(6, QStringLiteral("12.000.006"), QStringLiteral("Ya"), QStringLiteral("Liquidado"));
    poner(6, "cond_laboral", QStringLiteral("Liquidado"));
    // Chosen to land on half a cent: 11.375 × 12 / 52 = 2.625, which prints as 2,62. Worker 8's
    // 1.625 gives 0.375 and prints as 0,38, so together they tell rounding to even from rounding
    // always up or always down.
    trabajador(7, QStringLiteral("12.000.007"), QStringLiteral("De"), QStringLiteral("Vacaciones"), "11.375");
    poner(7, "cond_laboral", QStringLiteral("Vacaciones"));
    trabajador(8, QStringLiteral("12.000.008"), QStringLiteral("Otro"), QStringLiteral("Tipo"), "1.625");
    poner(8, "tipotrabajador", 2);
    poner(8, "venezolano", QStringLiteral("E"));
    Hoja h;
    OpcionesCambioIvss o = al_1_de_marzo();
    o.clasico = true;
    ASSERT_TRUE(construir_cambio_ivss(c(), DatosEmpresa(), h, o, Qt::white));
    // Halves of a cent go to the even digit: 2.625 and 0.375.
    EXPECT_EQ(
        lineas_de(h),
        QStringList({"V;004567890;Gómez Luis;461,54;600,00;01/03/2025", "V;012000002;Sin Cambio;0,00;300,00;01/03/2025",
                     "V;012000007;De Vacaciones;0,00;2,62;01/03/2025", "E;012000008;Otro Tipo;0,00;0,38;01/03/2025"}));
    EXPECT_EQ(h.texto(1, h.filas()), "Total Trabajadores (4)");
    o.clasico = false;
    // The filter compares with `tipotrabajador`, which was set to 2 for worker 8 alone. The amount
    // happens to be the same both ways: 1.625 / 30 × 7 = 0.379, again 0,38.
    o.id_nomina = 2;
    ASSERT_TRUE(construir_cambio_ivss(c(), DatosEmpresa(), h, o, Qt::white));
    EXPECT_EQ(lineas_de(h), QStringList({"E;012000008;Otro Tipo;0,00;0,38;01/03/2025"}));
    o.id_nomina = 1;
    ASSERT_TRUE(construir_cambio_ivss(c(), DatosEmpresa(), h, o, Qt::white));
    // `value(1)` gives an empty string when the list is shorter, so a missing worker fails the
    // comparison instead of stopping the program. 1300 / 30 × 7 = 303,33.
    EXPECT_EQ(lineas_de(h).value(1), "V;012000002;Sin Cambio;0,00;303,33;01/03/2025");

    // A cédula that is no number leaves its worker out, named; the others
    // are listed.
    trabajador(9, QStringLiteral("X-9"), QStringLiteral("Mal"), QStringLiteral("Escrita"));
    // Leaving workers out is no failure: the result is true and carries one message for each
    // worker dropped for a bad cédula. It must be checked before it is dereferenced, hence the
    // ASSERT.
    const auto fuera = construir_cambio_ivss(c(), DatosEmpresa(), h, o, Qt::white);
    ASSERT_TRUE(fuera) << mensaje_de(fuera).toStdString();
    EXPECT_EQ(*fuera, QStringList({"3 Cedula Corta: su cédula «100» no es válida: el archivo lleva solo cédulas "
                                   "mayores de 100",
                                   "4 Cedula Cien: su cédula «V1.00» no es válida: el archivo lleva solo cédulas "
                                   "mayores de 100",
                                   "9 Mal Escrita: su cédula «X-9» no es válida: admite solo dígitos, con una V o una "
                                   "E delante"}));
    EXPECT_EQ(lineas_de(h).value(1), "V;012000002;Sin Cambio;0,00;303,33;01/03/2025");
}

// With `integral` set, both amounts come from payroll lines and not from the salary changes: the
// first from the calendar month before `desde`, the second from the lines between `desde` and
// `hasta`. The same / 30 × 7 applies.
TEST_P(CambioIvss, SueldoIntegralDeDosPeriodos)
{
    concepto_integral(901);
    concepto_integral(902, true);
    linea(1, 901, 2024, 12, "900");
    // Added to the 900 of concept 901, since both concepts are integral: 930 / 30 × 7 = 217,00,
    // the previous amount in the first three cases.
    linea(1, 902, 2024, 12, "30");
    linea(1, 901, 2025, 1, "1000");
    linea(1, 901, 2025, 2, "1200");
    struct Caso {
        QDate desde, hasta;
        const char* linea;
    } casos[] = {
        // January: December of the year before is the previous month.
        {{2025, 1, 1}, {2025, 1, 31}, "V;004567890;Gómez Luis;217,00;233,33;01/03/2025"},
        {{2025, 1, 1}, {2025, 2, 28}, "V;004567890;Gómez Luis;217,00;513,33;01/03/2025"},
        {{2025, 1, 16}, {2025, 2, 15}, "V;004567890;Gómez Luis;217,00;233,33;01/03/2025"},
        {{2025, 3, 1}, {2025, 3, 31}, "V;004567890;Gómez Luis;280,00;0,00;01/03/2025"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.desde.toString().toStdString() + " " + k.hasta.toString().toStdString());
        Hoja h;
        OpcionesCambioIvss o = al_1_de_marzo();
        o.integral = true;
        o.desde = k.desde;
        o.hasta = k.hasta;
        ASSERT_TRUE(construir_cambio_ivss(c(), DatosEmpresa(), h, o, Qt::white));
        EXPECT_EQ(lineas_de(h), QStringList{QString::fromUtf8(k.linea)});
    }
    EXPECT_EQ(mes_anterior_ivss(QDate(2025, 1, 16)), std::make_pair(QDate(2024, 12, 1), QDate(2024, 12, 31)));
}

TEST_P(CambioIvss, LasSentenciasNoCrecenConLosTrabajadores)
{
    concepto_integral(901);
    for (const bool integral : {false, true}) {
        SCOPED_TRACE(integral);
        // Returns how many statements one listing sends, as the difference of the connection's
        // counter, so the inserts between two calls do not count. It uses EXPECT because a
        // GoogleTest ASSERT returns without a value and would not compile in a lambda that returns
        // one.
        auto sentencias = [&] {
            Hoja h;
            OpcionesCambioIvss o = al_1_de_marzo();
            o.integral = integral;
            const qint64 antes = c().sentencias();
            EXPECT_TRUE(construir_cambio_ivss(c(), DatosEmpresa(), h, o, Qt::white));
            return c().sentencias() - antes;
        };
        // Both rounds run on the same database, so the ids must not overlap: the first uses 100 to
        // 398, the second 1000 to 1298. In the second round the first one's workers are still
        // there, and the baseline is taken over 302 workers instead of 3.
        const int base = integral ? 1000 : 100;
        for (int id = base; id < base + 2; ++id)
            trabajador(id, QString::number(id * 1000), QStringLiteral("A"), QStringLiteral("N"));
        const qint64 con_tres = sentencias();
        for (int id = base + 2; id < base + 299; ++id) {
            trabajador(id, QString::number(id * 1000), QStringLiteral("A"), QStringLiteral("N"));
            // The added workers also get a salary change and a payroll line, so a lookup made once
            // per worker, in either mode, would raise the count.
            cambio_sueldo(id, QDate(2025, 3, 5), "10", "20");
            linea(id, 901, 2025, 3, "10");
        }
        EXPECT_EQ(sentencias(), con_tres);
    }
}

class RegistroAsegurados : public PruebaIvssRnet {
protected:
    void preparar() override
    {
        trabajador(1, QStringLiteral("4.567.890"), QStringLiteral("Gómez"), QStringLiteral("Luis"), "2600");
        poner(1, "direccion", QStringLiteral("Calle 1, Valencia"));
        poner(1, "nivss", QStringLiteral("IV-123"));
    }
    // Options for June 2025. The title prints `nombre_mes` and `anio` as given, while `mes` is the
    // number that must be set for the sheet to be built. The year is text, which lets
    // MesYAnioObligatorios pass values that are not numbers.
    OpcionesRegistroAsegurados junio(bool clasico = false) const
    {
        OpcionesRegistroAsegurados o;
        o.mes = 6;
        o.nombre_mes = QStringLiteral("Junio");
        o.anio = QStringLiteral("2025");
        o.clasico = clasico;
        return o;
    }
    // The listed rows: number, name, the X columns, monthly, IVSS, LRPE, egress.
    QStringList filas(const Hoja& h) const
    {
        QStringList r;
        // Runs up to and including the last row, unlike lineas_de, because this register has no
        // totals row.
        for (int fila = 9; fila <= h.filas(); ++fila) {
            QStringList campos;
            for (int col : {1, 2, 5, 6, 9, 11, 12, 13})
                campos << h.texto(col, fila);
            r << campos.join(QLatin1Char('|'));
        }
        return r;
    }
};
TAZVEL_AMBOS_TIPOS(RegistroAsegurados);

TEST_P(RegistroAsegurados, ContribucionesYColumnas)
{
    Hoja h;
    ASSERT_TRUE(construir_registro_asegurados(c(), DatosEmpresa(), h, junio(true), Qt::white));
    EXPECT_EQ(h.texto(1, 4), "REGISTRO PATRONAL DE ASEGURADOS Junio 2025");
    // The contributions are 4 % and 0.5 % of the weekly salary. Classic: 2600 × 12 / 52 = 600,
    // giving 24,00 and 3,00. The default below: 2600 / 30 × 7 = 606.67, giving 24,27 and 3,03.
    EXPECT_EQ(filas(h), QStringList{"1|Luis Gómez|X||2.600,00|24,00|3,00|"});
    ASSERT_TRUE(construir_registro_asegurados(c(), DatosEmpresa(), h, junio(), Qt::white));
    EXPECT_EQ(filas(h), QStringList{"1|Luis Gómez|X||2.600,00|24,27|3,03|"});
    EXPECT_EQ(h.texto(4, 9), "Calle 1, Valencia");
    EXPECT_EQ(h.texto(7, 9), "IV-123");
    EXPECT_EQ(h.texto(8, 9), "01/01/2020");
    EXPECT_FALSE(h.texto(10, 9).isEmpty());
    EXPECT_EQ(h.ver(2, 9).tamano, 8);
    EXPECT_TRUE(h.ver(11, 9).bloqueada);
    EXPECT_FALSE(h.ver(11, 9).negrita);
    EXPECT_EQ(h.filas(), 9);  // no totals row
}

// A worker belongs to the month if employed on at least one day of it, so the dates sit on the
// edges: hired 30 June is in and 1 July is out, gone 10 June is in and 31 May is out. A worker
// without a position is left out, but one marked "Liquidado" stays, which the salary-change
// listing would not allow.
TEST_P(RegistroAsegurados, QuienEntraYConQueSueldo)
{
    trabajador(2, QStringLiteral("2"), QStringLiteral("B"), QStringLiteral("Cambio el 15"), "2600");
    // The register shows the salary from before a change made within the month: 2000 and not the
    // stored 2600. Its contributions follow from it: 2000 × 12 / 52 × 4 % = 18,46.
    cambio_sueldo(2, QDate(2025, 6, 15), "2000", "2600");
    trabajador(3, QStringLiteral("3"), QStringLiteral("C"), QStringLiteral("Ingreso el 30"));
    poner(3, "fecha_ing", QDate(2025, 6, 30));
    trabajador(4, QStringLiteral("4"), QStringLiteral("D"), QStringLiteral("Ingreso en julio"));
    poner(4, "fecha_ing", QDate(2025, 7, 1));
    trabajador(5, QStringLiteral("5"), QStringLiteral("E"), QStringLiteral("Egreso el 10"));
    poner(5, "fecha_egr", QDate(2025, 6, 10));
    poner(5, "venezolano", QStringLiteral("E"));
    trabajador(6, QStringLiteral("6"), QStringLiteral("F"), QStringLiteral("Egreso en mayo"));
    poner(6, "fecha_egr", QDate(2025, 5, 31));
    trabajador(7, QStringLiteral("7"), QStringLiteral("G"), QStringLiteral("Egreso en julio"));
    // Gone after the month's end, so the egress column stays blank for June.
    poner(7, "fecha_egr", QDate(2025, 7, 2));
    // A missing nationality puts the X in the second column, the same one as for "E".
    poner(7, "venezolano", QString());
    trabajador(8, QStringLiteral("8"), QStringLiteral("H"), QStringLiteral("Sin cargo"));
    sin_cargo(8);
    trabajador(9, QStringLiteral("9"), QStringLiteral("I"), QStringLiteral("Liquidado"));
    poner(9, "cond_laboral", QStringLiteral("Liquidado"));
    Hoja h;
    OpcionesRegistroAsegurados o = junio(true);
    o.filtro.orden = OrdenTrabajadores::Codigo;
    ASSERT_TRUE(construir_registro_asegurados(c(), DatosEmpresa(), h, o, Qt::white));
    EXPECT_EQ(
        filas(h),
        QStringList({"1|Luis Gómez|X||2.600,00|24,00|3,00|", "2|Cambio el 15 B|X||2.000,00|18,46|2,31|",
                     "3|Ingreso el 30 C|X||1.000,00|9,23|1,15|", "4|Egreso el 10 E||X|1.000,00|9,23|1,15|10/06/2025",
                     "5|Egreso en julio G||X|1.000,00|9,23|1,15|", "6|Liquidado I|X||1.000,00|9,23|1,15|"}));
    // Numbers start again; the order by cédula.
    o.filtro.orden = OrdenTrabajadores::Cedula;
    o.filtro.id_nomina = 1;
    ASSERT_TRUE(construir_registro_asegurados(c(), DatosEmpresa(), h, o, Qt::white));
    EXPECT_EQ(h.texto(1, 9), "1");
    EXPECT_EQ(h.texto(2, 9), "Cambio el 15 B");
    EXPECT_EQ(h.texto(2, 11), "Luis Gómez");  // "4.567.890" after "3"
    // No worker here has type 2, which leaves the eight heading rows and is not an error.
    o.filtro.id_nomina = 2;
    ASSERT_TRUE(construir_registro_asegurados(c(), DatosEmpresa(), h, o, Qt::white));
    EXPECT_EQ(h.filas(), 8);
}

TEST_P(RegistroAsegurados, MesYAnioObligatorios)
{
    Hoja h;
    // A good sheet is built first so that each refusal below can be seen to leave it alone: the
    // month and year are checked before the sheet is touched.
    ASSERT_TRUE(construir_registro_asegurados(c(), DatosEmpresa(), h, junio(), Qt::white));
    struct Caso {
        int mes;
        const char* anio;
        const char* mensaje;
    } casos[] = {
        {0, "2025", "Debe especificar un mes"},
        {6, "", "Debe especificar un año"},
        {6, "2025'; drop table trabajador; --", "Debe especificar un año"},
        {6, "20.5", "Debe especificar un año"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.anio);
        OpcionesRegistroAsegurados o = junio();
        o.mes = k.mes;
        o.anio = QString::fromUtf8(k.anio);
        EXPECT_EQ(rechazo_de(construir_registro_asegurados(c(), DatosEmpresa(), h, o, Qt::white)), k.mensaje);
        // The sheet stays as it was.
        EXPECT_EQ(h.filas(), 9);
        EXPECT_EQ(h.texto(1, 4), "REGISTRO PATRONAL DE ASEGURADOS Junio 2025");
    }
}

TEST_P(RegistroAsegurados, LasSentenciasNoCrecenConLosTrabajadores)
{
    auto sentencias = [this] {
        Hoja h;
        const qint64 antes = c().sentencias();
        EXPECT_TRUE(construir_registro_asegurados(c(), DatosEmpresa(), h, junio(), Qt::white));
        return c().sentencias() - antes;
    };
    trabajador(2, QStringLiteral("2"), QStringLiteral("B"), QStringLiteral("N"));
    trabajador(3, QStringLiteral("3"), QStringLiteral("C"), QStringLiteral("N"));
    const qint64 con_tres = sentencias();
    for (int id = 100; id < 397; ++id) {
        trabajador(id, QString::number(id), QStringLiteral("A"), QStringLiteral("N"));
        // Gives each added worker a change within June, the case in which the salary has to come
        // from the change history.
        cambio_sueldo(id, QDate(2025, 6, 5), "10", "20");
    }
    EXPECT_EQ(sentencias(), con_tres);
}
