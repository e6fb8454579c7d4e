// The custom worker list editor, the adjustment of one worker's concepts,
// and the processed-payroll window's listing and import, offscreen.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTreeWidget>

#include "bd/consulta.h"
#include "common/sesion.h"
#include "common/ui/dialogo_archivo.h"
#include "common/ui/ventanas.h"
#include "hoja/hoja.h"
#include "hoja/ui/hoja_grid.h"
#include "payroll/apoyo_nomina_procesada.h"
#include "payroll/hoja_nomina_procesada.h"
#include "payroll/ui/frm_a_concepto.h"
#include "payroll/ui/frm_nomina_procesada.h"
#include "payroll/ui/frm_pre_nom_per.h"
#include "payroll/ui/ventanas_payroll.h"
#include "support/ventanas_guion.h"

namespace {

// Seeds a small payroll and drives three windows over it: the custom list editor, the concept
// adjustment and the processed-payroll window. Workers 1 and 2 are of type 1 and worker 3 of type
// 2; only the first two have processed lines, so worker 3 is free for the import. Each test works
// the widgets as a clerk would, then checks the messages kept in avisos_ and the rows left in the
// database.
class VentanasListaAjuste : public PruebaNominaProcesada {
protected:
    void preparar() override
    {
        trabajador(1, 1);
        trabajador(2, 1);
        trabajador(3, 2);
        concepto(1, QStringLiteral("A01"), 9001);
        concepto(1, QStringLiteral("D01"), 9002, deduccion);
        // The keys returned are kept because the adjustment test looks its lines up by
        // id_principal. With the deduction below, worker 1 nets 100 - 10 = 90, the figure the
        // listing test expects.
        asignacion_ = linea_procesada(1, 1, 9001, "100");
        deduccion_ = linea_procesada(1, 1, 9002, "-10");
        linea_procesada(2, 1, 9001, "200");
    }

    void TearDown() override
    {
        // The import test installs a lambda that refers to its own local path. It is dropped here,
        // before the base tears down, so that no later test calls it after that path is gone.
        instalar_dialogo_archivo({});
        PruebaNominaProcesada::TearDown();
    }

    // Counts the rows of the saved lists. The condition goes into the SQL as written, so "1=1"
    // counts the whole table.
    int en_lista(const char* condicion)
    {
        return valor_unico(c(),
                           QStringLiteral("select count(*) from trab_personalizado where ") + QLatin1String(condicion))
            .toInt();
    }

    // What the adjustment's openers hand it.
    static SeleccionAjuste entregar_trabajador(int id, bool procesada)
    {
        SeleccionAjuste s;
        s.id_trabajador = id;
        // Process and dates must be those of the seeded lines: the adjustment finds its lines by
        // them together with the worker.
        s.id_proceso = 1;
        s.desde = desde_prueba();
        s.hasta = hasta_prueba();
        s.procesada = procesada;
        return s;
    }

    int asignacion_ = 0;
    int deduccion_ = 0;
};

// Follows a list from opening to saving and back: refused without a type, shown, ticked, saved,
// and read again by a second window.
TEST_P(VentanasListaAjuste, ListaPersonalizadaDelTipoListado)
{
    FrmPreNomPer v(nullptr, ListaPersonalizada::Vacaciones);
    // Opened by the collective vacation window, under its menu.
    bajo_menu(c(), &v, QStringLiteral("11.002.006"));
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Nómina Personalizada"));
    EXPECT_EQ(v.cmbNomina->currentIndex(), -1);
    EXPECT_TRUE(v.chkTodos->isChecked());
    EXPECT_TRUE(v.chkVac->isChecked());
    // Newest audit row first, so the value read is the entry just made. The space at the end
    // belongs to the expected text.
    EXPECT_EQ(valor_unico(c(), QStringLiteral("select ta_accion from trab_auditoria order by ta_id desc")).toString(),
              QStringLiteral("Entró al formulario nómina personalizada "));
    // No type: no one listed, nothing written, and what to choose said.
    v.cmdVer->click();
    EXPECT_EQ(v.Lista->topLevelItemCount(), 0);
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>{"Elija en «Tipo:» el tipo de trabajador que quiere listar y pulse «Ver»."});

