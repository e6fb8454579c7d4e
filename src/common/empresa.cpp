/*
 * Reads the company table in two ways. leer_datos_empresa() loads the whole row over a copy of
 * earlier values, while the single-column readers query the table again at each call. Those
 * readers share leer_columna(), which keeps "no row", NULL and a value apart so that each caller
 * can decide what they mean. Failures travel back as the Resultado's error.
 */
#include "common/empresa.h"

#include <QDate>
#include <QImage>
#include <QSqlRecord>

#include <optional>

#include "bd/conexion.h"
#include "bd/consulta.h"

namespace {

// A number of the company row; nullopt when NULL or no number.
std::optional<Decimal> numero_de(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return Decimal::de_valor_sql(v);
}

std::optional<QString> texto_de(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toString();
}

}  // namespace

namespace {

// Reads the row's values into `e`, column by column; a missing or
// unreadable value ends the load there, leaving the later values as they
// were.
void leer_fila_empresa(Consulta& q, DatosEmpresa& e)
{
    // The lambdas below return false without touching the destination, which is how a stopped load
    // keeps the earlier value.
    auto campo = [&q](const char* nombre) {
        return q.valor(QString::fromLatin1(nombre));
    };
    auto entero = [&](const char* col, int& destino) {
        auto v = numero_de(campo(col));
        if (!v)
            return false;
        destino = static_cast<int>(v->parte_entera());
        return true;
    };
    // Amounts and days exactly, at the columns' 5 decimals.
    auto numero = [&](const char* col, Decimal& destino) {
        const QString nombre = QString::fromLatin1(col);
        if (q.es_nulo(nombre))
            return false;
        // A value that cannot be read as a Decimal stops the load just as NULL does.
        const auto v = q.decimal(nombre, 5);
        if (!v)
            return false;
        destino = *v;
        return true;
    };
    auto texto = [&](const char* col, QString& destino) {
        auto v = texto_de(campo(col));
        if (!v)
            return false;
        destino = *v;
        return true;
    };
    // The order of these reads is part of the behaviour: if "carta" is NULL, "sdo_dig" is already
    // updated and everything from "carta" on keeps its previous value.
    if (!entero("sdo_dig", e.empresa_sdo_dig))
        return;
    if (!entero("carta", e.empresa_carta))
        return;
    // A NULL city becomes empty and does not end the load, unlike the texts that follow.
    e.empresa_ciudad = texto_de(campo("ciudad")).value_or(QString());
    if (!texto("rif", e.empresa_rif) || !texto("razonsocial", e.empresa_razon_social) ||
        !texto("dirfiscal", e.empresa_direccion))
        return;
    if (!entero("colectivo", e.empresa_colectivo) || !entero("gobierno", e.empresa_gobierno) ||
        !entero("sdo_fijo", e.empresa_sdo_fijo))
        return;
    {
        auto v = numero_de(campo("centro_costo"));
        if (!v)
            return;
        // Any number other than zero turns the cost centre on.
        e.empresa_centro_costo = *v != 0;
    }
    if (!numero("emp_utilidad", e.empresa_dias_utilidad) || !numero("emp_monto_csta", e.empresa_monto_cesta))
        return;
    if (!entero("nomina", e.empresa_nomina) || !entero("mesp", e.empresa_mesp))
        return;
    // Phones are optional too. With only tel1 the text is "tel1 / "; with neither,
    // empresa_telefonos is just " / " and empresa_telefonos_texto keeps its previous value.
    const QString tel1 = texto_de(campo("tel1")).value_or(QString());
    const QString tel2 = texto_de(campo("tel2")).value_or(QString());
    e.empresa_telefonos = tel1 + QStringLiteral(" / ") + tel2;
    if (!tel1.isEmpty() || !tel2.isEmpty())
        e.empresa_telefonos_texto = QStringLiteral("Telefonos ") + tel1 + QStringLiteral(" / ") + tel2;
    // The result is ignored because no column comes after this one.
    texto("intranet", e.empresa_intranet);
}

}  // namespace

Resultado<DatosEmpresa> leer_datos_empresa(Conexion& c, const DatosEmpresa& previos)
{
    // Working on a copy leaves the caller's `previos` unchanged.
    DatosEmpresa e = previos;
    Consulta q(c, QStringLiteral("select * from empresa"));
    if (!q.ejecutar())
        return q.fallo().con_prefijo(QStringLiteral("No se pudieron leer los datos de la empresa: "));
    if (!q.siguiente()) {
        // Only these two fields are replaced; the others stay as in `previos`.
        e.empresa_rif = QStringLiteral("No Disponible");
        e.empresa_razon_social = QStringLiteral("No Disponible");
        return e;
    }
    leer_fila_empresa(q, e);
    return e;
}

