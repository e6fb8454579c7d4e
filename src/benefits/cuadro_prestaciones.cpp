#include "benefits/cuadro_prestaciones.h"

#include <QVariantList>
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "benefits/guardar_intereses.h"
#include "benefits/literal_c.h"
#include "benefits/mes_parcial.h"
#include "benefits/saldos_iniciales.h"
#include "benefits/seleccion_prestaciones.h"
#include "common/empresa.h"
#include "common/fechas.h"
#include "common/formato.h"
#include "common/periodos.h"
#include "engine/bases_salario.h"
#include "engine/historial_sueldo.h"
#include "engine/nomina_convertida.h"
#include "engine/prestaciones.h"
#include "engine/tasas.h"
#include "engine/vacaciones_prestamos.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "masters/calendario.h"

namespace {

// A listed worker, as the worker query gives him.
struct TrabajadorCuadro {
    int id = 0;
    QString nombre;  // surname, a blank, name
    QDate ingreso;
    int lefp = 0;
    QDate egreso;
    int variable = 0;
    int tipo = 0;
};

// A worker's block of the table.
struct BloqueTrabajador {
    TrabajadorCuadro t;
    std::vector<FilaPrestacion> filas;  // the opening row, then the month rows
    Decimal total_devengado;
    Decimal total_bonos;
    Decimal acum_prestaciones;  // the ledger's guarantees before the first month
    AcumuladosPrestacion a;
    // Months that credit days on a daily salary of 0, or on a payroll not
    // converted to the month's end (with the spans missing).
    QList<QDate> sin_sueldo;
    std::map<QDate, QString> sin_convertir;
    // The runs that paid him past his egress, counted to it only, by month
    // row (its index in `filas`).
    std::map<std::size_t, QStringList> tras_egreso;
};

// The worker condition and its values, shared by the worker query and the
// id subquery of the set reads.
using Filtro = FiltroTrabajadoresPrestaciones;

Filtro filtro_trabajadores(const EntradaCuadroPrestaciones& e)
{
    return filtro_trabajadores_prestaciones({e.id_nomina, e.condicion, e.id_trabajador, e.id_sucursal, false});
}

const QString desde_tipos = desde_trabajadores_prestaciones();

QString ids_de(const Filtro& f)
{
    return ids_trabajadores_prestaciones(f);
}

Resultado<std::vector<TrabajadorCuadro>> leer_trabajadores(Conexion& c, const Filtro& f)
{
    Consulta q(
        c, QStringLiteral("select trabajador.id_trabajador,") +
               c.dialecto().concatenar(QStringLiteral("trabajador.apellido"), QStringLiteral("trabajador.nombre")) +
               QStringLiteral(",trabajador.fecha_ing,trabajador.lefp,trabajador.fecha_egr,trab_tipo_empleado.variable,"
                              "trabajador.tipotrabajador") +
               desde_tipos + f.condicion + QStringLiteral(" order by trabajador.apellido,trabajador.nombre"));
    if (!q.ejecutar(f.valores))
        return q.fallo();
    std::vector<TrabajadorCuadro> r;
    while (q.siguiente()) {
        TrabajadorCuadro t;
        t.id = static_cast<int>(q.entero(0));
        t.nombre = q.texto(1);
        t.ingreso = q.fecha(2);
        t.lefp = static_cast<int>(q.entero(3));
        t.egreso = q.fecha(4);
        t.variable = static_cast<int>(q.entero(5));
        t.tipo = static_cast<int>(q.entero(6));
        r.push_back(t);
    }
    return r;
}

// The month row's services, answered from the rows read once for the run.
class ServiciosCuadro : public ServiciosMesPrestacion {
public:
    std::map<std::pair<int, int>, Decimal> tasas[3];  // by ValorTasa, by (year, month)
    ValoresVigentes utilidades;
    ValoresVigentes convenios;
    Decimal bono_ley;
    std::map<int, std::map<MesAnio, IntegralMes>> integral;

