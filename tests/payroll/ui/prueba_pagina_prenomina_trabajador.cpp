// The worker window's pre-payroll page, offscreen: plugged into the window
// made by name, refused without a saved worker, the run of one worker with
// its audit row and review sheet, the conversion of one worker and its
// refusals before any question, the refusal of a vacation process and the
// deletion of his lines.
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

#include "../apoyo_corrida_prenomina.h"
#include "common/sesion.h"
#include "common/ui/argumentos_nomina.h"
#include "common/ui/ventanas.h"
#include "definitions/ui/frm_vmi.h"
#include "hoja/hoja.h"
#include "hoja/ui/hoja_grid.h"
#include "payroll/conversion_nomina.h"
#include "payroll/ui/pagina_prenomina_trabajador.h"
#include "payroll/ui/ventanas_payroll.h"
#include "support/ventanas_guion.h"
#include "workers/ui/frm_trabajador.h"
#include "workers/ui/ventanas_workers.h"

namespace {

// The company's starting rows: "PRÉSTAMOS" (a loan process), "VACACIONES"
// and the worker type "OPERATIVO".
constexpr int proceso_pagina = 4;
// The page refuses to convert runs of this process, which
// ProcesoDeVacacionesRechazadoYEliminarSusLineas relies on.
constexpr int proceso_vacaciones_pagina = 3;
// Rows written for this worker type carry it as id_nomina, so the literal id_nomina=2 in the
// queries below has to change along with it.
constexpr int tipo_pagina = 2;
// The expected notices and audit texts spell this period out as 16/03/2024 al 31/03/2024, and one
// query as '2024-03-16'. Moving the dates means editing those strings too.
const QDate pagina_desde(2024, 3, 16);
const QDate pagina_hasta(2024, 3, 31);

}  // namespace

// Fixture for the page inside its real window. preparar() seeds two workers, two formula concepts
// and one calendar period, then registers the windows; each test calls abrir() to build the window
// for one worker and, as a rule, elegir() to pick process and period. Pre-payroll rows come either
// from a real run through the page or straight from linea_pagina(). The scripted notices in
// avisos_ supply the answers and keep what was asked and shown.
class PaginaPrenominaTrab : public PruebaCorridaPrenomina {
protected:
    void preparar() override
    {
        trabajador(11, tipo_pagina);
        trabajador(12, tipo_pagina);
        // Worker 11 alone gets an income-tax rate; the review sheet prints that 5 in brackets
        // after the concept's description.
        sql("update trabajador set sueldo=3000,islr=5 where id_trabajador=11");
        sql("update trabajador set sueldo=3000 where id_trabajador=12");
        // A run for one worker gives an assignment of 30 and a deduction of 45, so the net is -15:
        // negative on purpose, for the yellow total.
        concepto_formula(proceso_pagina, QStringLiteral("A"), 401, 1, QStringLiteral("30"));
        concepto_formula(proceso_pagina, QStringLiteral("I"), 402, 2, QStringLiteral("45"), deduccion);
        sql("update trab_conceptos set descripcion='Impuesto S/R',islr=-1 where id_concepto_nomina=402");
        periodo_calendario(proceso_pagina, pagina_desde, pagina_hasta);
        sesion().filtro_procesos = 0;
        // Registered before any abrir(), which makes the window by name and then looks for the
        // page among its children.
        registrar_ventanas_workers();
        registrar_ventanas_payroll();
    }
    void TearDown() override
    {
        // Without this the window would live until the fixture's destructor, after the base
        // TearDown() has already run.
        ventana_.reset();
        PruebaCorridaPrenomina::TearDown();
    }

    // The worker window made by name on the worker; its page.
    PaginaPrenominaTrabajador* abrir(int trabajador)
    {
        // The session is how the worker reaches the window, so it is set before the window is
        // made. Zero opens it with no worker.
        sesion().id_trabajador_actual = trabajador;
        ventana_.reset(crear_ventana(QStringLiteral("frmTrab")));
        // EXPECT rather than ASSERT, because a gtest ASSERT cannot be used in a function that
        // returns a value. On a failed cast the result is null, so callers assert the pointer
        // before using it.
        auto* v = qobject_cast<FrmTrab*>(ventana_.get());
        EXPECT_TRUE(v);
        // Opened from the worker list, under its menu: the page asks its
        // rights there.
        if (v)
            bajo_menu(c(), v, QStringLiteral("11.001.006"));
        return v ? v->findChild<PaginaPrenominaTrabajador*>() : nullptr;
    }

