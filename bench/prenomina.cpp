// The whole pre-payroll run of the seeded EMPLEADOS process (24 concepts,
// ten of them manual) for 1,000 and 10,000 workers, each with attendance,
// leave, overtime and posted payroll of his own, on each kind, with the
// engine's own variable providers (familias_prenomina()): the run as it
// goes (formulas evaluated in blocks, lines inserted in batches), the same
// run evaluating one formula per statement and inserting one line per
// statement (the reference, whose lines the run must give unchanged: the
// counter "iguales" is 1 when they match line for line), the project's own
// insert of the same lines in one transaction (the run's writer), and the
// same lines written by the plainest loop of the database's own client
// interface, the floor of a run (SQLite's prepared statement run line by
// line; MariaDB's Connector/C running one prepared insert over arrays of
// lines, built when its headers are there). The server ones need
// TAZVEL_MYSQL_HOST/_PORT/_USER/_PASSWORD and are skipped without them.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QSqlDriver>
#include <map>
#include <memory>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "engine/familias_variables.h"
#include "engine/lineas_prenomina.h"
#include "engine/prenomina.h"
#include "empresa_bench.h"

#ifdef TAZVEL_CONECTOR_MARIADB
#include <mysql.h>
#endif

namespace {

constexpr int proceso_empleados = proceso_empleados_bench;
constexpr int mas_trabajadores = 10000;

ParametrosPrenomina corrida()
{
    ParametrosPrenomina p;
    p.desde = QDate(2024, 3, 1);
    p.hasta = QDate(2024, 3, 15);
    p.id_proceso = proceso_empleados;
    // The window of the salary bases: February.
    p.utilidad_desde = QDate(2024, 2, 1);
    p.utilidad_hasta = QDate(2024, 2, 29);
    return p;
}

// Runs statements of many rows: `filas` rows of `por_fila` values each.
bool insertar_filas(const QString& cabeza, int por_fila, const std::vector<QVariant>& valores)
{
    const int filas_por_sentencia = 50;
    QString fila = QStringLiteral("(?");
    for (int i = 1; i < por_fila; ++i)
        fila += QStringLiteral(",?");
    fila += QLatin1Char(')');
    const size_t total = valores.size() / static_cast<size_t>(por_fila);
    for (size_t desde = 0; desde < total; desde += filas_por_sentencia) {
        const size_t hasta = std::min(total, desde + filas_por_sentencia);
        QString sql = cabeza;
        QVariantList v;
        for (size_t i = desde; i < hasta; ++i) {
            sql += (i > desde ? QStringLiteral(",") : QString()) + fila;
            for (int k = 0; k < por_fila; ++k)
                v << valores[i * static_cast<size_t>(por_fila) + static_cast<size_t>(k)];
        }
        Consulta q(conexion(), sql);
        if (!q.ejecutar(v))
            return false;
    }
    return true;
}

// The company of one kind with the workers, their manual values and the
// variables of the run.
class Empresa : public EmpresaBench {
public:
    // The first `n` workers active, the others retired.
    bool activos(int n)
    {
        if (n == activos_)
            return true;
        activos_ = n;
        return ejecutar_sql(conexion(),
                            QStringLiteral("update trabajador set cond_laboral=case when id_trabajador<=? "
                                           "then 'Activo' else 'Retirado' end"),
                            {n})
            .ok();
    }

