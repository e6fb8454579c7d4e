// The labour-ministry roster and the pension-fund file: who is listed, the
// sheet, the lines and the file names.
#include <gtest/gtest.h>

#include "apoyo_inces.h"
#include "bd/conexion.h"
#include "common/empresa.h"
#include "hoja/hoja.h"
#include "statutory/fondo_jubilacion.h"
#include "statutory/mintra.h"
#include "support/resultados.h"

// Common ground for the two personnel reports: it gives them `persona`, which writes a worker with
// each column they depend on, and lets each fixture choose its own people.
class PruebaPersonal : public PruebaInces {
protected:
    // Deliberately empty, so nothing a base class would prepare is inserted. The ids 1 to 5 are
    // then free for the fixtures derived from this one.
    void preparar() override {}
    // The columns that may be null come in as QVariant, and callers pass a null of the right type
    // for them. The bound values follow the column list, where the cédula comes before the names,
    // and not the order of these parameters. `sueldo` must be a valid number.
    void persona(int id, const QString& nombre, const QString& apellido, const QString& venezolano,
                 const QString& cedula, const QString& sexo, const QVariant& nacimiento, const QVariant& cargo,
                 int empleado, const QDate& ingreso, const QVariant& egreso, const char* sueldo,
                 const QString& condicion = QStringLiteral("Activo"), int tipo = 1)
    {
        sql(QStringLiteral("insert into trabajador (id_trabajador, cedula, nombre, apellido, venezolano, sexo, "
                           "fecha_nac, tipocargo, empleado, fecha_ing, fecha_egr, sueldo, cond_laboral, "
                           "tipotrabajador, vendedor, instalador, cobrador, zurdo, nfaov, directivo) values "
                           "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,0,0,0,0,0,0)"),
            {id, cedula, nombre, apellido, venezolano, sexo, nacimiento, cargo, empleado, ingreso, egreso,
             *Decimal::de_sql(QString::fromLatin1(sueldo)), condicion, tipo});
    }
};

// The roster lists those who entered or left within a range of dates. The five people stand for:
// left on its last day, entered on its first day, left in the middle, neither, and entered but
// without a position.
class Mintra : public PruebaPersonal {
protected:
    void preparar() override
    {
        sql("insert into trab_cargos (id_cargo, descripcion) values (77,'SECRETARIA')");
        // Entered in May, so her departure on 30 June is what puts her in the June roster: the end
        // of the range is inclusive. The second name and surname fill their own columns.
        persona(1, "Carmen Elena", "Rodríguez Páez", "V", "7.654.321", "Femenino", QDate(1985, 8, 15), 77, 0,
                QDate(2025, 5, 2), QDate(2025, 6, 30), "1800.5", "Egresado");
        // Entered on 1 June, the first day of the range, which is inclusive too. The value -1 for
        // `empleado` becomes worker type 1 in the file, and 0 becomes 2.
        persona(2, "Luis", "Pérez", "v", "8.000.001", "Masculino", QVariant(QMetaType(QMetaType::QDate)), 1, -1,
                QDate(2025, 6, 1), QVariant(QMetaType(QMetaType::QDate)), "1500", "Vacaciones");
        persona(3, "Ana", "Gil", "E", "8.000.002", "Femenino", QDate(1990, 1, 2), 1, 0, QDate(2020, 1, 1),
                QDate(2025, 6, 15), "0");
        // Employed during the whole range, but with no entry or departure in it, so he is not
        // listed.
        persona(4, "Fuera", "Rango", "V", "8.000.003", "Masculino", QDate(1990, 1, 2), 1, 0, QDate(2020, 1, 1),
                QVariant(QMetaType(QMetaType::QDate)), "900");
        // No position: not listed.
        persona(5, "Sin", "Cargo", "V", "8.000.004", "Masculino", QDate(1990, 1, 2),
                QVariant(QMetaType(QMetaType::Int)), 0, QDate(2025, 6, 3), QVariant(QMetaType(QMetaType::QDate)),
                "900");
    }
};
TAZVEL_AMBOS_TIPOS(Mintra);

