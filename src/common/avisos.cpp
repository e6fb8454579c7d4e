#include "common/avisos.h"

#include <QDebug>

#include "bd/conexion.h"
#include "common/sesion.h"

namespace {
class AvisosSilenciosos final : public ServicioAvisos {
public:
    void mensaje(TipoAviso, const QString& titulo, const QString& texto) override
    {
        qWarning().noquote() << titulo << ":" << texto;
    }
    bool pregunta(const QString& titulo, const QString& texto) override
    {
        qWarning().noquote() << titulo << ":" << texto << "-> No";
        return false;
    }
    std::optional<QString> entrada(const QString&, const QString&, const QString&, bool) override
    {
        return std::nullopt;
    }
};

AvisosSilenciosos silenciosos;
ServicioAvisos* actual = &silenciosos;
}  // namespace

ServicioAvisos& avisos()
{
    return *actual;
}

void instalar_avisos(ServicioAvisos* servicio)
{
    actual = servicio ? servicio : &silenciosos;
}

void mostrar_error(const QString& texto)
{
    avisos().mensaje(TipoAviso::Advertencia, sesion().titulo_advertencia, texto);
}

void mostrar_error(const Fallo& fallo)
{
    avisos().mensaje(TipoAviso::Advertencia, sesion().titulo_advertencia, fallo.mensaje());
}

void mostrar_informacion(const QString& texto)
{
    avisos().mensaje(TipoAviso::Informacion, sesion().titulo_informacion, texto);
}

bool preguntar(const QString& texto)
{
    return avisos().pregunta(sesion().titulo_decision, texto);
}
