// The loan windows after the grant, offscreen: the plan editor opened by
// name for the worker of the session, its list, balance, changes and
// hand-overs; the plan for a balance; the repayment; the batch discounts.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "common/sesion.h"
#include "common/ui/argumentos_nomina.h"
#include "common/ui/controles.h"
#include "common/ui/ventanas.h"
#include "engine/vacaciones_prestamos.h"
#include "loans/apoyo_cuotas_prestamo.h"
#include "loans/ui/frm_dcto_lote.h"
#include "loans/ui/frm_dcto_prestamo.h"
#include "loans/ui/frm_ver_prestamo.h"
#include "loans/ui/frmabopres.h"
#include "loans/ui/ventanas_loans.h"
#include "support/avisos_guion.h"
#include "support/ventanas_guion.h"

namespace {

class VentanasCuotas : public CuotasPrueba {
protected:
    // The worker record's menu, which these windows are opened under.
    const QString menu_trabajador = QStringLiteral("11.001.006");

    void preparar() override
    {
        CuotasPrueba::preparar();
        registrar_ventanas_loans();
    }
    void TearDown() override
    {
        editor_.reset();
        CuotasPrueba::TearDown();
    }
    FrmVerPrestamo& editor(int trabajador = 7)
    {
        editor_.reset(qobject_cast<FrmVerPrestamo*>(
            crear_ventana(QStringLiteral("FrmVerPrestamo"), nullptr,
                          EntregaPrestamosTrabajador{trabajador, QStringLiteral("1;44;0;")})));
        EXPECT_TRUE(editor_);
        // Opened by the worker record, under its menu.
        bajo_menu(c(), editor_.get(), menu_trabajador);
        return *editor_;
    }
    static void elegir(FrmVerPrestamo& w, int prestamo)
    {
        w.cmbPrestamos->setCurrentIndex(w.cmbPrestamos->findData(prestamo));
        emit w.cmbPrestamos->activated(w.cmbPrestamos->currentIndex());
    }

    std::unique_ptr<FrmVerPrestamo> editor_;
};
TAZVEL_SOLO_ESCRITORIO(VentanasCuotas);

TEST_P(VentanasCuotas, EditorListaMarcaGuardaYElimina)
{
    FrmVerPrestamo& w = editor();
    EXPECT_EQ(w.windowTitle(), "Deducción de Préstamos");
    EXPECT_EQ(w.cmbPrestamos->count(), 3);
    EXPECT_EQ(w.cmbPrestamos->currentText(), "(Todos)");
    // The balance covers every loan; the list, the instalments of none.
    // What no instalment to come covers: 1.300,00 less 591,67.
    EXPECT_EQ(w.txtSaldo->text(), "1.300,00");
    EXPECT_EQ(w.txtSinCuota->text(), "708,33");
    ASSERT_EQ(w.lista->topLevelItemCount(), 1);
    EXPECT_EQ(textos_fila(w.lista, 0), QStringList({"", "01/05/2025", "75"}));

    elegir(w, 900);
    EXPECT_EQ(w.txtSaldo->text(), "800,00");
    EXPECT_EQ(w.txtSinCuota->text(), "533,33");
    ASSERT_EQ(w.lista->topLevelItemCount(), 1);
    // A ticked row loads nothing; an unticked one its date and amount.
    w.lista->topLevelItem(0)->setCheckState(0, Qt::Checked);
    clic_lista(w.lista, w.lista->topLevelItem(0));
    EXPECT_TRUE(w.txtMonto->text().isEmpty());
    w.lista->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    clic_lista(w.lista, w.lista->topLevelItem(0));
    EXPECT_EQ(w.DTPFecha->date(), QDate(2025, 4, 15));
    EXPECT_EQ(w.txtMonto->text(), "266,66667");

    // Guardar changes that instalment only (loan 904 has one on that date);
    // the amount typed as an office writes it. One above the loan's
    // balance, with no other instalment to lower, is refused naming it.
    w.DTPFecha->setDate(QDate(2025, 4, 30));
    w.txtMonto->clear();
    QTest::keyClicks(w.txtMonto, QStringLiteral("1.000,5"));
    w.cmdAct->click();
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>{"La cuota del 30/04/2025 de 1.000,50 supera en 200,50 el saldo de 800,00 de su "
                                   "préstamo «CREDITO VEHICULO», y no quedan otras cuotas por descontar que rebajar; "
                                   "no se cambió nada."});
    avisos_->mostrados.clear();
    w.txtMonto->clear();
    QTest::keyClicks(w.txtMonto, QStringLiteral("700,5"));
    w.cmdAct->click();
    EXPECT_EQ(cuotas_guardadas(),
              QStringList({"ABP|2025-04-15|20|250|904", "ABO|2025-04-30|20|700.5|900", "ABO|2025-05-01|20|75|NULL"}));
    EXPECT_EQ(textos_fila(w.lista, 0), QStringList({"", "30/04/2025", "700,5"}));

