// The RNET listings on their editable sheets, their lines and the storing
// of the sheet's cells in the worker records.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "apoyo_ivss_rnet.h"
#include "bd/conexion.h"
#include "common/empresa.h"
#include "hoja/hoja.h"
#include "statutory/archivo_legal.h"
#include "statutory/rnet.h"
#include "support/resultados.h"

namespace {

// Renders the sheet through the real file writer and returns the bytes, so a test can compare
// encoding and line ends too. Row 6 holds the titles and the workers start at row 7. A failed
// write returns "(no escrito)", which shows up in the comparison instead of passing for an empty
// file.
QByteArray archivo(const Hoja& h, QString (*linea)(const Hoja&, int))
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(archivo_rnet());
    if (!escribir_archivo_legal(ruta, h, 6, [&](int f) { return linea(h, f); }))
        return "(no escrito)";
    // The bytes are read before `dir` goes out of scope, which deletes the folder and the file in
    // it.
    return PruebaIvssRnet::bytes_de(ruta);
}

}  // namespace

class Rnet : public PruebaIvssRnet {
protected:
    // Worker 1 is in every test of the fixture. His cédula is stored with dots, and the listing is
    // expected to give it as 84512003.
    void preparar() override
    {
        trabajador(1, QStringLiteral("84.512.003"), QStringLiteral("Pérez"), QStringLiteral("Ana"));
        poner(1, "venezolano", QStringLiteral("E"));
        // The two arrays pair up by position. S stands only at Enfermedad and Discapacidadvisual,
        // so a flag read from a neighbouring column would change the expected line.
        const char* const columnas[] = {"Enfermedad",        "Indigena",     "Discapauditiva", "Discapacidadvisual",
                                        "Discapintelectual", "Discapmental", "Discapmusculo",  "Accidente"};
        const char* const valores[] = {"S", "N", "N", "S", "N", "N", "N", "N"};
        for (size_t i = 0; i < std::size(columnas); ++i)
            poner(1, columnas[i], QString::fromLatin1(valores[i]));
        poner(1, "Discapotra", QStringLiteral("Amputación"));
    }
    // The cut-off, the date in the title and the averaging range are all different: the title
    // shows 03/06/2025, workers and salary are taken at 31/05/2025, and February to April serves
    // only the integral average.
    OpcionesRnet mayo() const
    {
        OpcionesRnet o;
        o.corte = QDate(2025, 5, 31);
        o.hoy = QDate(2025, 6, 3);
        o.desde = QDate(2025, 2, 1);
        o.hasta = QDate(2025, 4, 30);
        return o;
    }
    // The supervisor of the variable data.
    void supervisor(int id = 2, const char* cedula = "12.300.400")
    {
        // Position 77 is inserted once, with worker 2, and shared by the others. A supervisor with
        // another id therefore needs supervisor() to have run first.
        if (id == 2)
            sql("insert into trab_cargos (id_cargo, descripcion) values (77,'SUPERVISOR DE MANTENIMIENTO INDUSTRIAL')");
        trabajador(id, QString::fromLatin1(cedula), QStringLiteral("Rojas"), QStringLiteral("Pedro"), "3250.5");
        poner(id, "fecha_ing", QDate(2021, 9, 1));
        poner(id, "tipocargo", 77);
        poner(id, "ttrabajador", 1);
        poner(id, "tipocontrato", QStringLiteral("TD"));
        poner(id, "ocupacion", QStringLiteral("7233"));
        poner(id, "subproceso", 2);
        poner(id, "jornada", QStringLiteral("N"));
        // Membership is stored as -1 for yes and 0 for no, while the sheet shows S or N.
        poner(id, "sindicato", -1);
        poner(id, "laboradiadomingo", QStringLiteral("S"));
        poner(id, "promediohoraslaboradas", QStringLiteral("40"));
        poner(id, "promediohorasextras", QStringLiteral("12"));
        // A single digit on purpose: the listing has to pad it to "08", as it does the family load
        // below.
        poner(id, "promediohorasnocturnas", QStringLiteral("8"));
        poner(id, "cargafamiliar", QStringLiteral("3"));
        poner(id, "hijoguarderia", 1);
        poner(id, "montoguarderia", 150);
    }
    // Finds a worker's row by the id kept in the last column, which the listings hide. The last
    // row is left out of the search because it holds the total. Returns 0 when the worker is not
    // listed, never a valid data row.
    int fila_de(const Hoja& h, int id) const
    {
        for (int fila = 7; fila < h.filas(); ++fila)
            if (h.valor(h.columnas(), fila).toInt() == id)
                return fila;
        return 0;
    }
};
TAZVEL_AMBOS_TIPOS(Rnet);

