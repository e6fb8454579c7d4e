#pragma once
// The worker's name the rooms below the worker record read through
// masters/nombre_trabajador.h, installed for their tests the way the workers
// room installs it in the program: "nombre apellido", empty when there is
// no such worker.
#include "bd/conexion.h"
#include "bd/consulta.h"
#include "masters/nombre_trabajador.h"

inline void instalar_nombre_trabajador_prueba()
{
    instalar_nombre_trabajador([](Conexion& c, int id_trabajador) -> Resultado<QString> {
        Consulta q(c, QStringLiteral("select nombre, apellido from trabajador where id_trabajador=?"));
        if (!q.ejecutar({id_trabajador}))
            return q.fallo();
        if (!q.siguiente())
            return QString();
        return q.texto(0) + QLatin1Char(' ') + q.texto(1);
    });
}
