#pragma once
// FrmPreNomina, "Pre-Nómina": the pre-payroll of a run (a process of the
// kind its opener hands it, which it also leaves in the main frame's
// selection, sesion().filtro_procesos; a worker type, "(Todos)" or
// "Personalizada", a period of the process's calendar and optionally a
// branch), a child window of the main frame (hoja/ui/ventana_reporte.h).
// "Pre-Nómina" has the engine calculate the run (engine/prenomina.h) with
// its progress in the status bar and the elapsed time after it; "Ver" (the
// toolbar) builds the review sheet on the grid fpReporte
// (payroll/revision_prenomina.h) with the run's note under it; "Eliminar"
// deletes the run; "Nómina" converts it (payroll/conversion_nomina.h),
// asking first, No by default, when the run's payroll already holds lines
// (and, with the company's "vpac", naming every payroll that overlaps the
// period), and then moves the period and the dates to the next period the
// list offers;
// "Observación" stores the run's note; a double click on a worker's line
// opens the options of that worker ("FrmOpciones"), whose re-calculation
// runs here with the run's own settings (recalcular_trabajador).
//
// The horizontal sheet ("Ver nómina horizontal"), the worker-type entry
// "Personalizada" opening the custom list editor, and its deletion button
// stay as they are until their windows come: with the horizontal box
// ticked the review sheet is built all the same.
//
// Kept in the settings store (SistNPW): RegPNO "Hor" and "Lin" (the two
// boxes), "Dep" (the breakdown), RegORD "Ord" (the order, saved with each
// sheet).
#include <QPointer>
#include <QWidget>

#include "engine/prenomina.h"
#include "hoja/ui/ventana_reporte.h"
#include "definitions/procesos.h"
#include "payroll/prenomina_corrida.h"

class GridHoja;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

// What an opener hands the pre-payroll window opened by name: the kind of
// processes it lists (definitions/procesos.h).
struct EntregaPreNomina {
    int filtro_procesos = procesos_periodicos;
};

class FrmPreNomina : public QWidget, public VentanaReporte {
    Q_OBJECT
public:
    // Lists the processes of sesion().filtro_procesos.
    explicit FrmPreNomina(QWidget* padre = nullptr, int filtro_procesos = procesos_periodicos);
    ~FrmPreNomina() override;

    // The pre-payroll window open, if any (the options dialog works on it).
    static FrmPreNomina* abierta();

    OrdenesVentana acciones() const override { return OrdenesVentana(OrdenVentana::Ver) | OrdenVentana::Eliminar; }
    void verReporte() override;
    void eliminar() override;
    // "Pre-Nómina".
    void procesar();
    // "Nómina".
    void convertir();
    // "Observación".
    void observacion();
    // "Eliminar" of the custom list.
    void eliminar_personalizada();
    // A double click on the sheet's row: any row of a worker's block (his
    // row of the horizontal sheet) opens his options.
    void opciones_fila(int fila);
    // The worker's run again, with the settings of the window's run (its
    // dates, mode flags, vacation and profit-sharing inputs and dollar
    // date), the branch aside, after the engine's question (a No leaves his
    // lines as they were). What the engine answered; its failure shown.
    ResultadoPrenomina recalcular_trabajador(int id_trabajador);

    // The run the combos and dates show.
    SeleccionPrenomina corrida() const;
    // Shows a run another window hands over (the profit-sharing window's):
    // the processes of the kind `filtro_procesos` listed (listed again when
    // the window lists another kind), the run's process, worker type,
    // branch and dates chosen, then its review sheet ("Ver").
    void mostrar_corrida(int filtro_procesos, const SeleccionPrenomina& c);
    // What the engine gets for the run (a worker above 0: that worker alone).
    ParametrosPrenomina parametros_corrida(int id_trabajador) const;
    // The run's observation (sheet note).
    QString observacion_corrida() const { return observacion_corrida_; }

    QComboBox* cmbProcesos;
    QComboBox* cmbNomina;
    QComboBox* cmbProCan;
    QDateEdit* DTPDesde;
    QDateEdit* DTPHasta;
    QComboBox* cmbSucursal;
    QComboBox* cmbOrdenar;
    QComboBox* CmbAd;
    QCheckBox* chKHorizontal;
    QCheckBox* chkLineas;
    QCheckBox* chkCantidad;
    QCheckBox* chkCargo;
    QCheckBox* chkAportes;
    QCheckBox* ChkVacaciones;
    QFrame* panelVacaciones;
    QDateEdit* DtpVdesde;
    QDateEdit* DtpVHasta;
    QLineEdit* txtDiasVac;
    QLineEdit* txtBonoVac;
    QCheckBox* chkSueldoBase;
    QCheckBox* chkDiaAdic;
    QCheckBox* ChkUtilidades;
    QFrame* panelUtilidades;
    QDateEdit* DtpUtilD;
    QDateEdit* DtpUtilH;
    QDateEdit* DtpFDolar;
    QLabel* Label10;
    QLineEdit* txtcodigo;
    QLineEdit* txtNombre;
    QPushButton* cmdProcesar;
    QPushButton* cmdNomina;
    QPushButton* cmdComen;
    QPushButton* CmdEP;
    QPushButton* cmdVM;
    QPushButton* cmdCalendario;
    GridHoja* fpReporte;
    QStatusBar* Barra;
    QLabel* lblProcesando;
    QLabel* pLogo;

protected:
    void changeEvent(QEvent* e) override;

private:
    void elegir_proceso();
    void elegir_periodo();
    void elegir_tipo(int indice);
    void bordes_hoja();
    void buscar_trabajador_codigo();
    void abrir_busqueda();
    void abrir_calendario();
    // The vertical sheet alone (after a deletion or a conversion).
    void reporte_vertical();
    // "Ver nómina horizontal": the run's horizontal sheet; false (and the
    // reason shown) when there was nothing to lay out.
    bool reporte_horizontal();
    // "La fecha de inicio no puede ser mayor a la fecha final" when the
    // dates are the wrong way round; false then.
    bool fechas_en_orden();
    QString texto_proceso() const;
    // The open periods of the process into the period list, which says
    // when it has none.
    void cargar_periodos_abiertos(int id_proceso);
    QString texto_tipo() const;
    void panel(QFrame* p, bool abrir);
    // The engine's options of a run from this window: its question on a
    // worker whose lines are there already asked here.
    static OpcionesPrenomina opciones_corrida();

    FlagsProceso flags_;
    int filtro_procesos_ = 0;  // the kind of processes listed
    QString observacion_corrida_;
    // Where the sheet laid out names each row's worker: column 7 of the
    // vertical sheet, column 1 of the horizontal one (by identity card
    // with "Incluir cargos").
    int columna_trabajador_ = 7;
    bool por_cedula_ = false;
    QLabel* panel_progreso_;
    QLabel* panel_formula_;
    QLabel* panel_tiempo_;
    static QPointer<FrmPreNomina> abierta_;
};
