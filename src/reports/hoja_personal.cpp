/*
 * Shared building blocks of the personnel sheets: the heading, column titles with widths, labelled
 * values and count rows, plus small helpers that turn filter texts into conditions or codes. A
 * report calls hoja_personal first, since it sizes the sheet, and then appends rows.
 */
#include "reports/hoja_personal.h"

#include "common/contexto.h"
#include "hoja/filas_reporte.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"

// The id closes every key, so workers with the same name and surname keep a fixed order between
// runs.
const ClaveOrden orden_trabajador[3] = {
    {0, "apellido,nombre,id_trabajador"},
    {1, "nombre,apellido,id_trabajador"},
    {2, "id_trabajador"},
};
const ClaveOrden orden_trabajador_a[3] = {
    {0, "a.apellido,a.nombre,a.id_trabajador"},
    {1, "a.nombre,a.apellido,a.id_trabajador"},
    {2, "a.id_trabajador"},
};

void nombre_contiene(ConsultaReporte& q, const QString& texto)
{
    if (texto.isEmpty())
        return;
    const QString patron = QLatin1Char('%') + texto + QLatin1Char('%');
    // The parentheses keep the "or" from loosening the other conditions of the statement. The
    // pattern is bound twice, once per column: "ana" becomes "%ana%".
    q.y(QStringLiteral("(nombre like ? or apellido like ?)"), {patron, patron});
}

void hoja_personal(Conexion& c, const Contexto& contexto, Hoja& h, int filas, int columnas, const QString& titulo,
                   const QColor& fondo)
{
    preparar_hoja(h, filas, columnas);
    encabezado_empresa(c, contexto.empresa, h, titulo, columnas, fondo, false);
}

void anchos_personal(Hoja& h, const std::vector<double>& anchos)
{
    // Columns count from 1 and the vector from 0: widths {40, 0, 15} set columns 1 and 3 and leave
    // 2 alone.
    for (size_t i = 0; i < anchos.size(); ++i)
        if (anchos[i] > 0)
            h.poner_ancho_columna(static_cast<int>(i) + 1, ancho_digitos(h, anchos[i]));
}

void encabezados_en_fila(Hoja& h, int fila, const std::vector<ColumnaPersonal>& columnas, const QColor& color)
{
    h.fila(fila).negrita().fondo(color);
    std::vector<double> anchos;
    for (size_t i = 0; i < columnas.size(); ++i) {
        h.celda(static_cast<int>(i) + 1, fila).texto(columnas[i].titulo);
        anchos.push_back(columnas[i].ancho);
    }
    anchos_personal(h, anchos);
}

int encabezados_personal(Hoja& h, const std::vector<ColumnaPersonal>& columnas, const QColor& color)
{
    agregar_fila(h);
    encabezados_en_fila(h, h.filas(), columnas, color);
    return h.filas();
}

int cuenta_personal(Hoja& h, const QString& texto, qint64 n)
{
    return fila_cuenta(h, QStringLiteral("%1 (%2)").arg(texto).arg(n));
}

std::optional<int> cota_codigo(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

Resultado<std::optional<int>> codigo_personal(const QString& texto)
{
    // Empty text is tested first because cota_codigo answers none both for it and for a wrong
    // text; here "" means no filter, "12" gives 12 and "abc" is a failure.
    if (texto.trimmed().isEmpty())
        return std::optional<int>();
    const auto n = cota_codigo(texto);
    if (!n)
        return Fallo::regla(QStringLiteral("Debe especificar un trabajador"));
    return n;
}

void dato_personal(Hoja& h, int fila, int col, const QString& etiqueta, const QString& valor)
{
    h.celda(col, fila).texto(etiqueta).negrita();
    h.celda(col + 1, fila).texto(valor);
}
