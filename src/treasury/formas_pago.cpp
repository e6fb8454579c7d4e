/*
 * Keeps one table of codes with their descriptions and answers from it both the list of codes and
 * the description of one. Both walk the table from the top, so its order is the order of the list
 * returned.
 */
#include "treasury/formas_pago.h"

#include <utility>

namespace {

const std::pair<const char*, const char*> formas[] = {
    {"EF", "Efectivo"},
    {"CH", "Cheque"},
    {"DP", "Depósito"},
    {"TR", "Transferencia"},
    {"TC", "Tarjeta de crédito"},
    {"TD", "Tarjeta de débito"},
    {"OT", "Otra forma de pago"},
    {"NC", "Nota de crédito"},
    {"ND", "Nota de débito (cargo bancario)"},
    {"TF", "Impuesto a las transacciones financieras"},
    {"DL", "Dólares en efectivo"},
    {"BA", "Biopago"},
    {"ZE", "Zelle"},
    {"PM", "Pago móvil"},
};

}  // namespace

QStringList codigos_forma_pago()
{
    QStringList r;
    for (const auto& [codigo, descripcion] : formas)
        r << QLatin1String(codigo);
    return r;
}

QString descripcion_forma_pago(const QString& codigo)
{
    // Trimmed and put in upper case to match the table, so " ef " finds EF.
    const QString c = codigo.trimmed().toUpper();
    for (const auto& [cod, descripcion] : formas)
        if (c == QLatin1String(cod))
            return QString::fromUtf8(descripcion);
    return QString();
}
