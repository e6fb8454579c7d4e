/*
 * Lays out the bank payment sheet on the caller's Hoja and fills it from a SeleccionPagoBanco. The
 * two report functions at the end each build a ListadoPagoBanco, call preparar first, since it
 * empties the sheet and restarts the row cursor and the worker count, then fill the heading and
 * add a row per worker. The heading setters write fixed cells, so they may run at any time after
 * preparar. Detail rows, footer and the block of those paid apart each go at the bottom, so their
 * order is the order on the sheet.
 */
#include "payment/listado_pago_banco.h"

#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "common/archivo_texto.h"

namespace {

constexpr int columnas = 6;
// Goes with primera_fila_detalle (8): the first detail row is the one right after the design's
// seven, so both change together.
constexpr int filas_diseno = 7;
// Widths in the design's digit units.
constexpr double anchos[columnas] = {14.83, 14.75, 16, 14.75, 14, 12.83};
const QColor gris(192, 192, 192);
const QString formato_monto = QStringLiteral("#,##0.00");

}  // namespace

void ListadoPagoBanco::preparar(const QString& razon_social, const QString& rif)
{
    // Going down to 0 rows first discards the detail an earlier listing left in the same sheet.
    h_.poner_filas(0);
    preparar_hoja(h_, filas_diseno, columnas);
    for (int c = 1; c <= columnas; ++c)
        h_.poner_ancho_columna(c, ancho_digitos(h_, anchos[c - 1]));
    fila_actual_ = primera_fila_detalle;
    trabajadores_ = 0;

    h_.celda(1, 2).texto(QStringLiteral("Pago de Nómina")).negrita();
    const QString etiquetas[3][2] = {{QStringLiteral("Empresa"), QStringLiteral("Documento")},
                                     {QStringLiteral("Rif"), QStringLiteral("Fecha")},
                                     {QStringLiteral("Cuenta a debitar"), QStringLiteral("Total")}};
    // i from 0 to 2 gives rows 3 to 5; the labels take columns 1 and 5, and the setters write the
    // values beside them in 2 and 6.
    for (int i = 0; i < 3; ++i) {
        h_.celda(1, 3 + i).texto(etiquetas[i][0]).fondo(gris);
        h_.celda(5, 3 + i).texto(etiquetas[i][1]).fondo(gris);
    }
    h_.bloque(2, 3, 4, 3).unir().texto(razon_social.trimmed());
    h_.bloque(2, 4, 4, 4).unir().texto(rif.trimmed());

    h_.bloque(1, 7, 2, 7).unir().texto(QStringLiteral("Nombre del Empleado"));
    h_.celda(3, 7).texto(QStringLiteral("Cédula de Identidad"));
    h_.bloque(4, 7, 5, 7).unir().texto(QStringLiteral("Cuenta a acreditar"));
    h_.celda(6, 7).texto(QStringLiteral("Total a Pagar"));
    h_.bloque(1, 7, columnas, 7).fondo(gris);
}

void ListadoPagoBanco::documento(const QString& texto)
{
    h_.celda(6, 3).texto(texto);
}

void ListadoPagoBanco::fecha(const QString& texto)
{
    h_.celda(6, 4).texto(texto);
}

void ListadoPagoBanco::cuenta(const QString& texto)
{
    h_.celda(2, 5).texto(texto);
}

void ListadoPagoBanco::total(const Decimal& monto)
{
    h_.celda(6, 5).formato(formato_monto).numero(monto);
}

void ListadoPagoBanco::escribir_fila(int fila, const QString& nombre, const QString& cedula, const QString& cuenta,
                                     const Decimal& monto)
{
    h_.bloque(1, fila, 2, fila).unir().texto(nombre);
    h_.celda(3, fila).texto(cedula);
    h_.bloque(4, fila, 5, fila).unir().texto(cuenta);
    h_.celda(6, fila).formato(formato_monto).numero(monto);
}

void ListadoPagoBanco::detalle_reporte(const QString& nombre, const QString& cedula, const QString& cuenta,
                                       const Decimal& monto)
{
    // Sets the row count to the cursor: the first worker makes 8 rows and leaves the cursor at 9.
    // The footer does not move the cursor, so all detail rows must be written before pie_pagina.
    h_.poner_filas(fila_actual_);
    h_.activar(h_.col_activa(), fila_actual_);
    escribir_fila(fila_actual_, nombre, cedula, cuenta, monto);
    ++trabajadores_;
    ++fila_actual_;
}

void ListadoPagoBanco::pie_pagina()
{
    agregar_fila(h_);
    h_.celda(1, h_.filas()).texto(QStringLiteral("Total Trabajadores ") + QString::number(trabajadores_)).negrita();
}

void ListadoPagoBanco::pagados_aparte(const std::vector<RegistroPagoBanco>& registros)
{
    if (registros.empty())
        return;
    // The first added row stays blank and the second takes the heading: after three workers (rows
    // 8 to 10) and the footer (11), the heading is on row 13.
    agregar_fila(h_);
    agregar_fila(h_);
    h_.bloque(1, h_.filas(), columnas, h_.filas())
        .unir()
        .texto(QStringLiteral("Pagado con cheque, en efectivo o desde otra cuenta (no va en el archivo)"))
        .negrita();
    for (const RegistroPagoBanco& r : registros) {
        agregar_fila(h_);
        // Written without detalle_reporte, so the worker count already shown in the footer stays
        // that of the file.
        escribir_fila(h_.filas(), r.nombre, r.cedula, r.cuenta, r.monto);
    }
}

void reporte_nomina(Hoja& h, const SeleccionPagoBanco& s, const QString& razon_social, const QString& rif)
{
    ListadoPagoBanco l(h);
    l.preparar(razon_social, rif);
    l.documento(s.documento);
    l.fecha(fecha_ddmmmyy(s.fecha_envio, QStringLiteral("-")));
    l.cuenta(s.cuenta_empresa.trimmed());
    l.total(s.total);
    for (const RegistroPagoBanco& r : s.registros)
        l.detalle_reporte(r.nombre, r.cedula, r.cuenta, r.monto);
    l.pie_pagina();
    l.pagados_aparte(s.pagados_aparte);
}

void reporte_fideicomiso(Hoja& h, const SeleccionPagoBanco& s, const QString& razon_social, const QString& rif)
{
    ListadoPagoBanco l(h);
    l.preparar(razon_social, rif);
    l.documento(QStringLiteral("N/A"));
    l.fecha(s.fecha_envio.toString(QStringLiteral("dd/MM/yyyy")));
    l.cuenta(s.banco_fideicomiso);
    Decimal total;
    for (const RegistroPagoBanco& r : s.registros) {
        // An unticked deposit is neither listed nor summed, so the total is that of the rows
        // shown.
        if (!r.seleccionado)
            continue;
        l.detalle_reporte(r.nombre, r.cedula, r.cuenta, r.monto);
        total = total + r.monto;
    }
    l.total(total);
}
