// The machine catalogue and the maintenance request windows offscreen with
// scripted prompts, a scripted file dialog, desktop opener and window
// opener: what each button says and writes.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <memory>

#include "common/ui/busqueda_ventana.h"
#include "common/ui/dialogo_archivo.h"
#include "common/ui/escritorio.h"
#include "common/ui/seleccion_ventana.h"
#include "masters/ui/ventanas_masters.h"
#include "office/apoyo_mantenimiento.h"
#include "office/ui/frm_det_mtto.h"
#include "office/ui/frm_maquinaria.h"
#include "office/ui/frm_sol_mtto.h"
#include "office/ui/ventanas_office.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"

namespace {

// Takes a machine and a maintenance request through their windows, from creation to deletion or
// approval, and compares the notices, the questions and the stored rows. The fixture swaps the
// file chooser and the desktop opener for lambdas that hand out queued paths and record filters
// and addresses; they hold the fixture itself, so TearDown removes them. Where a test declares an
// AbridorGuion, windows opened by name are recorded instead of shown. Notices and questions pile
// up within a test unless it clears them, and answers are queued before the click that asks.
const QString sin_derecho = QStringLiteral("No posee los suficientes permisos para realizar esta operación");

class VentanasMantenimiento : public PruebaMantenimiento {
protected:
    void preparar() override
    {
        PruebaMantenimiento::preparar();
        registrar_ventanas_office();
        // Paths are handed out in queue order. An empty queue or an empty string counts as a
        // cancelled chooser.
        instalar_dialogo_archivo([this](const QString& filtro, QWidget*) {
            filtros.push_back(filtro);
            return archivos.empty() ? QString() : archivos.takeFirst();
        });
        instalar_abridor_escritorio([this](const QUrl& u) {
            abiertos.push_back(u);
            // Reports success, so the window behaves as if the desktop had opened the file.
            return true;
        });
        // The login that a saved request stores in man_usuario.
        sesion().usuario_login = QStringLiteral("ana");
    }
    void TearDown() override
    {
        // Both hooks capture `this` and are installed program-wide; left in place they would point
        // to a destroyed fixture.
        instalar_dialogo_archivo({});
        instalar_abridor_escritorio({});
        PruebaMantenimiento::TearDown();
    }
    void doble_clic(QTreeWidget* lista, int fila)
    {
        // topLevelItem gives null for a row that does not exist; the ASSERT then leaves this
        // helper, not the test.
        QTreeWidgetItem* item = lista->topLevelItem(fila);
        ASSERT_NE(item, nullptr);
        lista->setCurrentItem(item);
        emit lista->itemDoubleClicked(item, 0);
    }
    // Under the requests list's menu, as it opens them.
    std::unique_ptr<FrmSolMtto> dialogo(int id)
    {
        // The rights are fixed first, on the same menu code that is passed to the window.
        fijar_derechos(c(), menu_solicitudes);
        return std::unique_ptr<FrmSolMtto>(
            qobject_cast<FrmSolMtto*>(crear_ventana(QStringLiteral("FrmSolMtto"), nullptr, id, menu_solicitudes)));
    }
    static constexpr const char* menu_solicitudes = "11.005.004";
    QStringList archivos;
    std::vector<QString> filtros;
    std::vector<QUrl> abiertos;
    QTemporaryDir carpeta;
};
TAZVEL_SOLO_ESCRITORIO(VentanasMantenimiento);

TEST_P(VentanasMantenimiento, LaSeleccionAbreElCatalogo)
{
    AbridorGuion abridor;
    PeticionSeleccion maquinas;
    maquinas.modo = -1;
    FrmvMaq v(maquinas);
    // Found by object name; the name has to stay "cmdMaq" for this test.
    auto* boton = v.findChild<QPushButton*>(QStringLiteral("cmdMaq"));
    ASSERT_NE(boton, nullptr);
    EXPECT_EQ(boton->text(), "Maquinarias");
    boton->click();
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, "FrmMaquinaria");
    EXPECT_EQ(abridor.pedidos[0].como, Apertura::Modal);
}

