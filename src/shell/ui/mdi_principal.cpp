/*
 * Builds the main frame's menus and toolbar from tables, and opens windows either as children of
 * the MDI area or as modals. A menu command goes through comando() and ejecutar(), other openings
 * through abrir_ventana(); both end in abrir_con_derecho(), which checks the rights before it
 * makes or brings back a window. Menu and toolbar actions share the map acciones_, and the toolbar
 * passes its orders to the current child window. abrir() gives the one frame in use and runs
 * cargar(), which opens the desktop child and enables the menus the session's user type has.
 */
#include "shell/ui/mdi_principal.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QUrl>
#include <algorithm>
#include <exception>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/permisos.h"
#include "common/registro.h"
#include "common/sesion.h"
#include "common/ui/area_libre.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/escritorio.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/permisos_ventanas.h"
#include "common/ui/sesion_ventanas.h"
#include "hoja/ui/ventana_reporte.h"
#include "shell/mas_usados.h"
#include "shell/ui/entrega_ventana.h"
#include "shell/ui/frm_mas_usados.h"
#include "shell/ui/frm_principal.h"

namespace {

// Holds the frame in use. The QPointer turns null by itself if the frame is destroyed, so
// instancia() and abrir() cannot hand out a dead one.
QPointer<MDIPrincipal>& unica()
{
    static QPointer<MDIPrincipal> p;
    return p;
}

// Drawn pictures for the buttons that have no standard one.
QIcon dibujo(const std::function<void(QPainter&)>& pintar)
{
    QPixmap p(32, 32);
    // A new QPixmap has undefined contents, so it is cleared before anything is drawn on it.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    pintar(g);
    return QIcon(p);
}

QIcon icono_impresora()
{
    return dibujo([](QPainter& g) {
        g.setPen(QPen(QColor(60, 60, 60), 1.5));
        g.setBrush(Qt::white);
        g.drawRect(QRectF(9, 3, 14, 10));
        g.setBrush(QColor(120, 120, 120));
        g.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
        g.setBrush(Qt::white);
        g.drawRect(QRectF(9, 19, 14, 10));
        g.drawLine(QPointF(12, 23), QPointF(20, 23));
        g.drawLine(QPointF(12, 26), QPointF(20, 26));
    });
}

QIcon icono_hoja_calculo()
{
    return dibujo([](QPainter& g) {
        g.setPen(QPen(QColor(30, 110, 60), 1.5));
        g.setBrush(Qt::white);
        g.drawRect(QRectF(4, 4, 24, 24));
        // The sheet is 24 wide starting at 4, so steps of 6 put the lines at 10, 16 and 22 and
        // give four rows and four columns.
        for (int i = 1; i < 4; ++i) {
            g.drawLine(QPointF(4, 4 + 6 * i), QPointF(28, 4 + 6 * i));
            g.drawLine(QPointF(4 + 6 * i, 4), QPointF(4 + 6 * i, 28));
        }
        // Painted last, so that the green heading covers the column lines inside the first row,
        // which ends at 10.
        g.fillRect(QRectF(4.5, 4.5, 23, 5.5), QColor(30, 110, 60));
    });
}

QIcon icono_salir()
{
    return dibujo([](QPainter& g) {
        g.setPen(QPen(QColor(90, 90, 90), 2));
        g.setBrush(QColor(235, 235, 235));
        g.drawRect(QRectF(5, 3, 14, 26));
        g.setPen(QPen(QColor(200, 40, 40), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The shaft and the two strokes of the head meet at (29, 16), outside the door frame,
        // which ends at x = 19.
        g.drawLine(QPointF(13, 16), QPointF(29, 16));
        g.drawLine(QPointF(23, 10), QPointF(29, 16));
        g.drawLine(QPointF(23, 22), QPointF(29, 16));
    });
}

// The frame's pictures, by position (1-based): the toolbar's and those that
// other windows' toolbars take (configurar_barra).
QList<QIcon> imagenes_propias(QStyle* s)
{
    // The desktop theme's icon comes first; the style's standard one stands in when the theme has
    // none of that name.
    auto icono = [s](const char* tema, QStyle::StandardPixmap reserva) {
        return QIcon::fromTheme(QString::fromLatin1(tema), s->standardIcon(reserva));
    };
    // The order is part of the contract: construir_barra() takes a picture by its number less one,
    // so inserting an entry in the middle shifts the pictures of the buttons after it. New ones go
    // at the end.
    return {
        icono("document-new", QStyle::SP_FileIcon),                                      // 1 nuevo
        icono("document-save", QStyle::SP_DialogSaveButton),                             // 2 guardar
        icono("view-list-details", QStyle::SP_FileDialogDetailedView),                   // 3 lista, más usados
        icono("edit-delete", QStyle::SP_TrashIcon),                                      // 4 eliminar
        icono("edit-find", QStyle::SP_FileDialogContentsView),                           // 5 buscar
        icono("application-exit", QStyle::SP_DialogCloseButton),                         // 6 salir
        icono("edit-undo", QStyle::SP_DialogCancelButton),                               // 7 deshacer
        icono("document-open", QStyle::SP_DialogOpenButton),                             // 8 abrir
        icono("internet-web-browser", QStyle::SP_DirLinkIcon),                           // 9 enlaces
        icono("go-previous", QStyle::SP_ArrowBack),                                      // 10
        icono("go-next", QStyle::SP_ArrowForward),                                       // 11
        icono("go-up", QStyle::SP_ArrowUp),                                              // 12
        icono("go-down", QStyle::SP_ArrowDown),                                          // 13
        icono("view-refresh", QStyle::SP_BrowserReload),                                 // 14
        icono("document-preview", QStyle::SP_FileDialogContentsView),                    // 15 ver
        QIcon::fromTheme(QStringLiteral("document-print"), icono_impresora()),           // 16 imprimir
        QIcon::fromTheme(QStringLiteral("x-office-spreadsheet"), icono_hoja_calculo()),  // 17 exportar
        icono("go-home", QStyle::SP_DirHomeIcon),                                        // 18 inicio
        QIcon::fromTheme(QStringLiteral("system-log-out"), icono_salir()),               // 19 salir del sistema
    };
}

// The frame's pictures become the program's when it loads: the toolbar's and
// the list icons.
void llenar_imagenes(QStyle* s)
{
    // Filled only while empty, so pictures already in place are kept when another frame loads.
    if (imagenes_menu().isEmpty())
        imagenes_menu() = imagenes_propias(s);
    if (imagenes_lista().isEmpty()) {
        imagenes_lista() = {s->standardIcon(QStyle::SP_DirIcon),      s->standardIcon(QStyle::SP_FileIcon),
                            s->standardIcon(QStyle::SP_DirOpenIcon),  s->standardIcon(QStyle::SP_FileLinkIcon),
                            s->standardIcon(QStyle::SP_ComputerIcon), s->standardIcon(QStyle::SP_DialogApplyButton)};
    }
}

// The toolbar's buttons that act on the active child window, and what each
// asks of it.
struct BotonVentana {
    // The same key as the toolbar button's in acciones_; habilitar_barra() finds the button by it,
    // and a key without a button is passed over.
    const char* clave;
    OrdenVentana accion;
};
constexpr BotonVentana botones_ventana[] = {
    {"Ver", OrdenVentana::Ver},         {"Imprimir", OrdenVentana::Imprimir}, {"Exportar", OrdenVentana::Exportar},
    {"Guardar", OrdenVentana::Guardar}, {"Eliminar", OrdenVentana::Eliminar},
};

// Turns the type letter of a menu command into the way its window opens. A letter not listed gives
// a counted child window; 'S', '-' and 'O' are dealt with before a command gets here.
Apertura apertura(char tipo)
{
    switch (tipo) {
        case 'D':
            return Apertura::Dialogo;
        case 'M':
            return Apertura::Modal;
        case '0':
            return Apertura::HijaSinContar;
        default:
            return Apertura::Hija;
    }
}

// A window whose making fails is shown in the common form and logged.
QWidget* crear_sin_fallas(const QString& nombre, QWidget* padre, const ArgumentoVentana& argumento,
                          const QString& codigo_menu)
{
    // Kept outside the try so that both handlers only fill in the text, and the log and the
    // message follow in one place. The null returned tells abrir_con_derecho() to give up the
    // opening.
    QString falla;
    try {
        return crear_ventana(nombre, padre, argumento, codigo_menu);
    } catch (const std::exception& e) {
        falla = QString::fromLocal8Bit(e.what());
    } catch (...) {
        falla = QStringLiteral("falla desconocida");
    }
    qCWarning(registro_ventanas).noquote() << "al abrir" << nombre << falla;
    mostrar_error(texto_error_sql(falla));
    return nullptr;
}

// A child window brought back: what it lists may have changed since it
// read it.
void leer_al_volver(QWidget* w)
{
    // A window that does not implement LeeAlVolver gives a null cast and is left as it is.
    if (auto* lee = dynamic_cast<LeeAlVolver*>(w))
        lee->leer_de_nuevo();
}

}  // namespace

MDIPrincipal::MDIPrincipal(QWidget* padre) : QMainWindow(padre), area_(new QMdiArea(this))
{
    setObjectName(QStringLiteral("MDIPrincipal"));
    setWindowTitle(QStringLiteral("Principal"));
    // Closing the frame also deletes it, so a pointer kept from abrir() or instancia() must not be
    // used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    area_->setObjectName(QStringLiteral("area"));
    area_->setBackground(palette().color(QPalette::Light));
    setCentralWidget(area_);
    // Called for its effect: QMainWindow creates the status bar the first time it is asked for.
    statusBar();
    // Menus and toolbar fill acciones_, which habilitar_barra() reads, so both are built before
    // its first call.
    construir_menus();
    construir_barra();
    // The toolbar follows the window in front.
    connect(area_, &QMdiArea::subWindowActivated, this, &MDIPrincipal::habilitar_barra);
    // The signal reports only later activations; this call sets the buttons for the start, when
    // there is no child window yet.
    habilitar_barra();
    resize(1024, 700);
    // Only the first frame becomes the one in use and the opener of windows. A second one made
    // meanwhile does not displace it.
    if (!unica()) {
        unica() = this;
        instalar_abridor_ventanas(this);
        // The windows shown over the frame stand inside its free area.
        instalar_colocacion_ventanas();
    }
}

MDIPrincipal::~MDIPrincipal()
{
    // Each registration is withdrawn only if it is this frame's, so destroying another frame does
    // not unhook the one in use. closeEvent() may have cleared the first already.
    if (unica() == this)
        unica() = nullptr;
    if (abridor_ventanas() == this)
        instalar_abridor_ventanas(nullptr);
}

MDIPrincipal* MDIPrincipal::instancia()
{
    return unica();
}

MDIPrincipal* MDIPrincipal::abrir()
{
    if (MDIPrincipal* p = unica())
        return p;
    auto* p = new MDIPrincipal;
    if (QScreen* s = p->screen())
        p->setGeometry(s->availableGeometry());
    p->showMaximized();
    // Runs after the frame is shown because it sizes the desktop child from the area's viewport.
    p->cargar();
    return p;
}

// Passes the factory to the free function of the same name. The leading :: is needed, as without
// it the method would call itself.
void MDIPrincipal::registrar_ventana(const QString& ventana, Fabrica fabrica)
{
    ::registrar_ventana(ventana, std::move(fabrica));
}

void MDIPrincipal::construir_menus()
{
    // First pass: the top menus, hidden ones included, go into menus_ so that the commands of the
    // second pass find their parent. A hidden menu gets its commands too but is not added to the
    // menu bar.
    for (const MenuPrincipal& m : menus_principales()) {
        auto* menu = new QMenu(m.titulo, this);
        menu->setObjectName(m.control);
        menu->menuAction()->setObjectName(m.control);
        menu->setToolTipsVisible(true);
        menus_.insert(m.control, menu);
        if (m.visible)
            menuBar()->addMenu(menu);
    }
    for (const ComandoMenu& c : comandos_menu()) {
        // The parent must already be in menus_, so in the table a submenu has to come before its
        // own items; a command whose menu is not found is skipped.
        QMenu* padre = menus_.value(c.menu);
        if (!padre)
            continue;
        if (c.tipo == '-') {
            padre->addSeparator()->setObjectName(c.control);
            continue;
        }
        if (c.tipo == 'S') {
            auto* sub = padre->addMenu(c.titulo);
            sub->setObjectName(c.control);
            sub->setToolTipsVisible(true);
            sub->menuAction()->setObjectName(c.control);
            menus_.insert(c.control, sub);
            continue;
        }
        QAction* a = padre->addAction(c.titulo);
        a->setObjectName(c.control);
        // An 'O' command needs a registered function, the others a registered window. One that has
        // neither stays in the menu, disabled, with a tooltip giving the reason. Windows must
        // therefore be registered before the frame is built.
        const bool disponible =
            c.tipo == 'O' ? static_cast<bool>(accion_menu(c.control)) : !ventana_registrada(c.ventana).isEmpty();
        a->setEnabled(disponible);
        if (!disponible)
            a->setToolTip(ventana_no_disponible());
        // The click keeps only the control's name, and comando() looks the command up again in the
        // table.
        const QString control = c.control;
        connect(a, &QAction::triggered, this, [this, control] { comando(control); });
        acciones_.insert(c.control, a);
    }
    // The list of windows is rebuilt each time this menu is about to open, so it needs no update
    // when a child opens or closes. The menu table must contain "mn_31".
    connect(menus_.value(QStringLiteral("mn_31")), &QMenu::aboutToShow, this, &MDIPrincipal::llenar_ventanas);
}

void MDIPrincipal::construir_barra()
{
    barra_ = addToolBar(QStringLiteral("Toolbar1"));
    barra_->setObjectName(QStringLiteral("Toolbar1"));
    barra_->setMovable(false);
    barra_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    barra_->setIconSize(QSize(24, 24));
    const QList<QIcon> imagenes = imagenes_propias(style());
    for (const BotonBarra& b : botones_barra()) {
        // An empty key in the table stands for a separator.
        if (b.clave.isEmpty()) {
            barra_->addSeparator();
            continue;
        }
        // Table numbers start at 1 and the list at 0: picture 3 is entry 2. A number out of range
        // gives an empty icon, because value() returns a default one.
        QAction* a = barra_->addAction(imagenes.value(b.imagen - 1), b.titulo);
        a->setObjectName(b.clave);
        a->setToolTip(b.ayuda.isEmpty() ? b.titulo : b.ayuda);
        const QString clave = b.clave;
        connect(a, &QAction::triggered, this, [this, clave] { boton(clave); });
        // Menu controls and button keys live in the same map, so a button key equal to a control's
        // name would replace that entry.
        acciones_.insert(b.clave, a);
        // "Más Usados" shows its list where the mouse last was.
        if (QWidget* w = barra_->widgetForAction(a)) {
            // Without tracking, Qt sends move events only while a mouse button is held down, and
            // pos_barra_ would miss plain hovering.
            w->setMouseTracking(true);
            w->installEventFilter(this);
        }
    }
    barra_->setMouseTracking(true);
    barra_->installEventFilter(this);
}

bool MDIPrincipal::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseMove) {
        auto* w = qobject_cast<QWidget*>(objeto);
        // Positions arrive relative to the widget under the mouse and are stored relative to the
        // toolbar: (5, 8) on a button placed at (100, 2) becomes (105, 10). mapTo() needs the
        // toolbar to be the widget itself or its ancestor, hence the test.
        if (w && (w == barra_ || barra_->isAncestorOf(w)))
            pos_barra_ = w->mapTo(barra_, static_cast<QMouseEvent*>(evento)->position().toPoint());
    }
    // The event is only observed, never consumed here, so the buttons go on reacting as usual.
    return QMainWindow::eventFilter(objeto, evento);
}

