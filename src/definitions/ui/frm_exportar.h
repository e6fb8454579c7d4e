#pragma once
// FrmExportar, "Exportar": copies concepts of a process chosen here into the
// process whose id the concepts window hands over (EntregaCopiaConceptos,
// definitions/traspaso.h), under new codes (definitions/copia_conceptos.h).
// "Ver" lists the chosen process's concepts with their new codes for the
// prefix typed; "Importar" copies the checked ones from the process listed
// and closes the window, or shows why nothing was copied and stays.
#include <QDialog>

#include "definitions/traspaso.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class FrmExportar : public QDialog {
    Q_OBJECT
public:
    explicit FrmExportar(const EntregaCopiaConceptos& entrega, QWidget* padre = nullptr);

    // "Ver".
    void listar_conceptos_origen();
    // "Importar".
    void importar();

    QComboBox* cmbNomina;
    QPushButton* cmdVer;
    QPushButton* cmdImportar;
    QLineEdit* txtPrefijo;
    QCheckBox* chkTodos;
    QTreeWidget* Lista;

private:
    int destino_ = 0;          // the process the copies go into
    int origen_listado_ = -1;  // the process "Ver" listed
};
