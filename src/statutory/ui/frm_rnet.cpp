/*
 * Two report windows share one base that owns the filters, the grid, the storing of rows and the
 * writing of the file; datos_ tells it which of the two row layouts is in use. Each subclass fills
 * the sheet in its own verReporte and records in sin_cedula_ the workers left out. Storing and
 * file writing then work from the sheet as it stands, so they depend on what was last built there.
 * The variable-data window adds a salary choice and a date range to the base's filters.
 */
#include "statutory/ui/frm_rnet.h"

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
#include "common/carpetas.h"
#include "common/fechas.h"
#include "common/sesion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "hoja/ui/hoja_grid.h"
#include "statutory/archivo_legal.h"

// This runs before the subclass has created its own controls, so it prepares the sheet from datos_
// and hoy directly and does not ask for opciones.
VentanaRnet::VentanaRnet(QWidget* padre, const QDate& hoy, DatosRnet datos) : QWidget(padre), hoy_(hoy), datos_(datos)
{
    auto* marco = new QGroupBox(QStringLiteral("Seleccione"), this);
    filtros_ = crear_filtros_trabajadores(marco);
    cmbTipot = filtros_.cmbTipot;
    cmbOrdenar = filtros_.cmbOrdenar;
    cmbSucursal = filtros_.cmbSucursal;
    DtpFecha = crear_fecha(marco, "DtpFecha");
    archivo_ = crear_controles_archivo_legal(marco, carpeta_de_clase(QStringLiteral("RNET")));
    txtRuta = archivo_.txtRuta;
    cmddir = archivo_.cmddir;
    cmdGenerar = archivo_.cmdGenerar;
    lblProcesando = new QLabel(QStringLiteral("Espere Procesando......."), marco);
    lblProcesando->setObjectName(QStringLiteral("lblProcesando"));
    lblProcesando->hide();

    // The layout is kept as a member so that a subclass can add controls to it; FrmRnet02 uses the
    // cells from column 4 on in the first two rows, which are left empty here.
    opciones_ = new QGridLayout(marco);
    opciones_->addWidget(new QLabel(QStringLiteral("Nómina"), marco), 0, 0);
    opciones_->addWidget(cmbTipot, 0, 1);
    opciones_->addWidget(new QLabel(QStringLiteral("Ordenar Por:"), marco), 0, 2);
    opciones_->addWidget(cmbOrdenar, 0, 3);
    opciones_->addWidget(new QLabel(QStringLiteral("Sucursal:"), marco), 1, 0);
    opciones_->addWidget(cmbSucursal, 1, 1);
    opciones_->addWidget(new QLabel(QStringLiteral("Fecha Corte:"), marco), 1, 2);
    opciones_->addWidget(DtpFecha, 1, 3);
    opciones_->addWidget(new QLabel(QStringLiteral("Guardar en"), marco), 2, 0);
    opciones_->addWidget(txtRuta, 2, 1, 1, 2);
    opciones_->addWidget(cmddir, 2, 3);
    opciones_->addWidget(cmdGenerar, 2, 4);
    opciones_->addWidget(lblProcesando, 2, 5);
    fpReporte = colocar_grid_reporte(this, marco);

    connect(cmdGenerar, &QPushButton::clicked, this, &VentanaRnet::generar);
    aplicar_estilo(this);
    mostrar_empresa(this);
    resize(1000, 600);
    // The cut-off opens on the last day of the month before hoy: for 15 March 2024, 1 March less
    // one day is 29 February.
    DtpFecha->setDate(primer_dia_mes(hoy).addDays(-1));
    if (datos_ == DatosRnet::Fijos)
        preparar_hoja_rnet_fijos(conexion(), contexto_sesion().empresa, fpReporte->hoja(), hoy, fondo());
    else
        preparar_hoja_rnet_variables(conexion(), contexto_sesion().empresa, fpReporte->hoja(), hoy, fondo());
    fpReporte->sincronizar();
}

