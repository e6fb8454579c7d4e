/*
 * Builds the desktop of the main window: heading and logo, group pictures, a list of shortcuts or
 * notes, the day's agenda and a line of system information. A picture sets grupo_menu_ and refills
 * ListaMenu; abrir_elegido later uses the same grupo_menu_ to decide whether an item's rol_dato is
 * a shortcut key or a note id, so the group and the list have to change together. Becoming active,
 * as a window of its own or inside an MDI subwindow, leads to activar, which reads the agenda
 * again and returns the list to the notes. The constructor already uses the session and the
 * connection, so both must be ready before it runs.
 */
#include "shell/ui/frm_principal.h"

#include <QCloseEvent>
#include <QDate>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/carpetas.h"
#include "common/permisos.h"
#include "common/registro.h"
#include "common/sesion.h"
#include "common/ui/aviso_empresa.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/ventanas.h"
#include "hoja/ui/hoja_grid.h"
#include "office/ui/ventanas_office.h"
#include "shell/escritorio_principal.h"
#include "shell/ui/entrega_ventana.h"
#include "shell/ui/frm_splash.h"
#include "workers/regreso_vacaciones.h"

namespace {

// A shortcut item keeps its key, a note item its id.
constexpr int rol_dato = Qt::UserRole;

// The office windows the desktop hands over to.
const QString ventana_notas = QStringLiteral("FrmNotas");
const QString ventana_agenda = QStringLiteral("FrmAgenda");
const QString ventana_cerrar_agenda = QStringLiteral("FrmCerrarAg");

// The desktop's pictures of the shortcuts, by position (from 1).
QIcon imagen_acceso(QStyle* s, int posicion)
{
    // Indexed by position minus one, so the order of the entries is what ties a picture to a
    // shortcut.
    static const QStyle::StandardPixmap reservas[] = {
        QStyle::SP_DirIcon,                 // 1
        QStyle::SP_FileDialogDetailedView,  // 2 masters
        QStyle::SP_FileIcon,                // 3
        QStyle::SP_FileDialogListView,      // 4 definitions
        QStyle::SP_MessageBoxInformation,   // 5 notes
        QStyle::SP_DirHomeIcon,             // 6 workers
        QStyle::SP_ComputerIcon,            // 7 processes
        QStyle::SP_DriveNetIcon,            // 8 payments and bank files
        QStyle::SP_DialogSaveButton,        // 9
        QStyle::SP_FileDialogContentsView,  // 10 reports
    };
    // Position 5 gives index 4, the notes picture; positions 0 and 11 give -1 and 10, both outside
    // the ten entries, and fall back to the plain file icon.
    const int i = posicion - 1;
    return s->standardIcon(i >= 0 && i < static_cast<int>(std::size(reservas)) ? reservas[i] : QStyle::SP_FileIcon);
}

// Takes the icon theme's picture and falls back to the style's own where the theme lacks it; a
// group other than 0 to 3 gets the notes picture.
QIcon imagen_grupo(QStyle* s, int grupo)
{
    switch (grupo) {
        case 0:
            return QIcon::fromTheme(QStringLiteral("folder"), s->standardIcon(QStyle::SP_DirIcon));
        case 1:
            return QIcon::fromTheme(QStringLiteral("system-run"), s->standardIcon(QStyle::SP_ComputerIcon));
        case 2:
            return QIcon::fromTheme(QStringLiteral("x-office-document"),
                                    s->standardIcon(QStyle::SP_FileDialogContentsView));
        case 3:
            return QIcon::fromTheme(QStringLiteral("preferences-system"), s->standardIcon(QStyle::SP_DesktopIcon));
        default:
            return QIcon::fromTheme(QStringLiteral("accessories-text-editor"),
                                    s->standardIcon(QStyle::SP_MessageBoxInformation));
    }
}

// The picture at that size, a smaller one enlarged.
QIcon a_medida(const QIcon& icono, int lado)
{
    // QIcon::pixmap may return less than the size asked for but does not enlarge, so a 32-pixel
    // picture asked for at 48 needs scaled to reach 48.
    return QIcon(icono.pixmap(lado, lado).scaled(lado, lado, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QFrame* marco(QWidget* padre, const char* nombre)
{
    auto* f = new QFrame(padre);
    f->setObjectName(QString::fromLatin1(nombre));
    return f;
}

}  // namespace

ImagenGrupo::ImagenGrupo(QWidget* padre) : QLabel(padre)
{
    // Without tracking, Qt sends move events only while a button is held, and encima would not
    // fire on plain hovering.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignCenter);
    // Leaves a margin of 4 pixels on each side of the 48-pixel picture the desktop puts in it.
    setFixedSize(56, 56);
}

void ImagenGrupo::mousePressEvent(QMouseEvent* e)
{
    // clic goes out on the press, not on the release, so the list changes as soon as the button
    // goes down.
    if (e->button() == Qt::LeftButton)
        emit clic();
    QLabel::mousePressEvent(e);
}

void ImagenGrupo::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        emit doble_clic();
    // Qt's default double-click handler calls mousePressEvent, so a left double-click emits clic,
    // doble_clic and clic again. For the notes picture that last clic comes after nueva_nota has
    // returned and refills the list for its group.
    QLabel::mouseDoubleClickEvent(e);
}

void ImagenGrupo::mouseMoveEvent(QMouseEvent* e)
{
    // Sent on each move, not just on entering; the desktop only sets the hint text again, so the
    // repeats do no harm.
    emit encima();
    QLabel::mouseMoveEvent(e);
}

FrmPrincipal::FrmPrincipal(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("FrmPrincipal"));
    setWindowTitle(QStringLiteral("Menú"));

    // The heading and the logo.
    QFrame* frame1 = marco(this, "Frame1");
    lblEmpresa = new QLabel(frame1);
    lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
    lblDireccion = new QLabel(frame1);
    lblDireccion->setObjectName(QStringLiteral("lblDireccion"));
    QFont titulo = lblEmpresa->font();
    titulo.setBold(true);
    titulo.setPointSize(12);
    lblEmpresa->setFont(titulo);
    ImageLogo = new QLabel(frame1);
    ImageLogo->setObjectName(QStringLiteral("ImageLogo"));
    ImageLogo->setFixedSize(120, 72);
    ImageLogo->setAlignment(Qt::AlignCenter);
    auto* encabezado = new QVBoxLayout;
    encabezado->addWidget(lblEmpresa);
    encabezado->addWidget(lblDireccion);
    encabezado->addStretch();
    auto* f1 = new QHBoxLayout(frame1);
    f1->addLayout(encabezado, 1);
    f1->addWidget(ImageLogo);

    // The group pictures and their hint.
    QFrame* frame2 = marco(this, "Frame2");
    auto* f2 = new QVBoxLayout(frame2);
    // Matched by position with grupos_escritorio(): the first group's picture goes to ImgMas, the
    // fifth to ImgNota. The table must hold exactly five groups, since a sixth would index past
    // this array and a missing fifth would leave ImgNota unset for the connection below.
    ImagenGrupo** imagenes[] = {&ImgMas, &ImgPro, &ImgRep, &ImgCon, &ImgNota};
    const auto& grupos = grupos_escritorio();
    for (size_t i = 0; i < grupos.size(); ++i) {
        // A copy, because the lambdas below capture it and run long after this loop.
        const GrupoEscritorio g = grupos[i];
        auto* imagen = new ImagenGrupo(frame2);
        imagen->setObjectName(g.imagen);
        imagen->setPixmap(a_medida(imagen_grupo(style(), g.grupo), 48).pixmap(48, 48));
        imagen->setToolTip(g.pista);
        *imagenes[i] = imagen;
        f2->addWidget(imagen, 0, Qt::AlignHCenter);
        // Each picture says what it opens.
        auto* titulo_grupo = new QLabel(g.titulo, frame2);
        titulo_grupo->setObjectName(g.imagen + QStringLiteral("Titulo"));
        titulo_grupo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        f2->addWidget(titulo_grupo, 0, Qt::AlignHCenter);
        // lblInfor is created further down; the lambda reads the member only when the mouse moves,
        // by which time it exists.
        connect(imagen, &ImagenGrupo::encima, this, [this, g] { lblInfor->setText(g.pista); });
        connect(imagen, &ImagenGrupo::clic, this, [this, g] { elegir_grupo(g.grupo); });
    }
    f2->addStretch();
    connect(ImgNota, &ImagenGrupo::doble_clic, this, &FrmPrincipal::nueva_nota);

    QFrame* frame3 = marco(this, "Frame3");
    lblInfor = new QLabel(frame3);
    lblInfor->setObjectName(QStringLiteral("lblInfor"));
    lblInfor->setWordWrap(true);
    ListaMenu = new QListWidget(frame3);
    ListaMenu->setObjectName(QStringLiteral("ListaMenu"));
    // Set explicitly because setViewMode changes the properties left at their defaults, and the
    // icon mode would otherwise let the user drag the shortcuts about.
    ListaMenu->setMovement(QListView::Static);
    ListaMenu->setResizeMode(QListView::Adjust);
    ListaMenu->setWordWrap(true);
    ListaMenu->setMinimumWidth(320);
    auto* f3 = new QVBoxLayout(frame3);
    f3->addWidget(lblInfor);
    f3->addWidget(ListaMenu, 1);
    connect(ListaMenu, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // abrir_elegido works from the current item and not from an argument, so the item clicked
        // is made current first.
        ListaMenu->setCurrentItem(item);
        abrir_elegido();
    });

