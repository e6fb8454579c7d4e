// The collective vacation window: what it restores and remembers, the run
// list kept by the user's ticks only, "Quitar Todos", the run's guards and
// hand-overs, and "Eliminar" behind its right and question.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "annual/ui/frm_pro_vacaciones.h"
#include "annual/ui/ventanas_annual.h"
#include "bd/consulta.h"
#include "common/ajustes.h"
#include "common/permisos.h"
#include "common/sesion.h"
#include "common/ui/controles.h"
#include "engine/apoyo_motor.h"
#include "payroll/lista_personalizada.h"
#include "payroll/ui/recibos_entregados.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"

namespace {

// Drives FrmProVacaciones as a user would and checks where its work shows: the settings kept under
// these two names, the vacation marks and periods in the database, and the notices and windows it
// asks for. Building the list reads the marks and writes unconfirmed vacations, a tick by the user
// changes the mark, and the run and the delete pass their guards first. The opener records the
// windows requested, and questions are answered before the command that asks them. abrir()
// replaces the window, so only what was stored reaches the next one.
const QString aplicacion = QStringLiteral("SistNPW");
const QString seccion = QStringLiteral("RegDsn");

class VentanaVacaciones : public PruebaMotor {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    void preparar() override
    {
        sql("update empresa set emp_dias_vac_ley=15, emp_bono_vac_ley=15, emp_cont_1=0, emp_cont_2=0");
        // Replaces the rights the base had for this menu with one known row, so that a single
        // update can withdraw one in the delete test.
        sql("delete from permisologia where men_id='11.002.006'");
        sql("insert into permisologia (men_id, tipo, codigo, lectura, incluir, modificar, eliminar) "
            "values ('11.002.006','V','000000000',0,-1,-1,-1)");
        // Must name the same user as the row above: tipo and codigo joined by a semicolon.
        sesion().usuario_tipo_codigo = QStringLiteral("V;000000000");
        abridor_ = std::make_unique<AbridorGuion>();
        abridor_->al_abrir = [this] {
            // The request is already in pedidos when this runs, so the last entry is the one being
            // opened.
            const ArgumentoVentana& a = abridor_->pedidos.back().argumento;
            const auto* lista = argumento_ventana<ListaPersonalizada>(a);
            const auto* recibos = argumento_ventana<EntregaRecibos>(a);
            // One entry for each request, with -1 or an invalid date where the argument is of
            // another type, so both lists keep the positions of pedidos.
            modos_.push_back(lista ? static_cast<int>(*lista) : -1);
            hasta_.push_back(recibos ? recibos->hasta : QDate());
        };
    }

    void TearDown() override
    {
        // The window goes first, while the opener and the database it worked with are still there;
        // the base class comes last.
        ventana_.reset();
        abridor_.reset();
        olvidar_ventana(QStringLiteral("FrmRecVac"));
        PruebaMotor::TearDown();
    }

    void empleado(int id, const QString& apellido = QString())
    {
        const int v = c().dialecto().valor_verdadero;
        // The surname can be given to try an unusual one; left out, worker 7 is Nombre7 Apellido7.
        // The hire date is needed for his figures, and a later test sets it to null to leave his
        // row unticked.
        sql("insert into trabajador (id_trabajador, cedula, nombre, apellido, sexo, fecha_ing, cond_laboral, "
            "tipotrabajador, tipoturno, sueldo, sueldov, vendedor, instalador, cobrador, zurdo) "
            "values (?,?,?,?,'Femenino',?,'Activo',1,1,3000,0,0,0,0,0)",
            {id, QString::number(id * 1000), QStringLiteral("Nombre%1").arg(id),
             apellido.isEmpty() ? QStringLiteral("Apellido%1").arg(id) : apellido, QDate(2020, 1, 6)});
        sql("insert into trab_personalizado (id_trabajador, vendedor, cobrador, instalador, vacacion, prestamo) "
            "values (?,0,0,0,?,0)",
            {id, v});
    }

    int en_lista(int id)
    {
        // Compared with 0 and not with one true value, because the fixture writes the dialect's
        // value and the window writes -1.
        return valor_unico(c(), "select count(*) from trab_personalizado where vacacion<>0 and id_trabajador=?", {id})
            .toInt();
    }

    // The seeded vacation process, VACACIONES.
    static void elegir_proceso(FrmProVacaciones& v) { v.cmbProcesos->setCurrentIndex(v.cmbProcesos->findData(3)); }

