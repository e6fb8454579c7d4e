// Every write of the worker windows, of their tabs and of the salary
// windows asks the user's rights on the menu the window was opened under:
// a read-only user, or one without the write's own right, is refused
// before anything is asked or written; a user with every right writes.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "bd/consulta.h"
#include "common/sesion.h"
#include "common/ui/dialogo_archivo.h"
#include "support/base_prueba.h"
#include "support/derechos_ventanas.h"
#include "support/ventanas_guion.h"
#include "workers/consultas_workers.h"
#include "workers/convenios.h"
#include "workers/ui/frm_campos_adicionales.h"
#include "workers/ui/frm_hist_sdo.h"
#include "workers/ui/frm_trabajador.h"
#include "workers/ui/frm_var_sdo.h"
#include "workers/ui/partes_trabajador.h"

namespace {

// The cast is unchecked: each row's action must name the class its own creation step built. A row
// that opens ParteCuentas but casts to FrmTrab would compile and then read the wrong object.
template <class V>
V* derechos_como(QWidget* w)
{
    return static_cast<V*>(w);
}

// Presses Delete on a list without needing focus or a visible window. sendEvent runs the handler
// before it returns and does not take the event over, so the event can live on the stack. The
// caller selects the row first, since the key carries no information about what to delete.
void derechos_suprimir(QWidget* w)
{
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &tecla);
}

// The salary history windows are also checked against this menu; only the FrmVarSdo row uses the
// other one.
const char* const derechos_menu_trabajadores = "11.001.006";
const char* const derechos_menu_variacion = "11.004.004";

}  // namespace

