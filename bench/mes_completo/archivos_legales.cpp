/*
 * Builds two statutory files for one month, each by filling a sheet from the database and then
 * writing its rows as text lines into the given folder. The FAOV step comes first and the RNET
 * step second, and the first failure returns at once, so a FAOV file already written stays when
 * RNET fails. The row counts returned come from the sheets, not from reading the files back.
 */
#include "archivos_legales.h"

#include <QColor>

#include "common/carpeta_dialogo.h"
#include "common/empresa.h"
#include "hoja/hoja.h"
#include "statutory/archivo_legal.h"
#include "statutory/faov.h"
#include "statutory/rnet.h"

Resultado<ArchivosLegalesMes> archivos_legales_mes(Conexion& c, const QDate& mes, const QString& carpeta)
{
    ArchivosLegalesMes r;
    // Going through the next month gives the right length for any month: 2024-03-01 becomes
    // 2024-04-01, then 2024-03-31. `mes` must be a first day.
    const QDate ultimo = mes.addMonths(1).addDays(-1);
    const QColor fondo(Qt::white);

    OpcionesFaov faov;
    faov.por_periodos = true;
    faov.mes = mes.month();
    faov.anio = mes.year();
    faov.desde = mes;
    faov.hasta = ultimo;
    faov.nro_afiliacion = QStringLiteral("123456789");
    Hoja reporte;
    Hoja archivo;
    if (auto b = construir_faov(c, DatosEmpresa(), reporte, archivo, faov, fondo); !b)
        return b.error();
    if (auto w = escribir_archivo_legal(ruta_en_carpeta(carpeta, archivo_faov(faov.nro_afiliacion, faov.hasta)),
                                        archivo, primera_fila_trabajador_legal,
                                        [&archivo](int fila) { return linea_faov(archivo, fila); });
        !w)
        return w.error();
    // The heading rows, then a row per worker and the totals row.
    r.filas_faov = archivo.filas() - filas_encabezado_legal - 1;

    OpcionesRnet rnet;
    rnet.corte = ultimo;
    rnet.hoy = ultimo;
    Hoja h;
    if (auto b = construir_rnet_variables(c, DatosEmpresa(), h, rnet, fondo); !b)
        return b.error();
    if (auto g = guardar_rnet(c, h, DatosRnet::Variables); !g)
        return g.error();
    // The lines start at the titles row here, unlike the FAOV file, yet the count below still
    // leaves the headings out.
    if (auto w = escribir_archivo_legal(ruta_en_carpeta(carpeta, archivo_rnet()), h, fila_titulos_legal,
                                        [&h](int fila) { return linea_rnet_variables(h, fila); });
        !w)
        return w.error();
    r.filas_rnet = h.filas() - filas_encabezado_legal - 1;
    return r;
}
