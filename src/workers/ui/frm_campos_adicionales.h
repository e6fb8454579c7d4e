#pragma once
// FrmAdicTrab ("Campos Adicionales"): defines, changes or deletes one
// additional worker field for every worker; FrmCtasAdic ("Cuentas
// Adicionales"): one kind of additional ledger account. Both modal, opened
// by the worker window with what they edit.
#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmAdicTrab : public QDialog {
    Q_OBJECT
public:
    // `id`: the field to change; empty for a new one.
    explicit FrmAdicTrab(const QString& id, QWidget* padre = nullptr);

    // Code and description hold something and a kind is chosen.
    bool validar_campos() const;

    QLineEdit* txtCodigo;
    QLineEdit* txtdescripcion;
    QComboBox* cmbtipo;
    QCheckBox* chkSdo;
    QPushButton* cmdVer;
    QPushButton* cmdAgregar;
    QPushButton* cmdEliminar;

private:
    void guardar();
    void eliminar();
    void ver();
    bool nuevo_ = true;
};

class FrmCtasAdic : public QDialog {
    Q_OBJECT
public:
    // `id`: the kind to change; 0 for a new one.
    explicit FrmCtasAdic(int id, QWidget* padre = nullptr);

    QLineEdit* txtCodigo;
    QLineEdit* txtdescripcion;
    QLineEdit* txtCxP;
    QLabel* lblC1;
    QPushButton* cmdAgregar;
    QPushButton* cmdEliminar;
    QPushButton* cmdVer;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void guardar();
    void eliminar();
    void buscar_cuenta();
    int id_ = 0;
};
