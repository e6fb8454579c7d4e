// The profit-sharing rate by worker type window: the editor's states, the
// refusals, a new row and a change of type keeping the row's id, and the
// delete behind its question.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "annual/apoyo_datos_adicionales.h"
#include "annual/ui/frm_ut_te.h"
#include "common/sesion.h"
#include "support/ventanas_guion.h"

// Named: the room's tests are built together.
namespace prueba_frm_ut_te {

// Drives the window through its own widgets and checks each action in up to three places: the
// list, the uti_te table and the notices that avisos_ records. List row 0 is "(Nuevo)", so a
// stored row first appears at index 1.
class VentanaUtilidadesTipo : public PruebaDatosAdicionales {
protected:
    // A double-click on the list's row `i`.
    static void doble_clic(FrmUtTE& w, int i)
    {
        QTreeWidgetItem* item = w.Lista->topLevelItem(i);
        // A row outside the list gives null here. The assertion leaves only this helper, not the
        // test that called it, so the test's later checks still run.
        ASSERT_TRUE(item);
        w.Lista->setCurrentItem(item);
        // The signal is emitted directly, with no mouse event. The row is made current first, so
        // that the current item and the signal's item agree as they would after a real
        // double-click.
        emit w.Lista->itemDoubleClicked(item, 0);
    }

    // The editor closed on a new row.
    static void editor_vacio(const FrmUtTE& w)
    {
        EXPECT_FALSE(w.Frame1->isEnabled());
        EXPECT_EQ(w.txtId->text(), "(Nuevo)");
        EXPECT_EQ(w.CmbTe->currentText(), "(Seleccione)");
        EXPECT_EQ(w.DtpFecha->date(), QDate::currentDate());
        EXPECT_EQ(w.txtUt->text(), "0");
    }

