// The catalogue windows: shifts and their timetable, positions, worker
// types, holidays and the generic editor, each as a person uses it, with
// prompts scripted and the import's file chosen without a dialog.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTreeWidget>
#include <memory>

#include "bd/consulta.h"
#include "common/sesion.h"
#include "common/ui/ventanas.h"
#include "common/ui/dialogo_archivo.h"
#include "masters/ui/frm_cargo.h"
#include "masters/ui/frm_dias_f.h"
#include "masters/ui/frm_nac.h"
#include "masters/ui/frm_turno.h"
#include "masters/ui/ventanas_masters.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"

namespace {

// Gives the texts of one row, column by column. A row past the end gives an empty list, so a
// comparison fails with a readable message instead of crashing.
QStringList fila(const QTreeWidget* lista, int i)
{
    QStringList r;
    const QTreeWidgetItem* item = lista->topLevelItem(i);
    for (int col = 0; item && col < lista->columnCount(); ++col)
        r << item->text(col);
    return r;
}

// Looks in the first column for the whole text, so "Vendedor" does not find "Vendedora". The
// result is null when there is no such row, which lets tests use it directly as a yes or no.
QTreeWidgetItem* buscar(QTreeWidget* lista, const QString& texto)
{
    return lista->findItems(texto, Qt::MatchExactly).value(0);
}

}  // namespace

// Tests here drive the real windows against a test database. Answers to questions are queued in
// avisos_ before the click that asks them, and the notices are read from it afterwards.
class VentanasCatalogo : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    void TearDown() override
    {
        // The chosen-file function is shared by the whole program, so it is emptied here or the
        // next test would inherit a path from this one's folder.
        instalar_dialogo_archivo({});
        PruebaBD::TearDown();
    }
    // The import's file is this one, chosen without a dialog.
    void elegir_archivo(const QByteArray& contenido)
    {
        const QString ruta = archivo_de_prueba(dir_.path(), contenido);
        // The path is captured by copy because the function is called later, when the import
        // button is clicked and this method has already returned.
        instalar_dialogo_archivo([ruta](const QString&, QWidget*) { return ruta; });
    }
    QTemporaryDir dir_;
};
INSTANTIATE_TEST_SUITE_P(Tipos, VentanasCatalogo, ::testing::Values(TipoBase::Escritorio), nombre_tipo);

TEST_P(VentanasCatalogo, SeAbrenPorSuNombre)
{
    registrar_ventanas_masters();
    // Each name is asked for in another case than the registered one: the lookup ignores case and
    // gives back the registered spelling.
    const std::pair<const char*, const char*> ventanas[] = {{"frmturno", "FrmTurno"},
                                                            {"FRMCARGO", "FrmCargo"},
                                                            {"frm_tipo_empleado", "Frm_tipo_empleado"},
                                                            {"frmdiasf", "FrmDiasF"},
                                                            {"frmnac", "FrmNac"}};
    for (const auto& [pedido, nombre] : ventanas) {
        EXPECT_EQ(ventana_registrada(pedido), nombre);
        // The same arguments go to every window, though it is the generic editor, FrmNac, that is
        // built from a table name.
        std::unique_ptr<QWidget> v(crear_ventana(nombre, nullptr, TablaNombrada{"Marca", QString(), false}));
        ASSERT_TRUE(v) << nombre;
        EXPECT_EQ(v->objectName(), nombre);
        olvidar_ventana(nombre);
    }
    // These two are registered by the same call but not opened here; they are removed as well so
    // that nothing stays behind.
    olvidar_ventana("FrmEmpresa");
    olvidar_ventana("FrmTasaInt");
}

