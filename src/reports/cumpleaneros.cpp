/*
 * Lists the workers in service by birthday or by date of entry, in blocks by department, post or
 * worker type, with the years reached and the time left until this year's date.
 * cumpleaneros_del_mes builds one restriction and uses it in two reads: first the groups that have
 * a matching worker, then the workers themselves, gathered in a map by group id. The blocks follow
 * the list of groups, and each takes its workers from the map in the order the second read gave
 * them. The two date helpers work out the last column.
 */
#include "reports/cumpleaneros.h"

#include <QImage>
#include <map>
#include <vector>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/decimal.h"
#include "common/consulta_reporte.h"
#include "common/contexto.h"
#include "common/formato.h"
#include "hoja/filas_reporte.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"

namespace {

// The photo is a seventh column; escribir_fila knows that it is wanted when the sheet has more
// columns than this.
constexpr int columnas_base = 6;
constexpr double alto_foto = 100;
constexpr double ancho_foto = 20;
constexpr double ancho_restante = 15;

// The order clauses of "Ordenar por:".
constexpr ClaveOrden ordenes_cumpleaneros[] = {
    {static_cast<int>(OrdenCumpleanos::Apellido), "a.apellido,a.nombre,a.id_trabajador"},
    {static_cast<int>(OrdenCumpleanos::Nombre), "a.nombre,a.apellido,a.id_trabajador"},
    {static_cast<int>(OrdenCumpleanos::Cedula), "a.cedula desc,a.id_trabajador"},
    {static_cast<int>(OrdenCumpleanos::FechaIngreso), "a.fecha_ing,a.id_trabajador"},
    {static_cast<int>(OrdenCumpleanos::MesIngreso), "month(a.fecha_ing),a.id_trabajador"},
    {static_cast<int>(OrdenCumpleanos::FechaNacimiento), "a.fecha_nac,a.id_trabajador"},
};

// One more row at the end of the sheet.
int fila_nueva(Hoja& h)
{
    agregar_fila(h);
    return h.filas();
}

// Its id is the key under which the workers of the group are kept in the map of
// cumpleaneros_del_mes.
struct GrupoCumpleaneros {
    qint64 id = 0;
    QString descripcion;
};

// fecha is the entry or the birth date, as the filter asks, and stays invalid when the database
// has none. foto stays null unless photos are asked for.
struct FilaCumpleanos {
    qint64 id = 0;
    QString cedula;
    QString nombre;
    QDate fecha;
    QImage foto;
};

// Who is listed: in service, of the type and department chosen, with the
// row's date in the month chosen.
CondicionSql restriccion(const FiltroCumpleanos& f)
{
    // In SQL a null cond_laboral passes neither comparison, so a worker without one is not listed.
    // The texts below use the alias a, which both statements must give to trabajador.
    CondicionSql w{QStringLiteral("a.cond_laboral<>'Liquidado' and a.cond_laboral<>'Retirado'"), {}};
    // Text and value are added together because the marks are bound by position. Type 2 and month
    // 5 for birthdays give "a.tipotrabajador=?" and then "month(a.fecha_nac)=?", with the values 2
    // and 5 in that order.
    if (f.id_nomina > 0) {
        w.texto += QStringLiteral(" and a.tipotrabajador=?");
        w.valores << f.id_nomina;
    }
    if (f.id_dpto > 0) {
        w.texto += QStringLiteral(" and a.dpto=?");
        w.valores << f.id_dpto;
    }
    if (f.mes > 0) {
        w.texto +=
            f.ingreso ? QStringLiteral(" and month(a.fecha_ing)=?") : QStringLiteral(" and month(a.fecha_nac)=?");
        w.valores << f.mes;
    }
    return w;
}

// The group table's id and description, and the worker column that points
// at it.
struct TablaGrupo {
    // Ends inside an open subquery, just after its "where "; the caller adds the restriction and
    // the closing bracket.
    const char* sql;
    const char* columna;
};
// The worker type is also the answer for a value outside the enum, since that case leaves the
// switch and shares the last return.
TablaGrupo tabla_grupo(GrupoCumpleanos g)
{
    switch (g) {
        case GrupoCumpleanos::Departamento:
            return {
                "select dpt_id,dpt_des from dpto where dpt_id in (select distinct a.dpto from trabajador as a where ",
                "a.dpto"};
        case GrupoCumpleanos::Cargo:
            return {
                "select id_cargo,descripcion from trab_cargos where id_cargo in "
                "(select distinct a.tipocargo from trabajador as a where ",
                "a.tipocargo"};
        case GrupoCumpleanos::TipoTrabajador:
            break;
    }
    return {
        "select id_tipo_e,descripcion from trab_tipo_empleado where id_tipo_e in "
        "(select distinct a.tipotrabajador from trabajador as a where ",
        "a.tipotrabajador"};
}

// The cédula with its digits grouped by thousands ("10.222.333"); a text
// that is no number as it stands.
QString cedula_agrupada(const QString& cedula)
{
    const auto numero = Decimal::de_sql(cedula.trimmed(), 0);
    // The test for blanks keeps an empty cédula empty, whatever number the conversion would make
    // of it.
    if (!numero || cedula.trimmed().isEmpty())
        return cedula;
    return formatear_numero(*numero, QStringLiteral("##,######"));
}

void escribir_fila(Hoja& h, const FilaCumpleanos& r, const FiltroCumpleanos& f, int columnas)
{
    const int fila = fila_nueva(h);
    h.celda(1, fila).texto(QString::number(r.id));
    h.celda(2, fila).texto(cedula_agrupada(r.cedula)).alinear(AlineacionH::Centro);
    h.celda(3, fila).texto(r.nombre);
    // Without a date there is nothing to count from, so columns 4 to 6 stay empty.
    if (r.fecha.isValid()) {
        h.celda(4, fila).texto(fecha_visible(r.fecha));
        bool numero = false;
        // The year is a text, and one that is not a number leaves the column empty. "2024" with a
        // date in 1990 gives 34, whether or not the day has been reached.
        const int anio = f.anio.trimmed().toInt(&numero);
        if (numero)
            h.celda(5, fila).texto(QString::number(anio - r.fecha.year())).alinear(AlineacionH::Centro);
        // The time left is counted in the year of f.hoy, not in the year of the title. The day
        // itself already counts as reached: if today is 10 May, a date of 10 May shows "**
        // CUMPLIDOS **" and 11 May shows "00 Mes(es) 01 Día(s)".
        const QDate este_anio = fecha_en_anio(r.fecha, f.hoy.year());
        h.celda(6, fila)
            .texto(este_anio > f.hoy ? dias_meses(f.hoy, este_anio) : QStringLiteral("** CUMPLIDOS **"))
            .alinear(AlineacionH::Derecha);
    }
    // The row gets the photo's height whether the worker has a picture or not, so the rows of a
    // block are even.
    if (columnas > columnas_base) {
        h.poner_alto_fila(fila, alto_foto);
        h.celda(7, fila).imagen(r.foto);
    }
}

}  // namespace