TEST_P(VentanasMantenimiento, MaquinaGuardadaEditadaYEliminada)
{
    // Id 3 differs from the brand's position in the box, which is 1, so the later check can tell
    // an id from an index.
    ASSERT_TRUE(ejecutar_sql(c(), "insert into marca (mar_id, mar_des) values (3,'Acme')"));
    FrmMaquinaria v;
    EXPECT_EQ(v.windowTitle(), "Maquinarias");
    EXPECT_FALSE(v.Frame1->isEnabled());
    ASSERT_EQ(v.Lista->topLevelItemCount(), 1);
    // Compares the first three columns alone; the third is the id, 0 for a new machine.
    EXPECT_EQ(textos_fila(v.Lista, 0).mid(0, 3), QStringList({"(Nuevo)", "", "0"}));

    // "Eliminar" with nothing loaded, then on "(Nuevo)": nothing at all.
    v.cmdDel->click();
    doble_clic(v.Lista, 0);
    EXPECT_TRUE(v.Frame1->isEnabled());
    EXPECT_EQ(v.txtId->text(), "0");
    v.cmdDel->click();
    EXPECT_TRUE(avisos_->mostrados.empty());
    EXPECT_TRUE(avisos_->preguntas.empty());

    v.txtPlaca->setText(QStringLiteral("T-01"));
    v.txtDescripcion->setText(QStringLiteral("Torno"));
    EXPECT_EQ(v.cmbMarca->currentText(), "(Seleccione)");
    // Two turns of the chooser: a path for the data sheet, then an empty one that cancels the
    // picture.
    archivos = {QStringLiteral("/home/ana/fichas/torno 1.pdf"), QString()};
    v.cmdFicha->click();
    // Typed beforehand, so that the cancelled choice has something it could wrongly clear.
    v.txtlor->setText(QStringLiteral("/home/ana/fotos/torno.jpg"));
    v.cmdVer->click();  // cancelled: the path stays
    EXPECT_EQ(filtros, std::vector<QString>({"(*.doc;*.docx,*.pdf,*.xls,*.xlsx)|*.doc;*.docx;*.pdf;*.xls;*.xlsx",
                                             "(*.bmp;*.ico,*.jpeg,*.gif,*.jpg)|*.bmp;*.ico;*.jpeg;*.gif;*.jpg"}));
    // The link text is empty: what gets opened is the path in the field. The expected address is
    // built with fromLocalFile because the file name contains a space.
    emit v.lblFicha->linkActivated(QString());
    ASSERT_EQ(abiertos.size(), 1u);
    EXPECT_EQ(abiertos[0], QUrl::fromLocalFile(QStringLiteral("/home/ana/fichas/torno 1.pdf")));
    v.cmdAdd->click();
    EXPECT_TRUE(avisos_->mostrados.empty());
    // A save clears the form and disables it again, so a row must be loaded before the next
    // change.
    EXPECT_FALSE(v.Frame1->isEnabled());
    EXPECT_EQ(v.txtPlaca->text(), "");
    EXPECT_EQ(valor_unico(c(), "select maq_ftr from maquinaria").toString(), "/home/ana/fichas/torno 1.pdf");
    // "(Seleccione)" is stored as null, not as a brand with id 0.
    EXPECT_TRUE(valor_unico(c(), "select maq_mar from maquinaria").isNull());

    // The list shows no brand; the row loads "(Seleccione)" again.
    ASSERT_EQ(v.Lista->topLevelItemCount(), 2);
    EXPECT_EQ(v.Lista->topLevelItem(1)->text(0), "T-01");
    EXPECT_EQ(v.Lista->topLevelItem(1)->text(3), "");
    // Moved to "Acme" on purpose: loading the row has to put "(Seleccione)" back, and a box left
    // untouched would not prove it.
    v.cmbMarca->setCurrentIndex(1);
    doble_clic(v.Lista, 1);
    EXPECT_EQ(v.cmbMarca->currentText(), "(Seleccione)");
    EXPECT_EQ(v.txtftr->text(), "/home/ana/fichas/torno 1.pdf");
    // With the path emptied the link gives a notice and opens nothing.
    v.txtlor->clear();
    emit v.lblImagen->linkActivated(QString());
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"No hay información que visualizar"});

    // The brand editor on "Marca"; the brand chosen stays after it.
    AbridorGuion abridor;
    // Plays the part of the brand editor: while it is "open" it adds a brand, and the window must
    // reload its box afterwards.
    abridor.al_abrir = [this, &abridor] {
        const auto* tabla = argumento_ventana<TablaNombrada>(abridor.pedidos.back().argumento);
        ASSERT_TRUE(tabla);
        EXPECT_EQ(tabla->tabla, "Marca");
        EXPECT_FALSE(tabla->cerrar_al_guardar);
        ASSERT_TRUE(ejecutar_sql(c(), "insert into marca (mar_id, mar_des) values (1,'Bosch')"));
    };
    v.cmbMarca->setCurrentIndex(v.cmbMarca->findText(QStringLiteral("Acme")));
    v.cmdPres->click();
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, "FrmNac");
    // Sorted by name, since "Acme" has id 3 and "Bosch" id 1.
    EXPECT_EQ(entradas_combo(v.cmbMarca), QStringList({"(Seleccione)", "Acme", "Bosch"}));
    EXPECT_EQ(v.cmbMarca->currentText(), "Acme");
    v.cmdAdd->click();
    // The brand's id is stored, not its position 1 in the box.
    EXPECT_EQ(valor_unico(c(), "select maq_mar from maquinaria").toInt(), 3);

    // "Solo Lectura" refuses, even with the right to change and delete.
    derechos_maquinaria(-1, -1, -1);
    // The save above cleared the form, so the row is loaded again; otherwise "Eliminar" would do
    // nothing instead of refusing.
    doble_clic(v.Lista, 1);
    v.cmdAdd->click();
    v.cmdDel->click();
    v.cmdImportar->click();
    // The first notice is left from the picture link; the other three are one refusal for each
    // button.
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>({"No hay información que visualizar", sin_derecho, sin_derecho, sin_derecho}));
    // The first value is the read-only mark: 0 lifts it, and the other two rights stay as they
    // were.
    derechos_maquinaria(0, -1, -1);
    avisos_->responder(false);
    // After the No the row is still loaded, so the second click asks again without a new
    // double-click.
    v.cmdDel->click();
    avisos_->responder(true);
    v.cmdDel->click();
    EXPECT_EQ(avisos_->preguntas,
              std::vector<QString>(2, QStringLiteral("¿Confirma eliminar la maquinaria nro T-01?")));
    // What remains is "(Nuevo)".
    EXPECT_EQ(v.Lista->topLevelItemCount(), 1);
    EXPECT_EQ(valor_unico(c(), "select count(*) from maquinaria").toInt(), 0);
}

