#include "workers/historial_salarios.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/auditoria.h"
#include "common/catalogos.h"

namespace {

constexpr int decimales_historial = 2;

bool leer_fila(const Consulta& q, int primera, FilaHistorial* f)
{
    const auto anterior = q.decimal(primera + 2, decimales_historial);
    const auto actual = q.decimal(primera + 3, decimales_historial);
    if (!anterior || !actual)
        return false;
    f->id = static_cast<int>(q.entero(primera));
    f->fecha = q.fecha(primera + 1);
    f->anterior = *anterior;
    f->actual = *actual;
    f->variable = q.texto(primera + 4).trimmed();
    f->descripcion = q.texto(primera + 5).trimmed();
    return true;
}

ResultadoHistorial fallo_historial(const QString& error)
{
    ResultadoHistorial r;
    r.error = error;
    return r;
}

// The history's text columns are NOT NULL: an empty text goes in as ''.
QString no_nulo(const QString& texto)
{
    return texto.isNull() ? QStringLiteral("") : texto;
}

}  // namespace

std::optional<HistorialSueldo> leer_historial(int id_trabajador, const QString& variable)
{
    Consulta q(conexion(),
               QStringLiteral("select t.sal_min, h.ths_id, h.ths_fecha, h.ths_sdo_ant, h.ths_sdo_act, h.ths_var, "
                              "h.ths_var_nom from trabajador t left join trab_hist_sdo h on h.ths_trab=t.id_trabajador "
                              "where t.id_trabajador=? order by h.ths_fecha desc"));
    if (!q.ejecutar({id_trabajador}))
        return std::nullopt;
    std::optional<HistorialSueldo> h;
    while (q.siguiente()) {
        if (!h) {
            const auto minimo = q.decimal(0, 5);
            if (!minimo)
                return std::nullopt;
            h.emplace();
            h->salario_minimo = *minimo;
        }
        if (q.es_nulo(1) || q.es_nulo(2) || q.es_nulo(4))
            continue;
        FilaHistorial f;
        if (!leer_fila(q, 1, &f))
            return std::nullopt;
        if (f.variable == variable.trimmed())
            h->filas.push_back(f);
    }
    return h;
}

std::optional<FilaHistorial> leer_fila_historial(int id_trabajador, int id_fila, bool* ok)
{
    if (ok)
        *ok = false;
    Consulta q(conexion(), QStringLiteral("select ths_id, ths_fecha, ths_sdo_ant, ths_sdo_act, ths_var, ths_var_nom "
                                          "from trab_hist_sdo where ths_trab=? and ths_id=?"));
    if (!q.ejecutar({id_trabajador, id_fila}))
        return std::nullopt;
    if (!q.siguiente()) {
        if (ok)
            *ok = true;
        return std::nullopt;
    }
    FilaHistorial f;
    if (!leer_fila(q, 0, &f))
        return std::nullopt;
    if (ok)
        *ok = true;
    return f;
}

QString validar_historial(const EntradaHistorial& e)
{
    if (!e.fecha.isValid())
        return QStringLiteral("Debe especificar una fecha");
    if (!e.nuevo || !e.nuevo->valido() || *e.nuevo < Decimal())
        return QStringLiteral("Debe especificar el sueldo nuevo");
    if (!e.anterior || !e.anterior->valido() || *e.anterior < Decimal())
        return QStringLiteral("Debe especificar el sueldo anterior");
    return QString();
}

ResultadoHistorial guardar_historial(const EntradaHistorial& e)
{
    const QString aviso = validar_historial(e);
    if (!aviso.isEmpty())
        return fallo_historial(aviso);
    Conexion& c = conexion();
    const QString nombre = nombre_completo_trabajador(e.id_trabajador).valor_o(QString());
    Transaccion tr(c);
    if (!tr.iniciada())
        return fallo_historial(QString());
    if (e.id_fila > 0 && !ejecutar_sql(c, QStringLiteral("delete from trab_hist_sdo where ths_id=?"), {e.id_fila}))
        return fallo_historial(QString());
    if (!ejecutar_sql(c,
                      QStringLiteral("insert into trab_hist_sdo (ths_trab, ths_fecha, ths_sdo_ant, ths_var, "
                                     "ths_var_nom, ths_sdo_act) values (?,?,?,?,?,?)"),
                      {e.id_trabajador, e.fecha, *e.anterior, no_nulo(e.variable), no_nulo(e.descripcion), *e.nuevo}))
        return fallo_historial(QString());
    registrar_auditoria(QStringLiteral("Actualizó información historica de sueldo del trabajador ") + nombre,
                        QString());
    if (!tr.confirmar())
        return fallo_historial(QString());
    ResultadoHistorial r;
    r.hecho = true;
    return r;
}

ResultadoHistorial eliminar_historial(int id_trabajador, int id_fila, bool auditar)
{
    ResultadoHistorial r;
    if (id_fila <= 0) {
        r.hecho = true;
        return r;
    }
    Conexion& c = conexion();
    const QString nombre = auditar ? nombre_completo_trabajador(id_trabajador).valor_o(QString()) : QString();
    Transaccion tr(c);
    if (!tr.iniciada() ||
        !ejecutar_sql(c, QStringLiteral("delete from trab_hist_sdo where ths_id=? and ths_trab=?"),
                      {id_fila, id_trabajador}))
        return r;
    if (auditar)
        registrar_auditoria(QStringLiteral("Eliminó información historica de sueldo del trabajador ") + nombre,
                            QString());
    r.hecho = tr.confirmar().ok();
    return r;
}

bool guardar_salario_minimo(int id_trabajador, const Decimal& monto)
{
    return ejecutar_sql(conexion(), QStringLiteral("update trabajador set sal_min=? where id_trabajador=?"),
                        {monto, id_trabajador})
        .ok();
}
