/*
 * Keeps option boxes in step with the settings store and wraps the pre-payroll actions in their
 * questions and message boxes. A window asks confirmar_conversion before a run and hands the run's
 * result to avisar_corrida afterwards; both answer with a bool that tells it whether to go on.
 * Deletion is carried through here in one call, from the permission check to the database. No
 * state is held between calls: what the boxes remember lives in the store.
 */
#include "annual/ui/apoyo_ventanas.h"

#include <QCheckBox>
#include <QLabel>
#include <QStatusBar>

#include "annual/prenomina_vacaciones.h"
#include "bd/conexion.h"
#include "common/ajustes.h"
#include "common/avisos.h"
#include "common/permisos.h"
#include "common/sesion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/sesion_ventanas.h"

namespace {

// The place the short overload of recordar_casillas reads and writes. With either text changed,
// values already stored would no longer be found.
const QString aplicacion_npw = QStringLiteral("SistNPW");
const QString seccion_npw = QStringLiteral("RegDsn");

}  // namespace

void recordar_casillas(QWidget* ventana, std::initializer_list<std::pair<QCheckBox*, const char*>> casillas)
{
    recordar_casillas(ventana, aplicacion_npw, seccion_npw, casillas);
}

void recordar_casillas(QWidget* ventana, const QString& aplicacion, const QString& seccion,
                       std::initializer_list<std::pair<QCheckBox*, const char*>> casillas)
{
    for (const auto& [casilla, clave] : casillas) {
        const QString k = QString::fromLatin1(clave);
        // Text that is not a number converts to 0 and leaves the box unticked; "1" ticks it, and
        // so does "-1".
        casilla->setChecked(leer_ajuste(aplicacion, seccion, k).toInt() != 0);
        // The signal is clicked, not toggled, because setChecked does not emit it: restoring a box
        // writes nothing back, and neither does a tick set by code. The strings are captured by
        // copy since the lambda outlives this call, and `ventana` as context ends the connection
        // with the window.
        QObject::connect(casilla, &QCheckBox::clicked, ventana, [aplicacion, seccion, k](bool marcada) {
            guardar_ajuste(aplicacion, seccion, k, marcada ? QStringLiteral("1") : QStringLiteral("0"));
        });
    }
}

QStatusBar* barra_dos_paneles(QWidget* ventana)
{
    auto* barra = new QStatusBar(ventana);
    barra->setObjectName(QStringLiteral("Barra"));
    barra->setSizeGripEnabled(false);
    // Equal stretch factors share the width evenly between the two panels.
    barra->addWidget(new QLabel(barra), 1);
    barra->addWidget(new QLabel(barra), 1);
    return barra;
}

bool confirmar_conversion(bool hay_filas, bool hay_marcados)
{
    const QString advertencia = QStringLiteral("Advertencia");
    // Rows are tested first: an empty grid has no marked worker either, and would otherwise get
    // the message about selecting one.
    if (!hay_filas) {
        avisos().mensaje(TipoAviso::Critico, advertencia, QStringLiteral("Debe visualizar una nómina"));
        return false;
    }
    if (!hay_marcados) {
        avisos().mensaje(TipoAviso::Critico, advertencia, QStringLiteral("Debe seleccionar al menos un trabajador"));
        return false;
    }
    return avisos().pregunta_no(QStringLiteral("Decisión"), QStringLiteral("¿Confirma procesar la Pre-nómina?"));
}

void eliminar_prenomina_ventana(QWidget* ventana, const QString& codigo_menu, int id_proceso, const QString& proceso,
                                const QDate& fecha)
{
    if (!puede_escribir(codigo_menu, permiso_eliminar))
        return;
    // An id of 0 or below counts as no process chosen and stops before the question, so the delete
    // call gets only positive ids.
    if (id_proceso <= 0) {
        mostrar_error(QStringLiteral("Elija en «Proceso:» el proceso antes de «Eliminar»."));
        return;
    }
    const QString pregunta = QStringLiteral("¿Desea Eliminar la Pre-Nómina \r") + proceso + QLatin1Char('\r') +
                             ventana->windowTitle() + QLatin1Char('?');
    if (!avisos().pregunta_no(QStringLiteral("Decisión"), pregunta))
        return;
    // Success closes without a message; only a failure is shown.
    if (const auto r =
            eliminar_prenomina_vac(conexion(), contexto_sesion(), id_proceso, proceso, fecha, ventana->windowTitle());
        !r)
        mostrar_error(r.error());
}

bool avisar_corrida(const ResultadoPrenominaVac& r, const QString& exito)
{
    const QString titulo_info = titulos_avisos().informacion;
    // The guard is looked at before `estado`. Each guard case reads estado.error() unchecked, so a
    // run that sets a guard must also leave an error there. Ninguna goes on to the test below,
    // where an error means that the run itself failed.
    switch (r.guarda) {
        case GuardaPrenominaVac::SinProceso:
        case GuardaPrenominaVac::SinTrabajadores:
            avisos().mensaje(TipoAviso::Informacion, titulo_info, r.estado.error().mensaje());
            return false;
        case GuardaPrenominaVac::SinMarcados:
            avisos().mensaje(TipoAviso::Critico, QStringLiteral("Advertencia"), r.estado.error().mensaje());
            return false;
        case GuardaPrenominaVac::Ninguna:
            break;
    }
    if (!r.estado) {
        mostrar_error(r.estado.error());
        return false;
    }
    avisos().mensaje(TipoAviso::Informacion, titulo_info, exito);
    return true;
}
