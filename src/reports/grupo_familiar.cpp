/*
 * Writes one block per worker with his family members, a count under each block and a grand count
 * at the end. The members are read first into a map by worker id; then the workers are read in the
 * chosen order and each one picks his members from the map. Both statements build their worker
 * conditions in trabajadores() and their member conditions in de_familiares(), which keeps the two
 * selections in step. Rows are only ever appended, so h.filas() serves as the write position
 * throughout.
 */
#include "reports/grupo_familiar.h"

#include <map>
#include <vector>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/consulta_reporte.h"
#include "common/fechas.h"
#include "common/formato.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "reports/hoja_personal.h"

namespace {

constexpr int columnas_familiar = 6;

struct Familiar {
    QString nombre;
    QString parentesco;
    QString sexo;
    QDate nacimiento;
};

// The workers' statement (from and where, without order) and the members'
// conditions.
ConsultaReporte trabajadores(const QString& columnas_sql, const FiltroGrupoFamiliar& f)
{
    // The caller supplies the column list, so the id subquery and the visible listing share the
    // same joins and filters. The 1=1 gives the appended conditions something to follow.
    ConsultaReporte q(QStringLiteral("select %1 from trabajador a "
                                     "inner join trab_tipo_empleado b on a.tipotrabajador=b.id_tipo_e "
                                     "inner join trab_cargos c on a.tipocargo=c.id_cargo "
                                     "inner join dpto d on a.dpto=d.dpt_id where 1=1")
                          .arg(columnas_sql));
    q.igual(QStringLiteral("a.cond_laboral"), f.condicion)
        .igual(QStringLiteral("a.tipotrabajador"), f.tipo_trabajador)
        .igual(QStringLiteral("a.cla_id"), f.sucursal)
        .igual(QStringLiteral("a.dpto"), f.dpto);
    // The text " 12 " keeps worker 12, while "abc" or an empty text adds no condition at all.
    if (const auto codigo = cota_codigo(f.codigo))
        q.y(QStringLiteral("a.id_trabajador=?"), {*codigo});
    return q;
}

// The alias is a prefix with its dot ("m."), or empty where autcliente stands alone in its select.
// A new member filter belongs here, so that the workers chosen and the members shown keep
// agreeing.
void de_familiares(ConsultaReporte& q, const FiltroGrupoFamiliar& f, const QString& alias)
{
    q.igual(alias + QStringLiteral("codpar"), f.parentesco).igual(alias + QStringLiteral("sexo"), f.sexo);
}

// The passing members of the listed workers, by worker, in their order of
// recording.
Resultado<std::map<int, std::vector<Familiar>>> leer_familiares(Conexion& c, const FiltroGrupoFamiliar& f)
{
    const ConsultaReporte ids = trabajadores(QStringLiteral("a.id_trabajador"), f);
    // The kinship comes from a subselect instead of a join, so a member whose codpar has no row in
    // parentesco is still listed, with "N/A".
    ConsultaReporte q(QStringLiteral("select m.id_trab,m.nomcli,(select x.despar from parentesco x where "
                                     "x.codpar=m.codpar),m.sexo,m.fechanac from autcliente m where m.id_trab in (") +
                      ids.sql() + QLatin1Char(')'));
    // Values are bound by position: the markers of the worker subquery come first in the text, so
    // its values must precede those of the member conditions. q knows only the latter, because the
    // subquery went in as plain text.
    QVariantList valores = ids.valores();
    de_familiares(q, f, QStringLiteral("m."));
    q.texto(QStringLiteral(" order by m.id_trab,m.idaut"));
    valores += q.valores();
    Consulta r(c, q.sql());
    if (!r.ejecutar(valores))
        return r.fallo();
    std::map<int, std::vector<Familiar>> m;
    while (r.siguiente())
        m[static_cast<int>(r.entero(0))].push_back({r.texto(1), r.texto(2).trimmed(), r.texto(3), r.fecha(4)});
    return m;
}

// The rule under the current last row, then the total's row.
void total(Hoja& h, const QString& texto, qint64 n)
{
    // The border goes on before the new row is appended, while h.filas() still names the last row
    // of the block.
    h.bloque(1, h.filas(), columnas_familiar, h.filas()).borde(LadoInferior, color_luz_3d());
    agregar_fila(h);
    const int fila = h.filas();
    h.celda(4, fila).texto(texto).negrita();
    h.celda(6, fila)
        .tipo(TipoCelda::Numero)
        .formato(QStringLiteral("0"))
        .numero(Decimal(static_cast<int>(n)))
        .negrita();
}

}  // namespace

