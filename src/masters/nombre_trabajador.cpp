/*
 * Keeps one replaceable function for the whole program and forwards name lookups to it.
 */
#include "masters/nombre_trabajador.h"

namespace {
LecturaNombreTrabajador& lectura_instalada()
{
    // A static local is built on first use, so installing works whatever the initialisation order.
    static LecturaNombreTrabajador lectura;
    return lectura;
}
}  // namespace

void instalar_nombre_trabajador(LecturaNombreTrabajador lectura)
{
    lectura_instalada() = std::move(lectura);
}

Resultado<QString> nombre_trabajador(Conexion& c, int id_trabajador)
{
    const LecturaNombreTrabajador& lectura = lectura_instalada();
    if (!lectura)
        return Fallo::regla(QStringLiteral("No está disponible la consulta de trabajadores"));
    return lectura(c, id_trabajador);
}
