#pragma once
// FrmClave, the supervisor key prompt ("Acceso"): "Aceptar" or Enter in the
// key box gives the trimmed key, "Salir" or any other closing an empty one.
// It checks nothing: the caller does (validar_clave_autorizacion).
#include <QDialog>

class QLineEdit;
class QPushButton;

class FrmClave : public QDialog {
    Q_OBJECT
public:
    explicit FrmClave(QWidget* padre = nullptr);

    void reject() override;
    // The key given, trimmed; empty until "Aceptar" and after a closing.
    QString clave() const { return clave_; }

private:
    void poner_clave(const QString& clave);

    QString clave_;
    QLineEdit* txt_clave_;
    QPushButton* cmd_aceptar_;
    QPushButton* cmd_salir_;
};

// Shows the prompt modally and answers the key given (empty when left).
QString pedir_clave_autorizacion(QWidget* padre = nullptr);
