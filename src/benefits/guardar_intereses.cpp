#include "benefits/guardar_intereses.h"

#include <QStringList>
#include <QVariantList>
#include <algorithm>
#include <map>
#include <set>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "benefits/saldos_iniciales.h"
#include "benefits/seleccion_prestaciones.h"
#include "benefits/sueldo_desconocido.h"
#include "common/fechas.h"
#include "common/formato.h"
#include "engine/lectura.h"

namespace {

QVariant dias_guardados(const Decimal& v)
{
    return static_cast<qint64>(redondear(v, 0, Redondeo::MitadLejosDeCero).parte_entera());
}

QVariant monto_guardado(const Decimal& v)
{
    return redondear(v, 2, Redondeo::MitadPar);
}

}  // namespace

AperturaLibro apertura_libro(const LibrosPrestaciones& libros, int id_trabajador, const QDate& mes)
{
    return {id_trabajador, primer_dia_mes(mes), libros.ultimo_antes_del_mes(id_trabajador, mes)};
}

namespace {

QString mes_texto(const QDate& mes)
{
    return mes.toString(QStringLiteral("MM/yyyy"));
}

// The table's workers as their record stands: name and egress.
struct TrabajadorLibro {
    QString nombre;  // surname, a blank, name
    QDate egreso;
};

Resultado<std::map<int, TrabajadorLibro>> trabajadores_libro(Conexion& c, const IdsEnlazados& ids)
{
    Consulta q(c, QStringLiteral("select id_trabajador,apellido,nombre,fecha_egr from trabajador "
                                 "where id_trabajador in (") +
                      ids.marcas + QLatin1Char(')'));
    if (!q.ejecutar(ids.valores))
        return q.fallo();
    std::map<int, TrabajadorLibro> r;
    while (q.siguiente())
        r[static_cast<int>(q.entero(0))] = {q.texto(1).trimmed() + QLatin1Char(' ') + q.texto(2).trimmed(), q.fecha(3)};
    return r;
}

// What the ledger holds of a worker as the save asks it: his latest opening
// balance, and his stored months before the last first month of the table.
struct LibroGuardado {
    QDate saldo_inicial;                  // the latest ti_esi month; null when none
    std::vector<MesGuardadoLibro> meses;  // in month order
};

// Read with the rows locked on the server until the transaction ends.
Resultado<std::map<int, LibroGuardado>> libros_guardados(Conexion& c, const IdsEnlazados& ids, const QDate& hasta)
{
    Consulta q(c, QStringLiteral("select ti_id_trabajador,ti_anio,ti_periodo,ti_esi,ti_acum_prestaciones,"
                                 "ti_prestaciones,ti_prestamo,ti_int_mensual from trab_intereses "
                                 "where ti_id_trabajador in (") +
                      ids.marcas +
                      QStringLiteral(") and (ti_esi<>0 or ti_anio*12+ti_periodo<?) "
                                     "order by ti_id_trabajador,ti_anio,ti_periodo") +
                      (c.es_servidor() ? QStringLiteral(" for update") : QString()));
    if (!q.ejecutar(ids.valores + QVariantList{indice_mes(hasta)}))
        return q.fallo();
    std::map<int, LibroGuardado> r;
    while (q.siguiente()) {
        LibroGuardado& l = r[static_cast<int>(q.entero(0))];
        MesGuardadoLibro m;
        m.mes = QDate(static_cast<int>(q.entero(1)), static_cast<int>(q.entero(2)), 1);
        m.saldo_inicial = q.entero(3) != 0;
        Decimal v[4];
        for (int i = 0; i < 4; ++i) {
            const auto leido = leer_decimal(q, 4 + i, decimales_monto);
            if (!leido)
                return leido.error();
            v[i] = *leido;
        }
        m.acumulado = m.saldo_inicial ? saldo_inicial_libro(v[1], v[2], v[3]) : v[0];
        if (m.saldo_inicial)
            l.saldo_inicial = std::max(l.saldo_inicial, m.mes);
        if (indice_mes(m.mes) < indice_mes(hasta))
            l.meses.push_back(m);
    }
    return r;
}

// What changed in the stored ledger before the table's first month since
// the build opened on `antes`: empty when nothing did.
QString cambio_de_apertura(const std::optional<MesGuardadoLibro>& antes, const std::optional<MesGuardadoLibro>& ahora)
{
    if (antes == ahora)
        return QString();
    const QString despues = QStringLiteral(" después de construir el cuadro: véalo de nuevo");
    if (!ahora || (antes && ahora->mes < antes->mes))
        return QStringLiteral("se borró el mes %1 del libro").arg(mes_texto(antes->mes)) + despues;
    const bool mismo = antes && antes->mes == ahora->mes && antes->saldo_inicial == ahora->saldo_inicial;
    if (ahora->saldo_inicial)
        return (mismo ? QStringLiteral("cambió el saldo inicial de ")
                      : QStringLiteral("se cargó el saldo inicial de ")) +
               mes_texto(ahora->mes) + despues;
    return (mismo ? QStringLiteral("cambió el mes %1 del libro") : QStringLiteral("se guardó el mes %1 del libro"))
               .arg(mes_texto(ahora->mes)) +
           despues;
}

}  // namespace

