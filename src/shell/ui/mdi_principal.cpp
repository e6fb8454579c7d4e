#include "shell/ui/mdi_principal.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/permisos.h"
#include "common/sesion.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/permisos_ventanas.h"
#include "hoja/ui/ventana_reporte.h"
#include "shell/ui/frm_odbc_logon.h"

namespace {

QPointer<MDIPrincipal>& unica()
{
    static QPointer<MDIPrincipal> p;
    return p;
}

QMap<QString, MDIPrincipal::Fabrica>& fabricas()
{
    static QMap<QString, MDIPrincipal::Fabrica> f = {
        {QStringLiteral("frmODBCLogon"),
         [](MDIPrincipal* principal) -> QWidget* { return new FrmODBCLogon(true, principal); }},
    };
    return f;
}

// Drawn pictures for the buttons that have no standard one.
QIcon dibujo(const std::function<void(QPainter&)>& pintar)
{
    QPixmap p(32, 32);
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
        for (int i = 1; i < 4; ++i) {
            g.drawLine(QPointF(4, 4 + 6 * i), QPointF(28, 4 + 6 * i));
            g.drawLine(QPointF(4 + 6 * i, 4), QPointF(4 + 6 * i, 28));
        }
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
        g.drawLine(QPointF(13, 16), QPointF(29, 16));
        g.drawLine(QPointF(23, 10), QPointF(29, 16));
        g.drawLine(QPointF(23, 22), QPointF(29, 16));
    });
}

// The frame's pictures, by position (1-based): the toolbar's and those that
// other windows' toolbars take (configurar_barra).
QList<QIcon> imagenes_propias(QStyle* s)
{
    auto icono = [s](const char* tema, QStyle::StandardPixmap reserva) {
        return QIcon::fromTheme(QString::fromLatin1(tema), s->standardIcon(reserva));
    };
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
    if (imagenes_menu().isEmpty())
        imagenes_menu() = imagenes_propias(s);
    if (imagenes_lista().isEmpty()) {
        imagenes_lista() = {s->standardIcon(QStyle::SP_DirIcon), s->standardIcon(QStyle::SP_FileIcon),
                            s->standardIcon(QStyle::SP_DirOpenIcon), s->standardIcon(QStyle::SP_FileLinkIcon),
                            s->standardIcon(QStyle::SP_ComputerIcon), s->standardIcon(QStyle::SP_DialogApplyButton)};
    }
}

// Buttons whose windows come with later subsystems: the desktop window
// ("Inicio"), the most-used windows ("usados"); "Enlaces" has no address.
bool boton_disponible(const QString& clave)
{
    return clave != QLatin1String("Inicio") && clave != QLatin1String("usados") && clave != QLatin1String("Enlaces");
}

}  // namespace

MDIPrincipal::MDIPrincipal(QWidget* padre) : QMainWindow(padre), area_(new QMdiArea(this))
{
    setObjectName(QStringLiteral("MDIPrincipal"));
    setWindowTitle(QStringLiteral("Principal"));
    setAttribute(Qt::WA_DeleteOnClose);
    area_->setObjectName(QStringLiteral("area"));
    area_->setBackground(palette().color(QPalette::Light));
    setCentralWidget(area_);
    statusBar();
    construir_menus();
    construir_barra();
    resize(1024, 700);
    if (!unica())
        unica() = this;
}

MDIPrincipal::~MDIPrincipal()
{
    if (unica() == this)
        unica() = nullptr;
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
    p->cargar();
    return p;
}

void MDIPrincipal::registrar_ventana(const QString& ventana, Fabrica fabrica)
{
    fabricas().insert(ventana, std::move(fabrica));
}

void MDIPrincipal::construir_menus()
{
    for (const MenuPrincipal& m : menus_principales()) {
        auto* menu = new QMenu(m.titulo, this);
        menu->setObjectName(m.control);
        menu->menuAction()->setObjectName(m.control);
        menus_.insert(m.control, menu);
        if (m.visible)
            menuBar()->addMenu(menu);
    }
    for (const ComandoMenu& c : comandos_menu()) {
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
            sub->menuAction()->setObjectName(c.control);
            menus_.insert(c.control, sub);
            continue;
        }
        QAction* a = padre->addAction(c.titulo);
        a->setObjectName(c.control);
        a->setEnabled(fabricas().contains(c.ventana));
        const QString control = c.control;
        connect(a, &QAction::triggered, this, [this, control] { comando(control); });
        acciones_.insert(c.control, a);
    }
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
        if (b.clave.isEmpty()) {
            barra_->addSeparator();
            continue;
        }
        QAction* a = barra_->addAction(imagenes.value(b.imagen - 1), b.titulo);
        a->setObjectName(b.clave);
        a->setToolTip(b.ayuda.isEmpty() ? b.titulo : b.ayuda);
        a->setEnabled(boton_disponible(b.clave));
        const QString clave = b.clave;
        connect(a, &QAction::triggered, this, [this, clave] { boton(clave); });
        acciones_.insert(b.clave, a);
    }
}

