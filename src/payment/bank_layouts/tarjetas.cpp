/*
 * Sets only the worker's record, the one registro_abono builds with the sending date, and leaves
 * archivo_cobrados to make the file.
 */
#include "payment/bank_layouts/tarjetas.h"

#include "payment/bank_layouts/construccion.h"

Resultado<ArchivoBanco> ver_proceso_tarjetas(Conexion& c, const DatosArchivoBanco& d, const SeleccionArchivoBanco& s)
{
    DisenoCobrados x;
    x.digitos_cedula = campo_cedula(diseno_tarjetas);
    x.registro = [&d, digitos = x.digitos_cedula](const FilaNeto& f) {
        return registro_abono(f, d.fecha_envio, digitos);
    };
    return archivo_cobrados(c, s, x);
}
