#pragma once
// FrmEmpresa, "Empresa": the company row. Opens with the row as stored;
// "Actualizar" writes every field (masters/empresa_registro.h), reloads the
// session's company values, says "Proceso Completado!!!" and closes; Esc
// closes without writing. Enter or F4 in an account box looks the account
// up (search kind 0); a click on the caption of the food-ticket, vacation,
// vacation-bonus or profit-sharing account chooses its account kind
// (selection mode 3).
#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class FrmEmpresa : public QDialog {
    Q_OBJECT
public:
    explicit FrmEmpresa(QWidget* padre = nullptr);

    // "Actualizar".
    void actualizar();

    // The account kinds held for the save (nullopt: none).
    std::optional<int> id_ctt() const { return id_ctt_; }
    std::optional<int> id_vac() const { return id_vac_; }
    std::optional<int> id_bva() const { return id_bva_; }
    std::optional<int> id_uti() const { return id_uti_; }

    QLineEdit* txtRif;
    QLineEdit* txtNombre;
    QLineEdit* txtDireccion;
    QLineEdit* txttlf1;
    QLineEdit* txttlf2;
    QLineEdit* txttlf3;
    QTabWidget* SSTab1;
    // General
    QLineEdit* txtutilidad;
    QLineEdit* txtDiaAdic;
    QLineEdit* txtMCt;
    QComboBox* cmbPrestacion;
    QLineEdit* txtAfil;
    QLineEdit* txtsdodig;
    QCheckBox* chkNom;
    QCheckBox* chkBanco;
    QCheckBox* chkColectivo;
    QCheckBox* chkGub;
    QCheckBox* ChkFijo;
    QCheckBox* chkCarta;
    // Vacaciones
    QLineEdit* txtDiasLey;
    QLineEdit* txtBonoLey;
    QLineEdit* txtMaxDiaLey;
    QLineEdit* txtMaxBonoLey;
    QLineEdit* txtCont1;
    QLineEdit* txtCont2;
    // Liquidación
    QLineEdit* txtSSO;
    QLineEdit* txtSpF;
    QLineEdit* txtFaov;
    QLineEdit* txtInces;
    QLineEdit* txtCt;
    QLineEdit* txtVac;
    QLineEdit* txtBva;
    QLineEdit* txtUti;
    QLabel* Label20;
    QLabel* Label21;
    QLabel* Label22;
    QLabel* Label23;
    // Correo
    QLineEdit* txtintranet;
    QLineEdit* txtemail;
    QLineEdit* txtremitente;
    QPlainTextEdit* txtmensaje;
    QPushButton* cmdAct;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void mostrar_datos_empresa();
    void buscar_cuenta(QLineEdit* caja);
    QList<QLineEdit*> cajas_numero() const;
    QList<QLineEdit*> cajas_cuenta() const;

    std::optional<int> id_ctt_;
    std::optional<int> id_vac_;
    std::optional<int> id_bva_;
    std::optional<int> id_uti_;
};
