// The cheque layout editor as a person uses it: the stored layout shown,
// the presets over it, "Actual" back, another account's layout copied and
// saved under the window's own account, and a box that holds no number.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "../apoyo_ventanas_cuenta.h"
#include "treasury/cheque.h"
#include "treasury/ui/frm_cheque.h"

// Edits the cheque layout of BANCO1 through the window's boxes and checks both what they show and
// what reaches cuentas_bancarias. The two accounts are seeded with different layouts, so each
// value read tells whether it came from the account itself, a preset or the copied account.
// Presets and copies change only the boxes; the row changes when cmdAceptar finds every box a
// number, the right to modify and an existing account.
class VentanaCheque : public PruebaVentanasCuenta {
protected:
    void preparar() override
    {
        PruebaVentanasCuenta::preparar();
        sql("update cuentas_bancarias set pos_monto_ch_x=12.5, pos_entidad_x=3, pos_fecha_y=40, debe_haber=-1 "
            "where codigo='BANCO1'");
        sql("update cuentas_bancarias set pos_monto_ch_x=77, pos_lineas=4, proveedor=-1 where codigo='BANCO2'");
    }
    static QString texto_caja(const FrmCheque& v, const char* nombre)
    {
        // Looked up by object name, in UTF-8 because some names carry an ñ. A name with no box
        // gives a text no box would hold, so the comparison fails and names the problem.
        const auto* e = v.findChild<QLineEdit*>(QString::fromUtf8(nombre));
        return e ? e->text() : QStringLiteral("(no existe)");
    }
    // Every box of the window given a number.
    static void llenar_cajas(FrmCheque& v)
    {
        // A column that has no box is skipped.
        for (const QString& columna : columnas_formato_cheque())
            if (QLineEdit* e = v.caja(columna))
                e->setText(QStringLiteral("9"));
    }
};
TAZVEL_SOLO_ESCRITORIO(VentanaCheque);

