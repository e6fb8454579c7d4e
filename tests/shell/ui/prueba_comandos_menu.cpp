// The main window's commands over stand-in windows: each command checks its
// right, counts as its kind says and opens its window modally or inside the
// frame; a refused one changes nothing. Then the most-used list, "Enlaces"
// and the about box.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSysInfo>
#include <QSet>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <map>
#include <tuple>

#include "apoyo_ventanas.h"
#include "bd/consulta.h"
#include "common/ajustes.h"
#include "common/permisos.h"
#include "common/sesion.h"
#include "common/ui/escritorio.h"
#include "common/ui/ventanas.h"
#include "shell/mas_usados.h"
#include "shell/principal.h"
#include "shell/ui/frm_acercade.h"
#include "shell/ui/frm_mas_usados.h"
#include "shell/ui/frm_splash.h"
#include "shell/ui/mdi_principal.h"
#include "shell/ui/ventanas_shell.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"

namespace {

// Refusals are compared whole with this text, as a list of exactly one notice, so a changed
// wording or a second notice fails the test.
const QString sin_permisos = QStringLiteral("Usted no tiene suficientes permisos para realizar esta operación!!");

// What the stand-in windows saw of their opening.
struct Abierta {
    QString nombre;              // name it was registered under
    bool modal = false;          // shown modally
    bool lista_visible = false;  // the most-used list was still showing then
};
// The list is one for the whole process because the openers registered below belong to no fixture.
// It outlives each test, so SetUp empties it, and a test that counts openings empties it again
// before each step it measures.
std::vector<Abierta>& abiertas()
{
    static std::vector<Abierta> a;
    return a;
}

// Finds the most-used list by object name among the top-level widgets. A list that is closed but
// not yet destroyed is still found there, so its visibility is asked as well.
bool lista_visible()
{
    const auto ventanas = QApplication::topLevelWidgets();
    for (QWidget* w : ventanas)
        if (w->objectName() == QLatin1String("FrmMasUsados") && w->isVisible())
            return true;
    return false;
}

// The opener looks for the most-used list at the moment the window opens. Asked later, the list
// would be gone in every case and the order of closing and opening could not be told.
void registrar_falsa(const QString& nombre)
{
    registrar_ventana_falsa(nombre, [](const QString& abierta, bool modal) {
        abiertas().push_back({abierta, modal, lista_visible()});
    });
}

// The values commands hand to their windows.
struct Entregados {
    int filtro_procesos, id_trabajador_actual;
    QDate desde, hasta;
    // Compares all four values at once, so a command that writes a value it has no business with
    // fails as surely as one that forgets its own.
    bool operator==(const Entregados&) const = default;
};
// Lets a failed comparison print the four values, dates in ISO form, instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Entregados& e)
{
    return os << e.filtro_procesos << ' ' << e.id_trabajador_actual << ' '
              << e.desde.toString(Qt::ISODate).toStdString() << ' ' << e.hasta.toString(Qt::ISODate).toStdString();
}

// None of these equals a value that a command is expected to hand over (6, 0, or dates of the
// current month), so a value left alone can be told from one written.
const Entregados centinelas{99, 55, QDate(2001, 2, 3), QDate(2001, 2, 4)};

// Reads back the same four session values that poner() sets. A new value handed to windows has to
// be added to the struct and to both functions, or the tests will not see it.
Entregados entregados()
{
    const Sesion& s = sesion();
    return {s.filtro_procesos, s.id_trabajador_actual, s.fecha_desde_actual, s.fecha_hasta_actual};
}

void poner(const Entregados& e)
{
    Sesion& s = sesion();
    s.filtro_procesos = e.filtro_procesos;
    s.id_trabajador_actual = e.id_trabajador_actual;
    s.fecha_desde_actual = e.desde;
    s.fecha_hasta_actual = e.hasta;
}

// What each command hands over before opening (the rest keep theirs).
Entregados esperados(const QString& control)
{
    // Starting from the sentinels makes "untouched" the expectation for every command not named
    // below, and for the other values of those that are.
    Entregados e = centinelas;
    if (control == QLatin1String("mn_18")) {
        e.filtro_procesos = 6;
    } else if (control == QLatin1String("mn_ari")) {
        e.id_trabajador_actual = 0;
    } else if (control == QLatin1String("mn_cgt")) {
        // The range runs from the first of the month to today: on 15 March it is 1 March to 15
        // March, and on the first both dates are the same.
        const QDate hoy = QDate::currentDate();
        e.id_trabajador_actual = 0;
        e.desde = QDate(hoy.year(), hoy.month(), 1);
        e.hasta = hoy;
    }
    return e;
}

bool abre_ventana(const ComandoMenu& c)
{
    return c.tipo == 'D' || c.tipo == 'C' || c.tipo == '0' || c.tipo == 'M';
}

// The stand-in registered for a command: the worker record is "frmTrab",
// though the menu spells it "FrmTrab".
QString registrada_para(const ComandoMenu& c)
{
    // Only the opening goes by this name. The count keeps the menu's spelling, so the tests look
    // up uses by k.ventana and openings by this.
    return c.control == QLatin1String("mv_03") ? QStringLiteral("frmTrab") : c.ventana;
}

class ComandosMenu : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::PrimerIngreso; }

    void SetUp() override
    {
        PruebaBD::SetUp();
        // A fatal failure in the base only leaves the base's own SetUp, and a skip does not stop
        // this one either. Without this return the inserts would run with no prepared database.
        if (HasFatalFailure() || IsSkipped())
            return;
        // ROSA, an administrator with every right of the menus; LUIS, a
        // seller with none.
        ASSERT_TRUE(ejecutar_sql(c(), QStringLiteral("insert into vendedores (tipo, codigo, nombre, id_login, "
                                                     "id_password, activo, tipou) values "
                                                     "('V','111','ROSA','rosa','x',-1,1), "
                                                     "('V','222','LUIS','luis','x',-1,2)")));
        // A set, so a code shared by several commands gives one row of rights instead of repeated
        // ones.
        QSet<QString> codigos;
        for (const ComandoMenu& k : comandos_menu())
            if (!k.permiso.isEmpty())
                codigos.insert(k.permiso);
        for (const QString& codigo : codigos)
            ASSERT_TRUE(ejecutar_sql(
                c(), QStringLiteral("insert into permisologia (men_id, tipo, codigo) values (?,'V','111')"), {codigo}));
        // The name and key say who is in session; the login, in lower case, is what the uses are
        // stored under. They are set apart, and RechazadoNoCuentaNiEntregaNada relies on that.
        como(QStringLiteral("ROSA"), QStringLiteral("V;111"));
        guardar_login(QStringLiteral("rosa"));

        for (const ComandoMenu& k : comandos_menu())
            if (abre_ventana(k))
                registrar_falsa(registrada_para(k));
        abiertas().clear();
        principal_ = new MDIPrincipal;
        principal_->show();
    }

    void TearDown() override
    {
        // The pointer is null if the window has already been destroyed, or if SetUp stopped before
        // making it.
        if (principal_)
            principal_->close();
        // Runs the pending deleteLater() calls now. No event loop turns between here and the end
        // of the test, and windows left waiting would outlive the registrations and the database
        // taken down below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const ComandoMenu& k : comandos_menu())
            if (abre_ventana(k))
                olvidar_ventana(registrada_para(k));
        olvidar_ventana(QStringLiteral("FrmVentAyuda"));
        registrar_ventanas_shell();
        // The opener set by the "Enlaces" test refers to local variables of that test, so it must
        // not stay installed once the test has ended.
        instalar_abridor_escritorio(nullptr);
        PruebaBD::TearDown();
    }

    // The key joins the type and code of the row in vendedores with a semicolon: 'V' and '111'
    // give "V;111". The stored login is not changed here.
    static void como(const QString& nombre, const QString& tipo_codigo)
    {
        sesion().usuario_actual = nombre;
        sesion().usuario_tipo_codigo = tipo_codigo;
    }

    // rosa's counted uses: window -> (name shown, modal, uses, system).
    using Usos = std::map<QString, std::tuple<QString, int, int, QString>>;
    // Reads the table afresh at every call, so a snapshot taken before a command can be compared
    // with one taken after it. Being a map, the comparison does not depend on the order of the
    // rows.
    Usos usos()
    {
        Usos r;
        Consulta q(c(), QStringLiteral("select formulario, nombre, modal, uso, sistema from mas_usados "
                                       "where id_login=?"));
        // EXPECT and not ASSERT: the fatal macros can only be used in functions that return void.
        EXPECT_TRUE(q.ejecutar({QStringLiteral("rosa")}));
        while (q.siguiente())
            r[q.texto(0)] = {q.texto(1), static_cast<int>(q.entero(2)), static_cast<int>(q.entero(3)), q.texto(4)};
        return r;
    }

    // Before each command: what it may hand over at the sentinels, nothing
    // opened or shown yet; rosa's uses so far.
    Usos antes_del_comando()
    {
        poner(centinelas);
        menu_ultima_falsa() = QStringLiteral("ninguno");
        abiertas().clear();
        avisos_->mostrados.clear();
        return usos();
    }

    // Writes a use directly, without running a command, which allows rows of another login and
    // counts chosen by the test. It does not add to an existing row.
    void contar(const QString& login, const QString& formulario, const QString& nombre, int modal, int uso)
    {
        ASSERT_TRUE(ejecutar_sql(c(),
                                 QStringLiteral("insert into mas_usados (id_login, formulario, nombre, modal, uso, "
                                                "sistema) values (?,?,?,?,?,'Personal')"),
                                 {login, formulario, nombre, modal, uso}));
    }

    // Shows the most-used list from the toolbar and hands it to `f` (which
    // chooses or leaves).
    void en_la_lista(const std::function<void(FrmMasUsados*)>& f)
    {
        // Set only when the list really came up. Without it, checks placed inside `f` could be
        // skipped without the test noticing.
        bool vista = false;
        // Prepared before the trigger, because a modal list keeps trigger() from returning until
        // something closes it.
        con_la_proxima_modal([&](QWidget* m) {
            auto* lista = qobject_cast<FrmMasUsados*>(m);
            if (!lista) {
                // Some other modal window came first, a notice perhaps. It is closed so that the
                // trigger can return, and the check on `vista` then fails the test.
                m->close();
                return;
            }
            vista = true;
            f(lista);
            // Choosing an entry or pressing "Salir" has already closed the list; after an `f` that
            // only looked, it is closed here.
            if (lista->isVisible())
                lista->reject();
        });
        principal_->accion(QStringLiteral("usados"))->trigger();
        EXPECT_TRUE(vista);
    }

    // Matches the window's name kept in the item's data, not the text shown, which is a caption.
    // Returns null when the list has no such entry.
    static QListWidgetItem* item(FrmMasUsados* lista, const QString& formulario)
    {
        for (int i = 0; i < lista->Lista->count(); ++i)
            if (lista->Lista->item(i)->data(Qt::UserRole).toString() == formulario)
                return lista->Lista->item(i);
        return nullptr;
    }

    // Becomes null by itself when the window is destroyed, so TearDown never closes a dead one.
    QPointer<MDIPrincipal> principal_;
};