    // Counts in the table rather than in the list, so a refused save is shown to have written
    // nothing.
    qint64 filas() { return valor_unico(c(), "select count(*) from uti_te").toLongLong(); }
};
TAZVEL_SOLO_ESCRITORIO(VentanaUtilidadesTipo);

TEST_P(VentanaUtilidadesTipo, EditorGuardaYCambiaElTipo)
{
    FrmUtTE w;
    bajo_menu(c(), &w, "11.004");
    EXPECT_EQ(w.windowTitle(), "Utilidades por Tipo de Empleado");
    EXPECT_EQ(textos_fila(w.Lista, 0).value(0), "(Nuevo)");
    EXPECT_EQ(w.Lista->topLevelItemCount(), 1);
    // "(Seleccione)" and every worker type.
    EXPECT_EQ(w.CmbTe->count(), 1 + valor_unico(c(), "select count(*) from trab_tipo_empleado").toInt());
    editor_vacio(w);

    // Closed editor, then the refusals in their order.
    w.cmdAdd->click();
    // Row 0 opens the editor with "(Seleccione)" still chosen, which is what the next click on
    // cmdAdd is refused for.
    doble_clic(w, 0);
    EXPECT_TRUE(w.Frame1->isEnabled());
    w.cmdAdd->click();
    w.CmbTe->setCurrentIndex(w.CmbTe->findText("OPERATIVO"));
    w.txtUt->setText(QStringLiteral("abc"));
    w.cmdAdd->click();
    w.txtUt->setText(QStringLiteral("0"));
    w.cmdAdd->click();
    // Four clicks, four notices: the closed editor, then no type, then "abc" as the rate, then
    // "0". Each step cures only the previous complaint, so the next check is reached.
    EXPECT_EQ(avisos_->textos(),
              (std::vector<QString>{"No hay información que guardar!!!", "Debe especificar un tipo de empleado",
                                    "Debe especificar un (%) de utilidad",
                                    "Debe especificar un (%) de utilidad mayor a cero (0)"}));
    EXPECT_EQ(filas(), 0);

    w.DtpFecha->setDate(QDate(2024, 1, 1));
    w.txtUt->setText(QStringLiteral("12,5"));
    w.cmdAdd->click();
    ASSERT_EQ(filas(), 1);
    const QString id = valor_unico(c(), "select uti_id from uti_te").toString();
    ASSERT_EQ(w.Lista->topLevelItemCount(), 2);
    // The rate keeps its decimal comma, and the last column goes with the type: "2" for OPERATIVO
    // here, "3" once the row is moved to DIRECTIVOS.
    EXPECT_EQ(textos_fila(w.Lista, 1), (QStringList{id, "01/01/2024", "OPERATIVO", "12,5", "2"}));
    editor_vacio(w);
    EXPECT_EQ(auditorias("Actualizó utilidad personalizada registro  OPERATIVO de fecha 01/01/2024 Utilidad 12,5"), 1);

    // The row in the editor, moved to another type: the same row.
    doble_clic(w, 1);
    EXPECT_EQ(w.txtId->text(), id);
    EXPECT_EQ(w.DtpFecha->date(), QDate(2024, 1, 1));
    EXPECT_EQ(w.CmbTe->currentText(), "OPERATIVO");
    EXPECT_EQ(w.txtUt->text(), "12,5");
    w.CmbTe->setCurrentIndex(w.CmbTe->findText("DIRECTIVOS"));
    w.cmdAdd->click();
    // Still one row, with the id read before the change: the save updated it in place, where an
    // insert would have left two.
    ASSERT_EQ(filas(), 1);
    EXPECT_EQ(textos_fila(w.Lista, 1), (QStringList{id, "01/01/2024", "DIRECTIVOS", "12,5", "3"}));
    editor_vacio(w);
}

TEST_P(VentanaUtilidadesTipo, EliminarTrasLaPregunta)
{
    // Inserted before the window is built, so that its first load already lists it. Type 1 is the
    // EMPLEADOS named in the audit text below.
    sql("insert into uti_te (uti_te,uti_fecha,uti_monto) values (1,?,15)", {QDate(2024, 3, 1)});
    FrmUtTE w;
    bajo_menu(c(), &w, "11.004");
    ASSERT_EQ(w.Lista->topLevelItemCount(), 2);
    // Nothing picked, or "(Nuevo)" in the editor: nothing to delete.
    w.cmdEli->click();
    doble_clic(w, 0);
    w.cmdEli->click();
    EXPECT_EQ(avisos_->textos(),
              (std::vector<QString>{"No hay información que eliminar!!!", "No hay información que eliminar!!!"}));
    // The refusal comes before the question, so neither click asked anything.
    EXPECT_TRUE(avisos_->preguntas.empty());

    doble_clic(w, 1);
    // The answer has to be set before the click, because the question is asked during it. After a
    // "no" the row and the open editor stay, so the second click needs no new double-click.
    avisos_->responder(false);
    w.cmdEli->click();
    EXPECT_EQ(filas(), 1);
    EXPECT_TRUE(w.Frame1->isEnabled());
    avisos_->responder(true);
    w.cmdEli->click();
    EXPECT_EQ(avisos_->preguntas, (std::vector<QString>{"¿Confirma eliminar el registro seleccionado?",
                                                        "¿Confirma eliminar el registro seleccionado?"}));
    EXPECT_EQ(filas(), 0);
    // The two refusals come first, which puts the success notice at index 2.
    ASSERT_EQ(avisos_->mostrados.size(), 3u);
    EXPECT_EQ(avisos_->mostrados[2].texto, "Proceso realizado con Éxito!!!");
    EXPECT_EQ(avisos_->mostrados[2].titulo, titulos_avisos().decision);
    EXPECT_EQ(avisos_->mostrados[2].tipo, TipoAviso::Informacion);
    EXPECT_EQ(auditorias("Eliminó utilidad personalizada registro  EMPLEADOS de fecha 01/03/2024 Utilidad 15"), 1);
    EXPECT_EQ(w.Lista->topLevelItemCount(), 1);
    editor_vacio(w);
}

}  // namespace prueba_frm_ut_te
