#pragma once
// FrmCalendario, "Calendario": creates a run of consecutive periods of one
// payroll process from a start date, a number of periods and a
// periodicity, then closes. "Ver" opens FrmModCal on the same process;
// "Salir" and Esc close.
//
// The process is the one given (the pre-payroll window's); opened without
// one, the window offers the periodic processes in its own list
// `cmbProcesos`.
//
// FrmModCal, "Calendarios": the periods of the process with their
// last-payroll mark as a tick; "Guardar" writes every row's tick and
// closes, "Salir" and Esc discard them. Opened without a process it offers
// its own list too.
#include <QDialog>
#include <optional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class FrmCalendario : public QDialog {
    Q_OBJECT
public:
    explicit FrmCalendario(QWidget* padre = nullptr, std::optional<int> id_proceso = std::nullopt);

    // The process worked on; -1 when none is chosen.
    int id_proceso() const;
    // "Crear".
    void crear_calendario();
    // "Ver".
    void ver();

    QComboBox* cmbProcesos;  // hidden when the process was given
    QDateEdit* Dtpinicio;
    QLineEdit* txtPeriodos;
    QComboBox* cmbperiodo;
    QPushButton* cmdCrear;
    QPushButton* cmdVer;
    QPushButton* cmdSalir;

private:
    std::optional<int> proceso_;
};

class FrmModCal : public QDialog {
    Q_OBJECT
public:
    explicit FrmModCal(QWidget* padre = nullptr, std::optional<int> id_proceso = std::nullopt);

    int id_proceso() const;
    // The list afresh from the calendar.
    void listar_calendario();
    // "Guardar"; the window stays open, ticks as they are, on failure.
    void guardar();

    QComboBox* cmbProcesos;  // hidden when the process was given
    QTreeWidget* Lista;
    QPushButton* cmdCrear;
    QPushButton* cmdSalir;

private:
    std::optional<int> proceso_;
};
