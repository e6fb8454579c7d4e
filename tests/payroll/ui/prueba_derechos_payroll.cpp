// The rights of the payroll windows on their menu: the pre-payroll's run,
// note, recalculation, deletes and conversion, the custom list, the
// processed payroll's payment date, note, period, import and delete, the
// adjustment of a worker's lines, the payment of his history and the
// worker window's pre-payroll page, refused to a user without the right and
// written for one with every right.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

#include "../apoyo_corrida_prenomina.h"
#include "common/sesion.h"
#include "common/ui/dialogo_archivo.h"
#include "common/ui/ventanas.h"
#include "hoja/hoja.h"
#include "hoja/ui/hoja_grid.h"
#include "payroll/ui/frm_a_concepto.h"
#include "payroll/ui/frm_historial.h"
#include "payroll/ui/frm_nomina_procesada.h"
#include "payroll/ui/frm_opciones.h"
#include "payroll/ui/frm_pre_nom_per.h"
#include "payroll/lista_personalizada.h"
#include "payroll/ui/frm_pre_nomina.h"
#include "payroll/ui/pagina_prenomina_trabajador.h"
#include "support/derechos_ventanas.h"
#include "support/ventanas_guion.h"
#include "treasury/ui/frm_ing_egr.h"

// Named: the room's tests are built together.
namespace prueba_derechos_payroll {

// Checks each write of the payroll windows against the right it asks for. Two fixtures seed the
// data; filas(), and the list inside the last test, describe a write as a name, a menu, a right, a
// builder that sets up the window and returns the write as a closure, and a probe that reads the
// value the write changes. comprobar_derechos takes these rows together with avisos_, which holds
// the scripted answers. The rows of a test work on the same tables and later ones use what earlier
// ones wrote, so their order is part of the test.
const QString menu_prenomina = QStringLiteral("79.599.430");
const QString menu_nomina = QStringLiteral("11.002.009");
const QString menu_trabajador = QStringLiteral("11.001.006");

// Process 20 with workers 1 and 2, its first fortnight of March 2024 to
// run, the second one's lines to convert, a custom list to delete, a
// processed run that spans April and May, and a file to import.
class DerechosNomina : public PruebaCorridaPrenomina {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    // Leaves the first fortnight without lines, so that the run has something to write, and gives
    // the second one pre-payroll lines but no processed ones, so that the conversion has.
    void preparar() override
    {
        proceso(proceso_corrida);
        trabajador(1, 1);
        trabajador(2, 1);
        sql("update trabajador set sueldo=3000 where id_trabajador in (1,2)");
        concepto_formula(proceso_corrida, QStringLiteral("A"), 101, 1, QStringLiteral("100"));
        concepto_formula(proceso_corrida, QStringLiteral("D"), 102, 2, QStringLiteral("10"), deduccion);
        periodo_calendario(proceso_corrida, inicio_corrida(), fin_corrida());
        // 31 March less 15 days is 16 March, the day segunda_desde() returns. Keep the two in
        // step: the seeded lines and several probes use that function, not this sum.
        periodo_calendario(proceso_corrida, segunda.addDays(-15), segunda);
        for (int t : {1, 2}) {
            linea_pre(t, 1, 101, "100", {}, proceso_corrida, segunda_desde(), segunda);
            // A deduction is stored with its sign, so 100 and -10 leave each worker with 90.
            linea_pre(t, 1, 102, "-10", {}, proceso_corrida, segunda_desde(), segunda);
        }
        // Worker 2 alone starts on the custom list. The row that deletes the list sees the count
        // leave 1, and the row that adds to it looks for worker 1, whom this insert leaves out.
        sql("insert into trab_personalizado (id_trabajador, vendedor, cobrador, instalador, vacacion, prestamo, "
            "tipotrabajador) values (2,0,0,0,0,0,1)");
        // The dates run from 25 April to 8 May while the line belongs to period 4, so the row that
        // changes the period to 5 has a difference to show.
        linea_nomina(1, proceso_corrida, 101, abril, QDate(2024, 5, 8), 4, 2024, "100");
        sesion().filtro_procesos = procesos_periodicos;
        // The line starts on 01/06/2024, a date no seeded line has, so the import's probe counts
        // from 0.
        const QString ruta = archivo_de_prueba(dir_.path(), "20;1;2;101;01/06/2024;15/06/2024;1;50.00;6;2024\n");
        // Stands in for the file dialog, which would wait for a person. The path is captured by
        // value because the local is gone by the time a window asks for it.
        instalar_dialogo_archivo([ruta](const QString&, QWidget*) { return ruta; });
    }
    void TearDown() override
    {
        // The replacement is not a member and would outlast the fixture, handing later tests a
        // path in a folder that is removed along with dir_.
        instalar_dialogo_archivo({});
        PruebaCorridaPrenomina::TearDown();
    }