// Counts months and days between two dates without looking at their years. When the day is lower
// it takes the rest of the first month plus the days of the last: from 25 January to 10 March
// gives 31 - 25 + 10 = 16 days, and the 2 months become 1. Negative months wrap round the year, so
// 20 November to 5 January gives 1 month and 15 days.
QString dias_meses(const QDate& desde, const QDate& hasta)
{
    int dias = hasta.day() - desde.day();
    int meses = hasta.month() - desde.month();
    if (dias < 0) {
        dias = desde.daysInMonth() - desde.day() + hasta.day();
        --meses;
    }
    if (meses < 0)
        meses += 12;
    return QStringLiteral("%1 Mes(es) %2 Día(s)")
        .arg(meses, 2, 10, QLatin1Char('0'))
        .arg(dias, 2, 10, QLatin1Char('0'));
}

// 29 February becomes 1 March in a common year, because QDate would make an invalid date of it: 29
// February 1996 gives 1 March in 2023 and 29 February in 2024.
QDate fecha_en_anio(const QDate& fecha, int anio)
{
    if (fecha.month() == 2 && fecha.day() == 29 && !QDate::isLeapYear(anio))
        return QDate(anio, 3, 1);
    return QDate(anio, fecha.month(), fecha.day());
}

QString titulo_cumpleanos(const FiltroCumpleanos& f)
{
    QString t = f.ingreso ? QStringLiteral("LISTADO DE CUMPLEAÑEROS POR AÑOS DE SERVICIO ")
                          : QStringLiteral("LISTADO DE CUMPLEAÑEROS DEL MES ");
    t += f.nombre_mes + QStringLiteral(" / ") + f.anio;
    if (f.id_dpto > 0)
        t += QStringLiteral(" DPTO ") + f.nombre_dpto.trimmed();
    return t;
}

void preparar_cumpleanos(Hoja& h)
{
    preparar_hoja(h, 0, columnas_base);
}

