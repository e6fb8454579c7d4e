#pragma once
// FrmLiquidacion ("Liquidaciones"): the settlement of one worker's
// employment, a child window of the main frame (hoja/ui/ventana_reporte.h)
// with its sheet in the grid "fpReporte". The user picks the worker, the
// reason and the egress date and sets a few options; the window derives the
// screen values (liquidation/datos_liquidacion.h), which the user may
// correct by hand before the sheet reads them; what the user typed is kept
// (a recalculation asks before replacing it, No by default).
//
// Options kept in the settings: SistNPW/RegDsn "prAdic" (chk2doAdic),
// "prFaov" (ChkFaov), "prSB" (chkSB), "prInte" (the interest method, only
// read), and TZM/Nom "Ene" (ChkEnero); the sheet reads the ledger window's
// "prBono" and "prLit" for a Literal C it computes. The benefit interest
// still owed is the loaded worker's at the egress, shown with the screen
// values and computed again by every "Ver" from the ledger as it stands;
// a figure the clerk types in the box (an edit, not a difference) is kept
// for that worker and egress, and the sheet's line names the ledger's
// beside it; emptied, the box takes the ledger's again. A saved
// liquidation reopens with its interest typed only when its stored line
// says so. The company's legal days that cannot be read are said, and the
// screen values and the sheet refused, until they read.
//
// The window shows one worker: choosing another (his code typed, or found
// with the search) starts the window anew for him, nothing of the last left
// (every box, the reason, the egress date, the other lines, the sheet, a
// new liquidation: id_liquidacion() 0), then loads him, with his egress on
// record and its reason when he has one (egreso_en_ficha). The first
// worker chosen takes his egress on record only when the clerk set no
// reason or egress date before choosing him. "Guardar" and "Liquidar" take
// the sheet only as drawn for the inputs on screen: one changed since
// (a box, the worker, the reason, a date, an option, the other lines) is
// named and "Pulse Ver" asked. After the sheet, «Vacaciones Vencidas:»
// shows the overdue periods it pays: 0 after a No to its question.
// Loading a worker other than the one of the open saved liquidation starts a
// new liquidation (id_liquidacion() 0), so that a save never rewrites
// another worker's liquidation. Benefit windows hand a worker over with
// seleccion_liquidacion (benefits/ui/seleccion_liquidacion.h), also to the
// open window: his liquidation saved for that date reopens as saved,
// otherwise a new one starts. The toolbar's "Ver" draws the calculation sheet and
// "Guardar" stores the sheet shown (liquidation/registro_liquidacion.h);
// the saved list "Lista" reopens a liquidation by a double-click (the saved
// sheet, liquidation/liquidacion_guardada.h) and deletes it by the Delete
// key. "Otros Conceptos" opens FrmAsigDed, then draws the saved sheet when
// a liquidation is open, else the live one; "Liquidar" pays the sheet's
// payment lines through the treasury's movement window (refused when there
// are none, or when they leave a net of 0 or below, naming what the worker
// owes), and the recorded payment leaves the worker liquidated, which
// the window then says, naming the movement; with no lines left and a
// saved liquidation open (its payment annulled meanwhile), it reads that
// liquidation again and pays it.
#include <QDate>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

#include "common/ui/ventanas.h"
#include "common/ui/sesion_ventanas.h"
#include "hoja/ui/ventana_reporte.h"
#include "liquidation/calculo_liquidacion.h"
#include "liquidation/datos_liquidacion.h"
#include "engine/vacaciones_prestamos.h"
#include "liquidation/hoja_liquidacion.h"
#include "liquidation/registro_liquidacion.h"

class GridHoja;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
struct SeleccionLiquidacion;

class FrmLiquidacion : public QWidget, public VentanaReporte, public TomaArgumento {
    Q_OBJECT
public:
    explicit FrmLiquidacion(QWidget* padre = nullptr);