QWidget* MDIPrincipal::ventana_activa() const
{
    // The current one also while a dialog over the frame holds the focus.
    QMdiSubWindow* s = area_->currentSubWindow();
    return s ? s->widget() : nullptr;
}

bool MDIPrincipal::ventana_principal_activa() const
{
    // The desktop is recognised by its object name, so that window has to keep the name
    // "FrmPrincipal".
    QWidget* w = ventana_activa();
    return w && w->objectName() == QLatin1String("FrmPrincipal");
}

void MDIPrincipal::cargar()
{
    if (cargado_)
        return;
    // Set before the work starts, so a second call, even one made while loading, does not open the
    // desktop or record the entry again.
    cargado_ = true;
    llenar_imagenes(style());
    sesion().pie_con_usuario = conexion().dialecto().valor_verdadero;
    // The desktop, the first child window, filling the area.
    abrir_ventana(QStringLiteral("FrmPrincipal"), Apertura::HijaSinContar, QString(), ArgumentoVentana());
    if (QMdiSubWindow* s = subventana_escritorio())
        s->setGeometry(QRect(QPoint(0, 0), area_->viewport()->size()));
    registrar_entrada(conexion(), contexto_sesion());
    habilitar_menus();
}

void MDIPrincipal::habilitar_menus()
{
    // Rights that cannot be read enable nothing, said once: the menus stay
    // disabled until the company is entered again.
    for (const GrupoMenu& g : grupos_menu()) {
        // The menu groups are disabled first and the granted ones enabled afterwards, so a refresh
        // leaves no right over from the previous user type or company.
        if (QMenu* m = menus_.value(g.control))
            m->menuAction()->setEnabled(false);
    }
    const auto habilitados = menus_habilitados(conexion(), sesion().usuario_tipo_codigo);
    if (!habilitados) {
        mostrar_error(habilitados.error());
        return;
    }
    for (const QString& control : *habilitados) {
        if (QMenu* m = menus_.value(control))
            m->menuAction()->setEnabled(true);
    }
}

