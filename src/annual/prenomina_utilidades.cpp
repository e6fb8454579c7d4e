/*
 * Carries profit sharing from the grid's marks to a pre-payroll run and then into payroll.
 * filas_prenomina_util joins the salaries of the last build with the marks on the sheet, and
 * procesar_prenomina_util turns the marked rows into engine parameters and runs them inside one
 * transaction. The run takes its marks from those rows, not from the remu column that
 * marcar_utilidades writes. convertir_utilidades is a separate later step that needs only the
 * process, not the rows.
 */
#include "annual/prenomina_utilidades.h"

#include "annual/apoyo_vacaciones.h"
#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/auditoria.h"
#include "common/fechas.h"
#include "hoja/hoja.h"

PeriodoSueldo mes_anterior_utilidades(const QDate& hoy)
{
    // For 31 March 2024 this gives 1 February, and the period ends on 29 February.
    const QDate desde = primer_dia_mes(hoy).addMonths(-1);
    return {desde, ultimo_dia_mes(desde)};
}

Resultado<void> marcar_utilidades(Conexion& cx, const std::vector<int>& ids, bool marcada)
{
    // An empty selection succeeds without a statement, which also keeps an empty list out of the
    // "in" clause.
    if (ids.empty())
        return {};
    const vacaciones::IdsTrabajadores seleccion = vacaciones::ids_trabajadores(ids);
    QVariantList valores{marcada ? cx.dialecto().valor_verdadero : 0};
    // Values bind in placeholder order: the mark of the "set" first, then the ids.
    valores << seleccion.valores;
    Consulta q(
        cx, QStringLiteral("update trabajador set remu=? where id_trabajador in (") + seleccion.sql + QLatin1Char(')'));
    if (!q.ejecutar(valores))
        return q.fallo();
    return {};
}

std::vector<FilaPrenominaUtil> filas_prenomina_util(const SueldosUtilidades& sueldos, const Hoja& fpListado)
{
    std::vector<FilaPrenominaUtil> r;
    r.reserve(sueldos.filas.size());
    int fila = 0;
    for (const FilaSueldoUtilidad& f : sueldos.filas) {
        // Sheet rows count from 1, so filas[0] reads its mark from row 1. The sheet must still
        // hold the rows in the build's order, or marks would go to other workers.
        ++fila;
        r.push_back({f.id_trabajador, fpListado.marcada(col_marca_utilidad, fila), f.salario()});
    }
    return r;
}

ResultadoPrenominaVac procesar_prenomina_util(Conexion& c, const EntradaPrenominaUtil& e,
                                              const std::vector<FilaPrenominaUtil>& filas,
                                              const OpcionesPrenominaUtil& o)
{
    ResultadoPrenominaVac r;
    ParametrosPrenomina& p = r.parametros;
    for (const FilaPrenominaUtil& f : filas) {
        if (!f.marcada || f.id_trabajador <= 0)
            continue;
        VacacionTrabajador v;
        v.sueldo_integral = f.salario;
        // Keyed by worker: a repeated id keeps the salary of its last marked row.
        p.trabajadores_vacacion[f.id_trabajador] = v;
    }
    // The order decides the message: an empty grid also leaves no marked worker, so it has to be
    // tested before SinMarcados.
    if (e.proceso.isEmpty() || e.id_proceso < 0)
        r.guarda = GuardaPrenominaVac::SinProceso;
    else if (filas.empty())
        r.guarda = GuardaPrenominaVac::SinTrabajadores;
    else if (p.trabajadores_vacacion.empty())
        r.guarda = GuardaPrenominaVac::SinMarcados;
    if (r.guarda != GuardaPrenominaVac::Ninguna) {
        r.estado = Fallo::regla(texto_guarda(r.guarda, true));
        return r;
    }

    p.desde = e.fecha_pago;
    p.hasta = e.fecha_pago;
    p.id_proceso = e.id_proceso;
    p.tipo_trabajador = 0;
    p.id_sucursal = 0;
    p.utilidades = true;
    p.utilidad_desde = e.sueldo_desde;
    p.utilidad_hasta = e.sueldo_hasta;
    p.fecha_antiguedad = e.fecha_corte;

    // The engine's run is a savepoint of this one, which a run that paid
    // nobody undoes.
    Transaccion t(c);
    if (!t.iniciada()) {
        r.estado = t.fallo();
        return r;
    }
    OpcionesPrenomina op;
    op.confirmar_recalculo = o.confirmar_recalculo;
    op.avance = o.avance;
    // A motor given in the options replaces the engine and receives the same parameters.
    r.motor = o.motor ? o.motor(p, op) : calcular_prenomina(c, p, op);
    // Every worker with lines already answered No: nothing was calculated.
    const bool nadie_recalculado = r.motor.cancelada && r.motor.estado.error().mensaje().isEmpty();
    // A cancellation without a message counts as success and goes on to the commit; any other
    // failure returns below, before confirmar.
    r.estado = nadie_recalculado ? Resultado<void>() : r.motor.estado;
    if (!r.estado)
        return r;
    // Lines of 0 are nobody's profit sharing: the sheet counts no worker and
    // the receipts are blank.
    if (const auto pagada = exigir_montos_corrida(
            r.motor, QStringLiteral("Ningún trabajador marcado tiene utilidades que pagar: revise el sueldo "
                                    "acumulado (Desde, Hasta) y las fórmulas de los conceptos del proceso."));
        !pagada) {
        r.estado = pagada;
        return r;
    }
    // The only commit of the run; if it fails, its failure becomes the run's state.
    r.estado = t.confirmar();
    return r;
}

Resultado<ResultadoConversion> convertir_utilidades(Conexion& c, const Contexto& contexto, int id_proceso,
                                                    const QString& proceso, const QDate& fecha_pago)
{
    if (id_proceso <= 0)
        return Fallo::regla(mensaje_sin_lineas());
    SeleccionPrenomina corrida;
    corrida.id_proceso = id_proceso;
    corrida.proceso_entero = true;
    auto r = convertir_en_nomina(c, corrida, false);
    if (!r) {
        // The conversion's own wording of a failure, in this window's.
        static const QString suyo = QStringLiteral("Ha sucedido el siguiente Error");
        const Fallo& f = r.error();
        // Only the opening words are swapped and the description after them is kept; failures
        // worded otherwise pass through unchanged.
        if (f.mensaje().startsWith(suyo))
            return f.con_mensaje(QStringLiteral("Ha sucedido el siguiente error") + f.mensaje().mid(suyo.size()));
        return r;
    }
    // Reached only after a successful conversion, so a refused or failed one leaves no audit row.
    registrar_auditoria(c, contexto,
                        QStringLiteral("Convirtió  en Nómina la Pre-Nómina ") +
                            periodo_auditoria(proceso, fecha_pago, titulo_utilidades),
                        QString());
    return r;
}