TEST_P(VentanaCheque, MuestraPresetsYActual)
{
    FrmCheque v(QStringLiteral("BANCO1"));
    EXPECT_EQ(v.windowTitle(), "Configuración de Cheques cuenta BANCO1");
    EXPECT_EQ(auditorias("Entró  Configuración de Cheques"), 1);
    EXPECT_EQ(v.cmbPred->currentText(), "Formatos Predeterminados");
    // Stored as 12.5 and shown with a decimal comma.
    EXPECT_EQ(texto_caja(v, "txtmontox"), "12,5");
    EXPECT_EQ(texto_caja(v, "txtbenex"), "0");  // Null
    EXPECT_EQ(texto_caja(v, "txtañox"), "0");
    EXPECT_EQ(texto_caja(v, "txtEntX"), "3");
    EXPECT_EQ(texto_caja(v, "txtFecY"), "40");
    EXPECT_TRUE(v.chkDH->isChecked());
    EXPECT_FALSE(v.chkLineas->isChecked());
    EXPECT_FALSE(v.chkCodigo->isChecked());

    // The preset replaces the cheque's positions, so 12,5 becomes 145, but leaves the entity and
    // date boxes and the debit/credit tick at the account's values.
    v.elegir_formato(2);  // "Carta"
    EXPECT_EQ(texto_caja(v, "txtmontox"), "145");
    EXPECT_EQ(texto_caja(v, "txtmontoy"), "10");
    EXPECT_EQ(texto_caja(v, "txtdescripy"), "159");
    EXPECT_EQ(texto_caja(v, "txtlineas"), "5");
    EXPECT_EQ(texto_caja(v, "txtImpX"), "0");
    EXPECT_EQ(texto_caja(v, "txtEntX"), "3");  // left as it was
    EXPECT_EQ(texto_caja(v, "txtFecY"), "40");
    EXPECT_TRUE(v.chkDH->isChecked());
    v.elegir_formato(1);  // "Media Carta"
    EXPECT_EQ(texto_caja(v, "txtEmpx"), "0");
    EXPECT_EQ(texto_caja(v, "txtcompchy"), "103");
    // Reads the stored layout back over the presets: 145 returns to 12,5, and the 103 set by
    // "Media Carta" to 0.
    v.elegir_formato(3);  // "Actual"
    EXPECT_EQ(texto_caja(v, "txtmontox"), "12,5");
    EXPECT_EQ(texto_caja(v, "txtcompchy"), "0");
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(VentanaCheque, CopiaOtraCuentaYLaGuardaEnLaSuya)
{
    FrmCheque v(QStringLiteral("BANCO1"));
    // A code no account has changes nothing and says nothing.
    avisos_->escribir(QStringLiteral("NOHAY"));
    v.cmdBanco->click();
    EXPECT_EQ(texto_caja(v, "txtmontox"), "12,5");
    // The answer is queued before the click that asks for the code.
    avisos_->escribir(QStringLiteral("BANCO2"));
    v.cmdBanco->click();
    EXPECT_EQ(texto_caja(v, "txtmontox"), "77");
    EXPECT_EQ(texto_caja(v, "txtlineas"), "4");
    EXPECT_TRUE(v.chkCodigo->isChecked());
    // BANCO1 has this box ticked and BANCO2 does not: the copy clears ticks as well as setting
    // them.
    EXPECT_FALSE(v.chkDH->isChecked());
    // The window still belongs to BANCO1, which is where the save below writes.
    EXPECT_EQ(v.windowTitle(), "Configuración de Cheques cuenta BANCO1");
    EXPECT_TRUE(avisos_->mostrados.empty());

    // A box with letters keeps the window open with what was typed.
    v.caja("pos_benef_ch_y")->setText(QStringLiteral("abc"));
    v.cmdAceptar->click();
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>{"Cada posición del cheque es un número (por ejemplo 12,5): «abc» no lo es"});
    EXPECT_NE(v.result(), QDialog::Accepted);
    EXPECT_EQ(texto_caja(v, "txtbeney"), "abc");
    // One bad box stops the whole save: the 77 already copied is not written either.
    EXPECT_EQ(fila_texto("select pos_monto_ch_x from cuentas_bancarias where codigo='BANCO1'"), "12.5");

    v.caja("pos_benef_ch_y")->setText(QStringLiteral("23,75"));
    v.chkLineas->setChecked(true);
    v.cmdAceptar->click();
    EXPECT_EQ(v.result(), QDialog::Accepted);
    EXPECT_EQ(auditorias("Modificó  Configuración de Cheques cuenta BANCO1"), 1);
    // Read back through the function that loads an account's cheque layout, so the stored row is
    // checked as that code sees it.
    const auto cuenta = leer_cuenta_cheque(c(), "BANCO1");
    ASSERT_TRUE(cuenta);
    EXPECT_EQ(cuenta->formato.monto_ch.x, 77.0);
    EXPECT_EQ(cuenta->formato.benef_ch.y, 23.75);
    // Copied from BANCO2; the next value, lineas, comes from the tick made in this test. Ticks are
    // stored as -1 and 0.
    EXPECT_EQ(cuenta->formato.pos_lineas, 4);
    EXPECT_EQ(cuenta->formato.lineas, -1);
    EXPECT_EQ(cuenta->formato.proveedor, -1);
    EXPECT_EQ(cuenta->formato.debe_haber, 0);
}

TEST_P(VentanaCheque, SoloLecturaNoGuarda)
{
    // Set before the window opens, which makes the user read-only for the accounts.
    derechos_cuenta(-1, -1, -1);
    FrmCheque v(QStringLiteral("BANCO1"));
    // Every box holds a valid number, so the refusal can only be about the rights.
    llenar_cajas(v);
    v.cmdAceptar->click();
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>{"No posee los suficientes permisos para realizar esta operación"});
    EXPECT_NE(v.result(), QDialog::Accepted);
    EXPECT_EQ(fila_texto("select pos_monto_ch_x from cuentas_bancarias where codigo='BANCO1'"), "12.5");
}

TEST_P(VentanaCheque, SinCuentaNoCargaNada)
{
    // Braces are needed here: with parentheses the line would declare a function instead of a
    // window.
    FrmCheque v{QString()};
    EXPECT_EQ(v.windowTitle(), "Configuración de Cheques cuenta ");
    EXPECT_EQ(texto_caja(v, "txtmontox"), "");
    // These six start at 0 even with no account loaded, unlike the amount's box, which stays
    // empty.
    for (const char* nombre : {"txtEntX", "txtEntY", "txtNroCtaX", "txtNroCtaY", "txtFecX", "txtFecY"})
        EXPECT_EQ(texto_caja(v, nombre), "0") << nombre;
    v.formato_carta();
    EXPECT_EQ(texto_caja(v, "txtmontox"), "145");
    // With a number in every box, the save is refused for the missing account and not for an empty
    // position.
    llenar_cajas(v);
    v.cmdAceptar->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"No se encontró la cuenta bancaria "});
    // A refused save leaves no trace in the audit.
    EXPECT_EQ(auditorias("Modificó  Configuración de Cheques cuenta "), 0);
}