    // Chosen by the type's id, not by its position in the combo. Type 1 holds workers 1 and 2,
    // hence the two items.
    v.cmbNomina->setCurrentIndex(v.cmbNomina->findData(1));
    v.cmdVer->click();
    ASSERT_EQ(v.Lista->topLevelItemCount(), 2);
    EXPECT_EQ(v.Lista->topLevelItem(0)->text(0), QStringLiteral("Nombre1 Apellido1 (1000)"));
    EXPECT_EQ(v.Lista->topLevelItem(0)->checkState(0), Qt::Unchecked);
    // The box starts ticked while the workers start unticked, so one click only clears it; the
    // second is what ticks them all.
    v.chkTodos->click();  // clears
    v.chkTodos->click();  // ticks all
    // Leaves worker 1 alone ticked, so the save must give one row in all and not two.
    v.Lista->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    // Another type chosen without "Ver": the list saved is the one shown.
    v.cmbNomina->setCurrentIndex(v.cmbNomina->findData(2));
    v.cmdProcesar->click();
    EXPECT_EQ(v.result(), QDialog::Accepted);
    // Flags are compared with <>0 because the value stored for true depends on the database.
    EXPECT_EQ(en_lista("id_trabajador=1 and vacacion<>0 and tipotrabajador=1"), 1);
    EXPECT_EQ(en_lista("1=1"), 1);

