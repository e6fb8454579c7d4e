#pragma once
// frmODBCLogon, "Inicio de sesión": the first window of a run, and the one
// "Cambiar de Empresa" shows modally over the main window. It lists the
// companies of the start-up word, takes the login and the password and runs
// the log-on; a log-on that succeeds opens the main window (or refreshes
// it) and closes this window.
#include <QDialog>

#include "shell/ingreso.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class FrmODBCLogon : public QDialog {
    Q_OBJECT
public:
    // `cambio`: opened from the main window to change the company.
    explicit FrmODBCLogon(bool cambio = false, QWidget* padre = nullptr);

    // "&Aceptar" (and Enter in the password box): the log-on.
    void ingresar();
    // "Crear": the new-company dialog, then the list again, with the company
    // just made chosen and its user CONTABLE in the login box.
    void crear();
    // A click on the company box (or F4): drops the list down under it, or
    // closes it.
    void alternar_lista();
    // A click on a row of the list.
    void elegir(QListWidgetItem* fila);

    ResultadoIngreso resultado() const { return resultado_; }
    const ListaEmpresas& lista() const { return lista_; }

    QLineEdit* cboDSNList;  // read-only, drawn as a drop-down chooser
    // A pop-up list: opening it leaves the window's size alone.
    QListWidget* listDNS;
    QLineEdit* txtUID;
    QLineEdit* txtPWD;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdCrear;
    QLineEdit* lblfin;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void mostrar_lista(const ListaEmpresas& l);
    void cargar_lista();
    void enfocar();

    bool cambio_;
    QString empresa_guardada_;
    ListaEmpresas lista_;
    ResultadoIngreso resultado_ = ResultadoIngreso::Ninguna;
};
