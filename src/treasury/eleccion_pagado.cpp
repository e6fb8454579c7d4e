/*
 * Sorts what was typed for a payee into nothing, a code or part of a name, and derives what
 * follows from it: the text a search starts from, whether that search would give any row, and the
 * question to put when it gives none. The reading and the count go through the connection and hand
 * a failed statement back as the result's error; the other two functions work on their arguments
 * alone.
 */
#include "treasury/eleccion_pagado.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/textos.h"
#include "common/busqueda.h"
#include "treasury/busquedas_tesoreria.h"
#include "treasury/edicion_movimiento.h"
#include "treasury/movimientos.h"

Resultado<EscritoPagado> leer_escrito_pagado(Conexion& c, int tipo, const QString& texto)
{
    const QString escrito = texto.trimmed();
    if (escrito.isEmpty())
        return EscritoPagado::Vacio;
    if (!codigo_pagado_en_forma(tipo, escrito))
        return EscritoPagado::Nombre;
    // For the other kinds the form alone settles it: their codes are not looked up here, so one
    // that nobody holds still reads as a code.
    if (tipo != beneficiario_proveedor)
        return EscritoPagado::Codigo;
    const auto nombre = nombre_proveedor(c, escrito);
    if (!nombre)
        return nombre.error();
    return nombre->isEmpty() ? EscritoPagado::Nombre : EscritoPagado::Codigo;
}

QString filtro_busqueda_pagado(EscritoPagado escrito, const QString& texto)
{
    return escrito == EscritoPagado::Nombre ? texto.trimmed() : QString();
}

Resultado<bool> hay_pagados(Conexion& c, int tipo, const QString& texto, bool todos_trabajadores)
{
    QString sql;
    QVariantList valores;
    if (!sentencia_busqueda(c.dialecto(), busqueda_tipo_beneficiario(tipo), texto, todos_trabajadores, &sql, &valores))
        return false;
    // Wrapping the search's own statement keeps the count under the same conditions as the list.
    // The derived table is given an alias because MySQL, among others, demands one.
    Consulta q(c, QStringLiteral("select count(*) from (") + sql + QStringLiteral(") lista"));
    if (!q.ejecutar(valores))
        return q.fallo();
    return q.siguiente() && q.entero(0) > 0;
}

QString pregunta_sin_pagados(int tipo, const QString& texto)
{
    static const char* const quienes[] = {"clientes", "proveedores", "trabajadores", "beneficiarios de «Otros»"};
    // The range test guards the index into quienes, which follows the kinds 0 to 3; a tipo of 7
    // gets the general word.
    const QString quien = tipo >= beneficiario_cliente && tipo <= beneficiario_otros ? QString::fromUtf8(quienes[tipo])
                                                                                     : QStringLiteral("beneficiarios");
    const QString filtro = texto.trimmed();
    const QString aviso = filtro.isEmpty()
                              ? QStringLiteral("No hay %1 registrados.").arg(quien)
                              : QStringLiteral("No hay %1 que coincidan con %2.").arg(quien, citar(filtro));
    const QString oferta = tipo == beneficiario_otros
                               ? QStringLiteral("¿Desea registrar uno en el editor de beneficiarios (F5)?")
                               : QStringLiteral(
                                     "¿Desea registrar un beneficiario de «Otros» en el editor de "
                                     "beneficiarios (F5)?");
    return aviso + QLatin1Char('\n') + oferta;
}
