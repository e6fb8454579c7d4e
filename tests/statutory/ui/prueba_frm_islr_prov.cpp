// The AR-C window: its starting state and checks, the beneficiary box, the
// keys F5 to F7 wherever the focus is, and two certificates printed on two
// pages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

#include "common/ajustes.h"
#include "common/sesion.h"
#include "common/ui/busqueda_ventana.h"
#include "common/ui/carpeta_dialogo_ventana.h"
#include "common/ui/ventanas.h"
#include "hoja/hoja.h"
#include "hoja/ui/hoja_grid.h"
#include "hoja/ui/vista_previa.h"
#include "statutory/apoyo_arc.h"
#include "statutory/hoja_arc.h"
#include "statutory/ui/frm_islr_prov.h"
#include "statutory/ui/ventanas_statutory.h"
#include "support/herramientas.h"
#include "support/impresora_pdf.h"
#include "masters/consultas_masters.h"

// Named: the room's tests are built together.
namespace prueba_frm_islr_prov {

// Exercises the AR-C window against a prepared company, workers and suppliers. Printing goes to a
// PDF in a temporary folder, so the pages can be read back as text. Keys and focus changes are
// sent straight to the widgets, without showing the window. Where an action opens a dialog, its
// handler is set with al_mostrarse before the action, since the dialog has to be answered while
// the action is still running. Results are read from the sheet, the stored settings, the recorded
// messages or the files written.
class VentanaArc : public PruebaArc {
protected:
    void preparar() override
    {
        PruebaArc::preparar();
        registrar_consultas_masters();
        // The PDF path is built from this folder, so there is no point in going on without it.
        ASSERT_TRUE(dir_.isValid());
        impresora_.ruta = dir_.filePath(QStringLiteral("arc.pdf"));
        instalar_impresora(&impresora_);
        DatosEmpresa& e = sesion().empresa;
        e.empresa_rif = QStringLiteral("J-30123456-7");
        e.empresa_razon_social = QStringLiteral("EMPRESA DE PRUEBA");
        e.empresa_direccion = QStringLiteral("AV. PRINCIPAL");
        // The phone text ends in a slash and a space; the certificate must carry it unchanged,
        // which the first test checks.
        e.empresa_telefonos = QStringLiteral("0212-5551234 / ");
        registrar_ventanas_statutory();
        ventana_.reset(qobject_cast<FrmIslrProv*>(crear_ventana(QStringLiteral("FrmIslrProv"))));
        ASSERT_TRUE(ventana_);
    }
    void TearDown() override
    {
        ventana_.reset();
        // The installed printer is a pointer to a member of this fixture, so it is withdrawn
        // before the fixture is destroyed.
        instalar_impresora(nullptr);
        PruebaArc::TearDown();
    }

