#pragma once
// FrmHoraExtra, "Horas Extras": the overtime entries of the worker its
// opener hands (an int, the worker's id), whose id shows read-only. The list starts with "(Nuevo)"; a double-click
// on an entry loads it for editing (on "(Nuevo)": a new entry), "Guardar"
// stores it (masters/horas_extras.h) and lists the entries again,
// "Eliminar" removes the entry being edited after asking; "Salir" or Esc
// closes.
#include <QDate>
#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class FrmHoraExtra : public QDialog {
    Q_OBJECT
public:
    explicit FrmHoraExtra(int id_trabajador, QWidget* padre = nullptr);

    // The worker's entries afresh, and the fields back to a new entry.
    void cargar_horas_extras();
    // A double-click on a row.
    void elegir(QTreeWidgetItem* item);
    // "Guardar".
    void guardar();
    // "Eliminar".
    void eliminar();

    // The entry being edited: its day and kind (-1: a new entry).
    QDate dia_editado() const { return dia_editado_; }
    int turno_editado() const { return turno_editado_; }

    QLineEdit* txtcodigo;
    QLineEdit* txtnombre;
    QDateEdit* DTPHe;
    QDateEdit* DTPNomina;
    QComboBox* cmbTurno;
    QLineEdit* txthoras;
    QPlainTextEdit* txtNota;
    QTreeWidget* Lista;
    QPushButton* cmdGuardar;
    QPushButton* cmdEliminar;
    QPushButton* cmdSalir;

private:
    void nueva_entrada();

    int id_trabajador_ = 0;
    QDate dia_editado_;
    int turno_editado_ = -1;
};
