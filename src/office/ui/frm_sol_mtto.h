#pragma once
// FrmSolMtto, "Solicitud de Mantenimiento": one maintenance request by its
// number (0: a new one). "Guardar" checks, asks and stores (a new request
// records the log-on's login); "Eliminar" and "Aprobar" follow what the
// request's two statuses allow; each closes the dialog once done. Enter in
// the requester box looks the worker up by code or by the words of his name,
// else opens the search window, and brings his department.
#include <QDialog>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class FrmSolMtto : public QDialog {
    Q_OBJECT
public:
    explicit FrmSolMtto(int id_solicitud, QWidget* padre = nullptr);

    // Looks the worker up by the value (his code, or the words of his name)
    // and leaves his id, or 0, in sesion().id_trabajador_actual.
    void validar_trabajador(const QString& valor);
    void buscar_solicitante();
    void guardar();
    void eliminar();
    void aprobar();

    QGroupBox* Frame1;
    QLineEdit* txtMov;
    QDateEdit* DTPFecha;
    QLineEdit* txtCodTrab;
    QLineEdit* txtNombre;
    QComboBox* cmbDpto;
    QPlainTextEdit* txtComentarios;
    QLineEdit* txtStatus;
    QLineEdit* txtStatus2;
    QPushButton* cmdAprobar;
    QPushButton* cmdAdd;
    QPushButton* CmdAnular;
    QPushButton* cmdSalir;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void cargar_solicitud();
    void seleccionar_dpto(int dpto);

    int id_;
};
