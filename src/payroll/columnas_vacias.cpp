/*
 * Works out which columns of an ungrouped payroll sheet stay and in what order, then applies it to
 * a written sheet. The choice uses the grand totals alone, so it needs no sheet. The sheet version
 * reads those totals, reorders, and only then joins row 3, whose width depends on the columns
 * left.
 */
#include "payroll/columnas_vacias.h"

#include "hoja/hoja.h"

int primera_columna_concepto(bool cargos, bool gobierno)
{
    return 3 + (cargos ? 1 : 0) + (gobierno ? 2 : 0);
}

std::vector<int> columnas_con_total(const std::vector<Decimal>& totales, int primera)
{
    const int n = static_cast<int>(totales.size());
    std::vector<int> orden;
    const int total_asignaciones = n - 2;
    if (n < 3 || primera > total_asignaciones) {
        for (int col = 1; col <= n; ++col)
            orden.push_back(col);
        return orden;
    }
    auto total = [&](int col) {
        return totales[static_cast<size_t>(col - 1)];
    };

    // Stays n when no total is negative, which leaves the order unchanged.
    int deduccion = n;
    for (int col = primera; col <= n - 1; ++col) {
        if (total(col) < Decimal(0)) {
            deduccion = col;
            break;
        }
    }
    for (int col = 1; col <= n; ++col) {
        if (col == deduccion && deduccion < total_asignaciones)
            orden.push_back(total_asignaciones);
        if (col == total_asignaciones && deduccion < total_asignaciones)
            continue;
        orden.push_back(col);
    }
    // With 8 columns, primera 3, column 4 at 0 and column 5 negative, the order 1,2,3,4,6,5,7,8
    // becomes 1,2,3,6,5,7,8.
    std::vector<int> quedan;
    for (size_t i = 0; i < orden.size(); ++i) {
        const int pos = static_cast<int>(i) + 1;
        if (pos >= primera && pos < n && total(orden[i]).es_cero())
            continue;
        quedan.push_back(orden[i]);
    }
    return quedan;
}

void quitar_columnas_vacias(Hoja& h, const DisposicionHoja& d)
{
    if (d.desglose != 0)
        return;
    const int n = h.columnas();
    const int f = primera_columna_concepto(d.incluir_cargos, d.gobierno);
    if (n < 3 || f > n - 2)
        return;
    std::vector<Decimal> totales;
    // A cell without a readable number counts as 0, so a concept column like that is dropped.
    for (int col = 1; col <= n; ++col)
        totales.push_back(h.decimal(col, d.fila_total).value_or(Decimal(0)));
    h.reordenar_columnas(columnas_con_total(totales, f));

    const int columnas = h.columnas();
    h.poner_desbordar(true);
    h.congelar(h.filas_congeladas(), 0);
    if (columnas > 2)
        h.unir(1, 3, columnas - 1, 1);
    h.congelar(h.filas_congeladas(), d.gobierno ? 5 : 3);
}
