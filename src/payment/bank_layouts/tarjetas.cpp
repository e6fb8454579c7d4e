#include "payment/bank_layouts/tarjetas.h"

#include "payment/bank_layouts/construccion.h"

Resultado<ArchivoBanco> ver_proceso_tarjetas(Conexion& c, const DatosArchivoBanco& d, const SeleccionArchivoBanco& s)
{
    DisenoCobrados x;
    x.todas_las_filas = true;
    x.digitos_cedula = digitos_cedula_abono;
    x.registro = [&](const FilaNeto& f) {
        return registro_abono(f, d.fecha_envio);
    };
    return archivo_cobrados(c, s, x);
}
