// The catalogue windows of departments, classifications, kinships, works,
// dollar rates and branches, each as a person uses it, with prompts
// scripted and the import's file chosen without a dialog.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>

#include "../apoyo_catalogos.h"
#include "common/formato.h"
#include "common/ui/dialogo_archivo.h"
#include "common/ui/seleccion_ventana.h"
#include "common/ui/ventanas.h"
#include "masters/ui/frm_campus.h"
#include "masters/ui/frm_dolar.h"
#include "masters/ui/frm_dpto.h"
#include "masters/ui/frm_obras.h"
#include "masters/ui/ventanas_masters.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"
#include "masters/consultas_masters.h"

namespace {

// Drives the catalogue windows through their own widgets and compares what the list shows with
// what the database holds and what avisos_ recorded. Most cases click the list's first row for a
// new entry, fill the boxes, save, find the new row and then delete it. An answer is scripted with
// responder before the click that asks, because the question is settled inside that click.
// Messages gather in mostrados and questions in preguntas through the whole test, so a count
// includes earlier steps unless the list was cleared.
QStringList textos_fila_catalogo(const QTreeWidget* lista, const QTreeWidgetItem* item)
{
    QStringList r;
    // A null item ends the loop before its first pass, so a row that was not found gives an empty
    // list and the comparison fails without a crash.
    for (int col = 0; item && col < lista->columnCount(); ++col)
        r << item->text(col);
    return r;
}

}  // namespace

class VentanasCatalogoII : public PruebaCatalogos {
protected:
    // The chooser a test installed is replaced before the base tears down; left in place, it would
    // hand later tests a path inside a temporary directory that is already gone.
    void TearDown() override
    {
        instalar_dialogo_archivo({});
        PruebaCatalogos::TearDown();
    }
};
TAZVEL_SOLO_ESCRITORIO(VentanasCatalogoII);

TEST_P(VentanasCatalogoII, SeAbrenPorSuNombreYObrasDesdeLaSeleccion)
{
    registrar_ventanas_masters();
    for (const char* nombre : {"FrmDpto", "FrmClasif", "FrmParentesco", "FrmObras", "FrmDolar", "FrmCampus"}) {
        // The name is asked for in lower case and must come back in its registered spelling, so
        // the look-up does not depend on case.
        EXPECT_EQ(ventana_registrada(QString::fromLatin1(nombre).toLower()), nombre);
        // There is no parent, so the unique_ptr owns each window and destroys it at the end of its
        // pass.
        std::unique_ptr<QWidget> v(crear_ventana(nombre, nullptr, TablaNombrada{"dpto", "4", false}));
        ASSERT_TRUE(v) << nombre;
        EXPECT_EQ(v->objectName(), nombre);
    }
    // The selection dialog's "Obras" opens the works by name, then lists
    // the open works again.
    AbridorGuion abridor;
    registrar_consultas_masters();
    // The mode is set before the dialog is built from the request; mode 9 is the one whose cmdMaq
    // button reads "Obras".
    PeticionSeleccion obras;
    obras.modo = 9;
    FrmvMaq seleccion(obras);
    auto* boton = seleccion.findChild<QPushButton*>("cmdMaq");
    ASSERT_TRUE(boton);
    EXPECT_EQ(boton->text(), "Obras");
    boton->click();
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, "FrmObras");
    EXPECT_EQ(abridor.pedidos[0].como, Apertura::Modal);
}

