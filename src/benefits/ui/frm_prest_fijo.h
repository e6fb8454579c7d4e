#pragma once
// FrmPrestFijo, "Prestaciones Sociales": the report window of the main
// frame (hoja/ui/ventana_reporte.h) on the quarterly guarantee table
// (benefits/cuadro_garantia.h). The selection frame (process, condition,
// worker type, worker, the months, the interest date, the order and the
// options "Día adicional (Mes Ingreso)", set by the table and shown
// disabled, and "Un trabajador por hoja", both kept in the settings store
// SistNPW/"RegDsn" as "prMing" and "prTodos"), the frames "Fideicomiso"
// and "Liquidar" over the grid fpReporte. The toolbar's "Ver" builds the
// table and says what the clerk must know of it (months of unknown
// salary, no interest, workers left out); "Guardar" stores the rows the
// last complete build computed (none after a failed one), asking first
// when they carry no interest; a table with months of unknown salary is
// not stored.
//
// Choosing a worker keeps the months chosen; only a "Desde:" before his
// hire month moves to it, the window saying so with both months.
//
// Hand-overs, each button disabled while its window is not registered and
// the three of the selection while a year list is empty (their tip then
// says where to register the years of the rate table): "Imprimir" (the
// guarantee receipts, "FrmRecPres", with the worker filter and the last
// day of "Hasta:"), "Procesar" the payment of benefits ("FrmPagPres")
// with the worker filter as values and the months "MM/YYYY", "Procesar" of
// "Fideicomiso" the trust deposits ("FrmFideicomiso") with the months,
// "Ver" of "Liquidar" the worker's liquidation on the date ("FrmLiquidacion",
// its right checked), and a double-click on a month row the month's manual
// values ("FrmMDias", handed "id;mm-yyyy"), then the table
// anew.
#include <QDate>
#include <QWidget>

#include <optional>

#include "benefits/cuadro_garantia.h"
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

class FrmPrestFijo : public QWidget, public VentanaReporte {
    Q_OBJECT
public:
    explicit FrmPrestFijo(QWidget* padre = nullptr, const QDate& hoy = QDate::currentDate());

    OrdenesVentana acciones() const override { return OrdenesVentana(OrdenVentana::Ver) | OrdenVentana::Guardar; }
    void verReporte() override;
    void guardar() override;

    // The build's input as the controls hold it.
    EntradaGarantia entrada() const;
    // The worker filter of the hand-overs (condition and code; directors
    // and workers without type left out).
    SeleccionTrabajadoresPrestaciones filtro_trabajadores() const;
    // "MM/YYYY" of "Desde:" and "Hasta:", and the last day of "Hasta:".
    QString mes_desde() const;
    QString mes_hasta() const;
    QDate fecha_hasta() const;

    QComboBox* cmbProcesos;
    QComboBox* cmbCondicion;
    QComboBox* cmbNomina;
    QLabel* lblNomina;
    QLabel* lblTrabajador;
    QLineEdit* txtcodigo;
    QLineEdit* txtNombre;
    QComboBox* cmbMesD;
    QComboBox* CmbAnoD;
    QComboBox* CmbMesH;
    QComboBox* cmbAnoH;
    QDateEdit* DTPFecha;
    QComboBox* cmbOrdenar;
    QCheckBox* chkMesAdic;
    QCheckBox* chkTodos;
    QPushButton* cmdImprimnir;
    QPushButton* cmdLimpiar;
    QPushButton* cmdInicial;
    QDateEdit* DTPLiquidacion;
    QCheckBox* chkSueldo;
    QPushButton* cmdLiquidar;
    GridHoja* fpReporte;

    // The worker lookup on leaving the code box.
    void buscar_nombre();
    // The hand-overs of the buttons and of the grid's double-click (sheet
    // column and row).
    void imprimir_recibos();
    void procesar_pago();
    void procesar_fideicomiso();
    void ver_liquidacion();
    void doble_clic(int col, int fila);

protected:
    void keyReleaseEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void cargar_anios_meses(const QDate& hoy);
    void buscar_trabajador(const QString& texto);
    void poner_dia_adicional(bool si);
    std::optional<int> codigo() const;

    // What the last build left, while the sheet shows it: what "Guardar"
    // stores. None before a build and after a failed one.
    std::optional<CuadroGarantia> cuadro_;
};