    // The day's agenda.
    fpAgenda = new GridHoja(this);
    fpAgenda->setObjectName(QStringLiteral("fpAgenda"));
    fpAgenda->setMinimumWidth(300);
    fpAgenda->poner_ajustar_textos(false);  // its columns share the grid's width
    fpAgenda->horizontalHeader()->hide();
    fpAgenda->verticalHeader()->hide();
    fpAgenda->setShowGrid(false);
    // The viewport, not the grid, has the width the columns share; eventFilter divides it again on
    // each resize.
    fpAgenda->viewport()->installEventFilter(this);
    // The model counts rows from 0 and the sheet from 1, so the first line, row 0, is passed as 1.
    connect(fpAgenda, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { doble_clic_agenda(i.row() + 1); });

    // The system information.
    QFrame* frame4 = marco(this, "Frame4");
    lblInfo = new QLabel(frame4);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* f4 = new QHBoxLayout(frame4);
    f4->addWidget(lblInfo);
    f4->addStretch();
    // Its "Hora:" keeps time with the clock, not the moment of log-on.
    auto* reloj = new QTimer(this);
    reloj->setObjectName(QStringLiteral("reloj"));
    // In milliseconds: half a minute, so the time shown runs behind the clock by about that much
    // at most.
    reloj->setInterval(30 * 1000);
    connect(reloj, &QTimer::timeout, this, &FrmPrincipal::mostrar_info_sistema);
    reloj->start();

