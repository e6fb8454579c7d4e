/*
 * Builds the SQL and bound values with which the shared search dialog, its row count and the
 * selection dialog read this room's tables. Nothing here runs until registrar_consultas_masters
 * has stored the functions under their numbers or table names; the dialogs then call them back.
 * Search builders and count conditions only write text and values through their output pointers,
 * while selection modes fill the list themselves and return its caption and button. In each
 * statement the values must match the question marks in number and order.
 */
#include "masters/consultas_masters.h"

#include "bd/conexion.h"
#include "common/busqueda.h"
#include "common/listas.h"
#include "common/seleccion.h"

namespace {

// A kind over a code and a description column, in the code's order.
SentenciaTipoBusqueda por_codigo_o_nombre(const QString& sql)
{
    // The statement is captured by value because the returned function outlives this call. It must
    // hold exactly two question marks, as the same pattern is bound twice. A blank text is
    // accepted here, unlike in the contract, parcel and kind 9 supplier searches.
    return [sql](const Dialecto&, const QString& texto, bool, QString* s, QVariantList* valores) {
        const QString p = patron_busqueda(texto);
        *s = sql;
        *valores = {p, p};
        return true;
    };
}

bool contratos(const Dialecto&, const QString& texto, bool, QString* sql, QVariantList* valores)
{
    // A blank text is turned down before sql and valores are touched, so on false the caller must
    // not use them.
    if (texto.trimmed().isEmpty())
        return false;
    // One pattern serves three columns: contract number, company name and client code. The inner
    // join matches clients on both tipo and code, so a contract without such a client is not
    // found.
    const QString p = patron_busqueda(texto);
    *sql = QStringLiteral(
        "select a.tipo_doc as tipo, a.numero as codigo, Concat(a.tipo, ' ', a.codcli, "
        "' - ', b.razonsocial) as descripcion "
        "from enccontrato a inner join clientes b on a.tipo=b.tipo and a.codcli=b.codigo "
        "where a.numero like ? or b.razonsocial like ? or a.codcli like ?");
    *valores = {p, p, p};
    return true;
}

bool parcelas(const Dialecto&, const QString& texto, bool, QString* sql, QVariantList* valores)
{
    // The same refusal of a blank text as for contracts. The constant 'xx' in the statement fills
    // the tipo column, so the result has the same three column names as the other kinds.
    if (texto.trimmed().isEmpty())
        return false;
    *sql = QStringLiteral(
        "select cod_parcela as codigo, cod_modulo as descripcion, 'xx' as tipo "
        "from parcontrato where cod_parcela like ? order by cod_parcela");
    *valores = {patron_busqueda(texto)};
    return true;
}

bool proveedores_por_codigo(const Dialecto& d, const QString& texto, bool todos, QString* sql, QVariantList* valores)
{
    if (texto.trimmed().isEmpty())
        return false;
    // Builds the two-pattern function and calls it at once. The row answers codigo, although the
    // text is matched against codprov and nombre; kind 3 answers codprov instead.
    return por_codigo_o_nombre(
        QStringLiteral("select codigo, nombre as descripcion, tipo from proveedor "
                       "where (codprov like ? or nombre like ?) order by codigo"))(d, texto, todos, sql, valores);
}

// Clients: by code, company name or client code; the inactive left out.
void conteo_clientes(const QString& campo, const QString& texto, bool por_nombre, bool por_prefijo, bool,
                     QString* condicion, QVariantList* valores)
{
    // In the other cases the condition is left as the caller wrote it, so it must already hold
    // one: the text appended below starts with "and".
    if (!por_nombre && !por_prefijo) {
        // The brackets around the alternatives matter: without them the "and inactivo=0" added
        // below would bind to the last "or" alone and let inactive clients through.
        const QString p = patron_busqueda(texto);
        *condicion = QStringLiteral("(%1 like ? or razonsocial like ? or codcli like ?)").arg(campo);
        *valores = {p, p, p};
    }
    *condicion += QStringLiteral(" and inactivo=0");
}

// Articles by name: code, description, characteristic or bar code
// (`exacto`: equal rather than containing); the inactive left out.
void conteo_articulos(const QString& campo, const QString& texto, bool por_nombre, bool por_prefijo, bool exacto,
                      QString* condicion, QVariantList* valores)
{
    // Only a search by name that is not by prefix replaces the condition. Otherwise the caller's
    // own is kept and must not be empty, since " and inactivo=0" is appended to it.
    if (por_nombre && !por_prefijo) {
        // The bar code is compared whole even in a containing search, so it gets the raw text: for
        // "789" the values are three patterns and then "789" itself. The exact form leaves
        // caracteristica out and binds the raw text three times.
        if (!exacto) {
            const QString p = patron_busqueda(texto);
            *condicion = QStringLiteral("(%1 like ? or descripcion like ? or caracteristica like ? or codigo_barra=?)")
                             .arg(campo);
            *valores = {p, p, p, texto};
        } else {
            *condicion = QStringLiteral("(%1=? or descripcion=? or codigo_barra=?)").arg(campo);
            *valores = {texto, texto, texto};
        }
    }
    *condicion += QStringLiteral(" and inactivo=0");
}

// Components: the caller's statement; its value preselected.
AspectoSeleccion componentes(Conexion& c, ControlLista& lista, const PeticionSeleccion& p)
{
    AspectoSeleccion a;
    a.titulo = QStringLiteral("Componentes");
    // The list is filled before the value is preselected, here and in the other modes that
    // preselect.
    llenar_lista_seleccion(c, lista, p.sentencia);
    // enc_id is matched as a number, so a value that is not numeric leaves the list without a
    // preselection instead of reaching the query.
    if (es_valor_numerico(p.valor))
        preseleccionar_seleccion(c, lista, QStringLiteral("select enc_id, enc_obser from enccomponente where enc_id=?"),
                                 {p.valor});
    return a;
}

AspectoSeleccion unidades(Conexion& c, ControlLista& lista, const PeticionSeleccion& p)
{
    AspectoSeleccion a;
    a.titulo = QStringLiteral("Unidad de Medida");
    // Shared by the list and the preselection, so both give the same two columns; the preselection
    // only adds its "where".
    const QString sql = QStringLiteral("select uni_id as codigo, uni_des as descripcion from unidad");
    llenar_lista_seleccion(c, lista, sql);
    if (es_valor_numerico(p.valor))
        preseleccionar_seleccion(c, lista, sql + QStringLiteral(" where uni_id=?"), {p.valor});
    return a;
}

AspectoSeleccion obras(Conexion& c, ControlLista& lista, const PeticionSeleccion&)
{
    AspectoSeleccion a;
    a.titulo = QStringLiteral("Obras");
    a.boton = QStringLiteral("Obras");
    // Only works with no obr_ff are offered. The request is ignored, so nothing is preselected.
    llenar_lista_seleccion(c, lista,
                           QStringLiteral("select obr_id as codigo, obr_des as descripcion from obras "
                                          "where obr_ff is null order by obr_des"));
    return a;
}

AspectoSeleccion ubicaciones(Conexion& c, ControlLista& lista, const PeticionSeleccion& p)
{
    AspectoSeleccion a;
    a.titulo = QStringLiteral("Ubicaciones");
    a.boton = a.titulo;
    a.boton_habilitado = false;
    // Ends in "where " so that the list and the preselection can each add their own condition to
    // the same columns. The joined text depends on the connection's dialect, which is why it is
    // built on each call.
    const QString columnas = QStringLiteral("select id_ubicacion, ") +
                             juntar_columnas(c.dialecto(), {QStringLiteral("pasillo"), QStringLiteral("estante"),
                                                            QStringLiteral("repisa"), QStringLiteral("descripcion")}) +
                             QStringLiteral(" as ubicacion from ubicacion where ");
    llenar_lista_seleccion(c, lista, columnas + QStringLiteral("id_almacen=? order by descripcion"), {p.id_almacen});
    // The preselection looks the location up by its id alone, not by warehouse. It takes any value
    // that is set and not null, without the numeric test the units and components use.
    if (p.valor.isValid() && !p.valor.isNull())
        preseleccionar_seleccion(c, lista, columnas + QStringLiteral("id_ubicacion=?"), {p.valor});
    return a;
}

AspectoSeleccion almacenes(Conexion& c, ControlLista& lista, const PeticionSeleccion&)
{
    AspectoSeleccion a;
    a.titulo = QStringLiteral("Almacenes");
    a.boton = a.titulo;
    a.boton_habilitado = false;
    // Lists every warehouse by name; like the works, it takes nothing from the request.
    llenar_lista_seleccion(c, lista,
                           QStringLiteral("select id_alm, desc_alm as nombre from alm_art order by desc_alm"));
    return a;
}

}  // namespace

