#include "payment/bank_layouts/construccion.h"

#include <algorithm>

Fallo del_trabajador(const FilaNeto& f, const Fallo& fallo)
{
    return fallo.con_prefijo(QStringLiteral("Trabajador ") + trabajador_fila(f) + QStringLiteral(": "));
}

Resultado<void> leer_archivo(Conexion& c, const SeleccionArchivoBanco& s, CuentasFilas cuentas, ArchivoBanco& a,
                             LecturaArchivo& l)
{
    const auto total = total_archivo_banco(c, s, cuentas);
    if (!total)
        return total.error();
    a.total = l.total = *total;
    auto filas = leer_filas_neto(c, s, cuentas);
    if (!filas)
        return filas.error();
    l.filas = std::move(*filas);
    return {};
}

Resultado<QString> numero_tecleado(const QString& valor, int digitos, const QString& campo)
{
    return digitos_con_ceros(valor, std::max<int>(digitos, static_cast<int>(valor.trimmed().size())), campo);
}
