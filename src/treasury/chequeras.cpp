#include "treasury/chequeras.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/permisos.h"
#include "treasury/configuracion_cheque.h"

namespace {

// A typed cheque number: a whole number, blanks around it allowed.
std::optional<qint64> numero_de_serie(const QString& texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

void auditar_chequera(const QString& accion, const QString& cuenta)
{
    registrar_auditoria(accion + QLatin1Char(' ') + titulo_chequeras(cuenta) + QLatin1Char(' ') + cuenta,
                        modulo_movimientos);
}

}  // namespace

QString titulo_chequeras(const QString& cuenta)
{
    return QStringLiteral("Chequeras ") + cuenta;
}

std::optional<bool> existe_cuenta_bancaria(Conexion& c, const QString& cuenta)
{
    Consulta q(c, QStringLiteral("select codigo from cuentas_bancarias where codigo=?"));
    if (!q.ejecutar({cuenta}))
        return std::nullopt;
    return q.siguiente();
}

std::optional<std::vector<NumeroChequera>> listar_chequera(Conexion& c, const QString& cuenta, bool con_usados)
{
    Consulta q(c, con_usados ? QStringLiteral("select numero, usado from cb_nro_cheques where id_cb=? order by numero")
                             : QStringLiteral("select numero, usado from cb_nro_cheques where id_cb=? and usado=0 "
                                              "order by numero"));
    if (!q.ejecutar({cuenta}))
        return std::nullopt;
    std::vector<NumeroChequera> numeros;
    while (q.siguiente())
        numeros.push_back({q.valor(0).toLongLong(), q.valor(1).toLongLong() != 0});
    auditar_chequera(QStringLiteral("Visualizó"), cuenta);
    return numeros;
}

ResultadoChequera generar_chequera(const QString& cuenta, const QString& desde, const QString& hasta)
{
    ResultadoChequera r;
    if (!permiso_accion(permiso_modificar, menu_ventanas_cuenta_bancaria)) {
        r.error = aviso_sin_permiso();
        return r;
    }
    Conexion& c = conexion();
    const auto existe = existe_cuenta_bancaria(c, cuenta);
    if (!existe) {
        r.error = ultimo_error();
        return r;
    }
    if (!*existe) {
        r.error = QStringLiteral("No se encontró la cuenta bancaria ") + cuenta;
        return r;
    }
    const auto primero = numero_de_serie(desde);
    const auto ultimo = numero_de_serie(hasta);
    if (!primero || !ultimo) {
        r.error = QStringLiteral("Los números de la serie deben ser números enteros");
        return r;
    }
    if (*primero > *ultimo) {
        r.error = QStringLiteral("El número inicial de la serie no puede ser mayor que el final");
        return r;
    }
    if (*ultimo - *primero + 1 > maximo_serie_chequera) {
        r.error = QStringLiteral("Una serie no puede tener más de %1 números").arg(maximo_serie_chequera);
        return r;
    }
    if (!preguntar(QStringLiteral("¿Confirma Generar la Serie \ndesde ") + desde + QStringLiteral(" al ") + hasta +
                   QLatin1Char('?'))) {
        r.listar = true;
        return r;
    }
    Transaccion t(c);
    if (!t.iniciada()) {
        r.error = ultimo_error();
        return r;
    }
    Consulta ins(c, QStringLiteral("insert into cb_nro_cheques(id_cb,numero,usado) values(?,?,0)"));
    for (qint64 n = *primero; n <= *ultimo; ++n) {
        if (!ins.ejecutar({cuenta, n})) {
            r.error = ultimo_error();
            return r;
        }
    }
    if (!t.confirmar()) {
        r.error = ultimo_error();
        return r;
    }
    auditar_chequera(QStringLiteral("Generó"), cuenta);
    r.generada = true;
    r.listar = true;
    return r;
}
