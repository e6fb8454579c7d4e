#include "bd/montos.h"

#include <algorithm>

#include "bd/conexion.h"

namespace {

// The largest amount of a column: every digit before and after the point a
// 9 (as many before it as an amount holds at the most).
Decimal maximo_columna(const ColumnaNumero& columna, int menos_enteros = 0)
{
    const int enteros = std::clamp(columna.digitos - columna.decimales - menos_enteros, 0, Decimal::digitos_enteros);
    const int decimales = std::clamp(columna.decimales, 0, Decimal::escala);
    Decimal r;
    for (int i = 0; i < enteros; ++i)
        r = r * Decimal(10) + Decimal(9);
    Decimal unidad(1);
    for (int i = 0; i < decimales; ++i)
        unidad = dividir(unidad, Decimal(10), Decimal::escala);
    return decimales > 0 ? r + (Decimal(1) - unidad) : r;
}

// The narrowest of two columns: the fewest whole digits and the fewest
// decimals; a column that declares no digits narrows nothing.
ColumnaNumero mas_angosta(const ColumnaNumero& a, const ColumnaNumero& b)
{
    if (a.digitos <= 0)
        return b;
    if (b.digitos <= 0)
        return a;
    const int decimales = std::min(a.decimales, b.decimales);
    return {std::min(a.digitos - a.decimales, b.digitos - b.decimales) + decimales, decimales};
}

QString decimales_en_palabras(int n)
{
    return QString::number(n) + (n == 1 ? QStringLiteral(" decimal") : QStringLiteral(" decimales"));
}

}  // namespace

QString motivo_monto_columna(const ColumnaNumero& columna, const QString& campo, const Decimal& monto,
                             int decimales_vistos)
{
    // The decimals the field keeps: its column's, fewer when its box shows
    // fewer; the whole digits stay the column's.
    const int escala = columna.digitos > 0 ? std::clamp(columna.decimales, 0, Decimal::escala) : Decimal::escala;
    const int decimales = decimales_vistos >= 0 ? std::min(escala, decimales_vistos) : escala;
    const ColumnaNumero vista =
        columna.digitos > 0 ? ColumnaNumero{columna.digitos - columna.decimales + decimales, decimales} : columna;
    if (!monto.valido()) {
        // Out of every range is too large for any column: its largest named.
        if (monto.desbordado() && vista.digitos > 0)
            return QStringLiteral("El campo %1 admite hasta %2").arg(campo, maximo_columna(vista).texto(decimales));
        QString motivo = monto.motivo();
        motivo[0] = motivo.at(0).toLower();
        if (monto.desbordado())
            return QStringLiteral("El campo %1 es demasiado grande: %2").arg(campo, motivo);
        return QStringLiteral("El campo %1 no tiene un monto que se pueda guardar: %2").arg(campo, motivo);
    }
    if (decimales < Decimal::escala && monto.redondeado(decimales) != monto)
        return QStringLiteral("El campo %1 admite %2").arg(campo, decimales_en_palabras(decimales));
    if (vista.digitos <= 0)
        return QString();
    if (monto.signo() >= 0) {
        const Decimal maximo = maximo_columna(vista);
        return monto > maximo ? QStringLiteral("El campo %1 admite hasta %2").arg(campo, maximo.texto(decimales))
                              : QString();
    }
    // The server keeps a negative amount that fills every digit, but its
    // driver cannot read it back through a prepared statement (the row is
    // not fetched): below 0 a column takes one digit fewer before the point.
    const Decimal minimo = -maximo_columna(vista, 1);
    return monto < minimo ? QStringLiteral("El campo %1 admite desde %2").arg(campo, minimo.texto(decimales))
                          : QString();
}

Resultado<void> verificar_montos(Conexion& c, const QString& tabla, const std::vector<MontoColumna>& montos)
{
    if (montos.empty())
        return {};
    const auto columnas = c.columnas_numero(tabla);
    if (!columnas)
        return columnas.error();
    for (const MontoColumna& m : montos) {
        ColumnaNumero columna = columnas->value(m.columna.toLower());
        for (const CopiaMonto& copia : m.copias) {
            const auto otras = c.columnas_numero(copia.tabla);
            if (!otras)
                return otras.error();
            columna = mas_angosta(columna, otras->value(copia.columna.toLower()));
        }
        const QString motivo = motivo_monto_columna(columna, m.campo, m.monto, m.decimales_vistos);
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

std::vector<MontoColumna> montos_de_fila(const std::vector<std::pair<QString, QVariant>>& fila,
                                         const QHash<QString, QString>& campos)
{
    std::vector<MontoColumna> montos;
    for (const auto& [columna, valor] : fila) {
        if (valor.typeId() != qMetaTypeId<Decimal>())
            continue;
        montos.push_back({columna, campos.value(columna.toLower(), columna), valor.value<Decimal>()});
    }
    return montos;
}
