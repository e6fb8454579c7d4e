/*
 * Two window shells around a report sheet, one for filtered reports and one modal, that leave the
 * content to the derived class's construir(). A build runs under the wait cursor, then the grid is
 * synchronised with the sheet, and only afterwards is a failure shown, so the user sees the rows
 * that were written behind the message. The filtered window builds on request through verReporte;
 * the modal one builds itself at its first show. Activating a filtered window also loads its
 * margins into the program-wide print values.
 */
#include "hoja/ui/base_reporte.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/avisos.h"
#include "common/ui/controles.h"
#include "common/ui/cursor_espera.h"
#include "common/ui/estilo_ventana.h"
#include "hoja/filas_reporte.h"
#include "hoja/impresion.h"
#include "hoja/ui/hoja_grid.h"
#include "hoja/ui/vista_previa.h"

namespace {

// Takes the plain QWidget so that both shells, which share no base of their own, are named the
// same way.
void nombrar(QWidget* w, const DisenoReporte& d)
{
    w->setObjectName(d.nombre);
    w->setWindowTitle(d.titulo);
    w->setProperty("tag", d.tag);
}

}  // namespace

BaseReporte::BaseReporte(const DisenoReporte& diseno, QWidget* padre) : QWidget(padre), diseno_(diseno)
{
    nombrar(this, diseno_);
    filtros_ = new QWidget(this);
    filtros_->setObjectName(QStringLiteral("marcoFiltros"));
    auto* arriba = new QWidget(this);
    auto* fila = new QHBoxLayout(arriba);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->addWidget(filtros_, 1);
    if (diseno_.tamanos) {
        auto* tam = new QVBoxLayout;
        tam->addWidget(new QLabel(QStringLiteral("Tamaño de la letra:"), arriba));
        CmbTam = crear_combo(arriba, "CmbTam");
        tam->addWidget(CmbTam);
        tam->addStretch(1);
        fila->addLayout(tam);
    }
    fpReporte = colocar_grid_reporte(this, arriba);
    if (diseno_.empresa)
        mostrar_empresa(this);
    resize(1000, 600);
    if (diseno_.teclas)
        teclas_reporte_en_controles(this);
    // CmbTam is still null when the design asks for no size list. The activated signal comes only
    // from a user's choice, so filling the list does not trigger aplicar_tamano.
    if (CmbTam) {
        ListaCombo tamanos(CmbTam);
        cargar_tamanos(tamanos);
        connect(CmbTam, &QComboBox::activated, this, &BaseReporte::aplicar_tamano);
    }
}

QColor BaseReporte::fondo() const
{
    return palette().color(backgroundRole());
}

void BaseReporte::sincronizar()
{
    fpReporte->sincronizar();
}

void BaseReporte::verReporte()
{
    // Stops a second build from starting while construir() is still writing to the same sheet.
    if (construyendo_)
        return;
    construyendo_ = true;
    Resultado<void> r;
    {
        // The inner block ends the wait cursor before any error box opens.
        CursorEspera cursor;
        filtros_->setEnabled(false);
        r = construir(fpReporte->hoja());
        filtros_->setEnabled(true);
    }
    // Cleared before the error is shown, so al_fallar or anything run from the box may start a new
    // build.
    construyendo_ = false;
    fpReporte->sincronizar();
    if (!r) {
        mostrar_error(r.error());
        al_fallar(r.error());
    }
}

void BaseReporte::aplicar_tamano()
{
    Hoja& h = fpReporte->hoja();
    // Reaches only the rows present now, since the last row is read at the moment of the choice.
    // CmbTam needs no null test because this slot is connected only when it exists.
    tamano_letra_bloque(h, 1, h.columnas(), 5, h.filas(), CmbTam->currentText().toDouble());
    fpReporte->sincronizar();
}

void BaseReporte::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Maximises once, so a size the user restores later survives hiding and showing. The flag is
    // set only inside an MDI subwindow; a show without that parent leaves the maximising pending.
    if (!diseno_.maximizada || maximizada_)
        return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        maximizada_ = true;
        sub->showMaximized();
    }
}

bool BaseReporte::event(QEvent* evento)
{
    // Styled once, with the controls the window added to its filters.
    if (evento->type() == QEvent::Polish && !estilada_) {
        estilada_ = true;
        aplicar_estilo(this);
    }
    // ActivationChange is also sent when the window loses activation, hence the isActiveWindow
    // test.
    const bool activa =
        evento->type() == QEvent::WindowActivate || (evento->type() == QEvent::ActivationChange && isActiveWindow());
    if (activa && diseno_.margenes) {
        // The margins are shared by all windows, so another report may have replaced them since
        // this one was last active. A design without margins leaves the current values as they
        // are.
        ValoresImpresion& v = valores_impresion();
        v.margen_izq = diseno_.margenes->izq;
        v.margen_der = diseno_.margenes->der;
        v.margen_sup = diseno_.margenes->sup;
        v.margen_inf = diseno_.margenes->inf;
    }
    return QWidget::event(evento);
}

// The sheet is not built here: construir() is pure virtual, and the derived part does not exist
// yet while this constructor runs.
BaseReporteModal::BaseReporteModal(const DisenoReporte& diseno, QWidget* padre) : QDialog(padre)
{
    nombrar(this, diseno);
    fpReporte = new GridHoja(this);
    fpReporte->setObjectName(QStringLiteral("fpReporte"));
    cmdImprimir = crear_boton(this, "cmdImprimir", QStringLiteral("Imprimir"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(fpReporte, 1);
    botones_ = fila_botones({cmdImprimir, cmdSalir});
    todo->addLayout(botones_);
    aplicar_estilo(this);
    abrir_hoja_a_tamano_de_lectura(this, fpReporte->hoja());
    connect(cmdImprimir, &QPushButton::clicked, this, &BaseReporteModal::Imprimir);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
}

QPushButton* BaseReporteModal::agregar_boton(const char* nombre, const QString& texto)
{
    QPushButton* b = crear_boton(this, nombre, texto);
    // Inserting at the position of "Salir" keeps that button last and the added ones in call
    // order: adding A and then B gives Imprimir, A, B, Salir.
    botones_->insertWidget(botones_->indexOf(cmdSalir), b);
    return b;
}

QColor BaseReporteModal::fondo() const
{
    return palette().color(backgroundRole());
}

void BaseReporteModal::Imprimir()
{
    mostrar_vista_previa(fpReporte->hoja(), this);
}

void BaseReporteModal::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (construido_)
        return;
    // Set before building, so a further show event does not build again; later rebuilds come from
    // calling reconstruir directly.
    construido_ = true;
    reconstruir();
}

void BaseReporteModal::reconstruir()
{
    Resultado<void> r;
    {
        // Scoped so that the wait cursor is gone before mostrar_error.
        CursorEspera cursor;
        r = construir(fpReporte->hoja());
    }
    fpReporte->sincronizar();
    if (!r)
        mostrar_error(r.error());
}
