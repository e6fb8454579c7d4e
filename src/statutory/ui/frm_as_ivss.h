#pragma once
// FrmASIvss, "Ajuste de Sueldos IVSS" (menu "Cambio de Salarios IVSS",
// "11.003.015.002"): a report window (hoja/ui/ventana_reporte.h) on the
// IVSS salary-change listing (statutory/ivss.h). The toolbar's "Ver" (F5)
// fills fpReporte; "Generar" writes "formato.txt" from it
// (statutory/ui/marco_archivo_legal.h).
//
// Settings (SistFPW): "RepNon" "Int" ("Sueldo Integral") and "NOM" "MC"
// ("Método Clásico", shared with the register of insured workers), saved
// the moment they change. Toggling "Sueldo Integral" shows or hides the
// period of the new integral salary and empties the listing.
#include <QDate>
#include <QWidget>

#include "hoja/ui/ventana_reporte.h"
#include "statutory/ui/marco_archivo_legal.h"

class GridHoja;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
struct OpcionesCambioIvss;

class FrmASIvss : public QWidget, public VentanaReporte {
    Q_OBJECT
public:
    // `hoy` gives the dates the window opens on.
    explicit FrmASIvss(QWidget* padre = nullptr, const QDate& hoy = QDate::currentDate());

    OrdenesVentana acciones() const override { return OrdenVentana::Ver; }
    void verReporte() override;
    // The file's line of a worker row of fpReporte.
    QString Linea(int fila) const;
    void generar();
    OpcionesCambioIvss opciones() const;

    QDateEdit* DTPHasta;
    QComboBox* cmbTipot;
    QCheckBox* chkMet;
    QCheckBox* chkPer;
    QWidget* Efect1;
    QDateEdit* DTPIni;
    QDateEdit* DTPFin;
    QLineEdit* txtRuta;
    QPushButton* cmddir;
    QPushButton* cmdGenerar;
    GridHoja* fpReporte;

protected:
    void keyReleaseEvent(QKeyEvent* evento) override;

private:
    void sin_listado();
    ControlesArchivoLegal archivo_;
    QStringList sin_cedula_;  // left out of the last listing
};