// For a change in the session while the frame is open: works out the menus again for the current
// user type and has the desktop, if it is open, renew its list.
void MDIPrincipal::refrescar()
{
    habilitar_menus();
    if (QMdiSubWindow* s = subventana_escritorio())
        if (auto* escritorio = qobject_cast<FrmPrincipal*>(s->widget()))
            escritorio->actualizar_lista();
}

QMdiSubWindow* MDIPrincipal::subventana_escritorio() const
{
    // Looks through the open children and gives null when the desktop is not among them, which the
    // callers check.
    const auto hijas = area_->subWindowList();
    for (QMdiSubWindow* s : hijas)
        if (s->widget() && s->widget()->objectName() == QLatin1String("FrmPrincipal"))
            return s;
    return nullptr;
}

void MDIPrincipal::inicio()
{
    if (ventana_principal_activa())
        return;
    QMdiSubWindow* s = subventana_escritorio();
    if (!s)
        return;
    // show() alone would leave a minimized window minimized.
    if (s->isMinimized())
        s->showNormal();
    else
        s->show();
    area_->setActiveSubWindow(s);
    s->widget()->setFocus();
}

void MDIPrincipal::Imprimir()
{
    imprimir_ventana(ventana_activa());
}

void MDIPrincipal::habilitar_barra()
{
    // Touches only the five buttons of botones_ventana; "Inicio", "Salir" and the rest keep their
    // state. If the window offers just Ver and Imprimir, then Exportar, Guardar and Eliminar are
    // disabled.
    const OrdenesVentana ofrece = acciones_ventana(ventana_activa());
    for (const BotonVentana& b : botones_ventana) {
        if (QAction* a = acciones_.value(QLatin1String(b.clave)))
            a->setEnabled(ofrece.testFlag(b.accion));
    }
}

