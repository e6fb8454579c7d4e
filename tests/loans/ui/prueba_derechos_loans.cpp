// The rights of the loan windows on their menu: the sheet's save and
// delete, the grant and its repayment concept, the plan for a balance, the
// batch, the instalments' change and deletes, the repayment and the
// advance reports, refused to a user without the right and written for one
// with every right.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "common/ui/argumentos_nomina.h"
#include "common/ui/controles.h"
#include "common/ui/ventanas.h"
#include "hoja/hoja.h"
#include "hoja/ui/hoja_grid.h"
#include "loans/apoyo_cuotas_prestamo.h"
#include "loans/apoyo_hoja_prestamos.h"
#include "loans/ui/frm_dcto_lote.h"
#include "loans/ui/frm_dcto_prestamo.h"
#include "loans/ui/frm_prestamo.h"
#include "loans/ui/frm_prestamos.h"
#include "loans/ui/frm_trab_ant.h"
#include "loans/ui/frm_ver_prestamo.h"
#include "loans/ui/frmabopres.h"
#include "loans/ui/ventanas_loans.h"
#include "support/derechos_ventanas.h"
#include "support/ventanas_guion.h"

// Named: the room's tests are built together.
namespace prueba_derechos_loans {

// Each row of the tests pairs a window with one of these menu codes, and the window is opened or
// placed under that code before it acts. A window that moves to another menu needs its row changed
// too.
const QString menu_prenomina_prestamos = QStringLiteral("11.002.005");
const QString menu_trabajador = QStringLiteral("11.001.006");
const QString menu_lotes = QStringLiteral("11.004.009");
const QString menu_anticipos = QStringLiteral("11.003.005");

// A window made by name under the menu.
template <typename V>
std::shared_ptr<V> por_nombre(const char* nombre, const QString& menu,
                              const ArgumentoVentana& argumento = ArgumentoVentana())
{
    // The shared pointer owns the window, so the actions that capture it keep it alive. When the
    // name makes a window of another type, qobject_cast gives null.
    std::shared_ptr<V> v(qobject_cast<V*>(crear_ventana(QString::fromLatin1(nombre), nullptr, argumento, menu)));
    // EXPECT and not ASSERT, because gtest's ASSERT macros need a function returning void; a null
    // window is reported here and still handed to the caller.
    EXPECT_TRUE(v);
    return v;
}

// Chooses a combo entry by its visible text, for combos where the test knows the caption and not
// the data behind it.
void elegir_texto(QComboBox* c, const char* texto)
{
    // The text must match in full: findText gives -1 for an unknown one, and setCurrentIndex(-1)
    // then leaves the combo with nothing chosen.
    c->setCurrentIndex(c->findText(QString::fromUtf8(texto)));
}

// The loans sheet of process 30 on 10/03/2025.
class DerechosHojaPrestamos : public HojaPrestamosPrueba {
protected:
    void preparar() override
    {
        HojaPrestamosPrueba::preparar();
        // Comes before any test body, since hoja_prestamos makes its window by name.
        registrar_ventanas_loans();
    }
    // Returns a sheet already shown and ready to edit. The process and the date come before
    // verReporte because the sheet is built for them, and a later change of process empties it.
    std::shared_ptr<FrmPrestamos> hoja_prestamos(const QString& menu)
    {
        auto v = por_nombre<FrmPrestamos>("FrmPrestamos", menu);
        v->cmbProcesos->setCurrentIndex(v->cmbProcesos->findData(30));
        v->DTPDesde->setDate(QDate(2025, 3, 10));
        v->verReporte();
        return v;
    }
    // A count of rows, given as text for the table of actions. It shows values added or removed,
    // but an amount changed in place would leave it the same.
    QString valores_30()
    {
        return valor_unico(c(), "select count(*) from trab_valor_manual where id_tipo_nomina=30").toString();
    }
};
TAZVEL_SOLO_ESCRITORIO(DerechosHojaPrestamos);

TEST_P(DerechosHojaPrestamos, GuardarYEliminarLaHoja)
{
    // A row holds the action's label, its menu, the right it needs, a function that prepares the
    // window and returns the write still to be run, and a reading of the database that shows
    // whether the write took place.
    comprobar_derechos(c(), avisos_,
                       {
                           {"FrmPrestamos Guardar", menu_prenomina_prestamos, permiso_modificar,
                            [this](const QString& menu) -> std::function<void()> {
                                auto v = hoja_prestamos(menu);
                                // Column 3, row 2 is worker 7's amount for the loan, row 1 being
                                // the headings. Typing it belongs to the preparation; the write is
                                // left to the returned function.
                                v->fpPrestamo->hoja().celda(3, 2).numero(1500_d);
                                // Captured by value, so the function shares ownership and the
                                // window outlives the preparation that made it.
                                return [v] {
                                    v->guardar();
                                };
                            },
                            [this] {
                                return valores_30();
                            }},
                           {"FrmPrestamos Eliminar", menu_prenomina_prestamos, permiso_eliminar,
                            [this](const QString& menu) -> std::function<void()> {
                                auto v = hoja_prestamos(menu);
                                return [this, v] {
                                    // The answer is scripted before the call because eliminar puts
                                    // its question while it runs.
                                    avisos_->responder(true);
                                    v->eliminar();
                                };
                            },
                            [this] {
                                return valores_30();
                            }},
                       });
}

// Worker 7's loans and instalments, worker 8 without any; the advance
// report "Vales" (ANT 801 repaid by DAB 803).
class DerechosCuotas : public CuotasPrueba {
protected:
    void preparar() override
    {
        CuotasPrueba::preparar();
        // Worker 7's BONO line for 1 to 15 March is what the batch row finds when it asks for
        // concept 902 between 01/03/2025 and 31/03/2025.
        concepto(20, "BONO", 902);
        linea_nomina(7, 20, 902, {2025, 3, 1}, {2025, 3, 15}, 3, 2025, "100");
        concepto(20, "ANT", 801);
        // DAN is the repayment concept of the report to be saved, so that the new report pairs 801
        // with 802 and differs from "Vales", which pairs 801 with 803.
        concepto(20, "DAN", 802, deduccion);
        concepto(30, "DAB", 803, deduccion);
        // Gives the delete row a report to remove. The save row adds another one, so the same
        // count serves both.
        sql("insert into trab_ant_per (id_pres,id_abon,des_reporte) values (801,803,'Vales')");
        // Worker 8 on the loans list, to be granted one.
        sql("insert into trab_personalizado (id_trabajador,nombre,apellido,cond_laboral,vendedor,cobrador,"
            "instalador,vacacion,prestamo) values (8,'Nombre8','Apellido8','Activo',0,0,0,0,?)",
            {c().dialecto().valor_verdadero});
        registrar_ventanas_loans();
    }
    QString valor(const char* consulta) { return valor_unico(c(), QString::fromLatin1(consulta)).toString(); }
    // One text made from worker 7's instalments, so that a changed date or amount shows as well as
    // an added or deleted instalment, which a plain count would miss.
    QString cuotas_7() { return cuotas_de(7).join(QLatin1Char(';')); }
    // Worker 7's instalments editor on a loan (0: all).
    std::shared_ptr<FrmVerPrestamo> cuotas(const QString& menu, int prestamo)
    {
        auto w = por_nombre<FrmVerPrestamo>("FrmVerPrestamo", menu,
                                            EntregaPrestamosTrabajador{7, QStringLiteral("1;44;0;")});
        w->cmbPrestamos->setCurrentIndex(w->cmbPrestamos->findData(prestamo));
        // Qt emits activated when the user picks an entry and not on setCurrentIndex, so the
        // signal is sent by hand for the window to react to the chosen loan.
        emit w->cmbPrestamos->activated(w->cmbPrestamos->currentIndex());
        return w;
    }
    // The advance reports' editor.
    std::shared_ptr<FrmTrabAnt> anticipos(const QString& menu) { return por_nombre<FrmTrabAnt>("FrmTrabAnt", menu); }

