// The two windows of company creation, driven through their controls with
// scripted prompts.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include "bd/consulta.h"
#include "common/sesion.h"
#include "schema/semillas.h"
#include "schema/ui/entorno_creacion.h"
#include "schema/ui/frm_crear_empresa.h"
#include "schema/empresa_nueva.h"
#include "schema/ui/frm_db.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"

// Drives FrmCrearEmpresa and FrmDb through their fields and buttons, then checks the messages, the
// window's state and what was written to disk or to the ODBC sources. Tests that press the create
// button first make an EntornoCreacion, which has to exist before the click so that the data
// folder and the sources are temporary. AvisosGuion gathers the prompts, so a test can go on
// without a person to answer them. Refusals must leave the window open and nothing registered,
// while the desktop case goes on to open the new database and read the password back.
TEST(FrmCrearEmpresa, ControlesDelNombreYLaClave)
{
    FrmCrearEmpresa w(TipoBase::Servidor);
    EXPECT_EQ(w.windowTitle(), "Crear Empresa");
    EXPECT_EQ(w.Label1->text(), "Empresa:");
    EXPECT_EQ(w.txtPws->text(), "PWS");
    EXPECT_FALSE(w.txtPws->isEnabled());
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    // What cannot go into a database's name is left out, and said: the
    // legal name goes into the company record.
    EXPECT_EQ(w.lblNombre->text(), texto_nombre_empresa());
    // The name is typed in two goes to tell the cases apart: letters leave the notice as it was,
    // while ", C.A." loses its comma, space and dots, adds only "CA" and changes the notice.
    teclear(w.txtNombre, "LLANOS");
    EXPECT_EQ(w.lblNombre->text(), texto_nombre_empresa());
    teclear(w.txtNombre, ", C.A.");
    EXPECT_EQ(w.txtNombre->text(), "LLANOSCA");
    EXPECT_EQ(w.lblNombre->text(), texto_caracter_rechazado());
    EXPECT_TRUE(w.lblNombre->text().contains("Configuración → Empresa"));
    EXPECT_EQ(w.txtClave->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w.txtClaveContable->echoMode(), QLineEdit::Password);
    // No password is offered: the one to log on with is the one typed.
    EXPECT_TRUE(w.txtClaveContable->text().isEmpty());
    EXPECT_EQ(w.txtUsuario->text(), "root");
    EXPECT_EQ(w.txtPuerto->value(), 3306);
    // isHidden() is asked and not isVisible(), because the window is never shown here and its
    // controls would not count as visible in either case.
    EXPECT_FALSE(w.fraServidor->isHidden());
    FrmCrearEmpresa escritorio(TipoBase::Escritorio);
    EXPECT_TRUE(escritorio.fraServidor->isHidden());
}

TEST(FrmCrearEmpresa, SinTipoNoHaceNada)
{
    EntornoCreacion entorno;
    AvisosGuion avisos;
    // With no kind given, the button does nothing at all: there is not even a warning, and the
    // window stays.
    FrmCrearEmpresa w(std::nullopt);
    w.show();
    w.txtNombre->setText("ACME");
    w.cmdCrear->click();
    EXPECT_TRUE(avisos.mostrados.empty());
    EXPECT_TRUE(w.isVisible());
    // The folder's path lies inside a new temporary directory and is not made beforehand, so its
    // absence shows that nothing was written.
    EXPECT_FALSE(QDir(entorno.carpeta()).exists());
}

// A name and a password are required: without either nothing is made,
// whatever the kind, and the window stays open to correct it or leave.
TEST(FrmCrearEmpresa, SinNombreOSinClaveNoCreaNada)
{
    // Each case leaves out one of the two required values and fills the other, so the message can
    // only be about the missing one. A name of three spaces counts as no name.
    struct Caso {
        const char* nombre;
        const char* clave;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"   ", "Propia_1", "Debe especificar un nombre"},
        {"ACME", "", "Debe especificar la clave del usuario CONTABLE"},
    };
    // Two kinds by two cases gives four passes, each with its own folders, session and prompts, so
    // nothing carries over from one to the next.
    for (TipoBase tipo : {TipoBase::Escritorio, TipoBase::Servidor}) {
        for (const Caso& c : casos) {
            // Names the case in a failure, since the checks below are the same lines in each pass.
            SCOPED_TRACE(c.mensaje);
            EntornoCreacion entorno;
            reiniciar_sesion();
            AvisosGuion avisos;
            FrmCrearEmpresa w(tipo);
            w.poner_plantilla(EntornoCreacion::plantilla());
            w.show();
            w.txtNombre->setText(c.nombre);
            w.txtClaveContable->setText(c.clave);
            w.txtServidor->setText("127.0.0.1");
            w.cmdCrear->click();
            // Stops before the first message is read if there is none.
            ASSERT_EQ(avisos.mostrados.size(), 1u);
            EXPECT_EQ(avisos.mostrados[0].texto, c.mensaje);
            EXPECT_EQ(avisos.mostrados[0].titulo, "Tazvel Manager Advertencia");
            EXPECT_TRUE(w.isVisible());
            EXPECT_TRUE(w.empresa_creada().isEmpty());
            EXPECT_FALSE(QDir(entorno.carpeta()).exists());
            // origen gives "" both when the section is missing and when the file was never made;
            // either way no source was registered.
            EXPECT_EQ(entorno.origen("PWS ACME"), "");
            w.cmdSalir->click();
            EXPECT_FALSE(w.isVisible());
            EXPECT_EQ(w.result(), QDialog::Rejected);
        }
    }
}

