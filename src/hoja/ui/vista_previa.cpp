/*
 * Lays out a sheet's pages, shows them on screen and sends them to a printer. The preview dialog
 * binds the sheet to the page widget, which builds a paginator from the sheet's print settings and
 * draws page images from it through a small cache. Dialogs opened from the preview change state
 * outside it: the margins go into the shared valores_impresion(), the page range and footer into
 * the sheet's own impresion(). The preview therefore binds the sheet again after they close. The
 * sheet is held by a guarded pointer that turns null when it is destroyed, so methods test it
 * before use.
 */
#include "hoja/ui/vista_previa.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "bd/conexion.h"
#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/area_libre.h"
#include "common/ui/estilo_ventana.h"
#include "hoja/hoja.h"
#include "hoja/hoja_pintura.h"
#include "hoja/impresion.h"
#include "hoja/ui/impresora.h"

namespace {

// Page layouts measure in points (72 per inch), the screen here in pixels (96 per inch): a page
// 612 points wide is 816 pixels.
constexpr double kPxPorPunto = 96.0 / 72.0;
const QString kModulo = QStringLiteral("Reportes");

// Prints with the hourglass pointer.
template <typename F>
auto con_reloj(F&& f)
{
    // The callable must return a value: it is held while the pointer is put back, then handed on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto r = f();
    QApplication::restoreOverrideCursor();
    return r;
}

}  // namespace

// --- VistaPaginas ---

VistaPaginas::VistaPaginas(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("fpVistaPrevia"));
    // Without this the grey of the palette would not be painted, as paintEvent draws just the
    // pages and their shadows.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(p);
    setMinimumSize(100, 100);
}

// Defined here because the header only declares PaginadorHoja, and unique_ptr needs the complete
// type to delete it.
VistaPaginas::~VistaPaginas() = default;

// Call it again after changing the sheet's page settings: the paginator takes the layout when it
// is built. The cache has to go too, as its key is page and resolution and says nothing of the
// sheet or its margins. A null sheet leaves no paginator, a total of 0 and page 1.
void VistaPaginas::poner_hoja(Hoja* h)
{
    hoja_ = h;
    cache_.clear();
    paginador_.reset();
    if (h)
        paginador_ = std::make_unique<PaginadorHoja>(*h, h->impresion().pagina);
    // Runs after the paginator is in place because it limits the page by total(): if the new
    // layout has 3 pages and page 5 was showing, page 3 is shown.
    poner_pagina(pagina_);
    setMinimumHeight(std::max(100, alto_necesario()));
    update();
}

int VistaPaginas::total() const
{
    // When the sheet is destroyed the paginator built over it remains, so the sheet is tested
    // first.
    return hoja_ && paginador_ ? paginador_->total() : 0;
}

void VistaPaginas::poner_pagina(int n)
{
    // The inner max keeps the upper limit at 1 when there are no pages. With 5 pages, 7 becomes 5
    // and -1 becomes 1, so callers may step past either end.
    pagina_ = std::max(1, std::min(n, std::max(1, total())));
    // Each page is read from its top.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            // The scroll area is not the direct parent, since Qt places the widget inside the
            // area's viewport; hence the climb through the parents.
            area->verticalScrollBar()->setValue(0);
            break;
        }
    update();
}

void VistaPaginas::poner_paso(int k)
{
    // zoom() divides by this number, so it stays at 1 or more. The cache can stay: another scale
    // asks for another dpi, which is part of the key.
    paso_ = std::max(1, k);
    setMinimumHeight(std::max(100, alto_necesario()));
    update();
}

