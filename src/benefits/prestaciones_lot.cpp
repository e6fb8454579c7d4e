#include "benefits/prestaciones_lot.h"

#include <QVariantList>
#include <algorithm>
#include <iterator>
#include <vector>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/empresa.h"
#include "common/fechas.h"
#include "common/formato.h"
#include "engine/lectura.h"
#include "engine/nomina_convertida.h"
#include "engine/sueldo_integral.h"
#include "engine/tasas.h"
#include "engine/vacaciones_prestamos.h"
#include "hoja/hoja.h"
#include "hoja/hoja_formula.h"
#include "hoja/impresion.h"

namespace {

constexpr int filas_iniciales = 8;
constexpr int fila_titulos = 6;
constexpr int col_dias = 6;
constexpr int col_factor = 9;

// Headings of rows 6 to 8 and the width of each column in characters (0:
// the default); row 8 of columns 6 and 9 is written by each run.
struct ColumnaLot {
    const char* lineas[3];
    double ancho;
};
const ColumnaLot columnas[columnas_prestaciones_lot] = {
    {{"", "Código", ""}, 6.37},
    {{"", "Nombre", ""}, 26.25},
    {{"Fecha", "Ingreso", ""}, 7.87},
    {{"Sueldo", "Ficha", ""}, 10.25},
    {{"Total", "Devengado", ""}, 10.25},
    {{"Promedio", "Diario", ""}, 8.58},
    {{"Días", "Bono", "Vacacional"}, 0},
    {{"Alicuota", "Bono", "Vacacional"}, 0},
    {{"Alicuota", "Utilidades", ""}, 0},
    {{"Salario", "Base", "p/Prest."}, 0},
    {{"", "Días", ""}, 5.12},
    {{"Total", "Prestaciones", ""}, 9.58},
    {{"Total", "Contabilidad", ""}, 9.25},
    {{"Total", "Bancos", ""}, 0},
};

const char* const ordenes_lot[] = {
    " order by apellido,nombre", " order by nombre,apellido", " order by id_trabajador",
    " order by cedula desc",     " order by fecha_ing",
};

// A listed worker as the worker query gives him.
struct TrabajadorLot {
    int id = 0;
    QString nombre;
    QString apellido;
    QDate ingreso;
    QDate egreso;
    Decimal sueldo;
    bool banco = false;
};

// The worker condition and its values, shared by the worker query and the
// id subquery of the set read.
struct FiltroLot {
    QString condicion;
    QVariantList valores;
};

FiltroLot filtro_lot(const EntradaPrestacionLot& e)
{
    FiltroLot f{QStringLiteral(" where id_trabajador in (select distinct id_trabajador from trab_nomina)"), {}};
    if (!e.condicion.isEmpty()) {
        f.condicion += QStringLiteral(" and upper(cond_laboral)=?");
        f.valores << e.condicion.toUpper();
    }
    if (e.id_nomina) {
        f.condicion += QStringLiteral(" and tipotrabajador=?");
        f.valores << *e.id_nomina;
    }
    return f;
}

Resultado<std::vector<TrabajadorLot>> leer_trabajadores(Conexion& c, const EntradaPrestacionLot& e, const FiltroLot& f)
{
    QString sql =
        QStringLiteral("select id_trabajador,nombre,apellido,fecha_ing,sueldo,convenio,fecha_egr from trabajador") +
        f.condicion;
    if (e.orden >= 0 && e.orden < static_cast<int>(std::size(ordenes_lot)))
        sql += QLatin1String(ordenes_lot[e.orden]);
    Consulta q(c, sql);
    if (!q.ejecutar(f.valores))
        return q.fallo();
    std::vector<TrabajadorLot> r;
    while (q.siguiente()) {
        TrabajadorLot t;
        t.id = static_cast<int>(q.entero(0));
        t.nombre = q.texto(1).trimmed();
        t.apellido = q.texto(2).trimmed();
        t.ingreso = q.fecha(3);
        const auto sueldo = leer_decimal(q, 4, 5);
        if (!sueldo)
            return sueldo.error();
        t.sueldo = *sueldo;
        t.banco = q.entero(5) != 0;
        t.egreso = q.es_nulo(6) ? QDate() : q.fecha(6);
        r.push_back(t);
    }
    return r;
}

// The worker's row. `corridas`: the runs counted to his egress only (a note
// on T); `dias` the days of the range he served when they are not all of
// them (a note on S).
void escribir_fila(Hoja& h, int fila, const TrabajadorLot& t, bool apellido_primero, const CifrasPrestacionLot& c,
                   int dias_bono, const QStringList& corridas, int dias, const RangoPrestacionLot& rango)
{
    h.celda(1, fila).texto(QString::number(t.id));
    h.celda(2, fila).texto(apellido_primero ? t.apellido + QLatin1Char(' ') + t.nombre
                                            : t.nombre + QLatin1Char(' ') + t.apellido);
    h.celda(3, fila).texto(fecha_visible(t.ingreso));
    h.celda(4, fila).numero(t.sueldo);
    h.celda(5, fila).numero(c.devengado);
    if (!corridas.isEmpty())
        h.celda(5, fila).nota(QStringLiteral("Cuenta hasta el egreso (su monto x esos días / sus días): ") +
                              corridas.join(QStringLiteral("; ")));
    h.celda(6, fila).numero(c.diario);
    if (dias != rango.dias()) {
        QStringList bordes;
        if (t.ingreso > rango.desde)
            bordes << QStringLiteral("ingreso ") + fecha_visible(t.ingreso);
        if (t.egreso.isValid() && t.egreso < rango.hasta)
            bordes << QStringLiteral("egreso ") + fecha_visible(t.egreso);
        h.celda(6, fila).nota(QStringLiteral("Total Devengado / %1 días: los del rango en que prestó servicio (%2)")
                                  .arg(dias)
                                  .arg(bordes.join(QStringLiteral(", "))));
    }
    h.celda(7, fila).numero(Decimal(dias_bono)).formato(QStringLiteral("0"));
    h.celda(8, fila).numero(c.alicuota_bono);
    h.celda(9, fila).numero(c.alicuota_utilidad);
    h.celda(10, fila).numero(c.salario_base);
    h.celda(11, fila).numero(Decimal(dias_garantia_lot)).formato(QStringLiteral("0"));
    h.celda(12, fila).numero(c.garantia);
    h.celda(13, fila).numero(t.banco ? Decimal() : c.garantia);
    h.celda(14, fila).numero(t.banco ? c.garantia : Decimal());
}

// A worker whose payroll of the range is not converted to its months' end
// (or his egress): the spans missing in place of his figures, which no
// total counts.
void escribir_sin_convertir(Hoja& h, int fila, const TrabajadorLot& t, bool apellido_primero, const QString& tramos)
{
    h.celda(1, fila).texto(QString::number(t.id));
    h.celda(2, fila).texto(apellido_primero ? t.apellido + QLatin1Char(' ') + t.nombre
                                            : t.nombre + QLatin1Char(' ') + t.apellido);
    h.celda(3, fila).texto(fecha_visible(t.ingreso));
    h.celda(4, fila).numero(t.sueldo);
    h.celda(5, fila).tipo(TipoCelda::Texto).texto(tramos).alinear(AlineacionH::Izquierda);
}

// The spans of the worker's payroll not converted in the range: those of
// each of its months, cut to the range.
QString tramos_sin_convertir(const NominaConvertida& n, const TrabajadorLot& t, const RangoPrestacionLot& rango)
{
    std::vector<TramoSinConvertir> r;
    for (QDate m = primer_dia_mes(rango.desde); m <= rango.hasta; m = m.addMonths(1)) {
        for (TramoSinConvertir tramo : n.sin_convertir(t.id, m, t.ingreso, t.egreso)) {
            tramo.desde = std::max(tramo.desde, rango.desde);
            tramo.hasta = std::min(tramo.hasta, rango.hasta);
            if (tramo.desde <= tramo.hasta)
                r.push_back(tramo);
        }
    }
    return texto_sin_convertir(r);
}

void escribir_totales(Hoja& h, int trabajadores)
{
    const int ultima = primera_fila_prestaciones_lot + trabajadores - 1;
    agregar_fila(h);
    const int fila = h.filas();
    h.celda(1, fila).texto(QStringLiteral("Total Trabajadores (%1)").arg(trabajadores)).negrita();
    h.celda(3, fila).texto(QStringLiteral("Totales")).negrita();
    for (int c = 4; c <= columnas_prestaciones_lot; ++c) {
        const QString letra = letra_columna(c);
        h.celda(c, fila)
            .tipo(TipoCelda::Numero)
            .formula(QStringLiteral("SUM(%1%2:%1%3)").arg(letra).arg(primera_fila_prestaciones_lot).arg(ultima))
            .negrita();
    }
    for (int c : {7, 11})
        h.celda(c, fila).formato(QStringLiteral("0"));
}

}  // namespace

