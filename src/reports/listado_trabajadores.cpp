/*
 * Prints workers in groups, each with its heading, rows and count. con_filtros builds one
 * restriction for two statements: leer_grupos places it inside a sub-select to find the groups in
 * use, and leer_trabajadores applies it to the rows, filed in a map under the group key as text.
 * escribir_grupos walks the groups and takes each one's rows from the map by that text. The public
 * function sets up columns, title and logo first, moves the current row of the print values past
 * the heading, and locks the sheet once the groups have been tried.
 */
#include "reports/listado_trabajadores.h"

#include <QImage>
#include <map>
#include <optional>
#include <vector>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/consulta_reporte.h"
#include "common/contexto.h"
#include "common/empresa.h"
#include "common/formato.h"
#include "engine/antiguedad.h"
#include "hoja/filas_reporte.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "engine/lectura.h"

namespace {

constexpr int columnas_listado = 12;

const QString titulo_base = QStringLiteral("LISTADO DE TRABAJADORES");

// The restriction of groups and rows alike (alias a).
ConsultaReporte con_filtros(const QString& base, const FiltroListadoTrabajadores& f)
{
    ConsultaReporte q(base);
    // "Activo" takes in workers on holiday as well, whose cond_laboral is "Vacaciones"; the other
    // conditions match only themselves.
    if (f.condicion == QStringLiteral("Activo"))
        q.y(QStringLiteral("a.cond_laboral in (?,'Vacaciones')"), {f.condicion});
    else
        q.igual(QStringLiteral("a.cond_laboral"), f.condicion);
    q.igual(QStringLiteral("a.tipotrabajador"), f.id_tipo)
        .igual(QStringLiteral("a.id_mun"), f.id_municipio)
        .igual(QStringLiteral("a.id_par"), f.id_parroquia)
        .igual(QStringLiteral("a.cla_id"), f.id_sucursal);
    return q;
}

// The group's column of a worker row (alias a), and the group query.
QString clave_grupo(int agrupar)
{
    // These keys must read as the same text as the first column of consulta_grupos for the same
    // grouping, or the rows find no group.
    switch (agrupar) {
        case agrupar_cargo:
            return QStringLiteral("a.tipocargo");
        case agrupar_dpto:
            return QStringLiteral("a.dpto");
        case agrupar_sexo:
            // coalesce puts NULL and the empty text under one key, so workers without sex form a
            // single group instead of being lost.
            return QStringLiteral("coalesce(a.sexo,'')");
        default:
            return QStringLiteral("a.tipotrabajador");
    }
}

QString consulta_grupos(int agrupar)
{
    // Two places to fill at different times: arg replaces the lowest marker, %1, with the worker's
    // column, and leaves %2 for the conditions that leer_grupos puts in.
    const QString de = QStringLiteral(" in (select a.%1 from trabajador a where 1=1%2)");
    switch (agrupar) {
        case agrupar_cargo:
            return QStringLiteral("select id_cargo,descripcion from trab_cargos where id_cargo") + de.arg("tipocargo");
        case agrupar_dpto:
            return QStringLiteral("select dpt_id,dpt_des from dpto where dpt_id") + de.arg("dpto");
        case agrupar_sexo:
            // Sex has no table of its own, so its text serves as key and title, and the conditions
            // go straight into this statement instead of a sub-select.
            return QStringLiteral(
                "select distinct coalesce(a.sexo,''),coalesce(a.sexo,'') from trabajador a where 1=1%2");
        default:
            return QStringLiteral("select id_tipo_e,descripcion from trab_tipo_empleado where id_tipo_e") +
                   de.arg("tipotrabajador");
    }
}

struct GrupoListado {
    QString clave;
    QString titulo;
};

Resultado<std::vector<GrupoListado>> leer_grupos(Conexion& c, const FiltroListadoTrabajadores& f)
{
    // The filters go inside the sub-select: compose them apart.
    const ConsultaReporte filtros = con_filtros(QString(), f);
    QString sql = consulta_grupos(f.agrupar);
    // Built on an empty text, filtros.sql() is nothing but the added conditions, which land right
    // behind "where 1=1". The statement has no other parameters, so filtros.valores() fits its
    // markers as it stands.
    sql.replace(QStringLiteral("%2"), filtros.sql());
    // Groups come in order of their key, not of the title shown.
    sql += QStringLiteral(" order by 1");
    Consulta q(c, sql);
    if (!q.ejecutar(filtros.valores()))
        return q.fallo();
    std::vector<GrupoListado> grupos;
    while (q.siguiente())
        grupos.push_back({q.texto(0), q.texto(1)});
    return grupos;
}

// One row as it will be shown, apart from the age, which is worked out when the row is written.
struct FilaTrabajador {
    QString cedula;
    QString nombre;
    QDate ingreso;
    QDate egreso;
    QString condicion;
    std::optional<Decimal> sueldo;  // none when Null
    QString cargo;
    QString cuenta;
    QString fideicomiso;
    QDate nacimiento;
    QString direccion;
};

const ClaveOrden ordenes_listado[] = {
    {ordenar_apellido, "a.apellido,a.nombre"},
    {ordenar_nombre, "a.nombre,a.apellido"},
    {ordenar_codigo, "a.id_trabajador"},
};

Resultado<std::map<QString, std::vector<FilaTrabajador>>> leer_trabajadores(Conexion& c,
                                                                            const FiltroListadoTrabajadores& f)
{
    const QString clave = clave_grupo(f.agrupar);
    // Every grouping but sex lists only workers of a known type.
    const QString tipo = f.agrupar == agrupar_sexo
                             ? QString()
                             : QStringLiteral(" join trab_tipo_empleado b on a.tipotrabajador=b.id_tipo_e");
    // The key is column 0 and the worker's data start at 1. The position's description comes by
    // sub-select, so a worker whose position is unknown keeps his row in the result, with that
    // text missing.
    ConsultaReporte q = con_filtros(
        QStringLiteral("select %1,a.cedula,a.nombre,a.apellido,a.fecha_ing,a.fecha_egr,a.cond_laboral,a.sueldo,"
                       "(select x.descripcion from trab_cargos x where x.id_cargo=a.tipocargo),a.nro_cb,a.nro_cf,"
                       "a.fecha_nac,a.direccion from trabajador a%2 where 1=1")
            .arg(clave, tipo),
        f);
    q.ordenar(ordenes_listado, f.orden);
    Consulta r(c, q.sql());
    if (!r.ejecutar(q.valores()))
        return r.fallo();
    std::map<QString, std::vector<FilaTrabajador>> filas;
    while (r.siguiente()) {
        FilaTrabajador t;
        t.cedula = r.texto(1);
        const QString nombre = r.texto(2);
        const QString apellido = r.texto(3);
        // The name leads only when the listing is sorted by it; sorted by surname or by code, the
        // surname comes first.
        t.nombre =
            f.orden == ordenar_nombre ? nombre + QLatin1Char(' ') + apellido : apellido + QLatin1Char(' ') + nombre;
        t.ingreso = r.fecha(4);
        t.egreso = r.fecha(5);
        t.condicion = r.texto(6);
        // Tested before reading, so that a NULL salary leaves the cell empty instead of showing an
        // amount.
        if (!r.es_nulo(7)) {
            const auto sueldo = r.decimal(7, decimales_monto);
            if (!sueldo)
                return r.fallo();
            t.sueldo = *sueldo;
        }
        t.cargo = r.texto(8);
        t.cuenta = r.texto(9);
        t.fideicomiso = r.texto(10);
        t.nacimiento = r.fecha(11);
        t.direccion = r.texto(12);
        // Rows keep the statement's order within their group. A worker whose key matches no group
        // stays in the map and is not written.
        filas[r.texto(0)].push_back(t);
    }
    return filas;
}

// The cédula grouped by thousands when it is a number, else as it stands.
QString cedula_visible(const QString& cedula)
{
    const QString digitos = cedula.trimmed();
    // An empty text starts as no number, as the loop would not find that out by itself.
    bool numero = !digitos.isEmpty();
    // One character other than a digit is enough: "V-123" or "12.345" is no number here, and is
    // returned as it was stored.
    for (const QChar c : digitos)
        numero = numero && c.isDigit();
    const auto n = numero ? Decimal::de_sql(digitos) : std::nullopt;
    // The fallback returns cedula and not the trimmed copy, so a text that is not a number keeps
    // its spaces.
    return n ? formatear_numero(*n, QStringLiteral("##,######")) : cedula;
}

void encabezado_grupo(Hoja& h, const QString& titulo, const FiltroListadoTrabajadores& f)
{
    agregar_fila(h);
    int fila = h.filas();
    h.celda(1, fila).texto(titulo).tamano(10).negrita();
    h.unir(1, fila, 11, 1);
    // encabezados_bloque returns the row it wrote; it is needed to align the age heading to the
    // right, over its numbers.
    fila = encabezados_bloque(
        h, 1,
        {QStringLiteral("Cédula"), QStringLiteral("Nombre"), QStringLiteral("Fecha Ingreso"),
         QStringLiteral("Fecha Egreso"), QStringLiteral("Status"), QStringLiteral("Sueldo"), QStringLiteral("Cargo"),
         QStringLiteral("Cuenta Principal"), QStringLiteral("Cuenta Fideicomiso"), QStringLiteral("Fecha Nacto."),
         QStringLiteral("Edad"), QStringLiteral("Dirección")});
    h.celda(11, fila).alinear(AlineacionH::Derecha);
    // Width 0 hides the leaving date when just active workers are listed. The other branch gives
    // the width back, so a later run on the same sheet with another condition shows the column
    // again.
    h.poner_ancho_columna(4, f.condicion == QStringLiteral("Activo") ? 0 : ancho_digitos(h, 10));
    h.poner_ancho_columna(8, ancho_digitos(h, 18));
    h.poner_ancho_columna(9, ancho_digitos(h, 18));
    h.poner_ancho_columna(10, ancho_digitos(h, 10));
}

void fila_trabajador(Hoja& h, const FilaTrabajador& t, const FiltroListadoTrabajadores& f)
{
    agregar_fila(h);
    const int fila = h.filas();
    h.celda(1, fila).texto(cedula_visible(t.cedula)).alinear(AlineacionH::Centro);
    h.celda(2, fila).texto(t.nombre);
    h.celda(3, fila).texto(fecha_visible(t.ingreso));
    h.celda(4, fila).texto(fecha_visible(t.egreso));
    h.celda(5, fila).texto(t.condicion);
    if (t.sueldo)
        h.celda(6, fila).numero(*t.sueldo);
    h.celda(7, fila).texto(t.cargo);
    h.celda(8, fila).texto(t.cuenta).alinear(AlineacionH::Centro);
    h.celda(9, fila).texto(t.fideicomiso).alinear(AlineacionH::Centro);
    // A worker without birth date shows "No tiene" here and an age of 0 in the next column; both
    // cells test the same date.
    h.celda(10, fila)
        .texto(t.nacimiento.isValid() ? fecha_visible(t.nacimiento) : QStringLiteral("No tiene"))
        .alinear(AlineacionH::Centro);
    // The age is counted up to f.hoy and not to the clock, so every row of a run uses the same
    // day.
    h.celda(11, fila)
        .formato(QStringLiteral("#,##0"))
        .numero(t.nacimiento.isValid() ? antiguedad_anios(t.nacimiento, f.hoy) : 0)
        .alinear(AlineacionH::Derecha);
    h.celda(12, fila).texto(t.direccion);
    // Grouped by position, the group's title already names it, so the column is hidden.
    h.poner_ancho_columna(7, f.agrupar == agrupar_cargo ? 0 : ancho_digitos(h, 15));
}

QString titulo(const FiltroListadoTrabajadores& f)
{
    // The ids decide which parts appear; the names are only text to show. With all three set the
    // result is like "LISTADO DE TRABAJADORES Centro Municipio Sur / Parroquia Norte".
    QString t = titulo_base + QLatin1Char(' ');
    if (f.id_sucursal > 0)
        t += f.sucursal;
    if (f.id_municipio > 0)
        t += QStringLiteral(" Municipio ") + f.municipio;
    if (f.id_parroquia > 0)
        t += QStringLiteral(" / Parroquia ") + f.parroquia;
    return t;
}

Resultado<void> escribir_grupos(Conexion& c, Hoja& h, const FiltroListadoTrabajadores& f)
{
    const auto grupos = leer_grupos(c, f);
    if (!grupos)
        return grupos.error();
    // Both reads come before the first group is written, so a failure in either leaves just the
    // heading on the sheet.
    const auto filas = leer_trabajadores(c, f);
    if (!filas)
        return filas.error();
    for (const GrupoListado& g : *grupos) {
        encabezado_grupo(h, g.titulo, f);
        // A group can lack rows: grouped by position or department, the rows also need a known
        // worker type, which the group statement does not ask for. Its heading is then followed by
        // a count of 0.
        const auto trabajadores = filas->find(g.clave);
        int cuenta = 0;
        if (trabajadores != filas->end())
            for (const FilaTrabajador& t : trabajadores->second) {
                fila_trabajador(h, t, f);
                ++cuenta;
            }
        agregar_fila(h);
        const int fila = h.filas();
        h.celda(5, fila).texto(QStringLiteral("Total Trabajadores:")).alinear(AlineacionH::Derecha);
        // Joins columns 5 and 6, so the label ends right beside the count in column 7.
        h.unir(5, fila, 2, 1);
        h.celda(7, fila).formato(QStringLiteral("#,##0")).numero(cuenta);
        h.fila(fila).negrita();
    }
    return {};
}

}  // namespace

