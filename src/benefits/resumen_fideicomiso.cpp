/*
 * Fills a sheet with the daily salary, its aliquots and the stored guarantee of workers' months in
 * a range, either as one list of the months with a deposit or as a block per worker with every
 * month. resumen_fideicomiso checks the range, writes the headings, reads the workers and has
 * leer_datos fill one Datos, in which resumido or detallado then look up what they show. Both go
 * over the rates of the rows they will write before writing the first, so a refusal leaves the
 * headings without rows. The condition built by seleccion serves the worker list and the id
 * subqueries alike, which keeps the look-ups in step with the workers listed.
 */
#include "benefits/resumen_fideicomiso.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/consulta_reporte.h"
#include "common/empresa.h"
#include "common/fechas.h"
#include "common/formato.h"
#include "engine/bases_salario.h"
#include "engine/prestaciones.h"
#include "engine/tasas.h"
#include "engine/vacaciones_prestamos.h"
#include "hoja/filas_reporte.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"

namespace {

struct TrabajadorResumen {
    int id = 0;
    QString cedula;
    QString nombre;
    QString apellido;
    // Text, printed as it is before the cédula in the title of a detailed block.
    QString venezolano;
    QDate ingreso;
};

// The workers' condition, shared by the listing and the id subquery of the
// set reads.
ConsultaReporte seleccion(const QString& columnas, const FiltroResumenFideicomiso& f, const QDate& fin)
{
    ConsultaReporte q(QStringLiteral("select ") + columnas +
                      QStringLiteral(" from trabajador where cond_laboral in ('Activo','Vacaciones','Reposo') "
                                     "and directivo=0"));
    // Compares with the day after the range, so a hire on its last day counts even if the column
    // carries a time: for a range ending 12/2026 the bound is 01/01/2027.
    q.y(QStringLiteral("fecha_ing<?"), {fin.addDays(1)});
    q.igual(QStringLiteral("cla_id"), f.id_sucursal);
    q.igual(QStringLiteral("tipotrabajador"), f.id_nomina);
    return q;
}

const ClaveOrden ordenes[] = {
    {static_cast<int>(OrdenResumenFideicomiso::Apellido), "apellido"},
    {static_cast<int>(OrdenResumenFideicomiso::Nombre), "apellido"},
    {static_cast<int>(OrdenResumenFideicomiso::Cedula), "cedula"},
    {static_cast<int>(OrdenResumenFideicomiso::FechaIngreso), "fecha_ing"},
    {static_cast<int>(OrdenResumenFideicomiso::FechaEgreso), "id_trabajador"},
};

Resultado<std::vector<TrabajadorResumen>> leer_trabajadores(Conexion& c, const FiltroResumenFideicomiso& f,
                                                            const QDate& fin)
{
    // The columns are read by position below, so this list and the indexes 0 to 5 must change
    // together.
    ConsultaReporte s = seleccion(QStringLiteral("id_trabajador,cedula,nombre,apellido,venezolano,fecha_ing"), f, fin);
    s.ordenar(ordenes, static_cast<int>(f.orden));
    Consulta q(c, s.sql());
    if (!q.ejecutar(s.valores()))
        return q.fallo();
    std::vector<TrabajadorResumen> r;
    while (q.siguiente()) {
        TrabajadorResumen t;
        t.id = static_cast<int>(q.entero(0));
        t.cedula = q.texto(1);
        t.nombre = q.texto(2);
        t.apellido = q.texto(3);
        t.venezolano = q.texto(4);
        t.ingreso = q.fecha(5);
        r.push_back(t);
    }
    return r;
}

// What the rows read of the company's data, read once for all workers.
struct Datos {
    // Empty until leer_datos fills it. The look-ups dereference it without a test, so no row may
    // be built before leer_datos has succeeded.
    std::optional<LibrosPrestaciones> libros;
    std::map<int, std::map<MesAnio, IntegralMes>> integral;
    // This map and the next are keyed by year and month.
    std::map<std::pair<int, int>, Decimal> utilidad;
    std::map<std::pair<int, int>, Decimal> vacacion;
    ValoresVigentes convenios;
    Decimal bono_ley;
    Decimal dias_utilidad;  // the company's profit-sharing days, 0 when none

