#pragma once
// FrmCAC, "Configuración Avanzada de Conceptos": which concepts count in
// the income-tax, social-security or housing-fund base
// (definitions/bases_legales.h). "Ver" lists, for the base chosen in
// "Asignar a:", the concepts that do not count ("Cuentas Disponibles",
// narrowed by process and kind) and those that do ("Cuentas Asignadas",
// narrowed by process only); ">" and "<" move the checked ones across.
// Changing any choice empties both lists, so the arrows always act on the
// base listed.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTreeWidget;

class FrmCAC : public QDialog {
    Q_OBJECT
public:
    explicit FrmCAC(QWidget* padre = nullptr);

    // "Ver".
    void ver();
    // Both lists for the choices made.
    void listar_conceptos_base();
    // The checked rows of the list count in the base (or stop counting).
    void asignar_base(QTreeWidget* lista, bool cuenta);

    QComboBox* cmbProcesos;
    QComboBox* cmbTipo;
    QComboBox* CmbSeleccione;
    QPushButton* cmdVer;
    QTreeWidget* ListaCd;
    QTreeWidget* ListaCA;
    QPushButton* cmdAgr;
    QPushButton* cmdEli;
    QCheckBox* chktca;

private:
    void vaciar_listas();
};