TEST_P(VentanasMantenimiento, ImportarMaquinas)
{
    ASSERT_TRUE(ejecutar_sql(c(), "insert into maquinaria (maq_cod, maq_des, maq_car) values ('V-01','Vieja','')"));
    FrmMaquinaria v;
    // No: nothing, and no success either.
    avisos_->responder(false);
    // The notice about the file's layout is shown even though the answer is No.
    v.cmdImportar->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"El archivo a migrar debe tener lo siguiente:\nCódigo\n"
                                                      "Descripción\nMarca\nCaracteristica\n"});
    // Clears the notices but not the questions, which is why the list below begins with the one
    // from this first attempt.
    avisos_->mostrados.clear();

    // A title line is skipped.
    archivos = {archivo_de_prueba(carpeta.path(), "Codigo;Descripcion;Marca;Caracteristica\nT-01;Torno;;Paralelo\n")};
    // Load: yes. Title line: yes. Delete the existing machines: no.
    for (bool si : {true, true, false})
        avisos_->responder(si);
    v.cmdImportar->click();
    EXPECT_EQ(avisos_->preguntas,
              std::vector<QString>({"¿Desea cargar las maquinarias?", "¿Desea cargar las maquinarias?",
                                    "¿El archivo tiene título?", "¿Desea eliminar las maquinarias existentes?"}));
    EXPECT_EQ(avisos_->textos().back(), "Proceso Realizado Con Éxito!!");
    // "(Nuevo)", the V-01 that was kept and the imported T-01; the title line has not become a
    // machine.
    ASSERT_EQ(v.Lista->topLevelItemCount(), 3);
    EXPECT_EQ(v.Lista->topLevelItem(2)->text(0), "T-01");

    // A line of three fields: nothing kept, the emptying undone, the line named.
    archivos = {archivo_de_prueba(carpeta.path(), "X-01;Prensa;;Hidraulica\nX-02;Sierra;4\n")};
    // Load: yes. Title line: no. Delete the existing machines: yes, so the failure below has a
    // deletion to undo.
    for (bool si : {true, false, true})
        avisos_->responder(si);
    v.cmdImportar->click();
    EXPECT_NE(avisos_->textos().back().indexOf(QStringLiteral("X-02;Sierra;4")), -1);
    // V-01 and T-01 are both back, and X-01 is not kept although its own line was correct.
    EXPECT_EQ(valor_unico(c(), "select count(*) from maquinaria").toInt(), 2);
    EXPECT_EQ(v.Lista->topLevelItemCount(), 3);
}

