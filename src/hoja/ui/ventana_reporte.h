#pragma once
// The report-window protocol: what the main window's toolbar asks of the
// active child window. A report or edit window takes part by deriving from
// VentanaReporte (beside its QWidget base) and overriding what it offers:
//
//   verReporte  "Ver": rebuild the report from the window's own filters;
//   guardar     "Guardar": save what the window holds;
//   eliminar    "Eliminar": delete what is selected in it;
//   Imprimir    "Imprimir": the window's own printing, used only when the
//               window has no grid named fpReporte;
//
// and by holding its report grid (a GridHoja) under the object name
// "fpReporte": "Imprimir" prints that grid through the print preview and
// "Exportar" exports it. A window that does not derive from VentanaReporte
// takes part only through its grid.
//
// Each window declares what it offers (acciones): the toolbar enables those
// buttons and no other as the window comes to the front, and a command the
// window does not offer does nothing. What it offers says something on
// every press: it does it, or says why not (the choice missing first).
//
//   class FrmRepTc : public QWidget, public VentanaReporte {
//       OrdenesVentana acciones() const override { return OrdenVentana::Ver; }
//       void verReporte() override;
//   };
//
// The frame calls the window and hands nothing over: each window works on
// its own controls and on the session's current selection. A window shows
// its own messages; a failure that an operation lets escape is shown by the
// command below in the common form ("Ha sucedido el siguiente error ...")
// and written to the program's log.
#include <QFlags>
#include <QString>

class GridHoja;
class QWidget;

// The toolbar's commands on a window.
enum class OrdenVentana : unsigned {
    Ver = 0x1,
    Imprimir = 0x2,
    Exportar = 0x4,
    Guardar = 0x8,
    Eliminar = 0x10,
};
Q_DECLARE_FLAGS(OrdenesVentana, OrdenVentana)
Q_DECLARE_OPERATORS_FOR_FLAGS(OrdenesVentana)

class VentanaReporte {
public:
    virtual ~VentanaReporte() = default;
    // Which of verReporte, guardar, eliminar and its own Imprimir the window
    // does (its grid fpReporte adds "Imprimir" and "Exportar" by itself).
    virtual OrdenesVentana acciones() const = 0;
    virtual void verReporte() {}
    virtual void guardar() {}
    virtual void eliminar() {}
    virtual void Imprimir() {}
};

// The window's report grid: the GridHoja among its children whose object
// name is "fpReporte", letter case aside; nullptr when it has none.
GridHoja* grid_reporte(QWidget* ventana);

// The protocol's side of a window (nullptr when it takes no part).
VentanaReporte* ventana_reporte(QWidget* ventana);

// What the window offers the toolbar: what it declares, and "Imprimir" and
// "Exportar" when it holds a grid fpReporte; nothing for a null window.
OrdenesVentana acciones_ventana(QWidget* ventana);

// The commands, as the toolbar (and a report window's own keys: F5 "Ver",
// F6 print, F7 export) runs them on a window. Each does nothing for a null
// window or one that does not offer it (acciones_ventana), and shows and
// logs what the operation throws.
void ver_reporte(QWidget* ventana);
void guardar_ventana(QWidget* ventana);
void eliminar_en_ventana(QWidget* ventana);
// The grid fpReporte set up for printing (configurar_impresion) and shown in
// the print preview, modal; without such a grid the window's Imprimir.
void imprimir_ventana(QWidget* ventana);
// The grid fpReporte exported to a workbook; nothing without such a grid.
void exportar_en_ventana(QWidget* ventana);

// A report window's own keys: F5 "Ver", F6 print, F7 export. True when the
// key was one of them (and its command ran).
bool tecla_reporte(QWidget* ventana, int tecla);
// Those keys for the whole window: released in the window or in any of its
// controls (also those added later, and their drop-down lists) they run on
// the window, whatever the control does with keys; a dialog opened over
// the window keeps its keys.
void teclas_reporte_en_controles(QWidget* ventana);
// The usual layout of a report window: room for the company label, the
// filter frame, and below it a new grid "fpReporte" that takes the rest;
// answers the grid.
GridHoja* colocar_grid_reporte(QWidget* ventana, QWidget* filtros);
