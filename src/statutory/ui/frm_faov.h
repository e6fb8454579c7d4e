#pragma once
// FrmFaov, "Txt FAOV": a report window of the main frame
// (hoja/ui/ventana_reporte.h) on the housing-fund listing
// (statutory/faov.h). The toolbar's "Ver" (F5) fills the report grid
// fpReporte (base and contributions; printed and exported by the toolbar)
// and the file grid fpFaov (the file's nine fields; kept out of sight),
// and stores the affiliation number in the company row. "Generar" writes
// the file from fpFaov (statutory/ui/marco_archivo_legal.h), named after
// the affiliation number and the month of "Hasta:". "Liquidar" pays the
// contributions the file declares through the treasury movement dialog,
// after naming those of the workers the file leaves out (paid too only on
// a Yes, No by default), and, once
// recorded, names the movement and whose contributions it paid; a
// double-click on the title "FAOV (1%)" or "APORTE(2%)" sets the ledger
// account of the worker's or the employer's contribution.
//
// Settings (SistFPW): "RepNon" "Per" and "Liq" ("Liq" shared with the INCES
// declaration), saved the moment they change; "RegDsn" "nroAfil", the
// affiliation number, saved by "Generar" and read when the company row has
// none.
#include <QDate>
#include <QWidget>

#include "hoja/ui/ventana_reporte.h"
#include "statutory/faov.h"
#include "statutory/ui/marco_archivo_legal.h"

class GridHoja;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

class FrmFaov : public QWidget, public VentanaReporte {
    Q_OBJECT
public:
    // `hoy` gives the month and year the window opens on.
    explicit FrmFaov(QWidget* padre = nullptr, const QDate& hoy = QDate::currentDate());

    OrdenesVentana acciones() const override { return OrdenVentana::Ver; }
    void verReporte() override;
    // The file's line of a row of fpFaov.
    QString Linea(int fila) const;
    void generar();
    void liquidar();
    // A double-click on a cell of fpReporte (sheet column and row, from 1).
    void doble_clic(int col, int fila);
    OpcionesFaov opciones() const;

    QCheckBox* chkPer;
    QWidget* Efect1;
    QComboBox* cmbMes;
    QComboBox* cmbAno;
    QCheckBox* chkLiq;
    QPushButton* cmdLiq;
    QComboBox* cmbSucursal;
    QComboBox* cmbNomina;
    QCheckBox* chkDirectivo;
    QLineEdit* txtNumero;
    QComboBox* cmbOrdenar;
    QDateEdit* DTPDesde;
    QDateEdit* DTPHasta;
    QLineEdit* txtRuta;
    QPushButton* cmddir;
    QPushButton* cmdGenerar;
    GridHoja* fpReporte;
    GridHoja* fpFaov;

protected:
    void keyReleaseEvent(QKeyEvent* evento) override;

private:
    ControlesArchivoLegal archivo_;
    // What the last "Ver" listed, for "Liquidar".
    ListadoFaov listado_;
};
