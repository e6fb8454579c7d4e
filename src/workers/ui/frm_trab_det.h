#pragma once
// frmtrabdet, "Trabajadores": the worker list, a child window of the main
// frame (hoja/ui/ventana_reporte.h). It lists nothing until asked: Enter in
// the search box or the toolbar's "Ver" lists the workers under the filters
// (worker type, the text searched in identity card, name and surname,
// branch, department, "Incluir Liquidados") in the chosen order
// (workers/lista_trabajadores.h), always after a first row "(Nuevo)".
//
// It is the way into the windows of one worker, which it opens modally by
// name on the chosen worker (the worker window finds him in
// sesion().id_trabajador_actual, the others are handed his id): a
// double-click opens the worker window "frmTrab" ("(Nuevo)": 0, a new
// worker), "Horas Extras" the overtime window "FrmHoraExtra" and "Permisos"
// the leave window "FrmPermisos" (these two want a worker, not "(Nuevo)").
// A way whose window is not registered stays disabled. The list reads its
// rows again each time the worker window saves or deletes a worker, and
// when the menu brings the window back, under the filters of its last
// listing (the boxes keep what the clerk typed since).
#include <QWidget>
#include <optional>

#include "common/ui/ventanas.h"
#include "hoja/ui/ventana_reporte.h"
#include "workers/lista_trabajadores.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
struct FilaTrabajador;

class FrmTrabDet : public QWidget, public VentanaReporte, public LeeAlVolver {
    Q_OBJECT
public:
    explicit FrmTrabDet(QWidget* padre = nullptr);

    // Enter in the search box and the toolbar's "Ver": the list afresh.
    OrdenesVentana acciones() const override { return OrdenVentana::Ver; }
    void verReporte() override;
    void leer_de_nuevo() override;
    // Appends one worker's row: the code as its text, then identity card,
    // surname, name, hire date, condition, department, position and e-mail;
    // the small icon by sex (picture 1 "Femenino", picture 5 any other, none
    // when empty).
    void detalle_lista(const FilaTrabajador& trabajador);

    // The hand-over of the list's current row (none: "(Nuevo)").
    void abrir_trabajador();    // double-click
    void abrir_horas_extras();  // "Horas Extras"
    void abrir_permisos();      // "Permisos"

    QGroupBox* Frame1;
    QComboBox* cmbTipo;
    QLineEdit* txtBuscar;
    QComboBox* cmbSucursal;
    QComboBox* cmbDpto;
    QComboBox* cmbOrdenar;
    QCheckBox* ChkLiquidado;
    QPushButton* cmdhe;
    QPushButton* cmdPermisos;
    QTreeWidget* Lista;

private:
    // The list afresh under those filters.
    void listar(const FiltroListaTrabajadores& filtro);
    void agregar_nuevo();

    std::optional<FiltroListaTrabajadores> listado_;  // the filters of the last listing; none yet
    // The current row's worker code: 0 for "(Nuevo)" (or no row).
    int trabajador_elegido() const;
    // Opens a window of the chosen worker; `con_trabajador`: "(Nuevo)" is
    // refused with the warning box.
    void abrir_de_trabajador(const QString& ventana, bool con_trabajador);
};