    // "Todos" ticks every row; Eliminar asks, then deletes the ticked ones;
    // what the one deleted covered of the balance (75,00, the instalments
    // to come covering 1.025,50 of 1.300,00) goes a fortnight after it.
    elegir(w, 0);
    w.ChkTodos->click();
    EXPECT_EQ(w.lista->topLevelItem(0)->checkState(0), Qt::Checked);
    avisos_->responder(false);
    w.cmdEli->click();
    EXPECT_EQ(cuotas_guardadas().size(), 3);
    avisos_->responder(true);
    w.cmdEli->click();
    EXPECT_EQ(avisos_->preguntas.back(), "¿Confirma Eliminar las cuotas de abono a prestamo seleccionadas?");
    EXPECT_EQ(cuotas_guardadas(),
              QStringList({"ABP|2025-04-15|20|250|904", "ABO|2025-04-30|20|700.5|900", "ABO|2025-05-16|20|75|NULL"}));
    EXPECT_EQ(textos_fila(w.lista, 0), QStringList({"", "16/05/2025", "75"}));
    EXPECT_EQ(w.txtSinCuota->text(), "274,50");

    // The Delete key deletes the selected row, after its question.
    elegir(w, 904);
    w.lista->setCurrentItem(w.lista->topLevelItem(0));
    avisos_->responder(true);
    QKeyEvent suprimir(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(w.lista, &suprimir);
    EXPECT_EQ(avisos_->preguntas.back(),
              "¿Desea Eliminar el Descuento correspondiente al 15/04/2025\rpor el monto de 250?");
    EXPECT_EQ(cuotas_guardadas(),
              QStringList({"ABO|2025-04-30|20|700.5|900", "ABP|2025-05-01|20|250|904", "ABO|2025-05-16|20|75|NULL"}));
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>({"Se eliminó la cuota del 01/05/2025. Los 75,00 que quedaron sin cuota pasan a "
                                    "una cuota nueva del 16/05/2025: plan quincenal, después de su última cuota "
                                    "(01/05/2025).",
                                    "Los 250,00 que quedaron sin cuota pasan a una cuota nueva del 01/05/2025: plan "
                                    "quincenal, después de su última cuota (15/04/2025)."}));
}

// Fabiola's two instalments of 1.000.000,00, the first lowered to
// 50.000,00 in the editor: the window says where the 950.000,00 went, and
// "Sin Cuota:" stays at 0,00.
TEST_P(VentanasCuotas, UnaCuotaRebajadaDiceDondeQuedaElResto)
{
    linea_nomina(8, 30, 900, {2026, 12, 10}, {2026, 12, 10}, 12, 2026, "2000000");
    cuota(8, "ABO", 20, {2027, 1, 15}, "1000000", 900);
    cuota(8, "ABO", 20, {2027, 2, 15}, "1000000", 900);
    FrmVerPrestamo& w = editor(8);
    elegir(w, 900);
    EXPECT_EQ(w.txtSinCuota->text(), "0,00");
    clic_lista(w.lista, w.lista->topLevelItem(0));
    w.txtMonto->clear();
    QTest::keyClicks(w.txtMonto, QStringLiteral("50.000"));
    w.cmdAct->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Los 950.000,00 que quedaron sin cuota pasan a una cuota nueva "
                                                      "del 15/03/2027: plan mensual, después de su última cuota "
                                                      "(15/02/2027)."});
    ASSERT_EQ(w.lista->topLevelItemCount(), 3);
    EXPECT_EQ(textos_fila(w.lista, 2), QStringList({"", "15/03/2027", "950.000"}));
    EXPECT_EQ(w.txtSinCuota->text(), "0,00");
}

