/*
 * Lists workers' contributions in a sheet and writes the pension-fund file from that same sheet,
 * so verReporte has to come before generar. Besides the sheet, only sin_cedula_ is carried from
 * one to the other. The date and the code that complete each line are not kept in the listing:
 * they are read from their boxes while the file is being written.
 */
#include "statutory/ui/frm_fdj.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "bd/conexion.h"
#include "common/ajustes.h"
#include "common/avisos.h"
#include "common/carpetas.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "hoja/ui/hoja_grid.h"
#include "masters/catalogos.h"
#include "statutory/archivo_legal.h"
#include "statutory/fondo_jubilacion.h"

namespace {

// The application name here is "SistNPW", while the housing-fund and INCES windows use "SistFPW";
// settings saved under one are not found under the other.
const QString ajustes_fdj = QStringLiteral("SistNPW");
const QString seccion_ajustes = QStringLiteral("RegDsn");
const QString clave_codigo = QStringLiteral("codorg");
const QString clave_porcentaje = QStringLiteral("Fdjpporc");
const QString clave_carpeta = QStringLiteral("RutaFdjp");

}  // namespace

FrmFdJ::FrmFdJ(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("FrmFdJ"));
    setWindowTitle(QStringLiteral("Fondo de Jubilación  y Pensión"));

    auto* marco = new QGroupBox(QStringLiteral("Seleccione"), this);
    DTPHasta = crear_fecha_opcional(marco, "DTPHasta");
    txtPorc = crear_caja(marco, "txtPorc");
    txtPorc->setAlignment(Qt::AlignRight);
    cmbTipo = crear_combo(marco, "cmbTipo");
    cmbOrdenar = crear_combo(marco, "cmbOrdenar");
    txtCod = crear_caja(marco, "txtCod");
    // Names the setting in which the folder is remembered; the three pointers below refer to the
    // widgets inside archivo_.
    archivo_ = crear_controles_archivo_legal(marco, {ajustes_fdj, seccion_ajustes, clave_carpeta});
    txtRuta = archivo_.txtRuta;
    cmddir = archivo_.cmddir;
    cmdGenerar = archivo_.cmdGenerar;
    auto* g = new QGridLayout(marco);
    g->addWidget(new QLabel(QStringLiteral("Fecha:"), marco), 0, 0);
    g->addWidget(DTPHasta, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Porcentaje:"), marco), 0, 2);
    g->addWidget(txtPorc, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Código:"), marco), 0, 4);
    g->addWidget(txtCod, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("Tipo Empleado:"), marco), 1, 0);
    g->addWidget(cmbTipo, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Ordenar por:"), marco), 1, 2);
    g->addWidget(cmbOrdenar, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Guardar en:"), marco), 2, 0);
    g->addWidget(txtRuta, 2, 1, 1, 3);
    g->addWidget(cmddir, 2, 4);
    g->addWidget(cmdGenerar, 2, 5);
    fpReporte = colocar_grid_reporte(this, marco);
    connect(cmdGenerar, &QPushButton::clicked, this, &FrmFdJ::generar);
    // The focus loss belongs to the text box, so the window has to watch the box's events to save
    // the percentage; see eventFilter.
    txtPorc->installEventFilter(this);

    // Opening.
    aplicar_estilo(this);
    mostrar_empresa(this);
    resize(900, 600);
    txtPorc->setText(leer_ajuste(ajustes_fdj, seccion_ajustes, clave_porcentaje, QStringLiteral("3")));
    txtCod->setText(leer_ajuste(ajustes_fdj, seccion_ajustes, clave_codigo));
    // The window opens with no date chosen, and the empty sheet below gets its title from a null
    // QDate to match.
    vaciar_fecha(DTPHasta);
    {
        ListaCombo tipos(cmbTipo);
        llenar_combo_tipo_empleado(conexion(), tipos, true);
    }
    cmbOrdenar->addItems({QStringLiteral("Cédula"), QStringLiteral("Apellido"), QStringLiteral("Nombre")});
    cmbOrdenar->setCurrentIndex(0);
    preparar_hoja_fdj(conexion(), contexto_sesion().empresa, fpReporte->hoja(), titulo_fdj(QDate()),
                      palette().color(backgroundRole()));
    fpReporte->sincronizar();
}

OpcionesFdj FrmFdJ::opciones() const
{
    OpcionesFdj o;
    o.fecha = fecha_opcional(DTPHasta);
    o.porcentaje = txtPorc->text();
    // An id of 0 stands for no single type: it is used for the first entry and also when nothing
    // is selected.
    o.id_tipo = cmbTipo->currentIndex() > 0 ? cmbTipo->currentData().toInt() : 0;
    // The index is cast directly, so the combo's entries must keep the enum's order; -1 becomes 0.
    o.orden = static_cast<OpcionesFdj::Orden>(std::max(0, cmbOrdenar->currentIndex()));
    return o;
}

// Passes the options on unchecked, the percentage as typed text. The view is refreshed whatever
// the result, and a failure clears the list of workers left out so that it cannot outlive its
// listing.
void FrmFdJ::verReporte()
{
    const auto r = construir_fdj(conexion(), contexto_sesion().empresa, fpReporte->hoja(), opciones(),
                                 palette().color(backgroundRole()));
    fpReporte->sincronizar();
    sin_cedula_ = r ? *r : QStringList();
    if (!r)
        mostrar_error(r.error());
}

// Combines the row with the date and code now in their boxes, so a change to either reaches the
// file without a new listing.
QString FrmFdJ::Linea(int fila) const
{
    return linea_fdj(fpReporte->hoja(), fila, fecha_opcional(DTPHasta), txtCod->text());
}

void FrmFdJ::generar()
{
    // Read once and captured by value below, so the date that was checked is also the one that
    // names the file.
    const QDate fecha = fecha_opcional(DTPHasta);
    // falta_fdj returns the message for what is missing, or nothing. Stopping here means a
    // rejected attempt does not store the code.
    if (const auto falta = falta_fdj(txtCod->text(), fecha, fpReporte->hoja(), txtPorc->text())) {
        mostrar_error(*falta);
        return;
    }
    GeneracionLegal g;
    g.hoja = &fpReporte->hoja();
    g.primera_fila = primera_fila_trabajador_legal;
    // The checks are already done, so this step always gives a name, unlike its counterpart in the
    // housing-fund window, which may return nullopt.
    g.preparar = [this, fecha]() -> std::optional<QString> {
        guardar_ajuste(ajustes_fdj, seccion_ajustes, clave_codigo, txtCod->text());
        return archivo_fdj(fecha);
    };
    g.linea = [this](int fila) {
        return Linea(fila);
    };
    g.sin_cedula = sin_cedula_;
    generar_archivo_legal(archivo_, g);
}

bool FrmFdJ::eventFilter(QObject* objeto, QEvent* evento)
{
    // Only saves; the event still goes on to the box because the base class's answer is returned.
    // Returning true here would keep the focus change from the box itself.
    if (objeto == txtPorc && evento->type() == QEvent::FocusOut)
        guardar_ajuste(ajustes_fdj, seccion_ajustes, clave_porcentaje, txtPorc->text());
    return QWidget::eventFilter(objeto, evento);
}

// Keys that tecla_reporte does not take keep Qt's normal handling.
void FrmFdJ::keyReleaseEvent(QKeyEvent* evento)
{
    if (tecla_reporte(this, evento->key()))
        evento->accept();
    else
        QWidget::keyReleaseEvent(evento);
}