    // A month with no payroll for the worker gives an empty IntegralMes, so the detailed layout
    // can still show its row.
    IntegralMes sueldo(int id, const QDate& mes) const
    {
        const IntegralMes* m = valor_del_mes(integral, id, mes);
        return m ? *m : IntegralMes{};
    }
    static Decimal del_mes(const std::map<std::pair<int, int>, Decimal>& tasas, const QDate& mes)
    {
        // A month absent from the table and one stored as 0 both answer 0 here; the rows rely on
        // revisar_mes having gone over the same table first.
        const auto i = tasas.find({mes.year(), mes.month()});
        return i == tasas.end() ? Decimal() : i->second;
    }
};

Resultado<void> leer_datos(Conexion& c, const FiltroResumenFideicomiso& f, const QDate& desde, const QDate& hasta,
                           const QDate& fin, Datos& d)
{
    const ConsultaReporte ids = seleccion(QStringLiteral("id_trabajador"), f, fin);
    auto libros = LibrosPrestaciones::leer(c, ids.sql(), ids.valores());
    if (!libros)
        return libros.error();
    d.libros = std::move(*libros);
    // The caller passes first days of months, so each month of the range enters once.
    std::set<MesAnio> meses;
    for (QDate m = desde; m <= hasta; m = m.addMonths(1))
        meses.insert({m.year(), m.month()});
    // The detailed layout passes 0 in place of the chosen process; id_proceso bears on the summary
    // alone.
    auto integral = integral_por_mes(c, meses, ids.sql(), ids.valores(), f.detallado ? 0 : f.id_proceso);
    if (!integral)
        return integral.error();
    d.integral = std::move(*integral);
    // The rate tables are asked for by year, so a range from 11/2026 to 02/2027 takes both years
    // and del_mes picks the month.
    auto utilidad = tasas_por_mes(c, desde.year(), hasta.year(), ValorTasa::Utilidad);
    if (!utilidad)
        return utilidad.error();
    d.utilidad = std::move(*utilidad);
    auto vacacion = tasas_por_mes(c, desde.year(), hasta.year(), ValorTasa::Vacacion);
    if (!vacacion)
        return vacacion.error();
    d.vacacion = std::move(*vacacion);
    auto convenios = ValoresVigentes::convenios(c, ids.sql(), ids.valores());
    if (!convenios)
        return convenios.error();
    d.convenios = std::move(*convenios);
    // Takes the bonus days by month just read, so d.vacacion must be filled before this call.
    auto bono = bono_ley_de_meses(c, d.vacacion, desde, hasta);
    if (!bono)
        return bono.error();
    d.bono_ley = *bono;
    auto dias_utilidad = dias_utilidad_empresa(c);
    if (!dias_utilidad)
        return dias_utilidad.error();
    d.dias_utilidad = *dias_utilidad;
    return {};
}

// What one row shows besides its figures.
struct FilaResumen {
    QString cedula;
    QString nombre;
    QDate periodo;  // the month
    Decimal devengado;
    Decimal bonos;
    Decimal dias;
    Decimal garantia;
    std::optional<Decimal> base;  // a deposit's: what valued it
};

// The integral daily salary that valued a month's deposit, as the ledger
// holds it: its guarantee over its days; none for a month without both, or
// for an opening balance (what was accrued before, not a month's deposit).
std::optional<Decimal> base_deposito(const Datos& d, int id, const QDate& mes)
{
    const Decimal dias = d.libros->del_mes(id, mes, ColumnaPrestaciones::Dias);
    const Decimal garantia = d.libros->del_mes(id, mes, ColumnaPrestaciones::Prestaciones);
    // Asking for days above zero also keeps the division below from a zero divisor.
    if (!(dias > Decimal()) || !(garantia > Decimal()) || d.libros->es_saldo_inicial(id, mes))
        return std::nullopt;
    // A guarantee of 1500 over 15 days gives a base of 100.
    return dividir(garantia, dias, Decimal::escala, Redondeo::MitadPar);
}

// Appends one month's row. The salary and aliquots are worked out here from the row's earnings and
// bonuses, while the days and the guarantee are shown as the caller took them from the ledger.
// Columns 3 and 4 are left without content.
void escribir_fila(Hoja& h, const FiltroResumenFideicomiso& f, const Datos& d, const TrabajadorResumen& t,
                   const FilaResumen& r)
{
    agregar_fila(h);
    const int fila = h.filas();
    const QDate& P = r.periodo;
    // The month's general factor plus what the worker's own agreement adds on that date.
    const Decimal factor = Datos::del_mes(d.utilidad, P) + d.convenios.en_fecha(t.id, P);
    // Bonus days are taken whole. When the month's figure rounds to 0, as 0.50 does with halves to
    // even, the legal days read for the range take its place.
    Decimal b = Datos::del_mes(d.vacacion, P).redondeado(0, Redondeo::MitadPar);
    if (b == Decimal())
        b = d.bono_ley.redondeado(0, Redondeo::MitadPar);
    // Service is counted to the end of the row's month: hired 20/03/2024, the row of 03/2026 has 2
    // years. The floor of 0 covers months before the hire, which a detailed block can list.
    const int anios = std::max(0, anios_completos(t.ingreso, ultimo_dia_mes(P)));
    // With 15 bonus days, a dia_primer_anio of 1 and 2 years of service, the aliquot is worked out
    // on 18 days.
    const CifrasFideicomiso c = cifras_fideicomiso(r.devengado, r.bonos, factor,
                                                   static_cast<int>(b.parte_entera()) + f.dia_primer_anio + anios);
    h.celda(1, fila).texto(r.cedula);
    h.celda(2, fila).texto(r.nombre);
    h.celda(5, fila).texto(P.toString(QStringLiteral("MM/yyyy")));
    h.celda(6, fila).numero(r.devengado);
    h.celda(7, fila).numero(r.bonos);
    h.celda(8, fila).numero(c.diario);
    h.celda(9, fila).numero(c.alicuota_bono);
    h.celda(10, fila).numero(c.alicuota_utilidad);
    // The base the deposit was valued at goes before the one worked out now, so column 11 can
    // differ from the sum of columns 8 to 10 when payroll or rates changed after the month was
    // saved.
    h.celda(11, fila).numero(r.base.value_or(c.integral));
    h.celda(12, fila).numero(r.dias);
    h.celda(13, fila).numero(r.garantia);
}

// Totals from column 6 on, from row `primera` to the last row written so far, so it has to be
// called right after the rows it adds up.
void fila_totales(Hoja& h, int primera)
{
    const int ultima = h.filas();
    fila_total(h, 5, QStringLiteral("Totales:"), 6, columnas_resumen_fideicomiso, primera, ultima);
}

// The rate-table figures a row of worker `t` at month `mes` takes: the
// profit-sharing factor (with his agreement's) and the bonus days.
void revisar_mes(RevisionTasas& r, const Datos& d, const TrabajadorResumen& t, const QDate& mes)
{
    r.mes(d.utilidad, ValorTasa::Utilidad, mes);
    r.mes(d.vacacion, ValorTasa::Vacacion, mes);
    // The same sum as the factor in escribir_fila. If one changes, so must the other, or rows
    // would be written with a factor that was not the one checked.
    r.factor_utilidad(mes, Datos::del_mes(d.utilidad, mes) + d.convenios.en_fecha(t.id, mes));
}

const QString que_resumen = QStringLiteral("el resumen de fideicomiso");

// "11/2026", or "11/2026 a 12/2026".
QString texto_rango(const QDate& desde, const QDate& hasta)
{
    const QString d = desde.toString(QStringLiteral("MM/yyyy"));
    return desde == hasta ? d : d + QStringLiteral(" a ") + hasta.toString(QStringLiteral("MM/yyyy"));
}

Resultado<void> resumido(Hoja& h, const FiltroResumenFideicomiso& f, const Datos& d,
                         const std::vector<TrabajadorResumen>& trabajadores, const QDate& desde, const QDate& hasta)
{
    // Each deposit under its own month.
    std::vector<std::pair<const TrabajadorResumen*, FilaResumen>> filas;
    // The rows are gathered before any is written, because both refusals below depend on the whole
    // list.
    for (const TrabajadorResumen& t : trabajadores) {
        for (QDate m = desde; m <= hasta; m = m.addMonths(1)) {
            FilaResumen r;
            // A month without days or guarantee, or holding an opening balance, has no base and
            // gets no row.
            r.base = base_deposito(d, t.id, m);
            if (!r.base)
                continue;
            const IntegralMes s = d.sueldo(t.id, m);
            // The summary counts the ledger's PrestacionesManual as earnings of the month;
            // detallado shows the payroll's alone.
            r.devengado = s.sin_bonos + d.libros->del_mes(t.id, m, ColumnaPrestaciones::PrestacionesManual);
            r.bonos = s.bonos;
            r.dias = d.libros->del_mes(t.id, m, ColumnaPrestaciones::Dias);
            r.garantia = d.libros->del_mes(t.id, m, ColumnaPrestaciones::Prestaciones);
            r.cedula = t.cedula;
            r.nombre = t.nombre + QLatin1Char(' ') + t.apellido;
            r.periodo = m;
            // Keeps a pointer into `trabajadores`, which stays valid because the caller's vector
            // is constant and outlives this list.
            filas.emplace_back(&t, r);
        }
    }
    if (filas.empty())
        return Fallo::regla(QStringLiteral("No hay trabajadores con garantía de prestaciones guardada en ") +
                            texto_rango(desde, hasta) +
                            QStringLiteral(" con los filtros elegidos: el resumen de fideicomiso suma los meses "
                                           "guardados del libro de prestaciones. Calcule y guarde esos meses en "
                                           "Reportes → Prestaciones → Fideicomiso (o Garantía Literales A y B) y "
                                           "vuelva a ver el resumen."));
    // Every row at its month's figures.
    RevisionTasas revision(d.dias_utilidad);
    // Only months that have a row are checked, so a rate absent for a month without deposits does
    // not stop the summary.
    for (const auto& [t, r] : filas)
        revisar_mes(revision, d, *t, r.periodo);
    if (!revision.vacia())
        return revision.fallo(que_resumen);
    for (const auto& [t, r] : filas)
        escribir_fila(h, f, d, *t, r);
    // A single total for all workers, from the first row under the headings.
    fila_totales(h, primera_fila_resumen_fideicomiso);
    return {};
}

Resultado<void> detallado(Hoja& h, const FiltroResumenFideicomiso& f, const Datos& d,
                          const std::vector<TrabajadorResumen>& trabajadores, const QDate& desde, const QDate& hasta)
{
    if (trabajadores.empty())
        return Fallo::regla(QStringLiteral("No hay trabajadores que resumir: ninguno activo, de vacaciones o de "
                                           "reposo (no directivo) ingresó hasta el ") +
                            fecha_visible(ultimo_dia_mes(hasta)) + QStringLiteral(" con los filtros elegidos."));
    // Every worker has a row of each month, at that month's figures.
    RevisionTasas revision(d.dias_utilidad);
    // Checked for each worker and not just once a month, since his agreement is part of the
    // factor.
    for (const TrabajadorResumen& t : trabajadores)
        for (QDate m = desde; m <= hasta; m = m.addMonths(1))
            revisar_mes(revision, d, t, m);
    if (!revision.vacia())
        return revision.fallo(que_resumen);
    for (const TrabajadorResumen& t : trabajadores) {
        agregar_fila(h);
        // The title's row number is kept because the block's total starts from it.
        const int titulo = h.filas();
        h.celda(1, titulo)
            .texto(t.venezolano + QLatin1Char(' ') + t.cedula + QLatin1Char(' ') + t.nombre + QLatin1Char(' ') +
                   t.apellido + QStringLiteral(" Fecha Ingreso ") + t.ingreso.toString(QStringLiteral("dd/MM/yyyy")))
            .negrita();
        for (QDate m = desde; m <= hasta; m = m.addMonths(1)) {
            FilaResumen r;
            const IntegralMes s = d.sueldo(t.id, m);
            r.periodo = m;
            r.devengado = s.sin_bonos;
            r.bonos = s.bonos;
            r.dias = d.libros->del_mes(t.id, m, ColumnaPrestaciones::Dias);
            r.garantia = d.libros->del_mes(t.id, m, ColumnaPrestaciones::Prestaciones);
            // A month without a deposit has no base, and column 11 then shows the integral salary
            // worked out from that month's payroll.
            r.base = base_deposito(d, t.id, m);
            escribir_fila(h, f, d, t, r);
        }
        // The sum starts on the title row, which holds text in column 1 only and adds nothing:
        // with the title in row 8 and three months in rows 9 to 11, it runs from 8 to 11.
        fila_totales(h, titulo);
    }
    return {};
}

}  // namespace

