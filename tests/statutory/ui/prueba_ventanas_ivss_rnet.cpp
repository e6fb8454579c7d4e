// The IVSS and RNET windows: opened by name, their options and settings,
// "Generar" and "Guardar" with their questions.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

#include "common/ajustes.h"
#include "common/carpetas.h"
#include "common/sesion.h"
#include "common/ui/controles.h"
#include "common/ui/escritorio.h"
#include "common/ui/ventanas.h"
#include "hoja/hoja.h"
#include "hoja/ui/hoja_grid.h"
#include "statutory/apoyo_ivss_rnet.h"
#include "statutory/ui/frm_as_ivss.h"
#include "statutory/ui/frm_rnet.h"
#include "statutory/ui/frm_rpa.h"
#include "statutory/ui/ventanas_statutory.h"
#include "support/ventanas_guion.h"

namespace {

// Opens a window by its registered name and hands it to the caller as its own type. qobject_cast
// answers null when the window is of another type, so test the result before using it.
template <typename V>
std::unique_ptr<V> abrir(const char* nombre)
{
    return std::unique_ptr<V>(qobject_cast<V*>(crear_ventana(QString::fromLatin1(nombre))));
}

}  // namespace

class VentanasIvssRnet : public PruebaIvssRnet {
protected:
    // One worker whose salary rises from 2000 to 2600 on 10 March 2025. The expected figures of
    // the tests come from these two amounts, so changing them changes the listings and files
    // compared below.
    void preparar() override
    {
        trabajador(1, QStringLiteral("4.567.890"), QStringLiteral("Gómez"), QStringLiteral("Luis"), "2600");
        cambio_sueldo(1, QDate(2025, 3, 10), "2000", "2600");
        registrar_ventanas_statutory();
        // This opener answers true and does nothing else, so a test that reaches the opening of a
        // file starts no program on the desktop.
        instalar_abridor_escritorio([](const QUrl&) { return true; });
    }
    void TearDown() override
    {
        // The opener is global to the process, so it is taken out before the base class closes the
        // test's database.
        instalar_abridor_escritorio({});
        PruebaIvssRnet::TearDown();
    }
    // googletest builds a new fixture for each test, so every test writes into its own folder,
    // deleted with the fixture.
    QTemporaryDir carpeta_;
};
TAZVEL_SOLO_ESCRITORIO(VentanasIvssRnet);

