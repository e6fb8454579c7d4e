/*
 * Gives the movement model its captions, its total and the operation that puts a line into its
 * list. The total is added afresh from the lines at each call, so nothing needs refreshing after a
 * line changes.
 */
#include "treasury/modelo_movimiento.h"

#include "common/formato.h"
#include "masters/estado_movimiento.h"

QString ModeloMovimiento::titulo() const
{
    return (es_ingreso() ? QStringLiteral("Ingreso a cuenta ") : QStringLiteral("Egreso de cuenta ")) + cuenta_inicial;
}

QString ModeloMovimiento::texto_id() const
{
    return QStringLiteral("Id Movimiento ") + QString::number(mov_actual);
}

QString ModeloMovimiento::nombre() const
{
    return (es_ingreso() ? QStringLiteral("el ingreso ") : QStringLiteral("el egreso ")) + texto_id();
}

Decimal total_lineas_movimiento(const std::vector<LineaMovimiento>& lineas)
{
    Decimal t;
    // Rounding comes before adding, so two lines of 0.004 total 0.00, where rounding their sum
    // would give 0.01.
    for (const LineaMovimiento& l : lineas)
        t += monto_egreso(l.importe);
    return t;
}

Decimal ModeloMovimiento::total() const
{
    return total_lineas_movimiento(lineas);
}

QString ModeloMovimiento::texto_total() const
{
    return formatear_numero(total(), QStringLiteral("#,##0.00"));
}

void ModeloMovimiento::poner_linea(LineaMovimiento linea)
{
    // Overrides whatever the caller set: 2 for an amount above zero, 1 for zero or below.
    linea.imagen = linea.importe.signo() > 0 ? 2 : 1;
    // linea_editada counts from 1, with 0 for none; a number past the end of the list appends too.
    if (linea_editada > 0 && linea_editada <= static_cast<int>(lineas.size())) {
        LineaMovimiento& vieja = lineas[static_cast<size_t>(linea_editada - 1)];
        linea.id_registro = vieja.id_registro;
        linea.id_mov = vieja.id_mov;
        linea.tipo_doc = vieja.tipo_doc;
        linea.numero = vieja.numero;
        linea.codprov = vieja.codprov;
        linea.id_trab = vieja.id_trab;
        // The cost centre it was read with stays its own, renamed or not.
        if (linea.id_centro_costo.isEmpty() && linea.centro_costo == vieja.centro_costo)
            linea.id_centro_costo = vieja.id_centro_costo;
        vieja = linea;
    } else {
        lineas.push_back(linea);
    }
    linea_editada = 0;
}

bool ModeloMovimiento::anulado() const
{
    return movimiento_anulado(estado);
}