    Decimal tasa_mes(const QDate& fecha, ValorTasa valor) const override
    {
        const auto& m = tasas[static_cast<int>(valor)];
        const auto i = m.find({fecha.year(), fecha.month()});
        return i == m.end() ? Decimal() : i->second;
    }
    Decimal monto_utilidad_te(int id_tipo_empleado, const QDate& fecha) const override
    {
        return utilidades.en_fecha(id_tipo_empleado, fecha);
    }
    Decimal interes_convenio(int id_trabajador, const QDate& fecha) const override
    {
        return convenios.en_fecha(id_trabajador, fecha);
    }
    Decimal bono_vacacional_ley() const override { return bono_ley; }
    Decimal sueldo_integral_mes(const QDate& desde, const QDate& hasta, int id_trabajador, int) const override
    {
        Decimal total;
        for (QDate d = desde; d.isValid() && d <= hasta; d = sumar_meses(d, 1)) {
            const IntegralMes m = del_mes(id_trabajador, d);
            total += m.sin_bonos + m.bonos;
        }
        return total;
    }
    IntegralMes del_mes(int id_trabajador, const QDate& fecha) const
    {
        const IntegralMes* m = valor_del_mes(integral, id_trabajador, fecha);
        return m ? *m : IntegralMes{};
    }
};

// The month whose rate-table figures the years-of-service comparison reads
// (the month before the liquidation date's); none without a date.
QDate mes_literal_c(const EntradaCuadroPrestaciones& e)
{
    return e.fecha_liquidacion.isValid() ? primer_dia_mes(e.fecha_liquidacion).addMonths(-1) : QDate();
}

// Everything the run reads about the listed workers.
struct Lecturas {
    ServiciosCuadro servicios;
    LibrosPrestaciones libros;
    PagosPrestaciones pagos;
    std::optional<SueldosHistoricos> historicos;
    std::optional<NominaConvertida> convertida;
    std::optional<NominaTrasEgreso> tras_egreso;
};

Resultado<void> leer_todo(Conexion& c, const EntradaCuadroPrestaciones& e, const Filtro& f, const QDate& primera,
                          const QDate& ultima, Lecturas& l)
{
    const QString ids = ids_de(f);
    const ValorTasa valores[] = {ValorTasa::Utilidad, ValorTasa::Interes, ValorTasa::Vacacion};
    int anio_desde = std::min(primera.year(), ultima.year()) - 1;
    int anio_hasta = std::max(primera.year(), ultima.year());
    if (const QDate lc = mes_literal_c(e); lc.isValid()) {
        anio_desde = std::min(anio_desde, lc.year());
        anio_hasta = std::max(anio_hasta, lc.year());
    }
    for (ValorTasa v : valores) {
        auto t = tasas_por_mes(c, anio_desde, anio_hasta, v);
        if (!t)
            return t.error();
        l.servicios.tasas[static_cast<int>(v)] = std::move(*t);
    }
    auto utilidades = ValoresVigentes::utilidades_te(c);
    if (!utilidades)
        return utilidades.error();
    l.servicios.utilidades = std::move(*utilidades);
    auto convenios = ValoresVigentes::convenios(c, ids, f.valores);
    if (!convenios)
        return convenios.error();
    l.servicios.convenios = std::move(*convenios);
    // Before May 2012 the months take 7 days, not the company's.
    auto bono = bono_ley_de_meses(c, l.servicios.tasas[static_cast<int>(ValorTasa::Vacacion)],
                                  std::max(primera, QDate(2012, 5, 1)), ultima);
    if (!bono)
        return bono.error();
    l.servicios.bono_ley = *bono;
    // The months of the range and the five before it (a variable salary
    // averages six months).
    std::set<MesAnio> meses;
    for (QDate d = sumar_meses(primer_dia_mes(primera), -6); d <= ultima; d = d.addMonths(1))
        meses.insert({d.year(), d.month()});
    auto integral = integral_por_mes(c, meses, ids, f.valores, e.id_proceso);
    if (!integral)
        return integral.error();
    l.servicios.integral = std::move(*integral);
    auto libros = LibrosPrestaciones::leer(c, ids, f.valores);
    if (!libros)
        return libros.error();
    l.libros = std::move(*libros);
    auto pagos = PagosPrestaciones::leer(c, ids, f.valores);
    if (!pagos)
        return pagos.error();
    l.pagos = std::move(*pagos);
    if (e.sueldo_fijo || e.sdo_fijo_empresa) {
        auto historicos = SueldosHistoricos::leer(c, ids, f.valores, primera, ultima.addMonths(1));
        if (!historicos)
            return historicos.error();
        l.historicos = std::move(*historicos);
    }
    // A variable salary reads the five months before each as well.
    auto convertida = NominaConvertida::leer(c, ids, f.valores, sumar_meses(primera, -5), ultima);
    if (!convertida)
        return convertida.error();
    l.convertida = std::move(*convertida);
    auto tras_egreso = NominaTrasEgreso::leer(c, ids, f.valores, primera, ultima);
    if (!tras_egreso)
        return tras_egreso.error();
    l.tras_egreso = std::move(*tras_egreso);
    return {};
}

// Whether the month's valuation reads its own processed payroll: its
// integral salary; a variable salary's six months; with "Sueldo Fijo" the
// month's additional concepts beside the history's salary. The company's
// fixed salary alone takes the history's (and the next month's additional
// concepts), not the month's payroll.
bool lee_nomina_del_mes(const EntradaCuadroPrestaciones& e, const TrabajadorCuadro& t)
{
    return t.variable != 0 || e.sueldo_fijo || !e.sdo_fijo_empresa;
}

// The spans not converted of the payroll the month's salary reads: the
// month's own, and with a variable salary the five months before it too;
// empty when it reads none or all of it is converted.
QString nomina_sin_convertir(const EntradaCuadroPrestaciones& e, const Lecturas& l, const TrabajadorCuadro& t,
                             const QDate& mes)
{
    if (!lee_nomina_del_mes(e, t))
        return QString();
    std::vector<TramoSinConvertir> tramos;
    for (int atras = t.variable != 0 ? 5 : 0; atras >= 0; --atras) {
        const auto del_mes = l.convertida->sin_convertir(t.id, sumar_meses(mes, -atras), t.ingreso, t.egreso);
        tramos.insert(tramos.end(), del_mes.begin(), del_mes.end());
    }
    return texto_sin_convertir(tramos);
}

// What the worker's rows read, piece by piece: his stored months before
// `desde`, and the guarantee entered by hand, payroll (the five months
// before each too for a variable salary), salary history and rates of the
// months laid out for him.
HuellaTrabajador huella_cuadro(const EntradaCuadroPrestaciones& e, const Lecturas& l, const TrabajadorCuadro& t,
                               const QDate& desde, const std::vector<FilaPrestacion>& filas)
{
    HuellaTrabajador h;
    std::set<QDate> meses;
    for (const FilaPrestacion& f : filas) {
        if (f.tipo == FilaPrestacion::Tipo::Mes)
            meses.insert(primer_dia_mes(f.mes));
    }
    for (const auto& m : l.libros.meses(t.id)) {
        const auto& v = m.valores;
        if (m.mes < primer_dia_mes(desde))
            h[{FuenteCuadro::MesDelLibro, m.mes}] =
                (m.saldo_inicial ? QStringLiteral("S") : QString()) + texto_huella({v[0], v[1], v[2], v[3], v[4]});
        else if (meses.contains(m.mes) && v[5] >= 0)
            h[{FuenteCuadro::DiasAdicionales, m.mes}] = texto_huella({v[5]});
    }
    std::set<QDate> nomina = meses;
    if (t.variable != 0) {
        for (const QDate& d : meses) {
            for (int atras = 1; atras <= 5; ++atras)
                nomina.insert(sumar_meses(d, -atras));
        }
    }
    const ServiciosCuadro& s = l.servicios;
    for (const QDate& d : nomina) {
        const IntegralMes m = s.del_mes(t.id, d);
        const Decimal anticipos = l.pagos.anticipos_periodo(t.id, d);
        const Decimal intereses = l.pagos.intereses_mes(t.id, d);
        const QString faltan = texto_sin_convertir(l.convertida->sin_convertir(t.id, d, t.ingreso, t.egreso));
        const Decimal pasado = l.tras_egreso->pasado(t.id, d, [](const LineaTrasEgreso&) { return 1; });
        if (!m.sin_bonos.es_cero() || !m.bonos.es_cero() || !anticipos.es_cero() || !intereses.es_cero() ||
            !faltan.isEmpty() || !pasado.es_cero())
            h[{FuenteCuadro::Nomina, d}] =
                texto_huella({m.sin_bonos, m.bonos, anticipos, intereses, pasado}) + QLatin1Char(';') + faltan;
    }
    for (const QDate& d : meses) {
        h[{FuenteCuadro::Tasas, d}] =
            texto_huella({s.tasas_utilidad(d, ValorTasa::Utilidad, t.tipo), s.tasa_mes(d, ValorTasa::Interes),
                          s.tasa_mes(d, ValorTasa::Vacacion), s.interes_convenio(t.id, d)});
        if (e.sueldo_fijo) {
            const QDate quince(d.year(), d.month(), 15);
            h[{FuenteCuadro::Historial, d}] = texto_huella(
                {l.historicos->en_fecha(t.id, quince, false, true), l.historicos->en_fecha(t.id, quince, true, false)});
        } else if (e.sdo_fijo_empresa) {
            h[{FuenteCuadro::Historial, d}] = texto_huella({l.historicos->en_fecha(t.id, d.addMonths(1), true, true)});
        }
    }
    return h;
}

bool entre(int v, int desde, int hasta)
{
    return v >= desde && v <= hasta;
}

// The months of a worker: the month steps, then the month row.
Resultado<void> meses_trabajador(const EntradaCuadroPrestaciones& e, const Lecturas& l, const QDate& primera,
                                 const QDate& ultima, BloqueTrabajador& b)
{
    const TrabajadorCuadro& t = b.t;
    const QDate& I = t.ingreso;
    const QList<int> abono =
        meses_abono_prestaciones(e.nuevo_reglamento, e.mes_abono_empresa, b.a.fecha_inicio_prestaciones);
    const int segundo = e.adicional_segundo_anio ? 1 : 0;
    int adicionales = 0;
    // Additional days of an anniversary just before the chosen start.
    if (!e.adicional_mes_ingreso && I.isValid() && entre(e.mes_desde - I.month(), 0, 2) && primera.year() > I.year() &&
        primera.month() - I.month() <= 2)
        adicionales = std::min(30, (primera.year() - I.year() - segundo) * 2);

    OpcionesMesPrestacion o;
    o.fecha_liquidacion = e.fecha_liquidacion;
    o.mes_final = QDate(e.anio_hasta, e.mes_hasta, 1);
    o.id_proceso = e.id_proceso;
    o.bono_primer_anio = e.bono_primer_anio;
    o.promediar_trimestre = e.promediar_trimestre;
    o.metodo_interes = e.metodo_interes;
    o.mes_abono_empresa = e.mes_abono_empresa;
    o.gobierno = e.gobierno;

    // No month after the one he left in, whatever his condition.
    for (QDate M = primera; M.isValid() && M <= ultima && !tras_egreso(M, t.egreso); M = M.addMonths(1)) {
        // 1. Under a quarterly company credit the start of benefits is the
        // credit month of the hire year, when that year is before the range.
        if (e.mes_abono_empresa > 0 && I.isValid())
            b.a.fecha_inicio_prestaciones =
                I.year() < e.anio_desde ? fecha_serial(I.year(), e.mes_abono_empresa, I.day()) : I;
        // 2. The month's days.
        Decimal dias = dias_prestacion_mes(abono, e.nuevo_reglamento, M, b.a.fecha_inicio_prestaciones, I);
        const bool anio_ingreso = I.isValid() && M.year() == I.year();
        const int distancia = I.isValid() ? (M.year() - I.year()) * 12 + M.month() - I.month() : 0;
        // 3. The first quarter of the hire year.
        if (dias > 0 && e.mes_abono_empresa > 0 && anio_ingreso && entre(M.month() - I.month(), 0, 2))
            dias = Decimal(M.month() + 1 - I.month()) * 5;
        // 4. The anniversary.
        if (I.isValid() && M.month() == I.month()) {
            if (adicionales == 0 && M.year() > I.year())
                adicionales = (M.year() - I.year() - segundo) * 2;
            adicionales = std::min(adicionales, 30);
        }
        // 5. The egress month: prorated from the 1st to the egress date when
        // the last row written shows a quarter average.
        if (t.egreso.isValid() && t.egreso.year() == M.year() && t.egreso.month() == M.month() &&
            b.filas.back().numero(8).value_or(Decimal()) > 0)
            dias = dividir(Decimal(t.egreso.day()) * 5, 30, Decimal::escala);
        // 6. and 7. Where the additional days go.
        if (dias > 0 && I.isValid() && entre(M.month() - I.month(), 0, 2)) {
            dias += adicionales;
            adicionales = 0;
        }
        if (!e.adicional_mes_ingreso) {
            if (dias > 0) {
                if (e.nuevo_reglamento && anio_ingreso && M.month() == I.month()) {
                    dias = Decimal();
                } else {
                    dias += adicionales;
                    adicionales = 0;
                }
            }
        } else if (adicionales > 0) {
            if (I.isValid() && M.month() == I.month())
                dias += adicionales;
            adicionales = 0;
        }
        // 8.
        dias = std::min(dias, Decimal(45));
        // 9. Salary and bonuses.
        Decimal sueldo;
        Decimal bonos;
        // A month of part service read from its payroll is divided by the
        // days he served in it; a monthly salary from the history by 30.
        int dias_servidos = 30;
        std::optional<PagoServido> pagado;
        QStringList corridas;
        if (e.sueldo_fijo) {
            const QDate quince(M.year(), M.month(), 15);
            sueldo = l.historicos->en_fecha(t.id, quince, false, true);
            bonos = l.historicos->en_fecha(t.id, quince, true, false);
        } else if (e.sdo_fijo_empresa) {
            sueldo = l.historicos->en_fecha(t.id, primer_dia_mes(M).addMonths(1), true, true);
        } else {
            const IntegralMes m = l.servicios.del_mes(t.id, M);
            // A run that paid him past his egress counts to the egress only.
            const auto del_proceso = [&e](const LineaTrasEgreso& x) {
                return e.id_proceso <= 0 || x.id_proceso == e.id_proceso;
            };
            const PagoServido sin_bonos = l.tras_egreso->contado(t.id, M, m.sin_bonos, [&](const LineaTrasEgreso& x) {
                return del_proceso(x) && x.bono && !*x.bono ? 1 : 0;
            });
            const PagoServido con_bonos = l.tras_egreso->contado(t.id, M, m.bonos, [&](const LineaTrasEgreso& x) {
                return del_proceso(x) && x.bono.value_or(false) ? 1 : 0;
            });
            sueldo = sin_bonos.monto();
            bonos = con_bonos.monto();
            pagado = sin_bonos + con_bonos;
            corridas = l.tras_egreso->corridas(t.id, M);
            if (t.variable == 0)
                dias_servidos = dias_servidos_mes(M, I, t.egreso);
        }
        const Decimal manual = l.libros.del_mes(t.id, M, ColumnaPrestaciones::PrestacionesManual);
        sueldo += manual;
        if (pagado)
            *pagado += PagoServido(manual);
        // A payroll the month's salary reads not converted to its end: the
        // month's salary is not known, whether or not it credits days.
        const QString sin_convertir = nomina_sin_convertir(e, l, t, M);
        if (!sin_convertir.isEmpty()) {
            sueldo = Decimal();
            bonos = Decimal();
        }
        b.total_devengado += sueldo;
        b.total_bonos += bonos;
        // 10. "No considerar el primer mes".
        if (e.mes_abono_empresa > 0 && e.sin_primer_mes && dias > 0 && e.anio_desde == I.year() && anio_ingreso &&
            distancia <= 2)
            dias -= 5;
        // 11. and 12.
        EntradaMesPrestacion m;
        m.mes = M;
        m.sueldo = sueldo;
        m.bonos = bonos;
        m.fecha_ingreso = I;
        m.anticipos = l.pagos.anticipos_periodo(t.id, M);
        m.id_trabajador = t.id;
        m.dias = dias;
        m.lefp = t.lefp;
        m.intereses_pagados = l.pagos.intereses_mes(t.id, M);
        m.variable = t.variable;
        m.id_tipo_empleado = t.tipo;
        m.opciones = o;
        m.sin_convertir = sin_convertir;
        m.dias_servidos = dias_servidos;
        m.pagado = pagado;
        auto fila = calcular_mes_prestacion(m, b.filas, b.a, l.servicios);
        if (!fila)
            return fila.error();
        // A payroll not converted, or days credited on no salary: the
        // month's salary is not known.
        if (!sin_convertir.isEmpty()) {
            b.sin_sueldo << M;
            b.sin_convertir[primer_dia_mes(M)] = sin_convertir;
        } else if (fila->dias > 0 && fila->promedio_diario.es_cero()) {
            b.sin_sueldo << M;
        }
        if (!corridas.isEmpty())
            b.tras_egreso[b.filas.size()] = corridas;
        b.filas.push_back(*fila);
    }
    return {};
}

// The opening row and the running values of a worker from his ledger
// before the first month.
void abrir_trabajador(const EntradaCuadroPrestaciones& e, const Lecturas& l, BloqueTrabajador& b)
{
    const FilaPrestacion f = fila_acumulados(l.libros, l.pagos, b.t.id, QDate(e.anio_desde, e.mes_desde, 1));
    b.acum_prestaciones = f.prestaciones;
    b.filas.push_back(f);
    b.a.acum_dias = f.dias;
    b.a.acum_anticipos = f.anticipo;
    b.a.acum_int_mensual = f.intereses;
    b.a.acum_int_pagados = f.intereses_pagados;
    b.a.acum_neto = f.prestaciones_acumuladas;
    b.a.fecha_inicio_prestaciones = inicio_prestaciones(b.t.ingreso, e.meses_inicio);
}

}  // namespace