Resultado<void> cumpleaneros_del_mes(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroCumpleanos& f,
                                     const QColor& fondo)
{
    const int columnas = f.foto ? columnas_base + 1 : columnas_base;
    preparar_hoja(h, 0, columnas);
    preparar_hoja(h, 6, columnas);
    encabezado_empresa(c, contexto.empresa, h, titulo_cumpleanos(f), columnas, fondo, false);
    h.poner_ancho_columna(6, ancho_digitos(h, ancho_restante));
    if (f.foto)
        h.poner_ancho_columna(7, ancho_digitos(h, ancho_foto));

    const CondicionSql w = restriccion(f);
    const TablaGrupo tabla = tabla_grupo(f.grupo);
    std::vector<GrupoCumpleaneros> grupos;
    {
        // The bracket closes the subquery left open by tabla_grupo. Column 1 is the group's id, so
        // the blocks go by id and not by description.
        Consulta q(c, QString::fromLatin1(tabla.sql) + w.texto + QStringLiteral(") order by 1"));
        if (!q.ejecutar(w.valores))
            return q.fallo();
        while (q.siguiente())
            grupos.push_back({q.entero(0), q.texto(1)});
    }
    std::map<qint64, std::vector<FilaCumpleanos>> filas;
    // Without groups no worker can match, so the second read is spared.
    if (!grupos.empty()) {
        // The columns are read below by position: 4 is the date, 5 the group and 6 the photo,
        // which is there only when asked for. A new column put before them would move these
        // numbers.
        ConsultaReporte sql(QStringLiteral("select a.id_trabajador,a.cedula,a.nombre,a.apellido,") +
                            (f.ingreso ? QStringLiteral("a.fecha_ing,") : QStringLiteral("a.fecha_nac,")) +
                            QString::fromLatin1(tabla.columna) + (f.foto ? QStringLiteral(",a.foto") : QString()) +
                            QStringLiteral(" from trabajador a inner join trab_tipo_empleado b "
                                           "on a.tipotrabajador=b.id_tipo_e where ") +
                            w.texto);
        sql.ordenar(ordenes_cumpleaneros, f.orden);
        Consulta q(c, sql.sql());
        if (!q.ejecutar(w.valores))
            return q.fallo();
        // In surname order the surname is also written first, so that the column reads in the
        // order it is sorted by.
        const bool por_apellido = f.orden == static_cast<int>(OrdenCumpleanos::Apellido);
        while (q.siguiente()) {
            FilaCumpleanos r;
            r.id = q.entero(0);
            r.cedula = q.texto(1);
            r.nombre =
                por_apellido ? q.texto(3) + QLatin1Char(' ') + q.texto(2) : q.texto(2) + QLatin1Char(' ') + q.texto(3);
            if (!q.es_nulo(4))
                r.fecha = q.fecha(4);
            // Bytes that are not a known picture format leave the image null; this is not treated
            // as a failure.
            if (f.foto)
                r.foto.loadFromData(q.valor(6).toByteArray());
            filas[q.entero(5)].push_back(std::move(r));
        }
    }

    const QStringList encabezados{
        QStringLiteral("Id"),     QStringLiteral("Cédula"),
        QStringLiteral("Nombre"), f.ingreso ? QStringLiteral("Fecha Ingreso") : QStringLiteral("Fecha Nacimiento"),
        QStringLiteral("Años"),   QStringLiteral("Tiempo Restante")};
    for (const GrupoCumpleaneros& g : grupos) {
        const int titulo = fila_nueva(h);
        h.celda(1, titulo).texto(g.descripcion).negrita().tamano(10);
        h.unir(1, titulo, columnas - 1, 1);
        QStringList cabeza = encabezados;
        if (f.foto)
            cabeza << QStringLiteral("Foto");
        const int fila_cabeza = encabezados_bloque(h, 1, cabeza);
        h.celda(5, fila_cabeza).alinear(AlineacionH::Centro);
        // A group can be empty here, because only the second read joins trab_tipo_empleado and
        // drops workers whose type is not in it. The map then makes an empty list, and the block
        // shows a total of 0.
        const auto& del_grupo = filas[g.id];
        for (const FilaCumpleanos& r : del_grupo)
            escribir_fila(h, r, f, columnas);
        const int cuenta = fila_nueva(h);
        h.celda(3, cuenta).texto(QStringLiteral("Total Trabajadores:")).alinear(AlineacionH::Derecha);
        // The label takes columns 3 and 4, which puts it right beside the count in column 5.
        h.unir(3, cuenta, 2, 1);
        h.celda(5, cuenta).texto(QString::number(del_grupo.size()));
        h.bloque(1, cuenta, columnas, cuenta).negrita();
    }
    bloquear_hoja(h);
    return {};
}