TEST_P(VentanasCatalogoII, DepartamentoGuardaEntregaSuIdEImporta)
{
    // The type goes in first because the cost centre refers to it through tcc_id 1. Both go in
    // before the window is built, so that cmbCosto can offer centre 7.
    ASSERT_TRUE(ejecutar_sql(c(), "insert into tipo_centro_costo (tcc_id, descripcion) values (1,'Operación')"));
    ASSERT_TRUE(ejecutar_sql(c(), "insert into centro_costo (cc_id, descripcion, tcc_id) values (7,'Planta',1)"));
    // The last field is false, so the window stays open after a save and the later steps can go on
    // using it; "cierra" below passes true.
    FrmDpto v(TablaNombrada{"dpto", QString(), false});
    bajo_menu(c(), &v, "11.001.006");
    EXPECT_EQ(v.windowTitle(), "Departamento");
    EXPECT_EQ(auditorias("Entró Departamento"), 1);
    // The list already has rows, so later counts are taken relative to this one.
    const int antes = v.Lista->topLevelItemCount();

    // Nothing picked: the description is required.
    v.cmdAdd->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Debe especificar un nombre de departamento"});
    EXPECT_EQ(v.id_guardado(), 0);

    // Clicking the first row and then saving adds a record; clicking a stored row, as done further
    // down, loads it for deletion.
    clic_lista(v.Lista, v.Lista->topLevelItem(0));
    v.txtDescripcion->setText("Mantenimiento");
    // The centre is picked by the id stored with the entry, not by its position in the combo.
    v.cmbCosto->setCurrentIndex(v.cmbCosto->findData(7));
    v.cmdAdd->click();
    // The id is read back from the table, then has to agree with id_guardado() and with the row's
    // second column.
    const QString id = valor_unico(c(), "select dpt_id from dpto where dpt_des='Mantenimiento'").toString();
    EXPECT_EQ(QString::number(v.id_guardado()), id);
    EXPECT_EQ(v.accion_auditoria(), "Registró");
    ASSERT_EQ(v.Lista->topLevelItemCount(), antes + 1);
    QTreeWidgetItem* fila = fila_lista(v.Lista, "Mantenimiento");
    EXPECT_EQ(textos_fila_catalogo(v.Lista, fila), (QStringList{"Mantenimiento", id, "7"}));
    clic_lista(v.Lista, fila);
    EXPECT_EQ(v.cmbCosto->currentData().toInt(), 7);

    // A No to the question changes nothing; a Yes deletes.
    avisos_->responder(false);
    v.cmdDel->click();
    EXPECT_EQ(avisos_->preguntas.back(), "¿Confirma eliminar el registro?");
    EXPECT_TRUE(fila_lista(v.Lista, "Mantenimiento"));
    // The refused delete leaves the action of the earlier save in place; it turns to "Eliminó"
    // only after the Yes.
    EXPECT_EQ(v.accion_auditoria(), "Registró");
    avisos_->responder(true);
    v.cmdDel->click();
    EXPECT_EQ(avisos_->preguntas.size(), 2u);
    EXPECT_FALSE(fila_lista(v.Lista, "Mantenimiento"));
    EXPECT_EQ(v.accion_auditoria(), "Eliminó");
    EXPECT_EQ(auditorias("Eliminó Departamento Mantenimiento"), 1);

    // The import: No at the first question says nothing more.
    QTemporaryDir dir;
    // The first line holds headings and is not imported: three lines in the file give the 2
    // records reported below.
    const QString ruta = archivo_de_prueba(dir.path(), "Código;Descripción\n90;Caja\n91;Almacén\n");
    // The path is captured by value because the chooser stays installed until TearDown, after this
    // test's locals are gone.
    instalar_dialogo_archivo([ruta](const QString&, QWidget*) { return ruta; });
    avisos_->mostrados.clear();
    avisos_->responder(false);
    v.cmdImportar->click();
    // Questions are kept apart in preguntas, so this single entry is a notice, and the No adds no
    // result message after it.
    EXPECT_EQ(avisos_->mostrados.size(), 1u);
    // Answers are used in the order they were given: Yes, Yes, No. With these the import still
    // finishes with both records.
    for (bool si : {true, true, false})
        avisos_->responder(si);
    v.cmdImportar->click();
    EXPECT_EQ(avisos_->textos().back(), "Proceso Realizado Con Éxito!!\nRegistros importados: 2");
    EXPECT_TRUE(fila_lista(v.Lista, "Almacén"));

    // Closes after a save when asked to.
    FrmDpto cierra(TablaNombrada{"dpto", QString(), true});
    bajo_menu(c(), &cierra, "11.001.006");
    cierra.show();
    clic_lista(cierra.Lista, cierra.Lista->topLevelItem(0));
    cierra.txtDescripcion->setText("Caja chica");
    cierra.cmdAdd->click();
    // A dialog's result starts as Rejected, so Accepted shows that the save itself closed it.
    EXPECT_EQ(cierra.result(), QDialog::Accepted);
}