// "Eliminar" with nothing ticked says so, and what to tick, before any
// question; nothing is deleted.
TEST_P(VentanasCuotas, EliminarSinCuotasMarcadasLoDiceAntesDePreguntar)
{
    const struct {
        int trabajador;
        int prestamo;
        QString dicho;
    } casos[] = {
        {7, 900,
         "No hay cuotas marcadas: marque en la lista las que quiere eliminar (la casilla de su fila, o «Todos» para "
         "todas) y pulse «Eliminar»."},
        {8, 0, "El trabajador no tiene cuotas que eliminar."},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.trabajador);
        FrmVerPrestamo& w = editor(k.trabajador);
        if (k.prestamo)
            elegir(w, k.prestamo);
        avisos_->mostrados.clear();
        w.cmdEli->click();
        EXPECT_EQ(avisos_->textos(), std::vector<QString>{k.dicho});
        EXPECT_TRUE(avisos_->preguntas.empty());
        EXPECT_EQ(cuotas_guardadas().size(), 3);
    }
}

// An instalment's amount read by the one amount rule of the boxes: as
// typed, or refused, never read as another number.
TEST_P(VentanasCuotas, MontoDeLaCuotaPorLaReglaDeLosMontos)
{
    // A loan whose balance is above every amount typed: none is refused
    // for it (what a lower one leaves goes into a new instalment, said).
    linea_nomina(7, 30, 900, {2025, 3, 20}, {2025, 3, 20}, 3, 2025, "2000000");
    FrmVerPrestamo& w = editor();
    elegir(w, 900);
    const auto monto_900 = [this] {
        for (const QString& cuota : cuotas_guardadas())
            if (cuota.endsWith(QStringLiteral("|900")))
                return cuota.section(QLatin1Char('|'), 3, 3);
        return QString();
    };
    const char* ilegible = "Debe especificar un monto";
    const struct {
        const char* tecleado;
        const char* guardado;  // nullptr: refused
        const char* rechazo = nullptr;
    } casos[] = {
        {"130.000", "130000"},
        {"130.5", "130.5"},
        {"1.234.567,5", "1234567.5"},
        {"1.23,4", nullptr, ilegible},
        {"12.34.5", nullptr, ilegible},
        {"1,234.5", nullptr, ilegible},
        // Deleting it is the road.
        {"0,00", nullptr,
         "La cuota del 15/04/2025 no puede ser de 0,00: no descontaría nada. Para quitarla, márquela en la lista y "
         "pulse «Eliminar»."},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.tecleado);
        avisos_->mostrados.clear();
        const QString antes = monto_900();
        clic_lista(w.lista, w.lista->topLevelItem(0));
        w.txtMonto->clear();
        QTest::keyClicks(w.txtMonto, QString::fromLatin1(k.tecleado));
        w.cmdAct->click();
        if (k.guardado) {
            for (const QString& dicho : avisos_->textos())
                EXPECT_TRUE(dicho.startsWith(QStringLiteral("Los "))) << dicho.toStdString();
            EXPECT_EQ(monto_900(), QString::fromLatin1(k.guardado));
        } else {
            EXPECT_EQ(avisos_->textos(), std::vector<QString>{QString::fromUtf8(k.rechazo)});
            EXPECT_EQ(monto_900(), antes);
        }
    }
}

