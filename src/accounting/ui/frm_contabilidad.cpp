#include "accounting/ui/frm_contabilidad.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "accounting/reporte_contable.h"
#include "common/avisos.h"
#include "common/catalogos.h"
#include "common/periodos.h"
#include "common/sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/fechas_qt.h"
#include "hoja/impresion.h"
#include "hoja/ui/hoja_grid.h"

FrmContabilidad::FrmContabilidad(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("FrmContabilidad"));
    setWindowTitle(QStringLiteral("Contabilidad"));

    cmbProceso = crear_combo(this, "cmbProceso");
    marcar_obligatorio(cmbProceso);
    cmbNomina = crear_combo(this, "cmbNomina");
    cmbSucursal = crear_combo(this, "cmbSucursal");
    cmbProCan = crear_combo(this, "cmbProCan");
    DTPDesde = crear_fecha(this, "DTPDesde");
    DTPHasta = crear_fecha(this, "DTPHasta");
    cmbCBT = crear_combo(this, "cmbCBT");
    marcar_obligatorio(cmbCBT);
    ChkResumen = crear_casilla(this, "ChkResumen", QStringLiteral("Resumen"));
    pLogo = new QLabel(this);
    pLogo->setObjectName(QStringLiteral("pLogo"));
    fpReporte = new GridHoja(this);
    fpReporte->setObjectName(QStringLiteral("fpReporte"));

    auto etiqueta = [this](const QString& texto) { return new QLabel(texto, this); };
    auto* filtros = new QGridLayout;
    filtros->addWidget(etiqueta(QStringLiteral("Proceso:")), 0, 0);
    filtros->addWidget(cmbProceso, 0, 1);
    filtros->addWidget(etiqueta(QStringLiteral("Nómina:")), 0, 2);
    filtros->addWidget(cmbNomina, 0, 3);
    filtros->addWidget(etiqueta(QStringLiteral("Sucursal:")), 0, 4);
    filtros->addWidget(cmbSucursal, 0, 5);
    filtros->addWidget(etiqueta(QStringLiteral("Calendario:")), 1, 0);
    filtros->addWidget(cmbProCan, 1, 1);
    auto* fechas = new QHBoxLayout;
    fechas->addWidget(DTPDesde);
    fechas->addWidget(DTPHasta);
    filtros->addLayout(fechas, 1, 2, 1, 2);
    filtros->addWidget(etiqueta(QStringLiteral("Modalidad:")), 1, 4);
    filtros->addWidget(cmbCBT, 1, 5);
    filtros->addWidget(ChkResumen, 1, 6);
    filtros->addWidget(pLogo, 0, 7, 2, 1, Qt::AlignRight | Qt::AlignTop);
    filtros->setColumnStretch(7, 1);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(filtros);
    todo->addWidget(fpReporte, 1);

    // Load.
    aplicar_estilo(this);
    ListaCombo sucursales(cmbSucursal);
    cargar_clasificacion_4(sucursales);
    ListaCombo tipos(cmbNomina);
    llenar_combo_tipo_empleado(tipos, true);
    ListaCombo procesos(cmbProceso);
    llenar_combo_procesos(procesos, procesos_todos, false);
    for (const QString& m : modalidades_contables())
        cmbCBT->addItem(m);
    cmbCBT->setCurrentIndex(0);
    ChkResumen->setChecked(true);
    mostrar_logo(pLogo);
    mostrar_empresa(this);
    preparar_hoja(fpReporte->hoja(), 0, 4);
    resize(900, 600);

    connect(cmbProceso, &QComboBox::currentIndexChanged, this, &FrmContabilidad::cargar_periodos_proceso);
    connect(cmbProCan, &QComboBox::currentIndexChanged, this, [this] {
        ListaCombo periodos(cmbProCan);
        asignar_periodo(periodos, DTPDesde, DTPHasta);
    });
}

void FrmContabilidad::cargar_periodos_proceso()
{
    ListaCombo periodos(cmbProCan);
    llenar_combo_periodos(cmbProceso->currentIndex() >= 0 ? item_data_combo(ListaCombo(cmbProceso)) : -1, periodos);
}

void FrmContabilidad::verReporte()
{
    FiltrosContables f;
    if (cmbProceso->currentIndex() >= 0 && !cmbProceso->currentText().isEmpty()) {
        f.id_proceso = item_data_combo(ListaCombo(cmbProceso));
        f.id_nomina = std::max(0, item_data_combo(ListaCombo(cmbNomina)));
        f.desde = DTPDesde->date();
        f.hasta = DTPHasta->date();
        Sesion& s = sesion();
        s.id_proceso_actual = *f.id_proceso;
        s.id_nomina_actual = f.id_nomina;
        s.fecha_desde_actual = f.desde;
        s.fecha_hasta_actual = f.hasta;
    }
    f.id_sucursal = cmbSucursal->currentIndex() > 0 ? item_data_combo(ListaCombo(cmbSucursal)) : 0;
    f.modalidad = cmbCBT->currentText();
    f.resumen = ChkResumen->isChecked();
    f.centro_costo = sesion().empresa.empresa_centro_costo;
    const auto r = construir_reporte_contable(fpReporte->hoja(), f, palette().color(backgroundRole()));
    fpReporte->sincronizar();
    if (!r) {
        mostrar_error(r.error());
        // No process chosen: the box to choose it.
        if (r.error().es_regla())
            cmbProceso->setFocus();
    }
}
