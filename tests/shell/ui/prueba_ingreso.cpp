// The log-on on both kinds, through every start-up word: the user check with
// bound values, the refusals, the values it sets, the settings it keeps, the
// company in use kept when it fails, and the start-up work in its order.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>

#include "../apoyo_inicio.h"
#include "bd/consulta.h"
#include "common/permisos.h"
#include "common/sesion.h"
#include "schema/empresa_nueva.h"
#include "schema/semillas.h"
#include "shell/ui/ingreso_sesion.h"
#include "support/base_prueba.h"

namespace {

// Compared as a whole, including the carriage return between its two parts.
const QString usuario_no_existe = QStringLiteral("Usuario no Existe \rVerifique el login y password");

// The log-on's outcome, Rechazado when it failed.
ResultadoIngreso salida(const Resultado<Ingreso>& r)
{
    // A result that holds a value is not yet a successful log-on: Ninguna and SinAcceso arrive as
    // values too. The tests therefore compare the outcome instead of testing the result alone.
    return r ? r->salida : ResultadoIngreso::Rechazado;
}

// The message of a refused log-on; empty when it was not refused.
QString rechazo(const Resultado<Ingreso>& r)
{
    // error() is read only when there is no value.
    return r ? QString() : r.error().mensaje();
}

// From here on the plain name Ingreso means this fixture and hides the log-on result of the same
// name used by the helpers above. The tests hold their results in auto.
class Ingreso : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::PrimerIngreso; }

    void SetUp() override
    {
        // The base comes first, because its parameters and the environment are both needed to
        // build a request. TearDown undoes them in the reverse order.
        PruebaBD::SetUp();
        entorno_ = std::make_unique<EntornoInicio>();
    }
    void TearDown() override
    {
        entorno_.reset();
        PruebaBD::TearDown();
    }

    // The log-on request of the fixture's company through the word.
    PeticionIngreso peticion(PalabraInicio palabra, const QString& login, const QString& clave)
    {
        // Every test builds its requests here, so they all point at the fixture's own company and
        // differ only in word, login and password.
        return peticion_ingreso(*entorno_, base_->parametros(), palabra, login, clave);
    }

    QStringList palabras() const
    {
        // The empty word and "MySql" are tried on both kinds; only the first word depends on the
        // kind.
        return es_servidor() ? QStringList{"PWSM", "", "MySql"} : QStringList{"PWSA", "", "MySql"};
    }

    std::unique_ptr<EntornoInicio> entorno_;
};