TEST_P(VentanasCuotas, AbonarYGenerarEntreganLoElegido)
{
    FrmVerPrestamo& w = editor();
    AbridorGuion abridor;
    w.cmdAbonar->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>({"Debe seleccionar un préstamo"}));
    EXPECT_TRUE(abridor.pedidos.empty());

    // A second loan of 1.000,00 under the same concept: loan 900 owes
    // 1.800,00, of which the repayment takes 1.750,00.
    linea_nomina(7, 30, 900, {2025, 3, 20}, {2025, 3, 20}, 3, 2025, "1000");
    elegir(w, 900);
    abridor.al_abrir = [this, &abridor] {
        const auto* s = argumento_ventana<SeleccionAbono>(abridor.pedidos.back().argumento);
        ASSERT_TRUE(s);
        ASSERT_TRUE(abonar_prestamo(
            c(), {s->id_trabajador, *leer_contexto_abono(s->contexto), 30, 906, {2025, 5, 25}, 1750_d, ""}));
    };
    w.cmdAbonar->click();
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, "Frmabopres");
    const auto* a = argumento_ventana<SeleccionAbono>(abridor.pedidos[0].argumento);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->id_trabajador, 7);
    EXPECT_EQ(a->contexto, "1;44;0;900");
    // Afterwards the loan's balance, 1.750,00 less, and its plan, lowered
    // to it from the last instalment.
    EXPECT_EQ(w.txtSaldo->text(), "50,00");
    ASSERT_EQ(w.lista->topLevelItemCount(), 1);
    EXPECT_EQ(textos_fila(w.lista, 0), QStringList({"", "15/04/2025", "50"}));

    // Generar hands the part of the loan's balance no instalment to come
    // covers, and the loan; with none, it says so and opens nothing: the
    // 50,00 to come cover the 50,00 left.
    abridor.al_abrir = nullptr;
    w.cmdGen->click();
    EXPECT_EQ(avisos_->textos().back(),
              "No hay nada que repartir en cuotas: las cuotas por descontar (50,00) ya cubren el «Saldo Actual:» de "
              "50,00. «Generar» reparte solo la parte del saldo que no tiene cuota («Sin Cuota:»), para que la "
              "nómina no descuente más de lo que se debe; para repartirlo de otro modo, cambie la fecha y el monto "
              "de las cuotas con «Guardar».");
    EXPECT_EQ(abridor.pedidos.size(), 1u);
    elegir(w, 904);
    EXPECT_EQ(w.txtSinCuota->text(), "250,00");
    w.cmdGen->click();
    ASSERT_EQ(abridor.pedidos.size(), 2u);
    EXPECT_EQ(abridor.pedidos.back().nombre, "FrmDctoPrestamo");
    const auto* s = argumento_ventana<SeleccionSaldo>(abridor.pedidos.back().argumento);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->monto, 250_d);
    EXPECT_EQ(s->id_prestamo, "904");
    ASSERT_TRUE(s->cobertura);
    // The plan's window says what of the balance it takes.
    FrmDctoPrestamo plan(*s);
    EXPECT_EQ(plan.txtmonto->text(), "250,00");
    EXPECT_EQ(plan.lblSinCuota->text(),
              "«Saldo Actual:» 500,00, con 250,00 en cuotas por descontar: este plan reparte los 250,00 que no "
              "tienen cuota, y las cuotas que ya tiene se quedan como están; juntos suman el saldo.");
}

TEST_P(VentanasCuotas, SinPrestamosElSaldoEsCero)
{
    FrmVerPrestamo& w = editor(8);
    EXPECT_EQ(w.cmbPrestamos->count(), 1);
    EXPECT_EQ(w.txtSaldo->text(), "0,00");
    EXPECT_EQ(w.lista->topLevelItemCount(), 0);
}

// Nothing here grants a loan: "Guardar" with no instalment to change and
// "Generar" with no balance say why, and where a loan is granted, before
// any other window opens; nothing is written.
TEST_P(VentanasCuotas, SinCuotaNiSaldoDiceDondeSeOtorgaElPrestamo)
{
    const QString donde = donde_se_otorga_prestamo();
    EXPECT_TRUE(donde.contains(QStringLiteral("Procesos → Préstamos")));
    const struct {
        int trabajador;
        QString guardar;
    } casos[] = {
        // No loans: what the clerk tried, an amount typed and "Guardar".
        {8, QStringLiteral("El trabajador no tiene préstamos ni cuotas que cambiar: «Guardar» cambia la fecha y el "
                           "monto de una cuota de la lista, y no otorga préstamos. ") +
                donde},
        // Instalments listed, none picked.
        {7, QStringLiteral("Elija en la lista la cuota que quiere cambiar (un clic sobre ella), corrija su fecha y su "
                           "monto y pulse «Guardar», que no otorga préstamos. ") +
                donde},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.trabajador);
        FrmVerPrestamo& w = editor(k.trabajador);
        const QStringList antes = cuotas_guardadas();
        avisos_->mostrados.clear();
        QTest::keyClicks(w.txtMonto, QStringLiteral("60000"));
        w.cmdAct->click();
        EXPECT_EQ(avisos_->textos(), std::vector<QString>{k.guardar});
        EXPECT_EQ(cuotas_guardadas(), antes);
    }

    // No balance: "Generar" says so instead of opening a plan of 0,00.
    FrmVerPrestamo& w = editor(8);
    AbridorGuion abridor;
    EXPECT_TRUE(w.cmdGen->toolTip().contains(donde));
    w.cmdGen->click();
    EXPECT_TRUE(abridor.pedidos.empty());
    EXPECT_EQ(avisos_->textos().back(), QStringLiteral("No hay saldo que repartir en cuotas: «Saldo Actual:» es 0,00. "
                                                       "«Generar» reparte el saldo de un préstamo otorgado. ") +
                                            donde);
}

