#include "benefits/saldos_iniciales.h"

#include <QDate>
#include <QList>
#include <QVariantList>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/textos.h"

namespace {

constexpr int campos_archivo = 8;

// The names of every worker by id, read by one statement.
Resultado<std::map<qint64, QString>> nombres_trabajadores(Conexion& c)
{
    Consulta q(c, QStringLiteral("select id_trabajador,nombre,apellido from trabajador"));
    if (!q.ejecutar())
        return q.fallo();
    std::map<qint64, QString> r;
    while (q.siguiente())
        r[q.entero(0)] = q.texto(1).trimmed() + QLatin1Char(' ') + q.texto(2).trimmed();
    return r;
}

// A field read as an es_VE number; the reason in `motivo` when it is none.
std::optional<Decimal> numero(const QString& nombre, const QString& campo, QString& motivo)
{
    const auto d = Decimal::de_texto(campo.trimmed());
    if (!d)
        motivo = QStringLiteral("El campo %1 %2 no es un número").arg(nombre, citar(campo));
    return d;
}

// A field read as a whole number (halves to the even one) that a 16-bit
// column holds.
std::optional<int> entero(const QString& nombre, const QString& campo, QString& motivo)
{
    const auto d = numero(nombre, campo, motivo);
    if (!d)
        return std::nullopt;
    const qint64 v = d->redondeado(0, Redondeo::MitadPar).parte_entera();
    if (v < -32768 || v > 32767) {
        motivo = QStringLiteral("El campo %1 %2 está fuera de rango").arg(nombre, citar(campo));
        return std::nullopt;
    }
    return static_cast<int>(v);
}

// The line as a row, or why it is refused.
QString leer_saldo(const LineaImportacion& l, const std::map<qint64, QString>& nombres, SaldoInicialPrestaciones& s)
{
    const QStringList nombre = campos_saldo_inicial();
    QString motivo;
    bool es_numero = false;
    const qint64 id = l.campo(0).trimmed().toLongLong(&es_numero);
    if (!es_numero)
        return QStringLiteral("El campo %1 %2 no es un número").arg(nombre[0], citar(l.campo(0)));
    const auto trabajador = nombres.find(id);
    if (trabajador == nombres.end())
        return QStringLiteral("No hay un trabajador con el código %1").arg(id);
    s.linea = l.numero;
    s.id_trabajador = static_cast<int>(id);
    s.trabajador = trabajador->second;
    s.campos = l.campos.mid(1, campos_archivo - 1);
    int* enteros[] = {&s.mes, &s.anio, &s.dias};
    for (int i = 0; i < 3; ++i) {
        const auto v = entero(nombre[i + 1], l.campo(i + 1), motivo);
        if (!v)
            return motivo;
        *enteros[i] = *v;
    }
    Decimal* montos[] = {&s.prestaciones, &s.anticipos, &s.intereses};
    for (int i = 0; i < 3; ++i) {
        const auto v = numero(nombre[i + 4], l.campo(i + 4), motivo);
        if (!v)
            return motivo;
        *montos[i] = *v;
    }
    const auto marca = entero(nombre[7], l.campo(7), motivo);
    if (!marca)
        return motivo;
    if (s.mes < 1 || s.mes > 12)
        return QStringLiteral("El mes %1 no está entre 1 y 12").arg(l.campo(1));
    if (*marca != -1 && *marca != 0)
        return QStringLiteral("El saldo inicial %1 no es -1 (sí) ni 0 (no)").arg(l.campo(7));
    s.saldo_inicial = *marca == -1;
    return QString();
}

// The refusal of an opening balance whose worker's ledger holds the
// months `antes` (in order) before it.
Fallo meses_antes_del_saldo(const SaldoInicialPrestaciones& s, const QList<QDate>& antes)
{
    constexpr int tope = 12;
    QStringList meses;
    for (int i = 0; i < antes.size() && i < tope; ++i)
        meses << antes[i].toString(QStringLiteral("MM/yyyy"));
    if (antes.size() > tope)
        meses << QStringLiteral("… y %1 meses más").arg(antes.size() - tope);
    const QString mes = QDate(s.anio, s.mes, 1).toString(QStringLiteral("MM/yyyy"));
    return Fallo::regla(
        QStringLiteral("La línea %1: el trabajador %2 %3 ya tiene en el libro de prestaciones meses anteriores a su "
                       "saldo inicial de %4 (%5). El saldo inicial guarda lo acumulado hasta su mes: esos meses se "
                       "contarían dos veces. Bórrelos del libro, o ponga en el archivo como mes del saldo inicial uno "
                       "anterior a %6 con lo acumulado hasta él; no se cargó ningún saldo")
            .arg(s.linea)
            .arg(s.id_trabajador)
            .arg(s.trabajador, mes, meses.join(QStringLiteral(", ")),
                 antes.front().toString(QStringLiteral("MM/yyyy"))));
}

}  // namespace

