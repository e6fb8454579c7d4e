#include "schema/creacion.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "schema/esquema.h"

ResultadoScript crear_tablas(Conexion& c)
{
    ResultadoScript r;
    // On the desktop file the whole script is one transaction (one write to
    // disk instead of hundreds); what ran before a failure is kept all the
    // same, as on the server.
    const bool escritorio = !c.es_servidor();
    const bool propia = escritorio && c.iniciar_transaccion();
    for (const Tabla& t : tablas_base()) {
        for (const QString& sql : sql_crear(t, c.tipo())) {
            Consulta q(c, sql);
            if (!q.ejecutar()) {
                r.estado = q.fallo();
                r.sentencia_fallida = t.sentencia;
                if (propia)
                    c.confirmar_transaccion();
                return r;
            }
        }
        ++r.ejecutadas;
    }
    if (propia)
        c.confirmar_transaccion();
    return r;
}
