#pragma once
// The window of a small catalogue: a list whose first row is "(Nuevo)", a
// description box that opens when a row is picked (new-row mode: code "0";
// edit mode: the row's code in the hidden txtCodigo), "Guardar" that saves
// and goes back to the opening state with the list reloaded, "Importar"
// that loads a semicolon file (for a catalogue that has an import), and
// "Salir" (Esc). Shifts, positions and worker types are such windows; each
// gives its columns, rows and save.
#include <QDialog>
#include <optional>

#include "common/importacion.h"
#include "masters/resultado_catalogo.h"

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
    // "Importar".
    void importar();

    QTreeWidget* Lista;
    QLineEdit* txtDescripcion;
    QLineEdit* txtCodigo;
    QPushButton* cmdAdd;
    QPushButton* cmdSalir;
    QPushButton* cmdImportar;

protected:
    struct Textos {
        const char* nombre;         // the window's name
        QString titulo;             // its caption
        QStringList columnas;       // the list's headers
        QString ayuda_lista;        // tool tips
        QString ayuda_descripcion;
        QString ayuda_guardar;
        QString ayuda_salir;
        QString ayuda_importar;
        QString etiqueta = QStringLiteral("Nombre:");  // the description's label
        QString aviso_obligatorios = QStringLiteral("Los campos azules son obligatorios");
    };
    VentanaCatalogo(QWidget* padre, const Textos& textos);
    // Ends the construction: style, icons, the list; called by the
    // subclass once its own controls are in.
    void terminar(const QString& auditoria_entrada);

    // The rows of the catalogue after "(Nuevo)"; false on failure (the
    // reason in ultimo_error()).
    virtual bool agregar_filas() = 0;
    // What a pick puts into the window's own controls ("(Nuevo)": nullptr).
    virtual void elegir_propio(QTreeWidgetItem* item) { (void)item; }
    virtual ResultadoCatalogo guardar_registro() = 0;
    // The catalogue's import; none: no "Importar".
    virtual std::optional<Importacion> importacion() const { return std::nullopt; }

    // A list row with its text, sub-items and the small icon (from 1).
    QTreeWidgetItem* agregar_fila(const QStringList& columnas, int icono);

    QFormLayout* campos;

private:
    QString aviso_obligatorios_;
};
