/*
 * Builds the controls shared by the loan plan dialogs and turns their values into a list of
 * instalments. The button's handler gathers the boxes into an EntradaPlan, has it checked, and
 * only then replaces the stored plan, its period and the rows shown. The pay warning works from
 * that stored plan, not from the boxes, so editing a box afterwards has no effect on it until the
 * plan is built again. The concept list is not tied to the process box here: a derived window has
 * to refill it when the process changes.
 */
#include "loans/ui/plan_cuotas.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/listas.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "definitions/procesos.h"
#include "workers/nombres_trabajador.h"

PlanCuotas::PlanCuotas(int id_trabajador, const Decimal& monto, const QString& caption_ver, QWidget* padre)
    : QDialog(padre), id_trabajador_(id_trabajador), monto_(monto)
{
    lblTrabajador = new QLabel(this);
    lblTrabajador->setObjectName(QStringLiteral("lblTrabajador"));
    QFont negrita = lblTrabajador->font();
    negrita.setBold(true);
    lblTrabajador->setFont(negrita);
    txtmonto = crear_caja(this, "txtmonto");
    // For display only: the plan is computed from monto_, while this box shows the amount with two
    // decimals.
    txtmonto->setEnabled(false);
    txtmonto->setAlignment(Qt::AlignRight);
    txtPeriodos = crear_caja(this, "txtPeriodos");
    txtPeriodos->setAlignment(Qt::AlignRight);
    DTPInicio = crear_fecha(this, "DTPInicio");
    cmbperiodo = crear_combo(this, "cmbperiodo");
    // Each entry carries its enum value as an int, which visualizar casts back. The index is then
    // reset because Qt selects the first entry added, and the period has to be the clerk's own
    // choice.
    for (const PeriodoDescuento p : {PeriodoDescuento::Semanal, PeriodoDescuento::Quincenal, PeriodoDescuento::Mensual})
        cmbperiodo->addItem(texto_periodo(p), static_cast<int>(p));
    cmbperiodo->setCurrentIndex(-1);
    cmbProcesos = crear_combo(this, "cmbProcesos");
    cmbnomina = crear_combo(this, "cmbnomina");
    cmdver = crear_boton(this, "cmdver", caption_ver);
    cmdProcesar = crear_boton(this, "cmdProcesar", QStringLiteral("Procesar"));
    lista = new QTreeWidget(this);
    lista->setObjectName(QStringLiteral("lista"));
    lista->setRootIsDecorated(false);
    lista->setHeaderLabels({QStringLiteral("Concepto"), QStringLiteral("Fecha"), QStringLiteral("Monto")});

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Total Préstamo:"), txtmonto);
    campos->addRow(QStringLiteral("Cuotas a Pagar:"), txtPeriodos);
    campos->addRow(QStringLiteral("A partir de:"), DTPInicio);
    campos->addRow(QStringLiteral("Periodo Dscto:"), cmbperiodo);
    campos->addRow(QStringLiteral("Procesos:"), cmbProcesos);
    fila_concepto_ = new QHBoxLayout;
    fila_concepto_->addWidget(cmbnomina, 1);
    campos->addRow(QStringLiteral("Concepto Asociado:"), fila_concepto_);
    todo_ = new QVBoxLayout(this);
    todo_->addSpacing(18);  // the company label
    todo_->addWidget(lblTrabajador);
    todo_->addLayout(campos);
    todo_->addWidget(lista, 1);

    connect(cmdver, &QPushButton::clicked, this, &PlanCuotas::visualizar);

    mostrar_empresa(this);
    aplicar_estilo(this);
    DTPInicio->setDate(QDate::currentDate());
    {
        ListaCombo procesos(cmbProcesos);
        llenar_combo_procesos(conexion(), procesos, procesos_todos, false);
    }
    cmbProcesos->setCurrentIndex(-1);
    // No process is selected yet, so this call just leaves the concept list empty.
    llenar_conceptos_abono();
    const auto nombre = nombre_completo_trabajador(conexion(), id_trabajador);
    lblTrabajador->setText(QString::number(id_trabajador) + QLatin1Char(' ') + (nombre ? nombre->nombre : QString()));
    txtmonto->setText(monto.texto(2));
}

int PlanCuotas::proceso() const
{
    return cmbProcesos->currentIndex() < 0 ? 0 : cmbProcesos->currentData().toInt();
}

QString PlanCuotas::codigo_abono() const
{
    return cmbnomina->currentIndex() < 0 ? QString() : cmbnomina->currentData().toString();
}

void PlanCuotas::llenar_conceptos_abono(const QString& codigo, bool otras_deducciones)
{
    cmbnomina->clear();
    if (proceso() <= 0)
        return;
    const auto conceptos = listar_conceptos_abono(conexion(), proceso(), otras_deducciones);
    if (!conceptos) {
        mostrar_error(conceptos.error());
        return;
    }
    for (const ConceptoAbono& c : *conceptos)
        cmbnomina->addItem(c.descripcion, c.codigo);
    // findData gives -1 for a code that is not in the list, so a concept the process does not
    // offer ends as no selection rather than a wrong one.
    cmbnomina->setCurrentIndex(codigo.isEmpty() ? -1 : cmbnomina->findData(codigo));
}

void PlanCuotas::visualizar()
{
    EntradaPlan e;
    e.cuotas = txtPeriodos->text();
    if (cmbperiodo->currentIndex() >= 0)
        e.periodo = static_cast<PeriodoDescuento>(cmbperiodo->currentData().toInt());
    e.id_proceso = proceso();
    e.codigo_abono = codigo_abono();
    e.monto = monto_;
    // On a refusal the method returns before touching lista or plan_, so a plan built earlier
    // stays both shown and stored.
    if (const auto r = rechazo_plan(e)) {
        mostrar_error(r->mensaje);
        // Indexed by the numeric value of the refused field, so this order has to match the enum
        // behind r->campo: 0 focuses txtPeriodos, 3 focuses cmbnomina. A new or moved enum value
        // needs the same change here.
        QWidget* foco[] = {txtPeriodos, cmbperiodo, cmbProcesos, cmbnomina};
        foco[static_cast<int>(r->campo)]->setFocus();
        return;
    }
    lista->clear();
    periodo_plan_ = *e.periodo;
    // Both dereferences, of the count and of the period, rely on rechazo_plan having turned down
    // an entry that lacks either, so this has to stay below that check.
    plan_ = generar_cuotas(monto_, *leer_cuotas(e.cuotas), DTPInicio->date(), *e.periodo);
    for (const CuotaPrestamo& k : plan_)
        lista->addTopLevelItem(
            new QTreeWidgetItem({cmbnomina->currentText(), k.fecha.toString(QStringLiteral("dd/MM/yyyy")),
                                 k.monto.texto(decimales_cuota_plan)}));
}

bool PlanCuotas::confirmar_cuota_sobre_sueldo(const QString& pregunta)
{
    const auto aviso = aviso_cuota_sobre_sueldo(conexion(), id_trabajador_, plan_, periodo_plan_);
    if (!aviso) {
        mostrar_error(aviso.error());
        return false;
    }
    // Two layers are read here: the outer result was tested above, the inner value is the optional
    // warning. With no warning the answer is true and nothing is asked.
    return !*aviso || preguntar_no(**aviso + QLatin1Char(' ') + pregunta);
}