// Earnings of 2900 and bonuses of 100 give 3000 / 30 = 100 a day, whatever the length of the
// month. A factor of 0.25 then gives an aliquot of 25, 18 bonus days give 100 x 18 / 360 = 5, and
// the integral salary is 130.
CifrasFideicomiso cifras_fideicomiso(const Decimal& devengado, const Decimal& bonos, const Decimal& factor_utilidad,
                                     int dias_bono)
{
    CifrasFideicomiso c;
    c.diario = dividir(devengado + bonos, Decimal(30), Decimal::escala, Redondeo::MitadPar);
    c.alicuota_utilidad = multiplicar(c.diario, factor_utilidad, Decimal::escala, Redondeo::MitadPar);
    // The days multiply before the division, so the ratio of days to 360 is not rounded on its
    // own.
    c.alicuota_bono = dividir(c.diario * Decimal(dias_bono), Decimal(360), Decimal::escala, Redondeo::MitadPar);
    // Adds the figures already rounded, so the columns shown add up exactly to it.
    c.integral = c.diario + c.alicuota_utilidad + c.alicuota_bono;
    return c;
}

void titulos_resumen_fideicomiso(Hoja& h)
{
    // The sheet is only made larger, never cut, so the headings can be written on an empty sheet
    // or on one already sized.
    if (h.filas() < 7)
        h.poner_filas(7);
    if (h.columnas() < columnas_resumen_fideicomiso)
        h.poner_columnas(columnas_resumen_fideicomiso);
    struct Titulo {
        int col;
        // The heading's texts for rows 5, 6 and 7.
        const char* filas[3];
    };
    const Titulo titulos[] = {
        {1, {"", "Cédula", ""}},
        {2, {"", "Trabajador", ""}},
        {5, {"", "Periodo", ""}},
        {6, {"Total", "Devengado", ""}},
        {7, {"", "Bonos", ""}},
        {8, {"Promedio", "Diario", ""}},
        {9, {"Alicuota", "Bono", "Vacacion"}},
        {10, {"Alicuota", "Utilidad", ""}},
        {11, {"Salario", "Base", "p/Prest."}},
        {12, {"", "Días", ""}},
        {13, {"", "Prestacion", ""}},
    };
    for (const Titulo& t : titulos) {
        for (int i = 0; i < 3; ++i) {
            if (*t.filas[i])
                h.celda(t.col, 5 + i).texto(QString::fromUtf8(t.filas[i])).negrita().alinear(AlineacionH::Centro);
        }
    }
}

