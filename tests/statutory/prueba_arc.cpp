// The AR-C certificates: the checks, who gets a certificate, the month
// figures of the whole year and the four blocks.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <iterator>

#include "apoyo_arc.h"
#include "bd/conexion.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "statutory/hoja_arc.h"
#include "support/resultados.h"

// Named: the room's tests are built together.
namespace prueba_arc {

// Reduces a reading to one code for each beneficiary: the supplier code, or the worker's number
// when there is none. The order of the reading is kept, so comparing the list checks the sorting
// as well as the selection.
QStringList codigos(const LecturaArc& l)
{
    QStringList r;
    for (const BeneficiarioArc& b : l.beneficiarios)
        r << (b.codprov.isEmpty() ? QString::number(b.id_trabajador) : b.codprov);
    return r;
}

// The percentage is text, not a number, because a month can hold several rates joined in one
// string, such as "11,00 , 1,00".
MontosMesArc mes(Decimal rem, Decimal imp, const char* porc)
{
    return MontosMesArc{rem, imp, QString::fromUtf8(porc)};
}

// Every side of the cell drawn in that style.
bool lados(const Hoja& h, int col, int fila, Qt::PenStyle estilo)
{
    const Celda& c = h.ver(col, fila);
    for (LadoCelda l : {LadoIzquierdo, LadoDerecho, LadoSuperior, LadoInferior})
        if (c.borde(l).estilo != estilo)
            return false;
    return true;
}

bool caja(const Hoja& h, int col, int fila)
{
    return lados(h, col, fila, Qt::SolidLine);
}

// Not the opposite of caja(): a cell with a line on just one side fails both, so the tests look at
// single borders where a block is outlined.
bool sin_lineas(const Hoja& h, int col, int fila)
{
    return lados(h, col, fila, Qt::NoPen);
}

// Where the cell's span starts and how far it reaches ("c,f+w,h"; "-" for none).
QString union_de(const Hoja& h, int col, int fila)
{
    // The position may be any cell of the span, not just its first one. Asking for the far corner
    // therefore checks the origin and the extent in one comparison.
    const UnionCeldas* u = h.union_en(col, fila);
    return u ? QStringLiteral("%1,%2+%3,%4").arg(u->col).arg(u->fila).arg(u->columnas).arg(u->filas)
             : QStringLiteral("-");
}

class Arc : public PruebaArc {};
TAZVEL_AMBOS_TIPOS(Arc);

// Refused options must give the exact message and leave the caller's sheet alone. The first case
// lacks both the search option and the year and expects the message about the search, which fixes
// the order of the two checks.
TEST_P(Arc, ComprobacionesYLaHojaQueQueda)
{
    struct Caso {
        BuscarArc buscar;
        const char* anio;
        const char* mensaje;
    } casos[] = {
        {BuscarArc::Ninguno, "", "Debe seleccionar una opción en buscar"},
        {BuscarArc::Ninguno, "2025", "Debe seleccionar una opción en buscar"},
        {BuscarArc::Trabajador, "", "Debe especificar un año"},
        {BuscarArc::Proveedor, "2O25", "verifique el año seleccionado"},
        {BuscarArc::Trabajador, "2025.5", "verifique el año seleccionado"},
        {BuscarArc::Trabajador, "2025; drop table trabajador", "verifique el año seleccionado"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.anio);
        OpcionesArc o = opciones(k.buscar);
        o.anio = QString::fromUtf8(k.anio);
        Hoja h;
        h.poner_columnas(3);
        // The sheet starts with 7 rows so that a refused build which cleared it or added to it
        // would change the count.
        h.poner_filas(7);
        const auto r = construir_arc(c(), h, o, AgenteArc{});
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().mensaje(), QString::fromUtf8(k.mensaje));
        EXPECT_EQ(h.filas(), 7);
    }
    // A second build starts from an empty sheet.
    Hoja h;
    // These options yield a single certificate, so rows left over from the first build would show
    // as a doubled count.
    OpcionesArc o = opciones(BuscarArc::Trabajador, false);
    ASSERT_TRUE(construir_arc(c(), h, o, AgenteArc{}));
    ASSERT_TRUE(construir_arc(c(), h, o, AgenteArc{}));
    EXPECT_EQ(h.filas(), filas_certificado_arc);
    EXPECT_EQ(h.columnas(), columnas_arc);
}

