#pragma once
// FrmDiastrab, "Días Trabajados": one calendar day of the active workers of
// a worker type. The edit row above the list holds the chosen worker, the
// assigned shift ("A") and the shift of the day ("D"), the entry and exit
// times, the hour counts (computed from the times, open to correction) and
// the sick-leave, absence and rest-day marks; "+" stores the worker's day
// (masters/dias_trabajados.h) and lists the day again.
//
// Choosing a worker type or another day lists the day; choosing a worker
// copies his row into the edit row: his saved day, or, with none, the
// timetable defaults of his shift with the counts computed afresh. Picking
// the shift of the day puts its timetable's times back and recomputes;
// changing a time recomputes.
#include <QWidget>

#include "bd/resultado.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class QTreeWidget;
class QTreeWidgetItem;

class FrmDiastrab : public QWidget {
    Q_OBJECT
public:
    explicit FrmDiastrab(QWidget* padre = nullptr);

    // The list of the chosen worker type for the shown day.
    void cargar_lista_dias();
    // The selected row into the edit row.
    void mostrar_dia_trabajador(QTreeWidgetItem* item);
    // The edit row emptied (the shift combos keep their choice).
    void limpiar_dia();
    // The shift of the day's default times for the day's weekday, and the
    // counts computed.
    void cargar_horario_turno_dia();
    // The counts from the times, the shift of the day and the kind of day;
    // nothing with no shift of the day chosen.
    void calcular_horas_dia();
    // "+".
    void agregar();
    // The day picker's day changed (or "<", ">").
    void cambiar_dia();

    QComboBox* cmbNomina;
    QDateEdit* dtpDia;
    QPushButton* cmdAnt;
    QPushButton* cmdSig;
    QLabel* lblDiaSemana;
    QLabel* lblFeriado;
    QLineEdit* txtdescripcion;
    QLineEdit* txtCargo;
    QLineEdit* txtCodigo;
    QComboBox* cmbturnoa;
    QComboBox* cmbTurno;
    QTimeEdit* HEntm;
    QTimeEdit* HSalT;
    QLineEdit* txtH;
    QLineEdit* txtEd;
    QLineEdit* txtBn;
    QLineEdit* txtEn;
    QLineEdit* txtEm;
    QLineEdit* txtHf;
    QCheckBox* chkReposo;
    QCheckBox* ChkIna;
    QCheckBox* chkDescanso;
    QPushButton* cmdAgregar;
    QTreeWidget* Lista;

private:
    void etiquetas_dia();
    void cargar_combos_turno();
    // The entry of the shift with that id (none when 0 or not listed).
    static void elegir_turno(QComboBox* combo, int id_turno);
    // Times set without recomputing.
    void poner_horas(const QTime& entrada, const QTime& salida);

    // Whether the day shown is a holiday, as last read: a failed read
    // computes and saves no hours (it is no holiday on a guess).
    Resultado<bool> feriado_{false};
};
