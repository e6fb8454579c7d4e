/*
 * Lists what chosen concepts come to for each worker over a span of period starts, line by line or
 * as one summed row per worker. conceptos_por_trabajador settles the concept numbers, reads the
 * concepts and their lines in two statements, and walks both results side by side, writing a total
 * when the worker or the concept changes. The totals are added up here as the lines pass, not by
 * sheet formulas, so they depend on both statements being ordered by concept number. The cargar_
 * functions fill the lists from which the filter is chosen.
 */
#include "reports/conceptos_trabajador.h"

#include <vector>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/consulta_reporte.h"
#include "common/contexto.h"
#include "common/formato.h"
#include "common/listas.h"
#include "definitions/filtros.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "engine/lectura.h"

namespace {

constexpr int columnas_por_trabajador = 6;

// The worker order on the workers d; the columns are among the summary's
// grouping.
const ClaveOrden ordenes_conceptos[] = {
    {0, "d.apellido,d.nombre"}, {1, "d.nombre,d.apellido"}, {2, "d.id_trabajador"},
    {3, "d.cedula desc"},       {4, "d.fecha_ing"},         {5, "d.fecha_nac"},
};

// Shared by the empty sheet and the report, so both have the same columns. The first column is
// narrow because, among the report's own rows, only the concept's title starts there; workers
// begin in column 2.
void preparar(Conexion& c, const Contexto& contexto, Hoja& h, const QString& titulo, const QColor& fondo)
{
    preparar_hoja(h, 5, columnas_por_trabajador);
    h.poner_ancho_columna(1, 5.25);
    for (int col = 2; col <= columnas_por_trabajador; ++col)
        h.poner_ancho_columna(col, 15.58);
    encabezado_empresa(c, contexto.empresa, h, titulo, columnas_por_trabajador, fondo, false);
}

// Rows count from 1, so after the addition the number of rows is also the index of the new one.
int nueva_fila(Hoja& h)
{
    agregar_fila(h);
    return h.filas();
}

// A line or worker row: the worker (or nothing), the period's start (or
// nothing) and the amount.
void fila_linea(Hoja& h, const QString& trabajador, const QDate& inicio, const Decimal& monto)
{
    const int f = nueva_fila(h);
    h.celda(2, f).texto(trabajador);
    // Summary rows pass an empty QDate, since a sum over several periods has no single start.
    if (inicio.isValid())
        h.celda(5, f).texto(fecha_visible(inicio)).alinear(AlineacionH::Centro);
    h.celda(6, f).tipo(TipoCelda::Numero).numero(monto);
}

// A total row under the light 3-D rule: the label in column 5, the amount in
// column 6, bold.
void fila_total(Hoja& h, const QString& etiqueta, const Decimal& total)
{
    // The rule is the lower border of the row that is last at this moment, so its number must be
    // taken before the total's row is added.
    const int ultima = h.filas();
    h.bloque(1, ultima, columnas_por_trabajador, ultima).borde(LadoInferior, color_luz_3d());
    const int f = nueva_fila(h);
    h.celda(5, f).texto(etiqueta).alinear(AlineacionH::Derecha);
    h.celda(6, f).tipo(TipoCelda::Numero).numero(total);
    h.bloque(1, f, columnas_por_trabajador, f).negrita();
}

struct Concepto {
    int id = 0;
    QString descripcion;
};

// Turns 12, 7 and 30 into "12,7,30" for an in (...) condition. The numbers are joined into the
// statement and not bound, which works because they are ints and can hold nothing but digits and a
// sign. An empty vector gives an empty text, which standard SQL does not accept in the brackets,
// so the caller leaves before that.
QString lista_numeros(const std::vector<int>& numeros)
{
    QStringList r;
    for (int n : numeros)
        r << QString::number(n);
    return r.join(QLatin1Char(','));
}

}  // namespace

// Each text's position is the index into ordenes_conceptos, so the two lists must be changed
// together.
QStringList ordenes_conceptos_trabajador()
{
    return {QStringLiteral("Apellido"), QStringLiteral("Nombre"),        QStringLiteral("Código"),
            QStringLiteral("Cédula"),   QStringLiteral("Fecha Ingreso"), QStringLiteral("Fecha Nacimiento")};
}

// The wording matters beyond the screen: conceptos_por_trabajador tests the condition against the
// literal "Activo" and otherwise compares the filter's text with cond_laboral.
QStringList condiciones_conceptos_trabajador()
{
    return {QStringLiteral("(Todos)"), QStringLiteral("Activo"), QStringLiteral("Retirado"),
            QStringLiteral("Vacaciones"), QStringLiteral("Liquidado")};
}

void preparar_conceptos_trabajador(Conexion& c, const Contexto& contexto, Hoja& h, const QColor& fondo)
{
    valores_impresion().fila_actual = 5;
    preparar(c, contexto, h, QStringLiteral("Conceptos por Trabajador "), fondo);
}

