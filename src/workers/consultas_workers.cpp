#include "workers/consultas_workers.h"

#include "masters/nombre_trabajador.h"
#include "workers/nombres_trabajador.h"

void registrar_consultas_workers()
{
    instalar_nombre_trabajador([](Conexion& c, int id_trabajador) -> Resultado<QString> {
        const auto t = nombre_completo_trabajador(c, id_trabajador);
        if (!t)
            return t.error();
        return t->nombre;
    });
}