    // Looks the process up by its id, not by its position in the list, and then takes the first
    // period offered. The period comes second because the list belongs to the chosen process.
    static void elegir(PaginaPrenominaTrabajador* p, int proceso = proceso_pagina)
    {
        p->cmbProcesos->setCurrentIndex(p->cmbProcesos->findData(proceso));
        p->cmbProCan->setCurrentIndex(0);
    }

    // Writes a pre-payroll row directly, with no run, for the fixture's type, process and period.
    // The amount is signed: deductions go in as negative text such as "-10".
    void linea_pagina(int trabajador, int concepto, const char* monto)
    {
        linea_pre(trabajador, tipo_pagina, concepto, monto, {}, proceso_pagina, pagina_desde, pagina_hasta);
    }

    // Compares the whole action text, not a part of it. The text is placed between single quotes,
    // so it must not contain an apostrophe.
    int auditorias_pagina(const QString& accion)
    {
        return contar_filas(QStringLiteral("trab_auditoria"),
                            QStringLiteral("ta_accion='") + accion + QLatin1Char('\''));
    }

    // Returns the first row whose cell matches exactly. Rows count from 1, which leaves 0 free to
    // mean not found; tests check for a row above 0 before reading its cells.
    static int fila_pagina(const Hoja& h, int col, const QString& texto)
    {
        for (int f = 1; f <= h.filas(); ++f) {
            if (h.texto(col, f) == texto)
                return f;
        }
        return 0;
    }

    // Owns the window, and through it the page: a pointer returned by abrir() dies when this is
    // reset.
    std::unique_ptr<QWidget> ventana_;
};
TAZVEL_SOLO_ESCRITORIO(PaginaPrenominaTrab);

TEST_P(PaginaPrenominaTrab, EnLaVentanaYNadaSinTrabajadorGuardado)
{
    PaginaPrenominaTrabajador* p = abrir(0);
    ASSERT_TRUE(p);
    auto* v = qobject_cast<FrmTrab*>(ventana_.get());
    EXPECT_EQ(v->SSTab1->tabText(v->SSTab1->count() - 1), QStringLiteral("PreNómina"));
    EXPECT_EQ(v->SSTab1->widget(v->SSTab1->count() - 1), p);
    // A loan process shows "Distribuir Pagos", off until the loan windows come.
    EXPECT_TRUE(p->cmdDist->isHidden());
    elegir(p);
    EXPECT_EQ(p->DTPFd->date(), pagina_desde);
    EXPECT_EQ(p->DtpFh->date(), pagina_hasta);
    EXPECT_FALSE(p->cmdDist->isHidden());
    EXPECT_FALSE(p->cmdDist->isEnabled());
    EXPECT_FALSE(v->cmdPrestamos->isEnabled());
    // Process 1 is not a loan process, so the button has to disappear again.
    p->cmbProcesos->setCurrentIndex(p->cmbProcesos->findData(1));
    EXPECT_TRUE(p->cmdDist->isHidden());

    // A new worker not saved yet: nothing runs, nothing is asked.
    v->boton_barra(1)->trigger();
    EXPECT_EQ(p->trabajador(), 0);
    elegir(p);
    // A row that must survive: the count of 1 at the end shows that neither the run nor the
    // deletion touched the table.
    linea_pagina(11, 401, "30");
    p->procesar();
    p->valor_manual();
    p->verReporte();
    p->eliminar();
    p->confirmar();
    EXPECT_TRUE(avisos_->preguntas.empty());
    // One notice for each of the five calls above, and no other.
    EXPECT_EQ(avisos_->textos(), std::vector<QString>(5, QStringLiteral("Debe seleccionar un trabajador")));
    EXPECT_EQ(contar_filas(QStringLiteral("trab_pre_nomina")), 1);
    EXPECT_EQ(contar_filas(QStringLiteral("trab_nomina")), 0);
}

