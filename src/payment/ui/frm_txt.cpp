/*
 * Turns a payroll run chosen on screen into the text file a bank takes, through a dialog that
 * keeps one built file in memory. The constructor creates and fills the controls, then ties
 * changes in the boxes to descartar_lineas(). datos() takes a snapshot of the boxes for both ver()
 * and imprimir(). ver() checks it, builds the lines into archivo_ and displays them; generar()
 * writes archivo_ without building again, so ver() must come first. imprimir() uses neither
 * archivo_ nor the list and can run at any time.
 */
#include "payment/ui/frm_txt.h"

#include <QComboBox>
#include <QDateTime>
#include <QDateEdit>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardItemModel>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

#include "bd/conexion.h"
#include "common/ajustes.h"
#include "common/archivo_texto.h"
#include "common/avisos.h"
#include "common/carpetas.h"
#include "common/empresa.h"
#include "common/formato.h"
#include "common/periodos.h"
#include "common/sesion.h"
#include "common/ui/carpeta_dialogo_ventana.h"
#include "common/ui/controles.h"
#include "treasury/ui/enlace_pago_banco.h"
#include "common/ui/escritorio.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/fallos.h"
#include "common/ui/fechas_qt.h"
#include "common/ui/ventanas.h"
#include "masters/catalogos.h"
#include "payment/lineas_pago.h"
#include "payment/ui/cajas_corrida.h"
#include "payroll/periodos_nomina.h"

namespace {

// These three names together locate one remembered value, the document number: ver() stores it and
// the constructor reads it back. Changing one of them loses the number already stored.
const QString aplicacion_ajustes = QStringLiteral("SistNPW");
const QString seccion_ajustes = QStringLiteral("RegPNO");
const QString clave_documento = QStringLiteral("CodBi");
// The folder of the bank files, remembered between openings.
const AjusteCarpeta carpeta_txt = carpeta_de_clase(QStringLiteral("TXT Bancos"));

}  // namespace

