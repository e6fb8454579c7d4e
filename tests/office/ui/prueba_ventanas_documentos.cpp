// The custom document windows offscreen with scripted prompts: the list
// and its print (personal variables, the printer dialog, a recording print
// back-end), "Fideicomiso", the template record and the variables window.
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>

#include "common/ajustes.h"
#include "common/sesion.h"
#include "common/ui/argumentos_ventana.h"
#include "common/ui/dialogo_archivo.h"
#include "office/apoyo_documentos_ui.h"
#include "office/documentos_personalizados.h"
#include "office/ui/frm_documentos.h"
#include "office/ui/frm_lst_doc.h"
#include "office/ui/frm_variables.h"
#include "office/ui/ventanas_office.h"
#include "support/ventanas_guion.h"

namespace {

// Opens the document windows by name, clicks through them and reads the outcome from the recorded
// prompts, the print jobs, the saved settings and the doc_personalizado table. lista opens the
// list for a worker, optionally with a shared string that receives a chosen path; registro opens
// one record once the rights on its menu are fixed. The settings outlive a window, which is how
// one list passes its personal values to the next, so preparar empties them before a test starts.
// The printer dialog and print back-end are members and count what reaches them during that one
// test.
QString ajuste_documentos(const char* clave)
{
    return leer_ajuste(QStringLiteral("SistTZP"), QStringLiteral("Registro"), QString::fromLatin1(clave));
}

class VentanasDocumentos : public PruebaDocumentos {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    void preparar() override
    {
        PruebaDocumentos::preparar();
        registrar_ventanas_office();
        // The worker lista opens by default; his name comes out as "Nombre8" in the printed text.
        empleado(8, "1000");
        // vv keeps the state of chkPer, v01 and v02 the last values typed. Anything left from an
        // earlier test would change the tick and the texts the boxes offer.
        for (const char* clave : {"vv", "v01", "v02"})
            guardar_ajuste(QStringLiteral("SistTZP"), QStringLiteral("Registro"), QString::fromLatin1(clave), {});
        plantilla = carpeta.filePath(QStringLiteral("carta.docx"));
        // One variable of the worker and two personal ones in a single sentence, so the printed
        // XML shows at once which were replaced.
        escribir_docx(plantilla, parrafo("Para TAZVEL_NOMBRE_TRA en TAZVEL_VAR01_TRA, TAZVEL_VAR02_TRA"), "");
        // A row of kind 2, there to prove that the list leaves it out.
        sql(
            QStringLiteral("insert into doc_personalizado (referencia, ruta, observacion, tipo_doc) "
                           "values ('Factura', '/p/factura.docx', '', 2)"));
        // Id 0 asks for a new row and the call returns the id it got; a failure would leave 0
        // here.
        id_carta = guardar_documento(c(), {0, QStringLiteral("Carta"), plantilla, {}}, tipo_documento_sel).valor_o(0);
        // Saved with a .docx path to get an ordinary row and id; the update below then changes
        // just the path.
        id_vieja =
            guardar_documento(c(), {0, QStringLiteral("Vieja"), QStringLiteral("C:\\Plantillas\\vieja.docx"), {}},
                              tipo_documento_sel)
                .valor_o(0);
        // A template of an old installation, saved before only .docx were taken.
        sql(QStringLiteral("update doc_personalizado set ruta=? where id_doc=?"),
            {QStringLiteral("C:\\Plantillas\\vieja.doc"), id_vieja});
    }
    // The string is shared, so the path chosen in the window can still be read once the window is
    // gone. Left null for tests that do not pick a path.
    std::unique_ptr<FrmlstDoc> lista(int trabajador = 8, std::shared_ptr<QString> plantilla = nullptr)
    {
        return std::unique_ptr<FrmlstDoc>(qobject_cast<FrmlstDoc*>(crear_ventana(
            QStringLiteral("FrmlstDoc"), nullptr, ListaDocumentos{trabajador, QDate(), std::move(plantilla)})));
    }
    // Under the worker window's menu, where the worker's documents open.
    std::unique_ptr<FrmDocumentos> registro(int id)
    {
        // Rights are fixed for the same menu code the window is opened under; without it the save
        // and delete below could be refused.
        fijar_derechos(c(), menu_trabajadores);
        return std::unique_ptr<FrmDocumentos>(qobject_cast<FrmDocumentos*>(
            crear_ventana(QStringLiteral("FrmDocumentos"), nullptr, id, menu_trabajadores)));
    }
    static constexpr const char* menu_trabajadores = "11.001.006";
    QTemporaryDir carpeta;
    QString plantilla;
    int id_carta = 0, id_vieja = 0;
    // veces counts the openings of the printer dialog, copias is the number it returns and
    // cancelar makes it back out; impresion keeps each job with its XML and copies.
    DialogoImpresoraDocumentos dialogo;
    ImpresionGrabada impresion;
};
TAZVEL_SOLO_ESCRITORIO(VentanasDocumentos);

TEST_P(VentanasDocumentos, ImprimirSinDocumentoPideLasVariablesPersonales)
{
    auto v = lista();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Lista de Documentos");
    ASSERT_EQ(v->Lista->topLevelItemCount(), 3);  // kind 2 is not listed
    // Columns are title, path and id; "(Nuevo)" carries id 0, which the record window takes as a
    // new template.
    EXPECT_EQ(textos_fila(v->Lista, 0), QStringList({"(Nuevo)", "", "0"}));
    EXPECT_EQ(textos_fila(v->Lista, 1), QStringList({"Carta", plantilla, QString::number(id_carta)}));
    EXPECT_FALSE(v->chkPer->isChecked());

    v->chkPer->click();
    EXPECT_EQ(ajuste_documentos("vv"), "1");  // at once
    // "(Nuevo)" is no document, yet both variables are asked for before the selection is checked:
    // two boxes first, then the notice.
    v->Lista->setCurrentItem(v->Lista->topLevelItem(0));
    avisos_->escribir(QStringLiteral("Caracas"));
    // nullopt is a cancelled box. It leaves the second value empty and does not stop the run.
    avisos_->escribir(std::nullopt);
    v->cmdImprimir->click();
    ASSERT_EQ(avisos_->cajas.size(), 2u);
    EXPECT_EQ(avisos_->cajas[0].titulo, "Variables Personalizadas");
    EXPECT_EQ(avisos_->cajas[0].texto, "Introduzca el valor de la variable 01");
    EXPECT_EQ(avisos_->cajas[1].texto, "Introduzca el valor de la variable 02");
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Debe seleccionar un documento para continuar"});
    // The worker's data and the typed values are loaded even though the print is refused
    // afterwards.
    EXPECT_EQ(v->variables().valor(QStringLiteral("TAZVEL_NOMBRE_TRA")), "Nombre8");
    EXPECT_EQ(v->variables().valor(QStringLiteral("TAZVEL_VAR01_TRA")), "Caracas");
    EXPECT_EQ(ajuste_documentos("v01"), "Caracas");
    EXPECT_EQ(ajuste_documentos("v02"), "");
    EXPECT_TRUE(impresion.trabajos.empty());
    EXPECT_EQ(dialogo.veces, 0);

    // Offered next time, in a list opened again.
    v = lista();
    // Read back from vv, which the click in the first window had set to "1".
    EXPECT_TRUE(v->chkPer->isChecked());
    v->Lista->setCurrentItem(v->Lista->topLevelItem(1));
    avisos_->escribir(QStringLiteral("Valencia"));
    avisos_->escribir(QStringLiteral("Sr."));
    v->cmdImprimir->click();
    // Boxes 0 and 1 belong to the first attempt. Boxes 2 and 3 start from the stored values:
    // "Caracas" for the first variable and nothing for the second.
    ASSERT_EQ(avisos_->cajas.size(), 4u);
    EXPECT_EQ(avisos_->cajas[2].inicial, "Caracas");
    EXPECT_EQ(avisos_->cajas[3].inicial, "");
    ASSERT_EQ(impresion.trabajos.size(), 1u);
    // The newly typed "Valencia" is printed, not the "Caracas" that was offered.
    EXPECT_NE(impresion.trabajos[0].xml.find("Para Nombre8 en Valencia, Sr."), std::string::npos);
    v->chkPer->click();
    EXPECT_EQ(ajuste_documentos("vv"), "0");
}

TEST_P(VentanasDocumentos, ImprimeAlTrabajadorConElDialogoDeImpresora)
{
    auto v = lista();
    v->Lista->setCurrentItem(v->Lista->topLevelItem(1));
    dialogo.copias = 3;
    v->cmdImprimir->click();
    EXPECT_TRUE(avisos_->cajas.empty());  // the box unticked: nothing asked
    EXPECT_EQ(dialogo.veces, 1);
    ASSERT_EQ(impresion.trabajos.size(), 1u);
    EXPECT_EQ(impresion.trabajos[0].copias, 3);
    // Without personal values their names stay in the document.
    EXPECT_NE(impresion.trabajos[0].xml.find("Para Nombre8 en TAZVEL_VAR01_TRA, TAZVEL_VAR02_TRA"), std::string::npos);

    // A cancelled dialog prints nothing, silently; an old .doc path is
    // refused with its message; an unknown worker is named.
    dialogo.cancelar = true;
    // The cancelled dialog still counts as opened, so veces goes from 1 to 2. The .doc template
    // and worker 99 are turned down before the dialog, so it stays at 2 and the jobs stay at 1.
    v->cmdImprimir->click();
    dialogo.cancelar = false;
    v->Lista->setCurrentItem(v->Lista->topLevelItem(2));
    v->cmdImprimir->click();
    // The list opens for a worker who does not exist; the error comes when printing.
    v = lista(99);
    v->Lista->setCurrentItem(v->Lista->topLevelItem(1));
    v->cmdImprimir->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>({mensaje_solo_docx(), "El trabajador 99 no existe"}));
    EXPECT_EQ(impresion.trabajos.size(), 1u);
    EXPECT_EQ(dialogo.veces, 2);
}

