// The start window's core: the start-up word, login.txt, and the company
// lists of each word (data sources of a private ODBC file, folders of a
// private data folder, databases of the test server).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "apoyo_inicio.h"
#include "bd/consulta.h"
#include "common/archivo_login.h"
#include "common/sesion.h"
#include "shell/inicio.h"
#include "support/avisos_guion.h"
#include "support/base_prueba.h"

namespace {

// Checks what the start window works from: the start-up word, the last line of login.txt turned
// into connection parameters, the saved company and the rows offered for each word. The list tests
// fill a private folder or private data sources first and then call lista_empresas, which reads
// them afresh, so the order of writing and listing matters. This helper replaces the whole file,
// and the file is closed on return, so a case never sees the text of the one before. The server
// test needs a MariaDB server, and fails or is skipped without one.
void escribir(const QString& ruta, const QByteArray& texto)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
}

}  // namespace

TEST(PalabraInicio, SeComparaExactamente)
{
    // No text at all is a word of its own, while the single blank in the loop below is Otra:
    // nothing is trimmed and case counts.
    EXPECT_EQ(leer_palabra(QString()), PalabraInicio::Vacia);
    EXPECT_EQ(leer_palabra(QStringLiteral("MySql")), PalabraInicio::MySql);
    EXPECT_EQ(leer_palabra(QStringLiteral("PWSA")), PalabraInicio::Escritorio);
    EXPECT_EQ(leer_palabra(QStringLiteral("PWSM")), PalabraInicio::Servidor);
    for (const char* otra : {"mysql", "MySql ", "pwsa", "PWSA PWSM", " "})
        EXPECT_EQ(leer_palabra(QString::fromLatin1(otra)), PalabraInicio::Otra) << otra;
}

TEST(ArchivoLogin, LeeLaUltimaLinea)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("login.txt"));
    struct Caso {
        const char* texto;
        bool ok;
        QStringList campos;
        bool con_filtro;
        QString filtro;
    };
    // The last line alone counts: "viejo;u;c" is passed over for "nuevo; u ;c2", whose inner
    // blanks stay. One final line break is ignored, but a second leaves an empty last line, which
    // fails. Three fields are the least accepted. The fifth is a filter only when there are
    // exactly five: with "otro" as a sixth, con_filtro() is false again.
    const Caso casos[] = {
        {"srv;root;clave", true, {"srv", "root", "clave"}, false, ""},
        {"srv;root;clave;;acme\r\n", true, {"srv", "root", "clave", "", "acme"}, true, "acme"},
        {"srv;root;clave;c:\\pws;acme;otro", true, {"srv", "root", "clave", "c:\\pws", "acme", "otro"}, false, ""},
        {"viejo;u;c\nnuevo; u ;c2\n", true, {"nuevo", " u ", "c2"}, false, ""},
        {"srv;root", false, {"srv", "root"}, false, ""},
        {"srv;root;clave\n\n", false, {""}, false, ""},
        {"", false, {}, false, ""},
    };
    for (const Caso& c : casos) {
        escribir(ruta, c.texto);
        // A new object for each case, so that fields of the previous one cannot pass for this
        // one's.
        DatosLogin d;
        const auto leido = leer_archivo_login(ruta, d);
        EXPECT_EQ(leido.ok(), c.ok) << c.texto;
        // Compared on failure too: "srv;root" is refused, yet its two fields are kept.
        EXPECT_EQ(d.campos, c.campos) << c.texto;
        EXPECT_EQ(d.con_filtro(), c.con_filtro) << c.texto;
        EXPECT_EQ(d.filtro(), c.filtro) << c.texto;
        if (!leido) {
            EXPECT_FALSE(leido.error().mensaje().isEmpty()) << c.texto;
        }
    }

    DatosLogin d;
    const QString falta = dir.filePath(QStringLiteral("no_esta.txt"));
    const auto leido = leer_archivo_login(falta, d);
    ASSERT_FALSE(leido);
    EXPECT_EQ(leido.error().mensaje(),
              QStringLiteral("No se ha encontrado el archivo ") + QDir::toNativeSeparators(falta));
}