    static QDate segunda_desde() { return QDate(2024, 3, 16); }
    const QDate segunda{2024, 3, 31};
    const QDate abril{2024, 4, 25};

    // Gives text whatever the column's type, so counts, sums, ids and periods can serve as probes
    // alike. The query has to yield a single value.
    QString valor(const QString& consulta, std::initializer_list<QVariant> valores = {})
    {
        return valor_unico(c(), consulta, valores).toString();
    }
    // The process is written out as 20 here and in lineas(); if proceso_corrida changes, both
    // queries have to follow or the probes read nothing.
    QString lineas_pre(const QDate& desde)
    {
        return valor("select count(*) from trab_pre_nomina where id_proceso=20 and fecha_inicio=?", {desde});
    }
    QString lineas(const QDate& desde)
    {
        return valor("select count(*) from trab_nomina where id_proceso=20 and fecha_inicio=?", {desde});
    }

    // The pre-payroll window on a period of process 20, "(Todos)".
    std::shared_ptr<FrmPreNomina> prenomina(const QString& menu, int periodo = 0)
    {
        // Shared, because the builder returns before the write happens: the closure keeps a copy
        // of the pointer, and that copy keeps the window alive.
        auto v = std::make_shared<FrmPreNomina>();
        fijar_menu_ventana(v.get(), menu);
        // findData gives -1 for a process that is not in the list, and index -1 clears the
        // selection, so a process missing from the list shows up as a row that writes nothing.
        v->cmbProcesos->setCurrentIndex(v->cmbProcesos->findData(proceso_corrida));
        // Position 0 is the first fortnight, which the run fills, and 1 the second, which the
        // conversion row passes.
        v->cmbProCan->setCurrentIndex(periodo);
        v->cmbNomina->setCurrentIndex(1);
        return v;
    }
    // The processed-payroll window on process 20 and those dates.
    std::shared_ptr<FrmNominaProcesada> nomina(const QString& menu, const QDate& desde, const QDate& hasta)
    {
        auto v = std::make_shared<FrmNominaProcesada>();
        fijar_menu_ventana(v.get(), menu);
        v->cmbProcesos->setCurrentIndex(v->cmbProcesos->findData(proceso_corrida));
        // The rows pass either 16 to 31 March, for the lines the conversion writes, or 25 April to
        // 8 May, for the line seeded in preparar().
        v->DTPDesde->setDate(desde);
        v->DTPHasta->setDate(hasta);
        return v;
    }
    SeleccionAjuste del_trabajador_1(bool procesada, const QDate& desde, const QDate& hasta)
    {
        // procesada tells the two uses apart: false for the recalculation, whose probe reads
        // trab_pre_nomina, and true for frmAConcepto, whose probe reads trab_nomina.
        SeleccionAjuste s;
        s.procesada = procesada;
        s.id_proceso = proceso_corrida;
        s.id_trabajador = 1;
        s.desde = desde;
        s.hasta = hasta;
        return s;
    }

