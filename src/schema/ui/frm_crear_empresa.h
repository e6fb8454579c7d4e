#pragma once
// "Crear Empresa": the new company's name (after the fixed prefix "PWS"), the
// server it goes on (server kind), and the password of its first user
// CONTABLE, which the creator must type (none is offered). "Crear" makes it;
// the window closes when the company was made and stays open otherwise.
#include <QDialog>
#include <optional>

#include "bd/dialecto.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class FrmCrearEmpresa : public QDialog {
    Q_OBJECT
public:
    // `tipo`: the kind chosen in FrmDb; with none "Crear" does nothing.
    explicit FrmCrearEmpresa(std::optional<TipoBase> tipo, QWidget* padre = nullptr);

    void poner_plantilla(const QString& ruta) { plantilla_ = ruta; }
    // The name of the company made (without the prefix); empty until one is.
    const QString& empresa_creada() const { return creada_; }

    QLabel* Label1;
    QLineEdit* txtPws;
    QLineEdit* txtNombre;
    QLabel* lblNombre;  // which characters the name may hold, and why
    QGroupBox* fraServidor;
    QLineEdit* txtServidor;
    QSpinBox* txtPuerto;
    QLineEdit* txtUsuario;
    QLineEdit* txtClave;
    QLineEdit* txtClaveContable;
    QPushButton* cmdCrear;
    QPushButton* cmdSalir;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void crear();
    void caracter_rechazado();
    std::optional<TipoBase> tipo_;
    QString plantilla_;
    QString creada_;
};
