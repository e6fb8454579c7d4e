/*
 * Turns a bank, a span of months and optional filters into a list of deposit lines, then hands the
 * result to a bank file, a payment listing, the treasury, the accounting window or a document
 * merge. ver() does the listing and keeps its rows in filas_; the tree gets one item per row in
 * the same order, so a row and its item are matched by index alone. llenando_ tells ticks set by
 * code from those set by the user, which fila_cambiada() copies back to filas_. generar() and
 * imprimir() work from that stored list, while liquidar() starts again from the fields on screen.
 */
#include "benefits/ui/frm_fideicomiso.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

#include "bd/conexion.h"
#include "benefits/contabilizacion_prestaciones.h"
#include "common/avisos.h"
#include "common/carpeta_dialogo.h"
#include "common/carpetas.h"
#include "common/fechas.h"
#include "common/formato.h"
#include "common/sesion.h"
#include "common/ui/argumentos_ventana.h"
#include "common/ui/carpeta_dialogo_ventana.h"
#include "common/ui/controles.h"
#include "engine/ui/enlace_documentos.h"
#include "treasury/ui/enlace_pago_banco.h"
#include "workers/cedula_archivos.h"
#include "common/ui/escritorio.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "common/ui/ventanas.h"
#include "masters/catalogos.h"
#include "treasury/ui/movimiento_tesoreria.h"

namespace {

// Each name serves both to set up its button in the constructor and to open the window later, so
// the two uses must keep the same text.
const QString ventana_contabilizar = QStringLiteral("FrmContPres");
const QString ventana_documentos = QStringLiteral("FrmlstDoc");

// Only month and year are displayed, but the control still holds a full date with a day. When the
// text gives no valid month, the date set by crear_fecha stays.
QDateEdit* mes(QWidget* padre, const char* nombre, const QString& texto)
{
    QDateEdit* f = crear_fecha(padre, nombre);
    f->setDisplayFormat(QStringLiteral("MM/yyyy"));
    const QDate d = mes_de_texto(texto);
    if (d.isValid())
        f->setDate(d);
    return f;
}

// Drops the day hidden behind the MM/yyyy display, so that two dates of one month compare equal:
// 17/03/2024 and 31/03/2024 both give 01/03/2024.
QDate primero_del_mes(const QDate& d)
{
    return QDate(d.year(), d.month(), 1);
}

}  // namespace

