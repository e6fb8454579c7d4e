#pragma once
// FrmAcum, "Variable Acumuladora": the accumulator variable of the concept
// handed over in concepto_acumulador (definitions/traspaso.h). It shows
// the concept's first accumulator, or empty boxes; "Guardar" stores the
// code and description after asking and closes, "Eliminar" deletes the
// accumulator shown after asking and closes, "Salir" (or Esc) closes.
#include <QDialog>

class QLineEdit;
class QPushButton;

class FrmAcum : public QDialog {
    Q_OBJECT
public:
    explicit FrmAcum(QWidget* padre = nullptr);

    // Reads the concept's accumulator into the boxes.
    void cargar_acumulador();
    void guardar();
    void eliminar();

    QLineEdit* txtCod;
    QLineEdit* txtdes;
    QLineEdit* txtid;  // hidden: the accumulator's id, "0" for none
    QPushButton* cmdGuardar;
    QPushButton* cmdEliminar;
    QPushButton* cmdSalir;
};