TEST_P(PaginaPrenominaTrab, CorridaDelTrabajadorYSuHojaDeRevision)
{
    PaginaPrenominaTrabajador* p = abrir(11);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->trabajador(), 11);
    elegir(p);
    // Worker 12's row is the control. It must still be the single row of his after the run, and
    // the sheet's assignment total must be 30, not 60.
    linea_pagina(12, 401, "30");
    {
        // "Valor Manual": his manual values of the process, then the run's
        // question (declined: nothing computed).
        AbridorGuion abridor;
        // The answer is set beforehand because the question comes up inside valor_manual().
        avisos_->responder(false);
        p->valor_manual();
        ASSERT_EQ(abridor.pedidos.size(), 1u);
        EXPECT_EQ(abridor.pedidos[0].nombre, QStringLiteral("FrmVMI"));
        const auto* e = argumento_ventana<EntregaValorManual>(abridor.pedidos[0].argumento);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->id_trabajador, 11);
        EXPECT_EQ(e->id_proceso, proceso_pagina);
        EXPECT_EQ(contar_filas(QStringLiteral("trab_pre_nomina")), 1);
        // Cleared so that the next comparison sees just the question asked by procesar().
        avisos_->preguntas.clear();
    }
    avisos_->responder(true);
    p->procesar();
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>{QStringLiteral("¿Confirma realizar la pre-nómina?")});
    EXPECT_TRUE(avisos_->textos().empty()) << avisos_->textos().front().toStdString();
    // One row for each formula concept, 401 and 402.
    EXPECT_EQ(contar_filas(QStringLiteral("trab_pre_nomina"), QStringLiteral("id_trabajador=11 and id_nomina=2")), 2);
    EXPECT_EQ(contar_filas(QStringLiteral("trab_pre_nomina"), QStringLiteral("id_trabajador=12")), 1);
    const QString corrida = QStringLiteral("PRÉSTAMOS de la nómina OPERATIVO del período 16/03/2024 al 31/03/2024");
    EXPECT_EQ(auditorias_pagina(QStringLiteral("Procesó la Pre-Nómina ") + corrida), 1);
    // Checked before cmdVer is clicked, so this row comes from the run itself.
    EXPECT_EQ(auditorias_pagina(QStringLiteral("Imprimió la Pre-Nómina ") + corrida), 1);

    // The income-tax line with the worker's rate and the line's note; a
    // negative net pay in yellow.
    sql("update trab_pre_nomina set comentario_01='retroactivo' where id_concepto=402");
    // The note was written to the table after the run, so the sheet must be built again to show
    // it.
    p->cmdVer->click();
    const Hoja& h = p->fpNomina->hoja();
    // The label is put together from the concept's description, the worker's rate and the row's
    // note.
    const int islr = fila_pagina(h, 3, QStringLiteral("Impuesto S/R (5) / retroactivo"));
    ASSERT_GT(islr, 0);
    EXPECT_EQ(h.numero(6, islr), -45.0);
    EXPECT_EQ(h.numero(7, islr), 11.0);
    const int total = fila_pagina(h, 4, QStringLiteral("Total a Pagar"));
    ASSERT_GT(total, 0);
    // 30 - 45 = -15.
    EXPECT_EQ(h.numero(6, total), -15.0);
    EXPECT_EQ(h.ver(6, total).fondo, QColor(255, 255, 0));
    // Worker 12's line is not his.
    EXPECT_EQ(h.numero(6, fila_pagina(h, 4, QStringLiteral("Total General Asignación"))), 30.0);
}

