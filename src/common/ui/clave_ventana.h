#pragma once
// FrmClave, the supervisor key prompt ("Acceso"): it empties
// sesion().clave_autorizacion when it opens; "Aceptar" or Enter in the key
// box leaves the trimmed key there, "Salir" or any other closing leaves it
// empty. It checks nothing: the caller does (validar_clave_autorizacion).
#include <QDialog>

class QLineEdit;
class QPushButton;

class FrmClave : public QDialog {
    Q_OBJECT
public:
    explicit FrmClave(QWidget* padre = nullptr);

    void reject() override;

private:
    QLineEdit* txt_clave_;
    QPushButton* cmd_aceptar_;
    QPushButton* cmd_salir_;
};

// Shows the prompt modally and answers sesion().clave_autorizacion.
QString pedir_clave_autorizacion(QWidget* padre = nullptr);
