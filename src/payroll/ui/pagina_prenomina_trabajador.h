#pragma once
// The worker window's page "PreNómina": the pre-payroll of the worker the
// window shows (saved on file: without one every action is refused) for a
// process and a period (payroll/prenomina_trabajador.h). "Pre-Nómina" has
// the engine compute him, "Valor Manual" opens his manual values of the
// process ("FrmVMI") and then computes him, "Ver" shows his review sheet
// (payroll/revision_prenomina.h) on the grid fpNomina, "Eliminar" deletes
// his lines of the period, "Confirmar" converts them into the processed
// payroll (payroll/conversion_nomina.h), "Imprimir" previews the sheet.
// Every action ends with the sheet built again.
//
// "Distribuir Pagos" (shown for loan processes once the loans room has
// registered "FrmDctoPrestamo") hands the sheet's last total, the process
// and the loan concept of the last concept line to the plan for a balance,
// then confirms the worker's pre-payroll.
//
// registrar_pagina_prenomina() plugs the page into every worker window made
// by name (workers/ui/partes_trabajador.h).
#include <QWidget>
#include <optional>

#include "payroll/prenomina_trabajador.h"
#include "workers/ui/frm_trabajador.h"

class GridHoja;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QStatusBar;

class PaginaPrenominaTrabajador : public QWidget, public ParteTrabajador {
    Q_OBJECT
public:
    // Lists the processes of sesion().filtro_procesos.
    explicit PaginaPrenominaTrabajador(QWidget* padre = nullptr);

    void cargar_parte(int id_trabajador) override;
    // Nothing of the page is stored with the worker.
    Resultado<void> guardar_satelite(Conexion& c, int id_trabajador) override;

    // "Pre-Nómina".
    void procesar();
    // "Valor Manual".
    void valor_manual();
    // "Ver": the date check, the audit row, the sheet, locked.
    void verReporte();
    // "Eliminar".
    void eliminar();
    // "Confirmar".
    void confirmar();
    // "Imprimir".
    void imprimir();
    // "Distribuir Pagos".
    void distribuir_pagos();

    // The worker the page works on (0: none).
    int trabajador() const { return trabajador_; }

    QComboBox* cmbProcesos;
    QComboBox* cmbProCan;
    QDateEdit* DTPFd;
    QDateEdit* DtpFh;
    QPushButton* cmdProcesar;
    QPushButton* cmdVM;
    QPushButton* cmdVer;
    QPushButton* cmdEli;
    QPushButton* cmdNomina;
    QPushButton* Imprimir;
    QPushButton* cmdDist;
    QCheckBox* chkAportes;
    GridHoja* fpNomina;
    QLabel* lblProcesando;
    QStatusBar* Barrad;

private:
    void elegir_proceso();
    void elegir_periodo();
    // The worker's run as the page shows it; `sin_proceso` is the refusal
    // when no process is chosen.
    Resultado<SeleccionPrenomina> corrida(const QString& sin_proceso) const;
    // Computes the worker's run after its question (and the engine's, when
    // his run is there already): whether the engine completed it; nothing
    // when the first question was declined.
    std::optional<bool> calcular(const SeleccionPrenomina& c, bool regreso_vacaciones);
    // The review sheet of the run.
    void hoja_revision_trabajador(const SeleccionPrenomina& c);
    bool fechas_en_orden();
    QString descripcion(const SeleccionPrenomina& c) const;
    void mostrar_procesando(bool si);

    int trabajador_ = 0;
};

// Adds the page to every worker window made by name.
void registrar_pagina_prenomina();