// Names a filter only when its id is above 0, and cuts the branch name at 200 characters.
QString titulo_resumen_fideicomiso(const FiltroResumenFideicomiso& f)
{
    QString subtitulo;
    if (f.id_nomina > 0)
        subtitulo += QStringLiteral(" Tipo Trabajador ") + f.nomina;
    if (f.id_sucursal > 0)
        subtitulo += QStringLiteral(" Sucursal ") + f.sucursal.left(200);
    return QStringLiteral("Fideicomiso desde ") + fecha_visible(primer_dia_mes(f.desde)) + QStringLiteral(" Al ") +
           fecha_visible(primer_dia_mes(f.hasta)) + subtitulo;
}

Resultado<void> resumen_fideicomiso(Conexion& c, const DatosEmpresa& empresa, const FiltroResumenFideicomiso& f,
                                    Hoja& h, const QColor& fondo_ventana)
{
    if (!f.desde.isValid() || !f.hasta.isValid())
        return Fallo::regla(QStringLiteral("Seleccione el período"));
    // The month loops step from `desde` until they pass `hasta`, which needs both on day 1: from
    // 20/11 to 05/12, stepping with the days kept would go to 20/12 and lose December. It also
    // makes two dates of one month a valid range in either order.
    const QDate desde = primer_dia_mes(f.desde);
    const QDate hasta = primer_dia_mes(f.hasta);
    if (desde > hasta)
        return Fallo::regla(QStringLiteral("La fecha de inicio no puede ser mayor a la fecha final"));
    // The sheet is emptied and headed before anything of the workers is read, so a database
    // failure below leaves the headings alone.
    preparar_hoja(h, 7, columnas_resumen_fideicomiso);
    titulos_resumen_fideicomiso(h);
    encabezado_empresa(c, empresa, h, titulo_resumen_fideicomiso(f), columnas_resumen_fideicomiso, fondo_ventana,
                       false);
    h.bloque(1, 5, columnas_resumen_fideicomiso, 7).fondo(color_luz_3d());

    // The last day, not the first, so that whoever was hired during the final month is included.
    const QDate fin = ultimo_dia_mes(hasta);
    const auto trabajadores = leer_trabajadores(c, f, fin);
    if (!trabajadores)
        return trabajadores.error();
    // Must be filled before the heading's note and both layouts, which read from it.
    Datos d;
    if (const auto r = leer_datos(c, f, desde, hasta, fin, d); !r)
        return r.error();
    // The aliquot's heading (kept from the last build) says why it may be
    // 0,00, or nothing.
    h.celda(10, 6).nota(nota_alicuota_utilidad(d.dias_utilidad));
    // An empty worker list is not stopped earlier: each layout refuses it with its own message.
    if (f.detallado)
        return detallado(h, f, d, *trabajadores, desde, hasta);
    return resumido(h, f, d, *trabajadores, desde, hasta);
}
