/*
 * Lists workers with the value to be changed, computes a new value and writes a batch of changes.
 * An empty campo selects trabajador.sueldo and a filled one the valor_1 of that additional field;
 * the listing, the check and the write each make this choice and must agree on it. The current
 * value listed feeds nuevo_sueldo, and the pair travels in a CambioSueldo to procesar_variacion,
 * which runs verificar_variacion itself before it opens its transaction.
 */
#include "workers/variacion_sueldo.h"

#include <QVariantList>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/montos.h"
#include "common/auditoria.h"
#include "common/busqueda.h"
#include "common/formato.h"
#include "common/listas.h"
#include "workers/historial_salarios.h"

namespace {

constexpr int decimales_lista = 2;
const Decimal cien = 100_d;

}  // namespace

Resultado<std::vector<FilaVariacion>> listar_variacion(Conexion& c, const FiltroVariacion& filtro)
{
    // A campo of blanks counts as empty here and lists the salary.
    const bool campo = !filtro.campo.trimmed().isEmpty();
    // Both selects leave the value in column 7, so one reading loop serves the two. The join on
    // the field drops workers without a row of it; the left join keeps a worker without a
    // department.
    QString sql = campo ? QStringLiteral(
                              "select t.id_trabajador, t.apellido, t.nombre, t.fecha_ing, t.cond_laboral, "
                              "d.dpt_des, t.sexo, a.valor_1 from trabajador t "
                              "join trab_datos_adicionales a on a.id_trabajador=t.id_trabajador "
                              "and a.id_adicional=? left join dpto d on d.dpt_id=t.dpto ")
                        : QStringLiteral(
                              "select t.id_trabajador, t.apellido, t.nombre, t.fecha_ing, t.cond_laboral, "
                              "d.dpt_des, t.sexo, t.sueldo from trabajador t "
                              "left join dpto d on d.dpt_id=t.dpto ");
    // A null condition compared with <> gives null and would drop the worker; coalesce keeps him.
    sql += QStringLiteral("where coalesce(t.cond_laboral,'')<>'Liquidado'");
    // Values are bound by position. The field's marker stands in the join, ahead of the where, so
    // its value goes first; after it each filter adds its text and its value together, in the same
    // order.
    QVariantList valores;
    if (campo)
        valores << filtro.campo.trimmed();
    if (filtro.tipo_trabajador > 0) {
        sql += QStringLiteral(" and t.tipotrabajador=?");
        valores << filtro.tipo_trabajador;
    }
    if (filtro.dpto > 0) {
        sql += QStringLiteral(" and t.dpto=?");
        valores << filtro.dpto;
    }
    if (filtro.cargo > 0) {
        sql += QStringLiteral(" and t.tipocargo=?");
        valores << filtro.cargo;
    }
    if (!filtro.texto.isEmpty()) {
        sql += QStringLiteral(" and (t.nombre like ? or t.apellido like ?)");
        valores << patron_busqueda(filtro.texto) << patron_busqueda(filtro.texto);
    }
    sql += QStringLiteral(" order by t.apellido, t.nombre");
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    std::vector<FilaVariacion> filas;
    while (q.siguiente()) {
        // The value enters the change as the list shows it: at 2 decimals.
        const auto actual = q.decimal(7, 5);
        if (!actual)
            return q.fallo();
        FilaVariacion f;
        f.id = static_cast<int>(q.entero(0));
        f.apellido = q.texto(1);
        f.nombre = q.texto(2);
        f.fecha_ingreso = q.fecha(3);
        f.condicion = q.texto(4);
        f.departamento = q.texto(5);
        f.sexo = q.texto(6);
        f.actual = redondear(*actual, decimales_lista);
        filas.push_back(f);
    }
    return filas;
}

Resultado<std::vector<CampoNumerico>> campos_numericos(Conexion& c)
{
    // The distinct works on the pair, so an id stored with two descriptions comes out twice.
    Consulta q(c, QStringLiteral("select distinct id_adicional, descripcion from trab_datos_adicionales "
                                 "where tipo=1 order by descripcion, id_adicional"));
    if (!q.ejecutar())
        return q.fallo();
    std::vector<CampoNumerico> campos;
    while (q.siguiente())
        campos.push_back({q.texto(0).trimmed(), q.texto(1).trimmed()});
    return campos;
}

void cargar_cargos_filtro(Conexion& c, ControlLista& control)
{
    control.limpiar();
    llenar_combo(c, QStringLiteral("(Todos)"), control,
                 QStringLiteral("select id_cargo, descripcion from trab_cargos order by descripcion"));
}