    OpcionesPrenomina opciones(ModoEvaluacion modo) const { return opciones_prenomina_bench(modo); }

protected:
    bool poblar(QString& error) override
    {
        if (poblar_filas())
            return true;
        error = conexion().ultimo_error();
        return false;
    }

private:
    bool poblar_filas()
    {
        Transaccion t(conexion());
        std::vector<QVariant> trabajadores;
        std::vector<QVariant> manuales;
        std::vector<QVariant> permisos;
        std::vector<QVariant> horas_extra;
        std::vector<QVariant> dias;
        std::vector<QVariant> posteadas;
        for (int id = 1; id <= tope_trabajadores(mas_trabajadores); ++id) {
            const Decimal sueldo = sueldo_bench(id);
            trabajadores.insert(trabajadores.end(),
                                {id, QString::number(id * 1000), QStringLiteral("Nombre%1").arg(id),
                                 QStringLiteral("Apellido%1").arg(id), QDate(2020, 1, 6), 1 + id % 3, sueldo});
            for (const auto& [codigo, concepto] : conceptos_manuales_bench) {
                const int v = (id * 3 + concepto) % 7;
                manuales.insert(manuales.end(), {id, QString::fromLatin1(codigo), proceso_empleados,
                                                 QStringLiteral("CONCEPTO"), Decimal(v), concepto});
            }
            // A permit of a day, an unjustified absence of four hours, a
            // medical rest of three days.
            permisos.insert(permisos.end(), {id, QDate(2024, 3, 4), QDate(2024, 3, 4), 0_d, 1});
            permisos.insert(permisos.end(), {id, QDate(2024, 3, 6), QDate(2024, 3, 6), 4_d, 4});
            permisos.insert(permisos.end(), {id, QDate(2024, 3, 11), QDate(2024, 3, 13), 0_d, 2});
            // Day and night overtime paid in the period.
            horas_extra.insert(horas_extra.end(), {id, QDate(2024, 3, 5), 0, QDate(2024, 3, 15), Decimal(id % 4)});
            horas_extra.insert(horas_extra.end(), {id, QDate(2024, 3, 7), 1, QDate(2024, 3, 15), 2_d});
            // A worked Sunday and a day shift.
            dias.insert(dias.end(),
                        {id, QDateTime(QDate(2024, 3, 3), QTime(0, 0)), 8_d, QStringLiteral("D"), -1, 8_d, 0_d});
            dias.insert(dias.end(),
                        {id, QDateTime(QDate(2024, 3, 8), QTime(0, 0)), 8_d, QStringLiteral("D"), 0, 8_d, 0_d});
            // The two fortnights of February posted.
            posteadas.insert(posteadas.end(), {proceso_empleados, id, 3, QDate(2024, 2, 1), QDate(2024, 2, 15),
                                               dividir(sueldo, 2, 2), 2, 2024});
            posteadas.insert(posteadas.end(), {proceso_empleados, id, 3, QDate(2024, 2, 16), QDate(2024, 2, 29),
                                               dividir(sueldo, 2, 2), 2, 2024});
        }
        return insertar_filas(QStringLiteral("insert into trabajador (id_trabajador,cedula,nombre,apellido,fecha_ing,"
                                             "tipotrabajador,sueldo) values "),
                              7, trabajadores) &&
               insertar_filas(QStringLiteral("insert into trab_valor_manual (id_trabajador,id_concepto,"
                                             "id_tipo_nomina,descripcion,valor,id_concepto_nomina) values "),
                              6, manuales) &&
               insertar_filas(QStringLiteral("insert into trab_permisos (tp_trab,tp_desde,tp_hasta,tp_hora,tp_tipo) "
                                             "values "),
                              5, permisos) &&
               insertar_filas(QStringLiteral("insert into trab_the (id_trabajador,fecha_hora,turno,fecha_nomina,"
                                             "total_hora) values "),
                              5, horas_extra) &&
               insertar_filas(
                   QStringLiteral("insert into trab_dias_trabajados (id_trabajador,fecha,th,ttv,domingo,ed,en) "
                                  "values "),
                   7, dias) &&
               insertar_filas(QStringLiteral("insert into trab_nomina (id_proceso,id_trabajador,id_concepto,"
                                             "fecha_inicio,fecha_fin,monto,periodo,anio) values "),
                              8, posteadas) &&
               ejecutar_sql(conexion(), QStringLiteral("update trabajador set cond_laboral='Activo',vendedor=0,"
                                                       "instalador=0,cobrador=0,zurdo=0,diario=0,nfaov=0")) &&
               t.confirmar();
    }

