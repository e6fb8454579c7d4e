#pragma once
// FrmFdJ, "Fondo de Jubilación  y Pensión": a report window of the main
// frame on the pension-fund file (statutory/fondo_jubilacion.h). The
// toolbar's "Ver" (F5) lists in fpReporte the active workers with their
// contributions at "Porcentaje:"; "Generar" checks the code, the date, the
// listing and the percentage (each in the warning box), stores the code and
// writes "ddmmyyyy.txt" into the remembered folder.
//
// Settings (SistNPW "RegDsn"): "codorg" the organisation code (saved by
// "Generar" once its checks pass), "Fdjpporc" the percentage (saved when
// its box loses the focus, default "3"), "RutaFdjp" the folder (saved by
// the folder button, default the program's folder).
#include <QDate>
#include <QWidget>

#include "hoja/ui/ventana_reporte.h"
#include "statutory/ui/marco_archivo_legal.h"

class GridHoja;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
struct OpcionesFdj;

class FrmFdJ : public QWidget, public VentanaReporte {
    Q_OBJECT
public:
    explicit FrmFdJ(QWidget* padre = nullptr);

    OrdenesVentana acciones() const override { return OrdenVentana::Ver; }
    void verReporte() override;
    // The file's line of a row of fpReporte.
    QString Linea(int fila) const;
    void generar();
    OpcionesFdj opciones() const;

    QDateEdit* DTPHasta;
    QLineEdit* txtPorc;
    QComboBox* cmbTipo;
    QComboBox* cmbOrdenar;
    QLineEdit* txtCod;
    QLineEdit* txtRuta;
    QPushButton* cmddir;
    QPushButton* cmdGenerar;
    GridHoja* fpReporte;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyReleaseEvent(QKeyEvent* evento) override;

private:
    ControlesArchivoLegal archivo_;
    QStringList sin_cedula_;  // left out of the last listing
};
