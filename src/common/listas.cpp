/*
 * Runs a query and passes its rows to a control, taking the id from column 0 and the text from
 * column 1; a failed query is reported to the control and ends the filling.
 */
#include "common/listas.h"

#include "bd/conexion.h"
#include "bd/consulta.h"

void llenar_combo(Conexion& c, const QString& primera, ControlLista& control, const QString& sql,
                  std::initializer_list<QVariant> valores)
{
    control.habilitar(true);
    control.limpiar();
    if (!primera.isEmpty())
        control.agregar(primera, 0);
    Consulta q(c, sql);
    // On failure the control stays enabled, holding at most the first entry, which is not yet
    // selected.
    if (!q.ejecutar(valores)) {
        control.fallo(q.fallo());
        return;
    }
    while (q.siguiente())
        control.agregar(q.texto(1).trimmed(), q.valor(0));
    if (!primera.isEmpty())
        control.seleccionar(0);
}

void llenar_texto(Conexion& c, ControlLista& control, const QString& sql, std::initializer_list<QVariant> valores)
{
    Consulta q(c, sql);
    if (!q.ejecutar(valores)) {
        control.fallo(q.fallo());
        return;
    }
    if (q.siguiente())
        control.poner_texto(q.texto(1));
}

void llenar_combo_tabla(Conexion& c, ControlLista& control, const QString& tabla)
{
    control.limpiar();
    // The name is concatenated into the statement, as a table name cannot be a bound value, so it
    // must be checked first.
    if (!es_identificador(tabla)) {
        control.fallo(Fallo::regla(QStringLiteral("Nombre de tabla no válido: ") + tabla));
        return;
    }
    Consulta q(c, QStringLiteral("select * from ") + tabla.toLower());
    if (!q.ejecutar()) {
        control.fallo(q.fallo());
        return;
    }
    while (q.siguiente())
        control.agregar(q.texto(1), q.valor(0).toInt());
}

int item_data_combo(const ControlLista& control)
{
    const int i = control.indice();
    // Keeps "nothing selected" (-1) apart from the leading entry, whose id is 0.
    if (i < 0)
        return -1;
    return control.dato(i).toInt();
}
