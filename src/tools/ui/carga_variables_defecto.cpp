/*
 * Asks for confirmation, asks again when processed payroll lines exist, then loads the default
 * variables; it answers true only after a successful load, while a refusal or a displayed error
 * gives false.
 */
#include "tools/ui/carga_variables_defecto.h"

#include "bd/conexion.h"
#include "common/avisos.h"
#include "tools/variables_defecto.h"

bool ejecutar_carga_variables_defecto()
{
    if (!preguntar_no(QStringLiteral("¿Confirma inicializar la información?")))
        return false;
    const auto lineas = lineas_nomina_procesadas(conexion());
    if (!lineas) {
        mostrar_error(lineas.error());
        return false;
    }
    // With a count of 0 the second question is skipped.
    if (*lineas > 0 && !preguntar_no(QStringLiteral("Ya hay nómina procesadas, ¿Desea continuar?")))
        return false;
    if (const auto r = cargar_variables_defecto(conexion()); !r) {
        mostrar_error(r.error());
        return false;
    }
    mostrar_informacion(QStringLiteral("Proceso Realizado con Éxito!!!"));
    return true;
}
