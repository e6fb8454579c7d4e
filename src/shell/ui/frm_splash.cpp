/*
 * Shows a start-up window while two pieces of work handed in by the caller run, and supplies the
 * version and product texts. The constructor only builds the widgets; correr() does the rest in
 * one pass on the calling thread: it shows the window, fills in the texts, calls the two functions
 * in order, draws the logo and closes. No event loop of its own runs, so the window repaints and
 * reads keys when events are processed explicitly, here or inside the work.
 */
#include "shell/ui/frm_splash.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QVersionNumber>

#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"

namespace {

const QColor naranja(255, 164, 0);

QLineEdit* banda(QWidget* padre, const QString& nombre)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(nombre);
    e->setReadOnly(true);
    e->setFrame(false);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignCenter);
    return e;
}

// The window's own picture, shown when the company has no logo.
QPixmap imagen_propia()
{
    QPixmap p(420, 180);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(naranja);
    // Both circles share the centre (80, 90): the orange one has radius 60 and the white one
    // radius 30, which leaves a ring 30 pixels thick.
    g.drawEllipse(QRectF(20, 30, 120, 120));
    g.setBrush(Qt::white);
    g.drawEllipse(QRectF(50, 60, 60, 60));
    QFont f(QStringLiteral("Sans Serif"), 40, QFont::Bold);
    g.setFont(f);
    g.setPen(QColor(60, 60, 60));
    g.drawText(QRectF(160, 30, 260, 120), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Tazvel"));
    return p;
}

}  // namespace

// Gives three numbers even when the source has fewer: "1.2" comes out as "1.2.0", because a
// missing part reads as 0. Without the build macro the application's version is used, and 0.1.0 if
// that one cannot be read.
QString numero_version()
{
#ifdef TAZVEL_VERSION
    const QVersionNumber v = QVersionNumber::fromString(QStringLiteral(TAZVEL_VERSION));
#else
    QVersionNumber v = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    if (v.isNull())
        v = QVersionNumber(0, 1, 0);
#endif
    return QStringLiteral("%1.%2.%3").arg(v.majorVersion()).arg(v.minorVersion()).arg(v.microVersion());
}

QString texto_version()
{
    return QStringLiteral("Versión ") + numero_version();
}

QString nombre_producto()
{
    return QStringLiteral("Tazvel Manager");
}

FrmSplash::FrmSplash(const QString& empresa, QWidget* padre)
    : QDialog(padre, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), empresa_(empresa)
{
    setObjectName(QStringLiteral("frmSplash"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    banda_ = banda(this, QStringLiteral("txtEmpresa"));
    QFont negrita = banda_->font();
    negrita.setBold(true);
    negrita.setPointSize(negrita.pointSize() + 2);
    banda_->setFont(negrita);

    imagen_ = new QLabel(this);
    imagen_->setObjectName(QStringLiteral("Image1"));
    imagen_->setAlignment(Qt::AlignCenter);
    imagen_->setScaledContents(false);
    // The same size as the drawn picture, so the layout never squeezes the label below what that
    // picture needs.
    imagen_->setMinimumSize(420, 180);
    imagen_->setPixmap(imagen_propia());

    version_ = new QLabel(this);
    version_->setObjectName(QStringLiteral("lblVersion"));
    producto_ = new QLabel(this);
    producto_->setObjectName(QStringLiteral("lblProductName"));
    actualizando_ = new QLabel(QStringLiteral("Actualizando...."), this);
    actualizando_->setObjectName(QStringLiteral("lblActualizando"));
    QFont f = actualizando_->font();
    f.setBold(true);
    actualizando_->setFont(f);
    fin_ = banda(this, QStringLiteral("lblfin"));
    fin_->setEnabled(false);

    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(banda_, 0, 0, 1, 2);
    g->addWidget(imagen_, 1, 0, 1, 2);
    g->addWidget(version_, 2, 0);
    g->addWidget(producto_, 3, 0);
    g->addWidget(actualizando_, 3, 1, Qt::AlignRight);
    g->addWidget(fin_, 4, 0, 1, 2);
    for (QWidget* w :
         {static_cast<QWidget*>(version_), static_cast<QWidget*>(producto_), static_cast<QWidget*>(actualizando_)})
        w->setContentsMargins(12, 0, 12, 0);
    resize(520, 300);
}

void FrmSplash::correr(const std::function<void()>& actualizar, const std::function<void()>& cargar)
{
    aplicar_estilo(this);
    for (QLineEdit* b : {banda_, fin_}) {
        QPalette p = b->palette();
        // Set after the shared style, so that these colours are the last ones given to the two
        // bands.
        p.setColor(QPalette::Base, naranja);
        p.setColor(QPalette::Text, Qt::white);
        b->setPalette(p);
    }
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    show();
    raise();
    // Lets the empty window appear before the texts go in; the second call below paints them.
    // Without these calls nothing would be drawn until the work gave control back.
    QCoreApplication::processEvents();
    banda_->setText(empresa_);
    version_->setText(texto_version());
    producto_->setText(nombre_producto());
    QCoreApplication::processEvents();
    // Either function may be left empty: calling an empty std::function would throw.
    if (actualizar)
        actualizar();
    if (cargar)
        cargar();
    // The logo is read from the shared connection, which holds the company
    // being opened only once its settings are loaded.
    mostrar_logo(imagen_);
    actualizando_->hide();
    QCoreApplication::processEvents();
    close();
}

void FrmSplash::keyPressEvent(QKeyEvent* e)
{
    // A key closes the window; the work under way still finishes.
    e->accept();
    // Hides without calling QDialog's handler, so Escape gets no treatment of its own. correr()
    // does not look at the visibility and goes on to its last line.
    hide();
}
