/*
 * Lists the data sources the ODBC installer library knows and turns one of them into
 * ParametrosConexion. A request goes from the name to the source's attributes, then to its driver
 * library, then to a TipoBase, and only then are the attributes that kind needs picked out. Each
 * lookup in the ini files depends on the installer's configuration mode, which is state outside
 * these functions, so ModoLectura objects hold it for one block at a time.
 */
#include "bd/odbc.h"

#include <QByteArray>
#include <QDir>

#include <odbcinst.h>

namespace {

// Reads in the given mode and puts the installer's mode back when done.
class ModoLectura {
public:
    // The old mode has to be fetched before the new one is set, or the destructor would have
    // nothing to go back to.
    explicit ModoLectura(UWORD modo)
    {
        SQLGetConfigMode(&anterior_);
        SQLSetConfigMode(modo);
    }
    ~ModoLectura() { SQLSetConfigMode(anterior_); }
    // A copy would put the old mode back a second time, perhaps in the middle of another reading.
    ModoLectura(const ModoLectura&) = delete;
    ModoLectura& operator=(const ModoLectura&) = delete;

private:
    UWORD anterior_ = ODBC_BOTH_DSN;
};

// A list of NUL-terminated names ending in an empty one, as the installer
// answers for a NULL section or key.
QStringList lista_nula(const QByteArray& b, int largo)
{
    // With "a", NUL, "bc", NUL and largo 5, i goes 0, 2, 5 and the result is "a", "bc". The bound
    // on i ends the loop when the closing empty name is not counted in largo.
    QStringList r;
    int i = 0;
    while (i < largo && b[i] != '\0') {
        const int fin = b.indexOf('\0', i);
        const int hasta = fin < 0 ? largo : fin;
        r << QString::fromLocal8Bit(b.constData() + i, hasta - i);
        i = hasta + 1;
    }
    return r;
}

QString perfil(const char* seccion, const char* clave, const char* archivo)
{
    QByteArray b(64 * 1024, '\0');
    const int n = SQLGetPrivateProfileString(seccion, clave, "", b.data(), b.size() - 1, archivo);
    if (n <= 0)
        return {};
    return QString::fromLocal8Bit(b.constData(), qstrnlen(b.constData(), n));
}

QStringList nombres_perfil(const char* seccion, const char* archivo)
{
    QByteArray b(64 * 1024, '\0');
    // Two bytes stay out of the installer's reach and keep their zeros, so even a full buffer ends
    // as a list does.
    const int n = SQLGetPrivateProfileString(seccion, nullptr, "", b.data(), b.size() - 2, archivo);
    if (n <= 0)
        return {};
    return lista_nula(b, n);
}

}  // namespace

QStringList origenes_odbc()
{
    QStringList r;
    for (UWORD modo : {UWORD(ODBC_USER_DSN), UWORD(ODBC_SYSTEM_DSN)}) {
        // Lives for one turn of the loop: the mode is back before the next one is set. A name
        // found in both modes is listed twice.
        ModoLectura m(modo);
        for (const QString& nombre : nombres_perfil(nullptr, "odbc.ini")) {
            // The driver manager's own settings are no data source.
            if (nombre.compare(QLatin1String("ODBC"), Qt::CaseInsensitive) == 0)
                continue;
            r << nombre;
        }
    }
    return r;
}

// The names are alternatives in order of preference, and must be in capitals like the keys. One
// that is present but empty is passed over: an empty SERVER with HOST=db1 gives "db1".
QString OrigenOdbc::atributo(std::initializer_list<const char*> nombres) const
{
    for (const char* n : nombres) {
        const auto i = atributos.constFind(QString::fromLatin1(n));
        if (i != atributos.constEnd() && !i.value().isEmpty())
            return i.value();
    }
    return {};
}

std::optional<OrigenOdbc> leer_origen_odbc(const QString& nombre)
{
    // The name must match a listed one exactly, case included.
    if (nombre.isEmpty() || !origenes_odbc().contains(nombre))
        return std::nullopt;
    OrigenOdbc o;
    o.nombre = nombre;
    const QByteArray seccion = nombre.toLocal8Bit();
    {
        ModoLectura m(ODBC_BOTH_DSN);
        for (const QString& clave : nombres_perfil(seccion.constData(), "odbc.ini")) {
            const QByteArray k = clave.toLocal8Bit();
            // Keys that differ only in case fall on one entry, and the last one inserted stays.
            o.atributos.insert(clave.toUpper(), perfil(seccion.constData(), k.constData(), "odbc.ini"));
        }
    }
    o.controlador = o.atributo({"DRIVER"});
    if (!o.controlador.isEmpty()) {
        // A slash marks the driver as a library path, used as it is. Otherwise it is a driver
        // name, that is, a section of odbcinst.ini whose "Driver" key gives the library.
        if (o.controlador.contains(QLatin1Char('/'))) {
            o.biblioteca = o.controlador;
        } else {
            ModoLectura m(ODBC_BOTH_DSN);
            const QByteArray c = o.controlador.toLocal8Bit();
            o.biblioteca = perfil(c.constData(), "Driver", "odbcinst.ini");
        }
    }
    return o;
}

std::optional<TipoBase> tipo_de_controlador(const QString& controlador, const QString& biblioteca)
{
    // "MariaDB Unicode" with "/usr/lib/libmaodbc.so" gives "mariadb unicode libmaodbc.so", a
    // Servidor. "sqlite" is looked for first, so it wins when both kinds of mark appear.
    const QString texto = (controlador + QLatin1Char(' ') + QDir(biblioteca).dirName()).toLower();
    if (texto.contains(QLatin1String("sqlite")))
        return TipoBase::Escritorio;
    for (const char* s : {"mariadb", "mysql", "maodbc", "myodbc"}) {
        if (texto.contains(QLatin1String(s)))
            return TipoBase::Servidor;
    }
    return std::nullopt;
}

Resultado<ParametrosConexion> parametros_origen_odbc(const QString& nombre)
{
    const auto o = leer_origen_odbc(nombre);
    if (!o)
        return Fallo::regla(QStringLiteral("No existe el origen de datos %1").arg(nombre));
    const auto tipo = tipo_de_controlador(o->controlador, o->biblioteca);
    if (!tipo)
        return Fallo::regla(
            QStringLiteral("El origen de datos %1 usa el controlador \"%2\", que el programa no sabe abrir")
                .arg(nombre, o->controlador));
    ParametrosConexion r;
    r.tipo = *tipo;
    if (*tipo == TipoBase::Escritorio) {
        r.archivo = o->atributo({"DATABASE", "DBQ"});
        if (r.archivo.isEmpty())
            return Fallo::regla(QStringLiteral("El origen de datos %1 no indica el archivo de la empresa").arg(nombre));
    } else {
        const QString servidor = o->atributo({"SERVER", "SERVERNAME", "HOST"});
        // Without a server name, the value ParametrosConexion starts with stays.
        if (!servidor.isEmpty())
            r.servidor = servidor;
        bool ok = false;
        const int puerto = o->atributo({"PORT"}).toInt(&ok);
        // A missing, non-numeric, zero or negative PORT falls back to 3306, the usual MySQL port.
        r.puerto = ok && puerto > 0 ? puerto : 3306;
        r.base = o->atributo({"DATABASE", "DB"});
        r.usuario = o->atributo({"USER", "UID"});
        r.clave = o->atributo({"PASSWORD", "PWD"});
    }
    return r;
}