FilaPrestacion fila_acumulados(const LibrosPrestaciones& libros, const PagosPrestaciones& pagos, int id_trabajador,
                               const QDate& mes)
{
    const QDate d = primer_dia_mes(mes);
    const int id = id_trabajador;
    FilaPrestacion f;
    f.tipo = FilaPrestacion::Tipo::Acumulados;
    f.id_trabajador = id;
    f.dias = libros.antes_del_mes(id, d, ColumnaPrestaciones::Dias);
    f.prestaciones = libros.antes_del_mes(id, d, ColumnaPrestaciones::Prestaciones);
    f.anticipo = libros.antes_del_mes(id, d, ColumnaPrestaciones::Prestamo);
    f.intereses_pagados = pagos.intereses_pagados_mes(id, d, true);
    f.intereses = libros.antes_del_mes(id, d, ColumnaPrestaciones::InteresMensual) - f.intereses_pagados;
    f.intereses_neto = libros.antes_del_mes(id, d, ColumnaPrestaciones::Acumulado);
    f.prestaciones_acumuladas = f.prestaciones - f.anticipo;
    return f;
}

namespace {

// ---- Layout ----

struct ColumnaCuadro {
    const char* lineas[3];  // lines A, B and C of the headings
};

const ColumnaCuadro titulos[columnas_cuadro_prestaciones] = {
    {{"", "Periodo", ""}},
    {{"Total", "Devengado", ""}},
    {{"", "Bonos", ""}},
    {{"Promedio", "Diario", ""}},
    {{"Alicuota", "Bono", "Vacacional"}},
    {{"Alicuota", "Utilidades", ""}},
    {{"Salario", "Base", "p/Prest."}},
    {{"Salario", "Base", "Promedio"}},
    {{"", "Días", ""}},
    {{"", "Prestaciones", ""}},
    {{"", "Anticipo", ""}},
    {{"Prestaciones", "Acumuladas", ""}},
    {{"Tasa de", "Interes", "Del Mes"}},
    {{"Intereses", "s/Pres.", "Mens."}},
    {{"Intereses", "Neto", "+ Prestaciones"}},
    {{"", "", ""}},
    {{"", "Intereses", "Acumulados"}},
    {{"Intereses", "Pagados", ""}},
};

void crecer(Hoja& h, int filas)
{
    if (h.filas() < filas)
        h.poner_filas(filas);
}

void escribir_numeros(Hoja& h, int fila, const FilaPrestacion& f)
{
    for (int c = 2; c <= columnas_cuadro_prestaciones; ++c) {
        if (const auto v = f.numero(c))
            h.celda(c, fila).numero(*v);
    }
}

QString texto_encabezado(const TrabajadorCuadro& t, const QDate& hoy)
{
    const QString blancos(20, QLatin1Char(' '));
    QString s = QString::number(t.id) + QLatin1Char(' ') + t.nombre + blancos + QStringLiteral("Fecha Ingreso : ") +
                fecha_visible(t.ingreso) + blancos + texto_antiguedad(t.ingreso, fin_servicio(hoy, t.egreso)) + blancos;
    if (t.egreso.isValid())
        s += QStringLiteral("Fecha Egreso: ") + fecha_visible(t.egreso);
    return s;
}

// The worker's heading block from `fila` (heading, lines A to C, the
// opening row); answers the opening row.
int encabezado_trabajador(Hoja& h, int fila, const BloqueTrabajador& b, const QDate& hoy)
{
    const QColor luz = color_luz_3d();
    crecer(h, fila + 4);
    h.celda(1, fila).texto(texto_encabezado(b.t, hoy));
    h.bloque(1, fila, columnas_cuadro_prestaciones - 1, fila).unir();
    h.fila(fila).negrita();
    for (int linea = 0; linea < 3; ++linea) {
        const int r = fila + 1 + linea;
        for (int c = 1; c <= columnas_cuadro_prestaciones; ++c)
            h.celda(c, r).texto(QString::fromUtf8(titulos[c - 1].lineas[linea]));
        h.fila(r).negrita().alinear(AlineacionH::Centro).fondo(luz);
    }
    for (int c = 1; c <= columnas_cuadro_prestaciones; ++c) {
        if (c != col_id_prestacion)
            h.bloque(c, fila + 1, c, fila + 3).contorno(Qt::white);
    }
    const int acumulados = fila + 4;
    h.celda(6, acumulados).texto(QStringLiteral("Acumulados"));
    h.bloque(6, acumulados, 7, acumulados).unir().alinear(AlineacionH::Centro);
    h.fila(acumulados).negrita().fondo(luz);
    escribir_numeros(h, acumulados, b.filas.front());
    h.bloque(5, acumulados, 6, acumulados).contorno(Qt::white);
    for (int c : {7, 8, 9, 10, 11, 12, 13, 14, 17, 18})
        h.celda(c, acumulados).contorno(Qt::white);
    return acumulados;
}

// The worker's whole block from `fila`; answers the row of the next block.
int escribir_bloque(Hoja& h, int fila, const BloqueTrabajador& b, const QDate& hoy)
{
    const int acumulados = encabezado_trabajador(h, fila, b, hoy);
    int r = acumulados;
    for (std::size_t i = 1; i < b.filas.size(); ++i) {
        const FilaPrestacion& f = b.filas[i];
        crecer(h, ++r);
        h.celda(col_periodo_prestacion, r).texto(f.mes.toString(QStringLiteral("MM/yyyy")));
        escribir_numeros(h, r, f);
    }
    if (r > acumulados) {
        for (int c = 1; c <= col_id_prestacion; ++c)
            h.bloque(c, acumulados + 1, c, r).contorno(color_luz_3d());
    }
    // No salary of a month whose payroll is not converted: the spans
    // missing run over its empty salary cells (2 to 8), no border between.
    for (std::size_t i = 1; i < b.filas.size(); ++i) {
        const FilaPrestacion& f = b.filas[i];
        if (f.sin_convertir.isEmpty())
            continue;
        const int fila_mes = acumulados + static_cast<int>(i);
        h.bloque(2, fila_mes, 8, fila_mes).borde(LadoIzquierdo | LadoDerecho, color_luz_3d(), Qt::NoPen);
        h.celda(2, fila_mes).borde(LadoIzquierdo, color_luz_3d());
        h.celda(8, fila_mes).borde(LadoDerecho, color_luz_3d());
        h.celda(2, fila_mes).tipo(TipoCelda::Texto).texto(f.sin_convertir).alinear(AlineacionH::Izquierda);
    }
    // A run that paid him past his egress, counted to it only.
    for (const auto& [i, corridas] : b.tras_egreso)
        h.celda(2, acumulados + static_cast<int>(i)).nota(corridas.join(QLatin1Char('\n')));
    // The totals row.
    crecer(h, ++r);
    h.celda(1, r).texto(QStringLiteral("Totales :"));
    h.celda(2, r).numero(b.total_devengado);
    h.celda(3, r).numero(b.total_bonos);
    h.celda(9, r).numero(b.a.acum_dias);
    h.celda(10, r).numero(b.a.total_prestaciones_periodo + b.acum_prestaciones);
    h.celda(11, r).numero(b.a.acum_anticipos);
    h.celda(12, r).numero(b.a.acum_neto);
    h.celda(14, r).numero(b.a.acum_int_mensual);
    h.celda(15, r).numero(b.filas.back().numero(15).value_or(Decimal()));
    h.celda(18, r).numero(b.a.acum_int_pagados);
    h.fila(r).negrita();
    crecer(h, r + 3);
    return r + 3;
}

QString texto_mes(int mes, int anio)
{
    return QStringLiteral("%1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(anio);
}

// ---- Months of unknown salary ----

const QString historial_sueldos =
    QStringLiteral("el historial de sueldos del trabajador (ventana Trabajador, enlace «Sueldo:»)");

// What the run says of them, by where it took the salary from.
QString aviso_sin_sueldo(const std::vector<SueldoDesconocido>& trabajadores, bool del_historial)
{
    const QString donde =
        del_historial
            ? QStringLiteral("Registre el sueldo en ") + historial_sueldos +
                  QStringLiteral(", con la fecha desde la que rige, y vea el cuadro de nuevo.")
            : QStringLiteral("No hay nómina procesada de esos meses: procésela, o registre el sueldo en ") +
                  historial_sueldos + QStringLiteral(" y marque «Sueldo Fijo»; luego vea el cuadro de nuevo.");
    return texto_sin_sueldo(QStringLiteral("No se conoce el sueldo de estos meses: el cuadro no lo muestra (o lo "
                                           "muestra en 0,00), no valora sus días y no se puede guardar."),
                            trabajadores, donde);
}

}  // namespace

Resultado<std::pair<int, int>> saldo_inicial_prestaciones(Conexion& c, int id_trabajador)
{
    QString sql = QStringLiteral("select ti_anio,ti_periodo from trab_intereses where ti_esi=?");
    QVariantList valores{c.dialecto().valor_verdadero};
    if (id_trabajador > 0) {
        sql += QStringLiteral(" and ti_id_trabajador=?");
        valores << id_trabajador;
    }
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    if (!q.siguiente())
        return std::pair<int, int>{0, 0};
    return std::pair<int, int>{static_cast<int>(q.entero(1)), static_cast<int>(q.entero(0))};
}

QString aviso_sin_anios_tasa()
{
    return QStringLiteral(
        "Registre los años en Tasa de Interés (Configuración → Tasa de Interés, botón \"+\"): sin ellos no hay "
        "periodo inicial ni periodo final que elegir");
}

QString aviso_sin_cuadro()
{
    return QStringLiteral(
        "No hay un cuadro completo que guardar: véalo con «Ver» y guárdelo cuando se muestre "
        "entero.");
}

Resultado<QList<int>> anios_tasa_interes(Conexion& c)
{
    Consulta q(c, QStringLiteral("select distinct tasa_periodo from trab_tasa_interes order by tasa_periodo desc"));
    if (!q.ejecutar())
        return q.fallo();
    QList<int> anios;
    while (q.siguiente())
        anios << static_cast<int>(q.entero(0));
    return anios;
}

QDate inicio_prestaciones(const QDate& ingreso, int meses)
{
    if (!ingreso.isValid())
        return {};
    if (ingreso > QDate(2012, 5, 1))
        return sumar_meses(ingreso, meses);
    if (ingreso.year() == 2012 && (ingreso.month() == 1 || ingreso.month() == 3))
        return sumar_meses(ingreso, 6);
    return QDate(2012, 7, ingreso.day());
}

QList<int> meses_abono_prestaciones(bool nuevo_reglamento, int mes_abono_empresa, const QDate& inicio)
{
    QList<int> meses;
    if (!nuevo_reglamento) {
        for (int m = 1; m <= 12; ++m)
            meses << m;
        return meses;
    }
    const int base = mes_abono_empresa > 0 ? mes_abono_empresa : inicio.isValid() ? inicio.month() : 1;
    for (int i = 0; i < 4; ++i)
        meses << (base - 1 + 3 * i) % 12 + 1;
    return meses;
}

QList<QDate> meses_del_cuadro(const QDate& primera, const QDate& ultima, const QDate& ingreso, const QDate& egreso,
                              bool en_servicio)
{
    QList<QDate> r;
    if (!ingreso.isValid() || !primera.isValid() || !ultima.isValid())
        return r;
    const QDate desde = en_servicio ? std::max(primera, primer_dia_mes(ingreso)) : primera;
    const QDate hasta = egreso.isValid() ? std::min(ultima, ultimo_dia_mes(egreso)) : ultima;
    for (QDate m = primer_dia_mes(desde); m <= hasta; m = m.addMonths(1))
        r << m;
    return r;
}

void anchos_columnas_prestaciones(Hoja& h)
{
    for (int c = 1; c < h.columnas(); ++c)
        h.poner_ancho_columna(c, ancho_digitos(h, 8));
    const std::pair<int, double> anchos[] = {{1, 7}, {9, 6}, {10, 10}, {12, 10}, {15, 10}, {13, 7}};
    for (const auto& [c, ancho] : anchos)
        h.poner_ancho_columna(c, ancho_digitos(h, ancho));
    h.poner_ancho_columna(col_id_prestacion, 0);
}

void preparar_cuadro_prestaciones(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const QColor& fondo_ventana)
{
    preparar_hoja(h, filas_encabezado_prestaciones, columnas_cuadro_prestaciones);
    anchos_columnas_prestaciones(h);
    encabezado_empresa(c, empresa, h, QStringLiteral("Cuadro de Prestaciones"), columnas_cuadro_prestaciones,
                       fondo_ventana, false);
    h.congelar(filas_encabezado_prestaciones, 0);
    valores_impresion().fila_actual = filas_encabezado_prestaciones + 1;
}

namespace {

// The run, laid out on `h` when there is one (with the company heading of
// `empresa`), or worked out alone: what the save builds again.
Resultado<CuadroPrestaciones> construir_cuadro(Conexion& c, const EntradaCuadroPrestaciones& e, Hoja* h,
                                               const DatosEmpresa* empresa, const QColor& fondo_ventana)
{
    // 1. The opening-balance guard of the listed workers.
    const QDate desde(e.anio_desde, e.mes_desde, 1);
    const QDate hasta(e.anio_hasta, e.mes_hasta, 1);
    if (!desde.isValid() || !hasta.isValid())
        return Fallo::regla(QStringLiteral("Seleccione el periodo inicial y el periodo final"));
    const Filtro f = filtro_trabajadores(e);
    if (const auto guarda = exigir_inicio_tras_saldo_inicial(c, ids_de(f), f.valores, desde); !guarda)
        return guarda.error();
    // 2. The range by the process's calendar.
    CuadroPrestaciones r;
    r.desde_texto = texto_mes(e.mes_desde, e.anio_desde);
    r.hasta_texto = texto_mes(e.mes_hasta, e.anio_hasta);
    r.entrada = e;
    const auto primera = fecha_periodo(c, desde, e.id_proceso, true);
    if (!primera)
        return primera.error();
    const auto ultima = fecha_periodo(c, hasta, e.id_proceso, false);
    if (!ultima)
        return ultima.error();
    // 3. The sheet.
    int fila = filas_encabezado_prestaciones + 1;
    if (h) {
        preparar_hoja(*h, filas_encabezado_prestaciones, columnas_cuadro_prestaciones);
        anchos_columnas_prestaciones(*h);
        encabezado_empresa(
            c, *empresa, *h,
            QStringLiteral("Cuadro de Prestaciones desde ") + r.desde_texto + QStringLiteral(" Al ") + r.hasta_texto,
            columnas_cuadro_prestaciones, fondo_ventana, false);
        h->congelar(filas_encabezado_prestaciones, 0);
        valores_impresion().fila_actual = fila;
    }
    // 4. The workers and what the run reads of them.
    const auto trabajadores = leer_trabajadores(c, f);
    if (!trabajadores)
        return trabajadores.error();
    Lecturas l;
    if (const auto leido = leer_todo(c, e, f, *primera, *ultima, l); !leido)
        return leido.error();
    // The figures of the rate table the rows and the comparison turn into
    // money: every month laid out for a worker, the interest rate of those
    // he serves in when a method counts interest, and the comparison's.
    const auto dias_utilidad = dias_utilidad_empresa(c);
    if (!dias_utilidad)
        return dias_utilidad.error();
    RevisionTasas revision(*dias_utilidad);
    const ServiciosCuadro& s = l.servicios;
    const bool con_alicuota = e.gobierno == 0 || e.gobierno == -1;
    for (const TrabajadorCuadro& t : *trabajadores) {
        for (const QDate& m : meses_del_cuadro(*primera, *ultima, t.ingreso, t.egreso, false)) {
            for (ValorTasa v : {ValorTasa::Utilidad, ValorTasa::Interes, ValorTasa::Vacacion})
                revision.mes(s.tasas[static_cast<int>(v)], v, m);
            if (con_alicuota)
                revision.factor_utilidad(
                    m, s.tasas_utilidad(m, ValorTasa::Utilidad, t.tipo) + s.interes_convenio(t.id, m));
        }
        if (e.metodo_interes != MetodoInteres::SinSeleccion) {
            for (const QDate& m : meses_del_cuadro(*primera, *ultima, t.ingreso, t.egreso, true))
                revision.interes(s.tasas[static_cast<int>(ValorTasa::Interes)], m);
        }
    }
    if (const QDate lc = mes_literal_c(e); lc.isValid() && !trabajadores->empty()) {
        revision.mes(s.tasas[static_cast<int>(ValorTasa::Utilidad)], ValorTasa::Utilidad, lc);
        revision.factor_utilidad(lc,
                                 s.tasa_mes(lc, ValorTasa::Utilidad) + s.interes_convenio(trabajadores->back().id, lc));
    }
    if (!revision.vacia())
        return revision.fallo(QStringLiteral("el cuadro de prestaciones"));
    const QString nota_utilidad = nota_alicuota_utilidad(*dias_utilidad);
    // 5. Each worker, laid out as he is done.
    const TrabajadorCuadro* ultimo = nullptr;
    std::vector<std::pair<QString, QStringList>> corridas_egreso;
    for (const TrabajadorCuadro& t : *trabajadores) {
        ultimo = &t;
        BloqueTrabajador b;
        b.t = t;
        abrir_trabajador(e, l, b);
        r.aperturas.push_back(apertura_libro(l.libros, t.id, desde));
        const auto meses = meses_trabajador(e, l, *primera, *ultima, b);
        if (!meses)
            return meses.error();
        if (h) {
            const int inicio = fila;
            fila = escribir_bloque(*h, fila, b, e.hoy);
            // The aliquot's heading (line B) says why it may be 0,00.
            if (!nota_utilidad.isEmpty())
                h->celda(6, inicio + 2).nota(nota_utilidad);
            valores_impresion().fila_actual = fila;
        }
        r.huellas[t.id] = huella_cuadro(e, l, t, desde, b.filas);
        r.filas.insert(r.filas.end(), b.filas.begin() + 1, b.filas.end());
        ++r.trabajadores;
        if (!b.sin_sueldo.isEmpty())
            r.sin_sueldo.push_back({t.id, t.nombre, t.variable != 0, b.sin_sueldo, b.sin_convertir});
        if (!b.tras_egreso.empty()) {
            QStringList todas;
            for (const auto& [i, corridas] : b.tras_egreso)
                todas << corridas;
            corridas_egreso.emplace_back(QStringLiteral("%1 %2").arg(t.id).arg(t.nombre.trimmed()), todas);
        }
    }
    if (!r.sin_sueldo.empty())
        r.aviso_sin_sueldo = aviso_sin_sueldo(r.sin_sueldo, e.sueldo_fijo || e.sdo_fijo_empresa);
    r.aviso_tras_egreso = aviso_corridas_tras_egreso(corridas_egreso);
    if (!h)
        return r;
    // 6. The years-of-service comparison of the last worker.
    if (e.fecha_liquidacion.isValid() && ultimo) {
        if (const auto comparado = comparativo_literal_c(c, *h, ultimo->ingreso, ultimo->id, e.fecha_liquidacion,
                                                         e.bono_primer_anio, e.literal_c_sueldo);
            !comparado)
            return comparado.error();
    }
    bloquear_hoja(*h);
    return r;
}

// Refused while a month of unknown salary remains, naming each.
Resultado<void> exigir_sueldo_conocido(const CuadroPrestaciones& cuadro)
{
    if (cuadro.sin_sueldo.empty())
        return {};
    return rechazo_sin_sueldo(cuadro.sin_sueldo, QStringLiteral("Registre el sueldo en ") + historial_sueldos +
                                                     QStringLiteral(" o procese la nómina de esos meses, y vea el "
                                                                    "cuadro de nuevo."));
}

// The ledger months of the table; with its choices, how to build it again.
LibroCalculado libro_cuadro(const CuadroPrestaciones& cuadro)
{
    LibroCalculado libro;
    libro.aperturas = cuadro.aperturas;
    libro.huellas = cuadro.huellas;
    for (const FilaPrestacion& f : cuadro.filas)
        libro.meses.push_back(
            {f.id_trabajador, f.mes, f.dias, f.prestaciones, f.anticipo, f.intereses, f.intereses_neto, Decimal()});
    if (cuadro.entrada) {
        libro.reconstruir = [e = *cuadro.entrada](Conexion& c) -> Resultado<LibroCalculado> {
            auto ahora = construir_cuadro(c, e, nullptr, nullptr, QColor());
            if (!ahora)
                return rechazo_reconstruccion(ahora.error());
            if (const auto conocido = exigir_sueldo_conocido(*ahora); !conocido)
                return conocido.error();
            ahora->entrada.reset();
            return libro_cuadro(*ahora);
        };
    }
    return libro;
}

}  // namespace

Resultado<CuadroPrestaciones> verReporte(Conexion& c, const DatosEmpresa& empresa, const EntradaCuadroPrestaciones& e,
                                         Hoja& h, const QColor& fondo_ventana)
{
    return construir_cuadro(c, e, &h, &empresa, fondo_ventana);
}

Resultado<int> guardar_cuadro_prestaciones(Conexion& c, const CuadroPrestaciones& cuadro)
{
    if (const auto conocido = exigir_sueldo_conocido(cuadro); !conocido)
        return conocido.error();
    return guardar_intereses(c, libro_cuadro(cuadro));
}
