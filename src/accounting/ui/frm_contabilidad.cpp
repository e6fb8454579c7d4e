/*
 * Collects the filters of the accounting report and passes them to construir_reporte_contable,
 * which fills the sheet. The combos form a chain: a new process reloads the periods in cmbProCan,
 * and a change of period hands the two date boxes to asignar_periodo. construir reads the dates
 * and not the period, so dates edited by hand afterwards are the ones used. When a process is
 * chosen, the run also stores process, worker type and dates in the session.
 */
#include "accounting/ui/frm_contabilidad.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>

#include "accounting/reporte_contable.h"
#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/periodos.h"
#include "common/sesion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/fechas_qt.h"
#include "definitions/procesos.h"
#include "hoja/impresion.h"
#include "hoja/ui/hoja_grid.h"
#include "masters/catalogos.h"
#include "treasury/periodos_sin_pagar.h"

namespace {

DisenoReporte diseno_contabilidad()
{
    DisenoReporte d;
    d.nombre = QStringLiteral("FrmContabilidad");
    d.titulo = QStringLiteral("Contabilidad");
    d.teclas = true;
    return d;
}

}  // namespace

FrmContabilidad::FrmContabilidad(QWidget* padre) : BaseReporte(diseno_contabilidad(), padre)
{
    QWidget* marco = filtros();
    cmbProceso = crear_combo(marco, "cmbProceso");
    marcar_obligatorio(cmbProceso);
    cmbNomina = crear_combo(marco, "cmbNomina");
    cmbSucursal = crear_combo(marco, "cmbSucursal");
    cmbProCan = crear_combo(marco, "cmbProCan");
    DTPDesde = crear_fecha(marco, "DTPDesde");
    DTPHasta = crear_fecha(marco, "DTPHasta");
    cmbCBT = crear_combo(marco, "cmbCBT");
    marcar_obligatorio(cmbCBT);
    ChkResumen = crear_casilla(marco, "ChkResumen", QStringLiteral("Resumen"));
    pLogo = new QLabel(marco);
    pLogo->setObjectName(QStringLiteral("pLogo"));

    auto etiqueta = [marco](const QString& texto) {
        return new QLabel(texto, marco);
    };
    auto* rejilla = new QGridLayout(marco);
    rejilla->setContentsMargins(0, 0, 0, 0);
    rejilla->addWidget(etiqueta(QStringLiteral("Proceso:")), 0, 0);
    rejilla->addWidget(cmbProceso, 0, 1);
    rejilla->addWidget(etiqueta(QStringLiteral("Nómina:")), 0, 2);
    rejilla->addWidget(cmbNomina, 0, 3);
    rejilla->addWidget(etiqueta(QStringLiteral("Sucursal:")), 0, 4);
    rejilla->addWidget(cmbSucursal, 0, 5);
    rejilla->addWidget(etiqueta(QStringLiteral("Calendario:")), 1, 0);
    rejilla->addWidget(cmbProCan, 1, 1);
    auto* fechas = new QHBoxLayout;
    fechas->addWidget(DTPDesde);
    fechas->addWidget(DTPHasta);
    rejilla->addLayout(fechas, 1, 2, 1, 2);
    rejilla->addWidget(etiqueta(QStringLiteral("Modalidad:")), 1, 4);
    rejilla->addWidget(cmbCBT, 1, 5);
    rejilla->addWidget(ChkResumen, 1, 6);
    rejilla->addWidget(pLogo, 0, 7, 2, 1, Qt::AlignRight | Qt::AlignTop);
    // The logo's column takes the spare width, which keeps the filters together on the left and
    // the logo at the right edge.
    rejilla->setColumnStretch(7, 1);

    // Load.
    ListaCombo sucursales(cmbSucursal);
    cargar_clasificacion_4(conexion(), sucursales);
    ListaCombo tipos(cmbNomina);
    llenar_combo_tipo_empleado(conexion(), tipos, true);
    ListaCombo procesos(cmbProceso);
    llenar_combo_procesos(conexion(), procesos, procesos_todos, false);
    for (const QString& m : modalidades_contables())
        cmbCBT->addItem(m);
    cmbCBT->setCurrentIndex(0);
    ChkResumen->setChecked(true);
    mostrar_logo(pLogo);
    preparar_hoja(fpReporte->hoja(), 0, 4);
    resize(900, 600);

    // Both connections come after the loading above, so filling the combos and setting their first
    // values does not start the chain from process to period to dates.
    connect(cmbProceso, &QComboBox::currentIndexChanged, this, &FrmContabilidad::cargar_periodos_proceso);
    connect(cmbProCan, &QComboBox::currentIndexChanged, this, [this] {
        ListaCombo periodos(cmbProCan);
        asignar_periodo(periodos, DTPDesde, DTPHasta);
    });
}

void FrmContabilidad::cargar_periodos_proceso()
{
    ListaCombo periodos(cmbProCan);
    // With no process selected, -1 is passed in place of an id. Refilling cmbProCan can change its
    // index, and that runs the period handler connected in the constructor.
    llenar_combo_periodos(conexion(), cmbProceso->currentIndex() >= 0 ? item_data_combo(ListaCombo(cmbProceso)) : -1,
                          periodos);
}

Resultado<void> FrmContabilidad::construir(Hoja& h)
{
    FiltrosContables f;
    // Without a process, id_proceso stays unset and the worker type and dates keep their defaults;
    // the report is still asked for, so the refusal comes back as a Fallo and reaches al_fallar.
    if (cmbProceso->currentIndex() >= 0 && !cmbProceso->currentText().isEmpty()) {
        f.id_proceso = item_data_combo(ListaCombo(cmbProceso));
        // Negative item data, such as -1, becomes 0, so the report and the session never receive a
        // negative worker type.
        f.id_nomina = std::max(0, item_data_combo(ListaCombo(cmbNomina)));
        f.desde = DTPDesde->date();
        f.hasta = DTPHasta->date();
        Sesion& s = sesion();
        // The session is written before the report is built, so the selection stays there even if
        // the build fails.
        s.id_proceso_actual = *f.id_proceso;
        s.id_nomina_actual = f.id_nomina;
        s.fecha_desde_actual = f.desde;
        s.fecha_hasta_actual = f.hasta;
    }
    // Index 0 and no selection both give branch 0; the item data is read from index 1 on.
    f.id_sucursal = cmbSucursal->currentIndex() > 0 ? item_data_combo(ListaCombo(cmbSucursal)) : 0;
    // The form is passed as its visible text, so the entries of cmbCBT must stay exactly as
    // modalidades_contables returns them.
    f.modalidad = cmbCBT->currentText();
    f.resumen = ChkResumen->isChecked();
    f.centro_costo = sesion().empresa.empresa_centro_costo;
    return construir_reporte_contable(conexion(), contexto_sesion().empresa, h, f, fondo());
}

void FrmContabilidad::al_fallar(const Fallo& fallo)
{
    // No process chosen: the box to choose it.
    if (fallo.es_regla())
        cmbProceso->setFocus();
}