// The sheet before any listing is asked for: plain title, no logo and nine columns.
// listado_trabajadores sets its own size and title again.
void preparar_listado_trabajadores(Conexion& c, const Contexto& contexto, Hoja& h, const QColor& fondo)
{
    valores_impresion().fila_actual = 6;
    preparar_hoja(h, 6, 9);
    encabezado_empresa(c, contexto.empresa, h, titulo_base, 9, fondo, false);
}

Resultado<void> listado_trabajadores(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroListadoTrabajadores& f,
                                     const QColor& fondo)
{
    valores_impresion().fila_actual = 6;
    preparar_hoja(h, 6, columnas_listado);
    // The choice only sets the width. fila_trabajador writes the address in any case, and at width
    // 0 it is not seen.
    h.poner_ancho_columna(12, f.direccion ? ancho_digitos(h, 30) : 0);
    encabezado_empresa(c, contexto.empresa, h, titulo(f), columnas_listado, fondo, false);
    // The logo over rows 1 to 4 of column 9; none without one.
    const auto logo = imagen_logo(c);
    // A logo that cannot be read ends the build with its error, while an absent one is a null
    // image and is just not placed.
    if (!logo)
        return logo.error();
    if (!logo->isNull()) {
        h.celda(9, 1).imagen(*logo);
        h.unir(9, 1, 1, 4);
    }
    // Six rows are taken by the heading, so the first group's title falls on row 7.
    valores_impresion().fila_actual = 7;
    // The result is kept instead of returned at once, so the sheet is locked even when a read
    // fails.
    const Resultado<void> r = escribir_grupos(c, h, f);
    bloquear_hoja(h);
    return r;
}