    FrmProVacaciones& abrir()
    {
        // The new window is built before the old one is destroyed, so what it restores must have
        // been stored by then. A reference returned by an earlier call is dead after this line.
        ventana_ = std::make_unique<FrmProVacaciones>();
        bajo_menu(c(), ventana_.get(), QStringLiteral("11.002.006"));
        return *ventana_;
    }

    std::unique_ptr<FrmProVacaciones> ventana_;
    std::unique_ptr<AbridorGuion> abridor_;
    std::vector<int> modos_;
    std::vector<QDate> hasta_;
};
TAZVEL_SOLO_ESCRITORIO(VentanaVacaciones);

TEST_P(VentanaVacaciones, AbreConAjustesVaciosYRecuerdaLoQueSeMarca)
{
    FrmProVacaciones& v = abrir();
    EXPECT_EQ(v.DtpFecha->date(), QDate::currentDate());
    // No collective return date until one is chosen: each worker returns on his own.
    EXPECT_FALSE(fecha_opcional(v.DTPFRCol).isValid());
    EXPECT_FALSE(fecha_opcional(v.DtpVdesde).isValid());
    EXPECT_FALSE(fecha_opcional(v.DtpVHasta).isValid());
    for (QCheckBox* c : {v.chkFeriado, v.chkVA, v.chk2doBono, v.chkAdicional, v.ChkDias, v.chk2doAdic, v.chkBonoa,
                         v.chkPromediar, v.chkDiaAdic})
        EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
    EXPECT_EQ(v.txtDias->text(), "0");
    // One process is on offer, but it is not chosen for the user.
    EXPECT_EQ(v.cmbProcesos->currentIndex(), -1);
    EXPECT_EQ(v.cmbProcesos->count(), 1);  // VACACIONES
    EXPECT_EQ(v.Lista->topLevelItemCount(), 0);
    // The legal days set in preparar(), shown before a process is chosen or a list built.
    EXPECT_EQ(v.txtDiasVac->text(), "15");
    // "Convertir en Nómina" on an empty list.
    v.cmdNomina->click();
    ASSERT_EQ(avisos_->mostrados.size(), 1u);
    EXPECT_EQ(avisos_->mostrados[0].texto, "Debe visualizar una nómina");
    EXPECT_EQ(avisos_->mostrados[0].titulo, "Advertencia");

    v.chkBonoa->click();
    // Stored by the click itself, for on and for off, and not when the window closes.
    EXPECT_EQ(leer_ajuste(aplicacion, seccion, "Vacb"), "1");
    v.chkBonoa->click();
    EXPECT_EQ(leer_ajuste(aplicacion, seccion, "Vacb"), "0");
    v.DTPFRCol->setDate(QDate(2024, 10, 7));
    v.DtpFecha->setDate(QDate(2024, 9, 2));
    // Read while the window is still open, so the dates do not wait for its closing either. They
    // are kept with the day first: 7 October gives 07/10/2024.
    EXPECT_EQ(leer_ajuste(aplicacion, seccion, "Frv"), "07/10/2024");
    EXPECT_EQ(leer_ajuste(aplicacion, seccion, "Frs"), "02/09/2024");
    // From here on v refers to a window that no longer exists.
    FrmProVacaciones& otra = abrir();
    EXPECT_EQ(otra.DtpFecha->date(), QDate(2024, 9, 2));
    EXPECT_EQ(fecha_opcional(otra.DTPFRCol), QDate(2024, 10, 7));
    // The collective return picked is taken back with its button, and stays
    // empty at the next opening.
    ASSERT_TRUE(otra.DTPFRCol->findChild<QAction*>(QStringLiteral("vaciar")));
    // The button is an action inside the date box, found by its object name; the ASSERT above
    // keeps a missing one from being used.
    otra.DTPFRCol->findChild<QAction*>(QStringLiteral("vaciar"))->trigger();
    otra.DtpFecha->setDate(QDate(2024, 9, 9));
    // The empty date has to be written over the old one, or the next opening would bring 7 October
    // back.
    EXPECT_EQ(leer_ajuste(aplicacion, seccion, "Frv"), "");
    EXPECT_EQ(leer_ajuste(aplicacion, seccion, "Frs"), "09/09/2024");
    FrmProVacaciones& tercera = abrir();
    EXPECT_EQ(tercera.DtpFecha->date(), QDate(2024, 9, 9));
    EXPECT_FALSE(fecha_opcional(tercera.DTPFRCol).isValid());
}

TEST_P(VentanaVacaciones, SoloLasMarcasDelUsuarioCambianLaLista)
{
    // An apostrophe would break a statement made by pasting the name between quotes.
    empleado(7, QStringLiteral("D'Angelo"));
    empleado(8);
    empleado(9);
    const int v = c().dialecto().valor_verdadero;
    // Two older periods of worker 7: an unconfirmed one from 02/09/2023 and a confirmed one from
    // 02/01/2023.
    for (int confirmado : {0, v})
        sql("insert into trab_vacaciones (tv_id_trabajador,tv_fecha_inicio,tv_confirmado) values (7,?,?)",
            {QDate(2023, confirmado ? 1 : 9, 2), confirmado});
    FrmProVacaciones& w = abrir();
    w.verReporte();
    ASSERT_EQ(w.Lista->topLevelItemCount(), 3);
    // The build ticked the rows without touching the run list, and made
    // each ticked row the worker's one unconfirmed vacation row; a second
    // build replaces it.
    EXPECT_EQ(en_lista(7), 1);
    EXPECT_TRUE(w.contar_lista());
    auto sin_confirmar = [&](int id) {
        return valor_unico(c(), "select count(*) from trab_vacaciones where tv_confirmado=0 and tv_id_trabajador=?",
                           {id})
            .toInt();
    };
    // Still 1: the build put its own row in place of the older unconfirmed one instead of adding a
    // second.
    EXPECT_EQ(sin_confirmar(7), 1);
    w.verReporte();
    EXPECT_EQ(sin_confirmar(7), 1);
    EXPECT_EQ(sin_confirmar(8), 1);

    QTreeWidgetItem* fila = fila_lista(w.Lista, "Nombre7 D'Angelo");
    ASSERT_TRUE(fila);
    // "Convertir en Nómina" answered No changes nothing.
    avisos_->responder(false);
    w.cmdNomina->click();
    EXPECT_EQ(avisos_->preguntas.back(), "¿Confirma procesar la Pre-nómina?");
    // No is the answer Enter gives.
    EXPECT_EQ(avisos_->preguntas_no.back(), "¿Confirma procesar la Pre-nómina?");
    EXPECT_EQ(en_lista(7), 1);
    EXPECT_EQ(sin_confirmar(7), 1);

    // Looked up again after the command, since a rebuilt list would leave the earlier pointer
    // dangling.
    fila = fila_lista(w.Lista, "Nombre7 D'Angelo");
    fila->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(en_lista(7), 0);
    // The untick takes away the mark and the unconfirmed row together. The confirmed period of
    // January stays, and is the 1 counted next.
    EXPECT_EQ(sin_confirmar(7), 0);
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_vacaciones where tv_id_trabajador=7").toInt(), 1);
    fila->setCheckState(0, Qt::Checked);
    EXPECT_EQ(en_lista(7), 1);
    // The tick writes -1, so a query that looked for 1 would miss the worker.
    EXPECT_EQ(valor_unico(c(), "select vacacion from trab_personalizado where vacacion<>0 and id_trabajador=7").toInt(),
              -1);

    // "Quitar Todos" empties the run list of the rows; cleared again it
    // ticks them on screen only, and the next build shows none.
    w.chkTodos->click();
    EXPECT_FALSE(w.contar_lista());
    // A count cannot be negative, so a sum of 0 means that none of the three is left.
    EXPECT_EQ(en_lista(7) + en_lista(8) + en_lista(9), 0);
    w.chkTodos->click();
    EXPECT_TRUE(w.contar_lista());
    EXPECT_EQ(en_lista(7) + en_lista(8) + en_lista(9), 0);
    // The build goes by the stored marks and not by the ticks on screen, so the workers ticked
    // again are not listed.
    w.verReporte();
    EXPECT_EQ(w.Lista->topLevelItemCount(), 0);
}

TEST_P(VentanaVacaciones, ElRegresoColectivoNoTerminaAntesDelInicio)
{
    empleado(7);
    FrmProVacaciones& w = abrir();
    elegir_proceso(w);
    w.DtpFecha->setDate(QDate(2026, 12, 15));
    // The same day as the start, to show that the return has to be strictly later.
    poner_fecha_opcional(w.DTPFRCol, QDate(2026, 12, 15));
    w.verReporte();
    // Exactly one notice, and no rows: the build stops before listing the worker.
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>{QStringLiteral("El regreso colectivo debe ser posterior a la fecha de inicio")});
    EXPECT_EQ(w.Lista->topLevelItemCount(), 0);
    // Without it, his own dates: the end after the start.
    vaciar_fecha(w.DTPFRCol);
    w.verReporte();
    ASSERT_EQ(w.Lista->topLevelItemCount(), 1);
    // Column 3 holds the end date as text. A text that does not fit the format gives an invalid
    // date, which the next line catches before the comparison.
    const QDate fin = QDate::fromString(w.Lista->topLevelItem(0)->text(3), QStringLiteral("dd/MM/yyyy"));
    ASSERT_TRUE(fin.isValid()) << w.Lista->topLevelItem(0)->text(3).toStdString();
    EXPECT_GT(fin, QDate(2026, 12, 15));
}