namespace {

// Reads one column of the company row (a number as an exact Decimal when
// `numero`; a value that is none stays as it was read). An invalid QVariant
// when there is no row.
Resultado<QVariant> leer_columna(Conexion& c, const QString& columna, bool numero = false)
{
    // A column name cannot be bound as a value, so it is checked before being placed in the
    // statement.
    if (!es_identificador(columna))
        return Fallo::regla(QStringLiteral("Columna no válida: ") + columna);
    Consulta q(c, QStringLiteral("select %1 from empresa").arg(columna));
    if (!q.ejecutar())
        return q.fallo();
    if (!q.siguiente())
        return QVariant();
    // A typed null is valid but null, while the QVariant() above is invalid; callers tell a NULL
    // column from a missing row by this difference.
    if (q.es_nulo(0))
        return QVariant(QMetaType(QMetaType::QString));
    // When the conversion fails the raw value is returned below, so the caller can still quote it
    // in its message.
    if (numero) {
        if (const auto d = q.decimal(0))
            return QVariant(*d);
    }
    return q.valor(0);
}

Resultado<Decimal> numero_columna(Conexion& c, const QString& columna)
{
    const auto v = leer_columna(c, columna, true);
    if (!v)
        return v.error();
    // No row counts as zero, whereas a NULL or non-numeric value in an existing row is a failure.
    if (!v->isValid())
        return Decimal();
    const auto n = v->isNull() ? std::nullopt : numero_de(*v);
    if (!n)
        return Fallo::regla(QStringLiteral("Uso no válido de Null en la columna ") + columna);
    return *n;
}

}  // namespace

Resultado<bool> empresa_logico(Conexion& c, const QString& columna)
{
    const auto n = numero_columna(c, columna);
    if (!n)
        return n.error();
    return !n->es_cero();
}

Resultado<qint64> empresa_entero(Conexion& c, const QString& columna)
{
    const auto n = numero_columna(c, columna);
    if (!n)
        return n.error();
    // Rounds to a whole number first, so the fraction is not simply cut off.
    return n->redondeado(0).parte_entera();
}

Resultado<Decimal> empresa_numero(Conexion& c, const QString& columna)
{
    return numero_columna(c, columna);
}

Resultado<QString> empresa_texto(Conexion& c, const QString& columna)
{
    const auto v = leer_columna(c, columna);
    if (!v)
        return v.error();
    if (!v->isValid() || v->isNull())
        return QString();
    return v->toString();
}

Resultado<Decimal> dias_utilidad_empresa(Conexion& c)
{
    const auto v = leer_columna(c, QStringLiteral("emp_utilidad"), true);
    if (!v)
        return v.error();
    // Goes to leer_columna() directly because NULL means no days here, where numero_columna()
    // would fail.
    if (!v->isValid() || v->isNull())
        return Decimal();
    const auto n = numero_de(*v);
    if (!n)
        return Fallo::regla(QStringLiteral("Los datos de la empresa no tienen un número en \"Utilidad:\" («%1»): "
                                           "corríjalo en la pestaña \"General\" de la ventana Empresa "
                                           "(Configuración → Empresa).")
                                .arg(v->toString().trimmed()));
    // A negative number of days is returned as 0.
    return *n > Decimal() ? *n : Decimal();
}

QString texto_empresa(const DatosEmpresa& e)
{
    return e.empresa_rif.trimmed() + QLatin1Char(' ') + e.empresa_razon_social.trimmed();
}

Resultado<QByteArray> bytes_logo(Conexion& c)
{
    Consulta q(c, QStringLiteral("select foto from empresa"));
    if (!q.ejecutar())
        return q.fallo();
    if (!q.siguiente() || q.es_nulo(0))
        return QByteArray();
    return q.valor(0).toByteArray();
}

Resultado<QImage> imagen_logo(Conexion& c)
{
    const auto b = bytes_logo(c);
    if (!b)
        return b.error();
    // Both a missing picture and bytes that QImage cannot decode end as a null image, not as a
    // failure.
    if (b->isEmpty())
        return QImage();
    return QImage::fromData(*b);
}
