#include "payroll/marcas_pago.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "common/formato.h"

namespace {

// "ZAPATA Nombre1 / SUELDO": the worker and concept of a line.
Resultado<QString> nombre_linea(Conexion& c, qint64 linea)
{
    Consulta q(c, QStringLiteral("select w.apellido, w.nombre, k.descripcion from trab_nomina n "
                                 "left join trabajador w on w.id_trabajador=n.id_trabajador "
                                 "left join trab_conceptos k on k.id_concepto_nomina=n.id_concepto "
                                 "where n.id_principal=?"));
    if (!q.ejecutar({linea}))
        return q.fallo();
    if (!q.siguiente())
        return QString();
    return (q.texto(0).trimmed() + QLatin1Char(' ') + q.texto(1).trimmed()).trimmed() + QStringLiteral(" / ") +
           q.texto(2).trimmed();
}

Fallo linea_ausente()
{
    return Fallo::cambio(QStringLiteral("Una línea de la lista ya no está en la nómina procesada; actualice la lista"));
}

}  // namespace

Resultado<void> verificar_lineas_sin_pagar(Conexion& c, const std::vector<qint64>& lineas)
{
    struct Marca {
        qint64 id_mov = 0;
        QDate fecha;
    };
    QHash<qint64, Marca> leidas;
    leidas.reserve(static_cast<qsizetype>(lineas.size()));
    const QString bloqueo = c.es_servidor() ? QStringLiteral(" for update") : QString();
    const auto leidas_bien = por_bloques(lineas, {}, [&](const QString& marcas, const QVariantList& valores) {
        Consulta q(c,
                   QStringLiteral("select id_principal, id_mov, fecha_pago from trab_nomina where id_principal in (") +
                       marcas + QLatin1Char(')') + bloqueo);
        if (!q.ejecutar(valores))
            return Resultado<void>(q.fallo());
        while (q.siguiente())
            leidas.insert(q.entero(0), {q.es_nulo(1) ? 0 : q.entero(1), q.fecha(2)});
        return Resultado<void>();
    });
    if (!leidas_bien)
        return leidas_bien;
    for (const qint64 linea : lineas) {
        const auto i = leidas.constFind(linea);
        if (i == leidas.constEnd())
            return linea_ausente();
        if (!i->fecha.isValid())
            continue;
        const auto nombre = nombre_linea(c, linea);
        if (!nombre)
            return nombre.error();
        return Fallo::cambio(QStringLiteral("La línea de ") + *nombre + texto_pagada(i->id_mov, i->fecha) +
                             QStringLiteral("; actualice la lista"))
            .con_movimiento(i->id_mov);
    }
    return {};
}

QString texto_pagada(qint64 id_mov, const QDate& fecha)
{
    return id_mov != 0 ? QStringLiteral(" ya fue pagada por el movimiento ") + QString::number(id_mov)
                       : QStringLiteral(" ya fue pagada el ") + fecha_visible(fecha);
}

QString texto_pagada_por(const std::vector<qint64>& movimientos)
{
    if (movimientos.empty())
        return QString();
    QStringList numeros;
    for (const qint64 m : movimientos)
        numeros << QString::number(m);
    return (numeros.size() == 1 ? QStringLiteral(", pagada por el movimiento ")
                                : QStringLiteral(", pagada por los movimientos ")) +
           numeros.join(QStringLiteral(", "));
}

Resultado<int> marcar_lineas_pagadas(Conexion& c, const std::vector<qint64>& lineas, qint64 id_mov, const QDate& fecha)
{
    int marcadas = 0;
    const auto r = por_bloques(lineas, {id_mov, fecha}, [&](const QString& marcas, const QVariantList& valores) {
        Consulta q(c, QStringLiteral("update trab_nomina set id_mov=?, fecha_pago=? where fecha_pago is null and "
                                     "id_principal in (") +
                          marcas + QLatin1Char(')'));
        if (!q.ejecutar(valores))
            return Resultado<void>(q.fallo());
        marcadas += q.filas_afectadas();
        return Resultado<void>();
    });
    if (!r)
        return r.error();
    if (marcadas != static_cast<int>(lineas.size()))
        return Fallo::cambio(
            QStringLiteral("Otro usuario pagó líneas de esta lista mientras tanto; actualice la lista"));
    return marcadas;
}