TEST_P(VentanasDocumentos, FideicomisoDejaLaRutaElegida)
{
    const auto elegida = std::make_shared<QString>();
    auto v = lista(8, elegida);
    // On "(Nuevo)" there is no path to hand over: the notice appears, the window does not accept
    // and the shared string stays empty.
    v->Lista->setCurrentItem(v->Lista->topLevelItem(0));
    v->cmdFideicomiso->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Debe seleccionar un documento para continuar"});
    EXPECT_EQ(v->result(), QDialog::Rejected);
    EXPECT_TRUE(elegida->isEmpty());
    v->Lista->setCurrentItem(v->Lista->topLevelItem(1));
    v->cmdFideicomiso->click();
    EXPECT_EQ(v->result(), QDialog::Accepted);
    // The button hands back the path and closes the window; it prints nothing itself.
    EXPECT_EQ(*elegida, plantilla);
    EXPECT_TRUE(impresion.trabajos.empty());
}

TEST_P(VentanasDocumentos, RegistroDeUnaPlantilla)
{
    // A new one, from the list's "(Nuevo)": checks, a No, then saved and listed.
    auto v = lista();
    // Takes the place of the real window opener: it notes each request and runs al_abrir where the
    // window would have been shown. It has to exist before the double-click.
    AbridorGuion abridor;
    QString filtro;
    // Captures locals by reference, so this chooser must be removed before the test function ends.
    instalar_dialogo_archivo([&](const QString& f, QWidget*) {
        filtro = f;
        return carpeta.filePath(QStringLiteral("nueva.docx"));
    });
    // Runs inside the double-click below, while the list waits for the record to close; the new
    // row can then be expected in the list as soon as the signal returns.
    abridor.al_abrir = [&] {
        // The argument comes back as a pointer, null if it does not hold an int. A failed ASSERT
        // here leaves the lambda, not the test.
        const int* id = argumento_ventana<int>(abridor.pedidos.back().argumento);
        ASSERT_TRUE(id);
        auto d = registro(*id);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->windowTitle(), "Documentos Personalizados");
        EXPECT_EQ(d->txtId->text(), "0");
        d->cmdEliminar->click();  // id 0: nothing, not even a question
        d->cmdAdd->click();
        // The apostrophe, like the quotes in the observation, would end a quoted SQL text; both
        // are read back unchanged further down.
        d->txtReferencia->setText(QStringLiteral("Carta para D'Amico"));
        d->cmdAdd->click();
        // Calls the chooser installed above, which records the filter and fills in nueva.docx;
        // until then the save was refused for lack of a file.
        d->cmdBuscar->click();
        d->txtObservacion->setPlainText(QStringLiteral("Firma 'el gerente'"));
        // After a No the record stays open with its data, so the same window can be saved with the
        // next click.
        avisos_->responder(false);
        d->cmdAdd->click();
        EXPECT_EQ(d->result(), QDialog::Rejected);
        avisos_->responder(true);
        d->cmdAdd->click();
        EXPECT_EQ(d->result(), QDialog::Accepted);
    };
    emit v->Lista->itemDoubleClicked(v->Lista->topLevelItem(0), 0);
    instalar_dialogo_archivo({});
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, "FrmDocumentos");
    EXPECT_EQ(filtro, "Documentos de Word (*.docx)|*.docx");
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>({"Debe especificar un título", "Debe ubicar el archivo a imprimir"}));
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>({"¿Confirma guardar los datos seleccionados?",
                                                        "¿Confirma guardar los datos seleccionados?"}));
    // The three rows from before plus the new one; "Factura" is still left out.
    ASSERT_EQ(v->Lista->topLevelItemCount(), 4);  // listed when the record closed
    const QStringList nueva = textos_fila(v->Lista, 3);
    EXPECT_EQ(nueva[0], "Carta para D'Amico");
    EXPECT_EQ(nueva[1], carpeta.filePath(QStringLiteral("nueva.docx")));
    const int id = nueva[2].toInt();
    EXPECT_GT(id, id_vieja);
    // valor_o({}) turns a failed read into an empty optional, so the next check covers both a
    // failure and a missing row.
    const auto guardada = leer_documento(c(), id).valor_o({});
    ASSERT_TRUE(guardada);
    EXPECT_EQ(guardada->observacion, "Firma 'el gerente'");

    // A .doc path is refused; No to the delete closes and keeps the row;
    // Yes deletes it.
    auto d = registro(id);
    EXPECT_EQ(d->txtReferencia->text(), "Carta para D'Amico");
    // The refusal comes before the question, and the stored path keeps its .docx.
    d->txtDocumento->setText(QStringLiteral("C:\\Plantillas\\carta.doc"));
    d->cmdAdd->click();
    EXPECT_EQ(avisos_->textos().back(), mensaje_solo_docx());
    avisos_->responder(false);
    d->cmdEliminar->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_TRUE(leer_documento(c(), id).valor_o({}).has_value());
    // The No had closed the window, so the record is opened again for the Yes.
    d = registro(id);
    avisos_->responder(true);
    d->cmdEliminar->click();
    EXPECT_EQ(avisos_->preguntas.back(), "¿Confirma eliminar el documento?");
    EXPECT_FALSE(leer_documento(c(), id).valor_o({}).has_value());
}

