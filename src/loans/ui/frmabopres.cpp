/*
 * Collects the data of a repayment in a dialog, has the loans core check it and, once the clerk
 * confirms, has the core write it. The process picked decides which concepts are offered, so each
 * change of process refills the concept box. What the controls hold goes into one Abono, which is
 * both checked and written, so what was checked is what gets saved. A refusal or a failed write
 * shows its message and leaves the dialog open with its entries; answering No closes it as
 * cancelled.
 */
#include "loans/ui/frmabopres.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/formato.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "definitions/procesos.h"
#include "loans/cuotas_prestamo.h"

Frmabopres::Frmabopres(const SeleccionAbono& seleccion, QWidget* padre) : QDialog(padre), seleccion_(seleccion)
{
    setObjectName(QStringLiteral("Frmabopres"));
    setWindowTitle(QStringLiteral("Abonar a préstamos"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont grande = font();
    grande.setPointSizeF(grande.pointSizeF() * 1.2);
    setFont(grande);

    cmbPrestamos = crear_combo(this, "cmbPrestamos");
    cmbConcepto = crear_combo(this, "cmbConcepto");
    DTPFecha = crear_fecha_opcional(this, "DTPFecha");
    cmbMonto = crear_combo(this, "cmbMonto");
    // Editable so that an amount can be typed as well as picked. This has to come before the
    // alignment, because lineEdit() is null on a combo that is not editable.
    cmbMonto->setEditable(true);
    cmbMonto->lineEdit()->setAlignment(Qt::AlignRight);
    txtObser = new QTextEdit(this);
    txtObser->setObjectName(QStringLiteral("txtObser"));
    txtObser->setAcceptRichText(false);
    cmdAct = crear_boton(this, "cmdAct", QStringLiteral("Procesar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Procesos:"), cmbPrestamos);
    campos->addRow(QStringLiteral("Conceptos:"), cmbConcepto);
    campos->addRow(QStringLiteral("Fecha:"), DTPFecha);
    campos->addRow(QStringLiteral("Monto a Abonar:"), cmbMonto);
    campos->addRow(QStringLiteral("Observación:"), txtObser);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(campos);
    todo->addLayout(fila_botones({cmdAct, cmdSalir}));

    connect(cmbPrestamos, &QComboBox::currentIndexChanged, this, &Frmabopres::cargar_conceptos);
    connect(cmdAct, &QPushButton::clicked, this, &Frmabopres::procesar);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);

    aplicar_estilo(this);
    vaciar_fecha(DTPFecha);
    {
        ListaCombo procesos(cmbPrestamos);
        llenar_combo_procesos(conexion(), procesos, procesos_prestamo, false);
    }
    // A single process is chosen for the clerk, since there is nothing to decide: a count of 1
    // gives index 0, a count of 0 or 3 gives -1, no choice.
    cmbPrestamos->setCurrentIndex(cmbPrestamos->count() == 1 ? 0 : -1);
    // Called directly because the signal fires only when the index changes. With one process Qt
    // has already made it current on insertion, so setting 0 again emits nothing. A second run
    // does no harm, as the concepts are cleared first.
    cargar_conceptos();
    cmbMonto->clear();
    // The receipts are only suggestions: if they cannot be read the error is shown and an amount
    // can still be typed.
    const auto recibos = recibos_bancarios(conexion(), seleccion.id_trabajador);
    if (!recibos)
        mostrar_error(recibos.error());
    else
        for (const Decimal& m : *recibos)
            cmbMonto->addItem(formatear_monto(m));
    // Qt makes the first item added current and copies its text into the edit box. Both are reset
    // so that the first receipt is not taken for an amount the clerk chose.
    cmbMonto->setCurrentIndex(-1);
    cmbMonto->setEditText(QString());
}

void Frmabopres::cargar_conceptos()
{
    // Emptied before anything can return, so that with no process chosen, or after a failed read,
    // no concept of the previous process stays on offer.
    cmbConcepto->clear();
    if (cmbPrestamos->currentIndex() < 0)
        return;
    const auto conceptos = conceptos_abono_total(conexion(), cmbPrestamos->currentData().toInt());
    if (!conceptos) {
        mostrar_error(conceptos.error());
        return;
    }
    for (const ConceptoNomina& c : *conceptos)
        cmbConcepto->addItem(c.descripcion, c.id);
    cmbConcepto->setCurrentIndex(cmbConcepto->count() == 1 ? 0 : -1);
}

void Frmabopres::procesar()
{
    if (!puede_escribir(this))
        return;
    // The hand-over and the box read once, here: the core takes them typed.
    const auto contexto = leer_contexto_abono(seleccion_.contexto);
    if (!contexto) {
        mostrar_error(contexto.error());
        return;
    }
    Abono a;
    a.id_trabajador = seleccion_.id_trabajador;
    a.contexto = *contexto;
    // No choice travels as id 0 here and in the concept below; this method does not refuse it but
    // leaves it to verificar_abono.
    a.id_proceso = cmbPrestamos->currentIndex() < 0 ? 0 : cmbPrestamos->currentData().toInt();
    a.id_concepto = cmbConcepto->currentIndex() < 0 ? 0 : cmbConcepto->currentData().toInt();
    a.fecha = fecha_opcional(DTPFecha);
    // Nothing typed reads 0, which the core refuses in its order; what is
    // typed and is no number is refused here, naming the box.
    const auto monto = numero_de_campo(QStringLiteral("Monto a Abonar"), cmbMonto->currentText(), Decimal());
    if (!monto) {
        mostrar_error(monto.error());
        return;
    }
    a.monto = *monto;
    a.observacion = txtObser->toPlainText();
    // Checked before the question, so the clerk is not asked to confirm a repayment that would be
    // refused.
    if (const auto r = verificar_abono(conexion(), a); !r) {
        mostrar_error(r.error());
        return;
    }
    if (!preguntar_no(QStringLiteral("¿Confirma realizar el abono a prestamo?"))) {
        reject();
        return;
    }
    const auto r = abonar_prestamo(conexion(), a);
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    // What the repayment took off the plan's last instalments.
    const QString ajuste = texto_ajuste(*r);
    mostrar_informacion(QStringLiteral("Proceso realizado con Éxito!!!") +
                        (ajuste.isEmpty() ? QString() : QLatin1Char('\n') + ajuste));
    // Reached only after the write succeeded, so an accepted result tells the opener that the loan
    // has changed; No and "Salir" both end in reject.
    accept();
}