TEST_P(VentanasCuotas, SaldoIlegibleMuestraElMotivoYNingunCero)
{
    FrmVerPrestamo& w = editor();
    ASSERT_FALSE(w.txtSaldo->text().isEmpty());
    // The balance reads the payroll lines, and so does the list, which
    // marks the instalments a converted run deducted: each says what it
    // could not read, and lists nothing.
    ASSERT_TRUE(ejecutar_sql(c(), "alter table trab_nomina rename to trab_nomina_fuera"));
    elegir(w, 900);
    const std::vector<QString> textos = avisos_->textos();
    ASSERT_EQ(textos.size(), 2u);
    EXPECT_TRUE(textos[0].startsWith("No se pudo leer el saldo del préstamo: ")) << textos[0].toStdString();
    EXPECT_TRUE(textos[1].startsWith("No se pudieron leer las cuotas del préstamo: ")) << textos[1].toStdString();
    EXPECT_EQ(w.txtSaldo->text(), "");
    EXPECT_EQ(w.lista->topLevelItemCount(), 0);
    // Nothing to plan from a balance that is not there: said why.
    AbridorGuion abridor;
    w.cmdGen->click();
    EXPECT_TRUE(avisos_->textos().back().startsWith("No se pudo leer el saldo del préstamo: "));
    EXPECT_TRUE(abridor.pedidos.empty());
}

TEST_P(VentanasCuotas, PlanParaElSaldoVerificaYEscribeSinPrestamo)
{
    std::unique_ptr<FrmDctoPrestamo> d(qobject_cast<FrmDctoPrestamo*>(crear_ventana(
        QStringLiteral("FrmDctoPrestamo"), nullptr, EntregaSaldoPrestamo{7, 300_d, QStringLiteral("Null")})));
    ASSERT_TRUE(d);
    bajo_menu(c(), d.get(), menu_trabajador);
    EXPECT_EQ(d->windowTitle(), "Descuento en Préstamos");
    EXPECT_EQ(d->cmdver->text(), "Ver");
    // "Ver" makes the four checks: no plan dated 30/12/1899.
    d->txtPeriodos->setText(QStringLiteral("3"));
    d->cmdver->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>({"Debe especificar el período"}));
    EXPECT_EQ(d->lista->topLevelItemCount(), 0);

    d->cmbProcesos->setCurrentIndex(d->cmbProcesos->findData(20));
    EXPECT_EQ(d->cmbnomina->count(), 2);  // ABO, ABP
    d->chkTodos->click();
    ASSERT_EQ(d->cmbnomina->count(), 1);
    EXPECT_EQ(d->cmbnomina->itemData(0).toString(), "ISLR");
    d->cmbProcesos->setCurrentIndex(d->cmbProcesos->findData(30));
    d->cmbProcesos->setCurrentIndex(d->cmbProcesos->findData(20));
    EXPECT_TRUE(d->chkTodos->isChecked());
    EXPECT_EQ(d->cmbnomina->count(), 2);

    d->cmbnomina->setCurrentIndex(d->cmbnomina->findData(QStringLiteral("ABO")));
    d->cmbperiodo->setCurrentIndex(d->cmbperiodo->findText(QStringLiteral("Mensual")));
    d->DTPInicio->setDate(QDate(2025, 6, 10));
    d->cmdver->click();
    ASSERT_EQ(d->lista->topLevelItemCount(), 3);
    avisos_->responder(true);
    d->cmdProcesar->click();
    EXPECT_EQ(avisos_->preguntas.back(), "¿Confirma generar los abonos a prestamo automáticos?");
    EXPECT_EQ(avisos_->textos().back(), "Proceso realizado con Éxito!!!");
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(cuotas_de(7).mid(3),
              QStringList({"ABO|2025-06-10|20|100|NULL", "ABO|2025-07-10|20|100|NULL", "ABO|2025-08-10|20|100|NULL"}));
    // They show under "(Todos)" in the editor.
    EXPECT_EQ(editor().lista->topLevelItemCount(), 4);
}

