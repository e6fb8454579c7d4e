/*
 * Builds the salary sheet by widening it before filling it: the data columns are added first, then
 * the values of the listed workers are loaded into a map, and then the worker rows are written.
 * The hidden row 6 links these steps, because the datum id stored there is half of the key with
 * which each cell looks up its amount. Row totals and column totals are formulas over the cells.
 * The total is the last column, and the loops and sums take their bounds from that.
 */
#include "reports/sueldos_salarios.h"

#include <map>
#include <utility>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/consulta_reporte.h"
#include "common/contexto.h"
#include "common/formato.h"
#include "hoja/filas_reporte.h"
#include "hoja/hoja.h"
#include "hoja/hoja_formula.h"
#include "hoja/impresion.h"
#include "reports/hoja_personal.h"
#include "engine/lectura.h"

namespace {

constexpr int fila_ids = 6;
constexpr int fila_titulos = 7;
constexpr int primera_fila = 8;

// The workers' condition, on a statement over trabajador.
void condiciones(ConsultaReporte& q, const FiltroSueldos& f)
{
    // Both the worker list and the id subquery of valores_adicionales pass through here, so the
    // values loaded belong to the same workers that get a row. A condition added to only one of
    // them would break that match.
    if (!f.liquidados)
        q.y(QStringLiteral("cond_laboral<>'Liquidado'"));
    q.igual(QStringLiteral("tipotrabajador"), f.tipo_trabajador).igual(QStringLiteral("cla_id"), f.sucursal);
    nombre_contiene(q, f.buscar);
}

// columnas_adicionales: a column per salary-flagged datum, then "Total ".
Resultado<void> columnas_adicionales(Conexion& c, Hoja& h)
{
    // Taken from the data of all workers, without the report's filters, so a column can appear in
    // which every listed worker shows 0.
    Consulta q(c, QStringLiteral("select distinct id_adicional,descripcion from trab_datos_adicionales "
                                 "where sueldo<>0 order by id_adicional,descripcion"));
    if (!q.ejecutar())
        return q.fallo();
    while (q.siguiente()) {
        // Each datum goes after the current last column; with the 3 columns of preparar_sueldos
        // the first one lands in column 4.
        const int col = h.columnas() + 1;
        h.poner_columnas(col);
        h.celda(col, fila_ids).texto(q.texto(0));
        h.poner_ancho_columna(col, ancho_digitos(h, 15));
        h.celda(col, fila_titulos).texto(q.texto(1)).negrita();
        h.poner_alto_fila(fila_titulos, h.alto_necesario(fila_titulos));
    }
    const int col = h.columnas() + 1;
    h.poner_columnas(col);
    h.poner_ancho_columna(col, ancho_digitos(h, 15));
    h.celda(col, fila_titulos).texto(QStringLiteral("Total ")).negrita().alinear(AlineacionH::Derecha);
    return {};
}

// The values of the data of every listed worker, by worker and datum id.
Resultado<std::map<std::pair<int, QString>, Decimal>> valores_adicionales(Conexion& c, const FiltroSueldos& f)
{
    ConsultaReporte ids(QStringLiteral("select id_trabajador from trabajador where 1=1"));
    condiciones(ids, f);
    // The subquery goes in as text and its values are bound to the outer statement, which has no
    // placeholders of its own, so their order stays right. Data not flagged as salary are loaded
    // too, but no column asks for them.
    Consulta q(c, QStringLiteral("select id_trabajador,id_adicional,valor_1 from trab_datos_adicionales "
                                 "where valor_1 is not null and id_trabajador in (") +
                      ids.sql() + QLatin1Char(')'));
    if (!q.ejecutar(ids.valores()))
        return q.fallo();
    std::map<std::pair<int, QString>, Decimal> r;
    while (q.siguiente()) {
        const auto valor = q.decimal(2, decimales_monto);
        if (!valor)
            return q.fallo();
        r[{static_cast<int>(q.entero(0)), q.texto(1)}] = *valor;
    }
    return r;
}

}  // namespace

void preparar_sueldos(Hoja& h)
{
    preparar_hoja(h, fila_titulos, 3);
    h.fila(fila_titulos).fondo(color_luz_3d());
    h.celda(1, fila_titulos).texto(QStringLiteral("ID"));
    h.celda(2, fila_titulos).texto(QStringLiteral("Trabajador"));
    h.celda(3, fila_titulos).texto(QStringLiteral("Sueldo"));
    h.poner_alto_fila(fila_ids, 0);
}

Resultado<void> sueldos_salarios(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroSueldos& f,
                                 const QColor& fondo)
{
    // Back to 3 columns first: columnas_adicionales appends, so a second run on the same sheet
    // would otherwise put its columns after the old ones.
    preparar_sueldos(h);
    encabezado_empresa(c, contexto.empresa, h, QStringLiteral("Sueldos y Salarios al ") + fecha_visible(f.hoy), 3,
                       fondo, false);
    if (auto r = columnas_adicionales(c, h); !r)
        return r;
    // With two data, they take columns 4 and 5 and the total takes 6, so the loop over the data
    // stops before ultima.
    const int ultima = h.columnas();
    const auto valores = valores_adicionales(c, f);
    if (!valores)
        return valores.error();
    ConsultaReporte q(QStringLiteral("select id_trabajador,apellido,nombre,sueldo from trabajador where 1=1"));
    condiciones(q, f);
    q.ordenar(orden_trabajador, f.orden);
    Consulta r(c, q.sql());
    if (!r.ejecutar(q.valores()))
        return r.fallo();
    qint64 n = 0;
    while (r.siguiente()) {
        const auto sueldo = r.decimal(3, decimales_monto);
        if (!sueldo)
            return r.fallo();
        // detalle_lista
        const int id = static_cast<int>(r.entero(0));
        agregar_fila(h);
        const int fila = h.filas();
        h.celda(1, fila).texto(r.texto(0));
        h.celda(2, fila).texto(r.texto(1) + QLatin1Char(' ') + r.texto(2));
        h.celda(3, fila).tipo(TipoCelda::Numero).numero(*sueldo);
        for (int col = 4; col < ultima; ++col) {
            // monto_adicional
            const auto v = valores->find({id, h.texto(col, fila_ids)});
            h.celda(col, fila).tipo(TipoCelda::Numero).numero(v == valores->end() ? Decimal() : v->second);
        }
        // For row 8 with two data this is SUM(C8:E8), salary included; without data it is
        // SUM(C8:C8).
        h.celda(ultima, fila)
            .tipo(TipoCelda::Numero)
            .formula(QStringLiteral("SUM(%1%3:%2%3)").arg(letra_columna(3), letra_columna(ultima - 1)).arg(fila))
            .negrita();
        ++n;
    }
    // fila_totales; without workers each amount column holds 0 instead of a
    // sum that would take in its own cell.
    agregar_fila(h);
    const int fila = h.filas();
    h.celda(1, fila).texto(QStringLiteral("Total trabajadores (%1)").arg(n)).negrita();
    // With 3 workers in rows 8 to 10 the totals row is 11 and each sum covers rows 8 to 10.
    for (int col = 3; col <= ultima; ++col) {
        Bloque b = h.celda(col, fila);
        b.tipo(TipoCelda::Numero).negrita();
        if (n > 0)
            b.formula(formula_suma(col, primera_fila, fila - 1));
        else
            b.numero(Decimal());
    }
    bloquear_hoja(h);
    return {};
}
