#include "annual/base_utilidades.h"

#include "common/formato.h"
#include "common/formulas.h"
#include "engine/lectura.h"
#include "engine/soporte_prenomina.h"

namespace {
QString dias_texto(const Decimal& d)
{
    return numero_en_caja(d) + QStringLiteral(" días");
}
}  // namespace

Resultado<BaseUtilidades> base_utilidades(Conexion& c, int id_proceso)
{
    BaseUtilidades r;
    const auto dias = primer_decimal(c, QStringLiteral("select emp_utilidad from empresa"), {}, decimales_dias);
    if (!dias)
        return dias.error();
    if (*dias > 0)
        r.dias_empresa = *dias;
    if (id_proceso <= 0)
        return r;
    const auto conceptos = leer_conceptos_proceso(c, id_proceso);
    if (!conceptos)
        return conceptos.error();
    for (size_t k = 1; k < conceptos->size(); ++k) {
        const ConceptoPrenomina& total = (*conceptos)[k];
        if (!total.total() || !total.asignacion())
            continue;
        const ConceptoPrenomina& antes = (*conceptos)[k - 1];
        if (antes.cantidad()) {
            r.dias = DiasUtilidadProceso{antes.codigo.trimmed(), antes.descripcion, antes.formula,
                                         nombra(antes.formula, QStringLiteral("csUtilidad"))};
        }
        break;
    }
    return r;
}

QString origen_dias_utilidad(const BaseUtilidades& b)
{
    if (b.dias && b.dias->de_la_empresa)
        return QStringLiteral("la Utilidad de la empresa (") + dias_texto(b.dias_empresa) + QLatin1Char(')');
    const QString empresa = QStringLiteral("la empresa registra ") + dias_texto(b.dias_empresa);
    if (!b.dias)
        return empresa;
    return QStringLiteral("la fórmula de ") + b.dias->descripcion + QStringLiteral(" (") + empresa + QLatin1Char(')');
}

QString texto_base_utilidades(const BaseUtilidades& b, DisenoUtilidades diseno, bool salario_integral)
{
    QString salario;
    if (diseno == DisenoUtilidades::Periodo)
        salario = QStringLiteral("«Sueldo Integral», el sueldo del período entre sus días");
    else if (salario_integral)
        salario = QStringLiteral("«Salario Integral», el diario con la alícuota del bono vacacional");
    else
        salario = QStringLiteral("«Salario Diario», el Total General entre los meses con sueldo y entre 30");
    QString t = QStringLiteral("Salario diario (TSDOINTV) de cada trabajador: la última columna, ") + salario +
                QStringLiteral(". ");
    if (!b.dias) {
        t += QStringLiteral("Días: el proceso no los calcula antes de su total; la empresa registra ") +
             dias_texto(b.dias_empresa) + QLatin1Char('.');
        return t;
    }
    const DiasUtilidadProceso& d = *b.dias;
    if (d.de_la_empresa) {
        t += QStringLiteral("Días: los de la empresa (Utilidad: ") + dias_texto(b.dias_empresa) +
             QStringLiteral("), que lee la fórmula de ") + d.descripcion + QStringLiteral(" (") + d.codigo +
             QStringLiteral(").");
    } else {
        t += QStringLiteral("Días: los da la fórmula de ") + d.descripcion + QStringLiteral(" (") + d.codigo +
             QStringLiteral("), ") + d.formula + QStringLiteral("; la empresa registra Utilidad: ") +
             dias_texto(b.dias_empresa) + QStringLiteral(".");
    }
    return t;
}
