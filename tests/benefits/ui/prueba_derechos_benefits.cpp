// The rights of the benefit windows on their menu: the ledger's and the
// guarantee's saves, the manual days, the payment, the distribution of the
// integral salary, the opening balances, the trust payment and its
// accounting entry, refused to a user without the right and written for one
// with every right; a read-only user's trust list stores no company number.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

#include "benefits/ui/frm_cont_pres.h"
#include "benefits/ui/frm_dist_si.h"
#include "benefits/ui/frm_fideicomiso.h"
#include "benefits/ui/frm_m_dias.h"
#include "benefits/ui/frm_pag_pres.h"
#include "benefits/ui/frm_prest_fijo.h"
#include "benefits/ui/frm_rep_prestacion.h"
#include "benefits/ui/frm_sip.h"
#include "benefits/ui/ventanas_benefits.h"
#include "common/sesion.h"
#include "common/ui/argumentos_nomina.h"
#include "common/ui/controles.h"
#include "common/ui/dialogo_archivo.h"
#include "common/ui/ventanas.h"
#include "engine/apoyo_tasas.h"
#include "engine/apoyo_motor.h"
#include "hoja/hoja.h"
#include "hoja/ui/hoja_grid.h"
#include "support/derechos_ventanas.h"
#include "support/ventanas_guion.h"
#include "treasury/ui/enlace_pago_banco.h"
#include "treasury/ui/frm_ing_egr.h"

