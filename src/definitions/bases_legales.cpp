#include "definitions/bases_legales.h"

#include "bd/conexion.h"
#include "bd/consulta.h"

namespace {

QString columna_base(BaseLegal base)
{
    switch (base) {
    case BaseLegal::Islr:
        return columna_marca(marca_base_islr);
    case BaseLegal::Ivss:
        return columna_marca(marca_base_ivss);
    case BaseLegal::Faov:
        return columna_marca(marca_base_faov);
    case BaseLegal::Ninguna:
        break;
    }
    return QString();
}

std::optional<std::vector<ConceptoBase>> leer_lista(const QString& sql, const QVariantList& valores)
{
    Consulta q(conexion(), sql);
    if (!q.ejecutar(valores))
        return std::nullopt;
    std::vector<ConceptoBase> r;
    while (q.siguiente()) {
        ConceptoBase k;
        k.id = q.valor(0).toInt();
        k.descripcion = q.texto(1);
        k.clase = clase_concepto(q.texto(2), q.valor(3).toInt() != 0);
        r.push_back(k);
    }
    return r;
}

}  // namespace

QStringList opciones_base_legal()
{
    return {QStringLiteral("(Seleccione)"), QStringLiteral("Base ISLR"), QStringLiteral("Base IVSS"),
            QStringLiteral("Base FAOV")};
}

QStringList tipos_base_legal()
{
    return {QStringLiteral("(Todos)"), tipo_asignacion(), tipo_deduccion(), QStringLiteral("Sueldo Integral")};
}

std::optional<ListasBase> listar_conceptos_base(int id_proceso, const QString& tipo, BaseLegal base)
{
    const QString columna = columna_base(base);
    if (columna.isEmpty()) {
        ultimo_error() = QStringLiteral("Debe seleccionar una base");
        return std::nullopt;
    }
    const QString desde = QStringLiteral("select id_concepto_nomina,descripcion,tipo_concepto,aportes "
                                         "from trab_conceptos where %1=?")
                              .arg(columna);
    QString proceso;
    QVariantList del_proceso;
    if (id_proceso > 0) {
        proceso = QStringLiteral(" and id_tipo_nomina=?");
        del_proceso << id_proceso;
    }
    const QString orden = QStringLiteral(" order by prioridad,id_concepto_nomina");

    QString sql = desde + proceso;
    QVariantList valores = QVariantList{0} + del_proceso;
    if (tipo == tipo_asignacion() || tipo == tipo_deduccion()) {
        sql += QStringLiteral(" and tipo_concepto=?");
        valores << tipo;
    } else if (tipo == QLatin1String("Sueldo Integral")) {
        sql += QStringLiteral(" and sueldo_integral<>0");
    }
    ListasBase r;
    auto disponibles = leer_lista(sql + orden, valores);
    if (!disponibles)
        return std::nullopt;
    auto asignados = leer_lista(desde + proceso + orden,
                                QVariantList{conexion().dialecto().valor_verdadero} + del_proceso);
    if (!asignados)
        return std::nullopt;
    r.disponibles = std::move(*disponibles);
    r.asignados = std::move(*asignados);
    return r;
}

ResultadoDefinicion asignar_base(const std::vector<int>& conceptos, BaseLegal base, bool cuenta)
{
    ResultadoDefinicion r;
    const QString columna = columna_base(base);
    if (columna.isEmpty()) {
        r.error = QStringLiteral("Debe seleccionar una base");
        return r;
    }
    Conexion& c = conexion();
    Transaccion t(c);
    bool bien = t.iniciada();
    const QString sql = QStringLiteral("update trab_conceptos set %1=? where id_concepto_nomina=?").arg(columna);
    for (size_t i = 0; bien && i < conceptos.size(); ++i)
        bien = ejecutar_sql(c, sql, {cuenta, conceptos[i]});
    if (!bien || !t.confirmar()) {
        r.error = QStringLiteral("Ha sucedido el siguiente error ") + ultimo_error();
        return r;
    }
    r.hecho = true;
    return r;
}