// The combos are filled before the caller's choices are restored, and the signals are connected
// last, so nothing done while building the window reaches the handlers.
FrmFideicomiso::FrmFideicomiso(const SeleccionFideicomiso& seleccion, QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("FrmFideicomiso"));
    setWindowTitle(QStringLiteral("Fideicomiso"));

    DTPDesde = mes(this, "DTPDesde", seleccion.desde);
    DTPHasta = mes(this, "DTPHasta", seleccion.hasta);
    cmbSucursal = crear_combo(this, "cmbSucursal");
    cmbNomina = crear_combo(this, "cmbNomina");
    cmbBanco = crear_combo(this, "cmbBanco");
    // The enum value travels as the item's data and is cast back in ver() and liquidar(), so the
    // order of the entries can change without affecting the bank chosen.
    for (const BancoFideicomiso b : {BancoFideicomiso::Banesco, BancoFideicomiso::FondoComun,
                                     BancoFideicomiso::Bicentenario, BancoFideicomiso::Provincial})
        cmbBanco->addItem(texto_banco_fideicomiso(b), static_cast<int>(b));
    // Adding the first item to an empty combo selects it; -1 undoes that, so the user has to pick
    // a bank before ver() will list.
    cmbBanco->setCurrentIndex(-1);
    dtpFechaEnvio = crear_fecha(this, "dtpFechaEnvio");
    dtpFechaEnvio->setDate(QDate::currentDate());
    txtNroEmpresa = crear_caja(this, "txtNroEmpresa", 8);
    txtRuta = crear_caja(this, "txtRuta");
    cmddir = crear_boton(this, "cmddir", QStringLiteral("..."));
    enlazar_carpeta_destino(txtRuta, cmddir, carpeta_de_clase(QStringLiteral("Fideicomiso")));
    chkAnticipo = crear_casilla(this, "chkAnticipo", QStringLiteral("Anticipo"));
    chkBancos = crear_casilla(this, "chkBancos", QStringLiteral("Solo con Ctas Banacarias"));
    chkTodos = crear_casilla(this, "chkTodos", QStringLiteral("Todos"));
    lwTxt = new QTreeWidget(this);
    lwTxt->setObjectName(QStringLiteral("lwTxt"));
    lwTxt->setRootIsDecorated(false);
    lwTxt->setHeaderLabels({QStringLiteral("Línea"), QStringLiteral("cod_trab")});
    lwTxt->header()->resizeSection(0, 760);
    lwTxt->setFont(QFont(QStringLiteral("Monospace")));
    txtTotal = crear_caja(this, "txtTotal", 0, true);
    txtTotal->setAlignment(Qt::AlignRight);
    txtTotal->setText(QStringLiteral("0,00"));
    cmdVer = crear_boton(this, "cmdVer", QStringLiteral("Ver"));
    cmdGenerar = crear_boton(this, "cmdGenerar", QStringLiteral("Generar"));
    cmdImprimir = crear_boton(this, "cmdImprimir", QStringLiteral("Imprimir"));
    cmdLiquidar = crear_boton(this, "cmdLiquidar", QStringLiteral("Liquidar"));
    cmdContabilizar = crear_boton(this, "cmdContabilizar", QStringLiteral("Contabilizar"));
    cmdDocumentos = crear_boton(this, "cmdDocumentos", QStringLiteral("Documentos"));
    pLogo = new QLabel(this);
    pLogo->setObjectName(QStringLiteral("pLogo"));
    pLogo->setFixedSize(120, 60);

    // The bank listing comes from the payment room, the custom documents
    // with their merge.
    cmdImprimir->setEnabled(hay_abridor_pago_banco());
    if (!cmdImprimir->isEnabled())
        cmdImprimir->setToolTip(ventana_no_disponible());
    segun_ventana(cmdContabilizar, ventana_contabilizar);
    segun_ventana(cmdDocumentos, ventana_documentos);

    auto* g = new QGridLayout;
    int f = 0;
    auto etiqueta = [this, g](const QString& texto, int fila, int col) {
        g->addWidget(new QLabel(texto, this), fila, col);
    };
    etiqueta(QStringLiteral("Periodo:"), f, 0);
    g->addWidget(DTPDesde, f, 1);
    g->addWidget(DTPHasta, f, 2);
    etiqueta(QStringLiteral("Banco:"), f, 3);
    g->addWidget(cmbBanco, f, 4);
    g->addWidget(pLogo, f, 5, 3, 1);
    ++f;
    etiqueta(QStringLiteral("Sucursal:"), f, 0);
    g->addWidget(cmbSucursal, f, 1, 1, 2);
    etiqueta(QStringLiteral("Fecha Envío:"), f, 3);
    g->addWidget(dtpFechaEnvio, f, 4);
    ++f;
    etiqueta(QStringLiteral("Nómina:"), f, 0);
    g->addWidget(cmbNomina, f, 1, 1, 2);
    etiqueta(QStringLiteral("Nro. Empresa:"), f, 3);
    g->addWidget(txtNroEmpresa, f, 4);
    ++f;
    etiqueta(QStringLiteral("Guardar en:"), f, 0);
    g->addWidget(txtRuta, f, 1, 1, 3);
    g->addWidget(cmddir, f, 4);
    ++f;
    g->addWidget(chkAnticipo, f, 1);
    g->addWidget(chkBancos, f, 2);
    g->addWidget(chkTodos, f, 3);
    g->setColumnStretch(2, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(new QLabel(QStringLiteral("Total General:"), this));
    pie->addWidget(txtTotal);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(g);
    todo->addWidget(lwTxt, 1);
    todo->addLayout(pie);
    todo->addLayout(fila_botones({cmdVer, cmdGenerar, cmdImprimir, cmdLiquidar, cmdContabilizar, cmdDocumentos}));
    resize(900, 560);

    {
        ListaCombo sucursales(cmbSucursal);
        cargar_clasificacion_4(conexion(), sucursales);
        ListaCombo tipos(cmbNomina);
        llenar_combo_tipo_empleado(conexion(), tipos, true);
    }
    // The caller hands over positions, not ids, so they fit only a combo loaded in the same order.
    // A position outside the list, such as -1, leaves the combo as loaded.
    if (seleccion.indice_sucursal >= 0 && seleccion.indice_sucursal < cmbSucursal->count())
        cmbSucursal->setCurrentIndex(seleccion.indice_sucursal);
    if (seleccion.indice_nomina >= 0 && seleccion.indice_nomina < cmbNomina->count())
        cmbNomina->setCurrentIndex(seleccion.indice_nomina);
    aplicar_estilo(this);
    mostrar_logo(pLogo);
    if (const auto nro = leer_nro_fideicomiso(conexion()))
        txtNroEmpresa->setText(*nro);
    else
        mostrar_error(nro.error());

    connect(cmdVer, &QPushButton::clicked, this, &FrmFideicomiso::ver);
    connect(cmdGenerar, &QPushButton::clicked, this, &FrmFideicomiso::generar);
    connect(cmdImprimir, &QPushButton::clicked, this, &FrmFideicomiso::imprimir);
    connect(cmdLiquidar, &QPushButton::clicked, this, &FrmFideicomiso::liquidar);
    connect(cmdContabilizar, &QPushButton::clicked, this, &FrmFideicomiso::contabilizar);
    connect(cmdDocumentos, &QPushButton::clicked, this, &FrmFideicomiso::documentos);
    // The tick is part of entrada(), so the lines on screen no longer match it once it changes.
    // With the tree empty, generar() asks for a new listing. The signal clicked comes from the
    // user's action and not from setChecked().
    connect(chkAnticipo, &QCheckBox::clicked, this, [this] { lwTxt->clear(); });
    connect(chkTodos, &QCheckBox::clicked, this, &FrmFideicomiso::marcar_todos);
    connect(lwTxt, &QTreeWidget::itemChanged, this, &FrmFideicomiso::fila_cambiada);
}

