/*
 * Connects the worker tables to the shared search and selection dialogs, which reach these
 * functions by number once registrar_consultas_workers has run. The search function only builds a
 * statement and its values, while the selection functions fill the list themselves and answer how
 * the window should look.
 */
#include "workers/consultas_workers.h"

#include "bd/conexion.h"
#include "common/busqueda.h"
#include "common/seleccion.h"
#include "masters/nombre_trabajador.h"
#include "workers/nombres_trabajador.h"

namespace {

// By surname or name, or the two as the list shows them ("Torres Ana") or
// the other way round ("Ana Torres"); the liquidated left out unless every
// worker is asked.
bool trabajadores(const Dialecto& d, const QString& texto, bool todos, QString* sql, QVariantList* valores)
{
    // One pattern serves the four placeholders below; a condition added to the statement needs one
    // more entry in `*valores`.
    const QString p = patron_busqueda(texto.trimmed());
    const QString apellido_nombre = d.concatenar(QStringLiteral("trim(apellido)"), QStringLiteral("trim(nombre)"));
    const QString nombre_apellido = d.concatenar(QStringLiteral("trim(nombre)"), QStringLiteral("trim(apellido)"));
    *sql = QStringLiteral("select id_trabajador as codigo, ") + apellido_nombre +
           QStringLiteral(" as descripcion, 'xx' as tipo from trabajador where (apellido like ? or nombre like ? or ") +
           apellido_nombre + QStringLiteral(" like ? or ") + nombre_apellido + QStringLiteral(" like ?) ");
    // The parentheses around the "or" conditions make this limit hold for each of them. A null
    // cond_laboral fails the comparison too, so such a worker is also left out.
    if (!todos)
        *sql += QStringLiteral("and cond_laboral<>'Liquidado' ");
    *sql += QStringLiteral("order by apellido, nombre");
    *valores = {p, p, p, p};
    return true;
}

AspectoSeleccion cuentas_adicionales(Conexion& c, ControlLista& lista, const PeticionSeleccion& p)
{
    AspectoSeleccion a;
    a.titulo = QStringLiteral("Cuentas Contables");
    llenar_lista_seleccion(c, lista, QStringLiteral("select cta_id, cta_des from cta_adicional"));
    // A value that is not a number preselects nothing; the list is filled all the same.
    if (es_valor_numerico(p.valor))
        preseleccionar_seleccion(c, lista, QStringLiteral("select cta_id, cta_des from cta_adicional where cta_id=?"),
                                 {p.valor});
    return a;
}

// Drivers (mode 10) or sellers (11): the workers so marked and not
// liquidated; the seller of the value preselected.
AspectoSeleccion choferes_o_vendedores(Conexion& c, ControlLista& lista, const PeticionSeleccion& p, bool choferes)
{
    const Dialecto& d = c.dialecto();
    AspectoSeleccion a;
    a.titulo = choferes ? QStringLiteral("Choferes") : QStringLiteral("Vendedores");
    a.boton = a.titulo;
    a.boton_habilitado = false;
    // Shared by both statements so that the list and the preselection have the same columns; it
    // ends in "where " and each adds its own condition.
    const QString columnas = QStringLiteral("select id_trabajador, ") +
                             juntar_columnas(d, {QStringLiteral("nombre"), QStringLiteral("apellido")}) +
                             QStringLiteral(" as nombre from trabajador where ");
    llenar_lista_seleccion(c, lista,
                           columnas + (choferes ? QStringLiteral("chofer=?") : QStringLiteral("vendedor=?")) +
                               QStringLiteral(" and cond_laboral<>'Liquidado' order by id_trabajador"),
                           {d.valor_verdadero});
    // Asks by id alone, without the seller mark or the condition, so it also finds a worker
    // liquidated since he was chosen.
    if (!choferes && p.valor.isValid() && !p.valor.isNull())
        preseleccionar_seleccion(c, lista, columnas + QStringLiteral("id_trabajador=? order by id_trabajador"),
                                 {p.valor});
    return a;
}

}  // namespace

void registrar_consultas_workers()
{
    instalar_nombre_trabajador([](Conexion& c, int id_trabajador) -> Resultado<QString> {
        const auto t = nombre_completo_trabajador(c, id_trabajador);
        if (!t)
            return t.error();
        return t->nombre;
    });
    // Search kinds and selection modes are numbered separately: this 10 does not clash with the
    // drivers' mode 10 below.
    registrar_tipo_busqueda(10, trabajadores);
    registrar_modo_seleccion(3, cuentas_adicionales);
    // The lambda fixes the last argument, which a selection mode does not receive.
    registrar_modo_seleccion(10, [](Conexion& c, ControlLista& lista, const PeticionSeleccion& p) {
        return choferes_o_vendedores(c, lista, p, true);
    });
    registrar_modo_seleccion(11, [](Conexion& c, ControlLista& lista, const PeticionSeleccion& p) {
        return choferes_o_vendedores(c, lista, p, false);
    });
}