    // Opened again, the worker is ticked.
    FrmPreNomPer otra(nullptr, ListaPersonalizada::Vacaciones);
    otra.cmbNomina->setCurrentIndex(otra.cmbNomina->findData(1));
    otra.listar_trabajadores();
    EXPECT_EQ(otra.Lista->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(otra.Lista->topLevelItem(1)->checkState(0), Qt::Unchecked);
}

// The lists share one table, with a row per worker and a flag column per list. Saving one list
// must keep the flags of the others, and a save that fails must keep the window open.
TEST_P(VentanasListaAjuste, ListaPersonalizadaJuntoAOtraYUnFalloQuedaAbierta)
{
    {
        FrmPreNomPer v(nullptr, ListaPersonalizada::Vacaciones);
        bajo_menu(c(), &v, QStringLiteral("11.002.006"));
        v.cmbNomina->setCurrentIndex(v.cmbNomina->findData(1));
        v.listar_trabajadores();
        v.Lista->topLevelItem(0)->setCheckState(0, Qt::Checked);
        v.procesar();
    }
    // Worker 1 stands in the vacation list: the payroll list takes him too,
    // on his one row.
    FrmPreNomPer v(nullptr, ListaPersonalizada::Nomina);
    bajo_menu(c(), &v, QStringLiteral("79.599.430"));
    v.cmbNomina->setCurrentIndex(v.cmbNomina->findData(1));
    v.listar_trabajadores();
    // Worker 1 already has a row from the vacation list, yet shows unticked: the tick follows the
    // flag of the list being edited, not the presence of a row.
    EXPECT_EQ(v.Lista->topLevelItem(0)->checkState(0), Qt::Unchecked);
    v.chkTodos->click();
    v.chkTodos->click();
    v.procesar();
    EXPECT_EQ(v.result(), QDialog::Accepted);
    EXPECT_EQ(en_lista("id_trabajador=1 and vacacion<>0 and personalizada<>0"), 1);
    // Worker 1's shared row plus a new one for worker 2. A separate row for each list would have
    // made three.
    EXPECT_EQ(en_lista("1=1"), 2);

    // A save the database refuses: the message, and the window stays open
    // with its ticks.
    FrmPreNomPer prestamos(nullptr, ListaPersonalizada::Prestamos);
    bajo_menu(c(), &prestamos, QStringLiteral("11.002.005"));
    prestamos.cmbNomina->setCurrentIndex(prestamos.cmbNomina->findData(1));
    prestamos.listar_trabajadores();
    prestamos.Lista->topLevelItem(1)->setCheckState(0, Qt::Checked);
    // With its table renamed the save cannot succeed, which brings out the error path without
    // touching the window.
    sql(QStringLiteral("alter table trab_personalizado rename to trab_personalizado_aparte"));
    prestamos.procesar();
    // The name goes back before the checks, as en_lista below reads this table.
    sql(QStringLiteral("alter table trab_personalizado_aparte rename to trab_personalizado"));
    EXPECT_NE(prestamos.result(), QDialog::Accepted);
    ASSERT_FALSE(avisos_->mostrados.empty());
    EXPECT_TRUE(avisos_->textos().back().startsWith(QStringLiteral("sucedio el siguiente error: ")));
    EXPECT_EQ(prestamos.Lista->topLevelItem(1)->checkState(0), Qt::Checked);
    EXPECT_EQ(en_lista("prestamo<>0"), 0);
}

TEST_P(VentanasListaAjuste, AjusteDeConceptosDeLaNominaProcesada)
{
    // Only the 100 line gets a payment date. The -10 line stays unpaid, so the sheet shows one
    // locked and one editable row side by side.
    sql(QStringLiteral("update trab_nomina set fecha_pago=? where id_principal=?"), {QDate(2024, 1, 20), asignacion_});
    frmAConcepto v(nullptr, entregar_trabajador(1, true));
    // Opened by the processed-payroll window, under its menu.
    bajo_menu(c(), &v, QStringLiteral("11.002.009"));
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Ajustar Conceptos de Nómina Trabajador"));
    Hoja& h = v.fpReporte->hoja();
    // One heading row and worker 1's two lines: the paid one on row 2, the deduction on row 3.
    ASSERT_EQ(h.filas(), 3);
    EXPECT_EQ(h.texto(1, 2), QStringLiteral("CONCEPTO A01"));
    // The paid line is only shown.
    EXPECT_TRUE(h.ver(4, 2).bloqueada);
    EXPECT_FALSE(h.ver(4, 3).bloqueada);
    // Cells are addressed by column and then row: column 4 holds the amount, column 2 the comment.
    h.celda(4, 3).numero(25.5);
    h.celda(2, 3).texto(QStringLiteral("corregido"));
    v.txtObser->setPlainText(QStringLiteral("nota"));
    v.cmdAgregar->click();
    EXPECT_EQ(v.result(), QDialog::Accepted);
    EXPECT_EQ(avisos_->textos().back(), QStringLiteral("Proceso Realizado con Éxito!!!"));
    Consulta q(c(), QStringLiteral("select monto,comentario_01,observacion from trab_nomina where id_principal=?"));
    ASSERT_TRUE(q.ejecutar({deduccion_}) && q.siguiente());
    // The amount is stored as typed: 25.5 replaces -10 without being turned negative, although the
    // concept is a deduction. Reading it as a decimal gives exact text to compare.
    EXPECT_EQ(q.decimal(0, 5)->texto_sql(2), QStringLiteral("25.50"));
    EXPECT_EQ(q.texto(1), QStringLiteral("corregido"));
    EXPECT_EQ(q.texto(2), QStringLiteral("nota"));
}

TEST_P(VentanasListaAjuste, VentanasRegistradasYAbiertasPorSuNombre)
{
    // Windows can be made by name only once they are registered, so this comes before the first
    // crear_ventana.
    registrar_ventanas_payroll();
    std::unique_ptr<QWidget> w(crear_ventana(QStringLiteral("frmAConcepto"), nullptr, entregar_trabajador(2, true)));
    auto* ajuste = qobject_cast<frmAConcepto*>(w.get());
    ASSERT_TRUE(ajuste);
    // Worker 2 has a single line, which with the heading makes two rows.
    EXPECT_EQ(ajuste->fpReporte->hoja().filas(), 2);
    std::unique_ptr<QWidget> lista(crear_ventana(QStringLiteral("FrmPreNomPer")));
    EXPECT_TRUE(qobject_cast<FrmPreNomPer*>(lista.get()));

    // The processed-payroll window's double click opens the adjustment now.
    AbridorGuion abridor;
    FrmNominaProcesada v;
    v.cmbProcesos->setCurrentIndex(v.cmbProcesos->findData(1));
    v.DTPDesde->setDate(desde_prueba());
    v.DTPHasta->setDate(hasta_prueba());
    v.verReporte();
    const Hoja& h = v.fpReporte->hoja();
    int fila = 0;
    // Stops at the first row that belongs to worker 2. Rows count from 1, so a fila still at 0
    // means that none was found.
    for (int f = 1; f <= h.filas() && !fila; ++f)
        fila = trabajador_en_fila(h, f, 7) == 2 ? f : 0;
    ASSERT_GT(fila, 0);
    v.ajustar_conceptos(fila);
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, QStringLiteral("frmAConcepto"));
    const auto* seleccion = argumento_ventana<SeleccionAjuste>(abridor.pedidos[0].argumento);
    ASSERT_TRUE(seleccion);
    EXPECT_EQ(seleccion->id_trabajador, 2);
    EXPECT_TRUE(seleccion->procesada);
    EXPECT_EQ(seleccion->id_proceso, 1);
    EXPECT_EQ(seleccion->desde, desde_prueba());
}

