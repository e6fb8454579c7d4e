#pragma once
// FrmUtilidades, "Utilidades": the profit-sharing window, a child window of
// the main frame (hoja/ui/ventana_reporte.h). "Ver" builds the salary grid
// fpListado (annual/sueldos_utilidades.h); the clerk marks workers in its
// first column or with "Marcar Todos" (stored at once in trabajador.remu);
// "Pre-Nómina" runs the profit-sharing pre-payroll over the marked rows
// (annual/prenomina_utilidades.h) and shows it; "Eliminar" deletes the
// process's pre-payroll; the toolbar's print ("Imprimir", the window has no
// grid fpReporte) shows the pre-payroll in the pre-payroll window on this
// window's process and payment date; "Convertir en Nómina" turns the whole
// pre-payroll of the process into payroll; "Recibos" hands the receipt
// selection over in sesion() and opens "FrmRecVac".
//
// The eight options and the payment and cut-off dates are remembered in the
// settings store (SistNPW, RegDsn) the moment they are clicked; the salary
// period opens on the previous calendar month. A right click on a worker
// row keeps the worker for the additional-data dialog (seleccion_menu(),
// profit-sharing mode; also sesion().id_trabajador_actual), pops up the
// main frame's hidden menu "mv_01" and then asks whether to build the grid
// again.
//
// Under the grid, lblBase says what the run pays with: which column is each
// worker's daily salary, the formula that pays and where the days come from
// (the process's days formula or the company's "Utilidad"),
// annual/base_utilidades.h. The grid's last column, "Diario Pagado", shows
// the daily salary the process's pre-payroll of the payment date paid each
// worker on, the figure of his receipt; it follows the process, the date,
// the run, the deletion and the conversion.
#include <QWidget>

#include "annual/sueldos_utilidades.h"
#include "annual/ui/frm_pro_vacaciones.h"
#include "hoja/ui/ventana_reporte.h"

class GridHoja;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QStatusBar;

class FrmUtilidades : public QWidget, public VentanaReporte, public EntregaMenuEmergente {
    Q_OBJECT
public:
    explicit FrmUtilidades(QWidget* padre = nullptr);

    OrdenesVentana acciones() const override
    {
        return OrdenesVentana(OrdenVentana::Ver) | OrdenVentana::Eliminar | OrdenVentana::Imprimir;
    }
    void verReporte() override;
    void eliminar() override;
    void Imprimir() override;

    // Is any row of the grid marked (the totals row's mark counts too)?
    bool contar_fpListado() const;
    // "Pre-Nómina".
    void procesar_prenomina_util();
    // "Convertir en Nómina", after its guards and question.
    void convertir_nomina();
    // "Recibos".
    void recibos();
    // A press of the mouse on the grid at `posicion` (the grid's viewport).
    void pulsar_listado(Qt::MouseButton boton, const QPoint& posicion);
    // What the last right click on a worker's row hands "FrmVacDes".
    const SeleccionDatosAdicionales& seleccion_menu() const { return seleccion_menu_; }
    ArgumentoVentana argumento_menu(const QString& ventana) const override;

    QComboBox* cmbProcesos;
    QComboBox* cmbNomina;
    QComboBox* cmbSucursal;
    QComboBox* cmbOrdenar;
    QDateEdit* DTPFecha;
    QDateEdit* DtpCorte;
    QDateEdit* DtpVdesde;
    QDateEdit* DtpVHasta;
    QCheckBox* chkFP;
    QCheckBox* chkMesI;
    QCheckBox* chkPer;
    QCheckBox* chkRdu;
    QCheckBox* chkSBVac;
    QCheckBox* ChkSi;
    QCheckBox* chkUtil;
    QCheckBox* chkvacacion;
    QCheckBox* chkTodos;
    QPushButton* cmdConceptos;
    QPushButton* cmdProcesar;
    QPushButton* cmdNomina;
    QPushButton* cmdRecibo;
    GridHoja* fpListado;
    QLabel* lblBase;
    QStatusBar* Barra;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void guardar_fechas();
    void marcar_todos(bool marcada);

    SeleccionDatosAdicionales seleccion_menu_;
    // A mark cell changed: the user's click stores it.
    void marca_cambiada(int col1, int fila1, int col2, int fila2);
    int proceso() const;
    EntradaSueldosUtilidades entrada_sueldos() const;
    // lblBase for the chosen process and the layout the options choose, and
    // the grid's "Diario Pagado" for the process and the payment date.
    void mostrar_base();

    // The figures of the grid built (empty when the build failed).
    SueldosUtilidades sueldos_;
    // The window is writing the grid itself: no mark is stored.
    bool llenando_ = false;
    // The grid changed while the window wrote it.
    bool tocada_ = false;
};
