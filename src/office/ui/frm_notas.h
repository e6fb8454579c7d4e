#pragma once
// The desktop notes' windows.
//
// FrmNotas, "Notas": one note, as the desktop hands it over (its id, 0 for a
// new one) for the logged login. The author writes and keeps it with
// "Guardar" (a new note gets its id then, and the window stays open so that
// it can be shared), deletes it with "Eliminar" (no question) and shares it
// with "Compartir Con...". Another user's note is read only: only "Salir"
// and "Leído", which takes it off that user's desktop (cleared, it comes
// back). Modal; "Salir" and Esc close.
//
// FrmCompartir, "Compartir Nota": the users the note can be shared with,
// the author left out, each with its box; a tick shares at once, a cleared
// box withdraws it.
#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class FrmNotas : public QDialog {
    Q_OBJECT
public:
    FrmNotas(int id_nota, const QString& login, QWidget* padre = nullptr);

    // The note shown; 0 while it is new.
    int id_nota() const { return id_nota_; }

    void cargar_nota();
    void guardar();
    void eliminar();
    void compartir();
    void dejar(bool leida);

    QPlainTextEdit* txtNota;
    QPushButton* cmdAdd;
    QPushButton* cmdEliminar;
    QPushButton* cmdSalir;
    QLabel* cmdCompartir;
    QCheckBox* ChkDejar;

private:
    int id_nota_;
    QString login_;
};

class FrmCompartir : public QDialog {
    Q_OBJECT
public:
    FrmCompartir(int id_nota, const QString& login, QWidget* padre = nullptr);

    void cargar_usuarios_nota();

    QTreeWidget* Lista;

private:
    void marcar(QTreeWidgetItem* item);

    int id_nota_;
    QString login_;
    bool cargando_ = false;
};
