/*
 * Keeps two mutually exclusive destinations, an account code in txtCxP and a kind of additional
 * account in cmbTipo, and writes the one in use to the checked concepts. The exclusion works
 * through signals: a change in cmbTipo empties the code boxes, and cuenta_escrita puts cmbTipo
 * back to its first entry with its signals blocked. ver_lista resets both before it queries, and
 * actualizar ends by calling it, so a finished update leaves a new list and no destination.
 */
#include "accounting/ui/frm_con_s_cta.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "accounting/cuentas_lote.h"
#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "definitions/procesos.h"

FrmConSCta::FrmConSCta(QWidget* padre)
    : DialogoCuentasLote(padre, "FrmConSCta", QStringLiteral("Conceptos Sin Cuentas Contables"),
                         {QStringLiteral("Conceptos"), QStringLiteral("Cta Cble."), QStringLiteral("Cta Adicional")},
                         QStringLiteral("Cta Cble:"))
{
    cmbCta = combo("cmbCta", QStringLiteral("Seleccione si desea filtrar por un tipo de empleado"));
    filtros()->addWidget(new QLabel(QStringLiteral("Procesos:"), this), 0, 0);
    filtros()->addWidget(cmbCta, 0, 1);
    cmbTipo = combo("cmbTipo", QStringLiteral("Seleccione si desea filtrar por un concpeto de nómina"));
    rejilla_filtros()->addWidget(new QLabel(QStringLiteral("Tipo:"), this), 1, 0);
    rejilla_filtros()->addWidget(cmbTipo, 1, 1);

    aplicar_estilo(this);
    ListaCombo cuentas(cmbTipo);
    cargar_tipos_cuenta_adicional(conexion(), cuentas);
    cmbFiltro->setCurrentIndex(static_cast<int>(FiltroCuentas::SinCuentas));
    ListaCombo procesos(cmbCta);
    llenar_combo_procesos(conexion(), procesos, procesos_todos, true);

    // Connected after the combos are filled, so loading them does not run this handler.
    connect(cmbTipo, &QComboBox::currentIndexChanged, this, [this] {
        txtCxP->clear();
        lblC1->clear();
    });
}

void FrmConSCta::cuenta_escrita()
{
    // Without the blocker, going back to index 0 would run the handler that clears txtCxP and
    // erase the code just entered.
    const QSignalBlocker quieto(cmbTipo);
    cmbTipo->setCurrentIndex(0);
}

void FrmConSCta::ver_lista()
{
    Lista->clear();
    {
        const QSignalBlocker quieto(cmbTipo);
        cmbTipo->setCurrentIndex(0);
    }
    txtCxP->clear();
    lblC1->clear();
    // The first entry and an empty selection (index -1) are both sent as process 0.
    const int proceso = cmbCta->currentIndex() > 0 ? cmbCta->currentData().toInt() : 0;
    const auto conceptos = conceptos_cuenta(conexion(), proceso, static_cast<FiltroCuentas>(cmbFiltro->currentIndex()));
    if (!conceptos) {
        mostrar_error(conceptos.error());
        return;
    }
    for (const ConceptoCuenta& k : *conceptos)
        agregar_fila({k.texto, k.cc_pasivo, k.cta_adicional}, k.id);
}

void FrmConSCta::actualizar()
{
    if (!puede_escribir(this))
        return;
    const bool por_tipo = cmbTipo->currentIndex() > 0;
    // One member of destino is filled. With cmbTipo at index 2 holding data 7, cta_id becomes 7
    // and codigo keeps its default; at index 0 the text of txtCxP goes into codigo.
    DestinoCuenta destino;
    if (por_tipo)
        destino.cta_id = cmbTipo->currentData().toInt();
    else
        destino.codigo = txtCxP->text();
    const std::vector<int> conceptos = marcados();
    const QString rechazo = rechazo_cuenta_conceptos(destino, static_cast<int>(conceptos.size()));
    if (!rechazo.isEmpty()) {
        mostrar_error(rechazo);
        return;
    }
    const QString nombre = por_tipo ? cmbTipo->currentText() : lblC1->text();
    if (!preguntar(QStringLiteral("¿Confirma actualizar los conceptos seleccionados con la cuenta ") + nombre +
                   QStringLiteral("?")))
        return;
    // A failure returns before the reload, so the checks and the destination stay for another try.
    if (const auto r = asignar_cuenta_conceptos(conexion(), destino, conceptos); !r) {
        mostrar_error(r.error());
        return;
    }
    ver_lista();
}
