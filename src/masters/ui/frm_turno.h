#pragma once
// FrmTurno, "Turnos": the shifts, with an editing line for description,
// weekly hours and kind. The list starts with "(Nuevo)"; a click on a row
// loads it, "Guardar" saves and reloads, a double-click on a shift opens
// its weekly timetable (FrmHsemana) modally. "Salir" or Esc closes.
//
// FrmHsemana, "Horario Semana": the timetable of the shift its opener
// hands it. "+" writes the chosen day's four times, "-"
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
    // The shift whose timetable was opened last, and its description (0
    // and empty before any).
    int turno_horario() const { return turno_horario_; }
    const QString& nombre_horario() const { return nombre_horario_; }

    QLineEdit* txtHoras;
    QComboBox* cmbTipo;

protected:
    Resultado<void> agregar_filas() override;
    void elegir_propio(QTreeWidgetItem* item) override;
    Resultado<qint64> guardar_registro() override;

private:
    int turno_horario_ = 0;
    QString nombre_horario_;
};

class FrmHsemana : public QDialog {
    Q_OBJECT
public:
    // The timetable of the shift `id_turno`, its description as the caption.
    FrmHsemana(QWidget* padre, int id_turno, const QString& nombre_turno);
    int id_turno() const { return id_turno_; }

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

private:
    int id_turno_ = 0;
};
