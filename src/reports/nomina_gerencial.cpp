/*
 * Builds the management sheet of one payroll run. leer_gerencial reads the amounts in a single
 * statement, columnas_gerencial lays out one column per concept plus the totals, and
 * nomina_gerencial then goes through the amounts once, opening a row whenever the worker changes.
 * The column numbers travel from layout to rows in Columnas, where 0 means that the sheet lacks
 * that column. Two orders hold it together: concepts sorted by group, which the layout needs to
 * place totals and titles, and amounts sorted by worker, without which one person would get
 * several rows.
 */
#include "reports/nomina_gerencial.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/contexto.h"
#include "common/formato.h"
#include "engine/lectura.h"
#include "hoja/filas_reporte.h"
#include "hoja/hoja.h"
#include "hoja/hoja_formula.h"
#include "hoja/impresion.h"

namespace {

// Rows 7 and 8 exist because nomina_gerencial prepares six rows and columnas_gerencial appends
// two; a change in either count moves the cells away from these numbers.
constexpr int fila_grupos = 7;
constexpr int fila_titulos = 8;
constexpr int ancho_numero = 8;
constexpr int ancho_nombre = 30;
constexpr int ancho_monto = 10;
constexpr double letra = 8;

QString titulo_grupo(GrupoGerencial g)
{
    switch (g) {
        case GrupoGerencial::Asignaciones:
            return QStringLiteral("ASIGNACIONES");
        case GrupoGerencial::NoSalariales:
            return QStringLiteral("ASIGNACIONES NO SALARIALES");
        case GrupoGerencial::Deducciones:
            return QStringLiteral("DEDUCCIONES");
    }
    return QString();
}

// One select of the union: the run's sums by worker and concept of a group.
QString select_grupo(GrupoGerencial g, QVariantList& valores, const FiltroGerencial& f, const QVariant& verdadero)
{
    // The group number is written into the select as a constant column, prioridad_nomina, and
    // leer_gerencial casts it back to GrupoGerencial, so the enum's values are part of the query.
    QString s = QStringLiteral(
                    "select tn.id_trabajador,tn.id_concepto,tc.descripcion,tc.prioridad,sum(tn.monto) as total,%1 "
                    "as prioridad_nomina from trab_nomina as tn inner join trab_conceptos as tc "
                    "on tn.id_concepto = tc.id_concepto_nomina "
                    "where tc.tipo_movimiento='Total' and tn.id_proceso=? "
                    "and tn.fecha_inicio>=? and tn.fecha_inicio<? and tn.fecha_fin>=? and tn.fecha_fin<? ")
                    .arg(static_cast<int>(g));
    // Each date matches as a span of one day: for a period starting 1 March the test is from 1
    // March to before 2 March, so a stored time of day does not exclude a line. The values are
    // appended in the order of the question marks.
    valores << f.id_proceso << f.desde << f.desde.addDays(1) << f.hasta << f.hasta.addDays(1);
    if (f.id_nomina > 0) {
        s += QStringLiteral("and tn.id_nomina=? ");
        valores << f.id_nomina;
    }
    switch (g) {
        case GrupoGerencial::Asignaciones:
            s += QStringLiteral("and tc.sueldo_integral=? and tc.tipo_concepto='Asignación' ");
            valores << verdadero;
            break;
        case GrupoGerencial::NoSalariales:
            s += QStringLiteral("and tc.sueldo_integral=0 and tc.tipo_concepto='Asignación' ");
            break;
        case GrupoGerencial::Deducciones:
            s += QStringLiteral("and tc.tipo_concepto='Deducción' and tc.aportes=0 ");
            break;
    }
    // A concept whose lines cancel out for a worker, such as 50 and -50, gives no row; if that
    // happens for every worker of the run, the concept gets no column either.
    return s + QStringLiteral(
                   "group by tn.id_trabajador,tn.id_concepto,tc.descripcion,tc.prioridad "
                   "having sum(tn.monto) <> 0");
}

// The columns of the sheet after the layout.
struct Columnas {
    std::map<int, int> de_concepto;  // concept id -> column
    // Indexed by the number of GrupoGerencial, 1 to 3; element 0 stays unused. A 0 inside means
    // the group has no column, which cannot be confused with a real one since columns count from
    // 1.
    int primera[4] = {0, 0, 0, 0};   // first column of each group
    int ultima[4] = {0, 0, 0, 0};
    int asignacion = 0;
    int deduccion = 0;
    int cancelar = 0;
    int dolar = 0;
};

// Adds a column at the right end, so the order of the calls is the order of the columns.
int nueva_columna(Hoja& h, const QString& titulo)
{
    const int col = h.columnas() + 1;
    h.poner_columnas(col);
    h.poner_ancho_columna(col, ancho_digitos(h, ancho_monto));
    escribir_celda(h, col, fila_titulos, titulo, true, letra, true, true, true, false);
    return col;
}

void grupo(Hoja& h, int col1, int col2, const QString& titulo)
{
    if (col2 < col1)
        return;
    escribir_celda(h, col1, fila_grupos, titulo, true, letra, true, true, true, false);
    if (col2 > col1)
        h.bloque(col1, fila_grupos, col2, fila_grupos).unir();
}

Columnas columnas_gerencial(Hoja& h, const FiltroGerencial& f, const std::vector<ConceptoGerencial>& conceptos)
{
    agregar_fila(h);
    agregar_fila(h);
    escribir_celda(h, 1, fila_titulos, QStringLiteral("Nro."), true, letra, true, true, true, false);
    escribir_celda(h, 2, fila_titulos, QStringLiteral("Apellidos y Nombres"), true, letra, true, true, true, false);
    escribir_celda(h, 2, fila_grupos, f.proceso + QStringLiteral(" / ") + f.nomina, true, letra, true, true, true,
                   false);
    Columnas k;
    const bool todos = f.mostrar == MostrarGerencial::Todos;
    for (const ConceptoGerencial& c : conceptos) {
        // The assignments' total goes in just before the first deduction, which works only because
        // the concepts arrive sorted by group; once k.asignacion is set it is not added again.
        if (todos && c.grupo == GrupoGerencial::Deducciones && !k.asignacion)
            k.asignacion = nueva_columna(h, QStringLiteral("Total Asignación"));
        const int col = nueva_columna(h, c.descripcion);
        k.de_concepto[c.id] = col;
        const int g = static_cast<int>(c.grupo);
        if (!k.primera[g])
            k.primera[g] = col;
        k.ultima[g] = col;
        escribir_celda(h, col, fila_grupos, titulo_grupo(c.grupo), true, letra, true, true, true, false);
    }
    if ((todos && !k.asignacion) || f.mostrar == MostrarGerencial::Asignaciones)
        k.asignacion = nueva_columna(h, QStringLiteral("Total Asignación"));
    if (f.mostrar != MostrarGerencial::Asignaciones)
        k.deduccion = nueva_columna(h, QStringLiteral("Total Deducción"));
    k.cancelar = nueva_columna(h, QStringLiteral("Total Cancelar"));
    k.dolar = nueva_columna(h, QStringLiteral("BCV\r\n(") + f.dolar + QLatin1Char(')'));

    const int ultima = h.columnas();
    h.bloque(1, fila_titulos, ultima, fila_titulos).fondo(color_luz_3d());
    // Each group's title over its columns up to the next group's first,
    // the last group's up to the fourth-last column; one cell over the
    // last three.
    std::vector<std::pair<int, GrupoGerencial>> inicios;
    for (int g = 1; g <= 3; ++g)
        if (k.primera[g])
            inicios.emplace_back(k.primera[g], static_cast<GrupoGerencial>(g));
    std::sort(inicios.begin(), inicios.end());
    for (size_t i = 0; i < inicios.size(); ++i) {
        // With first columns 3, 5 and 7 and ten columns in all, the titles span 3 to 4, 5 to 6 and
        // 7 to 7; the second takes in Total Asignación, and the last ends at 10 - 3.
        const int hasta = i + 1 < inicios.size() ? inicios[i + 1].first - 1 : ultima - 3;
        grupo(h, inicios[i].first, hasta, titulo_grupo(inicios[i].second));
    }
    h.bloque(ultima - 2, fila_grupos, ultima, fila_grupos).unir();
    for (int fila : {fila_grupos, fila_titulos}) {
        h.bloque(1, fila, ultima, fila).borde(LadoDerecho, color_luz_3d());
        h.bloque(1, fila, ultima, fila).contorno(color_luz_3d());
    }
    return k;
}

// Columns 3 to 5 on row 9 give SUM(C9:E9).
QString suma_grupo(int col1, int col2, int fila)
{
    return QStringLiteral("SUM(") + letra_columna(col1) + QString::number(fila) + QLatin1Char(':') +
           letra_columna(col2) + QString::number(fila) + QLatin1Char(')');
}

// The sum of a group's columns on the row, 0 without columns.
void total_grupo(Hoja& h, int col, int fila, const Columnas& k, std::initializer_list<int> grupos)
{
    // The range runs from the smallest first column to the largest last one. Groups 1 and 2 lie
    // side by side, so nothing else falls between them. While col1 is 0 no group has been found,
    // hence the test that keeps 0 out of the minimum.
    int col1 = 0;
    int col2 = 0;
    for (int g : grupos) {
        if (!k.primera[g])
            continue;
        col1 = col1 ? std::min(col1, k.primera[g]) : k.primera[g];
        col2 = std::max(col2, k.ultima[g]);
    }
    if (col1)
        h.celda(col, fila).formula(suma_grupo(col1, col2, fila));
    else
        h.celda(col, fila).numero(Decimal());
}

}  // namespace

