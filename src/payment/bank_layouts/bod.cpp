/*
 * Builds a bank file of one header line followed by a 250-character record per credited worker.
 * The company's tax id and account are checked first, so a bad one is answered before any row is
 * read. The rest is handed to archivo_cobrados as functions: it reads the rows, asks registro_bod
 * for each record and completes the header once the count is known.
 */
#include "payment/bank_layouts/bod.h"

#include "payment/bank_layouts/construccion.h"

namespace {

// The telephone without blanks, "-" and ".", zero-filled to 11; none is all
// zeros.
Resultado<QString> telefono_11(const QString& telefono)
{
    QString t = telefono;
    t.remove(QLatin1Char(' '));
    t.remove(QLatin1Char('-'));
    t.remove(QLatin1Char('.'));
    return digitos_con_ceros(t, 11, QStringLiteral("El teléfono"));
}

// What every record repeats: the period's end and the description, then
// the company account's bank and the sending date.
struct FijoBod {
    QString periodo;
    QString banco_envio;
};

// Answers at the first field that fails, so a worker with two bad fields is named for the first
// one only. The fields are checked in this order but written in another.
Resultado<QString> registro_bod(const FilaNeto& f, const FijoBod& fijo)
{
    const auto cedula = digitos_con_ceros(f.cedula, campo_cedula(diseno_bod), QStringLiteral("La cédula"));
    if (!cedula)
        return cedula.error();
    const auto nombre = campo_con_blancos(f.nombre_trabajador, 60, QStringLiteral("El nombre"));
    if (!nombre)
        return nombre.error();
    const auto monto = monto_en_centavos(f.total, 15);
    if (!monto)
        return monto.error();
    const auto telefono = telefono_11(f.telefono_1);
    if (!telefono)
        return telefono.error();
    const auto cuenta = cuenta_en_20(f.nro_cb);
    if (!cuenta)
        return cuenta.error();
    return QStringLiteral("02") + f.venezolano + *cedula + *nombre + fijo.periodo + *cuenta + fijo.banco_envio +
           *monto + QStringLiteral("VEB") + ceros(15) + blancos(40) + *telefono + blancos(20);
}

}  // namespace

Resultado<ArchivoBanco> ver_proceso_bod(Conexion& c, const DatosArchivoBanco& d, const SeleccionArchivoBanco& s)
{
    const auto rif = rif_sin_guiones(d.empresa_rif);
    if (!rif)
        return rif.error();
    const auto numero = numero_cuenta_empresa(s);
    if (!numero)
        return numero.error();
    DisenoCobrados x;
    x.variante.nombre_primero = true;
    x.variante.telefono = true;
    // Fixed positions: a longer cédula would move every field after it.
    x.digitos_cedula = campo_cedula(diseno_bod);
    // The header needs the count, yet must be the first line. This empty text holds its place:
    // without a cabecera, archivo_cobrados would write no header and skip cierre.
    x.cabecera = [](const Decimal&) -> Resultado<QString> {
        return QString();
    };
    // Holds rif and d by reference, which works because archivo_cobrados runs before this function
    // returns. Twelve records are written as "000012".
    x.cierre = [&](int registros, const Decimal& total) -> Resultado<QString> {
        const auto t = total_en_centavos(total, 17);
        if (!t)
            return t.error();
        return QStringLiteral("01Nómina") + blancos(14) + *rif + d.documento + QLatin1Char('0') +
               d.fecha_envio.toString(QStringLiteral("ddMMyyyy")) + d.fecha_envio.toString(QStringLiteral("yyyyMMdd")) +
               QString::number(registros).rightJustified(6, QLatin1Char('0')) + *t + QStringLiteral("VEB") +
               blancos(158);
    };
    const QDate& fin = d.corrida.hasta;
    // Equal for the whole file, so built once. "PAGO DE NÓMINA AL 15/03/2024" takes 28 of its 30
    // characters; periodo comes to 42 and banco_envio to 12.
    const FijoBod fijo{
        QStringLiteral("0") + fin.toString(QStringLiteral("ddMMyyyy")) +
            con_blancos(QStringLiteral("PAGO DE NÓMINA AL ") + fin.toString(QStringLiteral("dd/MM/yyyy")), 30) +
            QStringLiteral("CTA"),
        con_blancos(numero->left(4), 4) + d.fecha_envio.toString(QStringLiteral("yyyyMMdd"))};
    x.registro = [&](const FilaNeto& f) {
        return registro_bod(f, fijo);
    };
    return archivo_cobrados(c, s, x);
}