// The controls are created first, then laid out, filled and finally connected to
// descartar_lineas(), which must stay last so that the opening values do not set it off.
FrmTxt::FrmTxt(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmTxt"));
    setWindowTitle(QStringLiteral("Generar TXT"));

    // The grid is shared with crear_cajas_corrida; this window adds its own rows from 2 down. It
    // belongs to no widget until the main layout takes it in.
    auto* corrida_l = new QGridLayout;
    // The periods of the processed payroll.
    const CajasCorrida cajas = crear_cajas_corrida(this, corrida_l, [](int id_proceso, ControlLista& periodos) {
        // A failed read is reported here, since the callback returns nothing to its caller.
        aviso_si_fallo(cargar_periodos(conexion(), id_proceso, periodos, periodos_procesados, fuente_nomina));
    });
    cmbProceso = cajas.cmbProceso;
    cmbNomina = cajas.cmbNomina;
    cmbProCan = cajas.cmbProCan;
    DTPDesde = cajas.DTPDesde;
    DTPHasta = cajas.DTPHasta;
    cmbSucursal = crear_combo(this, "cmbSucursal");
    DtpFecha = crear_fecha_opcional(this, "DtpFecha");
    cmbidcb = crear_combo(this, "cmbidcb");
    cmbBanco = crear_combo(this, "cmbBanco");
    // The layouts still to come are listed but cannot be chosen.
    auto* modelo = new QStandardItemModel(cmbBanco);
    // The row number is the layout's identity: datos() passes currentIndex() on as the layout, and
    // the label's handler compares it with diseno_afiliacion. Sorting the rows or putting a
    // heading before them would select the wrong layout.
    for (size_t i = 0; i < disenos_banco().size(); ++i) {
        auto* item = new QStandardItem(disenos_banco()[i].texto);
        item->setEnabled(diseno_disponible(static_cast<int>(i)));
        modelo->appendRow(item);
    }
    cmbBanco->setModel(modelo);
    // Setting a model can leave a row chosen, so the choice is cleared afterwards. Until the user
    // picks a bank, datos() reports layout -1.
    cmbBanco->setCurrentIndex(-1);
    lblDoc = new QLabel(QStringLiteral("Nro. Doc:"), this);
    lblDoc->setObjectName(QStringLiteral("lblDoc"));
    txtNroDoc = crear_caja(this, "txtNroDoc");
    dtpFechaEnvio = crear_fecha(this, "dtpFechaEnvio");
    txtRuta = crear_caja(this, "txtRuta");
    cmddir = crear_boton(this, "cmddir", QStringLiteral("..."));
    txtTotal = crear_caja(this, "txtTotal", 0, true);
    txtTotal->setAlignment(Qt::AlignRight);
    lwTxt = new QListWidget(this);
    lwTxt->setObjectName(QStringLiteral("lwTxt"));
    cmdVer = crear_boton(this, "cmdVer", QStringLiteral("Ver"));
    cmdGenerar = crear_boton(this, "cmdGenerar", QStringLiteral("Generar"));
    cmdImp = crear_boton(this, "cmdImp", QStringLiteral("Imprimir"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));
    pLogo = new QLabel(this);
    pLogo->setObjectName(QStringLiteral("pLogo"));

    corrida_l->addWidget(new QLabel(QStringLiteral("Sucursal:"), this), 2, 0);
    corrida_l->addWidget(cmbSucursal, 2, 1);
    corrida_l->addWidget(new QLabel(QStringLiteral("Fecha Pago:"), this), 2, 2);
    corrida_l->addWidget(DtpFecha, 2, 3);
    corrida_l->addWidget(new QLabel(QStringLiteral("Cuenta Bancaria:"), this), 3, 0);
    corrida_l->addWidget(cmbidcb, 3, 1, 1, 3);
    corrida_l->addWidget(new QLabel(QStringLiteral("Banco:"), this), 4, 0);
    corrida_l->addWidget(cmbBanco, 4, 1);
    corrida_l->addWidget(lblDoc, 4, 2);
    corrida_l->addWidget(txtNroDoc, 4, 3);
    corrida_l->addWidget(new QLabel(QStringLiteral("Fecha Envío:"), this), 5, 0);
    corrida_l->addWidget(dtpFechaEnvio, 5, 1);
    corrida_l->addWidget(pLogo, 5, 3);
    auto* ruta_l = new QHBoxLayout;
    ruta_l->addWidget(new QLabel(QStringLiteral("Guardar en:"), this));
    ruta_l->addWidget(txtRuta, 1);
    ruta_l->addWidget(cmddir);
    auto* total_l = new QHBoxLayout;
    total_l->addStretch(1);
    total_l->addWidget(new QLabel(QStringLiteral("Total:"), this));
    total_l->addWidget(txtTotal);
    auto* l = new QVBoxLayout(this);
    l->addSpacing(18);  // the company label
    l->addLayout(corrida_l);
    l->addLayout(ruta_l);
    l->addWidget(lwTxt, 1);
    l->addLayout(total_l);
    l->addLayout(fila_botones({cmdVer, cmdGenerar, cmdImp, cmdSalir}));
    resize(720, 600);

    connect(cmbBanco, &QComboBox::currentIndexChanged, this, [this](int i) {
        lblDoc->setText(i == diseno_afiliacion ? QStringLiteral("Nro. Afiliación") : QStringLiteral("Nro. Doc."));
    });
    connect(cmdVer, &QPushButton::clicked, this, &FrmTxt::ver);
    connect(cmdGenerar, &QPushButton::clicked, this, &FrmTxt::generar);
    connect(cmdImp, &QPushButton::clicked, this, &FrmTxt::imprimir);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::close);

    // Opening.
    mostrar_empresa(this);
    aplicar_estilo(this);
    txtNroDoc->setText(leer_ajuste(aplicacion_ajustes, seccion_ajustes, clave_documento));
    mostrar_logo(pLogo);
    ListaCombo sucursales(cmbSucursal);
    cargar_clasificacion_4(conexion(), sucursales);
    llenar_cajas_corrida(cajas);
    const QDate hoy = QDate::currentDate();
    // Set after llenar_cajas_corrida, so today's date replaces whatever that call left in the
    // period boxes.
    dtpFechaEnvio->setDate(hoy);
    DTPDesde->setDate(hoy);
    DTPHasta->setDate(hoy);
    vaciar_fecha(DtpFecha);
    ListaCombo cuentas(cmbidcb);
    llenar_cuentas_pago(conexion(), cuentas);
    enlazar_carpeta_destino(txtRuta, cmddir, carpeta_txt);
    // One generator for every draw of the window, seeded from the clock so
    // that each opening draws new batch numbers.
    sorteo_ = [generador = std::make_shared<QRandomGenerator>(
                   static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()))](qint64 desde, qint64 hasta) {
        // bounded() excludes its upper limit, hence the + 1: a draw from 1 to 9 calls bounded(1,
        // 10) and can give 9. hasta must therefore stay below the largest qint64.
        return generador->bounded(desde, hasta + 1);
    };
    // Asked once, while the window opens: an opener installed later does not enable the button of
    // a window already open.
    if (!hay_abridor_pago_banco()) {
        cmdImp->setEnabled(false);
        cmdImp->setToolTip(ventana_no_disponible());
    }

    // The lines shown are those of the boxes as they stood on "Ver": a box
    // the build reads changed since takes them away, so that "Generar"
    // never writes the lines of another layout, account or run than the
    // boxes show.
    for (QComboBox* caja : {cmbProceso, cmbNomina, cmbProCan, cmbSucursal, cmbidcb, cmbBanco})
        connect(caja, &QComboBox::currentIndexChanged, this, &FrmTxt::descartar_lineas);
    for (QDateEdit* fecha : {DTPDesde, DTPHasta, DtpFecha, dtpFechaEnvio})
        connect(fecha, &QDateEdit::dateChanged, this, &FrmTxt::descartar_lineas);
    // txtRuta is left out on purpose: the folder decides where the file goes, not what its lines
    // say.
    connect(txtNroDoc, &QLineEdit::textChanged, this, &FrmTxt::descartar_lineas);
}