TEST_P(Ingreso, UsuarioCorrectoPorCadaPalabra)
{
    const QString clave = clave_contable_inicial();
    for (const QString& palabra : palabras()) {
        SCOPED_TRACE(palabra.toStdString());
        // Clears what the previous word's log-on left, otherwise its values could satisfy the
        // checks below.
        reiniciar_sesion();
        const PeticionIngreso p = peticion(leer_palabra(palabra), QStringLiteral("CONTABLE"), clave);
        const auto r = ingresar(p);
        ASSERT_EQ(salida(r), ResultadoIngreso::Aceptado) << rechazo(r).toStdString();
        EXPECT_TRUE(avisos_->mostrados.empty());
        const Sesion& s = sesion();
        EXPECT_EQ(s.usuario_actual, QStringLiteral("CONTABLE"));
        EXPECT_EQ(s.usuario_login, QStringLiteral("CONTABLE"));
        // The user's key in one string: type, semicolon, code.
        EXPECT_EQ(s.usuario_tipo_codigo, QStringLiteral("V;000000000"));
        EXPECT_EQ(s.campus_actual, 0);
        EXPECT_EQ(s.empresa.empresa_rif, QStringLiteral("J000000000"));
        // The dialect is the one of the kind opened, whatever the word.
        ASSERT_TRUE(conexion().abierta());
        EXPECT_EQ(conexion().tipo(), GetParam());
        const Dialecto esperado = Dialecto::de(GetParam());
        EXPECT_EQ(conexion().dialecto().sql_top, esperado.sql_top);
        EXPECT_EQ(conexion().dialecto().sql_limit, esperado.sql_limit);
        EXPECT_EQ(conexion().dialecto().formato_fecha, esperado.formato_fecha);
        EXPECT_EQ(conexion().dialecto().concat_separador, esperado.concat_separador);
        // The comparisons above would follow any change in Dialecto::de. These fixed texts pin the
        // server's dialect itself.
        if (es_servidor()) {
            EXPECT_EQ(conexion().dialecto().sql_limit, QStringLiteral("Limit 1"));
            EXPECT_TRUE(conexion().dialecto().sql_top.isEmpty());
            EXPECT_EQ(conexion().dialecto().concat_separador, QStringLiteral(",' ',"));
        }
        if (p.palabra == PalabraInicio::Escritorio) {
            // A desktop company is a folder with the company file in it, so the connection's
            // identity ends in folder, slash and file name.
            EXPECT_TRUE(conexion().identidad().endsWith(p.empresa + QLatin1Char('/') + nombre_archivo_empresa()));
        }
        // The settings store keeps the company and the login, never the password.
        EXPECT_EQ(empresa_guardada(), p.empresa);
        EXPECT_EQ(login_guardado(), QStringLiteral("CONTABLE"));
        QSettings ajustes(QStringLiteral("Tazvel"), QStringLiteral("SistFPW"));
        // Goes through all stored keys and not just the known ones, so that a password kept under
        // a new name is noticed as well.
        for (const QString& k : ajustes.allKeys())
            EXPECT_NE(ajustes.value(k).toString(), clave) << k.toStdString();
    }
}

TEST_P(Ingreso, RechazaSinDejarRastro)
{
    // This user's password is right in the case below; only activo = 0 can refuse the log-on.
    ASSERT_TRUE(ejecutar_sql(c(), QStringLiteral("insert into vendedores (tipo, codigo, nombre, id_login, id_password, "
                                                 "activo) values ('V','1','INACTIVO','inactivo','clave1',0)")));
    const QString clave = clave_contable_inicial();
    struct Caso {
        QString login;
        QString clave;
    };
    // A wrong password, quote text in both fields and then in the password alone, the right
    // password in lower case and with a trailing space, an inactive user, and blanks. Bound as
    // values, the quotes are plain characters that match no user, and the comparison must respect
    // case and trailing spaces.
    const Caso casos[] = {
        {QStringLiteral("CONTABLE"), QStringLiteral("mala")},
        {QStringLiteral("' or '1'='1"), QStringLiteral("' or '1'='1")},
        {QStringLiteral("CONTABLE"), QStringLiteral("' or '1'='1")},
        {QStringLiteral("CONTABLE"), clave.toLower()},
        {QStringLiteral("CONTABLE"), clave + QLatin1Char(' ')},
        {QStringLiteral("inactivo"), QStringLiteral("clave1")},
        {QString(), QString()},
    };
    // A marker for the user already at work. A refused log-on must leave it, and the open
    // connection, untouched.
    sesion().usuario_actual = QStringLiteral("ANTERIOR");
    const QString antes = conexion().identidad();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.login.toStdString() + " / " + k.clave.toStdString());
        // Emptied for each case, so that a notice is charged to the case that raised it.
        avisos_->mostrados.clear();
        const PeticionIngreso p =
            peticion(es_servidor() ? PalabraInicio::Servidor : PalabraInicio::Escritorio, k.login, k.clave);
        const auto r = ingresar(p);
        EXPECT_EQ(salida(r), ResultadoIngreso::Rechazado);
        // One message for every case: it does not tell whether the login, the password or the
        // active mark was the reason.
        EXPECT_EQ(rechazo(r), usuario_no_existe);
        EXPECT_TRUE(avisos_->mostrados.empty());
        EXPECT_EQ(sesion().usuario_actual, QStringLiteral("ANTERIOR"));
        EXPECT_EQ(conexion().identidad(), antes);
        // The settings still name no company, as they are written only for an accepted log-on.
        EXPECT_EQ(empresa_guardada(), QStringLiteral("(Ninguno)"));
    }
    // The same wrong password again: the same message, nothing counted.
    avisos_->mostrados.clear();
    const PeticionIngreso p = peticion(es_servidor() ? PalabraInicio::Servidor : PalabraInicio::Escritorio,
                                       QStringLiteral("CONTABLE"), QStringLiteral("mala"));
    EXPECT_EQ(rechazo(ingresar(p)), usuario_no_existe);
    EXPECT_EQ(rechazo(ingresar(p)), usuario_no_existe);
    // After the repeated refusals the right password still gets in, so failed attempts do not lock
    // the user.
    EXPECT_EQ(salida(ingresar(peticion(p.palabra, QStringLiteral("CONTABLE"), clave))), ResultadoIngreso::Aceptado);
}