TEST_P(PaginaPrenominaTrab, ConfirmarConvierteSoloAlTrabajador)
{
    for (int t : {11, 12}) {
        linea_pagina(t, 401, "30");
        linea_pagina(t, 402, "-10");
    }
    // A row with concept 0 is not carried over: the notice counts 2 lines and a net of 30 - 10 =
    // 20, without this 5.
    linea_pagina(11, 0, "5");
    PaginaPrenominaTrabajador* p = abrir(11);
    ASSERT_TRUE(p);
    elegir(p);
    p->verReporte();
    // Proves the lines were on the sheet beforehand; otherwise their absence at the end would show
    // nothing.
    EXPECT_GT(fila_pagina(p->fpNomina->hoja(), 3, QStringLiteral("CONCEPTO A")), 0);
    avisos_->responder(true);
    p->cmdNomina->click();
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>{QStringLiteral("¿Confirma procesar la Pre-Nómina?")});
    EXPECT_EQ(avisos_->preguntas_no, avisos_->preguntas);
    EXPECT_EQ(avisos_->mostrados.back().titulo, titulos_avisos().informacion);
    // What it converted: his lines and his net.
    EXPECT_EQ(avisos_->textos().back(), QStringLiteral("Se convirtió la pre-nómina de PRÉSTAMOS del 16/03/2024 al "
                                                       "31/03/2024: 1 trabajador, 2 líneas, neto 20,00"));
    // The two spaces after "Convirtió" are part of the text compared.
    EXPECT_EQ(auditorias_pagina(QStringLiteral("Convirtió  en Nómina la Pre-Nómina PRÉSTAMOS de la nómina OPERATIVO "
                                               "del período 16/03/2024 al 31/03/2024")),
              1);
    EXPECT_EQ(contar_filas(QStringLiteral("trab_nomina"), QStringLiteral("id_trabajador=11 and id_concepto>0")), 2);
    // With the count above, this shows that neither worker 12's rows nor the concept 0 row were
    // converted.
    EXPECT_EQ(contar_filas(QStringLiteral("trab_nomina")), 2);
    EXPECT_EQ(contar_filas(QStringLiteral("trab_pre_nomina"), QStringLiteral("id_trabajador=12")), 2);
    // The period stays open for worker 12.
    EXPECT_FALSE(periodo_procesado(proceso_pagina, pagina_desde));
    EXPECT_EQ(p->cmbProCan->count(), 1);
    // The sheet built again no longer holds his lines.
    EXPECT_EQ(fila_pagina(p->fpNomina->hoja(), 3, QStringLiteral("CONCEPTO A")), 0);
}

// His run without lines, then with a negative net, is refused before any
// question, nothing converted.
TEST_P(PaginaPrenominaTrab, ConfirmarRechazaAntesDePreguntar)
{
    PaginaPrenominaTrabajador* p = abrir(11);
    ASSERT_TRUE(p);
    elegir(p);
    p->cmdNomina->click();
    // A deduction with no assignment beside it makes the net -10, which moves the second click
    // from the no-lines refusal to the negative-net one.
    linea_pagina(11, 402, "-10");
    p->cmdNomina->click();
    EXPECT_EQ(avisos_->textos(),
              (std::vector<QString>{mensaje_sin_lineas(), mensaje_negativos() +
                                                              "\nNombre11 Apellido11 (11): total -10,00; Impuesto S/R "
                                                              "-10,00\nRebaje esas deducciones en la pre-nómina: doble "
                                                              "clic sobre el trabajador, «Modificar Conceptos»."}));
    EXPECT_TRUE(avisos_->preguntas.empty());
    EXPECT_EQ(contar_filas(QStringLiteral("trab_nomina")), 0);
}

