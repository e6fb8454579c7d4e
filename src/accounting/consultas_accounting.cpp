/*
 * Offers two lookups to the shared search and selection registries: a search that only builds its
 * statement and values for the caller, and a selection list that fills its control itself. Both
 * are private here and reached through the numbers given at registration.
 */
#include "accounting/consultas_accounting.h"

#include "bd/conexion.h"
#include "common/busqueda.h"
#include "common/seleccion.h"

namespace {

// Each account linked to a cost centre once.
bool cuentas_de_centros(const Dialecto& d, const QString& texto, bool, QString* sql, QVariantList* valores)
{
    const QString p = patron_busqueda(texto);
    *sql = QStringLiteral(
        "select distinct a.codigo, a.descripcion, 'xx' as tipo "
        "from plan_cuentas as a inner join ctroc_ctac as b on a.codigo=b.id_cta_contable "
        "where (a.codigo like ? or a.descripcion like ?) and a.movimiento=? order by a.codigo");
    *valores = {p, p, d.valor_verdadero};
    return true;
}

AspectoSeleccion centros_de_costo(Conexion& c, ControlLista& lista, const PeticionSeleccion& p)
{
    AspectoSeleccion a;
    a.titulo = QStringLiteral("Centro de Costos");
    const QString sql = QStringLiteral(
        "select distinct a.cc_id, a.descripcion from centro_costo as a "
        "inner join ctroc_ctac as b on a.cc_id=b.id_cc");
    llenar_lista_seleccion(c, lista, sql);
    // The value is compared with an id column, so one that is not numeric leaves the list without
    // a preselection. The statement ends at its join, which lets the where be appended.
    if (es_valor_numerico(p.valor))
        preseleccionar_seleccion(c, lista, sql + QStringLiteral(" where b.id_cc=?"), {p.valor});
    return a;
}

}  // namespace

void registrar_consultas_accounting()
{
    registrar_tipo_busqueda(11, cuentas_de_centros);
    registrar_modo_seleccion(0, centros_de_costo);
}