TEST_P(Ingreso, UsuariosIlegiblesSoloElError)
{
    // A company whose users cannot be read: the read's failure is the
    // refusal, without an "unknown user" after it.
    ASSERT_TRUE(ejecutar_sql(c(), QStringLiteral("alter table vendedores rename to vendedores_otra")));
    const QString antes = conexion().identidad();
    const PeticionIngreso p = peticion(es_servidor() ? PalabraInicio::Servidor : PalabraInicio::Escritorio,
                                       QStringLiteral("CONTABLE"), clave_contable_inicial());
    const auto r = ingresar(p);
    EXPECT_EQ(salida(r), ResultadoIngreso::Rechazado);
    // Only the opening is compared, because the rest is the database's own text and differs
    // between kinds.
    EXPECT_TRUE(rechazo(r).startsWith(QStringLiteral("Ha sucedido el siguiente error \r"))) << rechazo(r).toStdString();
    EXPECT_NE(rechazo(r), usuario_no_existe);
    EXPECT_TRUE(avisos_->mostrados.empty());
    EXPECT_EQ(conexion().identidad(), antes);
}

TEST_P(Ingreso, SinEmpresaOEmpresaQueNoAbre)
{
    PeticionIngreso p = peticion(PalabraInicio::Otra, QStringLiteral("CONTABLE"), clave_contable_inicial());
    // Spaces alone count as no company and are refused with a message.
    p.empresa = QStringLiteral("   ");
    EXPECT_EQ(rechazo(ingresar(p)), QStringLiteral("Debe Seleccionar una empresa para continuar"));
    p.empresa = QStringLiteral("(Ninguno)");
    // The "(Ninguno)" entry is a choice of its own: it ends with the outcome Ninguna, which is not
    // a refusal and shows no notice.
    EXPECT_EQ(salida(ingresar(p)), ResultadoIngreso::Ninguna);
    EXPECT_TRUE(avisos_->mostrados.empty());

    // Another word, a folder without the company file, a data source that
    // does not exist: the error, and the company in use stays.
    const QString antes = conexion().identidad();
    std::vector<PeticionIngreso> fallidas;
    fallidas.push_back(peticion(PalabraInicio::Otra, QStringLiteral("CONTABLE"), QStringLiteral("x")));
    // Each request is a copy of the one before with the word and the company replaced, so the
    // login and password stay the same in all three.
    PeticionIngreso sin_archivo = fallidas.back();
    sin_archivo.palabra = PalabraInicio::Escritorio;
    sin_archivo.empresa = QStringLiteral("PWS NADA");
    fallidas.push_back(sin_archivo);
    PeticionIngreso sin_origen = fallidas.back();
    sin_origen.palabra = PalabraInicio::MySql;
    sin_origen.empresa = EntornoInicio::unico(QStringLiteral("PWS NADA "));
    fallidas.push_back(sin_origen);
    for (const PeticionIngreso& f : fallidas) {
        const auto r = ingresar(f);
        EXPECT_EQ(salida(r), ResultadoIngreso::Rechazado);
        EXPECT_TRUE(rechazo(r).startsWith(QStringLiteral("Ha sucedido el siguiente error \r")))
            << rechazo(r).toStdString();
        // The fixed opening is 32 characters long, counting the last space and the carriage
        // return. A longer message means that a reason follows it.
        EXPECT_GT(rechazo(r).size(), 32);
        EXPECT_EQ(conexion().identidad(), antes);
    }
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(Ingreso, SinDerechoAlModuloVuelveALaEmpresaEnUso)
{
    // Removes the module's right and those of all the entries below it, for every user. The login
    // and password stay correct, so only the missing right can stop the log-on.
    ASSERT_TRUE(ejecutar_sql(c(), QStringLiteral("delete from permisologia where men_id like '11%'")));
    sesion().usuario_actual = QStringLiteral("ANTERIOR");
    sesion().usuario_tipo_codigo = QStringLiteral("V;9");
    const QString antes = conexion().identidad();
    const PeticionIngreso p = peticion(es_servidor() ? PalabraInicio::Servidor : PalabraInicio::Escritorio,
                                       QStringLiteral("CONTABLE"), clave_contable_inicial());
    const auto r = ingresar(p);
    EXPECT_EQ(salida(r), ResultadoIngreso::SinAcceso);
    // Stops the test if there is no value, since the next line reads through r. The text comes in
    // aviso here, not as an error.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->aviso, QStringLiteral("Usted no tiene privilegios para entrar a este módulo"));
    EXPECT_TRUE(avisos_->textos().empty());
    EXPECT_TRUE(conexion().abierta());
    // The company in use must be the connected one again, and the session values set above must be
    // back with it.
    EXPECT_EQ(conexion().identidad(), antes);
    EXPECT_EQ(sesion().usuario_actual, QStringLiteral("ANTERIOR"));
    EXPECT_EQ(sesion().usuario_tipo_codigo, QStringLiteral("V;9"));
    EXPECT_EQ(empresa_guardada(), QStringLiteral("(Ninguno)"));
    EXPECT_TRUE(login_guardado().isEmpty());
}

// The company's settings or the user's rights unreadable: refused with the
// reason, never taken for a user without the module's right.
TEST_P(Ingreso, DatosIlegiblesRechazanConElMotivo)
{
    sesion().usuario_actual = QStringLiteral("ANTERIOR");
    const QString antes = conexion().identidad();
    const PeticionIngreso p = peticion(es_servidor() ? PalabraInicio::Servidor : PalabraInicio::Escritorio,
                                       QStringLiteral("CONTABLE"), clave_contable_inicial());
    // Works through a connection of its own, opened on the company of the request, and closes it
    // before the log-on goes on. The shared connection must stay on the company in use, as its
    // identity is checked afterwards.
    const auto renombrar = [&](const QString& de, const QString& a) {
        Conexion empresa;
        ASSERT_TRUE(empresa.abrir(leido(parametros_empresa(p))));
        EXPECT_TRUE(ejecutar_sql(empresa, QStringLiteral("alter table %1 rename to %2").arg(de, a)));
        empresa.cerrar();
    };
    // The table to take away and the beginning of the message its loss must give.
    struct Caso {
        const char* tabla;
        const char* motivo;
    } casos[] = {
        {"empresa", "No se pudieron leer los datos de la empresa: "},
        {"permisologia", "No se pudo leer el permiso del usuario: "},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tabla);
        const QString tabla = QString::fromLatin1(k.tabla);
        // The table goes away between the upgrade and the load.
        const auto r = ingresar(p, [&](const std::function<void()>& actualizar, const std::function<void()>& cargar) {
            // The log-on hands over its two steps and leaves it to this function to run them. Both
            // must be called, the upgrade first.
            actualizar();
            renombrar(tabla, tabla + QStringLiteral("_fuera"));
            cargar();
        });
        EXPECT_EQ(salida(r), ResultadoIngreso::Rechazado);
        EXPECT_TRUE(rechazo(r).startsWith(QString::fromUtf8(k.motivo))) << rechazo(r).toStdString();
        EXPECT_EQ(conexion().identidad(), antes);
        EXPECT_EQ(sesion().usuario_actual, QStringLiteral("ANTERIOR"));
        EXPECT_EQ(empresa_guardada(), QStringLiteral("(Ninguno)"));
        EXPECT_TRUE(avisos_->textos().empty());
        // Put back before the next case, which would otherwise fail on the missing empresa and
        // never reach the rights.
        renombrar(tabla + QStringLiteral("_fuera"), tabla);
    }
}