TEST_P(Rnet, DatosFijosLineasYArchivo)
{
    Hoja h;
    ASSERT_TRUE(construir_rnet_fijos(c(), DatosEmpresa(), h, mayo(), Qt::white));
    EXPECT_EQ(h.texto(1, 4), "Registro Nacional de Entidades de Trabajo al 03/06/2025");
    // Eight rows: six of headings and titles, worker 1 at row 7 and the total at row 8.
    ASSERT_EQ(h.filas(), 8);
    // Nationality and cédula, then the flags in the order of the columns. Discapotra comes before
    // Accidente, so "Amputación" stands next to last.
    EXPECT_EQ(linea_rnet_fijos(h, 7), "E;84512003;S;N;N;S;N;N;N;Amputación;N");
    // The name has no column of its own; it goes as a note on the cédula cell.
    EXPECT_EQ(h.ver(2, 7).nota(), "Pérez Ana");
    EXPECT_EQ(h.ver(3, 7).tipo, TipoCelda::Lista);
    EXPECT_EQ(h.ver(3, 7).opciones(), QStringList({"S", "N"}));
    EXPECT_FALSE(h.ver(10, 7).bloqueada);
    // Column 12 holds the worker's id, which ties each row to its record when the sheet is stored.
    EXPECT_FALSE(h.columna_visible(12));
    EXPECT_EQ(h.texto(1, 8), "Total Trabajadores (1)");
    // The file is Latin-1 with CRLF line ends, and leaves out the total row. The literal is cut
    // after \xE9 because the "d" that follows is also a hexadecimal digit and would be taken into
    // the escape.
    EXPECT_EQ(archivo(h, linea_rnet_fijos),
              QByteArray("Nacionalidad;C\xE9"
                         "dula;Enfermedad;Ind\xED"
                         "gena;Discapauditiva;Discapacidadvisual;"
                         "DiscapaIntelectual;Discapmental;Discapmusculo;Discapotra;Accidente\r\n"
                         "E;84512003;S;N;N;S;N;N;N;Amputaci\xF3n;N\r\n"));
}

