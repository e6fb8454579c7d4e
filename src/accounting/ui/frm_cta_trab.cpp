/*
 * Assigns one account code to the checked workers under the kind of additional account that was in
 * force when the list was built. ver_lista records that kind in cta_listada_, and actualizar
 * writes with it instead of reading cmbCta again. A successful update makes the last checked
 * worker the session's current one and then reloads the list from the combos as they stand at that
 * moment.
 */
#include "accounting/ui/frm_cta_trab.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "accounting/cuentas_lote.h"
#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "masters/catalogos.h"

FrmCtaTrab::FrmCtaTrab(QWidget* padre)
    : DialogoCuentasLote(padre, "FrmCtaTrab", QStringLiteral("Asignación de Cuentas en Lotes"),
                         {QStringLiteral("Trabajador"), QStringLiteral("Cta Cble.")}, QStringLiteral("Cta. Cble:"))
{
    const QString ayuda = QStringLiteral("Seleccione si desea filtrar por un tipo de empleado");
    cmbCta = combo("cmbCta", ayuda);
    cmbTipo = combo("cmbTipo", ayuda);
    filtros()->addWidget(new QLabel(QStringLiteral("Cuenta:"), this), 0, 0);
    filtros()->addWidget(cmbCta, 0, 1);
    filtros()->addWidget(new QLabel(QStringLiteral("Tipo:"), this), 1, 0);
    filtros()->addWidget(cmbTipo, 1, 1);

    aplicar_estilo(this);
    ListaCombo tipos(cmbTipo);
    llenar_combo_tipo_empleado(conexion(), tipos, true);
    ListaCombo cuentas(cmbCta);
    cargar_tipos_cuenta_adicional(conexion(), cuentas);
    cmbFiltro->setCurrentIndex(static_cast<int>(FiltroCuentas::SinCuentas));
}

void FrmCtaTrab::ver_lista()
{
    // For both combos the first entry or an empty selection is sent as 0, which is how a missing
    // choice reaches trabajadores_cuenta.
    const int cta = cmbCta->currentIndex() > 0 ? cmbCta->currentData().toInt() : 0;
    const int tipo = cmbTipo->currentIndex() > 0 ? cmbTipo->currentData().toInt() : 0;
    const auto lista =
        trabajadores_cuenta(conexion(), cta, tipo, static_cast<FiltroCuentas>(cmbFiltro->currentIndex()));
    // Refused (no kind or type chosen): the list stays as it was.
    if (!lista && lista.error().es_regla()) {
        mostrar_error(lista.error());
        return;
    }
    Lista->clear();
    // Set together with the clearing of the list, so rows and kind always belong together. If the
    // list was built for kind 3 and cmbCta is then moved to kind 5, "Actualizar" still writes
    // under kind 3. A refusal returns earlier and leaves both untouched.
    cta_listada_ = cta;
    if (!lista) {
        mostrar_error(lista.error());
        return;
    }
    for (const TrabajadorCuenta& t : *lista)
        agregar_fila({t.nombre, t.cuenta}, t.id);
}

void FrmCtaTrab::actualizar()
{
    if (!puede_escribir(this))
        return;
    const std::vector<int> trabajadores = marcados();
    const QString rechazo = rechazo_cuenta_trabajadores(txtCxP->text(), static_cast<int>(trabajadores.size()));
    if (!rechazo.isEmpty()) {
        mostrar_error(rechazo);
        // The focus goes to the code box only when the code is blank, spaces included; with a code
        // present the focus is not moved.
        if (txtCxP->text().trimmed().isEmpty())
            txtCxP->setFocus();
        return;
    }
    if (!preguntar(QStringLiteral("¿Confirma actualizar los trabajadores?")))
        return;
    if (const auto r = asignar_cuenta_trabajadores(conexion(), cta_listada_, txtCxP->text(), trabajadores); !r) {
        mostrar_error(r.error());
        return;
    }
    // marcados keeps the order of the rows, so back() is the lowest checked one.
    sesion().id_trabajador_actual = trabajadores.back();
    mostrar_informacion(QStringLiteral("Proceso realizado con Éxito!!!"));
    ver_lista();
}
