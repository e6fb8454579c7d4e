/*
 * Builds a horizontal payroll sheet: a row per worker and a column per concept, followed by
 * columns for assignments, deductions and net pay. hoja_horizontal first reads concepts, workers,
 * amounts and, for a broken-down sheet, groups, and refuses a run without workers or concepts
 * before it touches the sheet. The concept code ties the readings together: amounts are added by
 * code and looked up by the code of the column. Maquetador then writes from top to bottom,
 * recording its total rows in the result so that the closing row can add them. Pre-payroll and
 * processed sheets share this path but differ in table, filters and grouping.
 */
#include "payroll/hoja_horizontal.h"

#include <QHash>
#include <QRegularExpression>
#include <QVariantList>
#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/decimal.h"
#include "bd/lectura_masiva.h"
#include "common/contexto.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "payroll/columnas_vacias.h"
#include "payroll/firmas_hoja.h"

namespace {

// Letter colours of a concept's code and heading: black when it enters the totals, white when it
// is informative. In the second case its amounts are blue. Yellow fills a pre-payroll row whose
// net is below 0.
const QColor color_contado(0, 0, 0);
const QColor color_informativo(255, 255, 255);
const QColor color_monto_informativo(0, 0, 255);
const QColor color_neto_negativo(255, 255, 0);

// codigo is trab_conceptos.id_concepto, which several rows of that table can share, and not the
// id_concepto_nomina that the payroll lines point to.
struct ConceptoColumna {
    QString codigo;
    QString descripcion;
    // Whether the amount enters assignments, deductions and net; when false the column is shown
    // for information.
    bool contado = true;
};

// A worker as read for the sheet. Which department field places him in a group depends on the
// origin, as en_grupo decides.
struct TrabajadorHoja {
    int id = 0;
    QString cedula;
    QString apellido;
    QString nombre;
    QString cargo;
    QDate ingreso;
    int grupo_dpto = 0;          // the worker's department (pre-payroll)
    std::set<int> dptos_lineas;  // departments of the worker's lines (processed)
    int sucursal = 0;
};

// Amounts of a worker by concept code, and the observation of his lines.
struct MontosTrabajador {
    // A concept the worker has no line of is absent here, which is not the same as a sum of 0: the
    // first leaves an empty cell, the second a written one.
    QHash<QString, Decimal> por_codigo;
    QString observacion;
};

// A piece of SQL with its values.
struct Filtro {
    // The values must stand in the order of the question marks in sql, so a piece of text and its
    // values are added in one call.
    QString sql;
    QVariantList valores;
    void agregar(const QString& texto, const QVariantList& v = {})
    {
        sql += texto;
        valores += v;
    }
};

QString tabla_lineas(const OpcionesHojaHorizontal& o)
{
    return o.origen == OrigenHoja::PreNomina ? QStringLiteral("trab_pre_nomina") : QStringLiteral("trab_nomina");
}

// The run's lines, as columns of `alias`: the process, the worker type and
// the period (a stored date may carry a time of day).
Filtro lineas_de_la_corrida(const OpcionesHojaHorizontal& o, const QString& alias)
{
    // Starts with a space and no "and", so the caller writes "where" or "and" before it. A run of
    // 01/03 to 15/03 takes starts from 01/03 to before 02/03 and ends from 15/03 to before 16/03;
    // a shorter period inside those days is another run.
    Filtro f;
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    f.agregar(QStringLiteral(" %1id_proceso=? and %1fecha_inicio>=? and %1fecha_inicio<? and %1fecha_fin>=? and "
                             "%1fecha_fin<?")
                  .arg(a),
              {o.proceso, o.desde, o.desde.addDays(1), o.hasta, o.hasta.addDays(1)});
    // Without a worker type the run covers the types other than 0; lines with id_nomina 0 stay
    // out.
    if (o.tipo_trabajador > 0)
        f.agregar(QStringLiteral(" and %1id_nomina=?").arg(a), {o.tipo_trabajador});
    else
        f.agregar(QStringLiteral(" and %1id_nomina<>0").arg(a));
    // The pre-payroll ignores obra even when it is given.
    if (o.origen == OrigenHoja::Procesada && o.obra > 0)
        f.agregar(QStringLiteral(" and %1id_obr=?").arg(a), {o.obra});
    return f;
}

Resultado<void> leer_conceptos(Conexion& cx, const OpcionesHojaHorizontal& o, std::vector<ConceptoColumna>& conceptos)
{
    // Flags are compared with the dialect's own true value, both bound in the SQL and in the test
    // of aportes below.
    const int v = cx.dialecto().valor_verdadero;
    Filtro f;
    // A concept gets a column when some line of the run has an amount other than 0, whichever
    // worker it belongs to; the filters on workers are not applied here.
    f.agregar(QStringLiteral("select b.descripcion,b.tipo_movimiento,b.aportes,b.id_concepto,b.tipo_concepto,"
                             "b.prioridad from trab_conceptos b where b.id_concepto_nomina in "
                             "(select a.id_concepto from %1 a where a.monto<>0 and")
                  .arg(tabla_lineas(o)));
    const Filtro corrida = lineas_de_la_corrida(o, QStringLiteral("a"));
    // Closes the subquery. The conditions on b come after it, so their values must be added after
    // the run's.
    f.agregar(corrida.sql + QLatin1Char(')'), corrida.valores);
    if (o.origen == OrigenHoja::PreNomina) {
        f.agregar(QStringLiteral(" and b.id_tipo_nomina=?"), {o.proceso});
        // cantidades selects by the recibo mark instead of the movement type, and especiales lets
        // contributions in. With both, a pre-payroll takes concepts that are recibo or Total,
        // while a processed sheet keeps to the recibo ones.
        if (!o.cantidades)
            f.agregar(o.especiales ? QStringLiteral(" and b.tipo_movimiento='Total'")
                                   : QStringLiteral(" and b.tipo_movimiento='Total' and b.aportes=0"));
        else if (o.especiales)
            f.agregar(QStringLiteral(" and (b.recibo=? or b.tipo_movimiento='Total')"), {v});
        else
            f.agregar(QStringLiteral(" and b.recibo=? and b.aportes=0"), {v});
    } else {
        if (o.cantidades)
            f.agregar(QStringLiteral(" and b.recibo=?"), {v});
        else
            f.agregar(QStringLiteral(" and b.tipo_movimiento='Total'"));
        if (!o.especiales)
            f.agregar(QStringLiteral(" and b.aportes=0"));
    }
    f.agregar(QStringLiteral(" order by b.tipo_concepto,b.prioridad,b.id_concepto"));
    Consulta q(cx, f.sql);
    if (!q.ejecutar(f.valores))
        return q.fallo();
    std::set<QString> vistos;
    while (q.siguiente()) {
        ConceptoColumna c;
        c.descripcion = q.texto(0);
        c.codigo = q.texto(3);
        // A concept of another movement type that came in by its recibo mark, or a contribution,
        // is shown without entering the totals.
        c.contado = q.texto(1) == QLatin1String("Total") && q.valor(2).toInt() != v;
        // Two concept rows with the same code give one column, with the description and kind of
        // the first in the query's order. leer_montos adds by code, so a second column would
        // repeat the same amounts.
        if (vistos.insert(c.codigo).second)
            conceptos.push_back(std::move(c));
    }
    return {};
}

// Every column named here is also in the select list, as a select distinct demands in strict
// dialects. The worker id breaks ties, so workers with equal names keep a fixed order. Cédulas run
// from high to low.
QString orden_sql(OrdenHoja orden)
{
    switch (orden) {
        case OrdenHoja::Nombre:
            return QStringLiteral(" order by t.nombre,t.apellido,t.id_trabajador");
        case OrdenHoja::Codigo:
            return QStringLiteral(" order by t.id_trabajador");
        case OrdenHoja::Cedula:
            return QStringLiteral(" order by t.cedula desc,t.id_trabajador");
        case OrdenHoja::FechaIngreso:
            return QStringLiteral(" order by t.fecha_ing,t.id_trabajador");
        case OrdenHoja::Apellido:
            break;
    }
    // Surname order, which also serves a value outside the enum.
    return QStringLiteral(" order by t.apellido,t.nombre,t.id_trabajador");
}

// The workers of the selection in the sheet's order. Every worker of the
// run is listed, with or without a position on file.
Resultado<void> leer_trabajadores(Conexion& cx, const OpcionesHojaHorizontal& o, std::vector<TrabajadorHoja>& lista)
{
    Filtro f;
    const Filtro corrida = lineas_de_la_corrida(o, QStringLiteral("l"));
    if (o.origen == OrigenHoja::PreNomina) {
        // The subquery keeps one row per worker however many lines he has, and lines of 0 count
        // too. Column 6 is the worker's department on file.
        f.agregar(
            QStringLiteral("select t.id_trabajador,t.fecha_ing,t.cedula,t.apellido,t.nombre,t.cla_id,t.dpto,"
                           "c.descripcion from trabajador t left join trab_cargos c on t.tipocargo=c.id_cargo "
                           "where t.id_trabajador in (select l.id_trabajador from trab_pre_nomina l where"));
        f.agregar(corrida.sql + QLatin1Char(')'), corrida.valores);
    } else {
        // Gives a row for each pair of worker and department of his lines: column 6 is the line's
        // department here, not the one on file.
        f.agregar(
            QStringLiteral("select distinct t.id_trabajador,t.fecha_ing,t.cedula,t.apellido,t.nombre,t.cla_id,"
                           "l.dpto from trabajador t inner join trab_nomina l on t.id_trabajador=l.id_trabajador "
                           "where"));
        f.agregar(corrida.sql, corrida.valores);
        // Filters by the department on file, while the grouping of a processed sheet goes by the
        // departments of the lines.
        if (o.dpto > 0)
            f.agregar(QStringLiteral(" and t.dpto=?"), {o.dpto});
        if (o.correo == FiltroCorreo::ConCorreo)
            f.agregar(QStringLiteral(" and t.email<>''"));
        else if (o.correo == FiltroCorreo::SinCorreo)
            f.agregar(QStringLiteral(" and (t.email='' or t.email is null)"));
    }
    if (o.sucursal > 0)
        f.agregar(QStringLiteral(" and t.cla_id=?"), {o.sucursal});
    f.agregar(orden_sql(o.orden));
    Consulta q(cx, f.sql);
    if (!q.ejecutar(f.valores))
        return q.fallo();
    // Place of each worker in lista. An index stays good when the vector grows; a pointer would
    // not.
    QHash<int, size_t> posicion;
    while (q.siguiente()) {
        const int id = q.valor(0).toInt();
        const int dpto = q.valor(6).toInt();
        auto it = posicion.find(id);
        // A processed worker with lines in departments 3 and 7 comes in two rows: the first makes
        // his entry, the second adds its department to the set, so he is listed and counted once.
        if (it != posicion.end()) {
            lista[*it].dptos_lineas.insert(dpto);
            continue;
        }
        TrabajadorHoja t;
        t.id = id;
        t.ingreso = q.fecha(1);
        t.cedula = q.texto(2);
        t.apellido = q.texto(3);
        t.nombre = q.texto(4);
        t.sucursal = q.valor(5).toInt();
        t.grupo_dpto = dpto;
        t.dptos_lineas.insert(dpto);
        // The processed query has no column 7, so the position is read for the pre-payroll alone.
        if (o.origen == OrigenHoja::PreNomina)
            t.cargo = q.texto(7);
        posicion.insert(id, lista.size());
        lista.push_back(std::move(t));
    }
    return {};
}

// Every amount of the run by worker and concept code, in one query: the
// lines read as they are and added here exactly (a worker has a line or
// two of a concept). A worker's observation is the comentario_02 of his
// last line in the order of concept code and comentario_02, as the
// grouped reading gave it.
Resultado<void> leer_montos(Conexion& cx, const OpcionesHojaHorizontal& o, QHash<int, MontosTrabajador>& montos)
{
    // Takes the lines of the whole run, without the filters on concepts and workers; the sheet
    // picks from the hash what it shows.
    Filtro f;
    f.agregar(QStringLiteral("select a.id_trabajador,b.id_concepto,a.monto,a.comentario_02 from %1 a "
                             "inner join trab_conceptos b on a.id_concepto=b.id_concepto_nomina where")
                  .arg(tabla_lineas(o)));
    const Filtro corrida = lineas_de_la_corrida(o, QStringLiteral("a"));
    f.agregar(corrida.sql, corrida.valores);
    LecturaMasiva q(cx, f.sql);
    if (!q.ejecutar(f.valores))
        return q.fallo();
    // The concept code of the observation kept for each worker.
    QHash<int, QString> codigo_observacion;
    while (q.siguiente()) {
        const QString codigo = q.texto(1);
        // An unreadable amount fails the sheet instead of counting as 0, which would give a wrong
        // total.
        const std::optional<Decimal> monto = q.decimal(2, 5);
        if (!monto)
            return Fallo::base_datos(QStringLiteral("Monto no válido en la línea del concepto %1").arg(codigo));
        const int id = static_cast<int>(q.entero(0));
        MontosTrabajador& m = montos[id];
        // A new entry starts at 0, so lines of 100 and 25 under one code give 125.
        m.por_codigo[codigo] += *monto;
        const QString comentario = q.texto(3);
        auto visto = codigo_observacion.find(id);
        // Keeps the greatest pair of code and comment, so the outcome does not depend on the order
        // of reading. Codes compare as text: with lines under 101 and 20, the comment under 20
        // stays. Between two lines of one code the greater comment does.
        if (visto == codigo_observacion.end() || std::pair(*visto, m.observacion) < std::pair(codigo, comentario)) {
            codigo_observacion.insert(id, codigo);
            m.observacion = comentario;
        }
    }
    // The lines were readable one by one, but a sum can still have become invalid; it is checked
    // once the adding is over, before an amount reaches the sheet.
    for (auto it = montos.cbegin(); it != montos.cend(); ++it)
        for (auto k = it->por_codigo.cbegin(); k != it->por_codigo.cend(); ++k)
            if (!k->valido())
                return Fallo::base_datos(QStringLiteral("Monto no válido en la línea del concepto %1").arg(k.key()));
    return {};
}

struct Grupo {
    int id = 0;
    QString nombre;
};

// The departments or branches named on the run's non-zero lines.
Resultado<void> leer_grupos(Conexion& cx, const OpcionesHojaHorizontal& o, std::vector<Grupo>& grupos)
{
    const bool dpto = o.agrupar == AgrupacionHoja::Departamento;
    Filtro f;
    // A group whose lines are all 0 gets no heading. Both variants stop inside an open subquery,
    // which the run's condition completes and closes.
    f.agregar(dpto ? QStringLiteral("select dpt_id,dpt_des from dpto where dpt_id in (select a.dpto from %1 a "
                                    "where a.monto<>0 and")
                         .arg(tabla_lineas(o))
                   : QStringLiteral("select cla_id,cla_des from clasificacion where cla_id in (select a.suc_id "
                                    "from %1 a where a.monto<>0 and")
                         .arg(tabla_lineas(o)));
    const Filtro corrida = lineas_de_la_corrida(o, QStringLiteral("a"));
    f.agregar(corrida.sql + QLatin1Char(')'), corrida.valores);
    f.agregar(dpto ? QStringLiteral(" order by dpt_id,dpt_des") : QStringLiteral(" order by cla_id,cla_des"));
    Consulta q(cx, f.sql);
    if (!q.ejecutar(f.valores))
        return q.fallo();
    while (q.siguiente())
        grupos.push_back({q.valor(0).toInt(), q.texto(1)});
    return {};
}

// A branch is compared with the worker's own. For a department the origin matters: in a processed
// run a worker with lines in departments 3 and 7 belongs to both groups and is written under each,
// while in the pre-payroll his department on file decides.
bool en_grupo(const OpcionesHojaHorizontal& o, const TrabajadorHoja& t, int grupo)
{
    if (o.agrupar == AgrupacionHoja::Sucursal)
        return t.sucursal == grupo;
    if (o.origen == OrigenHoja::Procesada)
        return t.dptos_lineas.count(grupo) > 0;
    return t.grupo_dpto == grupo;
}

// With a font whose 0 is 7 wide, 24 characters give 7 × 24 + 5 = 173.
double ancho_en_caracteres(const Hoja& h, double caracteres)
{
    return Hoja::ancho_texto(QStringLiteral("0"), h.fuente()) * caracteres + 5;
}

// The width a wrapped heading needs to break only between words: its
// longest word in the headings' bold font, with the cell's margins.
double ancho_palabra_mas_larga(const Hoja& h, const QString& encabezado)
{
    // The headings are written in bold, so measuring with the plain font could come out short.
    QFont negrita = h.fuente();
    negrita.setBold(true);
    double ancho = 0;
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    // For TOTAL ASIGNACIONES the second word sets the width. A run of blanks counts as one break,
    // and an empty heading gives the margin alone.
    for (const QString& palabra : encabezado.split(blancos, Qt::SkipEmptyParts))
        ancho = std::max(ancho, Hoja::ancho_texto(palabra, negrita));
    return ancho + 6;
}

// What a column of the sheet holds.
enum class ClaseColumna { Concepto, TotalAsignaciones, TotalDeducciones, TotalPagar };
struct Columna {
    ClaseColumna clase = ClaseColumna::Concepto;
    // Stays at -1 in the total columns, where it must not be used as an index.
    int concepto = -1;  // index in the concept list
};

// deducciones keeps its negative sign, so the net is the plain sum of the other two.
struct TotalesHorizontal {
    Decimal asignaciones;
    Decimal deducciones;
    Decimal neto;
};

// Amounts of 1000, -50 and an informative 80 give assignments 1000, deductions -50 and net 950.
// The sign of the amount picks the side, not the kind of concept. A worker without amounts gets
// three zeros.
TotalesHorizontal totales_trabajador(const std::vector<ConceptoColumna>& conceptos, const MontosTrabajador* m)
{
    TotalesHorizontal t;
    if (!m)
        return t;
    for (const ConceptoColumna& c : conceptos) {
        if (!c.contado)
            continue;
        // A concept missing from the hash reads as 0 and changes none of the totals.
        const Decimal monto = m->por_codigo.value(c.codigo);
        t.neto += monto;
        if (monto > Decimal(0))
            t.asignaciones += monto;
        else
            t.deducciones += monto;
    }
    return t;
}

// The columns after the worker data. A sheet without breakdown keeps those
// the tidying rule keeps (payroll/columnas_vacias.h) by their grand totals;
// a broken-down sheet keeps all of them.
std::vector<Columna> columnas_hoja(const std::vector<ConceptoColumna>& conceptos, bool ordenar,
                                   const std::vector<Decimal>& total_concepto, const TotalesHorizontal& total)
{
    std::vector<Columna> cols;
    for (int i = 0; i < static_cast<int>(conceptos.size()); ++i)
        cols.push_back({ClaseColumna::Concepto, i});
    cols.push_back({ClaseColumna::TotalAsignaciones});
    cols.push_back({ClaseColumna::TotalDeducciones});
    cols.push_back({ClaseColumna::TotalPagar});
    if (!ordenar)
        return cols;
    // The totals must follow the order of cols, because the answer is a list of positions in it.
    // Numbering starts at 1, so position 3 is cols[2].
    std::vector<Decimal> totales = total_concepto;
    totales.push_back(total.asignaciones);
    totales.push_back(total.deducciones);
    totales.push_back(total.neto);
    std::vector<Columna> r;
    for (int col : columnas_con_total(totales, 1))
        r.push_back(cols[static_cast<size_t>(col - 1)]);
    return r;
}

QString titulo_hoja(const OpcionesHojaHorizontal& o)
{
    const QString fechas = QStringLiteral(" Procesada Desde el ") + o.desde.toString(QStringLiteral("dd/MM/yyyy")) +
                           QStringLiteral(" Al ") + o.hasta.toString(QStringLiteral("dd/MM/yyyy"));
    if (o.origen == OrigenHoja::PreNomina)
        return QStringLiteral("Pre-Nómina") + fechas;
    return QStringLiteral("Nómina ") + o.nombre_tipo + fechas;
}

// Works through references, so the lists, options and result handed to it must outlive it, and the
// concepts must keep their order because Columna holds indexes into them. encabezados has to come
// first, as it empties the sheet, and the total of each group must be written before total_grupos.
class Maquetador {
public:
    Maquetador(Hoja& h, const OpcionesHojaHorizontal& o, const std::vector<ConceptoColumna>& conceptos,
               const std::vector<Columna>& columnas, const QHash<int, MontosTrabajador>& montos,
               ResultadoHojaHorizontal& r)
        : h_(h), o_(o), conceptos_(conceptos), columnas_(columnas), montos_(montos), r_(r),
          f_(primera_columna_concepto(o.cargos && o.origen == OrigenHoja::PreNomina, o.gobierno))
    {
    }

