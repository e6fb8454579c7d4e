/*
 * Works out the figures of a worker's AR-I estimate from the worker, payroll and company tables
 * and writes them into the form. construir_ari drives it: it turns the typed boxes into numbers,
 * writes the general cells, settles the company's percentages and then gathers the personal
 * figures through the functions above it. The order of its steps decides what a refusal leaves
 * behind, since cells already written stay. The dependants' count and the vacation days are worked
 * out here too, but the build takes both from the boxes instead of calling for them.
 */
#include "statutory/ari.h"

#include <algorithm>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/montos.h"
#include "common/empresa.h"
#include "common/fechas.h"
#include "common/formato.h"
#include "engine/bases_salario.h"
#include "engine/lectura.h"
#include "hoja/hoja.h"
#include "statutory/formulario_ari.h"

namespace {

constexpr int tope_dias_adicionales = 15;

// The box's number, or the refusal naming it.
Resultado<Decimal> numero_caja(const QString& texto, const char* caja)
{
    if (const auto n = numero_escrito(texto))
        return *n;
    // The box names carry accents ("Gastos por educación %") in plain char text, hence fromUtf8.
    return Fallo::regla(QStringLiteral("El valor de \"%1\" debe ser un número").arg(QString::fromUtf8(caja)));
}

// The company's two percentages: none below 0, each as its column holds
// it, named by its box.
Resultado<void> verificar_porcentajes_ari(Conexion& c, const Decimal& educacion, const Decimal& medicos)
{
    // Each amount travels with its column and its box name, so that either check below can name
    // the box it refuses.
    const std::vector<MontoColumna> porcentajes{
        {QStringLiteral("gto_edu"), QStringLiteral("Gastos por educación %"), educacion},
        {QStringLiteral("ser_med"), QStringLiteral("Servicios Médicos %"), medicos}};
    // Both signs are checked before either column's capacity: a negative second percentage is
    // reported ahead of a first one with too many decimals.
    for (const MontoColumna& p : porcentajes)
        if (const QString motivo = motivo_negativo(p.campo, p.monto); !motivo.isEmpty())
            return Fallo::regla(motivo);
    return verificar_montos(c, QStringLiteral("empresa"), porcentajes);
}

}  // namespace

// An empty optional means the query ran and found nobody. Callers must tell it from a failure:
// construir_ari ends without an error on the first and passes on the second.
Resultado<std::optional<TrabajadorAri>> buscar_trabajador_ari(Conexion& c, int id)
{
    Consulta q(c, QStringLiteral("select id_trabajador,nombre,apellido,venezolano,cedula,rif,sueldo,fecha_ing "
                                 "from trabajador where id_trabajador=?"));
    if (!q.ejecutar({id}))
        return q.fallo();
    if (!q.siguiente())
        return std::optional<TrabajadorAri>();
    TrabajadorAri t;
    t.id = static_cast<int>(q.entero(0));
    t.nombre = q.texto(1).trimmed();
    t.apellido = q.texto(2).trimmed();
    t.venezolano = q.texto(3);
    t.cedula = q.texto(4);
    t.rif = q.texto(5);
    const auto sueldo = leer_decimal(q, 6, decimales_monto);
    if (!sueldo)
        return sueldo.error();
    t.sueldo = *sueldo;
    // Without a recorded date fecha_ing stays invalid, which is what dias_vacaciones_ari tests
    // before it counts additional days.
    if (!q.es_nulo(7))
        t.fecha_ing = q.fecha(7);
    return std::optional<TrabajadorAri>(std::move(t));
}

Resultado<int> carga_familiar(Conexion& c, int id)
{
    Consulta q(c, QStringLiteral("select count(*) from autcliente where id_trab=?"));
    if (!q.ejecutar({id}))
        return q.fallo();
    return q.siguiente() ? static_cast<int>(q.entero(0)) : 0;
}

Resultado<int> dias_vacaciones_ari(Conexion& c, int anio, const QDate& fecha_ing)
{
    const auto ley = empresa_entero(c, QStringLiteral("emp_dias_vac_ley"));
    if (!ley)
        return ley.error();
    const auto bono = empresa_entero(c, QStringLiteral("emp_bono_vac_ley"));
    if (!bono)
        return bono.error();
    // Only the years are compared, not the day or month of hire. Hired in 2020, the year 2025
    // gives 2025 − 2020 + 1 = 6 additional days; hired in 2000 it would be 26 and stops at 15.
    const int adicionales = fecha_ing.isValid() ? std::min(anio - fecha_ing.year() + 1, tope_dias_adicionales) : 0;
    return static_cast<int>(*ley + *bono) + adicionales;
}

