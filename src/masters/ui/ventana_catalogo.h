#pragma once
// The window of a small catalogue: a list whose first row is "(Nuevo)", a
// description box that opens when a row is picked (new-row mode: code "0";
// edit mode: the row's code in the hidden txtCodigo), "Guardar" that saves
// and goes back to the opening state with the list reloaded, "Eliminar"
// that deletes the picked row (for a catalogue that deletes), "Importar"
// that loads a semicolon file (for a catalogue that has an import), and
// "Salir" (Esc). Shifts, positions, worker types, departments,
// classifications and kinships are such windows; each gives its columns,
// rows and save.
#include <QDialog>
#include <optional>

#include "bd/resultado.h"
#include "common/importacion.h"

class QFormLayout;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class VentanaCatalogo : public QDialog {
    Q_OBJECT
public:
    // True when the required fields are given (the description).
    virtual bool validar_campos() const;
    // The list afresh: the description box emptied, "(Nuevo)" first.
    void listar();
    // A click on a row.
    void elegir(QTreeWidgetItem* item);
    // "Guardar".
    void guardar();
    // "Eliminar": with nothing picked (or "(Nuevo)") it says to pick a row
    // and does nothing else.
    void eliminar();
    // "Importar".
    void importar();
    // The first word of the audit sentence of the last save or delete
    // ("Registró", "Modificó", "Eliminó") for the editors that tell it;
    // empty before any.
    const QString& accion_auditoria() const { return accion_auditoria_; }

    QTreeWidget* Lista;
    QLineEdit* txtDescripcion;
    QLineEdit* txtCodigo;
    QPushButton* cmdAdd;
    QPushButton* cmdDel;
    QPushButton* cmdSalir;
    QPushButton* cmdImportar;

protected:
    struct Textos {
        const char* nombre;    // the window's name
        QString titulo;        // its caption
        QStringList columnas;  // the list's headers
        QString ayuda_lista;   // tool tips
        QString ayuda_descripcion;
        QString ayuda_guardar;
        QString ayuda_salir;
        QString ayuda_importar;
        QString etiqueta = QStringLiteral("Nombre:");  // the description's label
        QString aviso_obligatorios = QStringLiteral("Los campos azules son obligatorios");
        QString ayuda_eliminar = QString();
    };
    VentanaCatalogo(QWidget* padre, const Textos& textos);
    // Ends the construction: style, icons, the list; called by the
    // subclass once its own controls are in.
    void terminar(const QString& auditoria_entrada);

    // The rows of the catalogue after "(Nuevo)".
    virtual Resultado<void> agregar_filas() = 0;
    // What a pick puts into the window's own controls ("(Nuevo)": nullptr).
    virtual void elegir_propio(QTreeWidgetItem* item) { (void)item; }
    // The save; answers the row's id.
    virtual Resultado<qint64> guardar_registro() = 0;
    // After a save that wrote: true closes the window.
    virtual bool cerrar_tras_guardar() { return false; }
    // Whether the catalogue deletes ("Eliminar" shown), and the delete of
    // the picked row, its question included: true when the row was
    // deleted, false when nothing was done (a No to the question).
    virtual bool con_eliminar() const { return false; }
    virtual Resultado<bool> eliminar_registro() { return false; }
    // The catalogue's import; none: no "Importar".
    virtual std::optional<Importacion> importacion() const { return std::nullopt; }

    // A list row with its text, sub-items and the small icon (from 1).
    QTreeWidgetItem* agregar_fila(const QStringList& columnas, int icono);

    QFormLayout* campos;
    QString accion_auditoria_;
    // Set before terminar(): the window opens, and comes back after each
    // save or delete, on "(Nuevo)" with the description open, so that what
    // the clerk types goes in at once.
    bool empezar_en_nuevo_ = false;
    // The writes for which the window asks the user's rights on the menu it
    // works under (puede_escribir) before anything else, its question
    // included: a save and an import the right to modify, a delete the
    // right to delete. Each catalogue turns on those its core does not ask
    // itself.
    struct PideDerechos {
        bool guardar = false;
        bool eliminar = false;
        bool importar = false;
    };
    PideDerechos pide_derechos_;

private:
    // The opening state after a save or delete: inputs empty, the
    // description closed (open on "(Nuevo)" with empezar_en_nuevo_), the
    // list reloaded.
    void volver_al_inicio();
    void empezar();

    QString aviso_obligatorios_;
};