QColor VentanaRnet::fondo() const
{
    return palette().color(backgroundRole());
}

// Fills the part common to both windows. The fields integral, desde and hasta keep their initial
// values here; FrmRnet02 sets them on top of this result.
OpcionesRnet VentanaRnet::opciones() const
{
    OpcionesRnet o;
    o.filtro = leer_filtros_trabajadores(filtros_);
    o.corte = DtpFecha->date();
    o.hoy = hoy_;
    return o;
}

// The line format must match the layout the sheet was prepared with, so both are chosen from the
// same datos_.
QString VentanaRnet::Linea(int fila) const
{
    return datos_ == DatosRnet::Fijos ? linea_rnet_fijos(fpReporte->hoja(), fila)
                                      : linea_rnet_variables(fpReporte->hoja(), fila);
}

// Stores the sheet's rows and returns whether that worked. The error has already been shown on
// failure, so callers just stop.
bool VentanaRnet::guardar_filas()
{
    lblProcesando->show();
    // The storing runs in this same call and keeps the event loop from painting, so the notice is
    // painted at once; with show alone it could stay unseen until the work was over.
    lblProcesando->repaint();
    const auto r = guardar_rnet(conexion(), fpReporte->hoja(), datos_);
    lblProcesando->hide();
    if (!r)
        mostrar_error(r.error());
    return static_cast<bool>(r);
}

// Permission comes before the question, so nobody is asked to confirm something they may not do.
// The success message depends on guardar_filas, and refusing either step leaves the database
// untouched.
void VentanaRnet::guardar()
{
    if (!puede_escribir(this))
        return;
    if (!preguntar(QStringLiteral("¿Confirma guardar la información?")))
        return;
    if (guardar_filas())
        mostrar_informacion(QStringLiteral("Proceso realizado con Éxito!!!"));
}

void VentanaRnet::generar()
{
    GeneracionLegal g;
    g.hoja = &fpReporte->hoja();
    g.primera_fila = fila_titulos_legal;
    // Every worker row is stored before the file is written; a row that
    // cannot be stored stops both.
    g.preparar = [this]() -> std::optional<QString> {
        // The order matters: without write permission the short circuit keeps guardar_filas from
        // running. An empty result tells the writer to stop, and a name is produced only once the
        // rows are stored.
        if (!puede_escribir(this) || !guardar_filas())
            return std::nullopt;
        return archivo_rnet();
    };
    g.linea = [this](int fila) {
        return Linea(fila);
    };
    // This list comes from the last verReporte, so it belongs to the listing now in the sheet.
    g.sin_cedula = sin_cedula_;
    generar_archivo_legal(archivo_, g);
}

void VentanaRnet::keyReleaseEvent(QKeyEvent* evento)
{
    // Keys the report shortcuts do not take are left to QWidget.
    if (tecla_reporte(this, evento->key()))
        evento->accept();
    else
        QWidget::keyReleaseEvent(evento);
}

FrmRnet::FrmRnet(QWidget* padre, const QDate& hoy) : VentanaRnet(padre, hoy, DatosRnet::Fijos)
{
    setObjectName(QStringLiteral("FrmRnet"));
    setWindowTitle(QStringLiteral("Registro Nacional de Entidades de Trabajo"));
}

void FrmRnet::verReporte()
{
    const auto r = construir_rnet_fijos(conexion(), contexto_sesion().empresa, fpReporte->hoja(), opciones(), fondo());
    fpReporte->sincronizar();
    // A failed build empties the list, so that a later file does not carry names from an earlier
    // listing.
    sin_cedula_ = r ? *r : QStringList();
    if (!r)
        mostrar_error(r.error());
}

namespace {
const QString aplicacion_vacacion = QStringLiteral("SistTZP");
const QString seccion_vacacion = QStringLiteral("Vacacion");
const QString clave_integral = QStringLiteral("si");
}  // namespace

