#include "masters/tasa_interes.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/auditoria.h"
#include "common/formato.h"
#include "common/registro.h"

#include <utility>

bool figura_tasa_valida(const Decimal& v)
{
    return v.valido() && v.absoluto() <= 99999999.99_d;
}

std::vector<int> periodos_tasa()
{
    std::vector<int> r;
    Consulta q(conexion(), QStringLiteral("select distinct tasa_periodo from trab_tasa_interes order by tasa_periodo"));
    if (!q.ejecutar()) {
        qCWarning(registro_datos).noquote() << "años de la tasa de interés:" << ultimo_error();
        return r;
    }
    while (q.siguiente())
        r.push_back(static_cast<int>(q.entero(0)));
    return r;
}

std::optional<std::vector<TasaMes>> tasas_del_periodo(int anio)
{
    Consulta q(conexion(), QStringLiteral("select tasa_mes, tasa_porc, tasa_utilidad, tasa_vacacion "
                                          "from trab_tasa_interes where tasa_periodo=? order by tasa_mes"));
    if (!q.ejecutar({anio})) {
        qCWarning(registro_datos).noquote() << "tasa de interés de" << anio << ":" << ultimo_error();
        return std::nullopt;
    }
    std::vector<TasaMes> r;
    while (q.siguiente()) {
        TasaMes m;
        m.mes = static_cast<int>(q.entero(0));
        const auto porcentaje = q.decimal(1, 5);
        const auto utilidad = q.decimal(2, 5);
        const auto vacacion = q.decimal(3, 5);
        if (!porcentaje || !utilidad || !vacacion) {
            qCWarning(registro_datos).noquote() << "tasa de interés de" << anio << ":" << ultimo_error();
            return std::nullopt;
        }
        m.porcentaje = *porcentaje;
        m.utilidad = *utilidad;
        m.vacacion = *vacacion;
        r.push_back(m);
    }
    return r;
}

ResultadoTasas guardar_tasas(int anio, const std::vector<TasaMes>& meses)
{
    ResultadoTasas res;
    for (const TasaMes& m : meses) {
        if (!figura_tasa_valida(m.porcentaje) || !figura_tasa_valida(m.utilidad) || !figura_tasa_valida(m.vacacion)) {
            res.error = QStringLiteral("Las cifras del mes %1 están fuera del rango permitido").arg(m.mes);
            return res;
        }
    }
    Conexion& c = conexion();
    Transaccion t(c);
    if (!t.iniciada()) {
        res.error = ultimo_error();
        return res;
    }
    for (const TasaMes& m : meses) {
        if (!ejecutar_sql(c,
                          QStringLiteral("update trab_tasa_interes set tasa_porc=?, tasa_utilidad=?, tasa_vacacion=? "
                                         "where tasa_periodo=? and tasa_mes=?"),
                          {m.porcentaje.redondeado(5), m.utilidad.redondeado(5), m.vacacion.redondeado(5), anio, m.mes})) {
            res.error = ultimo_error();
            return res;
        }
    }
    if (!t.confirmar()) {
        res.error = ultimo_error();
        return res;
    }
    res.hecho = true;
    registrar_auditoria(QStringLiteral("Actualizó al formulario tasa de interes "), QString());
    return res;
}

std::vector<int> anios_periodos(int anio_actual)
{
    std::vector<int> r;
    for (int a = anio_actual; a >= 1997; --a)
        r.push_back(a);
    return r;
}

ResultadoPeriodos crear_periodos(const std::vector<int>& anios, const QString& utilidad, const QString& vacacion)
{
    ResultadoPeriodos res;
    const QString prefijo = QStringLiteral("Ha sucedido el siguiente error ");
    Decimal figura_utilidad;
    if (!utilidad.isEmpty()) {
        QString motivo;
        const auto u = numero_escrito(utilidad, &motivo);
        if (!u) {
            res.error = prefijo + motivo;
            return res;
        }
        figura_utilidad = u->redondeado(5);
    }
    const Decimal figura_vacacion = numero_escrito(vacacion).value_or(Decimal()).redondeado(5);
    if (!figura_tasa_valida(figura_utilidad) || !figura_tasa_valida(figura_vacacion)) {
        res.error = prefijo + QStringLiteral("Las cifras están fuera del rango permitido");
        return res;
    }

    Conexion& c = conexion();
    Transaccion t(c);
    if (!t.iniciada()) {
        res.error = prefijo + ultimo_error();
        return res;
    }
    std::vector<int> creados;
    for (const int anio : anios) {
        Consulta hay(c, c.dialecto().primera_fila(QStringLiteral("tasa_mes from trab_tasa_interes where tasa_periodo=?")));
        if (!hay.ejecutar({anio})) {
            res.error = prefijo + ultimo_error();
            return res;
        }
        if (hay.siguiente())
            continue;
        for (int mes = 1; mes <= 12; ++mes) {
            if (!ejecutar_sql(c,
                              QStringLiteral("insert into trab_tasa_interes (tasa_periodo, tasa_mes, tasa_porc, "
                                             "tasa_utilidad, tasa_vacacion) values (?,?,?,?,?)"),
                              {anio, mes, Decimal(), figura_utilidad, figura_vacacion})) {
                res.error = prefijo + ultimo_error();
                return res;
            }
        }
        creados.push_back(anio);
    }
    if (!t.confirmar()) {
        res.error = prefijo + ultimo_error();
        return res;
    }
    res.hecho = true;
    res.creados = std::move(creados);
    registrar_auditoria(QStringLiteral("Creó períodos para el calculo de intereses"), QString());
    return res;
}
