/*
 * Reads the additional fields of the whole selection in one pass and then answers each worker from
 * memory. Loading numbers the field names as they are first met and keeps, for each worker, pairs
 * of name position and value. Answering copies those pairs into the caller's vector, which must be
 * as long as the list of names because at() throws past its end.
 */
#include "engine/variables_adicionales.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/lectura_masiva.h"
#include "engine/lectura.h"

namespace {
// valor_1 is double(15,5).
constexpr int decimales_adicional = 5;
}  // namespace

Resultado<void> VariablesAdicionales::cargar(Conexion& cx, const CorridaPrenomina& corrida)
{
    nombres_.clear();
    posicion_.clear();
    por_trabajador_.clear();
    LecturaMasiva q(cx, QStringLiteral("select id_trabajador,id_adicional,valor_1,valor_3 from trab_datos_adicionales "
                                       "where tipo in (1,3) and id_trabajador in (") +
                            corrida.sql_ids + QStringLiteral(") order by id_trabajador,id_adicional"));
    if (!q.ejecutar(corrida.valores_ids))
        return q.fallo();
    while (q.siguiente()) {
        const QString nombre = q.texto(1).trimmed();
        if (nombre.isEmpty())
            continue;
        Decimal valor;
        if (!q.es_nulo(2)) {
            const auto v = leer_decimal(q, 2, decimales_adicional);
            if (!v)
                return v.error();
            valor = *v;
        } else {
            valor = !q.es_nulo(3) && q.entero(3) != 0 ? 1 : 0;
        }
        const QString clave = nombre.toCaseFolded();
        // Names differing only in letter case share a position: if "Bono" is met first, a later
        // "BONO" reuses its number and the listed spelling stays "Bono".
        auto i = posicion_.constFind(clave);
        if (i == posicion_.constEnd()) {
            i = posicion_.insert(clave, static_cast<int>(nombres_.size()));
            nombres_ << nombre;
        }
        por_trabajador_[static_cast<int>(q.entero(0))].emplace_back(*i, valor);
    }
    return {};
}

Resultado<PasoTrabajador> VariablesAdicionales::valores(const TrabajadorPrenomina& t,
                                                        std::vector<std::optional<Decimal>>& valores)
{
    const auto i = por_trabajador_.find(t.id);
    if (i == por_trabajador_.end())
        return PasoTrabajador::Calcular;
    for (const auto& [posicion, valor] : i->second) {
        auto& v = valores.at(static_cast<size_t>(posicion));
        // A value already present stays, so of two rows sharing a position the first read wins.
        if (!v)
            v = valor;
    }
    return PasoTrabajador::Calcular;
}