// Named: the room's tests are built together.
namespace prueba_derechos_benefits {

// The rights are asked under these codes. The ledger's also covers the manual days, the payment,
// the opening balances, the trust payment and its entry; the other two belong to one window each.
const QString menu_libro = QStringLiteral("11.003.004.001");
const QString menu_garantia = QStringLiteral("11.003.004.003");
const QString menu_sueldo_integral = QStringLiteral("11.002.012");

// Ledger months of 2016 from an opening balance (worker 110), the
// guarantee's salaries of 10 and 11/2018 (worker 120), the months 1 to
// 3/2024 to pay (worker 101, benefit process 30), a ledger month to give
// manual days (worker 105), an integral salary to distribute (worker 101)
// and an opening balance of 09/2018 to load (worker 102, once the months
// the ledger's save stored for him are deleted).
class DerechosPrestaciones : public PruebaMotor {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    // One database serves the six writes of the table below, so workers and years are chosen to
    // keep their results apart: 2016 for the ledger, 2018 for the guarantee, 2024 for the manual
    // days and the payment.
    void preparar() override
    {
        // The post that empleado writes in tipocargo; the line of opening balances below carries
        // the same 90.
        sql("insert into trab_cargos (id_cargo, descripcion) values (90,'ANALISTA')");
        anios_de_tasa(c(), 2016, 2018, Decimal(12));
        sql("update empresa set emp_bono_vac_ley=15");
        empleado(101, QDate(2018, 6, 15));
        empleado(102, QDate(2018, 6, 15));
        empleado(105, QDate(2018, 6, 15));
        empleado(110, QDate(2010, 3, 15));
        empleado(120, QDate(2012, 7, 1));
        // Their salary known from their hire, so the ledger can be stored.
        for (const auto& [id, ingreso] : {std::pair{110, QDate(2010, 3, 15)}, std::pair{120, QDate(2012, 7, 1)}})
            sql("insert into trab_hist_sdo (ths_trab, ths_fecha, ths_sdo_ant, ths_var, ths_var_nom, ths_sdo_act) "
                "values (?,?,0,'','',3000)",
                {id, ingreso});
        // ti_esi marks the row as an opening balance. It stands in month 9, and the ledger's check
        // counts from month 10, so this row does not enter the count.
        sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_esi) values (110,9,2016,?)",
            {c().dialecto().valor_verdadero});
        proceso(21);
        concepto(21, "SUELDO", 2101, sueldo_integral);
        // Whole calendar months: adding a month and taking a day off the first gives 01/10 to
        // 31/10/2018 and 01/11 to 30/11/2018.
        for (int mes : {10, 11}) {
            const QDate desde(2018, mes, 1);
            linea_nomina(120, 21, 2101, desde, desde.addMonths(1).addDays(-1), mes, 2018, "3000");
        }
        proceso(30);
        // The flag makes 30 a benefit process, and its two concepts take the interest and the
        // benefits. The salary lines above go under process 21, which keeps them out of the
        // payment's count on process 30.
        sql("update trab_tipo_nomina set prestacion=? where id_tipo_nomina=30", {c().dialecto().valor_verdadero});
        concepto(30, "INTP", 3001, interes);
        concepto(30, "PRES", 3002);
        // Three months with 1000 of benefits and 10 of interest, the same 01/2024 to 03/2024 that
        // the payment window is given.
        for (int m = 1; m <= 3; ++m)
            sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_prestaciones, ti_int_mensual) "
                "values (101,?,2024,1000,10)",
                {m});
        // ti_diasm is left out of the insert, so a value that appears there comes from the save of
        // the manual days.
        sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_dias, ti_prestaciones) "
            "values (105,3,2024,15,900)");
        // The period runs from 16/01 to 15/02/2024 and so crosses a month's end. It is the one row
        // the fixture puts in trab_si, with 1000 to distribute.
        sql("insert into trab_si (si_trab, si_proceso, si_nomina, si_concepto, si_desde, si_hasta, si_monto) "
            "values (101,21,1,2101,?,?,1000)",
            {QDate(2024, 1, 16), QDate(2024, 2, 15)});
        // One line for worker 102, month 9 of 2018, with semicolons between the fields and decimal
        // commas in the amounts. The dialog is replaced by a function that answers with this path
        // at once; it holds a copy, as the local variable ends with preparar.
        const QString ruta = archivo_de_prueba(dir_.path(), "102;9;2018;90;9000,00;500,00;420,30;-1\r\n");
        instalar_dialogo_archivo([ruta](const QString&, QWidget*) { return ruta; });
    }
    void TearDown() override
    {
        // The installed function outlives the fixture, and the path it answers with lies in a
        // folder that goes away with dir_, so it is withdrawn before the next test.
        instalar_dialogo_archivo({});
        PruebaMotor::TearDown();
    }

    // Workers differ in id and hire date alone; the identity number is the id as text. Post,
    // salary of 3000 and active state are fixed, so a case that needs another salary must store it
    // elsewhere, as preparar does in the history.
    void empleado(int id, const QDate& ingreso)
    {
        sql("insert into trabajador (id_trabajador, cedula, nombre, apellido, fecha_ing, cond_laboral, tipotrabajador, "
            "tipocargo, sueldo, vendedor, instalador, cobrador, zurdo) "
            "values (?,?,'ANA','PEREZ',?,'Activo',1,90,3000,0,0,0,0)",
            {id, QString::number(id), ingreso});
    }
    // The value comes back as text, the form the table of rights takes for counts and amounts
    // alike.
    QString valor(const char* consulta) { return valor_unico(c(), QString::fromLatin1(consulta)).toString(); }

    // Opening balances read from the file, ready to load.
    std::shared_ptr<FrmSip> saldos_leidos()
    {
        // Shared and not unique, because the caller keeps the window inside a std::function, which
        // must be copyable. The answer Yes is set before the click, so a question raised during
        // the import finds it ready.
        auto v = std::make_shared<FrmSip>();
        avisos_->responder(true);
        v->cmdImportar->click();
        EXPECT_EQ(v->Lista->topLevelItemCount(), 1);
        return v;
    }

    // Keeps the balances file on disk for the whole test, since the windows read it when their
    // import button is pressed, long after preparar has ended.
    QTemporaryDir dir_;
};
TAZVEL_SOLO_ESCRITORIO(DerechosPrestaciones);