// The rights change while the window stays open, and each click must obey those in force at that
// moment.
TEST_P(VentanasCatalogoII, ParroquiasSinDerechoDeModificar)
{
    // -1 grants and 0 denies. The calls in this test show the second value ruling the save and the
    // third the delete: (0, 0, -1) refuses the save, (0, -1, 0) allows it but refuses the delete,
    // and (0, -1, -1) allows both.
    derechos(0, 0, -1);
    FrmClasif v(TablaNombrada{"Clasificacion", "7", false}, menu());
    EXPECT_EQ(v.windowTitle(), "Parroquia");
    // isHidden() is used because the window is never shown: isVisible() would be false for every
    // child, whether hidden on purpose or not.
    EXPECT_TRUE(v.txtMonto->isHidden());
    EXPECT_TRUE(v.Label2->isHidden());
    const qint64 antes = valor_unico(c(), "select count(*) from clasificacion").toLongLong();
    clic_lista(v.Lista, v.Lista->topLevelItem(0));
    v.txtDescripcion->setText("Coquivacoa");
    v.cmdAdd->click();
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>{"No posee los suficientes permisos para realizar esta operación"});
    EXPECT_EQ(valor_unico(c(), "select count(*) from clasificacion").toLongLong(), antes);

    // The refused save left the typed text in its box, so the second click stores "Coquivacoa"
    // without typing it again.
    derechos(0, -1, 0);
    v.cmdAdd->click();
    const QString id = valor_unico(c(), "select cla_id from clasificacion where cla_des='Coquivacoa'").toString();
    EXPECT_EQ(QString::number(v.id_guardado()), id);
    // The code handed to the constructor, "7", is written with the record; it also chose the title
    // and hid the amount.
    EXPECT_EQ(valor_unico(c(), "select cla_cod from clasificacion where cla_id=?", {id}).toInt(), 7);
    EXPECT_TRUE(fila_lista(v.Lista, "Coquivacoa"));

    // A delete asks the right first, then the question; a No changes nothing.
    avisos_->mostrados.clear();
    clic_lista(v.Lista, fila_lista(v.Lista, "Coquivacoa"));
    v.cmdDel->click();
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>{"No posee los suficientes permisos para realizar esta operación"});
    EXPECT_TRUE(avisos_->preguntas.empty());
    derechos(0, -1, -1);
    avisos_->responder(false);
    v.cmdDel->click();
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>{"¿Confirma eliminar el registro?"});
    EXPECT_TRUE(fila_lista(v.Lista, "Coquivacoa"));
    avisos_->responder(true);
    v.cmdDel->click();
    EXPECT_FALSE(fila_lista(v.Lista, "Coquivacoa"));
    EXPECT_EQ(v.accion_auditoria(), "Eliminó");
    // Still only the refusal: neither the No nor the successful delete adds a message.
    EXPECT_EQ(avisos_->textos().size(), 1u);

    // Another code shows the amount, typed with a decimal comma.
    FrmClasif otra(TablaNombrada{"Clasificacion", "1", false}, menu());
    EXPECT_EQ(otra.windowTitle(), "Clasificación");
    EXPECT_FALSE(otra.txtMonto->isHidden());
    clic_lista(otra.Lista, otra.Lista->topLevelItem(0));
    otra.txtDescripcion->setText("Servicio");
    // A price that is no number is named and nothing is saved.
    otra.txtMonto->setText("12abc");
    otra.cmdAdd->click();
    EXPECT_EQ(avisos_->textos().back(), "El campo Precio Venta «12abc» no es un número válido");
    EXPECT_FALSE(fila_lista(otra.Lista, "Servicio"));
    otra.txtMonto->setText("12,5");
    otra.cmdAdd->click();
    // The amount typed as "12,5" is listed with two decimals, "12,50". value(2) gives an empty
    // string if the row is absent, so the check fails without reading out of range.
    EXPECT_EQ(textos_fila_catalogo(otra.Lista, fila_lista(otra.Lista, "Servicio")).value(2), "12,50");
}