TEST(ArchivoLogin, ServidorConPuerto)
{
    DatosLogin d;
    d.campos = {"db.local:3307", "root", "x"};
    const ParametrosConexion p = d.parametros(QStringLiteral("pwsacme"));
    EXPECT_EQ(p.tipo, TipoBase::Servidor);
    EXPECT_EQ(p.servidor, QStringLiteral("db.local"));
    EXPECT_EQ(p.puerto, 3307);
    EXPECT_EQ(p.usuario, QStringLiteral("root"));
    EXPECT_EQ(p.clave, QStringLiteral("x"));
    EXPECT_EQ(p.base, QStringLiteral("pwsacme"));
    // Without ":3307" the port falls back to 3306, the usual one of MySQL.
    d.campos[0] = QStringLiteral("db.local");
    EXPECT_EQ(d.parametros().puerto, 3306);
}

TEST(EmpresaGuardada, UnNumeroNoSeMuestra)
{
    // A saved text that is only a number, 0 included, is shown as no company.
    EXPECT_EQ(empresa_a_mostrar(QStringLiteral("2019")), QStringLiteral("(Ninguno)"));
    EXPECT_EQ(empresa_a_mostrar(QStringLiteral("0")), QStringLiteral("(Ninguno)"));
    EXPECT_EQ(empresa_a_mostrar(QStringLiteral("PWS ACME")), QStringLiteral("PWS ACME"));
    EXPECT_EQ(empresa_a_mostrar(QStringLiteral("(Ninguno)")), QStringLiteral("(Ninguno)"));

    // Nothing is saved yet in a new environment, so the first read gives "(Ninguno)" and the
    // second only what was saved here.
    EntornoInicio entorno;
    EXPECT_EQ(empresa_guardada(), QStringLiteral("(Ninguno)"));
    guardar_empresa(QStringLiteral("PWS ACME"));
    EXPECT_EQ(empresa_guardada(), QStringLiteral("PWS ACME"));
}

// The company just created is found in the list of each word by the name it
// is shown with there; a list that does not show it gives no row.
TEST(ListaEmpresas, FilaDeLaEmpresaNueva)
{
    struct Caso {
        QStringList filas;
        const char* nombre;
        // Position in filas counting "(Ninguno)" as 0, or -1 when no row matches.
        int fila;
    };
    // Two shapes of row match: "PWS ", with its blank, and the name as typed, or "PWS" joined to
    // the name in capitals. So "Acme_2" finds "PWSACME_2", while "ACME" finds neither "PWS acme"
    // nor "PWS ACME2".
    const Caso casos[] = {
        {{"(Ninguno)", "PWS Beta", "PWS ACME"}, "ACME", 2},    // folder or data source
        {{"(Ninguno)", "PWSBETA", "PWSACME"}, "ACME", 2},      // server database
        {{"(Ninguno)", "PWSBETA", "PWSACME_2"}, "Acme_2", 2},  // shown in capitals
        {{"(Ninguno)", "PWS ACME2", "PWSXACME"}, "ACME", -1},  // only like it
        {{"(Ninguno)", "PWS acme"}, "ACME", -1},               // a folder's case counts
        {{"(Ninguno)", "PWS ACME"}, "", -1},                   // nothing was created
        {{}, "ACME", -1},                                      // another word
    };
    for (const Caso& c : casos) {
        ListaEmpresas l;
        l.filas = c.filas;
        EXPECT_EQ(fila_empresa_nueva(l, QString::fromLatin1(c.nombre)), c.fila)
            << c.nombre << " en " << c.filas.join(QLatin1Char('|')).toStdString();
    }
}

