#pragma once
// FrmNomina, "Nóminas": the payroll processes. The list starts with
// "(Nuevo)"; a click on it starts a new process (its period and flags stay
// as shown), a click on a process loads it into the frame. The main
// window's "Guardar" saves what the frame holds (definitions/procesos.h),
// Delete in the list deletes the selected process after asking, and a
// double-click opens the concepts window ("FrmConceptos") on that process.
#include <QWidget>

#include "hoja/ui/ventana_reporte.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

class FrmNomina : public QWidget, public VentanaReporte {
    Q_OBJECT
public:
    explicit FrmNomina(QWidget* padre = nullptr);

    // A name and a period are given.
    bool validar_campos() const;
    // Saves the process in the frame (the toolbar's "Guardar").
    OrdenesVentana acciones() const override { return OrdenVentana::Guardar; }
    void guardar() override;
    // Deletes the selected process (Delete in the list).
    void eliminar_proceso();
    // The list afresh, the frame idle.
    void listar_procesos();
    // Loads a row (a click on it).
    void cargar_fila(QTreeWidgetItem* item);
    // Opens the concepts of the row (a double-click on it).
    void abrir_conceptos(QTreeWidgetItem* item);

    QLineEdit* txtCodigo;
    QLineEdit* txtNombre;
    QComboBox* cmbPeriodo;
    QCheckBox* chkPrestamo;
    QCheckBox* chkVacaciones;
    QCheckBox* chkUtilidades;
    QCheckBox* chkPrestaciones;
    QCheckBox* chkTickets;
    QCheckBox* chkEspecial;
    QCheckBox* chkPeriodica;
    QTreeWidget* Lista;
    QLabel* imgLogo;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void a_reposo();

    bool maximizada_ = false;
};