    // Rows build on each other. The run writes the first fortnight, which is then annotated,
    // recalculated and deleted; the conversion writes the processed March lines, which the
    // adjustment, the payment date and the second note need. Insert or move a row with this chain
    // in mind, and with the positions that ConversionYNominaProcesada picks. The closures capture
    // this, so they must not outlive the fixture.
    std::vector<AccionVentana> filas()
    {
        return {
            {"FrmPreNomina Pre-Nómina", menu_prenomina, permiso_modificar,
             [this](const QString& menu) -> std::function<void()> {
                 auto v = prenomina(menu);
                 // The setup above is done when the builder is called; only the write itself goes
                 // in the closure, so that the probe can be read between the two.
                 return [this, v] {
                     // The answer is queued before the click, because the click runs the handler
                     // to its end, its question included, before it returns.
                     avisos_->responder(true);
                     v->cmdProcesar->click();
                 };
             },
             [this] {
                 return lineas_pre(inicio_corrida());
             }},
            {"FrmPreNomina Observación", menu_prenomina, permiso_modificar,
             [this](const QString& menu) -> std::function<void()> {
                 // Stays on the first fortnight, whose lines exist only once the run has written
                 // them.
                 auto v = prenomina(menu);
                 return [this, v] {
                     avisos_->escribir(QStringLiteral("nota"));
                     v->cmdComen->click();
                 };
             },
             [this] {
                 return valor("select count(*) from trab_pre_nomina where comentario_02='nota'");
             }},
            {"FrmOpciones Re-Calcular", menu_prenomina, permiso_modificar,
             [this](const QString& menu) -> std::function<void()> {
                 auto v = prenomina(menu);
                 // The options window gets its selection directly and no parent, as the second
                 // member of the delivery is null; the menu is therefore set on it as well.
                 auto o = std::make_shared<FrmOpciones>(
                     nullptr, EntregaOpciones{del_trabajador_1(false, inicio_corrida(), fin_corrida()), nullptr});
                 fijar_menu_ventana(o.get(), menu);
                 o->OptRecal->setChecked(true);
                 return [this, v, o] {
                     avisos_->responder(true);
                     o->cmdAgregar->click();
                 };
             },
             [this] {
                 // A recalculation may leave as many lines as before, which a count would not
                 // notice. The highest id shows that lines were written anew.
                 return valor(
                     "select max(Id_pre_nomina) from trab_pre_nomina where id_trabajador=1 and "
                     "fecha_inicio=?",
                     {inicio_corrida()});
             }},
            {"FrmPreNomina Eliminar", menu_prenomina, permiso_eliminar,
             [this](const QString& menu) -> std::function<void()> {
                 auto v = prenomina(menu);
                 return [this, v] {
                     avisos_->responder(true);
                     v->eliminar();
                 };
             },
             [this] {
                 // The same probe as the run's, read the other way: there the count rises from 0,
                 // here it falls back. Rows that need the first fortnight's lines have to come
                 // before this one.
                 return lineas_pre(inicio_corrida());
             }},
            {"FrmPreNomina Nómina", menu_prenomina, permiso_modificar,
             [this](const QString& menu) -> std::function<void()> {
                 // Moves to the second fortnight, whose lines were seeded rather than run, so the
                 // conversion does not depend on the rows above.
                 auto v = prenomina(menu, 1);
                 return [this, v] {
                     // Two questions are expected, so two answers are queued; they are used up in
                     // order.
                     avisos_->responder(true);
                     avisos_->responder(true);
                     v->cmdNomina->click();
                 };
             },
             [this] {
                 return lineas(segunda_desde());
             }},
            {"FrmPreNomina Eliminar Personalizada", menu_prenomina, permiso_eliminar,
             [this](const QString& menu) -> std::function<void()> {
                 auto v = prenomina(menu);
                 return [this, v] {
                     avisos_->responder(true);
                     v->CmdEP->click();
                 };
             },
             [this] {
                 return valor("select count(*) from trab_personalizado");
             }},
            {"FrmPreNomPer Procesar", menu_prenomina, permiso_modificar,
             [](const QString& menu) -> std::function<void()> {
                 auto v = std::make_shared<FrmPreNomPer>(nullptr, ListaPersonalizada::Nomina);
                 fijar_menu_ventana(v.get(), menu);
                 v->cmbNomina->setCurrentIndex(v->cmbNomina->findData(1));
                 // The list is filled by this click. Without it there would be no item 0 to tick
                 // and the next line would go through a null pointer.
                 v->cmdVer->click();
                 v->Lista->topLevelItem(0)->setCheckState(0, Qt::Checked);
                 return [v] {
                     v->cmdProcesar->click();
                 };
             },
             [this] {
                 // Asks for worker 1 by id, so the first item of the list has to be that worker; a
                 // plain count would also accept another one.
                 return valor("select count(*) from trab_personalizado where id_trabajador=1");
             }},
            {"frmAConcepto Guardar", menu_nomina, permiso_modificar,
             [this](const QString& menu) -> std::function<void()> {
                 auto v = std::make_shared<frmAConcepto>(nullptr, del_trabajador_1(true, segunda_desde(), segunda));
                 fijar_menu_ventana(v.get(), menu);
                 // Typed into the sheet during setup, so that the closure holds nothing but the
                 // saving.
                 v->fpReporte->hoja().celda(4, 2).numero(25.5);
                 return [v] {
                     v->cmdAgregar->click();
                 };
             },
             [this] {
                 // A sum notices an amount that changes while the number of lines stays the same.
                 // It reads the lines converted from the seeded 100 and -10.
                 return valor("select sum(monto) from trab_nomina where id_trabajador=1 and fecha_inicio=?",
                              {segunda_desde()});
             }},
            {"FrmNominaProcesada fecha de pago", menu_nomina, permiso_modificar,
             [this](const QString& menu) -> std::function<void()> {
                 // These dates have processed lines only after the conversion row, so this row and
                 // the next one have to follow it.
                 auto v = nomina(menu, segunda_desde(), segunda);
                 v->chkFechaPago->setChecked(true);
                 v->DTPFecha->setDate(QDate(2024, 4, 1));
                 return [this, v] {
                     avisos_->responder(true);
                     v->guardar();
                 };
             },
             [this] {
                 return valor("select count(*) from trab_nomina where fecha_pago is not null");
             }},
            {"FrmNominaProcesada Observación", menu_nomina, permiso_modificar,
             [this](const QString& menu) -> std::function<void()> {
                 auto v = nomina(menu, segunda_desde(), segunda);
                 return [this, v] {
                     avisos_->escribir(QStringLiteral("pagar"));
                     v->cmdComen->click();
                 };
             },
             [this] {
                 return valor("select count(*) from trab_nomina where comentario_02='pagar'");
             }},
            {"FrmHistorial Pagar", menu_trabajador, permiso_modificar,
             [this](const QString& menu) -> std::function<void()> {
                 auto v = std::make_shared<FrmHistorial>(1);
                 fijar_menu_ventana(v.get(), menu);
                 for (int i = 0; i < v->Lista_enc->topLevelItemCount(); ++i)
                     v->Lista_enc->topLevelItem(i)->setCheckState(0, Qt::Checked);
                 return [this, v] {
                     // The click blocks while the payment dialog is open. A timer of 0 set
                     // beforehand fires inside the dialog's own event loop, counts it and closes
                     // it. When no dialog opens, the cast gives null and nothing is counted.
                     QTimer::singleShot(0, [this] {
                         if (auto* d = qobject_cast<FrmIngEgr*>(QApplication::activeModalWidget())) {
                             ++pagos_abiertos_;
                             d->reject();
                         }
                     });
                     avisos_->responder(true);
                     v->cmdPagar->click();
                 };
             },
             [this] {
                 // The dialog is left without paying, so the tables have nothing to show; the
                 // number of dialogs opened is the evidence instead.
                 return QString::number(pagos_abiertos_);
             }},
            {"FrmNominaProcesada período", menu_nomina, permiso_modificar,
             [this](const QString& menu) -> std::function<void()> {
                 auto v = nomina(menu, abril, QDate(2024, 5, 8));
                 return [this, v] {
                     // Text typed into the prompt as month/year; the probe then goes from the
                     // seeded 4 to 5.
                     avisos_->escribir(QStringLiteral("5/2024"));
                     avisos_->responder(true);
                     // The label's link is followed by emitting its signal, which spares the test
                     // from finding the link's place on the screen.
                     emit v->Label2->linkActivated(QString());
                 };
             },
             [this] {
                 return valor("select periodo from trab_nomina where fecha_inicio=?", {abril});
             }},
            {"FrmNominaProcesada Importar", menu_nomina, permiso_modificar,
             [this](const QString& menu) -> std::function<void()> {
                 // The window stays on March while the imported line is of June, so the probe
                 // looks for the file's date and not for the window's.
                 auto v = nomina(menu, segunda_desde(), segunda);
                 return [this, v] {
                     avisos_->responder(true);
                     v->cmdImportar->click();
                 };
             },
             [this] {
                 return lineas(QDate(2024, 6, 1));
             }},
            {"FrmNominaProcesada Eliminar", menu_nomina, permiso_eliminar,
             [this](const QString& menu) -> std::function<void()> {
                 // The last row, as it removes the April line that the period row reads.
                 auto v = nomina(menu, abril, QDate(2024, 5, 8));
                 return [this, v] {
                     avisos_->responder(true);
                     avisos_->responder(true);
                     v->eliminar();
                 };
             },
             [this] {
                 return lineas(abril);
             }},
        };
    }

