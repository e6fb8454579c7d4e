#include "schema/upgrade/ejecutor.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/registro.h"

// The name is lowercased to match the names consultar stores, so its case does not matter. An
// absent column gives a null QVariant, just as an SQL NULL may, so a misspelt name raises no
// error.
QVariant FilaConsulta::valor(const QString& columna) const
{
    const int i = columnas.indexOf(columna.toLower());
    return i < 0 ? QVariant() : valores.value(i);
}

TipoBase EjecutorConexion::tipo() const
{
    return c_.tipo();
}

namespace {
// Keeps the driver's native code beside the text, so that failures can be told apart by code.
Fallo fallo_de(const QSqlQuery& q)
{
    return Fallo::base_datos(q.lastError().text()).con_codigo(q.lastError().nativeErrorCode());
}
}  // namespace

Hecho EjecutorConexion::ejecutar(const QString& sql, const QVariantList& valores)
{
    Consulta q(c_, sql);
    if (!q.ejecutar(valores))
        return fallo_de(q.qt());
    return {};
}

Resultado<std::vector<FilaConsulta>> EjecutorConexion::consultar(const QString& sql, const QVariantList& valores)
{
    Consulta q(c_, sql);
    if (!q.ejecutar(valores))
        return fallo_de(q.qt());
    // Rows are copied out in full, so a caller can run further queries while looping over them, as
    // llave_unica_en_base does for each index.
    std::vector<FilaConsulta> filas;
    QStringList columnas;
    const QSqlRecord r = q.qt().record();
    for (int i = 0; i < r.count(); ++i)
        columnas << r.fieldName(i).toLower();
    while (q.siguiente()) {
        FilaConsulta f;
        f.columnas = columnas;
        for (int i = 0; i < columnas.size(); ++i)
            f.valores << q.valor(i);
        filas.push_back(std::move(f));
    }
    return filas;
}

bool EjecutorConexion::iniciar()
{
    return c_.iniciar_transaccion();
}

bool EjecutorConexion::confirmar()
{
    return c_.confirmar_transaccion();
}

void EjecutorConexion::deshacer()
{
    c_.deshacer_transaccion();
}

bool EjecutorConexion::leer_esquema(EsquemaLeido* esquema)
{
    if (!c_.es_servidor())
        return false;
    Consulta q(c_, EsquemaLeido::consulta());
    if (!q.ejecutar())
        return false;
    // The three positions must match the column order of EsquemaLeido::consulta. The schema passed
    // in is untouched whenever this function returns false.
    while (q.siguiente())
        esquema->agregar(q.texto(0), q.texto(1), q.texto(2));
    return true;
}

#include "schema/esquema.h"

// When tabla is the table being declared, in any letter case, the answer comes from its
// declaration and the database is not asked.
bool llave_unica_en_base(Ejecutor& e, const QString& tabla, const QStringList& columnas, const Tabla& nueva)
{
    if (tabla.compare(nueva.nombre, Qt::CaseInsensitive) == 0)
        return llave_unica(nueva, columnas);
    auto iguales = [&columnas](const QStringList& otras) {
        return mismas_columnas(otras, columnas);
    };
    // A read that fails counts as no such key (the caller leaves the foreign
    // key out, as for a parent without one); the log keeps why.
    auto leer = [&e, &tabla](const QString& sql, const QVariantList& valores) {
        auto filas = e.consultar(sql, valores);
        if (!filas)
            qCWarning(registro_esquema) << "llaves de" << tabla << ":" << filas.error().mensaje();
        return filas;
    };
    if (!es_identificador(tabla))
        return false;
    // The server lists the primary key in statistics as a unique index, so this one query covers
    // it too.
    if (e.tipo() == TipoBase::Servidor) {
        const auto filas = leer(QStringLiteral("select index_name, group_concat(column_name) as cols from "
                                               "information_schema.statistics where table_schema=database() and "
                                               "table_name=? and non_unique=0 group by index_name"),
                                {tabla});
        if (!filas)
            return false;
        for (const FilaConsulta& f : *filas)
            if (iguales(f.valor(QStringLiteral("cols")).toString().split(QLatin1Char(','))))
                return true;
        return false;
    }
    // SQLite answers table_info for a table that does not exist with no rows instead of an error.
    const auto info = leer(QStringLiteral("PRAGMA table_info(\"%1\")").arg(tabla), {});
    if (!info || info->empty())
        return false;
    // The primary key is checked apart because an INTEGER PRIMARY KEY is the rowid itself and has
    // no entry in index_list. pk is 0 outside the key, and otherwise the column's position in it,
    // from 1.
    QStringList primaria;
    for (const FilaConsulta& f : *info)
        if (f.valor(QStringLiteral("pk")).toInt() > 0)
            primaria << f.valor(QStringLiteral("name")).toString();
    if (iguales(primaria))
        return true;
    const auto indices = leer(QStringLiteral("PRAGMA index_list(\"%1\")").arg(tabla), {});
    if (!indices)
        return false;
    for (const FilaConsulta& i : *indices) {
        if (i.valor(QStringLiteral("unique")).toInt() == 0)
            continue;
        const QString nombre = i.valor(QStringLiteral("name")).toString();
        // Index names come from the database and are not checked by es_identificador, so quotes
        // inside them are doubled: a"b is sent as "a""b".
        const auto cols = leer(QStringLiteral("PRAGMA index_info(\"%1\")")
                                   .arg(QString(nombre).replace(QLatin1Char('"'), QStringLiteral("\"\""))),
                               {});
        // One index that cannot be read is passed over, since another may still match.
        if (!cols)
            continue;
        QStringList nombres;
        for (const FilaConsulta& c : *cols)
            nombres << c.valor(QStringLiteral("name")).toString();
        if (iguales(nombres))
            return true;
    }
    return false;
}