// Goes from heading to concept numbers, then the two reads, then the walk that writes the rows.
// The heading comes first, so a refusal or a failed read still leaves a titled sheet.
Resultado<void> conceptos_por_trabajador(Conexion& c, const Contexto& contexto, Hoja& h,
                                         const FiltroConceptosTrabajador& f, const QColor& fondo)
{
    QString titulo = QStringLiteral("Consulta de Conceptos período Desde ") + fecha_visible(f.desde) +
                     QStringLiteral(" Hasta ") + fecha_visible(f.hasta);
    if (f.id_dpto > 0)
        titulo += QStringLiteral(" DPTO ") + f.dpto.left(100).trimmed();
    preparar(c, contexto, h, titulo, fondo);
    if (f.id_filtro <= 0 && f.id_concepto <= 0)
        return Fallo::regla(QStringLiteral("Debe especificar un concepto"));

    // The concepts: the saved filter's, else the chosen one. The numbers are
    // checked before they reach a statement.
    std::vector<int> numeros{f.id_concepto};
    // The filter's numbers replace the chosen concept; the two are not put together.
    if (f.id_filtro > 0) {
        auto del_filtro = numeros_filtro(c, f.id_filtro);
        if (!del_filtro)
            return del_filtro.error();
        numeros = std::move(*del_filtro);
    }
    Decimal general;
    // A filter without numbers is no refusal: the sheet gets its general total with nothing added,
    // and no statement is built on an empty list.
    if (numeros.empty()) {
        fila_total(h, QStringLiteral("Total General"), general);
        return {};
    }
    const QString lista = lista_numeros(numeros);

    // Ascending order is needed by the walk below. A number that has no row in trab_conceptos is
    // missing from this result, so its lines get no block.
    Consulta rc(c, QStringLiteral("select distinct id_concepto_nomina,descripcion from trab_conceptos "
                                  "where id_concepto_nomina in (%1) order by id_concepto_nomina")
                       .arg(lista));
    if (!rc.ejecutar())
        return rc.fallo();
    std::vector<Concepto> conceptos;
    while (rc.siguiente())
        conceptos.push_back({static_cast<int>(rc.entero(0)), rc.texto(1)});

    // Every chosen concept's lines at once, by concept, then the worker order
    // and the newest period first (a summed row per worker in summary mode).
    ConsultaReporte q(f.resumido
                          ? QStringLiteral("select c.id_concepto,d.id_trabajador,d.nombre,d.apellido,sum(c.monto) "
                                           "from trab_nomina c join trabajador d on c.id_trabajador=d.id_trabajador "
                                           "where c.monto<>0 and c.id_concepto in (%1)")
                                .arg(lista)
                          : QStringLiteral("select c.id_concepto,d.id_trabajador,d.nombre,d.apellido,c.monto,"
                                           "c.fecha_inicio from trab_nomina c join trabajador d on "
                                           "c.id_trabajador=d.id_trabajador where c.monto<>0 and c.id_concepto in (%1)")
                                .arg(lista));
    q.rango(QStringLiteral("c.fecha_inicio"), QStringLiteral("c.fecha_inicio"), f.desde, f.hasta)
        .igual(QStringLiteral("c.id_proceso"), f.id_proceso)
        .igual(QStringLiteral("c.id_nomina"), f.id_nomina)
        .igual(QStringLiteral("c.dpto"), f.id_dpto);
    // The worker is an optional, so a value of 0 is a condition like any other; only an unset one
    // means every worker.
    if (f.id_trabajador)
        q.y(QStringLiteral("c.id_trabajador=?"), {*f.id_trabajador});
    if (f.condicion == QLatin1String("Activo"))
        q.y(QStringLiteral("d.cond_laboral in (?,?)"), {QStringLiteral("Activo"), QStringLiteral("Vacaciones")});
    else
        q.igual(QStringLiteral("d.cond_laboral"), f.condicion);
    // Added once the conditions are complete, since SQL wants the grouping after them. It names
    // cedula, fecha_ing and fecha_nac, which are not selected, because the order may sort by them
    // and a grouped statement can sort only by grouped columns or sums.
    if (f.resumido)
        q.texto(
            QStringLiteral(" group by c.id_concepto,d.id_trabajador,d.nombre,d.apellido,d.cedula,d.fecha_ing,"
                           "d.fecha_nac"));
    // The table is read by position and not by its key, so its entries must stay in key order. An
    // index outside it, such as 9 or -1, becomes 0, by surname.
    const int orden = f.orden >= 0 && f.orden < static_cast<int>(std::size(ordenes_conceptos)) ? f.orden : 0;
    // The concept must stay the first sort key, because the walk moves through the lines once and
    // never goes back.
    q.texto(QStringLiteral(" order by c.id_concepto,") + QLatin1String(ordenes_conceptos[orden].orden))
        .texto(f.resumido ? QStringLiteral(",d.id_trabajador")
                          : QStringLiteral(",c.fecha_inicio desc,d.id_trabajador"));
    Consulta r(c, q.sql());
    if (!r.ejecutar(q.valores()))
        return r.fallo();
    // hay tells whether r stands on a line not yet written; each step below keeps it up to date.
    bool hay = r.siguiente();

    for (const Concepto& concepto : conceptos) {
        // Lines of a concept no longer in the list (none in practice) are passed.
        while (hay && r.entero(0) < concepto.id)
            hay = r.siguiente();
        // A concept without lines leaves no trace on the sheet. With concepts 5, 8 and 12 and
        // lines for 5 and 12, the cursor already stands on 12 when 8 comes up; 8 is passed and 12
        // still finds its first line.
        if (!hay || r.entero(0) != concepto.id)
            continue;
        {
            const int f_titulo = nueva_fila(h);
            h.fila(f_titulo).fondo(color_luz_3d());
            h.celda(1, f_titulo).texto(concepto.descripcion).negrita();
        }
        Decimal total_concepto;
        Decimal trabajador;
        // Empty until the first detailed line of the concept. In summary mode it stays empty, so
        // no "Total Empleado" is written there.
        std::optional<qint64> anterior;
        for (; hay && r.entero(0) == concepto.id; hay = r.siguiente()) {
            const auto monto = r.decimal(4, decimales_monto);
            if (!monto)
                return r.fallo();
            const qint64 id = r.entero(1);
            // The number goes in first and both names in a single step, so a per cent sign inside
            // a name is not taken for a mark to fill.
            const QString texto = QStringLiteral("%1 %2 %3").arg(id).arg(r.texto(2), r.texto(3));
            // Added before the two modes part, so both get the concept's total and the general one
            // from the same place.
            total_concepto += *monto;
            general += *monto;
            if (f.resumido) {
                fila_linea(h, texto, QDate(), *monto);
                continue;
            }
            const QDate inicio = r.fecha(5);
            // Lines of 100 and 50 for worker 7 and then 30 for worker 9 run like this: 100 starts
            // the sum, 50 brings it to 150, and the 30 first closes worker 7 with 150, leaves an
            // empty row and starts again at 30.
            if (anterior && *anterior == id) {
                fila_linea(h, QString(), inicio, *monto);
                trabajador += *monto;
                continue;
            }
            if (anterior) {
                fila_total(h, QStringLiteral("Total Empleado"), trabajador);
                nueva_fila(h);
            }
            fila_linea(h, texto, inicio, *monto);
            // Assigned and not added, which drops the sum of the worker before.
            trabajador = *monto;
            anterior = id;
        }
        // The last worker has no next one to close him, so his total is written after the loop.
        if (anterior)
            fila_total(h, QStringLiteral("Total Empleado"), trabajador);
        fila_total(h, QStringLiteral("Total Concepto"), total_concepto);
    }
    fila_total(h, QStringLiteral("Total General"), general);
    return {};
}