// Of six workers only 1 and 4 are listed. Left out are the cédula that reads as 100, the empty
// one, the hire one day after the cut-off and the worker on "Reposo".
TEST_P(Rnet, DatosFijosQuienEntra)
{
    trabajador(2, QStringLiteral("1.00"), QStringLiteral("B"), QStringLiteral("Cien"));
    trabajador(3, QStringLiteral(""), QStringLiteral("C"), QStringLiteral("Sin cedula"));
    // Every separator is dropped, the comma too, so "4.000,4" becomes 40004. Hired on the cut-off
    // day itself, he still enters.
    trabajador(4, QStringLiteral("4.000,4"), QStringLiteral("D"), QStringLiteral("Ingreso al corte"));
    poner(4, "fecha_ing", QDate(2025, 5, 31));
    poner(4, "Enfermedad", QStringLiteral("X"));  // outside the list: shown as it stands
    trabajador(5, QStringLiteral("5.000"), QStringLiteral("E"), QStringLiteral("Ingreso despues"));
    poner(5, "fecha_ing", QDate(2025, 6, 1));
    trabajador(6, QStringLiteral("6.000"), QStringLiteral("F"), QStringLiteral("Reposo"));
    poner(6, "cond_laboral", QStringLiteral("Reposo"));
    Hoja h;
    OpcionesRnet o = mayo();
    // Ordered by cédula, 40004 comes before 84512003, which fixes worker 4 at row 7 and worker 1
    // at row 8.
    o.filtro.orden = OrdenTrabajadores::Cedula;
    ASSERT_TRUE(construir_rnet_fijos(c(), DatosEmpresa(), h, o, Qt::white));
    ASSERT_EQ(h.filas(), 9);
    EXPECT_EQ(linea_rnet_fijos(h, 7), "V;40004;X;N;N;N;N;N;N;;N");
    EXPECT_EQ(h.valor(12, 8).toInt(), 1);
    EXPECT_EQ(h.texto(1, 9), "Total Trabajadores (2)");

    // No worker: the title line alone.
    o.filtro.id_nomina = 2;
    // The same sheet is filled again, so the rows of the earlier listing must be gone: the total
    // moves up to row 7.
    ASSERT_TRUE(construir_rnet_fijos(c(), DatosEmpresa(), h, o, Qt::white));
    EXPECT_EQ(h.texto(1, 7), "Total Trabajadores (0)");
    EXPECT_TRUE(archivo(h, linea_rnet_fijos).endsWith("Discapotra;Accidente\r\n"));
    // Storing a sheet without workers succeeds; the total row is not taken for one.
    EXPECT_TRUE(guardar_rnet(c(), h, DatosRnet::Fijos));
}

TEST_P(Rnet, DatosFijosSeGuardanComoSeEscribieron)
{
    trabajador(2, QStringLiteral("2.000"), QStringLiteral("B"), QStringLiteral("Otro"));
    Hoja h;
    ASSERT_TRUE(construir_rnet_fijos(c(), DatosEmpresa(), h, mayo(), Qt::white));
    // The rows are looked up because this test sets no order for the listing.
    const int f1 = fila_de(h, 1);
    const int f2 = fila_de(h, 2);
    h.celda(4, f1).valor(QStringLiteral("S"));
    // The quotes check that the text reaches the database unharmed by the SQL around it.
    h.celda(10, f2).texto(QStringLiteral("Lesión 'leve'"));
    h.celda(1, f2).texto(QStringLiteral("E"));  // the nationality is never stored
    ASSERT_TRUE(guardar_rnet(c(), h, DatosRnet::Fijos));
    EXPECT_EQ(uno("select Indigena from trabajador where id_trabajador=1"), "S");
    EXPECT_EQ(uno("select Discapotra from trabajador where id_trabajador=2"), "Lesión 'leve'");
    EXPECT_EQ(uno("select venezolano from trabajador where id_trabajador=2"), "V");
    // Worker 1 had only Indigena edited; his other cells are expected to keep their values after
    // the save.
    EXPECT_EQ(uno("select Discapotra from trabajador where id_trabajador=1"), "Amputación");
    EXPECT_EQ(uno("select nombre from trabajador where id_trabajador=2"), "Otro");

    // A text longer than its column stops at that row.
    h.celda(10, f1).texto(QString(26, QLatin1Char('a')));
    // 26 characters are one more than the column holds. The refusal names the sheet row, the
    // cédula without dots and the column, and nothing is cut to fit.
    EXPECT_EQ(
        rechazo_de(guardar_rnet(c(), h, DatosRnet::Fijos)),
        QStringLiteral("No se guardó la fila %1 (cédula 84512003): \"Discapotra\" admite hasta 25 caracteres").arg(f1));
}

