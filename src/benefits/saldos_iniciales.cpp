/*
 * Moves opening balances from a file into the ledger trab_intereses, then keeps later tables from
 * starting on top of them. leer_saldos_iniciales turns lines into rows or refusals and stores
 * nothing; guardar_saldos_iniciales takes such rows, repeats the checks inside a write
 * transaction, compares them with the ledger and inserts them all or none. Both use the same
 * helpers, which answer a reason as text, empty when the row is good. The last three functions
 * work from the stored rows: saldos_iniciales_de finds each worker's latest balance, and the two
 * exigir functions turn it into the earliest month a table may start from.
 */
#include "benefits/saldos_iniciales.h"

#include <QDate>
#include <QList>
#include <algorithm>
#include <QVariantList>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/montos.h"
#include "bd/textos.h"
#include "benefits/seleccion_prestaciones.h"
#include "common/fechas.h"
#include "common/formato.h"
#include "engine/prestaciones.h"

namespace {

// Must equal the number of names in campos_saldo_inicial: leer_saldo keeps the fields from 1 to
// this count less one, and the import check receives it as the expected width of a line.
constexpr int campos_archivo = 8;

// What the checks need of a worker: the name for the messages and the hire date as the lower bound
// of the balance's month.
struct TrabajadorSaldo {
    QString nombre;  // first name, a blank and surname
    // May be an invalid date when the worker's record has none; motivo_valores then refuses the
    // row, since the month cannot be compared with anything.
    QDate ingreso;
};
using Trabajadores = std::map<qint64, TrabajadorSaldo>;

// The name and hire date of every worker by id, read by one statement.
Resultado<Trabajadores> trabajadores_saldo(Conexion& c)
{
    // Reads the whole table once, so that checking a line is a lookup in the map and not a
    // statement per line.
    Consulta q(c, QStringLiteral("select id_trabajador,nombre,apellido,fecha_ing from trabajador"));
    if (!q.ejecutar())
        return q.fallo();
    Trabajadores r;
    while (q.siguiente())
        r[q.entero(0)] = {q.texto(1).trimmed() + QLatin1Char(' ') + q.texto(2).trimmed(), q.fecha(3)};
    return r;
}

// What a read of the ledger adds, on the server, to keep the rows it read
// locked until its transaction ends.
QString bloqueo_libro(const Conexion& c)
{
    // The text goes at the very end of a select, and the lock lasts only as long as the
    // surrounding transaction. Off the server it is empty and the select runs as it is.
    return c.es_servidor() ? QStringLiteral(" for update") : QString();
}

QString mes_visible(int mes, int anio)
{
    // Pads the month to two digits and the year to four: month 3 of 2024 gives 03/2024.
    return QStringLiteral("%1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(anio, 4, 10, QLatin1Char('0'));
}

QString mes_visible(const QDate& mes)
{
    return mes_visible(mes.month(), mes.year());
}

QString mes_visible(const SaldoInicialPrestaciones& s)
{
    return mes_visible(s.mes, s.anio);
}

// The row's line as the file held it.
QString texto_linea(const SaldoInicialPrestaciones& s)
{
    // The id is written again from its parsed number, so blanks around it are gone, and fields
    // past the eighth were already dropped by leer_saldo.
    return (QStringList{QString::number(s.id_trabajador)} + s.campos).join(QLatin1Char(';'));
}

// A field read by the amount rule of every box; the reason in `motivo`
// when it is no number.
std::optional<Decimal> numero(const QString& nombre, const QString& campo, QString& motivo)
{
    const auto d = numero_de_campo(nombre, campo);
    if (!d) {
        motivo = d.error().mensaje();
        return std::nullopt;
    }
    return *d;
}

// A field read as a whole number (halves to the even one) that a 16-bit
// column holds.
std::optional<int> entero(const QString& nombre, const QString& campo, QString& motivo)
{
    const auto d = numero(nombre, campo, motivo);
    if (!d)
        return std::nullopt;
    // Rounding comes before the range check, so the check sees the value that would be stored: 2.5
    // gives 2 and 3.5 gives 4, while 32767.5 rounds to 32768 and is refused.
    const qint64 v = d->redondeado(0, Redondeo::MitadPar).parte_entera();
    // Checked while still 64 bits wide; after the cast to int a huge number could have wrapped
    // into the range.
    if (v < -32768 || v > 32767) {
        motivo = QStringLiteral("El campo %1 %2 está fuera de rango").arg(nombre, citar(campo));
        return std::nullopt;
    }
    return static_cast<int>(v);
}

// Why the row's values cannot be what its worker accrued up to its month
// (empty: they can): a month outside his hire and today, a figure below 0,
// advances above the total (what the ledger's columns hold is
// motivo_columnas's).
QString motivo_valores(const SaldoInicialPrestaciones& s, const TrabajadorSaldo& t, const QDate& hoy)
{
    const QStringList nombre = campos_saldo_inicial();
    // Field i (from 0) as the file wrote it.
    const auto campo = [&](int i, const QString& valor) {
        // s.campos starts at the file's second field, so field i sits at i - 1. A row that carries
        // no file text falls back to `valor`, the parsed figure.
        return citar(s.campos.value(i - 1, valor));
    };
    // Has to come before the month arithmetic below: month 13 of 2023 would otherwise count as
    // 2023 × 12 + 12 = 24288, the same as January 2024, and pass as a real month.
    if (s.mes < 1 || s.mes > 12)
        return QStringLiteral("El campo %1 %2 no está entre 1 y 12").arg(nombre[1], campo(1, QString::number(s.mes)));
    if (!t.ingreso.isValid())
        return QStringLiteral(
                   "El trabajador %1 %2 no tiene fecha de ingreso: no se sabe si el mes %3 (campos %4 y "
                   "%5) es posterior a ella")
            .arg(s.id_trabajador)
            .arg(t.nombre, mes_visible(s), nombre[1], nombre[2]);
    // Months counted on one scale so that whole months compare as integers: March 2024 is 2024 ×
    // 12 + 2 = 24290. A worker hired on 15/03/2024 gives the same number, so a balance for his
    // month of hire is accepted whatever the day.
    const int mes = s.anio * 12 + s.mes - 1;
    if (mes < t.ingreso.year() * 12 + t.ingreso.month() - 1)
        return QStringLiteral("El mes %1 (campos %2 y %3) es anterior al ingreso del trabajador el %4")
            .arg(mes_visible(s), nombre[1], nombre[2], fecha_visible(t.ingreso));
    // The month in course is itself accepted. Together with the hire date this also bounds the
    // year, which has no check of its own.
    if (mes > hoy.year() * 12 + hoy.month() - 1)
        return QStringLiteral("El mes %1 (campos %2 y %3) es posterior al mes en curso, %4")
            .arg(mes_visible(s), nombre[1], nombre[2], mes_visible(hoy));
    if (s.dias < 0)
        return QStringLiteral("El campo %1 %2 es negativo").arg(nombre[3], campo(3, QString::number(s.dias)));
    // The order follows fields 4, 5 and 6 of campos_saldo_inicial; the loop relies on it to name
    // the right field with i + 4.
    const Decimal* montos[] = {&s.prestaciones, &s.anticipos, &s.intereses};
    for (int i = 0; i < 3; ++i) {
        const QString texto = campo(i + 4, montos[i]->texto());
        if (*montos[i] < Decimal(0))
            return QStringLiteral("El campo %1 %2 es negativo").arg(nombre[i + 4], texto);
    }
    // Advances equal to the total are accepted. Interest plays no part here: a total of 100 with
    // advances of 120 is refused even if the interest is 50.
    if (s.anticipos > s.prestaciones)
        return QStringLiteral("El campo %1 %2 es mayor que el campo %3 %4")
            .arg(nombre[5], campo(5, s.anticipos.texto()), nombre[4], campo(4, s.prestaciones.texto()));
    return QString();
}

// Why the row's amounts, and the balance the ledger stores with them, cannot
// go into their columns as they stand (empty: they can), by the file's
// field names; the failure when the columns cannot be read. Money to the
// cent: the running balance that starts on it stays in cents, and a table
// shows what its save stores.
Resultado<QString> motivo_columnas(Conexion& c, const SaldoInicialPrestaciones& s)
{
    const QStringList nombre = campos_saldo_inicial();
    // The fourth entry is no field of the file but the balance worked out from the other three. It
    // is checked too because three amounts that each fit may give a sum that does not.
    const auto v =
        verificar_montos(c, QStringLiteral("trab_intereses"),
                         {{QStringLiteral("ti_prestaciones"), nombre[4], s.prestaciones, decimales_dinero},
                          {QStringLiteral("ti_prestamo"), nombre[5], s.anticipos, decimales_dinero},
                          {QStringLiteral("ti_int_mensual"), nombre[6], s.intereses, decimales_dinero},
                          {QStringLiteral("ti_acum_prestaciones"),
                           QStringLiteral("Saldo (%1 - %2 + %3)").arg(nombre[4], nombre[5], nombre[6]),
                           saldo_inicial_libro(s.prestaciones, s.anticipos, s.intereses), decimales_dinero}});
    if (v)
        return QString();
    // Tells the two kinds of error apart: a rule broken by the row becomes the reason text, while
    // a failure to read the columns goes up as an error and says nothing about the row.
    if (!v.error().es_regla())
        return v.error();
    return v.error().mensaje();
}

// The line as a row, or why it is refused.
QString leer_saldo(const LineaImportacion& l, const Trabajadores& trabajadores, const QDate& hoy,
                   SaldoInicialPrestaciones& s)
{
    const QStringList nombre = campos_saldo_inicial();
    QString motivo;
    bool es_numero = false;
    // Parsed as 64 bits and looked up before it is narrowed, so the later cast to int only meets
    // ids the worker table really holds.
    const qint64 id = l.campo(0).trimmed().toLongLong(&es_numero);
    if (!es_numero)
        return QStringLiteral("El campo %1 %2 no es un número").arg(nombre[0], citar(l.campo(0)));
    const auto trabajador = trabajadores.find(id);
    if (trabajador == trabajadores.end())
        return QStringLiteral("No hay un trabajador con el código %1").arg(id);
    // From here `s` is filled step by step and stays half filled when a later field is refused, so
    // the caller may use it only when the answer is empty.
    s.linea = l.numero;
    s.id_trabajador = static_cast<int>(id);
    s.trabajador = trabajador->second.nombre;
    s.campos = l.campos.mid(1, campos_archivo - 1);
    // Mes, Año and days in file order, fields 1 to 3; the loop takes both the text and the name of
    // a field from its place in this array.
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
    // Other nonzero values are not read as yes: a 1 is refused, so that a file with another
    // convention does not load as plain ledger months.
    if (*marca != -1 && *marca != 0)
        return QStringLiteral("El campo %1 %2 no es -1 (sí) ni 0 (no)").arg(nombre[7], citar(l.campo(7)));
    s.saldo_inicial = *marca == -1;
    // The checks that compare fields with each other and with the hire date run last, once every
    // field has been read.
    return motivo_valores(s, trabajador->second, hoy);
}

// An opening balance goes alone: the lines of a worker with one that share
// the list with any other line of his (another balance, a month of the
// ledger before or after it), each naming the others; in line order.
std::vector<LineaRechazada> saldos_acompanados(const std::vector<SaldoInicialPrestaciones>& saldos)
{
    // Holds pointers into `saldos`, which must not change while this map lives. Grouping by worker
    // finds companions wherever they stand in the list.
    std::map<int, std::vector<const SaldoInicialPrestaciones*>> por_trabajador;
    for (const SaldoInicialPrestaciones& s : saldos)
        por_trabajador[s.id_trabajador].push_back(&s);
    std::vector<LineaRechazada> r;
    for (const auto& [id, filas] : por_trabajador) {
        // Several lines of one worker are fine while none is an opening balance; with one among
        // them the whole group is refused, plain months included.
        if (filas.size() < 2 ||
            std::none_of(filas.begin(), filas.end(), [](const auto* s) { return s->saldo_inicial; }))
            continue;
        for (const SaldoInicialPrestaciones* s : filas) {
            QStringList otras;
            for (const SaldoInicialPrestaciones* o : filas)
                if (o != s)
                    otras << QStringLiteral("la línea %1 (%2 %3)")
                                 .arg(o->linea)
                                 .arg(o->saldo_inicial ? QStringLiteral("saldo inicial de")
                                                       : QStringLiteral("mes del libro"),
                                      mes_visible(*o));
            r.push_back({s->linea, texto_linea(*s),
                         QStringLiteral("El campo %1: el trabajador %2 %3 tiene en el archivo, junto a su saldo "
                                        "inicial, %4. Un trabajador tiene un solo saldo inicial, que guarda lo "
                                        "acumulado hasta su mes, sin meses del libro antes ni después de él en el "
                                        "mismo archivo")
                             .arg(campos_saldo_inicial()[7])
                             .arg(id)
                             .arg(s->trabajador, otras.join(QStringLiteral(", ")))});
        }
    }
    // The groups come out by worker id, so they are put back in the order of the file.
    std::sort(r.begin(), r.end(), [](const LineaRechazada& a, const LineaRechazada& b) { return a.numero < b.numero; });
    return r;
}

// Every refused line at once: `rechazadas` (refused by their own values),
// then the balances of the good rows that do not go alone, in line order.
std::vector<LineaRechazada> con_acompanados(std::vector<LineaRechazada> rechazadas,
                                            const std::vector<SaldoInicialPrestaciones>& buenas)
{
    // Only good rows are looked at: a line refused by its own values is no companion here, so a
    // worker's balance may be refused for company only after that other line is corrected.
    for (LineaRechazada& l : saldos_acompanados(buenas))
        rechazadas.push_back(std::move(l));
    std::stable_sort(rechazadas.begin(), rechazadas.end(),
                     [](const LineaRechazada& a, const LineaRechazada& b) { return a.numero < b.numero; });
    return rechazadas;
}

// The rows' own checks, again on the rows as given: a worker that does not
// exist, values no balance holds, a balance that does not go alone.
std::vector<LineaRechazada> revisar_saldos(const std::vector<SaldoInicialPrestaciones>& saldos,
                                           const Trabajadores& trabajadores, const QDate& hoy)
{
    std::vector<LineaRechazada> r;
    std::vector<SaldoInicialPrestaciones> buenas;
    for (const SaldoInicialPrestaciones& s : saldos) {
        // The id may come from a list read some time ago, so the worker is looked up again in the
        // data read inside the transaction.
        const auto t = trabajadores.find(s.id_trabajador);
        const QString motivo = t == trabajadores.end()
                                   ? QStringLiteral("No hay un trabajador con el código %1").arg(s.id_trabajador)
                                   : motivo_valores(s, t->second, hoy);
        if (motivo.isEmpty())
            buenas.push_back(s);
        else
            r.push_back({s.linea, texto_linea(s), motivo});
    }
    return con_acompanados(std::move(r), buenas);
}

// The months, in order, as the clerk reads them (the first dozen).
QString lista_meses(const QList<QDate>& meses)
{
    constexpr int tope = 12;
    QStringList l;
    for (int i = 0; i < meses.size() && i < tope; ++i)
        l << mes_visible(meses[i]);
    // With 15 months the first 12 are written and the last entry reads "… y 3 meses más".
    if (meses.size() > tope)
        l << QStringLiteral("… y %1 meses más").arg(meses.size() - tope);
    return l.join(QStringLiteral(", "));
}

// The refusal of an opening balance whose worker's ledger holds the
// months `antes` (in order) before it.
Fallo meses_antes_del_saldo(const SaldoInicialPrestaciones& s, const QString& nombre, const QList<QDate>& antes)
{
    // `antes` must not be empty and must be in order: its first month is the one the clerk is told
    // to go before.
    return Fallo::regla(
        QStringLiteral("La línea %1: el trabajador %2 %3 ya tiene en el libro de prestaciones meses anteriores a su "
                       "saldo inicial de %4 (%5). El saldo inicial guarda lo acumulado hasta su mes: esos meses se "
                       "contarían dos veces. Bórrelos del libro, o ponga en el archivo como mes del saldo inicial uno "
                       "anterior a %6 con lo acumulado hasta él; no se cargó ningún saldo")
            .arg(s.linea)
            .arg(s.id_trabajador)
            .arg(nombre, mes_visible(s), lista_meses(antes), mes_visible(antes.front())));
}

// The refusal of an opening balance whose worker's ledger holds the
// months `despues` (in order) after it, computed without it.
Fallo meses_despues_del_saldo(const SaldoInicialPrestaciones& s, const QString& nombre, const QList<QDate>& despues)
{
    return Fallo::regla(
        QStringLiteral("La línea %1: el trabajador %2 %3 ya tiene en el libro de prestaciones meses posteriores a su "
                       "saldo inicial de %4 (%5), calculados sin él. Bórrelos del libro primero y vuelva a "
                       "calcularlos después de cargar el saldo; no se cargó ningún saldo")
            .arg(s.linea)
            .arg(s.id_trabajador)
            .arg(nombre, mes_visible(s), lista_meses(despues)));
}

}  // namespace

QStringList campos_saldo_inicial()
{
    // The order is part of the code: the checks pick names by position, from 0 for the worker id
    // to 7 for the flag, so a name moved here makes the messages point to the wrong field.
    return {QStringLiteral("Id_Trabajador"),
            QStringLiteral("Mes"),
            QStringLiteral("Año"),
            QStringLiteral("Días Acumulado de prestaciones"),
            QStringLiteral("Total de Prestaciones"),
            QStringLiteral("Anticipos"),
            QStringLiteral("Intereses Acumulados"),
            QStringLiteral("Saldo Inicial (si=-1, no=0)")};
}

Resultado<LecturaSaldosIniciales> leer_saldos_iniciales(Conexion& c, const QString& ruta, const QDate& hoy)
{
    const auto lineas = leer_archivo_importacion(ruta, false);
    if (!lineas)
        return lineas.error();
    const auto trabajadores = trabajadores_saldo(c);
    if (!trabajadores)
        return trabajadores.error();
    LecturaSaldosIniciales r;
    Importacion importacion;
    importacion.columnas = campos_saldo_inicial();
    importacion.tabla = QStringLiteral("trab_intereses");
    importacion.campos = campos_archivo;
    // Agrees with leer_saldo, which keeps only the first eight fields; the rest neither refuse the
    // line nor reach the ledger.
    importacion.campos_de_mas_ignorados = true;
    // Does two jobs: answers the reason of a refusal and, when there is none, adds the row to
    // r.saldos. It captures locals by reference, so it may run only during the call to
    // revisar_lineas_importacion below.
    importacion.motivo_rechazo = [&](const LineaImportacion& l) {
        SaldoInicialPrestaciones s;
        QString motivo = leer_saldo(l, *trabajadores, hoy, s);
        if (motivo.isEmpty()) {
            // Asked only for a row whose own values are good. A failure to read the columns is
            // reported here as the line's reason, so it also refuses the file.
            const auto columnas = motivo_columnas(c, s);
            motivo = columnas ? *columnas : columnas.error().mensaje();
        }
        if (motivo.isEmpty())
            r.saldos.push_back(std::move(s));
        return motivo;
    };
    auto rechazadas = revisar_lineas_importacion(c, importacion, *lineas);
    if (!rechazadas)
        return rechazadas.error();
    r.rechazadas = con_acompanados(std::move(*rechazadas), r.saldos);
    // One refused line empties the list, so the caller never gets part of a file to store.
    if (!r.rechazadas.empty())
        r.saldos.clear();
    return r;
}

Resultado<int> guardar_saldos_iniciales(Conexion& c, const std::vector<SaldoInicialPrestaciones>& saldos,
                                        const QDate& hoy)
{
    // Opened before the first read, so the checks and the inserts belong to one transaction. Each
    // early return below leaves before t.confirmar().
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    const auto trabajadores = trabajadores_saldo(c);
    if (!trabajadores)
        return trabajadores.error();
    auto rechazadas = revisar_saldos(saldos, *trabajadores, hoy);
    // The columns are checked only when the first checks refused nothing; a failure to read them
    // ends the load instead of counting as a refusal.
    if (rechazadas.empty())
        for (const SaldoInicialPrestaciones& s : saldos) {
            const auto columnas = motivo_columnas(c, s);
            if (!columnas)
                return columnas.error();
            if (!columnas->isEmpty())
                rechazadas.push_back({s.linea, texto_linea(s), *columnas});
        }
    if (!rechazadas.empty()) {
        ResultadoImportacion rechazo;
        rechazo.rechazadas = std::move(rechazadas);
        return Fallo::regla(describir_fallo_importacion(rechazo));
    }
    // The months the ledger holds for the listed workers (true: an opening
    // balance), and those the list itself holds: a month stored twice is
    // refused before any insert.
    using Mes = std::tuple<int, int, int>;  // worker, year, month
    // The key order matters: worker first, then year and month, so a worker's months lie together
    // and in date order, which the walk below needs.
    std::map<Mes, bool> del_libro;
    // An empty list would leave nothing between the parentheses of the `in`; it skips the read,
    // inserts nothing and answers 0.
    if (!saldos.empty()) {
        std::set<int> ids;
        for (const SaldoInicialPrestaciones& s : saldos)
            ids.insert(s.id_trabajador);
        const auto [marcas, valores] = ids_enlazados(ids);
        Consulta q(c, QStringLiteral("select ti_id_trabajador,ti_anio,ti_periodo,ti_esi from trab_intereses "
                                     "where ti_id_trabajador in (") +
                          marcas + QLatin1Char(')') + bloqueo_libro(c));
        if (!q.ejecutar(valores))
            return q.fallo();
        while (q.siguiente())
            del_libro[{static_cast<int>(q.entero(0)), static_cast<int>(q.entero(1)), static_cast<int>(q.entero(2))}] =
                q.entero(3) != 0;
    }
    // Starts with the ledger's months and takes in each line's own, so one failed insert below
    // reveals either a month already stored or one repeated in the list.
    std::set<Mes> ocupados;
    for (const auto& [mes, saldo] : del_libro)
        ocupados.insert(mes);
    // An opening balance holds what the worker accrued up to its month: the
    // ledger's months before it would count twice, those after it were
    // computed without it.
    for (const SaldoInicialPrestaciones& s : saldos) {
        // at() finds every worker here, because revisar_saldos has already refused the ids that
        // are not in the map.
        const QString& nombre = trabajadores->at(s.id_trabajador).nombre;
        if (!ocupados.insert({s.id_trabajador, s.anio, s.mes}).second)
            return Fallo::regla(QStringLiteral("La línea %1: el trabajador %2 %3 ya tiene prestaciones en %4; "
                                               "no se cargó ningún saldo")
                                    .arg(s.linea)
                                    .arg(s.id_trabajador)
                                    .arg(nombre, mes_visible(s)));
        QList<QDate> antes, despues;
        // Starts at the worker's first month and stops at the next worker. Only del_libro is
        // walked, not the list's own months, whose company was judged in revisar_saldos.
        for (auto i = del_libro.lower_bound({s.id_trabajador, 0, 0});
             i != del_libro.end() && std::get<0>(i->first) == s.id_trabajador; ++i) {
            const QDate mes(std::get<1>(i->first), std::get<2>(i->first), 1);
            // For a plain month against a stored balance. With a balance of 06/2023 in the ledger,
            // a line for 04/2023 is refused and one for 07/2023 passes. An equal month cannot get
            // here, as the insert into `ocupados` refused it.
            if (!s.saldo_inicial && i->second && mes > QDate(s.anio, s.mes, 1))
                return Fallo::regla(
                    QStringLiteral("La línea %1: el trabajador %2 %3 tiene en el libro de prestaciones su saldo "
                                   "inicial de %4, que guarda lo acumulado hasta su mes: el mes %5 de la línea, "
                                   "anterior a él, se contaría dos veces; no se cargó ningún saldo")
                        .arg(s.linea)
                        .arg(s.id_trabajador)
                        .arg(nombre, mes_visible(mes), mes_visible(s)));
            (mes < QDate(s.anio, s.mes, 1) ? antes : despues) << mes;
        }
        if (!s.saldo_inicial)
            continue;
        // Months before are reported first; when the ledger has months on both sides, the later
        // ones are named only at a new attempt.
        if (!antes.isEmpty())
            return meses_antes_del_saldo(s, nombre, antes);
        if (!despues.isEmpty())
            return meses_despues_del_saldo(s, nombre, despues);
    }
    // Prepared once and run per row. The columns begin with year, month and worker, not in the
    // file's order, and the values below must follow them.
    Consulta insertar(c, QStringLiteral("insert into trab_intereses (ti_anio,ti_periodo,ti_id_trabajador,ti_dias,"
                                        "ti_prestaciones,ti_prestamo,ti_int_mensual,ti_acum_prestaciones,ti_esi) "
                                        "values (?,?,?,?,?,?,?,?,?)"));
    // The flag is stored as the database's own true value and not as the file's -1, because
    // saldos_iniciales_de looks for rows equal to that value.
    const int verdadero = c.dialecto().valor_verdadero;
    for (const SaldoInicialPrestaciones& s : saldos) {
        // The running balance comes from the same function motivo_columnas checked: benefits of
        // 1000, advances of 200 and interest of 50 store 850.
        if (!insertar.ejecutar({s.anio, s.mes, s.id_trabajador, s.dias, s.prestaciones, s.anticipos, s.intereses,
                                saldo_inicial_libro(s.prestaciones, s.anticipos, s.intereses),
                                s.saldo_inicial ? verdadero : 0}))
            return insertar.fallo();
    }
    if (const auto r = t.confirmar(); !r)
        return r.error();
    return static_cast<int>(saldos.size());
}

Resultado<std::map<int, SaldoInicialTrabajador>> saldos_iniciales_de(Conexion& c, const QString& sql_ids,
                                                                     const QVariantList& valores_ids, bool bloquear)
{
    std::map<int, SaldoInicialTrabajador> r;
    {
        Consulta q(c, QStringLiteral("select ti_id_trabajador,ti_anio,ti_periodo from trab_intereses "
                                     "where ti_esi=? and ti_id_trabajador in (") +
                          sql_ids + QLatin1Char(')') + (bloquear ? bloqueo_libro(c) : QString()));
        // The flag's placeholder stands before those inside `sql_ids`, so its value must lead the
        // list.
        if (!q.ejecutar(QVariantList{c.dialecto().valor_verdadero} + valores_ids))
            return q.fallo();
        while (q.siguiente()) {
            // The first row of a worker creates his entry with a null date, which sorts before
            // every valid one, so max takes the row's month; further rows keep the latest.
            QDate& mes = r[static_cast<int>(q.entero(0))].mes;
            mes = std::max(mes, QDate(static_cast<int>(q.entero(1)), static_cast<int>(q.entero(2)), 1));
        }
    }
    // With no balance there are no names to ask for, and the next statement would have an empty id
    // list.
    if (r.empty())
        return r;
    std::set<int> ids;
    for (const auto& [id, saldo] : r)
        ids.insert(id);
    const IdsEnlazados enlazados = ids_enlazados(ids);
    Consulta q(c, QStringLiteral("select id_trabajador,apellido,nombre from trabajador where id_trabajador in (") +
                      enlazados.marcas + QLatin1Char(')'));
    if (!q.ejecutar(enlazados.valores))
        return q.fallo();
    // The ids asked for are the keys of `r`, so this only fills in names and adds no entry.
    // Surname goes first here, unlike in trabajadores_saldo.
    while (q.siguiente())
        r[static_cast<int>(q.entero(0))].nombre = q.texto(1).trimmed() + QLatin1Char(' ') + q.texto(2).trimmed();
    return r;
}

Resultado<void> exigir_meses_tras_saldo_inicial(const std::map<int, SaldoInicialTrabajador>& saldos,
                                                const std::map<int, QDate>& primeros, const QString& que,
                                                bool con_primer_mes)
{
    QStringList lineas;
    QDate ultimo;
    for (const auto& [id, saldo] : saldos) {
        const auto primero = primeros.find(id);
        // saldo.mes is a first day, so the table's date is brought to its first day too. A balance
        // of 05/2024 lets a table from 15/06/2024 pass and refuses one from 20/05/2024.
        if (primero == primeros.end() || saldo.mes < primer_dia_mes(primero->second))
            continue;
        QString linea = QStringLiteral("%1 %2: saldo inicial de %3").arg(id).arg(saldo.nombre, mes_visible(saldo.mes));
        if (con_primer_mes)
            linea += QStringLiteral("; el cuadro desde ") + mes_visible(primero->second);
        lineas << linea;
        // One start has to suit every worker named: balances of 03/2024 and 05/2024 lead to
        // 06/2024, and one of 12/2023 alone to 01/2024.
        ultimo = std::max(ultimo, saldo.mes);
    }
    if (lineas.isEmpty())
        return {};
    return Fallo::regla(que + QLatin1Char('\n') + lineas.join(QLatin1Char('\n')) +
                        QStringLiteral("\nElija como periodo inicial («Desde:») %1, el mes siguiente %2.")
                            .arg(mes_visible(ultimo.addMonths(1)), lineas.size() == 1
                                                                       ? QStringLiteral("al saldo inicial")
                                                                       : QStringLiteral("al último saldo inicial")));
}

Resultado<void> exigir_inicio_tras_saldo_inicial(Conexion& c, const QString& sql_ids, const QVariantList& valores_ids,
                                                 const QDate& primer_mes)
{
    // Reads without a lock, so the answer holds only for this moment. Balances before `primer_mes`
    // are read as well and drop out in exigir_meses_tras_saldo_inicial.
    const auto saldos = saldos_iniciales_de(c, sql_ids, valores_ids, false);
    if (!saldos)
        return saldos.error();
    std::map<int, QDate> primeros;
    // Every worker starts in the same month here, so the map repeats one date and the message
    // leaves out the month per worker, which its opening sentence already gives.
    for (const auto& [id, saldo] : *saldos)
        primeros[id] = primer_mes;
    return exigir_meses_tras_saldo_inicial(
        *saldos, primeros,
        QStringLiteral("No se puede calcular el cuadro desde %1: hay un saldo inicial de prestaciones en ese mes o "
                       "después. El saldo inicial guarda lo acumulado hasta su mes, y el cuadro lo reemplazaría con "
                       "las cifras de un solo mes.")
            .arg(mes_visible(primer_mes)),
        false);
}
