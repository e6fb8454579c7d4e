// The main window: its menus and toolbar, the menu gating by group rights,
// the entry audit row, and the toolbar driving a report window through the
// report-window protocol.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <QVBoxLayout>
#include <map>
#include <stdexcept>

#include "apoyo_ventanas.h"
#include "bd/consulta.h"
#include "common/sesion.h"
#include "common/ui/area_libre.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "hoja/ui/hoja_grid.h"
#include "hoja/ui/ventana_reporte.h"
#include "hoja/ui/vista_previa.h"
#include "masters/ui/frm_dolar.h"
#include "masters/ui/ventanas_masters.h"
#include "shell/principal.h"
#include "shell/ui/mdi_principal.h"
#include "shell/ui/ventanas_shell.h"
#include "support/avisos_guion.h"
#include "support/base_prueba.h"

namespace {

// A report window that counts what the toolbar asks of it.
class VentanaFalsa : public QWidget, public VentanaReporte {
public:
    explicit VentanaFalsa(const QString& nombre_grid = QString())
    {
        setObjectName(QStringLiteral("FrmFalsa"));
        setWindowTitle(QStringLiteral("Reporte Falso"));
        if (!nombre_grid.isEmpty()) {
            auto* g = new GridHoja(this);
            g->setObjectName(nombre_grid);
            preparar_hoja(g->hoja(), 3, 2);
            g->hoja().celda(1, 1).texto(QStringLiteral("hola"));
            (new QVBoxLayout(this))->addWidget(g);
        }
    }
    OrdenesVentana acciones() const override { return ofrece; }
    void verReporte() override
    {
        ++llamadas["verReporte"];
        if (lanzar)
            throw std::runtime_error("falla");
    }
    void guardar() override { ++llamadas["guardar"]; }
    void eliminar() override { ++llamadas["eliminar"]; }
    void Imprimir() override { ++llamadas["Imprimir"]; }

    std::map<std::string, int> llamadas;
    bool lanzar = false;
    OrdenesVentana ofrece =
        OrdenesVentana(OrdenVentana::Ver) | OrdenVentana::Imprimir | OrdenVentana::Guardar | OrdenVentana::Eliminar;
};

class Barra : public ::testing::Test {
protected:
    void SetUp() override
    {
        reiniciar_sesion();
        instalar_avisos(&avisos_);
        registrar_ventanas_shell();
        principal_ = new MDIPrincipal;
        principal_->show();
    }
    void TearDown() override
    {
        if (principal_)
            principal_->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        instalar_avisos(nullptr);
    }

    QMdiSubWindow* abrir(QWidget* w)
    {
        QMdiSubWindow* s = principal_->area()->addSubWindow(w);
        s->show();
        principal_->area()->setActiveSubWindow(s);
        return s;
    }

