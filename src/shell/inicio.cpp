/*
 * Turns the start-up word into a list of companies and keeps the last one chosen. The program sets
 * the word with fijar_palabra_inicio, palabra_inicio reads it back as an enum, and lista_empresas
 * picks the matching source. Each source starts from the same first row, "(Ninguno)", and adds
 * what it finds, so a list that fails halfway is still usable and carries its reason in estado.
 */
#include "bd/conexion.h"
#include "common/ajustes.h"
#include "shell/inicio.h"

#include <QDir>

#include "bd/consulta.h"
#include "bd/odbc.h"
#include "schema/empresa_nueva.h"

namespace {

QString& palabra_de_la_corrida()
{
    // Empty until fijar_palabra_inicio writes through this reference, so asking for the word
    // earlier gives PalabraInicio::Vacia, the data source list.
    static QString palabra;
    return palabra;
}

const QString& prefijo()
{
    static const QString p = QStringLiteral("PWS");
    return p;
}

ListaEmpresas con_primera_fila()
{
    ListaEmpresas l;
    // Must stay at index 0: fila_empresa_nueva starts its search at 1 to skip it.
    l.filas << ninguna_empresa();
    return l;
}

}  // namespace

PalabraInicio leer_palabra(const QString& texto)
{
    // Neither case nor blanks are evened out: "pwsa" or "PWSA " ends up as Otra.
    if (texto.isEmpty())
        return PalabraInicio::Vacia;
    if (texto == QLatin1String("MySql"))
        return PalabraInicio::MySql;
    if (texto == QLatin1String("PWSA"))
        return PalabraInicio::Escritorio;
    if (texto == QLatin1String("PWSM"))
        return PalabraInicio::Servidor;
    return PalabraInicio::Otra;
}

void fijar_palabra_inicio(const QString& texto)
{
    palabra_de_la_corrida() = texto;
}

PalabraInicio palabra_inicio()
{
    return leer_palabra(palabra_de_la_corrida());
}

QString ninguna_empresa()
{
    return QStringLiteral("(Ninguno)");
}

ListaEmpresas lista_origenes()
{
    ListaEmpresas l = con_primera_fila();
    for (const QString& nombre : origenes_odbc()) {
        if (!nombre.trimmed().isEmpty() && nombre.startsWith(prefijo(), Qt::CaseSensitive))
            l.filas << nombre;
    }
    return l;
}

ListaEmpresas lista_carpetas(const QString& carpeta)
{
    ListaEmpresas l = con_primera_fila();
    const QStringList nombres = QDir(carpeta).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& nombre : nombres) {
        if (nombre.startsWith(prefijo(), Qt::CaseSensitive))
            l.filas << nombre;
    }
    return l;
}

ListaEmpresas lista_bases_servidor(const QString& ruta_login)
{
    ListaEmpresas l = con_primera_fila();
    // Set before the file is read, so the path is there even when the reading fails.
    l.ruta_login = ruta_login;
    if (const auto leido = leer_archivo_login(ruta_login, l.datos_login); !leido) {
        l.estado = leido.error();
        return l;
    }
    // A failure of the server shows its description followed by one blank,
    // as the warning box has always shown it.
    const auto fallo_servidor = [](const Fallo& f) {
        return Fallo(f.mensaje() + QLatin1Char(' '), f.tipo());
    };
    // In capitals because it is compared with names in capitals. A filter "nom" becomes "NOM" and
    // lets in "Mi_nomina" by containment; without a filter the name has to begin with the prefix.
    const QString filtro = l.datos_login.con_filtro() ? l.datos_login.filtro().toUpper() : prefijo();
    Conexion servidor;
    if (!servidor.abrir(l.datos_login.parametros())) {
        l.estado = fallo_servidor(servidor.fallo());
        return l;
    }
    Consulta q(servidor, QStringLiteral("SHOW DATABASES"));
    if (!q.ejecutar()) {
        l.estado = fallo_servidor(q.fallo());
        return l;
    }
    while (q.siguiente()) {
        const QString nombre = q.texto(0);
        const QString mayusculas = nombre.toUpper();
        const bool entra = l.datos_login.con_filtro() ? mayusculas.contains(filtro) : mayusculas.startsWith(filtro);
        if (!entra)
            continue;
        l.filas << mayusculas;
        // Kept only when the capitals changed the name: "pwsUno" is shown as "PWSUNO" and maps
        // back to "pwsUno", while nombre_real returns other rows unchanged.
        if (mayusculas != nombre)
            l.nombres.insert(mayusculas, nombre);
    }
    return l;
}

ListaEmpresas lista_empresas(PalabraInicio palabra, const QString& carpeta)
{
    switch (palabra) {
        case PalabraInicio::Vacia:
        case PalabraInicio::MySql:
            return lista_origenes();
        case PalabraInicio::Escritorio:
            return lista_carpetas(carpeta);
        case PalabraInicio::Servidor:
            return lista_bases_servidor(QDir(carpeta).filePath(QStringLiteral("login.txt")));
        case PalabraInicio::Otra:
            break;
    }
    // Without even the "(Ninguno)" row, unlike the lists above.
    return {};
}

int fila_empresa_nueva(const ListaEmpresas& lista, const QString& nombre)
{
    if (nombre.isEmpty())
        return -1;
    // Tries the folder or data source name first, then the database name in capitals, the way
    // server rows are shown. For "Uno" that is "PWS Uno", then "PWSUNO".
    for (const QString& fila : {origen_de_empresa(nombre), base_de_empresa(nombre).toUpper()}) {
        const int i = lista.filas.indexOf(fila, 1);
        if (i > 0)
            return i;
    }
    return -1;
}

QString empresa_a_mostrar(const QString& guardada)
{
    bool numero = false;
    // Only the flag matters; the number is dropped. "123" or " 12 " shows "(Ninguno)", "PWS Uno"
    // stays, and so does an empty text, which is not a number.
    guardada.trimmed().toDouble(&numero);
    return numero ? ninguna_empresa() : guardada;
}

QString empresa_guardada()
{
    // These three keys must match those in guardar_empresa, or the saved company is not found
    // again.
    return leer_ajuste(QStringLiteral("SistFPW"), QStringLiteral("RegDsn"), QStringLiteral("Dsn"), ninguna_empresa());
}

void guardar_empresa(const QString& empresa)
{
    guardar_ajuste(QStringLiteral("SistFPW"), QStringLiteral("RegDsn"), QStringLiteral("Dsn"), empresa);
}