TEST_P(VentanasCatalogoII, ObraNuevaConMontoQueNoEsNumero)
{
    FrmObras v(menu());
    EXPECT_EQ(v.windowTitle(), "Obras");
    // Frame1 is enabled only while a record is open: editar() turns it on and a successful save
    // turns it off again.
    EXPECT_FALSE(v.Frame1->isEnabled());
    // Nothing opened for editing.
    v.cmdAdd->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"No hay información que procesar"});

    // The first row opens a blank record whose id shows as "0"; saving it adds a row.
    v.editar(v.Lista->topLevelItem(0));
    EXPECT_TRUE(v.Frame1->isEnabled());
    EXPECT_EQ(v.txtId->text(), "0");
    EXPECT_FALSE(v.chkFf->isChecked());
    v.txtDesc->setText("Planta nueva");
    v.txtObs->setText("Cabimas");
    v.DtpFi->setDate(QDate(2024, 5, 2));
    v.chkFf->setChecked(true);
    v.DtpFf->setDate(QDate(2024, 12, 20));
    // An amount that is no number is named and nothing is saved; an empty
    // one is 0.
    v.txtMonto->setText("abc");
    v.cmdAdd->click();
    EXPECT_EQ(avisos_->textos().back(), "El campo Monto «abc» no es un número válido");
    EXPECT_EQ(valor_unico(c(), "select count(*) from obras").toInt(), 0);
    // Only the amount is changed after the refusal; the other boxes kept their contents, and those
    // are what gets saved.
    v.txtMonto->clear();
    v.cmdAdd->click();
    EXPECT_EQ(avisos_->textos().back(), "Proceso completado con Éxito!!!");
    EXPECT_FALSE(v.Frame1->isEnabled());
    // Two rows are the new-entry row and the saved work, which makes index 1 valid below.
    ASSERT_EQ(v.Lista->topLevelItemCount(), 2);
    QTreeWidgetItem* fila = v.Lista->topLevelItem(1);
    EXPECT_EQ(fila->text(1), "Planta nueva");
    EXPECT_EQ(valor_unico(c(), "select obr_mon from obras").toDouble(), 0.0);
    // The first ten characters are the date, so a time part after it would not matter.
    EXPECT_EQ(valor_unico(c(), "select obr_ff from obras").toString().left(10), "2024-12-20");

    v.editar(fila);
    EXPECT_EQ(v.txtDesc->text(), "Planta nueva");
    EXPECT_EQ(v.DtpFi->date(), QDate(2024, 5, 2));
    // The box opened clear for the new work and comes back checked, so having an end date survives
    // the save and the reload.
    EXPECT_TRUE(v.chkFf->isChecked());
    EXPECT_EQ(v.txtAbono->text(), formatear_monto(0));
    // A No to the question deletes nothing and says nothing.
    const std::size_t mostrados = avisos_->mostrados.size();
    avisos_->responder(false);
    v.CmdEli->click();
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>{"¿Confirma eliminar la información seleccionada?"});
    EXPECT_EQ(avisos_->mostrados.size(), mostrados);
    EXPECT_EQ(v.Lista->topLevelItemCount(), 2);
    avisos_->responder(true);
    v.CmdEli->click();
    EXPECT_EQ(avisos_->textos().back(), "Proceso realizado con Éxito!!!");
    EXPECT_EQ(v.Lista->topLevelItemCount(), 1);
}

