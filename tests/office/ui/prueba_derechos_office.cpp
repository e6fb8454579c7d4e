// Every write of the documents, worker notes, machinery and maintenance
// windows asks the user's rights on the menu the window was opened under
// (the machines on their own item "Maquinarias"): a read-only user, or one
// without the write's own right, is refused before anything is asked or
// written; a user with every right writes.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "common/ui/dialogo_archivo.h"
#include "office/apoyo_mantenimiento.h"
#include "office/maquinaria.h"
#include "office/ui/frm_documentos.h"
#include "office/ui/frm_maquinaria.h"
#include "office/ui/frm_notas_trab.h"
#include "office/ui/frm_sol_mtto.h"
#include "support/derechos_ventanas.h"
#include "support/ventanas_guion.h"

namespace {

// Builds a table of write scenarios and hands it to probar_escrituras. An entry carries a name,
// the menu code, the right it needs, a query whose value shows whether the write happened, a
// factory for the window and the steps that press its button; some add the yes/no answers to give.
// The steps act on rows seeded by preparar, so the table is built after it. The desktop suite
// passes the whole table, the server suite picks two entries by name.
template <class V>
V* derechos_como(QWidget* w)
{
    // Unchecked cast: it holds because an entry's factory builds the same class that its steps
    // name, so change both together.
    return static_cast<V*>(w);
}

// A failed ASSERT leaves this helper alone; the steps that called it go on.
void derechos_doble_clic(QTreeWidget* lista, const QString& texto)
{
    // value(0) yields null when nothing matches, so the check below can report the missing text.
    QTreeWidgetItem* item = lista->findItems(texto, Qt::MatchExactly).value(0);
    ASSERT_TRUE(item) << texto.toStdString();
    lista->setCurrentItem(item);
    emit lista->itemDoubleClicked(item, 0);
}

const char* const derechos_menu_trabajadores = "11.001.006";
const char* const derechos_menu_solicitudes = "11.005.004";
// codigo_menu_maquinarias.
const char* const derechos_menu_maquinarias = "09.001.001";

}  // namespace

class DerechosOffice : public PruebaMantenimiento {
protected:
    void preparar() override
    {
        PruebaMantenimiento::preparar();
        sesion().usuario_login = QStringLiteral("ana");
        sql("insert into doc_personalizado (referencia, ruta, observacion, tipo_doc) "
            "values ('Constancia', '/p/constancia.docx', '', 1)");
        sql("insert into notas (not_id, not_des) values (91,'Retardo')");
        sql("insert into maquinaria (maq_cod, maq_des, maq_car) values ('V-01','Vieja','')");
        pendiente_ = solicitud(QDate(2024, 7, 3), 8, "PENDIENTE", "PENDIENTE");
        // Stored after pendiente_ on purpose: the approval entry's query reads the highest man_id
        // of worker 8.
        por_aprobar_ = solicitud(QDate(2024, 7, 4), 8, "PENDIENTE", "PROCESADO");
        // One machine with an empty brand and no title line. The import entry therefore answers
        // yes to loading, no to the title question and no to deleting the existing machines, and
        // the count rises by one.
        const QString ruta = archivo_de_prueba(dir_.path(), "T-01;Torno;;Paralelo\n");
        // Captures ruta by value, because the chooser is called long after this local is gone.
        instalar_dialogo_archivo([ruta](const QString&, QWidget*) { return ruta; });
    }
    void TearDown() override
    {
        // The chooser is installed program-wide, so it is taken out before the next test.
        instalar_dialogo_archivo({});
        PruebaMantenimiento::TearDown();
    }
    void sql(const char* texto) { ASSERT_TRUE(ejecutar_sql(c(), QString::fromUtf8(texto))) << texto; }

