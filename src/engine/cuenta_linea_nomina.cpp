/*
 * Picks a payroll line's ledger account by trying the rules in the caller's order and returning at
 * the first that holds. A rule that holds decides even when its account is blank; later rules and
 * the liability account are then not tried.
 */
#include "engine/cuenta_linea_nomina.h"

#include "bd/conexion.h"
#include "engine/busquedas.h"

Resultado<QString> cuenta_linea_nomina(Conexion& cx, const LineaCuentaNomina& linea,
                                       std::span<const ReglaCuentaLinea> orden)
{
    for (const ReglaCuentaLinea regla : orden) {
        switch (regla) {
            case ReglaCuentaLinea::Prestamo:
                if (linea.prestamo)
                    return linea.cc_pre.trimmed();
                break;
            case ReglaCuentaLinea::Anticipo:
                if (linea.anticipo)
                    return linea.cc_ant.trimmed();
                break;
            case ReglaCuentaLinea::Prestacion:
                if (linea.prestacion)
                    return linea.cc_pso.trimmed();
                break;
            case ReglaCuentaLinea::Adicional:
                // An account already read with the line, even an empty one, spares the query; only
                // an unset optional leads to the look-up below.
                if (linea.cta_adic > 0 && linea.cuenta_adicional)
                    return linea.cuenta_adicional->trimmed();
                if (linea.cta_adic > 0)
                    return cuenta_adicional_trabajador(cx, linea.cta_adic, linea.id_trabajador);
                break;
        }
    }
    return linea.cc_pasivo.trimmed();
}
