#pragma once
// FrmDetMtto, "Solicitudes de Mantenimientos": a child window of the main
// window that lists the maintenance requests of a period, optionally of one
// approval status or of one requester. The toolbar's "Ver" (verReporte)
// builds the list; "<", "H" and ">" move the period. A double-click on
// "(Nuevo)" opens a new request, on another row that request
// ("FrmSolMtto"); the list stays as it was until the next "Ver", or until
// the menu brings the window back: it lists again under the filters of its
// last "Ver" (the boxes keep what the clerk typed since).
#include <QWidget>
#include <optional>

#include "common/ui/ventanas.h"
#include "hoja/ui/ventana_reporte.h"
#include "office/solicitudes_mantenimiento.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class FrmDetMtto : public QWidget, public VentanaReporte, public LeeAlVolver {
    Q_OBJECT
public:
    explicit FrmDetMtto(QWidget* padre = nullptr);

    OrdenesVentana acciones() const override { return OrdenVentana::Ver; }
    void verReporte() override;
    void leer_de_nuevo() override;
    // Enter in the requester box: the worker of that code or name, else the
    // search window.
    void buscar_solicitante();
    void abrir_solicitud(QTreeWidgetItem* item);

    QGroupBox* Frame1;
    QDateEdit* DTPDesde;
    QDateEdit* DTPHasta;
    QPushButton* cmdMA;
    QPushButton* cmdDA;
    QPushButton* cmdMS;
    QComboBox* cmbStatus;
    QLineEdit* txtCodTrab;
    QLineEdit* txtNombre;
    QTreeWidget* Lista;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyReleaseEvent(QKeyEvent* evento) override;

private:
    // The list afresh under those filters.
    void listar(const FiltroSolicitudes& filtro);

    std::optional<FiltroSolicitudes> listado_;  // the filters of the last "Ver"; none yet
};