// Runs every command that opens a window, one after another in the same main window. Child windows
// stay open between passes and counts pile up, so each pass compares with a snapshot of its own
// instead of with an empty table.
TEST_P(ComandosMenu, CadaComandoSegunSuTipo)
{
    for (const ComandoMenu& k : comandos_menu()) {
        if (!abre_ventana(k))
            continue;
        SCOPED_TRACE(k.control.toStdString());
        const Usos antes = antes_del_comando();

        QAction* a = principal_->accion(k.control);
        ASSERT_TRUE(a && a->isEnabled());
        // A command without a code works under the menu of the window in
        // front.
        const QString en_frente = menu_de_ventana(principal_->ventana_activa());
        // The front window's menu was read just above, before this line, because a command that
        // opens a child window changes which window is in front.
        a->trigger();

        EXPECT_TRUE(avisos_->mostrados.empty());
        // Built under its command's menu.
        EXPECT_EQ(menu_ultima_falsa(), k.permiso.isEmpty() ? en_frente : k.permiso);
        EXPECT_EQ(entregados(), esperados(k.control));
        // Fatal, since the checks below read the first entry.
        ASSERT_EQ(abiertas().size(), 1u);
        EXPECT_EQ(abiertas()[0].nombre, registrada_para(k));
        const bool modal = k.tipo == 'D' || k.tipo == 'M';
        EXPECT_EQ(abiertas()[0].modal, modal);
        if (!modal) {
            QWidget* activa = principal_->ventana_activa();
            ASSERT_NE(activa, nullptr);
            EXPECT_EQ(activa->objectName(), k.ventana);
        }

        // A dialog counts under the name the menu spells and its caption; a
        // child window under its own name and caption; the rest nothing.
        Usos esperado = antes;
        // Works out the row expected after the command. The first time, "mn_06" gives FrmNomina
        // the name "Título FrmNomina", modal 0 and one use. If the window already has a row, its
        // stored name is kept and the count goes up by one: 1 becomes 2. The other rows must be as
        // they were, because the whole map is compared.
        if (k.tipo == 'D' || k.tipo == 'C') {
            const QString nombre = k.tipo == 'D' ? k.titulo : QStringLiteral("Título ") + k.ventana;
            const auto previo = antes.find(k.ventana);
            const int uso = previo == antes.end() ? 1 : std::get<2>(previo->second) + 1;
            esperado[k.ventana] = {previo == antes.end() ? nombre : std::get<0>(previo->second), modal ? 1 : 0, uso,
                                   QStringLiteral("Personal")};
        }
        EXPECT_EQ(usos(), esperado);
    }

    // A child window chosen again comes to the front, counted once more.
    const int abiertas_antes = static_cast<int>(principal_->area()->subWindowList().size());
    principal_->accion(QStringLiteral("mn_06"))->trigger();
    EXPECT_EQ(principal_->area()->subWindowList().size(), abiertas_antes);
    EXPECT_EQ(principal_->ventana_activa()->objectName(), QStringLiteral("FrmNomina"));
    // One use from the loop and one from the second choice.
    EXPECT_EQ(std::get<2>(usos()[QStringLiteral("FrmNomina")]), 2);
}

