#pragma once
// What the two batch-account dialogs (FrmCtaTrab, FrmConSCta) share: the
// filter "Filtrar por:", "Ver", the ledger-account box with its search
// (Enter or F4, kind 0) and its description shown on leaving it, "Seleccionar
// todos", the check-box list, "Actualizar" and "Salir" (Esc too). Each
// dialog lays out its own combos above them and answers "Ver" and
// "Actualizar".
#include <QDialog>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class DialogoCuentasLote : public QDialog {
    Q_OBJECT
public:
    DialogoCuentasLote(QWidget* padre, const char* nombre, const QString& titulo, const QStringList& columnas,
                       const QString& etiqueta_cuenta);

    // "Ver" and "Actualizar".
    virtual void ver_lista() = 0;
    virtual void actualizar() = 0;

    QComboBox* cmbFiltro;
    QPushButton* cmdVer;
    QLineEdit* txtCxP;
    QLineEdit* lblC1;
    QCheckBox* chkTodos;
    QTreeWidget* Lista;
    QPushButton* cmdProcesar;
    QPushButton* cmdSalir;

protected:
    // The grid of the filters: the dialog adds its combos in rows 0 and 1
    // (label in column 0, combo in column 1); the filter and "Ver" follow.
    QGridLayout* filtros() const { return filtros_; }
    // The grid of the target: the code box in row 0; the dialog may add rows.
    QGridLayout* rejilla_filtros() const { return destino_; }
    // A drop-down list of the filters with its tooltip.
    QComboBox* combo(const char* nombre, const QString& ayuda);
    // A row at the end, checked as "Seleccionar todos" is, carrying the id.
    void agregar_fila(const QStringList& textos, int id);
    // The ids of the checked rows, first to last.
    std::vector<int> marcados() const;
    // Leaving the code box with a code: after its description is shown.
    virtual void cuenta_escrita() {}

    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QGridLayout* filtros_;
    QGridLayout* destino_;
    bool buscando_ = false;
};
