/*
 * Shows the vacation or profit-sharing receipts of a delivered run in a grid, from which they are
 * printed or exported. The delivery passed to the constructor is kept and decides which of the two
 * kinds is built. The constructor sets up the widgets but builds no receipts: that happens when
 * the window becomes active, and again when an option is clicked.
 */
#include "annual/ui/frm_rec_vac.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "annual/ui/apoyo_ventanas.h"
#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "hoja/ui/exportar_ventana.h"
#include "hoja/ui/hoja_grid.h"
#include "hoja/ui/vista_previa.h"
#include "payroll/ui/recibos_entregados.h"

FrmRecVac::FrmRecVac(QWidget* padre, const EntregaRecibos& entrega) : QDialog(padre), entrega_(entrega)
{
    setObjectName(QStringLiteral("FrmRecVac"));
    setWindowTitle(QStringLiteral("Recibo de Vacaciones"));
    // Customised hints with a title but no system menu or close button leave the window to be
    // closed with "Salir" or the Escape key.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    vista_previa = [](Hoja& h, QWidget* v) {
        mostrar_vista_previa(h, v);
    };

    cmdImprimir = crear_boton(this, "cmdImprimir", QStringLiteral("Imprimir"));
    cmbExcel = crear_boton(this, "cmbExcel", QStringLiteral("Exportar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));
    ChkDd = crear_casilla(this, "ChkDd", QStringLiteral("Incluir días de disfrute"));
    chkResumen = crear_casilla(this, "chkResumen", QStringLiteral("Formato Resumen"));
    ChkServ = crear_casilla(this, "ChkServ", QStringLiteral("Incluir años de servicios"));
    ChkSi = crear_casilla(this, "ChkSi", QStringLiteral("Incluir sueldo integral"));
    // Both boxes start hidden, and the end of the constructor shows the one that fits the kind of
    // receipt.
    ChkServ->hide();
    ChkSi->hide();
    fpReporte = new GridHoja(this);
    fpReporte->setObjectName(QStringLiteral("fpReporte"));

    auto* arriba = new QHBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdImprimir, cmbExcel, cmdSalir, ChkDd, chkResumen, ChkServ, ChkSi})
        arriba->addWidget(w);
    arriba->addStretch(1);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(fpReporte, 1);
    abrir_hoja_a_tamano_de_lectura(this, fpReporte->hoja());

    connect(cmdImprimir, &QPushButton::clicked, this, &FrmRecVac::imprimir);
    connect(cmbExcel, &QPushButton::clicked, this, [this] { exportar_excel(this); });
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);

    aplicar_estilo(this);
    // Must come before the connections below, since slots run in the order they were connected and
    // construir() has to follow the storing of the option.
    recordar_casillas(this, QStringLiteral("SistTZP"), QStringLiteral("Vacacion"),
                      {{ChkServ, "as"}, {ChkSi, "si"}, {ChkDd, "dd"}, {chkResumen, "fr"}});
    // After the option is stored, the receipts again.
    for (QCheckBox* c : {ChkDd, chkResumen, ChkServ, ChkSi})
        connect(c, &QCheckBox::clicked, this, [this] {
            if (isVisible())
                construir();
        });
    if (seleccion_entregada().vacaciones()) {
        ChkServ->show();
    } else {
        ChkSi->show();
        setWindowTitle(QStringLiteral("Recibo de Utilidades"));
    }
}

SeleccionRecibosVac FrmRecVac::seleccion_entregada() const
{
    const EntregaRecibos& e = entrega_;
    SeleccionRecibosVac r;
    r.modo_recibo = e.modo;
    r.es_nomina_procesada = e.procesada;
    r.id_proceso = e.id_proceso;
    r.id_nomina = e.id_nomina;
    r.desde = e.desde;
    r.hasta = e.hasta;
    r.id_trabajador = e.id_trabajador;
    r.id_dpto = e.id_dpto;
    return r;
}

// Turns the delivery and the boxes into one input and fills the grid's sheet, the same one
// imprimir() sends out.
void FrmRecVac::construir()
{
    EntradaRecibosVac e;
    e.seleccion = seleccion_entregada();
    const bool vacaciones = e.seleccion.vacaciones();
    e.opciones.dias_disfrute = ChkDd->isChecked();
    e.opciones.resumen = chkResumen->isChecked();
    // A hidden box can still be ticked from its stored setting, so each of these two options
    // counts just for its own kind of receipt.
    e.opciones.anios_servicio = vacaciones && ChkServ->isChecked();
    e.opciones.sueldo_integral = !vacaciones && ChkSi->isChecked();
    e.empresa = sesion().empresa;
    e.fondo = palette().color(QPalette::Window);
    setWindowTitle(vacaciones ? QStringLiteral("Recibo de Vacaciones") : QStringLiteral("Recibo de Utilidades"));
    Hoja& h = fpReporte->hoja();
    const auto r = vacaciones ? recibos_vacaciones(conexion(), h, e) : recibos_utilidades(conexion(), h, e);
    if (!r)
        mostrar_error(r.error());
}

void FrmRecVac::imprimir()
{
    imprimir_sin_usuario(fpReporte->hoja(), this, vista_previa);
}

// Activation changes are sent on losing focus as well as on gaining it, hence the test for the
// active window. Coming back from another window therefore builds the receipts again.
void FrmRecVac::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        construir();
}
