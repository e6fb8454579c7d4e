#pragma once
// FrmFiltros, "Filtros": the concept filters the payroll reports narrow
// themselves to (definitions/filtros.h). A double-click on "(Nuevo)" or on
// a saved filter opens the editor: concepts of any process, narrowed by
// kind, are checked in "Cuentas Disponibles" and added with ">" to the
// filter's own list, "<" takes the checked ones out; "Guardar" stores the
// description and the list in its order, "Eliminar" deletes the opened
// filter after asking. The reports reload their filter lists when this
// window closes.
#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class FrmFiltros : public QDialog {
    Q_OBJECT
public:
    explicit FrmFiltros(QWidget* padre = nullptr);

    // 0 when the row of the filter's list with that number is there, else -1.
    int validar_id(const QString& id) const;
    // The saved filters after "(Nuevo)".
    void listar_filtros();
    // The available concepts of the process and kind chosen.
    void listar_conceptos_filtro();
    // The editor empty, no filter opened.
    void limpiar_filtro();
    // Opens the selected row of the filter list in the editor.
    void abrir_filtro();
    // ">" and "<".
    void agregar_conceptos();
    void quitar_conceptos();
    void guardar_filtro();
    void eliminar_filtro();
    // The tf_id of the filter in the editor, 0 for a new one.
    int id_filtro_actual() const { return id_filtro_actual_; }

    QTreeWidget* Lista;
    QGroupBox* marco;
    QComboBox* cmbProcesos;
    QComboBox* cmbTipo;
    QLineEdit* txtDescrip;
    QTreeWidget* ListaCd;
    QTreeWidget* ListaCA;
    QPushButton* cmdAgr;
    QPushButton* cmdEli;
    QCheckBox* chktca;
    QPushButton* cmdAdd;
    QPushButton* cmdEliminar;
    QPushButton* cmdSalir;

private:
    // After a save or a deletion: the reason shown and the editor kept, or
    // the editor closed and the list afresh.
    // After a filter was saved or deleted: the list afresh.
    void tras_cambio();

    int id_filtro_actual_ = 0;
};