Resultado<void> verificar_intereses(Conexion& c, const LibroCalculado& libro)
{
    std::map<int, QDate> primeros;         // each worker's first month in the table
    std::map<int, QList<QDate>> meses_de;  // his months, in order
    for (const MesLibro& m : libro.meses) {
        const QDate mes = primer_dia_mes(m.mes);
        auto [i, nuevo] = primeros.emplace(m.id_trabajador, mes);
        if (!nuevo)
            i->second = std::min(i->second, mes);
        meses_de[m.id_trabajador] << mes;
    }
    if (primeros.empty())
        return {};
    std::set<int> ids;
    QDate ultimo_primero;
    for (const auto& [id, mes] : primeros) {
        ids.insert(id);
        ultimo_primero = std::max(ultimo_primero, mes);
    }
    for (const AperturaLibro& a : libro.aperturas)
        ultimo_primero = std::max(ultimo_primero, primer_dia_mes(a.primer_mes));
    const IdsEnlazados enlazados = ids_enlazados(ids);
    const auto trabajadores = trabajadores_libro(c, enlazados);
    if (!trabajadores)
        return trabajadores.error();
    // No month after the one he left in.
    QStringList tras_egreso_lineas;
    for (const auto& [id, meses] : meses_de) {
        const auto t = trabajadores->find(id);
        if (t == trabajadores->end())
            continue;
        QStringList despues;
        for (const QDate& m : meses) {
            if (tras_egreso(m, t->second.egreso))
                despues << mes_texto(m);
        }
        if (!despues.isEmpty())
            tras_egreso_lineas
                << QStringLiteral("%1 %2: egreso %3; ").arg(id).arg(t->second.nombre, fecha_visible(t->second.egreso)) +
                       despues.join(QStringLiteral(", "));
    }
    if (!tras_egreso_lineas.isEmpty())
        return Fallo::regla(QStringLiteral("No se guardó el cuadro: guardaría meses posteriores al egreso de estos "
                                           "trabajadores, cuando ya no prestaban servicio.\n") +
                            tras_egreso_lineas.join(QLatin1Char('\n')) +
                            QStringLiteral("\nVea el cuadro de nuevo: no lleva meses después del egreso."));
    const auto guardados = libros_guardados(c, enlazados, ultimo_primero);
    if (!guardados)
        return guardados.error();
    // A month on or before an opening balance loaded after the build.
    std::map<int, SaldoInicialTrabajador> saldos;
    for (const auto& [id, l] : *guardados) {
        if (l.saldo_inicial.isValid())
            saldos[id] = {trabajadores->contains(id) ? trabajadores->at(id).nombre : QString(), l.saldo_inicial};
    }
    if (const auto r = exigir_meses_tras_saldo_inicial(
            saldos, primeros,
            QStringLiteral("No se guardó el cuadro: se calculó antes de que se cargara el saldo inicial de "
                           "prestaciones de estos trabajadores, y guardaría sus meses sobre el mes del saldo o antes "
                           "de él, donde el saldo ya guarda lo acumulado. Véalo de nuevo."),
            true);
        !r)
        return r;
    // What the table opened on, read again.
    QStringList cambios;
    for (const AperturaLibro& a : libro.aperturas) {
        if (!primeros.contains(a.id_trabajador))
            continue;
        std::optional<MesGuardadoLibro> ahora;
        if (const auto l = guardados->find(a.id_trabajador); l != guardados->end()) {
            for (const MesGuardadoLibro& m : l->second.meses) {
                if (m.mes < primer_dia_mes(a.primer_mes))
                    ahora = m;
            }
        }
        const QString cambio = cambio_de_apertura(a.anterior, ahora);
        if (cambio.isEmpty())
            continue;
        const auto t = trabajadores->find(a.id_trabajador);
        cambios << QStringLiteral("%1 %2: ")
                           .arg(a.id_trabajador)
                           .arg(t == trabajadores->end() ? QString() : t->second.nombre) +
                       cambio;
    }
    if (!cambios.isEmpty())
        return Fallo::regla(QStringLiteral("No se guardó el cuadro: el libro de prestaciones de estos trabajadores "
                                           "cambió antes del primer mes del cuadro, y el cuadro parte de lo que "
                                           "había al construirlo.\n") +
                            cambios.join(QLatin1Char('\n')));
    return {};
}

