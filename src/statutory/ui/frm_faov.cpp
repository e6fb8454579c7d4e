/*
 * Turns the choices in the window into two sheets, one to read and one hidden that holds the
 * file's fields, and then acts on what that build left behind. generar takes its lines from the
 * hidden sheet, while liquidar works from the visible one together with listado_, so both depend
 * on an earlier verReporte. Changing a filter afterwards does not touch the sheets until the next
 * verReporte. The constructor only prepares empty sheets with their titles and restores the
 * remembered choices.
 */
#include "statutory/ui/frm_faov.h"

#include <QApplication>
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
#include "common/ajustes.h"
#include "common/avisos.h"
#include "common/empresa.h"
#include "common/fechas.h"
#include "common/formato.h"
#include "common/periodos.h"
#include "common/sesion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "hoja/ui/hoja_grid.h"
#include "masters/catalogos.h"
#include "statutory/archivo_legal.h"
#include "statutory/faov.h"
#include "treasury/pagos_unicos.h"
#include "treasury/ui/movimiento_tesoreria.h"

namespace {

// Values are stored under these exact texts: with a changed one, leer_ajuste no longer finds what
// was saved and gives its default. The INCES window uses the same application, section and "Liq"
// key, so those must change in both places.
const QString aplicacion_ajustes = QStringLiteral("SistFPW");
const QString seccion_opciones = QStringLiteral("RepNon");
const QString clave_periodos = QStringLiteral("Per");
const QString clave_liquidados = QStringLiteral("Liq");
const QString seccion_afiliacion = QStringLiteral("RegDsn");
const QString clave_afiliacion = QStringLiteral("nroAfil");

// Writes the form the constructor compares with "1" when it restores a checkbox; a stored text
// other than "1" restores it unticked.
QString marca(bool si)
{
    return si ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

// The later steps lean on the earlier ones: the dates are set before the sheet title quotes them,
// the company's number is read before txtNumero is filled, and chkPer is restored before it
// decides whether Efect1 shows.
FrmFaov::FrmFaov(QWidget* padre, const QDate& hoy) : QWidget(padre)
{
    setObjectName(QStringLiteral("FrmFaov"));
    setWindowTitle(QStringLiteral("Txt FAOV"));

    auto* marco = new QGroupBox(QStringLiteral("Seleccione"), this);
    chkPer = crear_casilla(marco, "chkPer", QStringLiteral("Por Periodos"));
    // Holds the month and year boxes with their labels, so that one setVisible shows or hides them
    // together.
    Efect1 = new QWidget(marco);
    Efect1->setObjectName(QStringLiteral("Efect1"));
    cmbMes = crear_combo(Efect1, "cmbMes");
    cmbAno = crear_combo(Efect1, "cmbAno");
    chkLiq = crear_casilla(marco, "chkLiq", QStringLiteral("Incluir Liquidados"));
    cmdLiq = crear_boton(marco, "cmdLiq", QStringLiteral("Liquidar"));
    cmbSucursal = crear_combo(marco, "cmbSucursal");
    cmbSucursal->setToolTip(QStringLiteral("Filtrar por sucursales"));
    cmbNomina = crear_combo(marco, "cmbNomina");
    cmbNomina->setToolTip(QStringLiteral("Seleccione el tipo de empleado que se le realizará la nómina"));
    chkDirectivo = crear_casilla(marco, "chkDirectivo", QStringLiteral("Incluir Directivos"));
    txtNumero = crear_caja(marco, "txtNumero", 50);
    cmbOrdenar = crear_combo(marco, "cmbOrdenar");
    DTPDesde = crear_fecha(marco, "DTPDesde");
    DTPHasta = crear_fecha(marco, "DTPHasta");
    // archivo_ goes whole to generar_archivo_legal later; the three public pointers below name the
    // same widgets, not copies.
    archivo_ = crear_controles_archivo_legal(marco, carpeta_de_clase(QStringLiteral("FAOV")));
    txtRuta = archivo_.txtRuta;
    cmddir = archivo_.cmddir;
    cmdGenerar = archivo_.cmdGenerar;

    auto* mes_l = new QHBoxLayout(Efect1);
    mes_l->setContentsMargins(0, 0, 0, 0);
    mes_l->addWidget(new QLabel(QStringLiteral("Mes:"), Efect1));
    mes_l->addWidget(cmbMes);
    mes_l->addWidget(new QLabel(QStringLiteral("Año:"), Efect1));
    mes_l->addWidget(cmbAno);
    auto* g = new QGridLayout(marco);
    g->addWidget(chkPer, 0, 0);
    g->addWidget(Efect1, 0, 1, 1, 2);
    g->addWidget(chkLiq, 0, 3);
    g->addWidget(cmdLiq, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("Sucursal:"), marco), 1, 0);
    g->addWidget(cmbSucursal, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Nómina:"), marco), 1, 2);
    g->addWidget(cmbNomina, 1, 3);
    g->addWidget(chkDirectivo, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Nro. Afiliación:"), marco), 2, 0);
    g->addWidget(txtNumero, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Ordenar por:"), marco), 2, 2);
    g->addWidget(cmbOrdenar, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("Desde:"), marco), 3, 0);
    g->addWidget(DTPDesde, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Hasta:"), marco), 3, 2);
    g->addWidget(DTPHasta, 3, 3);
    g->addWidget(new QLabel(QStringLiteral("Guardar en:"), marco), 4, 0);
    g->addWidget(txtRuta, 4, 1, 1, 3);
    g->addWidget(cmddir, 4, 4);
    g->addWidget(cmdGenerar, 4, 5);

    fpReporte = colocar_grid_reporte(this, marco);
    // The file grid is written, not looked at: it stays out of sight.
    fpFaov = new GridHoja(this);
    fpFaov->setObjectName(QStringLiteral("fpFaov"));
    fpFaov->hide();

    // clicked is not emitted by setChecked, so restoring the box in the constructor neither writes
    // the setting back nor shows Efect1; that is why the constructor sets its visibility itself.
    connect(chkPer, &QCheckBox::clicked, this, [this](bool si) {
        guardar_ajuste(aplicacion_ajustes, seccion_opciones, clave_periodos, marca(si));
        Efect1->setVisible(si);
    });
    connect(chkLiq, &QCheckBox::clicked, this,
            [](bool si) { guardar_ajuste(aplicacion_ajustes, seccion_opciones, clave_liquidados, marca(si)); });
    connect(cmdGenerar, &QPushButton::clicked, this, &FrmFaov::generar);
    connect(cmdLiq, &QPushButton::clicked, this, &FrmFaov::liquidar);
    // Qt counts columns and rows from 0 and the sheet from 1: a double-click on index column 5,
    // row 0 arrives as doble_clic(6, 1).
    connect(fpReporte, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { doble_clic(i.column() + 1, i.row() + 1); });

    // Opening.
    const auto nro_empresa = empresa_texto(conexion(), QStringLiteral("nro_afil"));
    // A failed read is reported but the window still opens; the number is then taken from the
    // settings, as it is when the company has none.
    if (!nro_empresa)
        mostrar_error(nro_empresa.error());
    aplicar_estilo(this);
    mostrar_empresa(this);
    resize(900, 600);
    cmbOrdenar->addItems({QStringLiteral("Cédula"), QStringLiteral("Apellido"), QStringLiteral("Nombre")});
    cmbOrdenar->setCurrentIndex(0);
    {
        ListaCombo nominas(cmbNomina);
        llenar_combo_tipo_empleado(conexion(), nominas, true);
        ListaCombo sucursales(cmbSucursal);
        llenar_combo(conexion(), QStringLiteral("(Todos)"), sucursales,
                     QStringLiteral("select cla_id,cla_des from clasificacion where cla_cod=4"));
    }
    // The range opens on the whole month of hoy: for 15 February 2023 it runs from the 1st to the
    // 28th.
    DTPDesde->setDate(primer_dia_mes(hoy));
    DTPHasta->setDate(ultimo_dia_mes(hoy));
    preparar_hojas_faov(conexion(), contexto_sesion().empresa, fpReporte->hoja(), fpFaov->hoja(),
                        QStringLiteral("Reporte FAOV período ") + fecha_visible(DTPDesde->date()) +
                            QStringLiteral(" Al ") + fecha_visible(DTPHasta->date()),
                        palette().color(backgroundRole()));
    fpReporte->sincronizar();
    fpFaov->sincronizar();
    const QString nro = nro_empresa ? *nro_empresa : QString();
    txtNumero->setText(!nro.isEmpty() ? nro : leer_ajuste(aplicacion_ajustes, seccion_afiliacion, clave_afiliacion));
    // With nothing stored yet, settled workers are included and the choice by periods is off.
    chkLiq->setChecked(leer_ajuste(aplicacion_ajustes, seccion_opciones, clave_liquidados, QStringLiteral("1")) ==
                       QLatin1String("1"));
    chkPer->setChecked(leer_ajuste(aplicacion_ajustes, seccion_opciones, clave_periodos, QStringLiteral("0")) ==
                       QLatin1String("1"));
    Efect1->setVisible(chkPer->isChecked());
    {
        ListaCombo meses(cmbMes);
        cargar_meses(meses, QString(), hoy);
    }
    // Drops the leading entry so that January sits at index 0. The next line and opciones both
    // count on this: March is selected as index 2 and read back as 2 + 1 = 3.
    cmbMes->removeItem(0);
    cmbMes->setCurrentIndex(hoy.month() - 1);
    cmbAno->addItem(QString::number(hoy.year()));
    cmbAno->setCurrentIndex(0);
}

// Takes a snapshot of the controls. In the branch and payroll combos index 0 is the entry for all,
// and -1 means no selection; in both cases the fields of o keep their defaults, which leaves that
// filter unset.
OpcionesFaov FrmFaov::opciones() const
{
    OpcionesFaov o;
    o.por_periodos = chkPer->isChecked();
    o.mes = cmbMes->currentIndex() + 1;
    o.anio = cmbAno->currentText().toInt();
    o.desde = DTPDesde->date();
    o.hasta = DTPHasta->date();
    o.incluir_liquidados = chkLiq->isChecked();
    o.incluir_directivos = chkDirectivo->isChecked();
    if (cmbSucursal->currentIndex() > 0) {
        o.id_sucursal = cmbSucursal->currentData().toLongLong();
        o.sucursal = cmbSucursal->currentText();
    }
    if (cmbNomina->currentIndex() > 0) {
        o.id_nomina = cmbNomina->currentData().toInt();
        o.nomina = cmbNomina->currentText();
    }
    // The combo's order must stay that of the enum, since the index is cast directly: Cédula 0,
    // Apellido 1, Nombre 2. The max turns -1, no selection, into 0.
    o.orden = static_cast<OpcionesFaov::Orden>(std::max(0, cmbOrdenar->currentIndex()));
    o.nro_afiliacion = txtNumero->text();
    return o;
}

// Rebuilds both sheets and the listing from the current options. The permission to store the
// affiliation number is handed over as a callback, so puede_escribir runs only if construir_faov
// asks for it.
void FrmFaov::verReporte()
{
    OpcionesFaov o = opciones();
    o.guardar_afiliacion = [this] {
        return puede_escribir(this);
    };
    // The session takes the new range before the build, so it changes even when the build fails.
    sesion().fecha_desde_actual = o.desde;
    sesion().fecha_hasta_actual = o.hasta;
    const auto r = construir_faov(conexion(), contexto_sesion().empresa, fpReporte->hoja(), fpFaov->hoja(), o,
                                  palette().color(backgroundRole()));
    fpReporte->sincronizar();
    fpFaov->sincronizar();
    // A failed build empties the listing, so liquidar and generar cannot go on with the one from
    // an earlier run.
    listado_ = r ? *r : ListadoFaov();
    if (!r)
        mostrar_error(r.error());
}

QString FrmFaov::Linea(int fila) const
{
    return linea_faov(fpFaov->hoja(), fila);
}

// Describes the job in a GeneracionLegal and leaves the writing to generar_archivo_legal: which
// sheet, the first row with a worker, how to get the file name and how to turn a row into a line.
void FrmFaov::generar()
{
    GeneracionLegal g;
    g.hoja = &fpFaov->hoja();
    g.primera_fila = primera_fila_trabajador_legal;
    g.preparar = [this]() -> std::optional<QString> {
        // A number made only of blanks counts as missing. Returning nullopt instead of a name is
        // how this step reports that there is nothing to write to.
        if (txtNumero->text().trimmed().isEmpty()) {
            mostrar_informacion(QStringLiteral("Especifique el nro de afiliación"));
            return std::nullopt;
        }
        guardar_ajuste(aplicacion_ajustes, seccion_afiliacion, clave_afiliacion, txtNumero->text());
        return archivo_faov(txtNumero->text(), DTPHasta->date());
    };
    g.linea = [this](int fila) {
        return Linea(fila);
    };
    // Comes from the last verReporte, as the sheet does, so both describe the same build.
    g.sin_cedula = listado_.sin_cedula;
    generar_archivo_legal(archivo_, g);
}

// Goes through a chain in which each step can end the payment: the write permission, the
// preparation with its own question, the confirmation of a notice, and the treasury dialog. The
// result is shown only when that dialog returns a movement id.
void FrmFaov::liquidar()
{
    if (!puede_escribir(this))
        return;
    // The workers the file leaves out are named first; their contributions
    // are paid only on a Yes (No by default).
    const auto pago = preparar_pago_faov(conexion(), fpReporte->hoja(), listado_,
                                         [](const QString& pregunta) { return preguntar_no(pregunta); });
    if (!pago) {
        mostrar_rechazo_pago(pago.error(), this);
        return;
    }
    // A notice becomes the start of the question, with "¿Desea Continuar?" joined to it; an empty
    // one skips the question and goes straight to the dialog.
    if (!pago->aviso.isEmpty() &&
        !avisos().pregunta_no(QApplication::applicationName(), pago->aviso + QStringLiteral("¿Desea Continuar?")))
        return;
    // The clerk reads which movement paid whose contributions, and its
    // bank charges.
    if (const auto id_mov = abrir_movimiento_tesoreria(pago->solicitud, this))
        mostrar_pago_registrado(*id_mov);
}

// Changes the ledger account behind one of the two contribution titles; a double-click elsewhere
// on the sheet changes nothing.
void FrmFaov::doble_clic(int col, int fila)
{
    const auto cuentas = leer_cuentas_faov(conexion());
    if (!cuentas) {
        mostrar_error(cuentas.error());
        return;
    }
    // Column 6 of the title row stands for the worker's contribution and column 7 for the
    // employer's. If the sheet's columns move, these numbers must follow.
    if (fila != fila_titulos_legal || (col != 6 && col != 7))
        return;
    if (!puede_escribir(this))
        return;
    // This one flag picks the prompt, the current account handed to it and the account that is
    // saved, which keeps the three in step.
    const bool trabajador = col == 6;
    const auto respuesta =
        avisos().entrada(titulos_avisos().informacion,
                         trabajador ? QStringLiteral("Seleccione la cuenta contable para el FAOV trabajador")
                                    : QStringLiteral("Seleccione la cuenta contable para el APORTE DEL FAOV empresa"),
                         trabajador ? cuentas->trabajador : cuentas->empresa);
    // A dismissed prompt is no answer and leaves the stored account as it was.
    if (!respuesta)
        return;
    if (const auto r =
            guardar_cuenta_faov(conexion(), trabajador ? CuentaFaov::Trabajador : CuentaFaov::Empresa, *respuesta);
        !r)
        mostrar_error(r.error());
}

// tecla_reporte sees the key first. One it does not take goes to QWidget, whose handler ignores it
// so that it can reach the parent widget.
void FrmFaov::keyReleaseEvent(QKeyEvent* evento)
{
    if (tecla_reporte(this, evento->key()))
        evento->accept();
    else
        QWidget::keyReleaseEvent(evento);
}