TEST_P(VentanasCatalogo, TurnoNuevoYSuHorario)
{
    FrmTurno v;
    bajo_menu(c(), &v, "11.001.005");
    EXPECT_EQ(v.windowTitle(), "Turnos");
    // Row 0 is the "(Nuevo)" line, so stored shifts start at row 1 and the count is one more than
    // the number of shifts.
    ASSERT_EQ(v.Lista->topLevelItemCount(), 2);
    EXPECT_EQ(fila(v.Lista, 0), (QStringList{"(Nuevo)", "", ""}));
    EXPECT_EQ(fila(v.Lista, 1), (QStringList{"Semanal", "44", "Diurno"}));
    EXPECT_FALSE(v.txtDescripcion->isEnabled());

    // Nothing picked: the required fields are said.
    v.cmdAdd->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Los Campos Azules son obligatorios"});

    v.elegir(v.Lista->topLevelItem(0));
    EXPECT_TRUE(v.txtDescripcion->isEnabled());
    // Code 0 marks a record not yet stored; a stored shift shows its own code, as the 1 further
    // down.
    EXPECT_EQ(v.txtCodigo->text(), "0");
    v.txtDescripcion->setText("Nocturno");
    v.txtHoras->setText("35");
    v.cmbTipo->setCurrentIndex(0);
    v.cmdAdd->click();
    // Still only the earlier notice: a successful save says nothing and shows itself in the list.
    EXPECT_EQ(avisos_->textos().size(), 1u);
    ASSERT_EQ(v.Lista->topLevelItemCount(), 3);
    EXPECT_EQ(fila(v.Lista, 2), (QStringList{"Nocturno", "35", "Nocturno"}));
    // After saving, the line is emptied and locked again, so a new shift needs another pick of
    // "(Nuevo)".
    EXPECT_FALSE(v.txtDescripcion->isEnabled());
    EXPECT_TRUE(v.txtHoras->text().isEmpty());

    // A shift picked fills the line; the double-click opens its timetable.
    v.elegir(v.Lista->topLevelItem(1));
    EXPECT_EQ(v.txtDescripcion->text(), "Semanal");
    EXPECT_EQ(v.txtCodigo->text(), "1");
    EXPECT_EQ(v.cmbTipo->currentText(), "Diurno");
    // Prepared before abrir_horario, which brings up the dialog this script acts on.
    al_mostrarse<FrmHsemana>([this](QDialog* d) {
        auto* h = static_cast<FrmHsemana*>(d);
        EXPECT_EQ(h->Label1->text(), "Semanal");
        // Each row is a day: its name in column 0, then the two entries and exits in columns 1 to
        // 4. Column 4 is therefore the second exit, 16:00 on Tuesday.
        EXPECT_EQ(h->fpturno->item(0, 0)->text(), "Lunes");
        EXPECT_EQ(h->fpturno->item(2, 0)->text(), "Miércoles");
        EXPECT_EQ(h->fpturno->item(1, 4)->text(), "16:00:00");
        // Five days are stored, in rows 0 to 4. The rows after them have cells with empty text, so
        // reading them is valid.
        EXPECT_TRUE(h->fpturno->item(5, 0)->text().isEmpty());

        // A double-click puts the day back, spelled as the day list has it.
        h->elegir_fila(2);
        EXPECT_EQ(h->cmbDia->currentText(), "Miercoles");
        EXPECT_EQ(h->hSal2->time(), QTime(17, 0));
        // Row 6 is empty, so picking it changes nothing and Wednesday stays in the line.
        h->elegir_fila(6);
        EXPECT_EQ(h->cmbDia->currentText(), "Miercoles");

        // Saturday added: it comes last, the rows stay packed.
        h->cmbDia->setCurrentIndex(6);
        h->hEnt1->setTime(QTime(8, 0));
        h->hSal1->setTime(QTime(12, 0));
        // A day with a single stretch leaves the second one at 00:00 on both ends, and is
        // accepted.
        h->hEnt2->setTime(QTime(0, 0));
        h->hSal2->setTime(QTime(0, 0));
        h->cmdAgr->click();
        EXPECT_EQ(h->fpturno->item(5, 0)->text(), "Sábado");
        EXPECT_EQ(h->fpturno->item(5, 1)->text(), "08:00:00");

        // Monday removed after the question.
        avisos_->responder(true);
        h->cmbDia->setCurrentIndex(1);
        h->CmdEli->click();
        EXPECT_EQ(avisos_->preguntas.back(), "¿Desea Eliminar el día Lunes del horario Semanal?");
        // With Monday gone the remaining days move up one row: Tuesday to 0, Saturday to 4, and
        // row 5 is empty again.
        EXPECT_EQ(h->fpturno->item(0, 0)->text(), "Martes");
        EXPECT_TRUE(h->fpturno->item(5, 0)->text().isEmpty());

        // "+" without a day.
        h->cmbDia->setCurrentIndex(-1);
        h->cmdAgr->click();
        ASSERT_FALSE(avisos_->mostrados.empty());
        EXPECT_EQ(avisos_->mostrados.back().tipo, TipoAviso::Critico);
        EXPECT_EQ(avisos_->mostrados.back().titulo, "Advertencia");
        EXPECT_EQ(avisos_->mostrados.back().texto, "Debe Seleccionar un dia");
        // The script closes the dialog itself, since no person is there to do it.
        d->reject();
    });
    v.abrir_horario(v.Lista->topLevelItem(1));
    EXPECT_EQ(v.turno_horario(), 1);
    EXPECT_EQ(v.nombre_horario(), "Semanal");
    // Five days at the start, plus Saturday, minus Monday: the changes reached the table while the
    // dialog was open, and rejecting it did not undo them.
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_turno_renglon where id_turno=1").toInt(), 5);
}

