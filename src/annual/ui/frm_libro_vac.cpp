/*
 * Shows a vacation book in a grid for a chosen month and year. The constructor fills in the filter
 * widgets and prepares the sheet, and verReporte builds the report into that same sheet on
 * request. Both take their criteria from filtro(), which reads the widgets afresh each time, and
 * both call sincronizar() once the sheet has been written.
 */
#include "annual/ui/frm_libro_vac.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "annual/libro_vacaciones.h"
#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/periodos.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "hoja/ui/hoja_grid.h"

FrmLibroVac::FrmLibroVac(QWidget* padre, const QDate& hoy) : QWidget(padre)
{
    setObjectName(QStringLiteral("FrmLibroVac"));
    setWindowTitle(QStringLiteral("Libro de Vacaciones"));

    auto* marco = new QGroupBox(QStringLiteral("Seleccione"), this);
    cmbMes = crear_combo(marco, "cmbMes");
    cmbMes->setMinimumWidth(140);
    txtAnio = crear_caja(marco, "txtAnio", 4);
    txtAnio->setMaximumWidth(70);
    auto* fila = new QHBoxLayout(marco);
    fila->addWidget(new QLabel(QStringLiteral("Mes:"), marco));
    fila->addWidget(cmbMes);
    fila->addWidget(new QLabel(QStringLiteral("Año"), marco));
    fila->addWidget(txtAnio);
    fila->addStretch();

    fpReporte = colocar_grid_reporte(this, marco);

    aplicar_estilo(this);
    mostrar_empresa(this);
    resize(900, 600);

    // Year and months are filled in before the sheet is prepared, because filtro() below reads
    // them from the widgets.
    txtAnio->setText(QString::number(hoy.year()));
    {
        ListaCombo meses(cmbMes);
        cargar_meses(meses, QStringLiteral("(Seleccione)"), hoy);
    }
    preparar_libro_vacaciones(conexion(), contexto_sesion(), fpReporte->hoja(), filtro(),
                              palette().color(backgroundRole()));
    fpReporte->sincronizar();
}

FiltroLibroVacaciones FrmLibroVac::filtro() const
{
    FiltroLibroVacaciones f;
    // Qt gives -1 for a combo with nothing selected; the maximum turns it into 0, so `mes` is
    // never negative. Index 3 passes as 3.
    f.mes = std::max(0, cmbMes->currentIndex());
    f.nombre_mes = cmbMes->currentText();
    f.anio = txtAnio->text();
    return f;
}

void FrmLibroVac::verReporte()
{
    const auto r = construir_libro_vacaciones(conexion(), contexto_sesion(), fpReporte->hoja(), filtro(),
                                              palette().color(backgroundRole()));
    // Runs before the result is tested, so the grid follows the sheet even when the build fails.
    fpReporte->sincronizar();
    if (!r)
        mostrar_error(r.error());
}

void FrmLibroVac::keyReleaseEvent(QKeyEvent* evento)
{
    // A key that tecla_reporte does not take goes on to the base class, which keeps Qt's normal
    // handling.
    if (tecla_reporte(this, evento->key()))
        evento->accept();
    else
        QWidget::keyReleaseEvent(evento);
}
