#include "payment/bank_layouts/mercantil.h"

#include "payment/bank_layouts/construccion.h"

namespace {

// Field names for the error messages, shared by both layouts so that the same mistake reads the
// same in either.
const QString la_cuenta = QStringLiteral("La cuenta");
const QString la_cedula = QStringLiteral("La cédula");
const QString la_cuenta_empresa = QStringLiteral("La cuenta de la empresa");

// The account is its last ten digits in a field of 11, so it begins with a zero.
Resultado<QString> linea_mercantil(const FilaNeto& f)
{
    const auto cuenta = diez_ultimos(f.nro_cb, 11, la_cuenta);
    if (!cuenta)
        return cuenta.error();
    const auto cedula = digitos_con_ceros(f.cedula, campo_cedula(diseno_mercantil), la_cedula);
    if (!cedula)
        return cedula.error();
    const auto monto = monto_en_centavos(f.total, 13);
    if (!monto)
        return monto.error();
    return QStringLiteral("7700") + *cuenta + QStringLiteral("222") + *cedula + *monto +
           QStringLiteral("0000000000000001050") + blancos(22);
}

// Unlike linea_mercantil, it writes the whole account in 20. Any nationality other than exactly
// "V", an empty one included, is written as "E", so this field does not fail.
Resultado<QString> registro_mercantil2(const FilaNeto& f)
{
    const auto cedula = digitos_con_ceros(f.cedula, campo_cedula(diseno_mercantil2), la_cedula);
    if (!cedula)
        return cedula.error();
    const auto cuenta = digitos_con_ceros(f.nro_cb, 20, la_cuenta);
    if (!cuenta)
        return cuenta.error();
    const auto monto = monto_en_centavos(f.total, 17);
    if (!monto)
        return monto.error();
    const auto nombre = campo_con_blancos(f.nombre_trabajador, 60, QStringLiteral("El nombre"));
    if (!nombre)
        return nombre.error();
    return QStringLiteral("2") + (f.venezolano == QLatin1String("V") ? QLatin1Char('V') : QLatin1Char('E')) + *cedula +
           QStringLiteral("1000000000000") + blancos(30) + *cuenta + *monto + blancos(16) +
           QStringLiteral("0000000222000") + *nombre + ceros(15) + blancos(50) + ceros(4) + blancos(110) + ceros(35);
}

}  // namespace

Resultado<ArchivoBanco> ver_proceso_mercantil(Conexion& c, const DatosArchivoBanco& d, const SeleccionArchivoBanco& s)
{
    return construir(ArchivoBanco(), [&](ArchivoBanco& a) -> Resultado<void> {
        LecturaArchivo l;
        if (auto r = leer_archivo(c, s, CuentasFilas::Transferencia, campo_cedula(diseno_mercantil), a, l); !r)
            return r;
        // Checked after the rows are read, so a bad company account still leaves the run's total
        // and the workers left out for the window to show.
        const auto numero = numero_cuenta_empresa(s);
        if (!numero)
            return numero.error();
        const auto cuenta = diez_ultimos(*numero, 11, la_cuenta_empresa);
        if (!cuenta)
            return cuenta.error();
        const auto total = total_en_centavos(l.total, 21);
        if (!total)
            return total.error();
        a.lineas << QStringLiteral("6400") + *cuenta + QStringLiteral("785") + *total +
                        QStringLiteral("0000000000000001050") + d.fecha_envio.toString(QStringLiteral("yyyyMMdd")) +
                        blancos(14);
        FallosRegistros fallos;
        for (const FilaNeto& f : l.filas) {
            const auto linea = linea_mercantil(f);
            if (!linea)
                fallos.agregar(f, linea.error());
            else
                abonar(a, f, *linea);
        }
        return fallos.resultado();
    });
}

Resultado<ArchivoBanco> ver_proceso_mercantil2(Conexion& c, const DatosArchivoBanco& d, const SeleccionArchivoBanco& s)
{
    // Tested before the build because d.sorteo is called twice inside it.
    if (auto r = con_sorteo(d); !r)
        return r.error();
    return construir(ArchivoBanco(), [&](ArchivoBanco& a) -> Resultado<void> {
        LecturaArchivo l;
        if (auto r = leer_archivo(c, s, CuentasFilas::Transferencia, campo_cedula(diseno_mercantil2), a, l); !r)
            return r;
        // Day and month go without leading zeros: 5 March 2024 with 1234567 drawn gives
        // "5320241234567", and the batch field below "005320241234567". The longest case, 2 + 2 +
        // 4 + 7 digits, fills its 15 exactly. The number is drawn on each build, so two builds of
        // the same run normally differ.
        a.nombre_propio = QStringLiteral("%1%2%3%4")
                              .arg(d.hoy.day())
                              .arg(d.hoy.month())
                              .arg(d.hoy.year())
                              .arg(d.sorteo(1000000, 9999999));
        const auto lote = digitos_con_ceros(a.nombre_propio, 15, QStringLiteral("El lote"));
        if (!lote)
            return lote.error();
        const auto rif = rif_letra_y_numero(d.empresa_rif, 15);
        if (!rif)
            return rif.error();
        const QString inicio = QStringLiteral("1BAMRVECA    ") + *lote + QStringLiteral("NOMIN0000000222") + *rif;
        a.lineas << inicio;

        int registros = 0;
        FallosRegistros fallos;
        for (const FilaNeto& f : l.filas) {
            const auto registro = registro_mercantil2(f);
            if (!registro) {
                fallos.agregar(f, registro.error());
                continue;
            }
            abonar(a, f, *registro);
            ++registros;
        }
        if (auto r = fallos.resultado(); !r)
            return r;

        // The company account is looked at only after the records, so the workers' failures are
        // answered before one of its own.
        const auto numero_cuenta = numero_cuenta_empresa(s);
        if (!numero_cuenta)
            return numero_cuenta.error();
        const auto cuenta = digitos_con_ceros(*numero_cuenta, 20, la_cuenta_empresa);
        if (!cuenta)
            return cuenta.error();
        // The header carries the total as the window shows it, while each record carries its own
        // net pay; the first layout writes the total as summed.
        const auto total = total_mostrado_en_centavos(l.total, 17);
        if (!total)
            return total.error();
        // Six drawn digits in a field of 8, so 123456 becomes "00123456".
        const auto numero = numero_con_ceros(d.sorteo(100000, 999999), 8);
        if (!numero)
            return numero.error();
        // Built again from inicio, kept for this purpose, and not from the line already written.
        // With these parts the header comes to 400 characters.
        a.lineas.reemplazar(0, inicio + QString::number(registros).rightJustified(8, QLatin1Char('0')) + *total +
                                   d.fecha_envio.toString(QStringLiteral("yyyyMMdd")) + *cuenta + ceros(7) + *numero +
                                   ceros(4) + ceros(8) + ceros(261));
        return {};
    });
}