    // The clerk chose the worker of txtcodigo: one other than the loaded
    // starts the window anew for him, his egress on record put; then he is
    // loaded, the screen values recomputed and "Procesar" run.
    void buscar_datos();
    // The screen values from the window's dates and options.
    void calcular_datos_liquidacion();
    // "Procesar": the salary months of DTPUtilI to DtpUtilF; while the panel
    // PCC shows, their total and the salary base they give.
    void procesar();
    // The hand-over of a benefit window: a new liquidation, its worker,
    // reason 1, the egress date, then the worker loaded.
    void tomar_seleccion(const SeleccionLiquidacion& s);
    void tomar_argumento(const ArgumentoVentana& argumento) override;
    // "Ver": the calculation sheet (liquidation/calculo_liquidacion.h) from
    // the window's boxes and values. The three-month period before the
    // egress goes into the session's current period first, also when a
    // check refuses the sheet; the payment lines start empty.
    OrdenesVentana acciones() const override { return OrdenesVentana(OrdenVentana::Ver) | OrdenVentana::Guardar; }
    void verReporte() override;
    // A saved liquidation of the worker is open (0: a new one).
    void poner_liquidacion(int id_liquidacion, int id_trabajador);
    int id_liquidacion() const { return id_liquidacion_; }
    // "Guardar": asks, stores the sheet on the grid as the open liquidation
    // (a new one gets its number) and refreshes the list. A sheet whose net
    // is 0 or below says what the worker owes in the question, whose
    // answer by default is then No.
    void guardar() override;
    // The saved list.
    void listar_liquidaciones();
    // Double-click on row `i` of the list: that liquidation reopened.
    void abrir_liquidacion(int i);
    // Delete key on the selected row of the list.
    void eliminar_liquidacion();
    // "Otros Conceptos".
    void otros_conceptos();
    // "Liquidar".
    void liquidar();

    // The window values.
    const TrabajadorLiquidacion& trabajador() const { return trabajador_; }
    const DatosLiquidacion& datos() const { return datos_; }
    const FigurasLiquidacion& figuras() const { return figuras_; }
    // The company's legal days, none while they cannot be read.
    const std::optional<DiasLeyEmpresa>& dias_ley() const { return dias_ley_; }
    int metodo_interes() const { return metodo_interes_; }
    // What the last sheet left: totals, payment lines, ledger figures.
    const HojaCalculoLiquidacion& calculo() const { return calculo_; }
    // The other assignments and deductions of the liquidation.
    std::vector<LineaLiquidacion>& lineas_liquidacion() { return lineas_liquidacion_; }

