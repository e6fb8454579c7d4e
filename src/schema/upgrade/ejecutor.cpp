#include "schema/upgrade/ejecutor.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "bd/conexion.h"
#include "bd/consulta.h"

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
void anotar(const QSqlQuery& q, ErrorSql* error)
{
    if (error) {
        error->codigo = q.lastError().nativeErrorCode();
        error->texto = q.lastError().text();
    }
}
}  // namespace

bool EjecutorConexion::ejecutar(const QString& sql, const QVariantList& valores, ErrorSql* error)
{
    Consulta q(c_, sql);
    const bool ok = q.ejecutar(valores).ok();
    if (!ok)
        anotar(q.qt(), error);
    return ok;
}

bool EjecutorConexion::consultar(const QString& sql, const QVariantList& valores, std::vector<FilaConsulta>* filas,
                                 ErrorSql* error)
{
    Consulta q(c_, sql);
    if (!q.ejecutar(valores)) {
        anotar(q.qt(), error);
        return false;
    }
    QStringList columnas;
    const QSqlRecord r = q.qt().record();
    for (int i = 0; i < r.count(); ++i)
        columnas << r.fieldName(i).toLower();
    while (q.siguiente()) {
        FilaConsulta f;
        f.columnas = columnas;
        for (int i = 0; i < columnas.size(); ++i)
            f.valores << q.valor(i);
        filas->push_back(std::move(f));
    }
    return true;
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
    while (q.siguiente())
        esquema->agregar(q.texto(0), q.texto(1), q.texto(2));
    return true;
}

#include "schema/esquema.h"

bool llave_unica_en_base(Ejecutor& e, const QString& tabla, const QStringList& columnas, const Tabla& nueva)
{
    if (tabla.compare(nueva.nombre, Qt::CaseInsensitive) == 0)
        return llave_unica(nueva, columnas);
    auto iguales = [&columnas](const QStringList& otras) { return mismas_columnas(otras, columnas); };
    if (!es_identificador(tabla))
        return false;
    if (e.tipo() == TipoBase::Servidor) {
        std::vector<FilaConsulta> filas;
        if (!e.consultar(QStringLiteral("select index_name, group_concat(column_name) as cols from "
                                        "information_schema.statistics where table_schema=database() and "
                                        "table_name=? and non_unique=0 group by index_name"),
                         {tabla}, &filas, nullptr))
            return false;
        for (const FilaConsulta& f : filas)
            if (iguales(f.valor(QStringLiteral("cols")).toString().split(QLatin1Char(','))))
                return true;
        return false;
    }
    std::vector<FilaConsulta> info;
    if (!e.consultar(QStringLiteral("PRAGMA table_info(\"%1\")").arg(tabla), {}, &info, nullptr) || info.empty())
        return false;
    QStringList primaria;
    for (const FilaConsulta& f : info)
        if (f.valor(QStringLiteral("pk")).toInt() > 0)
            primaria << f.valor(QStringLiteral("name")).toString();
    if (iguales(primaria))
        return true;
    std::vector<FilaConsulta> indices;
    if (!e.consultar(QStringLiteral("PRAGMA index_list(\"%1\")").arg(tabla), {}, &indices, nullptr))
        return false;
    for (const FilaConsulta& i : indices) {
        if (i.valor(QStringLiteral("unique")).toInt() == 0)
            continue;
        const QString nombre = i.valor(QStringLiteral("name")).toString();
        std::vector<FilaConsulta> cols;
        if (!e.consultar(QStringLiteral("PRAGMA index_info(\"%1\")").arg(QString(nombre).replace(QLatin1Char('"'), QStringLiteral("\"\""))),
                         {}, &cols, nullptr))
            continue;
        QStringList nombres;
        for (const FilaConsulta& c : cols)
            nombres << c.valor(QStringLiteral("name")).toString();
        if (iguales(nombres))
            return true;
    }
    return false;
}