QImage VistaPaginas::imagen_pagina(int n, int dpi) const
{
    // A page out of range or a missing sheet gives a null image.
    if (!hoja_ || !paginador_ || n < 1 || n > paginador_->total())
        return {};
    const auto clave = std::make_pair(n, dpi);
    if (const auto it = cache_.find(clave); it != cache_.end())
        return it->second;
    const QPageLayout& d = paginador_->diseno();
    // Scale from 96 dpi pixels to the resolution asked for: at 192 dpi it is 2, and a page of 612
    // by 792 points becomes 1632 by 2112 pixels.
    const double e = dpi / 96.0;
    const QSizeF pagina = d.fullRect(QPageLayout::Point).size() * kPxPorPunto * e;
    QImage img(QSize(static_cast<int>(std::ceil(pagina.width())), static_cast<int>(std::ceil(pagina.height()))),
               QImage::Format_RGB32);
    // A painter takes its dots per inch from the image, so fonts sized in points match the page's
    // scale. QImage counts per metre: 96 dpi is 3780.
    img.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    img.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
    img.fill(Qt::white);
    QPainter p(&img);
    // Moves the origin from the paper's corner to the corner inside the margins, where the
    // paginator starts drawing.
    p.translate(d.paintRect(QPageLayout::Point).topLeft() * kPxPorPunto * e);
    paginador_->pintar(p, n);
    // The painter must let go of the image before it is copied into the cache and returned.
    p.end();
    // Bounds the memory: the cache holds at most 17 images, and storing another empties it first.
    if (cache_.size() > 16)
        cache_.clear();
    cache_[clave] = img;
    return img;
}

double VistaPaginas::ancho_pagina() const
{
    if (!hoja_ || !paginador_)
        return 0;
    return paginador_->diseno().fullRect(QPageLayout::Point).width() * kPxPorPunto;
}

namespace {

constexpr double hueco_paginas = 12;

}  // namespace

// Scale at which paso_ pages and the gaps around them fill the width. One page of 816 pixels in a
// widget 840 wide gives (840 - 24) / 816 = 1; two pages in 1000 give (1000 - 36) / 1632, about
// 0.59. The lower limit keeps a very narrow widget from giving zero or a negative scale.
double VistaPaginas::zoom() const
{
    if (!hoja_ || !paginador_)
        return 1;
    // The pages fill the width, to be read; the height scrolls.
    const QSizeF pagina = paginador_->diseno().fullRect(QPageLayout::Point).size() * kPxPorPunto;
    const int k = paso_;
    return std::max(0.05, (width() - hueco_paginas * (k + 1)) / (k * pagina.width()));
}

// Page height at the current scale plus a gap above and below: 1056 pixels at scale 1 need 1080.
// It depends on the width and not on the height, so the resize that follows a new minimum height
// asks for the same minimum again.
int VistaPaginas::alto_necesario() const
{
    if (!hoja_ || !paginador_)
        return 0;
    const QSizeF pagina = paginador_->diseno().fullRect(QPageLayout::Point).size() * kPxPorPunto;
    return static_cast<int>(std::ceil(pagina.height() * zoom() + 2 * hueco_paginas));
}

void VistaPaginas::paintEvent(QPaintEvent*)
{
    if (!hoja_ || !paginador_ || paginador_->total() == 0)
        return;
    const QSizeF pagina = paginador_->diseno().fullRect(QPageLayout::Point).size() * kPxPorPunto;
    const double hueco = hueco_paginas;
    const int k = paso_;
    const double zoom = this->zoom();
    // Pages are rendered at the screen's physical resolution and drawn into a rectangle in logical
    // pixels, which keeps them sharp on dense screens: scale 0.75 with a pixel ratio of 2 gives
    // 144 dpi.
    const int dpi = std::max(12, static_cast<int>(std::lround(96 * zoom * devicePixelRatioF())));
    const QSizeF tam = pagina * zoom;
    const double ancho_total = k * tam.width() + (k - 1) * hueco;
    // Centres a row of k pages even when fewer remain, so the last page keeps the left place. When
    // the pages fill the width, x comes to one gap.
    double x = (width() - ancho_total) / 2;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = 0; i < k; ++i) {
        const int n = pagina_ + i;
        if (n > paginador_->total())
            break;
        const QRectF destino(x, hueco, tam.width(), tam.height());
        // The shadow goes first, so that the page covers all but its right and bottom edges.
        p.fillRect(destino.translated(3, 3), QColor(60, 60, 60));
        p.drawImage(destino, imagen_pagina(n, dpi));
        x += tam.width() + hueco;
    }
}

