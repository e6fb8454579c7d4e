// The overtime book: its lines, hours by payroll date, notes, rates and
// amounts, the month and year, and the statements it sends.
#include <gtest/gtest.h>

#include "apoyo_ivss_rnet.h"
#include "bd/conexion.h"
#include "common/empresa.h"
#include "hoja/hoja.h"
#include "statutory/libro_horas_extras.h"
#include "support/resultados.h"

// Covers a book with one line per worker and moment worked, whose hours are gathered by payroll
// date instead. The tests add entries through `entrada`, build February 2024 and compare whole
// lines, so a wrong hour, rate or amount shows in its place.
class LibroHorasExtras : public PruebaIvssRnet {
protected:
    void preparar() override
    {
        // Salaries picked for round rates: 3600 / 30 = 120 a day and 15 an hour, 2400 / 30 = 80 a
        // day and 10 an hour, with days of 8 hours.
        trabajador(1, QStringLiteral("V-12345678"), QStringLiteral("Pérez"), QStringLiteral("Ana"), "3600");
        trabajador(2, QStringLiteral("9876543"), QStringLiteral("Gil"), QStringLiteral("Juan"), "2400");
    }
    // An entry; `fecha_hora` as stored text (a date, or a date and time).
    void entrada(int id, const char* fecha_hora, int turno, const QDate& nomina, const char* horas,
                 const QString& nota = QString())
    {
        sql(QStringLiteral("insert into trab_the (id_trabajador,fecha_hora,turno,fecha_nomina,total_hora,nota) "
                           "values (?,?,?,?,?,?)"),
            {id, QString::fromLatin1(fecha_hora), turno, nomina, *Decimal::de_sql(QString::fromLatin1(horas)),
             nota.isNull() ? QStringLiteral("") : nota});
    }
    static OpcionesLibroHE febrero() { return {2, QStringLiteral("Febrero"), QStringLiteral("2024")}; }
    // Each line: date, cédula, name, the number cells 4 to 6 and 8 to 10,
    // notes.
    static QStringList lineas(const Hoja& h)
    {
        QStringList r;
        for (int fila = filas_encabezado_libro_he + 1; fila <= h.filas(); ++fila) {
            QStringList campos{h.texto(1, fila), h.texto(2, fila), h.texto(3, fila)};
            for (int col : {4, 5, 6, 8, 9, 10})
                campos << h.decimal(col, fila).value_or(Decimal(-1)).texto_sql();
            // The brackets make blanks at either end visible: joined notes start with a space, as
            // in "[ Inventario Cierre]".
            campos << QLatin1Char('[') + h.texto(7, fila) + QLatin1Char(']');
            r << campos.join(QLatin1Char('|'));
        }
        return r;
    }
};
TAZVEL_AMBOS_TIPOS(LibroHorasExtras);

// The work date decides which lines exist, and the payroll date decides which hours each line
// carries. The entries are set so that the two differ for worker 2.
TEST_P(LibroHorasExtras, TasasHorasPorFechaDeNominaYNotas)
{
    entrada(1, "2024-02-05", 0, QDate(2024, 2, 5), "3", QStringLiteral("Inventario"));
    entrada(1, "2024-02-05", 1, QDate(2024, 2, 5), "2", QStringLiteral("Cierre"));
    // Worked on the 7th, paid with the 8th: counts on the line of the 8th.
    entrada(2, "2024-02-07", 0, QDate(2024, 2, 8), "1.5");
    entrada(2, "2024-02-08", 1, QDate(2024, 2, 8), "1", QStringLiteral("  "));
    // Other months stay out; an entry on the month's last day is in.
    entrada(2, "2024-01-31", 0, QDate(2024, 1, 31), "7");
    entrada(2, "2024-02-29", 0, QDate(2024, 2, 29), "2");
    // Worked in March, so it gets no line in February, but it is paid with the 29th and its 4
    // hours join the 2 of that day: 6 × 15 = 90.
    entrada(2, "2024-03-01", 0, QDate(2024, 2, 29), "4");
    Hoja h;
    ASSERT_TRUE(construir_libro_horas_extras(c(), DatosEmpresa(), h, febrero(), Qt::white));
    EXPECT_EQ(h.texto(1, 4), "Libro de Horas Extras Periodo Febrero / 2024");
    EXPECT_EQ(h.texto(3, 7), "Nombre del Trabajador");
    EXPECT_EQ(h.texto(11, 9), "(Art 207 y 210 LOT)");
    // First line: 3 × 22.5 + 2 × 29.25 = 67.5 + 58.5 = 126. The line of the 7th shows no hours
    // because no payroll has that date; they are on the 8th: 1.5 × 15 + 1 × 19.5 = 42. A note of
    // blanks leaves nothing behind.
    EXPECT_EQ(lineas(h), QStringList({
                             "05/02/2024|V-12345678|Ana Pérez|120|3|2|22.5|29.25|126|[ Inventario Cierre]",
                             "07/02/2024|9876543|Juan Gil|80|0|0|15|19.5|0|[]",
                             "08/02/2024|9876543|Juan Gil|80|1.5|1|15|19.5|42|[]",
                             "29/02/2024|9876543|Juan Gil|80|6|0|15|19.5|90|[]",
                         }));
    EXPECT_TRUE(h.ver(10, 10).bloqueada);
    EXPECT_EQ(h.ver(10, 10).tipo, TipoCelda::Numero);
    EXPECT_TRUE(h.texto(11, 10).isEmpty());
}

