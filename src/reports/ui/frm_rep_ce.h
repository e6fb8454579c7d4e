#pragma once
// FrmRepCE, "Conceptos Especiales" (menu "Conceptos Especiales"): chosen
// concepts side by side per worker and period (reports/
// conceptos_especiales.h) on the report-window base, opened maximised.
// The available list holds the chosen process's concepts (every process
// with "(Todos)"), refilled when the process changes; ">" and "<" move the
// ticked entries between it and the chosen list, whose order gives the
// columns. A list never holds a concept twice: one moved where it stands
// already is only taken from its source. Margins 300/300/100/100 each time
// the window becomes active.
#include <QDate>
#include <vector>

#include "hoja/ui/base_reporte.h"
#include "reports/conceptos_especiales.h"

class CampoTrabajador;
class QComboBox;
class QDateEdit;
class QListWidget;
class QPushButton;

class FrmRepCE : public BaseReporte {
    Q_OBJECT
public:
    explicit FrmRepCE(QWidget* padre = nullptr, const QDate& hoy = QDate::currentDate());

    // The available list for the chosen process.
    void cargar_disponibles();
    // ">" and "<".
    void agregar();
    void quitar();
    // The chosen concepts, in the list's order.
    std::vector<ConceptoElegido> elegidos() const;

    QComboBox* cmbProceso;
    QComboBox* cmbDpto;
    QDateEdit* DTPDesde;
    QDateEdit* DTPHasta;
    QComboBox* cmbOrdenar;
    CampoTrabajador* trabajador;
    QListWidget* ListaD;
    QListWidget* ListaV;
    QPushButton* cmdAgr;
    QPushButton* cmdEli;

protected:
    Resultado<void> construir(Hoja& h) override;
};
