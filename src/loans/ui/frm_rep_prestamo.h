#pragma once
// The loan and advance balance reports (loans/saldos_prestamo.h), report
// windows of the main frame (hoja/ui/ventana_reporte.h) with one design:
//
//  - FrmRepPrestamo, "Préstamo a Trabajadores" (menu "Reportes",
//    "Préstamos", and the desktop's R4): the loan concepts in "Préstamo:";
//    it opens maximised.
//  - FrmTrabAntRep, "Reporte de Anticipos de Nóminas" (menu "Reportes",
//    "Anticipos en Nóminas"): the custom advance reports in "Anticipo:",
//    whose label opens FrmTrabAnt and lists them again when it closes.
//
// Filters: worker type, the loan or advance report, the order, the period
// (either date may be blank), one worker by code ("Trabajador:" opens the
// search), "Resumido", "Incluir Liquidados", "Incluir Abonos" (kept in
// SistNPW, "RegPNO", "Abono", one value for both windows, written when
// clicked) and "Trabajadores con Saldo". The toolbar's "Ver" (F5) builds
// the sheet fpReporte; printing and exporting take that sheet.
#include <QDate>
#include <QWidget>

#include "hoja/ui/ventana_reporte.h"
#include "common/ui/sesion_ventanas.h"
#include "loans/saldos_prestamo.h"

class GridHoja;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

class FrmRepPrestamo : public QWidget, public VentanaReporte {
    Q_OBJECT
public:
    explicit FrmRepPrestamo(QWidget* padre = nullptr, const QDate& hoy = QDate::currentDate());

    OrdenesVentana acciones() const override { return OrdenVentana::Ver; }
    void verReporte() override;
    // The report's filters as the controls hold them.
    FiltrosSaldos filtros() const;
    // The name of the worker whose code is typed; a code that is no whole
    // number leaves the name as it was.
    void buscar_nombre();

    QComboBox* cmbNomina;
    QLabel* lblPrestamos;  // "Préstamo:" / "Anticipo:"
    QComboBox* cmbPrestamos;
    QComboBox* cmbOrdenar;
    QDateEdit* DTPDesde;
    QDateEdit* DTPHasta;
    QLabel* lblTrabajador;
    QLineEdit* txtcodigo;
    QLineEdit* txtNombre;
    QCheckBox* chkResumen;
    QCheckBox* chkTodos;
    QCheckBox* chkAbonos;
    QCheckBox* ChkSaldo;
    GridHoja* fpReporte;

protected:
    FrmRepPrestamo(TipoSaldos tipo, QWidget* padre, const QDate& hoy);
    void keyReleaseEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void buscar_trabajador(const QString& texto);

    TipoSaldos tipo_;
    QDate hoy_;
    bool maximizada_ = false;
};

class FrmTrabAntRep final : public FrmRepPrestamo {
    Q_OBJECT
public:
    explicit FrmTrabAntRep(QWidget* padre = nullptr, const QDate& hoy = QDate::currentDate());

    // "Anticipo:": the definitions window, modal, then the list again.
    void definir_anticipos();
};