void cargar_conceptos_proceso(Conexion& c, ControlLista& lista, int id_proceso)
{
    if (id_proceso > 0) {
        llenar_combo(c, QStringLiteral("(Seleccione)"), lista,
                     QStringLiteral("select id_concepto_nomina,descripcion from trab_conceptos where id_tipo_nomina=? "
                                    "order by id_concepto_nomina"),
                     {id_proceso});
        return;
    }
    // Joining two texts is written differently from one database to another, so the connection's
    // dialect supplies the expression. The inner join below leaves out concepts whose process is
    // not in trab_tipo_nomina.
    const QString nombre = c.dialecto().concatenar(QStringLiteral("b.descripcion"), QStringLiteral("a.descripcion"));
    llenar_combo(c, QStringLiteral("(Seleccione)"), lista,
                 QStringLiteral("select a.id_concepto_nomina,%1 from trab_conceptos a join trab_tipo_nomina b "
                                "on a.id_tipo_nomina=b.id_tipo_nomina order by b.id_tipo_nomina,a.id_concepto_nomina")
                     .arg(nombre));
}

// A code may stand in several processes, so the list can offer more than one concept; the number
// id_concepto_nomina tells them apart.
void cargar_concepto_codigo(Conexion& c, ControlLista& lista, const QString& codigo)
{
    llenar_combo(c, QStringLiteral("(Seleccione)"), lista,
                 QStringLiteral("select id_concepto_nomina,descripcion from trab_conceptos where id_concepto=? "
                                "order by id_tipo_nomina,id_concepto_nomina"),
                 {codigo});
}

void cargar_filtros_conceptos(Conexion& c, ControlLista& lista)
{
    llenar_combo(c, QStringLiteral("(Ninguno)"), lista,
                 QStringLiteral("select tf_id,tf_descrip from trab_filtros order by tf_id"));
}