    auto* centro = new QHBoxLayout;
    centro->addWidget(frame2);
    centro->addWidget(frame3, 1);
    centro->addWidget(fpAgenda, 2);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(frame1);
    raiz->addLayout(centro, 1);
    raiz->addWidget(frame4);

    // The load: the look, the information and the heading, then the workers
    // whose vacation has ended are back at work.
    aplicar_estilo(this);
    mostrar_info_sistema();
    mostrar_encabezado();
    // A saved company record shows at once.
    connect(&aviso_empresa(), &AvisoEmpresa::cambiada, this, &FrmPrincipal::mostrar_encabezado);
    // A failure here is shown and the desktop still finishes loading.
    if (const auto regreso = actualizar_regreso_vacaciones(conexion(), QDate::currentDate(), 0); !regreso)
        mostrar_error(regreso.error());
    // Fills only the list; the agenda stays undrawn until activar or actualizar_lista runs.
    cargar_lista();
}

void FrmPrincipal::elegir_grupo(int grupo)
{
    grupo_menu_ = grupo;
    cargar_lista();
}

// Refills the list for grupo_menu_ without changing it; the notes group has its own source and
// layout and is handed to cargar_notas.
void FrmPrincipal::cargar_lista()
{
    if (grupo_menu_ == grupo_notas) {
        cargar_notas();
        return;
    }
    ListaMenu->clear();
    ListaMenu->setViewMode(QListView::IconMode);
    ListaMenu->setIconSize(QSize(32, 32));
    ListaMenu->setGridSize(QSize(120, 72));
    for (const AccesoEscritorio& a : accesos_del_grupo(grupo_menu_)) {
        auto* item = new QListWidgetItem(a_medida(imagen_acceso(style(), a.icono), 32), a.titulo, ListaMenu);
        // A text key here, but a number in cargar_notas; abrir_elegido tells them apart by
        // grupo_menu_ alone.
        item->setData(rol_dato, a.clave);
        // A shortcut whose window has not come yet waits disabled, as its
        // menu command does.
        if (ventana_registrada(a.ventana).isEmpty()) {
            // Qt sends no double-click signal for a disabled item, so abrir_elegido is not reached
            // from it.
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
            item->setToolTip(ventana_no_disponible());
        }
    }
}

