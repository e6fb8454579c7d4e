/*
 * Lists the beneficiaries of a year and adds up their twelve months of remuneration, tax and rate
 * text. leer_arc checks the options and takes the supplier or the worker path. Both paths build
 * one Condicion, list the beneficiaries with it and reuse it as a subquery in the statements that
 * fetch the figures. A callback then finds the month each figures row belongs to, or answers null
 * to skip the row. Placeholders are positional, so a statement's own values come first and the
 * condition's after them.
 */
#include "statutory/arc.h"

#include <QDate>
#include <QStringList>
#include <QVariantList>
#include <map>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/formato.h"
#include "engine/lectura.h"

namespace {

// enccompra: the first withholding's columns are double(15,5), the second's
// float(10,2); trab_nomina.monto double(15,5), porc_islr float(10,5).
constexpr int decimales_retencion[2] = {5, 2};
constexpr int decimales_nomina = 5;

// A where clause with its values in placeholder order. The clause names its columns through the
// alias p (suppliers) or t (workers), so each statement that embeds it must give the table that
// alias.
struct Condicion {
    QString sql;
    QVariantList valores;
    bool nadie = false;  // a worker code that is no whole number
};

// Callers pair it with the next year's first day as an excluded bound: 2023 becomes >= 2023-01-01
// and < 2024-01-01, which keeps all of December 31 even if the column carries a time.
QDate inicio_anio(int anio)
{
    return QDate(anio, 1, 1);
}

// ---- Supplier figures ----

// The withholding's columns, n = 0 (first) or 1 (second).
QString sql_retenciones(int n, const QString& filtro)
{
    // The second withholding's columns carry the suffix 2 (fecha_islr2), the first's none. The
    // order by date and document matters: it decides the order of the rates in the month's text.
    const QString s = n == 0 ? QString() : QStringLiteral("2");
    return QStringLiteral(
               "select e.codprov,e.fecha_islr%1,e.total_islr%1,e.porc_ret_islr%1,e.ret_stndo%1 "
               "from enccompra as e where e.porc_ret_islr%1>0 and e.fecha_islr%1>=? and "
               "e.fecha_islr%1<? and %2 order by e.codprov,e.fecha_islr%1,e.tipo_doc,e.numero")
        .arg(s, filtro);
}

// The rate text as it grows over a month: each rate listed the first time
// it is seen.
struct TasasMes {
    // The rate of the row before; while it repeats, the texts need not be formatted into the list
    // or searched.
    Decimal ultima;
    // Kept as shown texts, so two rates that format alike are listed once.
    QStringList vistas;
};

// Adds one withholding to its month. An empty porc means no rate has been seen yet, so nothing may
// fill it before the rows are read. Rates 3, 0.5 and 3 give "3,00 , 0,50".
void sumar_retencion(MontosMesArc& m, TasasMes& t, const Decimal& base, const Decimal& tasa, const Decimal& sustraendo)
{
    const QString texto = formatear_monto(tasa);
    if (m.porc.isEmpty()) {
        m.porc = texto;
        t.vistas = {texto};
        t.ultima = tasa;
    } else if (tasa != t.ultima) {
        if (!t.vistas.contains(texto)) {
            m.porc += QStringLiteral(" , ") + texto;
            t.vistas.push_back(texto);
        }
        t.ultima = tasa;
    }
    m.rem += base;
    // The subtrahend comes off after the percentage: base 1000 at 3 with subtrahend 10 adds 1000 x
    // 3 / 100 - 10 = 20.
    m.imp += dividir(base * tasa, Decimal(100), Decimal::escala) - sustraendo;
}

// Every withholding row of the statement, by supplier and month, into the
// figures (`en` gives the month's figures of a row's supplier; nullptr to
// skip it).
template <typename Destino>
Resultado<void> leer_retenciones(Conexion& c, int n, const QString& filtro, QVariantList valores, Destino en)
{
    Consulta q(c, sql_retenciones(n, filtro));
    if (!q.ejecutar(valores))
        return q.fallo();
    while (q.siguiente()) {
        const QDate fecha = q.fecha(1);
        auto* destino = en(q.texto(0), fecha.month());
        if (!destino)
            continue;
        // The scale follows the columns of the withholding being read: 5 decimals for the first, 2
        // for the second.
        const auto base = leer_decimal(q, 2, decimales_retencion[n]);
        const auto tasa = leer_decimal(q, 3, decimales_retencion[n]);
        const auto sustraendo = leer_decimal(q, 4, decimales_retencion[n]);
        if (!base || !tasa || !sustraendo)
            return !base ? base.error() : !tasa ? tasa.error() : sustraendo.error();
        sumar_retencion(destino->first, destino->second, *base, *tasa, *sustraendo);
    }
    return {};
}

// Must run after both withholdings are read: a "0,00" set earlier would count as a first rate and
// stay in front of the real ones, as in "0,00 , 3,00".
void cerrar_mes_proveedor(MontosMesArc& m)
{
    if (m.porc.isEmpty())
        m.porc = QStringLiteral("0,00");
}

// ---- Worker figures ----

QString sql_bases_trabajador(bool sueldo_integral, const QString& filtro)
{
    // Placeholders: the year, the true value for the chosen flag column, then the filter's. The
    // having drops a group whose lines cancel out, such as 100 and -100, so its rate cannot reach
    // the text. The ascending rate order decides which rate is shown.
    return QStringLiteral(
               "select a.id_trabajador,a.periodo,sum(a.monto),a.porc_islr,c.islr "
               "from trab_tipo_nomina as d inner join (trab_conceptos as c inner join "
               "(trab_nomina as a inner join trabajador as b on a.id_trabajador=b.id_trabajador) "
               "on c.id_concepto_nomina=a.id_concepto) on c.id_tipo_nomina=d.id_tipo_nomina "
               "where a.anio=? and a.monto<>0 and c.%1=? and c.tipo_movimiento='Total' and "
               "c.prestamo=0 and c.anticipo=0 and d.tickets=0 and %2 "
               "group by a.id_trabajador,a.periodo,a.porc_islr,c.islr having sum(a.monto)<>0 "
               "order by a.id_trabajador,a.periodo,a.porc_islr,c.islr")
        .arg(sueldo_integral ? QStringLiteral("sueldo_integral") : QStringLiteral("base_islr"), filtro);
}

// Does not join trab_tipo_nomina, so the payroll type plays no part here. Grouping by worker and
// period gives one row per month, and no order is needed.
QString sql_retenido_trabajador(const QString& filtro)
{
    return QStringLiteral(
               "select a.id_trabajador,a.periodo,sum(a.monto) "
               "from trab_conceptos as c inner join (trab_nomina as a inner join trabajador as b "
               "on a.id_trabajador=b.id_trabajador) on c.id_concepto_nomina=a.id_concepto "
               "where a.monto<>0 and a.anio=? and c.islr<>0 and c.tipo_movimiento='Total' and %1 "
               "group by a.id_trabajador,a.periodo having sum(a.monto)<>0")
        .arg(filtro);
}

// The base groups of the statement into the months of their workers.
template <typename Destino>
Resultado<void> leer_bases_trabajador(Conexion& c, bool sueldo_integral, const QString& filtro,
                                      const QVariantList& valores, Destino en)
{
    Consulta q(c, sql_bases_trabajador(sueldo_integral, filtro));
    if (!q.ejecutar(valores))
        return q.fallo();
    while (q.siguiente()) {
        MontosMesArc* m = en(static_cast<int>(q.entero(0)), static_cast<int>(q.entero(1)));
        if (!m)
            continue;
        const auto suma = leer_decimal(q, 2, decimales_nomina);
        if (!suma)
            return suma.error();
        // A group without a rate still adds to the remuneration but leaves the text alone. Each
        // later rate replaces the one before: groups at 1 and 3 show "3,00" over the sum of both.
        if (!q.es_nulo(3)) {
            const auto tasa = leer_decimal(q, 3, decimales_nomina);
            if (!tasa)
                return tasa.error();
            m->porc = formatear_monto(*tasa);
        }
        m->rem += *suma;
    }
    return {};
}

// Assigns instead of adding, which is right only because the statement gives one row per worker
// and month. A sum of -150 is stored as 150; a month without a row keeps its initial value.
template <typename Destino>
Resultado<void> leer_retenido_trabajador(Conexion& c, const QString& filtro, const QVariantList& valores, Destino en)
{
    Consulta q(c, sql_retenido_trabajador(filtro));
    if (!q.ejecutar(valores))
        return q.fallo();
    while (q.siguiente()) {
        Decimal* imp = en(static_cast<int>(q.entero(0)), static_cast<int>(q.entero(1)));
        if (!imp)
            continue;
        const auto suma = leer_decimal(q, 2, decimales_nomina);
        if (!suma)
            return suma.error();
        *imp = suma->absoluto();
    }
    return {};
}

// ---- Selections ----

Condicion seleccion_trabajadores(Conexion& c, const OpcionesArc& o, int anio)
{
    Condicion s;
    if (o.todos) {
        s.sql = QStringLiteral("t.id_trabajador in (select id_trabajador from trab_nomina)");
    } else {
        // Here the year is taken from the payroll line's start date, while the figures statements
        // go by its anio column.
        s.sql = QStringLiteral(
            "t.id_trabajador in (select a.id_trabajador from trab_nomina as a inner join "
            "trab_conceptos as b on a.id_concepto=b.id_concepto_nomina where a.monto<>0 and "
            "a.fecha_inicio>=? and a.fecha_inicio<? and b.islr=?)");
        s.valores << inicio_anio(anio) << inicio_anio(anio + 1) << c.dialecto().valor_verdadero;
    }
    const QString codigo = o.codigo.trimmed();
    if (!codigo.isEmpty()) {
        // Text such as "12a" converts to 0 and sets nadie; the caller then answers an empty list
        // without running the statement. Blanks around a number are accepted, and blanks alone do
        // not narrow the selection.
        bool numero = false;
        const int id = codigo.toInt(&numero);
        s.nadie = !numero;
        s.sql += QStringLiteral(" and t.id_trabajador=?");
        s.valores << id;
    }
    // In this option and the branch below, 0 means no choice and adds no condition.
    if (o.id_tipo_empleado != 0) {
        s.sql += QStringLiteral(" and t.tipotrabajador=?");
        s.valores << o.id_tipo_empleado;
    }
    if (o.id_sucursal != 0) {
        s.sql += QStringLiteral(" and t.cla_id=?");
        s.valores << o.id_sucursal;
    }
    return s;
}

// Both forms take exactly two dates, so the values are added once for either. The supplier code is
// compared as typed, without trimming.
Condicion seleccion_proveedores(const OpcionesArc& o, int anio)
{
    Condicion s;
    if (o.todos)
        s.sql = QStringLiteral(
            "p.codprov in (select codprov from enccompra where fecha_declaracion>=? and "
            "fecha_declaracion<?)");
    else
        s.sql = QStringLiteral(
            "p.codprov in (select codprov from enccompra where porc_ret_islr>0 and "
            "fecha_islr>=? and fecha_islr<?)");
    s.valores << inicio_anio(anio) << inicio_anio(anio + 1);
    if (!o.codigo.isEmpty()) {
        s.sql += QStringLiteral(" and p.codprov=?");
        s.valores << o.codigo;
    }
    return s;
}

// Takes the first list by copy and appends the second, keeping the order in which the placeholders
// appear.
QVariantList unidos(QVariantList a, const QVariantList& b)
{
    a += b;
    return a;
}

// Lists the suppliers first, then reads their first and second withholdings in two statements, and
// last fills the months without a rate.
Resultado<LecturaArc> leer_proveedores(Conexion& c, const OpcionesArc& o, int anio)
{
    const Condicion sel = seleccion_proveedores(o, anio);
    LecturaArc r;
    Consulta q(c, QStringLiteral("select p.codprov,p.nombre,p.tipo,p.codigo from proveedor as p where ") + sel.sql +
                      QStringLiteral(" order by p.codprov"));
    if (!q.ejecutar(sel.valores))
        return q.fallo();
    while (q.siguiente()) {
        // The list stops here but the answer is no error: the suppliers already gathered still get
        // their figures, and the refusal travels beside them in fallo.
        if (q.es_nulo(0) || q.es_nulo(1) || q.es_nulo(2) || q.es_nulo(3)) {
            r.fallo =
                Fallo::regla(QStringLiteral("El proveedor %1 no tiene nombre, tipo o número de RIF").arg(q.texto(0)));
            break;
        }
        BeneficiarioArc b;
        b.codprov = q.texto(0);
        b.nombre = q.texto(1);
        b.nacionalidad = q.texto(2);
        b.cedula = q.texto(3);
        r.beneficiarios.push_back(std::move(b));
    }
    if (r.beneficiarios.empty())
        return r;

    // Points into r.beneficiarios, so that vector must not grow or be reordered from here on. The
    // rate state of the twelve months lives beside each pointer and lasts through both
    // withholdings.
    std::map<QString, std::pair<BeneficiarioArc*, std::array<TasasMes, 12>>> por_codigo;
    for (auto& b : r.beneficiarios)
        por_codigo[b.codprov].first = &b;
    using Par = std::pair<MontosMesArc&, TasasMes&>;
    // Holds the pair the callback answers. Its references cannot be rebound, so each call builds
    // it anew, and the pointer given out is good only until the next call.
    std::optional<Par> actual;
    // The subquery also selects suppliers after a refused one; their rows find no entry in the map
    // and are skipped.
    const QString filtro =
        QStringLiteral("e.codprov in (select p.codprov from proveedor as p where ") + sel.sql + QLatin1Char(')');
    // The first withholdings go before the second, so a month's text lists their rates in that
    // order and a rate found in both appears once.
    for (int n = 0; n < 2; ++n) {
        auto en = [&](const QString& codprov, int mes) -> Par* {
            const auto i = por_codigo.find(codprov);
            if (i == por_codigo.end() || mes < 1 || mes > 12)
                return nullptr;
            actual.emplace(i->second.first->meses[mes - 1], i->second.second[mes - 1]);
            return &*actual;
        };
        const auto l =
            leer_retenciones(c, n, filtro, unidos({inicio_anio(anio), inicio_anio(anio + 1)}, sel.valores), en);
        if (!l)
            return l.error();
    }
    for (auto& b : r.beneficiarios)
        for (auto& m : b.meses)
            cerrar_mes_proveedor(m);
    return r;
}

// Lists the workers, then fills their months with two statements: one for remuneration and rate,
// the other for the tax. They write different fields, so neither depends on the other's result.
Resultado<LecturaArc> leer_trabajadores(Conexion& c, const OpcionesArc& o, int anio)
{
    const Condicion sel = seleccion_trabajadores(c, o, anio);
    LecturaArc r;
    if (sel.nadie)
        return r;
    Consulta q(c, QStringLiteral("select t.rif,t.nombre,t.apellido,t.id_trabajador,t.venezolano,t.cedula from "
                                 "trabajador as t where ") +
                      sel.sql + QStringLiteral(" order by t.id_trabajador"));
    if (!q.ejecutar(sel.valores))
        return q.fallo();
    while (q.siguiente()) {
        const int id = static_cast<int>(q.entero(3));
        // As with suppliers, the workers before this one are kept and get their figures.
        if (q.es_nulo(4) || q.es_nulo(5)) {
            r.fallo = Fallo::regla(QStringLiteral("El trabajador %1 no tiene nacionalidad o cédula").arg(id));
            break;
        }
        BeneficiarioArc b;
        b.id_trabajador = id;
        b.rif = q.texto(0);
        b.nombre = q.texto(1) + QLatin1Char(' ') + q.texto(2);
        b.nacionalidad = q.texto(4);
        b.cedula = q.texto(5);
        r.beneficiarios.push_back(std::move(b));
    }
    if (r.beneficiarios.empty())
        return r;

    // These pointers hold only while r.beneficiarios is left unchanged in size and order.
    std::map<int, BeneficiarioArc*> por_id;
    for (auto& b : r.beneficiarios)
        por_id[b.id_trabajador] = &b;
    // A period outside 1 to 12, or a worker not in the list, answers null and its row is skipped.
    auto mes_de = [&](int id, int mes) -> MontosMesArc* {
        const auto i = por_id.find(id);
        return i == por_id.end() || mes < 1 || mes > 12 ? nullptr : &i->second->meses[mes - 1];
    };
    const QString filtro = QStringLiteral("a.id_trabajador in (select t.id_trabajador from trabajador as t where ") +
                           sel.sql + QLatin1Char(')');
    const auto bases = leer_bases_trabajador(c, o.sueldo_integral, filtro,
                                             unidos({anio, c.dialecto().valor_verdadero}, sel.valores), mes_de);
    if (!bases)
        return bases.error();
    const auto retenido = leer_retenido_trabajador(c, filtro, unidos({anio}, sel.valores), [&](int id, int mes) {
        MontosMesArc* m = mes_de(id, mes);
        return m ? &m->imp : nullptr;
    });
    if (!retenido)
        return retenido.error();
    return r;
}

}  // namespace