TEST_P(VentanasCatalogoII, DolarNuevoYSuLista)
{
    // Existing rates are removed so that the list starts with "(Nuevo)" alone; the fixed indexes 0
    // and 1 and the counts of 2 depend on it.
    ASSERT_TRUE(ejecutar_sql(c(), "delete from iva where tipoiva='$'"));
    FrmDolar v(menu());
    EXPECT_EQ(v.windowTitle(), "Dólar $");
    EXPECT_EQ(textos_fila_catalogo(v.Lista, v.Lista->topLevelItem(0)), (QStringList{"(Nuevo)", "", "0"}));
    v.editar(v.Lista->topLevelItem(0));
    v.DtpFecha->setDate(QDate(2024, 7, 10));
    v.txtMonto->setText("41,20");
    v.cmdAdd->click();
    EXPECT_TRUE(avisos_->mostrados.empty());
    ASSERT_EQ(v.Lista->topLevelItemCount(), 2);
    EXPECT_EQ(v.Lista->topLevelItem(1)->text(0), "10/07/2024");
    // Rates are listed with four decimals, so "41,20" becomes "41,2000", unlike the two decimals
    // of a classification's amount.
    EXPECT_EQ(v.Lista->topLevelItem(1)->text(1), "41,2000");
    EXPECT_FALSE(v.Frame1->isEnabled());
    // A rate that is no number is said and saved nowhere.
    v.editar(v.Lista->topLevelItem(0));
    v.txtMonto->setText("cuarenta");
    v.cmdAdd->click();
    EXPECT_EQ(avisos_->mostrados.size(), 1u);
    EXPECT_EQ(v.Lista->topLevelItemCount(), 2);

    // Nothing picked: nothing asked. A rate picked: the question; a No
    // keeps it.
    v.cmdEliminar->click();
    EXPECT_TRUE(avisos_->preguntas.empty());
    v.editar(v.Lista->topLevelItem(1));
    avisos_->responder(false);
    v.cmdEliminar->click();
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>{"¿confirma eliminar el registro?"});
    EXPECT_EQ(v.Lista->topLevelItemCount(), 2);
    avisos_->responder(true);
    v.cmdEliminar->click();
    EXPECT_EQ(v.Lista->topLevelItemCount(), 1);
    // This is still the message about "cuarenta": saving a valid rate and deleting one are both
    // silent.
    EXPECT_EQ(avisos_->mostrados.size(), 1u);
}

TEST_P(VentanasCatalogoII, CampusNuevoTrasConfirmar)
{
    FrmCampus v;
    bajo_menu(c(), &v, "11.005.001");
    EXPECT_EQ(v.windowTitle(), "Campus");
    const int antes = v.ListCampus->topLevelItemCount();
    // Unlike the works window, this one takes a new record without a row being opened first, so an
    // empty form already fails on the name.
    v.cmdAceptar->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Debe especificar un nombre"});
    v.txtCamDes->setText("Sede Norte");
    v.txtCamDir->setText("Av. Principal");
    // After the checks, the question; a No writes nothing.
    avisos_->responder(false);
    v.cmdAceptar->click();
    // Comparing the whole list also shows that the earlier click, stopped by the missing name,
    // never reached the question.
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>{"¿Confirmar registrar la información?"});
    EXPECT_EQ(v.ListCampus->topLevelItemCount(), antes);
    avisos_->responder(true);
    v.cmdAceptar->click();
    ASSERT_EQ(v.ListCampus->topLevelItemCount(), antes + 1);
    // Indexes start at 0, so the old count is the index of the added row: with 2 rows before, the
    // new one is at 2.
    QTreeWidgetItem* fila = v.ListCampus->topLevelItem(antes);
    EXPECT_EQ(fila->text(1), "Sede Norte");
    // A save empties the form for another new campus; editar() then loads the stored row and its
    // id.
    EXPECT_EQ(v.txtCamId->text(), "(Nuevo)");
    v.editar(fila);
    EXPECT_EQ(v.txtCamId->text(), fila->text(0));
    EXPECT_EQ(v.txtCamDir->text(), "Av. Principal");
}
