/*
 * Builds and runs the look-ups behind the search dialog from two process-wide maps filled by
 * registration: a statement builder per kind and a condition per table name. filas_busqueda runs
 * the kind's statement and drops repeated keys; texto_fila_busqueda and elegir_fila_busqueda then
 * turn a row into its shown text and its choice. contar_busqueda does not use the kinds: it builds
 * its own condition and answers a code only for a single match. Registration has to come before
 * the searches that rely on it.
 */
#include "common/ajustes.h"
#include "common/busqueda.h"

#include <QHash>
#include <QSet>
#include <cmath>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/registro.h"

QString patron_busqueda(const QString& texto)
{
    return QLatin1Char('%') + texto + QLatin1Char('%');
}

namespace {

bool es_numero(const QString& texto, double* valor = nullptr)
{
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    if (valor)
        *valor = v;
    return ok && std::isfinite(v);
}

struct TipoBusqueda {
    SentenciaTipoBusqueda sentencia;
    bool clave_con_tipo = false;
};

// Kind 14, the suite's users, is common's own: the code back as the choice's
// code, the letter of the key in the row's type.
bool sentencia_usuarios(const Dialecto&, const QString& texto, bool, QString* sql, QVariantList* valores)
{
    const QString p = patron_busqueda(texto);
    *sql = QStringLiteral(
        "select codigo, nombre as descripcion, tipo from vendedores "
        "where (codigo like ? or nombre like ?) order by nombre, tipo, codigo");
    *valores = {p, p};
    return true;
}

QHash<int, TipoBusqueda>& tipos()
{
    // Built on the first call, so a registration made while other files' statics are being set up
    // already finds the map, kind 14 included.
    static QHash<int, TipoBusqueda> t{{14, {sentencia_usuarios, true}}};
    return t;
}

QHash<QString, CondicionConteo>& condiciones()
{
    static QHash<QString, CondicionConteo> c;
    return c;
}

}  // namespace

bool es_numero_busqueda(const QString& texto)
{
    return es_numero(texto);
}

void registrar_tipo_busqueda(int tipo, SentenciaTipoBusqueda sentencia, bool clave_con_tipo)
{
    if (sentencia)
        tipos()[tipo] = {std::move(sentencia), clave_con_tipo};
    else
        tipos().remove(tipo);
}

void registrar_condicion_conteo(const QString& tabla, CondicionConteo condicion)
{
    // Keyed in lower case because contar_busqueda looks the table up by its lowered name.
    if (condicion)
        condiciones()[tabla.toLower()] = std::move(condicion);
    else
        condiciones().remove(tabla.toLower());
}

bool sentencia_busqueda(const Dialecto& d, int tipo, const QString& texto, bool todos_trabajadores, QString* sql,
                        QVariantList* valores)
{
    // Cleared before the look-up, so an unknown kind leaves no values from an earlier call; `sql`
    // is not touched then.
    valores->clear();
    const auto t = tipos().constFind(tipo);
    return t != tipos().cend() && t->sentencia(d, texto, todos_trabajadores, sql, valores);
}

Resultado<std::vector<FilaBusqueda>> filas_busqueda(Conexion& c, int tipo, const QString& texto,
                                                    bool todos_trabajadores)
{
    std::vector<FilaBusqueda> filas;
    if (!tipos().contains(tipo)) {
        qCWarning(registro_datos).noquote() << "búsqueda sin registrar:" << tipo;
        return filas;
    }
    const bool clave_con_tipo = tipos().value(tipo).clave_con_tipo;
    QString sql;
    QVariantList valores;
    // A builder that declines the text gives an empty list, not a failure.
    if (!sentencia_busqueda(c.dialecto(), tipo, texto, todos_trabajadores, &sql, &valores))
        return filas;
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    QSet<QString> vistos;
    while (q.siguiente()) {
        FilaBusqueda f;
        f.codigo = q.texto(QStringLiteral("codigo")).trimmed();
        f.tipo = q.texto(QStringLiteral("tipo"));
        const QString clave = clave_con_tipo ? f.tipo + QLatin1Char(';') + f.codigo : f.codigo;
        // The code was trimmed above, so "12" and "12 " are one key, and the first row in the
        // statement's order is the one kept.
        if (vistos.contains(clave))
            continue;
        vistos.insert(clave);
        f.descripcion = q.texto(QStringLiteral("descripcion"));
        filas.push_back(std::move(f));
    }
    return filas;
}

