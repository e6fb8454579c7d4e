#include "bd/montos.h"

#include <algorithm>

#include "bd/conexion.h"

namespace {

// The largest amount of a column: every digit before and after the point a
// 9 (as many before it as an amount holds at the most).
Decimal maximo_columna(const ColumnaNumero& columna)
{
    const int enteros = std::clamp(columna.digitos - columna.decimales, 0, Decimal::digitos_enteros);
    const int decimales = std::clamp(columna.decimales, 0, Decimal::escala);
    Decimal r;
    for (int i = 0; i < enteros; ++i)
        r = r * Decimal(10) + Decimal(9);
    Decimal unidad(1);
    for (int i = 0; i < decimales; ++i)
        unidad = dividir(unidad, Decimal(10), Decimal::escala);
    return decimales > 0 ? r + (Decimal(1) - unidad) : r;
}

}  // namespace

QString motivo_monto_columna(const ColumnaNumero& columna, const QString& campo, const Decimal& monto)
{
    if (!monto.valido()) {
        QString motivo = monto.motivo();
        motivo[0] = motivo.at(0).toLower();
        return QStringLiteral("El campo %1 no tiene un monto que se pueda guardar: %2").arg(campo, motivo);
    }
    if (columna.digitos <= 0)
        return QString();
    if (columna.decimales < Decimal::escala && monto.redondeado(columna.decimales) != monto)
        return QStringLiteral("El campo %1 admite %2 %3")
            .arg(campo)
            .arg(columna.decimales)
            .arg(columna.decimales == 1 ? QStringLiteral("decimal") : QStringLiteral("decimales"));
    const Decimal maximo = maximo_columna(columna);
    if (monto > maximo)
        return QStringLiteral("El campo %1 admite hasta %2").arg(campo, maximo.texto(columna.decimales));
    // The server writes a negative amount with its sign within the column's
    // width, which the driver reads back no longer: one whole digit less.
    const Decimal minimo = -maximo_columna({columna.digitos - 1, columna.decimales});
    if (monto < minimo)
        return QStringLiteral("El campo %1 admite desde %2").arg(campo, minimo.texto(columna.decimales));
    return QString();
}

Resultado<void> verificar_montos(Conexion& c, const QString& tabla, const std::vector<MontoColumna>& montos)
{
    if (montos.empty())
        return {};
    const auto columnas = c.columnas_numero(tabla);
    if (!columnas)
        return columnas.error();
    for (const MontoColumna& m : montos) {
        const QString motivo = motivo_monto_columna(columnas->value(m.columna.toLower()), m.campo, m.monto);
        if (!motivo.isEmpty())
            return Fallo::regla(motivo);
    }
    return {};
}

Resultado<void> verificar_monto(Conexion& c, const QString& tabla, const QString& columna, const QString& campo,
                                const Decimal& monto)
{
    return verificar_montos(c, tabla, {{columna, campo, monto}});
}

Resultado<std::optional<Decimal>> monto_maximo(Conexion& c, const QString& tabla, const QString& columna)
{
    const auto columnas = c.columnas_numero(tabla);
    if (!columnas)
        return columnas.error();
    const ColumnaNumero n = columnas->value(columna.toLower());
    if (n.digitos <= 0)
        return std::optional<Decimal>();
    return std::optional<Decimal>(maximo_columna(n));
}