// Leaves grupo_menu_ alone, so a caller must have it at grupo_notas already; otherwise
// abrir_elegido would take a note's id for a shortcut key.
void FrmPrincipal::cargar_notas()
{
    ListaMenu->clear();
    ListaMenu->setViewMode(QListView::ListMode);
    ListaMenu->setIconSize(QSize(16, 16));
    // An empty size turns the grid off; the 120 by 72 cells of the shortcuts would otherwise stay
    // in force for the notes.
    ListaMenu->setGridSize(QSize());
    const QString login = login_guardado();
    const auto notas = notas_del_login(conexion(), login);
    if (!notas) {
        // Only logged, with no message box, and the list stays empty: this runs on each activation
        // of the desktop.
        qCWarning(registro_datos).noquote() << "no se pudieron leer las notas de" << login << notas.error().mensaje();
        return;
    }
    const QIcon icono = imagen_acceso(style(), 5);
    for (const NotaEscritorio& n : *notas) {
        auto* item = new QListWidgetItem(icono, n.texto, ListaMenu);
        item->setData(rol_dato, n.id);
    }
}

void FrmPrincipal::agenda_usuario()
{
    const QDate hoy = QDate::currentDate();
    // An agenda that cannot be read is not drawn as a day without
    // appointments.
    const auto agenda = agenda_del_dia(conexion(), sesion().usuario_actual, hoy);
    if (!agenda) {
        mostrar_error(agenda.error());
        return;
    }
    poner_agenda(fpAgenda->hoja(), hoy, *agenda, palette().color(QPalette::Window));
    // Done after the sheet is filled, because only columns the sheet already has are given a
    // width.
    repartir_columnas_agenda();
}

// Brings the desktop up to date when it becomes active. Whatever group was showing, the list goes
// back to the notes; the group is set before cargar_notas so that a double-click reads the items
// as note ids.
void FrmPrincipal::activar()
{
    agenda_usuario();
    grupo_menu_ = grupo_notas;
    cargar_notas();
}

// Goes further than activar: the information line and the heading are also rebuilt from the
// current session and connection.
void FrmPrincipal::actualizar_lista()
{
    mostrar_info_sistema();
    mostrar_encabezado();
    activar();
}

// Opens what the current item stands for, and does nothing on an empty list, without a current
// item or with a key that acceso_escritorio does not find.
void FrmPrincipal::abrir_elegido()
{
    QListWidgetItem* item = ListaMenu->currentItem();
    if (ListaMenu->count() == 0 || !item)
        return;
    if (grupo_menu_ == grupo_notas) {
        abrir_ventana(ventana_notas, Apertura::Modal, QString(), item->data(rol_dato).toInt());
        // The notes are read again, as the window may have changed the one just opened.
        cargar_notas();
        return;
    }
    const AccesoEscritorio* a = acceso_escritorio(item->data(rol_dato).toString());
    if (!a)
        return;
    // Comes before abrir_ventana, so what the shortcut hands over is already in place when the
    // window opens.
    entregar(a->entrega);
    abrir_ventana(a->ventana, a->hija ? Apertura::Hija : Apertura::Modal);
}

// fila counts from 1, as the sheet does. A line that gives neither the agenda nor an id above 0
// opens nothing, but the agenda is still read again.
void FrmPrincipal::doble_clic_agenda(int fila)
{
    const EleccionAgenda e = eleccion_agenda(fpAgenda->hoja(), fila);
    if (e.agenda) {
        abrir_ventana(ventana_agenda, Apertura::Modal);
    } else if (e.id_agenda > 0) {
        // The appointment's id and start travel together as the window's argument.
        abrir_ventana(ventana_cerrar_agenda, Apertura::Modal, QString(), CierreAgenda{e.id_agenda, e.inicio});
    }
    agenda_usuario();
}

