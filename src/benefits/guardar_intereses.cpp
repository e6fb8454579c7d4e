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
#include "common/fechas.h"
#include "common/formato.h"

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

Resultado<void> verificar_intereses(Conexion& c, const LibroCalculado& libro)
{
    std::map<int, QDate> primeros;  // each worker's first month in the table
    for (const MesLibro& m : libro.meses) {
        const QDate mes = primer_dia_mes(m.mes);
        auto [i, nuevo] = primeros.emplace(m.id_trabajador, mes);
        if (!nuevo)
            i->second = std::min(i->second, mes);
    }
    if (primeros.empty())
        return {};
    std::set<int> ids;
    for (const auto& [id, mes] : primeros)
        ids.insert(id);
    const IdsEnlazados enlazados = ids_enlazados(ids);
    const auto saldos = saldos_iniciales_de(c, enlazados.marcas, enlazados.valores, true);
    if (!saldos)
        return saldos.error();
    return exigir_meses_tras_saldo_inicial(
        *saldos, primeros,
        QStringLiteral("No se guardó el cuadro: se calculó antes de que se cargara el saldo inicial de prestaciones "
                       "de estos trabajadores, y guardaría sus meses sobre el mes del saldo o antes de él, donde el "
                       "saldo ya guarda lo acumulado. Véalo de nuevo."),
        true);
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
