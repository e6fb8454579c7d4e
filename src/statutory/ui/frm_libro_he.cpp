/*
 * Shows a month's overtime book in a report grid, with a month list and a year box as its only
 * filters. The constructor prepares an empty book under the title for the opening month, and
 * verReporte rebuilds the same sheet from whatever opciones reads at that moment. After either
 * step sincronizar carries the sheet over to the grid.
 */
#include "statutory/ui/frm_libro_he.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/periodos.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "hoja/ui/hoja_grid.h"
#include "statutory/libro_horas_extras.h"

FrmLibroHE::FrmLibroHE(QWidget* padre, const QDate& hoy) : QWidget(padre)
{
    setObjectName(QStringLiteral("FrmLibroHE"));
    setWindowTitle(QStringLiteral("Libro de Horas Extras"));

    auto* marco = new QGroupBox(QStringLiteral("Seleccione"), this);
    cmbMes = crear_combo(marco, "cmbMes");
    txtAnio = crear_caja(marco, "txtAnio", 4);
    txtAnio->setAlignment(Qt::AlignRight);
    auto* g = new QGridLayout(marco);
    g->addWidget(new QLabel(QStringLiteral("Mes:"), marco), 0, 0);
    g->addWidget(cmbMes, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Año:"), marco), 0, 2);
    g->addWidget(txtAnio, 0, 3);
    g->setColumnStretch(4, 1);
    fpReporte = colocar_grid_reporte(this, marco);

    txtAnio->setText(QString::number(hoy.year()));
    aplicar_estilo(this);
    mostrar_empresa(this);
    resize(1000, 600);
    {
        // The months must be loaded before the sheet is prepared, because the opening title is
        // made from the combo's current text and the year box.
        ListaCombo meses(cmbMes);
        cargar_meses(meses, QStringLiteral("(Seleccione)"), hoy);
    }
    preparar_libro_horas_extras(conexion(), contexto_sesion().empresa, fpReporte->hoja(),
                                titulo_libro_horas_extras(cmbMes->currentText(), txtAnio->text()),
                                palette().color(backgroundRole()));
    fpReporte->sincronizar();
}

OpcionesLibroHE FrmLibroHE::opciones() const
{
    OpcionesLibroHE o;
    // The position doubles as the month number, which holds while the placeholder keeps position
    // 0: March is then 3, and 0 means no month chosen. The year is passed on as typed.
    o.mes = cmbMes->currentIndex();
    o.nombre_mes = cmbMes->currentText();
    o.anio = txtAnio->text();
    return o;
}

void FrmLibroHE::verReporte()
{
    const auto r = construir_libro_horas_extras(conexion(), contexto_sesion().empresa, fpReporte->hoja(), opciones(),
                                                palette().color(backgroundRole()));
    // Refreshed before the error is shown, so the grid does not lag behind a sheet the failed
    // build may have changed.
    fpReporte->sincronizar();
    if (!r)
        mostrar_error(r.error());
}

void FrmLibroHE::keyReleaseEvent(QKeyEvent* evento)
{
    // The key is offered to the report shortcuts first; one they do not take goes on to QWidget
    // for its usual handling.
    if (tecla_reporte(this, evento->key()))
        evento->accept();
    else
        QWidget::keyReleaseEvent(evento);
}
