/*
 * Keeps one process-wide pointer to the current message service and sends each helper's call
 * through it. The pointer starts at a silent service that logs messages, answers No and gives no
 * text, so the helpers work before another is installed. They add the shared titles and fetch the
 * service anew at each call, so a newly installed one takes effect at the next message.
 */
#include "common/avisos.h"

#include <QDebug>

#include "common/registro.h"

namespace {
class AvisosSilenciosos final : public ServicioAvisos {
public:
    void mensaje(TipoAviso, const QString& titulo, const QString& texto) override
    {
        qWarning().noquote() << titulo << ":" << texto;
    }
    bool pregunta(const QString& titulo, const QString& texto) override
    {
        // The base class sends pregunta_no here too, so both forms get No.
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
const TitulosAvisos titulos{};
}  // namespace

ServicioAvisos& avisos()
{
    return *actual;
}

void instalar_avisos(ServicioAvisos* servicio)
{
    // The pointer is never null, so avisos() dereferences it unchecked; an installed service must
    // stay alive until it is replaced.
    actual = servicio ? servicio : &silenciosos;
}

const TitulosAvisos& titulos_avisos()
{
    return titulos;
}

void mostrar_error(const QString& texto)
{
    avisos().mensaje(TipoAviso::Advertencia, titulos.advertencia, texto);
}

void mostrar_error(const Fallo& fallo)
{
    // The database's own words go to the log for support, never the box.
    if (!fallo.detalle().isEmpty())
        qCWarning(registro_datos).noquote()
            << fallo.mensaje() << "| base de datos" << fallo.codigo() << ":" << fallo.detalle();
    avisos().mensaje(TipoAviso::Advertencia, titulos.advertencia, fallo.mensaje());
}

void mostrar_informacion(const QString& texto)
{
    avisos().mensaje(TipoAviso::Informacion, titulos.informacion, texto);
}

bool preguntar(const QString& texto)
{
    return avisos().pregunta(titulos.decision, texto);
}

bool preguntar_no(const QString& texto)
{
    return avisos().pregunta_no(titulos.decision, texto);
}

std::optional<int> elegir_de_lista(const QString& texto, const QStringList& opciones)
{
    return avisos().eleccion(titulos.decision, texto, opciones);
}