// Gathers the filters shared by the listing and the payment, so both see the same months, branch
// and payroll type for the same screen.
EntradaFideicomiso FrmFideicomiso::entrada() const
{
    EntradaFideicomiso e;
    e.desde = primero_del_mes(DTPDesde->date());
    e.hasta = primero_del_mes(DTPHasta->date());
    // Position 0 and no selection (-1) both leave the id at its default; from position 1 on, the
    // item's data is taken. The payroll type below follows the same rule.
    if (cmbSucursal->currentIndex() > 0)
        e.id_sucursal = cmbSucursal->currentData().toInt();
    if (cmbNomina->currentIndex() > 0)
        e.id_nomina = cmbNomina->currentData().toInt();
    e.anticipo = chkAnticipo->isChecked();
    return e;
}

// The old lines and total are wiped before anything can fail, so after an error the screen doesn't
// show a previous bank's list as if it were the new one.
void FrmFideicomiso::ver()
{
    lwTxt->clear();
    txtTotal->setText(QStringLiteral("0,00"));
    if (cmbBanco->currentIndex() < 0) {
        mostrar_error(QStringLiteral("Debe seleccionar un banco"));
        return;
    }
    filas_.clear();
    OpcionesListaFideicomiso o;
    o.banco = static_cast<BancoFideicomiso>(cmbBanco->currentData().toInt());
    o.nro_empresa = txtNroEmpresa->text();
    o.solo_con_cuenta = chkBancos->isChecked();
    // Only the starting state of the ticks is requested here; the listing answers with a mark per
    // row, which the loop below puts on the items.
    o.seleccionadas = chkTodos->isChecked();
    const auto lista = listar_fideicomiso(conexion(), entrada(), o);
    if (!lista) {
        mostrar_error(lista.error());
        return;
    }
    if (o.banco == BancoFideicomiso::Banesco) {
        // Kept for the next file; a user who may not write only lists.
        const auto guardado = leer_nro_fideicomiso(conexion());
        // Reached only after a successful listing. The number is written when it differs from the
        // stored one, compared without surrounding blanks; if the stored one can't be read,
        // nothing is written. A failed save is reported, but the list is still shown.
        if (guardado && *guardado != o.nro_empresa.trimmed() && puede_escribir_sin_aviso(this))
            if (auto r = guardar_nro_fideicomiso(conexion(), o.nro_empresa); !r)
                mostrar_error(r.error());
    }
    filas_ = lista->filas;
    // setCheckState() emits itemChanged, which is connected to fila_cambiada(). The flag keeps
    // that handler from writing to filas_ while the items are still being created from it.
    llenando_ = true;
    for (const FilaFideicomiso& fila : filas_) {
        auto* item = new QTreeWidgetItem(lwTxt, {fila.linea, QString::number(fila.id_trabajador)});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, fila.registro.seleccionado ? Qt::Checked : Qt::Unchecked);
    }
    llenando_ = false;
    // The amount is the one the listing worked out; ticking or unticking rows afterwards doesn't
    // recalculate it.
    txtTotal->setText(formatear_monto(lista->total));
    if (const QString aviso = aviso_archivo_sin_cedula(lista->sin_cedula, QStringLiteral("el banco")); !aviso.isEmpty())
        mostrar_error(aviso);
}

