// FrmRepCE offscreen: registered by name, its defaults, the two concept
// lists, the empty choice and the margins on activation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QListWidget>
#include <QPushButton>
#include <memory>

#include "common/ui/ventanas.h"
#include "hoja/impresion.h"
#include "hoja/ui/hoja_grid.h"
#include "hoja/ui/ventana_reporte.h"
#include "reports/apoyo_reportes.h"
#include "reports/ui/frm_rep_ce.h"
#include "reports/ui/ventanas_reports.h"

// Exercises the window's pair of concept lists, ListaD with the available ones and ListaV with the
// chosen ones, then a run with nothing chosen and the margins set on activation. Concepts move by
// ticking them and pressing a button: cmdAgr takes them to ListaV and cmdEli takes them back. The
// lists are compared as plain texts, so order and duplicates count. The margins live in
// valores_impresion(), shared state outside the window.
class VentanaConceptosEspeciales : public PruebaReportes {
protected:
    void preparar() override
    {
        PruebaReportes::preparar();
        registrar_ventanas_reports();
    }
    static QStringList textos(const QListWidget* l)
    {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }
    // The text has to be in the list already, since first() needs at least one match; the tests
    // check that before ticking.
    static void marcar(QListWidget* l, const QString& texto)
    {
        l->findItems(texto, Qt::MatchExactly).first()->setCheckState(Qt::Checked);
    }
    std::unique_ptr<FrmRepCE> abrir()
    {
        return std::unique_ptr<FrmRepCE>(qobject_cast<FrmRepCE*>(crear_ventana(QStringLiteral("FrmRepCE"))));
    }
};
TAZVEL_SOLO_ESCRITORIO(VentanaConceptosEspeciales);

TEST_P(VentanaConceptosEspeciales, ListasDeConceptos)
{
    auto v = abrir();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Conceptos Especiales");
    EXPECT_EQ(v->cmbProceso->currentText(), "(Todos)");
    EXPECT_EQ(v->DTPDesde->date().day(), 1);
    EXPECT_EQ(v->DTPHasta->date(), QDate::currentDate());
    EXPECT_EQ(v->cmbOrdenar->currentText(), "Apellido");
    EXPECT_EQ(v->fpReporte->hoja().texto(1, 4), "Conceptos Especiales");
    EXPECT_EQ(v->fpReporte->hoja().texto(1, 7), "Trabajador");

    v->cmbProceso->setCurrentIndex(v->cmbProceso->findData(2));
    // A copy taken before anything moves, so the size of the list can be compared with it
    // afterwards.
    const QStringList disponibles = textos(v->ListaD);
    EXPECT_TRUE(disponibles.contains("Sueldo") && disponibles.contains("Bono"));
    // Ticked in the opposite order to the one expected in ListaV, which shows that the order of
    // ticking does not count.
    marcar(v->ListaD, "Sueldo");
    marcar(v->ListaD, "Bono");
    v->cmdAgr->click();
    // In the available list's order, unticked.
    EXPECT_EQ(textos(v->ListaV), QStringList({"Bono", "Sueldo"}));
    EXPECT_EQ(v->ListaV->item(0)->checkState(), Qt::Unchecked);
    // The two concepts added have left this list: moved, not copied.
    EXPECT_EQ(textos(v->ListaD).size(), disponibles.size() - 2);
    EXPECT_FALSE(textos(v->ListaD).contains("Bono"));

    // A process change refills the available list and keeps the chosen one;
    // a concept chosen already is not added twice.
    v->cmbProceso->setCurrentIndex(0);
    EXPECT_EQ(textos(v->ListaV), QStringList({"Bono", "Sueldo"}));
    ASSERT_TRUE(textos(v->ListaD).contains("Sueldo"));
    // The refill offers "Sueldo" again although it is chosen. Adding it takes it off this list and
    // leaves a single one in the other.
    marcar(v->ListaD, "Sueldo");
    v->cmdAgr->click();
    EXPECT_EQ(textos(v->ListaV), QStringList({"Bono", "Sueldo"}));
    EXPECT_FALSE(textos(v->ListaD).contains("Sueldo"));

    marcar(v->ListaV, "Bono");
    v->cmdEli->click();
    EXPECT_EQ(textos(v->ListaV), QStringList({"Sueldo"}));
    // Back where it stands already since the refill: once.
    EXPECT_EQ(textos(v->ListaD).count(QStringLiteral("Bono")), 1);
}

TEST_P(VentanaConceptosEspeciales, SinConceptosYMargenes)
{
    auto v = abrir();
    ASSERT_TRUE(v);
    ver_reporte(v.get());
    EXPECT_EQ(avisos_->textos(), std::vector<QString>({"Debe especificar al menos un concepto"}));
    // Null means that no override cursor is active. One left behind by the refused run would stay
    // on for the whole application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The seven rows of heading remain after the refusal.
    EXPECT_EQ(v->fpReporte->hoja().filas(), 7);

    // Spoils the shared value first, so that the 300 read afterwards can only have been set by the
    // activation.
    valores_impresion().margen_izq = 0;
    QEvent activa(QEvent::WindowActivate);
    QApplication::sendEvent(v.get(), &activa);
    const ValoresImpresion& m = valores_impresion();
    // Left, right, top and bottom are compared together, so a failure shows all four.
    EXPECT_EQ(std::vector<int>({m.margen_izq, m.margen_der, m.margen_sup, m.margen_inf}),
              std::vector<int>({300, 300, 100, 100}));
}
