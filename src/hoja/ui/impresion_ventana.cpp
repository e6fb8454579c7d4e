/*
 * Forwards the heading and the print of a sheet to the functions of the same name that take a
 * connection, company or context, read from the shared connection and the session at each call, so
 * a change of session shows in the next print.
 */
#include "hoja/ui/impresion_ventana.h"

#include "bd/conexion.h"
#include "common/sesion.h"
#include "hoja/impresion.h"

void encabezado_empresa(Hoja& h, const QString& titulo, int columnas, const QColor& fondo_ventana, bool con_logo,
                        int col_logo, int columnas_logo, int fila_logo, int filas_logo)
{
    encabezado_empresa(conexion(), sesion().empresa, h, titulo, columnas, fondo_ventana, con_logo, col_logo,
                       columnas_logo, fila_logo, filas_logo);
}

Resultado<void> imprimir_grid(Hoja& h, bool todas, bool rango, bool pagina_actual, const QString& desde,
                              const QString& hasta, int copias, QPagedPaintDevice& destino)
{
    return imprimir_grid(contexto_de(sesion()), h, todas, rango, pagina_actual, desde, hasta, copias, destino);
}
