/*
 * Crosses chosen payroll concepts with workers on a sheet: one column per concept, one row per
 * worker and period start. conceptos_especiales writes the heading, then the concept columns, then
 * the rows, and this order matters because the rows are placed in columns that must already exist.
 * The rows come from two reads joined in memory: the workers with their rank in the chosen order,
 * and the payroll lines, added up through a hash index and then sorted by that rank. A failed read
 * goes back to the caller as the error of the Resultado.
 */
#include "reports/conceptos_especiales.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/consulta_reporte.h"
#include "common/contexto.h"
#include "common/formato.h"
#include "hoja/filas_reporte.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "engine/lectura.h"

namespace {

constexpr int fila_ids = 6;
constexpr int fila_titulos = 7;
// Concept k, counted from 0, sits in column 3 + k. The hidden ids, the headings, the amounts and
// the totals all count from here, so the order of f.conceptos ties them together.
constexpr int primera_columna = 3;

// The worker orders; workers alike in the order share their place.
const ClaveOrden ordenes_especiales[] = {
    {ce_apellido, "t.apellido,t.nombre"}, {ce_nombre, "t.nombre,t.apellido"}, {ce_codigo, "t.id_trabajador"},
    {ce_cedula, "t.cedula desc"},         {ce_ingreso, "t.fecha_ing"},        {ce_nacimiento, "t.fecha_nac"},
};

// A key that is not in the table falls back to the first entry, surname then name. The result is
// joined into the statement's text, not bound, so nothing but the table's literals may come out of
// here.
QString orden_de(int clave)
{
    for (const ClaveOrden& o : ordenes_especiales)
        if (o.clave == clave)
            return QString::fromLatin1(o.orden);
    return QString::fromLatin1(ordenes_especiales[0].orden);
}

// The ids as texts for the list condition of leer_filas. A concept chosen twice gives its id
// twice, and leer_filas then fills both of its columns.
QStringList ids_de(const FiltroConceptosEspeciales& f)
{
    QStringList ids;
    for (const ConceptoElegido& c : f.conceptos)
        ids << QString::number(c.id);
    return ids;
}

// The part shared by the empty sheet and the report. It makes just the two fixed columns;
// columnas_conceptos adds the others, so a report stopped for want of concepts still shows a
// complete heading.
void cabecera(Conexion& c, const Contexto& contexto, Hoja& h, const QColor& fondo, const QString& titulo)
{
    valores_impresion().fila_actual = fila_titulos;
    preparar_hoja(h, fila_titulos, 2);
    encabezado_empresa(c, contexto.empresa, h, titulo, 2, fondo, false);
    h.poner_alto_fila(fila_ids, 0);
    h.celda(1, fila_titulos).texto(QStringLiteral("Trabajador"));
    h.celda(2, fila_titulos).texto(QStringLiteral("Fecha"));
    h.poner_ancho_columna(1, ancho_digitos(h, 40.25));
    h.poner_ancho_columna(2, ancho_digitos(h, 8.33));
}

void columnas_conceptos(Hoja& h, const FiltroConceptosEspeciales& f)
{
    // The sheet is widened before the loop, which writes into the new columns: with 3 concepts it
    // gets 5.
    h.poner_columnas(2 + static_cast<int>(f.conceptos.size()));
    h.bloque(1, fila_titulos, 2, fila_titulos).negrita().fondo(color_luz_3d());
    int col = primera_columna;
    for (const ConceptoElegido& c : f.conceptos) {
        h.poner_ancho_columna(col, ancho_digitos(h, 11));
        h.celda(col, fila_ids).numero(c.id);
        h.celda(col, fila_titulos)
            .texto(c.descripcion.left(2000))
            .negrita()
            .fondo(color_luz_3d())
            .ajustar()
            .alinear(AlineacionH::Derecha);
        ++col;
    }
    // Measured last, once each heading has its text and its column width, since both decide the
    // height needed.
    h.poner_alto_fila(fila_titulos, h.alto_necesario(fila_titulos));
}

// Closes the block of rows primera to ultima. The caller reads ultima from h.filas() before the
// call, so neither the total row nor the empty one added here falls inside the summed range.
void cerrar_bloque(Hoja& h, int primera, int ultima)
{
    const int totales = fila_total(h, 2, QStringLiteral("Totales"), primera_columna, h.columnas(), primera, ultima);
    regla_luz_3d(h, totales, 1, h.columnas());
    agregar_fila(h);
}

// A worker of the report: its text ("code name surname") and its place in
// the chosen order.
struct TrabajadorConceptos {
    QString texto;
    // Workers equal in the order get the same number from dense_rank: two with the same surname
    // and name both get 3, and the next worker 4.
    qint64 puesto = 0;
};

// One row of the sheet: a worker's period start and the sums of its
// concepts' lines, by column; `en_dpto`, a line of the department among them.
struct FilaConceptos {
    int id = 0;
    qint64 puesto = 0;
    QDate inicio;
    // Looked at only when a department is chosen; otherwise it stays false and no row is dropped
    // for it.
    bool en_dpto = false;
    // One sum per chosen concept, in the order and number of f.conceptos; a concept without lines
    // stays at 0.
    std::vector<Decimal> montos;
};

// The workers by id with their place in the chosen order (the database
// compares the texts, as its order would).
Resultado<std::unordered_map<int, TrabajadorConceptos>> leer_trabajadores(Conexion& c,
                                                                          const FiltroConceptosEspeciales& f)
{
    // The rank is taken in the database so that leer_filas can sort by a plain number and need not
    // compare texts itself.
    ConsultaReporte q(QStringLiteral("select t.id_trabajador,t.nombre,t.apellido,dense_rank() over (order by ") +
                      orden_de(f.orden) + QStringLiteral(") from trabajador t where 1=1"));
    q.igual(QStringLiteral("t.id_trabajador"), f.id_trabajador);
    Consulta r(c, q.sql());
    if (!r.ejecutar(q.valores()))
        return r.fallo();
    std::unordered_map<int, TrabajadorConceptos> trabajadores;
    while (r.siguiente()) {
        const int id = static_cast<int>(r.entero(0));
        trabajadores[id] = {QString::number(id) + QLatin1Char(' ') + r.texto(1) + QLatin1Char(' ') + r.texto(2),
                            r.entero(3)};
    }
    return trabajadores;
}

// The rows: the lines of the chosen concepts in the range summed by worker
// and period start, in the worker order, the newest period first. The
// amounts count every line; the department only chooses the rows.
Resultado<std::vector<FilaConceptos>> leer_filas(Conexion& c, const FiltroConceptosEspeciales& f,
                                                 const std::unordered_map<int, TrabajadorConceptos>& trabajadores)
{
    // No order is asked for, since the rows are sorted in memory once they are summed. The
    // department is read as a column and not set as a condition, because a condition would take
    // the other departments' lines out of the sums.
    ConsultaReporte q(
        QStringLiteral("select n.id_trabajador,n.fecha_inicio,n.id_concepto,n.monto,n.dpto "
                       "from trab_nomina n where n.id_concepto is not null"));
    // Both ends of the range are tested on the start, so a period that starts inside it counts
    // whatever day it ends.
    q.en(QStringLiteral("n.id_concepto"), ids_de(f))
        .rango(QStringLiteral("n.fecha_inicio"), QStringLiteral("n.fecha_inicio"), f.desde, f.hasta)
        .igual(QStringLiteral("n.id_trabajador"), f.id_trabajador);
    Consulta r(c, q.sql());
    if (!r.ejecutar(q.valores()))
        return r.fallo();
    const size_t n = f.conceptos.size();
    std::vector<FilaConceptos> filas;
    std::unordered_map<qint64, size_t> indice;  // worker and day: its row
    while (r.siguiente()) {
        const int id = static_cast<int>(r.entero(0));
        const auto t = trabajadores.find(id);
        // A line whose worker was not read has no name and no rank, so it is passed.
        if (t == trabajadores.end())
            continue;
        const QDate inicio = r.fecha(1);
        // The worker id fills the upper 32 bits and the Julian day the lower ones, so different
        // pairs cannot meet in one key. Worker 12 on 1 January 2024 gives 12 shifted by 32 bits,
        // with 2460311 below it.
        const qint64 clave = (static_cast<qint64>(id) << 32) ^ static_cast<quint32>(inicio.toJulianDay());
        // filas.size() is the place the new row will take, so the push must follow at once. The
        // index keeps positions and not pointers, because the vector moves its rows as it grows.
        auto [it, nueva] = indice.try_emplace(clave, filas.size());
        if (nueva)
            filas.push_back({id, t->second.puesto, inicio, false, std::vector<Decimal>(n, Decimal(0))});
        FilaConceptos& fila = filas[it->second];
        const auto monto = r.decimal(3, decimales_monto);
        if (!monto)
            return r.fallo();
        const int concepto = static_cast<int>(r.entero(2));
        // The loop does not stop at the first match, so that a concept chosen for two columns is
        // added to both.
        for (size_t k = 0; k < n; ++k)
            if (f.conceptos[k].id == concepto)
                fila.montos[k] += *monto;
        if (f.id_dpto > 0 && r.entero(4) == f.id_dpto)
            fila.en_dpto = true;
    }
    // Dropped only after the last line, because the department's line may come after the others of
    // its row. A worker with 100 in department 1 and 50 in department 2 stays when 2 is chosen,
    // and shows 150.
    if (f.id_dpto > 0)
        std::erase_if(filas, [](const FilaConceptos& x) { return !x.en_dpto; });
    // The id decides only between workers of equal rank on the same day, which keeps the result
    // the same from one run to the next.
    std::sort(filas.begin(), filas.end(), [](const FilaConceptos& a, const FilaConceptos& b) {
        if (a.puesto != b.puesto)
            return a.puesto < b.puesto;
        if (a.inicio != b.inicio)
            return a.inicio > b.inicio;
        return a.id < b.id;
    });
    return filas;
}

// Walks the sorted rows and opens a block each time the worker id differs from the row before; the
// name goes on the first row of a block. primera is the block's first row, and 0 means that
// nothing has been written yet.
Resultado<void> escribir_filas(Conexion& c, Hoja& h, const FiltroConceptosEspeciales& f)
{
    const auto trabajadores = leer_trabajadores(c, f);
    if (!trabajadores)
        return trabajadores.error();
    const auto filas = leer_filas(c, f, *trabajadores);
    if (!filas)
        return filas.error();
    const int n = static_cast<int>(f.conceptos.size());
    // The period starts written, each once.
    std::map<QDate, QString> fechas;
    int anterior = 0;
    int primera = 0;
    for (const FilaConceptos& x : *filas) {
        if (primera > 0 && x.id != anterior)
            cerrar_bloque(h, primera, h.filas());
        agregar_fila(h);
        const int fila = h.filas();
        if (primera == 0 || x.id != anterior) {
            primera = fila;
            anterior = x.id;
            h.celda(1, fila).texto(trabajadores->at(x.id).texto);
        }
        auto it = fechas.find(x.inicio);
        if (it == fechas.end())
            it = fechas.emplace(x.inicio, fecha_visible(x.inicio)).first;
        h.celda(2, fila).texto(it->second);
        // x.montos has exactly n amounts, one for each cell of this range.
        h.bloque(primera_columna, fila, primera_columna + n - 1, fila).numeros(x.montos);
    }
    // The loop closes a block only when it meets the next one, so the last is closed here. Without
    // rows there is nothing to total.
    if (primera > 0)
        cerrar_bloque(h, primera, h.filas());
    return {};
}

}  // namespace

