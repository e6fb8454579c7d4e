// The bank payment listing's sheet: the payroll variant from the file the
// bank-file window builds (both kinds) and the trust variant from its
// hand-over.
#include <gtest/gtest.h>

#include "apoyo_archivo_banco.h"
#include "hoja/hoja.h"
#include "payment/listado_pago_banco.h"
#include "support/resultados.h"

namespace {

const QColor gris(192, 192, 192);
const QString razon_social = QStringLiteral(" INVERSIONES EL SAMAN, C.A. ");
const QString rif = QStringLiteral("J-12345678-9");

// The joined block starting at the cell, as "col,fila,columnas".
QString union_en(const Hoja& h, int col, int fila)
{
    const UnionCeldas* u = h.union_en(col, fila);
    return u ? QStringLiteral("%1,%2,%3").arg(u->col).arg(u->fila).arg(u->columnas) : QStringLiteral("-");
}

// The fixed heading both variants share.
void encabezado_fijo(const Hoja& h)
{
    EXPECT_EQ(h.columnas(), 6);
    EXPECT_EQ(h.texto(1, 2), "Pago de Nómina");
    EXPECT_EQ(h.texto(1, 3), "Empresa");
    EXPECT_EQ(h.texto(2, 3), "INVERSIONES EL SAMAN, C.A.");
    EXPECT_EQ(union_en(h, 3, 3), "2,3,3");
    EXPECT_EQ(h.texto(5, 3), "Documento");
    EXPECT_EQ(h.texto(1, 4), "Rif");
    EXPECT_EQ(h.texto(2, 4), "J-12345678-9");
    EXPECT_EQ(union_en(h, 4, 4), "2,4,3");
    EXPECT_EQ(h.texto(5, 4), "Fecha");
    EXPECT_EQ(h.texto(1, 5), "Cuenta a debitar");
    EXPECT_EQ(h.texto(5, 5), "Total");
    EXPECT_EQ(h.ver(6, 5).tipo, TipoCelda::Numero);
    EXPECT_EQ(h.texto(1, 7), "Nombre del Empleado");
    EXPECT_EQ(union_en(h, 2, 7), "1,7,2");
    EXPECT_EQ(h.texto(3, 7), "Cédula de Identidad");
    EXPECT_EQ(h.texto(4, 7), "Cuenta a acreditar");
    EXPECT_EQ(union_en(h, 5, 7), "4,7,2");
    EXPECT_EQ(h.texto(6, 7), "Total a Pagar");
    // The labels and headings grey; row 6 and the values white.
    for (const auto& [col, fila] :
         {std::pair{1, 3}, {5, 3}, {1, 4}, {5, 4}, {1, 5}, {5, 5}, {1, 7}, {3, 7}, {4, 7}, {6, 7}})
        EXPECT_EQ(h.ver(col, fila).fondo, gris) << col << "," << fila;
    for (const auto& [col, fila] : {std::pair{1, 6}, {6, 6}, {2, 3}, {6, 3}, {6, 5}})
        EXPECT_FALSE(h.ver(col, fila).fondo.isValid()) << col << "," << fila;
    // The design's widths, in order.
    EXPECT_LT(h.ancho_columna(6), h.ancho_columna(5));
    EXPECT_LT(h.ancho_columna(5), h.ancho_columna(1));
    EXPECT_LT(h.ancho_columna(1), h.ancho_columna(3));
}

}  // namespace

class ListadoPagoBancoNomina : public PruebaArchivoBanco {
protected:
    void preparar() override
    {
        archivo_de_prueba();
        sql("update trabajador set cedula='14567890' where id_trabajador=1");
    }
    // "Imprimir" of the bank-file window: Mercantil on BANCO1, document 45.
    static DatosArchivoBanco ventana()
    {
        DatosArchivoBanco d = datos(diseno_mercantil, QStringLiteral("45"));
        d.cuenta_empresa = QStringLiteral("BANCO1");
        return d;
    }
    SeleccionPagoBanco seleccion(const DatosArchivoBanco& d = ventana()) { return leido(seleccion_pago_banco(c(), d)); }
    Hoja hoja;
};

