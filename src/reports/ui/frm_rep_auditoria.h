#pragma once
// FrmRepAuditoria, "Reporte de Auditoría" (menu "Usuario" > "Auditoría"):
// the audit trail (reports/auditoria.h) on the report-window base, opened
// maximised, F5 to F7 from inside the window, margins 100/100/100/1000
// each time it becomes active. The module and user lists are filled once,
// when it opens.
#include <QDate>

#include "hoja/ui/base_reporte.h"

class QComboBox;
class QDateEdit;
class QLineEdit;

class FrmRepAuditoria : public BaseReporte {
    Q_OBJECT
public:
    explicit FrmRepAuditoria(QWidget* padre = nullptr);

    QComboBox* cmbProcesos;
    QComboBox* cmbTrabajador;
    QLineEdit* txtBuscar;
    QDateEdit* DTPDesde;
    QDateEdit* DtpHasta;

protected:
    Resultado<void> construir(Hoja& h) override;
};