// Uses one window for both jobs: the signature listing of type 1, then the import of a text file.
TEST_P(VentanasListaAjuste, ListadoEImportacionDeLaNominaProcesada)
{
    FrmNominaProcesada v;
    bajo_menu(c(), &v, QStringLiteral("11.002.009"));
    v.cmbProcesos->setCurrentIndex(v.cmbProcesos->findData(1));
    v.cmbNomina->setCurrentIndex(v.cmbNomina->findData(1));
    v.DTPDesde->setDate(desde_prueba());
    v.DTPHasta->setDate(hasta_prueba());
    v.chkListado->setChecked(true);
    v.chKHorizontal->setChecked(true);  // the listing wins
    // No condition, so every line carries the note and the listing can print it once below the
    // workers.
    sql(QStringLiteral("update trab_nomina set comentario_02='pagar en efectivo'"));
    v.verReporte();
    const Hoja& h = v.fpReporte->hoja();
    EXPECT_EQ(h.texto(5, 6), QStringLiteral("Firma"));
    EXPECT_EQ(h.texto(2, 7), QStringLiteral("APELLIDO1"));
    // Worker 1's net on his one row: 100 - 10 = 90.
    EXPECT_EQ(h.numero(4, 7), 90.0);
    EXPECT_EQ(h.texto(5, 7), QString(32, QLatin1Char('_')));
    EXPECT_EQ(h.texto(1, 9), QStringLiteral("NOTA: pagar en efectivo"));
    EXPECT_EQ(sesion().id_nomina_actual, 1);

    // "Importar": the file from the open-file dialog.
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("nomina.txt"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The first field is the process and the third the worker. Worker 3 has no seeded lines, so
    // the single row counted at the end can come only from this file.
    f.write("2;1;3;9001;01/02/2024;15/02/2024;1;50.00;2;2024\n");
    // Closing writes out what is buffered; the import opens the file by its path and would
    // otherwise risk finding it empty.
    f.close();
    instalar_dialogo_archivo([&](const QString&, QWidget*) { return ruta; });
    // One Yes is enough, as process 2 has no lines in that period and the second question, about
    // adding to existing lines, does not arise.
    avisos_->responder(true);
    v.cmdImportar->click();
    EXPECT_EQ(avisos_->textos().back(), QStringLiteral("Proceso Realizado con Éxito!!"));
    EXPECT_EQ(
        valor_unico(c(), QStringLiteral("select count(*) from trab_nomina where id_trabajador=3 and id_proceso=2"))
            .toInt(),
        1);
}

}  // namespace

TAZVEL_SOLO_ESCRITORIO(VentanasListaAjuste);
