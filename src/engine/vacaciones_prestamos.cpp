/*
 * Reads vacation counts, legal day counts and loan sums with select statements on the caller's
 * connection, keeping no state between calls. The day counts share one path: dia_ley turns a
 * column into a number or none, and its callers turn none into the refusal that faltan_en_empresa
 * words. The loan figures join payroll lines to their concepts and tell what was lent from what
 * was repaid by the sign of the amount. Money is read at decimales_monto, and a failed statement
 * or read ends the call with its Fallo.
 */
#include "engine/vacaciones_prestamos.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "common/formato.h"
#include "engine/lectura.h"

#include <QStringList>

namespace {

// One legal day count of the company, to a whole number, halves to even.
Resultado<Decimal> dia_ley_empresa(Conexion& cx, const QString& columna, const CampoEmpresa& campo)
{
    // `columna` becomes part of the SQL text as it stands, so it must be a fixed column name.
    Consulta q(cx, QStringLiteral("select ") + columna + QStringLiteral(" from empresa"));
    if (!q.ejecutar())
        return q.fallo();
    if (!q.siguiente())
        return faltan_en_empresa({&campo});
    const auto v = dia_ley(q, 0, campo);
    if (!v)
        return v.error();
    // The test above stops at a value that is no number; this one stops at NULL or 0, which
    // dia_ley answers as an empty optional.
    if (!*v)
        return faltan_en_empresa({&campo});
    // 14.5 gives 14 and 15.5 gives 16; dias_ley_empresa answers the same columns unrounded.
    return (*v)->redondeado(0, Redondeo::MitadPar);
}
}  // namespace

Resultado<int> contar_vacaciones(Conexion& cx, int id_trabajador)
{
    return leer_primera_fila<int>(
        cx,
        QStringLiteral("select count(*) as total from trab_vacaciones where tv_id_trabajador=? and tv_confirmado=?"),
        {id_trabajador, cx.dialecto().valor_verdadero}, 0,
        [](const Consulta& q) { return Resultado<int>(q.valor(0).toInt()); });
}

Resultado<std::map<int, VacacionesContadas>> contar_vacaciones(Conexion& cx, const QString& sql_ids,
                                                               const QVariantList& valores_ids)
{
    Consulta q(cx, QStringLiteral("select tv_id_trabajador,tv_confirmado from trab_vacaciones "
                                  "where tv_id_trabajador in (") +
                       sql_ids + QLatin1Char(')'));
    if (!q.ejecutar(valores_ids))
        return q.fallo();
    // The true mark depends on the database dialect, so it is asked for and not written as a
    // number.
    const int verdadero = cx.dialecto().valor_verdadero;
    std::map<int, VacacionesContadas> r;
    while (q.siguiente()) {
        const int marca = q.valor(1).toInt();
        // The lookup creates the entry with both counts at 0, so a worker whose marks are all 0 is
        // still in the map. Where true is 1, marks 1, 0 and 2 end as confirmadas 1 and no_cero 2.
        VacacionesContadas& n = r[q.valor(0).toInt()];
        n.confirmadas += marca == verdadero ? 1 : 0;
        n.no_cero += marca != 0 ? 1 : 0;
    }
    return r;
}

Resultado<Decimal> sueldo_vacaciones(Conexion& cx, int id_trabajador)
{
    // Only the first row counts, so the descending start date is what picks the latest period.
    return leer_primera_fila<Decimal>(
        cx,
        QStringLiteral("select tv_sueldo from trab_vacaciones where tv_id_trabajador=? and tv_confirmado=? "
                       "order by tv_fecha_inicio desc"),
        {id_trabajador, cx.dialecto().valor_verdadero}, Decimal(),
        [](const Consulta& q) { return leer_decimal(q, 0, decimales_monto); });
}

const CampoEmpresa campo_dias_ley{"los días de vacaciones por ley", "Vacaciones por Ley:", "Vacaciones"};
const CampoEmpresa campo_bono_ley{"los días de bono vacacional por ley", "Bono Vacaciones por Ley:", "Vacaciones"};
const CampoEmpresa campo_utilidad{"los días de utilidades del año", "Utilidad:", "General"};

Fallo faltan_en_empresa(const std::vector<const CampoEmpresa*>& faltan)
{
    QStringList nombres;
    QStringList pestanas;
    // First pass: the names in the order given, and each tab once, at its first appearance.
    for (const CampoEmpresa* c : faltan) {
        nombres << QString::fromUtf8(c->nombre);
        if (!pestanas.contains(QString::fromUtf8(c->pestana)))
            pestanas << QString::fromUtf8(c->pestana);
    }
    QStringList por_pestana;
    // Second pass: the boxes regrouped under their tab. Given vacation days, profit-sharing days
    // and bonus days, the "Vacaciones" tab comes first with both its boxes, then "General" with
    // one.
    for (const QString& p : pestanas) {
        QStringList campos;
        for (const CampoEmpresa* c : faltan)
            if (QString::fromUtf8(c->pestana) == p)
                campos << QStringLiteral("\"%1\"").arg(QString::fromUtf8(c->campo));
        por_pestana << en_lista(campos) + QStringLiteral(" en la pestaña \"%1\"").arg(p);
    }
    return Fallo::regla(QStringLiteral("Los datos de la empresa no indican %1.\nLlene %2 de la ventana Empresa "
                                       "(Configuración → Empresa).")
                            .arg(en_lista(nombres), en_lista(por_pestana)));
}