void MDIPrincipal::boton(const QString& clave)
{
    // What the window in front offers may have changed since it came
    // forward (a window closed under the toolbar).
    habilitar_barra();
    // A button that the refresh above has just disabled does nothing, even though it was enabled
    // when pressed.
    QAction* a = acciones_.value(clave);
    if (!a || !a->isEnabled())
        return;
    if (clave == QLatin1String("Ver"))
        ver_reporte(ventana_activa());
    else if (clave == QLatin1String("Imprimir"))
        Imprimir();
    else if (clave == QLatin1String("Exportar"))
        exportar();
    else if (clave == QLatin1String("Guardar"))
        guardar_ventana(ventana_activa());
    else if (clave == QLatin1String("Eliminar"))
        eliminar_en_ventana(ventana_activa());
    else if (clave == QLatin1String("Inicio"))
        inicio();
    else if (clave == QLatin1String("usados"))
        mostrar_mas_usados();
    else if (clave == QLatin1String("Enlaces"))
        abrir_enlaces();
    else if (clave == QLatin1String("Salir"))
        salir();
}

void MDIPrincipal::mostrar_mas_usados()
{
    FrmMasUsados lista(login_guardado(), this);
    // screen() can be null; an empty rectangle is then passed on.
    const QRect pantalla = screen() ? screen()->availableGeometry() : QRect();
    lista.move(posicion_mas_usados(barra_->mapToGlobal(pos_barra_), barra_->height(), lista.size(), pantalla));
    lista.exec();
    // Nothing chosen, nothing opened. The entry's own name goes along as the name under which the
    // use is recorded.
    if (const auto& elegida = lista.elegida())
        abrir_ventana(elegida->formulario, elegida->modal == 1 ? Apertura::Modal : Apertura::Hija, elegida->nombre,
                      ArgumentoVentana());
}