Resultado<int> guardar_intereses(Conexion& c, const LibroCalculado& libro)
{
    QStringList nombres{QStringLiteral("ti_dias"), QStringLiteral("ti_prestaciones"), QStringLiteral("ti_prestamo"),
                        QStringLiteral("ti_int_mensual"), QStringLiteral("ti_acum_prestaciones")};
    if (libro.con_sueldo_integral)
        nombres << QStringLiteral("ti_si");
    QStringList asignaciones;
    for (const QString& n : nombres)
        asignaciones << n + QStringLiteral("=?");
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    if (const auto libre = verificar_intereses(c, libro); !libre)
        return libre.error();
    Consulta actualizar(c, QStringLiteral("update trab_intereses set ") + asignaciones.join(QLatin1Char(',')) +
                               QStringLiteral(" where ti_anio=? and ti_periodo=? and ti_id_trabajador=?"));
    Consulta insertar(c, QStringLiteral("insert into trab_intereses (ti_anio,ti_periodo,ti_id_trabajador,") +
                             nombres.join(QLatin1Char(',')) + QStringLiteral(") values (?,?,?") +
                             QStringLiteral(",?").repeated(nombres.size()) + QLatin1Char(')'));
    for (const MesLibro& m : libro.meses) {
        QVariantList valores{dias_guardados(m.dias), monto_guardado(m.prestaciones), monto_guardado(m.prestamo),
                             monto_guardado(m.interes), monto_guardado(m.acumulado)};
        if (libro.con_sueldo_integral)
            valores << monto_guardado(m.sueldo_integral);
        const QVariantList clave{m.mes.year(), m.mes.month(), m.id_trabajador};
        if (!actualizar.ejecutar(valores + clave))
            return actualizar.fallo();
        if (actualizar.filas_afectadas() < 1 && !insertar.ejecutar(clave + valores))
            return insertar.fallo();
    }
    if (!libro.literal_c.empty()) {
        Consulta lc(c, QStringLiteral("update trab_intereses set ti_diaslc=?,ti_montolc=? where ti_id_trabajador=?"));
        for (const LiteralCLibro& l : libro.literal_c) {
            if (!lc.ejecutar({dias_guardados(l.dias), redondear(l.monto, 5, Redondeo::MitadPar), l.id_trabajador}))
                return lc.fallo();
        }
    }
    if (const auto r = t.confirmar(); !r)
        return r.error();
    return static_cast<int>(libro.meses.size());
}
