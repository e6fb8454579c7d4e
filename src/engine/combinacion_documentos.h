#pragma once
// The merge of custom documents as a room that does not see the office
// room uses it (the trust window prints a document for each ticked worker):
// the office room implements it and installs it (engine/ui/enlace_documentos.h).
#include <QString>

#include "bd/resultado.h"

class CombinacionDocumentos {
public:
    virtual ~CombinacionDocumentos() = default;
    // The merge values of that worker.
    virtual Resultado<void> cargar_variables(int id_trabajador) = 0;
    // One merge value set by name ("TAZVEL_VAR01_TRA").
    virtual void fijar_variable(const QString& nombre, const QString& valor) = 0;
    // Prints the template with the values; the printer is asked when
    // `preguntar_impresora`.
    virtual Resultado<void> imprimir(const QString& plantilla, bool preguntar_impresora) = 0;
};
