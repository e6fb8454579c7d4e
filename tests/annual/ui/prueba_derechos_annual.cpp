// The rights of the vacation and profit-sharing windows on their menu: the
// runs, the conversions, the deletes, the ticks of the run list and of the
// profit-sharing marks, a worker's vacation periods, the additional data and
// the rate by worker type, refused to a user without the right and written
// for one with every right; a read-only user's list stores nothing, and the
// windows whose command has no code work under their opener's menu.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

#include "annual/apoyo_utilidades.h"
#include "annual/ui/frm_pro_vacaciones.h"
#include "annual/ui/frm_ut_te.h"
#include "annual/ui/frm_utilidades.h"
#include "annual/ui/frm_vac_des.h"
#include "annual/ui/frm_vacaciones.h"
#include "annual/ui/ventanas_annual.h"
#include "annual/sueldos_utilidades.h"
#include "common/ui/controles.h"
#include "common/ui/ventanas.h"
#include "engine/apoyo_motor.h"
#include "hoja/hoja.h"
#include "hoja/ui/hoja_grid.h"
#include "support/derechos_ventanas.h"
#include "support/ventanas_guion.h"

// Named: the room's tests are built together.
namespace prueba_derechos_annual {

// Runs the commands of these windows from rows of AccionVentana: a name, the menu code and right
// needed, a function that opens the window under a menu and returns the action, and a query whose
// text shows whether something was written. comprobar_derechos() works through the rows on one
// database, and some rows rely on what an earlier one stored. The fixtures seed workers and
// process lines so that the queries have something to change. The actions capture the windows as
// shared pointers, which keeps them alive until the action has run.
const QString menu_vacaciones = QStringLiteral("11.002.006");
const QString menu_utilidades = QStringLiteral("11.002.007");
const QString menu_trabajador = QStringLiteral("11.001.006");
const QString menu_configuracion = QStringLiteral("11.004");

// The seeded vacation process (3) with workers 7, 8 and 9 in its run list,
// worker 10 too but without a hire date (his row stays unticked), a
// pre-payroll line of the process to delete, and worker 11 outside the list.
class DerechosVacaciones : public PruebaMotor {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    void preparar() override
    {
        // The company's vacation figures are fixed, so that the list does not depend on what the
        // seeded base holds.
        sql("update empresa set emp_dias_vac_ley=15, emp_bono_vac_ley=15, emp_cont_1=0, emp_cont_2=0");
        // Worker 11 is kept out of the run list: a list build stores unconfirmed vacations for the
        // ticked rows, which would upset the count of his periods in filas().
        for (int id : {7, 8, 9, 10, 11})
            empleado(id, id != 11);
        // He stays listed without a hire date but is not ticked, which is why the read-only test
        // below expects 4 rows and later 3 stored vacations.
        sql("update trabajador set fecha_ing=null where id_trabajador=10");
        // Switched off only around the hand-made line and on again right after it, so that the
        // commands under test do not run with it off.
        llaves(false);
        sql("insert into trab_pre_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,fecha_fin,"
            "monto,cantidad,periodo,anio) values (3,1,9,1,?,?,10,1,8,2024)",
            {QDate(2024, 8, 5), QDate(2024, 8, 5)});
        llaves(true);
        // The name is registered but its factory builds nothing, so a command that opens this
        // window can run without the real one.
        registrar_ventana(QStringLiteral("FrmRecVac"), [](QWidget*) -> QWidget* { return nullptr; });
    }
    void TearDown() override
    {
        // The registration is made by name and does not end with the fixture object, so it is
        // taken out by hand before the next test.
        olvidar_ventana(QStringLiteral("FrmRecVac"));
        PruebaMotor::TearDown();
    }