TEST_P(VentanaVacaciones, ProcesoFechasYCasillasComoLasUsaUnaPersona)
{
    empleado(7);
    FrmProVacaciones& w = abrir();
    // The mouse clicks below need real positions, so the window is given room and must be on
    // screen first.
    w.resize(1400, 700);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    // The process chosen with the mouse stays chosen while the window works.
    QTest::mouseClick(w.cmbProcesos, Qt::LeftButton);
    // The click opened the drop-down list, whose view takes the keys. With nothing chosen yet,
    // Down reaches the single process and Return accepts it.
    QTest::keyClick(w.cmbProcesos->view(), Qt::Key_Down);
    QTest::keyClick(w.cmbProcesos->view(), Qt::Key_Return);
    // Lets the events of the closing list run before the choice is read.
    QApplication::processEvents();
    EXPECT_EQ(w.cmbProcesos->currentData().toInt(), 3);

    // Dates typed without slashes.
    w.DtpFecha->setFocus();
    // Eight digits with the day first: 02092024 has to become 2 September 2024.
    QTest::keyClicks(w.DtpFecha, QStringLiteral("02092024"));
    EXPECT_EQ(w.DtpFecha->date(), QDate(2024, 9, 2));
    w.DtpVdesde->setFocus();
    QTest::keyClicks(w.DtpVdesde, QStringLiteral("01082024"));
    w.DtpVHasta->setFocus();
    QTest::keyClicks(w.DtpVHasta, QStringLiteral("31082024"));
    // Moving the focus away ends the editing of the last box, so its date is complete when it is
    // read.
    w.cmdPersonal->setFocus();
    EXPECT_EQ(fecha_opcional(w.DtpVdesde), QDate(2024, 8, 1));
    EXPECT_EQ(fecha_opcional(w.DtpVHasta), QDate(2024, 8, 31));

    w.verReporte();
    ASSERT_EQ(w.Lista->topLevelItemCount(), 1);
    EXPECT_EQ(w.cmbProcesos->currentData().toInt(), 3);
    QTreeWidgetItem* fila = w.Lista->topLevelItem(0);
    ASSERT_EQ(fila->checkState(0), Qt::Checked);

    // A click on the tick box unticks the row, a second one ticks it.
    const QModelIndex i = w.Lista->model()->index(0, 0);
    QStyleOptionViewItem opcion;
    opcion.initFrom(w.Lista);
    // The place of the tick box is asked of the style, since it differs between platforms; the
    // row's rectangle is what it is worked out from.
    opcion.rect = w.Lista->visualRect(i);
    // Tells the style that the row has a tick box, so that it lays out room for one.
    opcion.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QPoint casilla =
        w.Lista->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcion, w.Lista).center();
    // Sent to the viewport, because visualRect() measures in its coordinates and not in those of
    // the whole widget.
    QTest::mouseClick(w.Lista->viewport(), Qt::LeftButton, Qt::NoModifier, casilla);
    EXPECT_EQ(fila->checkState(0), Qt::Unchecked);
    EXPECT_EQ(en_lista(7), 0);
    QTest::mouseClick(w.Lista->viewport(), Qt::LeftButton, Qt::NoModifier, casilla);
    EXPECT_EQ(fila->checkState(0), Qt::Checked);
    EXPECT_EQ(en_lista(7), 1);
    EXPECT_EQ(w.cmbProcesos->currentData().toInt(), 3);
    // What follows << is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(avisos_->mostrados.empty()) << avisos_->mostrados.front().texto.toStdString();

    // Opened again, the window comes back on the process chosen.
    FrmProVacaciones otra;
    // The first window is still open, so the process was stored when it was chosen and not at
    // closing.
    EXPECT_EQ(otra.cmbProcesos->currentData().toInt(), 3);
}

