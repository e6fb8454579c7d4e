/*
 * Loads and saves the extra figures of one worker for the vacation and profit-sharing runs. A save
 * first turns the typed boxes into numbers and checks them and the observation against their
 * columns, and only then writes, so a refusal leaves the tables as they were. numeros_de_cajas
 * does the number part for both modes and returns them in box order, which the updates bind by
 * position. Profit-sharing mode needs one update, while vacation mode changes two tables and wraps
 * them in a transaction.
 */
#include "annual/datos_adicionales.h"

#include <utility>
#include <vector>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/montos.h"
#include "bd/textos.h"
#include "common/formato.h"

namespace {

// A box of the record: its caption, what was typed, its column of
// trabajador and whether it takes negatives.
struct CajaDato {
    QString campo;
    QString texto;
    QString columna;
    bool con_signo = false;
};

// The boxes' numbers in the order given, each by its caption: empty is 0,
// what is no number, is below 0 in a box that takes no negatives (its "-"
// stays in sight) or does not fit its column refuses the save naming its
// box.
Resultado<std::vector<Decimal>> numeros_de_cajas(Conexion& c, const std::vector<CajaDato>& cajas)
{
    std::vector<Decimal> r;
    std::vector<MontoColumna> montos;
    // The first box that fails ends the loop, so the message names the earliest one; the column
    // limits are checked together once the whole list has parsed.
    for (const CajaDato& k : cajas) {
        const auto n = numero_de_campo(k.campo, k.texto, Decimal());
        if (!n)
            return n.error();
        if (const QString motivo = k.con_signo ? QString() : motivo_negativo(k.campo, *n, k.texto); !motivo.isEmpty())
            return Fallo::regla(motivo);
        r.push_back(*n);
        montos.push_back({k.columna, k.campo, *n});
    }
    if (auto v = verificar_montos(c, QStringLiteral("trabajador"), montos); !v)
        return v.error();
    return r;
}

}  // namespace

Resultado<std::optional<DatosUtilidadTrabajador>> cargar_datos_utilidad(Conexion& c, int id_trabajador)
{
    // The reads below go by position in this list, so moving or adding a column shifts their
    // indexes.
    Consulta q(c, QStringLiteral("select dias_dctou,sueldou,nombre,apellido,observacion,sdomesu,sdomrep "
                                 "from trabajador where id_trabajador=?"));
    if (!q.ejecutar({id_trabajador}))
        return q.fallo();
    if (!q.siguiente())
        return std::optional<DatosUtilidadTrabajador>();
    DatosUtilidadTrabajador d;
    const auto dias = q.decimal(0, 2);
    const auto sueldo = q.decimal(1, 5);
    if (!dias || !sueldo)
        return q.fallo();
    d.dias_dctou = *dias;
    d.sueldou = *sueldo;
    d.nombre = q.texto(2) + QLatin1Char(' ') + q.texto(3);
    d.observacion = q.texto(4);
    // Any value but 0 reads as true here, while a save writes the dialect's own true value.
    d.sdomesu = q.entero(5) != 0;
    d.sdomrep = q.entero(6) != 0;
    return std::optional<DatosUtilidadTrabajador>(d);
}

Resultado<void> guardar_datos_adicionales(Conexion& cx, const DatosAdicionales& datos)
{
    // Tested before the mode is looked at, so profit-sharing mode also needs a readable number
    // here, although it does not store it.
    const auto dias = numero_escrito(datos.dias_disfrutados);
    if (!dias)
        return Fallo::regla(QStringLiteral("Debe especificar una cantidad de dias"));
    const QString observacion = QStringLiteral("Observación");
    if (datos.utilidades) {
        const auto numeros = numeros_de_cajas(
            cx, {{QStringLiteral("Días a Descontar"), datos.dias_descontar, QStringLiteral("dias_dctou")},
                 {QStringLiteral("Sueldo Ajustado"), datos.sueldo_utilidad, QStringLiteral("sueldou")}});
        if (!numeros)
            return numeros.error();
        if (auto v = verificar_texto(cx, QStringLiteral("trabajador"), QStringLiteral("observacion"), observacion,
                                     datos.observacion);
            !v)
            return v;
        const int verdadero = cx.dialecto().valor_verdadero;
        return ejecutar_sql(cx,
                            QStringLiteral("update trabajador set dias_dctou=?,sueldou=?,sdomesu=?,sdomrep=?,"
                                           "observacion=? where id_trabajador=?"),
                            {(*numeros)[0], (*numeros)[1], datos.solo_cobrado ? verdadero : 0,
                             datos.en_reposo ? verdadero : 0, datos.observacion, datos.id_trabajador});
    }
    // The caption comes from the window, so that a refusal names the box as the user sees it. Of
    // the two, only the pending days may be negative.
    const auto numeros =
        numeros_de_cajas(cx, {{datos.campo_pendientes, datos.dias_pendientes, QStringLiteral("dias_pendientes"), true},
                              {QStringLiteral("Sueldo Ajustado"), datos.sueldo_vacacion, QStringLiteral("sueldov")}});
    if (!numeros)
        return numeros.error();
    if (auto v = verificar_texto(cx, QStringLiteral("trab_personalizado"), QStringLiteral("vac_obser"), observacion,
                                 datos.observacion);
        !v)
        return v;
    // Opened after the last check, so a refusal has nothing to undo; the two updates count
    // together once confirmar is reached.
    Transaccion t(cx);
    if (!t.iniciada())
        return t.fallo();
    // The days are rounded before the whole part is taken: 2.5 is stored as 2, 2.7 as 3 and 3.5 as
    // 4.
    if (const auto r = ejecutar_sql(
            cx,
            QStringLiteral("update trab_personalizado set vac_dias=?,vac_obser=? "
                           "where id_trabajador=? and vacacion<>0"),
            {dias->redondeado(0, Redondeo::MitadPar).parte_entera(), datos.observacion, datos.id_trabajador});
        !r)
        return r;
    if (const auto r = ejecutar_sql(cx,
                                    QStringLiteral("update trabajador set dias_pendientes=?,sueldov=? "
                                                   "where id_trabajador=?"),
                                    {(*numeros)[0], (*numeros)[1], datos.id_trabajador});
        !r)
        return r;
    return t.confirmar();
}
