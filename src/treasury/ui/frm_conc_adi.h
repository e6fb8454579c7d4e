#pragma once
// FrmConcAdi, "Información": a text shown in a multi-line box. "Aceptar"
// keeps what the box holds as the dialog's answer; "Salir" or Esc closes
// without one. It touches no table.
#include <QDialog>
#include <optional>

class QPlainTextEdit;
class QPushButton;

class FrmConcAdi : public QDialog {
    Q_OBJECT
public:
    explicit FrmConcAdi(const QString& texto, QWidget* padre = nullptr);

    // The text of the box.
    QString texto() const;

    QPlainTextEdit* txtConcepto;
    QPushButton* cmdAceptar;
    QPushButton* CmdSalir;
};

// Shows the dialog modally: the box's text on "Aceptar", nothing otherwise.
std::optional<QString> mostrar_informacion_texto(const QString& texto, QWidget* padre = nullptr);
