// A whole month of an employer of 1,000 and 10,000 workers on each kind,
// through the core operations a clerk's month uses, one after the other on
// a company of the seeded payroll set-up (the fortnightly EMPLEADOS
// process; the workers with their salaries, hire dates and Banesco
// accounts, manual values for a tenth of them):
//   1. the first fortnight's pre-payroll over every worker and its
//      conversion into the payroll;
//   2. the payment of that payroll's unpaid lines summed by account in one
//      expense movement (the payment window's listing and payment);
//   3. the bank file of that payment in the Banesco layout, written;
//   4. the second fortnight: pre-payroll, conversion, payment, bank file;
//   5. the month's housing-fund (FAOV) file and the RNET variable labour
//      data file (its rows stored in the worker records, then written);
//   6. every worker's pay receipt of the second fortnight printed to one
//      PDF file, and the horizontal sheet of each fortnight of the month
//      exported to a workbook.
// One iteration; the seconds of each kind of step are the counters
// "prenomina", "conversion", "pago", "archivo_banco", "faov_rnet",
// "recibos_pdf" and "hoja_xlsx" (both fortnights together where a step runs
// twice), with "carga", the machine's load average of the last minute
// when the month began. The month checks its own results: the lines run,
// converted and paid, the bank file's credits (one per worker, their sum and
// the file's total the payroll's net pay), the rows of the statutory files,
// the PDF's pages (one per worker) and the sheets' workers; the benchmark
// fails with the reason when one is wrong. The server ones need
// TAZVEL_MYSQL_HOST/_PORT/_USER/_PASSWORD and are skipped without them.
#include <benchmark/benchmark.h>

#include <QColor>
#include <QFile>
#include <QPageSize>
#include <chrono>
#include <cstdlib>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "common/archivo_texto.h"
#include "common/sesion.h"
#include "engine/prenomina.h"
#include "hoja/exportar.h"
#include "hoja/hoja.h"
#include "hoja/hoja_pintura.h"
#include "loans/consultas_loans.h"
#include "mes_completo/archivos_legales.h"
#include "payment/archivo_banco.h"
#include "payment/lineas_pago.h"
#include "payment/pago_nomina.h"
#include "payroll/conversion_nomina.h"
#include "payroll/hoja_horizontal.h"
#include "payroll/recibos_nomina.h"
#include "empresa_bench.h"

