// The desktop window inside the main frame: opened first and active, with
// the notes, the day's agenda, the heading and the information; workers
// back from vacation on its load; its shortcuts through the frame's opener
// (rights of their menus, counted or modal); "Inicio"; the hand-over to the
// office windows; closing it closes the frame; the frame's refresh after a
// change of company.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <map>

#include "apoyo_ventanas.h"
#include "bd/consulta.h"
#include "common/permisos.h"
#include "common/sesion.h"
#include "common/ui/ventanas.h"
#include "hoja/ui/hoja_grid.h"
#include "masters/ui/frm_empresa.h"
#include "office/ui/ventanas_office.h"
#include "shell/escritorio_principal.h"
#include "shell/principal.h"
#include "shell/ui/frm_principal.h"
#include "shell/ui/frm_splash.h"
#include "shell/ui/mdi_principal.h"
#include "shell/ui/ventanas_shell.h"
#include "support/base_prueba.h"
#include "support/ventanas_guion.h"

namespace {

const QString sin_permisos_escritorio =
    QStringLiteral("Usted no tiene suficientes permisos para realizar esta operación!!");

// What a stand-in window saw when it opened.
struct AbiertaDelEscritorio {
    QString nombre;
    bool modal = false;
    // anotar() writes -1 when the opener handed no int, which keeps "no note" apart from 0, a new
    // note.
    int nota = 0;
    // Stays 0, with an empty start date, when the argument was not a CierreAgenda.
    int id_agenda = 0;
    QString inicio_agenda;
    // Copied at the moment of opening, since a later shortcut may change the session's filter.
    int filtro_procesos = 0;
};
std::vector<AbiertaDelEscritorio>& abiertas_del_escritorio()
{
    // One list for the whole program, outliving each test; SetUp empties it so that openings of an
    // earlier test are not counted.
    static std::vector<AbiertaDelEscritorio> a;
    return a;
}

// What the opener handed the last stand-in made.
ArgumentoVentana& argumento_recibido()
{
    // A single slot, overwritten at each opening. It exists because anotar() is passed a name and
    // a modal flag but no argument.
    static ArgumentoVentana a;
    return a;
}

// Makes the record of one opening from its parameters, the kept argument and the session. It must
// run after the maker has stored the argument, or it would describe the opening before.
void anotar(const QString& nombre, bool modal)
{
    const Sesion& s = sesion();
    const ArgumentoVentana& a = argumento_recibido();
    // The typed read gives null when the argument holds another type, so an opening fills the note
    // or the agenda fields, not both.
    const int* nota = argumento_ventana<int>(a);
    const auto* agenda = argumento_ventana<CierreAgenda>(a);
    abiertas_del_escritorio().push_back({nombre, modal, nota ? *nota : -1, agenda ? agenda->id_agenda : 0,
                                         agenda ? agenda->inicio : QString(), s.filtro_procesos});
}

// The windows reached from the notes and the agenda, plus the target of each shortcut.
// registrar_falsas() and TearDown both go through this list, so what is registered is also
// withdrawn.
QStringList falsas()
{
    QStringList r{QStringLiteral("FrmNotas"), QStringLiteral("FrmAgenda"), QStringLiteral("FrmCerrarAg")};
    for (const AccesoEscritorio& a : accesos_escritorio())
        r << a.ventana;
    return r;
}

void registrar_falsas()
{
    // The stand-ins of registrar_ventana_falsa that also keep what the
    // opener hands them.
    for (const QString& nombre : falsas()) {
        // The name is captured by copy because the maker is called long after this loop has ended.
        registrar_ventana(nombre, [nombre](QWidget* padre, const ArgumentoVentana& a) -> QWidget* {
            // Stored before the window is made, since both branches lead to anotar(), which reads
            // it.
            argumento_recibido() = a;
            // A parent means a modal opening: the dialog gets anotar to call itself. Without one
            // the window is a child of the frame and is noted below as not modal.
            if (padre)
                return new DialogoFalso(nombre, padre, anotar);
            auto* w = new QWidget;
            w->setObjectName(nombre);
            w->setWindowTitle(QStringLiteral("Título ") + nombre);
            anotar(nombre, false);
            return w;
        });
    }
}

// Captions in row order, so a comparison with the result checks the order as well as the content.
QStringList textos(const QListWidget* l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        r << l->item(i)->text();
    return r;
}

QString dia(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Each test starts with ROSA in the session, the frame loaded and the desktop as its active
// window.
class Escritorio : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    // A failed statement marks the test as failed but returns from this helper only; the caller
    // carries on with its next line.
    void sql(const QString& texto, const QVariantList& valores = {})
    {
        Consulta q(c(), texto);
        ASSERT_TRUE(q.ejecutar(valores)) << q.error().toStdString() << "\n" << texto.toStdString();
    }

    void SetUp() override
    {
        PruebaBD::SetUp();
        // A fatal failure or a skip inside the base SetUp does not end this one, so it is asked
        // here before the database is used.
        if (HasFatalFailure() || IsSkipped())
            return;
        // ROSA with every right of the menus; LUIS with none.
        sql(
            QStringLiteral("insert into vendedores (tipo, codigo, nombre, id_login, id_password, activo) values "
                           "('V','111','ROSA','rosa','x',-1), ('V','222','LUIS','luis','x',-1)"));
        // A set, because several menu commands may share a right and it should be inserted once.
        // Commands that carry no right are passed over.
        QSet<QString> codigos;
        for (const ComandoMenu& k : comandos_menu())
            if (!k.permiso.isEmpty())
                codigos.insert(k.permiso);
        for (const QString& codigo : codigos)
            sql(QStringLiteral("insert into permisologia (men_id, tipo, codigo) values (?,'V','111')"), {codigo});
        sesion().usuario_actual = QStringLiteral("ROSA");
        // Type and code joined by a semicolon, the same pair as ROSA's row in vendedores and her
        // rows in permisologia.
        sesion().usuario_tipo_codigo = QStringLiteral("V;111");
        // The login is a key apart from the user name: the shared note and the counted uses go
        // under "rosa", the agenda rows under "ROSA".
        guardar_login(QStringLiteral("rosa"));
        sesion().empresa.empresa_rif = QStringLiteral("J-12345678-9");
        sesion().empresa.empresa_razon_social = QStringLiteral("ACME, C.A.");
        sesion().empresa.empresa_direccion = QStringLiteral("Av. Bolívar, Valencia");

        // A note marta shares with rosa.
        sql(
            QStringLiteral("insert into cnotas (cno_id, cno_des, cno_usu, cno_fec) values "
                           "(1, 'Entrega de recibos del mes', 'marta', '2024-09-18')"));
        sql(QStringLiteral("insert into ncomp (nco_id, nco_usu, nco_ver) values (1, 'rosa', 1)"));
        // Today's meeting for ROSA, one task done today, one for tomorrow.
        hoy_ = QDate::currentDate();
        sql(QStringLiteral("insert into agenda (age_id, age_tip, age_tem, age_ini, age_cat, age_not, age_rep, "
                           "age_usu, age_sta) values (7, 2, 'Reunión con el banco', ?, 0, '', 0, 'marta', ''), "
                           "(8, 3, 'Revisar contratos', ?, 0, '', 0, 'marta', '')"),
            {hoy_, hoy_});
        // The same meeting for today and tomorrow: the desktop must show it once, which proves
        // that it picks the rows by date and not by entry alone.
        sql(QStringLiteral("insert into age_usuario (au_id, au_us, au_fi, au_nota) values (7, 'ROSA', ?, ''), "
                           "(7, 'ROSA', ?, '')"),
            {hoy_, hoy_.addDays(1)});
        // This task began three days ago and its other two dates are today. It still belongs to
        // today's agenda, listed under its start date and struck through.
        sql(QStringLiteral("insert into age_usuario (au_id, au_us, au_fi, au_fs, au_fp, au_pu, au_nota) "
                           "values (8, 'ROSA', ?, ?, ?, 'marta', '')"),
            {hoy_.addDays(-3), hoy_, hoy_});
        // A worker back yesterday, one back next month.
        for (int id : {1, 2})
            sql(QStringLiteral("insert into trabajador (id_trabajador, cedula, nombre, apellido, cond_laboral, "
                               "tipotrabajador, vendedor, instalador, cobrador, zurdo) "
                               "values (?, ?, 'Nombre', 'Apellido', 'Vacaciones', 1, 0, 0, 0, 0)"),
                {id, QString::number(id)});
        // Both workers are on "Vacaciones"; just the return date differs, yesterday for worker 1
        // and a month ahead for worker 2.
        sql(QStringLiteral("insert into trab_vacaciones (tv_id_trabajador, tv_fecha_inicio, tv_fecha_regreso_col) "
                           "values (1, ?, ?), (2, ?, ?)"),
            {hoy_.addDays(-20), hoy_.addDays(-1), hoy_.addDays(-5), hoy_.addMonths(1)});

        registrar_ventanas_shell();
        registrar_falsas();
        abiertas_del_escritorio().clear();
        principal_ = new MDIPrincipal;
        principal_->show();
        // The load opens the desktop and reads the rows laid above, so data added after this point
        // shows only once something refreshes it.
        principal_->cargar();
        escritorio_ = qobject_cast<FrmPrincipal*>(principal_->ventana_activa());
        ASSERT_NE(escritorio_, nullptr);
    }

    void TearDown() override
    {
        // Null when the test has already closed the frame, as CerrarElEscritorioCierraElMarco
        // does.
        if (principal_)
            principal_->close();
        // Closing leaves deletions waiting for an event loop that does not run here. They are sent
        // now, while the database and the register are still in place.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QString& nombre : falsas())
            olvidar_ventana(nombre);
        registrar_ventanas_shell();
        PruebaBD::TearDown();
    }

    // Chooses the shortcut with that caption in the group and double-clicks it.
    void doble_clic(int grupo, const QString& titulo)
    {
        // The list shows one group at a time, so the group comes first. The double-click is then
        // emitted as a signal, without a mouse, and the caption must match exactly one item.
        escritorio_->elegir_grupo(grupo);
        const auto items = escritorio_->ListaMenu->findItems(titulo, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << titulo.toStdString();
        emit escritorio_->ListaMenu->itemDoubleClicked(items[0]);
    }

    // rosa's counted uses: window -> (modal, uses).
    std::map<QString, std::pair<int, int>> usos()
    {
        // Keyed by window, as (modal, uses). A window never counted has no entry, so an empty map
        // means that nothing was counted.
        std::map<QString, std::pair<int, int>> r;
        Consulta q(c(), QStringLiteral("select formulario, modal, uso from mas_usados where id_login='rosa'"));
        EXPECT_TRUE(q.ejecutar());
        while (q.siguiente())
            r[q.texto(0)] = {static_cast<int>(q.entero(1)), static_cast<int>(q.entero(2))};
        return r;
    }

    QString condicion(int id)
    {
        return valor_unico(c(), QStringLiteral("select cond_laboral from trabajador where id_trabajador=?"), {id})
            .toString();
    }

    // Read once in SetUp, so the rows laid and most of the texts expected rest on the same day.
    QDate hoy_;
    // Guarded pointers: the frame and the desktop are destroyed on closing, and these turn null by
    // themselves, which the closing test checks.
    QPointer<MDIPrincipal> principal_;
    QPointer<FrmPrincipal> escritorio_;
};

// The list cuts a note's text to ten characters and adds dots: "Entrega de recibos del mes"
// becomes "Entrega de...".
const QStringList notas_de_rosa{QStringLiteral("Nota compartida por marta fecha 18/09/2024 Entrega de...")};

TEST_P(Escritorio, AbreActivoConNotasAgendaEncabezadoEInformacion)
{
    EXPECT_TRUE(avisos_->mostrados.empty()) << avisos_->mostrados[0].texto.toStdString();
    EXPECT_EQ(escritorio_->windowTitle(), QStringLiteral("Menú"));
    ASSERT_EQ(principal_->area()->subWindowList().size(), 1);
    EXPECT_EQ(escritorio_->grupo_menu(), grupo_notas);
    EXPECT_EQ(textos(escritorio_->ListaMenu), notas_de_rosa);

    EXPECT_EQ(escritorio_->lblEmpresa->text(), QStringLiteral("J-12345678-9 ACME, C.A."));
    EXPECT_EQ(escritorio_->lblDireccion->text(), QStringLiteral("Av. Bolívar, Valencia"));
    const QStringList info = escritorio_->lblInfo->text().split(QLatin1Char('\n'));
    // Asserted before the lines are read by position. The third line is the one left uncompared.
    ASSERT_EQ(info.size(), 5);
    EXPECT_EQ(info[0], QStringLiteral("Version: ") + numero_version());
    EXPECT_TRUE(info[1].startsWith(QStringLiteral("Hora: ") + dia(QDate::currentDate()))) << info[1].toStdString();
    EXPECT_EQ(info[3], QStringLiteral("Base de Datos: ") + base_->parametros().archivo);
    EXPECT_EQ(info[4], QStringLiteral("Producto: Tazvel Manager"));
    EXPECT_TRUE(escritorio_->lblInfo->font().bold());
    // The hour keeps time: the label is written again every half minute.
    const auto* reloj = escritorio_->findChild<QTimer*>(QStringLiteral("reloj"));
    ASSERT_TRUE(reloj);
    EXPECT_TRUE(reloj->isActive());
    // The limit is a whole minute: a slower clock could show an hour more than a minute old.
    EXPECT_LE(reloj->interval(), 60 * 1000);
    // Emptied first, so the text found afterwards can only come from the timer.
    escritorio_->lblInfo->clear();
    // The timer's signal is private to QTimer, so it is invoked by name. The direct connection has
    // the label written before the call returns, with no waiting.
    QMetaObject::invokeMethod(const_cast<QTimer*>(reloj), "timeout", Qt::DirectConnection);
    EXPECT_TRUE(escritorio_->lblInfo->text().startsWith(QStringLiteral("Version: ")));

    // Today's agenda: the meeting, the task done today struck through;
    // tomorrow's meeting is not there.
    const Hoja& h = escritorio_->fpAgenda->hoja();
    QStringList agenda;
    for (int f = 1; f <= h.filas(); ++f)
        agenda << h.texto(1, f);
    // Row 1 is the heading, 3 and 6 the types, 4 and 7 the entries, and the rest are blank.
    // NotasYAgendaAbrenSusVentanas double-clicks by these row numbers, so a change of layout has
    // to be carried there too.
    EXPECT_EQ(agenda, (QStringList{QStringLiteral("AGENDA DEL DÍA ") + dia(hoy_), "", "Cita",
                                   dia(hoy_) + QStringLiteral(" - Reunión con el banco"), "", "Tarea",
                                   dia(hoy_.addDays(-3)) + QStringLiteral(" - Revisar contratos Procesado por marta"),
                                   "", ""}));
    // Column first, then row: row 7 is the finished task and row 4 the pending meeting.
    EXPECT_TRUE(h.fuente_celda(1, 7).strikeOut());
    EXPECT_FALSE(h.fuente_celda(1, 4).strikeOut());

    // The load brought back the worker whose vacation ended yesterday.
    EXPECT_EQ(condicion(1), QStringLiteral("Activo"));
    EXPECT_EQ(condicion(2), QStringLiteral("Vacaciones"));
    // The frame's start-up went on after the desktop.
    EXPECT_EQ(valor_unico(c(), QStringLiteral("select count(*) from trab_auditoria where ta_accion=?"),
                          {QStringLiteral("Entró al Sistema")})
                  .toInt(),
              1);
    // Opened without a count.
    EXPECT_TRUE(usos().empty());
}

TEST_P(Escritorio, InicioTraeElEscritorioConLasNotas)
{
    // A click on the reports' picture shows them; one opens as a child.
    escritorio_->ImgRep->clic();
    EXPECT_EQ(textos(escritorio_->ListaMenu), (QStringList{"Listado de Empleados", "Total a pagar por Trabajadores",
                                                           "Prestaciones", "Préstamos", "Generar Archivo al Banco"}));
    escritorio_->ImgRep->encima();
    EXPECT_EQ(escritorio_->lblInfor->text(), QStringLiteral("Reportes más usados"));
    doble_clic(2, QStringLiteral("Total a pagar por Trabajadores"));
    ASSERT_NE(principal_->ventana_activa(), nullptr);
    EXPECT_EQ(principal_->ventana_activa()->objectName(), QStringLiteral("FrmRepTe"));
    // Leaves the reports chosen, so the notes seen next must have been brought back by "Inicio".
    escritorio_->elegir_grupo(2);

    principal_->accion(QStringLiteral("Inicio"))->trigger();
    EXPECT_EQ(principal_->ventana_activa(), escritorio_.data());
    EXPECT_EQ(escritorio_->grupo_menu(), grupo_notas);
    EXPECT_EQ(textos(escritorio_->ListaMenu), notas_de_rosa);
    // The desktop and the report: "Inicio" activates the desktop without closing the report or
    // opening a second desktop.
    EXPECT_EQ(principal_->area()->subWindowList().size(), 2);

    // With the desktop active "Inicio" changes nothing; "Salir" there would
    // end the program, while over the report it closes the report only.
    escritorio_->elegir_grupo(0);
    principal_->accion(QStringLiteral("Inicio"))->trigger();
    EXPECT_EQ(escritorio_->grupo_menu(), 0);
    // Subwindows are listed in order of creation, so index 1 is the report opened after the
    // desktop.
    principal_->area()->setActiveSubWindow(principal_->area()->subWindowList().at(1));
    principal_->accion(QStringLiteral("Salir"))->trigger();
    // The closed report is deleted later by an event; sending it now takes the report off the list
    // before it is counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(principal_->area()->subWindowList().size(), 1);
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(Escritorio, CerrarElEscritorioCierraElMarco)
{
    QMdiSubWindow* sub = principal_->area()->subWindowList().at(0);
    ASSERT_EQ(sub->widget(), escritorio_.data());
    sub->close();
    // The frame goes down through posted events, which may need several turns. Deferred deletions
    // are sent apart because processEvents() does not deliver them here. Five turns at most, so a
    // frame that stays open fails the checks below instead of hanging the test.
    for (int i = 0; i < 5 && principal_; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(escritorio_.isNull());
    EXPECT_TRUE(principal_.isNull());
    EXPECT_EQ(MDIPrincipal::instancia(), nullptr);
    // Closing the frame also closes the database connection, so nothing after this may query it.
    EXPECT_FALSE(conexion().abierta());
}

TEST_P(Escritorio, AccesosSegunSuTipoYConElDerechoDeSuMenu)
{
    for (const AccesoEscritorio& a : accesos_escritorio()) {
        SCOPED_TRACE(a.clave.toStdString());
        abiertas_del_escritorio().clear();
        // Set back to 0 each time, or the filter left by Pre-Nómina would show up in the record of
        // the shortcut after it.
        sesion().filtro_procesos = 0;
        // Uses pile up over the loop, so each shortcut is compared with the state just before it.
        const auto antes = usos();
        doble_clic(a.grupo, a.titulo);
        ASSERT_EQ(abiertas_del_escritorio().size(), 1u);
        EXPECT_EQ(abiertas_del_escritorio()[0].nombre, a.ventana);
        EXPECT_EQ(abiertas_del_escritorio()[0].modal, !a.hija);
        // Pre-Nómina lists the periodic processes only.
        EXPECT_EQ(abiertas_del_escritorio()[0].filtro_procesos, a.clave == QLatin1String("F3") ? 6 : 0);
        // A child window counts one use, a modal one none.
        auto esperado = antes;
        // Not modal, one use. The value is set and not added to, so a window already counted for
        // an earlier shortcut would fail here.
        if (a.hija)
            esperado[a.ventana] = {0, 1};
        EXPECT_EQ(usos(), esperado);
    }
    EXPECT_TRUE(avisos_->mostrados.empty());

    // Without the right of the menu command that opens the same window, a
    // shortcut is refused with the menus' message.
    sesion().usuario_actual = QStringLiteral("LUIS");
    // LUIS has no row in permisologia. The session alone is changed: the right is checked at the
    // double-click, not when the desktop loads.
    sesion().usuario_tipo_codigo = QStringLiteral("V;222");
    abiertas_del_escritorio().clear();
    doble_clic(0, QStringLiteral("Cargos del trabajador"));
    EXPECT_TRUE(abiertas_del_escritorio().empty());
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{sin_permisos_escritorio});
}

TEST_P(Escritorio, SinVentanaElAccesoEsperaApagado)
{
    // Withdrawn before the group is chosen, so the list is filled with that window already out of
    // the register.
    olvidar_ventana(QStringLiteral("FrmTxt"));
    escritorio_->elegir_grupo(2);
    const auto items = escritorio_->ListaMenu->findItems(QStringLiteral("Generar Archivo al Banco"), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    EXPECT_FALSE(items[0]->flags() & Qt::ItemIsEnabled);
    EXPECT_EQ(items[0]->toolTip(), ventana_no_disponible());
    // A neighbour in the same group stays enabled: the lack of a window turns off its own item,
    // not the list.
    const auto otro = escritorio_->ListaMenu->findItems(QStringLiteral("Préstamos"), Qt::MatchExactly);
    ASSERT_EQ(otro.size(), 1);
    EXPECT_TRUE(otro[0]->flags() & Qt::ItemIsEnabled);
}

TEST_P(Escritorio, NotasYAgendaAbrenSusVentanas)
{
    // A note: its id to the notes window; the notes are shown again after it.
    ASSERT_EQ(escritorio_->ListaMenu->count(), 1);
    emit escritorio_->ListaMenu->itemDoubleClicked(escritorio_->ListaMenu->item(0));
    ASSERT_EQ(abiertas_del_escritorio().size(), 1u);
    EXPECT_EQ(abiertas_del_escritorio()[0].nombre, QStringLiteral("FrmNotas"));
    EXPECT_TRUE(abiertas_del_escritorio()[0].modal);
    // The cno_id of the note laid in SetUp, which shows that the item carries the id and not just
    // its text.
    EXPECT_EQ(abiertas_del_escritorio()[0].nota, 1);
    EXPECT_EQ(textos(escritorio_->ListaMenu), notas_de_rosa);

    // A double-click on the notes picture: a new note.
    abiertas_del_escritorio().clear();
    escritorio_->ImgNota->doble_clic();
    ASSERT_EQ(abiertas_del_escritorio().size(), 1u);
    EXPECT_EQ(abiertas_del_escritorio()[0].nombre, QStringLiteral("FrmNotas"));
    // 0 asks for a new note; with no int handed over the record would say -1.
    EXPECT_EQ(abiertas_del_escritorio()[0].nota, 0);

    // The agenda: row 1 its window; an entry line the finishing window with
    // the entry and its start date; a type line nothing.
    GridHoja* g = escritorio_->fpAgenda;
    struct Caso {
        // Sheet row, counted from 1.
        int fila;
        // Empty when the double-click must open nothing.
        QString ventana;
        int id;
        QString fecha;
    } casos[] = {
        {1, QStringLiteral("FrmAgenda"), 0, QString()},
        {4, QStringLiteral("FrmCerrarAg"), 7, dia(hoy_)},
        {7, QStringLiteral("FrmCerrarAg"), 8, dia(hoy_.addDays(-3))},
        {3, QString(), 0, QString()},
        {9, QString(), 0, QString()},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.fila);
        abiertas_del_escritorio().clear();
        // The model counts from 0 and the sheet from 1: the meeting on row 4 is index 3.
        emit g->doubleClicked(g->model()->index(k.fila - 1, 0));
        if (k.ventana.isEmpty()) {
            EXPECT_TRUE(abiertas_del_escritorio().empty());
            // With nothing opened there is no record to read, so the checks below are passed over.
            continue;
        }
        ASSERT_EQ(abiertas_del_escritorio().size(), 1u);
        EXPECT_EQ(abiertas_del_escritorio()[0].nombre, k.ventana);
        EXPECT_TRUE(abiertas_del_escritorio()[0].modal);
        EXPECT_EQ(abiertas_del_escritorio()[0].id_agenda, k.id);
        EXPECT_EQ(abiertas_del_escritorio()[0].inicio_agenda, k.fecha);
        // Refilled afterwards.
        EXPECT_EQ(g->hoja().filas(), 9);
    }
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(Escritorio, LaEmpresaGuardadaSeVeEnElEncabezadoEnElActo)
{
    // A new company's record, saved as it opens but for its identity.
    FrmEmpresa empresa;
    bajo_menu(c(), &empresa, QStringLiteral("11.004.001"));
    empresa.txtRif->setText(QStringLiteral("J-31111111-1"));
    empresa.txtNombre->setText(QStringLiteral("NUEVA, C.A."));
    empresa.txtDireccion->setText(QStringLiteral("Mérida"));
    empresa.cmdAct->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{QStringLiteral("Proceso Completado!!!")});
    // Read without calling refrescar(): saving the record is enough to update the open desktop.
    EXPECT_EQ(escritorio_->lblEmpresa->text(), QStringLiteral("J-31111111-1 NUEVA, C.A."));
    EXPECT_EQ(escritorio_->lblDireccion->text(), QStringLiteral("Mérida"));
}

TEST_P(Escritorio, RefrescarTraeLaEmpresaYLasNotasNuevas)
{
    // Changes the session and the tables behind the desktop's back, as a change of company would;
    // the new values are expected after refrescar().
    sesion().empresa.empresa_rif = QStringLiteral("J-98765432-1");
    sesion().empresa.empresa_razon_social = QStringLiteral("OTRA, S.A.");
    sesion().empresa.empresa_direccion = QStringLiteral("Maracay");
    sql(
        QStringLiteral("insert into cnotas (cno_id, cno_des, cno_usu, cno_fec) values "
                       "(2, 'Nómina especial', 'rosa', '2024-09-20')"));
    sql(QStringLiteral("insert into ncomp (nco_id, nco_usu, nco_ver) values (2, 'rosa', 1)"));
    // Moves away from the notes, so the refresh has to return to that group as well as read it
    // again.
    escritorio_->elegir_grupo(1);
    principal_->refrescar();
    EXPECT_EQ(escritorio_->lblEmpresa->text(), QStringLiteral("J-98765432-1 OTRA, S.A."));
    EXPECT_EQ(escritorio_->lblDireccion->text(), QStringLiteral("Maracay"));
    // The new note is rosa's own, so it lacks the "Nota compartida por" opening; its text is cut
    // at ten characters too, "Nómina esp...".
    EXPECT_EQ(textos(escritorio_->ListaMenu),
              (QStringList{notas_de_rosa[0], QStringLiteral("fecha 20/09/2024 Nómina esp...")}));
    EXPECT_TRUE(escritorio_->lblInfo->text().startsWith(QStringLiteral("Version: ")));
}

// A child window that takes its opener's hand-over, also when open.
class VentanaConEntrega : public QWidget, public TomaArgumento {
public:
    void tomar_argumento(const ArgumentoVentana& argumento) override
    {
        // An argument of another type, or an empty one, is ignored and leaves the list as it was.
        if (const int* n = argumento_ventana<int>(argumento))
            recibidos.push_back(*n);
    }
    std::vector<int> recibidos;
};

TEST_P(Escritorio, LaVentanaAbiertaTomaLaEntrega)
{
    QPointer<VentanaConEntrega> hecha;
    // The maker keeps a reference to the local hecha, so it must be withdrawn before this test
    // returns.
    registrar_ventana(QStringLiteral("FrmEntrega"), [&hecha](QWidget*, const ArgumentoVentana& argumento) -> QWidget* {
        auto* v = new VentanaConEntrega;
        v->setObjectName(QStringLiteral("FrmEntrega"));
        // The first hand-over is taken inside the maker; later ones reach the open window through
        // TomaArgumento.
        v->tomar_argumento(argumento);
        hecha = v;
        return v;
    });
    EXPECT_TRUE(principal_->abrir_ventana(QStringLiteral("FrmEntrega"), Apertura::HijaSinContar, QString(), 5));
    ASSERT_TRUE(hecha);
    // Counted after the first opening: the calls below must reuse that window, so the number may
    // not grow.
    const int hijas = principal_->area()->subWindowList().size();
    // The open one comes to the front with the new hand-over; none comes
    // without one.
    EXPECT_TRUE(principal_->abrir_ventana(QStringLiteral("FrmEntrega"), Apertura::HijaSinContar, QString(), 6));
    EXPECT_TRUE(principal_->abrir_ventana(QStringLiteral("FrmEntrega"), Apertura::HijaSinContar, QString(),
                                          ArgumentoVentana()));
    EXPECT_EQ(principal_->area()->subWindowList().size(), hijas);
    // 5 came through the maker and 6 through the open window; the empty argument added nothing.
    EXPECT_EQ(hecha->recibidos, (std::vector<int>{5, 6}));
    // Left minimised, the command brings it back as it was opened.
    auto* sub = qobject_cast<QMdiSubWindow*>(hecha->parentWidget());
    ASSERT_TRUE(sub);
    sub->showMinimized();
    EXPECT_TRUE(principal_->abrir_ventana(QStringLiteral("FrmEntrega"), Apertura::HijaSinContar, QString(),
                                          ArgumentoVentana()));
    EXPECT_FALSE(sub->isMinimized());
    EXPECT_EQ(principal_->area()->activeSubWindow(), sub);
    // This name is not in falsas(), so TearDown would leave it registered.
    olvidar_ventana(QStringLiteral("FrmEntrega"));
}

TAZVEL_SOLO_ESCRITORIO(Escritorio);

}  // namespace