    // With f_ at 3 and 5 columns the last is 7. Without columns it falls just before f_, and the
    // loops up to it do nothing.
    int ultima() const { return f_ + static_cast<int>(columnas_.size()) - 1; }

    void encabezados(Conexion& cx, const DatosEmpresa& empresa)
    {
        // Taking out the rows first leaves nothing of an earlier sheet under the new one.
        h_.poner_filas(0);
        preparar_hoja(h_, 7, ultima());
        encabezado_empresa(cx, empresa, h_, titulo_hoja(o_), ultima(), QColor(), false);
        h_.poner_alto_fila(6, 0);
        // Hidden but needed: firmas_horizontal reads the codes of this row back to find the total
        // of each column.
        h_.ocultar_fila(6);
        h_.celda(1, 7).texto(o_.cargos ? QStringLiteral("Cédula") : QStringLiteral("Código"));
        // Must agree with what escribir_trabajador puts in column 1: the cédula when positions are
        // shown, otherwise the worker's id, which needs less room.
        h_.poner_ancho_columna(1, ancho_en_caracteres(h_, o_.cargos ? 9 : 6));
        h_.celda(2, 7).texto(QStringLiteral("TRABAJADOR"));
        h_.poner_ancho_columna(2, ancho_en_caracteres(h_, 24));
        int c = 3;
        if (o_.cargos) {
            h_.celda(c, 7).texto(QStringLiteral("Cargos"));
            h_.poner_ancho_columna(c++, ancho_en_caracteres(h_, 15));
        }
        // The optional columns shift with one another: with positions the cédula is in column 4
        // and the entry date in 5, without them in 3 and 4. f_ has to allow for the same columns.
        if (o_.gobierno) {
            h_.celda(c, 7).texto(QStringLiteral("Cédula"));
            h_.poner_ancho_columna(c++, ancho_en_caracteres(h_, 10.875));
            h_.celda(c, 7).texto(QStringLiteral("Fecha Ingreso"));
        }
        for (int i = 0; i < static_cast<int>(columnas_.size()); ++i) {
            const int col = f_ + i;
            const Columna& cl = columnas_[i];
            QString encabezado;
            double ancho = 11;
            switch (cl.clase) {
                case ClaseColumna::Concepto: {
                    const ConceptoColumna& k = conceptos_[cl.concepto];
                    const QColor marca = k.contado ? color_contado : color_informativo;
                    // The total columns get no code in row 6, which is how firmas_horizontal tells
                    // them from concepts.
                    h_.celda(col, 6).texto(k.codigo).letra(marca);
                    h_.celda(col, 7).letra(marca);
                    encabezado = k.descripcion.toUpper();
                    ancho = 10;
                    break;
                }
                case ClaseColumna::TotalAsignaciones:
                    encabezado = QStringLiteral("TOTAL ASIGNACIONES");
                    break;
                case ClaseColumna::TotalDeducciones:
                    encabezado = QStringLiteral("TOTAL DEDUCCIONES");
                    break;
                case ClaseColumna::TotalPagar:
                    encabezado = QStringLiteral("TOTAL A PAGAR");
                    ancho = 10;
                    break;
            }
            h_.poner_ancho_columna(col,
                                   std::max(ancho_en_caracteres(h_, ancho), ancho_palabra_mas_larga(h_, encabezado)));
            h_.celda(col, 7).texto(encabezado).alinear(AlineacionH::Derecha).ajustar();
        }
        // The bold font, the texts and the column widths must be in place before the height is
        // worked out, since they decide how many lines a wrapped heading takes.
        h_.fila(7).negrita().fondo(color_luz_3d());
        h_.poner_alto_fila(7, h_.alto_necesario(7));
        h_.congelar(7, 2);
    }

