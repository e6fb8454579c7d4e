// The profit-sharing window: what it restores and remembers, the marks
// stored at each click, the run's guards, the run through the engine shown
// in the pre-payroll window, the conversion, the deletion behind its right
// and question, the receipt hand-over and the right click.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <memory>

#include "annual/prenomina_utilidades.h"
#include "annual/ui/frm_pro_vacaciones.h"
#include "annual/ui/frm_utilidades.h"
#include "bd/consulta.h"
#include "common/ajustes.h"
#include "common/permisos.h"
#include "common/sesion.h"
#include "common/ui/controles.h"
#include "annual/apoyo_utilidades.h"
#include "definitions/procesos.h"
#include "hoja/hoja.h"
#include "hoja/ui/hoja_grid.h"
#include "payroll/ui/frm_pre_nomina.h"
#include "payroll/ui/recibos_entregados.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"

// Named: the room's tests are built together.
namespace prueba_frm_utilidades {

// The application and section under which the remembered options are read back with leer_ajuste.
// They must match what the window writes.
const QString aplicacion = QStringLiteral("SistNPW");
const QString seccion = QStringLiteral("RegDsn");

// Holds the window under test, the pre-payroll window where a test needs one, and the scripted
// opener that records which windows are asked for. A test opens the window bare with abrir or with
// its grid built by abrir_con_grilla, acts on the widgets, and then checks the sheet, the
// database, the stored settings and the notices.
class VentanaUtilidades : public PruebaUtilidades {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    void preparar() override
    {
        // Removes whatever rights exist for this menu first, so that the row inserted next is the
        // one that counts. Its eliminar of -1 lets the deletion run; the deletion test later sets
        // it to 0 to get the refusal.
        sql("delete from permisologia where men_id='11.002.007'");
        sql("insert into permisologia (men_id, tipo, codigo, lectura, incluir, modificar, eliminar) "
            "values ('11.002.007','V','000000000',0,-1,-1,-1)");
        // The type and code of the row just inserted, joined by a semicolon: this is what ties the
        // rights to the session's user.
        sesion().usuario_tipo_codigo = QStringLiteral("V;000000000");
        // The process pays twice the daily salary, the formula behind the 66.67 expected further
        // down.
        procesos_utilidades(QStringLiteral("TSDOINTU*2"));
        abridor_ = std::make_unique<AbridorGuion>();
    }

    void TearDown() override
    {
        // Members would otherwise live until the fixture's destructor, after the base's TearDown.
        // Resetting them here ends both windows while the opener and the base's setup still exist.
        prenomina_.reset();
        ventana_.reset();
        abridor_.reset();
        // The registration made by the receipt test outlives its window. Forgetting it here, even
        // when an assertion cut that test short, keeps cmdRecibo disabled for the tests that
        // expect it so.
        olvidar_ventana(QStringLiteral("FrmRecVac"));
        PruebaUtilidades::TearDown();
    }

    // Each call replaces the window held by the fixture and destroys the former one, so a
    // reference from an earlier call must not be used afterwards.
    FrmUtilidades& abrir()
    {
        ventana_ = std::make_unique<FrmUtilidades>();
        bajo_menu(c(), ventana_.get(), QStringLiteral("11.002.007"));
        return *ventana_;
    }

    // The window on the process, paid 15/12/2024 for November, the grid built.
    FrmUtilidades& abrir_con_grilla()
    {
        // The window opens with remembered or current dates, so the process and every date are set
        // here before verReporte builds the grid. The cut-off date is emptied because it would
        // otherwise start as today.
        FrmUtilidades& w = abrir();
        w.cmbProcesos->setCurrentIndex(w.cmbProcesos->findData(proceso_util));
        w.DTPFecha->setDate(QDate(2024, 12, 15));
        vaciar_fecha(w.DtpCorte);
        poner_fecha_opcional(w.DtpVdesde, QDate(2024, 11, 1));
        poner_fecha_opcional(w.DtpVHasta, QDate(2024, 11, 30));
        w.verReporte();
        return w;
    }

    // A reference to the grid's own sheet, not a copy: one taken before a click shows the marks as
    // they are after it.
    static Hoja& hoja(FrmUtilidades& w) { return w.fpListado->hoja(); }

