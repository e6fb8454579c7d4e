/*
 * Builds the run's controls, fills them and reads them back as a run. The controls are tied in a
 * chain: a new process refills the periods, and a new period sets the two dates.
 * crear_cajas_corrida has to come first, since the other two functions work on the pointers it
 * returns.
 */
#include "payment/ui/cajas_corrida.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>

#include "bd/conexion.h"
#include "common/ui/controles.h"
#include "common/ui/fechas_qt.h"
#include "definitions/procesos.h"
#include "masters/catalogos.h"

CajasCorrida crear_cajas_corrida(QWidget* ventana, QGridLayout* rejilla, LlenarPeriodos periodos)
{
    CajasCorrida c;
    c.cmbProceso = crear_combo(ventana, "cmbProceso");
    c.cmbNomina = crear_combo(ventana, "cmbNomina");
    c.cmbProCan = crear_combo(ventana, "cmbProCan");
    c.DTPDesde = crear_fecha(ventana, "DTPDesde");
    c.DTPHasta = crear_fecha(ventana, "DTPHasta");
    rejilla->addWidget(new QLabel(QStringLiteral("Proceso:"), ventana), 0, 0);
    rejilla->addWidget(c.cmbProceso, 0, 1);
    rejilla->addWidget(new QLabel(QStringLiteral("Nómina:"), ventana), 0, 2);
    rejilla->addWidget(c.cmbNomina, 0, 3);
    rejilla->addWidget(new QLabel(QStringLiteral("Calendario:"), ventana), 1, 0);
    rejilla->addWidget(c.cmbProCan, 1, 1);
    rejilla->addWidget(c.DTPDesde, 1, 2);
    rejilla->addWidget(c.DTPHasta, 1, 3);
    // The lambdas copy the struct of pointers, as `c` is gone once the function returns; all its
    // members must therefore be set before this point. With `ventana` as context, the connections
    // end with the window.
    QObject::connect(c.cmbProceso, &QComboBox::currentIndexChanged, ventana, [c, periodos] {
        ListaCombo lista(c.cmbProCan);
        periodos(item_data_combo(ListaCombo(c.cmbProceso)), lista);
    });
    QObject::connect(c.cmbProCan, &QComboBox::currentIndexChanged, ventana,
                     [c] { asignar_periodo(ListaCombo(c.cmbProCan), c.DTPDesde, c.DTPHasta); });
    return c;
}

void llenar_cajas_corrida(const CajasCorrida& cajas)
{
    ListaCombo tipos(cajas.cmbNomina);
    llenar_combo_tipo_empleado(conexion(), tipos, true);
    // The process list comes with its connection already in place, so a change of index here also
    // refills the periods.
    ListaCombo procesos(cajas.cmbProceso);
    llenar_combo_procesos(conexion(), procesos, procesos_todos, true);
}

CorridaPago corrida_elegida(const CajasCorrida& cajas)
{
    CorridaPago r;
    r.id_proceso = item_data_combo(ListaCombo(cajas.cmbProceso));
    r.id_nomina = cajas.cmbNomina->currentIndex() >= 0 ? cajas.cmbNomina->currentData().toInt() : 0;
    // The dates come from the date boxes and not from the period, so dates changed by hand count.
    r.desde = cajas.DTPDesde->date();
    r.hasta = cajas.DTPHasta->date();
    return r;
}