    QTemporaryDir dir_;
    // Raised by the payment row's timer and read by its probe.
    int pagos_abiertos_ = 0;
};
TAZVEL_SOLO_ESCRITORIO(DerechosNomina);

TEST_P(DerechosNomina, CadaEscrituraPideSuDerecho)
{
    AbridorGuion abridor;
    comprobar_derechos(c(), avisos_, filas());
}

// On both kinds: the conversion, then the processed payroll's payment date
// and note.
class DerechosNominaAmbos : public DerechosNomina {};
// gtest instantiates by suite name, so the empty subclass is what lets the same fixture run on
// both kinds while DerechosNomina keeps its own instantiation.
TAZVEL_AMBOS_TIPOS(DerechosNominaAmbos);

TEST_P(DerechosNominaAmbos, ConversionYNominaProcesada)
{
    AbridorGuion abridor;
    const std::vector<AccionVentana> todas = filas();
    // Picked by position, counting from 0: 4 is the conversion, 8 the payment date and 9 the note
    // on processed lines. A row added before them in filas() shifts these numbers. The conversion
    // goes first because the other two work on its lines.
    comprobar_derechos(c(), avisos_, {todas[4], todas[8], todas[9]});
}

// The worker window's page: the seeded loan process "PRÉSTAMOS" (4) on
// 16 to 31/03/2024, workers 11, 12 and 13 of type "OPERATIVO", worker 13
// with a line of 1500 of the loan concept.
class DerechosPaginaTrabajador : public PruebaCorridaPrenomina {
protected:
    static constexpr int proceso_pagina = 4;
    static constexpr int tipo_pagina = 2;