// The statement and its values are chosen by the same test, since only the first text has a mark
// to bind. Without a process, the concepts whose id_tipo_nomina is 0 are left out.
Resultado<std::vector<ConceptoElegido>> conceptos_disponibles(Conexion& c, int id_proceso)
{
    Consulta r(c, id_proceso > 0 ? QStringLiteral("select id_concepto_nomina,descripcion from trab_conceptos "
                                                  "where id_tipo_nomina=? order by descripcion")
                                 : QStringLiteral("select id_concepto_nomina,descripcion from trab_conceptos "
                                                  "where id_tipo_nomina<>0 order by descripcion"));
    if (!r.ejecutar(id_proceso > 0 ? QVariantList{id_proceso} : QVariantList{}))
        return r.fallo();
    std::vector<ConceptoElegido> conceptos;
    while (r.siguiente())
        conceptos.push_back({static_cast<int>(r.entero(0)), r.texto(1)});
    return conceptos;
}

// The day is taken as a half-open span, so a line stored with a time of day counts too: for 15
// March it runs from the start of the 15th up to, but not including, the 16th.
Resultado<Decimal> total_concepto(Conexion& c, int id_concepto, int id_trabajador, const QDate& inicio)
{
    Consulta r(c, QStringLiteral("select sum(n.monto) from trab_nomina n where n.id_concepto=? "
                                 "and n.id_trabajador=? and n.fecha_inicio>=? and n.fecha_inicio<?"));
    if (!r.ejecutar({id_concepto, id_trabajador, inicio, inicio.addDays(1)}))
        return r.fallo();
    if (!r.siguiente())
        return Decimal(0);
    const auto suma = r.decimal(0, decimales_monto);
    if (!suma)
        return r.fallo();
    return *suma;
}

void preparar_conceptos_especiales(Conexion& c, const Contexto& contexto, Hoja& h, const QColor& fondo)
{
    cabecera(c, contexto, h, fondo, QStringLiteral("Conceptos Especiales"));
}

Resultado<void> conceptos_especiales(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroConceptosEspeciales& f,
                                     const QColor& fondo)
{
    cabecera(c, contexto, h, fondo,
             QStringLiteral("Conceptos Especiales Desde el ") + fecha_visible(f.desde) + QStringLiteral(" Al ") +
                 fecha_visible(f.hasta));
    if (f.conceptos.empty())
        return Fallo(QStringLiteral("Debe especificar al menos un concepto"));
    columnas_conceptos(h, f);
    // Kept in r and not returned at once, so that congelar also runs when the rows fail.
    const Resultado<void> r = escribir_filas(c, h, f);
    h.congelar(0, 0);
    return r;
}
