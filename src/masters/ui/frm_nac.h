#pragma once
// FrmNac: the generic code-and-description editor of a table that the
// opener names in sesion().tabla_maestra ("Marca", "Notas"; also the
// caption). The list starts with "(Nuevo)"; a click puts a row into the
// description box, "+" saves it (a new row when "(Nuevo)" was picked) and
// hands its id back in sesion().codigo_busqueda, "-" deletes the picked row
// after asking, "Importar" loads a semicolon file. It closes after a save
// when sesion().cerrar_al_guardar is set; Esc closes.
#include <QDialog>
#include <optional>

#include "masters/tabla_maestra.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class FrmNac : public QDialog {
    Q_OBJECT
public:
    explicit FrmNac(QWidget* padre = nullptr);

    // The list afresh; back to a new row.
    void listar();
    // A click on a row.
    void elegir(QTreeWidgetItem* item);
    // "+".
    void guardar();
    // "-".
    void eliminar();
    // "Importar".
    void importar();

    // The row being edited; 0: a new one.
    qint64 id_actual() const { return id_actual_; }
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
    QString accion_auditoria_;
};
