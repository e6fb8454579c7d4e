#include "payroll/columnas_vacias.h"

#include <vector>

#include "hoja/hoja.h"

int primera_columna_concepto(const DisposicionHoja& d)
{
    if (d.gobierno)
        return 5;
    return d.incluir_cargos ? 4 : 3;
}

void quitar_columnas_vacias(Hoja& h, const DisposicionHoja& d)
{
    if (d.desglose != 0)
        return;
    const int n = h.columnas();
    const int f = primera_columna_concepto(d);
    const int total_asignaciones = n - 2;
    if (n < 3 || f > total_asignaciones)
        return;
    auto total = [&](int col) { return h.numero(col, d.fila_total); };

    int deduccion = n;
    for (int col = f; col <= n - 1; ++col) {
        if (total(col) < 0) {
            deduccion = col;
            break;
        }
    }
    std::vector<int> orden;
    for (int col = 1; col <= n; ++col) {
        if (col == deduccion && deduccion < total_asignaciones)
            orden.push_back(total_asignaciones);
        if (col == total_asignaciones && deduccion < total_asignaciones)
            continue;
        orden.push_back(col);
    }
    // Every column from the first concept to the next-to-last whose grand
    // total is 0 goes; the total to pay stays.
    std::vector<int> quedan;
    for (size_t i = 0; i < orden.size(); ++i) {
        const int pos = static_cast<int>(i) + 1;
        if (pos >= f && pos < n && total(orden[i]) == 0)
            continue;
        quedan.push_back(orden[i]);
    }
    h.reordenar_columnas(quedan);

    const int columnas = h.columnas();
    h.poner_desbordar(true);
    h.congelar(h.filas_congeladas(), 0);
    if (columnas > 2)
        h.unir(1, 3, columnas - 1, 1);
    h.congelar(h.filas_congeladas(), d.gobierno ? 5 : 3);
}
