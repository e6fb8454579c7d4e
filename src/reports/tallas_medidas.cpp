/*
 * Serves the sizes report in three steps: valores_talla supplies the choices of a filter,
 * preparar_tallas lays out the columns and headings, and tallas_medidas runs the query and writes
 * the rows. tallas_medidas does not write the headings of row 6, so preparar_tallas has to run on
 * the sheet first. Choices come back through FiltroTallas; measures are compared with a tolerance
 * and sizes exactly.
 */
#include "reports/tallas_medidas.h"

#include <QColor>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/consulta_reporte.h"
#include "common/contexto.h"
#include "common/formato.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "reports/hoja_personal.h"

namespace {

constexpr int columnas_tallas = 11;
// Height and weight are float(6,2).
constexpr int escala = 2;

// Tells the two numeric columns from the sizes, which are read and compared as text.
bool es_medida(const QString& columna)
{
    return columna == QLatin1String("estatura") || columna == QLatin1String("peso");
}

void texto(Hoja& h, int col, int fila, const QString& t, bool negrita = false)
{
    escribir_celda(h, col, fila, t, negrita, 8, false, false, false, false);
}

}  // namespace

Resultado<std::vector<ValorTalla>> valores_talla(Conexion& c, const QString& columna)
{
    static const QStringList columnas_talla{
        QStringLiteral("estatura"), QStringLiteral("peso"),    QStringLiteral("pantalon"), QStringLiteral("bota"),
        QStringLiteral("franela"),  QStringLiteral("chemise"), QStringLiteral("camisa")};
    // A column name cannot be a bound value and goes into the SQL text itself, so only the seven
    // names above pass; any other is refused before a statement is built.
    if (!columnas_talla.contains(columna))
        return Fallo::regla(QStringLiteral("La columna %1 no es una talla").arg(columna));
    // Liquidated workers are included here although the report leaves them out, so a listed value
    // may match no row.
    Consulta q(c, QStringLiteral("select distinct %1 from trabajador order by 1").arg(columna));
    if (!q.ejecutar())
        return q.fallo();
    std::vector<ValorTalla> r;
    while (q.siguiente()) {
        if (es_medida(columna)) {
            const auto d = q.decimal(0, escala);
            if (!d)
                return q.fallo();
            // The text and the filter value come from the same two-decimal number, so the filter
            // looks for what the list showed.
            r.push_back({numero_en_caja(*d), QVariant::fromValue(*d)});
        } else {
            r.push_back({q.texto(0), q.texto(0)});
        }
    }
    return r;
}

void preparar_tallas(Hoja& h)
{
    preparar_hoja(h, 6, columnas_tallas);
    encabezados_en_fila(h, 6,
                        {{QStringLiteral("Cédula"), 11},
                         {QStringLiteral("Nombre y Apellido"), 35},
                         {QString(), 2},
                         {QStringLiteral("Fecha Ing."), 11},
                         {QStringLiteral("Estatura"), 9},
                         {QStringLiteral("Peso"), 9},
                         {QStringLiteral("Franela"), 8},
                         {QStringLiteral("Chemise"), 8},
                         {QStringLiteral("Camisa"), 8},
                         {QStringLiteral("Pantalón"), 8},
                         {QStringLiteral("Botas"), 8}},
                        gris_encabezado());
}

Resultado<void> tallas_medidas(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroTallas& f,
                               const QColor& fondo)
{
    // The sizes are copied to the sheet by position, so their order in this select must stay that
    // of the headings in preparar_tallas.
    ConsultaReporte q(
        QStringLiteral("select cedula,nombre,apellido,fecha_ing,estatura,peso,franela,chemise,camisa,"
                       "pantalon,bota from trabajador where cond_laboral<>'Liquidado'"));
    q.igual(QStringLiteral("tipotrabajador"), f.tipo_trabajador)
        .igual(QStringLiteral("sexo"), f.sexo)
        .igual(QStringLiteral("dpto"), f.dpto)
        .igual(QStringLiteral("tipocargo"), f.cargo)
        .igual(QStringLiteral("cla_id"), f.sucursal);
    // Stored as float: compared to the cent.
    if (f.estatura)
        q.y(QStringLiteral("abs(estatura-?)<0.005"), {QVariant::fromValue(*f.estatura)});
    // Half a hundredth absorbs the float error without reaching a neighbouring value: 70.25 finds
    // a stored 70.2500001 but not 70.26.
    if (f.peso)
        q.y(QStringLiteral("abs(peso-?)<0.005"), {QVariant::fromValue(*f.peso)});
    // Each entry points to an optional inside f. The loop tests the optional and not its text, so
    // a size chosen as empty text still filters and only an unset one is skipped.
    const std::pair<const char*, const std::optional<QString>*> tallas[] = {{"franela", &f.franela},
                                                                            {"camisa", &f.camisa},
                                                                            {"chemise", &f.chemise},
                                                                            {"pantalon", &f.pantalon},
                                                                            {"bota", &f.bota}};
    for (const auto& [columna, valor] : tallas)
        if (*valor)
            q.y(QString::fromLatin1(columna) + QStringLiteral("=?"), {**valor});
    nombre_contiene(q, f.buscar);
    q.ordenar(orden_trabajador, f.orden);

    encabezado_empresa(c, contexto.empresa, h,
                       QStringLiteral("Listado de trabajadores tallas y medidas al ") + fecha_visible(f.hoy),
                       columnas_tallas, fondo, false);
    // Drops the rows of an earlier run, so the first worker goes to row 7 again.
    h.poner_filas(6);
    Consulta r(c, q.sql());
    if (!r.ejecutar(q.valores()))
        return r.fallo();
    qint64 n = 0;
    while (r.siguiente()) {
        const auto estatura = r.decimal(4, escala);
        const auto peso = r.decimal(5, escala);
        // Both measures are checked before the row is added, so a failed read leaves no
        // half-filled row.
        if (!estatura || !peso)
            return r.fallo();
        agregar_fila(h);
        const int fila = h.filas();
        texto(h, 1, fila, r.texto(0));
        texto(h, 2, fila, r.texto(1) + QLatin1Char(' ') + r.texto(2));
        texto(h, 4, fila, fecha_visible(r.fecha(3)));
        formato_celda_numero(h, 5, fila, *estatura, false, 8, false, false);
        formato_celda_numero(h, 6, fila, *peso, false, 8, false, false);
        // Query column 6, franela, goes to sheet column 7, and query column 10, bota, to sheet
        // column 11. Sheet column 3 is a narrow blank and gets no text.
        for (int col = 6; col <= 10; ++col)
            texto(h, col + 1, fila, r.texto(col));
        ++n;
    }
    agregar_fila(h);
    texto(h, 1, h.filas(), QStringLiteral("Total trabajadores (%1)").arg(n), true);
    return {};
}