TEST_P(VentanasCuotas, AbonoEligeProcesoYConceptoYOfreceRecibos)
{
    sql("update trab_tipo_nomina set prestamo=0 where id_tipo_nomina<>30");
    cuentas();
    ingreso("BANCO1", {2025, 5, 2}, {1000_d, 250_d});
    // Balances that take the repayments: 1.800,00 and 100,00.
    linea_nomina(7, 30, 900, {2025, 3, 20}, {2025, 3, 20}, 3, 2025, "1000");
    linea_nomina(8, 30, 900, {2025, 3, 20}, {2025, 3, 20}, 3, 2025, "100");
    Frmabopres d({7, QStringLiteral("1;44;0;900")});
    bajo_menu(c(), &d, menu_trabajador);
    EXPECT_EQ(d.cmbPrestamos->currentData().toInt(), 30);
    EXPECT_EQ(d.cmbConcepto->currentData().toInt(), 906);
    EXPECT_FALSE(fecha_opcional(d.DTPFecha).isValid());
    ASSERT_EQ(d.cmbMonto->count(), 1);
    EXPECT_EQ(d.cmbMonto->itemText(0), "1.250,00");

    d.cmdAct->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>({"Debe especificar la fecha del abono"}));
    poner_fecha_opcional(d.DTPFecha, QDate(2025, 5, 25));
    d.cmbMonto->setCurrentIndex(0);
    d.txtObser->setPlainText(QStringLiteral("D'ANGELO"));
    avisos_->responder(true);
    d.cmdAct->click();
    EXPECT_EQ(avisos_->textos().back(), "Proceso realizado con Éxito!!!");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(*totales_prestamo(c(), 7, 900), 550_d);
    EXPECT_EQ(valor_unico(c(), "select observacion from trab_nomina where id_concepto=906").toString(), "D'ANGELO");

    // Without bank receipts an amount is typed.
    Frmabopres otro({8, QStringLiteral("1;44;0;900")});
    bajo_menu(c(), &otro, menu_trabajador);
    EXPECT_EQ(otro.cmbMonto->count(), 0);
    poner_fecha_opcional(otro.DTPFecha, QDate(2025, 5, 25));
    otro.cmbMonto->setEditText(QStringLiteral("-5"));
    otro.cmdAct->click();
    EXPECT_EQ(avisos_->textos().back(), "Debe especificar un monto a abonar");
    // What is no number is refused naming the box, never taken as 0.
    otro.cmbMonto->setEditText(QStringLiteral("diez"));
    otro.cmdAct->click();
    EXPECT_EQ(avisos_->textos().back(), "El campo Monto a Abonar «diez» no es un número válido");
    // Above the balance: refused before the question, naming it.
    otro.cmbMonto->setEditText(QStringLiteral("150"));
    const std::size_t preguntas = avisos_->preguntas.size();
    otro.cmdAct->click();
    EXPECT_EQ(avisos_->textos().back(),
              "El abono de 150,00 supera el saldo de 100,00 de su préstamo «CREDITO "
              "VEHICULO»: abone a lo más 100,00; no se escribió nada.");
    EXPECT_EQ(avisos_->preguntas.size(), preguntas);
    otro.cmbMonto->setEditText(QStringLiteral("15.5"));
    avisos_->responder(true);
    otro.cmdAct->click();
    EXPECT_EQ(valor_unico(c(), "select monto from trab_nomina where id_trabajador=8 and id_concepto=906").toDouble(),
              -15.5);
}

