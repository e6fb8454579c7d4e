// The payment of a run of 2,000 workers (6,000 lines: an assignment, a
// deduction and a second assignment each) in a company as the program
// makes it, on each kind: "Procesar" (one
// movement of 6,000 lines, the lines re-read under the numbering lock and
// marked) and "Secuencia" (2,000 cheques), from a list read once; the marks
// and movements are undone between iterations, outside the timing. The
// server ones need TAZVEL_MYSQL_HOST/_PORT/_USER/_PASSWORD and are skipped
// without them.
#include <benchmark/benchmark.h>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/escritura_masiva.h"
#include "common/sesion.h"
#include "empresa_bench.h"
#include "payment/lineas_pago.h"
#include "payment/pago_nomina.h"
#include "schema/upgrade/actualizacion.h"

namespace {

// The process, its concepts and the payroll lines all carry this id, and the run to be paid is
// selected by it.
constexpr int proceso = 91;
// Each worker gets three payroll lines, so the list check and the "lineas" counter expect 3 * 2000
// = 6000; a change in the lines per worker must reach both.
constexpr int trabajadores = 2000;

CorridaPago corrida()
{
    return CorridaPago{proceso, 0, QDate(2024, 1, 1), QDate(2024, 1, 15)};
}

// Fills the company the payment benchmarks run on: access rights, process and concepts, account
// and payee, workers, then their payroll lines. The first write that reports a failure ends the
// filling with its error, before the commit.
class Empresa : public EmpresaFilas {
protected:
    Resultado<void> poblar_filas() override
    {
        Conexion& c = conexion();
        // A company as the program makes it (the suite's columns of the
        // movements too), and a user with the payment window's rights.
        actualizar_base_datos(c);
        actualizar_esquema(c);
        // The session user must match the type 'V' and code '000000000' of the rights row inserted
        // below, since the cheque sequence is given a context made from this session.
        sesion().usuario_tipo_codigo = QStringLiteral("V;000000000");
        Transaccion t(c);
        // Any row already there for this user and menu is removed first, so the insert leaves
        // exactly one with these rights.
        if (auto r = ejecutar_sql(c,
                                  QStringLiteral("delete from permisologia where men_id=? and tipo='V' and "
                                                 "codigo='000000000'"),
                                  {menu_pago_nomina});
            !r)
            return r;
        if (auto r = ejecutar_sql(c,
                                  QStringLiteral("insert into permisologia (men_id, tipo, codigo, lectura, incluir, "
                                                 "modificar, eliminar) values (?,'V','000000000',0,-1,-1,-1)"),
                                  {menu_pago_nomina});
            !r)
            return r;
        if (auto r = insertar_proceso_bench(c, proceso, QStringLiteral("PAGO")); !r)
            return r;
        int prioridad = 1;
        // The priority also makes the concept id: 1, 2 and 3 give 9101, 9102 and 9103, the ids the
        // payroll lines below are written with. Reordering this list would put the deduction's
        // amounts under another concept.
        for (const auto& [codigo, tipo] :
             {std::pair{"A01", "Asignación"}, {"D01", "Deducción"}, {"A02", "Asignación"}}) {
            const QString texto = QString::fromLatin1(codigo);
            if (auto r = insertar_concepto_bench(c, proceso, texto, texto, QString::fromUtf8(tipo), prioridad,
                                                 9100 + prioridad);
                !r)
                return r;
            ++prioridad;
        }
        if (auto r = ejecutar_sql(c, QStringLiteral("insert into cuentas_bancarias (codigo, descripcion, caja, "
                                                    "id_banco) values ('BANCO1','UNO',0,1)"));
            !r)
            return r;
        // The payee the payment names.
        if (auto r = ejecutar_sql(
                c, QStringLiteral("insert into beneficiarios (benef_id, benef_descrip) values (1,'NOMINA')"));
            !r)
            return r;
        // The first list names the columns given row by row, the second those with one value for
        // every row. The calls in the loop must follow the order of the first list.
        EscrituraMasiva w(c, QStringLiteral("trabajador"),
                          {QStringLiteral("id_trabajador"), QStringLiteral("cedula"), QStringLiteral("nombre"),
                           QStringLiteral("apellido")},
                          {{QStringLiteral("fecha_ing"), QDate(2020, 1, 6)},
                           {QStringLiteral("cond_laboral"), QStringLiteral("Activo")},
                           {QStringLiteral("tipotrabajador"), 1},
                           {QStringLiteral("tipo_cb"), QStringLiteral("CA")},
                           {QStringLiteral("vendedor"), 0},
                           {QStringLiteral("instalador"), 0},
                           {QStringLiteral("cobrador"), 0},
                           {QStringLiteral("zurdo"), 0}});
        for (int i = 1; i <= trabajadores; ++i) {
            w.entero(i);
            w.texto(QStringLiteral("V-%1").arg(10000000 + i));
            w.texto(QStringLiteral("NOMBRE%1").arg(i));
            w.texto(QStringLiteral("APELLIDO%1").arg(i));
            if (auto r = w.fila(); !r)
                return r;
        }
        // The worker load is finished and its result checked before the lines that refer to those
        // workers are begun.
        if (auto r = w.terminar(); !r)
            return r;
        // The lines take their dates from the same run the listing asks for, so the two cannot
        // drift apart.
        const CorridaPago k = corrida();
        EscrituraMasiva l(c, QStringLiteral("trab_nomina"),
                          {QStringLiteral("id_trabajador"), QStringLiteral("id_concepto"), QStringLiteral("monto")},
                          {{QStringLiteral("id_proceso"), proceso},
                           {QStringLiteral("id_nomina"), 1},
                           {QStringLiteral("fecha_inicio"), k.desde},
                           {QStringLiteral("fecha_fin"), k.hasta},
                           {QStringLiteral("cantidad"), 1},
                           {QStringLiteral("periodo"), 1},
                           {QStringLiteral("anio"), 2024}});
        for (int i = 1; i <= trabajadores; ++i) {
            // With 2000 workers the remainder is `i` itself, so salaries go from 1001 to 3000.
            // Worker 1 gets 1001, a deduction of -100.10 and a second assignment of 50.05, a net
            // of 950.95. The deduction is stored negative.
            const Decimal sueldo = Decimal(1000 + i % 5000);
            for (const auto& [concepto, monto] :
                 {std::pair{9101, sueldo}, {9102, -dividir(sueldo, 10, 2)}, {9103, dividir(sueldo, 20, 2)}}) {
                l.entero(i);
                l.entero(concepto);
                l.decimal(monto);
                if (auto r = l.fila(); !r)
                    return r;
            }
        }
        if (auto r = l.terminar(); !r)
            return r;
        return t.confirmar();
    }
};

Empresa* empresa(bool servidor, benchmark::State& state)
{
    return empresa_bench<Empresa>(servidor, QStringLiteral("tzb_pago"), state);
}

// The marks and movements of the last iteration (or benchmark) undone.
bool deshacer(benchmark::State& state)
{
    Conexion& c = conexion();
    // No statement has a condition, so every payroll line and movement of the company is reset,
    // whichever benchmark left it. The lines lose their movement id and payment date before the
    // movements are deleted.
    for (const char* sql :
         {"update trab_nomina set id_mov=null, fecha_pago=null", "delete from ren_cxp", "delete from enc_cxp"})
        if (const auto r = ejecutar_sql(c, QString::fromLatin1(sql)); !r) {
            // The error is set on the state here, so callers only have to stop when they get
            // false.
            state.SkipWithError(r.error().mensaje().toStdString().c_str());
            return false;
        }
    return true;
}

// The run listed once, every row ticked, as the window holds it.
std::optional<PagoNomina> pago_listado(benchmark::State& state, const QString& forma)
{
    // Marks left by an earlier benchmark on the same company would keep its paid lines out of the
    // list, so they are cleared before it is read.
    if (!deshacer(state))
        return std::nullopt;
    OpcionesListadoPago o;
    o.corrida = corrida();
    o.concepto_corrida = QStringLiteral("PAGO");
    const ListadoPagos l = listar_pagos_trabajador(conexion(), o);
    // A short list would make the payment look faster than it is, so anything but 6000 rows skips
    // the benchmark.
    if (!l.estado || static_cast<int>(l.filas.size()) != 3 * trabajadores) {
        // The temporary strings live until the end of the whole call, so the pointers from
        // `c_str()` are still valid while the message is read.
        state.SkipWithError(l.estado
                                ? QStringLiteral("la lista tiene %1 filas").arg(l.filas.size()).toStdString().c_str()
                                : l.estado.error().mensaje().toStdString().c_str());
        return std::nullopt;
    }
    PagoNomina p;
    p.cuenta = QStringLiteral("BANCO1");
    p.texto_cuenta = QStringLiteral("UNO");
    p.forma_pago = forma;
    p.fecha = QDate(2024, 1, 31);
    p.numero = QStringLiteral("1");
    p.codigo_beneficiario = QStringLiteral("1");
    p.beneficiario = QStringLiteral("NOMINA");
    p.corrida = o.corrida;
    p.texto_proceso = QStringLiteral("PAGO");
    p.texto_nomina = QStringLiteral("(Todos)");
    p.filas = l.filas;
    return p;
}

// Times the payment of the whole list in one go. The list is read before the loop and passed again
// on each iteration, which works because the undo returns the lines to the state they were listed
// in.
void procesar(benchmark::State& state, bool servidor)
{
    if (!empresa(servidor, state))
        return;
    const auto p = pago_listado(state, QStringLiteral("TR"));
    if (!p)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        // The undo runs before the payment, not after, so the last iteration's marks and movements
        // stay in the database until the next `deshacer`.
        if (!deshacer(state))
            break;
        state.ResumeTiming();
        if (const auto r = procesar_pago(conexion(), *p); !r) {
            // After an error is set the loop must be left by hand, hence the break.
            state.SkipWithError(r.error().mensaje().toStdString().c_str());
            break;
        }
    }
    state.counters["lineas"] = 3 * trabajadores;
}

