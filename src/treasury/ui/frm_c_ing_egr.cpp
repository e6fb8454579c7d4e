/*
 * Shows the voucher of one movement in a sheet grid and prints it through the preview. Each change
 * of an option rebuilds the whole sheet in armar_comprobante(), which reads the movement again
 * from the database. Two of the options are remembered in the settings; the observation is not,
 * and ticking it asks for an authorization password. The free functions at the end open the dialog
 * modally, one of them after asking the clerk.
 */
#include "treasury/ui/frm_c_ing_egr.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/ajustes.h"
#include "common/avisos.h"
#include "common/clave.h"
#include "common/registro.h"
#include "common/sesion.h"
#include "common/ui/clave_ventana.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "hoja/impresion.h"
#include "hoja/ui/hoja_grid.h"
#include "hoja/ui/vista_previa.h"
#include "treasury/reimpresion.h"

namespace {

const QString aplicacion_ajustes = QStringLiteral("SistFPW");
const QString seccion_ajustes = QStringLiteral("Reportes");
// opcion_guardada() writes "1" or "0" under these keys and the constructor reads them back, taking
// a missing setting as "0".
constexpr const char* clave_detalles_cliente = "dCli";
constexpr const char* clave_detalles_documento = "dDoc";

}  // namespace

FrmCIngEgr::FrmCIngEgr(TipoComprobante tipo, qint64 id_mov, QWidget* padre)
    : QDialog(padre), tipo_(tipo), id_mov_(id_mov)
{
    setObjectName(QStringLiteral("FrmCIngEgr"));
    setWindowTitle(QStringLiteral("Comprobantes"));
    setSizeGripEnabled(true);
    // The password request and the preview are called through these members, so either can be
    // replaced without touching the methods that use them.
    pedir_clave = [](QWidget* v) {
        return pedir_clave_autorizacion(v);
    };
    vista_previa = [](Hoja& h, QWidget* v) {
        mostrar_vista_previa(h, v);
    };

    fpReporte = new GridHoja(this);
    fpReporte->setObjectName(QStringLiteral("fpReporte"));
    ChkDetalles = crear_casilla(this, "ChkDetalles", QStringLiteral("Detalles del Cliente"));
    chkdet = crear_casilla(this, "chkdet", QStringLiteral("Incluir Detalles"));
    chkObs = crear_casilla(this, "chkObs", QStringLiteral("Incluir Observación"));
    cmdImprimir = crear_boton(this, "cmdImprimir", QStringLiteral("Imprimir"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));

    auto* opciones = new QHBoxLayout;
    opciones->addWidget(ChkDetalles);
    opciones->addWidget(chkdet);
    opciones->addWidget(chkObs);
    opciones->addStretch(1);
    opciones->addWidget(cmdImprimir);
    opciones->addWidget(cmdSalir);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(fpReporte, 1);
    todo->addLayout(opciones);
    resize(760, 560);

    aplicar_estilo(this);
    // The saved options are set before the toggled signals are connected; otherwise each
    // setChecked() that ticks a box would write the setting back and build the sheet too early.
    ChkDetalles->setChecked(leer_ajuste(aplicacion_ajustes, seccion_ajustes,
                                        QString::fromLatin1(clave_detalles_cliente),
                                        QStringLiteral("0")) == QLatin1String("1"));
    chkdet->setChecked(leer_ajuste(aplicacion_ajustes, seccion_ajustes, QString::fromLatin1(clave_detalles_documento),
                                   QStringLiteral("0")) == QLatin1String("1"));

    connect(ChkDetalles, &QCheckBox::toggled, this, [this] { opcion_guardada(ChkDetalles, clave_detalles_cliente); });
    connect(chkdet, &QCheckBox::toggled, this, [this] { opcion_guardada(chkdet, clave_detalles_documento); });
    connect(chkObs, &QCheckBox::toggled, this, &FrmCIngEgr::observacion_cambiada);
    connect(cmdImprimir, &QPushButton::clicked, this, &FrmCIngEgr::imprimir);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);

    armar_comprobante();
}

