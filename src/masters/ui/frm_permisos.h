#pragma once
// FrmPermisos, "Permisos / Reposos / Faltas": the leave and absences of the
// worker its opener hands (an int, the worker's id). The list starts with "(Nuevo)";
// a double-click on a row loads it into the inputs ("(Nuevo)": a new row),
// "Guardar" saves the inputs and "Eliminar" deletes the loaded row after
// asking; both end with the list afresh and the inputs on a new row. "Salir"
// or Esc closes.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class FrmPermisos : public QDialog {
    Q_OBJECT
public:
    explicit FrmPermisos(int id_trabajador, QWidget* padre = nullptr);

    // The worker's rows after "(Nuevo)", the inputs reset for a new row.
    void listar_permisos();
    // A double-click on a row.
    void elegir(QTreeWidgetItem* item);
    // "Guardar".
    void guardar();
    // "Eliminar".
    void eliminar();

    // The row being edited; -1 while the inputs describe a new one.
    qint64 id_editado() const { return id_editado_; }

    QLineEdit* txtcodigo;
    QLineEdit* txtnombre;
    QComboBox* cmbTipo;
    QDateEdit* DTPDesde;
    QDateEdit* DTPHasta;
    QLineEdit* txthoras;
    QCheckBox* chkNomina;  // "Procesar:" ticked: DTPNomina holds the date
    QDateEdit* DTPNomina;
    QPlainTextEdit* txtNota;
    QTreeWidget* Lista;
    QPushButton* cmdGuardar;
    QPushButton* cmdEliminar;
    QPushButton* cmdSalir;

private:
    void reiniciar_entradas();
    qint64 id_editado_ = -1;
};
