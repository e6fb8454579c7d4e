/*
 * Builds the formula report in two separate steps: conceptos_reporte_formulas gathers the data and
 * escribir_reporte_formulas lays it on the sheet. The "used in" text is not stored anywhere; it is
 * found by searching each concept's code in the formulas of all concepts. usado_en answers the
 * same question for a single code through the same helpers, so both give the same text.
 */
#include "definitions/reporte_formulas.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/empresa.h"
#include "definitions/concepto_numero.h"
#include "common/formulas.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"

namespace {

struct FormulaDe {
    QString descripcion;
    QString formula;
};

// Every concept's formula, by number.
Resultado<std::vector<FormulaDe>> todas_las_formulas(Conexion& c)
{
    // No range is applied, as a concept outside the reported range may use one inside it. The
    // order by number also fixes the order of the names in usos_de.
    Consulta q(c, QStringLiteral("select descripcion,formula from trab_conceptos order by id_concepto_nomina"));
    if (!q.ejecutar())
        return q.fallo();
    std::vector<FormulaDe> r;
    while (q.siguiente())
        r.push_back({q.texto(0), q.texto(1)});
    return r;
}

QString usos_de(const std::vector<FormulaDe>& formulas, const QString& codigo)
{
    // The last separator stays: two matches give "Sueldo, Bono, ". A concept whose formula names
    // its own code is listed too.
    QString r;
    for (const FormulaDe& f : formulas) {
        if (nombra(f.formula, codigo))
            r += f.descripcion + QStringLiteral(", ");
    }
    return r;
}

// Width of a column of `caracteres` digits of the sheet's font.
double ancho_caracteres(const Hoja& h, int caracteres)
{
    // Measured in the sheet's own font, so the width follows it: 12 gives the width of twelve
    // zeros plus 4.
    return Hoja::ancho_texto(QString(caracteres, QLatin1Char('0')), h.fuente()) + 4;
}

void agregar_titulo_concepto(Hoja& h, const QString& descripcion)
{
    agregar_fila(h);
    // Read after the row is added, so that it is the number of the new last row.
    const int f = h.filas();
    h.celda(1, f).texto(descripcion);
    h.fila(f).negrita().tamano(11).fondo(color_luz_3d());
}

void agregar_dato_concepto(Hoja& h, const QString& etiqueta, const QString& valor)
{
    agregar_fila(h);
    const int f = h.filas();
    h.celda(1, f).texto(etiqueta).negrita();
    escribir_celda(h, 2, f, valor, false, 0, false, true, false, false);
}

}  // namespace

Resultado<std::vector<ConceptoReporte>> conceptos_reporte_formulas(Conexion& c, const QString& desde,
                                                                   const QString& hasta)
{
    // The inner join leaves out a concept whose process does not exist. "where 1=1" lets each
    // bound below be added with "and", whether or not the other is present.
    QString sql = QStringLiteral(
        "select a.id_concepto_nomina,a.id_concepto,a.descripcion,a.formula,"
        "b.descripcion as proceso from trab_conceptos as a "
        "inner join trab_tipo_nomina as b on a.id_tipo_nomina=b.id_tipo_nomina where 1=1");
    // Each bound adds its marker and its value together, which keeps them in step: from "10" with
    // no upper bound, the query has one marker and the list holds just 10.
    QVariantList valores;
    if (const auto d = numero_concepto(desde)) {
        sql += QStringLiteral(" and a.id_concepto_nomina>=?");
        valores << *d;
    }
    if (const auto h = numero_concepto(hasta)) {
        sql += QStringLiteral(" and a.id_concepto_nomina<=?");
        valores << *h;
    }
    sql += QStringLiteral(" order by a.id_concepto_nomina");
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    std::vector<ConceptoReporte> r;
    while (q.siguiente()) {
        ConceptoReporte k;
        k.id = q.valor(0).toInt();
        k.codigo = q.texto(1);
        k.descripcion = q.texto(2);
        k.formula = q.texto(3);
        k.proceso = q.texto(4);
        r.push_back(k);
    }
    // With no concept in the range, the formulas of the whole table need not be read.
    if (r.empty())
        return r;
    // Read once for the whole report and searched in memory for each concept; calling usado_en in
    // the loop would repeat this query every time.
    const auto formulas = todas_las_formulas(c);
    if (!formulas)
        return formulas.error();
    for (ConceptoReporte& k : r)
        k.usado_en = usos_de(*formulas, k.codigo);
    return r;
}

Resultado<QString> usado_en(Conexion& c, const QString& codigo)
{
    const auto formulas = todas_las_formulas(c);
    if (!formulas)
        return formulas.error();
    return usos_de(*formulas, codigo);
}

void escribir_reporte_formulas(Conexion& c, const DatosEmpresa& empresa, Hoja& h,
                               const std::vector<ConceptoReporte>& conceptos, const QColor& fondo_ventana)
{
    preparar_hoja(h, 0, 2);
    preparar_hoja(h, 5, 2);
    encabezado_empresa(c, empresa, h, QStringLiteral("Consulta de Formulas"), 2, fondo_ventana, false);
    h.poner_ancho_columna(1, ancho_caracteres(h, 12));
    h.poner_ancho_columna(2, ancho_caracteres(h, 65));
    // Each turn adds six rows: the title, four data rows and an empty one. Below the five rows of
    // the heading, the first concept takes rows 6 to 11 and the second 12 to 17.
    for (const ConceptoReporte& k : conceptos) {
        agregar_titulo_concepto(h, k.descripcion);
        agregar_dato_concepto(h, QStringLiteral("Código:"), k.codigo);
        agregar_dato_concepto(h, QStringLiteral("Formula:"), k.formula);
        agregar_dato_concepto(h, QStringLiteral("Proceso:"), k.proceso);
        agregar_dato_concepto(h, QStringLiteral("Usado en:"), k.usado_en);
        agregar_fila(h);
    }
    bloquear_hoja(h);
    // The report is read from its top.
    h.activar(1, 1);
}