QStringList campos_saldo_inicial()
{
    return {QStringLiteral("Id_Trabajador"),
            QStringLiteral("Mes"),
            QStringLiteral("Año"),
            QStringLiteral("Días Acumulado de prestaciones"),
            QStringLiteral("Total de Prestaciones"),
            QStringLiteral("Anticipos"),
            QStringLiteral("Intereses Acumulados"),
            QStringLiteral("Saldo Inicial (si=-1, no=0)")};
}

Resultado<LecturaSaldosIniciales> leer_saldos_iniciales(Conexion& c, const QString& ruta)
{
    const auto lineas = leer_archivo_importacion(ruta, false);
    if (!lineas)
        return lineas.error();
    const auto nombres = nombres_trabajadores(c);
    if (!nombres)
        return nombres.error();
    LecturaSaldosIniciales r;
    Importacion importacion;
    importacion.columnas = campos_saldo_inicial();
    importacion.tabla = QStringLiteral("trab_intereses");
    importacion.campos = campos_archivo;
    importacion.campos_de_mas_ignorados = true;
    importacion.motivo_rechazo = [&](const LineaImportacion& l) {
        SaldoInicialPrestaciones s;
        const QString motivo = leer_saldo(l, *nombres, s);
        if (motivo.isEmpty())
            r.saldos.push_back(std::move(s));
        return motivo;
    };
    auto rechazadas = revisar_lineas_importacion(c, importacion, *lineas);
    if (!rechazadas)
        return rechazadas.error();
    r.rechazadas = std::move(*rechazadas);
    if (!r.rechazadas.empty())
        r.saldos.clear();
    return r;
}

Resultado<int> guardar_saldos_iniciales(Conexion& c, const std::vector<SaldoInicialPrestaciones>& saldos)
{
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    // The months the ledger holds for the listed workers, and those the list
    // itself holds: a month stored twice is refused before any insert.
    using Mes = std::tuple<int, int, int>;  // worker, year, month
    std::set<Mes> ocupados;
    if (!saldos.empty()) {
        std::set<int> ids;
        for (const SaldoInicialPrestaciones& s : saldos)
            ids.insert(s.id_trabajador);
        QString marcas;
        QVariantList valores;
        for (int id : ids) {
            marcas += marcas.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
            valores << id;
        }
        Consulta q(c, QStringLiteral("select ti_id_trabajador,ti_anio,ti_periodo from trab_intereses "
                                     "where ti_id_trabajador in (") +
                          marcas + QLatin1Char(')'));
        if (!q.ejecutar(valores))
            return q.fallo();
        while (q.siguiente())
            ocupados.insert(
                {static_cast<int>(q.entero(0)), static_cast<int>(q.entero(1)), static_cast<int>(q.entero(2))});
    }
    // An opening balance holds what the worker accrued up to its month: the
    // ledger's months before it would count twice.
    const std::set<Mes> del_libro = ocupados;
    for (const SaldoInicialPrestaciones& s : saldos) {
        if (!ocupados.insert({s.id_trabajador, s.anio, s.mes}).second)
            return Fallo::regla(QStringLiteral("La línea %1: el trabajador %2 ya tiene prestaciones en %3/%4; "
                                               "no se cargó ningún saldo")
                                    .arg(s.linea)
                                    .arg(s.id_trabajador)
                                    .arg(s.mes, 2, 10, QLatin1Char('0'))
                                    .arg(s.anio));
        if (!s.saldo_inicial)
            continue;
        QList<QDate> antes;
        for (auto i = del_libro.lower_bound({s.id_trabajador, 0, 0});
             i != del_libro.lower_bound({s.id_trabajador, s.anio, s.mes}); ++i)
            antes << QDate(std::get<1>(*i), std::get<2>(*i), 1);
        if (!antes.isEmpty())
            return meses_antes_del_saldo(s, antes);
    }
    Consulta insertar(c, QStringLiteral("insert into trab_intereses (ti_anio,ti_periodo,ti_id_trabajador,ti_dias,"
                                        "ti_prestaciones,ti_prestamo,ti_int_mensual,ti_acum_prestaciones,ti_esi) "
                                        "values (?,?,?,?,?,?,?,?,?)"));
    const int verdadero = c.dialecto().valor_verdadero;
    for (const SaldoInicialPrestaciones& s : saldos) {
        if (!insertar.ejecutar({s.anio, s.mes, s.id_trabajador, s.dias, s.prestaciones, s.anticipos, s.intereses,
                                s.prestaciones + s.intereses, s.saldo_inicial ? verdadero : 0}))
            return insertar.fallo();
    }
    if (const auto r = t.confirmar(); !r)
        return r.error();
    return static_cast<int>(saldos.size());
}