OpcionesComprobante FrmCIngEgr::opciones() const
{
    // Filled by position: the order must match the fields of OpcionesComprobante.
    return {ChkDetalles->isChecked(), chkdet->isChecked(), chkObs->isChecked()};
}

void FrmCIngEgr::armar_comprobante()
{
    // Emptied first, so that a failed read or a movement without a header does not leave the
    // previous client in place.
    cliente_ = {};
    const auto datos = leer_comprobante(conexion(), tipo_, id_mov_);
    if (!datos) {
        mostrar_error(datos.error());
        return;
    }
    if (datos->cabecera)
        cliente_ = {datos->cabecera->tipo_cliente, datos->cabecera->codigo_cliente, datos->cabecera->fecha};
    // Stays without a value when the client's details are not wanted, which also saves the query.
    // A failed read returns before the sheet is touched.
    std::optional<ClienteComprobante> cliente;
    if (ChkDetalles->isChecked()) {
        const auto leido = datos_cliente_comprobante(conexion(), cliente_);
        if (!leido) {
            mostrar_error(leido.error());
            return;
        }
        cliente = *leido;
    }
    ::armar_comprobante(conexion(), contexto_sesion().empresa, fpReporte->hoja(), tipo_, id_mov_, *datos, opciones(),
                        cliente, palette().color(QPalette::Window));
}

void FrmCIngEgr::opcion_guardada(QCheckBox* casilla, const char* clave)
{
    guardar_ajuste(aplicacion_ajustes, seccion_ajustes, QString::fromLatin1(clave),
                   casilla->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    armar_comprobante();
}

void FrmCIngEgr::observacion_cambiada(bool marcada)
{
    if (marcada) {
        // Only ticking needs the password; taking the observation off goes straight to the
        // rebuild.
        if (const auto usuario = validar_clave_autorizacion(conexion(), pedir_clave(this)); !usuario) {
            mostrar_error(usuario.error());
            // With signals blocked, unticking the box does not call this slot again. The rebuild
            // after the block still runs and shows the sheet without the observation.
            const QSignalBlocker bloqueo(chkObs);
            chkObs->setChecked(false);
        }
    }
    armar_comprobante();
}

void FrmCIngEgr::imprimir()
{
    // A reference to the program's session: pie_con_usuario is 0 only while vista_previa runs and
    // is then put back, so that other prints keep their own value.
    Sesion& s = sesion();
    const int pie_antes = s.pie_con_usuario;
    s.pie_con_usuario = 0;
    vista_previa(fpReporte->hoja(), this);
    s.pie_con_usuario = pie_antes;
    // Sent to print: a later print of the movement asks first. A failure
    // costs only that question, and goes to the log.
    if (const auto r = marcar_comprobante_impreso(conexion(), tipo_, id_mov_); !r)
        qCWarning(registro_datos).noquote()
            << "no se marcó impreso el comprobante" << id_mov_ << r.error().mensaje() << r.error().detalle();
}

void mostrar_comprobante_movimiento(qint64 id_mov, TipoComprobante tipo, QWidget* padre)
{
    // exec() returns when the dialog closes, so it can live on the stack.
    FrmCIngEgr v(tipo, id_mov, padre);
    v.exec();
}

bool ofrecer_comprobante_egreso(qint64 id_mov, const QString& forma_pago, QWidget* padre)
{
    // Blanks and case do not count: " ch " is taken as "CH" and no voucher is offered.
    if (forma_pago.trimmed().compare(QLatin1String("CH"), Qt::CaseInsensitive) == 0)
        return false;
    if (preguntar(QStringLiteral("¿Desea imprimir comprobante de egreso?")))
        mostrar_comprobante_movimiento(id_mov, TipoComprobante::Egreso, padre);
    // True means that the question was asked, whether or not the clerk said yes.
    return true;
}
