#pragma once
// FrmNominaProcesada, "Nómina Procesada": the window of the processed
// payroll, a child window of the main frame (hoja/ui/ventana_reporte.h).
// The user picks a process, a worker type and one of the process's
// processed periods (or types the dates); the toolbar's "Ver" lays the run
// out on the grid fpReporte as the vertical sheet
// (payroll/hoja_nomina_procesada.h), "Guardar" stamps the payment date
// "Fecha Pago:" on its lines and "Eliminar" deletes the whole run behind its
// guards (payroll/nomina_procesada.h). "Observación" writes a note on the
// run's lines, a click on "Calendario:" books the run to another month and
// year, and the worker box takes an identity card and turns it into the
// worker's id when it loses the focus ("Trabajador:" searches for one).
//
// It hands the run to other windows through the session's current
// selection (common/sesion.h) and opens them by name: the receipts
// (imprimir_documentos), the payments window ("Ver Pago") and the
// adjustment of one worker's concepts (a double click on his row). A right
// click on a worker's row makes him the current worker (kept by the window
// and in sesion().id_trabajador_actual) and pops up the main frame's hidden
// menu "mn_000", whose "Imprimir Recibo" (mn_001) comes back to this
// window's imprimir_recibo_del_menu. What
// opens a window that is not registered yet stays disabled. "Listado"
// builds the run's totals listing for signing in place of the sheets
// (payroll/listado_nomina.h); "Importar" loads processed lines from a text
// file (payroll/importacion_nomina.h). Brought back by the menu while open,
// it reads its processes, worker types and periods again (a run converted
// or deleted meanwhile), keeping the choices, the dates and the sheet.
#include <QPointer>
#include <QString>
#include <QWidget>

#include "hoja/ui/ventana_reporte.h"
#include "common/ui/sesion_ventanas.h"
#include "common/ui/ventanas.h"
#include "payroll/nomina_procesada.h"

class GridHoja;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
struct FiltroNominaProcesada;

class FrmNominaProcesada : public QWidget, public VentanaReporte, public LeeAlVolver {
    Q_OBJECT
public:
    explicit FrmNominaProcesada(QWidget* padre = nullptr);
    ~FrmNominaProcesada() override;

    // The processed-payroll window open now (the frame keeps one), or
    // nullptr.
    static FrmNominaProcesada* abierta();

    OrdenesVentana acciones() const override
    {
        return OrdenesVentana(OrdenVentana::Ver) | OrdenVentana::Guardar | OrdenVentana::Eliminar;
    }
    void eliminar() override;
    // Writes the receipt hand-over from the window's selection and opens
    // the receipt window of the process's kind. `id_trabajador`: one worker
    // of the run (0: all); a worker typed in the box wins and asks for his
    // receipt alone.
    void imprimir_documentos(int id_trabajador);
    // "Imprimir Recibo" of the receipt menu: the receipts of the worker of
    // the row it popped up over.
    void imprimir_recibo_del_menu() { imprimir_documentos(trabajador_menu_); }
    void verReporte() override;
    void guardar() override;
    void leer_de_nuevo() override;

    // "Observación", a click on "Calendario:", the worker box losing the
    // focus, a click on "Trabajador:", "Ver Pago", "Recibos vía web".
    void observacion();
    void cambiar_periodo();
    void buscar_cedula();
    void buscar_trabajador();
    void ver_pago();
    void abrir_intranet();
    void importar();
    // A double click on a row of the sheet: the adjustment of that row's
    // worker, then the sheet again.
    void ajustar_conceptos(int fila);
    // A right click on a row: its worker into the session and the frame's
    // receipt menu at `posicion` (global); nothing on a row without worker.
    void menu_recibo(int fila, const QPoint& posicion);

    QComboBox* cmbProcesos;
    QComboBox* cmbNomina;
    QComboBox* cmbProCan;
    QDateEdit* DTPDesde;
    QDateEdit* DTPHasta;
    QLineEdit* txtcodigo;
    QLineEdit* txtNombre;
    QComboBox* cmbSucursal;
    QComboBox* cmbDpto;
    QComboBox* cmbObra;
    QComboBox* cmbOrdenar;
    QComboBox* CmbAd;
    QComboBox* cmbWeb;
    QCheckBox* chkFechaPago;  // "Fecha Pago:": unticked, no payment date chosen
    QDateEdit* DTPFecha;
    QCheckBox* chkListado;
    QCheckBox* chKHorizontal;
    QCheckBox* chkLineas;
    QCheckBox* chkAportes;
    QCheckBox* chkCantidad;
    QPushButton* cmdImprimir;
    QPushButton* cmdLiberar;
    QPushButton* cmdImportar;
    QPushButton* cmdComen;
    QPushButton* cmdWeb;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* lblProcesando;
    QLabel* pLogo;
    GridHoja* fpReporte;

    // The payroll's observation of the last sheet built.
    QString observacion_nomina() const { return observacion_nomina_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    int trabajador_menu_ = 0;  // the worker of the row the receipt menu popped up over
    int proceso() const;
    int tipo_nomina() const;
    CorridaProcesada corrida() const;
    // The worker typed in the box: 0 when empty, -1 (after the warning)
    // when it names no worker.
    int trabajador_escrito();
    void reporte_vertical();
    // "Listado": the run's totals listing; why the lines could not be read
    // when it failed (the rows so far stay).
    Resultado<void> reporte_listado();
    // "Ver nómina horizontal": the run's horizontal sheet; false (and the
    // reason shown) when there was nothing to lay out.
    bool reporte_horizontal();
    void aplicar_lineas();
    void cargar_periodos_proceso();

    QString observacion_nomina_;
};