    void empleado(int id, bool en_lista)
    {
        // The id runs through the row: worker 8 gets the document 8000 and the name Nombre8
        // Apellido8, the text by which his row is found in the list.
        sql("insert into trabajador (id_trabajador, cedula, nombre, apellido, sexo, fecha_ing, cond_laboral, "
            "tipotrabajador, tipoturno, sueldo, sueldov, vendedor, instalador, cobrador, zurdo) "
            "values (?,?,?,?,'Femenino',?,'Activo',1,1,3000,0,0,0,0,0)",
            {id, QString::number(id * 1000), QStringLiteral("Nombre%1").arg(id), QStringLiteral("Apellido%1").arg(id),
             QDate(2020, 1, 6)});
        // Only the vacation mark is set; the other marks are 0, so the worker is in the run list
        // of this window alone.
        if (en_lista)
            sql("insert into trab_personalizado (id_trabajador, vendedor, cobrador, instalador, vacacion, prestamo) "
                "values (?,0,0,0,?,0)",
                {id, c().dialecto().valor_verdadero});
    }
    QString valor(const QString& consulta) { return valor_unico(c(), consulta).toString(); }
    QString en_lista(const char* ids)
    {
        // The ids go into the statement as text, because a list cannot be bound to one
        // placeholder. Callers pass literals such as "7,8,9,10".
        return valor(QStringLiteral("select count(*) from trab_personalizado where vacacion<>0 and id_trabajador in "
                                    "(%1)")
                         .arg(QLatin1String(ids)));
    }

    // The collective vacations of 02/09/2024 to 07/10/2024, the list built.
    std::shared_ptr<FrmProVacaciones> vacaciones(const QString& menu)
    {
        auto w = std::make_shared<FrmProVacaciones>();
        // The menu is set before the list is built: verReporte() stores vacations for the ticked
        // rows according to the rights of the menu, so setting it afterwards would be too late.
        fijar_menu_ventana(w.get(), menu);
        w->cmbProcesos->setCurrentIndex(w->cmbProcesos->findData(3));
        w->DtpFecha->setDate(QDate(2024, 9, 2));
        poner_fecha_opcional(w->DTPFRCol, QDate(2024, 10, 7));
        w->verReporte();
        return w;
    }