// An instalment a converted run deducted reads "Sí", has no box to tick
// ("Todos" passes it over), names the run in its tooltip, and "Guardar" on
// it is refused naming the run and its payment.
TEST_P(VentanasCuotas, UnaCuotaDescontadaSeVeYNoSeCambia)
{
    cuota(7, "ABO", 20, {2025, 5, 15}, "533.33", 900);
    sql("insert into trab_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,fecha_fin,cantidad,"
        "monto,periodo,anio,id_prestamo,id_mov) values (20,1,7,903,'2025-04-01','2025-04-15',1,-266.67,4,2025,900,"
        "7)");
    FrmVerPrestamo& w = editor();
    elegir(w, 900);
    ASSERT_EQ(w.lista->topLevelItemCount(), 2);
    EXPECT_EQ(textos_fila(w.lista, 0), QStringList({"Sí", "15/04/2025", "266,66667"}));
    EXPECT_FALSE(w.lista->topLevelItem(0)->data(0, Qt::CheckStateRole).isValid());
    EXPECT_EQ(w.lista->topLevelItem(0)->toolTip(1),
              "Descontada por la nómina PROCESO 20 del 01/04/2025 al 15/04/2025, pagada por el movimiento 7: no se "
              "cambia ni se elimina.");
    w.ChkTodos->click();
    EXPECT_FALSE(w.lista->topLevelItem(0)->data(0, Qt::CheckStateRole).isValid());
    EXPECT_EQ(w.lista->topLevelItem(1)->checkState(0), Qt::Checked);

    clic_lista(w.lista, w.lista->topLevelItem(0));
    w.txtMonto->clear();
    QTest::keyClicks(w.txtMonto, QStringLiteral("200"));
    const QStringList antes = cuotas_guardadas();
    w.cmdAct->click();
    EXPECT_EQ(avisos_->textos().back(),
              "La cuota del 15/04/2025 (266,67) ya la descontó la nómina PROCESO 20 del 01/04/2025 al 15/04/2025, "
              "pagada por el movimiento 7: no se cambia, ni se elimina ni se mueve, porque eso cambiaría lo que esa "
              "nómina descontó. Para cambiarla, anule ese pago y elimine esa nómina; no se cambió nada.");
    EXPECT_EQ(cuotas_guardadas(), antes);
}

TEST_P(VentanasCuotas, LoteVerCorregirYGenerar)
{
    concepto(20, "BONO", 902);
    linea_nomina(7, 20, 902, {2025, 3, 1}, {2025, 3, 15}, 3, 2025, "100");
    linea_nomina(8, 20, 902, {2025, 3, 1}, {2025, 3, 15}, 3, 2025, "60");
    AbridorGuion abridor;
    std::unique_ptr<FrmDctoLote> d(qobject_cast<FrmDctoLote*>(crear_ventana(QStringLiteral("FrmDctoLote"))));
    ASSERT_TRUE(d);
    bajo_menu(c(), d.get(), QStringLiteral("11.004.009"));
    EXPECT_EQ(d->cmbProcesos->currentText(), "(Todos)");
    EXPECT_EQ(d->cmbConceptos->currentText(), "(Seleccione)");
    d->cmdVer->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>({"Debe Seleccionar un concepto!!!"}));

    // "(Todos)": the concept is found by its id alone.
    d->cmbConceptos->setCurrentIndex(d->cmbConceptos->findData(902));
    d->DTPDesde->setDate(QDate(2025, 3, 1));
    d->DTPHasta->setDate(QDate(2025, 3, 31));
    d->cmdVer->click();
    ASSERT_EQ(d->Lista->topLevelItemCount(), 2);
    EXPECT_EQ(textos_fila(d->Lista, 0), QStringList({"7", "Nombre7  Apellido7", "100,00"}));

    avisos_->escribir(QStringLiteral("1.234,50"));
    d->corregir(d->Lista->topLevelItem(0));
    EXPECT_EQ(d->Lista->topLevelItem(0)->text(2), "1.234,50");
    // An instalment is in cents: an amount beyond the cent is refused,
    // naming the worker, and the row keeps what it had.
    avisos_->escribir(QStringLiteral("1.234,505"));
    d->corregir(d->Lista->topLevelItem(0));
    EXPECT_EQ(avisos_->textos().back(), "El campo Monto de Nombre7 Apellido7 admite 2 decimales");
    EXPECT_EQ(d->Lista->topLevelItem(0)->text(2), "1.234,50");
    d->Lista->topLevelItem(1)->setCheckState(0, Qt::Unchecked);

    d->cmdCrear->click();
    EXPECT_EQ(avisos_->textos().back(), "Debe especificar la fecha del descuento!!!");
    poner_fecha_opcional(d->DTPDcto, QDate(2025, 6, 1));
    d->cmbProceso2->setCurrentIndex(d->cmbProceso2->findData(20));
    d->cmbConcepto2->setCurrentIndex(d->cmbConcepto2->findData(QStringLiteral("ABP")));
    avisos_->responder(false);
    d->cmdCrear->click();
    EXPECT_EQ(avisos_->textos().back(), "Proceso realizado con Éxito!!!");
    EXPECT_EQ(cuotas_de(7).last(), "ABP|2025-06-01|20|1234.5|902");
    EXPECT_EQ(cuotas_de(8), QStringList({"ABP|2025-06-01|20|60|902"}));
}

}  // namespace