// Entries at two times of one day give two lines, and each carries the hours, notes and amount of
// the whole day, so the 126 appears twice. Adding up the column would count that day double.
TEST_P(LibroHorasExtras, DosHorasDelMismoDiaSonDosLineas)
{
    if (es_servidor())
        GTEST_SKIP() << "trab_the.fecha_hora keeps only the day on the server";
    entrada(1, "2024-02-05 08:00:00", 0, QDate(2024, 2, 5), "3", QStringLiteral("A"));
    entrada(1, "2024-02-05 19:00:00", 1, QDate(2024, 2, 5), "2", QStringLiteral("B"));
    Hoja h;
    ASSERT_TRUE(construir_libro_horas_extras(c(), DatosEmpresa(), h, febrero(), Qt::white));
    const QString linea = QStringLiteral("05/02/2024|V-12345678|Ana Pérez|120|3|2|22.5|29.25|126|[ A B]");
    EXPECT_EQ(lineas(h), QStringList({linea, linea}));
}

TEST_P(LibroHorasExtras, MesYAnio)
{
    entrada(1, "2024-02-05", 0, QDate(2024, 2, 5), "3");
    Hoja h;
    // "(Seleccione)" finds nothing, and is no error.
    ASSERT_TRUE(construir_libro_horas_extras(c(), DatosEmpresa(), h,
                                             {0, QStringLiteral("(Seleccione)"), QStringLiteral("2024")}, Qt::white));
    EXPECT_EQ(h.filas(), filas_encabezado_libro_he);
    ASSERT_TRUE(construir_libro_horas_extras(c(), DatosEmpresa(), h, febrero(), Qt::white));
    ASSERT_EQ(h.filas(), 10);
    // "0" is a number but no year, so it is refused with the same message as text. The check comes
    // before the sheet is cleared, which is why the ten rows and the February title survive.
    for (const char* anio : {"", "20x4", "2024' or '1'='1", "0"}) {
        SCOPED_TRACE(anio);
        OpcionesLibroHE o = febrero();
        o.anio = QString::fromLatin1(anio);
        EXPECT_EQ(rechazo_de(construir_libro_horas_extras(c(), DatosEmpresa(), h, o, Qt::white)),
                  "Debe especificar un año");
        EXPECT_EQ(h.filas(), 10);
        EXPECT_EQ(h.texto(1, 4), "Libro de Horas Extras Periodo Febrero / 2024");
    }
}

TEST_P(LibroHorasExtras, LasSentenciasNoCrecenConLosTrabajadores)
{
    auto sentencias = [this] {
        Hoja h;
        const qint64 antes = c().sentencias();
        EXPECT_TRUE(construir_libro_horas_extras(c(), DatosEmpresa(), h, febrero(), Qt::white));
        return c().sentencias() - antes;
    };
    trabajador(3, QStringLiteral("3"), QStringLiteral("C"), QStringLiteral("N"));
    for (int id : {1, 2, 3})
        entrada(id, "2024-02-05", 0, QDate(2024, 2, 5), "1", QStringLiteral("x"));
    const qint64 con_tres = sentencias();
    for (int id = 100; id < 397; ++id) {
        trabajador(id, QString::number(id), QStringLiteral("A"), QStringLiteral("N"));
        entrada(id, "2024-02-05", 0, QDate(2024, 2, 5), "1", QStringLiteral("x"));
        // A second day for each added worker, so that both the workers and the dates per worker
        // grow: 3 lines before, 597 after.
        entrada(id, "2024-02-06", 1, QDate(2024, 2, 6), "2");
    }
    EXPECT_EQ(sentencias(), con_tres);
}