TEST_P(Mintra, HojaLineasYNombre)
{
    Hoja h;
    const QDate desde(2025, 6, 1);
    const QDate hasta(2025, 6, 30);
    ASSERT_EQ(mensaje_de(construir_mintra(c(), DatosEmpresa(), h, desde, hasta, Qt::white)), "");
    EXPECT_EQ(h.texto(1, 4).trimmed(), "Reporte Mintra período 01/06/2025 Al 30/06/2025");
    // Six heading rows, three workers and the totals row.
    ASSERT_EQ(h.filas(), 6 + 3 + 1);
    EXPECT_EQ(linea_mintra(h, 6),
              "1ER_NOMBRE;2DO_NOMBRE;1ER_APELLIDO;2DO_APELLIDO;NACIONALIDAD;CÉDULA;SEXO;"
              "FECHA_NACIMIENTO;CARGO;TIPO_TRABAJADOR;FECHA_INGRESO;ESTADO_EMPLEADO;SALARIO");
    // Entered and left in the range: once.
    EXPECT_EQ(linea_mintra(h, 7), "Carmen;Elena;Rodríguez;Páez;1;7654321;2;15081985;SECRETARIA;2;02052025;2;180050");
    // A lower-case "v" is Venezuelan (as every file reads it); no birth
    // date, any condition, still employed.
    EXPECT_EQ(linea_mintra(h, 8), "Luis;;Pérez;;1;8000001;1;;Contador;1;01062025;1;150000");
    // Left in the range; a salary of 0.
    EXPECT_EQ(linea_mintra(h, 9), "Ana;;Gil;;2;8000002;2;02011990;Contador;2;01012020;2;00");
    EXPECT_EQ(h.texto(1, 10), "Total trabajadores (3)");
    EXPECT_TRUE(h.ver(1, 10).negrita);
    EXPECT_EQ(h.ver(5, 7).alineacion_h, AlineacionH::Centro);
    EXPECT_TRUE(h.ver(13, 9).bloqueada);
    EXPECT_EQ(archivo_mintra(desde, hasta), "NominaMintra010625al300625.txt");

    // Nobody in the range: the titles and the totals row.
    ASSERT_EQ(mensaje_de(construir_mintra(c(), DatosEmpresa(), h, QDate(2024, 1, 1), QDate(2024, 1, 31), Qt::white)),
              "");
    EXPECT_EQ(h.filas(), 7);
    EXPECT_EQ(h.texto(1, 7), "Total trabajadores (0)");
}

// A listed worker without a name stops the whole roster with a message that gives the id. By then
// the headings have been written, so the sheet is left with its six heading rows and no workers.
TEST_P(Mintra, SinNombreSeDetiene)
{
    sql("update trabajador set nombre=null where id_trabajador=2");
    Hoja h;
    EXPECT_EQ(rechazo_de(construir_mintra(c(), DatosEmpresa(), h, QDate(2025, 6, 1), QDate(2025, 6, 30), Qt::white)),
              "El trabajador 2 no tiene nombre");
    EXPECT_EQ(h.filas(), 6);
}

TEST_P(Mintra, LasSentenciasNoCrecenConLosTrabajadores)
{
    auto sentencias = [this] {
        Hoja h;
        const qint64 antes = c().sentencias();
        EXPECT_EQ(
            mensaje_de(construir_mintra(c(), DatosEmpresa(), h, QDate(2025, 6, 1), QDate(2025, 6, 30), Qt::white)), "");
        return c().sentencias() - antes;
    };
    const qint64 pocos = sentencias();
    // The entry date of 10 June puts the 300 added workers in the roster, so the second count is
    // for a sheet that really is longer.
    for (int id = 100; id < 400; ++id)
        persona(id, "N", "A", "V", QString::number(id), "Femenino", QDate(1990, 1, 2), 1, 0, QDate(2025, 6, 10),
                QVariant(QMetaType(QMetaType::QDate)), "100");
    EXPECT_EQ(sentencias(), pocos);
}

// Three people who differ in worker type, condition and length of cédula, so that filter, listing
// rule and order can each be told apart in the rows.
class FondoJubilacion : public PruebaPersonal {
protected:
    void preparar() override
    {
        persona(1, "Rosa", "Mora", "V", "10111222", "Femenino", QDate(1980, 1, 1), 1, 0, QDate(2015, 3, 1),
                QVariant(QMetaType(QMetaType::QDate)), "3000");
        persona(2, "Beto", "Alba", "V", "8000000", "Masculino", QDate(1980, 1, 1), 1, 0, QDate(2016, 3, 1),
                QVariant(QMetaType(QMetaType::QDate)), "1500", "Activo", 2);
        persona(3, "Vera", "Zea", "V", "15000000", "Femenino", QDate(1980, 1, 1), 1, 0, QDate(2017, 3, 1),
                QVariant(QMetaType(QMetaType::QDate)), "1000", "Vacaciones");
    }
    // The percentage is text, as a user would type it, so the tests can also pass one that is not
    // a number. By default there is no filter by type and the order is by cédula.
    OpcionesFdj opciones(const char* porcentaje = "2") const
    {
        OpcionesFdj o;
        o.fecha = QDate(2025, 3, 31);
        o.porcentaje = QString::fromLatin1(porcentaje);
        return o;
    }
};
TAZVEL_AMBOS_TIPOS(FondoJubilacion);

