#pragma once
// FrmMintra, "Mintra": a report window of the main frame on the
// labour-ministry roster (statutory/mintra.h). The toolbar's "Ver" (F5)
// lists in fpReporte the workers who entered or left between "Desde:" and
// "Hasta:"; "Generar" writes the file, titles first, named after the two
// dates as they stand when it is pressed (statutory/ui/marco_archivo_legal.h).
// Keeps no setting and writes nothing to the database.
#include <QDate>
#include <QWidget>

#include "hoja/ui/ventana_reporte.h"
#include "statutory/ui/marco_archivo_legal.h"

class GridHoja;
class QDateEdit;
class QLineEdit;
class QPushButton;

class FrmMintra : public QWidget, public VentanaReporte {
    Q_OBJECT
public:
    // `hoy` gives the month the range opens on.
    explicit FrmMintra(QWidget* padre = nullptr, const QDate& hoy = QDate::currentDate());

    OrdenesVentana acciones() const override { return OrdenVentana::Ver; }
    void verReporte() override;
    // The file's line of a row of fpReporte.
    QString Linea(int fila) const;
    void generar();

    QDateEdit* DTPDesde;
    QDateEdit* DTPHasta;
    QLineEdit* txtRuta;
    QPushButton* cmddir;
    QPushButton* cmdGenerar;
    GridHoja* fpReporte;

protected:
    void keyReleaseEvent(QKeyEvent* evento) override;

private:
    ControlesArchivoLegal archivo_;
    QStringList sin_cedula_;  // left out of the last listing
};
