#pragma once
// FrmMDias, "Días Adicionales": the manual values of one worker's month of
// the ledger (benefits/dias_adicionales.h), opened modal by the benefit
// tables' double-click on a month row, which hands the text "id;month"
// (the month "mm-yyyy" or "MM/YYYY"). The
// grid fpAvanzado shows the code, the worker, the month and the three
// values (days, guarantee, integral salary; -1, -1 and 0 without a ledger
// row), the last three editable. "Actualizar" stores them after a question
// (a month without a ledger row gets one) and closes; "Salir" and Esc close
// without storing.
#include <QDialog>

#include "benefits/dias_adicionales.h"

class QPushButton;
class QTableWidget;

class FrmMDias : public QDialog {
    Q_OBJECT
public:
    explicit FrmMDias(const QString& seleccion, QWidget* padre = nullptr);

    // The rows of the values: days, guarantee, integral salary.
    static constexpr int fila_dias = 3;
    static constexpr int fila_prestaciones = 4;
    static constexpr int fila_sueldo = 5;

    QTableWidget* fpAvanzado;
    QPushButton* cmdAdd;
    QPushButton* CmdSalir;

    // "Actualizar".
    void actualizar();

private:
    void cargar_dias_adicionales();
    QString parametro_;
    std::optional<SeleccionDiasAdicionales> seleccion_;
};