void VistaPaginas::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // A new width changes the scale and with it the dpi, so images made for the old width would
    // mostly take up space.
    cache_.clear();
    // As tall as the page at this width: the preview scrolls over it.
    setMinimumHeight(std::max(100, alto_necesario()));
}

// --- FrmVistaPrevia ---

FrmVistaPrevia::FrmVistaPrevia(Hoja& h, QWidget* padre) : QDialog(padre), hoja_(&h)
{
    setObjectName(QStringLiteral("FrmVistaPrevia"));
    setWindowTitle(QStringLiteral("Vista Previa"));
    setProperty("tag", kModulo);
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    // The buttons share this set-up; their object names identify them to code that looks children
    // up by name.
    auto boton = [this](const char* nombre, const QString& ayuda, QStyle::StandardPixmap imagen) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setToolTip(ayuda);
        b->setIcon(style()->standardIcon(imagen));
        b->setAutoRaise(true);
        return b;
    };
    cmd_primer_ = boton("cmdPrimer", QStringLiteral("Primera Pagina"), QStyle::SP_MediaSkipBackward);
    cmd_ant_ = boton("cmdAnt", QStringLiteral("Pagina Anterior"), QStyle::SP_ArrowLeft);
    cmd_sig_ = boton("cmdSig", QStringLiteral("Pagina Siguiente"), QStyle::SP_ArrowRight);
    cmd_ultimo_ = boton("cmdUltimo", QStringLiteral("Ultima Pagina"), QStyle::SP_MediaSkipForward);
    QToolButton* cmd_margenes =
        boton("cmdMargenes", QStringLiteral("Ajusta los Margenes"), QStyle::SP_FileDialogDetailedView);
    QToolButton* cmd_imprimir = boton("cmdImprimir", QStringLiteral("Imprimir Reporte"), QStyle::SP_DialogSaveButton);
    QToolButton* cmd_setup = boton("cmdSetup", QStringLiteral("Imprimir Avanzado"), QStyle::SP_FileDialogContentsView);
    auto* cmd_salir = new QPushButton(QStringLiteral("Salir"), this);
    cmd_salir->setObjectName(QStringLiteral("cmdSalir"));
    // A push button in a dialog is an automatic default in Qt, and Enter would then close the
    // preview.
    cmd_salir->setAutoDefault(false);

    vista_ = new VistaPaginas(this);
    // The page as wide as the window, scrolled from its top.
    auto* desplazable = new QScrollArea(this);
    desplazable->setObjectName(QStringLiteral("desplazablePaginas"));
    // Gives the page widget the viewport's width, from which zoom() works; its minimum height is
    // what makes the vertical bar appear.
    desplazable->setWidgetResizable(true);
    desplazable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    desplazable->setWidget(vista_);

    auto* botones = new QHBoxLayout;
    for (QWidget* b : std::initializer_list<QWidget*>{cmd_primer_, cmd_ant_, cmd_sig_, cmd_ultimo_, cmd_margenes,
                                                      cmd_imprimir, cmd_setup, cmd_salir})
        botones->addWidget(b);
    botones->addStretch();
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addLayout(botones);
    raiz->addWidget(desplazable, 1);

    connect(cmd_primer_, &QToolButton::clicked, this, &FrmVistaPrevia::primera);
    connect(cmd_ant_, &QToolButton::clicked, this, &FrmVistaPrevia::anterior);
    connect(cmd_sig_, &QToolButton::clicked, this, &FrmVistaPrevia::siguiente);
    connect(cmd_ultimo_, &QToolButton::clicked, this, &FrmVistaPrevia::ultima);
    connect(cmd_margenes, &QToolButton::clicked, this, &FrmVistaPrevia::margenes);
    connect(cmd_imprimir, &QToolButton::clicked, this, &FrmVistaPrevia::imprimir);
    connect(cmd_setup, &QToolButton::clicked, this, &FrmVistaPrevia::imprimir_avanzado);
    connect(cmd_salir, &QPushButton::clicked, this, &QDialog::reject);

    cargar();
}

