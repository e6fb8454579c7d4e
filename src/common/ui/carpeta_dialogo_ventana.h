#pragma once
// FrmDirectorio, the folder window: the volume list (Drive1), the folders
// of the open folder (Dir1, ".." first to go up) and "Aceptar" /
// "Cancelar". A double click or Enter opens a folder; a single click only
// highlights it. The caller sets sesion().ruta_directorio, runs
// mostrar_directorio() and reads ruta_directorio: the open folder after
// "Aceptar", the starting value after "Cancelar" or Escape.
#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

class FrmDirectorio : public QDialog {
    Q_OBJECT
public:
    explicit FrmDirectorio(QWidget* padre = nullptr);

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

// Shows the folder window modally; true when "Aceptar" closed it.
bool mostrar_directorio(QWidget* padre = nullptr);