Resultado<std::optional<Decimal>> dia_ley(const Consulta& q, int i, const CampoEmpresa& campo)
{
    // NULL leaves here as none, so the refusal below is only for a stored value that cannot be
    // read as a number.
    if (q.es_nulo(i))
        return std::optional<Decimal>();
    const auto v = q.decimal(i, Decimal::escala);
    if (!v)
        return Fallo::regla(QStringLiteral("Los datos de la empresa no tienen un número en \"%1\" («%2»): corríjalo "
                                           "en la pestaña \"%3\" de la ventana Empresa (Configuración → Empresa).")
                                .arg(QString::fromUtf8(campo.campo), q.valor(i).toString().trimmed(),
                                     QString::fromUtf8(campo.pestana)));
    return v->es_cero() ? std::optional<Decimal>() : std::optional<Decimal>(*v);
}

Resultado<DiasLeyEmpresa> dias_ley_empresa(Conexion& cx)
{
    Consulta q(cx, QStringLiteral("select emp_dias_vac_ley,emp_bono_vac_ley,emp_utilidad from empresa"));
    if (!q.ejecutar())
        return q.fallo();
    const bool hay_empresa = q.siguiente();
    DiasLeyEmpresa r;
    // The index `i` picks both the column and the entry here, so this order must match the select
    // list.
    const std::pair<Decimal*, const CampoEmpresa*> valores[] = {
        {&r.vacaciones, &campo_dias_ley}, {&r.bono, &campo_bono_ley}, {&r.utilidad, &campo_utilidad}};
    std::vector<const CampoEmpresa*> faltan;
    for (int i = 0; i < 3; ++i) {
        std::optional<Decimal> v;
        if (hay_empresa) {
            // A value that is no number ends the call at once, dropping the missing fields
            // gathered so far; NULL or 0 is gathered so that one refusal names them all.
            const auto leido = dia_ley(q, i, *valores[i].second);
            if (!leido)
                return leido.error();
            v = *leido;
        }
        if (v)
            *valores[i].first = *v;
        else
            faltan.push_back(valores[i].second);
    }
    if (!faltan.empty())
        return faltan_en_empresa(faltan);
    return r;
}

Resultado<Decimal> dias_vacaciones_ley(Conexion& cx)
{
    return dia_ley_empresa(cx, QStringLiteral("emp_dias_vac_ley"), campo_dias_ley);
}

Resultado<Decimal> bono_vacacional_ley(Conexion& cx)
{
    return dia_ley_empresa(cx, QStringLiteral("emp_bono_vac_ley"), campo_bono_ley);
}

Resultado<Decimal> monto_prestamos(Conexion& cx, int id_trabajador, bool anticipos, const QDate& despues_de)
{
    const QString bandera = anticipos ? QStringLiteral("a.anticipo") : QStringLiteral("a.prestamo");
    QString sql = QStringLiteral(
                      "select b.monto from trab_conceptos as a inner join trab_nomina as b "
                      "on a.id_concepto_nomina=b.id_concepto where b.id_trabajador=? and ") +
                  bandera + QStringLiteral("<>0 and b.monto>0");
    QVariantList valores{id_trabajador};
    // Months are compared as one running number: for a date in December 2023 the limit is 24288,
    // so that month's lines stay out and January 2024 (24289) is the first counted.
    if (despues_de.isValid()) {
        sql += QStringLiteral(" and b.anio*12+b.periodo>?");
        valores << despues_de.year() * 12 + despues_de.month();
    }
    return sumar_decimales(cx, sql, valores, decimales_monto);
}

Resultado<Decimal> monto_descuentos_prestamos(Conexion& cx, int id_trabajador)
{
    // One condition covers both flags, so a line whose concept carries the two is summed once.
    return sumar_decimales(cx,
                           QStringLiteral("select b.monto from trab_conceptos as a inner join trab_nomina as b "
                                          "on a.id_concepto_nomina=b.id_concepto where b.id_trabajador=? "
                                          "and (a.anticipo<>0 or a.prestamo<>0) and b.monto<0"),
                           {id_trabajador}, decimales_monto);
}

Resultado<Decimal> totales_prestamo(Conexion& cx, int id_trabajador, int id_prestamo)
{
    QString sql = QStringLiteral(
        "select b.monto from trabajador as a "
        "inner join trab_nomina as b on a.id_trabajador=b.id_trabajador "
        "inner join trab_conceptos as c on b.id_concepto=c.id_concepto_nomina "
        "where c.aportes=0 and c.prestamo=? and b.monto<>0 and a.id_trabajador=?");
    QVariantList valores{cx.dialecto().valor_verdadero, id_trabajador};
    if (id_prestamo != 0) {
        sql += QStringLiteral(" and c.id_concepto_nomina=?");
        valores << id_prestamo;
    }
    Consulta q(cx, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    bool hay = false;
    Decimal prestado;
    Decimal pagado;
    while (q.siguiente()) {
        const auto monto = leer_decimal(q, 0, decimales_monto);
        if (!monto)
            return monto.error();
        hay = true;
        (*monto > 0 ? prestado : pagado) += *monto;
    }
    // Without a non-zero line under the concept the balance is 0, and lines that merely name the
    // loan are not looked up.
    if (!hay)
        return Decimal();
    // For one loan, the repayments are the lines that name it, and they replace the negative lines
    // gathered above. With 1000 lent, -200 under the concept itself and -300 naming the loan, the
    // balance is 700; the -200 counts only if that line names the loan too.
    if (id_prestamo != 0) {
        const auto abonos = sumar_decimales(
            cx, QStringLiteral("select monto from trab_nomina where id_prestamo=? and monto<>0 and id_trabajador=?"),
            {id_prestamo, id_trabajador}, decimales_monto);
        if (!abonos)
            return abonos.error();
        pagado = *abonos;
    }
    return decimal_valido(prestado + pagado);
}
