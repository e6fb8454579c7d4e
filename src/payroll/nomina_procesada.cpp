#include "payroll/nomina_procesada.h"

#include <QRegularExpression>
#include <algorithm>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/textos.h"
#include "common/auditoria.h"
#include "common/formato.h"
#include "engine/lectura.h"
#include "payroll/total_pagado.h"
#include "treasury/verificaciones.h"

namespace {

const QString mensaje_pagada = QStringLiteral("Ya hay movimientos procesados en el banco, No se puede eliminar");
const QString mensaje_contabilizada = QStringLiteral("Existen movimientos contabilizados no se puede eliminar");

// The lines of the run: process, exact period and, unless 0, worker type;
// `a` the table's alias with its dot, or empty.
QString condicion_corrida(const CorridaProcesada& c, QVariantList& valores, const QString& a = QString())
{
    valores << c.id_proceso << c.desde << c.hasta;
    QString sql = QStringLiteral(" %1id_proceso=? and %1fecha_inicio=? and %1fecha_fin=?").arg(a);
    if (c.id_nomina != 0) {
        sql += QStringLiteral(" and %1id_nomina=?").arg(a);
        valores << c.id_nomina;
    }
    return sql;
}

// The workers the deletion's question names one by one; the others are
// counted.
constexpr size_t trabajadores_nombrados = 30;

QString cuantos(int n, const char* uno, const char* varios)
{
    return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(n == 1 ? uno : varios);
}

// The guards on the run: refused while a line was paid or went to the
// journal.
Resultado<void> guardas(Conexion& cx, const CorridaProcesada& c)
{
    QVariantList valores;
    const QString donde = condicion_corrida(c, valores);
    Consulta pagadas(cx, QStringLiteral("select count(*) from trab_nomina where not fecha_pago is null and") + donde);
    if (!pagadas.ejecutar(valores) || !pagadas.siguiente())
        return fallo_sql(pagadas.fallo());
    if (pagadas.entero(0) > 0)
        return Fallo::regla(mensaje_pagada);
    Consulta asientos(cx, QStringLiteral("select nro_asi from trab_nomina where not nro_asi is null and") + donde);
    if (!asientos.ejecutar(valores))
        return fallo_sql(asientos.fallo());
    while (asientos.siguiente()) {
        if (asiento_contabilizado(asientos.valor(0)))
            return Fallo::regla(mensaje_contabilizada);
    }
    return {};
}

// Runs one change inside its own transaction.
Resultado<void> cambiar(Conexion& cx, const QString& sql, const QVariantList& valores)
{
    Transaccion t(cx);
    if (!t.iniciada())
        return fallo_sql(t.fallo());
    Consulta q(cx, sql);
    if (!q.ejecutar(valores))
        return fallo_sql(q.fallo());
    if (const auto confirmada = t.confirmar(); !confirmada)
        return fallo_sql(confirmada.error());
    return {};
}

Resultado<std::optional<TrabajadorNomina>> un_trabajador(Conexion& cx, const QString& donde, const QVariant& valor)
{
    Consulta q(cx, QStringLiteral("select id_trabajador,nombre,apellido from trabajador where ") + donde);
    if (!q.ejecutar({valor}))
        return q.fallo();
    if (!q.siguiente())
        return std::optional<TrabajadorNomina>();
    return std::optional<TrabajadorNomina>(TrabajadorNomina{
        static_cast<int>(q.entero(0)), q.texto(1).trimmed() + QLatin1Char(' ') + q.texto(2).trimmed()});
}

}  // namespace

Resultado<void> verificar_eliminacion_nomina(Conexion& cx, const CorridaProcesada& corrida)
{
    return guardas(cx, corrida);
}

