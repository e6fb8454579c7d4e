#pragma once
// FrmdConp, "Conceptos": the modal pick list of the profit-sharing window's
// "Conceptos" (frame "Sueldo Acumulado"). It lists the concepts of the
// integral salary that appear with an amount in the processed payroll
// (annual/conceptos_utilidad.h), ticked as "Marcar Todos" says (checked
// when it opens); "Aceptar" turns the ticked ones into the condition text
// filtro_conceptos_si() and closes; Esc closes leaving it as it was.
#include <QDialog>
#include <QString>

class QCheckBox;
class QPushButton;
class QTreeWidget;

// The concept condition of the profit-sharing window: empty, or what
// "Aceptar" built last. The profit-sharing window empties it when it opens;
// nothing else reads it yet.
QString& filtro_conceptos_si();

class FrmdConp : public QDialog {
    Q_OBJECT
public:
    explicit FrmdConp(QWidget* padre = nullptr);

    // Fills the list.
    void cargar_conceptos_utilidad();
    // "Aceptar".
    void aceptar();

    QTreeWidget* Lista;
    QCheckBox* chkTodos;
    QPushButton* OKButton;
};