// A row holds a name, the menu, the right, a function that opens and fills the window, and a
// reading of what the write changes. The opening function returns the write as a second function,
// so that filling the window stays apart from the save whose right is tested. The returned
// function captures the window and thereby keeps it alive.
TEST_P(DerechosPrestaciones, CadaEscrituraPideSuDerecho)
{
    comprobar_derechos(
        c(), avisos_,
        {
            {"FrmRepPrestacion Guardar", menu_libro, permiso_modificar,
             [](const QString& menu) -> std::function<void()> {
                 auto v = std::make_shared<FrmRepPrestacion>(nullptr, QDate(2024, 6, 10));
                 // The window is built directly here, not by name through crear_ventana, which
                 // takes the menu as an argument; without this call it would stand under no menu.
                 fijar_menu_ventana(v.get(), menu);
                 // The salaries of the history, which the ledger stores.
                 v->chkFijo->setChecked(true);
                 v->verReporte();
                 // The indexes count from 0, so 9 is October and 11 is December, the months the
                 // reading below asks for with ti_periodo>=10.
                 v->cmbMesD->setCurrentIndex(9);
                 v->CmbMesH->setCurrentIndex(11);
                 // The year is looked up by its text, as its place depends on the years the list
                 // holds. A year not in the list gives -1 and leaves the combo without a choice.
                 v->cmbAnoH->setCurrentIndex(v->cmbAnoH->findText(QStringLiteral("2016")));
                 v->verReporte();
                 return [v] {
                     v->guardar();
                 };
             },
             [this] {
                 return valor("select count(*) from trab_intereses where ti_anio=2016 and ti_periodo>=10");
             }},
            {"FrmPrestFijo Guardar", menu_garantia, permiso_modificar,
             [this](const QString& menu) -> std::function<void()> {
                 auto v = std::make_shared<FrmPrestFijo>(nullptr, QDate(2024, 6, 10));
                 fijar_menu_ventana(v.get(), menu);
                 // The worker whose salaries are known: the others' would refuse the save.
                 v->txtcodigo->setText(QStringLiteral("120"));
                 // October to November of 2018, the two months for which worker 120 has payroll
                 // lines.
                 v->cmbMesD->setCurrentIndex(9);
                 v->CmbAnoD->setCurrentIndex(v->CmbAnoD->findText(QStringLiteral("2018")));
                 v->CmbMesH->setCurrentIndex(10);
                 v->cmbAnoH->setCurrentIndex(v->cmbAnoH->findText(QStringLiteral("2018")));
                 v->verReporte();
                 return [this, v] {
                     // Asked only of a user who may write: stored without interest.
                     avisos_->responder(true);
                     v->guardar();
                 };
             },
             [this] {
                 // The fixture stores no month of 2018 in trab_intereses; the opening balance of
                 // 09/2018 comes from the last row of this table.
                 return valor("select count(*) from trab_intereses where ti_anio=2018");
             }},
            {"FrmMDias Actualizar", menu_libro, permiso_modificar,
             [this](const QString& menu) -> std::function<void()> {
                 // The key joins worker and month with a semicolon and must match a stored row,
                 // here the one of month 3 of 2024 for worker 105.
                 auto d = std::make_shared<FrmMDias>(QStringLiteral("105;03/2024"));
                 fijar_menu_ventana(d.get(), menu);
                 d->fpAvanzado->item(FrmMDias::fila_dias, 1)->setText(QStringLiteral("2,5"));
                 return [this, d] {
                     avisos_->responder(true);
                     d->actualizar();
                 };
             },
             [this] {
                 return valor("select ti_diasm from trab_intereses where ti_id_trabajador=105");
             }},
            {"FrmPagPres Procesar", menu_libro, permiso_modificar,
             [this](const QString& menu) -> std::function<void()> {
                 // Months are handed over as text, month first. The range takes in the three rows
                 // stored for worker 101.
                 auto v = std::make_shared<FrmPagPres>(
                     SeleccionPagoPrestaciones{{}, QStringLiteral("01/2024"), QStringLiteral("03/2024")});
                 fijar_menu_ventana(v.get(), menu);
                 v->show();
                 // The processes must be in the list by now: on an empty combo, index 0 selects
                 // nothing. The same holds for the period chosen in the distribution window below.
                 v->cmbProcesos->setCurrentIndex(0);
                 poner_fecha_opcional(v->DTPDesde, QDate(2024, 3, 31));
                 return [this, v] {
                     // Asked only of a user who may pay.
                     avisos_->responder(true);
                     v->procesar();
                 };
             },
             [this] {
                 return valor("select count(*) from trab_nomina where id_proceso=30");
             }},
            {"FrmDistSI Guardar", menu_sueldo_integral, permiso_modificar,
             [this](const QString& menu) -> std::function<void()> {
                 auto v = std::make_shared<FrmDistSI>(nullptr, 101);
                 fijar_menu_ventana(v.get(), menu);
                 v->cmbProCan->setCurrentIndex(0);
                 v->cargar_lineas();
                 Hoja& h = v->fpReporte->hoja();
                 // The cell is entered, filled and left for another one, the order in which a user
                 // would type it. The 600 is part of the 1000 stored for worker 101.
                 h.activar(4, 1);
                 h.celda(4, 1).numero(600_d);
                 h.activar(2, 1);
                 return [this, v] {
                     avisos_->responder(true);
                     v->guardar();
                 };
             },
             [this] {
                 // A count sees rows added or removed, not amounts changed, so the case rests on
                 // the distribution altering the number of rows from the fixture's one.
                 return valor("select count(*) from trab_si");
             }},
            // Under a menu when a window that has one opens it.
            {"FrmSip Confirmar", menu_libro, permiso_modificar,
             [this](const QString& menu) -> std::function<void()> {
                 // Done at the opening, before the file is read, so that worker 102 has no stored
                 // month left from the ledger's save. This row therefore works after the ledger's
                 // in the same database.
                 sql("delete from trab_intereses where ti_id_trabajador=102");
                 auto v = saldos_leidos();
                 fijar_menu_ventana(v.get(), menu);
                 return [this, v] {
                     avisos_->responder(true);
                     v->cmdConfirmar->click();
                 };
             },
             [this] {
                 // The condition on ti_esi limits the count to opening balances, leaving out
                 // ordinary ledger months of the same worker.
                 return valor("select count(*) from trab_intereses where ti_id_trabajador=102 and ti_esi<>0");
             }},
        });
}

