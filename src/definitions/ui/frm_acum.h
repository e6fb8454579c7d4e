#pragma once
// FrmAcum, "Variable Acumuladora": the accumulator variable of the concept
// handed over (EntregaConcepto, definitions/traspaso.h). It shows
// the concept's first accumulator, or empty boxes; "Guardar" stores the
// code and description after asking and closes, "Eliminar" deletes the
// accumulator shown after asking and closes, "Salir" (or Esc) closes.
#include <QDialog>

#include "definitions/traspaso.h"

class QLineEdit;
class QPushButton;

class FrmAcum : public QDialog {
    Q_OBJECT
public:
    explicit FrmAcum(const EntregaConcepto& entrega, QWidget* padre = nullptr);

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

private:
    int id_concepto_ = 0;
};