    std::vector<AccionVentana> filas()
    {
        // Order and position matter here. Suprimir needs the period that Agregar stored, and
        // PeriodosDelTrabajador picks rows 5 and 6 by index, counted from 0. A row inserted before
        // them shifts those indexes.
        return {
            {"FrmProVacaciones Eliminar", menu_vacaciones, permiso_eliminar,
             [this](const QString& menu) -> std::function<void()> {
                 auto w = vacaciones(menu);
                 return [this, w] {
                     // Answered ahead, because eliminar() asks and acts before it returns.
                     avisos_->responder(true);
                     w->eliminar();
                 };
             },
             [this] {
                 return valor("select count(*) from trab_pre_nomina where id_proceso=3");
             }},
            {"FrmProVacaciones marca de la lista", menu_vacaciones, permiso_modificar,
             [this](const QString& menu) -> std::function<void()> {
                 auto w = vacaciones(menu);
                 return [w] {
                     // Changing the check state from code sends the same change signal as a click
                     // on the box, so the window handles it as a tick by the user.
                     fila_lista(w->Lista, QStringLiteral("Nombre8 Apellido8"))->setCheckState(0, Qt::Unchecked);
                 };
             },
             [this] {
                 // 1 while worker 8 has the vacation mark, 0 once the untick has been stored.
                 return en_lista("8");
             }},
            {"FrmProVacaciones Pre-Nómina", menu_vacaciones, permiso_modificar,
             [this](const QString& menu) -> std::function<void()> {
                 auto w = vacaciones(menu);
                 return [this, w] {
                     // Several yes answers are laid in before the click, so that a question put
                     // during the run does not stop it.
                     for (int i = 0; i < 4; ++i)
                         avisos_->responder(true);
                     w->cmdProcesar->click();
                 };
             },
             [this] {
                 // The first row has already deleted the seeded line, so the lines counted here
                 // come from the run itself.
                 return valor("select count(*) from trab_pre_nomina where id_proceso=3");
             }},
            {"FrmProVacaciones Convertir en Nómina", menu_vacaciones, permiso_modificar,
             [this](const QString& menu) -> std::function<void()> {
                 auto w = vacaciones(menu);
                 return [this, w] {
                     avisos_->responder(true);
                     w->cmdNomina->click();
                 };
             },
             [this] {
                 // Counts the payroll table and not the pre-payroll one. The row before has
                 // written the pre-payroll lines that this command converts.
                 return valor("select count(*) from trab_nomina where id_proceso=3");
             }},
            {"FrmProVacaciones Quitar Todos", menu_vacaciones, permiso_modificar,
             [this](const QString& menu) -> std::function<void()> {
                 auto w = vacaciones(menu);
                 return [w] {
                     // click() and not setChecked(), because only a click also sends the box's
                     // clicked signal.
                     w->chkTodos->click();
                 };
             },
             [this] {
                 // The four workers seeded in the run list are asked for together, so one mark
                 // dropped is enough to change the number.
                 return en_lista("7,8,9,10");
             }},
            {"FrmVacaciones Agregar", menu_trabajador, permiso_modificar,
             [](const QString& menu) -> std::function<void()> {
                 // This window is opened for one worker and works under the workers' menu, so its
                 // rights are separate from those of the collective run.
                 auto v = std::make_shared<FrmVacaciones>(11);
                 fijar_menu_ventana(v.get(), menu);
                 // The next row finds the period by this start date, so the two must be changed
                 // together.
                 v->DTPInicio->setDate(QDate(2024, 9, 2));
                 return [v] {
                     v->cmdAdd->click();
                 };
             },
             [this] {
                 return valor("select count(*) from trab_vacaciones where tv_id_trabajador=11");
             }},
            {"FrmVacaciones Suprimir", menu_trabajador, permiso_eliminar,
             [this](const QString& menu) -> std::function<void()> {
                 auto v = std::make_shared<FrmVacaciones>(11);
                 fijar_menu_ventana(v.get(), menu);
                 // Works only if the period added by the row before is listed; its start is shown
                 // as day, month and year.
                 v->Lista->setCurrentItem(fila_lista(v->Lista, QStringLiteral("02/09/2024")));
                 return [this, v] {
                     avisos_->responder(true);
                     // The delete is reached through the key here, so the row covers the right as
                     // it is asked on the keyboard's path.
                     pulsar_tecla(v->Lista, Qt::Key_Delete);
                 };
             },
             [this] {
                 return valor("select count(*) from trab_vacaciones where tv_id_trabajador=11");
             }},
            {"FrmVacDes Guardar", menu_vacaciones, permiso_modificar,
             [](const QString& menu) -> std::function<void()> {
                 // In use the list fills this selection on a right click; here the fields are set
                 // by hand, with the menu in the selection as well as on the window.
                 SeleccionDatosAdicionales s;
                 s.id_trabajador = 10;
                 s.dias_disfrutados_sel = QStringLiteral("5");
                 s.menu = menu;
                 auto d = std::make_shared<FrmVacDes>(s, 10);
                 fijar_menu_ventana(d.get(), menu);
                 // Typed with a decimal comma. The stored salary starts at 0, so saving 1450,50
                 // changes the text the query returns.
                 d->txtSueldoV->setText(QStringLiteral("1450,50"));
                 return [d] {
                     d->cmdGuardar->click();
                 };
             },
             [this] {
                 return valor("select sueldov from trabajador where id_trabajador=10");
             }},
        };
    }
};
TAZVEL_SOLO_ESCRITORIO(DerechosVacaciones);

TEST_P(DerechosVacaciones, CadaEscrituraPideSuDerecho)
{
    // Takes the window openings asked for by the commands while it lives, so it is created before
    // the rows run.
    AbridorGuion abridor;
    comprobar_derechos(c(), avisos_, filas());
}

// A read-only user sees the list; the ticked rows are not stored as
// unconfirmed vacations.
TEST_P(DerechosVacaciones, SoloLecturaVeLaListaSinGuardarla)
{
    fijar_derechos(c(), menu_vacaciones, solo_lectura);
    auto w = vacaciones(menu_vacaciones);
    // Workers 7, 8, 9 and 10: reading is allowed, so the list is complete.
    EXPECT_EQ(w->Lista->topLevelItemCount(), 4);
    EXPECT_EQ(valor("select count(*) from trab_vacaciones"), "0");
    // The same window stays open while the rights change, and its next build stores. The rights
    // are therefore asked at each build and not kept from the opening.
    fijar_derechos(c(), menu_vacaciones);
    w->verReporte();
    // Workers 7, 8 and 9; the row of worker 10 is unticked and stores nothing.
    EXPECT_EQ(valor("select count(*) from trab_vacaciones where tv_confirmado=0"), "3");
}

// On both kinds: the vacation periods of a worker.
class DerechosVacacionesAmbos : public DerechosVacaciones {};
// A derived fixture takes over the set-up but not the tests, so only the test written for it runs
// here.
TAZVEL_AMBOS_TIPOS(DerechosVacacionesAmbos);

TEST_P(DerechosVacacionesAmbos, PeriodosDelTrabajador)
{
    const std::vector<AccionVentana> todas = filas();
    // Agregar and then Suprimir, by their positions in filas(); the second deletes what the first
    // stored.
    comprobar_derechos(c(), avisos_, {todas[5], todas[6]});
}

// The profit-sharing process 40 paid 15/12/2024 on November's salaries of
// workers 7 and 8, a pre-payroll line of it to delete, and a rate by
// worker type.
class DerechosUtilidades : public PruebaUtilidades {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    void preparar() override
    {
        // The process comes first, since the line inserted below carries its id, 40.
        procesos_utilidades(QStringLiteral("TSDOINTU*2"));
        empleado(7, "1000");
        empleado(8, "1500");
        // Gives Eliminar something to delete; without it the count would be 0 before and after.
        sql("insert into trab_pre_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,fecha_fin,"
            "monto,cantidad,periodo,anio) values (40,1,8,4001,?,?,10,1,12,2024)",
            {QDate(2024, 12, 15), QDate(2024, 12, 15)});
        // One rate to begin with: Guardar raises the count to 2 and Eliminar brings it back to 1.
        sql("insert into uti_te (uti_te,uti_fecha,uti_monto) values (1,?,15)", {QDate(2024, 3, 1)});
        // crear_ventana() looks windows up by name, so the names are registered before por_tipo()
        // is used.
        registrar_ventanas_annual();
    }
    QString valor(const char* consulta) { return valor_unico(c(), QString::fromLatin1(consulta)).toString(); }

