#pragma once
// FrmCheque, "Configuración de Cheques cuenta <code>": the cheque print
// layout of one bank account, its 43 position boxes ("Col" the x, "Fila"
// the y of each item) and three switches. The presets "Media Carta" and
// "Carta" fill 35 boxes, "Actual" reloads what is stored, "..." shows the
// stored layout of another account; "Guardar" stores the window's values
// under the window's own account and closes, under the right to change on
// "Cuentas Bancarias". Esc and "Salir" close without saving.
//
// The account is handed over by the opener (the bank-account window).
#include <QDialog>
#include <QHash>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class FrmCheque : public QDialog {
    Q_OBJECT
public:
    explicit FrmCheque(const QString& cuenta, QWidget* padre = nullptr);

    // Fills every control from the stored layout of that account; an empty
    // code or one that no account has changes nothing.
    void cargar_formato_cheque(const QString& codigo);
    // The presets' values into their 35 boxes.
    void formato_media_carta();
    void formato_carta();
    // A choice of the preset list by its position.
    void elegir_formato(int indice);
    // "...": another account's stored layout into the controls.
    void copiar_formato();
    // "Guardar"; true when stored (the window then closes).
    bool guardar();

    // The box of a position column; nullptr for any other name.
    QLineEdit* caja(const QString& columna) const;

    QComboBox* cmbPred;
    QPushButton* cmdBanco;
    QCheckBox* chkLineas;
    QCheckBox* chkDH;
    QCheckBox* chkCodigo;
    QPushButton* cmdAceptar;
    QPushButton* CmdSalir;

private:
    void poner_predeterminado(bool carta);
    QCheckBox* interruptor(const QString& columna) const;

    QString cuenta_;
    QHash<QString, QLineEdit*> cajas_;
};
