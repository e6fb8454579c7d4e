/*
 * Fills a sheet with the processed payrolls of a range of dates and later turns that sheet into a
 * payment. nominas_procesadas reads workers, columns, sums and groups in separate statements that
 * share condiciones, and only then lets Hojador write. The sheet itself is the link to what
 * follows: hidden row 6 holds the concept codes and column 1 starts with the worker's id in
 * brackets, which trabajador_de_fila and concepto_de_columna read back. liquidar_hoja builds its
 * lines from those cells, or by account from the database with the concept filter that
 * nominas_procesadas returned, which the caller has to keep.
 */
#include "reports/nominas_procesadas.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/consulta_reporte.h"
#include "common/contexto.h"
#include "definitions/filtros.h"
#include "hoja/hoja.h"
#include "hoja/hoja_formula.h"
#include "hoja/impresion.h"
#include "payroll/columnas_vacias.h"
#include "treasury/pagos_unicos.h"
#include "treasury/verificaciones.h"

namespace {

const QColor color_contado(0, 0, 0);
const QColor color_informativo(255, 255, 255);
const QColor color_monto_informativo(0, 0, 255);

struct ColumnaConcepto {
    QString codigo;
    QString descripcion;
    bool contado = true;
};

struct TrabajadorFila {
    int id = 0;
    QString cedula;
    QString nombre;
    QString apellido;
    QDate ingreso;
    int dpto = 0;
    int sucursal = 0;
};

QString fecha_texto(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// "column in (?,?,...)" over whole numbers.
CondicionSql en_numeros(const QString& columna, const std::vector<int>& numeros)
{
    // Makes one question mark and one value per number. An empty list would give "in ()", so both
    // callers deal with it before coming here.
    CondicionSql c;
    QStringList marcas;
    for (int n : numeros) {
        marcas << QStringLiteral("?");
        c.valores << n;
    }
    c.texto = QStringLiteral("%1 in (%2)").arg(columna, marcas.join(QLatin1Char(',')));
    return c;
}

// The lines of the selection on alias `a`: the period starts within the
// dates; the process and worker type when chosen (`todos_distinto`: "<>0"
// when not), the works when chosen, the worker when asked.
void condiciones(ConsultaReporte& q, const FiltroNominasProcesadas& f, const QString& a, bool todos_distinto,
                 bool con_trabajador)
{
    // The start date serves as both ends of the range: with dates from 1 to 15 March, a period
    // from 10 to 25 March counts and one that began on 28 February does not.
    q.rango(a + QStringLiteral(".fecha_inicio"), a + QStringLiteral(".fecha_inicio"), f.desde, f.hasta);
    // Only leer_sumas asks for the "<>0" form; the other readers put no condition on a process or
    // worker type that is not chosen.
    auto id = [&](const QString& columna, int valor) {
        if (valor > 0)
            q.y(a + QLatin1Char('.') + columna + QStringLiteral("=?"), {valor});
        else if (todos_distinto)
            q.y(a + QLatin1Char('.') + columna + QStringLiteral("<>0"));
    };
    id(QStringLiteral("id_proceso"), f.id_proceso);
    id(QStringLiteral("id_nomina"), f.id_nomina);
    q.igual(a + QStringLiteral(".id_obr"), f.id_obra);
    if (con_trabajador && f.id_trabajador)
        q.y(a + QStringLiteral(".id_trabajador=?"), {*f.id_trabajador});
}

// Reads the concepts that head the columns: those with an amount other than 0 in the selection,
// narrowed either by the chosen filter or by the switches for quantities and special concepts,
// never by both. The selection leaves the worker out, so a sheet for one worker starts from the
// columns of all of them.
Resultado<std::vector<ColumnaConcepto>> leer_columnas(Conexion& c, const FiltroNominasProcesadas& f,
                                                      const std::vector<int>& filtro)
{
    const int verdadero = c.dialecto().valor_verdadero;
    ConsultaReporte lineas(QStringLiteral("select b.id_concepto from trab_nomina b where b.monto<>0"));
    condiciones(lineas, f, QStringLiteral("b"), false, false);
    const QString sql = QStringLiteral(
                            "select a.descripcion,a.id_concepto,a.tipo_movimiento,a.aportes "
                            "from trab_conceptos a where a.id_concepto_nomina in (") +
                        lineas.sql() + QStringLiteral(") and 1=1");
    QVariantList valores = lineas.valores();
    ConsultaReporte resto(QString{});
    if (f.id_filtro > 0) {
        // A filter without concepts means a sheet without concept columns, not one with every
        // concept.
        if (filtro.empty())
            return std::vector<ColumnaConcepto>{};
        resto.y(en_numeros(QStringLiteral("a.id_concepto_nomina"), filtro));
    } else {
        if (f.cantidades)
            resto.y(QStringLiteral("a.recibo=?"), {verdadero});
        else
            resto.y(QStringLiteral("a.tipo_movimiento='Total'"));
        if (!f.especiales)
            resto.y(QStringLiteral("a.aportes=0"));
    }
    resto.texto(QStringLiteral(" order by a.tipo_concepto,a.prioridad,a.id_concepto_nomina"));
    // The values follow the question marks: the inner select stands first in the text.
    valores += resto.valores();
    Consulta r(c, sql + resto.sql());
    if (!r.ejecutar(valores))
        return r.fallo();
    std::vector<ColumnaConcepto> columnas;
    // Of several concepts with one code, the first in the query's order decides the heading and
    // whether the column counts.
    QSet<QString> vistos;
    while (r.siguiente()) {
        ColumnaConcepto columna;
        columna.descripcion = r.texto(0);
        columna.codigo = r.texto(1);
        columna.contado = r.texto(2) == QLatin1String("Total") && r.valor(3).toInt() != verdadero;
        // One column per code: the sums go by code.
        if (vistos.contains(columna.codigo))
            continue;
        vistos.insert(columna.codigo);
        columnas.push_back(std::move(columna));
    }
    return columnas;
}

// Indexed by f.orden, in the order of ordenes_nominas_procesadas; the two lists must change
// together. Each clause ends in the worker's id, so equal names or dates still come out in a fixed
// order.
const char* const orden_trabajadores[] = {
    " order by t.apellido,t.nombre,t.id_trabajador", " order by t.nombre,t.apellido,t.id_trabajador",
    " order by t.id_trabajador", " order by t.cedula desc,t.id_trabajador", " order by t.fecha_ing,t.id_trabajador"};

Resultado<std::vector<TrabajadorFila>> leer_trabajadores(Conexion& c, const FiltroNominasProcesadas& f)
{
    ConsultaReporte q(
        QStringLiteral("select distinct t.id_trabajador,t.cedula,t.nombre,t.apellido,t.fecha_ing,"
                       "t.dpto,t.cla_id from trab_nomina a inner join trabajador t "
                       "on a.id_trabajador=t.id_trabajador where 1=1"));
    condiciones(q, f, QStringLiteral("a"), false, true);
    // A choice outside 0 to 4 falls back to surname first, which also keeps the index inside the
    // array.
    const int orden = f.orden >= 0 && f.orden < 5 ? f.orden : 0;
    q.texto(QString::fromLatin1(orden_trabajadores[orden]));
    Consulta r(c, q.sql());
    if (!r.ejecutar(q.valores()))
        return r.fallo();
    std::vector<TrabajadorFila> lista;
    while (r.siguiente()) {
        TrabajadorFila t;
        t.id = static_cast<int>(r.entero(0));
        t.cedula = r.texto(1).trimmed();
        t.nombre = r.texto(2).trimmed();
        t.apellido = r.texto(3).trimmed();
        t.ingreso = r.fecha(4);
        t.dpto = r.valor(5).toInt();
        t.sucursal = r.valor(6).toInt();
        lista.push_back(std::move(t));
    }
    return lista;
}

// Every worker's sums by concept code, in one statement: the process and
// worker type "<>0" under "(Todos)", the works when chosen.
Resultado<QHash<int, QHash<QString, Decimal>>> leer_sumas(Conexion& c, const FiltroNominasProcesadas& f,
                                                          const std::vector<ColumnaConcepto>& columnas)
{
    QHash<int, QHash<QString, Decimal>> sumas;
    if (columnas.empty())
        return sumas;
    QStringList codigos;
    for (const ColumnaConcepto& columna : columnas)
        codigos << columna.codigo;
    ConsultaReporte q(
        QStringLiteral("select a.id_trabajador,b.id_concepto,sum(a.monto) from trab_nomina a "
                       "inner join trab_conceptos b on a.id_concepto=b.id_concepto_nomina where 1=1"));
    condiciones(q, f, QStringLiteral("a"), true, true);
    q.en(QStringLiteral("b.id_concepto"), codigos);
    q.texto(QStringLiteral(" group by a.id_trabajador,b.id_concepto"));
    Consulta r(c, q.sql());
    if (!r.ejecutar(q.valores()))
        return r.fallo();
    while (r.siguiente())
        sumas[static_cast<int>(r.entero(0))][r.texto(1)] += r.decimal(2).value_or(Decimal(0));
    return sumas;
}

struct GrupoProcesadas {
    int id = 0;
    QString nombre;
};

// Lists the departments or branches that head the groups, by id, taken from the lines with an
// amount other than 0. The worker is left out of the conditions, so the groups are those of the
// whole selection.
Resultado<std::vector<GrupoProcesadas>> leer_grupos(Conexion& c, const FiltroNominasProcesadas& f)
{
    const bool sucursal = f.agrupar == 2;
    ConsultaReporte lineas(sucursal ? QStringLiteral("select a.suc_id from trab_nomina a where a.monto<>0")
                                    : QStringLiteral("select a.dpto from trab_nomina a where a.monto<>0"));
    condiciones(lineas, f, QStringLiteral("a"), false, false);
    const QString sql =
        (sucursal
             ? QStringLiteral("select cla_id,cla_des from clasificacion where cla_id in (%1) order by cla_id,cla_des")
             : QStringLiteral("select dpt_id,dpt_des from dpto where dpt_id in (%1) order by dpt_id,dpt_des"))
            .arg(lineas.sql());
    Consulta r(c, sql);
    if (!r.ejecutar(lineas.valores()))
        return r.fallo();
    std::vector<GrupoProcesadas> grupos;
    while (r.siguiente())
        grupos.push_back({static_cast<int>(r.entero(0)), r.texto(1).trimmed()});
    return grupos;
}

// Writes the sheet row by row. It keeps references to the filter, columns and sums, so these must
// outlive it. From primera_ on come the concept columns and then three totals: with a first column
// of 3 and five concepts, the concepts take 3 to 7, the totals 8, 9 and 10, and ultima_ is 3 + 5 +
// 2 = 10.
class Hojador {
public:
    Hojador(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroNominasProcesadas& f,
            const std::vector<ColumnaConcepto>& columnas, const QHash<int, QHash<QString, Decimal>>& sumas,
            bool con_filtro)
        : c_(c), contexto_(contexto), h_(h), f_(f), columnas_(columnas), sumas_(sumas), con_filtro_(con_filtro),
          primera_(primera_columna_concepto(false, f.gobierno)),
          ultima_(primera_ + static_cast<int>(columnas.size()) + 2)
    {
        for (int i = 0; i < static_cast<int>(columnas.size()); ++i)
            columna_.insert(columnas[static_cast<size_t>(i)].codigo, primera_ + i);
    }

    void encabezados(const QColor& fondo)
    {
        h_.poner_filas(0);
        preparar_hoja(h_, 7, ultima_);
        encabezado_empresa(c_, contexto_.empresa, h_,
                           QStringLiteral("Pre-Nómina Procesada Desde el ") + fecha_texto(f_.desde) +
                               QStringLiteral(" Al ") + fecha_texto(f_.hasta),
                           ultima_, fondo, false);
        h_.poner_alto_fila(6, 0);
        // Hidden, not left out: concepto_de_columna reads the codes written here further down.
        h_.ocultar_fila(6);
        h_.congelar(7, 2);
        h_.celda(1, 7).texto(QStringLiteral("TRABAJADOR"));
        // The name spans columns 1 and 2, here and in each worker's row, which is why the sums
        // start at column 3.
        h_.unir(1, 7, 2, 1);
        h_.poner_ancho_columna(1, ancho_digitos(h_, 20));
        if (f_.gobierno) {
            h_.celda(3, 7).texto(QStringLiteral("Cédula"));
            h_.poner_ancho_columna(3, ancho_digitos(h_, 10.875));
            h_.celda(4, 7).texto(QStringLiteral("Fecha Ingreso"));
        }
        auto encabezado = [&](int col, const QString& texto, double ancho) {
            h_.poner_ancho_columna(col, ancho_digitos(h_, ancho));
            h_.celda(col, 7).texto(texto.toUpper()).alinear(AlineacionH::Derecha).ajustar();
        };
        for (int i = 0; i < static_cast<int>(columnas_.size()); ++i) {
            const ColumnaConcepto& c = columnas_[static_cast<size_t>(i)];
            const int col = primera_ + i;
            h_.celda(col, 6).texto(c.codigo);
            encabezado(col, c.descripcion, 10);
            h_.celda(col, 7).letra(c.contado ? color_contado : color_informativo);
        }
        encabezado(ultima_ - 2, QStringLiteral("Total Asignaciones"), 11);
        encabezado(ultima_ - 1, QStringLiteral("Total Deducciones"), 11);
        encabezado(ultima_, QStringLiteral("Total a Pagar"), 10);
        h_.fila(7).negrita().fondo(color_luz_3d());
        // Measured last, because the height depends on the texts, wrapping and column widths set
        // above.
        h_.poner_alto_fila(7, h_.alto_necesario(7));
    }

    // The rows of the workers from row `fila`; the row after the last.
    int filas(const std::vector<const TrabajadorFila*>& lista, int fila)
    {
        for (const TrabajadorFila* t : lista)
            escribir(*t, fila++);
        return fila;
    }

    // A bold total row of "SUM(" formulas from column 3 over the rows
    // `desde` to `fila` - 1.
    void total(int fila, int desde, const QString& titulo)
    {
        asegurar(fila);
        h_.fila(fila).negrita();
        h_.celda(1, fila).texto(QStringLiteral("Total General ") + titulo);
        // For column 5, desde 8 and fila 12 this gives SUM(E8:E11): the row above the total is the
        // last one added.
        for (int c = 3; c <= ultima_; ++c)
            h_.celda(c, fila).formula(QStringLiteral("SUM(%1%2:%1%3)").arg(letra_columna(c)).arg(desde).arg(fila - 1));
    }

    // Only ever adds rows, so calling it for a row that exists changes nothing.
    void asegurar(int fila)
    {
        if (h_.filas() < fila)
            h_.poner_filas(fila);
    }

    int primera() const { return primera_; }

private:
    void escribir(const TrabajadorFila& t, int fila)
    {
        asegurar(fila);
        // Zeros go in first, since sumas_ holds only the concepts the worker has; the other cells
        // keep 0.
        h_.bloque(primera_, fila, ultima_, fila).numero(Decimal(0));
        // The "(id) " at the start is read back by trabajador_de_fila, and the detailed payment
        // depends on it; its form must not change alone.
        h_.celda(1, fila).texto(QStringLiteral("(%1) ").arg(t.id) + t.nombre + QLatin1Char(' ') + t.apellido);
        h_.unir(1, fila, 2, 1);
        if (f_.gobierno) {
            h_.celda(3, fila).texto(t.cedula);
            h_.celda(4, fila).texto(fecha_texto(t.ingreso));
        }
        Decimal asignaciones(0);
        Decimal deducciones(0);
        const auto it = sumas_.constFind(t.id);
        if (it != sumas_.constEnd()) {
            for (auto s = it->constBegin(); s != it->constEnd(); ++s) {
                // An unknown code gives 0, which is no column; it is skipped before col - primera_
                // indexes columnas_.
                const int col = columna_.value(s.key());
                if (col == 0)
                    continue;
                const ColumnaConcepto& c = columnas_[static_cast<size_t>(col - primera_)];
                // With a concept filter every column counts, informative ones included. Deductions
                // keep their minus sign, so sums of 500, 100 and -80 give 600, -80 and a total to
                // pay of 520.
                if (c.contado || con_filtro_) {
                    if (s.value() > Decimal(0))
                        asignaciones += s.value();
                    else
                        deducciones += s.value();
                }
                Bloque b = h_.celda(col, fila);
                b.numero(s.value());
                if (!c.contado)
                    b.letra(color_monto_informativo);
            }
        }
        h_.celda(ultima_ - 2, fila).numero(asignaciones).negrita();
        h_.celda(ultima_ - 1, fila).numero(deducciones).negrita();
        h_.celda(ultima_, fila).numero(asignaciones + deducciones).negrita();
    }

    Conexion& c_;
    const Contexto& contexto_;
    Hoja& h_;
    const FiltroNominasProcesadas& f_;
    const std::vector<ColumnaConcepto>& columnas_;
    const QHash<int, QHash<QString, Decimal>>& sumas_;
    bool con_filtro_;
    // Declared before ultima_, whose starting value is worked out from it; members are initialised
    // in the order of declaration.
    int primera_;
    int ultima_;
    QHash<QString, int> columna_;
};

// The account of every code (the first concept found with it), in one
// statement.
Resultado<QHash<QString, QString>> cuentas_pasivo(Conexion& c, const QStringList& codigos)
{
    QHash<QString, QString> cuentas;
    if (codigos.isEmpty())
        return cuentas;
    ConsultaReporte q(QStringLiteral("select id_concepto,cc_pasivo from trab_conceptos where 1=1"));
    q.en(QStringLiteral("id_concepto"), codigos);
    // The order decides which account wins when a code has several concepts: the one of the lowest
    // payroll type, then of the lowest concept id.
    q.texto(QStringLiteral(" order by id_tipo_nomina,id_concepto_nomina"));
    Consulta r(c, q.sql());
    if (!r.ejecutar(q.valores()))
        return r.fallo();
    while (r.siguiente())
        if (!cuentas.contains(r.texto(0)))
            cuentas.insert(r.texto(0), r.texto(1).trimmed());
    return cuentas;
}

// A worker's concept over the sheet's period, as a thing paid once: its
// concept code is the part of the sheet's kind, so that the other concepts
// of the period are other payments.
CosaPagada concepto_pagado(const FiltroNominasProcesadas& f, int id_trabajador, const QString& codigo,
                           const QString& descripcion)
{
    // Both ways of paying come through here, so a concept paid in detail and one paid by account
    // carry the same worker, code and dates. The dates are those of the filter, not of the payroll
    // lines.
    CosaPagada k;
    k.clase = pago_hoja;
    k.id_trabajador = id_trabajador;
    k.referencia = codigo;
    k.desde = f.desde;
    k.hasta = f.hasta;
    k.descripcion =
        descripcion + QStringLiteral(" del ") + fecha_texto(f.desde) + QStringLiteral(" al ") + fecha_texto(f.hasta);
    return k;
}

// Makes one payment line per worker and concept from the amounts in the sheet; only the accounts
// come from the database. cosas gets an entry for each line noted, so the two lists stay in step.
Resultado<void> lineas_detalladas(Conexion& c, const Hoja& h, const FiltroNominasProcesadas& f, PagoHoja& pago,
                                  std::vector<CosaPagada>& cosas)
{
    QStringList codigos;
    std::vector<int> columnas;
    for (int col = 3; col <= h.columnas(); ++col) {
        const QString codigo = concepto_de_columna(h, col);
        // The name and total columns have no code in row 6 and drop out here.
        if (codigo.isEmpty())
            continue;
        columnas.push_back(col);
        if (!codigos.contains(codigo))
            codigos << codigo;
    }
    const auto cuentas = cuentas_pasivo(c, codigos);
    if (!cuentas)
        return cuentas.error();
    // The last two rows are the total and the blank one after it: five workers in rows 8 to 12 put
    // the total in 13 and leave 14 rows, so the loop ends at 12. Titles and totals of groups
    // further up are passed over because they carry no worker id.
    for (int r = 8; r <= h.filas() - 2; ++r) {
        const auto id = trabajador_de_fila(h, r);
        if (!id || *id <= 0)
            continue;
        for (int col : columnas) {
            // A cell of 0,00 pays nothing, and nothing of it is paid.
            if (!anotar_linea_pago(pago.lineas, {cuentas->value(concepto_de_columna(h, col)),
                                                 h.texto(col, 7) + QStringLiteral(" / ") + h.texto(1, r),
                                                 h.decimal(col, r, 2).value_or(Decimal(0)).absoluto(),
                                                 {},
                                                 {}}))
                continue;
            cosas.push_back(concepto_pagado(f, *id, concepto_de_columna(h, col),
                                            h.texto(col, 7) + QStringLiteral(" de ") + h.texto(1, r)));
        }
    }
    return {};
}

// Makes one line per account and concept description from sums over the payroll tables, without
// looking at the sheet. It needs the filter's concepts, since they alone say which ones are paid.
Resultado<void> lineas_por_cuenta(Conexion& c, const FiltroNominasProcesadas& f, const std::vector<int>& filtro,
                                  PagoHoja& pago, std::vector<CosaPagada>& cosas)
{
    if (filtro.empty())
        return Fallo::regla(QStringLiteral("Debe visualizar la hoja con un filtro de conceptos"));
    ConsultaReporte q(
        QStringLiteral("select b.cc_pasivo,b.descripcion,sum(a.monto) from trab_conceptos b "
                       "inner join trab_nomina a on b.id_concepto_nomina=a.id_concepto where 1=1"));
    condiciones(q, f, QStringLiteral("a"), false, true);
    q.y(en_numeros(QStringLiteral("b.id_concepto_nomina"), filtro));
    q.texto(QStringLiteral(" group by b.cc_pasivo,b.descripcion order by b.cc_pasivo,b.descripcion"));
    Consulta r(c, q.sql());
    if (!r.ejecutar(q.valores()))
        return r.fallo();
    const QString periodo =
        QStringLiteral(" Desde ") + fecha_texto(f.desde) + QStringLiteral(" Al ") + fecha_texto(f.hasta);
    while (r.siguiente()) {
        // The result is not needed here: what gets paid is listed by the second statement, not
        // line by line.
        static_cast<void>(anotar_linea_pago(pago.lineas, {r.texto(0).trimmed(),
                                                          r.texto(1).trimmed() + periodo,
                                                          r.decimal(2).value_or(Decimal(0)).absoluto(),
                                                          {},
                                                          {}}));
    }
    // What those sums pay: each worker's concepts with lines in them.
    ConsultaReporte p(
        QStringLiteral("select distinct a.id_trabajador,b.id_concepto,b.descripcion,w.nombre,"
                       "w.apellido from trab_conceptos b "
                       "inner join trab_nomina a on b.id_concepto_nomina=a.id_concepto "
                       "inner join trabajador w on w.id_trabajador=a.id_trabajador where a.monto<>0"));
    // Same conditions and concepts as the sums, so that what is marked as paid matches what the
    // lines add up.
    condiciones(p, f, QStringLiteral("a"), false, true);
    p.y(en_numeros(QStringLiteral("b.id_concepto_nomina"), filtro));
    p.texto(QStringLiteral(" order by a.id_trabajador,b.id_concepto"));
    Consulta pagados(c, p.sql());
    if (!pagados.ejecutar(p.valores()))
        return pagados.fallo();
    while (pagados.siguiente()) {
        const int id = static_cast<int>(pagados.entero(0));
        // Upper case and the "(id)" give the same wording as the detailed way, which takes it from
        // the heading and the name cell.
        cosas.push_back(concepto_pagado(f, id, pagados.texto(1),
                                        pagados.texto(2).trimmed().toUpper() + QStringLiteral(" de (") +
                                            QString::number(id) + QStringLiteral(") ") + pagados.texto(3).trimmed() +
                                            QLatin1Char(' ') + pagados.texto(4).trimmed()));
    }
    return {};
}

}  // namespace

QStringList ordenes_nominas_procesadas()
{
    return {QStringLiteral("Apellido"), QStringLiteral("Nombre"), QStringLiteral("Código"), QStringLiteral("Cédula"),
            QStringLiteral("Fecha Ingreso")};
}

QStringList agrupaciones_nominas_procesadas()
{
    // The position is the value of f.agrupar: 0 for no groups, 1 department, 2 branch.
    return {QStringLiteral("(Agrupado por)"), QStringLiteral("Departamento"), QStringLiteral("Sucursal")};
}

void preparar_nominas_procesadas(Conexion& c, const Contexto& contexto, Hoja& h, const QColor& fondo)
{
    h.poner_filas(0);
    preparar_hoja(h, 5, 6);
    encabezado_empresa(c, contexto.empresa, h, QStringLiteral("Nómina Procesada "), 6, fondo, false);
}

// Everything is read before the sheet is touched, so a failure or refusal leaves the earlier sheet
// as it was. The result is the list of concepts of the filter, empty when none is chosen, which
// liquidar_hoja needs to pay by account.
Resultado<std::vector<int>> nominas_procesadas(Conexion& c, const Contexto& contexto, Hoja& h,
                                               const FiltroNominasProcesadas& f, const QColor& fondo)
{
    std::vector<int> filtro;
    if (f.id_filtro > 0) {
        auto numeros = numeros_filtro(c, f.id_filtro);
        if (!numeros)
            return numeros.error();
        filtro = std::move(*numeros);
    }
    const auto trabajadores = leer_trabajadores(c, f);
    if (!trabajadores)
        return trabajadores.error();
    if (trabajadores->empty())
        return Fallo::regla(QStringLiteral("No hay trabajadores para esta Nómina con el período seleccionado"));
    const auto columnas = leer_columnas(c, f, filtro);
    if (!columnas)
        return columnas.error();
    const auto sumas = leer_sumas(c, f, *columnas);
    if (!sumas)
        return sumas.error();
    std::vector<GrupoProcesadas> grupos;
    if (f.agrupar != 0) {
        auto leidos = leer_grupos(c, f);
        if (!leidos)
            return leidos.error();
        grupos = std::move(*leidos);
    }

    Hojador hoja(c, contexto, h, f, *columnas, *sumas, f.id_filtro > 0);
    hoja.encabezados(fondo);
    if (f.agrupar == 0) {
        std::vector<const TrabajadorFila*> todos;
        for (const TrabajadorFila& t : *trabajadores)
            todos.push_back(&t);
        const int fila = hoja.filas(todos, 8);
        hoja.total(fila, 6, QStringLiteral("( %1 ) ").arg(todos.size()));
        quitar_columnas_vacias(h, {0, false, f.gobierno, fila});
        // Adds the blank row after the total; lineas_detalladas counts on it when it stops two
        // rows before the end.
        hoja.asegurar(fila + 1);
    } else {
        // A group with three workers titled in row 8 has them in 9 to 11, its total in 12 and a
        // blank row 13, so the next title goes in 14.
        int fila = 8;
        for (const GrupoProcesadas& g : grupos) {
            const int titulo = fila;
            hoja.asegurar(titulo);
            h.celda(1, titulo).texto(g.nombre).negrita().tamano(12);
            std::vector<const TrabajadorFila*> del_grupo;
            for (const TrabajadorFila& t : *trabajadores)
                if ((f.agrupar == 2 ? t.sucursal : t.dpto) == g.id)
                    del_grupo.push_back(&t);
            const int total = hoja.filas(del_grupo, titulo + 1);
            // The sum starts at the title row, whose amount cells are empty. For a group without
            // workers titled in row 8 that gives row 8 to row 8 rather than a range that takes in
            // the total itself.
            hoja.total(total, titulo, g.nombre);
            hoja.asegurar(total + 1);
            fila = total + 2;
        }
    }
    bloquear_hoja(h);
    return filtro;
}

std::optional<int> trabajador_de_fila(const Hoja& h, int fila)
{
    // The heading row answers 0, which differs from the missing value given for rows without a
    // worker.
    if (fila == 7)
        return 0;
    if (fila < 8 || fila > h.filas())
        return std::nullopt;
    // A cell starting with "(12) " gives 12; a group title or total without such a start gives no
    // value.
    static const QRegularExpression codigo(QStringLiteral("^\\((\\d+)\\)"));
    const auto m = codigo.match(h.texto(1, fila));
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt();
}

QString concepto_de_columna(const Hoja& h, int col)
{
    // A sheet that has only been prepared has five rows and so no row of codes.
    if (h.filas() <= 5 || col < 1 || col > h.columnas())
        return QString();
    return h.texto(col, 6);
}

Resultado<QString> cc_pasivo(Conexion& c, const QString& codigo)
{
    const auto cuentas = cuentas_pasivo(c, {codigo});
    if (!cuentas)
        return cuentas.error();
    // A code found in no concept gives an empty text, the same as a concept without an account.
    return cuentas->value(codigo);
}

Resultado<PagoHoja> liquidar_hoja(Conexion& c, const Hoja& h, Liquidacion modo, const FiltroNominasProcesadas& f,
                                  const std::vector<int>& filtro)
{
    if (h.filas() <= 7)
        return Fallo::regla(QStringLiteral("No hay informacion que visualizar"));
    // Taken first, so the check made at recording starts from the state before the lines were
    // worked out.
    const auto vistos = egresos_vistos(c);
    if (!vistos)
        return vistos.error();
    PagoHoja pago;
    std::vector<CosaPagada> cosas;
    // The detailed way pays the amounts shown in the sheet; the other reads them again with f and
    // filtro, so these must be the ones the sheet was made with.
    const auto lineas = modo == Liquidacion::Detallado ? lineas_detalladas(c, h, f, pago, cosas)
                                                       : lineas_por_cuenta(c, f, filtro, pago, cosas);
    if (!lineas)
        return lineas.error();
    // The total of the lines as the payment records them.
    pago.total = total_lineas_pago(pago.lineas);
    // This check has to come before cosas is moved into the closure below, after which the list
    // must not be read here.
    if (auto r = rechazo_pago_vigente(c, cosas); !r)
        return r.error();
    // Its failures say what the clerk pays; a total of 0 or below is no
    // payment, said before any question.
    pago.operacion = {.accion = AccionSentencia::Pagar,
                      .tabla = QStringLiteral("trab_pago_unico"),
                      .registro = QStringLiteral("los conceptos de la hoja de nóminas procesadas")};
    if (auto r = verificar_total_egreso(pago.total, pago.operacion); !r)
        return r.error();
    // Runs later, when the payment is recorded, so it owns its copies and refers to nothing local.
    // A failure of either step is returned to the recording.
    pago.al_registrar = [sin_repetir = pago_sin_repetir(*vistos), cosas = std::move(cosas)](
                            Conexion& cx, qint64 id_mov) -> Resultado<void> {
        if (auto r = sin_repetir(cx, id_mov); !r)
            return r;
        // Under the recording's lock: none of these concepts paid meanwhile.
        return registrar_pagos_unicos(cx, id_mov, cosas);
    };
    // A duplicate does not stop the payment here: the finding goes to the caller in
    // pago.duplicado.
    auto duplicado = pago_duplicado(c, pago.total);
    if (!duplicado)
        return duplicado.error();
    pago.duplicado = *duplicado;
    return pago;
}
