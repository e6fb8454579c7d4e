#pragma once
// FrmVMI, "Valor Manual Tabajador": the manual values of one worker in one
// process, handed over by its opener (EntregaValorManual). A row per
// manual concept of the process by description, with the worker's amount;
// "Ver" lists again with the kind chosen, "&Guardar" stores every row
// listed and closes, "&Salir" (or Esc) closes without storing.
#include <QDialog>
#include <vector>

#include "definitions/valores_manuales.h"
#include "definitions/ui/hoja_valores.h"

// What an opener hands the window.
struct EntregaValorManual {
    int id_trabajador = 0;
    int id_proceso = 0;
};

class GridHoja;
class QComboBox;
class QPushButton;

class FrmVMI : public QDialog {
    Q_OBJECT
public:
    explicit FrmVMI(QWidget* padre = nullptr, const EntregaValorManual& entrega = {});

    // Lists the concepts of the kind chosen with the worker's amounts.
    void cargar_conceptos_manuales();
    void guardar();

    QComboBox* cmbtipo;
    QPushButton* cmdVer;
    QPushButton* cmdAgregar;
    QPushButton* cmdSalir;
    GridHoja* fpValorManual;

private:
    int id_trabajador_ = 0;
    int id_proceso_ = 0;
    std::vector<ConceptoManual> conceptos_;
    ResaltadoFila resaltado_{2, true};
};
