#pragma once
// FrmDirectorio, the folder window: the volume list (Drive1), the folders
// of the open folder (Dir1, ".." first to go up) and "Aceptar" /
// "Cancelar". A double click or Enter opens a folder; a single click only
// highlights it. Opened on a starting folder, it answers the open folder
// after "Aceptar" and none after "Cancelar" or Escape (elegir_directorio).
#include <QDialog>
#include <optional>

#include "common/carpetas.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class FrmDirectorio : public QDialog {
    Q_OBJECT
public:
    explicit FrmDirectorio(const QString& inicial, QWidget* padre = nullptr);

    // The folder open in the folder list.
    QString carpeta_abierta() const { return abierta_; }
    // Opens the folder in the folder list; false (and nothing changes) when
    // it cannot be read.
    bool abrir(const QString& carpeta);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void abrir_item();
    void cambiar_unidad(int indice);

    QComboBox* drive_;
    QLabel* ruta_;
    QListWidget* dir_;
    QPushButton* cmd_aceptar_;
    QPushButton* cmd_cancelar_;
    QString abierta_;
};

// Shows the folder window modally from the starting folder; the folder
// chosen, none when it was cancelled.
std::optional<QString> elegir_directorio(const QString& inicial, QWidget* padre = nullptr);

// The folder a window writes a file for a bank or a state body into: its
// box ("Guardar en:") and its "..." button. The box starts in the folder
// remembered for the kind of file (carpeta_recordada) and the clerk may
// type another; the button opens the folder window on the box's folder (on
// the nearest one above it that exists when it does not yet), and the
// folder chosen goes into the box and is remembered.
void enlazar_carpeta_destino(QLineEdit* caja, QPushButton* boton, const AjusteCarpeta& ajuste);

// Before the file `archivo` is written into the box's folder: the folder
// made when it does not exist yet (preparar_carpeta) and remembered for the
// kind; the file's path, or none after the warning that says why.
std::optional<QString> ruta_destino(const QLineEdit* caja, const AjusteCarpeta& ajuste, const QString& archivo);