// Runs the same commands as LUIS, who has no row of rights, in a main window that was built for
// ROSA. The right must therefore be checked when the command runs, since the actions themselves
// are still enabled.
TEST_P(ComandosMenu, RechazadoNoCuentaNiEntregaNada)
{
    como(QStringLiteral("LUIS"), QStringLiteral("V;222"));
    // The login stays rosa's on purpose: usos() reads her rows, so a use wrongly counted for a
    // refused command would show up in the comparison.
    guardar_login(QStringLiteral("rosa"));
    for (const ComandoMenu& k : comandos_menu()) {
        if (!abre_ventana(k))
            continue;
        SCOPED_TRACE(k.control.toStdString());
        // Taken again for each command, because the free ones may add uses of their own along the
        // way.
        const Usos antes = antes_del_comando();
        principal_->accion(k.control)->trigger();

        // Only the commands without a right of their own open for him: not
        // the maintenance tools, which are the administrators'.
        const bool libre = k.permiso.isEmpty() && !solo_administradores(k.ventana);
        if (libre) {
            EXPECT_EQ(abiertas().size(), 1u);
            // A free command may count a use and hand over values, so the "nothing changed" checks
            // below do not apply to it.
            continue;
        }
        EXPECT_EQ(avisos_->textos(), std::vector<QString>{sin_permisos});
        EXPECT_TRUE(abiertas().empty());
        // The whole table of uses is compared, so neither a new row nor a raised count gets past.
        EXPECT_EQ(usos(), antes);
        EXPECT_EQ(entregados(), centinelas);
        EXPECT_EQ(menu_ultima_falsa(), QStringLiteral("ninguno"));  // nothing built
    }
    EXPECT_TRUE(principal_->area()->subWindowList().size() <= 1);
}