TEST_P(Rnet, DatosVariablesLineaYArchivo)
{
    supervisor();
    Hoja h;
    ASSERT_TRUE(construir_rnet_variables(c(), DatosEmpresa(), h, mayo(), Qt::white));
    const int f = fila_de(h, 2);
    ASSERT_GT(f, 0);
    // The position is cut to 25 characters, "SUPERVISOR DE MANTENIMIEN". The stored 3250.5 shows
    // as 3.250,50, 8 night hours as 08, a load of 3 as 03 and union membership -1 as S. The empty
    // field is Especializacion, which supervisor() does not fill.
    EXPECT_EQ(linea_rnet_variables(h, f),
              "12300400;1;TD;2021-09-01;SUPERVISOR DE MANTENIMIEN;7233;;2;3.250,50;N;S;S;40;12;08;03;N;1;150,00;N");
    EXPECT_EQ(h.ver(1, f).nota(), "Rojas Pedro");
    EXPECT_EQ(h.ver(10, f).opciones(), QStringList({"D", "N", "M", "C", "R"}));
    // Twenty columns go to the file; column 21 carries the worker's id and stays hidden.
    EXPECT_FALSE(h.columna_visible(21));
    for (int col = 1; col <= 20; ++col)
        EXPECT_TRUE(h.columna_visible(col)) << col;
    const QByteArray contenido = archivo(h, linea_rnet_variables);
    EXPECT_TRUE(contenido.startsWith(
        "C\xE9"
        "dula;Tipo Trabajador;Tipo Contrato;Fecha Ingreso;Cargo;Ocupacion;Especializacion;Subproceso;"
        "Salario;Jornada;Esta Sindicalizado?;Labora dia Domingo?;Promedio horas laboradas mes;"
        "Promedio horas extras mes;Promedio horas nocturnas mes;Carga familiar;Posee familiar con discapacidad?;"
        "Hijos beneficio guarderia;Monto beneficio guarderia;Es Una Mujer Embarazada?\r\n"))
        << contenido.toStdString();

    // Stored back: the hours and the family load as two digits, the rest as shown.
    ASSERT_TRUE(guardar_rnet(c(), h, DatosRnet::Variables));
    // The record held "8": saving writes back the padded text of the cell, even though nobody
    // edited it.
    EXPECT_EQ(uno("select promediohorasnocturnas from trabajador where id_trabajador=2"), "08");
    EXPECT_EQ(uno("select cargafamiliar from trabajador where id_trabajador=2"), "03");
    EXPECT_EQ(uno("select sindicato from trabajador where id_trabajador=2"), "-1");
    EXPECT_EQ(uno("select tipocontrato from trabajador where id_trabajador=2"), "TD");
    // Compared as a number, so the decimals the database writes in its text do not matter.
    EXPECT_EQ(uno("select montoguarderia from trabajador where id_trabajador=2").toDouble(), 150);
}

