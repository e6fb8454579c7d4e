#include "shell/ui/frm_odbc_logon.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTimer>

#include "common/avisos.h"
#include "common/carpetas.h"
#include "common/permisos.h"
#include "common/ui/estilo_ventana.h"
#include "schema/semillas.h"
#include "schema/ui/frm_db.h"
#include "shell/ui/frm_splash.h"
#include "shell/ui/ingreso_sesion.h"
#include "shell/ui/mdi_principal.h"

namespace {

// The company box, drawn as a drop-down chooser: the company centred and the
// arrow at its side, pressed while the list is open. The window opens and
// closes the list.
class CajaEmpresa final : public QLineEdit {
public:
    CajaEmpresa(const QWidget* lista, QWidget* padre) : QLineEdit(padre), lista_(lista) {}

    // A chooser's height; the width does not follow the company shown, so a
    // long name never widens the window.
    QSize sizeHint() const override
    {
        QStyleOptionComboBox o;
        opcion(o);
        const QSize linea(0, fontMetrics().height());
        return style()->sizeFromContents(QStyle::CT_ComboBox, &o, linea, this).expandedTo(QLineEdit::sizeHint());
    }
    QSize minimumSizeHint() const override
    {
        return QLineEdit::minimumSizeHint().expandedTo(QSize(0, sizeHint().height()));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionComboBox o;
        opcion(o);
        p.drawComplexControl(QStyle::CC_ComboBox, o);
        const QRect campo = style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, this);
        p.drawItemText(campo, Qt::AlignCenter, palette(), isEnabled(),
                       fontMetrics().elidedText(text(), Qt::ElideRight, campo.width()), QPalette::ButtonText);
    }

private:
    void opcion(QStyleOptionComboBox& o) const
    {
        o.initFrom(this);
        o.editable = false;
        o.frame = true;
        o.subControls = QStyle::SC_All;
        if (lista_->isVisible())
            o.state |= QStyle::State_On;
    }
    const QWidget* lista_;
};

}  // namespace

