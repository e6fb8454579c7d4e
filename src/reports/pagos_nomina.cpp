/*
 * Turns a payroll filter into the treasury movements that paid its lines, either as a sheet of
 * framed blocks or as a plain list of ids. One SQL condition with its bound values is built once
 * per request and handed to each reader, so ids, headers and detail lines come from the same
 * selection. The readers' results are joined in memory by movement id: the sorted id list sets the
 * order of the blocks, the maps only answer lookups.
 */
#include "reports/pagos_nomina.h"

#include <map>
#include <vector>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/consulta_reporte.h"
#include "common/contexto.h"
#include "common/formato.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "treasury/busquedas_tesoreria.h"

namespace {

// Sets the width of heading, merges and frames; the blocks write their values to column 5 by
// literal number, so the two must change together.
constexpr int columnas_pagos = 5;
// The scale of the treasury lines' amounts (double(15,5)).
constexpr int escala_tesoreria = 5;

// The payroll's lines of the selection (alias n).
CondicionSql seleccion(const FiltroPagos& f)
{
    // The process is compared even when it is 0, unlike the worker type below. Values are appended
    // in the order of their placeholders, which the binding relies on.
    CondicionSql c{QStringLiteral("n.id_proceso=?"), {f.id_proceso}};
    if (f.id_nomina > 0) {
        c.texto += QStringLiteral(" and n.id_nomina=?");
        c.valores << f.id_nomina;
    }
    c.texto += QStringLiteral(" and n.fecha_inicio>=? and n.fecha_fin<?");
    // The day after, with a strict comparison, keeps times within the last day: for 31/01 the
    // bound is 01/02, so a line ending 31/01 at 15:00 still counts.
    c.valores << f.desde << f.hasta.addDays(1);
    return c;
}

struct Movimiento {
    QString banco;
    QDate fecha;
    QString tipo_mov;
    QString nro_mov;
    QString beneficiario;
    QString concepto;
    Decimal total;
};

struct Renglon {
    QString descripcion;
    Decimal monto;
};

Resultado<std::vector<int>> leer_ids(Conexion& c, const CondicionSql& condicion)
{
    // Coalesce folds the Null of unpaid lines into 0, so however many there are they yield a
    // single id, sorted ahead of the positive ones.
    Consulta q(c, QStringLiteral("select distinct coalesce(n.id_mov,0) from trab_nomina n where ") + condicion.texto +
                      QStringLiteral(" order by 1"));
    if (!q.ejecutar(condicion.valores))
        return q.fallo();
    std::vector<int> ids;
    while (q.siguiente())
        ids.push_back(static_cast<int>(q.entero(0)));
    return ids;
}

QString movimientos_de(const CondicionSql& c)
{
    // The condition names its columns by alias n, so the subquery must use that alias and the
    // outer query another one. A Null id_mov inside it matches no movement.
    return QStringLiteral(" in (select n.id_mov from trab_nomina n where ") + c.texto + QLatin1Char(')');
}

Resultado<std::map<int, Movimiento>> leer_movimientos(Conexion& c, const CondicionSql& condicion)
{
    // The payee as stored, else as its kind and code name him.
    Consulta q(c, QStringLiteral("select e.id_mov,e.banco,e.fecha,e.tipo_mov,e.nro_mov,") +
                      sql_nombre_pagado(c.dialecto(), QStringLiteral("e")) +
                      QStringLiteral(",e.concepto,(select sum(r.monto) from ren_cxp r where r.id_mov=e.id_mov) "
                                     "from enc_cxp e where e.id_mov") +
                      movimientos_de(condicion));
    if (!q.ejecutar(condicion.valores))
        return q.fallo();
    std::map<int, Movimiento> r;
    while (q.siguiente()) {
        Movimiento m;
        m.banco = q.texto(1);
        m.fecha = q.fecha(2);
        m.tipo_mov = q.texto(3);
        m.nro_mov = q.texto(4);
        m.beneficiario = q.texto(5);
        m.concepto = q.texto(6);
        // No lines: a sum of Null, shown as 0.
        const auto total = q.decimal(7, escala_tesoreria);
        // An amount that can't be read fails the whole read, so no block is shown with a wrong
        // total.
        if (!total)
            return q.fallo();
        m.total = *total;
        r[static_cast<int>(q.entero(0))] = m;
    }
    return r;
}

Resultado<std::map<int, std::vector<Renglon>>> leer_renglones(Conexion& c, const CondicionSql& condicion)
{
    Consulta q(c, QStringLiteral("select r.id_mov,r.descripcion,r.monto from ren_cxp r where r.id_mov") +
                      movimientos_de(condicion) + QStringLiteral(" order by r.id_mov,r.id_registro"));
    if (!q.ejecutar(condicion.valores))
        return q.fallo();
    std::map<int, std::vector<Renglon>> r;
    while (q.siguiente()) {
        const auto monto = q.decimal(2, escala_tesoreria);
        if (!monto)
            return q.fallo();
        // The first line of a movement creates its entry; a movement without lines gets none,
        // which the caller has to allow for.
        r[static_cast<int>(q.entero(0))].push_back({q.texto(1), *monto});
    }
    return r;
}

// A new last row; answers its number.
int fila_nueva(Hoja& h)
{
    agregar_fila(h);
    return h.filas();
}

void etiqueta(Hoja& h, int col, int fila, const QString& texto)
{
    h.celda(col, fila).texto(texto).negrita();
}

// A null `renglones` leaves the detail out; an empty list still writes the "Detalle del
// Comprobante" row, with nothing under it.
void bloque_movimiento(Hoja& h, const Movimiento& m, const std::vector<Renglon>* renglones)
{
    const int primera = fila_nueva(h);
    etiqueta(h, 1, primera, QStringLiteral("Banco/Caja:"));
    h.celda(2, primera).texto(m.banco);
    etiqueta(h, 3, primera, QStringLiteral("Fecha:"));
    h.celda(5, primera).texto(fecha_visible(m.fecha));

    int f = fila_nueva(h);
    etiqueta(h, 1, f, QStringLiteral("Concepto:"));
    h.celda(2, f).texto(m.concepto);
    etiqueta(h, 3, f, QStringLiteral("Movimiento:"));
    h.celda(5, f).texto(m.tipo_mov + QLatin1Char(' ') + m.nro_mov);

    f = fila_nueva(h);
    etiqueta(h, 1, f, QStringLiteral("Beneficiario:"));
    h.celda(2, f).texto(m.beneficiario);
    etiqueta(h, 3, f, QStringLiteral("Monto:"));
    h.celda(5, f).numero(m.total);

    if (renglones) {
        f = fila_nueva(h);
        h.bloque(1, f, columnas_pagos, f).negrita().fondo(color_luz_3d());
        h.celda(1, f).texto(QStringLiteral("Detalle del Comprobante")).alinear(AlineacionH::Centro);
        // The merge takes a width and a height, whereas bloque above takes the end column and row.
        h.unir(1, f, columnas_pagos, 1);
        for (const Renglon& r : *renglones) {
            f = fila_nueva(h);
            h.celda(1, f).texto(r.descripcion);
            h.unir(1, f, 3, 1);
            h.celda(5, f).numero(r.monto);
        }
    }
    // Framed last, when the sheet's last row is also the block's; the separating row is added by
    // the caller afterwards and stays outside the frame.
    h.bloque(1, primera, columnas_pagos, h.filas()).contorno(color_luz_3d(), Qt::SolidLine);
}

// Finishes every read before writing the first block, so a failed query adds no rows here.
Resultado<void> escribir_pagos(Conexion& c, Hoja& h, const FiltroPagos& f)
{
    const CondicionSql condicion = seleccion(f);
    const auto ids = leer_ids(c, condicion);
    if (!ids)
        return ids.error();
    const auto movimientos = leer_movimientos(c, condicion);
    if (!movimientos)
        return movimientos.error();
    std::map<int, std::vector<Renglon>> renglones;
    if (f.detallado) {
        auto leidos = leer_renglones(c, condicion);
        if (!leidos)
            return leidos.error();
        renglones = std::move(*leidos);
    }
    // Outlives the loop because blocks receive a pointer to it when a movement has no lines.
    const std::vector<Renglon> ninguno;
    // Walks the ids, not the headers, so an id without a header still gets its empty row: ids 0, 7
    // and 9 give an empty row, block 7, an empty row, block 9, an empty row.
    for (const int id : *ids) {
        if (const auto m = movimientos->find(id); m != movimientos->end()) {
            const auto r = renglones.find(id);
            bloque_movimiento(h, m->second, !f.detallado ? nullptr : r == renglones.end() ? &ninguno : &r->second);
        }
        agregar_fila(h);
    }
    return {};
}

}  // namespace

Resultado<void> pagos_nomina(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroPagos& f, const QColor& fondo)
{
    preparar_hoja(h, 5, columnas_pagos);
    encabezado_empresa(c, contexto.empresa, h,
                       QStringLiteral("Detalles del pago de nómina periodo ") + fecha_visible(f.desde) +
                           QStringLiteral(" Al ") + fecha_visible(f.hasta),
                       columnas_pagos, fondo, false);
    // The result is held until the sheet is locked, so a failed build leaves its rows locked too.
    const Resultado<void> r = escribir_pagos(c, h, f);
    bloquear_hoja(h);
    return r;
}

Resultado<std::vector<qint64>> movimientos_pagos_nomina(Conexion& c, const FiltroPagos& f)
{
    const auto ids = leer_ids(c, seleccion(f));
    if (!ids)
        return ids.error();
    // Drops the 0 that stands for unpaid lines; the ascending order is kept.
    std::vector<qint64> r;
    for (const int id : *ids)
        if (id > 0)
            r.push_back(id);
    return r;
}
