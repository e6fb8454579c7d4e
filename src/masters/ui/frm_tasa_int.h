#pragma once
// FrmTasaInt, "Tasa de Interés": the monthly figures of one year in a grid
// of twelve months (row n is month n). Choosing a year (or "Ver") shows
// it; the months the year has can be edited, the others stay greyed.
// "Guardar" writes the months shown to the year in the list; "+" opens
// FrmPeriodos to create years and then refills the year list. Esc closes.
//
// FrmPeriodos, "Periodos": ticks the years (this one down to 1997) whose
// twelve months "Aceptar" creates with the figures typed.
#include <QDialog>
#include <QSet>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;

class FrmTasaInt : public QDialog {
    Q_OBJECT
public:
    explicit FrmTasaInt(QWidget* padre = nullptr);

    // Every figure of the grid "0,00"; no month is shown.
    void inic_mstasa();
    // The year list afresh, no year chosen.
    void cargar_periodos_tasa();
    // Shows the year chosen in the list.
    void ver_periodo();
    // "Guardar".
    void guardar();
    // "+".
    void agregar_periodos();

    // The months of the year shown that the grid may write.
    const QSet<int>& meses_mostrados() const { return meses_; }

    QComboBox* cmbperiodo;
    QPushButton* cmbVer;
    QPushButton* cmdAdd;
    QPushButton* cmdGuardar;
    QTableWidget* fpTasa;

private:
    QSet<int> meses_;
};

class FrmPeriodos : public QDialog {
    Q_OBJECT
public:
    explicit FrmPeriodos(QWidget* padre = nullptr);

    // "Aceptar": creates the ticked years and closes; stays open on failure.
    void aceptar();

    QTreeWidget* Lista;
    QLineEdit* txtUtilidad;
    QLineEdit* txtVacacion;
    QPushButton* cmdAceptar;
};
