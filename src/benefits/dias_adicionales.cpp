/*
 * Takes a month's hand-entered days, guarantee and average integral salary from the "id;month"
 * text a benefit table hands over to the row of trab_intereses that holds them, and back. The
 * parsed worker and month are the key for both the load and the save. The save checks the amounts
 * before it opens a transaction, then reads the opening balance and the egress date inside it, and
 * only then writes. Each refusal returns before the first write.
 */
#include "benefits/dias_adicionales.h"

#include <QStringList>
#include <QVariantList>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/montos.h"
#include "benefits/garantia_mes.h"
#include "benefits/saldos_iniciales.h"
#include "benefits/sueldo_desconocido.h"
#include "common/formato.h"

// Splits at the semicolon and ignores what follows a second one: "15;03-2024" gives worker 15 and
// March 2024. Fewer than two parts, an id that is not a whole number or a month that cannot be
// read gives nullopt, so a returned selection has a number and a valid month.
std::optional<SeleccionDiasAdicionales> leer_seleccion_dias(const QString& parametro)
{
    const QStringList partes = parametro.split(QLatin1Char(';'));
    if (partes.size() < 2)
        return std::nullopt;
    bool numero = false;
    SeleccionDiasAdicionales s;
    s.id_trabajador = partes[0].trimmed().toInt(&numero);
    s.texto_mes = partes[1].trimmed();
    s.mes = mes_de_periodo_garantia(s.texto_mes);
    if (!numero || !s.mes.isValid())
        return std::nullopt;
    return s;
}

Resultado<ValoresDiasAdicionales> cargar_dias_adicionales(Conexion& c, int id_trabajador, const QDate& mes)
{
    Consulta q(c, QStringLiteral("select ti_diasm,ti_prestacionesm,ti_si from trab_intereses "
                                 "where ti_anio=? and ti_periodo=? and ti_id_trabajador=?"));
    if (!q.ejecutar({mes.year(), mes.month(), id_trabajador}))
        return q.fallo();
    // The struct starts at -1, -1 and 0, so a month without a row returns as "no override" and not
    // as an error.
    ValoresDiasAdicionales v;
    if (!q.siguiente())
        return v;
    // The targets stand in the order of the select's columns; a change to one needs the same
    // change to the other.
    Decimal* destinos[] = {&v.dias, &v.prestaciones, &v.sueldo_integral};
    for (int i = 0; i < 3; ++i) {
        // A null column keeps its default: a null ti_diasm stays -1 (none), while a stored 0 is
        // read as a real override.
        if (q.es_nulo(i))
            continue;
        const auto d = q.decimal(i);
        if (!d)
            return q.fallo();
        *destinos[i] = *d;
    }
    return v;
}

Resultado<void> guardar_dias_adicionales(Conexion& c, int id_trabajador, const QDate& mes,
                                         const ValoresDiasAdicionales& v)
{
    // By the window's captions; a salary below 0 is none anybody gave.
    if (const QString motivo = motivo_negativo(QStringLiteral("Salario Integral Promedio"), v.sueldo_integral);
        !motivo.isEmpty())
        return Fallo::regla(motivo);
    if (auto r = verificar_montos(
            c, QStringLiteral("trab_intereses"),
            {{QStringLiteral("ti_diasm"), QStringLiteral("Días Prestaciones"), v.dias},
             {QStringLiteral("ti_prestacionesm"), QStringLiteral("Total Prestaciones"), v.prestaciones},
             {QStringLiteral("ti_si"), QStringLiteral("Salario Integral Promedio"), v.sueldo_integral}});
        !r)
        return r;
    // Opened for writing before the opening balance and the egress are read, so that the checks
    // and the write they allow belong to one transaction.
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    // The opening balance's month holds what the worker accrued up to it:
    // neither it nor a month before it takes values of its own.
    const auto saldos = saldos_iniciales_de(c, QStringLiteral("?"), {id_trabajador}, true);
    if (!saldos)
        return saldos.error();
    if (const auto libre = exigir_meses_tras_saldo_inicial(
            *saldos, {{id_trabajador, mes}},
            QStringLiteral("No se guardaron los valores del mes %1: cae en el saldo inicial de prestaciones del "
                           "trabajador o antes de él, que guarda lo acumulado hasta su mes (los valores lo borrarían "
                           "o se contarían dos veces).")
                .arg(mes.toString(QStringLiteral("MM/yyyy"))),
            false);
        !libre)
        return libre.error();
    // Nor a month after the one he left in: he no longer served then.
    Consulta egreso(c, QStringLiteral("select fecha_egr from trabajador where id_trabajador=?"));
    if (!egreso.ejecutar({id_trabajador}))
        return egreso.fallo();
    // The egress month itself is still accepted; with an egress on 15/03/2024, April 2024 is the
    // first month refused.
    if (egreso.siguiente() && tras_egreso(mes, egreso.fecha(0)))
        return Fallo::regla(QStringLiteral("No se guardaron los valores del mes %1: es posterior al egreso del "
                                           "trabajador (%2), cuando ya no prestaba servicio.")
                                .arg(mes.toString(QStringLiteral("MM/yyyy")), fecha_visible(egreso.fecha(0))));
    // The two lists are joined in the order of each statement's placeholders: values then key for
    // the update, key then values for the insert.
    const QVariantList manuales{v.dias, v.prestaciones, v.sueldo_integral};
    const QVariantList clave{mes.year(), mes.month(), id_trabajador};
    Consulta actualizar(c, QStringLiteral("update trab_intereses set ti_dias=0,ti_prestaciones=0,ti_diasm=?,"
                                          "ti_prestacionesm=?,ti_si=? "
                                          "where ti_anio=? and ti_periodo=? and ti_id_trabajador=?"));
    if (!actualizar.ejecutar(manuales + clave))
        return actualizar.fallo();
    // An update that touched no row is taken as a month the ledger lacks, which then gets its row.
    if (actualizar.filas_afectadas() < 1) {
        Consulta insertar(c, QStringLiteral("insert into trab_intereses (ti_anio,ti_periodo,ti_id_trabajador,"
                                            "ti_dias,ti_prestaciones,ti_prestamo,ti_int_mensual,"
                                            "ti_acum_prestaciones,ti_diaslc,ti_montolc,ti_diasm,ti_prestacionesm,"
                                            "ti_si) values (?,?,?,0,0,0,0,0,0,0,?,?,?)"));
        if (!insertar.ejecutar(clave + manuales))
            return insertar.fallo();
    }
    return t.confirmar();
}
