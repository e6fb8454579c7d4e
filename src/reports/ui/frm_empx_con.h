#pragma once
// FrmEmpxCon, "Conceptos Generados por Trabajador" (menu "Generados por
// Trabajador"): the concepts per worker (reports/conceptos_trabajador.h) on
// the report-window base. It opens on the session's current period (the
// menu command sets the month so far), writes the audit row "Entró al
// formulario de nómina procesada" and shows the empty heading. A process
// refills the concepts; "Filtros" opens the saved-filter editor
// ("FrmFiltros") and fills the saved filters again.
//
// The drill-down of the worker-by-concept sheet hands it a DesgloseConceptos
// (when it creates the window or when it is open already): the worker, the
// dates and the concept code replace the window's and the report runs;
// every other filter keeps its value.
#include <QDate>
#include <QString>

#include "common/ui/ventanas.h"
#include "hoja/ui/base_reporte.h"

class CampoTrabajador;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;

struct DesgloseConceptos {
    int id_trabajador = 0;  // 0: every worker
    QDate desde;
    QDate hasta;
    QString concepto;  // the concept's code (id_concepto); empty: none
};

class FrmEmpxCon : public BaseReporte, public TomaArgumento {
    Q_OBJECT
public:
    explicit FrmEmpxCon(QWidget* padre = nullptr);

    // Presets the worker, the dates and the concept, and runs the report.
    void desglosar(const DesgloseConceptos& d);
    void tomar_argumento(const ArgumentoVentana& argumento) override;

    // Fills the concepts of the chosen process, "(Seleccione)" selected.
    void cargar_conceptos();
    // "Filtros": the editor, then the saved filters again ("(Ninguno)").
    void crear_filtros();

    QComboBox* cmbProcesos;
    QComboBox* cmbNomina;
    QComboBox* cmbConceptos;
    QComboBox* cmbFiltros;
    QPushButton* cmdCrear;
    QComboBox* cmbDpto;
    QComboBox* cmbCondicion;
    QComboBox* cmbOrdenar;
    CampoTrabajador* trabajador;
    QDateEdit* DTPDesde;
    QDateEdit* DTPHasta;
    QCheckBox* chkResumen;

protected:
    Resultado<void> construir(Hoja& h) override;

private:
    void cargar_filtros();
};
