#pragma once
// FrmProVacaciones, "Vacaciones Colectivas": the collective vacation
// window, a child window of the main frame (hoja/ui/ventana_reporte.h).
// The clerk keeps the vacation run list (ticking or clearing a row puts
// the worker in or takes him out; "Quitar Todos"; "Trabajadores" edits it
// per worker type in FrmPreNomPer), sees each worker's entitlement in the
// list (the toolbar's "Ver": annual/lista_vacaciones.h), runs the vacation
// pre-payroll ("Pre-Nómina": annual/prenomina_vacaciones.h), deletes it
// ("Eliminar") and opens the vacation receipts ("Imprimir", FrmRecVac).
//
// The options and the two dates are remembered in the settings store
// (SistNPW, RegDsn) the moment they are clicked. A right click on a row
// keeps the worker and the row's figures for "Datos Adicionales"
// (seleccion_menu()), makes him sesion().id_trabajador_actual and pops up the main frame's hidden menu
// "mv_01" ("Datos Adicionales", "Datos del Trabajador"); the list is built
// again when it closes.
//
// Under the list, lblPagos says how the additional days and bonus are
// counted and which concept and formula of the process pay each figure
// (annual/pago_vacaciones.h), those that pay nothing marked; the "Regreso
// Colectivo" box is emptied with its own button.
#include <QString>
#include <QWidget>
#include <vector>

#include "annual/derecho_vacaciones.h"
#include "annual/lista_vacaciones.h"
#include "bd/decimal.h"
#include "bd/resultado.h"
#include "common/ui/ventanas.h"
#include "hoja/ui/ventana_reporte.h"

struct EntradaConfirmacion;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

// What the collective vacation list and the profit-sharing grid hand to the
// additional-data dialog (FrmVacDes) that the main frame's menu "mv_01",
// popped up over a worker's row, opens (common/ui/ventanas.h,
// EntregaMenuEmergente): the worker of the row right-clicked (also left in
// sesion().id_trabajador_actual, the main frame's current worker) and the
// row's figures.
struct SeleccionDatosAdicionales {
    int id_trabajador = 0;
    int modo_datos_adic = 0;          // 0: vacations; -1: profit sharing
    bool solo_dia_adicional = false;  // "Solo día adicional" ticked
    QString dias_disfrutados_sel;     // vac_dias of the run list
    QString observacion_sel;
    Decimal dias_pendientes_sel;
    Decimal sueldo_ajustado_sel;
    // The menu of the list's window: the dialog's rights are its.
    QString menu;
};
class FrmProVacaciones : public QWidget, public VentanaReporte, public EntregaMenuEmergente {
    Q_OBJECT
public:
    explicit FrmProVacaciones(QWidget* padre = nullptr);

    OrdenesVentana acciones() const override
    {
        return OrdenesVentana(OrdenVentana::Ver) | OrdenVentana::Eliminar | OrdenVentana::Imprimir;
    }
    void verReporte() override;
    void eliminar() override;
    void Imprimir() override;

    // "Pre-Nómina".
    void procesar_prenomina_vac();
    // "Convertir en Nómina": the ticked workers' vacations confirmed and the
    // process's pre-payroll converted into payroll, together or not at all.
    void convertir_nomina();
    // "Trabajadores".
    void editar_trabajadores();
    // Is any row of the list ticked?
    bool contar_lista() const;
    // A press of the mouse on the list at `posicion` (the list's viewport).
    void pulsar_lista(Qt::MouseButton boton, const QPoint& posicion);
    // What the last right click on a row hands "FrmVacDes".
    const SeleccionDatosAdicionales& seleccion_menu() const { return seleccion_menu_; }
    ArgumentoVentana argumento_menu(const QString& ventana) const override;

    QComboBox* cmbProcesos;
    QDateEdit* DtpFecha;
    QDateEdit* DTPFRCol;
    QLineEdit* txtDiasVac;
    QLineEdit* txtBonoVac;
    QLineEdit* txtDias;
    QDateEdit* DtpVdesde;
    QDateEdit* DtpVHasta;
    QCheckBox* chkFeriado;
    QCheckBox* chkVA;
    QCheckBox* chk2doBono;
    QCheckBox* chkAdicional;
    QCheckBox* ChkDias;
    QCheckBox* chk2doAdic;
    QCheckBox* chkBonoa;
    QCheckBox* chkPromediar;
    QCheckBox* chkDiaAdic;
    QCheckBox* chkVr;
    QCheckBox* chkSueldoBase;
    QCheckBox* chkTodos;
    QPushButton* cmdPersonal;
    QPushButton* cmdProcesar;
    QPushButton* cmdNomina;
    QTreeWidget* Lista;
    QLabel* lblProcesar;
    QLabel* lblPagos;
    QStatusBar* Barra;
    QLabel* pLogo;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void guardar_fechas();

    SeleccionDatosAdicionales seleccion_menu_;
    // lblPagos for the chosen process and the options.
    void mostrar_pagos();
    void marcar_fila(QTreeWidgetItem* item);
    void quitar_todos(bool marcado);
    EntradaListaVacaciones entrada_lista() const;
    Resultado<EntradaConfirmacion> entrada_confirmacion() const;
    int proceso() const;
    QDate regreso_colectivo() const;

    EmpresaVacaciones empresa_;
    std::vector<FilaVacacion> filas_;
    // The window is setting the ticks itself: nothing is stored.
    bool llenando_ = false;
};