    QGroupBox* Frame1;
    QLabel* Label18;
    QLineEdit* txtcodigo;
    QLineEdit* txtNombre;
    QComboBox* cmbLiquidacion;
    QDateEdit* DTPIngreso;
    QDateEdit* DtpEgreso;
    QLineEdit* txtSueldo;
    QLineEdit* txtIntPres;
    QLineEdit* txtDV;
    QLineEdit* txtDBV;
    QLineEdit* txtUtil;
    QLineEdit* txtCT;
    QLineEdit* txt80Lott;
    QLineEdit* txtvVenc;
    QLineEdit* txtMant;
    QLineEdit* txtMPres;
    QLineEdit* txtAbonos;
    QLineEdit* txtTant;
    QLineEdit* txtTotAsig;
    QComboBox* ChkEnero;
    QCheckBox* chkSB;
    QCheckBox* ChkInd;
    QCheckBox* ChkFaov;
    QCheckBox* chk2doAdic;
    QCheckBox* chkRc;
    QCheckBox* chkVar;
    QFrame* PCC;
    QDateEdit* DTPUtilI;
    QDateEdit* DtpUtilF;
    QPushButton* cmdAct;
    QPushButton* cmdVac;
    QPushButton* cmdOtr;
    QPushButton* cmdRegistrar;
    QTreeWidget* Lista;
    GridHoja* fpReporte;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The worker code as a whole number; false when the box holds none.
    bool codigo_trabajador(int* id) const;
    EntradaDatosLiquidacion entrada() const;
    EntradaHojaLiquidacion entrada_hoja() const;
    void buscar_trabajador();
    void clic_mes_fiscal();
    void correccion_monto(int col, int fila);
    void mostrar_pcc(bool si);
    void poner_fecha(QDateEdit* caja, const QDate& fecha);
    // The reason by its index, set by the window (not the clerk's choice).
    void poner_motivo(int indice);
    // The company's legal days, read again while they could not be; false,
    // the reason said, when they still cannot.
    bool dias_ley_leidos();
    // txtIntPres: the benefit interest still owed to the worker hired on
    // `ingreso` at `egreso`, unless the clerk typed one for them.
    void poner_interes(int id_trabajador, const QDate& ingreso, const QDate& egreso);
    // The worker and egress the clerk typed txtIntPres for (none: the box
    // holds the ledger's figure): another worker's or date's sheet takes
    // the ledger's.
    struct InteresDe {
        int id_trabajador = 0;
        QDate egreso;
        bool operator==(const InteresDe&) const = default;
    };
    std::optional<InteresDe> interes_escrito_;
    bool interes_escrito_para(int id_trabajador, const QDate& egreso) const;
    // The saved sheet of id_liquidacion(), the window put back into that
    // liquidation's state once it is drawn (a refusal leaves the boxes as
    // they were).
    void ver_liquidacion();
    // Loads the worker of txtcodigo for the reason and egress date on
    // screen (the clerk's choice: buscar_datos), then the screen values and
    // "Procesar".
    void cargar_trabajador();
    // The window as it opens, for another worker: every box "0,00", no
    // name, reason, other lines, typed figures nor sheet (but the one just
    // drawn, without `limpiar_hoja`), the dates today, a new liquidation.
    void empezar_de_nuevo(bool limpiar_hoja = true);
    // The reason and the egress date the worker `id` has on record, when
    // he has them.
    void poner_egreso_en_ficha(int id);
    // The inputs the sheet reads, each with its caption, as on screen now.
    using EntradasHoja = std::vector<std::pair<QString, QString>>;
    EntradasHoja entradas_hoja() const;
    // Whether the sheet on the grid was drawn for the inputs on screen;
    // otherwise says which changed and asks for "Ver" before `para`
    // ("guardarla", "liquidarla").
    bool hoja_al_dia(const QString& para);
    // The inputs the sheet on the grid was drawn for; none: no sheet.
    std::optional<EntradasHoja> hoja_dibujada_para_;
    // The clerk set the reason or the egress date since the window last put
    // them (its opening, another worker).
    bool egreso_elegido_ = false;

    TrabajadorLiquidacion trabajador_;
    DatosLiquidacion datos_;
    FigurasLiquidacion figuras_;
    std::optional<DiasLeyEmpresa> dias_ley_;
    int metodo_interes_ = 2;
    std::vector<LineaLiquidacion> lineas_liquidacion_;
    HojaCalculoLiquidacion calculo_;
    std::vector<LiquidacionListada> liquidaciones_;
    // The open saved liquidation (0: a new one) and its worker (0: none).
    int id_liquidacion_ = 0;
    int trabajador_liquidacion_ = 0;
    // Dates and the reason set by the window itself are not the clerk's:
    // they neither recompute nor count as chosen.
    bool fijando_fechas_ = false;
    // The boxes the window computes (the salary, the days, the overdue
    // periods, the advances and loans) with their captions, and those the
    // clerk typed in since his worker was loaded: a value computed again
    // replaces a typed one only on a Yes (No by default) to the question
    // naming each box, what was typed and what would replace it.
    struct CajaCalculada {
        QLineEdit* caja;
        QString rotulo;
    };
    std::vector<CajaCalculada> cajas_calculadas_;
    std::vector<QLineEdit*> escritas_;
    struct ValorCalculado {
        QLineEdit* caja;
        QString texto;
    };
    void poner_calculados(const std::vector<ValorCalculado>& valores);
    // "Total Préstamo:": «Anticipos:» + «Préstamos:» + «Abonos a Préstamos:»
    // as they stand (shown only: empty when one holds no number).
    void poner_total_prestamo();
};
