/*
 * Grants a loan in one dialog: the base PlanCuotas builds the instalments in plan_, crear() can
 * add a missing repayment concept to the chosen process, and procesar() gathers everything into a
 * ConcesionPrestamo, has it verified, asks and stores it. Worker, amount, concept and date come
 * fixed in seleccion_; the user decides only how the loan is repaid.
 */
#include "loans/ui/frm_prestamo.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/sesion_ventanas.h"

FrmPrestamo::FrmPrestamo(const SeleccionPrestamo& seleccion, QWidget* padre)
    : PlanCuotas(seleccion.id_trabajador, seleccion.monto, QStringLiteral("Visualizar"), padre), seleccion_(seleccion)
{
    setObjectName(QStringLiteral("FrmPrestamo"));
    setWindowTitle(QStringLiteral("Préstamo a Trabajadores ") + seleccion.concepto);
    // CustomizeWindowHint drops the default window buttons and only the title is asked for, so the
    // title bar has no close button; "Salir" is there to leave.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    cmdCrear = crear_boton(this, "cmdCrear", QStringLiteral("Crear"));
    cmdCrear->setToolTip(QStringLiteral("Crea un concepto de préstamo en el proceso seleccionado"));
    CmdSalir = crear_boton(this, "CmdSalir", QStringLiteral("Salir"));
    fila_concepto_->addWidget(cmdCrear);
    todo_->addLayout(fila_botones({cmdver, cmdProcesar, CmdSalir}));

    connect(cmdCrear, &QPushButton::clicked, this, &FrmPrestamo::crear);
    connect(cmdProcesar, &QPushButton::clicked, this, &FrmPrestamo::procesar);
    connect(CmdSalir, &QPushButton::clicked, this, &QDialog::reject);
    // The lambda drops the index the signal carries, so that llenar_conceptos_abono runs with its
    // default arguments.
    connect(cmbProcesos, &QComboBox::currentIndexChanged, this, [this] { llenar_conceptos_abono(); });

    registrar_auditoria(QStringLiteral("Entró al formulario descuento de prestamo "), QString());
}

// Creates the repayment concept from the loan concept's name. It writes at once, apart from the
// loan: leaving the dialog afterwards does not undo it.
void FrmPrestamo::crear()
{
    if (!puede_escribir(this))
        return;
    if (proceso() <= 0) {
        mostrar_error(QStringLiteral("Debe seleccionar un proceso"));
        cmbProcesos->setFocus();
        return;
    }
    if (!preguntar(QStringLiteral("¿Confirma crear un concepto asociado al proceso de nómina?")))
        return;
    const auto codigo = crear_concepto_abono(conexion(), proceso(), seleccion_.concepto);
    if (!codigo) {
        mostrar_error(codigo.error());
        return;
    }
    // The list is read again to include the new concept, and its code is passed along to single it
    // out.
    llenar_conceptos_abono(*codigo);
}

// Verifies before any question and writes only after both have been accepted. A refusal, a
// declined question or a failed write keeps the dialog open; accept() follows only a stored loan.
void FrmPrestamo::procesar()
{
    if (!puede_escribir(this))
        return;
    ConcesionPrestamo c;
    c.seleccion = seleccion_;
    c.id_proceso_descuento = proceso();
    c.codigo_abono = codigo_abono();
    c.cuotas = plan_;
    c.trabajador = lblTrabajador->text();
    // The result has two levels: an error means the check itself failed, while a value may still
    // hold a refusal text. Only a value with an empty optional lets the loan go on.
    const auto rechazo = verificar_concesion(conexion(), c);
    if (!rechazo) {
        mostrar_error(rechazo.error());
        return;
    }
    if (*rechazo) {
        mostrar_error(**rechazo);
        return;
    }
    if (!confirmar_cuota_sobre_sueldo(QStringLiteral("¿Desea otorgar el préstamo de todos modos?")))
        return;
    // The repayments start where the plan shown starts (a fortnightly plan
    // moves a 30th or 31st to the 1st), not where the box says.
    const QDate primer_abono = plan_.empty() ? DTPInicio->date() : plan_.front().fecha;
    if (!preguntar_no(QStringLiteral("¿Confirma generar el prestamo ") + seleccion_.concepto +
                      QStringLiteral(" con fecha ") + seleccion_.fecha.toString(QStringLiteral("dd/MM/yyyy")) +
                      QStringLiteral(" y los abonos automáticos a partir de ") +
                      primer_abono.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("?")))
        return;
    if (const auto r = procesar_prestamo(conexion(), contexto_sesion(), c); !r) {
        mostrar_error(r.error());
        return;
    }
    mostrar_informacion(QStringLiteral("Proceso realizado con Éxito!!!"));
    accept();
}
