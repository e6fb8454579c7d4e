/*
 * Turns the deposits stored in the benefits ledger into journal lines and posts them as one entry.
 * propuesta_prestaciones reads the workers in payable-account order, sums each one's months and
 * closes a debit total when the account changes. contabilizar_prestaciones takes a list of such
 * lines as it is handed over and writes header and lines in one transaction, without reading the
 * ledger again.
 */
#include "benefits/contabilizacion_prestaciones.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "benefits/seleccion_prestaciones.h"
#include "engine/prestaciones.h"
#include "treasury/asientos.h"
#include "treasury/correlativos.h"

QString periodo_prestaciones(const QDate& desde, const QDate& hasta)
{
    const QString formato = QStringLiteral("dd/MM/yyyy");
    return QStringLiteral("PERÍODO ") + desde.toString(formato) + QStringLiteral(" Al ") + hasta.toString(formato);
}

Resultado<std::vector<RenglonPrestaciones>> propuesta_prestaciones(Conexion& c, const QDate& desde, const QDate& hasta)
{
    if (!desde.isValid() || !hasta.isValid())
        return Fallo::regla(QStringLiteral("Seleccione el periodo inicial y el periodo final"));
    SeleccionTrabajadoresPrestaciones s;
    s.sin_directivos = true;
    const FiltroTrabajadoresPrestaciones f = filtro_trabajadores_prestaciones(s);
    // The order by cc_cxp carries the grouping below: a total is closed as soon as the account
    // differs from the previous worker's, so unsorted rows would split one account into several
    // totals.
    Consulta q(c, QStringLiteral("select trabajador.id_trabajador,trabajador.apellido,trabajador.nombre,"
                                 "trabajador.cc_pso,trabajador.cc_cxp") +
                      desde_trabajadores_prestaciones() + f.condicion +
                      QStringLiteral(" order by trabajador.cc_cxp,trabajador.apellido,trabajador.nombre,"
                                     "trabajador.id_trabajador"));
    if (!q.ejecutar(f.valores))
        return q.fallo();
    struct Trabajador {
        int id;
        QString nombre;
        QString cc_pso;
        QString cc_cxp;
    };
    std::vector<Trabajador> trabajadores;
    while (q.siguiente())
        trabajadores.push_back(
            {static_cast<int>(q.entero(0)), q.texto(1) + QLatin1Char(' ') + q.texto(2), q.texto(3), q.texto(4)});
    const auto libros = LibrosPrestaciones::leer(c, ids_trabajadores_prestaciones(f), f.valores);
    if (!libros)
        return libros.error();

    const QString periodo = periodo_prestaciones(desde, hasta);
    // Both ends go to the first of their month so that m <= ultimo takes in the last one: 15/01 to
    // 10/03 sums January, February and March.
    const QDate primero(desde.year(), desde.month(), 1);
    const QDate ultimo(hasta.year(), hasta.month(), 1);
    std::vector<RenglonPrestaciones> r;
    QString grupo;
    Decimal total;
    // Must run while grupo still holds the account being closed; it also clears the total for the
    // next group.
    auto cerrar_grupo = [&] {
        r.push_back({QStringLiteral("TOTAL PRESTACIONES POR PAGAR ") + periodo, grupo, total, Decimal(), 0});
        total = Decimal();
    };
    for (std::size_t i = 0; i < trabajadores.size(); ++i) {
        const Trabajador& t = trabajadores[i];
        if (i > 0 && t.cc_cxp != grupo)
            cerrar_grupo();
        grupo = t.cc_cxp;
        Decimal suma;
        for (QDate m = primero; m <= ultimo; m = m.addMonths(1))
            suma += libros->del_mes(t.id, m, ColumnaPrestaciones::Prestaciones);
        // A sum of 0 or less makes no line and stays out of the total, so a group's debit equals
        // its credits: sums of 100, 0 and 50 give two credits and a debit of 150.
        if (suma.signo() > 0) {
            total += suma;
            r.push_back({t.nombre + QStringLiteral(" / PRESTACIONES ") + periodo, t.cc_pso, Decimal(), suma, t.id});
        }
    }
    // No later worker closes the last group, so it is closed here.
    cerrar_grupo();
    return r;
}

Resultado<QString> contabilizar_prestaciones(Conexion& c, const std::vector<RenglonPrestaciones>& renglones,
                                             const QDate& desde, const QDate& hasta, const QDate& fecha)
{
    if (!fecha.isValid())
        return Fallo::regla(QStringLiteral("Seleccione la fecha a contabilizar"));
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    // Taken before either number is read, because both are worked out as the highest plus 1.
    if (auto b = bloquear_numeracion(c); !b)
        return b.error();
    const auto id = siguiente_asiento(c);
    if (!id)
        return id.error();
    const auto dia = siguiente_asiento_dia(c, fecha);
    if (!dia)
        return dia.error();
    Asiento a;
    a.id = *id + 1;
    a.dia = *dia + 1;
    a.numero = numero_asiento(fecha, a.dia);
    a.descripcion = QStringLiteral("ASIENTO DE PRESTACIONES SOCIALES ") + periodo_prestaciones(desde, hasta);
    a.fecha = fecha;
    a.modulo = QStringLiteral("Conceptos Especiales");
    if (auto g = guardar_asiento(c, a); !g)
        return g.error();
    const QString documento = QStringLiteral("PR ") + fecha.toString(QStringLiteral("yyyyMMdd"));
    for (const RenglonPrestaciones& r : renglones) {
        RenglonAsiento l;
        l.cuenta = r.cuenta;
        l.descripcion = r.trabajador;
        l.documento = documento;
        l.debe = r.debe;
        l.haber = r.haber;
        l.id_asiento = a.id;
        l.id_trabajador = r.id_trabajador;
        l.fecha = fecha;
        l.id_obra = 0;
        if (auto g = guardar_renglon_asiento(c, l); !g)
            return g.error();
    }
    if (auto r = t.confirmar(); !r)
        return r.error();
    return a.numero;
}