    std::shared_ptr<FrmUtilidades> utilidades(const QString& menu)
    {
        auto w = std::make_shared<FrmUtilidades>();
        // Menu first, then process and dates, then the list, so that it is built from a complete
        // choice and under the rights being tested.
        fijar_menu_ventana(w.get(), menu);
        w->cmbProcesos->setCurrentIndex(w->cmbProcesos->findData(proceso_util));
        w->DTPFecha->setDate(QDate(2024, 12, 15));
        // Emptied by hand, so that the list does not depend on a date the box may open with.
        vaciar_fecha(w->DtpCorte);
        poner_fecha_opcional(w->DtpVdesde, QDate(2024, 11, 1));
        poner_fecha_opcional(w->DtpVHasta, QDate(2024, 11, 30));
        w->verReporte();
        return w;
    }
    // The rate by worker type, opened by its command (no menu of its own).
    std::shared_ptr<FrmUtTE> por_tipo()
    {
        // The window is created without a parent, so this pointer owns it and the last action that
        // holds it frees it.
        std::shared_ptr<FrmUtTE> w(qobject_cast<FrmUtTE*>(crear_ventana(QStringLiteral("FrmUtTE"))));
        // EXPECT and not ASSERT: a failed ASSERT returns without a value and does not compile in a
        // function that returns one.
        EXPECT_TRUE(w);
        return w;
    }
};
TAZVEL_SOLO_ESCRITORIO(DerechosUtilidades);

TEST_P(DerechosUtilidades, CadaEscrituraPideSuDerecho)
{
    AbridorGuion abridor;
    comprobar_derechos(c(), avisos_,
                       {
                           {"FrmUtilidades Eliminar", menu_utilidades, permiso_eliminar,
                            [this](const QString& menu) -> std::function<void()> {
                                auto w = utilidades(menu);
                                return [this, w] {
                                    avisos_->responder(true);
                                    w->eliminar();
                                };
                            },
                            [this] {
                                return valor("select count(*) from trab_pre_nomina where id_proceso=40");
                            }},
                           {"FrmUtilidades Pre-Nómina", menu_utilidades, permiso_modificar,
                            [this](const QString& menu) -> std::function<void()> {
                                auto w = utilidades(menu);
                                return [this, w] {
                                    avisos_->responder(true);
                                    w->cmdProcesar->click();
                                };
                            },
                            [this] {
                                // Eliminar has already taken the seeded line away, so a number
                                // above 0 comes from this run.
                                return valor("select count(*) from trab_pre_nomina where id_proceso=40");
                            }},
                           {"FrmUtilidades Convertir en Nómina", menu_utilidades, permiso_modificar,
                            [this](const QString& menu) -> std::function<void()> {
                                auto w = utilidades(menu);
                                return [this, w] {
                                    avisos_->responder(true);
                                    w->cmdNomina->click();
                                };
                            },
                            [this] {
                                return valor("select count(*) from trab_nomina where id_proceso=40");
                            }},
                           {"FrmUtilidades marca", menu_utilidades, permiso_modificar,
                            [this](const QString& menu) -> std::function<void()> {
                                auto w = utilidades(menu);
                                w->fpListado->sincronizar();
                                return [w] {
                                    // Row 1 is the second worker, number 8, whose mark the query
                                    // reads. The column constants count from 1 and the model from
                                    // 0, hence the minus one.
                                    const QModelIndex i = w->fpListado->model()->index(1, col_marca_utilidad - 1);
                                    // A tick box in a view writes this same role, so the change
                                    // takes the path of a user's tick.
                                    w->fpListado->model()->setData(i, Qt::Unchecked, Qt::CheckStateRole);
                                };
                            },
                            [this] {
                                return valor("select remu from trabajador where id_trabajador=8");
                            }},
                           {"FrmUtilidades Todos", menu_utilidades, permiso_modificar,
                            [this](const QString& menu) -> std::function<void()> {
                                auto w = utilidades(menu);
                                return [w] {
                                    w->chkTodos->click();
                                };
                            },
                            [this] {
                                // Both marks move the same way, so their sum changes as soon as
                                // one of them is written.
                                return valor("select sum(remu) from trabajador where id_trabajador in (7,8)");
                            }},
                           {"FrmUtTE Guardar", menu_configuracion, permiso_modificar,
                            [this](const QString&) -> std::function<void()> {
                                // The menu passed in is not used: the window gets its own at
                                // creation, which the next test checks to be menu_configuracion.
                                auto w = por_tipo();
                                w->Lista->setCurrentItem(w->Lista->topLevelItem(0));
                                // The double click is sent as a signal after the row is made
                                // current, so no screen position is needed.
                                emit w->Lista->itemDoubleClicked(w->Lista->topLevelItem(0), 0);
                                w->CmbTe->setCurrentIndex(w->CmbTe->findText(QStringLiteral("OPERATIVO")));
                                w->txtUt->setText(QStringLiteral("12,5"));
                                return [w] {
                                    w->cmdAdd->click();
                                };
                            },
                            [this] {
                                // Guardar has to add a row for this to change; overwriting the row
                                // that was double-clicked would leave the count at 1.
                                return valor("select count(*) from uti_te");
                            }},
                           {"FrmUtTE Eliminar", menu_configuracion, permiso_eliminar,
                            [this](const QString&) -> std::function<void()> {
                                auto w = por_tipo();
                                // The second row exists only after Guardar has stored it, so this
                                // entry must stay behind that one.
                                QTreeWidgetItem* fila = w->Lista->topLevelItem(1);
                                w->Lista->setCurrentItem(fila);
                                emit w->Lista->itemDoubleClicked(fila, 0);
                                return [this, w] {
                                    avisos_->responder(true);
                                    w->cmdEli->click();
                                };
                            },
                            [this] {
                                return valor("select count(*) from uti_te");
                            }},
                       });
}

// The dialogs whose command has no menu code: the additional data works
// under the menu of the list that popped it up, the rate by worker type
// under "Configuración".
TEST_P(DerechosUtilidades, SinCodigoPropioTrabajanBajoElMenuDeQuienLasAbre)
{
    SeleccionDatosAdicionales s;
    s.id_trabajador = 7;
    s.modo_datos_adic = -1;
    s.menu = menu_utilidades;
    // No menu is passed as an argument here, so the code has to come from the selection handed
    // over.
    std::unique_ptr<QWidget> datos(crear_ventana(QStringLiteral("FrmVacDes"), nullptr, s));
    EXPECT_EQ(menu_de_ventana(datos.get()), menu_utilidades);
    // The window returned by por_tipo() lives until the end of the statement, long enough for its
    // menu to be read.
    EXPECT_EQ(menu_de_ventana(por_tipo().get()), menu_configuracion);
    // A menu given wins.
    std::unique_ptr<QWidget> otra(crear_ventana(QStringLiteral("FrmUtTE"), nullptr, {}, menu_utilidades));
    EXPECT_EQ(menu_de_ventana(otra.get()), menu_utilidades);
    // The lists hand their menu over.
    auto w = utilidades(menu_utilidades);
    w->fpListado->sincronizar();
    // The id column of the first row, again less one for the model; the centre of the cell is the
    // point given to the right click.
    const QRect celda = w->fpListado->visualRect(w->fpListado->model()->index(0, col_id_utilidad - 1));
    avisos_->responder(false);
    w->pulsar_listado(Qt::RightButton, celda.center());
    // The right click fills this selection, the same type that FrmVacDes was given at the top of
    // the test.
    EXPECT_EQ(w->seleccion_menu().menu, menu_utilidades);
}

}  // namespace prueba_derechos_annual
