/*
 * Builds printable pay receipts, one worker to a page, from the opener's selection and two stored
 * settings. cargar is the single path: it finds the kind of run, picks the matching format, reads
 * the receipts, writes the sheet, sets the paper and only then reports a failure. The toolbar
 * switch does not touch the sheet itself; it stores its setting and calls cargar, which reads it
 * back.
 */
#include "payroll/ui/frm_nomina_mc.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QToolBar>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/ajustes.h"
#include "common/avisos.h"
#include "common/sesion.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "definitions/procesos.h"
#include "definitions/ui/sesion_proceso.h"
#include "hoja/dialogo_impresora.h"
#include "hoja/ui/hoja_grid.h"
#include "hoja/ui/vista_previa.h"
#include "payroll/ui/recibos_entregados.h"

namespace {

const QString aplicacion_impresora = QStringLiteral("SistFPW");
const QString seccion_impresora = QStringLiteral("RegImpresora");
// These two captions also carry state: cambiar_sueldo_integral compares the button's text with
// mostrar_integral to know which way to switch.
const QString mostrar_integral = QStringLiteral("Mostrar Sueldo Integral en el Recibo");
const QString quitar_integral = QStringLiteral("Quitar Sueldo Integral en el Recibo");

QString ajuste_impresora(const char* clave, const QString& defecto)
{
    return leer_ajuste(aplicacion_impresora, seccion_impresora, QString::fromLatin1(clave), defecto);
}

// With nothing stored the default "0" means off. Any other text than "0", after trimming, counts
// as on.
bool con_sueldo_integral()
{
    return ajuste_impresora("Si", QStringLiteral("0")).trimmed() != QLatin1String("0");
}

// The month whose integral salary the receipts carry.
QDate mes_sueldo_integral(const QDate& desde)
{
    // With the setting on, a period starting on 31 March gives 1 February: addMonths stops at the
    // end of February and the day is then set to 1. With it off, the current date in March gives 1
    // April.
    const QDate mes = con_sueldo_integral() ? desde.addMonths(-1) : QDate::currentDate().addMonths(1);
    return QDate(mes.year(), mes.month(), 1);
}

}  // namespace

FrmNominaMC::FrmNominaMC(QWidget* padre, const EntregaRecibos& entrega) : QDialog(padre), entrega_(entrega)
{
    setObjectName(QStringLiteral("FrmNominaMC"));
    setWindowTitle(QStringLiteral("Pre-Nómina"));
    setSizeGripEnabled(true);
    vista_previa = [](Hoja& h, QWidget* v) {
        mostrar_vista_previa(h, v);
    };

    FrLiquidar = new QFrame(this);
    FrLiquidar->setObjectName(QStringLiteral("FrLiquidar"));
    FrLiquidar->setFrameShape(QFrame::NoFrame);
    tbLiquidar = new QToolBar(FrLiquidar);
    tbLiquidar->setObjectName(QStringLiteral("tbLiquidar"));
    tbLiquidar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    cmdImprimir = tbLiquidar->addAction(QStringLiteral("Imprimir"));
    cmdImprimir->setObjectName(QStringLiteral("cmdImprimir"));
    // A provisional caption; cargar sets the right one at the end of the constructor.
    cmdSueldoIntegral = tbLiquidar->addAction(mostrar_integral);
    cmdSueldoIntegral->setObjectName(QStringLiteral("cmdSueldoIntegral"));
    auto* marco = new QHBoxLayout(FrLiquidar);
    marco->setContentsMargins(0, 0, 0, 0);
    marco->addWidget(tbLiquidar);

    CRViewer1 = new GridHoja(this);
    CRViewer1->setObjectName(QStringLiteral("CRViewer1"));
    auto* arriba = new QHBoxLayout;
    arriba->addStretch(1);
    arriba->addWidget(FrLiquidar);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(CRViewer1, 1);
    abrir_hoja_a_tamano_de_lectura(this, CRViewer1->hoja());

    connect(cmdImprimir, &QAction::triggered, this, &FrmNominaMC::imprimir);
    connect(cmdSueldoIntegral, &QAction::triggered, this, &FrmNominaMC::cambiar_sueldo_integral);

    aplicar_estilo(this);
    cargar();
}

void FrmNominaMC::cargar()
{
    // The caption names what the next click will do, not the present state: with the integral
    // salary on it offers to remove it.
    cmdSueldoIntegral->setText(con_sueldo_integral() ? quitar_integral : mostrar_integral);
    setWindowTitle(QStringLiteral("Nómina"));

    const SeleccionRecibos s = seleccion_recibos_entregada(entrega_);
    OpcionesLectura o;
    o.mes_integral = mes_sueldo_integral(s.desde);
    FormatoRecibos f = formato_empresa_recibos();
    f.copia = false;
    f.pagina_por_trabajador = true;
    const auto utilidad = nomina_utilidad();
    // The ticket query runs only when the run was read as not profit sharing; otherwise a plain
    // false takes its place. So at most one special format applies, and `ok` is true only when
    // each answer needed was read.
    const auto tickets = utilidad && !*utilidad ? nomina_tickets() : Resultado<bool>(false);
    const bool ok = utilidad && tickets;
    if (utilidad && *utilidad)
        formato_utilidades(f, s.hasta);
    else if (ok && *tickets)
        formato_cesta_tickets(f, FormaRecibos::Impresos);
    // None when the run's kind could not be read.
    std::optional<Resultado<std::vector<ReciboTrabajador>>> recibos;
    if (ok)
        recibos = leer_recibos(conexion(), s, FormaRecibos::Impresos, o);

    Hoja& h = CRViewer1->hoja();
    // Two layers: the optional is empty when the run's kind was not read, the result inside it
    // fails when the receipts were not. In both cases an empty list is written, which removes the
    // receipts of the former load.
    escribir_recibos(h, recibos && *recibos ? **recibos : std::vector<ReciboTrabajador>(), f);
    // The paper remembered, else letter; the one used is remembered.
    const QPageSize papel = tamano_pagina(ajuste_impresora("Papel", QStringLiteral("0")).trimmed().toInt());
    // Set after the sheet is written, so the remembered paper has the last word on the page size.
    h.impresion().pagina.setPageSize(papel.isValid() ? papel : QPageSize(QPageSize::Letter));
    guardar_ajuste(aplicacion_impresora, seccion_impresora, QStringLiteral("Papel"),
                   QString::number(h.impresion().pagina.pageSize().windowsId()));
    // Reported last, when sheet, caption and paper are already settled behind the message. The
    // error of `utilidad` goes first because `tickets` is a real query only when `utilidad` was
    // read.
    if (!recibos)
        mostrar_error(!utilidad ? utilidad.error() : tickets.error());
    else if (!*recibos)
        mostrar_error(recibos->error());
}

void FrmNominaMC::cambiar_sueldo_integral()
{
    // The offer to show stores "1", the offer to remove stores "0"; cargar then changes the
    // caption.
    guardar_ajuste(aplicacion_impresora, seccion_impresora, QStringLiteral("Si"),
                   cmdSueldoIntegral->text() == mostrar_integral ? QStringLiteral("1") : QStringLiteral("0"));
    cargar();
}

void FrmNominaMC::imprimir()
{
    imprimir_sin_usuario(CRViewer1->hoja(), this, vista_previa);
}