TEST_P(VentanasIvssRnet, CambioDeSalariosGeneraFormato)
{
    // Stored before the window is opened, since the folder box already has its text when the
    // window appears.
    guardar_ajuste(QStringLiteral("Tazvel"), QStringLiteral("Carpetas"), QStringLiteral("IVSS"), QString());
    auto v = abrir<FrmASIvss>("FrmASIvss");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Ajuste de Sueldos IVSS");
    // The box starts in the user's documents and takes a typed folder.
    EXPECT_EQ(v->txtRuta->text(), carpeta_documentos());
    EXPECT_TRUE(v->txtRuta->isEnabled());
    v->txtRuta->setText(carpeta_.path());
    v->DTPHasta->setDate(QDate(2025, 3, 1));
    // Nothing has been listed yet, so the button must answer with the notice and write no file.
    v->cmdGenerar->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>({"Visualize y luego genere el archivo"}));

    v->DTPIni->setDate(QDate(2025, 1, 16));
    v->verReporte();
    EXPECT_EQ(sesion().fecha_desde_actual, QDate(2024, 12, 1));
    EXPECT_EQ(sesion().fecha_hasta_actual, QDate(2025, 3, 1));
    // Weekly salaries, seven thirtieths of the monthly ones: 2000 x 7 / 30 = 466,67 before the
    // rise and 2600 x 7 / 30 = 606,67 after it. The identity number is filled with zeros to nine
    // digits.
    EXPECT_EQ(v->Linea(7), "V;004567890;Gómez Luis;466,67;606,67;01/03/2025");
    // The answer is queued before the click because the question comes up inside it; without one,
    // AvisosGuion fails the test.
    avisos_->responder(false);
    v->cmdGenerar->click();
    const QString ruta = carpeta_.filePath(QStringLiteral("formato.txt"));
    EXPECT_EQ(avisos_->preguntas.back(),
              QStringLiteral("Se generó el documento ") + ruta + QStringLiteral("\n¿Desea abrir el archivo?"));
    // Compared as bytes to hold the file's encoding: the ó is the single byte F3 of Latin-1, and
    // the line ends in CR LF.
    EXPECT_EQ(bytes_de(ruta), QByteArray("V;004567890;G\xF3mez Luis;466,67;606,67;01/03/2025\r\n"));
    // The folder written into is the IVSS file's next time.
    EXPECT_EQ(abrir<FrmASIvss>("FrmASIvss")->txtRuta->text(), carpeta_.path());

    // "Sueldo Integral" empties the listing and is remembered.
    EXPECT_FALSE(v->Efect1->isVisibleTo(v.get()));
    v->chkPer->click();
    // isVisibleTo() asks whether the control would show if its window did; isVisible() would be
    // false here in any case, since the test does not show the window.
    EXPECT_TRUE(v->Efect1->isVisibleTo(v.get()));
    // Six rows are the heading alone; the worker listed before stood on row 7.
    EXPECT_EQ(v->fpReporte->hoja().filas(), 6);
    EXPECT_EQ(leer_ajuste(QStringLiteral("SistFPW"), QStringLiteral("RepNon"), QStringLiteral("Int")), "1");
    v->cmdGenerar->click();
    EXPECT_EQ(avisos_->textos().back(), "Visualize y luego genere el archivo");
    // A second click unticks the option again, undoing the one stored above.
    v->chkPer->click();
}

TEST_P(VentanasIvssRnet, MetodoClasicoCompartidoYMesDelRegistro)
{
    {
        // The window lives in its own block, so it is gone before FrmRPA opens: the tick found
        // there can come just from the stored setting, which both windows share.
        auto v = abrir<FrmASIvss>("FrmASIvss");
        ASSERT_TRUE(v);
        EXPECT_FALSE(v->chkMet->isChecked());
        v->chkMet->click();
    }
    EXPECT_EQ(leer_ajuste(QStringLiteral("SistFPW"), QStringLiteral("NOM"), QStringLiteral("MC")), "1");
    FrmRPA enero(nullptr, QDate(2026, 1, 20));
    EXPECT_TRUE(enero.chkMet->isChecked());
    EXPECT_EQ(enero.cmbMes->currentText(), "Diciembre");
    EXPECT_EQ(enero.txtAnio->text(), "2026");
    enero.chkMet->click();
    EXPECT_EQ(leer_ajuste(QStringLiteral("SistFPW"), QStringLiteral("NOM"), QStringLiteral("MC")), "0");

    auto v = abrir<FrmRPA>("FrmRPA");
    ASSERT_TRUE(v);
    v->cmbMes->setCurrentIndex(0);
    v->verReporte();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>({"Debe especificar un mes"}));
    // Entry 0 stands for no month, so an entry's index is the number of its month: 3 is Marzo, and
    // the session's date becomes 1 March 2025.
    v->cmbMes->setCurrentIndex(3);
    v->txtAnio->setText(QStringLiteral("2025"));
    v->verReporte();
    EXPECT_EQ(v->fpReporte->hoja().texto(2, 9), "Luis Gómez");
    EXPECT_EQ(v->fpReporte->hoja().texto(1, 4), "REGISTRO PATRONAL DE ASEGURADOS Marzo 2025");
    EXPECT_EQ(sesion().fecha_hasta_actual, QDate(2025, 3, 1));
}

