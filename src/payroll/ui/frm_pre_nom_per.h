#pragma once
// FrmPreNomPer, "Nómina Personalizada": the editor of one custom worker
// list (payroll/lista_personalizada.h), the one its opener hands it (a
// ListaPersonalizada; none: the payroll's).
// "Ver" lists the active workers of the chosen type (those on vacation too
// while "Incluir Trabajadores en Vacaciones" is ticked), each ticked when
// he stands in the list; "Todos" ticks or clears them all; "Procesar"
// rewrites the list of the type listed with the ticked workers and closes.
// With no type chosen, "Ver", and "Procesar" with none listed, say what to
// choose, and nothing is written. Escape closes without saving.
#include <QDialog>

#include "payroll/lista_personalizada.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QTreeWidget;

class FrmPreNomPer : public QDialog {
    Q_OBJECT
public:
    explicit FrmPreNomPer(QWidget* padre = nullptr, ListaPersonalizada lista = ListaPersonalizada::Nomina);

    void listar_trabajadores();
    void procesar();

    QComboBox* cmbNomina;
    QPushButton* cmdVer;
    QPushButton* cmdProcesar;
    QCheckBox* chkTodos;
    QCheckBox* chkVac;
    QTreeWidget* Lista;

private:
    ListaPersonalizada lista_;
    // The worker type whose workers the list shows (-1: none listed yet).
    int tipo_listado_ = -1;
};