    // Kept apart from the long list because two suites use these rows: DerechosCuotas appends them
    // to its own and DerechosCuotasAmbos runs them alone. The functions capture the fixture, so
    // they must not outlive the test.
    std::vector<AccionVentana> filas_anticipos()
    {
        return {
            {"FrmTrabAnt Guardar", menu_anticipos, permiso_modificar,
             [this](const QString& menu) -> std::function<void()> {
                 auto v = anticipos(menu);
                 // Each concept belongs to a process, so the process is chosen first and its
                 // concept after it, for the advance and then for the repayment.
                 elegir_texto(v->cmbNominaAnt, "PROCESO 20");
                 elegir_texto(v->cmbConceptoAnt, "CONCEPTO ANT");
                 elegir_texto(v->cmbNominaAbo, "PROCESO 20");
                 elegir_texto(v->cmbConceptoAbo, "CONCEPTO DAN");
                 v->txtReporte->setText(QStringLiteral("Quincenal"));
                 return [v] {
                     v->cmdAdd->click();
                 };
             },
             [this] {
                 return valor("select count(*) from trab_ant_per");
             }},
            {"FrmTrabAnt Eliminar", menu_anticipos, permiso_eliminar,
             [this](const QString& menu) -> std::function<void()> {
                 auto v = anticipos(menu);
                 // value(0) gives a null item when "Vales" is not in the list, where indexing an
                 // empty list would be out of bounds.
                 v->elegir_reporte(v->Lista->findItems(QStringLiteral("Vales"), Qt::MatchExactly).value(0));
                 return [this, v] {
                     avisos_->responder(true);
                     v->CmdAnular->click();
                 };
             },
             [this] {
                 return valor("select count(*) from trab_ant_per");
             }},
        };
    }
};
TAZVEL_SOLO_ESCRITORIO(DerechosCuotas);

TEST_P(DerechosCuotas, CadaEscrituraPideSuDerecho)
{
    // The loan that the sheet would hand over: 1000 to worker 8 under loan 900 of process 30. Both
    // FrmPrestamo rows capture their own copy of it.
    const SeleccionPrestamo prestamo_8{
        8, 1000_d, QStringLiteral("CREDITO VEHICULO"), QStringLiteral("900"), 30, QDate(2025, 3, 10)};
    std::vector<AccionVentana> filas = {
        {"FrmPrestamo crear concepto", menu_prenomina_prestamos, permiso_modificar,
         [this, prestamo_8](const QString& menu) -> std::function<void()> {
             auto d = std::make_shared<FrmPrestamo>(prestamo_8);
             // The window is built directly because it takes the loan in its constructor, so its
             // menu has to be set here; por_nombre does that for the windows made by name.
             fijar_menu_ventana(d.get(), menu);
             d->cmbProcesos->setCurrentIndex(d->cmbProcesos->findData(20));
             return [this, d] {
                 avisos_->responder(true);
                 d->cmdCrear->click();
             };
         },
         [this] {
             // preparar already puts concepts in process 20, so what matters is the change in this
             // count and not its value.
             return valor("select count(*) from trab_conceptos where id_tipo_nomina=20");
         }},
        {"FrmPrestamo Procesar", menu_prenomina_prestamos, permiso_modificar,
         [this, prestamo_8](const QString& menu) -> std::function<void()> {
             auto d = std::make_shared<FrmPrestamo>(prestamo_8);
             fijar_menu_ventana(d.get(), menu);
             // visualizar stops at the first of instalments, period, process or concept that is
             // missing, so all four are filled before it. Here 1000 in three parts gives 333,33
             // twice and 333,34 last.
             d->txtPeriodos->setText(QStringLiteral("3"));
             d->cmbperiodo->setCurrentIndex(d->cmbperiodo->findText(QStringLiteral("Quincenal")));
             d->cmbProcesos->setCurrentIndex(d->cmbProcesos->findData(20));
             d->cmbnomina->setCurrentIndex(d->cmbnomina->findData(QStringLiteral("ABO")));
             d->DTPInicio->setDate(QDate(2025, 3, 15));
             // The plan is drawn up during the preparation, and procesar is then the one step left
             // to the action.
             d->visualizar();
             return [this, d] {
                 avisos_->responder(true);
                 d->procesar();
             };
         },
         [this] {
             // Worker 8 starts without instalments, so this goes from 0 to 3 when the grant is
             // written.
             return valor("select count(*) from trab_dscto_prestamo where id_trabajador=8");
         }},
        {"FrmDctoPrestamo Procesar", menu_trabajador, permiso_modificar,
         [this](const QString& menu) -> std::function<void()> {
             // The balance of 300 arrives as the window's argument, for worker 7; the widgets then
             // spread it over three monthly instalments from 10/06/2025.
             auto d = por_nombre<FrmDctoPrestamo>("FrmDctoPrestamo", menu,
                                                  EntregaSaldoPrestamo{7, 300_d, QStringLiteral("Null")});
             d->txtPeriodos->setText(QStringLiteral("3"));
             d->cmbProcesos->setCurrentIndex(d->cmbProcesos->findData(20));
             d->cmbnomina->setCurrentIndex(d->cmbnomina->findData(QStringLiteral("ABO")));
             d->cmbperiodo->setCurrentIndex(d->cmbperiodo->findText(QStringLiteral("Mensual")));
             d->DTPInicio->setDate(QDate(2025, 6, 10));
             d->cmdver->click();
             return [this, d] {
                 avisos_->responder(true);
                 d->cmdProcesar->click();
             };
         },
         [this] {
             return cuotas_7();
         }},
        {"FrmDctoLote Generar", menu_lotes, permiso_modificar,
         [this](const QString& menu) -> std::function<void()> {
             auto d = por_nombre<FrmDctoLote>("FrmDctoLote", menu);
             d->cmbConceptos->setCurrentIndex(d->cmbConceptos->findData(902));
             // The range has to cover the BONO line of 1 to 15 March, or the batch would have
             // nothing to list for worker 7.
             d->DTPDesde->setDate(QDate(2025, 3, 1));
             d->DTPHasta->setDate(QDate(2025, 3, 31));
             d->cmdVer->click();
             poner_fecha_opcional(d->DTPDcto, QDate(2025, 7, 1));
             d->cmbProceso2->setCurrentIndex(d->cmbProceso2->findData(20));
             d->cmbConcepto2->setCurrentIndex(d->cmbConcepto2->findData(QStringLiteral("ABP")));
             return [this, d] {
                 // The one scripted answer in this list that is No; do not copy the Yes of the
                 // neighbouring rows here.
                 avisos_->responder(false);
                 d->cmdCrear->click();
             };
         },
         [this] {
             return cuotas_7();
         }},
        {"FrmVerPrestamo Guardar", menu_trabajador, permiso_modificar,
         [this](const QString& menu) -> std::function<void()> {
             auto w = cuotas(menu, 900);
             // The first instalment is clicked before the date and the amount are typed, so that
             // the edit applies to it. This row scripts no answer.
             clic_lista(w->lista, w->lista->topLevelItem(0));
             w->DTPFecha->setDate(QDate(2025, 4, 30));
             // Typed with a decimal comma, while the repayment row below types 15.5 with a point.
             w->txtMonto->setText(QStringLiteral("700,5"));
             return [w] {
                 w->cmdAct->click();
             };
         },
         [this] {
             return cuotas_7();
         }},
        {"FrmVerPrestamo Eliminar", menu_trabajador, permiso_eliminar,
         [this](const QString& menu) -> std::function<void()> {
             auto w = cuotas(menu, 0);
             // click() emits clicked as a user's tick would; setChecked would emit toggled alone.
             w->ChkTodos->click();
             return [this, w] {
                 avisos_->responder(true);
                 w->cmdEli->click();
             };
         },
         [this] {
             return cuotas_7();
         }},
        {"FrmVerPrestamo Suprimir", menu_trabajador, permiso_eliminar,
         [this](const QString& menu) -> std::function<void()> {
             auto w = cuotas(menu, 904);
             // The key press names no row, so the instalment to delete has to be the current one
             // beforehand.
             w->lista->setCurrentItem(w->lista->topLevelItem(0));
             return [this, w] {
                 avisos_->responder(true);
                 QKeyEvent suprimir(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
                 // sendEvent delivers at once and does not take ownership, so the event can live
                 // on the stack, and the list receives it without needing the keyboard focus.
                 QCoreApplication::sendEvent(w->lista, &suprimir);
             };
         },
         [this] {
             return cuotas_7();
         }},
        {"Frmabopres Procesar", menu_trabajador, permiso_modificar,
         [this](const QString& menu) -> std::function<void()> {
             auto d = std::make_shared<Frmabopres>(SeleccionAbono{8, QStringLiteral("1;44;0;900")});
             fijar_menu_ventana(d.get(), menu);
             d->cmbPrestamos->setCurrentIndex(d->cmbPrestamos->findData(30));
             d->cmbConcepto->setCurrentIndex(d->cmbConcepto->findData(906));
             poner_fecha_opcional(d->DTPFecha, QDate(2025, 5, 25));
             // The amount is typed into the editable combo and not picked from its entries.
             d->cmbMonto->setEditText(QStringLiteral("15.5"));
             return [this, d] {
                 avisos_->responder(true);
                 d->cmdAct->click();
             };
         },
         [this] {
             // This repayment is written as a payroll line of concept 906, so the reading looks in
             // trab_nomina and not in the instalments.
             return valor("select count(*) from trab_nomina where id_trabajador=8 and id_concepto=906");
         }},
    };
    for (const AccionVentana& f : filas_anticipos())
        filas.push_back(f);
    comprobar_derechos(c(), avisos_, filas);
}

// On both kinds: the advance reports' save and delete.
class DerechosCuotasAmbos : public DerechosCuotas {};
// The kinds a suite runs on are given per fixture, so the two report rows need a class of their
// own; it inherits the data and the helpers unchanged.
TAZVEL_AMBOS_TIPOS(DerechosCuotasAmbos);

TEST_P(DerechosCuotasAmbos, ReportesDeAnticipo)
{
    comprobar_derechos(c(), avisos_, filas_anticipos());
}

}  // namespace prueba_derechos_loans
