/*
 * Builds a sheet of pay receipts from the selection its opener hands over, to be printed or
 * exported. verReporte does the whole job each time: it turns the check boxes into reading options
 * and layout flags, reads the receipts and writes the sheet again. The three boxes are wired to
 * it, so changing one means a new database read. Whether the run pays food tickets is read once,
 * before the first build.
 */
#include "payroll/ui/frm_nomina_c.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "definitions/procesos.h"
#include "definitions/ui/sesion_proceso.h"
#include "hoja/ui/exportar_ventana.h"
#include "hoja/ui/hoja_grid.h"
#include "hoja/ui/vista_previa.h"
#include "payroll/ui/recibos_entregados.h"

FrmNominaC::FrmNominaC(QWidget* padre, const EntregaRecibos& entrega) : QDialog(padre), entrega_(entrega)
{
    setObjectName(QStringLiteral("FrmNominaC"));
    setWindowTitle(QStringLiteral("Pre-Nómina"));
    setSizeGripEnabled(true);
    vista_previa = [](Hoja& h, QWidget* v) {
        mostrar_vista_previa(h, v);
    };

    cmdImprimir = crear_boton(this, "cmdImprimir", QStringLiteral("Imprimir"), QStringLiteral("Imprimir Reporte"));
    cmbExcel = crear_boton(this, "cmbExcel", QStringLiteral("Exportar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));
    chkTodos = crear_casilla(this, "chkTodos", QStringLiteral("DosTrabajadores por Hoja"));
    chkPrestaciones = crear_casilla(this, "chkPrestaciones", QStringLiteral("Incluir Prestaciones Sociales"));
    chkPrestamo = crear_casilla(this, "chkPrestamo", QStringLiteral("Incluir Saldo Prestamos"));
    fpReporte = new GridHoja(this);
    fpReporte->setObjectName(QStringLiteral("fpReporte"));

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(cmdImprimir);
    arriba->addWidget(cmbExcel);
    arriba->addWidget(cmdSalir);
    arriba->addWidget(chkTodos);
    arriba->addWidget(chkPrestaciones);
    arriba->addWidget(chkPrestamo);
    arriba->addStretch(1);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(fpReporte, 1);
    abrir_hoja_a_tamano_de_lectura(this, fpReporte->hoja());

    connect(cmdImprimir, &QPushButton::clicked, this, &FrmNominaC::imprimir);
    connect(cmbExcel, &QPushButton::clicked, this, [this] { exportar_excel(this); });
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
    // toggled also fires when code changes a box, so setting one from outside rebuilds the sheet
    // too.
    for (QCheckBox* c : {chkTodos, chkPrestaciones, chkPrestamo})
        connect(c, &QCheckBox::toggled, this, &FrmNominaC::verReporte);

    // Has to come before verReporte, which uses the flag. nomina_tickets takes no argument;
    // FrmNominaProcesada sets the session's process before it opens this window.
    cesta_tickets_ = EsCestaTickets();
    aplicar_estilo(this);
    verReporte();
}

// `ok` may be null. The constructor passes none, so there a failed read shows its message and the
// window goes on with the ordinary layout.
bool FrmNominaC::EsCestaTickets(bool* ok)
{
    const auto tickets = nomina_tickets();
    if (ok)
        *ok = tickets.ok();
    // Shown, and then read as no food-ticket run (`ok` tells the two apart).
    if (!tickets) {
        mostrar_error(tickets.error());
        return false;
    }
    return *tickets;
}

void FrmNominaC::verReporte()
{
    const SeleccionRecibos s = seleccion_recibos_entregada(entrega_);
    OpcionesLectura o;
    o.saldo_prestamo = chkPrestamo->isChecked();
    o.prestaciones = chkPrestaciones->isChecked();
    const auto recibos = leer_recibos(conexion(), s, FormaRecibos::Hoja, o);
    FormatoRecibos f = formato_empresa_recibos();
    f.dos_por_hoja = chkTodos->isChecked();
    // The options in `o` decide what is read and the flags in `f` what is laid out; both come from
    // the same boxes so that the two agree.
    f.mostrar_saldo_prestamo = o.saldo_prestamo;
    f.mostrar_prestaciones = o.prestaciones;
    // Applied last, over the company's format and the box flags.
    if (cesta_tickets_)
        formato_cesta_tickets(f, FormaRecibos::Hoja);
    setWindowTitle(QStringLiteral("Nomina"));
    if (!recibos) {
        // An empty list still goes through the writer, so after a failure the receipts of the
        // former settings do not stay on the sheet.
        escribir_recibos(fpReporte->hoja(), {}, f);
        mostrar_error(recibos.error());
        return;
    }
    escribir_recibos(fpReporte->hoja(), *recibos, f);
}

void FrmNominaC::imprimir()
{
    imprimir_sin_usuario(fpReporte->hoja(), this, vista_previa);
}