TEST_P(FondoJubilacion, HojaLineasYOrden)
{
    Hoja h;
    ASSERT_EQ(mensaje_de(construir_fdj(c(), DatosEmpresa(), h, opciones(), Qt::white)), "");
    EXPECT_EQ(h.texto(1, 4).trimmed(), "Fondo de Jubilación y Pensión de Fecha 31/03/2025");
    EXPECT_EQ(h.texto(5, 6), "Fondo Trab.");
    EXPECT_TRUE(h.ver(1, 6).negrita);
    // "Cédula" descending on the stored text; the worker on vacation is not listed.
    ASSERT_EQ(h.filas(), 6 + 2 + 1);
    EXPECT_EQ(h.texto(1, 7), "8000000");
    EXPECT_EQ(h.texto(3, 7), "01/03/2016");
    // The file line takes the date and the organisation's code as arguments, since the sheet does
    // not hold the code. Both contributions use the same percentage: 3000 × 2 % = 60,00.
    EXPECT_EQ(linea_fdj(h, 8, QDate(2025, 3, 31), QStringLiteral("FJP-9")),
              "10111222|31/03/2025|Rosa Mora|FJP-9|3.000,00|60,00|60,00");
    EXPECT_EQ(h.texto(4, 9), "Totales:");
    // The range starts at the heading row 6, whose text adds nothing to the sum: 30 + 60 = 90. It
    // also means the formula stays above its own row when no worker is listed, as in F6:F6 with
    // the totals in row 7.
    EXPECT_EQ(h.ver(5, 9).formula(), "SUM(E6:E8)");
    EXPECT_EQ(h.decimal(6, 9, 2), 90_d);
    EXPECT_EQ(archivo_fdj(QDate(2025, 3, 31)), "31032025.txt");

    // With the percentage 3 a salary of 1500 gives 45; a worker type; by name.
    OpcionesFdj o = opciones("3");
    o.id_tipo = 2;
    ASSERT_EQ(mensaje_de(construir_fdj(c(), DatosEmpresa(), h, o, Qt::white)), "");
    ASSERT_EQ(h.filas(), 8);
    EXPECT_EQ(h.decimal(5, 7, 2), 45_d);
    EXPECT_EQ(h.decimal(6, 7, 2), 45_d);
    // 0 lifts the filter by worker type, so both active workers are back.
    o.id_tipo = 0;
    o.orden = OpcionesFdj::Orden::Nombre;
    ASSERT_EQ(mensaje_de(construir_fdj(c(), DatosEmpresa(), h, o, Qt::white)), "");
    EXPECT_EQ(h.texto(2, 7), "Beto Alba");

    // Nobody listed: the totals cover row 6 alone.
    o.id_tipo = 9;
    ASSERT_EQ(mensaje_de(construir_fdj(c(), DatosEmpresa(), h, o, Qt::white)), "");
    ASSERT_EQ(h.filas(), 7);
    EXPECT_EQ(h.ver(6, 7).formula(), "SUM(F6:F6)");

    // A percentage that is no number.
    EXPECT_EQ(rechazo_de(construir_fdj(c(), DatosEmpresa(), h, opciones("dos"), Qt::white)),
              "El porcentaje debe ser númerico");
    // The previous sheet is gone here: the headings are written before the percentage is read, so
    // a refusal leaves just those six rows.
    EXPECT_EQ(h.filas(), 6);
}

// Each refused case also breaks the rules that come after the one it is about, so the message
// proves the order: code, date, sheet with workers, percentage.
TEST_P(FondoJubilacion, ComprobacionesEnSuOrden)
{
    Hoja h;
    ASSERT_EQ(mensaje_de(construir_fdj(c(), DatosEmpresa(), h, opciones(), Qt::white)), "");
    Hoja vacia;
    // A sheet with headings but no workers, which falta_fdj must treat as not yet listed.
    preparar_hoja_fdj(c(), DatosEmpresa(), vacia, QString(), Qt::white);
    const QDate fecha(2025, 3, 31);
    struct Caso {
        QString codigo;
        QDate fecha;
        const Hoja* hoja;
        QString porcentaje;
        std::optional<QString> falta;
    } casos[] = {
        {"  ", QDate(), &vacia, "x", "Especifique el código del organismo"},
        {"A", QDate(), &vacia, "x", "Seleccione una fecha para generar el TXT"},
        {"A", fecha, &vacia, "x", "Visualize y luego genere el archivo"},
        {"A", fecha, &h, "x", "El porcentaje debe ser númerico"},
        {" A ", fecha, &h, "2,5", std::nullopt},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.codigo.toStdString());
        EXPECT_EQ(falta_fdj(k.codigo, k.fecha, *k.hoja, k.porcentaje), k.falta);
    }
    EXPECT_EQ(linea_fdj(h, 7, fecha, QStringLiteral(" A ")), "8000000|31/03/2025|Beto Alba| A |1.500,00|30,00|30,00");
}

TEST_P(FondoJubilacion, LasSentenciasNoCrecenConLosTrabajadores)
{
    auto sentencias = [this] {
        Hoja h;
        const qint64 antes = c().sentencias();
        EXPECT_EQ(mensaje_de(construir_fdj(c(), DatosEmpresa(), h, opciones(), Qt::white)), "");
        return c().sentencias() - antes;
    };
    const qint64 pocos = sentencias();
    for (int id = 100; id < 400; ++id)
        persona(id, "N", "A", "V", QString::number(id), "Femenino", QDate(1990, 1, 2), 1, 0, QDate(2025, 6, 10),
                QVariant(QMetaType(QMetaType::QDate)), "100");
    EXPECT_EQ(sentencias(), pocos);
}
