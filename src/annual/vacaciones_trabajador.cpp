/*
 * Reads, proposes, calculates, stores and deletes the vacation periods of a worker. A proposal
 * combines the company's figures with the number of periods already recorded; the typed days, once
 * read by dias_escritos, go to calcular_fechas_vacaciones, which loads the holidays and leaves the
 * counting to fechas_vacaciones. That last function touches no database, so the same inputs can be
 * reused with another holiday set. Rule refusals and database failures are returned as results,
 * except in proponer_vacaciones, which logs them and carries on.
 */
#include "annual/vacaciones_trabajador.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/montos.h"
#include "common/formato.h"
#include "common/registro.h"
#include "engine/calendario.h"
#include "engine/lectura.h"

namespace {

// Rest-day names of the end date (the first matches no weekday) and of the
// return date.
const QString sabados = QStringLiteral("Sábados");
const QString sabado = QStringLiteral("Sábado");
const QString domingo = QStringLiteral("Domingo");

// Records a failure that is not passed to the caller, naming the step that was left out.
void anotar_omision(const char* paso, const Fallo& f)
{
    qCWarning(registro_datos).noquote() << "vacaciones:" << paso << f.mensaje();
}

// The company's four figures, each nullopt when empty.
Resultado<void> leer_cifras_empresa(Conexion& c, PropuestaVacaciones& p)
{
    // The column order here fixes the meaning of the indexes 0 to 3 used below. With no company
    // row the function succeeds and leaves p as it was.
    Consulta q(c, QStringLiteral("select emp_dias_vac_ley,emp_bono_vac_ley,emp_cont_1,emp_cont_2 from empresa"));
    if (!q.ejecutar())
        return q.fallo();
    if (!q.siguiente())
        return {};
    // The figures are collected apart and copied only after all four were read, so an error in the
    // third does not leave the proposal half filled. A null column stays nullopt, which keeps it
    // distinct from a stored 0.
    std::optional<Decimal> leidas[4];
    for (int i = 0; i < 4; ++i) {
        if (q.es_nulo(i))
            continue;
        const auto v = leer_decimal(q, i);
        if (!v)
            return v.error();
        leidas[i] = *v;
    }
    p.dias_ley = leidas[0];
    p.bono_ley = leidas[1];
    p.contrato_1 = leidas[2];
    p.contrato_2 = leidas[3];
    return {};
}

}  // namespace

Resultado<std::vector<PeriodoVacaciones>> periodos_vacaciones(Conexion& c, int id_trabajador)
{
    Consulta q(c, QStringLiteral("select tv_fecha_inicio,tv_fecha_fin,tv_fecha_regreso,tv_periodo,"
                                 "tv_confirmado from trab_vacaciones where tv_id_trabajador=? "
                                 "order by tv_fecha_inicio"));
    if (!q.ejecutar({id_trabajador}))
        return q.fallo();
    std::vector<PeriodoVacaciones> r;
    while (q.siguiente()) {
        PeriodoVacaciones p;
        p.inicio = q.fecha(0);
        p.fin = q.fecha(1);
        p.regreso = q.fecha(2);
        p.periodo = q.texto(3);
        // Any non-zero value counts as confirmed, so the test does not depend on how the database
        // represents true.
        p.confirmado = q.valor(4).toInt() != 0;
        r.push_back(std::move(p));
    }
    return r;
}

// Returns a usable proposal even when a query fails: the figures concerned keep their defaults and
// the reason goes to the log. The company figures are read only for a new period.
PropuestaVacaciones proponer_vacaciones(Conexion& c, int id_trabajador, bool nueva)
{
    PropuestaVacaciones p;
    if (nueva) {
        if (const auto leidas = leer_cifras_empresa(c, p); !leidas)
            anotar_omision("cifras de la empresa", leidas.error());
    }
    // Counts the worker's periods, confirmed or not, and proposes that number as additional days:
    // 4 stored periods give 4.
    Consulta q(c, QStringLiteral("select count(*) from trab_vacaciones where tv_id_trabajador=?"));
    if (!q.ejecutar({id_trabajador}))
        anotar_omision("periodos registrados", q.fallo());
    else if (q.siguiente())
        p.adicionales = q.valor(0).toInt();
    return p;
}

// A figure of a box that takes no negatives: the "-" typed stays in the
// box, and is refused here naming it.
static Resultado<Decimal> sin_negativo(const QString& campo, const QString& texto)
{
    const auto n = numero_de_campo(campo, texto, Decimal());
    if (!n)
        return n;
    // An empty reason means the number is acceptable; otherwise the reason becomes the refusal
    // shown to the user.
    if (const QString motivo = motivo_negativo(campo, *n, texto); !motivo.isEmpty())
        return Fallo::regla(motivo);
    return n;
}

