// Creation of a new company: on the server (database, schema, keys, starting
// rows, suite upgrade, user data source) and as a desktop file (a copy of the
// template the build makes), with the refusals and the undoing of a failed
// server creation.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "bd/consulta.h"
#include "common/carpetas.h"
#include "common/empresa.h"
#include "common/sesion.h"
#include "schema/empresa_nueva.h"
#include "schema/llaves.h"
#include "schema/semillas.h"
#include "schema/ui/entorno_creacion.h"
#include "schema/upgrade/actualizacion.h"
#include "support/volcado.h"
#include "support/base_prueba.h"

namespace {

// A macro and not a function, because FAIL and GTEST_SKIP return from the function they stand in:
// here that must be the test itself. It goes right after the declaration of p, before anything
// uses those parameters. Where a server is compulsory, its absence fails the test instead of
// skipping it.
#define REQUIERE_SERVIDOR(p)                                                     \
    if (!servidor_de_prueba(p)) {                                                \
        if (sin_servidor_debe_fallar())                                          \
            FAIL() << "MariaDB requerido: TAZVEL_MYSQL_HOST no está definido";   \
        GTEST_SKIP() << "no hay servidor MariaDB de prueba (TAZVEL_MYSQL_HOST)"; \
    }

// A company name of this run only.
QString nombre_unico(const char* base)
{
    // The process id keeps runs that share a server apart, and the counter keeps names within a
    // run apart. In process 4321 the first two calls could give ACME_4321_1 and FALLA_4321_2, both
    // within the letters, digits and "_" that a company name may have.
    static int n = 0;
    return QStringLiteral("%1_%2_%3").arg(QLatin1String(base)).arg(QCoreApplication::applicationPid()).arg(++n);
}

bool existe_base(const ParametrosConexion& p, const QString& base)
{
    Conexion admin;
    if (!admin.abrir(p))
        return false;
    // Both sides are put in lower case because a server can be set to store database names that
    // way, whatever case they were created with.
    return valor_unico(admin, "select count(*) from information_schema.schemata where lower(schema_name)=lower(?)",
                       {base})
               .toInt() == 1;
}

// Drops the company's database when the test ends, however it ends.
struct BorrarAlFinal {
    ParametrosConexion p;
    QString base;
    // Opens its own connection, so it doesn't depend on one the test made. IF EXISTS covers a
    // creation that already undid itself. Tests declare this object before their connections to
    // the company, and since C++ destroys locals in reverse order, those are gone when the
    // database is dropped.
    ~BorrarAlFinal()
    {
        Conexion admin;
        if (admin.abrir(p))
            (void)ejecutar_sql(admin, QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(base));
    }
};

QStringList tablas(Conexion& c)
{
    QStringList r;
    Consulta q(c, c.es_servidor() ? "select table_name from information_schema.tables where table_schema=database()"
                                  : "select name from sqlite_master where type='table' and name not like 'sqlite_%'");
    EXPECT_TRUE(q.ejecutar());
    while (q.siguiente())
        r << q.texto(0).toLower();
    // Sorted here and not in the query, after the names are in lower case, so that both kinds give
    // the same order.
    r.sort();
    return r;
}

QStringList columnas(Conexion& c, const QString& tabla)
{
    QStringList r;
    // The condition is never true, so no row is read, but the result still carries its column
    // names. The same query serves both kinds.
    Consulta q(c, QStringLiteral("select * from `%1` where 1=0").arg(tabla));
    EXPECT_TRUE(q.ejecutar()) << q.error().toStdString();
    const QSqlRecord registro = q.qt().record();
    for (int i = 0; i < registro.count(); ++i)
        r << registro.fieldName(i).toLower();
    return r;
}

// One row as text that reads the same on both kinds: numbers by value,
// dates in ISO form, NULL spelled out.
QString fila(const Consulta& q, int n)
{
    QStringList r;
    for (int i = 0; i < n; ++i) {
        const QVariant v = q.valor(i);
        // Tested before the type, because a null value converts to empty text and would then look
        // the same as an empty string.
        if (v.isNull()) {
            r << QStringLiteral("NULL");
            continue;
        }
        switch (v.typeId()) {
            case QMetaType::QDate:
                r << v.toDate().toString(Qt::ISODate);
                break;
            case QMetaType::QDateTime:
                r << v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                break;
            case QMetaType::QTime:
                r << v.toTime().toString(QStringLiteral("HH:mm:ss"));
                break;
            default: {
                // Whatever reads as a number is compared by value, to 12 significant digits: a
                // server "1000.00" and a desktop "1000" both become "1000". Text made of digits
                // goes the same way, so '0101' becomes "101" and its leading zero is not compared.
                bool numero = false;
                const double d = v.toString().toDouble(&numero);
                r << (numero ? QString::number(d, 'g', 12) : v.toString());
            }
        }
    }
    return r.join(QLatin1Char('|'));
}

// Every table's rows, sorted, as text; of each table the columns named.
QMap<QString, QStringList> filas(Conexion& c, const QMap<QString, QStringList>& solo = {})
{
    QMap<QString, QStringList> r;
    for (const QString& t : tablas(c)) {
        QString lista = QStringLiteral("*");
        // A table that is not in the map is read whole. For one that is, the order of the names
        // given decides the order of the fields in each row's text.
        if (solo.contains(t)) {
            QStringList cs;
            for (const QString& col : solo.value(t))
                cs << QLatin1Char('`') + col + QLatin1Char('`');
            lista = cs.join(QLatin1Char(','));
        }
        Consulta q(c, QStringLiteral("select %1 from `%2`").arg(lista, t));
        EXPECT_TRUE(q.ejecutar()) << t.toStdString();
        QStringList l;
        while (q.siguiente())
            l << fila(q, q.columnas());
        // The query asks for no order, and two databases may return the same rows differently, so
        // the texts are sorted before anyone compares them.
        l.sort();
        // An empty table still gets its entry, so comparing the keys of two maps compares their
        // tables.
        r[t] = l;
    }
    return r;
}

// The desktop company against the server one, less what SQLite does
// otherwise by design: a column that the server's upgrade puts AFTER another
// one comes last on SQLite (columns are compared as sets, rows by name), and
// an auto-numbered primary key added to an existing table
// (sub_articulos.sa_id) has no SQLite form.
void comparar_escritorio_con_servidor(Conexion& escritorio, Conexion& servidor)
{
    const QStringList lista = tablas(servidor);
    EXPECT_EQ(tablas(escritorio), lista);
    QMap<QString, QStringList> comunes;
    for (const QString& t : lista) {
        QStringList de_escritorio = columnas(escritorio, t), de_servidor = columnas(servidor, t);
        if (t == QLatin1String("sub_articulos"))
            de_servidor.removeAll(QStringLiteral("sa_id"));
        de_escritorio.sort();
        de_servidor.sort();
        EXPECT_EQ(de_escritorio, de_servidor) << t.toStdString();
        // Both companies are then read with this one sorted list, so the fields of a row line up
        // whatever the physical order of the columns, and sa_id stays out of the rows as well.
        comunes[t] = de_servidor;
    }
    const auto de_escritorio = filas(escritorio, comunes);
    const auto de_servidor = filas(servidor, comunes);
    // Joined with line breaks so that diferencias can name the rows that differ; an empty result
    // means the table's rows are the same.
    for (auto it = de_servidor.begin(); it != de_servidor.end(); ++it)
        EXPECT_EQ(diferencias(it.value().join('\n'), de_escritorio.value(it.key()).join('\n')), "")
            << it.key().toStdString();
}

}  // namespace

