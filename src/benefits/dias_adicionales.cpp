#include "benefits/dias_adicionales.h"

#include <QStringList>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "benefits/garantia_mes.h"

std::optional<SeleccionDiasAdicionales> leer_seleccion_dias(const QString& parametro)
{
    const QStringList partes = parametro.split(QLatin1Char(';'));
    if (partes.size() < 2)
        return std::nullopt;
    bool numero = false;
    SeleccionDiasAdicionales s;
    s.id_trabajador = partes[0].trimmed().toInt(&numero);
    s.texto_mes = partes[1].trimmed();
    s.mes = mes_de_periodo_garantia(s.texto_mes);
    if (!numero || !s.mes.isValid())
        return std::nullopt;
    return s;
}

Resultado<ValoresDiasAdicionales> cargar_dias_adicionales(Conexion& c, int id_trabajador, const QDate& mes)
{
    Consulta q(c, QStringLiteral("select ti_diasm,ti_prestacionesm,ti_si from trab_intereses "
                                 "where ti_anio=? and ti_periodo=? and ti_id_trabajador=?"));
    if (!q.ejecutar({mes.year(), mes.month(), id_trabajador}))
        return q.fallo();
    ValoresDiasAdicionales v;
    if (!q.siguiente())
        return v;
    Decimal* destinos[] = {&v.dias, &v.prestaciones, &v.sueldo_integral};
    for (int i = 0; i < 3; ++i) {
        if (q.es_nulo(i))
            continue;
        const auto d = q.decimal(i);
        if (!d)
            return q.fallo();
        *destinos[i] = *d;
    }
    return v;
}

Resultado<int> guardar_dias_adicionales(Conexion& c, int id_trabajador, const QDate& mes,
                                        const ValoresDiasAdicionales& v)
{
    Consulta q(c, QStringLiteral("update trab_intereses set ti_dias=0,ti_prestaciones=0,ti_diasm=?,"
                                 "ti_prestacionesm=?,ti_si=? "
                                 "where ti_anio=? and ti_periodo=? and ti_id_trabajador=?"));
    if (!q.ejecutar({v.dias, v.prestaciones, v.sueldo_integral, mes.year(), mes.month(), id_trabajador}))
        return q.fallo();
    return q.filas_afectadas();
}
