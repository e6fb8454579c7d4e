// The interest-rate window and its periods dialog: a year shown month by
// month, figures typed into the grid, only the year's own months written,
// and new years created through "+".
#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include "bd/consulta.h"
#include "masters/ui/frm_tasa_int.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"

namespace {

// Types `texto` into a figure cell of the grid and presses Enter.
void escribir(QTableWidget* grid, int fila, int col, const QString& texto)
{
    // Moving commits the cell edited before; its editor goes first.
    grid->setCurrentCell(fila, col);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    grid->editItem(grid->item(fila, col));
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor) << "sin editor en " << fila << "," << col;
    editor->setText(texto);
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &e);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class VentanaTasa : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::PrimerIngreso; }
    void mes(int anio, int m, const char* porc)
    {
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into trab_tasa_interes (tasa_periodo, tasa_mes, tasa_porc, tasa_utilidad, "
                                 "tasa_vacacion) values (?,?,?,0.5,0)",
                                 {anio, m, QString::fromLatin1(porc)}));
    }
    Decimal porcentaje(int anio, int m)
    {
        Consulta q(c(), "select tasa_porc from trab_tasa_interes where tasa_periodo=? and tasa_mes=?");
        EXPECT_TRUE(q.ejecutar({anio, m}) && q.siguiente());
        return q.decimal(0, 5).value_or(-1);
    }
    qint64 meses(int anio)
    {
        return valor_unico(c(), "select count(*) from trab_tasa_interes where tasa_periodo=?", {anio}).toLongLong();
    }
};
INSTANTIATE_TEST_SUITE_P(Tipos, VentanaTasa, ::testing::Values(TipoBase::Escritorio), nombre_tipo);

TEST_P(VentanaTasa, MuestraPorMesYGuardaSoloLosMesesDelAnio)
{
    mes(2023, 2, "2.25");
    mes(2023, 1, "1.123456");
    mes(2019, 1, "9");
    FrmTasaInt v;
    bajo_menu(c(), &v, "11.004.002");
    v.show();
    EXPECT_EQ(v.windowTitle(), "Tasa de Interés");
    ASSERT_EQ(v.cmbperiodo->count(), 2);
    EXPECT_EQ(v.cmbperiodo->itemText(0), "2019");
    EXPECT_EQ(v.cmbperiodo->currentIndex(), -1);
    EXPECT_EQ(v.fpTasa->item(0, 1)->text(), "0,00");
    EXPECT_FALSE(v.fpTasa->item(0, 1)->flags() & Qt::ItemIsEditable);

    v.cmbperiodo->setCurrentIndex(1);
    EXPECT_EQ(v.meses_mostrados(), (QSet<int>{1, 2}));
    EXPECT_EQ(v.fpTasa->item(0, 0)->text(), "1");
    // A figure with more decimals than the column shows them all.
    EXPECT_EQ(v.fpTasa->item(0, 1)->text(), "1,12346");
    EXPECT_EQ(v.fpTasa->item(0, 2)->text(), "0,50000");
    EXPECT_EQ(v.fpTasa->item(1, 1)->text(), "2,25");
    // Month 3 is no month of the year: greyed, never written.
    EXPECT_FALSE(v.fpTasa->item(2, 1)->flags() & Qt::ItemIsEditable);

    // A figure its column cannot hold is shown whole and refused by the
    // save, naming it and the limit; nothing written.
    escribir(v.fpTasa, 1, 1, "10000000,000007");
    escribir(v.fpTasa, 1, 3, "no");  // no number: the figure stays, and it is said
    v.fpTasa->setCurrentCell(1, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"El campo Vacaciones del mes 2 «no» no es un número válido"});
    avisos_->mostrados.clear();
    EXPECT_EQ(v.fpTasa->item(1, 1)->text(), "10.000.000,000007");
    v.cmdGuardar->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"El campo % del mes 2 admite 5 decimales"});
    EXPECT_EQ(porcentaje(2023, 2), 2.25_d);
    avisos_->mostrados.clear();
    escribir(v.fpTasa, 1, 1, "3,5");
    escribir(v.fpTasa, 1, 3, "no");
    avisos_->mostrados.clear();
    EXPECT_EQ(v.fpTasa->item(1, 1)->text(), "3,50");
    EXPECT_EQ(v.fpTasa->item(1, 3)->text(), "0,00");
    EXPECT_EQ(v.fpTasa->item(1, 2)->text(), "0,50000");
    v.cmdGuardar->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Proceso Completado"});
    EXPECT_EQ(porcentaje(2023, 2), 3.5_d);
    // The figure read is written as it was read.
    EXPECT_EQ(porcentaje(2023, 1), 1.12346_d);
    EXPECT_EQ(meses(2023), 2);

    // Another year shown: the rows follow it.
    v.cmbperiodo->setCurrentIndex(0);
    EXPECT_EQ(v.meses_mostrados(), (QSet<int>{1}));
    EXPECT_EQ(v.fpTasa->item(0, 1)->text(), "9,00");
    EXPECT_EQ(v.fpTasa->item(1, 1)->text(), "0,00");
}