// Times the cheque sequence over the same list, with the same undo outside the timing as
// `procesar`.
void secuencia(benchmark::State& state, bool servidor)
{
    if (!empresa(servidor, state))
        return;
    const auto p = pago_listado(state, QStringLiteral("CH"));
    if (!p)
        return;
    OpcionesSecuenciaCheques o;
    // These two callbacks supply the first cheque number and the confirmation, so the sequence
    // runs with no one to answer it.
    o.cheque_inicial = [] {
        return std::optional<QString>(QStringLiteral("1000"));
    };
    o.confirmar = [](const QString&) {
        return true;
    };
    for (auto _ : state) {
        state.PauseTiming();
        if (!deshacer(state))
            break;
        state.ResumeTiming();
        const auto r = pago_secuencia_cheques(conexion(), contexto_de(sesion()), *p, o);
        // A call can succeed without having written the sequence; that also counts as a failure,
        // or the time of an unfinished run would be reported.
        if (!r || !r->escrita) {
            state.SkipWithError(r ? "la secuencia no se escribió" : r.error().mensaje().toStdString().c_str());
            break;
        }
    }
    state.counters["cheques"] = trabajadores;
}

void BM_pago_nomina_escritorio(benchmark::State& state)
{
    procesar(state, false);
}
void BM_pago_nomina_servidor(benchmark::State& state)
{
    procesar(state, true);
}
void BM_secuencia_cheques_escritorio(benchmark::State& state)
{
    secuencia(state, false);
}
void BM_secuencia_cheques_servidor(benchmark::State& state)
{
    secuencia(state, true);
}

}  // namespace

// Real time is measured because CPU time of this process would miss the waits on the disk and on
// the database server.
BENCHMARK(BM_pago_nomina_escritorio)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_pago_nomina_servidor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_secuencia_cheques_escritorio)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_secuencia_cheques_servidor)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return correr_benchmarks(argc, argv);
}