QString texto_fila_busqueda(const FilaBusqueda& fila, bool ver_codigo)
{
    if (!ver_codigo)
        return fila.descripcion;
    QString codigo = fila.codigo;
    double n = 0;
    if (es_numero(codigo, &n)) {
        // Rounding affects only the shown text: "12.5" appears as 00000013, while the choice still
        // carries the code as read.
        const qint64 entero = std::llround(n);
        codigo = QString::number(std::llabs(entero)).rightJustified(8, QLatin1Char('0'));
        // The sign goes on after the padding, so "-42" gives "-00000042", with eight digits as for
        // a positive code.
        if (entero < 0)
            codigo.prepend(QLatin1Char('-'));
    }
    return codigo + QStringLiteral("  -  ") + fila.descripcion;
}

EleccionBusqueda elegir_fila_busqueda(const FilaBusqueda& fila)
{
    return {fila.codigo.trimmed(), fila.tipo};
}

Resultado<QString> contar_busqueda(Conexion& c, const QString& tabla, const QString& campo, const QString& texto,
                                   bool por_nombre, bool por_prefijo, bool exacto)
{
    // Names cannot be bound like values and are written into the statement's text, so they are
    // checked before any statement is built.
    if (!es_identificador(tabla) || !es_identificador(campo))
        return Fallo::regla(QStringLiteral("Nombre de tabla o campo no válido: ") + tabla + QLatin1Char('.') + campo);
    const QString t = tabla.toLower();
    const QString p = patron_busqueda(texto);
    QString condicion;
    QVariantList valores;
    if (por_prefijo) {
        // A table "articulos" gives "art", hence the columns art_id and art_des.
        const QString prefijo = t.left(3);
        if (es_numero(texto)) {
            condicion = QStringLiteral("(%1_id like ? or %1_des like ?)").arg(prefijo);
            valores = {p, p};
        } else {
            condicion = QStringLiteral("(%1_des like ?)").arg(prefijo);
            valores = {p};
        }
    } else if (por_nombre) {
        condicion = QStringLiteral("(%1 like ? or nombre like ?)").arg(campo);
        valores = {p, p};
    } else {
        condicion = QStringLiteral("(%1 like ? or descripcion like ?)").arg(campo);
        valores = {p, p};
    }
    // The table's own condition receives the finished plain form and may change it; the "?" marks
    // and the values must stay in step, since both statements below use the same pair.
    if (const auto propia = condiciones().constFind(t); propia != condiciones().cend())
        (*propia)(campo, texto, por_nombre, por_prefijo, exacto, &condicion, &valores);

    Consulta cuenta(c, QStringLiteral("select count(*) from %1 where %2").arg(t, condicion));
    if (!cuenta.ejecutar(valores))
        return cuenta.fallo();
    // Zero matches and several both answer an empty text, so the caller cannot tell them apart.
    if (!cuenta.siguiente() || cuenta.entero(0) != 1)
        return QString();
    Consulta q(c, QStringLiteral("select %1 from %2 where %3").arg(campo, t, condicion));
    if (!q.ejecutar(valores))
        return q.fallo();
    // The row can vanish between the two statements; the answer is then empty as well.
    return q.siguiente() ? q.texto(0) : QString();
}

bool todos_los_trabajadores()
{
    // Any stored text other than exactly "1" reads as unticked.
    return leer_ajuste(QStringLiteral("SistNPW"), QStringLiteral("RegPNO"), QStringLiteral("vt"),
                       QStringLiteral("0")) == QLatin1String("1");
}

void guardar_todos_los_trabajadores(bool si)
{
    guardar_ajuste(QStringLiteral("SistNPW"), QStringLiteral("RegPNO"), QStringLiteral("vt"),
                   si ? QStringLiteral("1") : QStringLiteral("0"));
}
