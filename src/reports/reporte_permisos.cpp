/*
 * Reads the leave records joined to their workers in one query, already sorted by the grouping
 * key, and writes them to the sheet either as one list or in blocks. The headings and the rows
 * both leave out the column that the grouping makes redundant, so they have to be given the same
 * GrupoPermisos. In grouped runs a single cursor moves over the sorted records and each block
 * consumes its own run. The worker code is checked before the sheet is touched; a query that fails
 * later returns its error with the heading already written.
 */
#include "reports/reporte_permisos.h"

#include <cstdlib>
#include <vector>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/consulta_reporte.h"
#include "common/formato.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "masters/permisos_trabajador.h"
#include "reports/hoja_personal.h"

namespace {

struct Registro {
    int trabajador = 0;
    QString nombre;  // id, surname and name
    int tipo = 0;
    QDate desde;
    QDate hasta;
    Decimal horas;
    QString nota;
};

QString cantidad(const Registro& r)
{
    // Hours win over dates: a record with positive hours is shown in hours even when it spans
    // several days.
    if (r.horas.signo() > 0)
        return numero_en_caja(r.horas) + QStringLiteral(" Horas");
    // Both ends count, so 3 to 5 March is daysTo 2 plus 1, giving "3 Días", and a single day gives
    // 1. The absolute value makes swapped dates give the same count.
    return QString::number(std::abs(r.desde.daysTo(r.hasta)) + 1) + QStringLiteral(" Días");
}

// No grouping gives six columns, either grouping gives five. The order here must match the order
// in which fila_permiso lists its texts, since the cells are filled by position.
std::vector<ColumnaPersonal> columnas(GrupoPermisos g)
{
    std::vector<ColumnaPersonal> c;
    if (g != GrupoPermisos::Trabajador)
        c.push_back({QStringLiteral("Trabajador"), 40});
    if (g != GrupoPermisos::Tipo)
        c.push_back({QStringLiteral("Tipo Permiso"), 15});
    c.push_back({QStringLiteral("Desde"), 10});
    c.push_back({QStringLiteral("Hasta"), 10});
    c.push_back({QStringLiteral("Cantidad"), 10});
    c.push_back({QStringLiteral("Nota"), 30});
    return c;
}

// encabezado_permisos: the group row when there is one, then the headings.
void encabezado_permisos(Hoja& h, GrupoPermisos g, const QString& grupo)
{
    if (!grupo.isEmpty()) {
        agregar_fila(h);
        h.fila(h.filas()).negrita();
        h.celda(1, h.filas()).texto(grupo);
    }
    encabezados_personal(h, columnas(g), color_luz_3d());
}

// fila_permiso / fila_permiso_agrupada: the record without the group's column.
void fila_permiso(Hoja& h, GrupoPermisos g, const Registro& r)
{
    QStringList t;
    if (g != GrupoPermisos::Trabajador)
        t << r.nombre;
    if (g != GrupoPermisos::Tipo)
        t << nombre_tipo_permiso(r.tipo);
    t << fecha_visible(r.desde) << fecha_visible(r.hasta) << cantidad(r) << r.nota;
    agregar_fila(h);
    for (int i = 0; i < t.size(); ++i)
        h.celda(i + 1, h.filas()).texto(t[i]);
}

// The records of the period joined to their worker, by worker (or kind)
// and first day.
Resultado<std::vector<Registro>> leer_registros(Conexion& c, const FiltroPermisos& f, std::optional<int> codigo,
                                                bool por_tipo)
{
    ConsultaReporte q(
        QStringLiteral("select t.id_trabajador,t.apellido,t.nombre,p.tp_tipo,p.tp_desde,p.tp_hasta,"
                       "p.tp_hora,p.tp_nota from trab_permisos p join trabajador t "
                       "on p.tp_trab=t.id_trabajador where 1=1"));
    // The same column serves as both ends of the range, so only the first day decides: a leave
    // that starts before f.desde and runs into the period is left out.
    q.rango(QStringLiteral("p.tp_desde"), QStringLiteral("p.tp_desde"), f.desde, f.hasta);
    q.igual(QStringLiteral("p.tp_tipo"), f.tipo);
    // A typed worker code takes the place of the worker type filter; the two are not combined.
    if (codigo)
        q.y(QStringLiteral("t.id_trabajador=?"), {*codigo});
    else
        q.igual(QStringLiteral("t.tipotrabajador"), f.tipo_trabajador);
    // The leading key has to be the one the blocks group by, because reporte_permisos cuts its
    // blocks at runs of equal keys. tp_id settles the order of records that start on the same day.
    q.texto(por_tipo ? QStringLiteral(" order by p.tp_tipo,p.tp_desde,p.tp_id")
                     : QStringLiteral(" order by t.id_trabajador,p.tp_desde,p.tp_id"));
    Consulta r(c, q.sql());
    if (!r.ejecutar(q.valores()))
        return r.fallo();
    std::vector<Registro> v;
    while (r.siguiente()) {
        Registro g;
        g.trabajador = static_cast<int>(r.entero(0));
        g.nombre = QStringLiteral("%1 %2 %3").arg(r.texto(0), r.texto(1), r.texto(2));
        g.tipo = static_cast<int>(r.entero(3));
        g.desde = r.fecha(4);
        g.hasta = r.fecha(5);
        const auto horas = r.decimal(6, 2);
        if (!horas)
            return r.fallo();
        g.horas = *horas;
        g.nota = r.texto(7);
        v.push_back(g);
    }
    return v;
}

// The kinds of the period (the worker type aside).
Resultado<std::vector<int>> leer_tipos(Conexion& c, const FiltroPermisos& f, std::optional<int> codigo)
{
    // There is no join to trabajador, so the list may hold kinds for which leer_registros returns
    // nothing. Each condition here is also applied there, so a kind that has records cannot be
    // absent.
    ConsultaReporte q(QStringLiteral("select distinct tp_tipo from trab_permisos where 1=1"));
    q.rango(QStringLiteral("tp_desde"), QStringLiteral("tp_desde"), f.desde, f.hasta);
    q.igual(QStringLiteral("tp_tipo"), f.tipo);
    if (codigo)
        q.y(QStringLiteral("tp_trab=?"), {*codigo});
    q.texto(QStringLiteral(" order by tp_tipo"));
    Consulta r(c, q.sql());
    if (!r.ejecutar(q.valores()))
        return r.fallo();
    std::vector<int> v;
    while (r.siguiente())
        v.push_back(static_cast<int>(r.entero(0)));
    return v;
}

}  // namespace