void MDIPrincipal::abrir_enlaces()
{
    const QString direccion = direccion_enlaces().trimmed();
    const QUrl url(direccion, QUrl::StrictMode);
    // A text without a scheme still parses as a valid relative URL, so the scheme is checked
    // apart; without one the desktop could not tell which program to use.
    if (direccion.isEmpty() || !url.isValid() || url.scheme().isEmpty()) {
        mostrar_error(QStringLiteral("No se pudo abrir la página de enlaces: su dirección «") + direccion +
                      QStringLiteral("» no es una dirección de internet válida."));
        return;
    }
    if (!abrir_con_escritorio(url)) {
        qCWarning(registro_ventanas).noquote() << "no se pudo abrir la página de enlaces" << direccion;
        mostrar_error(QStringLiteral("No se pudo abrir la página de enlaces ") + direccion +
                      QStringLiteral(": este equipo no tiene un programa asignado para abrir páginas de "
                                     "internet. Escriba esa dirección en su navegador."));
    }
}

void MDIPrincipal::exportar()
{
    exportar_en_ventana(ventana_activa());
}

void MDIPrincipal::comando(const QString& control)
{
    // Submenus and separators are passed over because they run nothing; a control that is not in
    // the table is ignored.
    for (const ComandoMenu& c : comandos_menu()) {
        if (c.control == control && c.tipo != 'S' && c.tipo != '-') {
            ejecutar(c);
            return;
        }
    }
}

