/*
 * Builds Bancaribe's slash-separated lines by giving archivo_cobrados one function that turns a
 * worker's row into a line. Each field is checked before the line is joined, so a failing field
 * returns its error and leaves no partial line.
 */
#include "payment/bank_layouts/bancaribe.h"

#include "payment/bank_layouts/construccion.h"

namespace {

const QChar separador = QLatin1Char('/');

// The amount with a point and the decimals it has, without a "0" before the
// point: 1550.4, .75, 1500.
Resultado<QString> monto_simple(const Decimal& monto)
{
    if (!monto.valido())
        return Fallo::regla(QStringLiteral("El monto no es válido: ") + monto.motivo());
    // Refused before the zero is cut below, as "-0.75" would not begin with "0.".
    if (monto.signo() < 0)
        return Fallo::regla(QStringLiteral("El monto %1 es negativo y el archivo no admite signo").arg(monto.texto(2)));
    QString t = monto.texto_sql();
    if (t.startsWith(QLatin1String("0.")))
        t.remove(0, 1);
    return t;
}

}  // namespace

Resultado<ArchivoBanco> ver_proceso_bancaribe(Conexion& c, const DatosArchivoBanco&, const SeleccionArchivoBanco& s)
{
    DisenoCobrados x;
    x.registro = [](const FilaNeto& f) -> Resultado<QString> {
        // The whole account is checked, not just the ten characters written: a "/" in a field
        // would shift the ones after it.
        const auto cuenta = sin_separador(f.nro_cb, separador, QStringLiteral("La cuenta"));
        if (!cuenta)
            return cuenta.error();
        const auto monto = monto_simple(f.total);
        if (!monto)
            return monto.error();
        const auto nombre = sin_separador(f.nombre_trabajador, separador, QStringLiteral("El nombre"));
        if (!nombre)
            return nombre.error();
        const QString tipo = f.tipo_cb == QLatin1String("CA") ? QStringLiteral("3") : QStringLiteral("4");
        // right(10) gives a shorter account whole; "01050012345678901234" gives "5678901234".
        return tipo + separador + cuenta->right(10) + separador + *monto + separador + *nombre;
    };
    return archivo_cobrados(c, s, x);
}