    int activos_ = tope_trabajadores(mas_trabajadores);
};

// One company per kind, made at its first benchmark.
Empresa* empresa(bool servidor, benchmark::State& state)
{
    Empresa* e = empresa_bench<Empresa>(servidor, QStringLiteral("tzb_prenomina"), state);
    if (!e)
        return nullptr;
    if (!e->activos(static_cast<int>(state.range(0)))) {
        state.SkipWithError(conexion().ultimo_error().toStdString().c_str());
        return nullptr;
    }
    return e;
}

bool borrar_lineas()
{
    return ejecutar_sql(conexion(), QStringLiteral("delete from trab_pre_nomina")).ok();
}

// The lines the last run wrote, read back.
std::vector<LineaPrenomina> lineas_escritas()
{
    std::vector<LineaPrenomina> r;
    Consulta q(conexion(), QStringLiteral("select id_nomina,id_trabajador,id_concepto,monto,cantidad,dpto,id_par,"
                                          "porc_islr,suc_id,id_prestamo,id_obr from trab_pre_nomina "
                                          "order by id_pre_nomina"));
    if (!q.ejecutar())
        return r;
    while (q.siguiente()) {
        LineaPrenomina l;
        l.id_nomina = q.valor(0).toInt();
        l.id_trabajador = q.valor(1).toInt();
        l.id_concepto = q.valor(2).toInt();
        l.monto = q.decimal(3, 5).value_or(Decimal());
        l.cantidad = q.decimal(4, 5).value_or(Decimal());
        l.dpto = q.valor(5);
        l.id_par = q.valor(6);
        l.porc_islr = q.decimal(7, 5).value_or(Decimal());
        l.suc_id = q.valor(8);
        l.id_prestamo = q.valor(9);
        l.id_obr = q.valor(10).toInt();
        r.push_back(l);
    }
    return r;
}

// The lines a run writes, read back (and deleted).
std::vector<LineaPrenomina> lineas_de_una_corrida(Empresa& e, ModoEvaluacion modo = ModoEvaluacion::Lotes)
{
    if (!calcular_prenomina(conexion(), corrida(), e.opciones(modo)).completada())
        return {};
    std::vector<LineaPrenomina> r = lineas_escritas();
    borrar_lineas();
    return r;
}

void correr(benchmark::State& state, bool servidor, ModoEvaluacion modo)
{
    Empresa* e = empresa(servidor, state);
    if (!e || !borrar_lineas())
        return;
    const OpcionesPrenomina o = e->opciones(modo);
    Conexion& cx = conexion();
    int lineas = 0;
    // The lines the reference wrote, kept from its last run.
    std::vector<LineaPrenomina> referencia;
    for (auto _ : state) {
        const ResultadoPrenomina r = calcular_prenomina(cx, corrida(), o);
        state.PauseTiming();
        lineas = r.lineas;
        if (!r.completada()) {
            state.SkipWithError(r.estado.error().mensaje().toStdString().c_str());
            break;
        }
        if (modo == ModoEvaluacion::UnoAUno)
            referencia = lineas_escritas();
        borrar_lineas();
        state.ResumeTiming();
    }
    state.counters["lineas"] = lineas;
    if (modo == ModoEvaluacion::UnoAUno) {
        // The run gives the reference's lines, line for line.
        state.counters["iguales"] = !referencia.empty() && referencia == lineas_de_una_corrida(*e) ? 1 : 0;
    }
}

// What every line of the lines written carries.
CabeceraLineas cabecera_lineas()
{
    CabeceraLineas cabecera;
    cabecera.id_proceso = proceso_empleados;
    cabecera.desde = corrida().desde;
    cabecera.hasta = corrida().hasta;
    cabecera.periodo = 3;
    cabecera.anio = 2024;
    cabecera.dolar = 1;
    return cabecera;
}

// The lines one run of the company writes, to write again by other means;
// none (and the benchmark skipped) when the company or the run failed.
std::vector<LineaPrenomina> lineas_para_insertar(benchmark::State& state, bool servidor)
{
    Empresa* e = empresa(servidor, state);
    if (!e || !borrar_lineas())
        return {};
    std::vector<LineaPrenomina> lineas = lineas_de_una_corrida(*e);
    if (lineas.empty())
        state.SkipWithError("la corrida no escribió líneas");
    return lineas;
}

void insertar(benchmark::State& state, bool servidor)
{
    const std::vector<LineaPrenomina> lineas = lineas_para_insertar(state, servidor);
    if (lineas.empty())
        return;
    const CabeceraLineas cabecera = cabecera_lineas();
    Conexion& cx = conexion();
    for (auto _ : state) {
        Transaccion t(cx);
        EscritorLineas escritor(cx, cabecera);
        bool ok = true;
        for (const LineaPrenomina& l : lineas)
            ok = ok && escritor.agregar(l);
        ok = ok && escritor.terminar() && t.confirmar();
        state.PauseTiming();
        if (!ok) {
            state.SkipWithError(conexion().ultimo_error().toStdString().c_str());
            break;
        }
        borrar_lineas();
        state.ResumeTiming();
    }
    state.counters["lineas"] = static_cast<double>(lineas.size());
}

// Why the plainest loop of a driver stopped.
QString& error_crudo()
{
    static QString texto;
    return texto;
}

const char* const sql_linea =
    "insert into trab_pre_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,fecha_fin,monto,"
    "cantidad,periodo,anio,dpto,id_par,porc_islr,suc_id,id_prestamo,sdo_prom,bon_prom,dolar,id_obr) ";

// The lines through the plainest loop of SQLite's own interface on the
// connection's handle: one prepared insert of a line, every value of the
// line bound, run and reset, line after line.
bool insertar_crudo_escritorio(const std::vector<LineaPrenomina>& lineas, const CabeceraLineas& k)
{
    const QVariant h = conexion().base().driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) {
        error_crudo() = QStringLiteral("sin acceso a SQLite");
        return false;
    }
    sqlite3* db = *static_cast<sqlite3* const*>(h.data());
    const QByteArray sql = QByteArray(sql_linea) + "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
        error_crudo() = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    const QByteArray desde = k.desde.toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
    const QByteArray hasta = k.hasta.toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
    auto entero_o_nulo = [st](int i, const QVariant& v) {
        if (v.isNull())
            sqlite3_bind_null(st, i);
        else
            sqlite3_bind_int64(st, i, v.toLongLong());
    };
    bool ok = true;
    for (const LineaPrenomina& l : lineas) {
        sqlite3_bind_int(st, 1, k.id_proceso);
        sqlite3_bind_int(st, 2, l.id_nomina);
        sqlite3_bind_int(st, 3, l.id_trabajador);
        sqlite3_bind_int(st, 4, l.id_concepto);
        sqlite3_bind_text(st, 5, desde.constData(), static_cast<int>(desde.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 6, hasta.constData(), static_cast<int>(hasta.size()), SQLITE_STATIC);
        sqlite3_bind_double(st, 7, l.monto.a_doble());
        sqlite3_bind_double(st, 8, l.cantidad.a_doble());
        sqlite3_bind_int(st, 9, k.periodo);
        sqlite3_bind_int(st, 10, k.anio);
        entero_o_nulo(11, l.dpto);
        entero_o_nulo(12, l.id_par);
        sqlite3_bind_double(st, 13, l.porc_islr.a_doble());
        entero_o_nulo(14, l.suc_id);
        entero_o_nulo(15, l.id_prestamo);
        sqlite3_bind_double(st, 16, (l.calculada ? k.sueldo_promedio : Decimal()).a_doble());
        sqlite3_bind_double(st, 17, (l.calculada ? k.bono_promedio : Decimal()).a_doble());
        sqlite3_bind_double(st, 18, k.dolar.a_doble());
        sqlite3_bind_int(st, 19, l.id_obr);
        if (sqlite3_step(st) != SQLITE_DONE) {
            error_crudo() = QString::fromUtf8(sqlite3_errmsg(db));
            ok = false;
            break;
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    return ok;
}

#ifdef TAZVEL_CONECTOR_MARIADB
// The lines through MariaDB's own client interface (Connector/C) on the
// connection's handle: one prepared insert of a line run over arrays of
// lines (its bulk execution), 10,000 lines a run. Run line by line, the
// same prepared insert costs a round trip per line, which measures the
// network, not the writing, and is no floor.
bool insertar_crudo_servidor(const std::vector<LineaPrenomina>& lineas, const CabeceraLineas& k)
{
    const QVariant h = conexion().base().driver()->handle();
    if (!h.isValid() || (qstrcmp(h.typeName(), "MYSQL*") != 0 && qstrcmp(h.typeName(), "st_mysql*") != 0)) {
        error_crudo() = QStringLiteral("sin acceso a MariaDB");
        return false;
    }
    MYSQL* db = *static_cast<MYSQL* const*>(h.data());
    // What every line carries, written once in the statement.
    const QByteArray sql =
        QByteArray(sql_linea) +
        QStringLiteral("values (%1,?,?,?,'%2','%3',?,?,%4,%5,?,?,?,?,?,?,?,%6,?)")
            .arg(k.id_proceso)
            .arg(k.desde.toString(QStringLiteral("yyyy-MM-dd")), k.hasta.toString(QStringLiteral("yyyy-MM-dd")))
            .arg(k.periodo)
            .arg(k.anio)
            .arg(k.dolar.texto_sql())
            .toUtf8();
    MYSQL_STMT* st = mysql_stmt_init(db);
    if (!st || mysql_stmt_prepare(st, sql.constData(), sql.size()) != 0) {
        error_crudo() = QString::fromUtf8(st ? mysql_stmt_error(st) : mysql_error(db));
        if (st)
            mysql_stmt_close(st);
        return false;
    }
    constexpr size_t por_ejecucion = 10000;
    constexpr int enteros = 8, dobles = 5;
    // The columns, each an array of lines.
    std::vector<int> e[enteros];
    std::vector<char> nulos[enteros];
    std::vector<double> d[dobles];
    for (auto& v : e)
        v.resize(por_ejecucion);
    for (auto& v : nulos)
        v.resize(por_ejecucion);
    for (auto& v : d)
        v.resize(por_ejecucion);
    bool ok = true;
    for (size_t desde = 0; desde < lineas.size() && ok; desde += por_ejecucion) {
        const unsigned int n = static_cast<unsigned int>(std::min(por_ejecucion, lineas.size() - desde));
        for (unsigned int i = 0; i < n; ++i) {
            const LineaPrenomina& l = lineas[desde + i];
            const QVariant* opcionales[] = {nullptr,   nullptr,   nullptr,        &l.dpto,
                                            &l.id_par, &l.suc_id, &l.id_prestamo, nullptr};
            const int fijos[] = {l.id_nomina, l.id_trabajador, l.id_concepto, 0, 0, 0, 0, l.id_obr};
            for (int c = 0; c < enteros; ++c) {
                const bool nulo = opcionales[c] && opcionales[c]->isNull();
                nulos[c][i] = nulo ? STMT_INDICATOR_NULL : STMT_INDICATOR_NONE;
                e[c][i] = opcionales[c] ? (nulo ? 0 : opcionales[c]->toInt()) : fijos[c];
            }
            d[0][i] = l.monto.a_doble();
            d[1][i] = l.cantidad.a_doble();
            d[2][i] = l.porc_islr.a_doble();
            d[3][i] = (l.calculada ? k.sueldo_promedio : Decimal()).a_doble();
            d[4][i] = (l.calculada ? k.bono_promedio : Decimal()).a_doble();
        }
        // In the order of the statement's "?".
        MYSQL_BIND b[enteros + dobles] = {};
        auto entero = [&](MYSQL_BIND& x, int c) {
            x.buffer_type = MYSQL_TYPE_LONG;
            x.buffer = e[c].data();
            x.u.indicator = nulos[c].data();
        };
        auto doble = [&](MYSQL_BIND& x, int c) {
            x.buffer_type = MYSQL_TYPE_DOUBLE;
            x.buffer = d[c].data();
        };
        entero(b[0], 0);
        entero(b[1], 1);
        entero(b[2], 2);
        doble(b[3], 0);
        doble(b[4], 1);
        entero(b[5], 3);
        entero(b[6], 4);
        doble(b[7], 2);
        entero(b[8], 5);
        entero(b[9], 6);
        doble(b[10], 3);
        doble(b[11], 4);
        entero(b[12], 7);
        ok = mysql_stmt_attr_set(st, STMT_ATTR_ARRAY_SIZE, &n) == 0 && mysql_stmt_bind_param(st, b) == 0 &&
             mysql_stmt_execute(st) == 0;
        if (!ok)
            error_crudo() = QString::fromUtf8(mysql_stmt_error(st));
    }
    mysql_stmt_close(st);
    return ok;
}
#endif

// The same lines written by the database's own client interface, in one
// transaction.
void insertar_crudo(benchmark::State& state, bool servidor)
{
#ifndef TAZVEL_CONECTOR_MARIADB
    if (servidor) {
        state.SkipWithError("sin Connector/C de MariaDB (libmariadb-dev)");
        return;
    }
#endif
    const std::vector<LineaPrenomina> lineas = lineas_para_insertar(state, servidor);
    if (lineas.empty())
        return;
    const CabeceraLineas cabecera = cabecera_lineas();
    for (auto _ : state) {
        Transaccion t(conexion());
        bool ok = t.iniciada();
#ifdef TAZVEL_CONECTOR_MARIADB
        ok = ok && (servidor ? insertar_crudo_servidor(lineas, cabecera) : insertar_crudo_escritorio(lineas, cabecera));
#else
        ok = ok && insertar_crudo_escritorio(lineas, cabecera);
#endif
        ok = ok && t.confirmar();
        state.PauseTiming();
        if (!ok) {
            state.SkipWithError(error_crudo().toStdString().c_str());
            break;
        }
        const int escritas = valor_unico(conexion(), QStringLiteral("select count(*) from trab_pre_nomina")).toInt();
        if (escritas != static_cast<int>(lineas.size())) {
            state.SkipWithError("no se escribieron todas las líneas");
            break;
        }
        borrar_lineas();
        state.ResumeTiming();
    }
    state.counters["lineas"] = static_cast<double>(lineas.size());
}

void BM_prenomina_escritorio(benchmark::State& state)
{
    correr(state, false, ModoEvaluacion::Lotes);
}
void BM_prenomina_referencia_escritorio(benchmark::State& state)
{
    correr(state, false, ModoEvaluacion::UnoAUno);
}
void BM_insercion_escritorio(benchmark::State& state)
{
    insertar(state, false);
}
void BM_insercion_cruda_escritorio(benchmark::State& state)
{
    insertar_crudo(state, false);
}
void BM_prenomina_servidor(benchmark::State& state)
{
    correr(state, true, ModoEvaluacion::Lotes);
}
void BM_prenomina_referencia_servidor(benchmark::State& state)
{
    correr(state, true, ModoEvaluacion::UnoAUno);
}
void BM_insercion_servidor(benchmark::State& state)
{
    insertar(state, true);
}
void BM_insercion_cruda_servidor(benchmark::State& state)
{
    insertar_crudo(state, true);
}

#define TAZVEL_BENCH_PRENOMINA(nombre) BENCHMARK(nombre)->Unit(benchmark::kMillisecond)->UseRealTime()
TAZVEL_BENCH_PRENOMINA(BM_prenomina_escritorio)->Arg(1000)->Arg(10000);
TAZVEL_BENCH_PRENOMINA(BM_prenomina_referencia_escritorio)->Arg(1000)->Arg(10000);
TAZVEL_BENCH_PRENOMINA(BM_insercion_escritorio)->Arg(1000)->Arg(10000);
TAZVEL_BENCH_PRENOMINA(BM_insercion_cruda_escritorio)->Arg(1000)->Arg(10000);
TAZVEL_BENCH_PRENOMINA(BM_prenomina_servidor)->Arg(1000)->Arg(10000);
TAZVEL_BENCH_PRENOMINA(BM_prenomina_referencia_servidor)->Arg(1000);
TAZVEL_BENCH_PRENOMINA(BM_insercion_servidor)->Arg(1000)->Arg(10000);
TAZVEL_BENCH_PRENOMINA(BM_insercion_cruda_servidor)->Arg(1000)->Arg(10000);

}  // namespace

int main(int argc, char** argv)
{
    return correr_benchmarks(argc, argv);
}
