#pragma once
// FrmDiasF, "Días Feriados": the company's public holidays of every year
// in one list. "=>" adds the date chosen in the calendar, "<=" removes the
// date selected in the list; Esc closes.
#include <QDialog>

class QCalendarWidget;
class QPushButton;
class QTreeWidget;

class FrmDiasF : public QDialog {
    Q_OBJECT
public:
    explicit FrmDiasF(QWidget* padre = nullptr);

    // The list afresh.
    void listar();
    // "=>".
    void agregar();
    // "<=".
    void eliminar();

    QCalendarWidget* MesFeriado;
    QTreeWidget* Lista;
    QPushButton* cmdAdd;
    QPushButton* cmdDel;
};
