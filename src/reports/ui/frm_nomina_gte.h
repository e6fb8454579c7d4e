#pragma once
// FrmNominaGte, "Nómina Gerencial" (menu "Nómina Gerencia", right
// "11.003.006" as "Nóminas", which shows the same amounts): the management
// payroll at a dollar rate (reports/nomina_gerencial.h) on the
// report-window base. A process refills its processed periods, a period
// sets both dates. Opening writes the audit row and marks the processed
// payroll as the session's.
#include <QDate>

#include "hoja/ui/base_reporte.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
struct FiltroGerencial;

class FrmNominaGte : public BaseReporte {
    Q_OBJECT
public:
    explicit FrmNominaGte(QWidget* padre = nullptr, const QDate& hoy = QDate::currentDate());

    FiltroGerencial filtro() const;

    QComboBox* cmbProcesos;
    QComboBox* cmbNomina;
    QComboBox* cmbProCan;
    QDateEdit* DTPDesde;
    QDateEdit* DTPHasta;
    QLineEdit* txtDolar;
    QComboBox* cmbMostrar;

protected:
    Resultado<void> construir(Hoja& h) override;
};
