// The start window, the splash and a whole log-on through the windows: a
// company just created reaches the main window with its upgraded settings.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "../apoyo_inicio.h"
#include "apoyo_ventanas.h"
#include "bd/consulta.h"
#include "common/permisos.h"
#include "common/sesion.h"
#include "schema/empresa_nueva.h"
#include "schema/semillas.h"
#include "schema/ui/entorno_creacion.h"
#include "schema/ui/frm_crear_empresa.h"
#include "schema/ui/frm_db.h"
#include "shell/principal.h"
#include "shell/ui/frm_odbc_logon.h"
#include "shell/ui/frm_splash.h"
#include "shell/ui/mdi_principal.h"
#include "shell/ui/ventanas_shell.h"
#include "support/avisos_guion.h"
#include "support/base_prueba.h"

namespace {

void clic(QWidget* w)
{
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TEST(FrmSplash, CorreLaActualizacionYLuegoLosDatos)
{
    AvisosGuion avisos;
    instalar_avisos(&avisos);
    FrmSplash s(QStringLiteral("PWS ACME"));
    std::vector<std::string> pasos;
    s.correr(
        [&] {
            pasos.push_back("actualizar");
            EXPECT_TRUE(s.isVisible());
            EXPECT_EQ(s.banda_superior()->text(), QStringLiteral("PWS ACME"));
            EXPECT_TRUE(s.version()->text().startsWith(QStringLiteral("Versión ")));
            EXPECT_EQ(s.producto()->text(), nombre_producto());
            EXPECT_FALSE(s.actualizando()->isHidden());
            // A key closes the window; the work goes on.
            QKeyEvent tecla(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QApplication::sendEvent(&s, &tecla);
            EXPECT_FALSE(s.isVisible());
        },
        [&] { pasos.push_back("cargar"); });
    EXPECT_EQ(pasos, (std::vector<std::string>{"actualizar", "cargar"}));
    EXPECT_TRUE(s.actualizando()->isHidden());
    EXPECT_FALSE(s.isVisible());
    EXPECT_FALSE(s.imagen()->pixmap().isNull());
    EXPECT_TRUE(avisos.mostrados.empty());
    instalar_avisos(nullptr);
}

class VentanaInicio : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::Inicial; }

    void SetUp() override
    {
        PruebaBD::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        registrar_ventanas_shell();
        entorno_ = std::make_unique<EntornoInicio>();
        const ParametrosConexion& b = base_->parametros();
        if (es_servidor()) {
            // login.txt with the database's own name as the filter: one company.
            fijar_palabra_inicio(QStringLiteral("PWSM"));
            empresa_ = b.base.toUpper();
            QFile f(QDir(entorno_->carpeta()).filePath(QStringLiteral("login.txt")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write((b.servidor + QLatin1Char(':') + QString::number(b.puerto) + QLatin1Char(';') + b.usuario +
                     QLatin1Char(';') + b.clave + QStringLiteral(";;") + b.base)
                        .toUtf8());
        } else {
            fijar_palabra_inicio(QStringLiteral("PWSA"));
            empresa_ = QStringLiteral("PWS ACME");
            QDir d(entorno_->carpeta());
            ASSERT_TRUE(d.mkdir(empresa_));
            conexion().cerrar();
            ASSERT_TRUE(QFile::copy(b.archivo, d.filePath(empresa_ + QLatin1Char('/') + nombre_archivo_empresa())));
        }
        // The run starts with nothing open.
        conexion().cerrar();
    }
    void TearDown() override
    {
        if (MDIPrincipal* m = MDIPrincipal::instancia())
            m->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fijar_palabra_inicio(QString());
        entorno_.reset();
        PruebaBD::TearDown();
    }

    std::unique_ptr<EntornoInicio> entorno_;
    QString empresa_;
};

TEST_P(VentanaInicio, UnaSolaEmpresaSeEligeSinClic)
{
    guardar_login(QStringLiteral("CONTABLE"));
    FrmODBCLogon w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Inicio de sesión"));
    EXPECT_EQ(w.listDNS->count(), 2);
    EXPECT_EQ(w.cboDSNList->text(), empresa_);
    EXPECT_EQ(w.txtUID->text(), QStringLiteral("CONTABLE"));
    EXPECT_EQ(w.txtPWD->echoMode(), QLineEdit::Password);
    w.show();
    w.activateWindow();
    QCoreApplication::processEvents();
    // A login typed already: the focus waits in the password box.
    EXPECT_EQ(w.focusWidget(), w.txtPWD);

    // The company box opens and closes the list; a row is chosen by a click.
    // The list drops down under the box, as wide as it, over the window,
    // which keeps its size.
    EXPECT_TRUE(w.listDNS->isHidden());
    const QSize tamano = w.size();
    clic(w.cboDSNList);
    EXPECT_FALSE(w.listDNS->isHidden());
    EXPECT_TRUE(w.listDNS->isWindow());
    EXPECT_EQ(w.listDNS->geometry().topLeft(), w.cboDSNList->mapToGlobal(QPoint(0, w.cboDSNList->height())));
    EXPECT_EQ(w.listDNS->width(), w.cboDSNList->width());
    EXPECT_EQ(w.listDNS->currentItem()->text(), empresa_);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.size(), tamano);
    w.elegir(w.listDNS->item(0));
    EXPECT_EQ(w.cboDSNList->text(), QStringLiteral("(Ninguno)"));
    EXPECT_TRUE(w.listDNS->isHidden());
    clic(w.cboDSNList);
    clic(w.cboDSNList);
    EXPECT_TRUE(w.listDNS->isHidden());
    // From the keyboard, as a chooser: F4 opens the list, Esc closes it.
    QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    QApplication::sendEvent(w.cboDSNList, &f4);
    EXPECT_FALSE(w.listDNS->isHidden());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w.listDNS, &esc);
    EXPECT_TRUE(w.listDNS->isHidden());
    EXPECT_EQ(w.cboDSNList->text(), QStringLiteral("(Ninguno)"));

    // "(Ninguno)": the log-on does nothing.
    w.cmdOK->click();
    EXPECT_EQ(w.resultado(), ResultadoIngreso::Ninguna);
    EXPECT_TRUE(avisos_->mostrados.empty());
    EXPECT_EQ(MDIPrincipal::instancia(), nullptr);

    // No company at all: the window says so and stays.
    w.cboDSNList->clear();
    w.cmdOK->click();
    EXPECT_EQ(w.resultado(), ResultadoIngreso::Rechazado);
    ASSERT_EQ(avisos_->textos(), std::vector<QString>{QStringLiteral("Debe Seleccionar una empresa para continuar")});
    EXPECT_EQ(avisos_->mostrados[0].tipo, TipoAviso::Advertencia);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(MDIPrincipal::instancia(), nullptr);
}

TEST_P(VentanaInicio, EmpresaGuardadaNumericaYVariasEmpresas)
{
    // More than one company (desktop), or none (server: a filter that finds
    // nothing): the box shows the stored company.
    if (es_servidor()) {
        const ParametrosConexion& b = base_->parametros();
        QFile f(QDir(entorno_->carpeta()).filePath(QStringLiteral("login.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((b.servidor + QLatin1Char(':') + QString::number(b.puerto) + QLatin1Char(';') + b.usuario +
                 QLatin1Char(';') + b.clave + QStringLiteral(";;no_hay_tal_base"))
                    .toUtf8());
    } else {
        QDir(entorno_->carpeta()).mkdir(QStringLiteral("PWS OTRA"));
    }
    guardar_empresa(QStringLiteral("2019"));
    FrmODBCLogon w;
    EXPECT_EQ(w.listDNS->count(), es_servidor() ? 1 : 3);
    EXPECT_EQ(w.cboDSNList->text(), QStringLiteral("(Ninguno)"));
    guardar_empresa(QStringLiteral("PWS OTRA"));
    FrmODBCLogon w2;
    EXPECT_EQ(w2.cboDSNList->text(), QStringLiteral("PWS OTRA"));

    // A stored "0": the focus is not moved and stays on the login box.
    guardar_empresa(QStringLiteral("0"));
    guardar_login(QStringLiteral("CONTABLE"));
    FrmODBCLogon w3;
    w3.show();
    w3.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(w3.cboDSNList->text(), QStringLiteral("(Ninguno)"));
    EXPECT_EQ(w3.focusWidget(), w3.txtUID);
}

TEST_P(VentanaInicio, IngresoCompletoHastaLaVentanaPrincipal)
{
    FrmODBCLogon w;
    w.show();
    w.txtUID->setText(QStringLiteral("CONTABLE"));
    w.txtPWD->setText(QStringLiteral("mala"));
    w.cmdOK->click();
    EXPECT_EQ(w.resultado(), ResultadoIngreso::Rechazado);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(MDIPrincipal::instancia(), nullptr);
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>{QStringLiteral("Usuario no Existe \rVerifique el login y password")});
    avisos_->mostrados.clear();

    w.txtPWD->setText(clave_contable_inicial());
    // Enter in the password box runs the log-on.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w.txtPWD, &enter);
    ASSERT_EQ(w.resultado(), ResultadoIngreso::Aceptado) << avisos_->textos().size();
    EXPECT_FALSE(w.isVisible());
    MDIPrincipal* m = MDIPrincipal::instancia();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->isVisible());
    // The upgrade ran before the settings were read; the first grant gave
    // the only user every right, so every group menu is enabled.
    EXPECT_EQ(sesion().empresa.empresa_sdo_dig, 6);
    for (const GrupoMenu& g : grupos_menu())
        EXPECT_TRUE(m->menu(g.control)->menuAction()->isEnabled()) << g.titulo.toStdString();
    EXPECT_EQ(valor_unico(conexion(), QStringLiteral("select count(*) from trab_auditoria where ta_accion=?"),
                          {QStringLiteral("Entró al Sistema")})
                  .toInt(),
              1);
    EXPECT_EQ(empresa_guardada(), empresa_);
    EXPECT_TRUE(avisos_->mostrados.empty());

