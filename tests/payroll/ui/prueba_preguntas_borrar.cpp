// The questions that delete or replace stored rows answer No to Enter, in
// windows of the rooms the payroll stands on and in its own: each is asked
// with No as its default (the prompt service records it so), and a No
// leaves every row where it was.
#include <QComboBox>
#include <algorithm>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <functional>

#include "../apoyo_corrida_prenomina.h"
#include "common/sesion.h"
#include "common/ui/dialogo_archivo.h"
#include "definitions/ui/frm_constantes.h"
#include "masters/ui/frm_cargo.h"
#include "masters/ui/ventanas_masters.h"
#include "payroll/ui/frm_pre_nomina.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"
#include "treasury/ui/frm_bancos.h"

// Opens four windows in turn, starts an operation that asks before it deletes, answers No, and
// checks both the question and the stored rows. The setup stores rows for those questions to
// threaten, and a table in the test pairs each window with its question, its database table and a
// lambda that drives it. Answers are queued before the action that raises the question, and one
// loop then compares the recorded questions and the row counts.
class PreguntasQueBorran : public PruebaCorridaPrenomina {
protected:
    void preparar() override
    {
        proceso(proceso_corrida);
        trabajador(1, 1);
        periodo_calendario(proceso_corrida, inicio_corrida(), fin_corrida());
        linea_pre(1, 1, 0, "100");
        sql("insert into trab_constantes (id_constante,descripcion,tipo,valor_1,valor_3) "
            "values ('CBORRAR','Por borrar',1,3,0)");
        sql("insert into bancos (id_banco, descripcion) values (900,'BANCO POR BORRAR')");
        sesion().filtro_procesos = 6;
        registrar_ventanas_masters();
    }
    void TearDown() override
    {
        // The import case installs a file chooser that would otherwise outlast the test, along
        // with the path it returns.
        instalar_dialogo_archivo({});
        PruebaCorridaPrenomina::TearDown();
    }
    // Holds the file to import; as a member it outlives every lambda, and QTemporaryDir removes
    // the folder when the fixture goes.
    QTemporaryDir dir_;
};
TAZVEL_SOLO_ESCRITORIO(PreguntasQueBorran);

TEST_P(PreguntasQueBorran, EnterDiceNo)
{
    const struct {
        const char* ventana;
        QString pregunta;
        QString tabla;  // whose rows a No keeps
        int nuevas;     // rows the window adds all the same
        std::function<void()> pedir;
    } casos[] = {
        // The positions import: loaded with its title, the old positions kept.
        {"FrmCargo", QStringLiteral("¿Confirma eliminar los cargos?"), QStringLiteral("trab_cargos"), 1,
         [this] {
             FrmCargo v;
             bajo_menu(c(), &v, QStringLiteral("11.001.003"));
             const QString ruta = archivo_de_prueba(dir_.path(), "Código;Descripción\n0;Analista de nómina\n");
             // The path is captured by copy because the chooser stays installed after this lambda
             // has returned.
             instalar_dialogo_archivo([ruta](const QString&, QWidget*) { return ruta; });
             // Three questions are answered during the click, so all three answers must be waiting
             // before it.
             for (const bool si : {true, true, false})
                 avisos_->responder(si);
             v.cmdImportar->click();
         }},
        {"FrmBancos", QStringLiteral("¿Desea eliminar el Banco?"), QStringLiteral("bancos"), 0,
         [this] {
             FrmBancos v(QStringLiteral("02.001"));
             bajo_menu(c(), &v, QStringLiteral("02.001"));
             v.show();
             const auto items = v.Lista->findItems(QStringLiteral("BANCO POR BORRAR"), Qt::MatchExactly);
             // A failed ASSERT leaves only this lambda, not the test; the loop then also fails,
             // since the question was never asked.
             ASSERT_EQ(items.size(), 1);
             v.Lista->setCurrentItem(items.front());
             avisos_->responder(false);
             pulsar_tecla(v.Lista, Qt::Key_Delete);
         }},
        {"FrmConstantes", QStringLiteral("¿Desea Eliminar la Constante?"), QStringLiteral("trab_constantes"), 0,
         [this] {
             FrmConstantes v;
             bajo_menu(c(), &v, QStringLiteral("11.002.001"));
             v.txtCodigo->setText(QStringLiteral("CBORRAR"));
             avisos_->responder(false);
             v.cmdEliminar->click();
         }},
        {"FrmPreNomina", QStringLiteral("¿Desea Eliminar la Pre-Nómina \rPROCESO 20\r(Todos)?"),
         QStringLiteral("trab_pre_nomina"), 0,
         [this] {
             FrmPreNomina v;
             bajo_menu(c(), &v, QStringLiteral("79.599.430"));
             v.cmbProcesos->setCurrentIndex(v.cmbProcesos->findData(proceso_corrida));
             v.cmbProCan->setCurrentIndex(0);
             v.cmbNomina->setCurrentIndex(1);
             avisos_->responder(false);
             v.eliminar();
         }},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.ventana);
        // Both records run on from window to window, so they are emptied to make the counts below
        // belong to this case alone.
        avisos_->preguntas_no.clear();
        avisos_->preguntas.clear();
        const int antes = contar_filas(k.tabla);
        k.pedir();
        EXPECT_EQ(std::count(avisos_->preguntas.begin(), avisos_->preguntas.end(), k.pregunta), 1);
        // The same text must be in both lists: found only in the first, it was asked with a
        // default other than No.
        EXPECT_EQ(std::count(avisos_->preguntas_no.begin(), avisos_->preguntas_no.end(), k.pregunta), 1);
        // With 4 positions stored, the import must leave 5; had the old ones been deleted, only
        // the new one would remain.
        EXPECT_EQ(contar_filas(k.tabla), antes + k.nuevas);
    }
}