TEST_P(ComandosMenu, NominaGerenciaPideElDerechoDeNominas)
{
    // It shows the amounts of "Nóminas" and asks for its right.
    ASSERT_TRUE(ejecutar_sql(c(), QStringLiteral("delete from permisologia where men_id='11.003.006'")));
    // The right was removed after the main window had been built with it, so a refusal here also
    // shows that rights are read when the command runs.
    principal_->accion(QStringLiteral("mn_nomgcia"))->trigger();
    EXPECT_TRUE(abiertas().empty());
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{sin_permisos});
}

// Follows the one window whose registered name and menu name differ in a capital letter. It must
// open as "frmTrab" and count as "FrmTrab", and two runs must give one row with two uses, not a
// row for each spelling.
TEST_P(ComandosMenu, DatosDelTrabajadorCuentaFrmTrab)
{
    // Run by name through comando(), as there is no need of a visible action to reach it.
    principal_->comando(QStringLiteral("mv_03"));
    principal_->comando(QStringLiteral("mv_03"));
    ASSERT_EQ(abiertas().size(), 2u);
    EXPECT_EQ(abiertas()[0].nombre, QStringLiteral("frmTrab"));
    EXPECT_TRUE(abiertas()[0].modal);
    const Usos u = usos();
    ASSERT_EQ(u.size(), 1u);
    EXPECT_EQ(u.begin()->first, QStringLiteral("FrmTrab"));
    EXPECT_EQ(u.begin()->second,
              std::make_tuple(QStringLiteral("Datos del Trabajador"), 1, 2, QStringLiteral("Personal")));

    // A hidden menu's command, which has no code of its own, opens its
    // window under the menu of the window in front.
    principal_->comando(QStringLiteral("mn_06"));
    ASSERT_EQ(principal_->ventana_activa()->objectName(), QStringLiteral("FrmNomina"));
    principal_->comando(QStringLiteral("mv_03"));
    EXPECT_EQ(menu_ultima_falsa(), QStringLiteral("11.001.001"));
}