// Opened from the maintenance window, which stands under no menu, the
// opening balances are loaded by an administrator only.
TEST_P(DerechosPrestaciones, SaldosInicialesSinMenuSoloElAdministrador)
{
    fijar_derechos(c(), menu_libro);  // logs the company's user on
    // With 0 the user is no administrator, with 1 he is. The right he has on the ledger's menu
    // does not count here, because saldos_leidos leaves the window without a menu.
    sql("update vendedores set tipou=0");
    {
        auto v = saldos_leidos();
        // Reading the file may leave messages and questions of its own. The checks below compare
        // the whole list with a single refusal, so both lists are emptied just before the click.
        avisos_->mostrados.clear();
        avisos_->preguntas.clear();
        v->cmdConfirmar->click();
        EXPECT_EQ(avisos_->textos(), std::vector<QString>{aviso_sin_permiso()});
        // The refusal comes before the confirmation: the user is not asked about something he may
        // not do.
        EXPECT_TRUE(avisos_->preguntas.empty());
    }
    EXPECT_EQ(valor("select count(*) from trab_intereses where ti_id_trabajador=102"), "0");
    sql("update vendedores set tipou=1");
    // The first window ended with its block, so the file is read again into a new one for the
    // administrator. Its one line gives one stored row.
    auto v = saldos_leidos();
    avisos_->responder(true);
    v->cmdConfirmar->click();
    EXPECT_EQ(valor("select count(*) from trab_intereses where ti_id_trabajador=102"), "1");
}

// Workers 1 to 3 with benefits of 4 to 6/2024 and their ledger accounts.
class DerechosFideicomiso : public PruebaMotor {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    // Three workers with three months of 100 give 300 each and 900 in all. Their accounts have 20
    // digits, 19 fixed and the id as the last, and each has his own benefits account with one
    // payable account shared by the three.
    void preparar() override
    {
        for (int id : {1, 2, 3}) {
            sql("insert into trabajador (id_trabajador, cedula, venezolano, nombre, apellido, fecha_ing, "
                "cond_laboral, tipotrabajador, directivo, nro_cf, cc_pso, cc_cxp, vendedor, instalador, cobrador, "
                "zurdo) values (?,?,'V','ANA','PEREZ',?,'Activo',1,0,?,?,'2.1.03',0,0,0,0)",
                {id, QString::number(14567889 + id), QDate(2015, 3, 10),
                 QStringLiteral("0108012345678901234%1").arg(id), QStringLiteral("2.1.01.%1").arg(id)});
            for (int mes : {4, 5, 6})
                sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_prestaciones) "
                    "values (?,?,2024,100)",
                    {id, mes});
        }
        for (const char* codigo : {"2.1.01.1", "2.1.01.2", "2.1.01.3", "2.1.03"})
            sql("insert into plan_cuentas (codigo, descripcion, movimiento, edo_resul, bal_gen, haber, banco_caja, "
                "aju_inf, depreciable) values (?,'CUENTA',1,0,0,0,0,0,0)",
                {QString::fromLatin1(codigo)});
        // crear_ventana finds windows by their registered name, so this must run before
        // por_nombre. The bank listing gets an opener that does nothing.
        registrar_ventanas_benefits();
        instalar_abridor_pago_banco([](const SeleccionPagoBanco&, QWidget*) {});
    }
    void TearDown() override
    {
        instalar_abridor_pago_banco({});
        PruebaMotor::TearDown();
    }

    // Goes through the registry, as the program does, so the menu reaches the window when it is
    // created. With no parent given, the shared pointer is the owner. A window of another type
    // gives a null pointer, which the check reports.
    template <typename V>
    std::shared_ptr<V> por_nombre(const char* nombre, const QString& menu, const ArgumentoVentana& argumento)
    {
        std::shared_ptr<V> v(qobject_cast<V*>(crear_ventana(QString::fromLatin1(nombre), nullptr, argumento, menu)));
        EXPECT_TRUE(v);
        return v;
    }
    std::shared_ptr<FrmFideicomiso> fideicomiso(const QString& menu)
    {
        return por_nombre<FrmFideicomiso>(
            "FrmFideicomiso", menu, SeleccionFideicomiso{QStringLiteral("04/2024"), QStringLiteral("06/2024"), 0, 0});
    }

    // The payment dialog is rejected and stores nothing, so the evidence that the user got through
    // is the number of dialogs opened.
    int pagos_abiertos_ = 0;
};
TAZVEL_SOLO_ESCRITORIO(DerechosFideicomiso);