// "Proceder" with the kind the window opens with, the desktop one: the name
// and the password typed, "Crear", the company made and both windows closed.
TEST(FrmDb, EscritorioDesdeProceder)
{
    EntornoCreacion entorno;
    reiniciar_sesion();
    AvisosGuion avisos;
    FrmDb db;
    EXPECT_EQ(db.windowTitle(), "Crear Base De Datos");
    EXPECT_EQ(db.Option1->text(), "Escritorio (SQLite)");
    EXPECT_EQ(db.Option2->text(), "MySql");
    EXPECT_EQ(db.cmdAceptar->text(), "Proceder");
    EXPECT_EQ(db.cmdAalir->text(), "Salir");
    EXPECT_TRUE(db.Option1->isChecked());
    EXPECT_FALSE(db.Option2->isChecked());
    EXPECT_EQ(db.tipo_elegido(), TipoBase::Escritorio);
    // The template is set on the first window only, so it has to be there before the click that
    // opens the second one.
    db.poner_plantilla(EntornoCreacion::plantilla());
    db.show();
    bool visto = false;
    bool sin_servidor = false;
    // The click on cmdAceptar does not return until the second window closes. The work on that
    // window is therefore queued first, and runs inside the event loop that the window starts.
    QTimer::singleShot(0, [&] {
        auto* w = db.findChild<FrmCrearEmpresa*>();
        ASSERT_TRUE(w);
        // Kept in variables because the window is closed by the time the click returns and the
        // checks are made.
        visto = w->isVisible() && w->isModal();
        sin_servidor = w->fraServidor->isHidden();
        // The space is dropped while typing, so the company is called "ACME" from here on.
        teclear(w->txtNombre, "AC ME");
        w->txtClaveContable->setText("Propia_1");
        w->cmdCrear->click();
        // If the creation failed, the window is still open and the click above would never return.
        // Rejecting it lets the test reach its checks and fail there.
        if (w->isVisible())
            w->reject();
    });
    db.cmdAceptar->click();
    EXPECT_TRUE(visto);
    EXPECT_TRUE(sin_servidor);
    EXPECT_FALSE(db.isVisible());
    EXPECT_EQ(db.empresa_creada(), "ACME");
    EXPECT_EQ(avisos.textos(), std::vector<QString>{"La empresa PWS ACME se ha creado correctamente."});
    const QString archivo = entorno.carpeta() + "/PWS ACME/dbempresa.db";
    ASSERT_TRUE(QFile::exists(archivo));
    // origen writes keys in lower case, so "database=" matches however the file spells the key.
    EXPECT_TRUE(entorno.origen("PWS ACME").contains("database=" + archivo));
    // A connection of the test's own opens the new file, so the password is read from what was
    // really stored.
    Conexion c;
    ParametrosConexion p;
    p.archivo = archivo;
    ASSERT_TRUE(c.abrir(p));
    EXPECT_EQ(valor_unico(c, "select id_password from vendedores where id_login='CONTABLE'").toString(), "Propia_1");
}

TEST(FrmDb, SalirCierraSinAbrirLaOtra)
{
    AvisosGuion avisos;
    FrmDb db;
    db.show();
    db.cmdAalir->click();
    EXPECT_FALSE(db.isVisible());
    EXPECT_EQ(db.result(), QDialog::Rejected);
    // The second window is created only on "Proceder"; leaving at once must not have made one,
    // even hidden.
    EXPECT_FALSE(db.findChild<FrmCrearEmpresa*>());
    EXPECT_TRUE(avisos.mostrados.empty());
}

// The server fields reach the server: an existing database is refused with
// the server's error and the window stays open.
TEST(FrmCrearEmpresa, ServidorConBaseExistente)
{
    ParametrosConexion p;
    // Fills p with the test server's data. Without a server the test is skipped, unless the run
    // demands one; then it fails, so that missing coverage does not go unseen.
    if (!servidor_de_prueba(p)) {
        if (sin_servidor_debe_fallar())
            FAIL() << "MariaDB requerido: TAZVEL_MYSQL_HOST no está definido";
        GTEST_SKIP() << "no hay servidor MariaDB de prueba";
    }
    EntornoCreacion entorno;
    reiniciar_sesion();
    // The process number keeps test programs that run at the same time from using each other's
    // database.
    const QString nombre = QStringLiteral("VENTANA_%1").arg(QCoreApplication::applicationPid());
    // The database name has no space after "PWS" while the data source has one: for process 4321
    // they are PWSVENTANA_4321 and "PWS VENTANA_4321".
    const QString base = "PWS" + nombre;
    Conexion admin;
    ASSERT_TRUE(admin.abrir(p));
    // The database is made in advance, so the window must meet a name that is already taken.
    ASSERT_TRUE(ejecutar_sql(admin, QStringLiteral("CREATE DATABASE IF NOT EXISTS `%1`").arg(base)));
    AvisosGuion avisos;
    FrmCrearEmpresa w(TipoBase::Servidor);
    w.show();
    w.txtNombre->setText(nombre);
    w.txtServidor->setText(p.servidor);
    w.txtPuerto->setValue(p.puerto);
    w.txtUsuario->setText(p.usuario);
    w.txtClave->setText(p.clave);
    w.txtClaveContable->setText("Clave_1");
    w.cmdCrear->click();
    (void)ejecutar_sql(admin, QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(base));
    // The database is dropped before this line because a failed ASSERT leaves the test at once and
    // would leave it on the server.
    ASSERT_EQ(avisos.mostrados.size(), 1u);
    EXPECT_TRUE(avisos.mostrados[0].texto.contains("la empresa ya existe en el servidor"))
        << avisos.mostrados[0].texto.toStdString();
    EXPECT_TRUE(w.isVisible());
    // The refusal must come before the data source is written, or the user would be left with a
    // source for a company that was not created.
    EXPECT_EQ(entorno.origen("PWS " + nombre), "");
}
