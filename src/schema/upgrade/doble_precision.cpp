/*
 * Finds the FLOAT columns of the current database in information_schema, builds a DOUBLE
 * definition for each and groups them into one ALTER TABLE per table. definicion_doble only
 * composes text; doble_precision reads, checks and sends. A column or table that fails makes the
 * result false, but the remaining ones are still tried.
 */
#include "schema/upgrade/doble_precision.h"

#include <QRegularExpression>
#include <QStringList>
#include <QVariant>
#include <map>

#include "bd/conexion.h"
#include "schema/upgrade/actualizacion.h"

// MODIFY replaces the whole column definition, so an attribute left out here would be lost. For
// example, "float(10,2)", "NO", "0.00" and the comment "it's" give: double(10,2) NOT NULL DEFAULT
// 0.00 COMMENT 'it''s'.
QString definicion_doble(const QString& tipo_columna, const QString& nulo, const QVariant& defecto,
                         const QString& comentario)
{
    static const QRegularExpression tipo_float(QStringLiteral(R"(^float(\(\d+(,\d+)?\))?( unsigned)?( zerofill)?$)"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression numero(QStringLiteral(R"(^'?-?\d+(\.\d+)?([eE][-+]?\d+)?'?$)"));
    const QString tipo = tipo_columna.trimmed();
    if (!tipo_float.match(tipo).hasMatch())
        return {};
    // mid(5) drops the word "float" and keeps the rest: "float(10,2) unsigned" becomes
    // "double(10,2) unsigned".
    QString r = QStringLiteral("double") + tipo.mid(5);
    r += nulo.compare(QLatin1String("NO"), Qt::CaseInsensitive) == 0 ? QStringLiteral(" NOT NULL")
                                                                     : QStringLiteral(" NULL");
    // A null QVariant adds no DEFAULT clause, while the word NULL is written out as one. A number
    // is appended as it was read, with its quotes if it has them.
    if (!defecto.isNull()) {
        const QString d = defecto.toString().trimmed();
        if (d.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
            r += QStringLiteral(" DEFAULT NULL");
        else if (numero.match(d).hasMatch())
            r += QStringLiteral(" DEFAULT ") + d;
        else
            return {};
    }
    if (!comentario.isEmpty()) {
        QString c = comentario;
        c.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("''"));
        r += QStringLiteral(" COMMENT '") + c + QLatin1Char('\'');
    }
    return r;
}

bool doble_precision(Actualizador& a)
{
    Ejecutor& e = a.ejecutor();
    if (e.tipo() != TipoBase::Servidor)
        return true;
    const QString origen = QStringLiteral("doble_precision");
    const auto leidas =
        e.consultar(QStringLiteral("select table_name as tabla, column_name as columna, column_type as tipo, "
                                   "is_nullable as nulo, column_default as defecto, column_comment as comentario "
                                   "from information_schema.columns where table_schema=database() and "
                                   "data_type='float' order by table_name, ordinal_position"),
                    {});
    if (!leidas) {
        a.fallo(origen, leidas.error());
        return false;
    }
    const std::vector<FilaConsulta>& filas = *leidas;
    // The changes of each table, in one statement.
    std::map<QString, QStringList> cambios;
    bool todo = true;
    for (const FilaConsulta& f : filas) {
        const QString tabla = f.valor(QStringLiteral("tabla")).toString();
        const QString columna = f.valor(QStringLiteral("columna")).toString();
        const QString definicion =
            definicion_doble(f.valor(QStringLiteral("tipo")).toString(), f.valor(QStringLiteral("nulo")).toString(),
                             f.valor(QStringLiteral("defecto")), f.valor(QStringLiteral("comentario")).toString());
        // Both names are pasted between backticks, not bound, so they must pass es_identificador.
        // A refused column is noted and left out; the other columns of its table are still
        // converted.
        if (!es_identificador(tabla) || !es_identificador(columna) || definicion.isEmpty()) {
            a.fallo(origen, {QString(), QStringLiteral("columna %1.%2 no convertida").arg(tabla, columna)});
            todo = false;
            continue;
        }
        cambios[tabla] << QStringLiteral("MODIFY `%1` %2").arg(columna, definicion);
    }
    for (const auto& [tabla, modificaciones] : cambios) {
        todo = a.sentencia(QStringLiteral("ALTER TABLE `%1` ").arg(tabla) + modificaciones.join(QStringLiteral(", ")),
                           {}, origen + QLatin1Char(' ') + tabla) &&
               todo;
    }
    return todo;
}