TEST_P(VentanasIvssRnet, RnetFijosGenerarGuardaYEscribe)
{
    auto v = abrir<FrmRnet>("FrmRnet");
    ASSERT_TRUE(v);
    bajo_menu(c(), v.get(), QStringLiteral("11.003.015.003"));
    EXPECT_EQ(v->windowTitle(), "Registro Nacional de Entidades de Trabajo");
    v->txtRuta->setText(carpeta_.path());
    v->DtpFecha->setDate(QDate(2025, 5, 31));
    v->verReporte();
    // Hoja counts from 1 with the column first, the Qt model from 0 with the row first: index(6,
    // 2) below is column 3 of row 7, the worker's row, and celda(4, 7) is the cell beside it.
    Hoja& h = v->fpReporte->hoja();
    ASSERT_EQ(h.filas(), 8);
    // Edited through the grid, generated without "Guardar".
    ASSERT_TRUE(v->fpReporte->model()->setData(v->fpReporte->model()->index(6, 2), QStringLiteral("S")));
    avisos_->responder(false);
    v->cmdGenerar->click();
    EXPECT_TRUE(bytes_de(carpeta_.filePath(QStringLiteral("nominaSucursal.csv")))
                    .endsWith("\r\nV;4567890;S;N;N;N;N;N;N;;N\r\n"));
    // "Generar" stores the grid as well as writing the file, so the edit reaches the table
    // although guardar() has not been called yet.
    EXPECT_EQ(uno("select Enfermedad from trabajador where id_trabajador=1"), "S");
    EXPECT_FALSE(v->lblProcesando->isVisible());

    // "Guardar": a No stores nothing; a Yes stores and says so.
    h.celda(4, 7).valor(QStringLiteral("S"));
    // The edit stays in the sheet after the No, which is why the second guardar() can store it
    // without typing it again.
    avisos_->responder(false);
    v->guardar();
    EXPECT_EQ(avisos_->preguntas.back(), "¿Confirma guardar la información?");
    EXPECT_EQ(uno("select Indigena from trabajador where id_trabajador=1"), "N");
    avisos_->responder(true);
    v->guardar();
    EXPECT_EQ(uno("select Indigena from trabajador where id_trabajador=1"), "S");
    EXPECT_EQ(avisos_->textos().back(), "Proceso realizado con Éxito!!!");
}

TEST_P(VentanasIvssRnet, RnetVariablesPideLasFechas)
{
    // Stored as "0" before the window is built, so that it opens with FrmSalInt disabled and the
    // click on ChkSi has something to enable.
    guardar_ajuste(QStringLiteral("SistTZP"), QStringLiteral("Vacacion"), QStringLiteral("si"), QStringLiteral("0"));
    FrmRnet02 v(nullptr, QDate(2025, 6, 3));
    EXPECT_FALSE(v.FrmSalInt->isEnabled());
    // The dates proposed are those of the month before the one given: 3 June 2025 yields 31 May as
    // the closing date and 1 May as the start.
    EXPECT_EQ(v.DtpFecha->date(), QDate(2025, 5, 31));
    EXPECT_EQ(v.DtpVdesde->date(), QDate(2025, 5, 1));
    v.ChkSi->click();
    EXPECT_TRUE(v.FrmSalInt->isEnabled());
    EXPECT_EQ(leer_ajuste(QStringLiteral("SistTZP"), QStringLiteral("Vacacion"), QStringLiteral("si")), "1");
    // One date missing is enough for the refusal, and the sheet then keeps just its six heading
    // rows.
    vaciar_fecha(v.DtpVHasta);
    v.verReporte();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>({"Debe seleccionar la fecha desde y hasta"}));
    EXPECT_EQ(v.fpReporte->hoja().filas(), 6);
    poner_fecha_opcional(v.DtpVHasta, QDate(2025, 5, 31));
    v.verReporte();
    // The rise of 10 March is already in force in May, so the salary shown is the new 2600.
    EXPECT_EQ(v.fpReporte->hoja().texto(9, 7), "2.600,00");
    EXPECT_EQ(sesion().fecha_hasta_actual, QDate(2025, 5, 31));
}