TEST_P(VentanaTasa, GuardarSinAnioPideUno)
{
    mes(2023, 1, "1");
    FrmTasaInt v;
    bajo_menu(c(), &v, "11.004.002");
    v.cmdGuardar->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Seleccione un periodo para continuar"});
    EXPECT_EQ(porcentaje(2023, 1), 1);
}

TEST_P(VentanaTasa, MasCreaLosAniosMarcados)
{
    FrmTasaInt v;
    bajo_menu(c(), &v, "11.004.002");
    EXPECT_EQ(v.cmbperiodo->count(), 0);
    al_mostrarse<FrmPeriodos>([](QDialog* d) {
        auto* p = static_cast<FrmPeriodos*>(d);
        EXPECT_EQ(p->windowTitle(), "Periodos");
        EXPECT_EQ(p->Lista->topLevelItem(0)->text(0), QString::number(QDate::currentDate().year()));
        EXPECT_EQ(p->Lista->topLevelItem(p->Lista->topLevelItemCount() - 1)->text(0), "1997");
        QTreeWidgetItem* anio = p->Lista->findItems("2022", Qt::MatchExactly).value(0);
        ASSERT_TRUE(anio);
        anio->setCheckState(0, Qt::Checked);
        p->txtUtilidad->setText("0,25");
        p->cmdAceptar->click();
    });
    v.cmdAdd->click();
    // Their rates are 0 until typed, and the window says so.
    ASSERT_EQ(avisos_->mostrados.size(), 1u);
    EXPECT_TRUE(avisos_->mostrados[0].texto.startsWith("Los meses creados (2022) tienen la tasa de interés"))
        << avisos_->mostrados[0].texto.toStdString();
    avisos_->mostrados.clear();
    EXPECT_EQ(meses(2022), 12);
    Consulta q(c(),
               "select tasa_utilidad, tasa_vacacion from trab_tasa_interes where tasa_periodo=2022 and tasa_mes=6");
    ASSERT_TRUE(q.ejecutar() && q.siguiente());
    EXPECT_EQ(q.decimal(0, 5), 0.25_d);
    EXPECT_EQ(q.decimal(1, 5), 0);
    // The list is filled again, no year chosen.
    ASSERT_EQ(v.cmbperiodo->count(), 1);
    EXPECT_EQ(v.cmbperiodo->itemText(0), "2022");
    EXPECT_EQ(v.cmbperiodo->currentIndex(), -1);

    // A profit-sharing figure that is no number: said, and the dialog stays.
    al_mostrarse<FrmPeriodos>([this](QDialog* d) {
        auto* p = static_cast<FrmPeriodos*>(d);
        p->Lista->findItems("2021", Qt::MatchExactly).value(0)->setCheckState(0, Qt::Checked);
        p->txtUtilidad->setText(",");
        p->cmdAceptar->click();
        EXPECT_TRUE(p->isVisible());
        ASSERT_EQ(avisos_->mostrados.size(), 1u);
        EXPECT_EQ(avisos_->mostrados[0].texto, "El campo Utilidad «,» no es un número válido");
        d->reject();
    });
    v.cmdAdd->click();
    EXPECT_EQ(meses(2021), 0);
}

// "Utilidad" left empty: the company's days over 360, said before the
// dialog closes.
TEST_P(VentanaTasa, MasSinUtilidadDiceDeDondeLaToma)
{
    ASSERT_TRUE(ejecutar_sql(c(), "update empresa set emp_utilidad=30"));
    FrmTasaInt v;
    bajo_menu(c(), &v, "11.004.002");
    al_mostrarse<FrmPeriodos>([](QDialog* d) {
        auto* p = static_cast<FrmPeriodos*>(d);
        p->Lista->findItems("2022", Qt::MatchExactly).value(0)->setCheckState(0, Qt::Checked);
        p->cmdAceptar->click();
    });
    v.cmdAdd->click();
    ASSERT_EQ(avisos_->mostrados.size(), 1u);
    EXPECT_TRUE(avisos_->mostrados[0].texto.startsWith("La Utilidad de los meses creados es 0,08333: los 30 días"))
        << avisos_->mostrados[0].texto.toStdString();
    EXPECT_EQ(meses(2022), 12);
}
