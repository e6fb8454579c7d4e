/*
 * Shows the proposed accounting lines for a period and posts them once the user confirms. The
 * constructor builds the window, asks for the proposal and keeps its lines in a member as well as
 * in the tree. Posting sends the kept lines, not the texts of the tree, together with the same
 * period and the date chosen by then. The dialog is accepted only after the posting succeeds.
 */
#include "benefits/ui/frm_cont_pres.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/formato.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"

namespace {

QString importe(const Decimal& d)
{
    // Zero gets a fixed text of its own; other amounts go through numero_en_caja.
    return d.signo() == 0 ? QStringLiteral("0,00") : numero_en_caja(d);
}

}  // namespace

FrmContPres::FrmContPres(const PeriodoContabilizacion& periodo, QWidget* padre) : QDialog(padre), periodo_(periodo)
{
    setObjectName(QStringLiteral("FrmContPres"));
    setWindowTitle(QStringLiteral("Prestaciones Sociales"));

    auto* marco = new QGroupBox(QStringLiteral("Seleccione"), this);
    DtpFecha = crear_fecha(marco, "DtpFecha");
    DtpFecha->setDate(QDate::currentDate());
    lwTxt = new QTreeWidget(this);
    lwTxt->setObjectName(QStringLiteral("lwTxt"));
    lwTxt->setRootIsDecorated(false);
    lwTxt->setHeaderLabels({QStringLiteral("Trabajador"), QStringLiteral("Cuenta Contable"), QStringLiteral("Debe"),
                            QStringLiteral("Haber"), QStringLiteral("Id")});
    lwTxt->header()->resizeSection(0, 420);
    cmdAceptar = crear_boton(this, "cmdAceptar", QStringLiteral("Contabilizar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));

    auto* fecha = new QHBoxLayout(marco);
    fecha->addWidget(new QLabel(QStringLiteral("Fecha Contabilizar:"), marco));
    fecha->addWidget(DtpFecha);
    fecha->addStretch(1);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(marco);
    todo->addWidget(lwTxt, 1);
    todo->addLayout(fila_botones({cmdAceptar, cmdSalir}));
    resize(860, 480);
    aplicar_estilo(this);

    connect(cmdAceptar, &QPushButton::clicked, this, &FrmContPres::contabilizar);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);

    // Read last, when the widgets are ready; on failure the error is shown, the tree stays empty
    // and the dialog object still exists.
    const auto propuesta = propuesta_prestaciones(conexion(), periodo.desde, periodo.hasta);
    if (!propuesta) {
        mostrar_error(propuesta.error());
        return;
    }
    // The copy keeps the amounts as Decimal values, while the tree holds only formatted text.
    renglones_ = *propuesta;
    for (const RenglonPrestaciones& r : renglones_)
        new QTreeWidgetItem(
            lwTxt, {r.trabajador, r.cuenta, importe(r.debe), importe(r.haber), QString::number(r.id_trabajador)});
}

void FrmContPres::contabilizar()
{
    // The write permission comes before the question, so a user who cannot write is not asked to
    // confirm.
    if (!puede_escribir(this))
        return;
    if (!preguntar(QStringLiteral("¿Confirma Realizar el proceso a Contabilidad?")))
        return;
    const auto r = contabilizar_prestaciones(conexion(), renglones_, periodo_.desde, periodo_.hasta, DtpFecha->date());
    if (!r) {
        mostrar_error(r.error());
        // Returning without accept() keeps the window, its lines and the date for another try.
        return;
    }
    mostrar_informacion(QStringLiteral("Proceso Realizado con Éxito!!!"));
    accept();
}