TEST_P(PaginaPrenominaTrab, DistribuirPagosEntregaElMontoYElPrestamoYConfirma)
{
    // The loan concept of the worker's last line.
    sql(QStringLiteral("update trab_conceptos set prestamo=-1 where id_concepto_nomina=401"));
    // The name must be registered while the page is being made: it is forgotten right after
    // abrir(), yet the button stays enabled.
    registrar_ventana("FrmDctoPrestamo", [](QWidget* p) -> QWidget* { return new QWidget(p); });
    PaginaPrenominaTrabajador* p = abrir(11);
    // Forgotten before the assertion, so a failure there cannot leave the name registered for
    // other tests, one of which expects the button disabled.
    olvidar_ventana("FrmDctoPrestamo");
    ASSERT_TRUE(p);
    elegir(p);
    EXPECT_TRUE(p->cmdDist->isEnabled());
    AbridorGuion abridor;
    p->cmdDist->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{QStringLiteral("No hay información que procesar")});
    EXPECT_TRUE(abridor.pedidos.empty());

    linea_pagina(11, 401, "1500");
    p->verReporte();
    QString entregado;
    // Reads the hand-over at the moment of opening and copies it into text, so the later check
    // does not depend on the argument or the session staying unchanged.
    abridor.al_abrir = [&] {
        const auto* e = argumento_ventana<EntregaSaldoPrestamo>(abridor.pedidos.back().argumento);
        // Inside the lambda a failed ASSERT leaves just the lambda; entregado then stays empty and
        // the comparison below fails as well.
        ASSERT_TRUE(e);
        entregado = e->id_prestamo + QLatin1Char('|') + e->monto.texto_sql(2) + QLatin1Char('|') +
                    QString::number(sesion().id_proceso_actual) + QLatin1Char('|') + QString::number(e->id_trabajador);
    };
    // Declines the confirmation that follows the loan window.
    avisos_->responder(false);
    p->cmdDist->click();
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, QStringLiteral("FrmDctoPrestamo"));
    // Loan concept, amount with two decimals, current process and worker: 401|1500.00|4|11.
    EXPECT_EQ(entregado, QStringLiteral("401|1500.00|%1|11").arg(proceso_pagina));
    // Then the worker's own confirmation.
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>{QStringLiteral("¿Confirma procesar la Pre-Nómina?")});
}

TEST_P(PaginaPrenominaTrab, ProcesoDeVacacionesRechazadoYEliminarSusLineas)
{
    // Four rows that differ from the one to be deleted in a single respect each: this one in the
    // process, the others in the worker or the period. The second is the target.
    linea_pre(11, tipo_pagina, 401, "30", {}, proceso_vacaciones_pagina, pagina_desde, pagina_hasta);
    linea_pagina(11, 401, "30");
    linea_pagina(12, 401, "30");
    linea_pre(11, tipo_pagina, 401, "30", {}, proceso_pagina, QDate(2024, 3, 1), QDate(2024, 3, 15));
    PaginaPrenominaTrabajador* p = abrir(11);
    ASSERT_TRUE(p);
    p->cmbProcesos->setCurrentIndex(p->cmbProcesos->findData(proceso_vacaciones_pagina));
    // preparar() adds a calendar period for process 4 alone, so the dates are set by hand here.
    p->DTPFd->setDate(pagina_desde);
    p->DtpFh->setDate(pagina_hasta);
    p->confirmar();
    EXPECT_TRUE(avisos_->preguntas.empty());
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{QStringLiteral(
                                     "Proceso seleccionado es vacaciones no puede ser procesado, Vaya a procesos=> "
                                     "vacaciones convertir en nómina")});
    EXPECT_EQ(contar_filas(QStringLiteral("trab_pre_nomina")), 4);
    EXPECT_EQ(contar_filas(QStringLiteral("trab_nomina")), 0);

    // "Eliminar": his lines of the process and period alone.
    elegir(p);
    avisos_->responder(true);
    p->cmdEli->click();
    // The lines of the question are separated by carriage returns, not line feeds.
    EXPECT_EQ(avisos_->preguntas.back(), QStringLiteral("¿Desea Eliminar la Pre-Nómina \rPRÉSTAMOS\rOPERATIVO?"));
    EXPECT_EQ(contar_filas(QStringLiteral("trab_pre_nomina")), 3);
    // The date condition leaves out his row for 1 to 15 March, which must survive and is among the
    // 3 counted above.
    EXPECT_EQ(contar_filas(QStringLiteral("trab_pre_nomina"),
                           QStringLiteral("id_trabajador=11 and id_proceso=4 and fecha_inicio>='2024-03-16'")),
              0);
    EXPECT_EQ(auditorias_pagina(QStringLiteral("Eliminó la Pre-Nómina PRÉSTAMOS de la nómina OPERATIVO del período "
                                               "16/03/2024 al 31/03/2024")),
              1);
}