Resultado<DatosGerencial> leer_gerencial(Conexion& c, const FiltroGerencial& f)
{
    const QVariant verdadero = c.dialecto().valor_verdadero;
    QVariantList valores;
    QStringList selects;
    // The selects must be built in the order they are joined, since each call appends its values
    // to the same list.
    if (f.mostrar != MostrarGerencial::Deducciones) {
        selects << select_grupo(GrupoGerencial::Asignaciones, valores, f, verdadero);
        selects << select_grupo(GrupoGerencial::NoSalariales, valores, f, verdadero);
    }
    if (f.mostrar != MostrarGerencial::Asignaciones)
        selects << select_grupo(GrupoGerencial::Deducciones, valores, f, verdadero);
    // The union without an order of its own (SQLite takes none inside it).
    Consulta q(c, QStringLiteral("select a.nombre,a.apellido,b.id_trabajador,b.id_concepto,b.descripcion,"
                                 "b.prioridad,b.total,b.prioridad_nomina from (") +
                      selects.join(QStringLiteral(" union ")) +
                      QStringLiteral(") as b inner join trabajador as a on a.id_trabajador = b.id_trabajador "
                                     "order by a.apellido,a.nombre,b.id_trabajador,b.prioridad_nomina,b.prioridad,"
                                     "b.id_concepto"));
    if (!q.ejecutar(valores))
        return q.fallo();
    DatosGerencial d;
    std::map<int, size_t> vistos;
    while (q.siguiente()) {
        MontoGerencial m;
        m.id_trabajador = static_cast<int>(q.entero(2));
        m.nombre = q.texto(1) + QLatin1Char(' ') + q.texto(0);
        m.id_concepto = static_cast<int>(q.entero(3));
        const auto total = leer_decimal(q, 6);
        if (!total)
            return total.error();
        m.total = *total;
        // The rows come by worker, so a concept is noted at its first appearance and its place
        // among the columns is settled by the sort below.
        if (!vistos.count(m.id_concepto)) {
            vistos[m.id_concepto] = d.conceptos.size();
            ConceptoGerencial k;
            k.id = m.id_concepto;
            k.descripcion = q.texto(4);
            k.prioridad = static_cast<int>(q.entero(5));
            k.grupo = static_cast<GrupoGerencial>(q.entero(7));
            d.conceptos.push_back(std::move(k));
        }
        d.montos.push_back(std::move(m));
    }
    std::sort(d.conceptos.begin(), d.conceptos.end(), [](const ConceptoGerencial& a, const ConceptoGerencial& b) {
        return std::tuple(static_cast<int>(a.grupo), a.prioridad, a.id) <
               std::tuple(static_cast<int>(b.grupo), b.prioridad, b.id);
    });
    return d;
}