QWidget* MDIPrincipal::ventana_activa() const
{
    // The current one also while a dialog over the frame holds the focus.
    QMdiSubWindow* s = area_->currentSubWindow();
    return s ? s->widget() : nullptr;
}

bool MDIPrincipal::ventana_principal_activa() const
{
    QWidget* w = ventana_activa();
    return w && w->objectName() == QLatin1String("FrmPrincipal");
}

void MDIPrincipal::cargar()
{
    if (cargado_)
        return;
    cargado_ = true;
    llenar_imagenes(style());
    sesion().pie_con_usuario = conexion().dialecto().valor_verdadero;
    registrar_entrada();
    habilitar_menus();
}

void MDIPrincipal::habilitar_menus()
{
    for (const GrupoMenu& g : grupos_menu()) {
        if (QMenu* m = menus_.value(g.control))
            m->menuAction()->setEnabled(false);
    }
    const QSet<QString> habilitados = menus_habilitados(conexion(), sesion().usuario_tipo_codigo);
    for (const QString& control : habilitados) {
        if (QMenu* m = menus_.value(control))
            m->menuAction()->setEnabled(true);
    }
}

void MDIPrincipal::refrescar()
{
    habilitar_menus();
}

void MDIPrincipal::Imprimir()
{
    imprimir_ventana(ventana_activa());
}

void MDIPrincipal::boton(const QString& clave)
{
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
    else if (clave == QLatin1String("Salir"))
        salir();
}

void MDIPrincipal::exportar()
{
    exportar_en_ventana(ventana_activa());
}

void MDIPrincipal::comando(const QString& control)
{
    for (const ComandoMenu& c : comandos_menu()) {
        if (c.control == control && c.tipo != 'S' && c.tipo != '-') {
            ejecutar(c);
            return;
        }
    }
}

void MDIPrincipal::ejecutar(const ComandoMenu& c)
{
    const auto fabrica = fabricas().value(c.ventana);
    if (!fabrica)
        return;
    if (!c.permiso.isEmpty() && !permiso_menu(c.permiso)) {
        mostrar_error(QStringLiteral("Usted no tiene suficientes permisos para realizar esta operación!!"));
        return;
    }
    if (c.tipo == 'C' || c.tipo == '0') {
        // One instance of each child window: an open one comes to the front.
        for (QMdiSubWindow* s : area_->subWindowList()) {
            if (s->widget() && s->widget()->objectName() == c.ventana) {
                if (c.tipo == 'C')
                    registrar_uso_formulario(c.ventana, s->widget()->windowTitle(), 0, QStringLiteral("Personal"));
                area_->setActiveSubWindow(s);
                s->widget()->setFocus();
                return;
            }
        }
        QWidget* w = fabrica(this);
        if (!w)
            return;
        if (!w->isWindow())
            w->setParent(nullptr);
        w->setAttribute(Qt::WA_DeleteOnClose);
        mostrar_formulario(w, c.tipo == 'C');
        return;
    }
    if (c.tipo == 'D')
        registrar_uso_formulario(c.ventana, c.titulo, 1, QStringLiteral("Personal"));
    QWidget* w = fabrica(this);
    if (!w)
        return;
    if (auto* d = qobject_cast<QDialog*>(w)) {
        d->exec();
        delete d;
    } else {
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
    }
}

void MDIPrincipal::llenar_ventanas()
{
    QMenu* m = menus_.value(QStringLiteral("mn_31"));
    m->clear();
    QMdiSubWindow* activa = area_->currentSubWindow();
    for (QMdiSubWindow* s : area_->subWindowList()) {
        QAction* a = m->addAction(s->windowTitle());
        a->setCheckable(true);
        a->setChecked(s == activa);
        QPointer<QMdiSubWindow> ventana(s);
        connect(a, &QAction::triggered, this, [this, ventana] {
            if (ventana)
                area_->setActiveSubWindow(ventana);
        });
    }
}

void MDIPrincipal::salir()
{
    if (area_->currentSubWindow() && !ventana_principal_activa()) {
        area_->currentSubWindow()->close();
        return;
    }
    close();
}

void MDIPrincipal::closeEvent(QCloseEvent* e)
{
    area_->closeAllSubWindows();
    if (!area_->subWindowList().isEmpty()) {
        e->ignore();
        return;
    }
    conexion().cerrar();
    borrar_temporales();
    if (unica() == this)
        unica() = nullptr;
    e->accept();
}