void FrmPrincipal::nueva_nota()
{
    // Id 0 stands for a note not stored yet; abrir_elegido passes the id of an existing one in the
    // same place.
    abrir_ventana(ventana_notas, Apertura::Modal, QString(), 0);
}

// Called from the constructor, by the timer and by actualizar_lista; the whole text is built anew
// each time, so the database shown follows the current connection as the time does.
void FrmPrincipal::mostrar_info_sistema()
{
    lblInfo->setFont(QFont(QStringLiteral("Lucida Sans"), lblInfo->font().pointSize(), QFont::Bold));
    lblInfo->setText(texto_info_sistema({numero_version(), QDateTime::currentDateTime(), carpeta_programa(),
                                         base_de_datos(conexion()), nombre_producto()}));
}

void FrmPrincipal::mostrar_encabezado()
{
    const EncabezadoEscritorio e = encabezado_escritorio(sesion().empresa);
    lblEmpresa->setText(e.empresa);
    lblDireccion->setText(e.direccion);
    // Emptied first, so an earlier logo cannot remain if mostrar_logo sets none.
    ImageLogo->clear();
    mostrar_logo(ImageLogo);
}

void FrmPrincipal::repartir_columnas_agenda()
{
    // The lines' text spans every column but the hidden last: they share
    // the grid's width.
    Hoja& h = fpAgenda->hoja();
    // With columnas_agenda at 6, a viewport 600 wide gives 600 / 5 = 120 for each column; one 200
    // wide would give 40, which is raised to 60, and the columns then exceed the viewport.
    const int ancho = std::max(60, fpAgenda->viewport()->width() / (columnas_agenda - 1));
    // Stops before the hidden last column, and earlier if the sheet has fewer columns, as it may
    // before the first agenda is drawn.
    for (int col = 1; col < columnas_agenda && col <= h.columnas(); ++col)
        h.poner_ancho_columna(col, ancho);
}

bool FrmPrincipal::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == fpAgenda->viewport() && e->type() == QEvent::Resize)
        repartir_columnas_agenda();
    // The resize is only observed, not consumed, so the grid still handles it.
    return QWidget::eventFilter(objeto, e);
}

bool FrmPrincipal::event(QEvent* e)
{
    // Being placed in an MDI subwindow arrives as a change of parent, and from then on
    // seguir_subventana watches the activation. WindowActivate also reaches child widgets when
    // their top-level window is activated, so it counts only while the desktop is a window itself.
    if (e->type() == QEvent::ParentChange)
        seguir_subventana();
    else if (e->type() == QEvent::WindowActivate && isWindow())
        activar();
    return QWidget::event(e);
}

// Keeps one connection at most, to the subwindow that now holds the desktop; the parent may also
// be none or another kind of widget, and then sub is null and nothing is connected.
void FrmPrincipal::seguir_subventana()
{
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (sub == subventana_)
        return;
    // Without this, a subwindow the desktop has left would go on calling activar.
    if (subventana_)
        disconnect(subventana_, nullptr, this, nullptr);
    subventana_ = sub;
    if (sub) {
        // The signal reports any change of state, so both sides are compared: maximizing a
        // subwindow that is already active has WindowActive before and after and reloads nothing.
        connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates antes, Qt::WindowStates ahora) {
            if (!(antes & Qt::WindowActive) && (ahora & Qt::WindowActive))
                activar();
        });
    }
}

void FrmPrincipal::closeEvent(QCloseEvent* e)
{
    e->accept();
    // The desktop goes only with the frame: closing it closes the frame
    // (once this window has gone), which ends the program.
    QWidget* frame = window();
    // window() returns this widget itself when it stands alone, and then there is no frame to
    // close.
    if (frame && frame != this) {
        QPointer<QWidget> marco_principal(frame);
        // Delayed until control is back in the event loop, so the frame is not closed from inside
        // this close event. The frame may have gone by then, which the QPointer shows, or be
        // hidden because it was itself closing, and then it is not closed a second time.
        QTimer::singleShot(0, frame, [marco_principal] {
            if (marco_principal && marco_principal->isVisible())
                marco_principal->close();
        });
    }
}