TEST_P(ComandosMenu, SinVentanaElComandoEsperaApagado)
{
    olvidar_ventana(QStringLiteral("FrmNomina"));
    MDIPrincipal otro;
    QAction* a = otro.accion(QStringLiteral("mn_06"));
    EXPECT_FALSE(a->isEnabled());
    EXPECT_EQ(a->toolTip(), ventana_no_disponible());
    // Only the command whose window is missing goes off; its neighbour stays on.
    EXPECT_TRUE(otro.accion(QStringLiteral("mn_07"))->isEnabled());
    // Run all the same, it opens nothing and says nothing.
    otro.comando(QStringLiteral("mn_06"));
    EXPECT_TRUE(abiertas().empty());
    EXPECT_TRUE(avisos_->mostrados.empty());

    // "Imprimir Recibo" waits for the processed payroll's operation; it runs
    // it without a right check and counts nothing.
    EXPECT_FALSE(otro.accion(QStringLiteral("mn_001"))->isEnabled());
    // Counts the runs through a reference held by the registered operation, which is why it is
    // withdrawn before the test ends.
    int impresos = 0;
    registrar_accion_menu(QStringLiteral("mn_001"), [&] { ++impresos; });
    {
        // A new main window is made after the registration, and it is gone again before the
        // operation is withdrawn.
        MDIPrincipal con_recibo;
        EXPECT_TRUE(con_recibo.accion(QStringLiteral("mn_001"))->isEnabled());
        con_recibo.accion(QStringLiteral("mn_001"))->trigger();
    }
    registrar_accion_menu(QStringLiteral("mn_001"), nullptr);
    EXPECT_EQ(impresos, 1);
    EXPECT_TRUE(usos().empty());
    EXPECT_TRUE(abiertas().empty());
}

