#pragma once
// FrmValorManual, "Valores Manuales": the manual values of a process for
// the workers of one worker type, in a grid of one row per worker and one
// column per manual concept (definitions/valores_manuales.h). The main
// window's toolbar drives it: "Ver" lists the selection (a process and a
// worker type chosen first, else it names the one missing; only a sheet
// shown is recorded in the audit), "Guardar" stores every amount cell,
// "Eliminar" deletes the listed workers' values of the process after
// asking; with nothing listed both say so, before any question.
// "Imprimir" and "Exportar" take the grid fpReporte.
// A double-click on a worker's id or name opens that worker's values
// ("FrmVMI") and reads his row again when it closes.
//
// The grid keeps what it was listed for: each column stands for its
// concept (by number, not by its heading) and saving or deleting acts on
// the process listed, whatever the filters show by then.
#include <QWidget>
#include <vector>

#include "definitions/valores_manuales.h"
#include "definitions/ui/hoja_valores.h"
#include "hoja/ui/ventana_reporte.h"

class GridHoja;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QModelIndex;

class FrmValorManual : public QWidget, public VentanaReporte {
    Q_OBJECT
public:
    explicit FrmValorManual(QWidget* padre = nullptr);

    OrdenesVentana acciones() const override
    {
        return OrdenesVentana(OrdenVentana::Ver) | OrdenVentana::Guardar | OrdenVentana::Eliminar;
    }
    void verReporte() override;
    void guardar() override;
    void eliminar() override;
    // Re-reads the amounts of the row last double-clicked.
    void refrescar_fila_trabajador();
    // A double-click on the cell (sheet column and row, from 1).
    void doble_clic(int col, int fila);

    // The process the grid was listed for (-1: none).
    int proceso_listado() const { return proceso_; }

    QComboBox* cmbProcesos;
    QComboBox* cmbNomina;
    QComboBox* cmbTipo;
    QComboBox* cmbDpto;
    QComboBox* cmbSucursal;
    QComboBox* cmbOrdenar;
    QLineEdit* txtBuscar;
    QCheckBox* chkVac;
    QLabel* lblActualizando;
    QLabel* pLogo;
    GridHoja* fpReporte;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    // Lays out and fills the grid.
    void cargar_hoja_valores(const ValoresProceso& valores);
    // The audit text "... del proceso <process> de la nómina <type>" of
    // what is listed.
    QString de_lo_listado() const;
    void vaciar();
    // Why there is nothing to save or delete ("guardar", "eliminar"): no
    // sheet listed, or no worker on it; empty when there is.
    QString sin_hoja(const QString& accion) const;

    std::vector<ConceptoManual> conceptos_;
    std::vector<TrabajadorManual> trabajadores_;
    int proceso_ = -1;
    QString nombre_proceso_;
    QString nombre_nomina_;
    int fila_doble_clic_ = 0;
    ResaltadoFila resaltado_{2, false};
    bool maximizada_ = false;
};
