#pragma once
// The base of every report window (the protocol of ventana_reporte.h made
// once): a child window of the main frame with the report's filters above
// the sheet "fpReporte". A report is three pieces:
//
//  - a filter struct and a builder in the report's room: the filters and
//    the sheet in, the report out, with any failure in a Resultado; no
//    widget and no sesion() (the window reads and writes the session at
//    its edge);
//  - a thin window deriving from BaseReporte: it lays its controls on
//    filtros(), maps them to the filter struct and calls the builder in
//    construir();
//  - its registration in its room's registrar_ventanas_<room>().
//
//     class FrmRepTc : public BaseReporte {
//     public:
//         explicit FrmRepTc(QWidget* padre = nullptr) : BaseReporte(diseno_tc(), padre) { ... }
//     protected:
//         Resultado<void> construir(Hoja& h) override { return totales_por_concepto(h, filtro(), fondo()); }
//     };
//
// The window is styled (aplicar_estilo) once, before it first shows, with
// the controls it laid on its filters.
//
// "Ver" (the toolbar, F5 where the design maps the keys) runs construir()
// under the wait cursor with the window's controls off; a build never
// yields to the event loop. A failure is shown in the warning box; the
// sheet keeps the rows written before it. The toolbar's "Imprimir" and
// "Exportar" take fpReporte; F6 and F7 do the same where mapped.
//
// BaseReporteModal is the variant a window opens modally over itself: no
// filters, built when it opens, its own "Imprimir" (the print set-up and the
// preview) and "Salir" (also Esc).
#include <QDialog>
#include <QString>
#include <QWidget>
#include <optional>

#include "bd/resultado.h"
#include "hoja/ui/ventana_reporte.h"

class GridHoja;
class Hoja;
class QComboBox;
class QHBoxLayout;
class QPushButton;

// Page margins in twips, set in valores_impresion() each time the window
// becomes active.
struct MargenesReporte {
    int izq = 0;
    int der = 0;
    int sup = 0;
    int inf = 0;
};

struct DisenoReporte {
    QString nombre;           // the object name: the export's file name
    QString titulo;           // the caption
    QString tag;              // property "tag": the module of the export's audit rows
    bool teclas = false;      // F5 "Ver", F6 print, F7 export, from any control
    bool maximizada = false;  // opened maximised inside the main window
    bool tamanos = false;     // the font-size list CmbTam
    bool empresa = true;      // the company label lblDinamic
    std::optional<MargenesReporte> margenes;
};

class BaseReporte : public QWidget, public VentanaReporte {
    Q_OBJECT
public:
    explicit BaseReporte(const DisenoReporte& diseno, QWidget* padre = nullptr);

    // "Ver", and through fpReporte "Imprimir" and "Exportar".
    OrdenesVentana acciones() const override { return OrdenVentana::Ver; }
    void verReporte() final;

    // The frame above the sheet where the window lays its filters.
    QWidget* filtros() const { return filtros_; }
    GridHoja* fpReporte;
    // "Tamaño de la letra:" ("8" to "13"); nullptr without it. Choosing an
    // entry sets rows 5 to the last (tamano_letra_bloque).
    QComboBox* CmbTam = nullptr;

protected:
    // The report on the sheet; its failure is shown by verReporte.
    virtual Resultado<void> construir(Hoja& h) = 0;
    // After a failed build was shown (the window points at the filter to
    // mend); nothing by default.
    virtual void al_fallar(const Fallo& fallo) {}
    // The window's background: the colour around a report's cells.
    QColor fondo() const;
    // The sheet shown again after the window changed it outside a build.
    void sincronizar();

    void showEvent(QShowEvent* evento) override;
    bool event(QEvent* evento) override;

private:
    void aplicar_tamano();

    DisenoReporte diseno_;
    QWidget* filtros_;
    bool construyendo_ = false;
    bool maximizada_ = false;
    bool estilada_ = false;
};

class BaseReporteModal : public QDialog {
    Q_OBJECT
public:
    explicit BaseReporteModal(const DisenoReporte& diseno, QWidget* padre = nullptr);

    // "Imprimir": the print set-up of the sheet and the preview.
    void Imprimir();
    // One more button of the row, before "Salir".
    QPushButton* agregar_boton(const char* nombre, const QString& texto);

    GridHoja* fpReporte;
    QPushButton* cmdImprimir;
    QPushButton* cmdSalir;

protected:
    virtual Resultado<void> construir(Hoja& h) = 0;
    QColor fondo() const;
    // The sheet built again (a choice of the window changed what it shows).
    void reconstruir();
    void showEvent(QShowEvent* evento) override;

private:
    bool construido_ = false;
    QHBoxLayout* botones_ = nullptr;
};
