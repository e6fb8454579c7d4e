#pragma once
// FrmDocumentos, "Documentos Personalizados": one template record (title,
// .docx path chosen with "...", remarks) of the worker kind, by its id (0:
// a new one). "Guardar" checks the title and the path, asks, stores and
// closes; "Eliminar" asks and closes after either answer (id 0: nothing).
// Modal, fixed size.
#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class FrmDocumentos : public QDialog {
    Q_OBJECT
public:
    explicit FrmDocumentos(int id_documento, QWidget* padre = nullptr);

    void cargar_documento();
    void buscar();
    void guardar();
    void eliminar();

    QLineEdit* txtId;
    QLineEdit* txtReferencia;
    QLineEdit* txtDocumento;
    QPushButton* cmdBuscar;
    QPlainTextEdit* txtObservacion;
    QPushButton* cmdAdd;
    QPushButton* cmdEliminar;
    QPushButton* cmdSalir;

private:
    int id_;
};
