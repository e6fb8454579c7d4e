#pragma once
// FrmConstantes, "Constantes": the formula constants (definitions/
// constantes.h). The list starts with "(Nuevo)"; a click on it starts a
// new constant (numeric, value 0), a click on a constant loads it to
// change its value. "Guardar" creates the new constant or writes the
// loaded one's value, then the window is back at a new constant; "Eliminar"
// deletes the constant of the code shown after asking. The type list shows
// the value box, or the date picker for "Fecha"; Enter moves to the next
// box. Esc closes.
#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class FrmConstantes : public QDialog {
    Q_OBJECT
public:
    explicit FrmConstantes(QWidget* padre = nullptr);

    // Description, type and (but for a date) value are given.
    bool validar_campos() const;
    // The list afresh, "(Nuevo)" first.
    void listar_constantes();
    // Loads a row of the list (a click on it).
    void cargar_fila(QTreeWidgetItem* item);
    void guardar();
    void eliminar();

    // True while a listed constant is being changed.
    bool modo_edicion() const { return modo_edicion_; }
    // The type letter of the row last loaded; empty before any.
    const QString& letra_tipo() const { return letra_tipo_; }

    QLineEdit* txtCodigo;
    QLineEdit* txtDescripcion;
    QComboBox* cmbTipo;
    QLineEdit* txtValor;
    QDateEdit* dtpFecha;
    QTreeWidget* Lista;
    QPushButton* cmdGuardar;
    QPushButton* cmdEliminar;
    QPushButton* cmdSalir;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    // The value box or the date picker, as the type list says.
    void mostrar_valor_o_fecha();
    // Whether the value box takes the character typed.
    bool acepta_caracter(QChar c) const;
    // Back to a new constant with the list afresh.
    void a_nueva();

    bool modo_edicion_ = false;
    QString letra_tipo_;
};