Resultado<RangoPrestacionLot> rango_prestacion_lot(const EntradaPrestacionLot& e)
{
    bool numero = false;
    const int anio = e.anio.trimmed().toInt(&numero);
    if (!numero || anio < 1 || anio > 9999)
        return Fallo::regla(QStringLiteral("El año debe ser un número entero"));
    RangoPrestacionLot r;
    // Month 0 is December of the year before.
    r.desde = e.mes >= 1 && e.mes <= 12 ? QDate(anio, e.mes, 1) : QDate(anio - 1, 12, 1);
    r.hasta = r.desde.addMonths(1).addDays(-1);
    if (e.desde.isValid() && e.hasta.isValid()) {
        r.desde = e.desde;
        r.hasta = e.hasta;
    }
    r.por_periodo = !e.desde.isValid() && !e.hasta.isValid();
    if (r.hasta < r.desde)
        return Fallo::regla(QStringLiteral("La fecha Hasta es anterior a la fecha Desde"));
    return r;
}

int dias_bono_lot(int dias_ley, const QDate& ingreso, const QDate& hasta, bool bono_adicional)
{
    const int anios = std::max(0, anios_completos(ingreso, ultimo_dia_mes(hasta)));
    int dias = dias_ley + anios;
    if (dias > dias_ley && bono_adicional)
        --dias;
    return std::min(dias, 30);
}

