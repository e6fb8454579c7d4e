#include "payroll/cuotas_conversion.h"

namespace {

RevisionCuotasConversion& revision_cuotas()
{
    static RevisionCuotasConversion revision;
    return revision;
}

}  // namespace

void instalar_cuotas_conversion(RevisionCuotasConversion revision)
{
    revision_cuotas() = std::move(revision);
}

Resultado<QString> convertir_cuotas(Conexion& c, const LineasEnConversion& corrida, const CopiaConversion& copiar)
{
    if (const RevisionCuotasConversion& revision = revision_cuotas())
        return revision(c, corrida, copiar);
    if (!copiar)
        return QString();
    if (auto copiadas = copiar(); !copiadas)
        return copiadas.error();
    return QString();
}