Resultado<Decimal> dias_escritos(const QString& campo, const QString& texto)
{
    return sin_negativo(campo, texto);
}

FechasVacaciones fechas_vacaciones(const QDate& inicio, const DiasVacaciones& dias, int tipo_semana,
                                   const Feriados& feriados)
{
    // The steps build on each other: the return date is derived from the end date, and the three
    // counts run from the start to the return date, not just to the end date. The value left in
    // ya_contados is not used afterwards.
    FechasVacaciones r;
    int ya_contados = 0;
    r.fin = fecha_fin_habiles(inicio, dias.adicionales, dias.ley, dias.contrato, tipo_semana, ya_contados, sabados,
                              domingo, feriados);
    r.regreso = fecha_reintegro(r.fin, tipo_semana, 0, sabado, domingo, feriados);
    r.sabados = contar_sabados(inicio, r.regreso, tipo_semana);
    r.domingos = contar_domingos(inicio, r.regreso);
    r.feriados = contar_feriados(inicio, r.regreso, tipo_semana, false, false, feriados);
    return r;
}

Resultado<FechasVacaciones> calcular_fechas_vacaciones(Conexion& c, const QDate& inicio, const DiasVacaciones& dias,
                                                       int tipo_semana)
{
    if (!inicio.isValid())
        return Fallo::regla(QStringLiteral("Debe especificar la fecha de inicio"));
    // The holidays are loaded with the start date as reference, which is why an invalid start is
    // refused first.
    const auto feriados = Feriados::leer(c, inicio);
    if (!feriados)
        return feriados.error();
    return fechas_vacaciones(inicio, dias, tipo_semana, *feriados);
}

// Joins the years of the two dates: 20/12/2024 to 10/01/2025 gives "2024-2025", and a period
// within 2024 gives "2024-2024".
QString periodo_disfrute(const QDate& inicio, const QDate& fin)
{
    return QString::number(inicio.year()) + QLatin1Char('-') + QString::number(fin.year());
}

Resultado<Decimal> sueldo_escrito(const QString& texto)
{
    return sin_negativo(QStringLiteral("Sueldo"), texto);
}

Resultado<void> registrar_vacaciones(Conexion& c, const NuevasVacaciones& v)
{
    if (!v.inicio.isValid() || !v.fin.isValid() || !v.regreso.isValid())
        return Fallo::regla(QStringLiteral("Debe especificar las fechas de las vacaciones"));
    // The salary is checked against its column before the insert, so a refused amount stores
    // nothing.
    if (auto m = verificar_monto(c, QStringLiteral("trab_vacaciones"), QStringLiteral("tv_sueldo"),
                                 QStringLiteral("Sueldo"), v.sueldo);
        !m)
        return m;
    Consulta q(c, QStringLiteral("insert into trab_vacaciones (tv_id_trabajador,tv_fecha_inicio,tv_fecha_fin,"
                                 "tv_fecha_regreso,tv_periodo,tv_fecha_regreso_col,tv_sueldo,tv_confirmado) "
                                 "values (?,?,?,?,?,?,?,?)"));
    // The values must stay in the order of the column list. The return date is bound twice, for
    // tv_fecha_regreso and tv_fecha_regreso_col, and the confirmed flag takes the dialect's own
    // value for true.
    if (!q.ejecutar({v.id_trabajador, v.inicio, v.fin, v.regreso, periodo_disfrute(v.inicio, v.fin), v.regreso,
                     v.sueldo, c.dialecto().valor_verdadero}))
        return q.fallo();
    return {};
}

Resultado<void> eliminar_vacaciones(Conexion& c, int id_trabajador, const QDate& inicio)
{
    // This is also where a deletion asked for on the "(Nueva)" row ends, since that row carries no
    // date.
    if (!inicio.isValid())
        return Fallo::regla(QStringLiteral("Seleccione las vacaciones que desea eliminar"));
    // The whole first day, whatever time of day a row was stored with.
    Consulta q(c, QStringLiteral("delete from trab_vacaciones where tv_id_trabajador=? "
                                 "and tv_fecha_inicio>=? and tv_fecha_inicio<?"));
    // The upper bound is exclusive: for 05/03/2024 it removes rows from 05/03 at 00:00 up to, but
    // not including, 06/03. Every period of the worker that starts on that day goes, not just one.
    if (!q.ejecutar({id_trabajador, inicio, inicio.addDays(1)}))
        return q.fallo();
    return {};
}