// With the handler muted by llenando_, the tree and filas_ are updated in two separate passes.
// Leaving out the second would show the new ticks while the file and the records still used the
// old ones.
void FrmFideicomiso::marcar_todos(bool marcado)
{
    llenando_ = true;
    for (int i = 0; i < lwTxt->topLevelItemCount(); ++i)
        lwTxt->topLevelItem(i)->setCheckState(0, marcado ? Qt::Checked : Qt::Unchecked);
    llenando_ = false;
    for (FilaFideicomiso& f : filas_)
        f.registro.seleccionado = marcado;
}

// Carries one user tick into filas_, from where generar() and registros() take it. Changes made by
// ver() and marcar_todos() are ignored here.
void FrmFideicomiso::fila_cambiada(QTreeWidgetItem* item)
{
    if (llenando_)
        return;
    // The index is -1 for an item that isn't at the top level; the upper bound guards against an
    // item without a matching row.
    const int i = lwTxt->indexOfTopLevelItem(item);
    if (i >= 0 && i < static_cast<int>(filas_.size()))
        filas_[static_cast<std::size_t>(i)].registro.seleccionado = item->checkState(0) == Qt::Checked;
}

// Returns unticked rows too: each record carries its own seleccionado mark, so whoever receives
// them has to look at it.
std::vector<RegistroPagoBanco> FrmFideicomiso::registros() const
{
    std::vector<RegistroPagoBanco> r;
    r.reserve(filas_.size());
    for (const FilaFideicomiso& f : filas_)
        r.push_back(f.registro);
    return r;
}

// Needs a listing on screen. The file is made from filas_ and not from the tree's text, so it
// depends on the ticks having been copied there.
void FrmFideicomiso::generar()
{
    if (lwTxt->topLevelItemCount() == 0) {
        mostrar_informacion(QStringLiteral("Visualize y luego genere el archivo"));
        return;
    }
    // The lines are built before a destination is worked out, so a list that is rejected ends here
    // without a file being written.
    const auto lineas = lineas_archivo_fideicomiso(filas_);
    if (!lineas) {
        mostrar_error(lineas.error());
        return;
    }
    // The proposed name combines the sending date on screen with the current time of day. Without
    // a destination the method ends silently.
    const std::optional<QString> destino =
        ruta_destino(txtRuta, carpeta_de_clase(QStringLiteral("Fideicomiso")),
                     nombre_archivo_fideicomiso(dtpFechaEnvio->date(), QTime::currentTime()));
    if (!destino)
        return;
    const QString& ruta = *destino;
    if (auto r = escribir_lineas_windows_1252(ruta, *lineas); !r) {
        mostrar_error(r.error());
        return;
    }
    // The file is already written at this point; answering No only skips opening it.
    if (!preguntar(QStringLiteral("Se generó el documento ") + ruta + QStringLiteral("\n¿Desea abrir el archivo?")))
        return;
    if (!abrir_con_escritorio(QUrl::fromLocalFile(ruta)))
        mostrar_error(QStringLiteral("No se pudo abrir el archivo ") + ruta);
}

