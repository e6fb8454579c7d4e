/*
 * Answers who a worker is from the trabajador table, by id or by a typed text. The look-ups by id
 * run one prepared select each, except fichas_nombradas, which asks for many ids in blocks. The
 * two text searches differ only in how they split the text into words; both end in
 * buscar_trabajador_con, which takes a number as an id and anything else as words to match.
 */
#include "workers/nombres_trabajador.h"

#include <QLocale>
#include <QStringList>
#include <QVariantList>

#include <cmath>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"

namespace {
// First column of the first row of a query.
struct Lectura {
    bool hay = false;  // it gave a row
    QVariant valor;
};

// `hay` separates no row from a row whose value is NULL; a failed statement comes back as the
// error.
Resultado<Lectura> primera(Conexion& c, const QString& sql, const QVariantList& valores)
{
    Lectura r;
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    if (q.siguiente()) {
        r.hay = true;
        r.valor = q.valor(0);
    }
    return r;
}

// A text that reads as a number: optional sign, digits, decimals and
// exponent, surrounding blanks allowed.
bool es_numero(const QString& texto, double& valor)
{
    bool ok = false;
    // The C locale makes "12.5" read alike whatever the machine's regional settings; the test
    // below also turns away infinities and NaN.
    valor = QLocale::c().toDouble(texto.trimmed(), &ok);
    return ok && std::isfinite(valor);
}

// The text with the LIKE wildcards ("%", "_") and the escape "!" taken as
// they stand.
QString literal_like(const QString& texto)
{
    QString r;
    // "50%_a" becomes "50!%!_a". The result is meant for a LIKE with escape '!', as in
    // buscar_trabajador_con.
    for (QChar c : texto) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('!'))
            r += QLatin1Char('!');
        r += c;
    }
    return r;
}
}  // namespace

Resultado<std::map<int, FichaNombrada>> fichas_nombradas(Conexion& c, const std::vector<int>& trabajadores)
{
    std::map<int, FichaNombrada> r;
    // Each block adds its rows to the same map, so a repeated id still gives one entry. The outer
    // trim removes the blank left over when nombre or apellido is empty.
    auto leidas = por_bloques(trabajadores, {}, [&c, &r](const QString& marcas, const QVariantList& valores) {
        Consulta q(c, QStringLiteral("select id_trabajador, nombre, apellido, fecha_ing from trabajador "
                                     "where id_trabajador in (") +
                          marcas + QLatin1Char(')'));
        if (!q.ejecutar(valores))
            return Resultado<void>(q.fallo());
        while (q.siguiente())
            r[static_cast<int>(q.entero(0))] = {
                (q.texto(1).trimmed() + QLatin1Char(' ') + q.texto(2).trimmed()).trimmed(), q.fecha(3)};
        return Resultado<void>();
    });
    if (!leidas)
        return leidas.error();
    return r;
}

Resultado<Decimal> sueldo_trabajador(Conexion& c, int id_trabajador)
{
    Consulta q(c, QStringLiteral("select sueldo from trabajador where id_trabajador=?"));
    if (!q.ejecutar({id_trabajador}))
        return q.fallo();
    if (!q.siguiente())
        return Decimal();
    // An unreadable value is returned as a failure, so it cannot pass for a salary of 0.
    const auto sueldo = q.decimal(0, 5);
    if (!sueldo)
        return q.fallo();
    return *sueldo;
}

Resultado<NombreTrabajador> nombre_completo_trabajador(Conexion& c, int id_trabajador, bool con_cedula)
{
    Consulta q(c, QStringLiteral("select venezolano, cedula, nombre, apellido, fecha_ing, dpto "
                                 "from trabajador where id_trabajador=?"));
    if (!q.ejecutar({id_trabajador}))
        return q.fallo();
    NombreTrabajador t;
    if (!q.siguiente())
        return t;
    t.existe = true;
    // With the cédula the text starts like "V 12345678 ", and the name is appended after it.
    if (con_cedula)
        t.nombre = q.texto(0) + QLatin1Char(' ') + q.texto(1) + QLatin1Char(' ');
    t.nombre += q.texto(2) + QLatin1Char(' ') + q.texto(3);
    if (!q.es_nulo(5))
        t.id_dpto = q.valor(5).toInt();
    const QDate ingreso = q.fecha(4);
    // A worker who exists thus has a valid hire date, today's if none is stored; fichas_nombradas
    // leaves it invalid instead.
    t.fecha_ingreso = ingreso.isValid() ? ingreso : QDate::currentDate();
    return t;
}

Resultado<QString> nombre_trabajador_id(Conexion& c, int id_trabajador, bool solo_nombre)
{
    Consulta q(c, QStringLiteral("select id_trabajador, nombre, apellido from trabajador "
                                 "where id_trabajador=?"));
    if (!q.ejecutar({id_trabajador}))
        return q.fallo();
    if (!q.siguiente())
        return QString();
    return solo_nombre ? q.texto(1) : q.texto(2) + QLatin1Char(' ') + q.texto(1);
}

namespace {

// The worker whose first names or surnames hold each of the words (all of
// them must match): his id when exactly one does, else 0. A number is a
// worker id.
Resultado<int> buscar_trabajador_con(Conexion& c, const QString& texto, const QStringList& palabras)
{
    double numero = 0;
    if (es_numero(texto, numero)) {
        // "12" and "12.0" are both bound as the integer 12, while "12.5" stays a double and equals
        // no whole id. The 9e15 limit lies below 2^53, up to which a double holds whole numbers
        // exactly, and keeps the cast within qint64.
        const QVariant id = numero == std::floor(numero) && std::fabs(numero) < 9e15
                                ? QVariant(static_cast<qint64>(numero))
                                : QVariant(numero);
        const auto r = primera(c, QStringLiteral("select id_trabajador from trabajador where id_trabajador=?"), {id});
        if (!r)
            return r.error();
        return r->hay ? r->valor.toInt() : 0;
    }
    // Without words the statement would end in a bare "where". Only the split into all words can
    // leave the list empty, since primera_palabra gives one item.
    if (palabras.isEmpty())
        return 0;
    QStringList condiciones;
    QVariantList valores;
    // Each word adds one condition and two values, one for each column. For "ana perez" that makes
    // two conditions joined by "and" and four values, so the words may match in different columns.
    for (const QString& palabra : palabras) {
        condiciones << QStringLiteral("(nombre like ? escape '!' or apellido like ? escape '!')");
        const QString patron = QLatin1Char('%') + literal_like(palabra) + QLatin1Char('%');
        valores << patron << patron;
    }
    Consulta q(
        c, QStringLiteral("select id_trabajador from trabajador where ") + condiciones.join(QStringLiteral(" and ")));
    if (!q.ejecutar(valores))
        return q.fallo();
    if (!q.siguiente())
        return 0;
    // The id is read before the second siguiente(), which moves on from this row just to learn
    // whether another worker matches.
    const int id = q.valor(0).toInt();
    if (q.siguiente())
        return 0;  // more than one worker matches
    return id;
}

// Only the first word is looked for.
QStringList primera_palabra(const QString& texto)
{
    const qsizetype blanco = texto.indexOf(QLatin1Char(' '));
    return {blanco < 0 ? texto : texto.left(blanco)};
}

}  // namespace

Resultado<int> buscar_trabajador(Conexion& c, const QString& texto)
{
    return buscar_trabajador_con(c, texto, primera_palabra(texto));
}

Resultado<int> buscar_trabajador_palabras(Conexion& c, const QString& texto)
{
    return buscar_trabajador_con(c, texto, texto.split(QLatin1Char(' '), Qt::SkipEmptyParts));
}