TEST_P(VentanaVacaciones, ClicDerechoEntregaLosDatosAdicionales)
{
    empleado(7);
    // The selection is gathered from two tables: salary and pending days from trabajador, days
    // taken and the remark from trab_personalizado.
    sql("update trabajador set sueldov=1500.5, dias_pendientes=2.5 where id_trabajador=7");
    sql("update trab_personalizado set vac_dias=3, vac_obser='Pendiente' where id_trabajador=7");
    FrmProVacaciones& w = abrir();
    w.chkAdicional->setChecked(true);
    // A known 0, so that a click that sets the worker can be told from one that does not.
    sesion().id_trabajador_actual = 0;
    // On an empty list only the mode and the option are handed over.
    w.pulsar_lista(Qt::RightButton, QPoint(5, 5));
    EXPECT_TRUE(w.seleccion_menu().solo_dia_adicional);
    EXPECT_EQ(sesion().id_trabajador_actual, 0);
    w.verReporte();
    w.Lista->setCurrentItem(w.Lista->topLevelItem(0));
    // The left button must leave the session's worker alone, even with a row current.
    w.pulsar_lista(Qt::LeftButton, QPoint(5, 5));
    EXPECT_EQ(sesion().id_trabajador_actual, 0);
    w.pulsar_lista(Qt::RightButton, w.Lista->visualItemRect(w.Lista->topLevelItem(0)).center());
    // A reference to the window's own selection, good only while w is open.
    const SeleccionDatosAdicionales& s = w.seleccion_menu();
    EXPECT_EQ(sesion().id_trabajador_actual, 7);
    EXPECT_EQ(s.id_trabajador, 7);
    // What the menu's "Datos Adicionales" is handed, and nothing for another window.
    const auto* entrega = argumento_ventana<SeleccionDatosAdicionales>(w.argumento_menu("FrmVacDes"));
    ASSERT_TRUE(entrega);
    EXPECT_EQ(entrega->dias_disfrutados_sel, "3");
    EXPECT_FALSE(w.argumento_menu("FrmTrab").has_value());
    EXPECT_EQ(s.modo_datos_adic, 0);
    // The days taken travel as text, the pending days and the salary as decimals, so 3 is compared
    // as a string and 2.5 as a number.
    EXPECT_EQ(s.dias_disfrutados_sel, "3");
    EXPECT_EQ(s.observacion_sel, "Pendiente");
    EXPECT_EQ(s.dias_pendientes_sel, 2.5_d);
    EXPECT_EQ(s.sueldo_ajustado_sel, 1500.5_d);
}

