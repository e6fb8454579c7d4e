#include "loans/ui/frm_dcto_prestamo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/sesion_ventanas.h"

FrmDctoPrestamo::FrmDctoPrestamo(const SeleccionSaldo& seleccion, QWidget* padre)
    : PlanCuotas(seleccion.id_trabajador, seleccion.monto, QStringLiteral("Ver"), padre), seleccion_(seleccion)
{
    setObjectName(QStringLiteral("FrmDctoPrestamo"));
    setWindowTitle(QStringLiteral("Descuento en Préstamos"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    chkTodos = crear_casilla(this, "chkTodos", QStringLiteral("Todos"));
    fila_concepto_->addWidget(chkTodos);
    // From "Generar": what of the balance this plan takes.
    lblSinCuota = new QLabel(seleccion.cobertura ? texto_sin_cuota(*seleccion.cobertura) : QString(), this);
    lblSinCuota->setObjectName(QStringLiteral("lblSinCuota"));
    lblSinCuota->setWordWrap(true);
    // The label takes part in the layout either way, but shows only when the caller handed over a
    // cobertura; otherwise its text is empty.
    lblSinCuota->setVisible(seleccion.cobertura.has_value());
    todo_->addWidget(lblSinCuota);
    todo_->addLayout(fila_botones({cmdver, cmdProcesar}));

    // clicked, unlike toggled, is raised by the user's action and not by setChecked, so a change
    // of the box from code does not reload the concepts. The empty first argument passes no
    // concept code.
    connect(chkTodos, &QCheckBox::clicked, this, [this](bool si) { llenar_conceptos_abono(QString(), si); });
    // Any new process choice offers its repayment concepts, whatever the
    // box shows.
    connect(cmbProcesos, &QComboBox::currentIndexChanged, this, [this] { llenar_conceptos_abono(); });
    connect(cmdProcesar, &QPushButton::clicked, this, &FrmDctoPrestamo::procesar);

    registrar_auditoria(QStringLiteral("Entró al formulario descuento de préstamo "), QString());
}

// Runs from the cheapest refusal to the write: permission, process and concept, completeness of
// the plan against the amount, then two questions. Each early return leaves the dialog open with
// its plan, so the user can correct and try again.
void FrmDctoPrestamo::procesar()
{
    if (!puede_escribir(this))
        return;
    PlanSaldo p;
    p.seleccion = seleccion_;
    p.id_proceso = proceso();
    p.codigo_abono = codigo_abono();
    p.cuotas = plan_;
    p.trabajador = lblTrabajador->text();
    if (const auto r = rechazo_proceso_concepto(p.id_proceso, p.codigo_abono)) {
        mostrar_error(*r);
        return;
    }
    if (const auto r = rechazo_plan_incompleto(p.cuotas, p.seleccion.monto, cmdver->text())) {
        mostrar_error(*r);
        return;
    }
    if (!confirmar_cuota_sobre_sueldo(QStringLiteral("¿Desea generar las cuotas de todos modos?")))
        return;
    if (!preguntar(QStringLiteral("¿Confirma generar los abonos a prestamo automáticos?")))
        return;
    // accept() is reached only after a successful write; an error is shown and the dialog stays
    // open with the same choices.
    if (const auto r = procesar_plan_saldo(conexion(), contexto_sesion(), p); !r) {
        mostrar_error(r.error());
        return;
    }
    mostrar_informacion(QStringLiteral("Proceso realizado con Éxito!!!"));
    accept();
}