// A salary of 3000 with month 4 and 60 days gives 3000 × 8.5 = 25500 plus 60 × 3000 / 30 = 6000,
// together 31500. The days are multiplied before the division by 30, so that the thirtieth is not
// rounded first.
Decimal percibir(const Decimal& sueldo, int mes, const Decimal& dias)
{
    const Decimal meses = Decimal::de_sql(u"12.5").value() - Decimal(mes);
    return multiplicar(sueldo, meses, Decimal::escala) +
           dividir(multiplicar(dias, sueldo, Decimal::escala), Decimal(30), Decimal::escala);
}

Resultado<Decimal> sueldo_promedio_ari(Conexion& c, int id, int anio, const Decimal& sueldo, const QDate& hoy)
{
    QDate primero(anio, 1, 1);
    // The number of months comes from `hoy` and their year from `anio`: on a day in May the months
    // averaged are January to April of `anio`.
    int meses = hoy.month() - 1;
    // In January no month of the year has ended yet, so the window moves back: for 2025 it is
    // October, November and December 2024.
    if (hoy.month() == 1) {
        primero = QDate(anio - 1, 10, 1);
        meses = 3;
    }
    Decimal suma;
    int contados = 0;
    for (int i = 0; i < meses; ++i) {
        const QDate desde = sumar_meses(primero, i);
        const auto mes = sueldo_integral_mes(c, desde, ultimo_dia_mes(desde), id, 0, false);
        if (!mes)
            return mes.error();
        suma += *mes;
        // A month without salary stays out of the divisor: 3000, 0 and 3000 average 6000 / 2 =
        // 3000, not 2000.
        if (*mes > Decimal())
            ++contados;
    }
    // The count is tested as well as the sum because it is the divisor.
    if (suma > Decimal() && contados > 0)
        return dividir(suma, Decimal(contados), Decimal::escala);
    return sueldo;
}

Resultado<Decimal> pagado(Conexion& c, int id, int anio, int mes)
{
    Decimal suma;
    for (int m = 1; m <= mes; ++m) {
        const QDate fin = ultimo_dia_mes(QDate(anio, m, 1));
        // The month's last day is passed as both dates, whereas sueldo_promedio_ari passes the
        // first and the last.
        const auto monto = sueldo_integral_mes(c, fin, fin, id, 0, false);
        if (!monto)
            return monto.error();
        suma += *monto;
    }
    return suma;
}

Resultado<Decimal> retencion(Conexion& c, int id, int anio)
{
    Consulta q(c, QStringLiteral("select sum(a.monto) as total,c.cc_pasivo "
                                 "from trab_tipo_nomina as d inner join (trab_conceptos as c inner join "
                                 "(trab_nomina as a inner join trabajador as b on a.id_trabajador=b.id_trabajador) "
                                 "on c.id_concepto_nomina = a.id_concepto) on d.id_tipo_nomina = c.id_tipo_nomina "
                                 "where a.anio=? and a.id_trabajador=? and c.islr=? group by c.cc_pasivo"));
    if (!q.ejecutar({anio, id, c.dialecto().valor_verdadero}))
        return q.fallo();
    Decimal total;
    while (q.siguiente()) {
        const auto grupo = leer_decimal(q, 0);
        if (!grupo)
            return grupo.error();
        // The sign is dropped per account and not per line, so lines of one account offset each
        // other first: −100 and 20 under one account count 80, and −30 under another adds 30, 110
        // in all.
        total += grupo->absoluto();
    }
    return total;
}

Resultado<void> guardar_porcentajes_ari(Conexion& c, const Decimal& educacion, const Decimal& medicos)
{
    // construir_ari has checked the same values before its question; the check is repeated here so
    // that a direct caller gets the same refusal.
    if (auto v = verificar_porcentajes_ari(c, educacion, medicos); !v)
        return v;
    // The company table holds one row.
    Consulta q(c, QStringLiteral("update empresa set gto_edu=?,ser_med=?"));
    if (!q.ejecutar({educacion, medicos}))
        return q.fallo();
    return {};
}

