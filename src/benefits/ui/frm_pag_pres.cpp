/*
 * Lists what a group of workers is to be paid, then prints that listing or writes it as a payment
 * under a chosen process and date. Everything hangs on listado_: listar() fills it on the first
 * showing and derives the tree, the totals and the print sheet from it, and procesar() sends the
 * same object to be paid. What is paid is therefore what was listed when the window opened, and
 * printing relies on the sheet prepared then.
 */
#include "benefits/ui/frm_pag_pres.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/formato.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "definitions/procesos.h"
#include "hoja/impresion.h"
#include "hoja/ui/vista_previa.h"

namespace {

QLineEdit* total(QWidget* padre, const char* nombre)
{
    QLineEdit* t = crear_caja(padre, nombre, 0, true);
    t->setAlignment(Qt::AlignRight);
    return t;
}

}  // namespace

FrmPagPres::FrmPagPres(const SeleccionPagoPrestaciones& seleccion, QWidget* padre)
    : QDialog(padre), seleccion_(seleccion)
{
    setObjectName(QStringLiteral("FrmPagPres"));
    setWindowTitle(QStringLiteral("Pago de Prestaciones"));
    // The preview is held as a callable member, so imprimir() can be given another destination
    // without changing its code.
    vista_previa = [](Hoja& h, QWidget* v) {
        mostrar_vista_previa(h, v);
    };

    cmbProcesos = crear_combo(this, "cmbProcesos");
    // Never visible: this box just holds the start of the period as text, while the end is shown
    // in txtPeriodo.
    txtDesde = crear_caja(this, "txtDesde");
    txtDesde->setVisible(false);
    txtDesde->setText(seleccion.desde);
    txtPeriodo = crear_caja(this, "txtPeriodo", 0, true);
    txtPeriodo->setText(seleccion.hasta);
    DTPDesde = crear_fecha_opcional(this, "DTPDesde");
    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setHeaderLabels({QStringLiteral("Trabajador"), QStringLiteral("Prestaciones"), QStringLiteral("Intereses"),
                            QStringLiteral("Id"), QStringLiteral("Tp"), QStringLiteral("Dpto"), QStringLiteral("Islr"),
                            QStringLiteral("Int. Acumulado"), QStringLiteral("id_obr")});
    Lista->header()->resizeSection(0, 260);
    t1 = total(this, "t1");
    t2 = total(this, "t2");
    t3 = total(this, "t3");
    cmdImprimir = crear_boton(this, "cmdImprimir", QStringLiteral("Imprimir"));
    cmdGuardar = crear_boton(this, "cmdGuardar", QStringLiteral("Procesar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));

    auto* arriba = new QGridLayout;
    arriba->addWidget(new QLabel(QStringLiteral("Proceso:"), this), 0, 0);
    arriba->addWidget(cmbProcesos, 0, 1);
    arriba->addWidget(new QLabel(QStringLiteral("Periodo:"), this), 0, 2);
    arriba->addWidget(txtPeriodo, 0, 3);
    arriba->addWidget(new QLabel(QStringLiteral("Pago:"), this), 0, 4);
    arriba->addWidget(DTPDesde, 0, 5);
    arriba->setColumnStretch(1, 1);
    auto* totales = new QHBoxLayout;
    totales->addStretch(1);
    for (QLineEdit* t : {t1, t2, t3})
        totales->addWidget(t);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(Lista, 1);
    todo->addLayout(totales);
    todo->addLayout(fila_botones({cmdImprimir, cmdGuardar, cmdSalir}));
    resize(900, 520);

    connect(cmdImprimir, &QPushButton::clicked, this, &FrmPagPres::imprimir);
    connect(cmdGuardar, &QPushButton::clicked, this, &FrmPagPres::procesar);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
}

// A dialog can receive this event more than once, so the flag limits the listing to the first.
// Styling comes before it because listar() passes the palette's background colour to the print
// sheet.
void FrmPagPres::showEvent(QShowEvent* e)
{
    aplicar_estilo(this);
    if (!listado_hecho_)
        listar();
    QDialog::showEvent(e);
}

void FrmPagPres::listar()
{
    // Set before the query, so a failed listing isn't repeated the next time the window is shown.
    listado_hecho_ = true;
    Lista->clear();
    // Starting from an empty listing means a failed query leaves no workers from an earlier one;
    // only the start text is then taken from the selection, for use in the confirmation.
    listado_ = ListadoPagoPrestaciones();
    const auto l = listar_pago_prestaciones(conexion(), seleccion_);
    if (l)
        listado_ = *l;
    else
        listado_.desde_texto = seleccion_.desde;
    // A worker without a department gets a blank cell rather than a 0, which could be read as an
    // id.
    for (const TrabajadorPagoPrestaciones& t : listado_.trabajadores)
        new QTreeWidgetItem(Lista, {t.nombre, formatear_monto(t.prestaciones), formatear_monto(t.intereses),
                                    QString::number(t.id_trabajador), QString::number(t.tipo),
                                    t.dpto ? QString::number(*t.dpto) : QString(), t.islr.texto(),
                                    formatear_monto(t.acumulado), QString::number(t.id_obr)});
    t1->setText(formatear_monto(listado_.total_prestaciones));
    t2->setText(formatear_monto(listado_.total_intereses));
    t3->setText(formatear_monto(listado_.total_acumulado));
    // The sheet is built here and not when printing, so it matches the rows just put in the tree.
    hoja_pago_prestaciones(conexion(), contexto_sesion().empresa, fpReporte, listado_,
                           palette().color(backgroundRole()));
    {
        ListaCombo procesos(cmbProcesos);
        llenar_combo_procesos(conexion(), procesos, procesos_prestacion, false);
    }
    // The date starts out empty, so a payment date has to be entered on purpose.
    vaciar_fecha(DTPDesde);
    // The error waits until the totals, sheet and processes are filled, so the window behind the
    // message is already in a consistent state.
    if (!l)
        mostrar_error(l.error());
}

void FrmPagPres::procesar()
{
    if (!puede_escribir(this))
        return;
    // Without a selected process the id is 0, which skips the question below and is passed on to
    // the payment call.
    const int id_proceso = cmbProcesos->currentIndex() >= 0 ? cmbProcesos->currentData().toInt() : 0;
    // Writing the payment is asked first, No by default; without a process
    // or a date the payment says what is missing.
    if (id_proceso > 0 && fecha_opcional(DTPDesde).isValid() &&
        !preguntar_no(QStringLiteral("¿Confirma procesar el pago de prestaciones de ") + listado_.desde_texto +
                      QStringLiteral(" a ") + txtPeriodo->text() + QStringLiteral(" en ") + cmbProcesos->currentText() +
                      QStringLiteral("?")))
        return;
    // Works on the stored listing, not on a new query. After an error the dialog stays open with
    // its process and date, so the user can correct them and try again.
    const auto r = procesar_pago_prestaciones(conexion(), listado_, id_proceso, fecha_opcional(DTPDesde));
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    // The workers left out (what they come to pays nothing) are named with
    // the success.
    const QString aviso = r->aviso();
    // The notice, when there is one, follows the success text after a blank line; an empty one
    // adds nothing.
    mostrar_informacion(QStringLiteral("Proceso Realizado con Éxito!!, Consulte la Nómina para continuar") +
                        (aviso.isEmpty() ? QString() : QStringLiteral("\n\n") + aviso));
    accept();
}

// The print settings are applied to the sheet before the preview receives it, and again on each
// later printing.
void FrmPagPres::imprimir()
{
    configurar_impresion(fpReporte);
    vista_previa(fpReporte, this);
}
