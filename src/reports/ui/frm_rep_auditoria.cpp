/*
 * Shows the audit trail filtered by module, user, search text and dates. The constructor places
 * two frames side by side, reads the module and user lists from the database and prepares the
 * grid; construir turns the boxes into a FiltroAuditoria for reporte_auditoria. The two lists are
 * not read again, so a module or user that first appears later needs a newly opened window.
 */
#include "reports/ui/frm_rep_auditoria.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>

#include "bd/conexion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "hoja/ui/hoja_grid.h"
#include "reports/auditoria.h"
#include "reports/ui/filtros_personal.h"

namespace {

// Starts from the design shared with the personnel reports and changes only the keys, the
// maximised state and the margins.
DisenoReporte diseno_rep_auditoria()
{
    DisenoReporte d = diseno_personal("FrmRepAuditoria", QStringLiteral("Reporte de Auditoría"), true);
    d.teclas = true;
    d.maximizada = true;
    d.margenes = MargenesReporte{100, 100, 100, 1000};
    return d;
}

}  // namespace

FrmRepAuditoria::FrmRepAuditoria(QWidget* padre) : BaseReporte(diseno_rep_auditoria(), padre)
{
    QGroupBox* seleccione = marco_filtros(filtros(), QStringLiteral("Seleccione"));
    cmbProcesos = crear_combo(seleccione, "cmbProcesos");
    cmbTrabajador = crear_combo(seleccione, "cmbTrabajador");
    txtBuscar = crear_caja(seleccione, "txtBuscar");
    fila_filtro(seleccione, 0, 0, QStringLiteral("Módulos:"), cmbProcesos);
    fila_filtro(seleccione, 1, 0, QStringLiteral("Usuario:"), cmbTrabajador);
    fila_filtro(seleccione, 2, 0, QStringLiteral("Buscar:"), txtBuscar);
    QGroupBox* fechas = marco_filtros(filtros(), QStringLiteral("Fechas"));
    DTPDesde = crear_fecha(fechas, "DTPDesde");
    DtpHasta = crear_fecha(fechas, "DtpHasta");
    fila_filtro(fechas, 0, 0, QStringLiteral("Desde:"), DTPDesde);
    fila_filtro(fechas, 1, 0, QStringLiteral("Hasta:"), DtpHasta);
    // Two frames share the filter area, so they get a row layout here; the stretch at the end
    // takes the spare width and keeps them to the left.
    auto* capa = new QHBoxLayout(filtros());
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(seleccione);
    capa->addWidget(fechas);
    capa->addStretch(1);

    llenar_textos(cmbProcesos, modulos_auditoria(conexion()));
    llenar_textos(cmbTrabajador, usuarios_auditoria(conexion()));
    preparar_auditoria(conexion(), contexto_sesion(), fpReporte->hoja(), fondo());
    sincronizar();
}

Resultado<void> FrmRepAuditoria::construir(Hoja& h)
{
    // Leaving a date box makes Qt settle text still being typed, so this precedes the reads below.
    fpReporte->setFocus();
    FiltroAuditoria f;
    // Module and user are matched by text, not by an id.
    f.modulo = texto_elegido(cmbProcesos);
    f.usuario = texto_elegido(cmbTrabajador);
    f.buscar = txtBuscar->text();
    f.desde = DTPDesde->date();
    f.hasta = DtpHasta->date();
    return reporte_auditoria(conexion(), contexto_sesion(), h, f, fondo());
}
