// The opening balances window as a person uses it: the checks of "+" in
// turn, rows added, loaded by a double-click, changed in place and removed,
// the payee's name looked up, the payees editor on F5, the save that closes
// the window and the import that leaves the list alone.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "../apoyo_editor_beneficiarios.h"
#include "../apoyo_ventanas_cuenta.h"
#include "common/ui/dialogo_archivo.h"
#include "support/ventanas_guion.h"
#include "treasury/ui/frm_saldo_ini.h"

class VentanaSaldoIni : public PruebaVentanasCuenta {
protected:
    void preparar() override
    {
        PruebaVentanasCuenta::preparar();
        pagado(3, "15", "PEDRO PÉREZ");
        pagado(0, "V 7654321", "CLIENTE");
        pagado(1, "P01", "PROVEEDOR");
    }
    void TearDown() override
    {
        instalar_dialogo_archivo({});
        PruebaVentanasCuenta::TearDown();
    }
    // The editor filled with a row.
    static void llenar_editor(FrmSaldoIni& v, const char* fp, int clase, const char* codigo, const char* monto,
                              const char* concepto, bool saldo)
    {
        v.cmbFp->setCurrentText(QString::fromUtf8(fp));
        v.txtNroDepCh->setText(QStringLiteral("D1"));
        v.poner_fecha(QDate(2024, 1, 10));
        v.cmbClasificacion->setCurrentIndex(clase);
        v.txtcodBenef->setText(QString::fromUtf8(codigo));
        v.txtMonto->setText(QString::fromUtf8(monto));
        v.txtConcepto->setText(QString::fromUtf8(concepto));
        v.chkSaldoIni->setChecked(saldo);
    }
};
TAZVEL_SOLO_ESCRITORIO(VentanaSaldoIni);

TEST_P(VentanaSaldoIni, MasPideCadaDatoEnSuOrden)
{
    FrmSaldoIni v(QStringLiteral("BANCO1"));
    EXPECT_EQ(v.windowTitle(), "Saldo Inicial BANCO1");
    EXPECT_FALSE(v.fecha().isValid());
    EXPECT_EQ(v.txtMonto->text(), "0,00");
    v.txtMonto->clear();
    const std::function<void()> pasos[] = {
        [&] { v.cmbFp->setCurrentIndex(0); },
        [&] { v.txtNroDepCh->setText(QStringLiteral("1")); },
        [&] { v.poner_fecha(QDate(2024, 1, 2)); },
        [&] { v.cmbClasificacion->setCurrentIndex(3); },
        [&] { v.txtcodBenef->setText(QStringLiteral("15")); },
        [&] { v.txtMonto->setText(QStringLiteral("5")); },
        [&] { v.txtConcepto->setText(QStringLiteral("x")); },
    };
    for (const auto& paso : pasos) {
        v.cmdAdd->click();
        paso();
    }
    EXPECT_EQ(avisos_->textos(),
              (std::vector<QString>{"Debe seleccionar una Forma de Pago", "Debe especificar el número de movimiento",
                                    "Debe especificar una fecha", "Debe seleccionar una clasificación",
                                    "Debe especificar un beneficiario", "Debe seleccionar un monto",
                                    "Debe especificar un concepto"}));
    EXPECT_EQ(v.Lista->topLevelItemCount(), 0);
    v.cmdAdd->click();
    EXPECT_EQ(v.Lista->topLevelItemCount(), 1);

    // A read-only user can neither add nor remove.
    derechos_cuenta(-1, -1, -1);
    llenar_editor(v, "EF", 3, "15", "5", "x", false);
    v.cmdAdd->click();
    v.cargar_fila(v.Lista->topLevelItem(0));
    v.cmdEliminar->click();
    EXPECT_EQ(v.Lista->topLevelItemCount(), 1);
    EXPECT_EQ(avisos_->textos().back(), "No posee los suficientes permisos para realizar esta operación");
    EXPECT_TRUE(avisos_->preguntas.empty());
}