// The base constructor has already laid out the window and prepared the sheet; this adds the
// salary controls to that layout and restores their state.
FrmRnet02::FrmRnet02(QWidget* padre, const QDate& hoy) : VentanaRnet(padre, hoy, DatosRnet::Variables)
{
    setObjectName(QStringLiteral("FrmRnet02"));
    setWindowTitle(QStringLiteral("Condición del Trabajador (Datos Laborales Variables)"));
    // The group box is a local of the base constructor, so it is reached here as the parent of one
    // of its controls.
    QWidget* marco = DtpFecha->parentWidget();
    ChkSi = crear_casilla(marco, "ChkSi", QStringLiteral("Sueldo Integral"));
    FrmSalInt = new QWidget(marco);
    FrmSalInt->setObjectName(QStringLiteral("FrmSalInt"));
    DtpVdesde = crear_fecha_opcional(FrmSalInt, "DtpVdesde");
    DtpVHasta = crear_fecha_opcional(FrmSalInt, "DtpVHasta");
    auto* rango = new QHBoxLayout(FrmSalInt);
    rango->setContentsMargins(0, 0, 0, 0);
    rango->addWidget(new QLabel(QStringLiteral("Desde:"), FrmSalInt));
    rango->addWidget(DtpVdesde);
    rango->addWidget(new QLabel(QStringLiteral("Hasta:"), FrmSalInt));
    rango->addWidget(DtpVHasta);
    opciones_->addWidget(ChkSi, 0, 4);
    opciones_->addWidget(FrmSalInt, 1, 4, 1, 2);

    // The range opens on the whole previous month: for 15 March 2024, 1 March goes back to 1
    // February and the range ends on 29 February.
    const QDate anterior = sumar_meses(primer_dia_mes(hoy), -1);
    poner_fecha_opcional(DtpVdesde, anterior);
    poner_fecha_opcional(DtpVHasta, ultimo_dia_mes(anterior));
    // A click saves the choice and switches the date range on or off together, so the two do not
    // drift apart.
    connect(ChkSi, &QCheckBox::clicked, this, [this](bool si) {
        guardar_ajuste(aplicacion_vacacion, seccion_vacacion, clave_integral,
                       si ? QStringLiteral("1") : QStringLiteral("0"));
        FrmSalInt->setEnabled(si);
    });
    ChkSi->setChecked(leer_ajuste(aplicacion_vacacion, seccion_vacacion, clave_integral, QStringLiteral("0")) ==
                      QLatin1String("1"));
    // Setting the tick from code does not emit clicked, so the range's enabled state has to be
    // brought in line by hand.
    FrmSalInt->setEnabled(ChkSi->isChecked());
}

// Extends the base options. The two dates are read even when ChkSi is clear, so integral is what
// tells whether a salary range was asked for.
OpcionesRnet FrmRnet02::opciones() const
{
    OpcionesRnet o = VentanaRnet::opciones();
    o.integral = ChkSi->isChecked();
    o.desde = fecha_opcional(DtpVdesde);
    o.hasta = fecha_opcional(DtpVHasta);
    return o;
}

void FrmRnet02::verReporte()
{
    // One snapshot serves the check, the build and the session date set at the end, so they all
    // speak of the same cut-off. Options that fail the check return before the sheet is touched.
    const OpcionesRnet o = opciones();
    if (const auto v = verificar_opciones_rnet(o); !v) {
        mostrar_error(v.error());
        return;
    }
    const auto r = construir_rnet_variables(conexion(), contexto_sesion().empresa, fpReporte->hoja(), o, fondo());
    fpReporte->sincronizar();
    sin_cedula_ = r ? *r : QStringList();
    // Returning here keeps a failed build from moving the session's date. After a good one, the
    // date moves only if the sheet has more rows than the legal heading plus one; a cut-off of 10
    // April would set it to 30 April.
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    // The salary look-up leaves the cut-off month's last day.
    if (fpReporte->hoja().filas() > filas_encabezado_legal + 1)
        sesion().fecha_hasta_actual = ultimo_dia_mes(o.corte);
}
