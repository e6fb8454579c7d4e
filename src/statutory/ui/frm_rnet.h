#pragma once
// The RNET windows (statutory/rnet.h): FrmRnet, "Registro Nacional de
// Entidades de Trabajo" (menu "RNET(Datos Laborales Fijos)",
// "11.003.015.003"), and FrmRnet02, "Condición del Trabajador (Datos
// Laborales Variables)" (menu "RNET(Datos Laborales Variables)",
// "11.003.015.004"). Report windows (hoja/ui/ventana_reporte.h): the
// toolbar's "Ver" (F5) lists the workers on the editable grid fpReporte,
// "Guardar" stores the grid's cells in the worker records after "¿Confirma
// guardar la información?", and "Generar" stores them too and then writes
// "nominaSucursal.csv" from the grid, its titles first
// (statutory/ui/marco_archivo_legal.h).
//
// FrmRnet02's "Sueldo Integral" is the setting SistTZP "Vacacion" "si",
// shared with the vacation receipts, saved the moment it changes.
#include <QDate>
#include <QWidget>

#include "hoja/ui/ventana_reporte.h"
#include "statutory/rnet.h"
#include "statutory/ui/filtros_trabajadores.h"
#include "statutory/ui/marco_archivo_legal.h"

class GridHoja;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// What both windows share.
class VentanaRnet : public QWidget, public VentanaReporte {
    Q_OBJECT
public:
    OrdenesVentana acciones() const override { return OrdenesVentana(OrdenVentana::Ver) | OrdenVentana::Guardar; }
    void guardar() override;
    // The file's line of a row of fpReporte (6: the titles).
    QString Linea(int fila) const;
    void generar();
    virtual OpcionesRnet opciones() const;

    QComboBox* cmbTipot;
    QComboBox* cmbOrdenar;
    QComboBox* cmbSucursal;
    QDateEdit* DtpFecha;
    QLineEdit* txtRuta;
    QPushButton* cmddir;
    QPushButton* cmdGenerar;
    QLabel* lblProcesando;
    GridHoja* fpReporte;

protected:
    VentanaRnet(QWidget* padre, const QDate& hoy, DatosRnet datos);
    void keyReleaseEvent(QKeyEvent* evento) override;
    // Stores the grid's rows with "Espere Procesando......." in view; a
    // failure is shown.
    bool guardar_filas();
    QColor fondo() const;

    QGridLayout* opciones_;  // the frame "Seleccione"'s layout, rows 0 to 2 taken
    QDate hoy_;
    QStringList sin_cedula_;  // left out of the last listing

private:
    DatosRnet datos_;
    FiltrosTrabajadoresUi filtros_;
    ControlesArchivoLegal archivo_;
};

class FrmRnet : public VentanaRnet {
    Q_OBJECT
public:
    explicit FrmRnet(QWidget* padre = nullptr, const QDate& hoy = QDate::currentDate());
    void verReporte() override;
};

class FrmRnet02 : public VentanaRnet {
    Q_OBJECT
public:
    explicit FrmRnet02(QWidget* padre = nullptr, const QDate& hoy = QDate::currentDate());
    void verReporte() override;
    OpcionesRnet opciones() const override;

    QCheckBox* ChkSi;
    QWidget* FrmSalInt;
    QDateEdit* DtpVdesde;
    QDateEdit* DtpVHasta;
};
