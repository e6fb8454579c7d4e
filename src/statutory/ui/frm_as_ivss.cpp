/*
 * Builds the IVSS salary-change window, lists the changes on the grid's sheet and writes the legal
 * file from that sheet. verReporte reads the controls through opciones, fills the sheet and keeps
 * the workers left out in sin_cedula_; generar then takes its lines from the sheet and passes
 * those workers on, without querying again. The listing therefore has to be made before the file.
 * Switching "Sueldo Integral" cuts the sheet back to its headings, so a listing and the option it
 * was made under stay together.
 */
#include "statutory/ui/frm_as_ivss.h"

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

#include "bd/conexion.h"
#include "common/ajustes.h"
#include "common/avisos.h"
#include "common/fechas.h"
#include "common/sesion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "hoja/ui/hoja_grid.h"
#include "masters/catalogos.h"
#include "statutory/archivo_legal.h"
#include "statutory/ivss.h"
#include "statutory/ui/filtros_trabajadores.h"

namespace {
const QString ajustes_ivss = QStringLiteral("SistFPW");
const QString opciones_ivss = QStringLiteral("RepNon");
const QString clave_integral = QStringLiteral("Int");
}  // namespace

FrmASIvss::FrmASIvss(QWidget* padre, const QDate& hoy) : QWidget(padre)
{
    setObjectName(QStringLiteral("FrmASIvss"));
    setWindowTitle(QStringLiteral("Ajuste de Sueldos IVSS"));

    auto* marco = new QGroupBox(QStringLiteral("Seleccione"), this);
    DTPHasta = crear_fecha(marco, "DTPHasta");
    cmbTipot = crear_combo(marco, "cmbTipot");
    chkMet = crear_metodo_clasico(marco);
    chkPer = crear_casilla(marco, "chkPer", QStringLiteral("Sueldo Integral"));
    Efect1 = new QWidget(marco);
    Efect1->setObjectName(QStringLiteral("Efect1"));
    Efect1->setToolTip(QStringLiteral("Colocar Período de la última nómina procesada"));
    Efect1->setAutoFillBackground(true);
    // The "#Efect1" selector keeps the white background to this panel; a bare rule would also
    // reach the labels and date boxes inside it.
    Efect1->setStyleSheet(QStringLiteral("#Efect1 { background: white; }"));
    DTPIni = crear_fecha(Efect1, "DTPIni");
    DTPFin = crear_fecha(Efect1, "DTPFin");
    archivo_ = crear_controles_archivo_legal(marco, carpeta_de_clase(QStringLiteral("IVSS")));
    // Second names for the controls held in archivo_, so the layout below and
    // generar_archivo_legal work on the same ones.
    txtRuta = archivo_.txtRuta;
    cmddir = archivo_.cmddir;
    cmdGenerar = archivo_.cmdGenerar;

    auto* periodo = new QHBoxLayout(Efect1);
    periodo->setContentsMargins(2, 2, 2, 2);
    periodo->addWidget(new QLabel(QStringLiteral("Desde:"), Efect1));
    periodo->addWidget(DTPIni);
    periodo->addWidget(new QLabel(QStringLiteral("Hasta:"), Efect1));
    periodo->addWidget(DTPFin);
    auto* g = new QGridLayout(marco);
    g->addWidget(new QLabel(QStringLiteral("Al:"), marco), 0, 0);
    g->addWidget(DTPHasta, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Nómina"), marco), 0, 2);
    g->addWidget(cmbTipot, 0, 3);
    g->addWidget(chkMet, 0, 4);
    g->addWidget(chkPer, 1, 0);
    g->addWidget(Efect1, 1, 1, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Guardar en"), marco), 2, 0);
    g->addWidget(txtRuta, 2, 1, 1, 3);
    g->addWidget(cmddir, 2, 4);
    g->addWidget(cmdGenerar, 2, 5);
    fpReporte = colocar_grid_reporte(this, marco);

    // Only a user's click comes here, since setChecked does not emit clicked; restoring the
    // setting therefore saves nothing, and the constructor has to set the panel's visibility
    // itself.
    connect(chkPer, &QCheckBox::clicked, this, [this](bool si) {
        guardar_ajuste(ajustes_ivss, opciones_ivss, clave_integral, si ? QStringLiteral("1") : QStringLiteral("0"));
        Efect1->setVisible(si);
        // A listing made under the other option cannot be written.
        sin_listado();
    });
    connect(cmdGenerar, &QPushButton::clicked, this, &FrmASIvss::generar);

    aplicar_estilo(this);
    mostrar_empresa(this);
    resize(900, 600);
    // The dates are set before sin_listado runs at the end, because the empty sheet's heading
    // takes the date in DTPHasta. A window opened on 10/02/2024 gets the period 01/02/2024 to
    // 29/02/2024.
    DTPHasta->setDate(hoy);
    DTPIni->setDate(primer_dia_mes(hoy));
    DTPFin->setDate(ultimo_dia_mes(hoy));
    {
        ListaCombo tipos(cmbTipot);
        llenar_combo_tipo_empleado(conexion(), tipos, true);
    }
    chkPer->setChecked(leer_ajuste(ajustes_ivss, opciones_ivss, clave_integral, QStringLiteral("0")) ==
                       QLatin1String("1"));
    Efect1->setVisible(chkPer->isChecked());
    sin_listado();
}

OpcionesCambioIvss FrmASIvss::opciones() const
{
    OpcionesCambioIvss o;
    o.al = DTPHasta->date();
    // The first entry stands for all the types, and an empty combo answers -1; both leave
    // id_nomina at its default, so no type is singled out.
    if (cmbTipot->currentIndex() > 0)
        o.id_nomina = cmbTipot->currentData().toInt();
    o.integral = chkPer->isChecked();
    o.desde = DTPIni->date();
    o.hasta = DTPFin->date();
    o.clasico = chkMet->isChecked();
    return o;
}

void FrmASIvss::sin_listado()
{
    // Rewrites the sheet with its headings only. The grid does not follow the sheet by itself, so
    // sincronizar has to come after each change of it.
    preparar_hoja_cambio_ivss(conexion(), contexto_sesion().empresa, fpReporte->hoja(), DTPHasta->date(),
                              palette().color(backgroundRole()));
    fpReporte->sincronizar();
}

void FrmASIvss::verReporte()
{
    const OpcionesCambioIvss o = opciones();
    // The period values as the listing leaves them: the month before
    // "Desde:", its end replaced by "Al:" without "Sueldo Integral".
    const auto [desde, hasta] = mes_anterior_ivss(o.desde);
    sesion().fecha_desde_actual = desde;
    // With "Desde:" in March and "Al:" on 31/03, the session's period starts in February and ends
    // with February when "Sueldo Integral" is ticked, on 31/03 when it is not. It is set before
    // the listing is built, so it changes even if that fails.
    sesion().fecha_hasta_actual = o.integral ? hasta : o.al;
    const auto r = construir_cambio_ivss(conexion(), contexto_sesion().empresa, fpReporte->hoja(), o,
                                         palette().color(backgroundRole()));
    fpReporte->sincronizar();
    // A failed listing empties the list, so names left out of an earlier one are not reported with
    // the next file.
    sin_cedula_ = r ? *r : QStringList();
    if (!r)
        mostrar_error(r.error());
}

QString FrmASIvss::Linea(int fila) const
{
    return linea_cambio_ivss(fpReporte->hoja(), fila);
}

void FrmASIvss::generar()
{
    GeneracionLegal g;
    // A pointer to the grid's own sheet, not a copy: the file takes the cells as they stand when
    // it is written, and dates or types changed since the last "Ver" play no part.
    g.hoja = &fpReporte->hoja();
    g.primera_fila = primera_fila_trabajador_legal;
    g.preparar = []() -> std::optional<QString> {
        return archivo_ivss();
    };
    // Called with a row number of that same sheet, counted from primera_fila_trabajador_legal, so
    // heading rows never reach Linea.
    g.linea = [this](int fila) {
        return Linea(fila);
    };
    g.sin_cedula = sin_cedula_;
    generar_archivo_legal(archivo_, g);
}

void FrmASIvss::keyReleaseEvent(QKeyEvent* evento)
{
    // A key the report window does not use goes to QWidget, which ignores it and so lets the
    // parent window have it.
    if (tecla_reporte(this, evento->key()))
        evento->accept();
    else
        QWidget::keyReleaseEvent(evento);
}