TEST_P(DerechosFideicomiso, PagoYAsientoPidenSuDerecho)
{
    comprobar_derechos(c(), avisos_,
                       {
                           {"FrmFideicomiso Liquidar", menu_libro, permiso_modificar,
                            [this](const QString& menu) -> std::function<void()> {
                                auto v = fideicomiso(menu);
                                return [this, v] {
                                    // The dialog is modal and click() does not return until it
                                    // closes, so its closing is queued beforehand and runs in the
                                    // dialog's own event loop. If the user is refused, no dialog
                                    // is active, the cast gives null and the count stays as it
                                    // was.
                                    QTimer::singleShot(0, [this] {
                                        if (auto* d = qobject_cast<FrmIngEgr*>(QApplication::activeModalWidget())) {
                                            ++pagos_abiertos_;
                                            d->reject();
                                        }
                                    });
                                    v->cmdLiquidar->click();
                                };
                            },
                            [this] {
                                return QString::number(pagos_abiertos_);
                            }},
                           {"FrmContPres Aceptar", menu_libro, permiso_modificar,
                            [this](const QString& menu) -> std::function<void()> {
                                auto v = por_nombre<FrmContPres>(
                                    "FrmContPres", menu, PeriodoContabilizacion{QDate(2024, 4, 1), QDate(2024, 6, 1)});
                                v->DtpFecha->setDate(QDate(2024, 7, 2));
                                return [this, v] {
                                    avisos_->responder(true);
                                    v->cmdAceptar->click();
                                };
                            },
                            [this] {
                                // Posting adds an entry header, so one more row in enc_asiento
                                // shows that the write went through.
                                return valor_unico(c(), "select count(*) from enc_asiento").toString();
                            }},
                       });
}

// A read-only user lists the trust deposits; the company number he typed
// is not kept.
TEST_P(DerechosFideicomiso, SoloLecturaListaSinGuardarElNumero)
{
    // The rights are set before the window is opened, here to reading alone, on the same menu the
    // window is given.
    fijar_derechos(c(), menu_libro, solo_lectura);
    auto v = fideicomiso(menu_libro);
    v->cmbBanco->setCurrentIndex(0);  // Banesco
    // The number has the eight digits this bank's listing asks for, so the listing itself succeeds
    // and what is tested is that the number is not stored.
    v->txtNroEmpresa->setText(QStringLiteral("87654321"));
    v->cmdVer->click();
    EXPECT_EQ(v->lwTxt->topLevelItemCount(), 3);
    // The listing is not refused, and the number is dropped without a message.
    EXPECT_TRUE(avisos_->mostrados.empty()) << avisos_->mostrados.front().texto.toStdString();
    EXPECT_EQ(valor_unico(c(), "select nro_fideicomiso from empresa").toString(), QString());
}

}  // namespace prueba_derechos_benefits