    // Call it after preparar and use the result while the fixture lives: some factories capture
    // `this` to read the request ids.
    std::vector<EscrituraVentana> escrituras()
    {
        // The database assigns the id, so it is looked up by the seeded reference.
        const int documento =
            valor_unico(c(), "select id_doc from doc_personalizado where referencia='Constancia'").toInt();
        const auto maquinas = [] {
            return std::unique_ptr<QWidget>(new FrmMaquinaria);
        };
        // The document and machine delete queries filter on the seeded key and drop from 1 to 0;
        // the save queries that count a whole table rise by one. The entry names are also the keys
        // the server suite selects by.
        return {
            {"FrmDocumentos Guardar",
             derechos_menu_trabajadores,
             permiso_modificar,
             "select count(*) from doc_personalizado",
             [] { return std::unique_ptr<QWidget>(new FrmDocumentos(0)); },
             [](QWidget* w) {
                 // Title and .docx path are both filled in, or the save would stop at the window's
                 // own checks.
                 auto* d = derechos_como<FrmDocumentos>(w);
                 d->txtReferencia->setText("Carta");
                 d->txtDocumento->setText("/p/carta.docx");
                 d->cmdAdd->click();
             },
             {true}},
            {"FrmDocumentos Eliminar",
             derechos_menu_trabajadores,
             permiso_eliminar,
             "select count(*) from doc_personalizado where referencia='Constancia'",
             [documento] { return std::unique_ptr<QWidget>(new FrmDocumentos(documento)); },
             [](QWidget* w) { derechos_como<FrmDocumentos>(w)->cmdEliminar->click(); },
             {true}},
            {"FrmNotasTrab Guardar", derechos_menu_trabajadores, permiso_modificar, "select count(*) from ren_notas",
             [] { return std::unique_ptr<QWidget>(new FrmNotasTrab(0, 7)); },
             [](QWidget* w) {
                 // "Retardo" is the note type seeded as 91; findText gives -1 if it is not in the
                 // box.
                 auto* v = derechos_como<FrmNotasTrab>(w);
                 v->cmbNotas->setCurrentIndex(v->cmbNotas->findText("Retardo"));
                 v->txtObser->setPlainText("Llegó tarde");
                 v->cmdGuardar->click();
             }},
            {"FrmSolMtto Guardar",
             derechos_menu_solicitudes,
             permiso_modificar,
             "select count(*) from sol_mtto",
             [] { return std::unique_ptr<QWidget>(new FrmSolMtto(0)); },
             [](QWidget* w) {
                 // Return turns the typed words into a worker's code; without it the save is
                 // refused for lack of a worker.
                 auto* v = derechos_como<FrmSolMtto>(w);
                 v->txtCodTrab->setText("ana perez");
                 pulsar_tecla(v->txtCodTrab, Qt::Key_Return);
                 v->txtComentarios->setPlainText("Cambiar la correa");
                 v->cmdAdd->click();
             },
             {true}},
            {"FrmSolMtto Anular",
             derechos_menu_solicitudes,
             permiso_eliminar,
             "select count(*) from sol_mtto",
             [this] { return std::unique_ptr<QWidget>(new FrmSolMtto(pendiente_)); },
             [](QWidget* w) { derechos_como<FrmSolMtto>(w)->CmdAnular->click(); },
             {true}},
            {"FrmSolMtto Aprobar",
             derechos_menu_solicitudes,
             permiso_modificar,
             "select man_status from sol_mtto where man_id=(select max(man_id) from sol_mtto where man_trab=8)",
             [this] { return std::unique_ptr<QWidget>(new FrmSolMtto(por_aprobar_)); },
             [](QWidget* w) { derechos_como<FrmSolMtto>(w)->cmdAprobar->click(); },
             {true}},
            // The machines ask on their own item, whatever menu opened them.
            {"FrmMaquinaria Guardar", derechos_menu_maquinarias, permiso_modificar, "select count(*) from maquinaria",
             maquinas,
             [](QWidget* w) {
                 // The fields stay disabled until a row is loaded, so "(Nuevo)" is opened first.
                 // T-02 clashes with neither the seeded V-01 nor the imported T-01.
                 auto* v = derechos_como<FrmMaquinaria>(w);
                 derechos_doble_clic(v->Lista, "(Nuevo)");
                 v->txtPlaca->setText("T-02");
                 v->txtDescripcion->setText("Fresa");
                 v->cmdAdd->click();
             }},
            {"FrmMaquinaria Eliminar",
             derechos_menu_maquinarias,
             permiso_eliminar,
             "select count(*) from maquinaria where maq_cod='V-01'",
             maquinas,
             [](QWidget* w) {
                 // With no row loaded cmdDel does nothing, silently, so V-01 has to be loaded
                 // first.
                 derechos_doble_clic(derechos_como<FrmMaquinaria>(w)->Lista, "V-01");
                 derechos_como<FrmMaquinaria>(w)->cmdDel->click();
             },
             {true}},
            {"FrmMaquinaria Importar",
             derechos_menu_maquinarias,
             permiso_modificar,
             "select count(*) from maquinaria",
             maquinas,
             [](QWidget* w) { derechos_como<FrmMaquinaria>(w)->cmdImportar->click(); },
             {true, false, false}},
        };
    }

    // Holds the import file and deletes it along with the fixture.
    QTemporaryDir dir_;
    int pendiente_ = 0;
    int por_aprobar_ = 0;
};
TAZVEL_SOLO_ESCRITORIO(DerechosOffice);

TEST_P(DerechosOffice, CadaEscrituraPideLosDerechosDeSuMenu)
{
    // A mismatch ends the test before a window opens, as the machine entries would be tried under
    // the wrong item.
    ASSERT_EQ(codigo_menu_maquinarias, derechos_menu_maquinarias);
    probar_escrituras(c(), *avisos_, escrituras());
}

// A few writes on the server too.
class DerechosOfficeServidor : public DerechosOffice {};
TAZVEL_SOLO_SERVIDOR(DerechosOfficeServidor);

TEST_P(DerechosOfficeServidor, AlgunasEscrituras)
{
    // These names must match the table's letter for letter; they cover one save and one delete.
    probar_escrituras(c(), *avisos_, escrituras(),
                      {QStringLiteral("FrmSolMtto Guardar"), QStringLiteral("FrmDocumentos Eliminar")});
}
