#include "masters/dolar.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/formato.h"
#include "common/permisos.h"
#include "common/sesion.h"

namespace {
const QString error_sql = QStringLiteral("Ha sucedido el siguiente error ");
}

std::optional<std::vector<TasaDolar>> listar_tasas_dolar()
{
    Consulta q(conexion(), QStringLiteral("select id, fechad, valor from iva where tipoiva='$' "
                                          "order by fechad desc, id desc"));
    if (!q.ejecutar())
        return std::nullopt;
    std::vector<TasaDolar> r;
    while (q.siguiente()) {
        const auto valor = q.decimal(2, 5);
        if (!valor)
            return std::nullopt;
        r.push_back({q.entero(0), q.fecha(1), *valor});
    }
    return r;
}

ResultadoCatalogo guardar_tasa_dolar(const TasaDolar& tasa, const QString& escrito)
{
    if (!permiso_accion(permiso_modificar))
        return ResultadoCatalogo::fallo(aviso_sin_permiso());
    if (!(tasa.valor > Decimal(0)))
        return ResultadoCatalogo::fallo(QStringLiteral("El monto debe ser mayor a cero"));
    Conexion& c = conexion();
    Transaccion t(c);
    if (!t.iniciada())
        return ResultadoCatalogo::fallo(error_sql + ultimo_error());
    // fechad is a date-time: the day at its start.
    const QDateTime desde(tasa.fecha, QTime(0, 0));
    Consulta q(c, QStringLiteral("update iva set valor=?, fechad=? where id=? and tipoiva='$'"));
    if (!q.ejecutar({tasa.valor, desde, tasa.id}))
        return ResultadoCatalogo::fallo(error_sql + ultimo_error());
    qint64 id = tasa.id;
    QString accion = QStringLiteral("Modificó");
    if (q.filas_afectadas() == 0) {
        accion = QStringLiteral("Registró");
        if (!ejecutar_sql(c, QStringLiteral("update iva set fechah=now() where tipoiva='$' and fechah is null")))
            return ResultadoCatalogo::fallo(error_sql + ultimo_error());
        Consulta ins(c, QStringLiteral("insert into iva (tipoiva, fechad, valor) values ('$',?,?)"));
        if (!ins.ejecutar({desde, tasa.valor}))
            return ResultadoCatalogo::fallo(error_sql + ultimo_error());
        id = ins.ultimo_id().toLongLong();
    }
    if (!t.confirmar())
        return ResultadoCatalogo::fallo(error_sql + ultimo_error());
    registrar_auditoria(accion + QStringLiteral(" el dólar con valor ") + escrito, QString());
    return ResultadoCatalogo::exito(id);
}

ResultadoCatalogo eliminar_tasa_dolar(const TasaDolar& tasa, const QString& mostrado)
{
    if (!permiso_accion(permiso_eliminar))
        return ResultadoCatalogo::fallo(aviso_sin_permiso());
    // Nothing picked: nothing to do, nothing said.
    if (tasa.id <= 0)
        return {};
    if (!avisos().pregunta(sesion().titulo_informacion, QStringLiteral("¿confirma eliminar el registro?")))
        return {};
    if (!ejecutar_sql(conexion(), QStringLiteral("delete from iva where id=? and tipoiva='$'"), {tasa.id}))
        return ResultadoCatalogo::fallo(error_sql + ultimo_error());
    registrar_auditoria(QStringLiteral("Eliminó el dólar con valor %1 de fecha %2").arg(mostrado, fecha_visible(tasa.fecha)),
                        QString());
    return ResultadoCatalogo::exito(tasa.id);
}

QString formatear_tasa_dolar(const Decimal& valor)
{
    return formatear_numero(valor, QStringLiteral("###,###.0000"));
}
