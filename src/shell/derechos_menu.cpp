/*
 * Reads and changes the rights of one user, given by `tipo` and `codigo`, on the menu items. The
 * existence of a `permisologia` row is what marks an item, and its four flags hold the rights.
 * `marcar_item` creates or deletes that row, while `derechos_item` and `guardar_derechos_item`
 * read and update the flags of a row already there, so an item has to be marked before its rights
 * can be saved.
 */
#include "shell/derechos_menu.h"

#include "bd/conexion.h"
#include "bd/consulta.h"

// Indents by the length of the code plus one: "01.02" puts 6 spaces before the description.
QString texto_item_menu(const QString& codigo, const QString& descripcion)
{
    return QString(codigo.trimmed().size() + 1, QLatin1Char(' ')) + descripcion;
}

namespace {

// Any nonzero number counts as true, since the stored true value depends on the dialect.
bool bandera(const Consulta& q, int i)
{
    return !q.es_nulo(i) && q.entero(i) != 0;
}

}  // namespace

Resultado<std::vector<ItemMenu>> items_modulo(Conexion& c, const QString& modulo, const QString& tipo,
                                              const QString& codigo)
{
    // The user conditions belong in the join; in the `where` they would drop the items without a
    // row, which must appear unmarked. The length test leaves out codes of one or two characters,
    // such as the module's own "01".
    Consulta q(c, QStringLiteral("select m.codigo, m.descripcion, m.principal, p.men_id, p.lectura, p.incluir, "
                                 "p.modificar, p.eliminar from menu m left join permisologia p on p.men_id=m.codigo "
                                 "and p.tipo=? and p.codigo=? "
                                 "where m.codigo like ? and length(m.codigo)>2 order by m.codigo"));
    // The order follows the placeholders: the two of the join come before the one of the `where`.
    if (!q.ejecutar({tipo, codigo, modulo + QLatin1Char('%')}))
        return q.fallo();
    std::vector<ItemMenu> r;
    while (q.siguiente()) {
        ItemMenu i;
        i.codigo = q.texto(0);
        i.descripcion = q.texto(1);
        i.texto = texto_item_menu(i.codigo, i.descripcion);
        i.principal = bandera(q, 2);
        // A null `men_id` means that the join found no row; an item whose flags are all 0 is still
        // marked.
        i.marcado = !q.es_nulo(3);
        i.derechos.lectura = bandera(q, 4);
        i.derechos.incluir = bandera(q, 5);
        i.derechos.modificar = bandera(q, 6);
        i.derechos.eliminar = bandera(q, 7);
        r.push_back(std::move(i));
    }
    return r;
}

Resultado<void> marcar_item(Conexion& c, const QString& menu, const QString& tipo, const QString& codigo, bool marcado)
{
    // Deleting the row loses its flags, so marking the item again starts from the defaults below.
    if (!marcado)
        return ejecutar_sql(c, QStringLiteral("delete from permisologia where men_id=? and tipo=? and codigo=?"),
                            {menu, tipo, codigo});
    const int si = c.dialecto().valor_verdadero;
    return ejecutar_sql(c,
                        QStringLiteral("insert into permisologia (men_id, tipo, codigo, lectura, incluir, modificar, "
                                       "eliminar) values (?,?,?,0,?,?,?)"),
                        {menu, tipo, codigo, si, si, si});
}

Resultado<DerechosItem> derechos_item(Conexion& c, const QString& menu, const QString& tipo, const QString& codigo)
{
    Consulta q(c, QStringLiteral("select lectura, incluir, modificar, eliminar from permisologia "
                                 "where men_id=? and tipo=? and codigo=?"));
    if (!q.ejecutar({menu, tipo, codigo}))
        return q.fallo();
    DerechosItem d;
    // No row is not an error: the result is then `DerechosItem` as constructed.
    if (q.siguiente()) {
        d.lectura = bandera(q, 0);
        d.incluir = bandera(q, 1);
        d.modificar = bandera(q, 2);
        d.eliminar = bandera(q, 3);
    }
    return d;
}

Resultado<void> guardar_derechos_item(Conexion& c, const QString& menu, const QString& tipo, const QString& codigo,
                                      const DerechosItem& d)
{
    // Without a matching row the update changes nothing and creates none.
    return ejecutar_sql(c,
                        QStringLiteral("update permisologia set lectura=?, incluir=?, modificar=?, eliminar=? "
                                       "where men_id=? and tipo=? and codigo=?"),
                        {d.lectura, d.incluir, d.modificar, d.eliminar, menu, tipo, codigo});
}