    // The rows of the workers from row `fila`; the row after the last.
    int filas_trabajadores(const std::vector<const TrabajadorHoja*>& lista, int fila)
    {
        // An empty list writes nothing and returns fila itself, so the total row lands directly
        // under the heading.
        for (const TrabajadorHoja* t : lista) {
            asegurar(fila);
            escribir_trabajador(*t, fila);
            ++fila;
        }
        return fila;
    }

    // A total row of SUM formulas over the rows `desde` to `fila` - 1.
    void total(int fila, int desde, const QString& titulo)
    {
        asegurar(fila);
        h_.fila(fila).negrita();
        h_.celda(1, fila).texto(QStringLiteral("Total General ") + titulo);
        // For column E with desde 8 and fila 12 the formula is SUM(E8:E11).
        for (int c = f_; c <= ultima(); ++c) {
            const QString l = letra_columna(c);
            h_.celda(c, fila).formula(QStringLiteral("SUM(%1%2:%1%3)").arg(l).arg(desde).arg(fila - 1));
        }
        // total_grupos builds its formulas from the rows gathered here, and the caller receives
        // them in the result.
        r_.filas_subtotal.push_back(fila);
    }

    // The row over the groups: each column adds the group totals.
    void total_grupos(int fila, int trabajadores)
    {
        asegurar(fila);
        h_.fila(fila).negrita();
        h_.celda(1, fila).texto(QStringLiteral("Total Trabajadores (%1)").arg(trabajadores));
        // With group totals in rows 12 and 18, column E gets E12+E18+0. The closing 0 takes up the
        // last plus sign, and without groups it makes the formula a plain 0.
        for (int c = f_; c <= ultima(); ++c) {
            QString formula;
            for (int s : r_.filas_subtotal)
                formula += letra_columna(c) + QString::number(s) + QLatin1Char('+');
            h_.celda(c, fila).formula(formula + QLatin1Char('0'));
        }
    }