QString titulo_permisos(const FiltroPermisos& f)
{
    const QString tipo = f.tipo == 0 ? QStringLiteral("Permisos / Reposos / Faltas") : nombre_tipo_permiso(f.tipo);
    return QStringLiteral("Reporte de %1 desde %2 Al %3").arg(tipo, fecha_visible(f.desde), fecha_visible(f.hasta));
}

void preparar_permisos(Hoja& h)
{
    preparar_hoja(h, 0, 4);
}

Resultado<void> reporte_permisos(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroPermisos& f,
                                 const QColor& fondo)
{
    const auto codigo = codigo_personal(f.codigo);
    if (!codigo)
        return codigo.error();
    const bool agrupado = f.grupo != GrupoPermisos::Ninguno;
    hoja_personal(c, contexto, h, 5, agrupado ? 5 : 6, titulo_permisos(f), fondo);
    // Grouped runs write their headings once per block instead, inside bloque.
    if (!agrupado)
        encabezado_permisos(h, f.grupo, QString());
    const auto registros = leer_registros(c, f, *codigo, f.grupo == GrupoPermisos::Tipo);
    if (!registros)
        return registros.error();

    if (!agrupado) {
        for (const Registro& r : *registros)
            fila_permiso(h, f.grupo, r);
        cuenta_personal(h, QStringLiteral("Permisos"), static_cast<qint64>(registros->size()));
        return {};
    }

    // The records come ordered by the group's key: each block takes its run.
    const bool por_tipo = f.grupo == GrupoPermisos::Tipo;
    auto clave = [por_tipo](const Registro& r) {
        return por_tipo ? r.tipo : r.trabajador;
    };
    // The cursor is shared by the calls of bloque, each starting where the previous one stopped.
    // With sorted kinds 1, 1, 3 the block for 1 moves i to 2, a block for 2 adds no records and
    // counts 0, and the block for 3 takes the last record.
    size_t i = 0;
    auto bloque = [&](int grupo, const QString& texto) {
        encabezado_permisos(h, f.grupo, texto);
        qint64 n = 0;
        for (; i < registros->size() && clave((*registros)[i]) == grupo; ++i, ++n)
            fila_permiso(h, f.grupo, (*registros)[i]);
        cuenta_personal(h, por_tipo ? QStringLiteral("Trabajadores") : QStringLiteral("Permisos"), n);
        agregar_fila(h);
    };
    // By worker, the record at the cursor names the next block, so each block takes at least one
    // record and the loop ends.
    if (!por_tipo) {
        while (i < registros->size())
            bloque((*registros)[i].trabajador, (*registros)[i].nombre);
        return {};
    }
    const auto tipos = leer_tipos(c, f, *codigo);
    if (!tipos)
        return tipos.error();
    // Every record's kind is among them, in the same order.
    for (const int tipo : *tipos)
        bloque(tipo, nombre_tipo_permiso(tipo));
    return {};
}