void MDIPrincipal::ejecutar(const ComandoMenu& c)
{
    // These commands run a registered function and open no window, so they end here.
    if (c.tipo == 'O') {
        if (const auto accion = accion_menu(c.control))
            accion();
        return;
    }
    // A command of a hidden menu that a window popped up over one of its
    // rows takes what that window hands it.
    ArgumentoVentana argumento;
    // The command counts as popped up when its own menu is one of the hidden top menus. In other
    // cases the argument stays empty.
    const auto& menus = menus_principales();
    const bool emergente = std::any_of(menus.begin(), menus.end(),
                                       [&c](const MenuPrincipal& m) { return m.control == c.menu && !m.visible; });
    if (emergente)
        if (const auto* entrega = dynamic_cast<const EntregaMenuEmergente*>(ventana_en_frente()))
            argumento = entrega->argumento_menu(c.ventana);
    // A command without a code of its own (a hidden menu's) opens its window
    // under the menu of the window it was popped up over, as a window opened
    // from a button does.
    const QString menu = c.permiso.isEmpty() ? menu_de_ventana(ventana_en_frente()) : c.permiso;
    // The command's own code and the menu go separately: the first is the right to check, the
    // second the menu the window works under. They differ only when the command has no code.
    abrir_con_derecho(c.ventana, c.permiso, menu, apertura(c.tipo), c.titulo, c.entrega, argumento);
}

