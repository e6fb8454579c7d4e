#pragma once
// FrmFormula, "Fórmulas": the formula of the concept handed over
// (EntregaFormula, definitions/traspaso.h). "Variables:"
// chooses a source of names and fills "Campos:" with its names (shown by
// their descriptions); "+" appends the name picked to the end of the
// formula. "Guardar" evaluates the formula with every name set to 1 and,
// when the database refuses it, shows why and asks whether to store it all
// the same; then it stores the text and closes. "Salir" (or Esc) closes
// without storing.
#include <QDialog>

#include "definitions/traspaso.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class FrmFormula : public QDialog {
    Q_OBJECT
public:
    explicit FrmFormula(const EntregaFormula& entrega, QWidget* padre = nullptr);

    // Fills "Campos:" from the source chosen in "Variables:".
    void llenar_campos();
    // "+".
    void agregar_nombre();
    // "Guardar".
    void guardar();

    QComboBox* cmbVariables;
    QComboBox* cmbCampos;
    QPushButton* cmdAgregar;
    QLineEdit* txtFormula;
    QPushButton* cmdGuardar;
    QPushButton* cmdSalir;

private:
    int proceso() const;

    EntregaFormula entrega_;
};
