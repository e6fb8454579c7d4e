/*
 * Shows the integral salary of one worker type over the months of a year. Choosing a type runs
 * verReporte(), which fills the sheet and refreshes the grid. A double-click on a month cell opens
 * the "FrmDistSI" window for the worker of that row, and the table is built again when that call
 * reports success.
 */
#include "benefits/ui/frm_si.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>

#include "bd/conexion.h"
#include "benefits/sueldo_integral_meses.h"
#include "benefits/ui/trabajador_fila.h"
#include "common/avisos.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "hoja/ui/hoja_grid.h"
#include "masters/catalogos.h"

FrmSi::FrmSi(QWidget* padre, const QDate& hoy) : QWidget(padre)
{
    setObjectName(QStringLiteral("FrmSi"));
    setWindowTitle(QStringLiteral("Sueldo Integral"));

    auto* seleccione = new QGroupBox(QStringLiteral("Seleccione"), this);
    cmbNomina = crear_combo(seleccione, "cmbNomina");
    cmbNomina->setMinimumWidth(220);
    CmbAnoD = crear_combo(seleccione, "CmbAnoD");
    // No years are loaded into this list: the user types one, and the constructor puts in the year
    // of hoy.
    CmbAnoD->setEditable(true);
    marcar_obligatorio(CmbAnoD);
    {
        auto* g = new QGridLayout(seleccione);
        g->addWidget(new QLabel(QStringLiteral("Empleado:"), seleccione), 0, 0);
        g->addWidget(cmbNomina, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Año:"), seleccione), 0, 2);
        g->addWidget(CmbAnoD, 0, 3);
        g->setColumnStretch(4, 1);
    }

    fpReporte = colocar_grid_reporte(this, seleccione);
    aplicar_estilo(this);
    mostrar_empresa(this);
    resize(1000, 550);
    CmbAnoD->setEditText(QString::number(hoy.year()));
    {
        ListaCombo tipos(cmbNomina);
        llenar_combo_tipo_empleado(conexion(), tipos, false);
    }
    // Starts with no type chosen, so no report is built until the user picks one.
    cmbNomina->setCurrentIndex(-1);
    preparar_sueldo_integral(fpReporte->hoja());
    fpReporte->sincronizar();

    // activated also fires when the same type is chosen again, which gives the user a way to
    // rebuild after typing another year.
    connect(cmbNomina, &QComboBox::activated, this, [this] {
        if (!cmbNomina->currentText().isEmpty())
            verReporte();
    });
    connect(fpReporte, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { doble_clic(i.column() + 1, i.row() + 1); });
}

// Without a type it stops with an error and leaves the grid untouched. The year goes on as the
// text typed, with no check here.
void FrmSi::verReporte()
{
    if (cmbNomina->currentIndex() < 0 || cmbNomina->currentText().isEmpty()) {
        mostrar_error(QStringLiteral("Debe especificar un tipo de empleado"));
        return;
    }
    const auto r =
        sueldo_integral_meses(conexion(), cmbNomina->currentData().toInt(), CmbAnoD->currentText(), fpReporte->hoja());
    fpReporte->sincronizar();
    if (!r)
        mostrar_error(r.error());
}

void FrmSi::doble_clic(int col, int fila)
{
    // Columns before January do not belong to a month, so a double-click there does nothing.
    if (col < col_enero_sueldo_integral || fila < 1 || fila > fpReporte->hoja().filas())
        return;
    if (abrir_con_trabajador_de_fila(fpReporte->hoja(), fila, QStringLiteral("FrmDistSI")))
        verReporte();
}

void FrmSi::keyReleaseEvent(QKeyEvent* evento)
{
    if (tecla_reporte(this, evento->key()))
        evento->accept();
    else
        QWidget::keyReleaseEvent(evento);
}