    // "Cambiar de Empresa": the start window over the frame; "Salir" leaves
    // the company, the user and the frame as they were.
    const QString antes = conexion().identidad();
    QString titulo;
    con_la_proxima_modal([&](QWidget* modal) {
        titulo = modal->windowTitle();
        if (auto* inicio = qobject_cast<FrmODBCLogon*>(modal))
            inicio->cmdCancel->click();
        else
            modal->close();
    });
    m->accion(QStringLiteral("mn_29"))->trigger();
    EXPECT_EQ(titulo, QStringLiteral("Inicio de sesión"));
    EXPECT_EQ(MDIPrincipal::instancia(), m);
    EXPECT_EQ(conexion().identidad(), antes);

    // A change of company that succeeds refreshes the frame: no second entry
    // row, the frame is the same.
    ResultadoIngreso cambio = ResultadoIngreso::Ninguna;
    con_la_proxima_modal([&](QWidget* modal) {
        auto* inicio = qobject_cast<FrmODBCLogon*>(modal);
        ASSERT_NE(inicio, nullptr);
        EXPECT_EQ(inicio->cboDSNList->text(), empresa_);
        inicio->txtPWD->setText(clave_contable_inicial());
        inicio->cmdOK->click();
        cambio = inicio->resultado();
    });
    m->accion(QStringLiteral("mn_29"))->trigger();
    EXPECT_EQ(cambio, ResultadoIngreso::Aceptado);
    EXPECT_EQ(MDIPrincipal::instancia(), m);
    EXPECT_TRUE(conexion().abierta());
    EXPECT_EQ(valor_unico(conexion(), QStringLiteral("select count(*) from trab_auditoria where ta_accion=?"),
                          {QStringLiteral("Entró al Sistema")})
                  .toInt(),
              1);
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TAZVEL_AMBOS_TIPOS(VentanaInicio);

// The server word without login.txt: the start window opens with the
// warning of the missing file and no company but "(Ninguno)".
TEST(VentanaInicioSinLogin, AvisaAlAbrir)
{
    EntornoInicio inicio;
    reiniciar_sesion();
    AvisosGuion avisos;
    fijar_palabra_inicio(QStringLiteral("PWSM"));
    FrmODBCLogon w;
    EXPECT_EQ(avisos.textos(), std::vector<QString>{QStringLiteral("No se ha encontrado el archivo ") +
                                                    QDir::toNativeSeparators(ruta_archivo_login())});
    EXPECT_EQ(w.listDNS->count(), 1);
    EXPECT_EQ(w.listDNS->item(0)->text(), QStringLiteral("(Ninguno)"));
    fijar_palabra_inicio(QString());
}

// A first run on the desktop word: "Crear" on the start window, the kind the
// chooser offers, a company name and no password (refused, nothing made),
// then a password; the start window comes back with the new company chosen
// and CONTABLE as the user, and that password logs on to the main frame.
TEST(VentanaInicioPrimeraVez, CrearYEntrarConLaClaveEscrita)
{
    EntornoInicio inicio;
    EntornoCreacion entorno;
    reiniciar_sesion();
    AvisosGuion avisos;
    fijar_palabra_inicio(QStringLiteral("PWSA"));
    // Another company already there, and another login remembered.
    ASSERT_TRUE(QDir().mkpath(QDir(entorno.carpeta()).filePath(QStringLiteral("PWS BETA"))));
    guardar_login(QStringLiteral("ANA"));
    conexion().cerrar();

    FrmODBCLogon w;
    w.show();
    EXPECT_EQ(w.listDNS->count(), 2);
    bool escritorio = false;
    std::vector<QString> rechazo;
    bool sigue_abierta = false;
    bool nada_hecho = false;
    con_la_proxima_modal([&](QWidget* modal) {
        auto* db = qobject_cast<FrmDb*>(modal);
        ASSERT_NE(db, nullptr);
        db->poner_plantilla(EntornoCreacion::plantilla());
        escritorio = db->Option1->isChecked();
        con_la_proxima_modal(
            [&](QWidget* modal) {
                auto* crear = qobject_cast<FrmCrearEmpresa*>(modal);
                ASSERT_NE(crear, nullptr);
                crear->txtNombre->setText(QStringLiteral("ACME"));
                crear->cmdCrear->click();
                rechazo = avisos.textos();
                sigue_abierta = crear->isVisible();
                nada_hecho = !QDir(entorno.carpeta()).exists(QStringLiteral("PWS ACME"));
                avisos.mostrados.clear();
                crear->txtClaveContable->setText(QStringLiteral("Propia_1"));
                crear->cmdCrear->click();
                if (crear->isVisible())
                    crear->reject();
            },
            db);
        db->cmdAceptar->click();
    });
    w.cmdCrear->click();

    EXPECT_TRUE(escritorio);
    EXPECT_EQ(rechazo, std::vector<QString>{QStringLiteral("Debe especificar la clave del usuario CONTABLE")});
    EXPECT_TRUE(sigue_abierta);
    EXPECT_TRUE(nada_hecho);
    EXPECT_EQ(avisos.textos(), std::vector<QString>{QStringLiteral("La empresa PWS ACME se ha creado correctamente.")});
    avisos.mostrados.clear();
    EXPECT_EQ(w.listDNS->count(), 3);
    EXPECT_EQ(w.cboDSNList->text(), QStringLiteral("PWS ACME"));
    ASSERT_NE(w.listDNS->currentItem(), nullptr);
    EXPECT_EQ(w.listDNS->currentItem()->text(), QStringLiteral("PWS ACME"));
    EXPECT_EQ(w.txtUID->text(), QStringLiteral("CONTABLE"));
    EXPECT_TRUE(w.txtPWD->text().isEmpty());
    EXPECT_EQ(w.focusWidget(), w.txtPWD);

    w.txtPWD->setText(QStringLiteral("Propia_1"));
    w.cmdOK->click();
    EXPECT_EQ(w.resultado(), ResultadoIngreso::Aceptado)
        << (avisos.mostrados.empty() ? "" : avisos.textos()[0].toStdString());
    MDIPrincipal* m = MDIPrincipal::instancia();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(empresa_guardada(), QStringLiteral("PWS ACME"));
    EXPECT_EQ(login_guardado(), QStringLiteral("CONTABLE"));
    EXPECT_TRUE(avisos.mostrados.empty());

    m->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    conexion().cerrar();
    fijar_palabra_inicio(QString());
}

}  // namespace