// generar() relies on archivo_, while the list and the total only display it, so the three are
// emptied together.
void FrmTxt::descartar_lineas()
{
    archivo_ = ArchivoBanco();
    lwTxt->clear();
    txtTotal->clear();
}

// Reading the company flag is the one step that can fail here. Missing choices are not refused but
// passed on as -1, 0 or an empty text, for the selection step of the caller to judge.
Resultado<DatosArchivoBanco> FrmTxt::datos() const
{
    const auto mismo_banco = empresa_logico(conexion(), QStringLiteral("vBanco"));
    if (!mismo_banco)
        return mismo_banco.error();
    DatosArchivoBanco d;
    d.diseno = cmbBanco->currentIndex();
    d.cuenta_empresa = cmbidcb->currentIndex() >= 0 ? cmbidcb->currentData().toString().trimmed() : QString();
    d.corrida = corrida_elegida({cmbProceso, cmbNomina, cmbProCan, DTPDesde, DTPHasta});
    // Row 0 and no choice (-1) both give 0; from row 1 on, the id stored with the row is used.
    d.id_sucursal = cmbSucursal->currentIndex() > 0 ? cmbSucursal->currentData().toLongLong() : 0;
    d.mismo_banco = *mismo_banco;
    d.fecha_pago = fecha_opcional(DtpFecha);
    d.documento = txtNroDoc->text();
    d.fecha_envio = dtpFechaEnvio->date();
    const DatosEmpresa& e = sesion().empresa;
    d.empresa_rif = e.empresa_rif;
    d.empresa_razon_social = e.empresa_razon_social;
    d.hoy = QDate::currentDate();
    d.hora = QTime::currentTime();
    // The copy shares its generator with sorteo_ through the shared_ptr, so successive builds
    // continue one sequence instead of repeating it.
    d.sorteo = sorteo_;
    return d;
}

// If this changes the date in the box, dateChanged also discards the lines on display.
void FrmTxt::poner_fecha_pago(const QDate& fecha)
{
    poner_fecha_opcional(DtpFecha, fecha);
}

