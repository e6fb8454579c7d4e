#pragma once
// FrmIConf, "Información ": the second payee (a `beneficiarios` id and its
// name) and the notes of a treasury movement. It touches no table: it is
// given the three values and hands them back on "Aceptar"; "Salir" or Esc
// keeps them as they were. Enter or F4 in the code searches the payees, F5
// opens the payees editor once it is registered (a payee registered there
// is the one chosen), and leaving a numeric code shows that payee's name.
#include <QDialog>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

struct InformacionMovimiento {
    QString codigo;
    QString descripcion;
    QString concepto;
};

class FrmIConf : public QDialog {
    Q_OBJECT
public:
    explicit FrmIConf(const InformacionMovimiento& informacion, QWidget* padre = nullptr);

    // The three boxes.
    InformacionMovimiento informacion() const;
    // The payee search from the code box.
    void buscar_beneficiario();
    // Leaving the code box: the name of a numeric code.
    void salir_codigo();

    QLineEdit* txtcodBenef;
    QLineEdit* txtDescBenef;
    QPlainTextEdit* txtConcepto;
    QPushButton* cmdAceptar;
    QPushButton* CmdSalir;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

// Shows the dialog modally: the values on "Aceptar", nothing on "Salir".
std::optional<InformacionMovimiento> editar_informacion_movimiento(const InformacionMovimiento& informacion,
                                                                   QWidget* padre = nullptr);

// The beneficiary's name (beneficiarios.benef_descrip) into `nombre` for the
// id typed in `codigo`: emptied when there is no such beneficiary (with
// `conservar_escrito`, the name typed stays then), left as it was when the
// code is no number; a failing look-up is shown.
void nombrar_beneficiario(const QLineEdit* codigo, QLineEdit* nombre, bool conservar_escrito = false);