    void preparar() override
    {
        // One worker for each chain of writes, so they don't disturb one another: 11 is run and
        // then deleted, 12 gets a manual value that is then confirmed, and 13 has his payment
        // distributed.
        for (int t : {11, 12, 13})
            trabajador(t, tipo_pagina);
        sql("update trabajador set sueldo=3000 where id_trabajador in (11,12,13)");
        concepto_formula(proceso_pagina, QStringLiteral("A"), 401, 1, QStringLiteral("30"));
        periodo_calendario(proceso_pagina, desde, hasta);
        // The line exists from the start because no earlier row writes one for worker 13.
        linea_pre(13, tipo_pagina, 401, "1500", {}, proceso_pagina, desde, hasta);
        sesion().filtro_procesos = 0;
    }

    const QDate desde{2024, 3, 16};
    const QDate hasta{2024, 3, 31};

    // The page of the worker inside a window under the menu.
    std::shared_ptr<PaginaPrenominaTrabajador> pagina(const QString& menu, int trabajador)
    {
        // The page is a part of a window, so the menu goes on the window that holds it, and before
        // the page is built.
        auto ventana = std::make_shared<QWidget>();
        fijar_menu_ventana(ventana.get(), menu);
        // The window is the parent and deletes the page. The pointer returned below shares the
        // window's ownership and merely points at the page; a shared pointer made from p alone
        // would delete it a second time.
        auto* p = new PaginaPrenominaTrabajador(ventana.get());
        p->cargar_parte(trabajador);
        p->cmbProcesos->setCurrentIndex(p->cmbProcesos->findData(proceso_pagina));
        p->DTPFd->setDate(desde);
        p->DtpFh->setDate(hasta);
        // The page lives as long as its window.
        return std::shared_ptr<PaginaPrenominaTrabajador>(ventana, p);
    }
    QString de(const char* tabla, int trabajador)
    {
        // A table name can't be a bound value, so it is spliced into the text, while the worker is
        // bound.
        return valor_unico(c(),
                           QStringLiteral("select count(*) from %1 where id_trabajador=?").arg(QLatin1String(tabla)),
                           {trabajador})
            .toString();
    }
};
TAZVEL_SOLO_ESCRITORIO(DerechosPaginaTrabajador);

TEST_P(DerechosPaginaTrabajador, CadaEscrituraPideSuDerecho)
{
    AbridorGuion abridor;
    comprobar_derechos(c(), avisos_,
                       {
                           {"PreNómina Pre-Nómina", menu_trabajador, permiso_modificar,
                            [this](const QString& menu) -> std::function<void()> {
                                auto p = pagina(menu, 11);
                                return [this, p] {
                                    avisos_->responder(true);
                                    p->cmdProcesar->click();
                                };
                            },
                            [this] {
                                return de("trab_pre_nomina", 11);
                            }},
                           {"PreNómina Valor Manual", menu_trabajador, permiso_modificar,
                            [this](const QString& menu) -> std::function<void()> {
                                auto p = pagina(menu, 12);
                                return [this, p] {
                                    avisos_->responder(true);
                                    p->valor_manual();
                                };
                            },
                            [this] {
                                return de("trab_pre_nomina", 12);
                            }},
                           {"PreNómina Eliminar", menu_trabajador, permiso_eliminar,
                            [this](const QString& menu) -> std::function<void()> {
                                auto p = pagina(menu, 11);
                                return [this, p] {
                                    avisos_->responder(true);
                                    p->cmdEli->click();
                                };
                            },
                            [this] {
                                // Needs the lines the first row wrote for worker 11; without them
                                // the count would be 0 before and after.
                                return de("trab_pre_nomina", 11);
                            }},
                           {"PreNómina Confirmar", menu_trabajador, permiso_modificar,
                            [this](const QString& menu) -> std::function<void()> {
                                auto p = pagina(menu, 12);
                                return [this, p] {
                                    avisos_->responder(true);
                                    p->cmdNomina->click();
                                };
                            },
                            [this] {
                                // Reads the processed table, since confirming turns the
                                // pre-payroll line left by the manual value into a processed one.
                                return de("trab_nomina", 12);
                            }},
                           {"PreNómina Distribuir Pagos", menu_trabajador, permiso_modificar,
                            [this](const QString& menu) -> std::function<void()> {
                                auto p = pagina(menu, 13);
                                // Loads the report as part of the setup, so the closure does only
                                // the distribution.
                                p->verReporte();
                                return [this, p] {
                                    avisos_->responder(true);
                                    p->distribuir_pagos();
                                };
                            },
                            [this] {
                                return de("trab_nomina", 13);
                            }},
                       });
}

}  // namespace prueba_derechos_payroll