TEST_P(VentanasCatalogo, CargosGuardaEImporta)
{
    FrmCargo v;
    bajo_menu(c(), &v, "11.001.003");
    EXPECT_EQ(v.windowTitle(), "Cargos  Trabajadores");
    // Counts the "(Nuevo)" line too, so it serves only for comparing before and after.
    const int antes = v.Lista->topLevelItemCount();
    EXPECT_EQ(fila(v.Lista, 1), (QStringList{"Contador", "1"}));
    v.elegir(buscar(v.Lista, "Vendedor"));
    EXPECT_EQ(v.txtCodigo->text(), "2");
    // The code stays at 2 while the text changes, so this renames the position instead of adding
    // one.
    v.txtDescripcion->setText("Vendedora");
    v.cmdAdd->click();
    EXPECT_TRUE(avisos_->mostrados.empty());
    EXPECT_TRUE(buscar(v.Lista, "Vendedora"));
    EXPECT_TRUE(v.txtCodigo->text().isEmpty());

    // No to the first question: nothing imported, no success box.
    elegir_archivo("Código;Descripción\n0;Analista\n0;Chofer\n");
    avisos_->responder(false);
    v.cmdImportar->click();
    EXPECT_EQ(avisos_->mostrados.size(), 1u);
    EXPECT_EQ(v.Lista->topLevelItemCount(), antes);

    // Loaded with its title line, without the delete.
    avisos_->mostrados.clear();
    // Answers are used in the order of the questions: yes to registering, yes to the title line,
    // no to deleting the present positions.
    for (bool si : {true, true, false})
        avisos_->responder(si);
    v.cmdImportar->click();
    // Clearing the notices did not clear the questions, so the first entry is the one from the
    // refused import and the other three belong to this one.
    EXPECT_EQ(avisos_->preguntas,
              (std::vector<QString>{"¿Desea registrar los cargos?", "¿Desea registrar los cargos?",
                                    "¿El archivo tiene título?", "¿Confirma eliminar los cargos?"}));
    EXPECT_EQ(avisos_->textos().back(), "¡Proceso realizado con éxito!");
    // The file has three lines, but the first is the title, so two positions are added to those
    // already there.
    ASSERT_EQ(v.Lista->topLevelItemCount(), antes + 2);
    // The 0 in the file asks for a new code: the last position read is stored under 8.
    EXPECT_EQ(fila(v.Lista, antes + 1), (QStringList{"Chofer", "8"}));
}