QString titulo_gerencial(const QDate& desde, const QDate& hasta)
{
    return QStringLiteral("Período Desde ") + fecha_visible(desde) + QStringLiteral(" Al ") + fecha_visible(hasta);
}

void preparar_gerencial(Conexion& c, const Contexto& contexto, Hoja& h, const QColor& fondo)
{
    preparar_hoja(h, 5, 6);
    encabezado_empresa(c, contexto.empresa, h, QStringLiteral("Nómina Procesada "), 6, fondo, false);
}

Resultado<void> nomina_gerencial(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroGerencial& f,
                                 const QColor& fondo)
{
    preparar_hoja(h, 6, 2);
    encabezado_empresa(c, contexto.empresa, h, titulo_gerencial(f.desde, f.hasta), 2, fondo, false);
    h.poner_ancho_columna(1, ancho_digitos(h, ancho_numero));
    h.poner_ancho_columna(2, ancho_digitos(h, ancho_nombre));
    if (f.id_proceso <= 0)
        return Fallo::regla(QStringLiteral("Debe seleccionar un proceso de nómina"));
    const auto tasa = numero_escrito(f.dolar);
    // A rate of 0 is refused as well because every row divides by it.
    if (!tasa || tasa->es_cero())
        return Fallo::regla(QStringLiteral("Debe especificar un monto del dólar"));
    const auto datos = leer_gerencial(c, f);
    if (!datos)
        return datos.error();
    const Columnas k = columnas_gerencial(h, f, datos->conceptos);
    const int primera = h.filas() + 1;
    int anterior = 0;
    int numero = 1;
    for (const MontoGerencial& m : datos->montos) {
        // Worked out before the row is added: with 8 rows a new worker gets row 9, and further
        // lines of the same worker find it as the last row.
        const int r = h.filas() + (m.id_trabajador != anterior ? 1 : 0);
        if (m.id_trabajador != anterior) {
            anterior = m.id_trabajador;
            agregar_fila(h);
            escribir_celda(h, 1, r, QString::number(numero++), false, letra, true, false, true, false);
            h.celda(2, r).texto(m.nombre);
            const bool todos = f.mostrar == MostrarGerencial::Todos;
            if (k.asignacion)
                total_grupo(h, k.asignacion, r, k, {1, 2});
            if (k.deduccion)
                total_grupo(h, k.deduccion, r, k, {3});
            const QString a = letra_columna(k.asignacion) + QString::number(r);
            const QString d = letra_columna(k.deduccion) + QString::number(r);
            h.celda(k.cancelar, r).formula(todos ? a + QLatin1Char('+') + d : k.asignacion ? a : d);
            // The parsed rate goes into the formula, not the typed text, which may carry a decimal
            // comma.
            h.celda(k.dolar, r)
                .formula(letra_columna(k.cancelar) + QString::number(r) + QLatin1Char('/') + tasa->texto_sql());
        }
        // A worker's lines under two worker types add up in one cell.
        const int col = k.de_concepto.at(m.id_concepto);
        const auto previo = h.ver(col, r).valor.isValid() ? h.decimal(col, r) : std::optional<Decimal>();
        h.celda(col, r).numero(previo ? *previo + m.total : m.total);
    }
    const int ultima = h.filas();
    agregar_fila(h);
    const int r = h.filas();
    h.celda(2, r).texto(QStringLiteral("Resumen Totales"));
    // Without workers primera is 9 and ultima 8, a range turned round, so the totals are written
    // as plain zeros.
    for (int col = 3; col <= h.columnas(); ++col) {
        if (ultima >= primera)
            h.celda(col, r).formula(formula_suma(col, primera, ultima));
        else
            h.celda(col, r).numero(Decimal());
    }
    h.fila(r).negrita();
    return {};
}