// Builds up counts for two logins, reads the list, and then chooses from it a modal window, a
// child window and a window without its right. The later counts depend on the earlier steps, so
// their order matters.
TEST_P(ComandosMenu, MasUsadosDelLogin)
{
    // "Días Feriados" twice: one row, two uses.
    principal_->comando(QStringLiteral("mn_27"));
    principal_->comando(QStringLiteral("mn_27"));
    EXPECT_EQ(
        usos(),
        (Usos{{QStringLiteral("FrmDiasF"), {QStringLiteral("Días Feriados"), 1, 2, QStringLiteral("Personal")}}}));
    // Three runs with one child window: the first opens it, the others bring it to the front, and
    // all three count.
    for (int i = 0; i < 3; ++i)
        principal_->comando(QStringLiteral("mn_06"));
    // With the window closed, choosing "FrmNomina" from the list further down has to open it anew
    // instead of raising the one already there.
    principal_->area()->closeAllSubWindows();
    // With 40 uses this row would head the list if uses were not kept apart by login.
    contar(QStringLiteral("pedro"), QStringLiteral("FrmDePedro"), QStringLiteral("De Pedro"), 0, 40);
    contar(QStringLiteral("rosa"), QStringLiteral("FrmCargo"),
           QStringLiteral("Cargos de la empresa y sus descripciones"), 1, 1);
    abiertas().clear();

    // Her windows only, most used first; long names whole, over lines.
    QStringList claves, textos;
    // The texts are copied out while the list is alive and checked after it has closed.
    en_la_lista([&](FrmMasUsados* lista) {
        EXPECT_EQ(lista->windowTitle(), QStringLiteral("Más Usados"));
        for (int i = 0; i < lista->Lista->count(); ++i) {
            claves << lista->Lista->item(i)->data(Qt::UserRole).toString();
            textos << lista->Lista->item(i)->text();
        }
        QListWidgetItem* cargo = item(lista, QStringLiteral("FrmCargo"));
        ASSERT_NE(cargo, nullptr);
        EXPECT_EQ(cargo->toolTip(), QStringLiteral("Cargos de la empresa y sus descripciones"));
    });
    // The order comes from the counts: FrmNomina 3, FrmDiasF 2, FrmCargo 1.
    EXPECT_EQ(claves, (QStringList{"FrmNomina", "FrmDiasF", "FrmCargo"}));
    EXPECT_EQ(textos, (QStringList{"Título FrmNomina", "Días Feriados", "Cargos de la empresa y sus descripciones"}));
    EXPECT_TRUE(abiertas().empty());

    // A modal window opens once the list has closed, and counts nothing.
    en_la_lista([&](FrmMasUsados* lista) { lista->elegir(item(lista, QStringLiteral("FrmDiasF"))); });
    ASSERT_EQ(abiertas().size(), 1u);
    EXPECT_EQ(abiertas()[0].nombre, QStringLiteral("FrmDiasF"));
    EXPECT_TRUE(abiertas()[0].modal);
    EXPECT_FALSE(abiertas()[0].lista_visible);
    // Still the two uses from the start: choosing a modal window from the list leaves its count
    // alone.
    EXPECT_EQ(std::get<2>(usos()[QStringLiteral("FrmDiasF")]), 2);
    EXPECT_EQ(menu_ultima_falsa(), QStringLiteral("11.004.003"));

    // A child window opens inside the frame, one more use.
    abiertas().clear();
    en_la_lista([&](FrmMasUsados* lista) { lista->elegir(item(lista, QStringLiteral("FrmNomina"))); });
    ASSERT_EQ(abiertas().size(), 1u);
    EXPECT_EQ(principal_->ventana_activa()->objectName(), QStringLiteral("FrmNomina"));
    // The three uses from the commands and this one from the list.
    EXPECT_EQ(std::get<2>(usos()[QStringLiteral("FrmNomina")]), 4);

    // Without the right of "Cargos" that entry is refused.
    abiertas().clear();
    // Removed while "Cargos" already has its row of use, so the entry is still offered and the
    // refusal comes on choosing it.
    ASSERT_TRUE(ejecutar_sql(c(), QStringLiteral("delete from permisologia where men_id='11.001.003'")));
    en_la_lista([&](FrmMasUsados* lista) { lista->elegir(item(lista, QStringLiteral("FrmCargo"))); });
    EXPECT_TRUE(abiertas().empty());
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{sin_permisos});
    // The refused choice leaves the single use inserted at the start.
    EXPECT_EQ(std::get<2>(usos()[QStringLiteral("FrmCargo")]), 1);

    // "Salir" opens nothing.
    avisos_->mostrados.clear();
    en_la_lista([&](FrmMasUsados* lista) { lista->cmdSalir->click(); });
    EXPECT_TRUE(abiertas().empty());
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(ComandosMenu, LaListaSaleDondeEstuvoElRaton)
{
    QToolBar* barra = principal_->barra();
    QWidget* boton = barra->widgetForAction(principal_->accion(QStringLiteral("usados")));
    ASSERT_NE(boton, nullptr);
    const QPoint en_boton(5, 6);
    // The event is sent straight to the button with local and global positions that agree, so the
    // result does not depend on where the real pointer is.
    QMouseEvent mover(QEvent::MouseMove, QPointF(en_boton), boton->mapToGlobal(QPointF(en_boton)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(boton, &mover);
    // The toolbar must remember the point in its own coordinates, not the button's. For a button
    // placed at (40, 2) in the bar, (5, 6) becomes (45, 8).
    EXPECT_EQ(principal_->posicion_barra(), boton->mapTo(barra, en_boton));

    QPoint donde;
    QSize tamano;
    // Position and size are taken while the list is showing, because the expected place depends on
    // the size it really had.
    en_la_lista([&](FrmMasUsados* lista) {
        donde = lista->pos();
        tamano = lista->size();
    });
    const QRect pantalla = principal_->screen()->availableGeometry();
    // The expected place comes from the same function the shell offers for it. What is tested is
    // that the list is placed from the remembered point, the bar's height, its own size and the
    // free area of the screen.
    EXPECT_EQ(donde,
              posicion_mas_usados(barra->mapToGlobal(principal_->posicion_barra()), barra->height(), tamano, pantalla));
}

// "Enlaces" opens the address of the settings; when it cannot, the clerk
// is told why, with the address.
TEST_P(ComandosMenu, EnlacesAbreLaDireccionDeLosAjustes)
{
    guardar_ajuste(QStringLiteral("Tazvel"), QStringLiteral("Enlaces"), QStringLiteral("Direccion"),
                   QStringLiteral("https://ejemplo.test/enlaces.html"));
    std::vector<QUrl> pedidas;
    bool abre = true;
    // Takes the place of the desktop's opener: it notes each address asked for and answers with
    // the current value of `abre`, so one installation serves for both success and failure.
    instalar_abridor_escritorio([&](const QUrl& u) {
        pedidas.push_back(u);
        return abre;
    });
    QAction* enlaces = principal_->accion(QStringLiteral("Enlaces"));
    ASSERT_TRUE(enlaces->isEnabled());
    enlaces->trigger();
    ASSERT_EQ(pedidas.size(), 1u);
    EXPECT_EQ(pedidas[0].toString(), QStringLiteral("https://ejemplo.test/enlaces.html"));
    EXPECT_TRUE(avisos_->mostrados.empty());

    abre = false;
    enlaces->trigger();
    // The failed attempt did reach the opener; the notice comes from its answer.
    EXPECT_EQ(pedidas.size(), 2u);
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>{"No se pudo abrir la página de enlaces https://ejemplo.test/enlaces.html: este "
                                   "equipo no tiene un programa asignado para abrir páginas de internet. Escriba esa "
                                   "dirección en su navegador."});
    // An address that is none is not handed over.
    avisos_->mostrados.clear();
    guardar_ajuste(QStringLiteral("Tazvel"), QStringLiteral("Enlaces"), QStringLiteral("Direccion"),
                   QStringLiteral("enlaces de la casa"));
    // Same action, same main window: the address is read from the settings at each run, so the new
    // one counts at once.
    enlaces->trigger();
    // Still two requests. The text was rejected before the opener was called, and the notice
    // quotes it so the clerk can see what is wrong.
    EXPECT_EQ(pedidas.size(), 2u);
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"No se pudo abrir la página de enlaces: su dirección «enlaces de "
                                                      "la casa» no es una dirección de internet válida."});
}