// Only an empty box gets the second message; blanks alone fail the conversion and get the third. "
// 2023 " is accepted as 2023.
Resultado<int> revisar_opciones_arc(const OpcionesArc& o)
{
    if (o.buscar == BuscarArc::Ninguno)
        return Fallo::regla(QStringLiteral("Debe seleccionar una opción en buscar"));
    if (o.anio.isEmpty())
        return Fallo::regla(QStringLiteral("Debe especificar un año"));
    bool numero = false;
    const int anio = o.anio.trimmed().toInt(&numero);
    if (!numero || anio < 1 || anio > 9999)
        return Fallo::regla(QStringLiteral("verifique el año seleccionado"));
    return anio;
}

Resultado<LecturaArc> leer_arc(Conexion& c, const OpcionesArc& o)
{
    const auto anio = revisar_opciones_arc(o);
    if (!anio)
        return anio.error();
    // The check has already refused Ninguno, so what is not a supplier here is a worker.
    return o.buscar == BuscarArc::Proveedor ? leer_proveedores(c, o, *anio) : leer_trabajadores(c, o, *anio);
}

Resultado<std::optional<BeneficiarioHallado>> buscar_beneficiario_arc(Conexion& c, BuscarArc buscar,
                                                                      const QString& texto)
{
    std::optional<BeneficiarioHallado> r;
    if (buscar == BuscarArc::Ninguno || texto.isEmpty())
        return r;
    QVariant clave;
    QString sql;
    if (buscar == BuscarArc::Proveedor) {
        // The empty third column gives both statements the same shape, so one line below builds
        // the name for either kind.
        sql = QStringLiteral("select codprov,nombre,'' from proveedor where codprov=?");
        clave = texto;
    } else {
        bool numero = false;
        const int id = texto.trimmed().toInt(&numero);
        // An id that is no number is answered as not found, without a query and without an error.
        if (!numero)
            return r;
        sql = QStringLiteral("select id_trabajador,nombre,apellido from trabajador where id_trabajador=?");
        clave = id;
    }
    Consulta q(c, sql);
    if (!q.ejecutar({clave}))
        return q.fallo();
    if (q.siguiente())
        r = BeneficiarioHallado{q.texto(0), q.texto(1) + QLatin1Char(' ') + q.texto(2)};
    return r;
}
