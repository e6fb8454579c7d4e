#include "common/periodos.h"

#include <QVariantList>
#include <utility>
#include <vector>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/fechas.h"
#include "common/formato.h"
#include "common/listas.h"

namespace {
using Periodo = std::pair<QDate, QDate>;

// The dates are cut to the day (date()) on both kinds, so a period stored
// with and without a time of day is one period.
const QString columnas_calendario =
    QStringLiteral("date(fecha_desde) as fecha_desde, date(fecha_hasta) as fecha_hasta");
const QString columnas_nomina = QStringLiteral("date(fecha_inicio) as fecha_desde, date(fecha_fin) as fecha_hasta");

// Every period of a query of (start, end) rows.
Resultado<void> leer_periodos(Conexion& c, const QString& sql, const QVariantList& valores,
                              std::vector<Periodo>& periodos)
{
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    while (q.siguiente())
        periodos.emplace_back(q.fecha(0), q.fecha(1));
    return {};
}

void agregar_periodos(ControlLista& combo, const std::vector<Periodo>& periodos)
{
    for (const Periodo& p : periodos)
        combo.agregar(entrada_periodo(p.first, p.second), QVariant());
}

QString fecha_o_blancos(const QDate& fecha)
{
    return fecha.isValid() ? fecha_visible(fecha) : QString(10, QLatin1Char(' '));
}
}  // namespace

QString entrada_periodo(const QDate& desde, const QDate& hasta)
{
    return fecha_o_blancos(desde) + QStringLiteral("  Al  ") + fecha_o_blancos(hasta);
}

bool leer_periodo(const QString& entrada, QDate& desde, QDate& hasta)
{
    const QString t = entrada.trimmed();
    const QDate a = leer_fecha_visible(t.left(10));
    const QDate b = leer_fecha_visible(t.right(10));
    if (a.isValid())
        desde = a;
    if (b.isValid())
        hasta = b;
    return a.isValid() || b.isValid();
}

Resultado<void> cargar_periodos(Conexion& c, int id_proceso, ControlLista& combo, int modo, int fuente,
                                int id_trabajador)
{
    bool listado = false;
    std::vector<Periodo> periodos;
    Resultado<void> bien;
    if (modo == periodos_procesados) {
        bien = leer_periodos(c,
                             QStringLiteral("select ") + columnas_calendario +
                                 QStringLiteral(" from trab_proceso_calendario where id_proceso=? and procesado=? "
                                                "union select ") +
                                 columnas_nomina +
                                 QStringLiteral(" from trab_nomina where id_proceso=? "
                                                "order by fecha_desde desc, fecha_hasta desc limit 20"),
                             {id_proceso, c.dialecto().valor_verdadero, id_proceso}, periodos);
    } else {
        bien = leer_periodos(c,
                             QStringLiteral("select ") + columnas_calendario +
                                 QStringLiteral(" from trab_proceso_calendario where id_proceso=? and procesado=0 "
                                                "order by fecha_desde asc, fecha_hasta asc"),
                             {id_proceso}, periodos);
    }
    if (!bien)
        return bien;
    combo.limpiar();
    if (!periodos.empty()) {
        agregar_periodos(combo, periodos);
        return {};
    }

    if (fuente == fuente_pre_nomina || fuente == fuente_nomina) {
        // The pre-payroll source counts as listed even when it has nothing.
        if (fuente == fuente_pre_nomina)
            listado = true;
        QString sql = QStringLiteral("select distinct ") + columnas_nomina + QStringLiteral(" from ") +
                      (fuente == fuente_pre_nomina ? QStringLiteral("trab_pre_nomina") : QStringLiteral("trab_nomina")) +
                      QStringLiteral(" where id_proceso=?");
        QVariantList valores{id_proceso};
        if (id_trabajador > 0) {
            sql += QStringLiteral(" and id_trabajador=?");
            valores << id_trabajador;
        }
        sql += QStringLiteral(" order by fecha_desde desc, fecha_hasta desc");
        if (const auto leidos = leer_periodos(c, sql, valores, periodos); !leidos)
            return leidos;
        agregar_periodos(combo, periodos);
        listado = listado || !periodos.empty();
    }

    if (!listado) {
        periodos.clear();
        const auto leidos = leer_periodos(c,
                                          QStringLiteral("select distinct ") + columnas_nomina +
                                              QStringLiteral(" from trab_nomina where id_proceso=? "
                                                             "order by fecha_desde desc, fecha_hasta desc"),
                                          {id_proceso}, periodos);
        if (!leidos)
            return leidos;
        agregar_periodos(combo, periodos);
    }
    return {};
}

void llenar_combo_periodos(Conexion& c, int id_proceso, ControlLista& combo)
{
    combo.limpiar();
    Consulta q(c, QStringLiteral("select distinct ") + columnas_nomina +
                      QStringLiteral(" from trab_nomina where id_proceso=? and fecha_pago is null "
                                     "order by fecha_desde desc, fecha_hasta desc"));
    if (!q.ejecutar({id_proceso})) {
        combo.fallo(q.fallo());
        return;
    }
    while (q.siguiente())
        combo.agregar(entrada_periodo(q.fecha(0), q.fecha(1)), QVariant());
}

void asignar_periodo(const ControlLista& combo, QDate& desde, QDate& hasta)
{
    if (combo.cantidad() == 0 || combo.indice() < 0)
        return;
    leer_periodo(combo.texto(combo.indice()), desde, hasta);
}

Resultado<QDate> fecha_periodo(Conexion& c, const QDate& fecha, int id_proceso, bool inicio)
{
    Consulta q(c, QStringLiteral("select fecha_desde, fecha_hasta from trab_proceso_calendario "
                                 "where id_proceso=? and periodo=? and anio=? order by ") +
                      (inicio ? QStringLiteral("fecha_desde asc") : QStringLiteral("fecha_hasta desc")));
    if (!q.ejecutar({id_proceso, fecha.month(), fecha.year()}))
        return q.fallo();
    if (!q.siguiente())
        return fecha;
    const QDate encontrada = q.fecha(inicio ? 0 : 1);
    return encontrada.isValid() ? encontrada : fecha;
}

void cargar_meses(ControlLista& combo, const QString& primera, const QDate& hoy)
{
    combo.limpiar();
    combo.agregar(primera, 0);
    for (int m = 1; m <= 12; ++m)
        combo.agregar(nombre_mes(m), m);
    combo.seleccionar(hoy.month() == 1 ? 12 : hoy.month() - 1);
}

void fijar_rango_fechas(QDate& desde, QDate& hasta, int modo, const QDate& hoy)
{
    if (!desde.isValid() || !hasta.isValid()) {
        desde = hoy;
        hasta = hoy;
    }
    switch (modo) {
    case rango_hoy:
        desde = hoy;
        hasta = desde;
        break;
    case rango_mes_anterior:
        desde = primer_dia_mes(sumar_meses(primer_dia_mes(desde), -1));
        hasta = ultimo_dia_mes(desde);
        break;
    case rango_mes_siguiente:
        desde = primer_dia_mes(sumar_meses(primer_dia_mes(desde), 1));
        hasta = ultimo_dia_mes(desde);
        break;
    default:
        break;
    }
}
