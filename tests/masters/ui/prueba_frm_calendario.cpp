// The calendar window and its marks window as a person uses them: the
// process chosen in the window's own list or given by its opener, a run
// created and the window closed, a refused request kept open, a second run
// told and nothing written, and the marks ticked and saved.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

#include "bd/consulta.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/ventanas.h"
#include "masters/calendario.h"
#include "masters/ui/frm_calendario.h"
#include "masters/ui/ventanas_masters.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"

namespace {

// Reads one row as the person sees it: the tick of column 0 becomes "x" or an empty text, and the
// other columns give their own text. The row must exist, since the item is used without a null
// check; the tests that call this assert the row count first.
QStringList fila_calendario(const QTreeWidget* lista, int i)
{
    QStringList r;
    const QTreeWidgetItem* item = lista->topLevelItem(i);
    r << (item->checkState(0) == Qt::Checked ? "x" : "");
    for (int col = 1; col < lista->columnCount(); ++col)
        r << item->text(col);
    return r;
}

// Stores the periods of a process as the calendar window would.
bool periodos_creados_antes(int id_proceso, const QDate& inicio, int cantidad, PeriodicidadCalendario periodicidad)
{
    SolicitudCalendario s;
    s.id_proceso = id_proceso;
    s.inicio = inicio;
    s.cantidad = cantidad;
    s.periodicidad = periodicidad;
    return crear_calendario(conexion(), contexto_sesion(), s).ok();
}

}  // namespace

class VentanaCalendario : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    // Counts in the table and not in the window, so a test can tell what was written apart from
    // what was announced.
    qint64 periodos_de(int id_proceso)
    {
        return valor_unico(c(), "select count(*) from trab_proceso_calendario where id_proceso=?", {id_proceso})
            .toLongLong();
    }
};
TAZVEL_SOLO_ESCRITORIO(VentanaCalendario);

TEST_P(VentanaCalendario, SeAbrenPorSuNombreConSuPropiaListaDeProcesos)
{
    registrar_ventanas_masters();
    for (const char* nombre : {"FrmCalendario", "FrmModCal"}) {
        EXPECT_EQ(ventana_registrada(QString(nombre).toLower()), nombre);
        std::unique_ptr<QWidget> v(crear_ventana(nombre));
        ASSERT_TRUE(v) << nombre;
        auto* procesos = v->findChild<QComboBox*>("cmbProcesos");
        ASSERT_TRUE(procesos) << nombre;
        EXPECT_FALSE(procesos->isHidden()) << nombre;
        EXPECT_GT(procesos->count(), 0) << nombre;
        // The list is filled but nothing is preselected: the person has to choose a process.
        EXPECT_EQ(procesos->currentIndex(), -1) << nombre;
    }
    // The registry outlives the test, so the names are taken out again, including those of windows
    // this test never opens.
    for (const char* nombre : {"FrmEmpresa", "FrmTasaInt", "FrmTurno", "FrmCargo", "Frm_tipo_empleado", "FrmDiasF",
                               "FrmNac", "FrmDiastrab", "FrmHoraExtra", "FrmCalendario", "FrmModCal"})
        olvidar_ventana(nombre);
}

TEST_P(VentanaCalendario, CreaConElProcesoElegidoYSeCierra)
{
    FrmCalendario v;
    bajo_menu(c(), &v, "79.599.430");
    v.show();
    EXPECT_EQ(v.windowTitle(), "Calendario");
    EXPECT_EQ(v.txtPeriodos->text(), "0");
    EXPECT_EQ(v.Dtpinicio->date(), QDate::currentDate());
    EXPECT_EQ(v.cmbperiodo->currentIndex(), -1);
    EXPECT_EQ(v.cmbperiodo->itemText(2), "Mensual");

    // Nothing chosen: told, the window stays.
    v.txtPeriodos->setText("2");
    v.cmdCrear->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Seleccione el proceso de nómina para crear su calendario"});
    EXPECT_TRUE(v.isVisible());
    v.cmbProcesos->setCurrentIndex(v.cmbProcesos->findText("OPERATIVA"));
    // The periodicity is still unchosen here too, yet the last notice is about the number, so that
    // is what the person is asked to correct first.
    v.txtPeriodos->setText("dos");
    v.cmdCrear->click();
    EXPECT_EQ(avisos_->textos().back(), "Escriba en \"Periodos a Crear:\" un número entero");
    EXPECT_TRUE(v.isVisible());

    // Emptied so that the exact comparison below sees the success notice alone, without the two
    // refusals.
    avisos_->mostrados.clear();
    v.txtPeriodos->setText("2");
    v.Dtpinicio->setDate(QDate(2025, 12, 29));
    v.cmbperiodo->setCurrentIndex(0);
    v.cmdCrear->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Se crearon 2 períodos en el calendario de OPERATIVA"});
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.result(), QDialog::Accepted);
    // OPERATIVA is process 2; the two refused clicks added nothing to the count.
    EXPECT_EQ(periodos_de(2), 2);
}