Resultado<void> exigir_inicio_tras_saldo_inicial(Conexion& c, const QString& sql_ids, const QVariantList& valores_ids,
                                                 const QDate& primer_mes)
{
    Consulta q(c,
               QStringLiteral("select ti.ti_id_trabajador,ti.ti_anio,ti.ti_periodo,t.apellido,t.nombre "
                              "from trab_intereses ti inner join trabajador t on t.id_trabajador=ti.ti_id_trabajador "
                              "where ti.ti_esi=? and ti.ti_anio*100+ti.ti_periodo>=? and ti.ti_id_trabajador in (") +
                   sql_ids + QStringLiteral(") order by ti.ti_id_trabajador"));
    QVariantList valores{c.dialecto().valor_verdadero, primer_mes.year() * 100 + primer_mes.month()};
    valores += valores_ids;
    if (!q.ejecutar(valores))
        return q.fallo();
    std::map<int, std::pair<QString, QDate>> saldos;  // by worker: his name and latest opening month
    QDate ultimo;
    while (q.siguiente()) {
        const QDate mes(static_cast<int>(q.entero(1)), static_cast<int>(q.entero(2)), 1);
        auto& [nombre, de_el] = saldos[static_cast<int>(q.entero(0))];
        nombre = q.texto(3).trimmed() + QLatin1Char(' ') + q.texto(4).trimmed();
        de_el = std::max(de_el, mes);
        ultimo = std::max(ultimo, mes);
    }
    if (saldos.empty())
        return {};
    QStringList lineas;
    for (const auto& [id, saldo] : saldos)
        lineas << QStringLiteral("%1 %2: saldo inicial de %3")
                      .arg(id)
                      .arg(saldo.first, saldo.second.toString(QStringLiteral("MM/yyyy")));
    return Fallo::regla(
        QStringLiteral("No se puede calcular el cuadro desde %1: hay un saldo inicial de prestaciones en ese mes o "
                       "después. El saldo inicial guarda lo acumulado hasta su mes, y el cuadro lo reemplazaría con "
                       "las cifras de un solo mes.\n")
            .arg(primer_mes.toString(QStringLiteral("MM/yyyy"))) +
        lineas.join(QLatin1Char('\n')) +
        QStringLiteral("\nElija como periodo inicial («Desde:») %1, el mes siguiente %2.")
            .arg(ultimo.addMonths(1).toString(QStringLiteral("MM/yyyy")),
                 saldos.size() == 1 ? QStringLiteral("al saldo inicial") : QStringLiteral("al último saldo inicial")));
}