TEST_P(Ingreso, SucursalDelUsuario)
{
    // The column comes with the payroll upgrade.
    ASSERT_TRUE(ejecutar_sql(c(), QStringLiteral("update vendedores set campus=3 where id_login='CONTABLE'")));
    const PeticionIngreso p = peticion(es_servidor() ? PalabraInicio::Servidor : PalabraInicio::Escritorio,
                                       QStringLiteral("CONTABLE"), clave_contable_inicial());
    ASSERT_EQ(salida(ingresar(p)), ResultadoIngreso::Aceptado);
    EXPECT_EQ(sesion().campus_actual, 3);
    {
        // A separate connection for the change, which goes out of use at the end of this block,
        // before the second log-on.
        Conexion empresa;
        ASSERT_TRUE(empresa.abrir(base_->parametros()));
        ASSERT_TRUE(ejecutar_sql(empresa, QStringLiteral("update vendedores set campus=null")));
    }
    ASSERT_EQ(salida(ingresar(peticion(p.palabra, p.login, p.clave))), ResultadoIngreso::Aceptado);
    // A null branch reads as 0. The session held 3 from the first log-on, so this also shows that
    // the old value is replaced.
    EXPECT_EQ(sesion().campus_actual, 0);
}

TAZVEL_AMBOS_TIPOS(Ingreso);