    void asegurar(int fila)
    {
        // Grows the sheet when it is short and does not cut it, so rows already written stay.
        if (h_.filas() < fila)
            h_.poner_filas(fila);
    }

private:
    void escribir_trabajador(const TrabajadorHoja& t, int fila)
    {
        const bool prenomina = o_.origen == OrigenHoja::PreNomina;
        if (o_.cargos)
            h_.celda(1, fila).texto(t.cedula);
        else
            h_.celda(1, fila).valor(t.id);
        h_.celda(2, fila).texto(o_.orden == OrdenHoja::Apellido ? t.apellido + QLatin1Char(' ') + t.nombre
                                                                : t.nombre + QLatin1Char(' ') + t.apellido);
        int c = 3;
        if (o_.cargos)
            h_.celda(c++, fila).texto(t.cargo);
        if (o_.gobierno) {
            h_.celda(c++, fila).texto(t.cedula);
            h_.celda(c, fila).texto(t.ingreso.toString(QStringLiteral("dd/MM/yyyy")));
        }
        auto it = montos_.find(t.id);
        const MontosTrabajador* m = it == montos_.end() ? nullptr : &*it;
        // Overwritten row by row: the result ends up with the observation of the last worker
        // written who has amounts.
        if (m)
            r_.observacion = m->observacion;
        const TotalesHorizontal tot = totales_trabajador(conceptos_, m);
        // The row's amounts, each run of neighbouring columns written at
        // once; a concept the worker lacks leaves its cell empty.
        std::vector<Decimal> tramo;
        // Column of the first amount waiting in tramo; the two must move together, or a run would
        // be written in the wrong cells.
        int desde = f_;
        const auto escribir_tramo = [&](int hasta) {
            if (!tramo.empty())
                h_.bloque(desde, fila, hasta, fila).numeros(tramo);
            tramo.clear();
        };
        for (int i = 0; i < static_cast<int>(columnas_.size()); ++i) {
            const int col = f_ + i;
            const Columna& cl = columnas_[i];
            std::optional<Decimal> monto;
            switch (cl.clase) {
                case ClaseColumna::Concepto: {
                    const ConceptoColumna& k = conceptos_[cl.concepto];
                    // contains, and not a test against 0, decides here: lines of 50 and -50 under
                    // one code write a 0, while a worker without the concept gets an empty cell.
                    if (m && m->por_codigo.contains(k.codigo)) {
                        monto = m->por_codigo.value(k.codigo);
                        if (!k.contado)
                            h_.celda(col, fila).letra(color_monto_informativo);
                    }
                    break;
                }
                case ClaseColumna::TotalAsignaciones:
                    monto = tot.asignaciones;
                    break;
                case ClaseColumna::TotalDeducciones:
                    monto = tot.deducciones;
                    break;
                case ClaseColumna::TotalPagar:
                    monto = tot.neto;
                    break;
            }
            if (cl.clase != ClaseColumna::Concepto)
                h_.celda(col, fila).negrita();
            // With amounts in columns 3, 4, 6 and 7, reaching 5 writes 3 to 4 and moves desde to
            // 6. A second gap in a row finds tramo empty and writes nothing.
            if (!monto) {
                escribir_tramo(col - 1);
                desde = col + 1;
                continue;
            }
            tramo.push_back(*monto);
        }
        // Writes the run that reaches the last column; without it the amounts after the last gap
        // would be lost.
        escribir_tramo(ultima());
        // Uses the net computed above, so the fill does not depend on the net column being among
        // those shown.
        if (prenomina && tot.neto < Decimal(0))
            h_.fila(fila).fondo(color_neto_negativo);
    }

