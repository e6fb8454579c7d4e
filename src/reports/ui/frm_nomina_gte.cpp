/*
 * Runs the management payroll from a process, a payroll, a period and a dollar rate. The
 * constructor fills the boxes, records the opening, prepares the grid and last of all links
 * processes, processed periods and dates. The period list is not part of the filter itself: it
 * acts through the two dates, which filtro reads together with the other boxes. construir only
 * passes that filter to nomina_gerencial.
 */
#include "reports/ui/frm_nomina_gte.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/auditoria.h"
#include "common/sesion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/sesion_ventanas.h"
#include "definitions/procesos.h"
#include "hoja/impresion.h"
#include "payroll/ui/filtros_reporte.h"
#include "hoja/ui/hoja_grid.h"
#include "masters/catalogos.h"
#include "reports/nomina_gerencial.h"

namespace {

DisenoReporte diseno_nomina_gte()
{
    DisenoReporte d;
    d.nombre = QStringLiteral("FrmNominaGte");
    d.titulo = QStringLiteral("Nómina Gerencial");
    d.tag = QStringLiteral("Reportes");
    return d;
}

}  // namespace

FrmNominaGte::FrmNominaGte(QWidget* padre, const QDate& hoy) : BaseReporte(diseno_nomina_gte(), padre)
{
    auto* marco = new QGroupBox(QStringLiteral("Seleccione"), filtros());
    cmbProcesos = crear_combo(marco, "cmbProcesos");
    cmbNomina = crear_combo(marco, "cmbNomina");
    cmbProCan = crear_combo(marco, "cmbProCan");
    // The entries change with the process, so room for 26 characters is asked for whatever the
    // list holds at the moment.
    cmbProCan->setMinimumContentsLength(26);
    DTPDesde = crear_fecha(marco, "DTPDesde");
    DTPHasta = crear_fecha(marco, "DTPHasta");
    txtDolar = crear_caja(marco, "txtDolar", 12);
    cmbMostrar = crear_combo(marco, "cmbMostrar");
    auto* g = new QGridLayout(marco);
    const auto etiqueta = [marco](const char* t) {
        return new QLabel(QString::fromUtf8(t), marco);
    };
    g->addWidget(etiqueta("Proceso:"), 0, 0);
    g->addWidget(cmbProcesos, 0, 1);
    g->addWidget(etiqueta("Nómina:"), 0, 2);
    g->addWidget(cmbNomina, 0, 3);
    g->addWidget(etiqueta("Calendario:"), 1, 0);
    g->addWidget(cmbProCan, 1, 1);
    g->addWidget(etiqueta("Desde:"), 1, 2);
    g->addWidget(DTPDesde, 1, 3);
    g->addWidget(etiqueta("Hasta:"), 1, 4);
    g->addWidget(DTPHasta, 1, 5);
    g->addWidget(etiqueta("Dólar:"), 2, 0);
    g->addWidget(txtDolar, 2, 1);
    g->addWidget(etiqueta("Mostrar:"), 2, 2);
    g->addWidget(cmbMostrar, 2, 3);
    auto* capa = new QVBoxLayout(filtros());
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(marco);

    // Opening.
    {
        ListaCombo procesos(cmbProcesos);
        llenar_combo_procesos(conexion(), procesos, procesos_todos, true);
        ListaCombo tipos(cmbNomina);
        llenar_combo_tipo_empleado(conexion(), tipos, true);
    }
    DTPDesde->setDate(hoy);
    DTPHasta->setDate(hoy);
    txtDolar->setText(QStringLiteral("0"));
    // The positions here are cast to MostrarGerencial in filtro, so their order must match that
    // enum.
    llenar_orden(cmbMostrar,
                 {QStringLiteral("(Todos)"), QStringLiteral("Asignacciones"), QStringLiteral("Deducciones")});
    registrar_auditoria(QStringLiteral("Entró al formulario de nómina procesada gerencial"), QString());
    // This is written to the print values outside the window, so it is not bound to this report
    // alone; it is set before the grid is prepared.
    valores_impresion().fila_actual = 5;
    preparar_gerencial(conexion(), contexto_sesion(), fpReporte->hoja(), fondo());
    sincronizar();

    // Linked after the process list and the dates have their opening values, so setting those does
    // not run through the link.
    enlazar_periodos_procesados(cmbProcesos, cmbProCan, DTPDesde, DTPHasta);
}

// Reads the boxes without changing them, so it can be called at any time to see what the next run
// would use. Process and payroll go as id and as shown text.
FiltroGerencial FrmNominaGte::filtro() const
{
    FiltroGerencial f;
    f.id_proceso = id_filtro(cmbProcesos);
    f.proceso = cmbProcesos->currentText();
    f.id_nomina = id_filtro(cmbNomina);
    f.nomina = cmbNomina->currentText();
    f.desde = DTPDesde->date();
    f.hasta = DTPHasta->date();
    // Kept as text, "0" unless edited; nothing here turns it into a number.
    f.dolar = txtDolar->text();
    f.mostrar = static_cast<MostrarGerencial>(std::max(0, cmbMostrar->currentIndex()));
    return f;
}

Resultado<void> FrmNominaGte::construir(Hoja& h)
{
    return nomina_gerencial(conexion(), contexto_sesion(), h, filtro(), fondo());
}