    // A click on a mark cell, as the grid gives it.
    static void clic_marca(FrmUtilidades& w, int fila)
    {
        // Synchronised before the index is taken, so that the model has the sheet's rows. The
        // sheet counts rows and columns from 1 and the model from 0, hence the two subtractions:
        // sheet row 1 is model row 0.
        w.fpListado->sincronizar();
        const QModelIndex i = w.fpListado->model()->index(fila - 1, col_marca_utilidad - 1);
        const bool marcada = hoja(w).marcada(col_marca_utilidad, fila);
        // Writes the opposite of the present mark, so a second call on the same row restores it.
        // The assertion fails if the model refuses the change.
        ASSERT_TRUE(w.fpListado->model()->setData(i, marcada ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole));
    }

    std::unique_ptr<FrmUtilidades> ventana_;
    std::unique_ptr<FrmPreNomina> prenomina_;
    std::unique_ptr<AbridorGuion> abridor_;
};
TAZVEL_SOLO_ESCRITORIO(VentanaUtilidades);

TEST_P(VentanaUtilidades, AbreYRecuerdaOpcionesYFechas)
{
    FrmUtilidades& v = abrir();
    // The expected month is worked out from today's date, as the defaults move with the calendar.
    const PeriodoSueldo mes = mes_anterior_utilidades(QDate::currentDate());
    EXPECT_EQ(fecha_opcional(v.DtpVdesde), mes.desde);
    EXPECT_EQ(fecha_opcional(v.DtpVHasta), mes.hasta);
    EXPECT_EQ(fecha_opcional(v.DtpCorte), QDate::currentDate());
    EXPECT_EQ(v.DTPFecha->date(), QDate::currentDate());
    for (QCheckBox* k : {v.chkFP, v.chkMesI, v.chkPer, v.chkRdu, v.chkSBVac, v.ChkSi, v.chkUtil, v.chkvacacion})
        EXPECT_FALSE(k->isChecked()) << k->objectName().toStdString();
    EXPECT_TRUE(v.chkTodos->isChecked());
    EXPECT_EQ(v.cmbProcesos->count(), 1);  // UTILIDADES, the profit-sharing process
    EXPECT_EQ(v.cmbNomina->itemText(0), "(Todos)");
    EXPECT_EQ(v.cmbOrdenar->currentText(), "Apellido");
    // Their windows are not there yet.
    EXPECT_FALSE(v.cmdRecibo->isEnabled());
    EXPECT_FALSE(v.cmdConceptos->isEnabled());

    v.chkRdu->click();
    EXPECT_EQ(leer_ajuste(aplicacion, seccion, "Rdu"), "1");
    // Clicked on and off again, so that "0" has to be written: an option switched off is stored,
    // not just left absent.
    v.ChkSi->click();
    v.ChkSi->click();
    EXPECT_EQ(leer_ajuste(aplicacion, seccion, "sin"), "0");
    v.DTPFecha->setDate(QDate(2024, 12, 15));
    EXPECT_EQ(leer_ajuste(aplicacion, seccion, "Fut"), "15/12/2024");
    poner_fecha_opcional(v.DtpCorte, QDate(2024, 12, 31));
    EXPECT_EQ(leer_ajuste(aplicacion, seccion, "Fct"), "31/12/2024");
    vaciar_fecha(v.DtpCorte);
    // An emptied date is stored as the text "Null". Without it the next opening could not tell
    // "emptied" from "never set", and the latter shows today's date, as the first opening did.
    EXPECT_EQ(leer_ajuste(aplicacion, seccion, "Fct"), "Null");

    // Opening again destroys the first window, so v is not to be used from here on. What the
    // second one shows can only come from the stored settings.
    FrmUtilidades& otra = abrir();
    EXPECT_TRUE(otra.chkRdu->isChecked());
    EXPECT_FALSE(otra.ChkSi->isChecked());
    EXPECT_EQ(otra.DTPFecha->date(), QDate(2024, 12, 15));
    EXPECT_FALSE(fecha_opcional(otra.DtpCorte).isValid());
}

TEST_P(VentanaUtilidades, LasMarcasSeGuardanAlPulsar)
{
    empleado(7);
    empleado(8);
    // Done before the grid is built: the mark is read from remu, so worker 8's row starts cleared
    // and worker 7's ticked.
    sql("update trabajador set remu=0 where id_trabajador=8");
    FrmUtilidades& w = abrir_con_grilla();
    Hoja& h = hoja(w);
    ASSERT_EQ(h.filas(), 3);  // two workers and the totals row
    EXPECT_TRUE(h.marcada(col_marca_utilidad, 1));
    EXPECT_FALSE(h.marcada(col_marca_utilidad, 2));

    clic_marca(w, 1);
    EXPECT_FALSE(h.marcada(col_marca_utilidad, 1));
    // The mark reaches the table at the click itself, with no save step: 0 for a cleared row, -1
    // for a ticked one.
    EXPECT_EQ(remu(7), 0);
    clic_marca(w, 1);
    EXPECT_EQ(remu(7), -1);

    // "Marcar Todos" cleared and ticked again: every row, the totals row too.
    w.chkTodos->click();
    // contar_fpListado returns false once no row is marked.
    EXPECT_FALSE(w.contar_fpListado());
    EXPECT_EQ(remu(7), 0);
    EXPECT_EQ(remu(8), 0);
    w.chkTodos->click();
    for (int f = 1; f <= 3; ++f)
        EXPECT_TRUE(h.marcada(col_marca_utilidad, f)) << f;
    EXPECT_EQ(remu(7), -1);
    EXPECT_EQ(remu(8), -1);
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(VentanaUtilidades, GuardasDelProcesoYDeLaConversion)
{
    empleado(7);
    FrmUtilidades& w = abrir();
    // Index -1 leaves no process chosen, which the first guard needs whatever the window selected
    // on opening.
    w.cmbProcesos->setCurrentIndex(-1);
    // No process chosen: no days named, least of all the company's 30.
    EXPECT_TRUE(w.lblBase->text().endsWith(QStringLiteral("Días: los da el proceso que se elija en «Proceso:».")))
        << w.lblBase->text().toStdString();
    w.cmdProcesar->click();
    w.cmbProcesos->setCurrentIndex(0);
    // Chosen: its paying formula's own days (it has no days concept).
    EXPECT_TRUE(w.lblBase->text().contains(QStringLiteral("los da su fórmula, la de CONCEPTO UTIL (UTIL)")))
        << w.lblBase->text().toStdString();
    w.cmdProcesar->click();
    w.cmdNomina->click();
    // Three clicks, three notices: the run without a process, the run with a process but no grid,
    // and the conversion without a grid. Each is refused by a different guard.
    ASSERT_EQ(avisos_->mostrados.size(), 3u);
    EXPECT_EQ(avisos_->mostrados[0].texto, "Debe Seleccionar un proceso para continuar");
    EXPECT_EQ(avisos_->mostrados[0].titulo, titulos_avisos().informacion);
    EXPECT_EQ(avisos_->mostrados[1].texto,
              "No hay trabajadores en la lista: presione Ver para listar los trabajadores activos y continuar");
    EXPECT_EQ(avisos_->mostrados[2].texto, "Debe visualizar una nómina");
    EXPECT_EQ(avisos_->mostrados[2].titulo, "Advertencia");

    // No row marked: the run refuses as the conversion does, nothing runs.
    FrmUtilidades& v = abrir_con_grilla();
    // The box opens ticked, so one click clears every mark. The earlier notices are dropped next,
    // so that the two counted below belong to this part alone.
    v.chkTodos->click();
    avisos_->mostrados.clear();
    v.cmdProcesar->click();
    v.cmdNomina->click();
    ASSERT_EQ(avisos_->mostrados.size(), 2u);
    for (const auto& m : avisos_->mostrados) {
        EXPECT_EQ(m.texto, "Debe seleccionar al menos un trabajador");
        EXPECT_EQ(m.titulo, "Advertencia");
        EXPECT_EQ(m.tipo, TipoAviso::Critico);
    }
    // The refused clicks left no pre-payroll line and asked for no window.
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_pre_nomina").toInt(), 0);
    EXPECT_TRUE(abridor_->pedidos.empty());
}

TEST_P(VentanaUtilidades, PreNominaMostradaYConvertida)
{
    empleado(7, "1000");
    empleado(8, "1500");
    FrmUtilidades& w = abrir_con_grilla();
    clic_marca(w, 2);  // worker 8 out
    // Not open yet: the pre-payroll window is asked for.
    w.Imprimir();
    // With no FrmPreNomina alive, the request goes to the opener. The count is checked again after
    // the run, where it must still be 1 because the window now exists and is used as it is.
    ASSERT_EQ(abridor_->pedidos.size(), 1u);
    EXPECT_EQ(abridor_->pedidos[0].nombre, "FrmPreNomina");

    // Starts the session on the periodic processes, so that finding procesos_utilidad after the
    // run proves the run switched the filter.
    sesion().filtro_procesos = procesos_periodicos;
    prenomina_ = std::make_unique<FrmPreNomina>();
    w.cmdProcesar->click();
    const std::vector<QString> textos = avisos_->textos();
    // Searched for among all the notices, as the run may give others and their order is not what
    // is tested.
    EXPECT_NE(std::find(textos.begin(), textos.end(), QStringLiteral("Proceso realizado con Éxito!!")), textos.end());
    // 1000 / 30 is 33.333..., which doubled rounds to 66.67. Rounding the daily salary to cents
    // first would give 33.33 and then 66.66, so this figure also checks that the rounding comes
    // last.
    EXPECT_EQ(
        valor_unico(c(), "select monto from trab_pre_nomina where id_trabajador=7 and id_concepto=?", {concepto_util})
            .toString()
            .toDouble(),
        66.67);  // the grid's daily salary, 1000 / 30, times 2
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_pre_nomina where id_trabajador=8").toInt(), 0);
    // The grid's last column shows what the line paid a day (one day: all
    // of it), as the receipt does; the unmarked worker was paid nothing.
    const Hoja& g = hoja(w);
    const int pagado = g.columnas();
    EXPECT_EQ(g.titulo_columna(pagado), "Diario Pagado");
    EXPECT_EQ(g.numero(pagado, 1), 66.67);
    // An empty cell, not a zero: the unmarked worker has no line to show.
    EXPECT_TRUE(g.ver(pagado, 2).vacia());
    EXPECT_TRUE(w.lblBase->text().contains(QStringLiteral("Paga la fórmula de CONCEPTO UTIL (UTIL), TSDOINTU*2")))
        << w.lblBase->text().toStdString();
    // The pre-payroll window shows the profit-sharing process on the payment date.
    EXPECT_EQ(prenomina_->cmbProcesos->currentData().toInt(), proceso_util);
    // Both ends of the period are the payment date. The November dates only choose the salary that
    // is averaged into the grid and do not reach this window.
    EXPECT_EQ(prenomina_->DTPDesde->date(), QDate(2024, 12, 15));
    EXPECT_EQ(prenomina_->DTPHasta->date(), QDate(2024, 12, 15));
    EXPECT_EQ(prenomina_->cmbNomina->currentData().toInt(), 0);
    EXPECT_EQ(sesion().filtro_procesos, procesos_utilidad);
    EXPECT_EQ(abridor_->pedidos.size(), 1u);

    // "Convertir en Nómina".
    avisos_->responder(true);
    w.cmdNomina->click();
    EXPECT_EQ(avisos_->preguntas.back(), "¿Confirma procesar la Pre-nómina?");
    EXPECT_EQ(avisos_->preguntas_no.back(), "¿Confirma procesar la Pre-nómina?");
    // The summary counts only what was converted: worker 8, unmarked before the run, is in neither
    // the head count nor the net.
    EXPECT_EQ(avisos_->mostrados.back().texto,
              "Se convirtió la pre-nómina de UTILIDADES del 15/12/2024 al 15/12/2024: "
              "1 trabajador, 1 línea, neto 66,67");
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_nomina where id_proceso=40").toInt(), 1);
    // The conversion moves the line: it is now in trab_nomina and gone from the pre-payroll.
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_pre_nomina").toInt(), 0);
    // Nothing left in the pre-payroll: nothing paid shows.
    EXPECT_TRUE(g.ver(pagado, 1).vacia());
}

TEST_P(VentanaUtilidades, EliminarConPermisoYPregunta)
{
    trabajador(7);
    // Puts one pre-payroll line in directly, without running the engine. Its process and its two
    // dates match what the window is set to below. It is called twice because the confirmed
    // deletion uses up the first line.
    auto linea = [&] {
        sql("insert into trab_pre_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,fecha_fin,"
            "monto,cantidad,periodo,anio) values (40,1,7,4001,?,?,10,1,12,2024)",
            {QDate(2024, 12, 15), QDate(2024, 12, 15)});
    };
    linea();
    FrmUtilidades& w = abrir();
    w.cmbProcesos->setCurrentIndex(w.cmbProcesos->findData(proceso_util));
    // The deletion goes by the chosen process and this date, so no grid needs to be built first.
    w.DTPFecha->setDate(QDate(2024, 12, 15));
    auto lineas = [&] {
        return valor_unico(c(), "select count(*) from trab_pre_nomina").toInt();
    };

    avisos_->responder(false);
    w.eliminar();
    EXPECT_EQ(lineas(), 1);
    ASSERT_EQ(avisos_->preguntas.size(), 1u);
    // The carriage returns belong to the expected text; they set the process and the payroll name
    // on their own lines.
    EXPECT_EQ(avisos_->preguntas[0], "¿Desea Eliminar la Pre-Nómina \rUTILIDADES\rUtilidades?");
    avisos_->responder(true);
    w.eliminar();
    EXPECT_EQ(lineas(), 0);
    EXPECT_EQ(auditorias("Eliminó la Pre-Nómina UTILIDADES de la nómina Utilidades del período 15/12/2024 al "
                         "15/12/2024"),
              1);

    linea();
    // Withdrawn while the window is open: the refusal that follows shows that the right is looked
    // up at each deletion, not kept from the opening.
    sql("update permisologia set eliminar=0 where men_id='11.002.007'");
    w.eliminar();
    EXPECT_EQ(lineas(), 1);
    // Still the two questions from before: the right is checked ahead of the question.
    EXPECT_EQ(avisos_->preguntas.size(), 2u);
    EXPECT_EQ(avisos_->mostrados.back().texto, aviso_sin_permiso());
}

TEST_P(VentanaUtilidades, RecibosYClicDerecho)
{
    empleado(7);
    // Registered before the window opens, which is what leaves cmdRecibo enabled. The factory can
    // return null because the scripted opener only records the request and no receipt window is
    // needed.
    registrar_ventana(QStringLiteral("FrmRecVac"), [](QWidget*) -> QWidget* { return nullptr; });
    FrmUtilidades& w = abrir_con_grilla();
    ASSERT_TRUE(w.cmdRecibo->isEnabled());
    Sesion& s = sesion();
    // A leftover worker in the session. The hand-over must carry 0 as its worker, not this 5.
    s.id_trabajador_actual = 5;
    w.cmdRecibo->click();
    ASSERT_EQ(abridor_->pedidos.size(), 1u);
    EXPECT_EQ(abridor_->pedidos[0].nombre, "FrmRecVac");
    const auto* e = argumento_ventana<EntregaRecibos>(abridor_->pedidos[0].argumento);
    // The pointer is null when the argument is of another type, so this check has to come before
    // the fields are read.
    ASSERT_TRUE(e);
    EXPECT_EQ(e->modo, 0);
    EXPECT_FALSE(e->procesada);
    EXPECT_EQ(e->desde, QDate(2024, 12, 15));
    EXPECT_EQ(e->hasta, QDate(2024, 12, 15));
    EXPECT_EQ(e->id_proceso, proceso_util);
    EXPECT_EQ(e->id_nomina, 0);
    EXPECT_EQ(e->id_trabajador, 0);
    EXPECT_EQ(e->id_dpto, 0);
    EXPECT_EQ(auditorias("Visualizó la Pre-Nómina de utilidadesUTILIDADES de la nómina Personalizada de Fecha "
                         "15/12/2024"),
              1);

    // A right click on the worker's row hands him over in profit-sharing
    // mode, then asks whether to build the grid again.
    w.fpListado->sincronizar();
    // The middle of the id cell in the given sheet row, in the grid's own coordinates. The row
    // counts from 1, as on the sheet.
    auto centro = [&](int fila) {
        return w.fpListado->visualRect(w.fpListado->model()->index(fila - 1, col_id_utilidad - 1)).center();
    };
    // Held by reference, so it shows what the right click writes into it afterwards.
    const SeleccionDatosAdicionales& d = w.seleccion_menu();
    avisos_->responder(false);
    w.pulsar_listado(Qt::RightButton, centro(1));
    // The worker is handed over even though the question was answered "no": the answer decides
    // only whether the grid is built again.
    EXPECT_EQ(s.id_trabajador_actual, 7);
    EXPECT_EQ(d.id_trabajador, 7);
    EXPECT_EQ(d.modo_datos_adic, -1);
    EXPECT_EQ(d.dias_disfrutados_sel, "0");
    EXPECT_TRUE(d.observacion_sel.isEmpty());
    EXPECT_EQ(d.sueldo_ajustado_sel, 0_d);
    ASSERT_EQ(avisos_->preguntas.size(), 1u);
    EXPECT_EQ(avisos_->preguntas[0], "¿Desea actualizar la información?");
    // The totals row, and a left click, do nothing.
    s.id_trabajador_actual = 0;
    // With one worker, row 2 is the totals row. The session's worker was set to 0 just before, so
    // a hand-over by either click would show.
    w.pulsar_listado(Qt::RightButton, centro(2));
    w.pulsar_listado(Qt::LeftButton, centro(1));
    EXPECT_EQ(s.id_trabajador_actual, 0);
    EXPECT_EQ(avisos_->preguntas.size(), 1u);
}

}  // namespace prueba_frm_utilidades