TEST_P(VentanasDocumentos, VariablesDelSistema)
{
    std::unique_ptr<FrmVariables> v(qobject_cast<FrmVariables*>(crear_ventana(QStringLiteral("FrmVariables"))));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Variables del Sistema");
    // A default set of variables gives the expected rows in order: description in column 0, name
    // in column 1.
    const VariablesDocumento variables;
    ASSERT_EQ(v->fpVariable->rowCount(), 29);
    for (int i = 0; i < 29; ++i) {
        EXPECT_EQ(v->fpVariable->item(i, 0)->text(), variables.filas()[i].descripcion);
        EXPECT_EQ(v->fpVariable->item(i, 1)->text(), variables.filas()[i].nombre);
    }
    // The loop compares the window with the program's own table; these two literals pin the last
    // row and the first one independently. The space after "Código" is part of the text.
    EXPECT_EQ(v->fpVariable->item(28, 0)->text(), "Comisión semestral de Trabajadores");
    EXPECT_EQ(v->fpVariable->item(0, 0)->text(), "Código ");

    // The list's "Variable" opens it by name.
    AbridorGuion abridor;
    auto l = lista();
    ASSERT_TRUE(l->cmdVariable->isEnabled());
    l->cmdVariable->click();
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, "FrmVariables");
}

}  // namespace
