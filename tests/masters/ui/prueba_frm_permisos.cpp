// The leave window as a person uses it: opened for the worker handed over,
// a row saved with the hours typed the office's way, loaded by a
// double-click and saved again unchanged, the refusals shown, and the
// deletion after its question.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

#include "bd/consulta.h"
#include "common/sesion.h"
#include "common/ui/ventanas.h"
#include "masters/apoyo_nombre_trabajador.h"
#include "masters/ui/frm_permisos.h"
#include "masters/ui/ventanas_masters.h"
#include "support/base_prueba.h"
#include "support/ventanas_guion.h"

// Drives FrmPermisos through its own widgets and checks each step from up to three sides: what the
// widgets show, the messages gathered in avisos_, and the rows of trab_permisos. The fixture
// inserts worker 14, and the tests open the window with that id. Within a test the steps build on
// each other: messages pile up and a saved row is used by the steps after it, so reordering them
// changes the expected values.
class VentanaPermisos : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    void preparar() override
    {
        instalar_nombre_trabajador_prueba();
        // The row must exist before a window is built for 14: the window is expected to show "Rosa
        // Pérez", this nombre and apellido joined by a space.
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into trabajador (id_trabajador, cedula, nombre, apellido, cond_laboral, "
                                 "tipotrabajador, vendedor, instalador, cobrador, zurdo) "
                                 "values (14, '9876543', 'Rosa', 'Pérez', 'Activo', 1, 0, 0, 0, 0)"));
    }
    // Counts the whole table without filtering by worker, so a row saved under another worker's id
    // would show up too.
    int filas_guardadas() { return valor_unico(c(), "select count(*) from trab_permisos").toInt(); }
};
TAZVEL_SOLO_ESCRITORIO(VentanaPermisos);

TEST_P(VentanaPermisos, SeAbrePorSuNombre)
{
    registrar_ventanas_masters();
    EXPECT_EQ(ventana_registrada("frmpermisos"), "FrmPermisos");
    std::unique_ptr<QWidget> v(crear_ventana("FrmPermisos", nullptr, 14));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Permisos / Reposos / Faltas");
    // Takes the names out again so that the registration above does not carry over into tests run
    // later in the same process.
    for (const char* nombre : {"FrmEmpresa", "FrmTasaInt", "FrmTurno", "FrmCargo", "Frm_tipo_empleado", "FrmDiasF",
                               "FrmNac", "FrmDiastrab", "FrmHoraExtra", "FrmPermisos"})
        olvidar_ventana(nombre);
}

