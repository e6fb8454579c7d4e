#pragma once
// FrmCIngEgr, "Comprobantes": the printable voucher of one recorded treasury
// movement on its grid fpReporte (treasury/comprobante_movimiento.h). Under
// the grid "Detalles del Cliente" and "Incluir Detalles" (kept in the
// settings "SistFPW"/"Reportes"/"dCli" and "dDoc"), "Incluir Observación"
// (behind the supervisor key), "Imprimir" (the print preview) and "Salir"
// (Esc). Every option change builds the sheet again from its form.
//
// The movement's kind and id are given by the opener; the client of the
// movement is kept by the window.
#include <QDialog>
#include <functional>

#include "treasury/comprobante_movimiento.h"

class GridHoja;
class Hoja;
class QCheckBox;
class QPushButton;

class FrmCIngEgr : public QDialog {
    Q_OBJECT
public:
    FrmCIngEgr(TipoComprobante tipo, qint64 id_mov, QWidget* padre = nullptr);

    // The sheet afresh from the movement and the options; a failing read is
    // shown and leaves the sheet as far as it was written.
    void armar_comprobante();
    // "Imprimir": the print set-up and the preview, the footer without the
    // user for this print only; the movement's voucher is then marked
    // printed (a later print from the movement window asks first).
    void imprimir();

    // The movement's client and date, as the last build read them.
    const ClienteMovimiento& cliente() const { return cliente_; }

    GridHoja* fpReporte;
    QCheckBox* ChkDetalles;
    QCheckBox* chkdet;
    QCheckBox* chkObs;
    QPushButton* cmdImprimir;
    QPushButton* cmdSalir;

    // The supervisor key prompt and the print preview (replaced by tests).
    std::function<QString(QWidget*)> pedir_clave;
    std::function<void(Hoja&, QWidget*)> vista_previa;

private:
    void opcion_guardada(QCheckBox* casilla, const char* clave);
    void observacion_cambiada(bool marcada);
    OpcionesComprobante opciones() const;

    TipoComprobante tipo_;
    qint64 id_mov_;
    ClienteMovimiento cliente_;
};

// Opens the voucher of the movement modally (after an expense is recorded,
// or to print a recorded movement again).
void mostrar_comprobante_movimiento(qint64 id_mov, TipoComprobante tipo, QWidget* padre = nullptr);

// After a new expense is recorded: unless it was paid by cheque ("CH", whose
// cheque prints with its own voucher), asks "¿Desea imprimir comprobante de
// egreso?" and on Yes opens the expense's voucher. Answers whether it asked.
bool ofrecer_comprobante_egreso(qint64 id_mov, const QString& forma_pago, QWidget* padre = nullptr);