    AvisosGuion avisos_;
    QPointer<MDIPrincipal> principal_;
};

TEST_F(Barra, MenusYBotonesConSusTitulos)
{
    QStringList barra;
    for (QAction* a : principal_->barra()->actions())
        barra << (a->isSeparator() ? QStringLiteral("|") : a->objectName() + QLatin1Char('=') + a->text());
    EXPECT_EQ(barra, (QStringList{"Ver=Ver", "Imprimir=Imprimir", "Exportar=Exportar Excel", "|", "Guardar=Guardar",
                                  "Eliminar=Eliminar", "Inicio=Inicio", "Enlaces=Enlaces", "usados=Más Usados",
                                  "Salir=Salir"}));
    EXPECT_EQ(principal_->accion(QStringLiteral("Salir"))->toolTip(),
              QStringLiteral("Salir del Sistema Tazvel Payroll"));
    EXPECT_TRUE(principal_->accion(QStringLiteral("Inicio"))->isEnabled());
    EXPECT_TRUE(principal_->accion(QStringLiteral("usados"))->isEnabled());
    EXPECT_TRUE(principal_->accion(QStringLiteral("Enlaces"))->isEnabled());

    QStringList arriba;
    for (QAction* a : principal_->menuBar()->actions())
        arriba << a->objectName() + QLatin1Char('=') + a->text();
    EXPECT_EQ(arriba, (QStringList{"mn_01=Maestros", "mn_02=Procesos", "mn_03=Reportes", "mn_04=Configuración",
                                   "mn_05=Usuario", "mn_31=Ventanas", "mn_ayuda=Ayuda"}));
    for (const ComandoMenu& c : comandos_menu()) {
        if (c.tipo == 'S') {
            ASSERT_NE(principal_->menu(c.control), nullptr) << c.control.toStdString();
            EXPECT_EQ(principal_->menu(c.control)->title(), c.titulo);
            EXPECT_TRUE(principal_->menu(c.menu)->actions().contains(principal_->menu(c.control)->menuAction()));
        } else if (c.tipo != '-') {
            QAction* a = principal_->accion(c.control);
            ASSERT_NE(a, nullptr) << c.control.toStdString();
            EXPECT_EQ(a->text(), c.titulo);
            EXPECT_TRUE(principal_->menu(c.menu)->actions().contains(a)) << c.control.toStdString();
            // Only the start-up room's windows are there yet: the change of
            // company, the users window and the about box.
            EXPECT_EQ(a->isEnabled(), c.control == QLatin1String("mn_29") || c.control == QLatin1String("mn_28") ||
                                          c.control == QLatin1String("mn_acerca"))
                << c.control.toStdString();
        }
    }
    EXPECT_EQ(principal_->accion(QStringLiteral("mn_29"))->text(), QStringLiteral("Cambiar de Empresa"));
}

TEST_F(Barra, UnaLlamadaPorBotonALaVentanaActiva)
{
    auto* v = new VentanaFalsa;
    QPointer<QMdiSubWindow> sub = abrir(v);
    ASSERT_EQ(principal_->ventana_activa(), v);
    for (const char* k : {"Ver", "Imprimir", "Exportar", "Guardar", "Eliminar", "Inicio"})
        principal_->accion(QString::fromLatin1(k))->trigger();
    EXPECT_EQ(v->llamadas,
              (std::map<std::string, int>{{"verReporte", 1}, {"Imprimir", 1}, {"guardar", 1}, {"eliminar", 1}}));
    // "Exportar" found no grid: nothing was shown or opened.
    EXPECT_TRUE(avisos_.mostrados.empty());
    // A failure the window lets escape is shown once, and the frame goes on.
    v->lanzar = true;
    principal_->accion(QStringLiteral("Ver"))->trigger();
    EXPECT_EQ(v->llamadas["verReporte"], 2);
    ASSERT_EQ(avisos_.mostrados.size(), 1u);
    EXPECT_TRUE(avisos_.mostrados[0].texto.startsWith("Ha sucedido el siguiente error: "))
        << avisos_.mostrados[0].texto.toStdString();
    principal_->boton(QStringLiteral("Desconocido"));

    // "Ventanas" lists the open child windows, the active one checked.
    QMenu* ventanas = principal_->menu(QStringLiteral("mn_31"));
    emit ventanas->aboutToShow();
    ASSERT_EQ(ventanas->actions().size(), 1);
    EXPECT_EQ(ventanas->actions()[0]->text(), QStringLiteral("Reporte Falso"));
    EXPECT_TRUE(ventanas->actions()[0]->isChecked());

    // "Salir" closes the active child window only.
    principal_->accion(QStringLiteral("Salir"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sub.isNull());
    EXPECT_TRUE(principal_->isVisible());
}

// The window buttons follow the window in front: those it offers on, the
// rest off; a grid fpReporte brings "Imprimir" and "Exportar"; none with no
// window.
TEST_F(Barra, LaBarraOfreceLoQueHaceLaVentanaActiva)
{
    const auto encendidos = [this] {
        QStringList r;
        for (const char* k : {"Ver", "Imprimir", "Exportar", "Guardar", "Eliminar"})
            if (principal_->accion(QString::fromLatin1(k))->isEnabled())
                r << QString::fromLatin1(k);
        return r;
    };
    EXPECT_EQ(encendidos(), QStringList());
    auto* reporte = new VentanaFalsa(QStringLiteral("fpReporte"));
    reporte->ofrece = OrdenVentana::Ver;
    QMdiSubWindow* s_reporte = abrir(reporte);
    EXPECT_EQ(encendidos(), (QStringList{"Ver", "Imprimir", "Exportar"}));
    auto* edicion = new VentanaFalsa;
    edicion->ofrece = OrdenesVentana(OrdenVentana::Guardar) | OrdenVentana::Eliminar;
    abrir(edicion);
    EXPECT_EQ(encendidos(), (QStringList{"Guardar", "Eliminar"}));
    // What it does not offer is not asked of it, whatever way it comes.
    principal_->boton(QStringLiteral("Ver"));
    principal_->boton(QStringLiteral("Imprimir"));
    EXPECT_TRUE(edicion->llamadas.empty());
    abrir(new QWidget);
    EXPECT_EQ(encendidos(), QStringList());
    principal_->area()->setActiveSubWindow(s_reporte);
    EXPECT_EQ(encendidos(), (QStringList{"Ver", "Imprimir", "Exportar"}));
    principal_->area()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(encendidos(), QStringList());
}

TEST_F(Barra, SinVentanaNadaPasaYSalirCierra)
{
    for (const char* k : {"Ver", "Imprimir", "Guardar", "Eliminar"})
        principal_->accion(QString::fromLatin1(k))->trigger();
    EXPECT_TRUE(avisos_.mostrados.empty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // A plain window (no protocol, no grid) is not reached either.
    QWidget* simple = new QWidget;
    abrir(simple);
    principal_->accion(QStringLiteral("Ver"))->trigger();
    principal_->accion(QStringLiteral("Imprimir"))->trigger();
    EXPECT_TRUE(avisos_.mostrados.empty());
    principal_->area()->closeAllSubWindows();

    principal_->accion(QStringLiteral("Salir"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(principal_.isNull());
    EXPECT_EQ(MDIPrincipal::instancia(), nullptr);
}

TEST_F(Barra, ImprimirUsaLaRejillaFpReporteSinImportarMayusculas)
{
    auto* v = new VentanaFalsa(QStringLiteral("FPREPORTE"));
    abrir(v);
    QString abierta;
    const Hoja* mostrada = nullptr;
    con_la_proxima_modal([&](QWidget* m) {
        abierta = QString::fromLatin1(m->metaObject()->className());
        if (auto* p = qobject_cast<FrmVistaPrevia*>(m))
            mostrada = p->vista()->hoja();
        m->close();
    });
    principal_->accion(QStringLiteral("Imprimir"))->trigger();
    EXPECT_EQ(abierta, QStringLiteral("FrmVistaPrevia"));
    EXPECT_EQ(v->llamadas["Imprimir"], 0);
    EXPECT_EQ(mostrada, &grid_reporte(v)->hoja());

    // A grid under another name is not the report's: the window's own print.
    auto* otra = new VentanaFalsa(QStringLiteral("fpOtra"));
    abrir(otra);
    principal_->accion(QStringLiteral("Imprimir"))->trigger();
    EXPECT_EQ(otra->llamadas["Imprimir"], 1);
}

TEST_F(Barra, LasVentanasSeAbrenEnElAreaLibreYLaVistaPreviaSeLee)
{
    principal_->resize(1366, 768);
    QApplication::processEvents();
    const QRect area = area_libre();
    const QRect barra(principal_->barra()->mapToGlobal(QPoint()), principal_->barra()->size());
    ASSERT_FALSE(area.intersects(barra));

    // A dialog put over the toolbar opens inside the free area; one bigger
    // than the area is cut to it.
    QDialog d(principal_);
    d.setGeometry(QRect(barra.topLeft(), QSize(600, 400)));
    d.show();
    EXPECT_TRUE(area.contains(d.geometry()));
    QDialog grande(principal_);
    grande.resize(3000, 2000);
    grande.show();
    EXPECT_TRUE(area.contains(grande.geometry()));

    // The print preview: 80 % of the free area's width at least, as wide as
    // its page, on the first page.
    GridHoja g;
    preparar_hoja(g.hoja(), 300, 4);
    for (int f = 1; f <= 300; ++f)
        g.hoja().celda(1, f).texto(QStringLiteral("fila %1").arg(f));
    configurar_impresion(g.hoja());
    FrmVistaPrevia p(g.hoja(), principal_);
    p.show();
    EXPECT_GE(p.width(), area.width() * 8 / 10);
    EXPECT_GE(p.width(), static_cast<int>(p.vista()->ancho_pagina()));
    EXPECT_GE(p.height(), area.height() * 8 / 10);
    EXPECT_FALSE(p.isMaximized());
    EXPECT_TRUE(area.contains(p.geometry()));
    EXPECT_EQ(p.pagina(), 1);
    EXPECT_GT(p.vista()->total(), 1);
    // A page is read at the width of the window: taller than the window, it
    // scrolls.
    EXPECT_GT(p.vista()->alto_necesario(), p.height());

    // A receipt or listing shown in a grid: the same readable size.
    QDialog recibos(principal_);
    abrir_hoja_a_tamano_de_lectura(&recibos, g.hoja());
    recibos.show();
    EXPECT_GE(recibos.width(), area.width() * 8 / 10);
    EXPECT_TRUE(area.contains(recibos.geometry()));
}

// Gating of the top menus by the user's group rights.
class MenusPorDerechos : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::PrimerIngreso; }
    bool necesita_base_propia() const override { return false; }
    void SetUp() override
    {
        PruebaBD::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        registrar_ventanas_shell();
        ASSERT_TRUE(ejecutar_sql(c(), QStringLiteral("insert into vendedores (tipo, codigo, nombre, id_login, "
                                                     "id_password, activo) "
                                                     "values ('V','111','PRUEBA','prueba','x',-1)")));
        for (const char* codigo : {"11.003", "11.003.001", "11.001.003"})
            ASSERT_TRUE(ejecutar_sql(c(),
                                     QStringLiteral("insert into permisologia (men_id, tipo, codigo) "
                                                    "values (?,'V','111')"),
                                     {QString::fromLatin1(codigo)}));
        sesion().usuario_actual = QStringLiteral("PRUEBA");
        sesion().usuario_tipo_codigo = QStringLiteral("V;111");
    }

    static QStringList habilitados(MDIPrincipal& m)
    {
        QStringList r;
        for (const GrupoMenu& g : grupos_menu())
            if (m.menu(g.control)->menuAction()->isEnabled())
                r << g.titulo;
        return r;
    }

    int entradas()
    {
        return valor_unico(c(),
                           QStringLiteral("select count(*) from trab_auditoria where ta_accion=? and "
                                          "ta_modulo='Maestros' and ta_usuario='PRUEBA'"),
                           {QStringLiteral("Entró al Sistema")})
            .toInt();
    }
};

TEST_P(MenusPorDerechos, SoloLosGruposDelUsuario)
{
    MDIPrincipal m;
    m.cargar();
    EXPECT_EQ(habilitados(m), (QStringList{"Reportes", "Listado de Empleados"}));
    for (const char* siempre : {"mn_31", "mn_ayuda"})
        EXPECT_TRUE(m.menu(QString::fromLatin1(siempre))->menuAction()->isEnabled()) << siempre;
    EXPECT_EQ(entradas(), 1);
    EXPECT_EQ(sesion().pie_con_usuario, -1);
    EXPECT_TRUE(avisos_->mostrados.empty());

    // The load runs once; a change of user gates the menus again.
    m.cargar();
    EXPECT_EQ(entradas(), 1);
    sesion().usuario_tipo_codigo = QStringLiteral("V;000000000");
    m.refrescar();
    EXPECT_EQ(habilitados(m).size(), static_cast<qsizetype>(grupos_menu().size()));
    sesion().usuario_tipo_codigo = QStringLiteral("V;999");
    m.refrescar();
    EXPECT_TRUE(habilitados(m).isEmpty());
}

TEST_P(MenusPorDerechos, CambiarDeEmpresaPideSuDerecho)
{
    MDIPrincipal m;
    m.cargar();
    m.comando(QStringLiteral("mn_29"));
    EXPECT_EQ(
        avisos_->textos(),
        std::vector<QString>{QStringLiteral("Usted no tiene suficientes permisos para realizar esta operación!!")});
}

TEST_P(MenusPorDerechos, ExportarLaRejillaDeLaVentanaActiva)
{
    auto* principal = new MDIPrincipal;
    principal->show();
    principal->cargar();
    auto* v = new VentanaFalsa(QStringLiteral("fpReporte"));
    QMdiSubWindow* s = principal->area()->addSubWindow(v);
    s->show();
    principal->area()->setActiveSubWindow(s);
    // The export asks for the folder; leaving that window writes nothing.
    QString abierta;
    con_la_proxima_modal([&](QWidget* m) {
        abierta = m->windowTitle();
        m->close();
    });
    principal->accion(QStringLiteral("Exportar"))->trigger();
    EXPECT_EQ(abierta, QStringLiteral("Directorio"));
    EXPECT_TRUE(avisos_->mostrados.empty());
    EXPECT_EQ(v->llamadas.size(), 0u);
    principal->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Two windows of different menus open: each keeps asking its rights on the
// menu it was opened under, whatever menu the other one was opened under.
TEST_P(MenusPorDerechos, CadaVentanaPideSusDerechosEnSuMenu)
{
    registrar_ventanas_masters();
    // "Dólar" ("06.009") without the right to change; "Cargos" ("11.001.003")
    // with every right. The works ("FrmObras") have no menu command.
    ASSERT_TRUE(ejecutar_sql(c(), QStringLiteral("insert into permisologia (men_id, tipo, codigo, lectura, incluir, "
                                                 "modificar, eliminar) values ('06.009','V','111',0,0,0,0)")));
    ASSERT_TRUE(ejecutar_sql(c(), QStringLiteral("update permisologia set lectura=0, incluir=-1, modificar=-1, "
                                                 "eliminar=-1 where men_id='11.001.003'")));
    registrar_ventana_falsa(QStringLiteral("FrmCargo"), [](const QString&, bool) {});
    registrar_ventana_falsa(QStringLiteral("FrmObras"), [](const QString&, bool) {});
    const auto tasas = [this] {
        return valor_unico(c(), QStringLiteral("select count(*) from iva where tipoiva='$'")).toInt();
    };
    const int antes = tasas();

    MDIPrincipal m;
    m.show();
    bool vista = false;
    QString menu_obras;
    con_la_proxima_modal([&](QWidget* w) {
        auto* dolar = qobject_cast<FrmDolar*>(w);
        if (!dolar) {
            w->close();
            return;
        }
        vista = true;
        // "Cargos" opens and closes while the rate window stays open.
        m.comando(QStringLiteral("mn_07"));
        EXPECT_EQ(menu_ultima_falsa(), QStringLiteral("11.001.003"));
        dolar->editar(dolar->Lista->topLevelItem(0));
        dolar->txtMonto->setText(QStringLiteral("41,20"));
        dolar->cmdAdd->click();
        // A window opened from it by name works under its menu.
        abrir_ventana(QStringLiteral("FrmObras"), Apertura::Modal);
        menu_obras = menu_ultima_falsa();
        dolar->close();
    });
    m.comando(QStringLiteral("mn_do"));
    olvidar_ventana(QStringLiteral("FrmCargo"));
    olvidar_ventana(QStringLiteral("FrmObras"));
    registrar_ventanas_masters();

    EXPECT_TRUE(vista);
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>{QStringLiteral("No posee los suficientes permisos para realizar esta operación")});
    EXPECT_EQ(tasas(), antes);
    EXPECT_EQ(menu_obras, QStringLiteral("06.009"));
}

TAZVEL_SOLO_ESCRITORIO(MenusPorDerechos);

// Rights that cannot be read: a command says so and opens nothing; the
// menus gated again say it once and stay disabled.
class MenusSinDerechosLegibles : public MenusPorDerechos {
protected:
    bool necesita_base_propia() const override { return true; }
};

TEST_P(MenusSinDerechosLegibles, SeDiceLaFallaYNadaSeAbre)
{
    int abiertas = 0;
    registrar_ventana_falsa(QStringLiteral("FrmCargo"), [&abiertas](const QString&, bool) { ++abiertas; });
    MDIPrincipal m;
    m.cargar();
    ASSERT_FALSE(habilitados(m).isEmpty());
    ASSERT_TRUE(ejecutar_sql(c(), QStringLiteral("drop table permisologia")));
    const auto una_falla = [this] {
        const auto textos = avisos_->textos();
        EXPECT_EQ(textos.size(), 1u);
        for (const QString& t : textos)
            EXPECT_TRUE(t.startsWith(QStringLiteral("No se pudo leer el permiso del usuario: "))) << t.toStdString();
        avisos_->mostrados.clear();
    };
    avisos_->mostrados.clear();
    m.comando(QStringLiteral("mn_07"));
    una_falla();
    EXPECT_EQ(abiertas, 0);
    m.refrescar();
    una_falla();
    EXPECT_TRUE(habilitados(m).isEmpty());
    olvidar_ventana(QStringLiteral("FrmCargo"));
}

TAZVEL_SOLO_ESCRITORIO(MenusSinDerechosLegibles);

}  // namespace
