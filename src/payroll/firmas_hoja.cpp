/*
 * Closes the government employer's horizontal sheet by appending rows at its end, working from the
 * sheet's current row count. When totals are given, their row fills the empty last row and a new
 * empty one is added, so the signature block starts from the same state with or without totals.
 */
#include "payroll/firmas_hoja.h"

#include "hoja/hoja.h"
#include "hoja/impresion.h"

namespace {

void totales_concepto_horizontal(Hoja& h, int primera_columna, const std::map<QString, Decimal>& totales)
{
    const int t = h.filas();
    const int ultima = h.columnas();
    h.celda(1, t).texto(QStringLiteral("TOTAL GENERAL:")).negrita();
    Decimal suma;
    for (int c = primera_columna; c < ultima; ++c) {
        const auto it = totales.find(h.texto(c, 6));
        // An empty code counts as 0 even if the map has an entry for it, and a code the map lacks
        // adds 0 to the sum.
        const Decimal monto = it == totales.end() || h.texto(c, 6).isEmpty() ? Decimal() : it->second;
        suma += monto;
        h.celda(c, t).numero(monto).negrita();
    }
    h.celda(ultima, t).numero(suma).negrita();
    h.bloque(1, t, ultima, t).contorno(color_luz_3d());
    agregar_fila(h);
}

void leyenda(Hoja& h, int fila, const QString& izquierda, const QString& derecha)
{
    const int ultima = h.columnas();
    h.celda(1, fila).texto(izquierda).alinear(AlineacionH::Centro);
    h.unir(1, fila, 2, 1);
    h.celda(ultima - 2, fila).texto(derecha).alinear(AlineacionH::Centro);
    h.unir(ultima - 2, fila, 3, 1);
}

}  // namespace

void firmas_horizontal(Hoja& h, int primera_columna, const std::map<QString, Decimal>* totales)
{
    if (totales)
        totales_concepto_horizontal(h, primera_columna, *totales);
    agregar_fila(h);
    const int s = h.filas();
    leyenda(h, s, QStringLiteral("Elaborado por "), QStringLiteral("Supervisado por "));
    for (int i = 0; i < 3; ++i)
        agregar_fila(h);
    // With the captions in row 20, rows 21 and 22 stay free and the titles go in 23.
    leyenda(h, s + 3, QStringLiteral("Analista de Recursos Humanos"),
            QStringLiteral("Director(a) de Recursos Humanos"));
}
