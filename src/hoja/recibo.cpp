/*
 * Builds a pay receipt from top to bottom, with the program-wide fila_actual as the only cursor.
 * Each row begins in empezar_fila, which makes the sheet end at that row and activates it before
 * the cells are filled. The identity block advances the cursor by itself and leaves it on the
 * first concept row. Concept lines leave the cursor for the caller to move, while totals lines
 * move it themselves, so mixing up the two habits overwrites or skips rows.
 */
#include "hoja/recibo.h"

#include "common/formato.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"

namespace {

// Starts row r = fila_actual: the sheet ends there and it is the current row.
int empezar_fila(Hoja& h)
{
    // The row count is set first because the row must exist before it can become the current one;
    // the current column is kept.
    const int r = valores_impresion().fila_actual;
    h.poner_filas(r);
    h.activar(h.col_activa(), r);
    return r;
}

// A label with its value in the next cell: its column grows to hold it.
void etiqueta(Hoja& h, int col, int fila, const QString& texto)
{
    // Font first, width second: the measurement reads the cell's own font, so bold and size 10
    // must already be set.
    h.celda(col, fila).texto(texto).negrita().tamano(10);
    const double ancho = Hoja::ancho_texto(texto, h.fuente_celda(col, fila)) + 6;
    // Widths only grow, so a short label such as "Dpto:" cannot narrow the column below what
    // "Cargo:" needed.
    if (h.ancho_columna(col) < ancho)
        h.poner_ancho_columna(col, ancho);
}

}  // namespace

void recibo_pago(Hoja& h, const QString& cedula, const QString& nombre, const QString& cuenta, const QString& banco,
                 const QString& departamento, const QString& cargo, Decimal& sueldo, int divisor,
                 const Decimal& monto_periodo, const QString& fecha_ingreso, bool ocultar_sueldo)
{
    // A reference, not a copy: empezar_fila reads the same fila_actual, so each increment here
    // must come before the call that starts the next row.
    ValoresImpresion& v = valores_impresion();
    h.poner_desbordar(true);

    int r = empezar_fila(h);
    etiqueta(h, 1, r, QStringLiteral("Nombre:"));
    h.celda(2, r).texto(nombre);
    etiqueta(h, 4, r, QStringLiteral("Cargo:"));
    h.celda(5, r).texto(cargo).tamano(8);
    h.unir(5, r, 2, 1);

    ++v.fila_actual;
    r = empezar_fila(h);
    etiqueta(h, 1, r, QStringLiteral("Cédula:"));
    h.celda(2, r).texto(cedula);
    etiqueta(h, 4, r, QStringLiteral("Dpto:"));
    h.celda(5, r).texto(departamento).tamano(8);
    h.unir(5, r, 2, 1);

    ++v.fila_actual;
    r = empezar_fila(h);
    if (ocultar_sueldo) {
        sueldo = 0;
        // The row stays, empty; its first cell keeps the label's font.
        h.celda(1, r).negrita().tamano(10);
    } else {
        // Runs over the empty column 2.
        h.celda(1, r)
            .texto(monto_periodo > 0 ? QStringLiteral("Sueldo Mensual:") : QStringLiteral("Sueldo Quincenal:"))
            .negrita()
            .tamano(10);
        // Column 3 rather than 2, because the salary label spills over the empty column 2. The
        // amount is stored as formatted text, aligned left like the other values.
        h.celda(3, r).tipo(TipoCelda::Texto).texto(formatear_monto(sueldo)).alinear(AlineacionH::Izquierda);
        // A divisor of 0 gives no daily wage rather than a meaningless one.
        if (sueldo > 0 && divisor != 0) {
            // A salary of 1000 with divisor 30 shows 33.33. A salary of zero or less also leaves
            // columns 4 and 5 empty.
            etiqueta(h, 4, r, QStringLiteral("Diario:"));
            h.celda(5, r)
                .tipo(TipoCelda::Texto)
                .texto(formatear_monto(dividir(sueldo, divisor, 2)))
                .alinear(AlineacionH::Izquierda);
        }
    }

    ++v.fila_actual;
    r = empezar_fila(h);
    etiqueta(h, 1, r, QStringLiteral("Cuenta:"));
    h.celda(2, r).texto(cuenta);
    h.unir(2, r, 2, 1);
    etiqueta(h, 4, r, QStringLiteral("Banco:"));
    h.celda(5, r).texto(banco);
    h.unir(5, r, 2, 1);

    // Without a date the cursor does not move, so the block is one row shorter: starting at row 5,
    // the titles land on row 10 with a date and on row 9 without.
    if (!fecha_ingreso.isEmpty()) {
        ++v.fila_actual;
        r = empezar_fila(h);
        etiqueta(h, 1, r, QStringLiteral("Ingreso:"));
        h.celda(2, r).texto(fecha_ingreso).tamano(10);
        h.unir(2, r, 2, 1);
    }

    ++v.fila_actual;
    const int t = empezar_fila(h);
    h.celda(2, t).texto(QStringLiteral("Concepto"));
    h.celda(3, t).texto(QStringLiteral("Descripción"));
    h.celda(4, t).texto(QStringLiteral("Cantidad")).alinear(AlineacionH::Derecha);
    h.celda(5, t).texto(QStringLiteral("Monto")).alinear(AlineacionH::Derecha);
    h.celda(6, t).texto(QStringLiteral("Total")).alinear(AlineacionH::Derecha);
    h.bloque(1, t, 6, t).negrita().fondo(color_luz_3d());
    // The outline reaches the sheet's last column, while the fill above stops at column 6.
    h.bloque(1, t, h.columnas(), t).contorno(color_luz_3d(), Qt::SolidLine);
    v.fila_actual = t + 1;
}

// Calling again without advancing fila_actual starts the same row and writes over this line.
void renglon_recibo(Hoja& h, const QString& codigo, const QString& descripcion, const Decimal& cantidad,
                    const Decimal& monto, const Decimal& total, bool gris, int clave1, int clave2)
{
    const int r = empezar_fila(h);
    h.celda(2, r).texto(codigo);
    h.celda(3, r).texto(descripcion);
    // The values fill the block from left to right, which puts clave1 in column 7 and clave2 in
    // column 8.
    h.bloque(4, r, 8, r).numeros({cantidad, monto, total, Decimal(clave1), Decimal(clave2)});
    h.bloque(4, r, 6, r).tamano(10);
    // Zero width hides the keys but keeps them in their cells; it is applied again with each line.
    h.poner_ancho_columna(7, 0);
    h.poner_ancho_columna(8, 0);
    h.fila(r).letra(gris ? color_texto_gris() : QColor(Qt::black));
}

void total_recibo(Hoja& h, const QString& etiqueta_total, const Decimal& monto, bool borde_superior,
                  bool avisar_negativo)
{
    ValoresImpresion& v = valores_impresion();
    const int r = empezar_fila(h);
    h.celda(4, r).texto(etiqueta_total).alinear(AlineacionH::Derecha);
    h.unir(4, r, 2, 1);
    h.celda(6, r).numero(monto);
    h.fila(r).negrita();
    v.fila_actual = r + 1;
    // Strictly below zero: a total of exactly 0 keeps the normal background.
    if (avisar_negativo && monto < 0)
        h.fila(r).fondo(QColor(255, 255, 0));
    if (borde_superior)
        h.bloque(4, r, 6, r).borde(LadoSuperior, Qt::black, Qt::SolidLine);
}
