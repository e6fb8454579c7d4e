#pragma once
// FrmAri, "A.R.I" (menu "ARI", "11.003.017", and the worker window's "AR-I"
// button), modal: a worker's AR-I form (statutory/formulario_ari.h) in the
// grid fpReporte. Opening with a worker handed over (EntregaTrabajador)
// fills the form for him.
// "Ver" (and a click of "Sueldo Promedio") rebuilds it; "Imprimir" shows
// the print preview, "Exportar" writes the workbook, "Salir" closes.
//
// Settings (SistNPW "RegAri"): "unt" (the tax unit) and "art" (the
// personal rebate) saved by every rebuild, "sdop" ("Sueldo Promedio") by
// every click of it.
#include <QDate>
#include <QDialog>

#include "hoja/ui/ventana_reporte.h"
#include "common/ui/sesion_ventanas.h"

class CampoTrabajador;
class GridHoja;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct OpcionesAri;

class FrmAri : public QDialog, public VentanaReporte {
    Q_OBJECT
public:
    explicit FrmAri(QWidget* padre = nullptr, const QDate& hoy = QDate::currentDate(), int id_trabajador = 0);

    OrdenesVentana acciones() const override { return OrdenesVentana(OrdenVentana::Ver) | OrdenVentana::Imprimir; }
    void verReporte() override;
    void Imprimir() override;
    OpcionesAri opciones() const;
    // Leaving "Trabajador": the name, dependants and vacation days of the
    // worker typed; a code of nobody changes nothing.
    void buscar_trabajador();

    QLabel* Label3;
    CampoTrabajador* campo;
    QLineEdit* txtcodigo;
    QLineEdit* txtNombre;
    QLineEdit* txtAnio;
    QComboBox* cmbMesD;
    QLineEdit* txtut;
    QLineEdit* txtArt63;
    QLineEdit* txtCarga;
    QLineEdit* txtVac;
    QLineEdit* txtUti;
    QLineEdit* txtGe;
    QLineEdit* txtSM;
    QCheckBox* chkSdoProm;
    QPushButton* cmdVer;
    QPushButton* cmdImprimir;
    QPushButton* cmbExcel;
    QPushButton* cmdSalir;
    GridHoja* fpReporte;

private:
    QDate hoy_;
};