// "Eliminar" says why it cannot act: nothing picked, or a position workers
// hold; one that no worker holds goes after the question, whose No (its
// answer to Enter) keeps it.
TEST_P(VentanasCatalogo, CargosEliminaElQueNadieTiene)
{
    // Position 70 has no workers, while both workers inserted below hold position 1, Contador.
    ASSERT_TRUE(ejecutar_sql(c(), "insert into trab_cargos (id_cargo, descripcion) values (70,'Chofer')"));
    for (int id : {1, 2})
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into trabajador (id_trabajador, cedula, nombre, apellido, tipocargo, "
                                 "tipotrabajador, cond_laboral, vendedor, instalador, cobrador, zurdo, nfaov, "
                                 "directivo) values (?,?,'Ana','Paz',1,1,'Activo',0,0,0,0,0,0)",
                                 {id, QString::number(id * 1000)}));
    FrmCargo v;
    bajo_menu(c(), &v, "11.001.003");
    EXPECT_FALSE(v.cmdDel->isHidden());
    v.cmdDel->click();
    v.elegir(buscar(v.Lista, "Contador"));
    v.cmdDel->click();
    EXPECT_EQ(avisos_->textos(),
              (std::vector<QString>{
                  "Elija en la lista el registro a eliminar",
                  "El cargo «Contador» lo tienen 2 trabajadores: asígneles otro cargo antes de eliminarlo"}));
    // Both refusals come before the question: nobody is asked to confirm a deletion that cannot be
    // done.
    EXPECT_TRUE(avisos_->preguntas.empty());
    EXPECT_TRUE(buscar(v.Lista, "Contador"));

    v.elegir(buscar(v.Lista, "Chofer"));
    avisos_->responder(false);
    v.cmdDel->click();
    // Questions whose default answer is No are kept in a list of their own, so this also checks
    // what Enter would do.
    EXPECT_EQ(avisos_->preguntas_no, std::vector<QString>{"¿Confirma eliminar el cargo «Chofer»?"});
    EXPECT_TRUE(buscar(v.Lista, "Chofer"));
    avisos_->responder(true);
    // The No left Chofer picked, so the second attempt needs no new choice in the list.
    v.cmdDel->click();
    EXPECT_FALSE(buscar(v.Lista, "Chofer"));
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_cargos where id_cargo=70").toInt(), 0);
    // Exactly one audit row for two attempts: the answer No leaves no trace. The text joins the
    // action, the kind of record, its code and its description.
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_auditoria where ta_accion=?",
                          {QStringLiteral("Eliminó el Registro Cargo de Empleados 70 Chofer")})
                  .toInt(),
              1);
    EXPECT_EQ(v.accion_auditoria(), "Eliminó");
    // The count has not grown since the two refusals, so a deletion that works shows no notice.
    EXPECT_EQ(avisos_->textos().size(), 2u);
}

TEST_P(VentanasCatalogo, TipoDeEmpleadoConCentroDeCosto)
{
    ASSERT_TRUE(ejecutar_sql(c(), "insert into tipo_centro_costo (tcc_id, descripcion) values (1,'Operación')"));
    // Cost centre 7 belongs to type 1, and the window's list shows the two together as "Operación
    // / Planta".
    ASSERT_TRUE(ejecutar_sql(c(), "insert into centro_costo (cc_id, descripcion, tcc_id) values (7,'Planta',1)"));
    // A stored -1 means yes: it appears as "Si" in the list and as a ticked box.
    ASSERT_TRUE(ejecutar_sql(c(), "update trab_tipo_empleado set variable=-1, id_cc=7 where id_tipo_e=2"));
    // No cost centre 99 is stored, so this row stands for one whose centre has since been removed.
    ASSERT_TRUE(ejecutar_sql(c(), "update trab_tipo_empleado set id_cc=99 where id_tipo_e=3"));
    Frm_tipo_empleado v;
    bajo_menu(c(), &v, "11.001.004");
    EXPECT_EQ(v.windowTitle(), "Tipo Empleado");
    EXPECT_EQ(fila(v.Lista, 2), (QStringList{"OPERATIVO", "Si", "2", "7"}));
    v.elegir(v.Lista->topLevelItem(2));
    EXPECT_TRUE(v.chkVariable->isChecked());
    EXPECT_EQ(v.cmbCosto->currentText(), "Operación / Planta");
    // A cost centre that no longer exists leaves "(Seleccione)".
    v.elegir(v.Lista->topLevelItem(3));
    EXPECT_EQ(v.cmbCosto->currentIndex(), 0);
    EXPECT_FALSE(v.chkVariable->isChecked());
    // Saved with "(Seleccione)": cost centre 0.
    v.txtDescripcion->setText("DIRECCIÓN");
    v.cmdAdd->click();
    EXPECT_TRUE(avisos_->mostrados.empty());
    EXPECT_EQ(fila(v.Lista, 3), (QStringList{"DIRECCIÓN", "No", "3", "0"}));
    // Nothing picked.
    v.cmdAdd->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Los campos azules son obligatorios"});
}

