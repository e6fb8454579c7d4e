#pragma once
// FrmVayuda, "Ayuda": the administrator's one-shot payroll maintenance.
// Seven buttons with a label each (deduction signs, period and year, the
// payment-date column, cost centres, the two indexes, the salary import,
// the custom-list key), then the frame of opening balances ("Inicial"
// opens "FrmSip", "Nómina" imports processed payroll) and the frame
// "Inicializar Empresa" (the default set-up, the copy of catalogues from
// another company). Only administrators open it: the opener refuses the
// others. The buttons are off while a repair runs; cost centres show
// their progress in the caption.
#include <QDialog>

class QPushButton;

class FrmVayuda : public QDialog {
    Q_OBJECT
public:
    explicit FrmVayuda(QWidget* padre = nullptr);

    void deducciones();
    void periodo_anio();
    void fecha_pago();
    void centros_costo();
    void indices();
    void sueldos();
    void clave_personalizado();
    void inicial();
    void nomina();
    void variables_defecto();
    void variables_empresa();

    QPushButton* cmdDeducciones;
    QPushButton* cmdPerAnio;
    QPushButton* cmdFP;
    QPushButton* cmdCC;
    QPushButton* Command1;
    QPushButton* cmdSdo;
    QPushButton* Command2;
    QPushButton* cmdInicial;
    QPushButton* cmdNomina;
    QPushButton* Command3;
    QPushButton* Command4;

private:
    // Buttons off while `trabajo` runs.
    template <typename F>
    void ocupado(F trabajo);
};