TEST_P(VentanaVacaciones, GuardasDelProcesoEnSuOrden)
{
    FrmProVacaciones& w = abrir();
    registrar_ventana(QStringLiteral("FrmRecVac"), [](QWidget*) -> QWidget* { return nullptr; });
    // Averaging days that do not read are named, never taken as 0.
    w.txtDias->setText(QStringLiteral("1,2,3"));
    // No process is chosen yet, but this press reports only the days, so they are checked first.
    w.cmdProcesar->click();
    w.txtDias->setText(QStringLiteral("0"));
    // Averaging is asked for with no range of dates; this too is reported ahead of the missing
    // process.
    w.chkPromediar->setChecked(true);
    w.cmdProcesar->click();
    w.chkPromediar->setChecked(false);
    w.cmdProcesar->click();
    // With the process chosen, only the empty list is left to stop the run.
    elegir_proceso(w);
    w.cmdProcesar->click();
    // Four presses, four notices: each press stops at the first guard that fails. The ASSERT also
    // protects the indexes used below.
    ASSERT_EQ(avisos_->mostrados.size(), 4u);
    EXPECT_EQ(avisos_->mostrados[0].texto, "El campo Días del Sueldo Acumulado «1,2,3» no es un número válido");
    EXPECT_EQ(avisos_->mostrados[1].texto, "Debe especificar las fechas para el sueldo acumulado");
    EXPECT_EQ(avisos_->mostrados[2].texto, "Debe Seleccionar un proceso para continuar");
    EXPECT_EQ(avisos_->mostrados[2].titulo, titulos_avisos().informacion);
    EXPECT_EQ(avisos_->mostrados[3].texto,
              "No hay trabajadores en la lista: agréguelos con Trabajadores y presione Ver para continuar");
    // A refused run opens no receipts, although their window is registered.
    EXPECT_TRUE(abridor_->pedidos.empty());
}