TEST_P(VentanasMantenimiento, ListaDeSolicitudes)
{
    const int id = solicitud(QDate(2024, 7, 3), 8, "PENDIENTE", "PENDIENTE");
    solicitud(QDate(2024, 7, 9), 7, "APROBADO", "PROCESADO", 2);
    FrmDetMtto v;
    EXPECT_EQ(v.windowTitle(), "Solicitudes de Mantenimientos");
    // Read once and used for the default period, which runs from the first of the month to today.
    const QDate hoy = QDate::currentDate();
    EXPECT_EQ(v.DTPHasta->date(), hoy);
    EXPECT_EQ(v.DTPDesde->date(), QDate(hoy.year(), hoy.month(), 1));
    EXPECT_EQ(v.Lista->topLevelItemCount(), 1);

    // The period buttons.
    v.DTPDesde->setDate(QDate(2024, 7, 20));
    v.cmdMS->click();
    EXPECT_EQ(v.DTPDesde->date(), QDate(2024, 8, 1));
    EXPECT_EQ(v.DTPHasta->date(), QDate(2024, 8, 31));
    // Counts back from the period on screen, August, and not from today; hence July 2024.
    v.cmdMA->click();
    EXPECT_EQ(v.DTPDesde->date(), QDate(2024, 7, 1));
    EXPECT_EQ(v.DTPHasta->date(), QDate(2024, 7, 31));
    v.cmdDA->click();
    EXPECT_EQ(v.DTPDesde->date(), hoy);
    EXPECT_EQ(v.DTPHasta->date(), hoy);

    // PROCESADO, which a request shows as its other status, is not a choice here.
    EXPECT_EQ(entradas_combo(v.cmbStatus), QStringList({"(Todos)", "APROBADO", "PENDIENTE"}));

    // "Ver" lists the period; a name in the box narrows nothing.
    v.DTPDesde->setDate(QDate(2024, 7, 1));
    v.DTPHasta->setDate(QDate(2024, 7, 31));
    v.txtCodTrab->setText(QStringLiteral("Ana"));
    v.verReporte();
    ASSERT_EQ(v.Lista->topLevelItemCount(), 3);
    EXPECT_EQ(textos_fila(v.Lista, 1), QStringList({QString::number(id), "8", "Ana Mora", "03/07/2024", "PENDIENTE",
                                                    "Predictivo", "Revisar torno"}));
    EXPECT_EQ(v.Lista->topLevelItem(2)->text(5), "Preventivo");

    // Enter: a code of nobody opens the search with that text.
    v.txtCodTrab->setText(QStringLiteral("99"));
    bool mostrado = false;
    // Installed before the key is pressed: the search is modal, so the key press does not return
    // until this callback closes it with reject.
    al_mostrarse<FrmBusAsi>([&](FrmBusAsi* d) {
        mostrado = true;
        EXPECT_EQ(d->tipo(), 10);
        EXPECT_EQ(d->findChild<QLineEdit*>("txtBuscar")->text(), "99");
        d->reject();
    });
    pulsar_tecla(v.txtCodTrab, Qt::Key_Return);
    // Without the flag the test would also pass if the search had never appeared.
    EXPECT_TRUE(mostrado);
    // A cancelled search leaves the typed code as it was.
    EXPECT_EQ(v.txtCodTrab->text(), "99");
    v.txtCodTrab->setText(QStringLiteral("Rosa"));
    // "Rosa" matches a single worker, so her code and name are filled in without the search
    // window.
    pulsar_tecla(v.txtCodTrab, Qt::Key_Return);
    EXPECT_EQ(v.txtCodTrab->text(), "10");
    EXPECT_EQ(v.txtNombre->text(), "Rosa Ruiz");
    v.cmbStatus->setCurrentIndex(v.cmbStatus->findText(QStringLiteral("PENDIENTE")));
    ASSERT_GT(v.cmbStatus->currentIndex(), 0);
    v.verReporte();
    // Neither request belongs to worker 10, so with a real code in the box only "(Nuevo)" is left.
    EXPECT_EQ(v.Lista->topLevelItemCount(), 1);

    // A double-click opens the request of the row, "(Nuevo)" a new one.
    AbridorGuion abridor;
    // Worker and status are both cleared to bring the two July requests back before the
    // double-clicks.
    v.txtCodTrab->clear();
    v.cmbStatus->setCurrentIndex(0);
    v.verReporte();
    doble_clic(v.Lista, 1);
    doble_clic(v.Lista, 0);
    ASSERT_EQ(abridor.pedidos.size(), 2u);
    EXPECT_EQ(abridor.pedidos[0].nombre, "FrmSolMtto");
    EXPECT_EQ(abridor.pedidos[0].como, Apertura::Modal);
    // The window receives the request's id as an int; a new request is passed as 0.
    EXPECT_EQ(*argumento_ventana<int>(abridor.pedidos[0].argumento), id);
    EXPECT_EQ(*argumento_ventana<int>(abridor.pedidos[1].argumento), 0);
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(VentanasMantenimiento, SolicitudNueva)
{
    auto v = dialogo(0);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Solicitud de Mantenimiento");
    EXPECT_EQ(v->txtMov->text(), "0");
    EXPECT_EQ(v->txtStatus->text(), "PENDIENTE");
    EXPECT_EQ(v->txtStatus2->text(), "PENDIENTE");
    // An unsaved request has nothing to annul or approve: both buttons give a notice and ask no
    // question.
    v->CmdAnular->click();
    v->cmdAprobar->click();
    v->txtCodTrab->setText(QStringLiteral("abc"));
    // "abc" is no worker's code and Return was not pressed, so the save stops at the first check.
    v->cmdAdd->click();
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>({"No hay información que eliminar", "No hay información que aprobar",
                                    "Debe especificar un trabajador"}));
    avisos_->mostrados.clear();

    // Several words: the one worker whose names hold them all, and his
    // department.
    v->txtCodTrab->setText(QStringLiteral("ana perez"));
    // "ana" alone would fit worker 8, Ana Mora, as well; "perez" decides for worker 7. The words
    // match without regard to case and need not be adjacent, as "Maria" stands between them.
    pulsar_tecla(v->txtCodTrab, Qt::Key_Return);
    EXPECT_EQ(v->txtCodTrab->text(), "7");
    EXPECT_EQ(v->txtNombre->text(), "Ana Maria Perez");
    EXPECT_EQ(v->cmbDpto->currentText(), "Taller");
    // Blanks alone count as an empty observation.
    v->txtComentarios->setPlainText(QStringLiteral("   "));
    v->cmdAdd->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Debe especificar una observación"});
    v->txtComentarios->setPlainText(QStringLiteral("Cambiar la correa"));
    avisos_->responder(true);
    v->cmdAdd->click();
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>{"¿Confirma guardar la información suministrada?"});
    EXPECT_EQ(avisos_->textos().back(), "Proceso realizado con Éxito!!!");
    EXPECT_EQ(v->result(), QDialog::Accepted);
    // Worker 7 had no request before, so this query can only find the new one.
    EXPECT_EQ(valor_unico(c(), "select man_usuario from sol_mtto where man_trab=7").toString(), "ana");
    // The type was not touched in the window and is stored as 0.
    EXPECT_EQ(valor_unico(c(), "select man_tipo from sol_mtto where man_trab=7").toInt(), 0);
}

