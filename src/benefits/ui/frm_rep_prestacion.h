#pragma once
// FrmRepPrestacion, "Prestaciones": the report window of the main frame
// (hoja/ui/ventana_reporte.h) on the social-benefit table
// (benefits/cuadro_prestaciones.h). Four frames over the grid fpReporte:
// "Seleccione" (worker type, condition, branch, worker, start of benefits,
// interest method and options), "Fechas" (start and end month, process and
// options), "Liquidar" (the liquidation date) and "Fideicomiso". The
// options live in the settings store (SistNPW, "RegDsn"), each written when
// it is clicked; under the interest method a line says what it credits
// (with none selected, that no interest is computed). The toolbar's "Ver"
// (F5) builds the table, "Guardar" stores in the ledger the rows the last
// complete build computed (guardar_cuadro_prestaciones; none after a
// failed build); a table with months of unknown salary is shown with its
// warning and not stored.
//
// Hand-overs: "Procesar" of "Fechas" opens the payment of benefits
// ("FrmPagPres") with the worker selection (the type chosen now, the
// condition, worker and branch of the last run) and the months;
// "Procesar" of "Fideicomiso" the trust deposits ("FrmFideicomiso") with
// the months and the branch and type positions; "Reporte" the trust
// summary ("FrmResFide") on the session's type, branch, process and months;
// "Ver" of "Liquidar" the worker's liquidation on the date (enabled by a run
// with a date); a double-click on a month row the month's correction
// ("FrmMDias", handed "id;MM/YYYY"), then the table anew. A
// button whose window is not registered stays disabled, and so do the
// three that hand the months over while the rate table holds no year,
// their tip saying where to register them.
#include <QDate>
#include <QWidget>

#include <optional>

#include "benefits/cuadro_prestaciones.h"
#include "benefits/seleccion_prestaciones.h"
#include "common/ui/sesion_ventanas.h"
#include "hoja/ui/ventana_reporte.h"

class GridHoja;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmRepPrestacion : public QWidget, public VentanaReporte {
    Q_OBJECT
public:
    explicit FrmRepPrestacion(QWidget* padre = nullptr, const QDate& hoy = QDate::currentDate());

    OrdenesVentana acciones() const override { return OrdenesVentana(OrdenVentana::Ver) | OrdenVentana::Guardar; }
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
    QLabel* lblInteres;  // what the interest method credits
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

    // The worker lookup on leaving the code box: his name; the months
    // chosen stay, a "Desde:" before his hire month moved to it and said.
    void buscar_nombre();

    // The condition, worker and branch of the last run (before the first:
    // the default condition, every worker and branch).
    SeleccionTrabajadoresPrestaciones seleccion_corrida;
    // The hand-overs of the buttons and of the grid's double-click
    // (sheet column and row).
    void procesar_pago();
    void procesar_fideicomiso();
    void reporte_fideicomiso();
    void ver_liquidacion();
    void doble_clic(int col, int fila);

protected:
    void keyReleaseEvent(QKeyEvent* evento) override;
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void cargar_anios_meses(const QDate& hoy);
    void buscar_trabajador(const QString& texto);
    // "MM/YYYY" of the start and of the end lists.
    QString mes_desde() const;
    QString mes_hasta() const;

    // What the last run left, while the sheet shows it: what "Guardar"
    // stores. None before a run and after a failed one.
    std::optional<CuadroPrestaciones> cuadro_;
};