TEST_P(ComandosMenu, AcercaDe)
{
    registrar_ventanas_shell();
    QString titulo, descripcion, version, ayuda_tip, info;
    // These two start at the opposite of what is expected, so the checks fail if the box never
    // appeared.
    bool ayuda = true;
    bool info_solo_lectura = false;
    con_la_proxima_modal([&](QWidget* m) {
        auto* a = qobject_cast<FrmAcercade*>(m);
        if (!a) {
            m->close();
            return;
        }
        titulo = a->lblTitle->text();
        descripcion = a->lblDescription->text();
        version = a->lblVersion->text();
        ayuda = a->cmdAyuda->isEnabled();
        ayuda_tip = a->cmdAyuda->toolTip();
        // Prepared before the click on "Info. del sistema...", which opens a second modal window
        // on top of this one. That window closes itself here, so the click can return and the
        // about box can be closed after it.
        al_mostrarse<FrmInfoSistema>([&](FrmInfoSistema* d) {
            info = d->txtInfo->toPlainText();
            info_solo_lectura = d->txtInfo->isReadOnly();
            d->cmdOK->click();
        });
        a->cmdSysInfo->click();
        a->cmdOK->click();
    });
    principal_->comando(QStringLiteral("mn_acerca"));
    EXPECT_EQ(titulo, nombre_producto());
    EXPECT_EQ(descripcion, QStringLiteral("Herramienta que te permite llevar el control de los trabajadores, sus "
                                          "procesos de nóminas vacaciones y utilidades de una manera rápida y "
                                          "sencilla"));
    EXPECT_EQ(version, texto_version());
    EXPECT_FALSE(ayuda);
    EXPECT_EQ(ayuda_tip, ventana_no_disponible());
    // "Info. del sistema...": the system's own information, read only.
    EXPECT_TRUE(avisos_->mostrados.empty());
    // Read only, but shown in a text field so that it can be read whole.
    EXPECT_TRUE(info_solo_lectura);
    // The kernel's type is written with a capital: "linux" is expected as "Linux", followed by a
    // space and its version.
    EXPECT_TRUE(info.contains(QStringLiteral("Núcleo: ") + QSysInfo::kernelType().left(1).toUpper() +
                              QSysInfo::kernelType().mid(1) + QLatin1Char(' ') + QSysInfo::kernelVersion()))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Qt: ") + QString::fromLatin1(qVersion()))) << info.toStdString();
    for (const char* dato : {"Sistema operativo: ", "Procesador: ", "Memoria: ", "SQLite: 3.", "QSQLITE"})
        EXPECT_TRUE(info.contains(QString::fromUtf8(dato))) << dato;
    // Entering the box leaves exactly one audit row, under the name of the user in session.
    EXPECT_EQ(valor_unico(c(),
                          QStringLiteral("select count(*) from trab_auditoria where ta_accion=? and "
                                         "ta_modulo='Ayuda' and ta_usuario='ROSA'"),
                          {QStringLiteral("Entró a Acerca de Tazvel Manager")})
                  .toInt(),
              1);
    EXPECT_TRUE(usos().empty());

    // The maintenance window, once there, is the administrators' alone.
    registrar_falsa(QStringLiteral("FrmVentAyuda"));
    avisos_->mostrados.clear();
    abiertas().clear();
    como(QStringLiteral("LUIS"), QStringLiteral("V;222"));
    {
        // The button is on even for LUIS, since being enabled only tells that the window exists;
        // the right is checked on the click. A new box is made because the earlier one was built
        // before the window was registered.
        FrmAcercade a(principal_);
        ASSERT_TRUE(a.cmdAyuda->isEnabled());
        a.cmdAyuda->click();
    }
    EXPECT_TRUE(abiertas().empty());
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{sin_permisos});

    como(QStringLiteral("ROSA"), QStringLiteral("V;111"));
    {
        // The same click with the administrator in session, which shows that the refusal above was
        // due to the user alone.
        FrmAcercade a(principal_);
        a.cmdAyuda->click();
    }
    ASSERT_EQ(abiertas().size(), 1u);
    EXPECT_EQ(abiertas()[0].nombre, QStringLiteral("FrmVentAyuda"));
    EXPECT_TRUE(abiertas()[0].modal);
}

// A TEST_P body does not run until its suite is instantiated, which is what this line is for.
TAZVEL_AMBOS_TIPOS(ComandosMenu);

}  // namespace