    Hoja& h_;
    const OpcionesHojaHorizontal& o_;
    const std::vector<ConceptoColumna>& conceptos_;
    const std::vector<Columna>& columnas_;
    const QHash<int, MontosTrabajador>& montos_;
    ResultadoHojaHorizontal& r_;
    // First column after the worker data, the same number the result gives as primera_columna.
    int f_;
};

}  // namespace

Resultado<ResultadoHojaHorizontal> hoja_horizontal(Conexion& cx, const Contexto& contexto, Hoja& h,
                                                   const OpcionesHojaHorizontal& entrada)
{
    OpcionesHojaHorizontal o = entrada;
    // The processed query reads no position, so the column is switched off before the first
    // concept column is worked out.
    if (o.origen == OrigenHoja::Procesada)
        o.cargos = false;
    ResultadoHojaHorizontal r;
    r.primera_columna = primera_columna_concepto(o.cargos, o.gobierno);

    std::vector<ConceptoColumna> conceptos;
    std::vector<TrabajadorHoja> trabajadores;
    QHash<int, MontosTrabajador> montos;
    std::vector<Grupo> grupos;
    // Every reading ends before the sheet is touched, so a failed query or a refusal leaves its
    // content as it was.
    if (const auto leidos = leer_conceptos(cx, o, conceptos); !leidos)
        return leidos.error();
    if (const auto leidos = leer_trabajadores(cx, o, trabajadores); !leidos)
        return leidos.error();
    if (const auto leidos = leer_montos(cx, o, montos); !leidos)
        return leidos.error();
    if (o.agrupar != AgrupacionHoja::Ninguna) {
        if (const auto leidos = leer_grupos(cx, o, grupos); !leidos)
            return leidos.error();
    }
    const Fallo sin_conceptos = Fallo::regla(QStringLiteral("No hay conceptos de Nómina en el período seleccionado"));
    const Fallo sin_trabajadores =
        Fallo::regla(QStringLiteral("No hay trabajadores para esta Nómina con el período seleccionado"));
    // The order picks the message when both lists are empty: a processed sheet says there are no
    // concepts, a pre-payroll that there are no workers. The last test catches a pre-payroll with
    // workers but no concept to show.
    if (o.origen == OrigenHoja::Procesada && conceptos.empty())
        return sin_conceptos;
    if (trabajadores.empty())
        return sin_trabajadores;
    if (conceptos.empty())
        return sin_conceptos;
    r.trabajadores = static_cast<int>(trabajadores.size());

    // Grand totals of the listed workers, which decide the columns of a
    // sheet without breakdown as its total row will add them.
    std::vector<Decimal> total_concepto(conceptos.size());
    TotalesHorizontal total;
    for (const TrabajadorHoja& t : trabajadores) {
        auto it = montos.constFind(t.id);
        if (it == montos.constEnd())
            continue;
        // Informative concepts are added as well, so their columns are kept or dropped by their
        // own totals although they stay out of the pay totals.
        for (size_t i = 0; i < conceptos.size(); ++i)
            total_concepto[i] += it->por_codigo.value(conceptos[i].codigo);
        const TotalesHorizontal tt = totales_trabajador(conceptos, &*it);
        total.asignaciones += tt.asignaciones;
        total.deducciones += tt.deducciones;
    }
    const bool plana = o.agrupar == AgrupacionHoja::Ninguna;
    const std::vector<Columna> columnas = columnas_hoja(conceptos, plana, total_concepto, total);

    Maquetador m(h, o, conceptos, columnas, montos, r);
    m.encabezados(cx, contexto.empresa);
    int fila = 8;
    if (plana) {
        std::vector<const TrabajadorHoja*> todos;
        // The pointers stay good because trabajadores does not change from here on.
        for (const TrabajadorHoja& t : trabajadores)
            todos.push_back(&t);
        fila = m.filas_trabajadores(todos, 8);
        // The range runs from hidden row 6, whose codes are written as text like the headings of
        // row 7; the workers' amounts begin in row 8.
        m.total(fila, 6, QStringLiteral("( %1 ) ").arg(todos.size()));
        h.unir(1, 3, h.columnas() - 1, 1);
        // Replaces the freeze set by encabezados and keeps more columns in view.
        h.congelar(7, o.gobierno ? 5 : 3);
    } else {
        for (const Grupo& g : grupos) {
            // With a heading in row 8 and three workers, these take rows 9 to 11 and the total row
            // 12; row 13 stays empty and the next group starts at 14.
            const int cabecera = fila;
            m.asegurar(cabecera);
            h.celda(1, cabecera).texto(g.nombre).negrita().tamano(12);
            std::vector<const TrabajadorHoja*> del_grupo;
            for (const TrabajadorHoja& t : trabajadores)
                if (en_grupo(o, t, g.id))
                    del_grupo.push_back(&t);
            fila = m.filas_trabajadores(del_grupo, cabecera + 1);
            // Adding from the heading row keeps the range valid for a group without workers:
            // heading 8, total 9, range 8 to 8, where the amount columns are empty.
            m.total(fila, cabecera, g.nombre + QStringLiteral(" (%1)").arg(del_grupo.size()));
            fila += 2;
        }
        // The count is of distinct workers, so it can be lower than the sum of the group counts
        // when several departments list the same one.
        m.total_grupos(fila, r.trabajadores);
    }
    // One empty row closes the totals.
    m.asegurar(fila + 1);

    if (o.origen == OrigenHoja::PreNomina && o.gobierno) {
        std::map<QString, Decimal> por_concepto;
        // Adds the amounts of the whole run. Codes without a column enter the map too, but
        // firmas_horizontal looks up those of row 6 alone.
        for (auto it = montos.constBegin(); it != montos.constEnd(); ++it)
            for (auto k = it->por_codigo.constBegin(); k != it->por_codigo.constEnd(); ++k)
                por_concepto[k.key()] += k.value();
        // Needs the empty last row made just above, which becomes its totals row. A plain sheet
        // passes no map, since its own total row already adds the concept columns.
        firmas_horizontal(h, r.primera_columna, plana ? nullptr : &por_concepto);
    }
    return r;
}
