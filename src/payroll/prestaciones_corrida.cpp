#include "payroll/prestaciones_corrida.h"

namespace {

LecturaPrestacionesCorrida& lectura_prestaciones()
{
    static LecturaPrestacionesCorrida lectura;
    return lectura;
}

}  // namespace

void instalar_prestaciones_corrida(LecturaPrestacionesCorrida lectura)
{
    lectura_prestaciones() = std::move(lectura);
}

Resultado<QStringList> prestaciones_de_corrida(Conexion& c, const MesesDeCorrida& meses, ModoLiberacion modo)
{
    const LecturaPrestacionesCorrida& lectura = lectura_prestaciones();
    if (!lectura || meses.corrida.trabajadores.empty())
        return QStringList();
    return lectura(c, meses, modo);
}
