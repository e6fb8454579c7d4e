#pragma once
// FrmNac: the generic code-and-description editor of the table its opener
// names (TablaNombrada: "Marca", "Notas"; also the caption). The list
// starts with "(Nuevo)"; a click puts a row into the description box, "+"
// saves it (a new row when "(Nuevo)" was picked) and keeps its id
// (id_guardado), "-" deletes the picked row after asking, "Importar" loads
// a semicolon file. It closes after a save when the opener asked it to; Esc
// closes.
#include <QDialog>
#include <optional>

#include "masters/tabla_maestra.h"
#include "masters/ui/ventanas_masters.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class FrmNac : public QDialog {
    Q_OBJECT
public:
    explicit FrmNac(const TablaNombrada& tabla, QWidget* padre = nullptr);

    // The list afresh; back to a new row.
    void listar();
    // A click on a row.
    void elegir(QTreeWidgetItem* item);
    // "+".
    void guardar();
    // "-"; with nothing picked (or "(Nuevo)") it says to pick a row.
    void eliminar();
    // "Importar".
    void importar();

    // The row being edited; 0: a new one.
    qint64 id_actual() const { return id_actual_; }
    // The id of the last row saved; 0 before any.
    qint64 id_guardado() const { return id_guardado_; }
    // The first word of the audit sentence of the last save or delete
    // ("Registró", "Modificó", "Eliminó"); empty before any.
    const QString& accion_auditoria() const { return accion_auditoria_; }

    QLineEdit* txtDescripcion;
    QPushButton* cmdAdd;
    QPushButton* cmdDel;
    QPushButton* cmdImportar;
    QTreeWidget* Lista;

private:
    std::optional<TablaMaestra> tabla_;
    qint64 id_actual_ = 0;
    qint64 id_guardado_ = 0;
    bool cerrar_al_guardar_ = false;
    QString accion_auditoria_;
};
