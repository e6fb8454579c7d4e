#pragma once
// The print path of a report sheet: the print preview "Vista Previa" of
// the sheet it is handed, with its page steps, the margins dialog "Márgenes" and the
// page-range dialog "Imprimir". Printing goes through the printer dialog of
// hoja/ui/impresora.h and the sheet renderer.
//
// The opener: optionally clears sesion().pie_con_usuario and sets the
// margins; configurar_impresion(grid); FrmVistaPrevia(grid, ...).exec(); puts
// pie_con_usuario back. mostrar_vista_previa() does the middle two. Each
// preview and each print works on the sheet it was handed, whatever other
// window set up a sheet since.
#include <QDialog>
#include <QPointer>
#include <map>
#include <memory>

#include "bd/resultado.h"

class Hoja;
class PaginadorHoja;
class QLineEdit;
class QPagedPaintDevice;
class QRadioButton;
class QToolButton;
class QPushButton;

// The pages of a sheet as they print, `paso` pages side by side from the
// current one ("fpVistaPrevia"), as wide as the widget: it stands in a
// scroll area, as tall as the pages at that width.
class VistaPaginas : public QWidget {
    Q_OBJECT
public:
    explicit VistaPaginas(QWidget* padre = nullptr);
    ~VistaPaginas() override;

    // Binds the sheet and lays out its pages again.
    void poner_hoja(Hoja* h);
    Hoja* hoja() const { return hoja_; }
    int total() const;
    int pagina() const { return pagina_; }
    void poner_pagina(int n);
    int paso() const { return paso_; }
    void poner_paso(int k);
    // Page n (from 1) as shown, at the given dots per inch.
    QImage imagen_pagina(int n, int dpi) const;
    // The width of the pages as they print, in pixels of a 96 dpi screen;
    // 0 without a sheet.
    double ancho_pagina() const;
    // The pages fill the widget's width: the scale, and the height that
    // takes (the preview scrolls over it).
    double zoom() const;
    int alto_necesario() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QPointer<Hoja> hoja_;
    std::unique_ptr<PaginadorHoja> paginador_;
    int pagina_ = 1;
    int paso_ = 1;
    mutable std::map<std::pair<int, int>, QImage> cache_;
};

class FrmVistaPrevia : public QDialog {
    Q_OBJECT
public:
    // Shows and prints `h`; when the sheet goes away the preview closes.
    explicit FrmVistaPrevia(Hoja& h, QWidget* padre = nullptr);

    VistaPaginas* vista() const { return vista_; }
    int pagina() const;
    // Pages shown at once.
    void poner_paso(int k);

    // Navigation (the buttons).
    void primera();
    void anterior();
    void siguiente();
    void ultima();
    // "Ajusta los Margenes".
    void margenes();
    // "Imprimir Reporte": printer dialog, every page, the copies chosen.
    void imprimir();
    // "Imprimir Avanzado".
    void imprimir_avanzado();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void cargar();
    // What is done each time the window becomes active again: the footer as
    // pie_con_usuario says, and the preview bound to its sheet.
    void activar();

    QPointer<Hoja> hoja_;
    VistaPaginas* vista_;
    bool dimensionada_ = false;
    QToolButton* cmd_primer_;
    QToolButton* cmd_ant_;
    QToolButton* cmd_sig_;
    QToolButton* cmd_ultimo_;
};

class FrmMargenes : public QDialog {
    Q_OBJECT
public:
    explicit FrmMargenes(QWidget* padre = nullptr);
    // "Left:", "Right:", "Top:", "Bottom:".
    QLineEdit* caja(int i) const { return cajas_[i]; }
    // However it closes, each box that holds a whole number goes into its margin.
    void done(int r) override;

private:
    QLineEdit* cajas_[4];
};

class FrmImprimir : public QDialog {
    Q_OBJECT
public:
    // Prints `h`; `pagina_actual`: the page the preview shows first.
    FrmImprimir(Hoja& h, int pagina_actual, QWidget* padre = nullptr);

    // "Todos", "Rango", "Página Actual", "Páginas".
    QRadioButton* opcion(int i) const { return opciones_[i]; }
    QLineEdit* desde() const { return desde_; }
    QLineEdit* hasta() const { return hasta_; }

    // "Imprimir": printer dialog, then the pages chosen; a cancel or a
    // failure is reported and the dialog stays open.
    void imprimir();
    // Prints its sheet as the options say; fails with the reason.
    Resultado<void> PrintSpread(int copias, QPagedPaintDevice& destino);

private:
    QPointer<Hoja> hoja_;
    int pagina_actual_;
    QRadioButton* opciones_[4];
    QLineEdit* desde_;
    QLineEdit* hasta_;
};

// Page set-up of the sheet and the preview over it, modal.
void mostrar_vista_previa(Hoja& h, QWidget* padre = nullptr);

// A window that shows a sheet as a preview (receipts, listings) opens at a
// readable size: the width of the sheet's page, at least 80 % of the main
// window's free area, centred on it, not maximised (abrir_a_tamano_de_lectura).
void abrir_hoja_a_tamano_de_lectura(QWidget* ventana, const Hoja& h);
