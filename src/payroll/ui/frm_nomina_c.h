#pragma once
// FrmNominaC, "Nomina": the pay receipts of the processed payroll run its
// opener hands it (EntregaRecibos, payroll/ui/recibos_entregados.h) laid out
// on its grid fpReporte (payroll/recibos_nomina.h), each worker's receipt
// twice on a page or, with "DosTrabajadores por Hoja", two workers to a
// page. "Incluir Prestaciones Sociales" and
// "Incluir Saldo Prestamos" add the worker's benefit totals and loan
// balance; each box builds the sheet again and none is remembered.
// "Imprimir Reporte" prints through the print preview without the user's
// footer, "Exportar" writes the grid as a workbook, "Salir" (Esc) closes.
#include <QDialog>
#include <functional>

#include "payroll/recibos_nomina.h"
#include "payroll/ui/recibos_entregados.h"

class GridHoja;
class Hoja;
class QCheckBox;
class QPushButton;

class FrmNominaC : public QDialog {
    Q_OBJECT
public:
    explicit FrmNominaC(QWidget* padre = nullptr, const EntregaRecibos& entrega = {});

    // The whole sheet afresh; a failing read is shown and leaves the sheet
    // empty.
    void verReporte();
    // The print preview of the sheet, the footer without the user for this
    // print only.
    void imprimir();
    // Whether the process's payroll type pays food tickets (read when the
    // window opens).
    static bool EsCestaTickets(bool* ok = nullptr);

    GridHoja* fpReporte;
    QPushButton* cmdImprimir;
    QPushButton* cmbExcel;
    QPushButton* cmdSalir;
    QCheckBox* chkTodos;
    QCheckBox* chkPrestaciones;
    QCheckBox* chkPrestamo;

    // The print preview (replaced by tests).
    std::function<void(Hoja&, QWidget*)> vista_previa;

private:
    EntregaRecibos entrega_;
    bool cesta_tickets_ = false;
};