Resultado<ResumenEliminacion> resumen_eliminacion_nomina(Conexion& cx, const CorridaProcesada& corrida)
{
    const QString alias = QStringLiteral("a.");
    QVariantList valores;
    const QString donde = condicion_corrida(corrida, valores, alias);
    Consulta q(cx, QStringLiteral("select a.id_trabajador, w.nombre, w.apellido, count(*) from trab_nomina a "
                                  "left join trabajador w on w.id_trabajador=a.id_trabajador where") +
                       donde + QStringLiteral(" group by a.id_trabajador, w.nombre, w.apellido"));
    if (!q.ejecutar(valores))
        return q.fallo();
    ResumenEliminacion r;
    while (q.siguiente()) {
        TrabajadorEliminado t;
        t.id = static_cast<int>(q.entero(0));
        t.nombre = (q.texto(1).trimmed() + QLatin1Char(' ') + q.texto(2).trimmed()).trimmed();
        t.lineas = static_cast<int>(q.entero(3));
        r.lineas += t.lineas;
        r.trabajadores.push_back(t);
    }
    if (r.trabajadores.empty())
        return r;
    QVariantList valores_neto;
    const QString donde_neto = condicion_corrida(corrida, valores_neto, alias);
    const auto netos =
        sumar_por_trabajador(cx,
                             QStringLiteral("select a.id_trabajador, a.monto") +
                                 lineas_del_neto(QStringLiteral("trab_nomina")) + QStringLiteral(" and") + donde_neto,
                             valores_neto, decimales_monto);
    if (!netos)
        return netos.error();
    for (TrabajadorEliminado& t : r.trabajadores) {
        if (const auto neto = netos->find(t.id); neto != netos->end())
            t.neto = neto->second;
        r.neto += t.neto;
    }
    std::sort(r.trabajadores.begin(), r.trabajadores.end(),
              [](const TrabajadorEliminado& x, const TrabajadorEliminado& y) {
                  return x.nombre != y.nombre ? x.nombre < y.nombre : x.id < y.id;
              });
    return r;
}

QString pregunta_eliminacion_nomina(const ResumenEliminacion& resumen, const CorridaProcesada& corrida,
                                    const QString& texto_proceso, const QString& texto_nomina)
{
    const QString nomina = texto_proceso.trimmed() + QLatin1Char(' ') + texto_nomina.trimmed();
    QString texto = QStringLiteral("Se eliminará la nómina ") + nomina + QStringLiteral(" del ") +
                    fecha_visible(corrida.desde) + QStringLiteral(" al ") + fecha_visible(corrida.hasta) +
                    QStringLiteral(" entera, de todos sus trabajadores y no solo de los que muestre la hoja: ") +
                    cuantos(static_cast<int>(resumen.trabajadores.size()), "trabajador", "trabajadores") +
                    QStringLiteral(", ") + cuantos(resumen.lineas, "línea", "líneas") + QStringLiteral(", neto ") +
                    formatear_monto(resumen.neto) + QStringLiteral(".\n");
    const size_t nombrados = std::min(resumen.trabajadores.size(), trabajadores_nombrados);
    for (size_t i = 0; i < nombrados; ++i) {
        const TrabajadorEliminado& t = resumen.trabajadores[i];
        texto += t.nombre + QStringLiteral(" (") + QString::number(t.id) + QStringLiteral("): ") +
                 cuantos(t.lineas, "línea", "líneas") + QStringLiteral(", neto ") + formatear_monto(t.neto) +
                 QLatin1Char('\n');
    }
    if (resumen.trabajadores.size() > nombrados)
        texto += QStringLiteral("… y ") +
                 cuantos(static_cast<int>(resumen.trabajadores.size() - nombrados), "trabajador", "trabajadores") +
                 QStringLiteral(" más\n");
    return texto + QStringLiteral("¿Desea Eliminar la Nomina ") + nomina + QLatin1Char('?');
}

Resultado<void> eliminar_nomina_procesada(Conexion& cx, const Contexto& contexto, const CorridaProcesada& corrida,
                                          const QString& texto_proceso, const QString& texto_nomina,
                                          int lineas_aceptadas)
{
    Transaccion t(cx);
    if (!t.iniciada())
        return fallo_sql(t.fallo());
    // Again inside the transaction: a payment may have come meanwhile.
    if (const auto guarda = guardas(cx, corrida); !guarda)
        return guarda;
    // What the clerk was told of is what goes: lines converted or deleted
    // by another clerk since refuse it.
    if (lineas_aceptadas >= 0) {
        QVariantList valores;
        Consulta cuenta(cx, QStringLiteral("select count(*) from trab_nomina where") +
                                condicion_corrida(corrida, valores) +
                                (cx.es_servidor() ? QStringLiteral(" for update") : QString()));
        if (!cuenta.ejecutar(valores) || !cuenta.siguiente())
            return fallo_sql(cuenta.fallo());
        if (const int ahora = static_cast<int>(cuenta.entero(0)); ahora != lineas_aceptadas)
            return Fallo::conflicto(QStringLiteral("La nómina cambió desde la pregunta: tenía ") +
                                    cuantos(lineas_aceptadas, "línea", "líneas") + QStringLiteral(" y ahora tiene ") +
                                    QString::number(ahora) +
                                    QStringLiteral(". No se eliminó nada; vea la hoja de nuevo y elimínela otra vez."));
    }
    QVariantList valores;
    Consulta borrar(cx, QStringLiteral("delete from trab_nomina where") + condicion_corrida(corrida, valores));
    if (!borrar.ejecutar(valores))
        return fallo_sql(borrar.fallo());
    const QString formato = QStringLiteral("dd/MM/yyyy");
    registrar_auditoria(cx, contexto,
                        QStringLiteral("Eliminó la nómina del proceso ") + texto_proceso + QStringLiteral(" nómina ") +
                            texto_nomina + QStringLiteral(" de Fecha ") + corrida.desde.toString(formato) +
                            QStringLiteral(" al ") + corrida.hasta.toString(formato),
                        QString());
    if (const auto confirmada = t.confirmar(); !confirmada)
        return fallo_sql(confirmada.error());
    return {};
}

