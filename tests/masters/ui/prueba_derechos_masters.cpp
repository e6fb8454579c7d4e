// Every write of the company, catalogue, calendar and attendance windows
// asks the user's rights on the menu the window was opened under: a
// read-only user, or one without the write's own right, is refused before
// anything is asked or written; a user with every right writes.
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTreeWidget>

#include "../apoyo_dias_trabajados.h"
#include "../apoyo_nombre_trabajador.h"
#include "bd/consulta.h"
#include "common/sesion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/dialogo_archivo.h"
#include "masters/calendario.h"
#include "masters/feriados.h"
#include "masters/horas_extras.h"
#include "masters/permisos_trabajador.h"
#include "masters/ui/frm_calendario.h"
#include "masters/ui/frm_campus.h"
#include "masters/ui/frm_cargo.h"
#include "masters/ui/frm_dias_f.h"
#include "masters/ui/frm_diastrab.h"
#include "masters/ui/frm_dolar.h"
#include "masters/ui/frm_dpto.h"
#include "masters/ui/frm_empresa.h"
#include "masters/ui/frm_hora_extra.h"
#include "masters/ui/frm_nac.h"
#include "masters/ui/frm_obras.h"
#include "masters/ui/frm_permisos.h"
#include "masters/ui/frm_tasa_int.h"
#include "masters/ui/frm_turno.h"
#include "masters/ui/ventanas_masters.h"
#include "support/base_prueba.h"
#include "support/derechos_ventanas.h"
#include "support/ventanas_guion.h"

namespace {

// V must be the class that the same entry's maker builds: static_cast checks nothing at run time,
// so when an entry changes its window, the type named in its action has to change with it.
template <class V>
V* derechos_como(QWidget* w)
{
    return static_cast<V*>(w);
}

// Types a figure into a cell of the rates grid and presses Enter.
void derechos_escribir_tasa(QTableWidget* grid, int fila, int col, const QString& texto)
{
    // editItem opens the line edit inside the grid's viewport, which is why the editor is looked
    // up there and not among the grid's direct children. Should no editor open, the ASSERT leaves
    // this helper only and the caller goes on to its next step.
    grid->setCurrentCell(fila, col);
    grid->editItem(grid->item(fila, col));
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    editor->setText(texto);
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &e);
    // The view takes the figure from a queued call.
    QCoreApplication::sendPostedEvents();
    // Deferred deletions are not delivered by the plain call above when no event loop is running;
    // asking for them by type destroys the closed editor, so a later search of the viewport cannot
    // find it again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The row of the list that reads `texto` in its first column, clicked.
void derechos_elegir(QTreeWidget* lista, const QString& texto)
{
    // value(0) gives null when nothing matches, so a missing row ends in a readable failure and
    // not in an index out of range.
    QTreeWidgetItem* item = lista->findItems(texto, Qt::MatchExactly).value(0);
    ASSERT_TRUE(item) << texto.toStdString();
    lista->setCurrentItem(item);
    // setCurrentItem does not emit the click signals, so both are sent by hand; a window that
    // loads its row on either the single or the double click then has it selected.
    emit lista->itemClicked(item, 0);
    emit lista->itemDoubleClicked(item, 0);
}

// The menu code of the entries whose window has none of its own in the list. FrmClasif and
// FrmObras receive it when they are created, while FrmNac, FrmDpto, FrmHoraExtra and FrmPermisos
// are built without it and are still expected to ask for the rights of this menu.
const char* const derechos_menu_trabajadores = "11.001.006";

}  // namespace

