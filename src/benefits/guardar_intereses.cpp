#include "benefits/guardar_intereses.h"

#include <QDate>
#include <QStringList>
#include <optional>
#include <vector>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/formato.h"
#include "hoja/hoja.h"

namespace {

constexpr int primera_fila = 6;

struct ColumnaGuardada {
    const char* nombre;
    int columna;
    bool dias;
};

}  // namespace

Resultado<int> guardar_intereses(Conexion& c, const Hoja& h, const ColumnasLibro& k)
{
    std::vector<ColumnaGuardada> columnas{{"ti_dias", k.dias, true},
                                          {"ti_prestaciones", k.prestaciones, false},
                                          {"ti_prestamo", k.prestamo, false},
                                          {"ti_int_mensual", k.interes, false},
                                          {"ti_acum_prestaciones", k.acumulado, false}};
    if (k.sueldo_integral > 0)
        columnas.push_back({"ti_si", k.sueldo_integral, false});
    QStringList asignaciones;
    QStringList nombres;
    for (const ColumnaGuardada& g : columnas) {
        asignaciones << QLatin1String(g.nombre) + QStringLiteral("=?");
        nombres << QLatin1String(g.nombre);
    }
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    Consulta actualizar(c, QStringLiteral("update trab_intereses set ") + asignaciones.join(QLatin1Char(',')) +
                               QStringLiteral(" where ti_anio=? and ti_periodo=? and ti_id_trabajador=?"));
    Consulta insertar(c, QStringLiteral("insert into trab_intereses (ti_anio,ti_periodo,ti_id_trabajador,") +
                             nombres.join(QLatin1Char(',')) + QStringLiteral(") values (?,?,?") +
                             QStringLiteral(",?").repeated(nombres.size()) + QLatin1Char(')'));
    std::optional<Consulta> dias_lc;
    std::optional<Consulta> monto_lc;
    if (k.literal_c > 0) {
        dias_lc.emplace(c, QStringLiteral("update trab_intereses set ti_diaslc=? where ti_id_trabajador=?"));
        monto_lc.emplace(c, QStringLiteral("update trab_intereses set ti_montolc=? where ti_id_trabajador=?"));
    }
    int guardadas = 0;
    std::optional<int> trabajador;  // of the last month row met
    for (int f = primera_fila; f <= h.filas(); ++f) {
        if (h.texto(k.id, f).trimmed().isEmpty()) {
            const QString etiqueta = h.texto(1, f).trimmed();
            if (k.literal_c <= 0 || !trabajador ||
                (etiqueta != QStringLiteral("Días:") && etiqueta != QStringLiteral("Monto:")))
                continue;
            const bool dias = etiqueta == QStringLiteral("Días:");
            const Decimal v = h.decimal(k.literal_c, f).value_or(Decimal());
            Consulta& q = dias ? *dias_lc : *monto_lc;
            const QVariant valor =
                dias ? QVariant(static_cast<qint64>(redondear(v, 0, Redondeo::MitadLejosDeCero).parte_entera()))
                     : QVariant(redondear(v, 5, Redondeo::MitadPar));
            if (!q.ejecutar({valor, *trabajador}))
                return q.fallo();
            continue;
        }
        const QDate mes = QDate::fromString(h.texto(k.periodo, f).trimmed(), k.formato_mes);
        const auto id = h.decimal(k.id, f);
        if (!mes.isValid() || !id)
            return Fallo::regla(
                QStringLiteral("La fila %1 del cuadro no tiene un periodo o un trabajador válido").arg(f));
        trabajador = static_cast<int>(id->parte_entera());
        QVariantList valores;
        for (const ColumnaGuardada& g : columnas) {
            auto v = h.decimal(g.columna, f);
            if (!v && k.vacia_es_cero && h.texto(g.columna, f).trimmed().isEmpty())
                v = Decimal();
            if (!v)
                return Fallo::regla(
                    QStringLiteral("La fila %1 del cuadro no tiene un número en la columna %2").arg(f).arg(g.columna));
            if (g.dias)
                valores << static_cast<qint64>(redondear(*v, 0, Redondeo::MitadLejosDeCero).parte_entera());
            else
                valores << QVariant(redondear(*v, 2, Redondeo::MitadPar));
        }
        const QVariantList clave{mes.year(), mes.month(), *trabajador};
        if (!actualizar.ejecutar(valores + clave))
            return actualizar.fallo();
        if (actualizar.filas_afectadas() < 1 && !insertar.ejecutar(clave + valores))
            return insertar.fallo();
        ++guardadas;
    }
    if (const auto r = t.confirmar(); !r)
        return r.error();
    return guardadas;
}