TEST_P(VentanaPermisos, GuardaEditaYElimina)
{
    FrmPermisos v(14);
    bajo_menu(c(), &v, "11.001.006");
    EXPECT_EQ(v.txtcodigo->text(), "14");
    EXPECT_EQ(v.txtnombre->text(), "Rosa Pérez");
    // Row 0 is the "(Nuevo)" entry, so the count is the saved rows plus one and the first saved
    // row is at index 1.
    ASSERT_EQ(v.Lista->topLevelItemCount(), 1);
    EXPECT_EQ(v.Lista->topLevelItem(0)->text(0), "(Nuevo)");
    EXPECT_EQ(v.cmbTipo->currentText(), "(Seleccione)");
    EXPECT_EQ(v.txthoras->text(), "0,00");
    EXPECT_FALSE(v.chkNomina->isChecked());

    // "Eliminar" right after opening.
    v.cmdEliminar->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Debe seleccionar un tipo de permiso"});
    // The missing kind is refused before the question is reached.
    EXPECT_TRUE(avisos_->preguntas.empty());

    // No kind: refused, the inputs stay as they were.
    v.DTPDesde->setDate(QDate(2024, 2, 12));
    v.DTPHasta->setDate(QDate(2024, 2, 14));
    v.txthoras->setText("4,5");
    v.cmdGuardar->click();
    EXPECT_EQ(avisos_->textos().back(), "Debe seleccionar un tipo de permiso");
    EXPECT_EQ(v.txthoras->text(), "4,5");
    EXPECT_EQ(filas_guardadas(), 0);

    v.cmbTipo->setCurrentText("Faltas Justificadas");
    v.txtNota->setPlainText("Diligencia");
    v.cmdGuardar->click();
    // Still the two earlier refusals: a successful save adds no message.
    EXPECT_EQ(avisos_->textos().size(), 2u);
    ASSERT_EQ(v.Lista->topLevelItemCount(), 2);
    // Column 3, the payroll date, is empty because chkNomina was not ticked. Column 4 is left out
    // of both comparisons, and the hours typed as "4,5" come back as "4,50".
    EXPECT_EQ(textos_fila(v.Lista, 1).mid(0, 4), (QStringList{"12/02/2024", "14/02/2024", "Faltas Justificadas", ""}));
    EXPECT_EQ(textos_fila(v.Lista, 1).mid(5), (QStringList{"Diligencia", "4,50"}));
    // -1 means no saved row is loaded, so the next save would add one.
    EXPECT_EQ(v.id_editado(), -1);
    EXPECT_EQ(v.cmbTipo->currentIndex(), 0);
    EXPECT_EQ(v.txthoras->text(), "0,00");
    EXPECT_TRUE(v.txtNota->toPlainText().isEmpty());

    // Loaded by a double-click and saved unchanged: still one row.
    emit v.Lista->itemDoubleClicked(v.Lista->topLevelItem(1), 0);
    EXPECT_GT(v.id_editado(), 0);
    EXPECT_EQ(v.DTPDesde->date(), QDate(2024, 2, 12));
    EXPECT_EQ(v.DTPHasta->date(), QDate(2024, 2, 14));
    EXPECT_EQ(v.cmbTipo->currentText(), "Faltas Justificadas");
    EXPECT_EQ(v.txthoras->text(), "4,50");
    EXPECT_EQ(v.txtNota->toPlainText(), "Diligencia");
    EXPECT_FALSE(v.chkNomina->isChecked());
    v.cmdGuardar->click();
    EXPECT_EQ(filas_guardadas(), 1);
    // The loaded text "4,50" must be read back as 4.5, with the comma as decimal separator.
    EXPECT_EQ(valor_unico(c(), "select tp_hora from trab_permisos").toDouble(), 4.5);

    // Ticked: the date is stored and shown.
    emit v.Lista->itemDoubleClicked(v.Lista->topLevelItem(1), 0);
    // The row had to be loaded again first, since a save clears the inputs and the edited id.
    v.chkNomina->setChecked(true);
    v.DTPNomina->setDate(QDate(2024, 2, 29));
    v.cmdGuardar->click();
    EXPECT_EQ(filas_guardadas(), 1);
    EXPECT_EQ(v.Lista->topLevelItem(1)->text(3), "29/02/2024");
    emit v.Lista->itemDoubleClicked(v.Lista->topLevelItem(1), 0);
    EXPECT_TRUE(v.chkNomina->isChecked());
    EXPECT_EQ(v.DTPNomina->date(), QDate(2024, 2, 29));

    // "(Nuevo)" resets the inputs.
    emit v.Lista->itemDoubleClicked(v.Lista->topLevelItem(0), 0);
    EXPECT_EQ(v.id_editado(), -1);
    EXPECT_FALSE(v.chkNomina->isChecked());
    EXPECT_EQ(v.DTPDesde->date(), QDate::currentDate());

    // Deleted after the question; No first.
    emit v.Lista->itemDoubleClicked(v.Lista->topLevelItem(1), 0);
    // The answer is set before the click because the question comes up while click() is running.
    avisos_->responder(false);
    v.cmdEliminar->click();
    EXPECT_EQ(avisos_->preguntas.back(), "¿Confirma Eliminar Faltas Justificadas al trabajador Rosa Pérez?");
    EXPECT_EQ(filas_guardadas(), 1);
    avisos_->responder(true);
    // No second double-click is needed: answering No leaves the row loaded.
    v.cmdEliminar->click();
    EXPECT_EQ(filas_guardadas(), 0);
    EXPECT_EQ(v.Lista->topLevelItemCount(), 1);
    EXPECT_EQ(v.id_editado(), -1);
}

TEST_P(VentanaPermisos, RechazosConSuMensaje)
{
    FrmPermisos v(14);
    bajo_menu(c(), &v, "11.001.006");
    // Index 0 is "(Seleccione)", so 1 is a real kind and the later checks are reached.
    v.cmbTipo->setCurrentIndex(1);
    v.txthoras->setText("abc");
    v.cmdGuardar->click();
    // Empty hours are refused like "abc", not taken as 0.
    v.txthoras->clear();
    v.cmdGuardar->click();
    // -2 is a number, so it passes that check and fails the range instead.
    v.txthoras->setText("-2");
    v.cmdGuardar->click();
    // Valid hours let the save get as far as the dates, where 12/02 lies before 14/02.
    v.txthoras->setText("2");
    v.DTPDesde->setDate(QDate(2024, 2, 14));
    v.DTPHasta->setDate(QDate(2024, 2, 12));
    v.cmdGuardar->click();
    // Four clicks give exactly four messages, so each refusal stops at its first problem.
    EXPECT_EQ(avisos_->textos(),
              (std::vector<QString>{"Debe colocar número en total horas", "Debe colocar número en total horas",
                                    "Las horas deben estar entre 0 y 99.999,99",
                                    "La fecha Hasta no puede ser anterior a la fecha Desde"}));
    EXPECT_EQ(filas_guardadas(), 0);
    EXPECT_EQ(v.Lista->topLevelItemCount(), 1);
}
