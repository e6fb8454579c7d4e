/*
 * Supplies the treasury look-ups for the shared search and selection dialogs, which reach them
 * through the numbers registered at the end. A search function runs nothing itself: it fills in
 * the SQL and its bound values and returns true, or returns false when the text can match nothing.
 * A selection function does read the database, fills the list it is given and returns how the
 * dialog should look.
 */
#include "treasury/consultas_treasury.h"

#include "bd/conexion.h"
#include "common/busqueda.h"
#include "common/listas.h"
#include "common/seleccion.h"
#include "treasury/existencia_articulo.h"

namespace {

// The pattern is bound twice, once for the code and once for the description, and the dialect's
// value for true comes third, in the order of the question marks.
bool cuentas_contables(const Dialecto& d, const QString& texto, bool, QString* sql, QVariantList* valores)
{
    const QString p = patron_busqueda(texto);
    *sql = QStringLiteral(
        "select codigo, descripcion, 'xx' as tipo from plan_cuentas "
        "where (codigo like ? or descripcion like ?) and movimiento=? order by codigo");
    *valores = {p, p, d.valor_verdadero};
    return true;
}

// By exact number: a text that is not a number finds nothing.
bool relaciones_gasto(const Dialecto&, const QString& texto, bool, QString* sql, QVariantList* valores)
{
    if (!es_numero_busqueda(texto))
        return false;
    *sql = QStringLiteral(
        "select id_rel as codigo, descrip_rel as descripcion, 'xx' as tipo from rel_gto "
        "where id_rel=?");
    *valores = {texto.trimmed().toDouble()};
    return true;
}

// Searches the description only; a beneficiary's code typed here is not looked for.
bool beneficiarios(const Dialecto&, const QString& texto, bool, QString* sql, QVariantList* valores)
{
    *sql = QStringLiteral(
        "select benef_id as codigo, benef_descrip as descripcion, 'xx' as tipo "
        "from beneficiarios where benef_descrip like ?");
    *valores = {patron_busqueda(texto)};
    return true;
}

// The stock at the date, shown alone in a list that cannot change; a
// failed read goes to the list and shows no stock.
AspectoSeleccion existencia(Conexion& c, ControlLista& lista, const PeticionSeleccion& p)
{
    AspectoSeleccion a;
    a.titulo = QStringLiteral("Existencia de Artículos");
    QString lote;
    const auto stock = existencia_articulo(c, p.articulo.trimmed(), p.fecha, 0, 0, lote, 0, 0,
                                           QStringLiteral("dmi.mid_cantidad"), p.campus);
    if (stock) {
        lista.agregar(QStringLiteral("Existencia al ") + p.fecha.toString(QStringLiteral("dd/MM/yyyy")) +
                          QStringLiteral(" de ") + stock->texto_sql(),
                      QVariant());
        // The entry just added is the last one, at index cantidad() - 1.
        lista.seleccionar(lista.cantidad() - 1);
    } else {
        lista.fallo(stock.error());
    }
    lista.habilitar(false);
    a.lista_habilitada = false;
    return a;
}

// Lists all the accounts first, then marks the one in p.cuenta through a second query with the
// same two columns, narrowed to that code.
AspectoSeleccion cuentas_bancarias(Conexion& c, ControlLista& lista, const PeticionSeleccion& p)
{
    AspectoSeleccion a;
    a.titulo = QStringLiteral("Cuentas Bancarias");
    llenar_lista_seleccion(c, lista, QStringLiteral("select codigo, descripcion from cuentas_bancarias"));
    preseleccionar_seleccion(
        c, lista, QStringLiteral("select codigo, descripcion from cuentas_bancarias where codigo=?"), {p.cuenta});
    return a;
}

}  // namespace

// Searches and selection modes are numbered apart: 5 is the beneficiaries in one and the bank
// accounts in the other.
void registrar_consultas_treasury()
{
    registrar_tipo_busqueda(0, cuentas_contables);
    registrar_tipo_busqueda(4, relaciones_gasto);
    registrar_tipo_busqueda(5, beneficiarios);
    registrar_modo_seleccion(2, existencia);
    registrar_modo_seleccion(5, cuentas_bancarias);
}
