/*
 * Builds the company heading and below it one of three listings, plain or in groups. en_periodo
 * and origen supply the period conditions and the source tables to both the statement for the
 * groups and the one for the rows, so the two look at the same period. The rows are read whole
 * into a map under the text of their group key; the groups come separately, in the order they are
 * shown, and fetch their rows by that same text. Both reads finish before the first title or row
 * below the heading is written.
 */
#include "reports/listado_general.h"

#include <map>
#include <optional>
#include <vector>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/consulta_reporte.h"
#include "common/contexto.h"
#include "common/formato.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "engine/lectura.h"

namespace {

constexpr int columnas_general = 6;

// Pieces of SQL for one way of grouping. They count on the aliases a for the worker and b for the
// group's table.
struct Agrupacion {
    const char* clave;  // the worker's column
    const char* descripcion;
    const char* union_;  // the group table's join
};

// The default case serves the grouping by sex, which has no table of its own: the column is both
// key and description and no join is needed. Ungrouped listings do not come here, as both callers
// see to that first.
Agrupacion agrupacion(int agrupar)
{
    switch (agrupar) {
        case general_tipo:
            return {"a.tipotrabajador", "b.descripcion", " join trab_tipo_empleado b on a.tipotrabajador=b.id_tipo_e"};
        case general_cargo:
            return {"a.tipocargo", "b.descripcion", " join trab_cargos b on a.tipocargo=b.id_cargo"};
        case general_dpto:
            return {"a.dpto", "b.dpt_des", " join dpto b on a.dpto=b.dpt_id"};
        default:
            return {"a.sexo", "a.sexo", ""};
    }
}

// The rows of the listing (workers a, changes c) in the period, with the
// salary changes' worker and bonus.
ConsultaReporte en_periodo(const QString& base, const FiltroGeneral& f)
{
    ConsultaReporte q(base);
    // The date that places a row in the period depends on the listing: the change's own date, the
    // leaving date or the hire date.
    switch (f.listado) {
        case listado_variaciones:
            // A change of the base salary may hold NULL or an empty text in ths_var; coalesce
            // makes both match an empty bono. The inner choice replaces a null QString, the
            // filter's default, with an empty one that is not null, because a comparison with an
            // SQL NULL matches no row.
            q.rango(QStringLiteral("c.ths_fecha"), QStringLiteral("c.ths_fecha"), f.desde, f.hasta)
                .y(QStringLiteral("coalesce(c.ths_var,'')=?"), {f.bono.isEmpty() ? QStringLiteral("") : f.bono});
            break;
        case listado_egresos:
            q.rango(QStringLiteral("a.fecha_egr"), QStringLiteral("a.fecha_egr"), f.desde, f.hasta);
            break;
        default:
            q.rango(QStringLiteral("a.fecha_ing"), QStringLiteral("a.fecha_ing"), f.desde, f.hasta);
            break;
    }
    return q;
}

QString origen(const FiltroGeneral& f)
{
    // Salary changes give one row per change, so a worker with three changes in the period is
    // listed three times and adds 3 to the totals.
    return f.listado == listado_variaciones
               ? QStringLiteral(" from trab_hist_sdo c join trabajador a on c.ths_trab=a.id_trabajador")
               : QStringLiteral(" from trabajador a");
}

struct GrupoGeneral {
    QString clave;
    QString titulo;
};

// The groups that occur in the period, each once. The key is read as text, just as leer_filas
// reads it, because the two are matched as strings.
Resultado<std::vector<GrupoGeneral>> leer_grupos(Conexion& c, const FiltroGeneral& f)
{
    const Agrupacion g = agrupacion(f.agrupar);
    ConsultaReporte q = en_periodo(QStringLiteral("select distinct %1,%2").arg(g.clave, g.descripcion) + origen(f) +
                                       QString::fromLatin1(g.union_) + QStringLiteral(" where 1=1"),
                                   f);
    // leer_filas still reads the workers without sex when grouping by sex, but no group asks for
    // their rows, so they are not written.
    if (f.agrupar == general_sexo)
        q.y(QStringLiteral("a.sexo is not null and a.sexo<>''"));
    // The numbers are positions in the select list: "2,1" sorts by description and then by key, so
    // that groups of equal description keep a fixed order; "1" sorts by key alone.
    const bool por_descripcion = f.listado != listado_variaciones || f.agrupar == general_tipo;
    q.texto(QStringLiteral(" order by ") + (por_descripcion ? QStringLiteral("2,1") : QStringLiteral("1")));
    Consulta r(c, q.sql());
    if (!r.ejecutar(q.valores()))
        return r.fallo();
    std::vector<GrupoGeneral> grupos;
    while (r.siguiente())
        grupos.push_back({r.texto(0), r.texto(1)});
    return grupos;
}

// One line of whichever listing was asked for. An amount without value leaves its cell empty,
// which differs from a 0.
struct Fila {
    QString nombre;
    QString cedula;
    QDate ingreso;
    QDate fecha;  // birth, change or egress
    std::optional<Decimal> sueldo;
    std::optional<Decimal> anterior;
};

const ClaveOrden ordenes_general[] = {
    {general_apellido, "a.apellido"}, {general_nombre, "a.nombre"},    {general_cedula, "a.cedula"},
    {general_ingreso, "a.fecha_ing"}, {general_egreso, "a.fecha_egr"},
};

// Three outcomes: a failure, success with no amount for NULL, and success with an amount. The NULL
// test comes first so that a missing salary is not taken for a read error.
Resultado<std::optional<Decimal>> monto_opcional(const Consulta& r, int i)
{
    if (r.es_nulo(i))
        return std::optional<Decimal>();
    const auto d = r.decimal(i, decimales_monto);
    if (!d)
        return r.fallo();
    return std::optional<Decimal>(*d);
}

// Every row of the listing, by the group's key (one key "" when not grouped).
Resultado<std::map<QString, std::vector<Fila>>> leer_filas(Conexion& c, const FiltroGeneral& f)
{
    // Ungrouped rows select a constant in the key's place, so the positions of the other columns
    // stay the same.
    const QString clave =
        f.agrupar == general_sin_grupo ? QStringLiteral("''") : QString::fromLatin1(agrupacion(f.agrupar).clave);
    QString columnas_sql;
    // Every case supplies three columns, with null as filler, so the loop below can read a date at
    // 5 and amounts at 6 and 7 whatever the listing. Leavers, for instance, give fecha_egr, sueldo
    // and null.
    switch (f.listado) {
        case listado_variaciones:
            columnas_sql = QStringLiteral("c.ths_fecha,c.ths_sdo_act,c.ths_sdo_ant");
            break;
        case listado_egresos:
            columnas_sql = QStringLiteral("a.fecha_egr,a.sueldo,null");
            break;
        default:
            columnas_sql = QStringLiteral("a.fecha_nac,null,null");
            break;
    }
    // The group's key lies in the worker's own row, so the group's table is not joined here. The
    // alias t belongs to the worker type.
    ConsultaReporte q = en_periodo(
        QStringLiteral("select %1,a.apellido,a.nombre,a.cedula,a.fecha_ing,%2").arg(clave, columnas_sql) + origen(f) +
            QStringLiteral(" join trab_tipo_empleado t on a.tipotrabajador=t.id_tipo_e "
                           "where 1=1"),
        f);
    if (f.listado == listado_variaciones)
        q.igual(QStringLiteral("a.id_trabajador"), f.id_trabajador);
    q.ordenar(ordenes_general, f.orden);
    // Adds to the order just written. Under surname, name or cédula the changes of one worker tie,
    // so the newest goes first. The test relies on those three being 0, 1 and 2 in OrdenGeneral.
    if (f.listado == listado_variaciones && f.orden <= general_cedula)
        q.texto(QStringLiteral(",c.ths_fecha desc"));
    Consulta r(c, q.sql());
    if (!r.ejecutar(q.valores()))
        return r.fallo();
    std::map<QString, std::vector<Fila>> filas;
    while (r.siguiente()) {
        Fila x;
        x.nombre = r.texto(1) + QLatin1Char(' ') + r.texto(2);
        x.cedula = r.texto(3);
        x.ingreso = r.fecha(4);
        x.fecha = r.fecha(5);
        const auto sueldo = monto_opcional(r, 6);
        if (!sueldo)
            return sueldo.error();
        const auto anterior = monto_opcional(r, 7);
        if (!anterior)
            return anterior.error();
        x.sueldo = *sueldo;
        x.anterior = *anterior;
        // Appending keeps the statement's order within each group.
        filas[r.texto(0)].push_back(x);
    }
    return filas;
}

// Appends one bold row for a group's title or a total; only the size tells them apart, 12 for
// titles and 9 for totals.
int fila_titulo(Hoja& h, const QString& texto, double tamano)
{
    agregar_fila(h);
    const int fila = h.filas();
    h.poner_ancho_columna(1, ancho_digitos(h, 45));
    h.celda(1, fila).texto(texto);
    h.fila(fila).negrita().tamano(tamano);
    return fila;
}

// Must give exactly columnas_general texts, since encabezado_columnas indexes them up to that
// number. An empty text in column 5 or 6 means the column is to be hidden.
QStringList encabezados(int listado)
{
    switch (listado) {
        case listado_variaciones:
            return {QStringLiteral("Nombre"),    QStringLiteral("Cédula"),     QStringLiteral("Fecha Ing"),
                    QStringLiteral("Fecha Var"), QStringLiteral("Sueldo Act"), QStringLiteral("Sueldo Ant")};
        case listado_egresos:
            return {QStringLiteral("Nombre"),    QStringLiteral("Cédula"), QStringLiteral("Fecha Ing"),
                    QStringLiteral("Fecha Egr"), QStringLiteral("Sueldo"), QString()};
        default:
            return {QStringLiteral("Nombre"),    QStringLiteral("Cédula"),        QStringLiteral("Fecha Ing"),
                    QStringLiteral("Fecha Nac"), QStringLiteral("Sueldo Actual"), QStringLiteral("Sueldo Anterior")};
    }
}

void encabezado_columnas(Hoja& h, const QStringList& textos, bool congelar)
{
    agregar_fila(h);
    const int fila = h.filas();
    // Asked for only when there is a single block. In a grouped listing the headings repeat, and
    // just the rows of the company heading stay frozen.
    if (congelar)
        h.congelar(fila, 0);
    h.poner_ancho_columna(1, ancho_digitos(h, 45));
    for (int c = 1; c <= columnas_general; ++c) {
        h.celda(c, fila).texto(textos[c - 1]);
        // Width 0 hides the column. Among the three listings this meets only the leavers' sixth
        // column.
        if (c >= 5 && textos[c - 1].isEmpty())
            h.poner_ancho_columna(c, 0);
    }
    h.fila(fila).negrita().fondo(color_luz_3d());
}

void fila_detalle(Hoja& h, const Fila& x, int listado)
{
    agregar_fila(h);
    const int fila = h.filas();
    h.celda(1, fila).texto(x.nombre);
    h.celda(2, fila).texto(x.cedula);
    h.celda(3, fila).texto(fecha_visible(x.ingreso));
    h.celda(4, fila).texto(fecha_visible(x.fecha));
    if (x.sueldo)
        h.celda(5, fila).numero(*x.sueldo);
    if (x.anterior)
        h.celda(6, fila).numero(*x.anterior);
    // The hires never have salaries: their columns hide with the first row.
    if (listado == listado_ingresos) {
        h.poner_ancho_columna(5, 0);
        h.poner_ancho_columna(6, 0);
    }
}

// Writes the headings and rows of one block and returns the number of rows, which the caller puts
// in its total.
int bloque(Hoja& h, const FiltroGeneral& f, const std::vector<Fila>* filas, bool congelar)
{
    encabezado_columnas(h, encabezados(f.listado), congelar);
    // A group may arrive without rows: the restriction to one worker is applied to the rows'
    // statement and not to the groups'. Such a group shows its headings and a total of 0.
    if (!filas)
        return 0;
    for (const Fila& x : *filas)
        fila_detalle(h, x, f.listado);
    return static_cast<int>(filas->size());
}

Resultado<void> escribir_listado(Conexion& c, Hoja& h, const FiltroGeneral& f)
{
    const auto filas = leer_filas(c, f);
    if (!filas)
        return filas.error();
    // The pointer looks into the map held by filas, which must therefore outlive its use; null
    // means that no row has that key.
    auto de = [&](const QString& clave) -> const std::vector<Fila>* {
        const auto i = filas->find(clave);
        return i == filas->end() ? nullptr : &i->second;
    };
    if (f.agrupar == general_sin_grupo) {
        const int n = bloque(h, f, de(QStringLiteral("")), true);
        fila_titulo(h, QStringLiteral("Total General ") + QString::number(n), 9);
        agregar_fila(h);
        return {};
    }
    const auto grupos = leer_grupos(c, f);
    if (!grupos)
        return grupos.error();
    // Each group takes a title, its block, a total and one empty row, in that order.
    for (const GrupoGeneral& g : *grupos) {
        fila_titulo(h, g.titulo, 12);
        const int n = bloque(h, f, de(g.clave), false);
        fila_titulo(h, QStringLiteral("Total ") + g.titulo + QLatin1Char(' ') + QString::number(n), 9);
        agregar_fila(h);
    }
    return {};
}

}  // namespace

// distinct works on the pair, so an id stored with two descriptions appears twice in the list.
Resultado<std::vector<BonoListado>> bonos_listado_general(Conexion& c)
{
    Consulta r(c, QStringLiteral("select distinct id_adicional,descripcion from trab_datos_adicionales "
                                 "where tipo=1 order by id_adicional,descripcion"));
    if (!r.ejecutar())
        return r.fallo();
    std::vector<BonoListado> bonos;
    while (r.siguiente())
        bonos.push_back({r.texto(0), r.texto(1)});
    return bonos;
}

Resultado<void> listado_general(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroGeneral& f,
                                const QColor& fondo)
{
    preparar_hoja(h, 5, 0);
    preparar_hoja(h, 5, columnas_general);
    encabezado_empresa(c, contexto.empresa, h, QStringLiteral("Listado de ") + f.opcion, columnas_general, fondo,
                       false);
    h.congelar(5, 0);
    // Must come before escribir_listado: the switches above treat any unlisted number as the
    // hires, so without this stop "no listing" would print them.
    if (f.listado == listado_ninguno)
        return Fallo(QStringLiteral("Debe seleccionar una de las opciones"));
    return escribir_listado(c, h, f);
}