Decimal nuevo_sueldo(const Decimal& actual, const Decimal& valor, bool porcentaje)
{
    // The amount replaces the value outright; actual takes no part.
    if (!porcentaje)
        return valor;
    // For 2500 and 8: 2500 × 8 = 20000, divided by 100 is 200, and the sum 2700.00. The quotient
    // keeps 6 decimals so that the rounding to 2 falls on the sum.
    if (valor > Decimal())
        return redondear(actual + dividir(actual * valor, cien, 6), decimales_lista);
    // For 2700 and -8: 270000 ÷ 108 = 2500.00, which undoes the rise of 8. A valor of 0 divides by
    // 100 and gives actual back at 2 decimals. The divisor is at least 100, so it cannot be zero.
    return dividir(actual * cien, cien + valor.absoluto(), decimales_lista);
}

// Stops at the first change refused and returns its message, which names the worker from the
// change itself without reading his record. An empty list passes.
Resultado<void> verificar_variacion(Conexion& c, const std::vector<CambioSueldo>& cambios, const QString& campo)
{
    const bool es_campo = !campo.isEmpty();
    const QString tabla = es_campo ? QStringLiteral("trab_datos_adicionales") : QStringLiteral("trabajador");
    const QString columna = es_campo ? QStringLiteral("valor_1") : QStringLiteral("sueldo");
    for (const CambioSueldo& x : cambios) {
        const QString de = QStringLiteral(" de ") + x.apellido + QLatin1Char(' ') + x.nombre;
        const QString nuevo = QStringLiteral("Sueldo Nuevo") + de;
        // A salary of 0 or less is none. A field may go to 0.
        if (!es_campo)
            if (const QString motivo = motivo_no_positivo(nuevo, x.nuevo); !motivo.isEmpty())
                return Fallo::regla(motivo);
        // The new value goes to the record and to the history, the value
        // it replaces to the history: each must be held as it is by both.
        if (auto v = verificar_monto(c, tabla, columna, nuevo, x.nuevo); !v)
            return v;
        if (auto v =
                verificar_montos(c, QStringLiteral("trab_hist_sdo"),
                                 {{QStringLiteral("ths_sdo_act"), nuevo, x.nuevo},
                                  {QStringLiteral("ths_sdo_ant"), QStringLiteral("Sueldo Actual") + de, x.actual}});
            !v)
            return v;
    }
    return {};
}

Resultado<void> procesar_variacion(Conexion& c, const Contexto& contexto, const std::vector<CambioSueldo>& cambios,
                                   const QString& campo, const QString& descripcion, const QString& texto_campo,
                                   const QDate& fecha)
{
    const bool es_campo = !campo.isEmpty();
    // The whole list is checked before the transaction opens, so a refusal of the last change
    // comes before the first one is written.
    if (auto v = verificar_variacion(c, cambios, campo); !v)
        return v;
    // The early returns below skip confirmar: tr leaving scope without it is what drops the rows
    // already written.
    Transaccion tr(c);
    if (!tr.iniciada())
        return tr.fallo();
    // Both statements are built once and run again with new values for each change.
    Consulta cambia(c, es_campo ? QStringLiteral("update trab_datos_adicionales set valor_1=? where id_trabajador=? "
                                                 "and id_adicional=?")
                                : QStringLiteral("update trabajador set sueldo=? where id_trabajador=?"));
    Consulta historial(c, QStringLiteral("insert into trab_hist_sdo (ths_trab, ths_fecha, ths_sdo_ant, ths_var, "
                                         "ths_var_nom, ths_sdo_act) values (?,?,?,?,?,?)"));
    for (const CambioSueldo& x : cambios) {
        // The values must match the markers of the statement chosen above: three for a field, two
        // for the salary.
        const bool cambiado = (es_campo ? cambia.ejecutar({x.nuevo, x.id_trabajador, campo})
                                        : cambia.ejecutar({x.nuevo, x.id_trabajador}))
                                  .ok();
        if (!cambiado)
            return cambia.fallo();
        // The value replaced is the one the caller listed, not one read again from the record, so
        // history and audit text agree on it.
        if (!historial.ejecutar({x.id_trabajador, fecha, x.actual, no_nulo(campo), no_nulo(descripcion), x.nuevo}))
            return historial.fallo();
        QString texto = QStringLiteral("Actualizó ") + (es_campo ? QStringLiteral("bono") : QStringLiteral("sueldo")) +
                        QStringLiteral(" del trabajador ") + x.apellido + QLatin1Char(' ') + x.nombre +
                        QStringLiteral(" de ") + formatear_monto(x.actual) + QStringLiteral(" a ") +
                        formatear_monto(x.nuevo);
        // The cut to 100 characters comes before the trim, so blanks left at the cut go too.
        if (es_campo)
            texto += QLatin1Char(' ') + texto_campo.left(100).trimmed();
        // Written on the same connection while the transaction is open, so the audit row shares
        // the fate of its change.
        registrar_auditoria(c, contexto, texto, QStringLiteral("Sueldos"));
    }
    return tr.confirmar();
}