TEST_P(Rnet, SindicatoYCeldasObligatorias)
{
    supervisor(2, "12.300.400");
    supervisor(3, "12.300.401");
    Hoja h;
    sql("update trabajador set sindicato=1 where id_trabajador=3");
    OpcionesRnet o = mayo();
    // The order by cédula puts worker 2 at row 7 and worker 3 at row 8, which the cell positions
    // below rely on.
    o.filtro.orden = OrdenTrabajadores::Cedula;
    ASSERT_TRUE(construir_rnet_variables(c(), DatosEmpresa(), h, o, Qt::white));
    ASSERT_EQ(fila_de(h, 2), 7);
    ASSERT_EQ(fila_de(h, 3), 8);
    EXPECT_EQ(h.texto(11, 8), "S");  // a stored 1 shows "S"
    h.celda(11, 7).valor(QStringLiteral("N"));
    h.celda(6, 7).texto(QStringLiteral("O'Ne"));
    ASSERT_TRUE(guardar_rnet(c(), h, DatosRnet::Variables));
    EXPECT_EQ(uno("select sindicato from trabajador where id_trabajador=2"), "0");
    EXPECT_EQ(uno("select ocupacion from trabajador where id_trabajador=2"), "O'Ne");
    // Worker 3 held 1 and was not edited. Shown as S, he is stored back as -1, so a save brings
    // both forms of yes to one.
    EXPECT_EQ(uno("select sindicato from trabajador where id_trabajador=3"), "-1");

    // These columns are numeric in the record, so an emptied cell is refused instead of being
    // stored as zero or null.
    struct Caso {
        int col;
        const char* motivo;
    } casos[] = {
        {8, "\"Subproceso\" debe ser un número entero"},
        {18, "\"Hijos beneficio guarderia\" debe ser un número entero"},
        {19, "\"Monto beneficio guarderia\" debe ser un número"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.col);
        // Built anew for each case, so the cell emptied in the case before is filled again and
        // only one cell is wrong.
        ASSERT_TRUE(construir_rnet_variables(c(), DatosEmpresa(), h, o, Qt::white));
        h.celda(7, 7).texto(QStringLiteral("Antes"));
        h.celda(7, 8).texto(QStringLiteral("Despues"));
        h.celda(k.col, 8).texto(QString());
        // The rows are stored from top to bottom and the save stops at the first one refused, here
        // row 8.
        EXPECT_EQ(rechazo_de(guardar_rnet(c(), h, DatosRnet::Variables)),
                  QStringLiteral("No se guardó la fila 8 (cédula 12300401): ") + QString::fromUtf8(k.motivo));
        // The row before is stored, the failing one not.
        EXPECT_EQ(uno("select especializacion from trabajador where id_trabajador=2"), "Antes");
        // "Despues" was valid, but a row is stored whole or not at all.
        EXPECT_EQ(uno("select especializacion from trabajador where id_trabajador=3"), "");
    }
}

TEST_P(Rnet, MontoDeGuarderiaQueSuColumnaGuarda)
{
    // The daycare amount typed in the sheet is stored as typed (the largest
    // reads back equal) or its row refused naming it, never rounded.
    supervisor();
    // The accepted amount goes last: the refused cases before it expect to find the original 150
    // still stored.
    const struct {
        Decimal monto;
        const char* motivo;  // empty: stored
    } casos[] = {
        {1000000_d, "El campo \"Monto beneficio guarderia\" admite hasta 999.999,99"},
        {150.505_d, "El campo \"Monto beneficio guarderia\" admite 2 decimales"},
        {-1_d, "El campo \"Monto beneficio guarderia\" «-1» no puede ser negativo"},
        {999999.99_d, ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.monto.texto_sql().toStdString());
        Hoja h;
        ASSERT_TRUE(construir_rnet_variables(c(), DatosEmpresa(), h, mayo(), Qt::white));
        const int f = fila_de(h, 2);
        ASSERT_GT(f, 0);
        h.celda(19, f).numero(k.monto);
        const auto r = guardar_rnet(c(), h, DatosRnet::Variables);
        // Read with two decimals as a Decimal, so 999999.99 is compared exactly and not through a
        // floating-point value.
        Consulta q(c(), "select montoguarderia from trabajador where id_trabajador=2");
        ASSERT_TRUE(q.ejecutar() && q.siguiente());
        if (*k.motivo) {
            EXPECT_EQ(rechazo_de(r), QStringLiteral("No se guardó la fila %1 (cédula 12300400): ").arg(f) +
                                         QString::fromUtf8(k.motivo));
            EXPECT_EQ(q.decimal(0, 2), 150_d);
            continue;
        }
        ASSERT_TRUE(r);
        EXPECT_EQ(q.decimal(0, 2), k.monto);
    }
}