void registrar_consultas_masters()
{
    // Each statement given to por_codigo_o_nombre needs two question marks and the aliases codigo,
    // descripcion and tipo; tables without a type supply 'xx'.
    registrar_tipo_busqueda(
        1, por_codigo_o_nombre(QStringLiteral("select codigo, descripcion, 'xx' as tipo from articulos "
                                              "where (codigo like ? or descripcion like ?) order by codigo")));
    registrar_tipo_busqueda(
        2, por_codigo_o_nombre(QStringLiteral("select codigo, nombre as descripcion, tipo from clientes "
                                              "where (codigo like ? or nombre like ?) order by codigo")));
    registrar_tipo_busqueda(
        3, por_codigo_o_nombre(QStringLiteral("select codprov as codigo, nombre as descripcion, tipo from proveedor "
                                              "where (codprov like ? or nombre like ?) order by codigo")));
    registrar_tipo_busqueda(
        6, por_codigo_o_nombre(QStringLiteral("select cod_plan as codigo, descripcion, 'xx' as tipo from plan_finan "
                                              "where (cod_plan like ? or descripcion like ?) order by cod_plan")));
    registrar_tipo_busqueda(7, parcelas);
    registrar_tipo_busqueda(8, contratos);
    registrar_tipo_busqueda(9, proveedores_por_codigo);
    registrar_condicion_conteo(QStringLiteral("clientes"), conteo_clientes);
    registrar_condicion_conteo(QStringLiteral("articulos"), conteo_articulos);
    // Modes are numbered apart from the search kinds: 6 is financing plans as a search and units
    // as a mode, and 9 is likewise used in both.
    registrar_modo_seleccion(4, componentes);
    registrar_modo_seleccion(6, unidades);
    registrar_modo_seleccion(9, obras);
    registrar_modo_seleccion(14, ubicaciones);
    registrar_modo_seleccion(15, almacenes);
}
