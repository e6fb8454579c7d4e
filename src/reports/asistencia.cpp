/*
 * Fills a fixed three-row design with one numbered row per worker. preparar_asistencia draws the
 * design once, and hoja_asistencia then reuses it for each run: it removes the earlier worker
 * rows, replaces the day and type in row 2 and appends the new rows. The design therefore has to
 * exist before the first run, because a run does not write the captions again.
 */
#include "reports/asistencia.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/consulta_reporte.h"
#include "common/fechas.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "reports/hoja_personal.h"

namespace {

constexpr int columnas_asistencia = 4;
constexpr int filas_diseno = 3;

}  // namespace

// Day and year are padded with zeros to two and four digits, and the month name is put in lower
// case.
QString dia_en_letras(const QDate& fecha)
{
    return QStringLiteral("%1 %2 de %3 de %4")
        .arg(nombre_dia(fecha), QStringLiteral("%1").arg(fecha.day(), 2, 10, QLatin1Char('0')),
             nombre_mes(fecha.month()).toLower(), QStringLiteral("%1").arg(fecha.year(), 4, 10, QLatin1Char('0')));
}

void preparar_asistencia(Hoja& h)
{
    preparar_hoja(h, filas_diseno, columnas_asistencia);
    anchos_personal(h, {9.86, 57.25, 18.87, 27.5});
    h.bloque(1, 2, columnas_asistencia, 3).fondo(gris_encabezado()).borde(LadosTodos, Qt::black);
    const QStringList titulos{QStringLiteral("No."), QStringLiteral("APELLIDOS Y NOMBRES "), QStringLiteral("C.I"),
                              QStringLiteral("FIRMA")};
    // Sheet columns count from 1 and the captions from 0, hence the shift by one.
    for (int c = 1; c <= columnas_asistencia; ++c)
        h.celda(c, 3).texto(titulos[c - 1]).negrita().alinear(AlineacionH::Centro);
    h.congelar(filas_diseno, 0);
}

Resultado<void> hoja_asistencia(Conexion& c, Hoja& h, const FiltroAsistencia& f)
{
    h.poner_filas(filas_diseno);
    h.congelar(filas_diseno, 0);
    // The old day and type go before the checks, so a refused run does not leave an earlier
    // heading over an empty sheet.
    h.celda(1, 2).limpiar();
    h.celda(3, 2).limpiar();
    if (!f.fecha.isValid())
        return Fallo::regla(QStringLiteral("Debe especificar una fecha"));
    if (f.tipo_trabajador == 0)
        return Fallo::regla(QStringLiteral("Debe especificar un tipo de trabajador"));
    escribir_celda(h, 1, 2, dia_en_letras(f.fecha), true, 14, false, false, false, false);
    escribir_celda(h, 3, 2, f.tipo.left(100).trimmed(), true, 14, false, false, false, false);

    ConsultaReporte q(QStringLiteral("select cedula,nombre,apellido from trabajador where cond_laboral<>'Liquidado'"));
    q.igual(QStringLiteral("dpto"), f.dpto)
        .igual(QStringLiteral("tipotrabajador"), f.tipo_trabajador)
        .igual(QStringLiteral("cla_id"), f.sucursal)
        .ordenar(orden_trabajador, f.orden);
    Consulta r(c, q.sql());
    if (!r.ejecutar(q.valores()))
        return r.fallo();
    int n = 0;
    while (r.siguiente()) {
        agregar_fila(h);
        const int fila = h.filas();
        escribir_celda(h, 1, fila, QString::number(++n), true, 14, false, false, false, false);
        escribir_celda(h, 2, fila, r.texto(2) + QLatin1Char(' ') + r.texto(1), true, 14, false, false, false, false);
        escribir_celda(h, 3, fila, r.texto(0), true, 14, false, false, false, false);
        // Scales the default height by 30/12.75, keeping the proportion whatever unit the sheet
        // measures in: a default of 17 gives 40.
        h.poner_alto_fila(fila, h.alto_defecto() * 30 / 12.75);
    }
    // Without workers the sheet ends at row 3 and a block starting at row 4 would be upside down,
    // so no borders are drawn.
    if (h.filas() > filas_diseno)
        h.bloque(1, filas_diseno + 1, h.columnas(), h.filas()).borde(LadosTodos, Qt::black);
    return {};
}
