#include "payment/bank_layouts/provincial.h"

#include "payment/bank_layouts/construccion.h"

namespace {

const QString marca_incompleta = QStringLiteral(" **Cuenta Bancaria Incompleta** ");

// The line of a worker; `separado` the blank-separated form, `digitos` the
// identity's mask.
Resultado<QString> linea_provincial(const FilaNeto& f, bool separado, int digitos)
{
    const auto cedula = digitos_sin_cortar(f.cedula, digitos, QStringLiteral("La cédula"));
    if (!cedula)
        return cedula.error();
    const auto monto = monto_en_centavos(f.total, 15);
    if (!monto)
        return monto.error();
    const QString letra = f.venezolano.toUpper();
    const QString marca = cuenta_incompleta(f) ? marca_incompleta : QString();
    if (separado)
        return f.nro_cb + marca + QLatin1Char(' ') + letra + *cedula + QLatin1Char(' ') + *monto + QLatin1Char(' ') +
               f.nombre_trabajador;
    return letra + *cedula + f.nro_cb + *monto + f.nombre_trabajador + marca;
}

}  // namespace

Resultado<ArchivoBanco> ver_proceso_provincial(Conexion& c, const DatosArchivoBanco& d, const SeleccionArchivoBanco& s,
                                               const QString& relleno)
{
    // The joined forms' mask is the cédula's field; the separated form's
    // field takes any width, filled to 10.
    const bool separado = relleno == QLatin1String("espacio");
    const int digitos = separado ? 10 : campo_cedula(d.diseno);
    return construir(ArchivoBanco(), [&](ArchivoBanco& a) -> Resultado<void> {
        LecturaArchivo l;
        // The joined form's fields have fixed places: a cédula longer than
        // its mask would move the account; the separated form's is not fixed.
        if (auto r = leer_archivo(c, s, CuentasFilas::Transferencia, separado ? 0 : digitos, a, l); !r)
            return r;
        QStringList incompletas;
        FallosRegistros fallos;
        for (const FilaNeto& f : l.filas) {
            const auto linea = linea_provincial(f, separado, digitos);
            if (!linea) {
                fallos.agregar(f, linea.error());
                continue;
            }
            abonar(a, f, *linea);
            if (cuenta_incompleta(f))
                incompletas << trabajador_fila(f);
        }
        a.aviso = aviso_cuentas_incompletas(incompletas);
        return fallos.resultado();
    });
}