int dias_servidos_lot(const RangoPrestacionLot& rango, const QDate& ingreso, const QDate& egreso)
{
    const QDate desde = ingreso.isValid() ? std::max(rango.desde, ingreso) : rango.desde;
    const QDate hasta = egreso.isValid() ? std::min(rango.hasta, egreso) : rango.hasta;
    return desde <= hasta ? static_cast<int>(desde.daysTo(hasta)) + 1 : 0;
}

CifrasPrestacionLot cifras_prestacion_lot(const PagoServido& total, int dias, int dias_bono, const Decimal& factor)
{
    CifrasPrestacionLot c;
    c.devengado = total.monto();
    c.diario = total.diario(dias);
    c.alicuota_bono = dividir(c.diario * dias_bono, Decimal(360), 2, Redondeo::MitadPar);
    c.alicuota_utilidad = multiplicar(c.diario, factor, 2, Redondeo::MitadPar);
    c.salario_base = c.diario + c.alicuota_bono + c.alicuota_utilidad;
    c.garantia = c.salario_base * dias_garantia_lot;
    return c;
}

void preparar_prestaciones_lot(Hoja& h)
{
    preparar_hoja(h, filas_iniciales, columnas_prestaciones_lot);
    for (int c = 1; c <= columnas_prestaciones_lot; ++c) {
        const ColumnaLot& col = columnas[c - 1];
        h.poner_ancho_columna(c, col.ancho > 0 ? ancho_digitos(h, col.ancho) : -1);
        for (int linea = 0; linea < 3; ++linea)
            h.celda(c, fila_titulos + linea).texto(QString::fromUtf8(col.lineas[linea]));
    }
    h.bloque(1, fila_titulos, columnas_prestaciones_lot, filas_iniciales)
        .negrita()
        .alinear(AlineacionH::Centro)
        .fondo(color_luz_3d());
    h.congelar(5, 0);
}