TEST_P(VentanasMantenimiento, SolicitudSegunSusStatus)
{
    // Both requests have PROCESADO as second status and differ in the first, which decides whether
    // they can still be changed.
    const int aprobada = solicitud(QDate(2024, 7, 3), 8, "APROBADO", "PROCESADO");
    const int procesada = solicitud(QDate(2024, 7, 4), 8, "PENDIENTE", "PROCESADO");
    auto v = dialogo(aprobada);
    EXPECT_EQ(v->txtStatus->text(), "APROBADO");
    EXPECT_EQ(v->txtCodTrab->text(), "8");
    EXPECT_EQ(v->txtNombre->text(), "Ana Mora");
    EXPECT_EQ(v->cmbDpto->currentText(), "Taller");
    EXPECT_EQ(v->DTPFecha->date(), QDate(2024, 7, 3));
    v->txtComentarios->setPlainText(QStringLiteral("Otra cosa"));
    // Refused without a question; no answer is queued for it.
    v->cmdAdd->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"La solicitud fue aprobada  No puede ser modificada"});
    avisos_->mostrados.clear();

    v = dialogo(procesada);
    // PROCESADO blocks the annulment, but the approval below goes through on the same window.
    v->CmdAnular->click();
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>{"La Solicitud se encuentra en status PROCESADO No puede ser modificada"});
    avisos_->responder(true);
    v->cmdAprobar->click();
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>{"¿Confirma aprobar la Solicitud?"});
    EXPECT_EQ(avisos_->textos().back(), "Proceso realizado con Éxito!!!");
    // The approval writes man_status; the number of requests stays at two, so nothing was annulled
    // or duplicated along the way.
    EXPECT_EQ(valor_unico(c(), "select man_status from sol_mtto where man_id=?", {procesada}).toString(), "APROBADO");
    EXPECT_EQ(valor_unico(c(), "select count(*) from sol_mtto").toInt(), 2);
}

}  // namespace