TEST_P(VentanaSaldoIni, FilasCambiadasEnSuSitioYGuardadas)
{
    FrmSaldoIni v(QStringLiteral("BANCO1"));
    llenar_editor(v, "EF", 3, "15", "1500,5", "apertura banco", true);
    v.buscar_nombre();
    EXPECT_EQ(v.txtDescBenef->text(), "PEDRO PÉREZ");
    v.cmdAdd->click();
    EXPECT_EQ(v.fila_actual(), 0);
    EXPECT_EQ(v.txtMonto->text(), "0,00");
    llenar_editor(v, "CH", 0, "V 7654321", "20", "cliente", false);
    v.cmdAdd->click();
    llenar_editor(v, "DP", 1, "P01", "30", "proveedor", false);
    v.cmdAdd->click();
    ASSERT_EQ(v.Lista->topLevelItemCount(), 3);
    EXPECT_EQ(textos_fila(v.Lista, 0),
              (QStringList{"EF", "D1", "10/01/2024", "PEDRO PÉREZ", "1500,5", "apertura banco", "15", "3", "1"}));

    // "-" with no row loaded does nothing.
    v.cmdEliminar->click();
    EXPECT_EQ(v.Lista->topLevelItemCount(), 3);
    // The second row loaded, changed and added back in its place.
    v.cargar_fila(v.Lista->topLevelItem(1));
    EXPECT_EQ(v.fila_actual(), 2);
    EXPECT_EQ(v.cmbFp->currentText(), "CH");
    EXPECT_EQ(v.cmbClasificacion->currentText(), "Clientes");
    EXPECT_EQ(v.fecha(), QDate(2024, 1, 10));
    v.txtMonto->setText(QStringLiteral("25,75"));
    v.cmdAdd->click();
    ASSERT_EQ(v.Lista->topLevelItemCount(), 3);
    EXPECT_EQ(v.Lista->topLevelItem(1)->text(4), "25,75");
    EXPECT_EQ(v.Lista->topLevelItem(1)->text(6), "V 7654321");
    // The third row removed after its question.
    v.cargar_fila(v.Lista->topLevelItem(2));
    avisos_->responder(true);
    v.cmdEliminar->click();
    EXPECT_EQ(avisos_->preguntas.back(), "¿Confirma eliminar el movimiento?");
    ASSERT_EQ(v.Lista->topLevelItemCount(), 2);

    // A No to the save's question stores nothing and keeps the window.
    avisos_->responder(false);
    EXPECT_FALSE(v.guardar());
    EXPECT_EQ(avisos_->preguntas.back(), "¿Confirma guardar los Saldo Iniciales?");
    EXPECT_EQ(cuantas("select count(*) from enc_cxp"), 0);
    EXPECT_NE(v.result(), QDialog::Accepted);
    avisos_->responder(true);
    v.cmdguardar->click();
    EXPECT_EQ(avisos_->preguntas.back(), "¿Confirma guardar los Saldo Iniciales?");
    EXPECT_EQ(avisos_->textos().back(), "Proceso Completado con Éxito!!");
    EXPECT_EQ(v.result(), QDialog::Accepted);
    EXPECT_EQ(fila_texto("select id_benef, tipo_benef, concepto from enc_cxc"), "15|3|APERTURA BANCO");
    EXPECT_EQ(fila_texto("select tipo, codcli, tipo_benef, concepto from enc_cxp"), "V|7654321|0|CLIENTE");
    EXPECT_EQ(importe("select monto from ren_cxp"), Decimal::literal("25.75"));
    EXPECT_EQ(cuantas("select count(*) from enc_cxp"), 1);
}

TEST_P(VentanaSaldoIni, MontoCodigoF5EImportacion)
{
    AbridorGuion abridor;
    FrmSaldoIni v(QStringLiteral("BANCO1"));
    v.txtMonto->setText(QStringLiteral("1.500,5"));
    v.normalizar_monto();
    EXPECT_EQ(v.txtMonto->text(), "1500,5");
    // What is no number stays as typed (the save refuses it), never 0.
    v.txtMonto->setText(QStringLiteral("12abc"));
    v.normalizar_monto();
    EXPECT_EQ(v.txtMonto->text(), "12abc");
    v.txtMonto->setText(QString());
    v.normalizar_monto();
    EXPECT_EQ(v.txtMonto->text(), "0");

    // F5: the payees editor; the payee registered there is chosen at once,
    // of kind «Otros».
    registrar_en_el_editor(abridor, QStringLiteral("FONDO"), QStringLiteral("11.004.006"));
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QCoreApplication::sendEvent(v.txtcodBenef, &f5);
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, "FrmBenef");
    EXPECT_EQ(v.cmbClasificacion->currentText(), "Otros");
    EXPECT_EQ(v.txtDescBenef->text(), "FONDO");
    EXPECT_EQ(v.txtcodBenef->text(), id_beneficiario(QStringLiteral("FONDO")));
    abridor.al_abrir = {};

    // A row in the list stays there through an import.
    llenar_editor(v, "EF", 3, "15", "5", "x", true);
    v.cmdAdd->click();
    QTemporaryDir carpeta;
    const QString ruta = archivo_de_prueba(carpeta.path(), "V;7654321;Ana;10;05/03/2024\n");
    bool pedido = false;
    instalar_dialogo_archivo([ruta, &pedido](const QString&, QWidget*) {
        pedido = true;
        return ruta;
    });
    // No to the first question: no file asked, nothing stored, nothing more said.
    avisos_->mostrados.clear();
    avisos_->preguntas.clear();
    avisos_->responder(false);
    v.cmdImportar->click();
    EXPECT_FALSE(pedido);
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>{"El archivo debe contener:\r\nTipo (V/E),Rif,nombre, valor (+/-), "
                                   "fecha \r\n"});
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>{"¿Desea cargar los saldos iniciales?"});
    EXPECT_EQ(cuantas("select count(*) from enc_cxc"), 0);
    avisos_->responder(true);
    avisos_->responder(false);
    v.cmdImportar->click();
    EXPECT_TRUE(pedido);
    EXPECT_EQ(avisos_->preguntas,
              (std::vector<QString>{"¿Desea cargar los saldos iniciales?", "¿Desea cargar los saldos iniciales?",
                                    "¿El archivo tiene título?"}));
    EXPECT_EQ(avisos_->textos().back(), "Proceso Realizado Con Éxito!!, consulte los saldos iniciales");
    EXPECT_EQ(fila_texto("select nro_mov, codcli from enc_cxc"), "05032465|7654321");
    EXPECT_EQ(v.Lista->topLevelItemCount(), 1);
    EXPECT_NE(v.result(), QDialog::Accepted);

    // No file chosen: said, nothing stored.
    instalar_dialogo_archivo([](const QString&, QWidget*) { return QString(); });
    avisos_->responder(true);
    v.cmdImportar->click();
    EXPECT_EQ(avisos_->textos().back(), "No seleccionó ningún archivo");
    EXPECT_EQ(cuantas("select count(*) from enc_cxc"), 1);
}
