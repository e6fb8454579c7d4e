/*
 * Builds the filter form and grid for a monthly register of insured workers, and runs the listing
 * when asked. The constructor wires the controls and leaves the sheet with its headings;
 * verReporte takes a snapshot through opciones, checks the period, lets
 * construir_registro_asegurados fill the sheet behind fpReporte and then synchronises the grid.
 * The listing also moves the session's current period, which is shared state outside this window.
 */
#include "statutory/ui/frm_rpa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/fechas.h"
#include "common/periodos.h"
#include "common/sesion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "hoja/ui/hoja_grid.h"
#include "statutory/ivss.h"

FrmRPA::FrmRPA(QWidget* padre, const QDate& hoy) : QWidget(padre)
{
    setObjectName(QStringLiteral("FrmRPA"));
    setWindowTitle(QStringLiteral("Registro Patronal de Asegurado"));

    auto* marco = new QGroupBox(QStringLiteral("Seleccione"), this);
    cmbMes = crear_combo(marco, "cmbMes");
    txtAnio = crear_caja(marco, "txtAnio", 4);
    // The public combo pointers name the same widgets as filtros_; opciones reads them through
    // filtros_, so both must stay in step.
    filtros_ = crear_filtros_trabajadores(marco);
    cmbTipot = filtros_.cmbTipot;
    cmbOrdenar = filtros_.cmbOrdenar;
    cmbSucursal = filtros_.cmbSucursal;
    chkMet = crear_metodo_clasico(marco);

    auto* g = new QGridLayout(marco);
    g->addWidget(new QLabel(QStringLiteral("Mes"), marco), 0, 0);
    g->addWidget(cmbMes, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Año"), marco), 0, 2);
    g->addWidget(txtAnio, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Nómina"), marco), 0, 4);
    g->addWidget(cmbTipot, 0, 5);
    g->addWidget(chkMet, 0, 6);
    g->addWidget(new QLabel(QStringLiteral("Sucursal:"), marco), 1, 0);
    g->addWidget(cmbSucursal, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Ordenar Por:"), marco), 1, 4);
    g->addWidget(cmbOrdenar, 1, 5);
    fpReporte = colocar_grid_reporte(this, marco);

    txtAnio->setText(QString::number(hoy.year()));
    aplicar_estilo(this);
    mostrar_empresa(this);
    resize(1000, 600);
    {
        ListaCombo meses(cmbMes);
        cargar_meses(meses, QStringLiteral("(Seleccione)"), hoy);
    }
    // Headings are prepared before any listing exists. The sheet is written first and the grid
    // synchronised afterwards, the same order verReporte keeps.
    preparar_hoja_registro(conexion(), contexto_sesion().empresa, fpReporte->hoja(),
                           titulo_registro_asegurados(nullptr), palette().color(backgroundRole()));
    fpReporte->sincronizar();
}

OpcionesRegistroAsegurados FrmRPA::opciones() const
{
    OpcionesRegistroAsegurados o;
    o.mes = cmbMes->currentIndex();
    o.nombre_mes = cmbMes->currentText();
    o.anio = txtAnio->text();
    o.filtro = leer_filtros_trabajadores(filtros_);
    o.clasico = chkMet->isChecked();
    return o;
}

void FrmRPA::verReporte()
{
    const OpcionesRegistroAsegurados o = opciones();
    // A period that cannot be read stops here, before the session dates or the sheet are touched.
    const auto primero = primer_dia_registro(o);
    if (!primero) {
        mostrar_error(primero.error());
        return;
    }
    // The period values as the listing leaves them: the month's first day
    // and, once a worker's salary was looked up, its first day again.
    sesion().fecha_desde_actual = *primero;
    sesion().fecha_hasta_actual = ultimo_dia_mes(*primero);
    const auto r = construir_registro_asegurados(conexion(), contexto_sesion().empresa, fpReporte->hoja(), o,
                                                 palette().color(backgroundRole()));
    // Synchronised before the result is checked, so the grid follows the sheet even when the
    // listing failed.
    fpReporte->sincronizar();
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    // For March 2024 the session runs from 1 to 31 March during the listing; with rows below the
    // headings it ends as 1 March to 1 March.
    if (fpReporte->hoja().filas() > filas_encabezado_registro)
        sesion().fecha_hasta_actual = *primero;
}

void FrmRPA::keyReleaseEvent(QKeyEvent* evento)
{
    if (tecla_reporte(this, evento->key()))
        evento->accept();
    else
        QWidget::keyReleaseEvent(evento);
}