// Hands over the stored records as they are, without listing again. With no bank chosen, the bank
// text is empty.
void FrmFideicomiso::imprimir()
{
    SeleccionPagoBanco s;
    s.es_nomina_procesada = false;
    s.desde = primero_del_mes(DTPDesde->date());
    s.hasta = primero_del_mes(DTPHasta->date());
    s.fecha_envio = dtpFechaEnvio->date();
    s.banco_fideicomiso = cmbBanco->currentText();
    s.registros = registros();
    abrir_pago_banco(s, this);
}

void FrmFideicomiso::liquidar()
{
    if (!puede_escribir(this))
        return;
    // The payment goes with the chosen bank's file: the workers it leaves
    // out are named first, and paid only on a Yes (No by default).
    OpcionesPagoFideicomiso o;
    // No bank is an accepted state here, unlike in ver(): the option then keeps its default.
    if (cmbBanco->currentIndex() >= 0)
        o.banco = static_cast<BancoFideicomiso>(cmbBanco->currentData().toInt());
    o.pagar_fuera = [](const QString& pregunta) {
        return preguntar_no(pregunta);
    };
    // The request is worked out from the connection and the filters. filas_ isn't passed, so the
    // ticks in the list have no part in who is paid.
    const auto s = solicitud_fideicomiso(conexion(), entrada(), o);
    if (!s) {
        mostrar_rechazo_pago(s.error(), this);
        return;
    }
    // No id comes back when the movement window ends without one, and then no payment is
    // announced.
    if (const auto id_mov = abrir_movimiento_tesoreria(*s, this))
        mostrar_pago_registrado(*id_mov);
}

void FrmFideicomiso::contabilizar()
{
    abrir_ventana(ventana_contabilizar, Apertura::Modal, QString(),
                  PeriodoContabilizacion{primero_del_mes(DTPDesde->date()), primero_del_mes(DTPHasta->date())});
}

void FrmFideicomiso::documentos()
{
    Sesion& s = sesion();
    // The end month's closing date is stored in the session and reused below for the document list
    // and the merge, so the three work with the same date.
    s.fecha_hasta_actual = ultimo_dia_mes(DTPHasta->date());
    // The opening arguments are passed as a value, so the chosen path returns through this shared
    // string. It is read right after the call, which relies on the modal window being closed by
    // then; an empty string means nothing was chosen.
    const auto elegida = std::make_shared<QString>();
    abrir_ventana(ventana_documentos, Apertura::Modal, QString(),
                  ListaDocumentos{s.id_trabajador_actual, s.fecha_hasta_actual, elegida});
    const QString ruta = *elegida;
    if (ruta.isEmpty())
        return;
    // The worker ids are read back from the tree's second column, for the items ticked at this
    // moment.
    std::vector<int> ids;
    for (int i = 0; i < lwTxt->topLevelItemCount(); ++i)
        if (lwTxt->topLevelItem(i)->checkState(0) == Qt::Checked)
            ids.push_back(lwTxt->topLevelItem(i)->text(1).toInt());
    // Without a merge object the run stops with no message from here; errors of the merge itself
    // are shown below.
    const auto combinacion = crear_combinacion_documentos(s.fecha_hasta_actual, this);
    if (!combinacion)
        return;
    if (const auto r = documentos_fideicomiso(ruta, ids, s.fecha_hasta_actual, *combinacion); !r)
        mostrar_error(r.error());
}