TEST_P(ListadoPagoBancoNomina, LosTrabajadoresDelArchivo)
{
    dos_cobros();           // worker 1: 2000 - 200 (and a contribution), worker 2: 1300.25
    linea(3, 9101, "700");  // paid in cash
    sql("update trabajador set nro_cb=null where id_trabajador=2");
    reporte_nomina(hoja, seleccion(), razon_social, rif);
    encabezado_fijo(hoja);
    EXPECT_EQ(hoja.texto(6, 3), "45");
    EXPECT_EQ(hoja.texto(6, 4), "02-sep-24");
    EXPECT_EQ(hoja.texto(2, 5), "01910000000000000555");
    EXPECT_DOUBLE_EQ(hoja.numero(6, 5), 1800);
    EXPECT_EQ(hoja.filas(), 9);
    // Two concepts of worker 1, one row with their sum; worker 2 has no
    // account and the file leaves him out, so does the listing.
    EXPECT_EQ(hoja.texto(1, 8), "GONZALEZ MARIA");
    EXPECT_EQ(union_en(hoja, 2, 8), "1,8,2");
    EXPECT_EQ(hoja.texto(3, 8), "V14567890");
    EXPECT_EQ(hoja.texto(4, 8), "01910001230000456789");
    EXPECT_EQ(union_en(hoja, 5, 8), "4,8,2");
    EXPECT_DOUBLE_EQ(hoja.numero(6, 8), 1800);
    EXPECT_EQ(hoja.ver(6, 8).tipo, TipoCelda::Numero);
    EXPECT_EQ(hoja.texto(1, 9), "Total Trabajadores 1");
    EXPECT_TRUE(hoja.ver(1, 9).negrita);

    // The bank of the paying account: its workers only, in the rows and the total.
    sql("update trabajador set nro_cb='01050002000300040005' where id_trabajador=2");
    DatosArchivoBanco d = ventana();
    d.cuenta_empresa = QStringLiteral("BANCO2");
    d.mismo_banco = true;
    reporte_nomina(hoja, seleccion(d), razon_social, rif);
    EXPECT_DOUBLE_EQ(hoja.numero(6, 5), 1300.25);
    EXPECT_EQ(hoja.texto(2, 5), "01050000110000456789");
    EXPECT_EQ(hoja.texto(1, 8), "PEREZ JOSE");
    EXPECT_EQ(hoja.texto(3, 8), "E81234567");
    EXPECT_EQ(hoja.texto(1, 9), "Total Trabajadores 1");
    EXPECT_EQ(hoja.filas(), 9);
}

TEST_P(ListadoPagoBancoNomina, SinLineas)
{
    linea(3, 9101, "700");  // only the cash worker
    reporte_nomina(hoja, seleccion(), razon_social, rif);
    encabezado_fijo(hoja);
    EXPECT_DOUBLE_EQ(hoja.numero(6, 5), 0);
    EXPECT_EQ(hoja.filas(), 8);
    EXPECT_EQ(hoja.texto(1, 8), "Total Trabajadores 0");
}

TAZVEL_AMBOS_TIPOS(ListadoPagoBancoNomina);

TEST(ListadoPagoBancoFideicomiso, SoloLosMarcados)
{
    SeleccionPagoBanco s;
    s.es_nomina_procesada = false;
    s.fecha_envio = QDate(2024, 9, 2);
    s.banco_fideicomiso = QStringLiteral("BANCO DEL TESORO");
    s.registros = {
        {QStringLiteral("GONZALEZ MARIA"), QStringLiteral("V0014567890"), QStringLiteral("01630001230000456789"),
         Decimal(100), true},
        {QStringLiteral("PEREZ JOSE"), QStringLiteral("E0081234567"), QStringLiteral("0163"), Decimal(200), false},
        {QStringLiteral("MORA ANA"), QStringLiteral("V0012345678"), QStringLiteral(" **Cuenta Bancaria Incompleta** "),
         Decimal(300), true}};
    Hoja h;
    reporte_fideicomiso(h, s, razon_social, rif);
    encabezado_fijo(h);
    EXPECT_EQ(h.texto(6, 3), "N/A");
    EXPECT_EQ(h.texto(6, 4), "02/09/2024");
    EXPECT_EQ(h.texto(2, 5), "BANCO DEL TESORO");
    EXPECT_DOUBLE_EQ(h.numero(6, 5), 400);
    EXPECT_EQ(h.filas(), 9);  // no footer
    EXPECT_EQ(h.texto(1, 8), "GONZALEZ MARIA");
    EXPECT_EQ(h.texto(1, 9), "MORA ANA");
    EXPECT_EQ(h.texto(4, 9), " **Cuenta Bancaria Incompleta** ");
    EXPECT_DOUBLE_EQ(h.numero(6, 9), 300);

    // Nothing ticked: the heading, total 0, no row.
    for (RegistroPagoBanco& r : s.registros)
        r.seleccionado = false;
    reporte_fideicomiso(h, s, razon_social, rif);
    EXPECT_EQ(h.filas(), 7);
    EXPECT_DOUBLE_EQ(h.numero(6, 5), 0);
    EXPECT_EQ(h.texto(6, 3), "N/A");
}