class DerechosWorkers : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    void preparar() override
    {
        // The queries and the session user are set before any window exists, because the windows
        // are built later, inside the rows' creation steps.
        registrar_consultas_workers();
        sesion().usuario_tipo_codigo = usuario_de_prueba;
        sesion().usuario_actual = "CONTABLE";
        // Ids 900 and 902 are looked up again by the frmTrab Guardar row. If either were missing,
        // findData would return -1 and the combo would be left with nothing chosen.
        sql("insert into trab_cargos (id_cargo, descripcion) values (900,'Analista'), (13,'Sin cargo')");
        sql("insert into dpto (dpt_id, dpt_des) values (902,'Nómina')");
        // Each worker has its role: 3 owns the extras, relative, salary history and agreement used
        // by the tabs, 4 gets the salary changes starting from 1500, and 6 has no dependent rows
        // here and is the one deleted.
        sql("insert into trabajador (id_trabajador, nombre, apellido, cond_laboral, sueldo, vendedor, instalador, "
            "cobrador, zurdo) values (3,'Ana','Pérez','Activo',2500,0,0,0,0), "
            "(4,'Luis','Arias','Activo',1500,0,0,0,0), (6,'Juan','Díaz','Activo',1000,0,0,0,0)");
        // Worker 5 exists for the photo row: its foto starts with content, bound as a parameter,
        // so that clearing it changes what that row's query reads.
        sql("insert into trabajador (id_trabajador, nombre, vendedor, instalador, cobrador, zurdo, foto) "
            "values (5,'Eva',0,0,0,0,?)",
            {QByteArray("foto")});
        // The two extras are kept apart by use: ABONO has its value edited from 1 to 5, AXPRUEBA
        // is the one deleted.
        sql("insert into trab_datos_adicionales (id_trabajador, id_adicional, descripcion, tipo, valor_1) "
            "values (3,'ABONO','Bono',1,0), (3,'AXPRUEBA','Prueba',1,0)");
        sql("insert into cta_adicional (cta_id, cta_des) values (70,'Caja de ahorro')");
        sql("insert into autcliente (id_trab, codcli, nomcli, sexo, fechanac, adicional) "
            "values (3,'111','Hija de Ana','F','2010-05-01',0)");
        // The two entries chain up, 1800 to 2000 and 2000 to 2500, ending at the salary worker 3
        // already has. Both are needed: the FrmHistSdo delete selects the second line of its list.
        sql("insert into trab_hist_sdo (ths_trab, ths_fecha, ths_sdo_ant, ths_var, ths_var_nom, ths_sdo_act) "
            "values (3,'2024-01-01',1800,'','',2000), (3,'2024-06-01',2000,'','',2500)");
        ASSERT_TRUE(guardar_convenios(c(), 3, {{0, "01/02/2021", "4,5"}}));
        // The file an import picks: one worker and one family member.
        const QString ruta = archivo_de_prueba(dir_.path(), "X;V-8;;Luis;Paz;;;;;;;;10;Activo;Venezolano;1;1;0;;\n");
        const QString familia = archivo_de_prueba(dir_.path(), "V-20;Pia;1;01/01/2001;F;5;3\n");
        // The paths are captured by value but familiar_ is read through this each time a file is
        // asked for, so one installed function serves both imports. It stays usable only while the
        // fixture lives.
        instalar_dialogo_archivo(
            [ruta, familia, this](const QString&, QWidget*) { return familiar_ ? familia : ruta; });
    }
    void TearDown() override
    {
        // The installed function holds a pointer to this fixture, so it is replaced by an empty
        // one before the fixture goes away.
        instalar_dialogo_archivo({});
        PruebaBD::TearDown();
    }
    // The text goes through fromUtf8 because the statements hold accented letters. A failed
    // statement is shown in the test message; the assertion leaves this helper, which is why it
    // must return void.
    void sql(const char* texto, std::initializer_list<QVariant> valores = {})
    {
        ASSERT_TRUE(ejecutar_sql(c(), QString::fromUtf8(texto), valores)) << texto;
    }
    // The worker window with the worker loaded (0: none).
    static std::unique_ptr<QWidget> ficha(int trabajador)
    {
        // The worker's id travels through the session and not through the constructor, so it has
        // to be set before the window is built.
        sesion().id_trabajador_actual = trabajador;
        return std::unique_ptr<QWidget>(new FrmTrab);
    }
    template <class P>
    static std::unique_ptr<QWidget> parte()
    {
        // The tab is always loaded with worker 3, the one preparar gives dependent rows. P needs a
        // default constructor and a cargar_parte that takes the id.
        auto* p = new P;
        p->cargar_parte(3);
        return std::unique_ptr<QWidget>(p);
    }

    // Each row gives a name, the menu and right it depends on, a query, a step that builds the
    // window and a step that performs the write. The query must read something the write changes:
    // a count for inserts and deletes, the value itself for updates. Windows are built by a
    // function, not stored, so a row can be started afresh, with its session id or file choice set
    // again.
    std::vector<EscrituraVentana> escrituras()
    {
        const std::vector<bool> importacion = {true, false, false};
        return {
            {"frmTrab Guardar", derechos_menu_trabajadores, permiso_modificar, "select count(*) from trabajador",
             [] { return ficha(0); },
             [](QWidget* w) {
                 auto* v = derechos_como<FrmTrab>(w);
                 // The fields are filled after this action and before action 2, which closes the
                 // row's save; the order of the three parts matters.
                 v->boton_barra(1)->trigger();
                 v->txtCedula->setText("30111222");
                 v->txtNombre->setText("Rosa");
                 v->txtApellido->setText("Núñez");
                 v->txtSueldo->setText("2.750,40");
                 v->cmbTipot->setCurrentIndex(0);
                 // Post and department are chosen by the id stored with the item, so the result
                 // does not depend on how the combos are sorted.
                 v->cmbCargo->setCurrentIndex(v->cmbCargo->findData(900));
                 v->cmbTurno->setCurrentIndex(0);
                 v->cmbDpto->setCurrentIndex(v->cmbDpto->findData(902));
                 v->cmbCondicion->setCurrentText("Activo");
                 // This box is reached by its object name. Renaming it in the window would still
                 // compile, but findChild would return null here.
                 v->findChild<QCheckBox*>("chkDTPingreso")->setChecked(true);
                 v->boton_barra(2)->trigger();
             }},
            // The worker's delete asks its rule of the worker list's menu.
            {"frmTrab Eliminar",
             derechos_menu_trabajadores,
             permiso_eliminar,
             "select count(*) from trabajador where id_trabajador=6",
             [] { return ficha(6); },
             [](QWidget* w) { derechos_como<FrmTrab>(w)->boton_barra(4)->trigger(); },
             {true}},
            {"frmTrab Importar", derechos_menu_trabajadores, permiso_modificar, "select count(*) from trabajador",
             [this] {
                 // The file is chosen while the window is being built, before the button that asks
                 // for it is clicked. The relatives' import sets the opposite value in the same
                 // place.
                 familiar_ = false;
                 return ficha(0);
             },
             [](QWidget* w) { derechos_como<FrmTrab>(w)->cmdITrab->click(); }, importacion},
            {"frmTrab Borrar foto", derechos_menu_trabajadores, permiso_modificar,
             "select foto from trabajador where id_trabajador=5", [] { return ficha(5); },
             [](QWidget* w) {
                 derechos_como<FrmTrab>(w)->cmdBorrar->click();
             }},
            {"Adicionales Guardar", derechos_menu_trabajadores, permiso_modificar,
             "select valor_1 from trab_datos_adicionales where id_trabajador=3 and id_adicional='ABONO'",
             [] { return parte<ParteAdicionales>(); },
             [](QWidget* w) {
                 auto* p = derechos_como<ParteAdicionales>(w);
                 // The search uses the description shown in the list, not the id ABONO. value(0)
                 // gives null when nothing matches, so the text must stay equal to the one
                 // inserted in preparar.
                 QTreeWidgetItem* bono = p->lista->findItems("Bono", Qt::MatchExactly).value(0);
                 // Choosing an item from code does not emit itemClicked, so the signal is sent by
                 // hand to let the tab react as to a real click before the value is typed.
                 emit p->lista->itemClicked(bono, 0);
                 p->txtvalor->setText("5");
                 p->cmdGuardar->click();
             }},
            {"FrmAdicTrab Guardar", derechos_menu_trabajadores, permiso_modificar,
             "select count(*) from trab_datos_adicionales", [] { return parte<ParteAdicionales>(); },
             [](QWidget* w) {
                 // The dialog is never shown or run: its fields are filled and its button clicked
                 // directly. It lives on the stack with the tab as parent, and is destroyed at the
                 // end of the step, before the tab. The empty code opens it for a new extra; the
                 // delete row passes an existing one.
                 FrmAdicTrab d(QString(), w);
                 d.txtCodigo->setText("prima");
                 d.txtdescripcion->setText("Prima");
                 d.cmbtipo->setCurrentIndex(0);
                 d.cmdAgregar->click();
             }},
            {"FrmAdicTrab Eliminar",
             derechos_menu_trabajadores,
             permiso_eliminar,
             "select count(*) from trab_datos_adicionales",
             [] { return parte<ParteAdicionales>(); },
             [](QWidget* w) {
                 FrmAdicTrab d("AXPRUEBA", w);
                 d.cmdEliminar->click();
             },
             {true}},
            {"Convenios Eliminar",
             derechos_menu_trabajadores,
             permiso_eliminar,
             "select count(*) from trab_convenio",
             [] { return parte<ParteConvenios>(); },
             [](QWidget* w) {
                 auto* p = derechos_como<ParteConvenios>(w);
                 // The agreement saved in preparar is the only one for worker 3, so row 0 is the
                 // one the key deletes.
                 p->fpConvenio->setCurrentCell(0, 0);
                 derechos_suprimir(p->fpConvenio);
             },
             {true}},
            {"FrmCtasAdic Guardar",
             derechos_menu_trabajadores,
             permiso_modificar,
             "select count(*) from cta_adicional",
             [] { return parte<ParteCuentas>(); },
             [](QWidget* w) {
                 // Id 0 opens the dialog for a new account, while the delete row passes 70, the
                 // account inserted in preparar.
                 FrmCtasAdic d(0, w);
                 d.txtdescripcion->setText("Fondo");
                 d.cmdAgregar->click();
             },
             {true}},
            {"FrmCtasAdic Eliminar",
             derechos_menu_trabajadores,
             permiso_eliminar,
             "select count(*) from cta_adicional",
             [] { return parte<ParteCuentas>(); },
             [](QWidget* w) {
                 FrmCtasAdic d(70, w);
                 d.cmdEliminar->click();
             },
             {true}},
            {"Familiares Importar", derechos_menu_trabajadores, permiso_modificar, "select count(*) from autcliente",
             [this] {
                 familiar_ = true;
                 return parte<ParteFamiliares>();
             },
             [](QWidget* w) { derechos_como<ParteFamiliares>(w)->CmdIGf->click(); }, importacion},
            {"Familiares Eliminar",
             derechos_menu_trabajadores,
             permiso_eliminar,
             "select count(*) from autcliente",
             [] { return parte<ParteFamiliares>(); },
             [](QWidget* w) {
                 auto* p = derechos_como<ParteFamiliares>(w);
                 // findItems looks in the first column, so the relative is found by the code 111
                 // and not by name.
                 p->ListAutorizados->setCurrentItem(p->ListAutorizados->findItems("111", Qt::MatchExactly).value(0));
                 derechos_suprimir(p->ListAutorizados);
             },
             {true}},
            {"FrmHistSdo Eliminar",
             derechos_menu_trabajadores,
             permiso_eliminar,
             "select count(*) from trab_hist_sdo",
             [] {
                 return std::unique_ptr<QWidget>(new FrmHistSdo(PedidoHistorialSueldo{3, QString(), QString()}));
             },
             [](QWidget* w) {
                 auto* v = derechos_como<FrmHistSdo>(w);
                 // Index 1 is the second line; topLevelItem would return null if the list held
                 // fewer than two.
                 v->fpReporte->setCurrentItem(v->fpReporte->topLevelItem(1));
                 derechos_suprimir(v->fpReporte);
             },
             {true}},
            {"FrmHistSdo Salario mínimo",
             derechos_menu_trabajadores,
             permiso_modificar,
             "select sal_min from trabajador where id_trabajador=3",
             [] {
                 return std::unique_ptr<QWidget>(new FrmHistSdo(PedidoHistorialSueldo{3, QString(), QString()}));
             },
             [](QWidget* w) {
                 // preparar does not give sal_min a value, so the 130 typed here is what the query
                 // can see change.
                 derechos_como<FrmHistSdo>(w)->txtSal->setText("130");
                 derechos_como<FrmHistSdo>(w)->cmdAct->click();
             },
             {true}},
            {"FrmHSEmp Actualizar",
             derechos_menu_trabajadores,
             permiso_modificar,
             "select count(*) from trab_hist_sdo",
             [] { return std::unique_ptr<QWidget>(new FrmHSEmp(4, 0, QString(), QString())); },
             [](QWidget* w) {
                 // Worker 4 starts with no history, and the 0 passed at creation stands for a new
                 // entry. The previous salary typed, 1500, matches the one in the worker's record.
                 auto* e = derechos_como<FrmHSEmp>(w);
                 e->txtFecha->setText("15/03/2024");
                 e->txtNuevo->setText("1600");
                 e->txtAnterior->setText("1500");
                 e->cmdAdd->click();
             },
             {true}},
            {"FrmHSEmp Eliminar",
             derechos_menu_trabajadores,
             permiso_eliminar,
             "select count(*) from trab_hist_sdo where ths_trab=3",
             [this] {
                 // The inserts do not set ths_id, so the id is read from the database when the
                 // window is built instead of being written here as a number.
                 const int fila = valor_unico(c(), "select min(ths_id) from trab_hist_sdo where ths_trab=3").toInt();
                 return std::unique_ptr<QWidget>(new FrmHSEmp(3, fila, QString(), QString()));
             },
             [](QWidget* w) { derechos_como<FrmHSEmp>(w)->cmdEli->click(); },
             {true}},
            {"FrmVarSdo Procesar",
             derechos_menu_variacion,
             permiso_modificar,
             "select sueldo from trabajador where id_trabajador=4",
             [] { return std::unique_ptr<QWidget>(new FrmVarSdo); },
             [](QWidget* w) {
                 auto* v = derechos_como<FrmVarSdo>(w);
                 v->chkPor->setChecked(true);
                 // The report is run before worker 4 is looked up, because the line has to be in
                 // Lista to be ticked: a search without a match gives null, and setCheckState
                 // would be called on it. The query then reads that worker's salary, 1500 at the
                 // start.
                 v->verReporte();
                 v->txtVariar->setText("8");
                 v->Lista->findItems("4", Qt::MatchExactly).value(0)->setCheckState(0, Qt::Checked);
                 v->cmdProcesar->click();
             },
             {true}},
        };
    }

    // Holds the import files and removes them when the fixture is destroyed, so they last for the
    // whole test.
    QTemporaryDir dir_;
    // Tells which file the next import receives: the relatives' one when true, the workers' one
    // when false.
    bool familiar_ = false;
};
TAZVEL_SOLO_ESCRITORIO(DerechosWorkers);

TEST_P(DerechosWorkers, CadaEscrituraPideLosDerechosDeSuMenu)
{
    probar_escrituras(c(), *avisos_, escrituras());
}

// A few writes on the server too.
class DerechosWorkersServidor : public DerechosWorkers {};
TAZVEL_SOLO_SERVIDOR(DerechosWorkersServidor);

TEST_P(DerechosWorkersServidor, AlgunasEscrituras)
{
    // The names select rows by their first field and must match it letter for letter; renaming a
    // row in escrituras means changing it here too.
    probar_escrituras(c(), *avisos_, escrituras(),
                      {QStringLiteral("frmTrab Guardar"), QStringLiteral("frmTrab Eliminar")});
}
