/*
 * Fills a sheet with one row per active worker of a type and his twelve monthly totals for a year.
 * The sheet is emptied and titled first, then the year is checked, then the totals of all the
 * workers are read into a map, and last the worker list is walked and matched to that map by id.
 * Both reads share the same condition and bound value, so they select workers by the same rule.
 */
#include "benefits/sueldo_integral_meses.h"

#include <QVariantList>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "engine/sueldo_integral.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"

namespace {

// The order fixes the columns: Enero is third, which must agree with col_enero_sueldo_integral.
const char* const titulos[columnas_sueldo_integral] = {
    "Código", "Nombre", "Enero",  "Febrero",    "Marzo",   "Abril",     "Mayo",
    "Junio",  "Julio",  "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre",
};

}  // namespace

void preparar_sueldo_integral(Hoja& h)
{
    preparar_hoja(h, 0, columnas_sueldo_integral);
    for (int c = 1; c <= columnas_sueldo_integral; ++c)
        h.poner_titulo_columna(c, QString::fromUtf8(titulos[c - 1]));
    h.poner_ancho_columna(1, ancho_digitos(h, 5.62));
    h.poner_ancho_columna(2, ancho_digitos(h, 30.75));
}

Resultado<int> sueldo_integral_meses(Conexion& c, int id_tipo_empleado, const QString& anio_texto, Hoja& h)
{
    // Done before the year is checked, so a refused year leaves an empty titled sheet instead of
    // the previous figures.
    preparar_sueldo_integral(h);
    bool numero = false;
    const int anio = anio_texto.trimmed().toInt(&numero);
    if (!numero || anio < 1 || anio > 9999)
        return Fallo::regla(QStringLiteral("El año debe ser un número entero"));
    const QString donde = QStringLiteral(" from trabajador where tipotrabajador=? and upper(cond_laboral)='ACTIVO'");
    const QVariantList valores{id_tipo_empleado};
    const auto meses = total_sueldo_integral_meses(c, anio, QStringLiteral("select id_trabajador") + donde, valores);
    if (!meses)
        return meses.error();
    Consulta q(c, QStringLiteral("select id_trabajador,nombre,apellido") + donde);
    if (!q.ejecutar(valores))
        return q.fallo();
    int listados = 0;
    while (q.siguiente()) {
        const int id = static_cast<int>(q.entero(0));
        agregar_fila(h);
        const int fila = h.filas();
        h.celda(1, fila).texto(QString::number(id));
        h.celda(2, fila).texto(q.texto(2).trimmed() + QLatin1Char(' ') + q.texto(1).trimmed());
        const auto del_trabajador = meses->find(id);
        for (int m = 1; m <= 12; ++m) {
            // A worker missing from the totals, or a month missing from his, keeps this default
            // amount, so all twelve cells are still written.
            Decimal monto;
            if (del_trabajador != meses->end()) {
                if (const auto i = del_trabajador->second.find(m); i != del_trabajador->second.end())
                    monto = i->second;
            }
            // Month 1 falls in column 3, so March goes to column 3 + 3 - 1 = 5.
            h.celda(col_enero_sueldo_integral + m - 1, fila)
                .numero(monto)
                .formato(QStringLiteral("#,##0.00"))
                .limites(-99999999.99, 99999999.99);
        }
        ++listados;
    }
    bloquear_hoja(h);
    return listados;
}