FrmODBCLogon::FrmODBCLogon(bool cambio, QWidget* padre) : QDialog(padre), cambio_(cambio)
{
    setObjectName(QStringLiteral("frmODBCLogon"));
    setWindowTitle(QStringLiteral("Inicio de sesión"));

    lblfin = new QLineEdit(QStringLiteral("BIENVENIDOS"), this);
    lblfin->setObjectName(QStringLiteral("lblfin"));
    lblfin->setReadOnly(true);
    lblfin->setFrame(false);
    lblfin->setAlignment(Qt::AlignCenter);
    QFont f = lblfin->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    lblfin->setFont(f);

    // The list drops down over the window, as a chooser's does: opening it
    // leaves the window as it is. A click outside closes it without reaching
    // what it falls on, so a click on the box closes it too.
    listDNS = new QListWidget(this);
    listDNS->setObjectName(QStringLiteral("listDNS"));
    listDNS->setToolTip(QStringLiteral("Seleccione una empresa para continuar"));
    listDNS->setWindowFlags(Qt::Popup);
    listDNS->setAttribute(Qt::WA_NoMouseReplay);
    listDNS->installEventFilter(this);
    listDNS->hide();

    cboDSNList = new CajaEmpresa(listDNS, this);
    cboDSNList->setObjectName(QStringLiteral("cboDSNList"));
    cboDSNList->setReadOnly(true);
    cboDSNList->setAlignment(Qt::AlignCenter);
    cboDSNList->setToolTip(QStringLiteral("Haz clic para seleccionar una empresa"));
    cboDSNList->installEventFilter(this);

    txtUID = new QLineEdit(this);
    txtUID->setObjectName(QStringLiteral("txtUID"));
    txtUID->setToolTip(QStringLiteral("Coloque el nombre del usuario"));
    txtPWD = new QLineEdit(this);
    txtPWD->setObjectName(QStringLiteral("txtPWD"));
    txtPWD->setEchoMode(QLineEdit::Password);
    txtPWD->setToolTip(QStringLiteral("Coloque la contraseña"));

    cmdOK = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setToolTip(QStringLiteral("Haz clic para entrar a la empresa"));
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("Salir"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Cierra el formulario de Login"));
    cmdCancel->setAutoDefault(false);
    cmdCrear = new QPushButton(QStringLiteral("Crear"), this);
    cmdCrear->setObjectName(QStringLiteral("cmdCrear"));
    cmdCrear->setToolTip(QStringLiteral("Crea empresas nuevas "));
    cmdCrear->setAutoDefault(false);

    auto etiqueta = [this](const QString& texto, QWidget* companero) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(QStringLiteral("lblStep3"));
        l->setBuddy(companero);
        return l;
    };

    auto* g = new QGridLayout(this);
    g->addWidget(lblfin, 0, 0, 1, 3);
    g->addWidget(etiqueta(QStringLiteral("&Empresa:"), cboDSNList), 1, 0);
    g->addWidget(cboDSNList, 1, 1, 1, 2);
    g->addWidget(etiqueta(QStringLiteral("&Usuario:"), txtUID), 2, 0);
    g->addWidget(txtUID, 2, 1, 1, 2);
    g->addWidget(etiqueta(QStringLiteral("&Contraseña:"), txtPWD), 3, 0);
    g->addWidget(txtPWD, 3, 1, 1, 2);
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmdCrear);
    botones->addStretch();
    botones->addWidget(cmdOK);
    botones->addWidget(cmdCancel);
    g->addLayout(botones, 4, 0, 1, 3);
    g->setColumnStretch(1, 1);
    setMinimumWidth(420);

    setTabOrder(txtUID, txtPWD);
    // The list, a window of its own while it is open, takes the focus then.
    setTabOrder(txtPWD, lblfin);
    setTabOrder(lblfin, cboDSNList);
    setTabOrder(cboDSNList, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, cmdCrear);

    connect(cmdOK, &QPushButton::clicked, this, &FrmODBCLogon::ingresar);
    connect(txtPWD, &QLineEdit::returnPressed, this, &FrmODBCLogon::ingresar);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdCrear, &QPushButton::clicked, this, &FrmODBCLogon::crear);
    connect(listDNS, &QListWidget::itemClicked, this, &FrmODBCLogon::elegir);
    connect(listDNS, &QListWidget::itemActivated, this, &FrmODBCLogon::elegir);

    // Loading: the saved company and login, the style, the list of the word,
    // and a single company chosen without a click.
    empresa_guardada_ = empresa_guardada();
    txtUID->setText(login_guardado());
    cboDSNList->setText(empresa_a_mostrar(empresa_guardada_));
    aplicar_estilo(this);
    QPalette p = lblfin->palette();
    p.setColor(QPalette::Base, QColor(255, 164, 0));
    lblfin->setPalette(p);
    cboDSNList->setCursor(Qt::PointingHandCursor);
    txtUID->setFocus();
    cargar_lista();
    if (listDNS->count() == 2) {
        listDNS->setCurrentRow(1);
        cboDSNList->setText(listDNS->item(1)->text());
    }
}

void FrmODBCLogon::mostrar_lista(const ListaEmpresas& l)
{
    if (!l.estado)
        mostrar_error(l.estado.error());
    lista_ = l;
    listDNS->clear();
    listDNS->addItems(l.filas);
}

// The list of the start word: data sources, the data folder's company
// folders or the login file's server databases.
void FrmODBCLogon::cargar_lista()
{
    mostrar_lista(lista_empresas(palabra_inicio(), carpeta_datos()));
}

void FrmODBCLogon::alternar_lista()
{
    if (listDNS->isVisible()) {
        cboDSNList->setFocus();
        listDNS->hide();
        return;
    }
    // Under the box and as wide as it, ten rows at most; above the box when
    // the screen has no room below it.
    const int filas = qBound(1, listDNS->count(), 10);
    const int fila = qMax(listDNS->sizeHintForRow(0), listDNS->fontMetrics().height());
    const int alto = filas * fila + 2 * listDNS->frameWidth();
    QPoint origen = cboDSNList->mapToGlobal(QPoint(0, cboDSNList->height()));
    if (const QScreen* pantalla = cboDSNList->screen()) {
        const QRect libre = pantalla->availableGeometry();
        if (origen.y() + alto > libre.bottom() + 1)
            origen.setY(qMax(libre.top(), cboDSNList->mapToGlobal(QPoint(0, 0)).y() - alto));
    }
    listDNS->setGeometry(QRect(origen, QSize(cboDSNList->width(), alto)));
    const QList<QListWidgetItem*> actual = listDNS->findItems(cboDSNList->text(), Qt::MatchExactly);
    if (!actual.isEmpty())
        listDNS->setCurrentItem(actual.first());
    listDNS->show();
    listDNS->setFocus();
    cboDSNList->update();
}

