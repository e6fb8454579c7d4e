/*
 * Builds a file of header, numbered details and trailer, each of 170 characters. It does not use
 * archivo_cobrados because each detail carries its sequence number and the totals go in a last
 * line, not in the header. The rows are read first, then the details are written, and the trailer
 * is added only if none of them failed.
 */
#include "payment/bank_layouts/fondo_comun.h"

#include "payment/bank_layouts/construccion.h"

namespace {

// The account field is ten zeros and then the last ten digits. A sequence number above 999999 does
// not fit in 6 and fails the record. An empty nationality becomes one blank, so the fields after
// it keep their place.
Resultado<QString> detalle_fondo_comun(int secuencia, const FilaNeto& f)
{
    const auto numero = numero_con_ceros(secuencia, 6);
    if (!numero)
        return numero.error();
    const auto cuenta = diez_ultimos(f.nro_cb, 20, QStringLiteral("La cuenta"));
    if (!cuenta)
        return cuenta.error();
    const auto cedula = digitos_con_ceros(f.cedula, campo_cedula(diseno_fondo_comun), QStringLiteral("La cédula"));
    if (!cedula)
        return cedula.error();
    const auto monto = monto_en_centavos(f.total, 30);
    if (!monto)
        return monto.error();
    return *numero + QStringLiteral(" LS") + *cuenta + con_blancos(f.venezolano.left(1), 1) + *cedula +
           QStringLiteral("00001") + *monto + QStringLiteral("C0 NOMINA SEMA") + blancos(28) + ceros(4) + blancos(40) +
           ceros(9);
}

}  // namespace

Resultado<ArchivoBanco> ver_proceso_fondo_comun(Conexion& c, const DatosArchivoBanco& d, const SeleccionArchivoBanco& s)
{
    const auto numero = numero_cuenta_empresa(s);
    if (!numero)
        return numero.error();
    const auto cuenta = diez_ultimos(*numero, 20, QStringLiteral("La cuenta de la empresa"));
    if (!cuenta)
        return cuenta.error();
    return construir(ArchivoBanco(), [&](ArchivoBanco& a) -> Resultado<void> {
        LecturaArchivo l;
        if (auto r = leer_archivo(c, s, CuentasFilas::Todas, campo_cedula(diseno_fondo_comun), a, l); !r)
            return r;
        const QString envio = d.fecha_envio.toString(QStringLiteral("yyyyMMdd"));
        a.lineas << QStringLiteral("000000") + envio + QStringLiteral("100000") + envio +
                        QStringLiteral("10000000000000000000003517000001 CI00") + *cuenta + ceros(85);
        int registros = 0;
        FallosRegistros fallos;
        for (const FilaNeto& f : l.filas) {
            // The number is taken even when the detail fails, but such a file gets no trailer; in
            // a complete one the numbers run from 1 without gaps and the last equals the count.
            const auto detalle = detalle_fondo_comun(++registros, f);
            if (!detalle)
                fallos.agregar(f, detalle.error());
            else
                abonar(a, f, *detalle);
        }
        if (auto r = fallos.resultado(); !r)
            return r;
        const auto total = total_en_centavos(l.total, 15);
        if (!total)
            return total.error();
        // Six digits hold every count the sequence numbers allowed.
        const QString detalles = QString::number(registros);
        // The name is cut to 34 before it is filled, so a longer one cannot move the totals. With
        // 25 details the count appears as "0000025" and again as "000025".
        a.lineas << QStringLiteral("999999 ") + con_blancos(d.empresa_razon_social.trimmed().left(34), 34) +
                        blancos(4) + detalles.rightJustified(7, QLatin1Char('0')) + *total + *total +
                        QStringLiteral("000001") + detalles.rightJustified(6, QLatin1Char('0')) + ceros(76);
        return {};
    });
}