// Holds the table of writes that both test classes run. preparar() seeds the rows that the
// deletions and edits will look for, escrituras() describes each write as data (label, menu code,
// right needed, a query whose value the write changes, how to build the window, what to do in it),
// and probar_escrituras() goes through them. A new window is covered by adding an entry and, if it
// edits or deletes, a row for it to find.
class DerechosMasters : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    void preparar() override
    {
        // Set before anything else, because the context taken below and the windows opened later
        // work from this session and its user type.
        sesion().usuario_tipo_codigo = usuario_de_prueba;
        // Needed before escrituras() is used: crear_ventana finds FrmClasif, FrmObras and FrmDolar
        // by name.
        registrar_ventanas_masters();
        instalar_nombre_trabajador_prueba();
        // Brings in the workers luis and ana and the payroll type that the rows below and the
        // attendance entries refer to, so it has to come before the permit and the extra hours.
        apoyo_dias::sembrar();
        const Contexto ctx = contexto_sesion();
        // The names in these rows are the ones the deletions search for ("Ford", "Archivo",
        // "Coquivacoa", "Primo", "Galpón"). Changing one here without its entry leaves that entry
        // with nothing to select.
        sql("insert into marca (mar_des) values ('Ford')");
        sql("insert into dpto (dpt_des) values ('Archivo')");
        // The 7 is the same code that FrmClasif is opened with; under another code the window
        // would be listing a different group.
        sql("insert into clasificacion (cla_des, cla_cod) values ('Coquivacoa', 7)");
        sql("insert into parentesco (despar) values ('Primo')");
        sql("insert into obras (obr_des, obr_obs, obr_mon) values ('Galpón', '', 0)");
        // A null QTime next to a valid date becomes midnight. The list shows this row as
        // "02/01/2024", which is how the deletion finds it.
        sql("insert into iva (Tipoiva, fechad, valor) values ('$', ?, 36)", {QDateTime(QDate(2024, 1, 2), QTime())});
        // A single month is enough for the grid, where it is row 0. The year 2022 is left without
        // months so that FrmPeriodos has one to create.
        sql("insert into trab_tasa_interes (tasa_periodo, tasa_mes, tasa_porc, tasa_utilidad, tasa_vacacion) "
            "values (2023, 1, 1, 0.5, 0)");
        ASSERT_TRUE(agregar_feriado(c(), ctx, QDate(2025, 12, 25)));
        // The permit and the extra hours belong to luis, whose windows delete them; the windows
        // that add new ones are opened for ana, so the two kinds of entry do not share records.
        ASSERT_TRUE(guardar_permiso(c(), {-1, apoyo_dias::luis, 1, QDate(2024, 5, 6), QDate(2024, 5, 6), {}, "0", ""}));
        ASSERT_TRUE(guardar_hora_extra(c(), apoyo_dias::luis, std::nullopt,
                                       {apoyo_dias::martes(), 0, QDate(2024, 5, 15), Decimal(2), QString()}));
        // Only process 1 gets a calendar: FrmModCal edits it, while FrmCalendario creates one for
        // process 2, and their queries filter by process to keep them apart.
        SolicitudCalendario s;
        s.id_proceso = 1;
        s.inicio = QDate(2027, 1, 1);
        s.cantidad = 3;
        s.periodicidad = PeriodicidadCalendario::Quincenal;
        ASSERT_TRUE(crear_calendario(c(), ctx, s));
        const QString ruta = archivo_de_prueba(dir_.path(), "90;Importado\n");
        // Stands in for the file dialog, which would otherwise wait for a person. The path is
        // captured by value because the local variable is gone by the time an import button is
        // clicked.
        instalar_dialogo_archivo([ruta](const QString&, QWidget*) { return ruta; });
    }
    void TearDown() override
    {
        // The replacement outlives the fixture unless it is taken out, and would hand later tests
        // a path inside a temporary folder that has been deleted.
        instalar_dialogo_archivo({});
        PruebaBD::TearDown();
    }
    void sql(const char* texto, std::initializer_list<QVariant> valores = {})
    {
        // The text is read as UTF-8 so that the accent of "Galpón" is stored intact and matches
        // the comparison made in the FrmObras deletion. A failure ends this helper, not
        // preparar().
        ASSERT_TRUE(ejecutar_sql(c(), QString::fromUtf8(texto), valores)) << texto;
    }

    // A catalogue's new row: "(Nuevo)" picked, the description typed.
    static void nueva_fila(VentanaCatalogo* v, const QString& descripcion)
    {
        v->elegir(v->Lista->topLevelItem(0));
        v->txtDescripcion->setText(descripcion);
    }

    // Nothing is opened here: the makers and actions are functions, run later for each entry. No
    // entry needs another to have run first, since those that edit or delete use rows present from
    // the start, and that is what lets the server test pick three of them. A query has to give a
    // different value once its write has landed, which is why additions and deletions count rows
    // and edits read the column changed.
    std::vector<EscrituraVentana> escrituras()
    {
        // Makers used by several entries are named once; each call builds a new window, so no
        // state passes from one entry to the next.
        const auto nac = [] {
            return std::unique_ptr<QWidget>(new FrmNac(TablaNombrada{"Marca", QString(), false}));
        };
        const auto dpto = [] {
            return std::unique_ptr<QWidget>(new FrmDpto(TablaNombrada{"dpto", QString(), false}));
        };
        const auto clasif = [] {
            return std::unique_ptr<QWidget>(crear_ventana("FrmClasif", nullptr,
                                                          TablaNombrada{"Clasificacion", "7", false},
                                                          QString::fromLatin1(derechos_menu_trabajadores)));
        };
        // Looks the button up by object name and not through a cast, so one action serves the five
        // catalogues that import. The name must stay "cmdImportar" in all of them.
        const auto importar = [](QWidget* w) {
            w->findChild<QPushButton*>("cmdImportar")->click();
        };
        const std::vector<bool> importacion = {true, false, false};
        return {
            {"FrmEmpresa Actualizar", "11.004.001", permiso_modificar, "select tel1 from empresa",
             [] { return std::unique_ptr<QWidget>(new FrmEmpresa); },
             [](QWidget* w) {
                 // The company row already exists, so the entry watches the telephone itself; a
                 // row count would not move.
                 derechos_como<FrmEmpresa>(w)->txttlf1->setText("0212-5550000");
                 derechos_como<FrmEmpresa>(w)->cmdAct->click();
             }},
            {"FrmTasaInt Guardar", "11.004.002", permiso_modificar,
             "select tasa_porc from trab_tasa_interes where tasa_periodo=2023 and tasa_mes=1",
             [] { return std::unique_ptr<QWidget>(new FrmTasaInt); },
             [](QWidget* w) {
                 auto* v = derechos_como<FrmTasaInt>(w);
                 v->cmbperiodo->setCurrentIndex(v->cmbperiodo->findText("2023"));
                 // Row 0 is month 1, the only one stored for 2023, and column 1 is the rate: a
                 // saved "3,5" takes tasa_porc from 1 to 3.5.
                 derechos_escribir_tasa(v->fpTasa, 0, 1, "3,5");
                 v->cmdGuardar->click();
             }},
            {"FrmPeriodos Aceptar", "11.004.002", permiso_modificar, "select count(*) from trab_tasa_interes",
             [] { return std::unique_ptr<QWidget>(new FrmTasaInt); },
             [](QWidget* w) {
                 // The dialog is a child of the rates window and is expected to ask for the same
                 // menu's rights. Living on the stack, it is destroyed before its parent.
                 FrmPeriodos p(w);
                 p.Lista->findItems("2022", Qt::MatchExactly).value(0)->setCheckState(0, Qt::Checked);
                 // This is 30 days over 360. Left empty, the box would fall back on the company's
                 // own days and be refused if there were none, making the entry depend on data it
                 // does not set. With it, the 12 months of 2022 take the count from 1 to 13.
                 p.txtUtilidad->setText("0,08333");
                 p.cmdAceptar->click();
             }},
            {"FrmTurno Guardar", "11.001.005", permiso_modificar, "select count(*) from trab_turno",
             [] { return std::unique_ptr<QWidget>(new FrmTurno); },
             [](QWidget* w) {
                 auto* v = derechos_como<FrmTurno>(w);
                 nueva_fila(v, "Nocturno");
                 v->txtHoras->setText("35");
                 v->cmbTipo->setCurrentIndex(0);
                 v->cmdAdd->click();
             }},
            {"FrmHsemana +", "11.001.005", permiso_modificar,
             "select count(*) from trab_turno_renglon where id_turno=1",
             [] { return std::unique_ptr<QWidget>(new FrmTurno); },
             [](QWidget* w) {
                 FrmHsemana h(w, 1, "Semanal");
                 // The day has to be one that the shift lacks: saving a day it has updates the
                 // row, and the count the query reads would not change.
                 h.cmbDia->setCurrentIndex(6);
                 h.hEnt1->setTime(QTime(8, 0));
                 h.hSal1->setTime(QTime(12, 0));
                 h.cmdAgr->click();
             }},
            {"FrmHsemana -",
             "11.001.005",
             permiso_eliminar,
             "select count(*) from trab_turno_renglon where id_turno=1",
             [] { return std::unique_ptr<QWidget>(new FrmTurno); },
             [](QWidget* w) {
                 FrmHsemana h(w, 1, "Semanal");
                 // Here the day must be one that the shift has, as removing an absent day succeeds
                 // without changing the count.
                 h.cmbDia->setCurrentIndex(1);
                 h.CmdEli->click();
             },
             {true}},
            {"FrmCargo Guardar", "11.001.003", permiso_modificar, "select count(*) from trab_cargos",
             [] { return std::unique_ptr<QWidget>(new FrmCargo); },
             [](QWidget* w) {
                 nueva_fila(derechos_como<FrmCargo>(w), "Analista");
                 derechos_como<FrmCargo>(w)->cmdAdd->click();
             }},
            {"FrmCargo Importar", "11.001.003", permiso_modificar, "select count(*) from trab_cargos",
             [] { return std::unique_ptr<QWidget>(new FrmCargo); }, importar, importacion},
            {"Frm_tipo_empleado Guardar", "11.001.004", permiso_modificar, "select count(*) from trab_tipo_empleado",
             [] { return std::unique_ptr<QWidget>(new Frm_tipo_empleado); },
             [](QWidget* w) {
                 nueva_fila(derechos_como<Frm_tipo_empleado>(w), "DIRECCIÓN");
                 derechos_como<Frm_tipo_empleado>(w)->cmdAdd->click();
             }},
            {"Frm_tipo_empleado Importar", "11.001.004", permiso_modificar, "select count(*) from trab_tipo_empleado",
             [] { return std::unique_ptr<QWidget>(new Frm_tipo_empleado); }, importar, importacion},
            {"FrmDiasF +", "11.004.003", permiso_modificar, "select count(*) from trab_dia_feriado",
             [] { return std::unique_ptr<QWidget>(new FrmDiasF); },
             [](QWidget* w) {
                 derechos_como<FrmDiasF>(w)->MesFeriado->setSelectedDate(QDate(2025, 5, 1));
                 derechos_como<FrmDiasF>(w)->cmdAdd->click();
             }},
            {"FrmDiasF -", "11.004.003", permiso_eliminar, "select count(*) from trab_dia_feriado",
             [] { return std::unique_ptr<QWidget>(new FrmDiasF); },
             [](QWidget* w) {
                 auto* v = derechos_como<FrmDiasF>(w);
                 // The list shows dates as day/month/year, so the holiday seeded as 2025-12-25 is
                 // searched in that form.
                 v->Lista->setCurrentItem(v->Lista->findItems("25/12/2025", Qt::MatchExactly).value(0));
                 v->cmdDel->click();
             }},
            {"FrmNac +", derechos_menu_trabajadores, permiso_modificar, "select count(*) from marca", nac,
             [](QWidget* w) {
                 // No new-entry row is picked first in this window, unlike those that go through
                 // nueva_fila: the text typed is added directly.
                 derechos_como<FrmNac>(w)->txtDescripcion->setText("Toyota");
                 derechos_como<FrmNac>(w)->cmdAdd->click();
             }},
            {"FrmNac -",
             derechos_menu_trabajadores,
             permiso_eliminar,
             "select count(*) from marca",
             nac,
             [](QWidget* w) {
                 derechos_como<FrmNac>(w)->elegir(
                     derechos_como<FrmNac>(w)->Lista->findItems("Ford", Qt::MatchExactly).value(0));
                 derechos_como<FrmNac>(w)->cmdDel->click();
             },
             {true}},
            {"FrmNac Importar", derechos_menu_trabajadores, permiso_modificar, "select count(*) from marca", nac,
             importar, importacion},
            {"FrmDpto Guardar", derechos_menu_trabajadores, permiso_modificar, "select count(*) from dpto", dpto,
             [](QWidget* w) {
                 nueva_fila(derechos_como<FrmDpto>(w), "Mantenimiento");
                 derechos_como<FrmDpto>(w)->cmdAdd->click();
             }},
            {"FrmDpto Eliminar",
             derechos_menu_trabajadores,
             permiso_eliminar,
             "select count(*) from dpto",
             dpto,
             [](QWidget* w) {
                 derechos_elegir(derechos_como<FrmDpto>(w)->Lista, "Archivo");
                 derechos_como<FrmDpto>(w)->cmdDel->click();
             },
             {true}},
            {"FrmDpto Importar", derechos_menu_trabajadores, permiso_modificar, "select count(*) from dpto", dpto,
             importar, importacion},
            {"FrmClasif Guardar", derechos_menu_trabajadores, permiso_modificar, "select count(*) from clasificacion",
             clasif,
             [](QWidget* w) {
                 nueva_fila(derechos_como<FrmClasif>(w), "Santa Lucía");
                 derechos_como<FrmClasif>(w)->cmdAdd->click();
             }},
            {"FrmClasif Eliminar",
             derechos_menu_trabajadores,
             permiso_eliminar,
             "select count(*) from clasificacion",
             clasif,
             [](QWidget* w) {
                 derechos_elegir(derechos_como<FrmClasif>(w)->Lista, "Coquivacoa");
                 derechos_como<FrmClasif>(w)->cmdDel->click();
             },
             {true}},
            {"FrmClasif Importar", derechos_menu_trabajadores, permiso_modificar, "select count(*) from clasificacion",
             clasif, importar, importacion},
            {"FrmParentesco Guardar", "11.001.002", permiso_modificar, "select count(*) from parentesco",
             [] { return std::unique_ptr<QWidget>(new FrmParentesco); },
             [](QWidget* w) {
                 nueva_fila(derechos_como<FrmParentesco>(w), "Tío");
                 derechos_como<FrmParentesco>(w)->cmdAdd->click();
             }},
            {"FrmParentesco Eliminar",
             "11.001.002",
             permiso_eliminar,
             "select count(*) from parentesco",
             [] { return std::unique_ptr<QWidget>(new FrmParentesco); },
             [](QWidget* w) {
                 derechos_elegir(derechos_como<FrmParentesco>(w)->Lista, "Primo");
                 derechos_como<FrmParentesco>(w)->cmdDel->click();
             },
             {true}},
            {"FrmObras Guardar", derechos_menu_trabajadores, permiso_modificar, "select count(*) from obras",
             [] {
                 return std::unique_ptr<QWidget>(crear_ventana("FrmObras", nullptr, {}, derechos_menu_trabajadores));
             },
             [](QWidget* w) {
                 auto* v = derechos_como<FrmObras>(w);
                 // Row 0 is the new-entry row; passing it to editar prepares an addition, where a
                 // later row would open an existing record.
                 v->editar(v->Lista->topLevelItem(0));
                 v->txtDesc->setText("Planta nueva");
                 v->cmdAdd->click();
             }},
            {"FrmObras Eliminar",
             derechos_menu_trabajadores,
             permiso_eliminar,
             "select count(*) from obras",
             [] {
                 return std::unique_ptr<QWidget>(crear_ventana("FrmObras", nullptr, {}, derechos_menu_trabajadores));
             },
             [](QWidget* w) {
                 auto* v = derechos_como<FrmObras>(w);
                 // Starts at 1 to skip the new-entry row. The description is in column 1, and
                 // findItems looks in column 0 unless told otherwise, hence the loop.
                 for (int i = 1; i < v->Lista->topLevelItemCount(); ++i)
                     if (v->Lista->topLevelItem(i)->text(1) == "Galpón")
                         v->editar(v->Lista->topLevelItem(i));
                 v->CmdEli->click();
             },
             {true}},
            {"FrmDolar Guardar", "06.009", permiso_modificar, "select count(*) from iva where Tipoiva='$'",
             [] { return std::unique_ptr<QWidget>(crear_ventana("FrmDolar", nullptr, {}, "06.009")); },
             [](QWidget* w) {
                 auto* v = derechos_como<FrmDolar>(w);
                 v->editar(v->Lista->topLevelItem(0));
                 // A date other than the seeded 2 January, so the saved rate is a new row and the
                 // count goes from 1 to 2. The query keeps to type '$' because the table is not
                 // reserved for that type.
                 v->DtpFecha->setDate(QDate(2024, 7, 10));
                 v->txtMonto->setText("41,20");
                 v->cmdAdd->click();
             }},
            {"FrmDolar Eliminar",
             "06.009",
             permiso_eliminar,
             "select count(*) from iva where Tipoiva='$'",
             [] { return std::unique_ptr<QWidget>(crear_ventana("FrmDolar", nullptr, {}, "06.009")); },
             [](QWidget* w) {
                 auto* v = derechos_como<FrmDolar>(w);
                 v->editar(v->Lista->findItems("02/01/2024", Qt::MatchExactly).value(0));
                 v->cmdEliminar->click();
             },
             {true}},
            {"FrmCampus Guardar",
             "11.005.001",
             permiso_modificar,
             "select count(*) from campus",
             [] { return std::unique_ptr<QWidget>(new FrmCampus); },
             [](QWidget* w) {
                 derechos_como<FrmCampus>(w)->txtCamDes->setText("Sede Norte");
                 derechos_como<FrmCampus>(w)->txtCamDir->setText("Av. Principal");
                 derechos_como<FrmCampus>(w)->cmdAceptar->click();
             },
             {true}},
            {"FrmDiastrab +", "11.004.005", permiso_modificar, "select count(*) from trab_dias_trabajados",
             [] { return std::unique_ptr<QWidget>(new FrmDiastrab); },
             [](QWidget* w) {
                 auto* v = derechos_como<FrmDiastrab>(w);
                 v->dtpDia->setDate(apoyo_dias::martes());
                 v->cmbNomina->setCurrentIndex(v->cmbNomina->findData(apoyo_dias::tipo_cuadrilla));
                 // The worker is taken from the list only after the date and the payroll are
                 // chosen, so the pointer belongs to the list as those choices left it. The click
                 // is emitted by hand, as making an item current does not send it.
                 v->Lista->setCurrentItem(v->Lista->topLevelItem(0));
                 emit v->Lista->itemClicked(v->Lista->topLevelItem(0), 0);
                 v->cmdAgregar->click();
             }},
            {"FrmHoraExtra Guardar", derechos_menu_trabajadores, permiso_modificar, "select count(*) from trab_the",
             [] { return std::unique_ptr<QWidget>(new FrmHoraExtra(apoyo_dias::ana)); },
             [](QWidget* w) {
                 auto* v = derechos_como<FrmHoraExtra>(w);
                 v->cmbTurno->setCurrentIndex(0);
                 v->DTPHe->setDate(apoyo_dias::martes());
                 v->txthoras->setText("2,5");
                 v->cmdGuardar->click();
             }},
            {"FrmHoraExtra Eliminar",
             derechos_menu_trabajadores,
             permiso_eliminar,
             "select count(*) from trab_the",
             [] { return std::unique_ptr<QWidget>(new FrmHoraExtra(apoyo_dias::luis)); },
             [](QWidget* w) {
                 auto* v = derechos_como<FrmHoraExtra>(w);
                 // Item 1 is the record seeded for luis, as item 0 is not a stored one. The double
                 // click loads it, and the delete button then acts on it.
                 emit v->Lista->itemDoubleClicked(v->Lista->topLevelItem(1), 0);
                 v->cmdEliminar->click();
             },
             {true}},
            {"FrmCalendario Crear", "79.599.430", permiso_modificar,
             "select count(*) from trab_proceso_calendario where id_proceso=2",
             [] { return std::unique_ptr<QWidget>(new FrmCalendario(nullptr, 2)); },
             [](QWidget* w) {
                 auto* v = derechos_como<FrmCalendario>(w);
                 // Process 2 starts with no calendar, so its count of periods leaves 0 only if
                 // this creation goes through.
                 v->Dtpinicio->setDate(QDate(2030, 1, 1));
                 v->txtPeriodos->setText("2");
                 v->cmbperiodo->setCurrentIndex(0);
                 v->cmdCrear->click();
             }},
            {"FrmModCal Guardar", "79.599.430", permiso_modificar,
             "select count(*) from trab_proceso_calendario where id_proceso=1 and ult_nomina<>0",
             [] { return std::unique_ptr<QWidget>(new FrmModCal(nullptr, 1)); },
             [](QWidget* w) {
                 auto* v = derechos_como<FrmModCal>(w);
                 QTreeWidgetItem* primero = v->Lista->topLevelItem(0);
                 // Flips the first period's mark whatever it was, so that saving changes the
                 // number of marked periods in one direction or the other; setting a fixed state
                 // could turn out to change nothing.
                 primero->setCheckState(0, primero->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
                 v->cmdCrear->click();
             }},
            {"FrmPermisos Guardar", derechos_menu_trabajadores, permiso_modificar, "select count(*) from trab_permisos",
             [] { return std::unique_ptr<QWidget>(new FrmPermisos(apoyo_dias::ana)); },
             [](QWidget* w) {
                 auto* v = derechos_como<FrmPermisos>(w);
                 // On a list that cannot be edited, setCurrentText selects only an entry with
                 // exactly this text and otherwise leaves the selection alone, so the wording must
                 // match the kind of permit stored.
                 v->cmbTipo->setCurrentText("Faltas Justificadas");
                 v->DTPDesde->setDate(QDate(2024, 2, 12));
                 v->DTPHasta->setDate(QDate(2024, 2, 14));
                 v->cmdGuardar->click();
             }},
            {"FrmPermisos Eliminar",
             derechos_menu_trabajadores,
             permiso_eliminar,
             "select count(*) from trab_permisos",
             [] { return std::unique_ptr<QWidget>(new FrmPermisos(apoyo_dias::luis)); },
             [](QWidget* w) {
                 auto* v = derechos_como<FrmPermisos>(w);
                 emit v->Lista->itemDoubleClicked(v->Lista->topLevelItem(1), 0);
                 v->cmdEliminar->click();
             },
             {true}},
        };
    }

    // A member and not a local of preparar(), because the folder is deleted with the object and
    // the import file must still be there while the test runs.
    QTemporaryDir dir_;
};
TAZVEL_SOLO_ESCRITORIO(DerechosMasters);

TEST_P(DerechosMasters, CadaEscrituraPideLosDerechosDeSuMenu)
{
    // avisos_ comes from the base fixture and is handed over so that the messages and questions of
    // each window can be followed along with the database.
    probar_escrituras(c(), *avisos_, escrituras());
}

// A few writes on the server too.
class DerechosMastersServidor : public DerechosMasters {};
// A class of its own so that it can be registered for the server alone; the seeded rows and the
// table of writes are inherited unchanged.
TAZVEL_SOLO_SERVIDOR(DerechosMastersServidor);

TEST_P(DerechosMastersServidor, AlgunasEscrituras)
{
    // The entries are chosen by their label, so relabelling one in escrituras() means changing it
    // here too. The three cover an edit, a deletion and an addition, the last in a window created
    // by name.
    probar_escrituras(
        c(), *avisos_, escrituras(),
        {QStringLiteral("FrmEmpresa Actualizar"), QStringLiteral("FrmNac -"), QStringLiteral("FrmDolar Guardar")});
}