void FrmODBCLogon::elegir(QListWidgetItem* fila)
{
    if (!fila)
        return;
    cboDSNList->setText(fila->text());
    listDNS->hide();
    if (txtUID->text().isEmpty())
        txtUID->setFocus();
    else
        txtPWD->setFocus();
}

void FrmODBCLogon::crear()
{
    FrmDb d(this);
    d.exec();
    cargar_lista();
    // The company just made is chosen, with its only user: the password is
    // what is left to type.
    const int fila = fila_empresa_nueva(lista_, d.empresa_creada());
    if (fila < 0)
        return;
    listDNS->setCurrentRow(fila);
    cboDSNList->setText(listDNS->item(fila)->text());
    txtUID->setText(login_contable());
    txtPWD->clear();
    txtPWD->setFocus();
}

void FrmODBCLogon::ingresar()
{
    PeticionIngreso p;
    p.palabra = palabra_inicio();
    p.empresa = cboDSNList->text();
    p.nombre_real = lista_.nombre_real(p.empresa.trimmed());
    p.login = txtUID->text();
    p.clave = txtPWD->text();
    p.carpeta = carpeta_datos();
    p.datos_login = lista_.datos_login;

    bool oculta = false;
    const Presentacion presentacion = [&](const std::function<void()>& actualizar,
                                          const std::function<void()>& cargar) {
        // Over the main window the start window stays under the splash: a
        // modal window that hid itself would end its own run.
        if (!cambio_) {
            oculta = true;
            hide();
        }
        FrmSplash splash(p.empresa.trimmed());
        splash.correr(actualizar, cargar);
    };
    const auto r = ::ingresar(p, presentacion);
    // A refusal shows before the window comes back.
    if (!r)
        mostrar_error(r.error());
    else if (!r->aviso.isEmpty())
        mostrar_error(r->aviso);
    resultado_ = r ? r->salida : ResultadoIngreso::Rechazado;
    QCoreApplication::processEvents();

    switch (resultado_) {
        case ResultadoIngreso::Ninguna:
        case ResultadoIngreso::Rechazado:
            if (oculta)
                show();
            return;
        case ResultadoIngreso::SinAcceso:
            // Without the module's right the run ends; a change of company goes
            // back to the company in use.
            if (!cambio_)
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            reject();
            return;
        case ResultadoIngreso::Aceptado:
            break;
    }
    if (MDIPrincipal* principal = MDIPrincipal::instancia())
        principal->refrescar();
    else
        MDIPrincipal::abrir();
    accept();
}

bool FrmODBCLogon::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == cboDSNList) {
        if (evento->type() == QEvent::MouseButtonPress) {
            alternar_lista();
            return true;
        }
        // The keys of a chooser open the list: F4, Alt+Down, the space bar.
        if (evento->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(evento);
            if (k->key() == Qt::Key_F4 || k->key() == Qt::Key_Space ||
                (k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier))) {
                alternar_lista();
                return true;
            }
        }
    } else if (objeto == listDNS) {
        if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
            alternar_lista();
            return true;
        }
        // However the list closed, the box shows its arrow released again.
        if (evento->type() == QEvent::Hide)
            cboDSNList->update();
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmODBCLogon::enfocar()
{
    if (empresa_guardada_ == QLatin1String("0"))
        return;
    if (txtUID->text().isEmpty())
        txtUID->setFocus();
    else
        txtPWD->setFocus();
}

void FrmODBCLogon::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    enfocar();
}

void FrmODBCLogon::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        enfocar();
}
