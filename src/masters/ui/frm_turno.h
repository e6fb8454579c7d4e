#pragma once
// FrmTurno, "Turnos": the shifts, with an editing line for description,
// weekly hours and kind. The list starts with "(Nuevo)"; a click on a row
// loads it, "Guardar" saves and reloads, a double-click on a shift opens
// its weekly timetable (FrmHsemana) modally. "Salir" or Esc closes.
//
// FrmHsemana, "Horario Semana": the timetable of the shift in
// sesion().turno_actual. "+" writes the chosen day's four times, "-"
// removes the day after asking; the grid shows the shift's days packed
// (a day off leaves no empty row), and a double-click on one puts it back
// into the day list and the time pickers.
#include <QDialog>

#include "masters/ui/ventana_catalogo.h"

class QComboBox;
class QLabel;
class QTableWidget;
class QTimeEdit;

class FrmTurno : public VentanaCatalogo {
    Q_OBJECT
public:
    explicit FrmTurno(QWidget* padre = nullptr);

    // The description and the weekly hours are given.
    bool validar_campos() const override;
    // A double-click on a shift: its timetable.
    void abrir_horario(QTreeWidgetItem* item);

    QLineEdit* txtHoras;
    QComboBox* cmbTipo;

protected:
    bool agregar_filas() override;
    void elegir_propio(QTreeWidgetItem* item) override;
    ResultadoCatalogo guardar_registro() override;
};

class FrmHsemana : public QDialog {
    Q_OBJECT
public:
    explicit FrmHsemana(QWidget* padre = nullptr);

    // Every cell of the grid blanked.
    void limpiar_horario();
    // The shift's days into the grid, in day order.
    void cargar_horario();
    // "+".
    void agregar_dia();
    // "-".
    void eliminar_dia();
    // A double-click on a grid row.
    void elegir_fila(int fila);

    QLabel* Label1;
    QComboBox* cmbDia;
    QTimeEdit* hEnt1;
    QTimeEdit* hSal1;
    QTimeEdit* hEnt2;
    QTimeEdit* hSal2;
    QPushButton* cmdAgr;
    QPushButton* CmdEli;
    QTableWidget* fpturno;
};
