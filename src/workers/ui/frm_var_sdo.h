#pragma once
// FrmVarSdo ("Variación de Sueldo"): the mass salary change, a child window
// of the main frame (hoja/ui/ventana_reporte.h). "Ver" lists the workers
// under the filters with their current salary, or the value of the numeric
// additional field chosen in "Otros Datos:"; the user ticks rows, previews
// their new values ("Vista Previa": the typed amount, or the current value
// moved by the typed percentage) and processes them in one transaction
// (workers/variacion_sueldo.h), each dated with "Fecha:". A ticked row
// that no preview filled is previewed before the run, so none is changed to
// a value the user never saw computed. "En Base a Porcentaje" is kept in the
// settings (SistTZP/Registro/vsp). A double-click opens the worker window
// on the row's worker.
#include <QWidget>

#include "hoja/ui/ventana_reporte.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
struct FilaVariacion;

class FrmVarSdo : public QWidget, public VentanaReporte {
    Q_OBJECT
public:
    explicit FrmVarSdo(QWidget* padre = nullptr);

    OrdenesVentana acciones() const override { return OrdenVentana::Ver; }
    void verReporte() override;
    void detalle_lista(const FilaVariacion& fila);
    // "Vista Previa"; false when the amount is no number (the warning shown).
    bool calcular_variacion();
    // "Procesar".
    void procesar();

    QGroupBox* Frame1;
    QComboBox* cmbTipo;
    QLineEdit* txtBuscar;
    QComboBox* cmbDpto;
    QComboBox* cmbCargo;
    QComboBox* cmbOD;
    QLineEdit* txtVariar;
    QCheckBox* chkPor;
    QDateEdit* DTPFecha;
    QPushButton* cmdhe;
    QLineEdit* txtTotal;
    QPushButton* cmdProcesar;
    QCheckBox* chkTodos;
    QTreeWidget* Lista;

private:
    void total_seleccionado();
    void abrir_trabajador(QTreeWidgetItem* item);
    // Previews the ticked rows; `solo_pendientes`: only those not previewed.
    bool previsualizar(bool solo_pendientes);
};
