/*
 * Appends report rows at the end of a sheet: a writer adds one empty row, takes the new row count
 * as its number and fills the row's cells through Bloque. The returned number lets a caller
 * remember where a block starts and ends and pass both to fila_total, which stores SUM formulas,
 * not computed amounts.
 */
#include "hoja/filas_reporte.h"

#include <QVariant>

#include "common/listas.h"
#include "hoja/hoja.h"
#include "hoja/hoja_formula.h"
#include "hoja/impresion.h"

namespace {

int nueva_fila(Hoja& h)
{
    agregar_fila(h);
    return h.filas();
}

void monto(Hoja& h, int col, int fila, const Decimal& valor, bool negrita)
{
    h.celda(col, fila).tipo(TipoCelda::Numero).numero(valor).negrita(negrita);
}

}  // namespace

int titulo_bloque(Hoja& h, const QString& titulo, int col, double tamano)
{
    const int f = nueva_fila(h);
    h.fila(f).fondo(color_luz_3d());
    h.celda(col, f).texto(titulo).negrita().tamano(tamano);
    return f;
}

int encabezados_bloque(Hoja& h, int col, const QStringList& textos, int derecha)
{
    const int f = nueva_fila(h);
    for (int i = 0; i < textos.size(); ++i) {
        Bloque b = h.celda(col + i, f);
        b.texto(textos[i]).negrita().fondo(color_luz_3d());
        // With col 2 and derecha 4, the third text (i = 2) lands in column 4 and is the first one
        // aligned right.
        if (derecha > 0 && col + i >= derecha)
            b.alinear(AlineacionH::Derecha);
    }
    return f;
}

int fila_montos(Hoja& h, int col_etiqueta, const QString& etiqueta, int col_monto,
                std::initializer_list<Decimal> montos, bool negrita)
{
    const int f = nueva_fila(h);
    h.celda(col_etiqueta, f).texto(etiqueta).negrita();
    int c = col_monto;
    for (const Decimal& m : montos)
        monto(h, c++, f, m, negrita);
    return f;
}

QString formula_suma(int col, int fila1, int fila2)
{
    // The letter fills both %1 marks, so column 3 with rows 5 to 9 gives "SUM(C5:C9)".
    const QString l = letra_columna(col);
    return QStringLiteral("SUM(%1%2:%1%3)").arg(l).arg(fila1).arg(fila2);
}

int fila_total(Hoja& h, int col_etiqueta, const QString& etiqueta, int col1, int col2, int fila1, int fila2)
{
    const int f = nueva_fila(h);
    h.celda(col_etiqueta, f).texto(etiqueta).negrita();
    for (int c = col1; c <= col2; ++c)
        h.celda(c, f).tipo(TipoCelda::Numero).formula(formula_suma(c, fila1, fila2)).negrita();
    return f;
}

int fila_cuenta(Hoja& h, const QString& texto, int col)
{
    const int f = nueva_fila(h);
    h.celda(col, f).texto(QStringLiteral("Total ") + texto).negrita();
    return f;
}

void regla_luz_3d(Hoja& h, int fila, int col1, int col2)
{
    h.bloque(col1, fila, col2, fila).borde(LadoSuperior, color_luz_3d());
}

void cargar_tamanos(ControlLista& combo)
{
    combo.limpiar();
    for (int t = 8; t <= 13; ++t)
        combo.agregar(QString::number(t), t);
    combo.seleccionar(0);
}

void tamano_letra_bloque(Hoja& h, int col1, int col2, int fila1, int fila2, double tamano)
{
    // A report without detail rows gives an end before its start and nothing is changed. The test
    // sees the ends as given, so -1, which Bloque takes as the last row or column, also stops here
    // when the start is 1 or more.
    if (col2 < col1 || fila2 < fila1)
        return;
    h.bloque(col1, fila1, col2, fila2).tamano(tamano);
}