TEST_P(VentanasCatalogo, FeriadosDosVecesLaMismaFecha)
{
    FrmDiasF v;
    bajo_menu(c(), &v, "11.004.003");
    EXPECT_EQ(v.windowTitle(), "Días Feriados");
    EXPECT_EQ(v.MesFeriado->selectedDate(), QDate::currentDate());
    v.MesFeriado->setSelectedDate(QDate(2025, 5, 1));
    v.cmdAdd->click();
    // The second click tries the same date again: it is refused with a notice and the row from the
    // first click remains.
    v.cmdAdd->click();
    ASSERT_EQ(avisos_->mostrados.size(), 1u);
    EXPECT_EQ(avisos_->mostrados[0].texto,
              "Ha sucedido el siguiente error: no se pudo guardar el día feriado: ya "
              "existe un registro con los mismos datos");
    ASSERT_EQ(v.Lista->topLevelItemCount(), 1);
    EXPECT_EQ(v.Lista->topLevelItem(0)->text(0), "01/05/2025");

    // Nothing selected, then the date selected.
    v.Lista->setCurrentItem(nullptr);
    v.cmdDel->click();
    EXPECT_EQ(avisos_->mostrados.size(), 2u);
    v.Lista->setCurrentItem(v.Lista->topLevelItem(0));
    v.cmdDel->click();
    EXPECT_EQ(v.Lista->topLevelItemCount(), 0);
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_dia_feriado").toInt(), 0);
}

TEST_P(VentanasCatalogo, EditorGenericoConMarca)
{
    // The table name also serves as the window title and as the text of the audit entry. The last
    // value says whether the window closes after a save.
    FrmNac v(TablaNombrada{"Marca", QString(), false});
    bajo_menu(c(), &v, "11.001.006");
    EXPECT_EQ(v.windowTitle(), "Marca");
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_auditoria where ta_accion='Entró Marca'").toInt(), 1);
    EXPECT_EQ(fila(v.Lista, 0), (QStringList{"(Nuevo)", "0"}));
    // No pick is needed first: unlike the shift window, this editor starts ready for a new record.
    v.txtDescripcion->setText("Toyota");
    v.cmdAdd->click();
    // The database assigns the key, so it is read back from the table and compared with what the
    // window reports and lists.
    const QString id = valor_unico(c(), "select mar_id from marca where mar_des='Toyota'").toString();
    EXPECT_EQ(QString::number(v.id_guardado()), id);
    EXPECT_EQ(v.accion_auditoria(), "Registró");
    EXPECT_EQ(fila(v.Lista, 1), (QStringList{"Toyota", id}));
    EXPECT_TRUE(v.txtDescripcion->text().isEmpty());

    // Renamed, then deleted after the question.
    v.elegir(v.Lista->topLevelItem(1));
    v.txtDescripcion->setText("Lexus");
    v.cmdAdd->click();
    EXPECT_EQ(v.accion_auditoria(), "Modificó");
    EXPECT_EQ(fila(v.Lista, 1), (QStringList{"Lexus", id}));
    v.elegir(v.Lista->topLevelItem(1));
    avisos_->responder(true);
    v.cmdDel->click();
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>{"¿Confirma eliminar el registro?"});
    EXPECT_EQ(v.Lista->topLevelItemCount(), 1);
    EXPECT_TRUE(v.txtDescripcion->text().isEmpty());
    EXPECT_EQ(v.accion_auditoria(), "Eliminó");
    // With "(Nuevo)" there is nothing to delete: no question, no audit row;
    // the window says what to do.
    v.cmdDel->click();
    // Still the single question from the real deletion.
    EXPECT_EQ(avisos_->preguntas.size(), 1u);
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Elija en la lista el registro a eliminar"});
    // Emptied so that the last check of the test speaks only for the second window.
    avisos_->mostrados.clear();

    // Closes after a save when asked to.
    FrmNac cierra(TablaNombrada{"Marca", QString(), true});
    bajo_menu(c(), &cierra, "11.001.006");
    cierra.show();
    cierra.txtDescripcion->setText("Kia");
    cierra.cmdAdd->click();
    // The result is Accepted, which lets an opener tell a saved record from a window that was
    // merely closed.
    EXPECT_EQ(cierra.result(), QDialog::Accepted);
    EXPECT_FALSE(cierra.isVisible());
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(VentanasCatalogo, EditorGenericoSinTablaValida)
{
    // The name is checked in the constructor, so the notice is already there before the window is
    // shown or placed under a menu. The window still gets built, but with an empty list and saving
    // disabled.
    FrmNac v(TablaNombrada{"marca;drop table marca", QString(), false});
    ASSERT_EQ(avisos_->mostrados.size(), 1u);
    EXPECT_TRUE(avisos_->mostrados[0].texto.startsWith("Nombre de tabla no válido"));
    EXPECT_FALSE(v.cmdAdd->isEnabled());
    EXPECT_EQ(v.Lista->topLevelItemCount(), 0);
}
