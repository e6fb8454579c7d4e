#pragma once
// FrmTrabAnt, "Anticipos Personalizados": the custom advance reports
// (loans/reportes_anticipo.h). The advance side ("Anticipos": a process and
// one of its assignments) and the repayment side ("Abonos": a process and
// one of its deductions), the title, and the list of stored reports:
// "(Nuevo)" first, then each title with its concepts' and processes'
// descriptions in hidden columns. A double-click on a report fills the
// choices from it; "Guardar" stores the pair's title, "Eliminar" deletes
// the pair's report after the question; "Salir" and Esc close. Modal.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class FrmTrabAnt : public QDialog {
    Q_OBJECT
public:
    explicit FrmTrabAnt(QWidget* padre = nullptr);

    // The choices cleared and the stored reports listed again.
    void listar_reportes();
    void guardar();
    void eliminar();
    // A double-click on a row of Lista.
    void elegir_reporte(QTreeWidgetItem* fila);

    QComboBox* cmbNominaAnt;
    QComboBox* cmbConceptoAnt;
    QComboBox* cmbNominaAbo;
    QComboBox* cmbConceptoAbo;
    QLineEdit* txtReporte;
    QTreeWidget* Lista;
    QPushButton* cmdAdd;
    QPushButton* CmdAnular;
    QPushButton* cmdSalir;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void proceso_elegido(QComboBox* proceso, QComboBox* conceptos, const QString& tipo);
    static void elegir_texto(QComboBox* lista, const QString& texto);
};
