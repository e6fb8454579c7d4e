#pragma once
// FrmVacaciones, "Vacaciones": the vacation periods of one worker, kept by
// hand (annual/vacaciones_trabajador.h). The worker record opens it modally
// for sesion().id_trabajador_actual. The list starts with "(Nueva)"; a
// click proposes the day figures and recomputes the dates from "Inicio:",
// as do the start date's changes; cmdAdd records the period, Delete on the
// list deletes the selected one after a question, cmdVac shows the holidays
// window ("FrmDiasF"). Esc closes it.
#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class FrmVacaciones : public QDialog {
    Q_OBJECT
public:
    explicit FrmVacaciones(int id_trabajador, QWidget* padre = nullptr);

    QTreeWidget* Lista;
    QLineEdit* txtDiasLey;
    QLineEdit* txtBonoLey;
    QLineEdit* txtDiaAdic;
    QLineEdit* txtDBonoLey;
    QLineEdit* txtCont1;
    QLineEdit* txtCont2;
    QLineEdit* txtSueldo;
    QDateEdit* DTPInicio;
    QDateEdit* DTPFin;
    QDateEdit* DTPRegreso;
    QLineEdit* txtSabados;
    QLineEdit* txtDomingos;
    QLineEdit* txtFeriados;
    QPushButton* cmdAdd;
    QPushButton* cmdVac;

    // Rebuilds the list.
    void cargar_vacaciones();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void elegir(QTreeWidgetItem* item);
    void calcular_fechas();
    void agregar();
    void eliminar();

    int id_trabajador_;
    int tipo_semana_ = 0;
};