TEST(ListaEmpresas, CarpetasDeLaCarpetaDeDatos)
{
    EntornoInicio entorno;
    QDir d(entorno.carpeta());
    // The prefix is "PWS" in capitals and needs no blank after it: "PWSX" is listed, "Pws Mezcla"
    // is not.
    for (const char* n : {"PWS ACME", "PWS Beta", "pws minusculas", "Pws Mezcla", "Otra", "PWSX"})
        ASSERT_TRUE(d.mkdir(QString::fromLatin1(n)));
    // It has the prefix but is a plain file, so it must stay out of the list.
    escribir(d.filePath(QStringLiteral("PWS archivo.txt")), "no es carpeta");

    const ListaEmpresas l = lista_empresas(PalabraInicio::Escritorio, entorno.carpeta());
    EXPECT_EQ(l.filas, (QStringList{"(Ninguno)", "PWS ACME", "PWS Beta", "PWSX"}));
    // A folder that does not exist still gives the first row; a word that is not known gives no
    // rows, not even that one.
    EXPECT_EQ(lista_carpetas(d.filePath(QStringLiteral("no_existe"))).filas, QStringList{"(Ninguno)"});
    EXPECT_TRUE(lista_empresas(PalabraInicio::Otra, entorno.carpeta()).filas.isEmpty());
}

TEST(ListaEmpresas, OrigenesDeDatosQueEmpiezanPorPWS)
{
    EntornoInicio entorno;
    const QString uno = EntornoInicio::unico(QStringLiteral("PWS uno "));
    const QString dos = EntornoInicio::unico(QStringLiteral("PWS dos "));
    const QList<QPair<QString, QString>> sqlite = {{QStringLiteral("Driver"), QStringLiteral("SQLite3")},
                                                   {QStringLiteral("Database"), QStringLiteral("/tmp/x.db")}};
    // The two that count are added with others between them. The list keeps the order of adding:
    // "PWS uno" comes before "PWS dos", which sorting by name would turn round.
    entorno.agregar_origen(uno, sqlite);
    entorno.agregar_origen(EntornoInicio::unico(QStringLiteral("pws minusculas ")), sqlite);
    entorno.agregar_origen(EntornoInicio::unico(QStringLiteral("Otro ")), sqlite);
    entorno.agregar_origen(dos, sqlite);

    // Without a word, or with "MySql", the list comes from the same data sources.
    for (PalabraInicio p : {PalabraInicio::Vacia, PalabraInicio::MySql}) {
        const ListaEmpresas l = lista_empresas(p, entorno.carpeta());
        EXPECT_EQ(l.filas, (QStringList{"(Ninguno)", uno, dos}));
    }
}