QWidget* MDIPrincipal::ventana_en_frente() const
{
    // A window opens another from a button of its own: the modal one on top,
    // else the current child window.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return ventana_activa();
}

bool MDIPrincipal::abrir_ventana(const QString& nombre, Apertura como, const QString& nombre_uso,
                                 const ArgumentoVentana& argumento)
{
    // A window that a menu command opens works under that command's menu;
    // one that none opens, under the menu of the window it is opened from.
    const ComandoMenu* c = comando_de_ventana(nombre);
    // Left empty when no command opens the window or its command has no code; abrir_con_derecho()
    // then skips the menu check but still applies the administrators' one.
    const QString permiso = c ? c->permiso : QString();
    const QString menu = permiso.isEmpty() ? menu_de_ventana(ventana_en_frente()) : permiso;
    return abrir_con_derecho(nombre, permiso, menu, como, nombre_uso, Entrega::Nada, argumento);
}

bool MDIPrincipal::abrir_con_derecho(const QString& ventana, const QString& permiso, const QString& menu, Apertura como,
                                     const QString& nombre_uso, Entrega entrega, const ArgumentoVentana& argumento)
{
    // The name as registered, which may differ in case from the caller's. The search for an open
    // window and the making of a new one both use it.
    const QString registrada = ventana_registrada(ventana);
    if (registrada.isEmpty()) {
        qCWarning(registro_ventanas).noquote() << "ventana no disponible" << ventana;
        return false;
    }
    // The right before anything else: a refused window counts nothing and
    // hands nothing over; rights that cannot be read refuse it with that
    // failure.
    const auto permitido = [&]() -> Resultado<bool> {
        // This inner menu is the result of the check and hides the parameter of the same name.
        // Returning it passes on either the failure or the plain "no", which are told apart below:
        // a failure shows its own reason, a "no" the message about permissions.
        if (!permiso.isEmpty())
            if (auto menu = permiso_menu(permiso); !menu || !*menu)
                return menu;
        // Being an administrator is asked on top of the menu's right, not instead of it.
        if (!solo_administradores(registrada))
            return true;
        return usuario_administrador();
    }();
    if (!permitido) {
        mostrar_error(permitido.error());
        return false;
    }
    if (!*permitido) {
        mostrar_error(QStringLiteral("Usted no tiene suficientes permisos para realizar esta operación!!"));
        return false;
    }
    // Done once the right is granted and before the window is made or brought back, so that what
    // is handed over is already in place by then.
    entregar(entrega);

    if (como == Apertura::Hija || como == Apertura::HijaSinContar) {
        const bool contar = como == Apertura::Hija;
        // One instance of each child window: an open one comes to the front.
        const auto hijas = area_->subWindowList();
        for (QMdiSubWindow* s : hijas) {
            QWidget* w = s->widget();
            // One instance per window depends on this comparison: a factory whose widget carries
            // an object name other than the registered one would get a second copy at each
            // opening.
            if (w && w->objectName().compare(registrada, Qt::CaseInsensitive) == 0) {
                mostrar_formulario(w, contar);
                leer_al_volver(w);
                // The argument is given after the window has read its data again, so the new
                // reading does not undo it. An empty argument leaves the window on what it was
                // showing.
                if (auto* toma = dynamic_cast<TomaArgumento*>(w); toma && argumento.has_value())
                    toma->tomar_argumento(argumento);
                return true;
            }
        }
        QWidget* w = crear_sin_fallas(registrada, nullptr, argumento, menu);
        if (!w)
            return false;
        // A widget that is not a window still hangs from some parent; it is detached before the
        // area takes it over.
        if (!w->isWindow())
            w->setParent(nullptr);
        // Closing deletes the child, so the search above finds only windows still open and the
        // next opening makes a new one.
        w->setAttribute(Qt::WA_DeleteOnClose);
        area_->addSubWindow(w);
        mostrar_formulario(w, contar);
        return true;
    }

    QWidget* w = crear_sin_fallas(registrada, this, argumento, menu);
    if (!w)
        return false;
    // A dialog counts under the name its opener gives (the menus' spelling)
    // and the name shown it gives, else its caption.
    if (como == Apertura::Dialogo)
        registrar_uso_formulario(conexion(), ventana, nombre_uso.isEmpty() ? w->windowTitle() : nombre_uso, 1,
                                 sistema_programa());
    // Returns when the window has closed, so for a modal the true below means that it was opened
    // and is already gone.
    mostrar_modal(w);
    return true;
}