// Each case starts from the same worker options and changes only what it names. An empty expected
// list still needs a successful read: a code or branch that matches nobody is not an error.
TEST_P(Arc, QuienRecibeCertificado)
{
    struct Caso {
        const char* nombre;
        std::function<void(OpcionesArc&)> cambio;
        QStringList esperado;
    } casos[] = {
        {"trabajadores, todos", [](OpcionesArc&) {}, {"1", "2"}},
        {"trabajadores con retención en el año", [](OpcionesArc& o) { o.todos = false; }, {"1"}},
        {"un trabajador", [](OpcionesArc& o) { o.codigo = QStringLiteral("2"); }, {"2"}},
        {"código que no es número", [](OpcionesArc& o) { o.codigo = QStringLiteral("1 or 1=1"); }, {}},
        {"tipo de nómina", [](OpcionesArc& o) { o.id_tipo_empleado = 2; }, {"2"}},
        {"sucursal", [](OpcionesArc& o) { o.id_sucursal = 9; }, {}},
        {"proveedores, todos", [](OpcionesArc& o) { o.buscar = BuscarArc::Proveedor; }, {"P1", "P2", "P3"}},
        {"proveedores con retención",
         [](OpcionesArc& o) {
             // P3 drops out here because it has no withholding in 2025; MesesDeProveedores expects
             // zeros in all twelve of its months.
             o.buscar = BuscarArc::Proveedor;
             o.todos = false;
         },
         {"P1", "P2"}},
        {"tipo y sucursal no cuentan para proveedores",
         [](OpcionesArc& o) {
             o.buscar = BuscarArc::Proveedor;
             o.id_tipo_empleado = 2;
             o.id_sucursal = 9;
         },
         {"P1", "P2", "P3"}},
        {"un proveedor con comilla",
         [](OpcionesArc& o) {
             // The quote has to be taken as part of the code, which then matches no supplier. Were
             // it to end the text, the condition would hold for every row.
             o.buscar = BuscarArc::Proveedor;
             o.codigo = QStringLiteral("P2' or '1'='1");
         },
         {}},
        {"otro año",
         [](OpcionesArc& o) {
             // Worker 2 has withholdings in 2024 and none in 2025, worker 1 the reverse, so the
             // answer changes with the year.
             o.anio = QStringLiteral("2024");
             o.todos = false;
         },
         {"2"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        OpcionesArc o = opciones(BuscarArc::Trabajador);
        k.cambio(o);
        const auto l = leer_arc(c(), o);
        ASSERT_TRUE(l) << mensaje_de(l).toStdString();
        EXPECT_EQ(codigos(*l), k.esperado);
        EXPECT_FALSE(l->fallo);
    }
}

TEST_P(Arc, MesesDeProveedores)
{
    const auto l = leer_arc(c(), opciones(BuscarArc::Proveedor));
    ASSERT_TRUE(l) << mensaje_de(l).toStdString();
    // Checked with ASSERT because the code below indexes three beneficiaries; a shorter list would
    // be read past its end.
    ASSERT_EQ(codigos(*l), QStringList({"P1", "P2", "P3"}));
    // Every month of the year: those not set here have no withholding.
    const MontosMesArc nada = mes(0_d, 0_d, "0,00");
    // The arrays count months from 0, so p1[2] is March. A supplier's empty month carries the text
    // "0,00", unlike a worker's, whose percentage is empty.
    MesesArc p1, p2, p3;
    p1.fill(nada);
    p2.fill(nada);
    p3.fill(nada);
    p1[2] = mes(2500_d, 125_d, "5,00");
    // Two rates in one month: 1000 at 11 % gives 110 and 100 at 1 % gives 1, hence 1100 and 111.
    // June has the same amounts with the rates in the other order, so the joined text must follow
    // the order of reading and not be sorted.
    p2[4] = mes(1100_d, 111_d, "11,00 , 1,00");
    p2[5] = mes(1100_d, 111_d, "1,00 , 11,00");
    // One document withholding twice in the month counts twice.
    p2[6] = mes(1200_d, 21_d, "3,00 , 0,50");
    // A rate of 0 (August) is left out entirely.
    const MesesArc esperados[] = {p1, p2, p3};
    for (size_t i = 0; i < std::size(esperados); ++i) {
        const BeneficiarioArc& b = l->beneficiarios[i];
        SCOPED_TRACE(b.codprov.toStdString());
        EXPECT_TRUE(b.rif.isEmpty());
        for (int m = 0; m < 12; ++m)
            EXPECT_EQ(b.meses[m], esperados[i][m]) << "mes " << m + 1;
    }
    // Joining the fields with bars checks three of them at once and shows which one holds a
    // misplaced value.
    const BeneficiarioArc& dos = l->beneficiarios[1];
    EXPECT_EQ(dos.nombre + QLatin1Char('|') + dos.nacionalidad + QLatin1Char('|') + dos.cedula,
              "Proveedor Dos|V|11222333");
}

// Worker 2 is listed although all twelve of its months are empty, because these options ask for
// everyone and not just for those with a withholding.
TEST_P(Arc, MesesDeTrabajadores)
{
    const auto l = leer_arc(c(), opciones(BuscarArc::Trabajador));
    ASSERT_TRUE(l) << mensaje_de(l).toStdString();
    ASSERT_EQ(codigos(*l), QStringList({"1", "2"}));
    const BeneficiarioArc& t1 = l->beneficiarios[0];
    EXPECT_EQ(t1.nombre, "juan pérez");
    EXPECT_EQ(t1.rif, "V123456789");
    // Every month of the year: those not set here are empty (April: a
    // withholding and its reversal).
    const MontosMesArc nada = mes(0_d, 0_d, "");
    MesesArc uno, dos;
    uno.fill(nada);
    dos.fill(nada);
    // 3 % of 1000 is 30. In March, 20 is not 5 % of 700, which would be 35: the tax is the sum of
    // the withheld lines, and the percentage shows just one of the two rates.
    uno[0] = mes(1000_d, 30_d, "3,00");
    // Loan, advance and food-ticket lines out; two rates: the one read last.
    uno[2] = mes(700_d, 20_d, "5,00");
    uno[11] = mes(800_d, 24_d, "3,00");
    const MesesArc esperados[] = {uno, dos};
    for (size_t i = 0; i < std::size(esperados); ++i) {
        SCOPED_TRACE(l->beneficiarios[i].id_trabajador);
        for (int m = 0; m < 12; ++m)
            EXPECT_EQ(l->beneficiarios[i].meses[m], esperados[i][m]) << "mes " << m + 1;
    }
}

// Guards against one query per beneficiary: the number of statements a build issues has to be the
// same with a handful of beneficiaries and with 27 more.
TEST_P(Arc, LasSentenciasNoCrecenConLosBeneficiarios)
{
    for (BuscarArc b : {BuscarArc::Trabajador, BuscarArc::Proveedor}) {
        auto sentencias = [&] {
            Hoja h;
            // The connection's counter keeps growing, so the cost of a build is the difference
            // around it. The inserts below run outside this window and do not count.
            const qint64 antes = c().sentencias();
            EXPECT_TRUE(construir_arc(c(), h, opciones(b), AgenteArc{}));
            return c().sentencias() - antes;
        };
        const qint64 con_pocos = sentencias();
        // Numbers 100 to 126 keep clear of the fixture's own ids. Each new beneficiary gets
        // figures in February, so that the build has amounts to read for it and not just a name.
        for (int i = 100; i < 127; ++i) {
            if (b == BuscarArc::Trabajador) {
                trabajador(i, QStringLiteral("V"), QString::number(i), QStringLiteral("N"), QStringLiteral("A"),
                           QVariant());
                linea(i, 801, "10", 2, "1");
                linea(i, 805, "-1", 2);
            } else {
                proveedor(QStringLiteral("Q%1").arg(i), QStringLiteral("J"), QString::number(i), QStringLiteral("Q"));
                compra(QString::number(i), QStringLiteral("Q%1").arg(i), QDate(2025, 2, 1), "10", "2", "0",
                       QDate(2025, 2, 1));
            }
        }
        EXPECT_EQ(sentencias(), con_pocos);
    }
}

// The error comes while certificates are being written: worker 1 is already on the sheet when
// worker 2 stops the run, so exactly one certificate remains. A failed read of the figures, tested
// below, leaves none.
TEST_P(Arc, UnTrabajadorSinCedulaDetieneLaCorrida)
{
    sql("update trabajador set cedula=null where id_trabajador=2");
    Hoja h;
    const auto r = construir_arc(c(), h, opciones(BuscarArc::Trabajador), AgenteArc{});
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().mensaje(), "El trabajador 2 no tiene nacionalidad o cédula");
    EXPECT_EQ(h.filas(), filas_certificado_arc);
}

// A failed read of the figures ends the build before any certificate: none
// is printed with a tax withheld of 0. (The schema changes: a database of
// its own.)
class ArcBasePropia : public PruebaArc {
protected:
    bool necesita_base_propia() const override { return true; }
};
TAZVEL_AMBOS_TIPOS(ArcBasePropia);

TEST_P(ArcBasePropia, UnaLecturaFallidaNoDejaCertificados)
{
    // A statement that names the column islr now fails. Only the presence of a message is checked,
    // since its wording comes from the database.
    sql("alter table trab_conceptos rename column islr to islr_fuera");
    Hoja h;
    const auto r = construir_arc(c(), h, opciones(BuscarArc::Trabajador), AgenteArc{});
    ASSERT_FALSE(r);
    EXPECT_FALSE(r.error().mensaje().isEmpty());
    EXPECT_EQ(h.filas(), 0);
}

// ---- The blocks, on a sheet alone ----

class HojaArc : public ::testing::Test {
protected:
    void SetUp() override
    {
        preparar_hoja_arc(h);
        h.poner_filas(5);  // something above: the block starts under it
    }
    Hoja h;
};

// Fixes how the letter and the tax id fill the beneficiary's cells. With a tax id, the cell shows
// it and the identity number moves to its own cell beside the mark; without one, the cell shows
// letter and number ("V 12345678") and the other stays blank. The X depends on a capital V or E,
// so "J" and "v" mark neither row.
TEST_F(HojaArc, EncabezadoYBeneficiario)
{
    struct Caso {
        const char* nombre;
        const char* letra;
        const char* cedula;
        const char* rif;
        const char* celda_rif;
        const char* x7;
        const char* x8;
        const char* cedula7;
        const char* cedula8;
    } casos[] = {
        {"juan pérez", "V", "12345678", "", "V 12345678", "X", "", "", ""},
        {"juan pérez", "V", "12345678", "V123", "V123", "X", "", "12345678", ""},
        {"maría gómez", "E", "81000002", "E810", "E810", "", "X", "", "81000002"},
        {"Proveedora Uno", "J", "301234567", "", "J 301234567", "", "", "", ""},
        {"minúscula", "v", "1", "v1", "v1", "", "", "", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // The blocks pile up on the same sheet from case to case. Taking the row count before each
        // call makes n + 1 the first row of the new block.
        const int n = h.filas();
        agregar_encabezado_arc(h, QString::fromUtf8(k.nombre), QString::fromUtf8(k.letra), QString::fromUtf8(k.cedula),
                               QString::fromUtf8(k.rif), QStringLiteral("2023"));
        ASSERT_EQ(h.filas(), n + filas_encabezado_arc);
        EXPECT_EQ(h.texto(1, n + 1), "REPÚBLICA BOLIVARIANA DE VENEZUELA");
        EXPECT_EQ(h.texto(5, n + 1), "COMPROBANTE DE RETENCIÓN");
        EXPECT_EQ(union_de(h, 10, n + 2), QStringLiteral("5,%1+6,1").arg(n + 2));
        EXPECT_EQ(h.texto(15, n + 3), "2023");
        EXPECT_EQ(h.texto(16, n + 3), "31");
        EXPECT_EQ(h.texto(1, n + 5), "BENEFICIARIO DE LAS REMUNERACIONES");
        EXPECT_EQ(h.ver(5, n + 6).fondo, color_luz_3d());
        EXPECT_EQ(h.texto(1, n + 7), QString::fromUtf8(k.nombre).toUpper());
        // Column 8 of row n + 8 is the last cell of the name's span, so this proves that it covers
        // columns 1 to 8 and both rows.
        EXPECT_EQ(union_de(h, 8, n + 8), QStringLiteral("1,%1+8,2").arg(n + 7));
        EXPECT_EQ(h.texto(9, n + 7), QString::fromUtf8(k.celda_rif));
        EXPECT_EQ(h.texto(12, n + 7), "V");
        EXPECT_EQ(h.texto(12, n + 8), "E");
        EXPECT_EQ(h.texto(13, n + 7), QString::fromUtf8(k.x7));
        EXPECT_EQ(h.texto(13, n + 8), QString::fromUtf8(k.x8));
        EXPECT_EQ(h.texto(14, n + 7), QString::fromUtf8(k.cedula7));
        EXPECT_EQ(h.texto(14, n + 8), QString::fromUtf8(k.cedula8));
        EXPECT_TRUE(caja(h, 18, n + 8));
        EXPECT_TRUE(caja(h, 13, n + 1));
        // Column 13 has a left line while column 12 has no right one: a line belongs to the cell
        // on which it was set, not to the edge two cells share.
        EXPECT_TRUE(sin_lineas(h, 12, n + 1));
    }
    EXPECT_EQ(h.fuente().family(), "Arial");
    EXPECT_TRUE(h.desbordar());
    EXPECT_EQ(h.alto_fila(1), 12.0);
}

// The first letter of the agent's tax id chooses the rows: V and E fill row 3 as a natural person,
// J fills row 6 as a company. Other letters, lower case and an empty id fill nothing, though the
// titles are still drawn.
TEST_F(HojaArc, BloqueDelAgente)
{
    struct Caso {
        const char* rif;
        int filas_llenas;  // 3 type 1, 6 type 2, 0 none
        const char* x3;
        const char* x4;
    } casos[] = {
        {"V-12345678-9", 3, "X", ""}, {"E-81234567-0", 3, "", "X"},
        {"J-30123456-7", 6, "", ""},  {"G-20000000-1", 0, "", ""},
        {"v-1", 0, "", ""},           {"e-1", 0, "", ""},
        {"j-1", 0, "", ""},           {"", 0, "", ""},
        {"No Disponible", 0, "", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.rif);
        const int n = h.filas();
        AgenteArc a;
        a.rif = QString::fromUtf8(k.rif);
        a.razon_social = QStringLiteral("LA EMPRESA");
        agregar_bloque_agente(h, a);
        ASSERT_EQ(h.filas(), n + filas_agente_arc);
        // Both rows are visited in every case, so the one not chosen is proved empty as well.
        for (int fila : {3, 6}) {
            const bool llena = fila == k.filas_llenas;
            EXPECT_EQ(h.texto(2, n + fila), llena ? QStringLiteral("LA EMPRESA") : QString());
            EXPECT_EQ(h.texto(9, n + fila), llena ? a.rif : QString());
            EXPECT_EQ(union_de(h, 11, n + fila + 1), QStringLiteral("9,%1+3,2").arg(n + fila));
        }
        EXPECT_EQ(h.texto(13, n + 3), QString::fromUtf8(k.x3));
        EXPECT_EQ(h.texto(13, n + 4), QString::fromUtf8(k.x4));
        EXPECT_EQ(h.texto(1, n + 1), "TIPO DE AGENTE DE RETENCION");
        EXPECT_EQ(h.texto(2, n + 2), "PERSONA NATURAL- APELLIDOS Y NOMBRES");
        EXPECT_EQ(h.texto(12, n + 2), "CEDULA DE IDENTIDAD No.");
        EXPECT_EQ(h.texto(2, n + 5), "PERSONA JURIDICA O COMUNIDAD - NOMBRES");
        EXPECT_EQ(h.texto(12, n + 8), "AGENTE DE RETENCION No.");
        EXPECT_EQ(h.texto(2, n + 11), "FUNCIONARIO AUTORIZADO PARA HACER LA RETENCION - APELLIDOS Y NOMBRES");
        EXPECT_EQ(h.texto(1, n + 3), "1");
        EXPECT_EQ(h.texto(1, n + 6), "2");
        EXPECT_EQ(h.texto(1, n + 11), "3");
        EXPECT_EQ(h.texto(12, n + 13), "E");
        EXPECT_EQ(h.ver(9, n + 2).fondo, color_luz_3d());
        // An invalid colour means that no background was set, which is how the cells to be filled
        // in differ from the shaded titles.
        EXPECT_FALSE(h.ver(1, n + 1).fondo.isValid());
        EXPECT_FALSE(h.ver(2, n + 3).fondo.isValid());
        // Every cell of 2-18 boxed; column 1 outlined by type.
        EXPECT_TRUE(caja(h, 1, n + 1));
        EXPECT_TRUE(caja(h, 13, n + 13));
        EXPECT_TRUE(caja(h, 2, n + 9));
        // Rows 3 and 4 of column 1 read as one box: no line between them, one below the second.
        EXPECT_EQ(h.ver(1, n + 3).borde(LadoInferior).estilo, Qt::NoPen);
        EXPECT_EQ(h.ver(1, n + 4).borde(LadoInferior).estilo, Qt::SolidLine);
        EXPECT_EQ(h.ver(1, n + 8).borde(LadoSuperior).estilo, Qt::SolidLine);
        EXPECT_EQ(h.ver(1, n + 11).borde(LadoSuperior).estilo, Qt::NoPen);
    }
}

// The address goes to part A for a company and to part B for a person. Address and place in part A
// are separate conditions: "j-301" expects the address but not the city, postal zone, state or
// telephones, while "J-301" expects them all.
TEST_F(HojaArc, BloqueDeDireccion)
{
    struct Caso {
        const char* rif;
        bool direccion_a;
        bool lugar_a;
        bool parte_b;
    } casos[] = {
        {"J-301", true, true, false},  {"V-12", false, false, true},  {"E-81", false, false, true},
        {"j-301", true, false, false}, {"v-12", false, false, false}, {"G-2", false, false, false},
        {"", false, false, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.rif);
        const int n = h.filas();
        AgenteArc a;
        a.rif = QString::fromUtf8(k.rif);
        a.direccion = QStringLiteral("AV. PRINCIPAL");
        // With no telephone numbers only the separator is left, and it is expected on the sheet
        // exactly as it stands.
        a.telefonos = QStringLiteral(" / ");
        a.ciudad = QStringLiteral("Caracas");
        a.zona = QStringLiteral("1010");
        a.estado = QStringLiteral("Miranda");
        agregar_bloque_direccion(h, a);
        ASSERT_EQ(h.filas(), n + filas_direccion_arc);
        // The expected text when that part applies and an empty string otherwise, so each case
        // also checks the cells that must stay blank.
        auto o = [](bool si, const char* t) {
            return si ? QString::fromUtf8(t) : QString();
        };
        EXPECT_EQ(h.texto(2, n + 3), o(k.direccion_a, "AV. PRINCIPAL"));
        EXPECT_EQ(h.texto(2, n + 6), o(k.lugar_a, "Caracas"));
        EXPECT_EQ(h.texto(4, n + 6), o(k.lugar_a, "1010"));
        EXPECT_EQ(h.texto(6, n + 6), o(k.lugar_a, "Miranda"));
        EXPECT_EQ(h.texto(9, n + 6), o(k.lugar_a, " / "));
        EXPECT_EQ(h.texto(2, n + 9), o(k.parte_b, "AV. PRINCIPAL"));
        EXPECT_EQ(h.texto(2, n + 12), o(k.parte_b, "Caracas"));
        EXPECT_EQ(h.texto(9, n + 12), o(k.parte_b, " / "));
        EXPECT_EQ(h.texto(1, n + 1), "DIRECCION DEL AGENTE DE RETENCION");
        EXPECT_EQ(h.texto(2, n + 5), "CIUDAD / LUGAR  ");
        EXPECT_EQ(h.texto(4, n + 11), "ZONA POSTAL ");
        EXPECT_EQ(h.texto(9, n + 11), "TELEFONO");
        EXPECT_EQ(h.texto(2, n + 8), "DE LA RESIDENCIA (PARA TIPO 1 Y 3)");
        EXPECT_EQ(h.texto(1, n + 5), "A");
        EXPECT_EQ(h.texto(1, n + 11), "B");
        EXPECT_EQ(union_de(h, 18, n + 4), QStringLiteral("2,%1+17,2").arg(n + 3));
        EXPECT_EQ(union_de(h, 18, n + 13), QStringLiteral("12,%1+7,1").arg(n + 13));
        // Row 1 lined to column 10; row 5 only by its neighbours; rows 2-4 outlined.
        EXPECT_TRUE(caja(h, 10, n + 1));
        EXPECT_TRUE(sin_lineas(h, 11, n + 1));
        // Column 5 has no left line in rows 3 and 5, but the right edge of row 3 at column 10 is
        // closed: the outline runs round the group and not round each cell.
        EXPECT_EQ(h.ver(5, n + 5).borde(LadoIzquierdo).estilo, Qt::NoPen);
        EXPECT_EQ(h.ver(5, n + 3).borde(LadoIzquierdo).estilo, Qt::NoPen);
        EXPECT_EQ(h.ver(10, n + 3).borde(LadoDerecho).estilo, Qt::SolidLine);
        EXPECT_TRUE(caja(h, 5, n + 11));
        EXPECT_TRUE(caja(h, 5, n + 13));
        EXPECT_EQ(h.ver(4, n + 5).fondo, color_luz_3d());
    }
}

TEST_P(Arc, TablaDeMesesYFirmas)
{
    Hoja h;
    OpcionesArc o = opciones(BuscarArc::Proveedor);
    ASSERT_TRUE(construir_arc(c(), h, o, AgenteArc{}));
    ASSERT_EQ(h.filas(), 3 * filas_certificado_arc);
    // Within a certificate, month m from 1 to 12 is on row t + 2 + m: January on t + 3, March on t
    // + 5 and December on t + 14. The assertions below rely on this offset.
    const int t = filas_encabezado_arc + filas_agente_arc + filas_direccion_arc;  // before the table
    EXPECT_EQ(h.texto(1, t + 1), "1");
    EXPECT_EQ(h.texto(9, t + 1), "6");
    const QStringList titulos = {"Mes", "REM/ABONAD", "PORCENT.", "IMP/RET", "REM/ACUM", "IMP/ACUM"};
    const int cols[] = {1, 2, 4, 5, 7, 9};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(h.texto(cols[i], t + 2), titulos[i]);
    // P1: March only.
    EXPECT_EQ(h.texto(1, t + 3), "ENERO");
    EXPECT_EQ(h.texto(1, t + 14), "DICIEMBRE");
    EXPECT_EQ(h.ver(1, t + 3).tipo, TipoCelda::Texto);
    EXPECT_EQ(h.texto(7, t + 4), "0,00");
    EXPECT_EQ(h.texto(4, t + 4), "0,00");
    EXPECT_EQ(h.texto(2, t + 5), "2.500,00");
    EXPECT_EQ(h.texto(4, t + 5), "5,00");
    EXPECT_EQ(h.ver(4, t + 5).alineacion_h, AlineacionH::Derecha);
    EXPECT_EQ(h.texto(5, t + 5), "125,00");
    // March is the one month with amounts, so the accumulated columns hold 2.500,00 and 125,00
    // from there to December instead of falling back to zero.
    for (int r = t + 5; r <= t + 14; ++r) {
        EXPECT_EQ(h.texto(7, r), "2.500,00");
        EXPECT_EQ(h.texto(9, r), "125,00");
    }
    EXPECT_EQ(union_de(h, 10, t + 9), QStringLiteral("9,%1+2,1").arg(t + 9));
    for (int r = t + 1; r <= t + 14; ++r)
        EXPECT_TRUE(caja(h, 10, r)) << r;
    for (int r = t + 15; r <= t + 19; ++r)
        EXPECT_TRUE(sin_lineas(h, 1, r)) << r;
    EXPECT_EQ(h.texto(4, t + 16), QString(33, QLatin1Char('_')));
    EXPECT_EQ(h.texto(10, t + 16), QString(33, QLatin1Char('_')));
    EXPECT_EQ(h.texto(4, t + 18), "FIRMA DEL AGENTE DE RETENCION");
    EXPECT_EQ(h.texto(10, t + 18), "FIRMA DEL CONTRIBUYENTE");
    EXPECT_TRUE(h.salto_fila(t + 19));

    // P2, the second certificate: its own accumulations; a month without
    // amounts repeats the last; December holds the sums.
    const int u = filas_certificado_arc + t;
    // The 2.500,00 accumulated by P1 must not carry over: P2 still shows zero in March and starts
    // at its own first amount in May.
    EXPECT_EQ(h.texto(7, u + 5), "0,00");
    EXPECT_EQ(h.texto(7, u + 7), "1.100,00");
    EXPECT_EQ(h.texto(7, u + 8), "2.200,00");
    // July brings the tax to 111 + 111 + 21 = 243. The 21 comes from one document of 600 counted
    // once for each rate, 18 at 3 % and 3 at 0,50 %, which also makes the month's 1200. August
    // adds nothing, as its rate is 0.
    EXPECT_EQ(h.texto(9, u + 9), "243,00");
    EXPECT_EQ(h.texto(4, u + 9), "3,00 , 0,50");
    EXPECT_EQ(h.texto(9, u + 10), "243,00");
    // Adds up the month cells as printed and compares the totals with December's accumulated ones:
    // 1100 + 1100 + 1200 = 3400. Each cell must read as a number, because the result is
    // dereferenced.
    Decimal rem, imp;
    for (int r = u + 3; r <= u + 14; ++r) {
        rem += *h.decimal(2, r, 2);
        imp += *h.decimal(5, r, 2);
    }
    EXPECT_EQ(*h.decimal(7, u + 14, 2), rem);
    EXPECT_EQ(*h.decimal(9, u + 14, 2), imp);
    EXPECT_EQ(rem, 3400_d);

    // A worker month without a rate: an empty percentage cell.
    ASSERT_TRUE(construir_arc(c(), h, opciones(BuscarArc::Trabajador, false), AgenteArc{}));
    // The same sheet goes from three certificates to one, so the build has removed the suppliers'
    // rows, and t again points at the table.
    ASSERT_EQ(h.filas(), filas_certificado_arc);
    EXPECT_EQ(h.texto(4, t + 4), "");
    EXPECT_EQ(h.texto(4, t + 5), "5,00");
    // The year of worker 1: 1000 + 700 + 800 = 2500 paid and 30 + 20 + 24 = 74 withheld, the
    // months listed in MesesDeTrabajadores.
    EXPECT_EQ(h.texto(7, t + 14), "2.500,00");
    EXPECT_EQ(h.texto(9, t + 14), "74,00");
}

}  // namespace prueba_arc
