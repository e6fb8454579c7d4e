/*
 * Lists the numbers of an account's cheque books and adds a series of consecutive ones to
 * cb_nro_cheques. Generating runs the full check first, then inserts inside one write transaction
 * and audits only after the commit. The check is also callable alone, so a caller can test the
 * typed range, put the question to the user and then generate. Range ends travel as typed text and
 * are parsed where needed.
 */
#include "treasury/chequeras.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/auditoria.h"
#include "common/contexto.h"
#include "common/permisos.h"
#include "treasury/configuracion_cheque.h"

namespace {

// A typed cheque number: a whole number, blanks around it allowed.
std::optional<qint64> numero_de_serie(const QString& texto)
{
    // Blank text, "12a" and a value beyond 64 bits all give nullopt, while " 0012 " gives 12.
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

void auditar_chequera(Conexion& c, const Contexto& contexto, const QString& accion, const QString& cuenta)
{
    // The caption already ends with the account, so the account appears twice: "Generó Chequeras
    // BANCO1 BANCO1".
    registrar_auditoria(c, contexto, accion + QLatin1Char(' ') + titulo_chequeras(cuenta) + QLatin1Char(' ') + cuenta,
                        modulo_movimientos);
}

}  // namespace

QString titulo_chequeras(const QString& cuenta)
{
    return QStringLiteral("Chequeras ") + cuenta;
}

Resultado<bool> existe_cuenta_bancaria(Conexion& c, const QString& cuenta)
{
    Consulta q(c, QStringLiteral("select codigo from cuentas_bancarias where codigo=?"));
    if (!q.ejecutar({cuenta}))
        return q.fallo();
    // False means the query ran and found no row; a failed query returns its error above, so
    // callers must test the two apart.
    return q.siguiente();
}

Resultado<std::vector<NumeroChequera>> listar_chequera(Conexion& c, const Contexto& contexto, const QString& cuenta,
                                                       bool con_usados)
{
    Consulta q(c, con_usados ? QStringLiteral("select numero, usado from cb_nro_cheques where id_cb=? order by numero")
                             : QStringLiteral("select numero, usado from cb_nro_cheques where id_cb=? and usado=0 "
                                              "order by numero"));
    if (!q.ejecutar({cuenta}))
        return q.fallo();
    std::vector<NumeroChequera> numeros;
    while (q.siguiente())
        numeros.push_back({q.valor(0).toLongLong(), q.valor(1).toLongLong() != 0});
    // Reached only once the query has succeeded, so a failed listing leaves no "Visualizó" entry.
    auditar_chequera(c, contexto, QStringLiteral("Visualizó"), cuenta);
    return numeros;
}

Resultado<void> verificar_serie_chequera(Conexion& c, const Contexto& contexto, const QString& cuenta,
                                         const QString& desde, const QString& hasta)
{
    if (auto d = exigir_permiso(c, contexto.tipo_codigo, permiso_modificar, menu_ventanas_cuenta_bancaria); !d)
        return d.error();
    const auto existe = existe_cuenta_bancaria(c, cuenta);
    if (!existe)
        return existe.error();
    if (!*existe)
        return Fallo::regla(QStringLiteral("No se encontró la cuenta bancaria ") + cuenta);
    const auto primero = numero_de_serie(desde);
    const auto ultimo = numero_de_serie(hasta);
    if (!primero || !ultimo)
        return Fallo::regla(QStringLiteral("Los números de la serie deben ser números enteros"));
    if (*primero > *ultimo)
        return Fallo::regla(QStringLiteral("El número inicial de la serie no puede ser mayor que el final"));
    // Both ends count, hence the + 1: 1 to 10000 is 10000 numbers and passes, 0 to 10000 is 10001
    // and is refused.
    if (*ultimo - *primero + 1 > maximo_serie_chequera)
        return Fallo::regla(QStringLiteral("Una serie no puede tener más de %1 números").arg(maximo_serie_chequera));
    return {};
}

QString pregunta_serie_chequera(const QString& desde, const QString& hasta)
{
    return QStringLiteral("¿Confirma Generar la Serie \ndesde ") + desde + QStringLiteral(" al ") + hasta +
           QLatin1Char('?');
}

Resultado<void> generar_chequera(Conexion& c, const Contexto& contexto, const QString& cuenta, const QString& desde,
                                 const QString& hasta)
{
    if (auto v = verificar_serie_chequera(c, contexto, cuenta, desde, hasta); !v)
        return v;
    // Dereferenced without a test because verificar_serie_chequera has just parsed these same
    // texts; moving this above the check would break on text that is not a number.
    const qint64 primero = *numero_de_serie(desde);
    const qint64 ultimo = *numero_de_serie(hasta);
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    Consulta ins(c, QStringLiteral("insert into cb_nro_cheques(id_cb,numero,usado) values(?,?,0)"));
    for (qint64 n = primero; n <= ultimo; ++n) {
        // Leaving here skips confirmar, so the numbers already inserted in this loop are not kept.
        if (!ins.ejecutar({cuenta, n}))
            return ins.fallo();
    }
    if (auto r = t.confirmar(); !r)
        return r;
    auditar_chequera(c, contexto, QStringLiteral("Generó"), cuenta);
    return {};
}