TEST_P(VentanaCalendario, UnaSegundaCreacionLoDiceYSeCierra)
{
    // Four fortnights from 1 January reach the end of February. The window then asks for exactly
    // the same four, so the first one already clashes.
    ASSERT_TRUE(periodos_creados_antes(1, QDate(2027, 1, 1), 4, PeriodicidadCalendario::Quincenal));

    // With the process given by the opener, the window hides its own list and works on process 1.
    FrmCalendario v(nullptr, 1);
    bajo_menu(c(), &v, "79.599.430");
    v.show();
    EXPECT_TRUE(v.cmbProcesos->isHidden());
    v.Dtpinicio->setDate(QDate(2027, 1, 1));
    v.txtPeriodos->setText("4");
    v.cmbperiodo->setCurrentIndex(1);
    v.cmdCrear->click();
    ASSERT_EQ(avisos_->mostrados.size(), 1u);
    EXPECT_EQ(avisos_->mostrados[0].titulo, QApplication::applicationDisplayName());
    // Only the start is compared: it has to name the first period that clashes, 01/01/2027.
    EXPECT_TRUE(avisos_->mostrados[0].texto.startsWith(
        "Ha sucedido el siguiente error no se proceso la información: el período del 01/01/2027"));
    EXPECT_FALSE(v.isVisible());
    // Unlike a missing process or a wrong number, this refusal closes the window, and the result
    // tells the opener that nothing was created.
    EXPECT_EQ(v.result(), QDialog::Rejected);
    // Still the four from before: a partly written run would give more.
    EXPECT_EQ(periodos_de(1), 4);
}

TEST_P(VentanaCalendario, VerMarcaLasUltimasNominasDelProceso)
{
    ASSERT_TRUE(periodos_creados_antes(1, QDate(2027, 1, 1), 3, PeriodicidadCalendario::Quincenal));
    // Process 5 gets the same dates as process 1, to show that saving the marks of one process
    // leaves the other alone.
    ASSERT_TRUE(periodos_creados_antes(5, QDate(2027, 1, 1), 3, PeriodicidadCalendario::Quincenal));
    // The column periodo holds the month, not the position in the run: of the three fortnights
    // only the one of February matches, in both processes. The second fortnight of January already
    // carries -1 from its creation.
    ASSERT_TRUE(ejecutar_sql(c(), "update trab_proceso_calendario set ult_nomina=1 where periodo=2"));

    FrmCalendario v(nullptr, 1);
    bajo_menu(c(), &v, "79.599.430");
    // The script has to be in place before "Ver" is clicked, because it runs when the dialog
    // appears. An ASSERT that fails inside it leaves only the lambda, not the whole test.
    al_mostrarse<FrmModCal>([this](QDialog* d) {
        auto* m = static_cast<FrmModCal*>(d);
        EXPECT_EQ(m->windowTitle(), "Calendarios");
        ASSERT_EQ(m->Lista->topLevelItemCount(), 3);
        EXPECT_EQ(fila_calendario(m->Lista, 0), (QStringList{"", "01/01/2027", "15/01/2027", "01", "2027"}));
        EXPECT_EQ(fila_calendario(m->Lista, 1), (QStringList{"x", "16/01/2027", "31/01/2027", "01", "2027"}));
        // A stored 1 shows unticked.
        EXPECT_EQ(fila_calendario(m->Lista, 2), (QStringList{"", "01/02/2027", "15/02/2027", "02", "2027"}));
        // The first two ticks are swapped and the third row is left as it is, so the save has to
        // write both values.
        m->Lista->topLevelItem(0)->setCheckState(0, Qt::Checked);
        m->Lista->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        m->cmdCrear->click();
        EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Proceso completado con Éxito!!"});
        EXPECT_FALSE(m->isVisible());
    });
    v.cmdVer->click();

    Consulta q(c(), "select id_proceso, ult_nomina from trab_proceso_calendario order by id_proceso, fecha_desde");
    ASSERT_TRUE(q.ejecutar());
    QStringList marcas;
    while (q.siguiente())
        marcas << q.texto(0) + ":" + q.texto(1);
    // A tick is stored as -1 and its absence as 0. In process 1 the marks 0, -1, 1 become -1, 0,
    // 0: even the untouched 1 is rewritten as 0. Process 5 keeps 0, -1, 1.
    EXPECT_EQ(marcas, (QStringList{"1:-1", "1:0", "1:0", "5:0", "5:-1", "5:1"}));
}

TEST_P(VentanaCalendario, SinProcesoNoHayNadaQueMarcar)
{
    // An opener may pass -1 when it has no process. The list of processes stays hidden all the
    // same, and saving zero rows counts as a success.
    FrmModCal m(nullptr, -1);
    bajo_menu(c(), &m, "79.599.430");
    m.show();
    EXPECT_TRUE(m.cmbProcesos->isHidden());
    EXPECT_EQ(m.Lista->topLevelItemCount(), 0);
    m.cmdCrear->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Proceso completado con Éxito!!"});
    EXPECT_FALSE(m.isVisible());
}

TEST_P(VentanaCalendario, UnFalloAlGuardarDejaLaVentanaComoEstaba)
{
    ASSERT_TRUE(periodos_creados_antes(1, QDate(2027, 1, 1), 2, PeriodicidadCalendario::Mensual));

    FrmModCal m(nullptr, 1);
    bajo_menu(c(), &m, "79.599.430");
    m.show();
    ASSERT_EQ(m.Lista->topLevelItemCount(), 2);
    m.Lista->topLevelItem(1)->setCheckState(0, Qt::Checked);
    // Dropped only after the window has read its two rows, so that loading succeeds and the save
    // is what fails.
    ASSERT_TRUE(ejecutar_sql(c(), "drop table trab_proceso_calendario"));
    m.cmdCrear->click();
    ASSERT_EQ(avisos_->mostrados.size(), 1u);
    EXPECT_NE(avisos_->mostrados[0].texto, "Proceso completado con Éxito!!");
    EXPECT_FALSE(avisos_->mostrados[0].texto.isEmpty());
    EXPECT_TRUE(m.isVisible());
    // The tick that could not be saved is still there, so the person's work is not lost with the
    // error.
    EXPECT_EQ(m.Lista->topLevelItem(1)->checkState(0), Qt::Checked);
}
