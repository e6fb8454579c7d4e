/*
 * Offers the filters of a report by date range and shows the result on a grid. The constructor
 * fills the combos, proposes a month and year and prepares the empty sheet. verReporte then passes
 * entrada(), a fresh reading of the controls, to the report function, which writes on the grid's
 * sheet. No result is kept between builds: a double-click works from what the sheet shows at that
 * moment.
 */
#include "benefits/ui/frm_prestacion_lot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "bd/conexion.h"
#include "benefits/prestaciones_lot.h"
#include "benefits/ui/trabajador_fila.h"
#include "common/avisos.h"
#include "common/periodos.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/fechas_qt.h"
#include "hoja/ui/hoja_grid.h"
#include "masters/catalogos.h"

FrmPrestacionLot::FrmPrestacionLot(QWidget* padre, const QDate& hoy) : QWidget(padre)
{
    setObjectName(QStringLiteral("FrmPrestacionLot"));
    setWindowTitle(QStringLiteral("Prestaciones LOTTT"));

    auto* seleccione = new QGroupBox(QStringLiteral("Seleccione"), this);
    cmbMov = crear_combo(seleccione, "cmbMov");
    txtAnio = crear_caja(seleccione, "txtAnio", 4);
    txtAnio->setMaximumWidth(60);
    cmbNomina = crear_combo(seleccione, "cmbNomina");
    cmbCondicion = crear_combo(seleccione, "cmbCondicion");
    cmbCondicion->addItems({QStringLiteral("(Todos)"), QStringLiteral("Activo"), QStringLiteral("Reposo"),
                            QStringLiteral("Vacaciones"), QStringLiteral("Liquidado")});
    cmbOrdenar = crear_combo(seleccione, "cmbOrdenar");
    cmbOrdenar->addItems({QStringLiteral("Apellido"), QStringLiteral("Nombre"), QStringLiteral("Código"),
                          QStringLiteral("Cédula"), QStringLiteral("Fecha Ingreso")});
    cmbOrdenar->setToolTip(QStringLiteral("Ordena el listado según la opción seleccionada"));
    chkBono = crear_casilla(seleccione, "chkBono", QStringLiteral("Bono adicional a partir del 2do año"));

    auto* por_fechas = new QGroupBox(QStringLiteral("Por Fechas"), seleccione);
    DTPDesde = crear_fecha_opcional(por_fechas, "DTPDesde");
    DTPHasta = crear_fecha_opcional(por_fechas, "DTPHasta");
    cmdMA = crear_boton(por_fechas, "cmdMA", QStringLiteral("<"));
    cmdDA = crear_boton(por_fechas, "cmdDA", QStringLiteral("H"));
    cmdMS = crear_boton(por_fechas, "cmdMS", QStringLiteral(">"));
    {
        auto* g = new QGridLayout(por_fechas);
        g->addWidget(new QLabel(QStringLiteral("Desde"), por_fechas), 0, 0);
        g->addWidget(DTPDesde, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Hasta"), por_fechas), 1, 0);
        g->addWidget(DTPHasta, 1, 1);
        g->addLayout(fila_botones({cmdMA, cmdDA, cmdMS}), 2, 0, 1, 2);
    }
    {
        auto* g = new QGridLayout(seleccione);
        g->addWidget(new QLabel(QStringLiteral("Periodo:"), seleccione), 0, 0);
        g->addWidget(cmbMov, 0, 1);
        g->addWidget(txtAnio, 0, 2);
        g->addWidget(new QLabel(QStringLiteral("Nómina:"), seleccione), 1, 0);
        g->addWidget(cmbNomina, 1, 1, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Condición:"), seleccione), 2, 0);
        g->addWidget(cmbCondicion, 2, 1, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Ordenar por:"), seleccione), 3, 0);
        g->addWidget(cmbOrdenar, 3, 1, 1, 2);
        g->addWidget(chkBono, 4, 0, 1, 3);
        g->addWidget(por_fechas, 0, 3, 5, 1);
    }

    fpReporte = colocar_grid_reporte(this, seleccione);
    aplicar_estilo(this);
    mostrar_empresa(this);
    resize(1100, 600);
    {
        // The month before this one; "(seleccione)" in January, which
        // reports December of the year before.
        ListaCombo meses(cmbMov);
        cargar_meses(meses, QStringLiteral("(seleccione)"), hoy);
        // The list opens with "(seleccione)" at 0, so for a day in May the value 4 stands for
        // April. entrada() uses the position in the list as the month number, which holds only
        // while that first entry stays ahead of January.
        meses.seleccionar(hoy.month() - 1);
        ListaCombo tipos(cmbNomina);
        llenar_combo_tipo_empleado(conexion(), tipos, true);
    }
    txtAnio->setText(QString::number(hoy.year()));
    cmbCondicion->setCurrentIndex(0);
    cmbOrdenar->setCurrentIndex(0);
    // Lays out the sheet before the first build; as after a build, sincronizar must follow the
    // change.
    preparar_prestaciones_lot(fpReporte->hoja());
    fpReporte->sincronizar();

    // The three buttons share one helper and differ only in the range function they pass. None of
    // them builds the report, so the sheet keeps the former range until the next verReporte.
    connect(cmdDA, &QPushButton::clicked, this, [this] { fijar_rango_fechas(DTPDesde, DTPHasta, rango_hoy); });
    connect(cmdMA, &QPushButton::clicked, this, [this] { fijar_rango_fechas(DTPDesde, DTPHasta, rango_mes_anterior); });
    connect(cmdMS, &QPushButton::clicked, this,
            [this] { fijar_rango_fechas(DTPDesde, DTPHasta, rango_mes_siguiente); });
    // Adds 1 to both indexes because the sheet counts from 1: a click on the first column arrives
    // as column 1.
    connect(fpReporte, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { doble_clic(i.column() + 1, i.row() + 1); });
}

EntradaPrestacionLot FrmPrestacionLot::entrada() const
{
    EntradaPrestacionLot e;
    // 0 stands for no month chosen; a combo without a selection (-1) is brought to the same value.
    e.mes = std::max(0, cmbMov->currentIndex());
    // Handed on as typed, with no conversion to a number here.
    e.anio = txtAnio->text();
    e.desde = fecha_opcional(DTPDesde);
    e.hasta = fecha_opcional(DTPHasta);
    if (cmbNomina->currentIndex() > 0)
        e.id_nomina = cmbNomina->currentData().toInt();
    if (cmbCondicion->currentIndex() > 0)
        e.condicion = cmbCondicion->currentText();
    // The position is the sort key, from 0 for "Apellido" to 4 for "Fecha Ingreso", so reordering
    // the items of cmbOrdenar changes what each one sorts by.
    e.orden = cmbOrdenar->currentIndex();
    e.bono_adicional = chkBono->isChecked();
    return e;
}

void FrmPrestacionLot::verReporte()
{
    const auto r = reporte_prestaciones_lot(conexion(), contexto_sesion().empresa, entrada(), fpReporte->hoja(),
                                            palette().color(backgroundRole()));
    // Done before the result is looked at, so the grid matches the sheet after a failed build too.
    fpReporte->sincronizar();
    if (!r)
        mostrar_error(r.error());
}

// Relies on the one-based positions the constructor's connection supplies. Rows before
// primera_fila_prestaciones_lot are skipped here.
void FrmPrestacionLot::doble_clic(int col, int fila)
{
    // The totals row's text is no worker id: nothing opens there.
    if (col == 1 && fila >= primera_fila_prestaciones_lot)
        abrir_con_trabajador_de_fila(fpReporte->hoja(), fila, QStringLiteral("frmTrab"));
}

// Keys that tecla_reporte does not take go to the base class, which leaves them unaccepted so that
// they can reach the parent widget.
void FrmPrestacionLot::keyReleaseEvent(QKeyEvent* evento)
{
    if (tecla_reporte(this, evento->key()))
        evento->accept();
    else
        QWidget::keyReleaseEvent(evento);
}