QString titulo_grupo_familiar(const QDate& hoy)
{
    return QStringLiteral("LISTADO DE TRABAJADORES POR GRUPO FAMILIAR AL ") + fecha_visible(hoy);
}

void preparar_grupo_familiar(Conexion& c, const Contexto& contexto, Hoja& h, const QDate& hoy, const QColor& fondo)
{
    // Drops the rows of an earlier listing before the sheet is sized again.
    h.poner_filas(0);
    hoja_personal(c, contexto, h, 5, columnas_familiar, titulo_grupo_familiar(hoy), fondo);
}

Resultado<void> grupo_familiar(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroGrupoFamiliar& f,
                               const QColor& fondo)
{
    preparar_grupo_familiar(c, contexto, h, f.hoy, fondo);
    // The members first: the workers listed are those with passing members.
    const auto familiares = leer_familiares(c, f);
    if (!familiares)
        return familiares.error();
    ConsultaReporte q = trabajadores(QStringLiteral("a.id_trabajador,a.nombre,a.apellido,c.descripcion,d.dpt_des,"
                                                    "b.descripcion"),
                                     f);
    ConsultaReporte con_familiar(QStringLiteral("select distinct id_trab from autcliente where 1=1"));
    de_familiares(con_familiar, f, QString());
    // Without this condition, workers with no passing member would get a block with a count of 0.
    // The values travel with the text, after those of the worker filters.
    q.y(QStringLiteral("a.id_trabajador in (") + con_familiar.sql() + QLatin1Char(')'), con_familiar.valores());
    q.ordenar(orden_trabajador_a, f.orden);
    Consulta r(c, q.sql());
    if (!r.ejecutar(q.valores()))
        return r.fallo();
    qint64 general = 0;
    while (r.siguiente()) {
        const int id = static_cast<int>(r.entero(0));
        // Taken before the three rows are appended: with 5 rows on the sheet f1 is 6, the labels
        // fill rows 6 to 8, the headings go on row 9 and the first member on row 10.
        const int f1 = h.filas() + 1;
        for (int i = 0; i < 3; ++i)
            agregar_fila(h);
        dato_personal(h, f1, 1, QStringLiteral("Código"), r.texto(0));
        dato_personal(h, f1, 3, QStringLiteral("Nombre"), r.texto(1) + QLatin1Char(' ') + r.texto(2));
        dato_personal(h, f1 + 1, 1, QStringLiteral("Cargo"), r.texto(3));
        dato_personal(h, f1 + 1, 3, QStringLiteral("Dpto"), r.texto(4));
        dato_personal(h, f1 + 2, 1, QStringLiteral("Empleado"), r.texto(5));
        encabezados_personal(h,
                             {{QStringLiteral("Familiar")},
                              {QString()},
                              {QStringLiteral("Parentesco")},
                              {QStringLiteral("Sexo")},
                              {QStringLiteral("Nacimiento")},
                              {QStringLiteral("Edad")}},
                             color_luz_3d());
        qint64 n = 0;
        const auto suyos = familiares->find(id);
        // The two statements run separately, so a worker may be absent from the map; his block
        // then shows no members and a count of 0.
        if (suyos != familiares->end()) {
            for (const Familiar& m : suyos->second) {
                agregar_fila(h);
                const int fila = h.filas();
                h.celda(1, fila).texto(m.nombre);
                h.celda(3, fila).texto(m.parentesco.isEmpty() ? QStringLiteral("N/A") : m.parentesco);
                h.celda(4, fila).texto(m.sexo == QLatin1String("F") ? QStringLiteral("Femenino")
                                                                    : QStringLiteral("Masculino"));
                h.celda(5, fila).texto(fecha_visible(m.nacimiento));
                // The age needs a valid birth date; it is counted up to f.hoy, the same day the
                // title shows.
                if (m.nacimiento.isValid())
                    h.celda(6, fila).texto(anios_entre_fechas(m.nacimiento, f.hoy));
                ++n;
            }
        }
        general += n;
        total(h, QStringLiteral("Total Grupo Familiar"), n);
        agregar_fila(h);
    }
    // The rule above this total falls under the empty row that closes the last block, or under the
    // heading when no worker was listed.
    total(h, QStringLiteral("Total General"), general);
    bloquear_hoja(h);
    return {};
}