TEST_P(VentanaVacaciones, SinMarcadosAdvierteYAbreLosRecibos)
{
    empleado(7);
    registrar_ventana(QStringLiteral("FrmRecVac"), [](QWidget*) -> QWidget* { return nullptr; });
    FrmProVacaciones& w = abrir();
    elegir_proceso(w);
    w.DtpFecha->setDate(QDate(2024, 9, 2));
    poner_fecha_opcional(w.DTPFRCol, QDate(2024, 10, 7));
    // Listed, but his figures cannot be computed: his row stays unticked.
    sql("update trabajador set fecha_ing=null where id_trabajador=7");
    // The test builds no list beforehand, yet the run gets past the empty-list guard and finds the
    // worker's row without a tick.
    w.cmdProcesar->click();
    ASSERT_FALSE(avisos_->mostrados.empty());
    // The last notice is the one read, as others may come before it when his figures cannot be
    // computed.
    EXPECT_EQ(avisos_->mostrados.back().texto, "Debe seleccionar al menos un trabajador");
    EXPECT_EQ(avisos_->mostrados.back().titulo, "Advertencia");
    EXPECT_EQ(avisos_->mostrados.back().tipo, TipoAviso::Critico);
    // The warning does not stop the hand-over: the receipts window is asked for all the same.
    ASSERT_EQ(abridor_->pedidos.size(), 1u);
    EXPECT_EQ(abridor_->pedidos[0].nombre, "FrmRecVac");
    // The collective return closes the range of the receipts, and the start date of the run opens
    // it.
    EXPECT_EQ(hasta_.back(), QDate(2024, 10, 7));
    const auto* e = argumento_ventana<EntregaRecibos>(abridor_->pedidos[0].argumento);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->desde, QDate(2024, 9, 2));
    EXPECT_EQ(e->id_proceso, 3);
    EXPECT_EQ(e->modo, 1);
    EXPECT_FALSE(e->procesada);
    EXPECT_EQ(e->id_dpto, 0);

    // "Trabajadores": the vacation list in the custom-list editor.
    w.cmdPersonal->click();
    EXPECT_EQ(abridor_->pedidos.back().nombre, "FrmPreNomPer");
    // The kind of list as noted by the opener's callback; -1 would mean that the argument was of
    // another type.
    EXPECT_EQ(modos_.back(), 1);
}

TEST_P(VentanaVacaciones, EliminarConPermisoYPregunta)
{
    // Used twice, since the first line is gone once the delete is confirmed. It is dated
    // 05/08/2024, earlier than the date in the window, and is deleted all the same.
    auto linea = [&] {
        sql("insert into trab_pre_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,fecha_fin,"
            "monto,cantidad,periodo,anio) values (3,1,7,1,?,?,10,1,9,2024)",
            {QDate(2024, 8, 5), QDate(2024, 8, 5)});
    };
    // Worker 7 is not created in this test. This stays off while lines that name him are inserted,
    // and is on again at the end.
    llaves(false);
    linea();
    FrmProVacaciones& w = abrir();
    elegir_proceso(w);
    w.DtpFecha->setDate(QDate(2024, 9, 2));
    auto lineas = [&] {
        return valor_unico(c(), "select count(*) from trab_pre_nomina").toInt();
    };

    avisos_->responder(false);
    w.eliminar();
    EXPECT_EQ(lineas(), 1);
    ASSERT_EQ(avisos_->preguntas.size(), 1u);
    EXPECT_EQ(avisos_->preguntas[0], "¿Desea Eliminar la Pre-Nómina \rVACACIONES\rVacaciones Colectivas?");

    avisos_->responder(true);
    w.eliminar();
    EXPECT_EQ(lineas(), 0);
    // Both ends of the period are 02/09/2024: no collective return was set, and the dates are the
    // window's and not those of the deleted line.
    EXPECT_EQ(auditorias("Eliminó la Pre-Nómina VACACIONES de la nómina Vacaciones Colectivas del período "
                         "02/09/2024 al 02/09/2024"),
              1);

    // Without the right to delete: refused before the question.
    linea();
    // The window stays open while the right is withdrawn, so the right has to be asked at each
    // delete and not once at the opening.
    sql("update permisologia set eliminar=0 where men_id='11.002.006'");
    w.eliminar();
    EXPECT_EQ(lineas(), 1);
    // Still the two questions from before, which shows that the refusal came first.
    EXPECT_EQ(avisos_->preguntas.size(), 2u);
    EXPECT_EQ(avisos_->mostrados.back().texto, aviso_sin_permiso());
    llaves(true);
}

}  // namespace
