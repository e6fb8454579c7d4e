/*
 * Lays out a worker's notes as a three-column sheet under a frozen heading, one row per note in
 * the order received. The notes come already read in the argument; the connection serves only the
 * company heading.
 */
#include "reports/reporte_notas.h"

#include "common/contexto.h"
#include "common/formato.h"
#include "hoja/filas_reporte.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "workers/notas_movimientos.h"

namespace {

constexpr int columnas_notas = 3;

}  // namespace

QString titulo_reporte_notas(const NotasParaImprimir& n, const QDate& hoy)
{
    return QStringLiteral("Notas trabajador ") + QString::number(n.id_trabajador) + QLatin1Char(' ') + n.nombre +
           QStringLiteral(" al ") + fecha_visible(hoy);
}

void reporte_notas(Conexion& c, const Contexto& contexto, Hoja& h, const NotasParaImprimir& n, const QDate& hoy,
                   const QColor& fondo)
{
    preparar_hoja(h, 0, columnas_notas);
    const double anchos[columnas_notas] = {12, 20, 60};
    // Sheet columns count from 1 and the array from 0: column 3 takes anchos[2], 60 digits wide.
    for (int col = 1; col <= columnas_notas; ++col)
        h.poner_ancho_columna(col, ancho_digitos(h, anchos[col - 1]));
    // One row fewer than are frozen below, so the last frozen row is still to be added.
    preparar_hoja(h, filas_encabezado_notas - 1, columnas_notas);
    h.congelar(filas_encabezado_notas, 0);
    encabezado_empresa(c, contexto.empresa, h, titulo_reporte_notas(n, hoy), columnas_notas, fondo, false);
    encabezados_bloque(h, 1, {QStringLiteral("Fecha"), QStringLiteral("Motivo"), QStringLiteral("Observación")});
    const double letra = h.fuente().pointSizeF();
    for (const NotaImpresa& nota : n.notas) {
        agregar_fila(h);
        const int r = h.filas();
        const QDate fecha = leer_fecha_visible(nota.fecha);
        // A date that parses is rewritten in the visible format; other text is printed as it came,
        // so nothing is lost.
        escribir_celda(h, 1, r, fecha.isValid() ? fecha_visible(fecha) : nota.fecha, false, letra, false, false, false,
                       false);
        escribir_celda(h, 2, r, nota.motivo, false, letra, false, false, false, false);
        escribir_celda(h, 3, r, nota.observacion, false, letra, false, true, false, false);
    }
}
