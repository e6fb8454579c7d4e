#include "liquidation/nomina_saldada.h"

#include <QStringList>
#include <algorithm>

#include "common/formato.h"

namespace {

bool corrida_saldada_por(const NominaSaldada& n, const CorridaTrasEgreso& k)
{
    return n.id_proceso == k.id_proceso && n.desde == k.desde && n.hasta == k.hasta && n.dias == k.dias;
}

const QString formato_clave_nomina = QStringLiteral("yyyy-MM-dd");

}  // namespace

NominaSaldada saldar_nomina(const CorridaTrasEgreso& corrida)
{
    NominaSaldada n{corrida.id_proceso, corrida.desde, corrida.hasta, corrida.dias, QString()};
    n.descripcion = QStringLiteral("Días pagados después del egreso: ") + corrida.proceso + QStringLiteral(" del ") +
                    fecha_visible(corrida.desde) + QStringLiteral(" al ") + fecha_visible(corrida.hasta) +
                    QStringLiteral(", ") + QString::number(corrida.dias) +
                    (corrida.dias == 1 ? QStringLiteral(" día") : QStringLiteral(" días"));
    return n;
}

QString clave_nomina_saldada(const NominaSaldada& n)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(n.id_proceso)
        .arg(n.desde.toString(formato_clave_nomina), n.hasta.toString(formato_clave_nomina))
        .arg(n.dias);
}

std::optional<NominaSaldada> leer_clave_nomina_saldada(const QString& clave, const QString& descripcion)
{
    const QStringList partes = clave.split(QLatin1Char(' '));
    if (partes.size() != 4)
        return std::nullopt;
    bool proceso = false;
    bool dias = false;
    NominaSaldada n{partes[0].toInt(&proceso), QDate::fromString(partes[1], formato_clave_nomina),
                    QDate::fromString(partes[2], formato_clave_nomina), partes[3].toInt(&dias), descripcion};
    if (!proceso || !dias || !n.desde.isValid() || !n.hasta.isValid())
        return std::nullopt;
    return n;
}

std::vector<CorridaTrasEgreso> nominas_sin_saldar(const std::vector<CorridaTrasEgreso>& corridas,
                                                  const std::vector<NominaSaldada>& saldadas)
{
    std::vector<CorridaTrasEgreso> r;
    for (const CorridaTrasEgreso& k : corridas)
        if (std::none_of(saldadas.begin(), saldadas.end(),
                         [&k](const NominaSaldada& n) { return corrida_saldada_por(n, k); }))
            r.push_back(k);
    return r;
}

QString texto_saldadas_sin_nomina(const std::vector<NominaSaldada>& saldadas,
                                  const std::vector<CorridaTrasEgreso>& corridas)
{
    QStringList faltan;
    for (const NominaSaldada& n : saldadas)
        if (std::none_of(corridas.begin(), corridas.end(),
                         [&n](const CorridaTrasEgreso& k) { return corrida_saldada_por(n, k); }))
            faltan << QStringLiteral("«") + n.descripcion.trimmed() + QStringLiteral("»");
    if (faltan.isEmpty())
        return QString();
    const bool una = faltan.size() == 1;
    return QStringLiteral("La liquidación descuenta ") + faltan.join(QStringLiteral(" y ")) +
           (una ? QStringLiteral(", pero esa nómina ya no le paga esos días después de su egreso (se eliminó o se "
                                 "calculó de nuevo hasta su egreso después de hacer la hoja)")
                : QStringLiteral(", pero esas nóminas ya no le pagan esos días después de su egreso (se eliminaron o "
                                 "se calcularon de nuevo hasta su egreso después de hacer la hoja)")) +
           QStringLiteral(": pulse Ver para calcular de nuevo la liquidación y guárdela.");
}