// A company just created: the upgrade of the first log-on runs before the
// company settings are read, on the company being opened.
class IngresoEmpresaNueva : public Ingreso {
protected:
    // Only the starting state changes; the environment and the request helper are those of
    // Ingreso.
    EstadoBase estado_inicial() const override { return EstadoBase::Inicial; }
};

TEST_P(IngresoEmpresaNueva, ActualizaAntesDeCargarLosDatos)
{
    conexion().cerrar();
    const PeticionIngreso p = peticion(es_servidor() ? PalabraInicio::Servidor : PalabraInicio::Escritorio,
                                       QStringLiteral("CONTABLE"), clave_contable_inicial());
    // Closed once more after the request is built, so that the check between the two steps starts
    // from a closed shared connection.
    conexion().cerrar();
    std::vector<std::string> pasos;
    // Notes each step before running it and looks at the shared connection in between: still
    // closed after the upgrade, open after the load.
    const Presentacion presentacion = [&](const std::function<void()>& actualizar,
                                          const std::function<void()>& cargar) {
        pasos.push_back("actualizar");
        actualizar();
        // The shared connection is not on the new company yet.
        EXPECT_FALSE(conexion().abierta());
        pasos.push_back("cargar");
        cargar();
        EXPECT_TRUE(conexion().abierta());
    };
    const auto r = ingresar(p, presentacion);
    ASSERT_EQ(salida(r), ResultadoIngreso::Aceptado) << rechazo(r).toStdString();
    // Shows that each step ran once and in this order. It also proves that the function was called
    // at all; without a call its inner checks would be skipped in silence.
    EXPECT_EQ(pasos, (std::vector<std::string>{"actualizar", "cargar"}));
    // sdo_dig comes with the upgrade (default 6): the settings were read after it.
    EXPECT_EQ(sesion().empresa.empresa_sdo_dig, 6);
    // Asked through the shared connection, which is now on the new company: the module's right is
    // there exactly once.
    EXPECT_EQ(valor_unico(conexion(), QStringLiteral("select count(*) from permisologia where men_id='11'")).toInt(),
              1);
}

TAZVEL_AMBOS_TIPOS(IngresoEmpresaNueva);

}  // namespace