// Runs from the constructor and again after the margins dialog, so using that dialog registers
// another entry. The window title must be set before, as the entry's text is built from it.
void FrmVistaPrevia::cargar()
{
    aplicar_estilo(this);
    registrar_auditoria(conexion(), contexto_sesion(), QStringLiteral("Entró ") + windowTitle(), kModulo);
}

void FrmVistaPrevia::showEvent(QShowEvent* e)
{
    // Binding waits until the window is shown, and is repeated whenever it is shown again.
    QDialog::showEvent(e);
    activar();
}

void FrmVistaPrevia::activar()
{
    Hoja* h = hoja_;
    // The close is queued because this can run inside showEvent; reject() then acts once the event
    // loop is reached.
    if (!h) {
        // No sheet to show: the preview closes without a word.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    const Contexto contexto = contexto_sesion();
    // The footer is set before the sheet is bound, so the pages are laid out with it. It is
    // written again on every activation because the advanced print may have replaced it.
    h->impresion().pie = contexto.pie_con_usuario ? pie_con_fecha_usuario(contexto.usuario) : pie_pagina();
    vista_->poner_hoja(h);
    // It opens where it can be read: the page's width (at least most of the
    // main window's free area).
    if (!dimensionada_) {
        // Done once, so later activations respect a size the user has given the window. It follows
        // poner_hoja, since the page width is 0 until the sheet is bound.
        dimensionada_ = true;
        abrir_a_tamano_de_lectura(this, vista_->ancho_pagina());
    }
}

int FrmVistaPrevia::pagina() const
{
    return vista_->pagina();
}

void FrmVistaPrevia::poner_paso(int k)
{
    vista_->poner_paso(k);
}

void FrmVistaPrevia::primera()
{
    vista_->poner_pagina(1);
    cmd_sig_->setEnabled(true);
    cmd_ant_->setEnabled(false);
}

void FrmVistaPrevia::anterior()
{
    // With 2 pages shown, going back from page 2 asks for page 0, which poner_pagina turns into 1.
    // At page 1 a press moves nothing and just disables the button.
    const int c = vista_->pagina();
    if (c > 1) {
        vista_->poner_pagina(c - vista_->paso());
        cmd_sig_->setEnabled(true);
    }
    if (vista_->pagina() == 1)
        cmd_ant_->setEnabled(false);
}

void FrmVistaPrevia::siguiente()
{
    const int n = vista_->total();
    const int k = vista_->paso();
    // A step past the end is limited by poner_pagina: with 10 pages and 3 shown, page 9 goes to
    // 10.
    if (vista_->pagina() < n) {
        vista_->poner_pagina(vista_->pagina() + k);
        cmd_ant_->setEnabled(true);
    }
    // From this page on, the last page is already in view: with 10 pages and 3 shown the limit is
    // 8, as 8, 9 and 10 are visible together.
    if (vista_->pagina() >= n - k + 1)
        cmd_sig_->setEnabled(false);
}

void FrmVistaPrevia::ultima()
{
    // The last page becomes the first one shown, so it stands alone even when several fit side by
    // side.
    vista_->poner_pagina(vista_->total());
    cmd_sig_->setEnabled(false);
    cmd_ant_->setEnabled(true);
}

void FrmVistaPrevia::margenes()
{
    FrmMargenes dialogo(this);
    // The result is ignored because the dialog stores its boxes however it closes. The sheet is
    // tested afterwards, since it may be destroyed while the dialog's event loop runs.
    dialogo.exec();
    if (hoja_)
        aplicar_margenes(*hoja_);
    cargar();
    // Builds the paginator again; without it the preview would keep the pages laid out with the
    // old margins.
    activar();
}

void FrmVistaPrevia::imprimir()
{
    Hoja* h = hoja_;
    if (!h) {
        reject();
        return;
    }
    int copias = 1;
    // The copies come back through the last argument, and a null device is taken as a cancel: the
    // preview stays open, as it does when printing fails.
    QPagedPaintDevice* destino = impresora().elegir(this, h->impresion().pagina, h->impresion().nombre_trabajo, copias);
    if (!destino) {
        mostrar_error(QStringLiteral("Impresión Cancelada"));
        return;
    }
    const auto impreso = con_reloj([&] {
        return imprimir_grid(contexto_sesion(), *h, true, false, false, QStringLiteral("1"), QStringLiteral("1"),
                             copias, *destino);
    });
    if (!impreso) {
        mostrar_error(impreso.error());
        return;
    }
    accept();
}

void FrmVistaPrevia::imprimir_avanzado()
{
    if (!hoja_) {
        reject();
        return;
    }
    // The page shown now is handed over for "Página Actual"; with several side by side, that is
    // the leftmost.
    FrmImprimir dialogo(*hoja_, pagina(), this);
    dialogo.exec();
    // Runs after a print or a cancel alike: it restores the preview's footer and closes the
    // preview if the sheet has gone.
    activar();
}

// --- FrmMargenes ---

FrmMargenes::FrmMargenes(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmMargenes"));
    setWindowTitle(QStringLiteral("Márgenes"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* marco = new QGroupBox(QStringLiteral("Página Márgenes"), this);
    auto* rejilla = new QGridLayout(marco);
    // Labels, boxes and the margins in done() share one order, left, right, top, bottom; a change
    // in one must be made in all.
    const QString etiquetas[4] = {QStringLiteral("Left:"), QStringLiteral("Right:"), QStringLiteral("Top:"),
                                  QStringLiteral("Bottom:")};
    for (int i = 0; i < 4; ++i) {
        cajas_[i] = new QLineEdit(marco);
        cajas_[i]->setObjectName(QStringLiteral("pagemargin_%1").arg(i));
        // Items 0 and 1 in the left column, 2 and 3 in the right one.
        const int fila = i % 2, col = (i / 2) * 2;
        // Label and box take neighbouring columns: item 2 has its label in row 0, column 2 and its
        // box in column 3.
        rejilla->addWidget(new QLabel(etiquetas[i], marco), fila, col);
        rejilla->addWidget(cajas_[i], fila, col + 1);
    }
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(marco);
    setFixedSize(sizeHint());

    aplicar_estilo(this);
    const ValoresImpresion& v = valores_impresion();
    cajas_[0]->setText(QString::number(v.margen_izq));
    cajas_[1]->setText(QString::number(v.margen_der));
    cajas_[2]->setText(QString::number(v.margen_sup));
    cajas_[3]->setText(QString::number(v.margen_inf));
}

void FrmMargenes::done(int r)
{
    // Accepting, rejecting and closing the dialog all pass through here. The values are shared, so
    // they also serve sheets set up later.
    ValoresImpresion& v = valores_impresion();
    int* destinos[4] = {&v.margen_izq, &v.margen_der, &v.margen_sup, &v.margen_inf};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const int n = cajas_[i]->text().trimmed().toInt(&ok);
        // Text that is not a whole number leaves the margin as it was: " 20 " stores 20, while an
        // empty box or "12.5" changes nothing.
        if (ok)
            *destinos[i] = n;
    }
    QDialog::done(r);
}

// --- FrmImprimir ---

FrmImprimir::FrmImprimir(Hoja& h, int pagina_actual, QWidget* padre)
    : QDialog(padre), hoja_(&h), pagina_actual_(pagina_actual)
{
    setObjectName(QStringLiteral("frmImprimir"));
    setWindowTitle(QStringLiteral("Imprimir"));
    setProperty("tag", kModulo);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* marco = new QGroupBox(QStringLiteral("Rango de páginas"), this);
    auto* rejilla = new QGridLayout(marco);
    const QString textos[4] = {QStringLiteral("Todos"), QStringLiteral("Rango"), QStringLiteral("Página Actual"),
                               QStringLiteral("Páginas")};
    // Radio buttons with the same parent exclude one another, so one stays chosen. PrintSpread
    // reads them by this index.
    for (int i = 0; i < 4; ++i) {
        opciones_[i] = new QRadioButton(textos[i], marco);
        opciones_[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        rejilla->addWidget(opciones_[i], i, 0);
    }
    opciones_[0]->setChecked(true);
    desde_ = new QLineEdit(QStringLiteral("1"), marco);
    desde_->setObjectName(QStringLiteral("Text1_0"));
    hasta_ = new QLineEdit(QStringLiteral("1"), marco);
    hasta_->setObjectName(QStringLiteral("Text1_1"));
    for (QLineEdit* e : {desde_, hasta_}) {
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(50);
    }
    // Row 3 is that of "Páginas", the option these two limits belong to.
    rejilla->addWidget(desde_, 3, 1);
    rejilla->addWidget(new QLabel(QStringLiteral("a"), marco), 3, 2);
    rejilla->addWidget(hasta_, 3, 3);
    auto* setup = new QPushButton(QStringLiteral("Configurar"), marco);
    setup->setObjectName(QStringLiteral("Setup"));
    setup->hide();

    auto* cmd_imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    cmd_imprimir->setObjectName(QStringLiteral("cmdImprimir"));
    cmd_imprimir->setDefault(true);
    connect(cmd_imprimir, &QPushButton::clicked, this, &FrmImprimir::imprimir);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(marco);
    raiz->addWidget(cmd_imprimir, 0, Qt::AlignRight);
    setFixedSize(sizeHint());

    aplicar_estilo(this);
    registrar_auditoria(conexion(), contexto_sesion(), QStringLiteral("Entró ") + windowTitle(), kModulo);
}

void FrmImprimir::imprimir()
{
    Hoja* h = hoja_;
    int copias = 1;
    QPagedPaintDevice* destino =
        h ? impresora().elegir(this, h->impresion().pagina, h->impresion().nombre_trabajo, copias) : nullptr;
    // Tested before the device, which is also null without a sheet; otherwise a missing sheet
    // would be reported as a cancelled print.
    if (!h) {
        mostrar_error(QStringLiteral("No hay hoja para imprimir"));
        return;
    }
    if (!destino) {
        mostrar_error(QStringLiteral("Impresión Cancelada"));
        return;
    }
    if (const auto impreso = PrintSpread(copias, *destino); !impreso) {
        mostrar_error(impreso.error());
        return;
    }
    accept();
}

Resultado<void> FrmImprimir::PrintSpread(int copias, QPagedPaintDevice& destino)
{
    Hoja* h = hoja_;
    if (!h)
        return Fallo::regla(QStringLiteral("No hay hoja para imprimir"));
    // With the first three options unchecked, the choice can only be "Páginas".
    const AlcanceImpresion alcance = opciones_[0]->isChecked()   ? AlcanceImpresion::Todas
                                     : opciones_[1]->isChecked() ? AlcanceImpresion::Seleccion
                                     : opciones_[2]->isChecked() ? AlcanceImpresion::PaginaActual
                                                                 : AlcanceImpresion::Paginas;
    // The range is settled before printing, so a refused one comes back with its reason and
    // nothing is sent to the printer.
    if (const auto elegido = elegir_alcance(*h, alcance, pagina_actual_, desde_->text(), hasta_->text()); !elegido)
        return elegido;
    ConfigImpresion& cfg = h->impresion();
    // The advanced print carries the page footer only.
    if (contexto_sesion().pie_con_usuario)
        cfg.pie = pie_pagina();
    // A negative result means failure; zero or more counts as printed.
    const bool ok = con_reloj([&] { return imprimir_hoja(*h, destino, copias) >= 0; });
    if (!ok)
        return Fallo::regla(QStringLiteral("No se pudo iniciar la impresión"));
    return {};
}

void mostrar_vista_previa(Hoja& h, QWidget* padre)
{
    // Comes first because the preview lays out its pages from the sheet's print settings.
    configurar_impresion(h);
    FrmVistaPrevia vista(h, padre);
    vista.exec();
}

void abrir_hoja_a_tamano_de_lectura(QWidget* ventana, const Hoja& h)
{
    // The same width as VistaPaginas::ancho_pagina(), taken straight from the sheet, so no pages
    // have to be laid out: 612 points ask for 816 pixels.
    abrir_a_tamano_de_lectura(ventana, h.impresion().pagina.fullRect(QPageLayout::Point).width() * kPxPorPunto);
}