Resultado<int> reporte_prestaciones_lot(Conexion& c, const DatosEmpresa& empresa, const EntradaPrestacionLot& e,
                                        Hoja& h, const QColor& fondo_ventana)
{
    // 1. and 2. The range, on a sheet emptied first: a refusal leaves no
    // report of other filters to be taken for this one.
    preparar_prestaciones_lot(h);
    const auto rango = rango_prestacion_lot(e);
    if (!rango)
        return rango.error();
    const int dias = rango->dias();
    // 3. to 5. The factor of the end's month (refused when the rate table
    // lacks the month, holds it below 0, or at 0 while the company grants
    // profit-sharing days) and the heading.
    const auto factor = factor_utilidad_mes(c, rango->hasta, 0);
    if (!factor)
        return factor.error();
    encabezado_empresa(c, empresa, h, QStringLiteral("Prestaciones LOTTT Al ") + fecha_visible(rango->hasta),
                       columnas_prestaciones_lot, fondo_ventana, false);
    h.celda(col_dias, filas_iniciales).texto(QStringLiteral("(%1 Días )").arg(dias)).negrita();
    // A factor of 0 says why (the heading row is kept from the last build).
    QString nota;
    if (factor->es_cero()) {
        const auto dias_utilidad = dias_utilidad_empresa(c);
        if (!dias_utilidad)
            return dias_utilidad.error();
        nota = nota_alicuota_utilidad(*dias_utilidad);
    }
    h.celda(col_factor, filas_iniciales)
        .texto(QStringLiteral("(") + factor->texto() + QLatin1Char(')'))
        .negrita()
        .nota(nota);
    valores_impresion().fila_actual = primera_fila_prestaciones_lot;
    // 6. to 8. The workers and what was earned: a fixed number of statements.
    const FiltroLot f = filtro_lot(e);
    const auto trabajadores = leer_trabajadores(c, e, f);
    if (!trabajadores)
        return trabajadores.error();
    const auto ley = bono_vacacional_ley(c);
    if (!ley)
        return ley.error();
    const int dias_ley = static_cast<int>(ley->redondeado(0, Redondeo::MitadPar).parte_entera());
    const QString ids = QStringLiteral("select id_trabajador from trabajador") + f.condicion;
    const auto convertida = NominaConvertida::leer(c, ids, f.valores, rango->desde, rango->hasta);
    if (!convertida)
        return convertida.error();
    const auto totales = suma_conceptos_integral(c, ids, f.valores, ConceptosIntegral::SueldoIntegral, 0, rango->desde,
                                                 rango->hasta, QStringLiteral("trab_nomina"), rango->por_periodo);
    if (!totales)
        return totales.error();
    // The lines of those that paid a worker past his egress, taken as the
    // totals take them: by the start's month, or by their runs' dates.
    const auto tras_egreso = rango->por_periodo
                                 ? NominaTrasEgreso::leer(c, ids, f.valores, rango->desde, rango->desde)
                                 : NominaTrasEgreso::leer_por_fechas(c, ids, f.valores, rango->desde, rango->hasta);
    if (!tras_egreso)
        return tras_egreso.error();
    const QDate mes_lineas = rango->por_periodo ? rango->desde : QDate();
    int listados = 0;
    for (const TrabajadorLot& t : *trabajadores) {
        if (!t.ingreso.isValid())
            return Fallo::regla(QStringLiteral("El trabajador %1 no tiene fecha de ingreso").arg(t.id));
        const auto i = totales->find(t.id);
        const Decimal total = i == totales->end() ? Decimal() : i->second;
        agregar_fila(h);
        if (const QString tramos = tramos_sin_convertir(*convertida, t, *rango); !tramos.isEmpty()) {
            escribir_sin_convertir(h, h.filas(), t, e.orden == 0, tramos);
        } else {
            // Valued on the days of the range he served; on all of them when
            // he served none.
            const int servidos = dias_servidos_lot(*rango, t.ingreso, t.egreso);
            const int dias_t = servidos > 0 ? servidos : dias;
            const PagoServido pagado =
                tras_egreso->contado(t.id, mes_lineas, total, [](const LineaTrasEgreso&) { return 1; });
            const int dias_bono = dias_bono_lot(dias_ley, t.ingreso, rango->hasta, e.bono_adicional);
            escribir_fila(h, h.filas(), t, e.orden == 0, cifras_prestacion_lot(pagado, dias_t, dias_bono, *factor),
                          dias_bono, tras_egreso->corridas(t.id, mes_lineas), dias_t, *rango);
        }
        valores_impresion().fila_actual = h.filas() + 1;
        ++listados;
    }
    // 9. and 10.
    escribir_totales(h, listados);
    bloquear_hoja(h);
    return listados;
}
