/*
 * Registers the concept search as type 12: the typed text becomes a pattern, and the SQL and its
 * values are handed back to the caller.
 */
#include "definitions/consultas_definitions.h"

#include "common/busqueda.h"

namespace {

bool conceptos(const Dialecto&, const QString& texto, bool, QString* sql, QVariantList* valores)
{
    // One pattern serves both placeholders, description and code.
    const QString p = patron_busqueda(texto);
    *sql = QStringLiteral(
        "select id_concepto_nomina as codigo, descripcion, id_concepto as tipo "
        "from trab_conceptos where (descripcion like ? or id_concepto like ?) "
        "order by id_concepto_nomina");
    *valores = {p, p};
    return true;
}

}  // namespace

void registrar_consultas_definitions()
{
    registrar_tipo_busqueda(12, conceptos);
}
