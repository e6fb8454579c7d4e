/*
 * Supplies the machine picker of the shared selection dialogs: a function fills the list from
 * maquinaria by code, and registering it under a mode number lets the dialogs reach it.
 */
#include "office/consultas_office.h"

#include "bd/conexion.h"
#include "common/seleccion.h"

namespace {

AspectoSeleccion maquinarias(Conexion& c, ControlLista& lista, const PeticionSeleccion& p)
{
    const QString columnas = QStringLiteral("select maq_id, ") +
                             juntar_columnas(c.dialecto(), {QStringLiteral("maq_cod"), QStringLiteral("maq_des")});
    llenar_lista_seleccion(c, lista, columnas + QStringLiteral(" from maquinaria order by maq_cod"));
    // A value that is not numeric cannot match maq_id, so it runs no second query.
    if (es_valor_numerico(p.valor))
        preseleccionar_seleccion(c, lista, columnas + QStringLiteral(" from maquinaria where maq_id=?"), {p.valor});
    return {};
}

}  // namespace

void registrar_consultas_office()
{
    registrar_modo_seleccion(-1, maquinarias);
}
