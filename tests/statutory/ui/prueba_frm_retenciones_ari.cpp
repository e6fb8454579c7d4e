// The withholding summary's window and the AR-I window: opening, options
// kept, the build, and the AR-I of the current worker.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "common/ajustes.h"
#include "common/sesion.h"
#include "common/ui/sesion_ventanas.h"
#include "common/ui/ventanas.h"
#include "hoja/hoja.h"
#include "hoja/ui/hoja_grid.h"
#include "statutory/apoyo_ari.h"
#include "statutory/formulario_ari.h"
#include "statutory/ui/frm_ari.h"
#include "statutory/ui/frm_retenciones.h"
#include "statutory/ui/ventanas_statutory.h"

// Named: the room's tests are built together.
namespace prueba_frm_retenciones_ari {

// Fixture for the withholding windows, on top of the workers and data that PruebaAri lays down.
// The windows are opened by name in some tests, so they have to be registered before any test body
// runs.
class VentanasIslr : public PruebaAri {
protected:
    void preparar() override
    {
        // The base goes first because the session and data it prepares are what the lines below
        // add to.
        PruebaAri::preparar();
        sesion().empresa.empresa_razon_social = QStringLiteral("EMPRESA DE PRUEBA");
        registrar_ventanas_statutory();
    }
    // Reads a cell of the AR-I sheet by its name on the form, such as "A14"; celda_ari turns it
    // into the column and row that Hoja expects, column first.
    static QString texto(const Hoja& h, const char* nombre)
    {
        const auto [col, fila] = celda_ari(nombre);
        return h.texto(col, fila);
    }
};

TAZVEL_SOLO_ESCRITORIO(VentanasIslr);

TEST_P(VentanasIslr, ResumenDeRetenciones)
{
    linea(1, 801, "1500", 3, "1");
    linea(1, 801, "2000", 4, "3");
    std::unique_ptr<QWidget> w(crear_ventana(QStringLiteral("FrmRetenciones")));
    auto* v = qobject_cast<FrmRetenciones*>(w.get());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Retenciones por Trabajador");
    EXPECT_EQ(v->cmbProcesos->currentText(), "(Todos)");
    EXPECT_EQ(v->cmbOrdenar->currentText(), "Apellido");
    EXPECT_FALSE(v->chkGrupo->isChecked());
    EXPECT_EQ(v->fpReporte->hoja().texto(1, 4), "RESUMEN DE ISLR");
    // click() emits clicked as a user's click does, while setChecked() would emit just toggled;
    // the stored setting is checked right after.
    v->chkGrupo->click();
    EXPECT_EQ(leer_ajuste("SistFPW", "RegPer", "grupo"), "1");

    v->DTPDesde->setDate(QDate(2025, 3, 1));
    v->DTPHasta->setDate(QDate(2025, 4, 30));
    v->chkRet->setChecked(true);
    v->verReporte();
    EXPECT_TRUE(avisos_->textos().empty());
    const Hoja& h = v->fpReporte->hoja();
    ASSERT_EQ(h.filas(), 9);
    // The figures follow from the two lines above: 1% of 1500 is 15,00 for March, and 3% of 2000
    // adds 60,00 for April, giving 75,00 in column 9.
    EXPECT_EQ(h.texto(5, 7), "15,00");
    EXPECT_EQ(h.texto(5, 9), "75,00");

    // The setting comes back with the next window.
    std::unique_ptr<QWidget> otra(crear_ventana(QStringLiteral("FrmRetenciones")));
    EXPECT_TRUE(qobject_cast<FrmRetenciones*>(otra.get())->chkGrupo->isChecked());
}

TEST_P(VentanasIslr, AriDelTrabajadorActual)
{
    // Both settings are stored before the window is built, because it fills its sheet while
    // opening: with a unit of 10, the 19.400,00 of C26 become 1.940,00 in T32.
    guardar_ajuste("SistNPW", "RegAri", "unt", "10");
    guardar_ajuste("SistNPW", "RegAri", "sdop", "0");
    FrmAri v(nullptr, QDate(2025, 7, 10), 1);
    EXPECT_EQ(v.windowTitle(), "A.R.I");
    EXPECT_TRUE(avisos_->textos().empty());
    EXPECT_EQ(v.txtAnio->text(), "2025");
    // The window proposes the month before the date it is given: 10 July 2025 selects Junio.
    EXPECT_EQ(v.cmbMesD->currentText(), "Junio");
    EXPECT_EQ(v.txtNombre->text(), "juan pérez");
    EXPECT_EQ(v.txtCarga->text(), "2");
    EXPECT_EQ(v.txtVac->text(), "36");
    EXPECT_EQ(v.txtUti->text(), "60");
    EXPECT_EQ(v.txtArt63->text(), "10");
    // Held by reference and read again after each rebuild below, so the window has to refill this
    // same Hoja and not replace it.
    const Hoja& h = v.fpReporte->hoja();
    EXPECT_EQ(texto(h, "A14"), "pérez juan");
    EXPECT_EQ(texto(h, "C26"), "19.400,00");
    EXPECT_EQ(texto(h, "T32"), "1.940,00");
    EXPECT_EQ(texto(h, "S19"), "X");

    // Without a worker the general cells are written and the refusal shown;
    // the settings are kept by every rebuild.
    v.txtcodigo->clear();
    v.txtut->setText("20");
    v.cmdVer->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Debe especificar un trabajador"});
    EXPECT_EQ(leer_ajuste("SistNPW", "RegAri", "unt"), "20");
    EXPECT_EQ(texto(h, "I32"), "20,00");

    // "Sueldo Promedio" is kept and rebuilds.
    avisos_->mostrados.clear();
    v.txtcodigo->setText("1");
    v.chkSdoProm->click();
    EXPECT_EQ(leer_ajuste("SistNPW", "RegAri", "sdop"), "1");
    EXPECT_TRUE(avisos_->textos().empty());
    EXPECT_EQ(texto(h, "A14"), "pérez juan");
}

TEST_P(VentanasIslr, AbiertoPorElMenuSinTrabajador)
{
    guardar_ajuste("SistNPW", "RegAri", "sdop", "0");
    std::unique_ptr<QWidget> w(crear_ventana(QStringLiteral("FrmAri")));
    // A borrowed pointer for reaching the window's controls; `w` keeps the ownership.
    auto* v = qobject_cast<FrmAri*>(w.get());
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->isModal());
    EXPECT_TRUE(avisos_->textos().empty());
    EXPECT_EQ(v->txtcodigo->text(), "");
    EXPECT_EQ(v->fpReporte->hoja().columnas(), columnas_ari);
    // A code typed and left looks the worker up.
    v->txtcodigo->setText("2");
    // Called directly because setText() does not emit editingFinished, the signal a person leaving
    // the box would cause.
    v->buscar_trabajador();
    EXPECT_EQ(v->txtNombre->text(), "maría gómez");
    EXPECT_EQ(v->txtCarga->text(), "0");
}

}  // namespace prueba_frm_retenciones_ari