namespace {

constexpr int proceso = proceso_empleados_bench;
constexpr qint64 banco_banesco = 10;
const QString cuenta_pago = QStringLiteral("BANESCO_NOMINA");
const QString numero_cuenta_pago = QStringLiteral("01340001110000222333");
constexpr int beneficiario_nomina = 1;

// A fortnight of March 2024 and the day it is paid.
struct Quincena {
    QDate desde;
    QDate hasta;
    QDate pago;
};
const Quincena quincenas[] = {
    {QDate(2024, 3, 1), QDate(2024, 3, 15), QDate(2024, 3, 15)},
    {QDate(2024, 3, 16), QDate(2024, 3, 31), QDate(2024, 3, 29)},
};
const QDate inicio_mes(2024, 3, 1);

// The company of `n` workers: the seeded set-up, the Banesco bank and the
// company's payroll account there with its number, a beneficiary of the payments, the
// liability accounts of the process's paying concepts (assignments and
// deductions), the workers and the manual values of every tenth.
class Empresa : public EmpresaFilas {
public:
    explicit Empresa(int n) : n_(n) {}

protected:
    Resultado<void> poblar_filas() override
    {
        Conexion& c = conexion();
        Transaccion t(c);
        if (auto r = ejecutar_sql(c, QStringLiteral("insert into bancos (id_banco,descripcion) values (?,'BANESCO')"),
                                  {banco_banesco});
            !r)
            return r;
        if (auto r = ejecutar_sql(c,
                                  QStringLiteral("insert into cuentas_bancarias (codigo,descripcion,caja,id_banco,"
                                                 "nro_cuenta,cc_banco,porc_tc,porc_td,porc_islr) values "
                                                 "(?,'BANESCO NOMINA',0,?,?,'1.1.02.01',0,0,0)"),
                                  {cuenta_pago, banco_banesco, numero_cuenta_pago});
            !r)
            return r;
        if (auto r = ejecutar_sql(
                c, QStringLiteral("insert into beneficiarios (benef_id,benef_descrip) values (?,'NOMINA')"),
                {beneficiario_nomina});
            !r)
            return r;
        if (auto r = ejecutar_sql(c,
                                  QStringLiteral("update trab_conceptos set cc_pasivo=case when "
                                                 "tipo_concepto='Asignación' then '2.1.01.01' else '2.1.02.01' end "
                                                 "where id_tipo_nomina=? and tipo_movimiento='Total' and aportes=0"),
                                  {proceso});
            !r)
            return r;
        if (auto r = insertar_trabajadores_bench(c, {n_, banco_banesco}); !r)
            return r;
        if (auto r = insertar_valores_manuales_bench(c, n_, 10); !r)
            return r;
        return t.confirmar();
    }

private:
    int n_;
};

// The seconds of each kind of step.
struct Fases {
    double prenomina = 0;
    double conversion = 0;
    double pago = 0;
    double archivo_banco = 0;
    double faov_rnet = 0;
    double recibos_pdf = 0;
    double hoja_xlsx = 0;
};

// Runs `paso`, adding its seconds to `segundos`; its answer.
template <typename Paso>
auto medir(double& segundos, Paso paso)
{
    const auto inicio = std::chrono::steady_clock::now();
    auto r = paso();
    segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    return r;
}

// Why the month stopped: a failure, or a result that is not what it should be.
Resultado<void> distinto(const QString& que, qint64 es, qint64 debe)
{
    if (es == debe)
        return {};
    return Fallo::regla(QStringLiteral("%1: %2, debería ser %3").arg(que).arg(es).arg(debe));
}

Resultado<void> distinto(const QString& que, const Decimal& es, const Decimal& debe)
{
    if (es == debe)
        return {};
    return Fallo::regla(QStringLiteral("%1: %2, debería ser %3").arg(que, es.texto(), debe.texto()));
}

// The run's lines of the payroll: `condicion` on them (alias a, concepts d).
const QString lineas_corrida = QStringLiteral(
    " from trab_nomina a join trab_conceptos d on d.id_concepto_nomina=a.id_concepto where a.id_proceso=? and "
    "a.fecha_inicio>=? and a.fecha_fin<? ");

QVariantList valores_corrida(const Quincena& q)
{
    return {proceso, q.desde, q.hasta.addDays(1)};
}

// The run's net pay: its "Total" lines of concepts that are no contribution.
Resultado<Decimal> neto_corrida(const Quincena& q)
{
    return sumar_decimales(conexion(),
                           QStringLiteral("select a.monto") + lineas_corrida +
                               QStringLiteral("and d.tipo_movimiento='Total' and d.aportes=0"),
                           valores_corrida(q), 5);
}

qint64 contar(const QString& select, const QString& resto, const Quincena& q)
{
    Consulta c(conexion(), QStringLiteral("select ") + select + lineas_corrida + resto);
    if (!c.ejecutar(valores_corrida(q)) || !c.siguiente())
        return -1;
    return c.entero(0);
}

// The pre-payroll of the fortnight over every worker, and its conversion.
Resultado<void> prenomina_y_conversion(const Quincena& q, int n, Fases& f)
{
    ParametrosPrenomina p;
    p.desde = q.desde;
    p.hasta = q.hasta;
    p.id_proceso = proceso;
    // The window of the salary bases: the month before.
    p.utilidad_desde = inicio_mes.addMonths(-1);
    p.utilidad_hasta = inicio_mes.addDays(-1);
    const OpcionesPrenomina o = opciones_prenomina_bench();
    const ResultadoPrenomina r = medir(f.prenomina, [&] { return calcular_prenomina(conexion(), p, o); });
    if (!r.completada())
        return r.estado;
    if (auto d = distinto(QStringLiteral("Trabajadores calculados"), r.trabajadores, n); !d)
        return d;

    SeleccionPrenomina s;
    s.id_proceso = proceso;
    s.desde = q.desde;
    s.hasta = q.hasta;
    const auto convertida = medir(f.conversion, [&] { return convertir_en_nomina(conexion(), s, false); });
    if (!convertida)
        return convertida.error();
    if (auto d = distinto(QStringLiteral("Líneas convertidas"), convertida->lineas, r.lineas); !d)
        return d;
    return distinto(QStringLiteral("Líneas en la nómina"), contar(QStringLiteral("count(*)"), QString(), q), r.lineas);
}

CorridaPago corrida(const Quincena& q)
{
    return {proceso, 0, q.desde, q.hasta};
}

// The payment of the run's unpaid lines summed by account, in one movement.
Resultado<void> pago(const Quincena& q, const Decimal& neto, Fases& f)
{
    const auto pagado = medir(f.pago, [&]() -> Resultado<qint64> {
        OpcionesListadoPago o;
        o.corrida = corrida(q);
        o.concepto_corrida = QStringLiteral("EMPLEADOS");
        ListadoPagos l = listar_pagos_cuenta(conexion(), o);
        if (!l.estado)
            return l.estado.error();
        if (auto d = distinto(QStringLiteral("Total del listado de pago"), l.total, neto); !d)
            return d.error();
        PagoNomina p;
        p.cuenta = cuenta_pago;
        p.texto_cuenta = QStringLiteral("BANESCO NOMINA");
        p.forma_pago = QStringLiteral("TR");
        p.fecha = q.pago;
        p.codigo_beneficiario = QString::number(beneficiario_nomina);
        p.beneficiario = QStringLiteral("NOMINA");
        p.resumen = true;
        p.corrida = o.corrida;
        p.texto_proceso = QStringLiteral("EMPLEADOS");
        p.texto_nomina = QStringLiteral("(Todos)");
        p.filas = std::move(l.filas);
        OpcionesPagoNomina opciones;
        opciones.usuario = QStringLiteral("BENCH");
        opciones.hoy = q.pago;
        return procesar_pago(conexion(), p, opciones);
    });
    if (!pagado)
        return pagado.error();
    return distinto(QStringLiteral("Líneas sin pagar tras el pago"),
                    contar(QStringLiteral("count(*)"),
                           QStringLiteral("and d.tipo_movimiento='Total' and d.aportes=0 and a.monto<>0 and "
                                          "a.fecha_pago is null"),
                           q),
                    0);
}

// The whole number of cents of a credit record of the Banesco layout.
std::optional<Decimal> monto_credito(const QString& registro)
{
    bool ok = false;
    const qint64 centavos = registro.mid(32, 15).toLongLong(&ok);
    const auto d = ok ? Decimal::de_entero(centavos) : std::nullopt;
    if (!d)
        return std::nullopt;
    return dividir(*d, 100, 2);
}

// The bank file of the run's payment in the Banesco layout, written.
Resultado<void> archivo_banco(const Quincena& q, const Decimal& neto, int trabajadores, const QString& ruta, Fases& f)
{
    const auto a = medir(f.archivo_banco, [&]() -> Resultado<ArchivoBanco> {
        DatosArchivoBanco d;
        d.diseno = diseno_banesco;
        d.cuenta_empresa = cuenta_pago;
        d.corrida = corrida(q);
        d.fecha_pago = q.pago;
        d.documento = QStringLiteral("1234");
        d.fecha_envio = q.pago;
        d.empresa_rif = QStringLiteral("J-12345678-9");
        d.empresa_razon_social = QStringLiteral("EMPRESA DE PRUEBA, C.A.");
        d.hoy = q.pago;
        d.hora = QTime(14, 30, 5);
        const auto s = seleccion_archivo_banco(conexion(), d);
        if (!s)
            return s.error();
        auto r = construir_archivo_banco(conexion(), d, *s);
        if (!r)
            return r;
        if (!r->completo)
            return *r->fallo;
        if (auto w = escribir_lineas_windows_1252(ruta, r->lineas); !w)
            return w.error();
        return r;
    });
    if (!a)
        return a.error();
    int creditos = 0;
    Decimal suma;
    for (const QString& linea : a->lineas.lista()) {
        if (!linea.startsWith(QLatin1String("03")))
            continue;
        const auto monto = monto_credito(linea);
        if (!monto)
            return Fallo::regla(QStringLiteral("Crédito sin monto: ") + linea);
        suma += *monto;
        ++creditos;
    }
    if (auto d = distinto(QStringLiteral("Créditos del archivo"), creditos, trabajadores); !d)
        return d;
    if (auto d = distinto(QStringLiteral("Total del archivo"), a->total, neto); !d)
        return d;
    return distinto(QStringLiteral("Suma de los créditos"), suma, neto);
}

// The pages of a PDF file: its page objects.
int paginas_pdf(const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray datos = f.readAll();
    int paginas = 0;
    for (qsizetype i = datos.indexOf("/Type /Page"); i >= 0; i = datos.indexOf("/Type /Page", i + 1))
        if (datos.mid(i + 11, 1) != "s")
            ++paginas;
    return paginas;
}

// Every worker's pay receipt of the fortnight, one to a page, in one PDF.
Resultado<void> recibos_pdf(const Quincena& q, int trabajadores, const QString& ruta, Fases& f)
{
    const auto r = medir(f.recibos_pdf, [&]() -> Resultado<void> {
        SeleccionRecibos s;
        s.id_proceso = proceso;
        s.desde = q.desde;
        s.hasta = q.hasta;
        OpcionesLectura o;
        o.mes_integral = inicio_mes.addMonths(-1);
        const auto recibos = leer_recibos(conexion(), s, FormaRecibos::Impresos, o);
        if (!recibos)
            return recibos.error();
        FormatoRecibos formato;
        formato.rif = QStringLiteral("J-12345678-9");
        formato.razon_social = QStringLiteral("EMPRESA DE PRUEBA, C.A.");
        formato.direccion = QStringLiteral("AV. PRINCIPAL, CARACAS");
        formato.copia = false;
        formato.pagina_por_trabajador = true;
        Hoja h;
        escribir_recibos(h, *recibos, formato);
        h.impresion().pagina.setPageSize(QPageSize(QPageSize::Letter));
        if (!exportar_pdf(h, ruta))
            return Fallo::regla(QStringLiteral("No se pudo escribir ") + ruta);
        return {};
    });
    if (!r)
        return r;
    return distinto(QStringLiteral("Páginas del PDF"), paginas_pdf(ruta), trabajadores);
}

// The horizontal sheet of the processed fortnight, exported.
Resultado<void> hoja_xlsx(const Quincena& q, int trabajadores, const QString& ruta, Fases& f)
{
    const auto r = medir(f.hoja_xlsx, [&]() -> Resultado<ResultadoHojaHorizontal> {
        OpcionesHojaHorizontal o;
        o.origen = OrigenHoja::Procesada;
        o.proceso = proceso;
        o.nombre_tipo = QStringLiteral("(Todos)");
        o.desde = q.desde;
        o.hasta = q.hasta;
        Hoja h;
        auto hecha = hoja_horizontal(conexion(), contexto_de(sesion()), h, o);
        if (!hecha)
            return hecha;
        if (auto w = escribir_xlsx(h, ruta, QStringLiteral("Nómina")); !w)
            return w.error();
        return hecha;
    });
    if (!r)
        return r.error();
    if (!QFile::exists(ruta))
        return Fallo::regla(QStringLiteral("No se escribió ") + ruta);
    return distinto(QStringLiteral("Trabajadores de la hoja"), r->trabajadores, trabajadores);
}

// The month, step by step.
Resultado<void> mes(const QString& carpeta, int n, Fases& f)
{
    Decimal neto_segunda;
    for (size_t i = 0; i < std::size(quincenas); ++i) {
        const Quincena& q = quincenas[i];
        if (auto r = prenomina_y_conversion(q, n, f); !r)
            return r;
        const auto neto = neto_corrida(q);
        if (!neto)
            return neto.error();
        if (auto r = pago(q, *neto, f); !r)
            return r;
        if (auto r = archivo_banco(q, *neto, n, carpeta + QStringLiteral("/BNom%1.txt").arg(i + 1), f); !r)
            return r;
    }
    const auto legales = medir(f.faov_rnet, [&] { return archivos_legales_mes(conexion(), inicio_mes, carpeta); });
    if (!legales)
        return legales.error();
    if (auto d = distinto(QStringLiteral("Filas del archivo FAOV"), legales->filas_faov, n); !d)
        return d;
    if (auto d = distinto(QStringLiteral("Filas del archivo RNET"), legales->filas_rnet, n); !d)
        return d;
    if (auto r = recibos_pdf(quincenas[1], n, carpeta + QStringLiteral("/recibos.pdf"), f); !r)
        return r;
    for (size_t i = 0; i < std::size(quincenas); ++i)
        if (auto r = hoja_xlsx(quincenas[i], n, carpeta + QStringLiteral("/nomina%1.xlsx").arg(i + 1), f); !r)
            return r;
    return {};
}

double carga_un_minuto()
{
    double carga[1] = {0};
    return getloadavg(carga, 1) == 1 ? carga[0] : -1;
}

void mes_completo(benchmark::State& state, bool servidor)
{
    const int n = static_cast<int>(state.range(0));
    Empresa* e = empresa_bench<Empresa>(servidor, QStringLiteral("tzb_mes"), state, n);
    if (!e)
        return;
    Fases f;
    const double carga = carga_un_minuto();
    for (auto _ : state) {
        if (const auto r = mes(e->carpeta(), n, f); !r) {
            state.SkipWithError(r.error().mensaje().toStdString().c_str());
            break;
        }
    }
    state.counters["carga"] = carga;
    state.counters["trabajadores"] = n;
    state.counters["prenomina"] = f.prenomina;
    state.counters["conversion"] = f.conversion;
    state.counters["pago"] = f.pago;
    state.counters["archivo_banco"] = f.archivo_banco;
    state.counters["faov_rnet"] = f.faov_rnet;
    state.counters["recibos_pdf"] = f.recibos_pdf;
    state.counters["hoja_xlsx"] = f.hoja_xlsx;
}

void BM_mes_completo_escritorio(benchmark::State& state)
{
    mes_completo(state, false);
}
void BM_mes_completo_servidor(benchmark::State& state)
{
    mes_completo(state, true);
}

#define TAZVEL_BENCH_MES(nombre) \
    BENCHMARK(nombre)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1)->Arg(1000)->Arg(10000)
TAZVEL_BENCH_MES(BM_mes_completo_escritorio);
TAZVEL_BENCH_MES(BM_mes_completo_servidor);

}  // namespace

// The receipts and sheets measure their texts with fonts. The conversion
// revises the loan instalments it deducts, as in the program.
int main(int argc, char** argv)
{
    registrar_consultas_loans();
    return correr_benchmarks(argc, argv, true);
}