    // sendEvent delivers the event before it returns and does not take ownership, so a local event
    // is enough and the outcome can be checked on the next line. The function keys are sent as a
    // release, the default here; Return in the beneficiary box is sent as a press.
    static void tecla(QWidget* w, int k, QEvent::Type tipo = QEvent::KeyRelease)
    {
        QKeyEvent e(tipo, k, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // Stands for leaving the box, which is when a typed code is looked up, without needing real
    // keyboard focus.
    static void salir(QWidget* w)
    {
        QFocusEvent e(QEvent::FocusOut);
        QApplication::sendEvent(w, &e);
    }
    const Hoja& hoja() const { return ventana_->fpReporte->hoja(); }

    // Declared first and so destroyed last: the folder with the PDF outlives the printer that
    // writes into it.
    QTemporaryDir dir_;
    ImpresoraPdf impresora_;
    std::unique_ptr<FrmIslrProv> ventana_;
};

TEST_P(VentanaArc, AlAbrirYComprobaciones)
{
    FrmIslrProv& v = *ventana_;
    EXPECT_EQ(v.windowTitle(), "ISLR Proveedores");
    EXPECT_EQ(v.cmbBuscar->currentText(), "Trabajador");
    EXPECT_EQ(v.txtAno->text(), QString::number(QDate::currentDate().year()));
    EXPECT_TRUE(v.chkTodos->isChecked());
    EXPECT_FALSE(v.ChkSi->isChecked());
    EXPECT_FALSE(v.ChkSi->isEnabled());
    EXPECT_EQ(v.cmbNomina->currentText(), "(Todos)");
    EXPECT_EQ(v.cmbSucursal->currentText(), "(Seleccione)");
    EXPECT_EQ(hoja().filas(), 0);
    // The columns are laid out at opening, before there is any row.
    EXPECT_EQ(hoja().columnas(), columnas_arc);

    v.txtAno->setText(QStringLiteral("2025"));
    v.txtCiudad->setText(QStringLiteral("Caracas"));
    v.verReporte();
    // Two certificates, one for each of the two workers; the printing test below checks their
    // names.
    ASSERT_EQ(hoja().filas(), 2 * filas_certificado_arc);
    EXPECT_EQ(leer_ajuste(QStringLiteral("SistFPW"), QStringLiteral("ARC"), QStringLiteral("Ciudad")), "Caracas");
    // The city typed appears in the certificates built from then on.
    EXPECT_EQ(hoja().texto(2, 8 + 13 + 6), "Caracas");
    EXPECT_EQ(hoja().texto(9, 8 + 13 + 6), "0212-5551234 / ");

    // The first case lacks both the option and the year and must report the option, which fixes
    // the order of the checks. The last year has a capital letter O in place of the zero.
    struct Caso {
        int buscar;
        const char* anio;
        const char* mensaje;
    } casos[] = {
        {0, "", "Debe seleccionar una opción en buscar"},
        {2, "", "Debe especificar un año"},
        {1, "2O25", "verifique el año seleccionado"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mensaje);
        // The recorder accumulates, so it is emptied for the comparison to see this case's message
        // alone.
        avisos_->mostrados.clear();
        v.cmbBuscar->setCurrentIndex(k.buscar);
        v.txtAno->setText(QString::fromUtf8(k.anio));
        // A refused run must not store this city or touch the sheet: the two certificates and the
        // saved "Caracas" have to survive all three cases.
        v.txtCiudad->setText(QStringLiteral("Otra"));
        v.verReporte();
        EXPECT_EQ(avisos_->textos(), std::vector<QString>{QString::fromUtf8(k.mensaje)});
        EXPECT_EQ(hoja().filas(), 2 * filas_certificado_arc);
        EXPECT_EQ(leer_ajuste(QStringLiteral("SistFPW"), QStringLiteral("ARC"), QStringLiteral("Ciudad")), "Caracas");
    }

    // The city comes back at the next opening.
    FrmIslrProv otra;
    EXPECT_EQ(otra.txtCiudad->text(), "Caracas");
}

TEST_P(VentanaArc, CajaDelBeneficiario)
{
    FrmIslrProv& v = *ventana_;
    v.cmbBuscar->setCurrentIndex(1);
    // One supplier matches: taken without the dialog.
    v.txtcodprov->setText(QStringLiteral("Uno"));
    // The search text is replaced by the code found, "Uno" by P1, and the name box is filled along
    // with it.
    tecla(v.txtcodprov, Qt::Key_Return, QEvent::KeyPress);
    EXPECT_EQ(v.txtcodprov->text(), "P1");
    EXPECT_EQ(v.txtNomcli->text(), "Proveedora Uno ");
    // A code of nobody keeps the name shown.
    v.txtcodprov->setText(QStringLiteral("ZZ"));
    salir(v.txtcodprov);
    EXPECT_EQ(v.txtNomcli->text(), "Proveedora Uno ");
    // Several match: the dialog, of suppliers; a choice fills the box.
    v.txtcodprov->setText(QStringLiteral("Prove"));
    bool mostrado = false;
    // Set before the key is sent, because the dialog is answered while that call is still running;
    // for the same reason the handler may capture the local flag by reference.
    al_mostrarse<FrmBusAsi>([&](FrmBusAsi* d) {
        mostrado = true;
        EXPECT_EQ(d->tipo(), 3);
        auto* lista = d->findChild<QTreeWidget*>("Lista");
        // The row must be unique before it is chosen, or the check on P2 below would prove little.
        const auto filas = lista->findItems(QStringLiteral("P2"), Qt::MatchStartsWith);
        ASSERT_EQ(filas.size(), 1);
        lista->setCurrentItem(filas[0]);
        d->findChild<QPushButton*>("cmdAceptar")->click();
    });
    tecla(v.txtcodprov, Qt::Key_Return, QEvent::KeyPress);
    // Without this flag a dialog that never appeared could go unnoticed.
    EXPECT_TRUE(mostrado);
    EXPECT_EQ(v.txtcodprov->text(), "P2");
    EXPECT_EQ(v.txtNomcli->text(), "Proveedor Dos ");
    // A worker by id; one that is no number looks nothing up.
    v.cmbBuscar->setCurrentIndex(2);
    v.txtcodprov->setText(QStringLiteral("1"));
    salir(v.txtcodprov);
    EXPECT_EQ(v.txtNomcli->text(), "juan pérez");
    v.txtcodprov->setText(QStringLiteral("1 or 1=1"));
    salir(v.txtcodprov);
    EXPECT_EQ(v.txtNomcli->text(), "juan pérez");
    // An empty box clears the name, unlike an unknown or malformed code, which leaves the old one
    // in place.
    v.txtcodprov->clear();
    salir(v.txtcodprov);
    EXPECT_EQ(v.txtNomcli->text(), "");
    // None of the failed look-ups above shows a message.
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(VentanaArc, TeclasDondeEsteElFoco)
{
    FrmIslrProv& v = *ventana_;
    v.txtAno->setText(QStringLiteral("2025"));
    v.cmbBuscar->setCurrentIndex(1);
    // The three keys go to three different child widgets, the year box, the grid and the combo
    // box, and not to the window, since each of these could keep the key for itself.
    tecla(v.txtAno, Qt::Key_F5);
    // With index 1 the certificates are for suppliers, and there are three of them against two for
    // the workers.
    EXPECT_EQ(hoja().filas(), 3 * filas_certificado_arc);

    bool vista = false;
    al_mostrarse<FrmVistaPrevia>([&](FrmVistaPrevia* d) {
        vista = true;
        d->reject();
    });
    tecla(v.fpReporte, Qt::Key_F6);
    EXPECT_TRUE(vista);

    // Answers the folder dialog with the temporary folder, where exactly one workbook must then be
    // found.
    al_mostrarse<FrmDirectorio>([this](FrmDirectorio* d) {
        d->abrir(dir_.path());
        d->accept();
    });
    tecla(v.cmbBuscar, Qt::Key_F7);
    EXPECT_EQ(QDir(dir_.path()).entryList({QStringLiteral("*.xlsx")}).size(), 1);
}

// One certificate a printed page.
TEST_P(VentanaArc, DosCertificadosEnDosPaginas)
{
    // The printed PDF is read back as text with the pdftotext tool, so the test depends on it.
    REQUIERE_PDFTOTEXT();
    FrmIslrProv& v = *ventana_;
    v.txtAno->setText(QStringLiteral("2025"));
    v.verReporte();
    ASSERT_EQ(hoja().filas(), 2 * filas_certificado_arc);
    // The handler prints from inside the preview, which sends the pages to the PDF printer
    // installed by the fixture.
    al_mostrarse<FrmVistaPrevia>([](FrmVistaPrevia* d) {
        d->imprimir();
        d->accept();
    });
    imprimir_ventana(&v);
    // If the pages could not be read the list is empty, so the size check below fails with a clear
    // count.
    const QStringList paginas = impresora_.paginas().value_or(QStringList());
    ASSERT_EQ(paginas.size(), 2) << paginas.join(QStringLiteral("\n----\n")).toStdString();
    const QString nombres[] = {QStringLiteral("JUAN PÉREZ"), QStringLiteral("MARÍA GÓMEZ")};
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(paginas[i].contains(QStringLiteral("COMPROBANTE DE RETENCIÓN")));
        EXPECT_TRUE(paginas[i].contains(nombres[i]));
        // The index 1 - i picks the other worker: page 0 must not name the second, nor page 1 the
        // first.
        EXPECT_FALSE(paginas[i].contains(nombres[1 - i]));
        // One signature line a page shows that no certificate is split or shares its page.
        EXPECT_EQ(paginas[i].count(QStringLiteral("FIRMA DEL AGENTE DE RETENCION")), 1);
    }
}

TAZVEL_SOLO_ESCRITORIO(VentanaArc);

}  // namespace prueba_frm_islr_prov
