#pragma once
// The filter frame of the payroll total reports (FrmRepTc, FrmRepTe): frame
// "Seleccione" (official or pre-payroll, process, worker type, worker,
// department, branch, payment form and bank, "Agrupado por Tipo de
// Empleado") and frame "Fechas" (the process's periods and the two dates).
// "Nóminas Oficiales" and the process refill the periods (processed
// periods, newest first, when ticked; open calendar periods, oldest first,
// when cleared); a period sets both dates; a worker type refills the
// workers. filtro() hands the values to the builders.
#include <QDate>
#include <QWidget>

#include "reports/filtro_nomina.h"

class QCheckBox;
class QComboBox;
class QDateEdit;

class MarcoFiltroNomina : public QWidget {
    Q_OBJECT
public:
    explicit MarcoFiltroNomina(QWidget* padre = nullptr, const QDate& hoy = QDate::currentDate());

    FiltroNomina filtro() const;
    // The run the filters choose, as the session's current selection
    // (process, worker type, dates), which the windows hand over.
    void a_sesion() const;

    // Refills the periods for the process and "Nóminas Oficiales".
    void cargar_periodos_proceso();
    // Refills the workers for the worker type.
    void cargar_trabajadores();

    QCheckBox* chkOficial;
    QComboBox* cmbProcesos;
    QComboBox* cmbProCan;
    QDateEdit* DTPDesde;
    QDateEdit* DTPHasta;
    QComboBox* cmbNomina;
    QComboBox* cmbTrabajador;
    QComboBox* cmbDpto;
    QComboBox* cmbSucursal;
    QComboBox* cmbCBT;
    QComboBox* cmbBanco;
    QCheckBox* ChkAgrupado;
};
