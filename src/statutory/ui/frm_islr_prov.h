#pragma once
// FrmIslrProv, "ISLR Proveedores" (menu "ARC", "11.003.016"): the annual
// income-tax withholding certificates (AR-C) of a year for the company's
// workers or its suppliers (statutory/hoja_arc.h), one under the other in
// the report grid fpReporte, one per printed page. "Ver" and F5 build; F6
// prints the grid through the print preview, F7 exports it, whatever
// control has the focus.
//
// The beneficiary box takes a supplier code or a worker id: Enter looks the
// text up (with "Proveedor", a text that matches one supplier alone is
// taken at once) or opens the search dialog, F4 always opens it; leaving
// the box shows the beneficiary's name (a code of nobody keeps the name
// shown). With "Buscar en:" on "(seleccione)" the box looks nothing up.
//
// Settings (SistFPW "ARC"): "Ciudad", "Zona", "Estado", the agent's city,
// postal zone and state, read on opening and saved by every build that
// passes its checks.
#include <QDate>
#include <QWidget>

#include "hoja/ui/ventana_reporte.h"

class GridHoja;
class QCheckBox;
class QComboBox;
class QLineEdit;
struct OpcionesArc;

class FrmIslrProv : public QWidget, public VentanaReporte {
    Q_OBJECT
public:
    explicit FrmIslrProv(QWidget* padre = nullptr, const QDate& hoy = QDate::currentDate());

    OrdenesVentana acciones() const override { return OrdenVentana::Ver; }
    void verReporte() override;
    OpcionesArc opciones() const;

    QComboBox* cmbBuscar;
    QLineEdit* txtAno;
    QCheckBox* chkTodos;
    QLineEdit* txtcodprov;
    QLineEdit* txtNomcli;
    QComboBox* cmbNomina;
    QComboBox* cmbSucursal;
    QCheckBox* ChkSi;
    QLineEdit* txtCiudad;
    QLineEdit* txtZona;
    QLineEdit* txtEstado;
    GridHoja* fpReporte;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void buscar_beneficiario(bool un_solo_proveedor);
    void mostrar_beneficiario();
};
