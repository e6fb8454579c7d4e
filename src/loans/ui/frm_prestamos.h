#pragma once
// FrmPrestamos, "Préstamos": the loans pre-payroll sheet (loans/
// hoja_prestamos.h) for the loan process and date chosen. The main
// window's toolbar drives it: "Ver" builds the sheet (and only then writes
// its audit row), "Imprimir" previews the sheet shown, "Guardar" stores
// every cell, "Eliminar" deletes the listed workers' values of the process
// after asking and says so; with no process chosen, no sheet shown or no
// worker listed each says what is missing (before any question). Another
// process chosen empties the sheet until "Ver". Its grid is fpPrestamo
// (not fpReporte): the toolbar's export has nothing to take here.
// "Agregar Trabajador" edits the
// loans list ("FrmPreNomPer" with list 2); a double-click on an amount
// saves the sheet and grants that loan (FrmPrestamo), then rebuilds it.
// "Procesar" with "Hoja de Revisión" chosen hands the process and date to
// the session's current selection and opens the run's review sheet
// ("FrmHojaRevision", brought forward when it is open already); without
// that option, or without a process, it names what to choose.
#include <QWidget>

#include "hoja/ui/ventana_reporte.h"
#include "loans/hoja_prestamos.h"

class GridHoja;
class QComboBox;
class QDateEdit;
class QPushButton;
class QRadioButton;

class FrmPrestamos : public QWidget, public VentanaReporte {
    Q_OBJECT
public:
    explicit FrmPrestamos(QWidget* padre = nullptr);

    OrdenesVentana acciones() const override
    {
        return OrdenesVentana(OrdenVentana::Ver) | OrdenVentana::Imprimir | OrdenVentana::Guardar |
               OrdenVentana::Eliminar;
    }
    void verReporte() override;
    void Imprimir() override;
    void guardar() override;
    void eliminar() override;
    void agregar_trabajador();
    // A double-click on the cell (sheet column and row, from 1).
    void doble_clic(int col, int fila);
    // "Procesar": the option chosen.
    void procesar();

    QComboBox* cmbProcesos;
    QDateEdit* DTPDesde;
    QPushButton* cmdPersonal;
    QRadioButton* optHr;
    QPushButton* cmdEjecutar;
    GridHoja* fpPrestamo;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    int proceso() const;
    // " del proceso <name> de la nómina <list> de Fecha <date>".
    QString de_lo_listado(const char* nomina) const;
    void vaciar();
    // The chosen process's sheet read and shown; a failure is shown.
    bool mostrar_hoja();
    // The amounts as the grid holds them now.
    void leer_montos();
    bool guardar_hoja();
    // Why there is nothing to save or delete ("guardar", "eliminar"): no
    // process chosen, or no worker listed; empty when there is.
    QString sin_hoja(const QString& accion) const;

    HojaPrestamos hoja_;
    int hoja_de_proceso_ = -1;  // the process of the sheet shown; -1 none
    bool maximizada_ = false;
};
