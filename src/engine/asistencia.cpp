#include "engine/asistencia.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "engine/lectura.h"

namespace {

bool en(const QDate& d, const QDate& desde, const QDate& hasta)
{
    return d.isValid() && d >= desde && d <= hasta;
}

int dias_de(const QDate& desde, const QDate& hasta)
{
    return static_cast<int>(std::abs(desde.daysTo(hasta))) + 1;
}

QVariantList con_fechas(QVariantList valores, const QDate& desde, const QDate& hasta)
{
    valores << desde << hasta;
    return valores;
}

}  // namespace

template <typename T>
const std::vector<T>& AsistenciaTrabajadores::de(const std::map<int, std::vector<T>>& m, int id)
{
    static const std::vector<T> ninguno;
    const auto i = m.find(id);
    return i == m.end() ? ninguno : i->second;
}

bool AsistenciaTrabajadores::cargar(const QString& sql_ids, const QVariantList& valores_ids, const QDate& desde,
                                    const QDate& hasta)
{
    permisos_.clear();
    horas_extra_.clear();
    dias_.clear();
    const QVariantList valores = con_fechas(valores_ids, desde, hasta);
    {
        Consulta q(conexion(), QStringLiteral("select tp_trab,tp_desde,tp_hasta,tp_hora,tp_proceso,tp_tipo "
                                              "from trab_permisos where tp_trab in (") +
                                   sql_ids +
                                   QStringLiteral(") and (tp_proceso is null or (tp_proceso>=? and tp_proceso<=?)) "
                                                  "order by tp_trab,tp_desde"));
        if (!q.ejecutar(valores))
            return false;
        while (q.siguiente()) {
            poner(static_cast<int>(q.entero(0)),
                  Permiso{q.fecha(1), q.fecha(2), q.decimal(3, 2).value_or(Decimal()),
                          q.es_nulo(4) ? QDate() : q.fecha(4), static_cast<int>(q.entero(5))});
        }
    }
    {
        Consulta q(conexion(), QStringLiteral("select id_trabajador,fecha_nomina,turno,total_hora from trab_the "
                                              "where id_trabajador in (") +
                                   sql_ids + QStringLiteral(") and fecha_nomina>=? and fecha_nomina<=?"));
        if (!q.ejecutar(valores))
            return false;
        while (q.siguiente())
            poner(static_cast<int>(q.entero(0)),
                  HoraExtra{q.fecha(1), static_cast<int>(q.entero(2)), q.decimal(3).value_or(Decimal())});
    }
    {
        // The day is stored with a time of day: the span ends before the
        // day after its end.
        Consulta q(conexion(), QStringLiteral("select id_trabajador,fecha,th,ttv,domingo from trab_dias_trabajados "
                                              "where id_trabajador in (") +
                                   sql_ids + QStringLiteral(") and fecha>=? and fecha<?"));
        if (!q.ejecutar(con_fechas(valores_ids, desde, hasta.addDays(1))))
            return false;
        while (q.siguiente()) {
            DiaTrabajado d;
            d.fecha = q.fecha(1);
            d.horas = q.es_nulo(2) ? std::nullopt : q.decimal(2, 5);
            d.tipo_nulo = q.es_nulo(3);
            d.tipo = q.texto(3);
            d.domingo = q.entero(4) != 0;
            poner(static_cast<int>(q.entero(0)), d);
        }
    }
    const auto umbral = primer_decimal(QStringLiteral("select hora_extra_SD from trab_he"), {}, 0);
    if (!umbral)
        return false;
    umbral_ = *umbral;
    return true;
}

void AsistenciaTrabajadores::poner(int id_trabajador, const Permiso& p)
{
    permisos_[id_trabajador].push_back(p);
}

void AsistenciaTrabajadores::poner(int id_trabajador, const HoraExtra& h)
{
    horas_extra_[id_trabajador].push_back(h);
}

void AsistenciaTrabajadores::poner(int id_trabajador, const DiaTrabajado& d)
{
    dias_[id_trabajador].push_back(d);
}

Decimal AsistenciaTrabajadores::contar_permisos(int id_trabajador, const QDate& desde, const QDate& hasta, bool horas,
                                                TipoPermiso tipo) const
{
    Decimal total;
    for (const Permiso& p : de(permisos_, id_trabajador)) {
        if (p.tipo != static_cast<int>(tipo) || (p.horas > Decimal()) != horas)
            continue;
        const bool cuenta = p.proceso.isValid() ? en(p.proceso, desde, hasta)
                                                : p.desde >= desde && p.hasta <= hasta;
        if (cuenta)
            total = total + (horas ? p.horas : Decimal(dias_de(p.desde, p.hasta)));
    }
    return total;
}

int AsistenciaTrabajadores::dias_reposo_ley(int id_trabajador, const QDate& desde, const QDate& hasta) const
{
    int total = 0;
    for (const Permiso& p : de(permisos_, id_trabajador)) {
        if (p.tipo == static_cast<int>(TipoPermiso::Reposo) && en(p.proceso, desde, hasta))
            total += dias_de(p.desde, p.hasta);
    }
    return total;
}

int AsistenciaTrabajadores::dias_reposo_continuo(int id_trabajador, const QDate& desde, const QDate& hasta_dado,
                                                 bool treinta, bool asignados) const
{
    const QDate hasta = treinta && hasta_dado.day() == 31 ? hasta_dado.addDays(-1) : hasta_dado;
    int total = 0;
    for (const Permiso& p : de(permisos_, id_trabajador)) {
        if (p.tipo != static_cast<int>(TipoPermiso::Reposo))
            continue;
        if (asignados) {
            // Every day of the rest stands at the payroll's date.
            if (en(p.proceso, desde, hasta))
                total += dias_de(p.desde, p.hasta);
        } else if (!p.proceso.isValid() && p.hasta >= desde && p.desde <= hasta) {
            const QDate a = p.desde > desde ? p.desde : desde;
            const QDate b = p.hasta < hasta ? p.hasta : hasta;
            total += static_cast<int>(a.daysTo(b)) + 1;
        }
    }
    return total;
}

Decimal AsistenciaTrabajadores::horas_extra_turno(int id_trabajador, const QDate& desde, const QDate& hasta,
                                                  int turno) const
{
    Decimal total;
    for (const HoraExtra& h : de(horas_extra_, id_trabajador)) {
        if (h.turno == turno && en(h.nomina, desde, hasta))
            total = total + h.horas;
    }
    return total;
}

int AsistenciaTrabajadores::contar_tipo_dia(int id_trabajador, const QDate& desde, const QDate& hasta,
                                            const QString& tipo) const
{
    int n = 0;
    for (const DiaTrabajado& d : de(dias_, id_trabajador)) {
        if (!d.tipo_nulo && d.tipo == tipo && en(d.fecha, desde, hasta))
            ++n;
    }
    return n;
}

int AsistenciaTrabajadores::domingos_trabajados(int id_trabajador, const QDate& desde, const QDate& hasta) const
{
    int n = 0;
    for (const DiaTrabajado& d : de(dias_, id_trabajador)) {
        if (d.domingo && d.horas && *d.horas >= umbral_ && en(d.fecha, desde, hasta))
            ++n;
    }
    return n;
}
