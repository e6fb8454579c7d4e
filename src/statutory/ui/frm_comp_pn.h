#pragma once
// FrmCompPN, "Comprobante Persona Natural": the natural-person withholding
// certificate of one worker (statutory/comprobante_pn.h) for the payment
// date its opener gives. A fixed-size modal dialog; "Año Completo" builds it
// again from 1 January, "Imprimir" previews and prints the grid, "Salir" and
// Esc close it. Registered by name with its ArgumentoComprobantePN; no menu
// opens it.
#include <QDate>
#include <QDialog>
#include <functional>

class GridHoja;
class Hoja;
class QCheckBox;
class QPushButton;

class FrmCompPN : public QDialog {
    Q_OBJECT
public:
    FrmCompPN(QWidget* padre, int id_trabajador, const QDate& fecha_pago);

    // Lays the certificate out again with the current options.
    void cargar();

    QCheckBox* ChkTodos;
    QPushButton* cmdImprimir;
    QPushButton* cmdSalir;
    GridHoja* fpReporte;

    // The print preview (replaced by tests).
    std::function<void(Hoja&, QWidget*)> vista_previa;

private:
    void imprimir();

    int id_trabajador_;
    QDate fecha_pago_;
};

// What the opener hands FrmCompPN.
struct ArgumentoComprobantePN {
    int id_trabajador = 0;
    QDate fecha_pago;
};