TEST(ListaEmpresas, BasesDelServidorDeLoginTxt)
{
    ParametrosConexion p;
    // Fills p when there is a server. Without one the test is skipped, or fails where the run
    // demands a server.
    if (!servidor_de_prueba(p)) {
        if (sin_servidor_debe_fallar())
            FAIL() << "MariaDB requerido";
        GTEST_SKIP() << "sin servidor MariaDB de prueba";
    }
    reiniciar_sesion();
    // Collects the notices shown during the test; the last check wants none, since errors must
    // come back in l.estado.
    AvisosGuion avisos;
    EntornoInicio entorno;
    Conexion admin;
    ASSERT_TRUE(admin.abrir(p)) << admin.fallo().mensaje().toStdString();
    // A mark of this test in every name, so that other databases of the
    // server do not matter.
    const QString marca = EntornoInicio::unico(QStringLiteral("h")).toLower();
    // The prefix in capitals, the prefix in small letters, and a name without it. The third can
    // appear only through the filter, which looks for the mark.
    const QStringList bases = {QStringLiteral("PWS") + marca + QStringLiteral("a"),
                               QStringLiteral("pws") + marca + QStringLiteral("b"),
                               QStringLiteral("otra") + marca + QStringLiteral("filtro")};
    for (const QString& b : bases)
        ASSERT_TRUE(ejecutar_sql(admin, QStringLiteral("create database %1").arg(b)))
            << admin.fallo().mensaje().toStdString();
    // Drops the databases when the test ends, also when a later ASSERT leaves it early. Declared
    // after admin, it is destroyed first, while the connection it refers to is still open.
    struct Borrar {
        Conexion& c;
        QStringList b;
        ~Borrar()
        {
            for (const QString& x : b)
                (void)ejecutar_sql(c, QStringLiteral("drop database if exists %1").arg(x));
        }
    } borrar{admin, bases};

    const QString ruta = QDir(entorno.carpeta()).filePath(QStringLiteral("login.txt"));
    // The port travels inside the first field, as "server:port", the form that DatosLogin splits.
    const QString servidor = p.servidor + QLatin1Char(':') + QString::number(p.puerto);
    const QString base_linea = servidor + QLatin1Char(';') + p.usuario + QLatin1Char(';') + p.clave;
    // Keeps the rows of this test in the order of the list. The mark is made in small letters but
    // the rows are in capitals, hence toUpper().
    auto de_la_marca = [&](const QStringList& filas) {
        QStringList r;
        for (const QString& f : filas)
            if (f.contains(marca.toUpper()))
                r << f;
        return r;
    };
    const QString a = bases[0].toUpper(), b = bases[1].toUpper(), c = bases[2].toUpper();

    // Three fields: the "PWS" databases in any case, shown in capitals.
    escribir(ruta, (QStringLiteral("viejo;x;y\n") + base_linea + QLatin1Char('\n')).toUtf8());
    ListaEmpresas l = lista_empresas(PalabraInicio::Servidor, entorno.carpeta());
    EXPECT_EQ(l.filas.value(0), QStringLiteral("(Ninguno)"));
    EXPECT_EQ(de_la_marca(l.filas), (QStringList{a, b}));
    for (const QString& f : l.filas.mid(1))
        EXPECT_TRUE(f.startsWith(QLatin1String("PWS"))) << f.toStdString();
    // Opened by the name the server has (it keeps names in small letters).
    EXPECT_EQ(l.nombre_real(b), bases[1].toLower());
    // The list also hands back the login data and the path it used. The host is the one of the
    // last line, not "viejo".
    EXPECT_EQ(l.datos_login.campos.value(0), servidor);
    EXPECT_EQ(l.ruta_login, ruta);
    EXPECT_TRUE(l.estado);

    // Five fields: the filter, in capitals, anywhere in the name.
    escribir(ruta, (base_linea + QStringLiteral(";;") + marca).toUtf8());
    l = lista_empresas(PalabraInicio::Servidor, entorno.carpeta());
    // The whole list can be compared here, since the mark leaves other databases out. "OTRA..."
    // comes before the two "PWS..." rows.
    EXPECT_EQ(l.filas, (QStringList{"(Ninguno)", c, a, b}));

    // Six fields: back to the prefix.
    escribir(ruta, (base_linea + QStringLiteral(";;") + marca + QStringLiteral(";mas")).toUtf8());
    l = lista_empresas(PalabraInicio::Servidor, entorno.carpeta());
    // Other companies of the server may be listed again, so only this test's rows are compared.
    EXPECT_EQ(de_la_marca(l.filas), (QStringList{a, b}));
    EXPECT_TRUE(l.estado);

    // A wrong password: the server's description followed by a blank; the
    // first row stays.
    escribir(ruta, (servidor + QLatin1Char(';') + p.usuario + QStringLiteral(";mala")).toUtf8());
    l = lista_empresas(PalabraInicio::Servidor, entorno.carpeta());
    EXPECT_EQ(l.filas, QStringList{"(Ninguno)"});
    // The failure is told in estado, apart from the rows, so the window still has "(Ninguno)" to
    // show.
    ASSERT_FALSE(l.estado);
    EXPECT_TRUE(l.estado.error().mensaje().endsWith(QLatin1Char(' ')));
    EXPECT_FALSE(l.estado.error().mensaje().trimmed().isEmpty());

    // Too few fields, and no file at all.
    escribir(ruta, "solo;dos");
    l = lista_empresas(PalabraInicio::Servidor, entorno.carpeta());
    EXPECT_EQ(l.filas, QStringList{"(Ninguno)"});
    EXPECT_FALSE(l.estado);
    // Removed, not emptied: a missing file has its own message, with the path in it.
    QFile::remove(ruta);
    l = lista_empresas(PalabraInicio::Servidor, entorno.carpeta());
    EXPECT_EQ(l.filas, QStringList{"(Ninguno)"});
    ASSERT_FALSE(l.estado);
    EXPECT_EQ(l.estado.error().mensaje(),
              QStringLiteral("No se ha encontrado el archivo ") + QDir::toNativeSeparators(ruta));
    // The list shows nothing of its own.
    EXPECT_TRUE(avisos.mostrados.empty());
}
