/*
 * Builds the modal window that asks for a new company's data and starts its creation. The kind of
 * database given to the constructor decides both what is shown and which creation function runs:
 * the server group appears for the server kind alone. Characters refused in the name, by the
 * validator or by the event filter, end in the same red notice. A successful creation records the
 * name and closes the window; a failed one leaves the fields as typed for another try.
 */
#include "schema/ui/frm_crear_empresa.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QSysInfo>
#include <QVBoxLayout>

#include "common/avisos.h"
#include "common/ui/estilo_ventana.h"
#include "schema/empresa_nueva.h"
#include "schema/semillas.h"

FrmCrearEmpresa::FrmCrearEmpresa(std::optional<TipoBase> tipo, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), tipo_(tipo),
      plantilla_(ruta_plantilla_escritorio())
{
    setObjectName(QStringLiteral("FrmCrearEmpresa"));
    setWindowTitle(QStringLiteral("Crear Empresa"));
    setModal(true);

    auto nombrar = [](QWidget* w, const char* nombre) {
        w->setObjectName(QLatin1String(nombre));
    };
    Label1 = new QLabel(QStringLiteral("Empresa:"), this);
    nombrar(Label1, "Label1");
    txtPws = new QLineEdit(prefijo_empresa(), this);
    nombrar(txtPws, "txtPws");
    // Shown for information only: crear() hands over the typed part of the name without this
    // prefix.
    txtPws->setEnabled(false);
    txtPws->setMaximumWidth(50);
    txtNombre = new QLineEdit(this);
    nombrar(txtNombre, "txtNombre");
    // The name becomes a database, a folder and a data source.
    txtNombre->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9_]*")), txtNombre));
    // The filter sees a key press before the line edit does, which lets eventFilter() take the
    // space bar away from it.
    txtNombre->installEventFilter(this);
    // What the validator leaves out is said, not dropped without a word.
    lblNombre = new QLabel(texto_nombre_empresa(), this);
    nombrar(lblNombre, "lblNombre");
    lblNombre->setWordWrap(true);
    connect(txtNombre, &QLineEdit::inputRejected, this, &FrmCrearEmpresa::caracter_rechazado);
    auto* fila_nombre = new QHBoxLayout;
    fila_nombre->addWidget(Label1);
    fila_nombre->addWidget(txtPws);
    fila_nombre->addWidget(txtNombre);

    fraServidor = new QGroupBox(QStringLiteral("Mysql"), this);
    nombrar(fraServidor, "fraServidor");
    txtServidor = new QLineEdit(QSysInfo::machineHostName(), fraServidor);
    nombrar(txtServidor, "txtServidor");
    txtPuerto = new QSpinBox(fraServidor);
    nombrar(txtPuerto, "txtPuerto");
    txtPuerto->setRange(1, 65535);
    txtPuerto->setValue(3306);
    txtUsuario = new QLineEdit(QStringLiteral("root"), fraServidor);
    nombrar(txtUsuario, "txtUsuario");
    txtClave = new QLineEdit(fraServidor);
    nombrar(txtClave, "txtClave");
    txtClave->setEchoMode(QLineEdit::Password);
    auto* servidor = new QFormLayout(fraServidor);
    servidor->addRow(QStringLiteral("Introduzca el nombre del Servidor"), txtServidor);
    servidor->addRow(QStringLiteral("Puerto"), txtPuerto);
    servidor->addRow(QStringLiteral("Introduzca el Usuario"), txtUsuario);
    servidor->addRow(QStringLiteral("Introduzca la Clave"), txtClave);
    // With another kind, or none, the group is hidden but its fields still exist, so the public
    // pointers stay valid in every case.
    fraServidor->setVisible(tipo_ == TipoBase::Servidor);

    // No password is offered: the creator types the one to log on with.
    txtClaveContable = new QLineEdit(this);
    nombrar(txtClaveContable, "txtClaveContable");
    txtClaveContable->setEchoMode(QLineEdit::Password);
    auto* fila_contable = new QFormLayout;
    fila_contable->addRow(QStringLiteral("Clave del usuario ") + login_contable(), txtClaveContable);

    cmdCrear = new QPushButton(QStringLiteral("Crear"), this);
    nombrar(cmdCrear, "cmdCrear");
    // QDialog makes its buttons auto-default, so Enter in a field would press one. With both
    // turned off, the creation starts only from the button itself.
    cmdCrear->setAutoDefault(false);
    cmdSalir = new QPushButton(QStringLiteral("Salir"), this);
    nombrar(cmdSalir, "cmdSalir");
    cmdSalir->setAutoDefault(false);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdCrear);
    botones->addWidget(cmdSalir);

    auto* todo = new QVBoxLayout(this);
    todo->addLayout(fila_nombre);
    todo->addWidget(lblNombre);
    todo->addWidget(fraServidor);
    todo->addLayout(fila_contable);
    todo->addLayout(botones);
    // The window keeps the size its layout asks for: it cannot be resized, and it leaves no gap
    // where the server group is hidden.
    todo->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdCrear, &QPushButton::clicked, this, &FrmCrearEmpresa::crear);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
    aplicar_estilo(this);
}

bool FrmCrearEmpresa::eventFilter(QObject* objeto, QEvent* evento)
{
    // No blank can be typed into the name.
    if (objeto == txtNombre && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Space) {
        caracter_rechazado();
        // Returning true ends the event here, so the line edit never receives the space.
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmCrearEmpresa::caracter_rechazado()
{
    // The notice stays red once set; later valid typing does not restore it.
    lblNombre->setText(texto_caracter_rechazado());
    lblNombre->setStyleSheet(QStringLiteral("color: #b00000;"));
}

void FrmCrearEmpresa::crear()
{
    // Without a kind there is no way to choose a creation function, so the click has no effect.
    if (!tipo_)
        return;
    DatosEmpresaNueva datos;
    datos.nombre = txtNombre->text();
    datos.clave_contable = txtClaveContable->text();
    // The creation lets window events run once: no second "Crear" meanwhile.
    cmdCrear->setEnabled(false);
    const bool servidor = *tipo_ != TipoBase::Escritorio;
    // Starts as a placeholder value only because the variable must exist before the branch; both
    // branches overwrite it.
    Resultado<EmpresaCreada> hecha = EmpresaCreada();
    if (!servidor) {
        hecha = crear_empresa_access(datos, plantilla_);
    } else {
        datos.servidor.tipo = TipoBase::Servidor;
        // Server and user names lose surrounding blanks, while the password goes as typed because
        // a blank may belong to it.
        datos.servidor.servidor = txtServidor->text().trimmed();
        datos.servidor.puerto = txtPuerto->value();
        datos.servidor.usuario = txtUsuario->text().trimmed();
        datos.servidor.clave = txtClave->text();
        hecha = crear_empresa_mysql(datos);
    }
    // Enabled again before the result is looked at, so that the failure path, which keeps the
    // window open, allows a retry.
    cmdCrear->setEnabled(true);
    if (!hecha) {
        mostrar_error(hecha.error());
        return;
    }
    // The company is made: said so (and whether it is listed), and on the
    // server the success only when the data source was registered too.
    mostrar_informacion(aviso_empresa_creada(datos.nombre, hecha->origen_registrado));
    if (servidor && hecha->origen_registrado)
        mostrar_informacion(QStringLiteral("Proceso completado con éxito!!!"));
    // Set before accept(), so the caller can read the name as soon as exec() returns.
    creada_ = datos.nombre.trimmed();
    accept();
}