void MDIPrincipal::mostrar_modal(QWidget* w)
{
    if (auto* d = qobject_cast<QDialog*>(w)) {
        // The dialog may be destroyed while it runs, for instance if it deletes itself on close.
        // The QPointer is then null and the delete does nothing, instead of freeing it twice.
        QPointer<QDialog> dialogo(d);
        d->exec();
        delete dialogo.data();
        return;
    }
    // A window that is no dialog is waited for all the same.
    QPointer<QWidget> ventana(w);
    // Modality applies only to top-level windows; without this flag the widget would be shown
    // embedded in its parent.
    if (!w->isWindow())
        w->setWindowFlags(w->windowFlags() | Qt::Window);
    // The wait ends when the window is destroyed, not when it is closed, so closing has to delete
    // it or the loop would never finish.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowModality(Qt::ApplicationModal);
    QEventLoop espera;
    connect(w, &QObject::destroyed, &espera, &QEventLoop::quit);
    w->show();
    // If showing it already destroyed the window, the quit signal came before the loop started and
    // would be lost; entering the loop then would wait forever.
    if (ventana)
        espera.exec();
}

void MDIPrincipal::llenar_ventanas()
{
    QMenu* m = menus_.value(QStringLiteral("mn_31"));
    // clear() also deletes the actions of the previous filling, since the menu owns them, and
    // their connections go with them.
    m->clear();
    QMdiSubWindow* activa = area_->currentSubWindow();
    for (QMdiSubWindow* s : area_->subWindowList()) {
        QAction* a = m->addAction(s->windowTitle());
        a->setCheckable(true);
        a->setChecked(s == activa);
        // The window may be gone by the time its entry is triggered; the QPointer lets the handler
        // notice and do nothing.
        QPointer<QMdiSubWindow> ventana(s);
        connect(a, &QAction::triggered, this, [this, ventana] {
            if (!ventana)
                return;
            area_->setActiveSubWindow(ventana);
            leer_al_volver(ventana->widget());
        });
    }
}

void MDIPrincipal::salir()
{
    // Closes one thing at a time: with another child in front, that child; with the desktop in
    // front or no child at all, the whole frame.
    if (area_->currentSubWindow() && !ventana_principal_activa()) {
        area_->currentSubWindow()->close();
        return;
    }
    close();
}

void MDIPrincipal::closeEvent(QCloseEvent* e)
{
    // Each child gets its own close event and can refuse, for example to keep unsaved work. If any
    // is left, the frame stays open with its connection.
    area_->closeAllSubWindows();
    if (!area_->subWindowList().isEmpty()) {
        e->ignore();
        return;
    }
    // The connection closes after the children have gone, as they may still use it while closing.
    conexion().cerrar();
    // Deletion on close happens later, so the frame is withdrawn now; otherwise abrir() could
    // return one that is about to disappear.
    if (unica() == this)
        unica() = nullptr;
    e->accept();
}