// The cases build on each other: each one adds its data to what the earlier ones left, so their
// order matters. Without integral months in the range, the salary falls back to that of the
// cut-off month, and without that to the worker's own 3250.5.
TEST_P(Rnet, SalarioPromedioDeCorteOSueldo)
{
    supervisor();
    concepto_integral(901);
    concepto_integral(902, true);
    struct Caso {
        const char* nombre;
        std::function<void()> datos;
        bool integral;
        Decimal salario;
    } casos[] = {
        {"sueldo", [] {}, false, 3250.5_d},
        {"sueldo sin meses integrales", [] {}, true, 3250.5_d},
        // The cut-off month: the history's salary at its end and its bonuses.
        {"corte",
         [this] {
             // The change of 20 May leaves the salary at 3100 at the end of the month, and the
             // bonus of 50 makes 3150.
             cambio_sueldo(2, QDate(2025, 5, 20), "3000", "3100");
             linea(2, 902, 2025, 5, "50");
         },
         false, 3150_d},
        {"corte sin meses integrales", [] {}, true, 3150_d},
        // February and April with integral salary, March without: their mean.
        {"promedio",
         [this] {
             // The mean is (1000 + 1200) / 2 = 1100. March has no integral salary and does not
             // count as a third month, which would give 733.33.
             linea(2, 901, 2025, 2, "1000");
             linea(2, 902, 2025, 4, "1200");
         },
         true, 1100_d},
        {"promedio sin la casilla", [] {}, false, 3150_d},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        k.datos();
        OpcionesRnet o = mayo();
        o.integral = k.integral;
        Hoja h;
        ASSERT_TRUE(construir_rnet_variables(c(), DatosEmpresa(), h, o, Qt::white));
        EXPECT_EQ(h.decimal(9, fila_de(h, 2), 2), k.salario);
    }
    // The range is required once the integral average is asked for; a null end date is refused.
    OpcionesRnet o = mayo();
    o.integral = true;
    o.hasta = QDate();
    Hoja h;
    EXPECT_EQ(rechazo_de(construir_rnet_variables(c(), DatosEmpresa(), h, o, Qt::white)),
              "Debe seleccionar la fecha desde y hasta");
    EXPECT_EQ(dos_digitos(QStringLiteral("5")), "05");
    EXPECT_EQ(dos_digitos(QStringLiteral("35")), "35");
    EXPECT_EQ(dos_digitos(QString()), "00");
    // Text that is not a number passes unchanged, as the title of that column must; an empty value
    // counts as zero and gives "00".
    EXPECT_EQ(dos_digitos(QStringLiteral("Carga familiar")), "Carga familiar");
}

// Guards against a query per worker: the number of statements is measured with three workers and
// must be the same with 300.
TEST_P(Rnet, LasSentenciasNoCrecenConLosTrabajadores)
{
    supervisor();
    concepto_integral(901);
    // Returns how many statements one listing takes, as the difference of the connection's running
    // counter. The integral option is on so that the average is computed too.
    auto sentencias = [this](bool fijos) {
        Hoja h;
        OpcionesRnet o = mayo();
        o.integral = true;
        const qint64 antes = c().sentencias();
        EXPECT_TRUE(fijos ? construir_rnet_fijos(c(), DatosEmpresa(), h, o, Qt::white)
                          : construir_rnet_variables(c(), DatosEmpresa(), h, o, Qt::white));
        return c().sentencias() - antes;
    };
    trabajador(3, QStringLiteral("3.000"), QStringLiteral("C"), QStringLiteral("N"));
    const qint64 fijos = sentencias(true);
    const qint64 variables = sentencias(false);
    // Adds 297 workers. Each has a salary change in the cut-off month and an integral line in
    // April, so both lookups have data to find for every one of them.
    for (int id = 100; id < 397; ++id) {
        trabajador(id, QString::number(id * 1000), QStringLiteral("A"), QStringLiteral("N"));
        cambio_sueldo(id, QDate(2025, 5, 5), "10", "20");
        linea(id, 901, 2025, 4, "10");
    }
    EXPECT_EQ(sentencias(true), fijos);
    EXPECT_EQ(sentencias(false), variables);
}
