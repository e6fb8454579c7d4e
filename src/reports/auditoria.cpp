/*
 * Lists the audit trail under optional filters and supplies the distinct values that those filters
 * can take. Rows without a module or user count as the empty text both in the lists of values and
 * in the report's conditions, so an empty entry picked from a list finds its rows again. The
 * report sets the sheet up itself before reading, so it needs no earlier call.
 */
#include "reports/auditoria.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/consulta_reporte.h"
#include "common/formato.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "reports/hoja_personal.h"

namespace {

// The column name is written into the statement because a placeholder can stand only for a value;
// the callers here pass constants. Null and '' merge into one entry.
Resultado<QStringList> distintos(Conexion& c, const QString& columna)
{
    Consulta q(c, QStringLiteral("select distinct coalesce(%1,'') from trab_auditoria order by 1").arg(columna));
    if (!q.ejecutar())
        return q.fallo();
    QStringList r;
    while (q.siguiente())
        r << q.texto(0);
    return r;
}

}  // namespace

Resultado<QStringList> modulos_auditoria(Conexion& c)
{
    return distintos(c, QStringLiteral("ta_modulo"));
}

Resultado<QStringList> usuarios_auditoria(Conexion& c)
{
    return distintos(c, QStringLiteral("ta_usuario"));
}

void preparar_auditoria(Conexion& c, const Contexto& contexto, Hoja& h, const QColor& fondo)
{
    hoja_personal(c, contexto, h, 6, 6, QStringLiteral("REPORTE AUDITORIA DE USUARIOS"), fondo);
    encabezados_en_fila(h, 6,
                        {{QStringLiteral("Usuario"), 24.25},
                         {QStringLiteral("Máquina"), 27.87},
                         {QStringLiteral("Acción"), 42.35},
                         {QStringLiteral("Módulo"), 12.25},
                         {QStringLiteral("Fecha"), 10.08},
                         {QStringLiteral("Hora"), 8.83}},
                        gris_encabezado());
}

Resultado<void> reporte_auditoria(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroAuditoria& f,
                                  const QColor& fondo)
{
    preparar_auditoria(c, contexto, h, fondo);
    ConsultaReporte q(
        QStringLiteral("select ta_usuario,ta_maquina,ta_accion,ta_modulo,ta_fecha,ta_hora "
                       "from trab_auditoria where 1=1"));
    // An empty choice is the rows without value, Null or ''.
    if (f.usuario)
        q.y(QStringLiteral("coalesce(ta_usuario,'')=coalesce(?,'')"), {*f.usuario});
    // A filter that is not set adds no condition, unlike one set to "". The bound value has its
    // own coalesce, so a null string matches the same rows as an empty one.
    if (f.modulo)
        q.y(QStringLiteral("coalesce(ta_modulo,'')=coalesce(?,'')"), {*f.modulo});
    q.contiene(QStringLiteral("ta_accion"), f.buscar);
    q.rango(QStringLiteral("ta_fecha"), QStringLiteral("ta_fecha"), f.desde, f.hasta);
    // Goes in after the last condition, as the order clause must close the statement.
    q.texto(QStringLiteral(" order by ta_id desc"));
    Consulta r(c, q.sql());
    // A failure here leaves the headings in place and the sheet unlocked, since the lock comes
    // only after the last row.
    if (!r.ejecutar(q.valores()))
        return r.fallo();
    while (r.siguiente()) {
        agregar_fila(h);
        const int fila = h.filas();
        // The first four selected columns are plain texts in sheet order, so field 0 goes to
        // column 1. Date and time need their own formatting below.
        for (int col = 0; col < 4; ++col)
            h.celda(col + 1, fila).texto(r.texto(col));
        h.celda(5, fila).texto(fecha_visible(r.fecha(4)));
        // A missing time reads as invalid and gives an empty cell; 14:05:30 shows as 14:05.
        const QTime hora = r.hora(5);
        h.celda(6, fila).texto(hora.isValid() ? hora.toString(QStringLiteral("HH:mm")) : QString());
    }
    bloquear_hoja(h);
    return {};
}