// Called only once the run has passed its selection, so a refused run leaves the session's current
// one untouched.
void FrmTxt::fijar_corrida(const CorridaPago& corrida)
{
    Sesion& s = sesion();
    s.id_proceso_actual = corrida.id_proceso;
    s.id_nomina_actual = corrida.id_nomina;
    s.fecha_desde_actual = corrida.desde;
    s.fecha_hasta_actual = corrida.hasta;
}

void FrmTxt::ver()
{
    const auto leidos = datos();
    if (!leidos) {
        mostrar_error(leidos.error());
        return;
    }
    const DatosArchivoBanco& d = *leidos;
    const auto seleccion = seleccion_archivo_banco(conexion(), d);
    if (!seleccion) {
        mostrar_error(seleccion.error());
        return;
    }
    QFont letra(QStringLiteral("Courier New"));
    letra.setStyleHint(QFont::Monospace);
    lwTxt->setFont(letra);
    // Remembered as soon as the checks pass, before the build, so the number is kept even if the
    // build fails.
    guardar_ajuste(aplicacion_ajustes, seccion_ajustes, clave_documento, d.documento);
    fijar_corrida(d.corrida);
    auto construido = construir_archivo_banco(conexion(), d, *seleccion);
    // An outright error leaves archivo_ and the list as they were. A build that stopped part-way
    // arrives as a result instead, with its reason in fallo, and is handled below.
    if (!construido) {
        mostrar_error(construido.error());
        return;
    }
    archivo_ = std::move(*construido);
    lwTxt->clear();
    lwTxt->addItems(archivo_.lineas.lista());
    txtTotal->setText(formatear_monto(archivo_.total));
    // At most one message is shown, and a failure takes precedence over a notice.
    if (archivo_.fallo)
        mostrar_error(*archivo_.fallo);
    else if (!archivo_.aviso.isEmpty())
        mostrar_error(archivo_.aviso);
}

void FrmTxt::generar()
{
    // A build that stopped part-way is no file to send.
    if (!archivo_.completo) {
        mostrar_informacion(QStringLiteral("Visualize y luego genere el archivo"));
        return;
    }
    // Nor is one that credits nobody: it says why.
    if (const QString sin_abonos = archivo_sin_abonos(archivo_); !sin_abonos.isEmpty()) {
        mostrar_error(sin_abonos);
        return;
    }
    // A worker at another bank is paid by his own bank's file too, unless
    // the company keeps each file to its bank: asked, No by default.
    if (const QString otro_banco = pregunta_otro_banco(archivo_); !otro_banco.isEmpty() && !preguntar_no(otro_banco))
        return;
    // The number and sending date can be read from the boxes because changing either would have
    // discarded the build. The time is that of this click, not of the build.
    const std::optional<QString> ruta =
        ruta_destino(txtRuta, carpeta_txt,
                     nombre_archivo_banco(archivo_, txtNroDoc->text(), dtpFechaEnvio->date(), QTime::currentTime()));
    // The order matters: ruta is dereferenced only when it holds a path. A failed write is
    // reported by aviso_si_fallo and ends here, before the question about opening the file.
    if (!ruta || !aviso_si_fallo(escribir_lineas_windows_1252(*ruta, archivo_.lineas)))
        return;
    if (preguntar(pregunta_archivo_generado(archivo_, *ruta)))
        abrir_con_escritorio(QUrl::fromLocalFile(*ruta));
}

// Reads the boxes afresh and applies seleccion_pago_banco, not the selection ver() uses, so no
// built file is needed. The document number is not remembered here.
void FrmTxt::imprimir()
{
    const auto leidos = datos();
    if (!leidos) {
        mostrar_error(leidos.error());
        return;
    }
    const DatosArchivoBanco& d = *leidos;
    const auto seleccion = seleccion_pago_banco(conexion(), d);
    if (!seleccion) {
        mostrar_error(seleccion.error());
        return;
    }
    // The session receives the run before the listing opens.
    fijar_corrida(d.corrida);
    abrir_pago_banco(*seleccion, this);
}
