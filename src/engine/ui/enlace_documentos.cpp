/*
 * Holds one process-wide maker: installing replaces it, and each request calls the one held then.
 */
#include "engine/ui/enlace_documentos.h"

namespace {

FabricaCombinacionDocumentos& fabrica_combinacion()
{
    // Built on first use, so installing works even during static initialisation.
    static FabricaCombinacionDocumentos fabrica;
    return fabrica;
}

}  // namespace

void instalar_combinacion_documentos(FabricaCombinacionDocumentos fabrica)
{
    fabrica_combinacion() = std::move(fabrica);
}

std::unique_ptr<CombinacionDocumentos> crear_combinacion_documentos(const QDate& hasta, QWidget* padre)
{
    return fabrica_combinacion() ? fabrica_combinacion()(hasta, padre) : nullptr;
}
