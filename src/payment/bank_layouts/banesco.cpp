/*
 * Writes Banesco's payroll payment order and its food-ticket file. The order is built inside
 * construir: leer_archivo brings the rows and the total first, because the debit record states the
 * total before any credit is written. The credits follow, numbered as they go, and the last record
 * repeats that total with their count. The food-ticket file has no such dependency and goes
 * through archivo_cobrados with one function per row.
 */
#include "payment/bank_layouts/banesco.h"

#include "payment/bank_layouts/construccion.h"

namespace {

// Positions 182 to 382 of a credit record: the empty fields.
constexpr int blancos_credito = 201;

// Every field that can fail is converted first, so the record is appended to only when all of them
// fit. The order and widths of the appends fix each position: the nationality letter, for
// instance, falls at 95.
Resultado<QString> registro_credito(int secuencia, const FilaNeto& f)
{
    const auto numero = numero_con_ceros(secuencia, 8);
    if (!numero)
        return numero.error();
    const auto monto = monto_en_centavos(f.total, 15);
    if (!monto)
        return monto.error();
    const auto cuenta = cuenta_en_20(f.nro_cb);
    if (!cuenta)
        return cuenta.error();
    const auto cedula = campo_con_blancos(f.cedula, campo_cedula(diseno_banesco), QStringLiteral("La cédula"));
    if (!cedula)
        return cedula.error();
    QString r;
    r.reserve(400);
    const auto blancos = [&r](qsizetype n) {
        r.resize(r.size() + n, QLatin1Char(' '));
    };
    r += QLatin1String("03");
    r += *numero;
    blancos(22);
    r += *monto;
    r += QLatin1String("VES");
    r += *cuenta;
    blancos(10);
    // The account's bank code: its first four digits.
    r += cuenta->left(4);
    blancos(10);
    r += f.venezolano;
    r += *cedula;
    // The cut leaves at most 70 characters, so the blanks that follow are never fewer than 201: a
    // name of 20 takes 50 + 201 = 251.
    const QStringView nombre = QStringView(f.nombre_trabajador).trimmed().left(70);
    r += nombre;
    blancos(70 - nombre.size() + blancos_credito);
    r += QLatin1String("42 ");
    return r;
}

}  // namespace

Resultado<ArchivoBanco> ver_proceso_banesco(Conexion& c, const DatosArchivoBanco& d, const SeleccionArchivoBanco& s)
{
    // Checked outside construir, so this refusal comes back without any lines.
    if (d.documento.trimmed().isEmpty())
        return Fallo::regla(QStringLiteral("Debe colocar el número de documento"));
    return construir(ArchivoBanco(), [&](ArchivoBanco& a) -> Resultado<void> {
        LecturaArchivo l;
        if (auto r = leer_archivo(c, s, CuentasFilas::Todas, campo_cedula(diseno_banesco), a, l); !r)
            return r;
        const QString envio = d.fecha_envio.toString(QStringLiteral("yyyyMMdd"));
        a.lineas << QStringLiteral("HDRBANESCO        ED  95BPAYMULP");

        const auto documento = campo_con_blancos(d.documento, 35, QStringLiteral("El Nro. Doc."));
        if (!documento)
            return documento.error();
        // The widths are 5 + 32 + 3 + 35 + 8 + 6 = 89. In Qt's formats "MM" is the month and "mm"
        // the minutes.
        a.lineas << QStringLiteral("01SAL") + QString(32, QLatin1Char(' ')) + QStringLiteral("9  ") + *documento +
                        envio + d.hora.toString(QStringLiteral("HHmmss"));

        const auto rif = campo_con_blancos(d.empresa_rif.trimmed(), 17, QStringLiteral("El RIF de la empresa"));
        if (!rif)
            return rif.error();
        // Converted once and written in both the debit and the totals record, so the two cannot
        // differ.
        const auto total = monto_en_centavos(l.total, 15);
        if (!total)
            return total.error().con_prefijo(QStringLiteral("Total de la nómina: "));
        const auto numero = numero_cuenta_empresa(s);
        if (!numero)
            return numero.error();
        const auto cuenta = campo_con_blancos(*numero, 20, QStringLiteral("La cuenta de la empresa"));
        if (!cuenta)
            return cuenta.error();
        // The widths are 10 + 22 + 17 + 35 + 15 + 4 + 20 + 25 + 8 = 156. A company name over 35 is
        // cut, while a tax id or account too long for its field stops the build.
        a.lineas << QStringLiteral("0200000005") + QString(22, QLatin1Char(' ')) + *rif +
                        con_blancos(d.empresa_razon_social.trimmed().left(35), 35) + *total + QStringLiteral("VES ") +
                        *cuenta + QStringLiteral("              BANESCO    ") + envio;

        QStringList cuentas_raras;
        int secuencia = 0;
        FallosRegistros fallos;
        for (const FilaNeto& f : l.filas) {
            // The number advances even for a row that fails. That leaves no gap in a finished
            // file, as the failures gathered here end the build after the loop, once every row has
            // been tried.
            const auto credito = registro_credito(++secuencia, f);
            if (!credito) {
                fallos.agregar(f, credito.error());
                continue;
            }
            abonar(a, f, *credito);
            if (cuenta_corta(f))
                cuentas_raras << trabajador_fila(f);
        }
        if (auto r = fallos.resultado(); !r)
            return r;

        const auto creditos = numero_con_ceros(secuencia, 15);
        if (!creditos)
            return creditos.error();
        // The widths are 17 + 15 + 15 = 47; the count is the last credit's number, 0 when there
        // are no rows.
        a.lineas << QStringLiteral("06000000000000001") + *creditos + *total;
        a.aviso = aviso_cuentas_incompletas(cuentas_raras);
        return {};
    });
}

Resultado<ArchivoBanco> ver_proceso_banesco_ct(Conexion& c, const DatosArchivoBanco& d, const SeleccionArchivoBanco& s)
{
    DisenoCobrados x;
    x.digitos_cedula = campo_cedula(diseno_banesco_ct);
    // The function keeps a reference to the window's data, which is valid because archivo_cobrados
    // runs before this method returns.
    x.registro = [&d, digitos = x.digitos_cedula](const FilaNeto& f) {
        return registro_abono(f, d.fecha_envio, digitos);
    };
    return archivo_cobrados(c, s, x);
}
