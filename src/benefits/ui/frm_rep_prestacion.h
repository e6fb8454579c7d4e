#pragma once
// FrmRepPrestacion, "Prestaciones": the report window of the main frame
// (hoja/ui/ventana_reporte.h) on the social-benefit table
// (benefits/cuadro_prestaciones.h). Four frames over the grid fpReporte:
// "Seleccione" (worker type, condition, branch, worker, start of benefits,
// interest method and options), "Fechas" (start and end month, process and
// options), "Liquidar" (the liquidation date) and "Fideicomiso". The
// options live in the settings store (SistNPW, "RegDsn"), each written when
// it is clicked. The toolbar's "Ver" (F5) builds the table, "Guardar" stores
// it in the ledger (benefits/guardar_intereses.h).
//
// The buttons that hand over to the payment, trust, trust summary and
// liquidation windows and the grid's double-click are not offered yet.
#include <QDate>
#include <QWidget>

#include "hoja/ui/ventana_reporte.h"

class GridHoja;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
struct EntradaCuadroPrestaciones;

class FrmRepPrestacion : public QWidget, public VentanaReporte {
    Q_OBJECT
public:
    explicit FrmRepPrestacion(QWidget* padre = nullptr, const QDate& hoy = QDate::currentDate());

    void verReporte() override;
    void guardar() override;

    // The options of the run as the controls hold them.
    EntradaCuadroPrestaciones entrada() const;

    // "Seleccione"
    QComboBox* cmbNomina;
    QComboBox* cmbCondicion;
    QComboBox* cmbSucursal;
    QLabel* Label4;
    QLineEdit* txtcodigo;
    QLineEdit* txtNombre;
    QComboBox* cmbPrestacion;
    QComboBox* cmbInteres;
    QCheckBox* chk2doAdic;
    QCheckBox* chkBono;
    QCheckBox* chkMes;
    QCheckBox* chkMesAdic;
    QCheckBox* chkNeg;
    // "Fechas"
    QComboBox* cmbMesD;
    QComboBox* CmbAnoD;
    QComboBox* CmbMesH;
    QComboBox* cmbAnoH;
    QComboBox* cmbProcesos;
    QCheckBox* chkFijo;
    QCheckBox* chkLey;
    QCheckBox* ChkTrim;
    QPushButton* cmdLimpiar;
    // "Liquidar"
    QDateEdit* DtpFecha;
    QCheckBox* chkSueldo;
    QPushButton* cmdLiquidar;
    // "Fideicomiso"
    QPushButton* cmdInicial;
    QPushButton* cmdReporte;

    GridHoja* fpReporte;

    // What the last run left: the start and end month "MM/YYYY".
    QString desde_texto;
    QString hasta_texto;
    // The opening-balance month of the ledger found when the lists were
    // filled; 0 when none.
    int periodo_saldo_inicial = 0;
    int anio_saldo_inicial = 0;

    // The worker lookup on leaving the code box: his name, and his hire
    // month and year as the start when listed.
    void buscar_nombre();

protected:
    void keyReleaseEvent(QKeyEvent* evento) override;
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void cargar_anios_meses(const QDate& hoy);
    void buscar_trabajador(const QString& texto);
};