Resultado<void> construir_ari(Conexion& c, Hoja& h, const OpcionesAri& o)
{
    GeneralesAri g;
    g.empresa = o.empresa;
    g.anio = o.anio;
    g.mes = o.mes;
    // The entries refer to the texts in `o` and point into `g`; both outlive the loop that uses
    // them.
    const struct {
        const QString& texto;
        const char* caja;
        Decimal* destino;
    } cajas[] = {{o.unidad, "U.T", &g.unidad_tributaria},
                 {o.art63, "ART.  63 DE LA LEY", &g.rebaja_personal},
                 {o.carga, "Carga Familiar", &g.carga},
                 {o.educacion, "Gastos por educación %", &g.pct_educacion},
                 {o.medicos, "Servicios Médicos %", &g.pct_medicos}};
    // All five boxes are read before the sheet is touched, so a box that is no number leaves the
    // form as it was.
    for (const auto& caja : cajas) {
        const auto n = numero_caja(caja.texto, caja.caja);
        if (!n)
            return n.error();
        *caja.destino = *n;
    }
    escribir_generales_ari(h, g);

    bool ok = false;
    const int id = o.codigo.trimmed().toInt(&ok);
    if (!ok)
        return Fallo::regla(QStringLiteral("Debe especificar un trabajador"));
    const auto educacion = empresa_numero(c, QStringLiteral("gto_edu"));
    const auto medicos = empresa_numero(c, QStringLiteral("ser_med"));
    if (!educacion || !medicos)
        return !educacion ? educacion.error() : medicos.error();
    const bool otros = *educacion != g.pct_educacion || *medicos != g.pct_medicos;
    // Percentages that cannot be stored are refused before the question.
    if (otros)
        if (auto v = verificar_porcentajes_ari(c, g.pct_educacion, g.pct_medicos); !v)
            return v;
    // Without a callback the answer counts as yes. A no skips the storing alone: the form already
    // shows the typed percentages.
    if (otros && (!o.guardar_porcentajes || o.guardar_porcentajes()))
        if (auto r = guardar_porcentajes_ari(c, g.pct_educacion, g.pct_medicos); !r)
            return r;
    // Emptied before the search, so that a code without a worker does not leave the previous
    // worker's figures on the form.
    limpiar_personales_ari(h);
    const auto t = buscar_trabajador_ari(c, id);
    if (!t)
        return t.error();
    if (!*t)
        return {};
    const int anio = o.anio.trimmed().toInt(&ok);
    // The year is checked only here, after the general cells have taken it as typed; from this
    // point it is needed as a number to build dates and queries.
    if (!ok || anio < 1 || anio > 9999)
        return Fallo::regla(QStringLiteral("Debe especificar un año válido"));
    Decimal dias;
    for (const auto& [texto, caja] : {std::pair{o.utilidades, "Utilidades"}, std::pair{o.vacaciones, "Vacaciones"}}) {
        const auto n = numero_caja(texto, caja);
        if (!n)
            return n.error();
        // percibir takes one count of days, so profit sharing of 60 and vacation of 30 enter it as
        // 90.
        dias += *n;
    }
    const TrabajadorAri& w = **t;
    Decimal base = w.sueldo;
    if (o.sueldo_promedio) {
        const auto promedio = sueldo_promedio_ari(c, w.id, anio, w.sueldo, o.hoy);
        if (!promedio)
            return promedio.error();
        base = *promedio;
    }
    PersonalesAri p;
    p.nombre = w.apellido + QLatin1Char(' ') + w.nombre;
    p.venezolano = w.venezolano;
    p.cedula = w.cedula;
    p.rif = w.rif;
    p.percibir = percibir(base, o.mes, dias);
    const auto retenido = retencion(c, w.id, anio);
    if (!retenido)
        return retenido.error();
    p.retencion = *retenido;
    const auto pagado_anio = pagado(c, w.id, anio, o.mes);
    if (!pagado_anio)
        return pagado_anio.error();
    p.pagado = *pagado_anio;
    // Written in one go after the last query: a read that fails leaves the personal cells empty,
    // not half filled.
    escribir_personales_ari(h, p);
    return {};
}