Resultado<int> lineas_con_fecha_pago(Conexion& cx, const CorridaProcesada& corrida)
{
    CorridaProcesada c = corrida;
    if (c.id_nomina < 0)
        c.id_nomina = 0;
    QVariantList valores;
    Consulta q(cx, QStringLiteral("select count(*) from trab_nomina where not fecha_pago is null and") +
                       condicion_corrida(c, valores));
    if (!q.ejecutar(valores) || !q.siguiente())
        return q.fallo();
    return static_cast<int>(q.entero(0));
}

Resultado<void> fijar_fecha_pago(Conexion& cx, const CorridaProcesada& corrida, const QDate& fecha,
                                 bool tambien_pagadas)
{
    CorridaProcesada c = corrida;
    if (c.id_nomina < 0)
        c.id_nomina = 0;
    QVariantList valores{fecha};
    QString sql = QStringLiteral("update trab_nomina set fecha_pago=? where") + condicion_corrida(c, valores);
    if (!tambien_pagadas)
        sql += QStringLiteral(" and fecha_pago is null");
    return cambiar(cx, sql, valores);
}

Resultado<void> guardar_observacion_nomina(Conexion& cx, const CorridaProcesada& corrida, const QString& observacion)
{
    if (auto v = verificar_texto(cx, QStringLiteral("trab_nomina"), QStringLiteral("comentario_02"),
                                 QStringLiteral("Observación"), observacion);
        !v)
        return v;
    QString sql = QStringLiteral("update trab_nomina set comentario_02=? where fecha_inicio>=? and fecha_fin<=?");
    QVariantList valores{observacion, corrida.desde, corrida.hasta};
    if (corrida.id_proceso != 0) {
        sql += QStringLiteral(" and id_proceso=?");
        valores << corrida.id_proceso;
    }
    if (corrida.id_nomina != 0) {
        sql += QStringLiteral(" and id_nomina=?");
        valores << corrida.id_nomina;
    }
    return cambiar(cx, sql, valores);
}

Resultado<QString> periodo_nomina(Conexion& cx, const CorridaProcesada& corrida)
{
    QVariantList valores;
    Consulta q(cx, QStringLiteral("select periodo,anio from trab_nomina where") + condicion_corrida(corrida, valores) +
                       QStringLiteral(" order by id_principal"));
    if (!q.ejecutar(valores))
        return q.fallo();
    if (!q.siguiente())
        return QString();
    return q.texto(0) + QLatin1Char('/') + q.texto(1);
}

std::optional<MesNomina> leer_mes_anio(const QString& texto)
{
    static const QRegularExpression patron(QStringLiteral("^\\s*(\\d{1,2})/(\\d{4})\\s*$"));
    const QRegularExpressionMatch m = patron.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    const MesNomina r{m.captured(1).toInt(), m.captured(2).toInt()};
    if (r.mes < 1 || r.mes > 12 || r.anio < 1)
        return std::nullopt;
    return r;
}

Resultado<void> cambiar_periodo_nomina(Conexion& cx, const CorridaProcesada& corrida, const MesNomina& periodo)
{
    QVariantList valores{periodo.mes, periodo.anio};
    return cambiar(
        cx, QStringLiteral("update trab_nomina set periodo=?,anio=? where") + condicion_corrida(corrida, valores),
        valores);
}

Resultado<std::optional<TrabajadorNomina>> trabajador_por_cedula(Conexion& cx, const QString& cedula)
{
    return un_trabajador(cx, QStringLiteral("cedula=?"), cedula);
}

Resultado<std::optional<TrabajadorNomina>> trabajador_por_id(Conexion& cx, int id)
{
    return un_trabajador(cx, QStringLiteral("id_trabajador=?"), id);
}