TEST(EmpresaNueva, NombresYCarpetas)
{
    EntornoCreacion entorno;
    EXPECT_EQ(base_de_empresa("ACME"), "PWSACME");
    EXPECT_EQ(origen_de_empresa("ACME"), "PWS ACME");
    EXPECT_EQ(carpeta_datos(), entorno.carpeta());
    EXPECT_EQ(archivo_de_empresa("ACME"), entorno.carpeta() + "/PWS ACME/dbempresa.db");
    EXPECT_EQ(ruta_plantilla_escritorio(), QCoreApplication::applicationDirPath() + "/dbempresa.db");
    // Up to here the data folder was the one of the test environment. Without the variable it
    // falls back to the platform's folder for application data.
    qunsetenv("TAZVEL_CARPETA");
    EXPECT_EQ(carpeta_datos(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    for (const char* n : {"ACME", "acme_2", "2024"})
        EXPECT_TRUE(nombre_empresa_valido(n)) << n;
    // The name becomes part of a database name and of a folder, so spaces, dashes, quotes and
    // semicolons are refused, and so are letters outside plain ASCII such as Ñ.
    for (const char* n : {"", "AC ME", "AC-ME", "ACME;", "A`B", "PEÑA"})
        EXPECT_FALSE(nombre_empresa_valido(n)) << n;
}

TEST(EmpresaNueva, NombreRechazadoEnAmbosTipos)
{
    struct Caso {
        TipoBase tipo;
        const char* nombre;
        const char* clave;
        const char* mensaje;
    } casos[] = {
        {TipoBase::Servidor, "", "x", "Debe especificar un nombre"},
        {TipoBase::Servidor, "   ", "x", "Debe especificar un nombre"},
        {TipoBase::Escritorio, "", "x", "Debe especificar un nombre"},
        {TipoBase::Escritorio, "  ", "x", "Debe especificar un nombre"},
        {TipoBase::Servidor, "AC-ME", "x", "El nombre de la empresa solo puede tener letras, números y \"_\""},
        {TipoBase::Escritorio, "AC ME", "x", "El nombre de la empresa solo puede tener letras, números y \"_\""},
        {TipoBase::Escritorio, "ACME", "", "Debe especificar la clave del usuario CONTABLE"},
        {TipoBase::Servidor, "ACME", "", "Debe especificar la clave del usuario CONTABLE"},
    };
    for (const Caso& k : casos) {
        // Made anew for each case, so that a folder or data source left by one case can't be taken
        // for the work of the next.
        EntornoCreacion entorno;
        AvisosGuion avisos;
        DatosEmpresaNueva d;
        d.nombre = k.nombre;
        d.clave_contable = k.clave;
        // No server is reached: the name is refused first.
        d.servidor.servidor = "servidor.invalido";
        const auto hecha = k.tipo == TipoBase::Servidor ? crear_empresa_mysql(d)
                                                        : crear_empresa_access(d, EntornoCreacion::plantilla());
        ASSERT_FALSE(hecha) << k.nombre;
        EXPECT_EQ(hecha.error().mensaje(), k.mensaje);
        // es_regla marks a refusal caused by the data typed. A company that the server already has
        // is reported without it, as BaseExistenteQuedaIntacta expects.
        EXPECT_TRUE(hecha.error().es_regla());
        EXPECT_TRUE(avisos.mostrados.empty()) << k.nombre;
        // The refusal must come before any step that writes: not even the data folder is made.
        EXPECT_FALSE(QDir(entorno.carpeta()).exists()) << k.nombre;
        EXPECT_FALSE(QFile::exists(entorno.odbc_ini())) << k.nombre;
    }
}

TEST(EmpresaNueva, PlantillaHechaPorLaCompilacion)
{
    const QString plantilla = EntornoCreacion::plantilla();
    ASSERT_TRUE(QFile::exists(plantilla)) << "falta la plantilla " << plantilla.toStdString();
    QTemporaryDir dir;
    const QString copia = dir.filePath("copia.db");
    // A copy is opened and not the template itself, since other tests make their companies from
    // that same file.
    ASSERT_TRUE(QFile::copy(plantilla, copia));
    Conexion c;
    ParametrosConexion p;
    p.archivo = copia;
    ASSERT_TRUE(c.abrir(p));
    // The default first password, and no administrative close: the one of
    // the creation month comes with each copy.
    EXPECT_EQ(valor_unico(c, "select id_password from vendedores where id_login='CONTABLE'").toString(), "VR7TXP2Q");
    EXPECT_EQ(valor_unico(c, "select count(*) from cierre_adm").toInt(), 0);
    EXPECT_EQ(valor_unico(c, "select count(*) from menu").toInt(), 313);
}

TEST(EmpresaNueva, EscritorioDosVecesGuardaElPrimerArchivo)
{
    EntornoCreacion entorno;
    AvisosGuion avisos;
    DatosEmpresaNueva d;
    d.nombre = "ACME";
    d.clave_contable = "Primera_1";
    // The date fixes the month of the administrative close: 10 February 2024 gives a close on the
    // 29th, the last day of a leap year's February.
    const auto primera = crear_empresa_access(d, EntornoCreacion::plantilla(), QDate(2024, 2, 10));
    ASSERT_TRUE(primera);
    const QString archivo = entorno.carpeta() + "/PWS ACME/dbempresa.db";
    ASSERT_TRUE(QFile::exists(archivo));
    // Nothing else may remain beside the company file, such as a journal or a temporary copy.
    EXPECT_EQ(QDir(entorno.carpeta() + "/PWS ACME").entryList(QDir::Files), QStringList{"dbempresa.db"});
    EXPECT_TRUE(primera->origen_registrado);
    EXPECT_TRUE(avisos.mostrados.empty());
    EXPECT_EQ(entorno.origen("PWS ACME"),
              "database=" + archivo + ";description=PWS usuario para Access;driver=SQLite3");
    {
        // The block ends this connection before the second creation works on the same file.
        Conexion c;
        ParametrosConexion p;
        p.archivo = archivo;
        ASSERT_TRUE(c.abrir(p));
        EXPECT_EQ(valor_unico(c, "select id_password from vendedores where id_login='CONTABLE'").toString(),
                  "Primera_1");
        Consulta q(c, "select ca_fecha, ca_activo from cierre_adm");
        ASSERT_TRUE(q.ejecutar() && q.siguiente());
        EXPECT_EQ(q.fecha(0), QDate(2024, 2, 29));
        EXPECT_EQ(q.entero(1), -1);
        EXPECT_FALSE(q.siguiente());
        // A row the template doesn't have. If the second creation copied the template over the
        // file, this row would be gone.
        ASSERT_TRUE(ejecutar_sql(c, "insert into dpto (dpt_id, dpt_des) values (99, 'PRIMERA')"));
    }

    // Again: the file and its rows stay, the data source is written again.
    d.clave_contable = "Segunda_2";
    // Another password and another month, so that any step run again would show: the password
    // would change to Segunda_2, and a close of 31 March would make two rows in cierre_adm.
    const auto segunda = crear_empresa_access(d, EntornoCreacion::plantilla(), QDate(2024, 3, 1));
    ASSERT_TRUE(segunda);
    EXPECT_TRUE(segunda->origen_registrado);
    EXPECT_TRUE(avisos.mostrados.empty());
    Conexion c;
    ParametrosConexion p;
    p.archivo = archivo;
    ASSERT_TRUE(c.abrir(p));
    EXPECT_EQ(valor_unico(c, "select id_password from vendedores where id_login='CONTABLE'").toString(), "Primera_1");
    EXPECT_EQ(valor_unico(c, "select dpt_des from dpto where dpt_id=99").toString(), "PRIMERA");
    EXPECT_EQ(valor_unico(c, "select count(*) from cierre_adm").toInt(), 1);
    EXPECT_EQ(entorno.origen("PWS ACME"),
              "database=" + archivo + ";description=PWS usuario para Access;driver=SQLite3");
}

// The company record starts with the name typed: the main frame's label
// and every sheet's heading read it at log-on.
TEST(EmpresaNueva, LaFichaLlevaElNombre)
{
    EntornoCreacion entorno;
    // conexion() is shared by the whole program, so the session is reset before the test and again
    // at its end; otherwise its company could reach other tests.
    reiniciar_sesion();
    DatosEmpresaNueva d;
    // The spaces around the name are trimmed: the file is looked for under ANDES below, and the
    // company record must hold ANDES too.
    d.nombre = " ANDES ";
    d.clave_contable = "x";
    ASSERT_TRUE(crear_empresa_access(d, EntornoCreacion::plantilla(), QDate(2024, 2, 10)));
    ASSERT_TRUE(conexion().abrir(ParametrosConexion::escritorio(archivo_de_empresa("ANDES"))));
    // The log-on: the payroll upgrade, then the company's values.
    (void)actualizar_esquema(conexion());
    const DatosEmpresa e = leido(leer_datos_empresa(conexion()));
    conexion().cerrar();
    EXPECT_EQ(e.empresa_razon_social, "ANDES");
    EXPECT_EQ(texto_empresa(e), "J000000000 ANDES");
    reiniciar_sesion();
}

TEST(EmpresaNueva, EscritorioSinPlantillaNoDejaNada)
{
    EntornoCreacion entorno;
    AvisosGuion avisos;
    DatosEmpresaNueva d;
    d.nombre = "ACME";
    d.clave_contable = "x";
    const auto hecha = crear_empresa_access(d, entorno.carpeta() + "/no_existe.db");
    ASSERT_FALSE(hecha);
    EXPECT_EQ(hecha.error().mensaje(),
              "No se encuentra la plantilla de empresas " + entorno.carpeta() + "/no_existe.db");
    EXPECT_TRUE(avisos.mostrados.empty());
    // No company folder and no data source may be left behind, since a company that was never made
    // must not show up as one.
    EXPECT_FALSE(QDir(entorno.carpeta() + "/PWS ACME").exists());
    EXPECT_EQ(entorno.origen("PWS ACME"), "");
}

// "ACME" on the server: the database with everything the creation's steps
// lay, the data source that isql reaches it through; then the desktop "ACME"
// holds the same tables and rows.
TEST(EmpresaNuevaServidor, AcmeCompletaYLaDeEscritorioIgual)
{
    ParametrosConexion p;
    REQUIERE_SERVIDOR(p);
    EntornoCreacion entorno;
    reiniciar_sesion();
    AvisosGuion avisos;
    const QString nombre = nombre_unico("ACME");
    const QString base = "PWS" + nombre;
    // Declared before the creation, so the database is dropped even when an ASSERT leaves the test
    // early.
    BorrarAlFinal borrar{p, base};

    DatosEmpresaNueva d;
    d.nombre = nombre;
    d.servidor = p;
    // The creation must take the database name from nombre. Were this one used instead, opening
    // the company's database below would fail.
    d.servidor.base = "no_se_usa";
    d.clave_contable = "Clave_1";
    const auto hecha = crear_empresa_mysql(d);
    ASSERT_TRUE(hecha) << hecha.error().mensaje().toStdString();
    // With the data source the window says so and claims the success.
    EXPECT_TRUE(hecha->origen_registrado);
    EXPECT_EQ(aviso_empresa_creada(nombre, true), "La empresa PWS " + nombre + " se ha creado correctamente.");
    EXPECT_TRUE(avisos.mostrados.empty());

    Conexion c;
    // The server's parameters with only the database changed, to enter the new company directly.
    ParametrosConexion pe = p;
    pe.base = base;
    ASSERT_TRUE(c.abrir(pe)) << c.fallo().mensaje().toStdString();
    EXPECT_EQ(valor_unico(c,
                          "select default_character_set_name from information_schema.schemata "
                          "where schema_name=database()")
                  .toString(),
              "latin1");

    // The same schema and rows as the steps laid one by one on a test
    // database: base schema, keys, starting rows, suite upgrade.
    QString motivo;
    // EstadoBase::Inicial already has the schema, the keys and the starting rows, so only the
    // suite upgrade has to be run on it.
    auto referencia = BaseDePrueba::crear(TipoBase::Servidor, &motivo, EstadoBase::Inicial);
    ASSERT_TRUE(referencia) << motivo.toStdString();
    Conexion r;
    ASSERT_TRUE(r.abrir(referencia->parametros()));
    actualizar_base_datos(r);
    EXPECT_EQ(diferencias(volcar_esquema(r).valor(), volcar_esquema(c).valor()), "");
    // The reference was not made with this password or name. Both are set before the rows are
    // compared, so that any difference left comes from the creation.
    ASSERT_TRUE(ejecutar_sql(r, "update vendedores set id_password='Clave_1' where id_login='CONTABLE'"));
    EXPECT_EQ(valor_unico(c, "select razonsocial from empresa").toString(), nombre);
    ASSERT_TRUE(nombrar_empresa(r, nombre));
    const auto filas_referencia = filas(r);
    const auto filas_empresa = filas(c);
    // The loop below walks the tables of the reference only; comparing the keys first is what
    // catches a table that only the new company has.
    EXPECT_EQ(filas_referencia.keys(), filas_empresa.keys());
    for (auto it = filas_referencia.begin(); it != filas_referencia.end(); ++it)
        EXPECT_EQ(diferencias(it.value().join('\n'), filas_empresa.value(it.key()).join('\n')), "")
            << it.key().toStdString();

    // The base script's keys (66 the server makes) and the upgrade's.
    QStringList nombres_llaves;
    {
        Consulta q(c,
                   "select constraint_name from information_schema.referential_constraints "
                   "where constraint_schema=database()");
        ASSERT_TRUE(q.ejecutar());
        while (q.siguiente())
            nombres_llaves << q.texto(0).toLower();
    }
    int de_la_base = 0;
    // Counts those keys of the base script that the server really has, by name in lower case. The
    // total above 66 checked afterwards shows that the upgrade added keys of its own.
    for (const SentenciaLlaves* s : sentencias_llaves_efectivas())
        for (const LlaveForanea& f : s->llaves)
            de_la_base += nombres_llaves.contains(f.nombre.toLower());
    EXPECT_EQ(de_la_base, 66);
    EXPECT_GT(nombres_llaves.size(), 66);
    EXPECT_EQ(valor_unico(c, "select id_password from vendedores where id_login='CONTABLE'").toString(), "Clave_1");
    EXPECT_EQ(valor_unico(c, "select count(*) from menu").toInt(), 313);
    const QDate hoy = QDate::currentDate();
    // The creation got no date, so the close must be on the last day of the current month.
    EXPECT_EQ(valor_unico(c, "select count(*) from cierre_adm where ca_fecha=?",
                          {QDate(hoy.year(), hoy.month(), hoy.daysInMonth())})
                  .toInt(),
              1);

    // The user data source, readable by its owner only.
    const QString origen = "PWS " + nombre;
    // The source name has a space after PWS and the database name has none. The database must be
    // the company's own, not the no_se_usa put in the parameters.
    EXPECT_EQ(entorno.origen(origen),
              QStringLiteral("database=%1;description=Nuevo_DSN_de_sistema;driver=MariaDB Unicode;password=%2;"
                             "port=%3;server=%4;user=%5")
                  .arg(base, p.clave)
                  .arg(p.puerto)
                  .arg(p.servidor, p.usuario));
    const auto permisos = QFile::permissions(entorno.odbc_ini());
    // The file holds the server password in plain text, so neither the group nor others may read
    // it.
    EXPECT_FALSE(permisos & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther));

    // isql (unixODBC) connects through it.
    const QString isql = QStandardPaths::findExecutable("isql");
    if (isql.isEmpty()) {
        // Without isql this is recorded as a failure, but the test goes on, so the comparison with
        // the desktop company still runs.
        ADD_FAILURE() << "falta isql (paquete unixodbc)";
    } else {
        QProcess proceso;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        // Points isql to the data sources of this test and to the folder with the driver
        // definitions, instead of those of the machine.
        ambiente.insert("ODBCINI", entorno.odbc_ini());
        ambiente.insert("ODBCSYSINI", EntornoCreacion::carpeta_controladores());
        proceso.setProcessEnvironment(ambiente);
        // -b runs isql in batch mode, without prompts, and -x0x2c separates the columns with a
        // comma, given by its hexadecimal code.
        proceso.start(isql, {"-b", "-x0x2c", origen});
        ASSERT_TRUE(proceso.waitForStarted());
        proceso.write("select id_login from vendedores\n");
        // Closing the input tells isql that no more statements follow. Without it, isql would keep
        // waiting and the 30 seconds below would run out.
        proceso.closeWriteChannel();
        ASSERT_TRUE(proceso.waitForFinished(30000));
        const QString salida = QString::fromLocal8Bit(proceso.readAllStandardOutput() + proceso.readAllStandardError());
        EXPECT_EQ(proceso.exitCode(), 0) << salida.toStdString();
        EXPECT_TRUE(salida.contains("CONTABLE")) << salida.toStdString();
    }

    // The desktop "ACME": a copy of the template with the same tables,
    // columns and rows.
    ASSERT_TRUE(crear_empresa_access(d, EntornoCreacion::plantilla(), hoy));
    Conexion e;
    ParametrosConexion pd;
    pd.archivo = archivo_de_empresa(nombre);
    ASSERT_TRUE(e.abrir(pd));
    comparar_escritorio_con_servidor(e, c);
}

TEST(EmpresaNuevaServidor, BaseExistenteQuedaIntacta)
{
    ParametrosConexion p;
    REQUIERE_SERVIDOR(p);
    EntornoCreacion entorno;
    reiniciar_sesion();
    const QString nombre = nombre_unico("EXISTE");
    const QString base = "PWS" + nombre;
    BorrarAlFinal borrar{p, base};
    {
        Conexion admin;
        ASSERT_TRUE(admin.abrir(p));
        ASSERT_TRUE(ejecutar_sql(admin, QStringLiteral("CREATE DATABASE `%1`").arg(base)));
        ASSERT_TRUE(ejecutar_sql(admin, QStringLiteral("CREATE TABLE `%1`.propia (x int)").arg(base)));
        // The table and its row stand for somebody's data, and must still be there after the
        // refusal.
        ASSERT_TRUE(ejecutar_sql(admin, QStringLiteral("INSERT INTO `%1`.propia VALUES (7)").arg(base)));
    }
    AvisosGuion avisos;
    DatosEmpresaNueva d;
    d.nombre = nombre;
    d.servidor = p;
    d.clave_contable = "x";
    // A failed creation drops the database it made, but this one was there before. The refusal
    // must come without that undoing, or the existing company would be lost.
    const auto hecha = crear_empresa_mysql(d);
    ASSERT_FALSE(hecha);
    const QString texto = hecha.error().mensaje();
    EXPECT_TRUE(texto.contains("la empresa ya existe en el servidor")) << texto.toStdString();
    EXPECT_FALSE(hecha.error().es_regla());
    EXPECT_TRUE(avisos.mostrados.empty());
    EXPECT_EQ(entorno.origen("PWS " + nombre), "");

    Conexion c;
    ParametrosConexion pe = p;
    pe.base = base;
    ASSERT_TRUE(c.abrir(pe));
    EXPECT_EQ(tablas(c), QStringList{"propia"});
    EXPECT_EQ(valor_unico(c, "select x from propia").toInt(), 7);
}

TEST(EmpresaNuevaServidor, FalloEnUnPasoNoDejaLaBase)
{
    ParametrosConexion p;
    REQUIERE_SERVIDOR(p);
    struct Caso {
        const char* paso;
        const char* texto;  // part of the warning shown
        std::function<void(PasosCreacion&)> romper;
    } casos[] = {
        {"tablas", "No se pudo completar la operación: la base de datos no pudo hacerlo (error 1050)",
         [](PasosCreacion& pasos) {
             // The real tables are laid first, so there is a half-made database to undo. Creating
             // consolidado again then makes the server itself give error 1050, table already
             // exists.
             pasos.tablas = [](Conexion& c) {
                 (void)crear_tablas(c);
                 ResultadoScript r;
                 Consulta q(c, "create table consolidado (x int)");
                 if (!q.ejecutar())
                     r.estado = q.fallo();
                 return r;
             };
         }},
        {"llaves", "sentencia 3: refused",
         [](PasosCreacion& pasos) {
             // Sends nothing to the server and only reports an unexpected failure. It shows that
             // the creation stops on the result of the step and carries its detail into the
             // message.
             pasos.llaves = [](Conexion&) {
                 ResultadoLlaves r;
                 r.fallidas = r.inesperadas = 1;
                 r.detalles << "sentencia 3: refused";
                 return r;
             };
         }},
        {"filas iniciales", "No se pudo guardar el registro: la base de datos no pudo hacerlo (error 1146)",
         [](PasosCreacion& pasos) {
             // The starting rows go in before the failure, so the undoing has to remove data too.
             // The insert into a missing table gives the server's error 1146.
             pasos.semillas = [](Conexion& c, const QString& clave) {
                 (void)insertar_datos_iniciales(c, clave);
                 ResultadoScript r;
                 Consulta q(c, "insert into tabla_que_no_existe values (1)");
                 if (!q.ejecutar())
                     r.estado = q.fallo();
                 return r;
             };
         }},
    };
    for (const Caso& k : casos) {
        EntornoCreacion entorno;
        reiniciar_sesion();
        AvisosGuion avisos;
        const QString nombre = nombre_unico("FALLA");
        BorrarAlFinal borrar{p, "PWS" + nombre};
        PasosCreacion pasos;
        k.romper(pasos);
        bool actualizada = false;
        // Takes the place of the upgrade, the step after those that break, and only notes whether
        // it was reached. It must not be, as a failed step ends the creation.
        pasos.actualizacion = [&actualizada](Conexion&) {
            actualizada = true;
            return ResultadoActualizacion();
        };
        DatosEmpresaNueva d;
        d.nombre = nombre;
        d.servidor = p;
        d.clave_contable = "x";
        const auto hecha = crear_empresa_mysql(d, pasos);
        ASSERT_FALSE(hecha) << k.paso;
        EXPECT_FALSE(actualizada) << k.paso;
        EXPECT_FALSE(existe_base(p, "PWS" + nombre)) << k.paso;
        const QString texto = hecha.error().mensaje();
        EXPECT_TRUE(texto.contains(k.texto)) << texto.toStdString();
        EXPECT_TRUE(avisos.mostrados.empty()) << k.paso;
        EXPECT_EQ(entorno.origen("PWS " + nombre), "") << k.paso;
    }
}

// The server refuses the connection: the warning with its reason, nothing
// else.
TEST(EmpresaNuevaServidor, ServidorInalcanzable)
{
    ParametrosConexion p;
    REQUIERE_SERVIDOR(p);
    EntornoCreacion entorno;
    reiniciar_sesion();
    AvisosGuion avisos;
    DatosEmpresaNueva d;
    d.nombre = "ACME";
    d.servidor = p;
    // The server is a real one and only the password is wrong, so the failure is a refused log-on
    // and not an address that doesn't answer.
    d.servidor.clave = p.clave + "_mala";
    d.clave_contable = "x";
    const auto hecha = crear_empresa_mysql(d);
    ASSERT_FALSE(hecha);
    EXPECT_TRUE(hecha.error().mensaje().contains(
        "No se pudo conectar con la base de datos: el usuario o la clave no son válidos"))
        << hecha.error().mensaje().toStdString();
    EXPECT_TRUE(avisos.mostrados.empty());
    EXPECT_FALSE(QFile::exists(entorno.odbc_ini()));
}

// The installer refuses the data source: its failure message, no success
// message; the company itself is made and kept.
TEST(EmpresaNueva, OrigenRechazadoEscritorio)
{
    EntornoCreacion entorno;
    reiniciar_sesion();
    // No folder can be made under /proc, so the data source can't be written there whatever rights
    // the test runs with.
    qputenv("ODBCINI", QByteArray("/proc/tazvel_no_existe/odbc.ini"));
    AvisosGuion avisos;
    DatosEmpresaNueva d;
    d.nombre = "ACME";
    d.clave_contable = "x";
    const auto hecha = crear_empresa_access(d, EntornoCreacion::plantilla());
    ASSERT_TRUE(hecha);
    // The creation counts as done even though the registration failed. The caller learns of it
    // from this field, which chooses between the two texts of aviso_empresa_creada.
    EXPECT_FALSE(hecha->origen_registrado);
    EXPECT_EQ(aviso_empresa_creada("ACME", false),
              "La empresa PWS ACME se ha creado, pero no se pudo agregar a la lista de empresas de este equipo.");
    EXPECT_TRUE(avisos.mostrados.empty());
    EXPECT_TRUE(QFile::exists(archivo_de_empresa("ACME")));
}

TEST(EmpresaNuevaServidor, OrigenRechazadoSinMensajeDeExito)
{
    ParametrosConexion p;
    REQUIERE_SERVIDOR(p);
    EntornoCreacion entorno;
    reiniciar_sesion();
    qputenv("ODBCINI", QByteArray("/proc/tazvel_no_existe/odbc.ini"));
    const QString nombre = nombre_unico("SINDSN");
    BorrarAlFinal borrar{p, "PWS" + nombre};
    // The steps themselves are not what this is about.
    PasosCreacion pasos;
    // Each step returns a result as it is by default, which counts as success, so the creation
    // gets to the data source with an empty database.
    pasos.tablas = [](Conexion&) {
        return ResultadoScript();
    };
    pasos.llaves = [](Conexion&) {
        return ResultadoLlaves();
    };
    pasos.semillas = [](Conexion&, const QString&) {
        return ResultadoScript();
    };
    // This step has to be replaced along with the others: with no tables laid, there is no company
    // record to write the name in.
    pasos.nombre = [](Conexion&, const QString&) {
        return Resultado<void>();
    };
    pasos.actualizacion = [](Conexion&) {
        return ResultadoActualizacion();
    };
    AvisosGuion avisos;
    DatosEmpresaNueva d;
    d.nombre = nombre;
    d.servidor = p;
    d.clave_contable = "x";
    const auto hecha = crear_empresa_mysql(d, pasos);
    ASSERT_TRUE(hecha);
    EXPECT_FALSE(hecha->origen_registrado);
    EXPECT_TRUE(avisos.mostrados.empty());
    // Only a failed step undoes the database. A refused data source leaves it in place, as the
    // desktop file is kept in the test above.
    EXPECT_TRUE(existe_base(p, "PWS" + nombre));
}
