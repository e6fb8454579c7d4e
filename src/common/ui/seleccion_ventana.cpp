/*
 * A small modal dialog that lets the user pick one entry from a list whose content and look depend
 * on the request's mode. The constructor builds the controls, styles them and loads the list;
 * accepting stores the value, which elegir_seleccion reads once exec returns. The side button
 * opens a catalogue window found by the button's own text, in a map that the whole program shares.
 */
#include "common/ui/seleccion_ventana.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/seleccion.h"
#include "common/sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"

namespace {
QMap<QString, std::function<void(QWidget*)>>& catalogos()
{
    static QMap<QString, std::function<void(QWidget*)>> m;
    return m;
}
}  // namespace

FrmvMaq::FrmvMaq(const PeticionSeleccion& peticion, QWidget* padre) : QDialog(padre), peticion_(peticion)
{
    construir();
}

void FrmvMaq::construir()
{
    setObjectName(QStringLiteral("FrmvMaq"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    cmb_maquina_ = new QComboBox(this);
    cmb_maquina_->setObjectName(QStringLiteral("cmbMaquina"));
    cmb_maquina_->setEditable(false);
    cmd_maq_ = new QPushButton(this);
    cmd_maq_->setObjectName(QStringLiteral("cmdMaq"));
    cmd_add_ = new QPushButton(QStringLiteral("Aceptar"), this);
    cmd_add_->setObjectName(QStringLiteral("cmdAdd"));
    cmd_salir_ = new QPushButton(QStringLiteral("Salir"), this);
    cmd_salir_->setObjectName(QStringLiteral("cmdSalir"));
    // Push buttons in a dialog are auto-default in Qt, so Enter would press one of them; this
    // turns that off.
    for (QPushButton* b : {cmd_maq_, cmd_add_, cmd_salir_}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmd_maq_);
    botones->addStretch(1);
    botones->addWidget(cmd_add_);
    botones->addWidget(cmd_salir_);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(cmb_maquina_);
    todo->addLayout(botones);
    resize(460, 90);
    // Fixed only after the resize, as it freezes the current size.
    setFixedSize(size());
    if (QScreen* pantalla = QGuiApplication::primaryScreen())
        move(pantalla->availableGeometry().center() - rect().center());

    connect(cmd_add_, &QPushButton::clicked, this, [this] {
        ListaCombo lista(cmb_maquina_);
        // The value is taken before accept() ends the dialog, because the caller reads it right
        // after.
        valor_ = aceptar_seleccion(lista, peticion_.modo);
        accept();
    });
    connect(cmd_salir_, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmd_maq_, &QPushButton::clicked, this, &FrmvMaq::abrir_catalogo);

    aplicar_estilo(this);
    cargar();
}

void FrmvMaq::cargar()
{
    // Goes back to the default look first, so that nothing from an earlier load remains; then the
    // look returned by the load is applied.
    const AspectoSeleccion a;
    setWindowTitle(a.titulo);
    cmd_maq_->setText(a.boton);
    cmd_maq_->setEnabled(true);
    cmb_maquina_->setEnabled(true);
    ListaCombo lista(cmb_maquina_);
    const AspectoSeleccion modo = cargar_seleccion(conexion(), lista, peticion_);
    setWindowTitle(modo.titulo);
    cmd_maq_->setText(modo.boton);
    cmd_maq_->setEnabled(modo.boton_habilitado);
    cmb_maquina_->setEnabled(modo.lista_habilitada);
}

void FrmvMaq::abrir_catalogo()
{
    // An unknown text gives an empty function, so the button then only reloads the list. The key
    // must equal the caption that cargar() put on the button.
    const auto abrir = catalogos().value(cmd_maq_->text());
    if (abrir)
        abrir(this);
    cargar();
}

void FrmvMaq::instalar_catalogo(const QString& boton, std::function<void(QWidget*)> abrir)
{
    // A second catalogue for the same caption replaces the first.
    catalogos()[boton] = std::move(abrir);
}

std::optional<QVariant> elegir_seleccion(const PeticionSeleccion& peticion, QWidget* padre)
{
    FrmvMaq v(peticion, padre);
    if (v.exec() != QDialog::Accepted)
        return std::nullopt;
    return v.valor();
}

void elegir_tipo_cuenta(std::optional<int>& tipo, QWidget* padre)
{
    PeticionSeleccion p;
    p.modo = 3;
    p.valor = tipo.value_or(0);
    // No value means the dialog was left without accepting, and `tipo` keeps what it had.
    const auto valor = elegir_seleccion(p, padre);
    if (!valor)
        return;
    // Stays false for a null value. An accepted null, text that is no number, or 0 clears `tipo`,
    // while "2" sets it to 2.
    bool ok = false;
    const int elegido = valor->isNull() ? 0 : valor->toString().trimmed().toInt(&ok);
    if (ok && elegido != 0)
        tipo = elegido;
    else
        tipo.reset();
}
