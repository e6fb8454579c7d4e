/*
 * Writes a calculated guarantee table into the ledger table trab_intereses, after checking inside
 * the same transaction that the table still holds. guardar_intereses opens the write transaction
 * and calls verificar_intereses, which locks the workers' ledger rows, looks for months past the
 * egress or under an opening balance, compares what each worker's table opened on, and runs the
 * table's build again where one is attached. Both tables are compared as they would be stored,
 * already rounded, so a difference too small to reach the ledger stops nothing. When a figure
 * differs, the prints of what the months read (huellas) serve to tell the clerk what changed. A
 * rejection comes back as a Fallo before anything is written.
 */
#include "benefits/guardar_intereses.h"

#include <QStringList>
#include <QVariantList>
#include <algorithm>
#include <map>
#include <set>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "benefits/saldos_iniciales.h"
#include "benefits/seleccion_prestaciones.h"
#include "benefits/sueldo_desconocido.h"
#include "common/fechas.h"
#include "common/formato.h"
#include "engine/lectura.h"

namespace {

// Days go to the ledger as whole numbers, halves away from zero: 2.5 is stored as 3.
// como_se_guarda rounds the same way, and the two must stay alike or the check would compare
// figures other than those written.
QVariant dias_guardados(const Decimal& v)
{
    return static_cast<qint64>(redondear(v, 0, Redondeo::MitadLejosDeCero).parte_entera());
}

// Amounts go to the cent, halves to the even cent: 10.125 is stored as 10.12 and 10.135 as 10.14.
// como_se_guarda repeats this rounding for its comparison.
QVariant monto_guardado(const Decimal& v)
{
    return redondear(v, 2, Redondeo::MitadPar);
}

}  // namespace

// Joins the values in the order given, so a caller must keep that order fixed: fuentes_distintas
// compares prints as plain text, and the same numbers in another order would read as a change.
QString texto_huella(std::initializer_list<Decimal> valores)
{
    QStringList r;
    for (const Decimal& v : valores)
        r << v.texto_sql();
    return r.join(QLatin1Char(';'));
}

// Records the last stored month before the table's first one, as the build saw it.
// verificar_intereses later looks up the same month in the locked ledger and rejects the save if
// the two differ.
AperturaLibro apertura_libro(const LibrosPrestaciones& libros, int id_trabajador, const QDate& mes)
{
    return {id_trabajador, primer_dia_mes(mes), libros.ultimo_antes_del_mes(id_trabajador, mes)};
}

namespace {

QString mes_texto(const QDate& mes)
{
    return mes.toString(QStringLiteral("MM/yyyy"));
}

// The table's workers as their record stands: name and egress.
struct TrabajadorLibro {
    QString nombre;  // surname, a blank, name
    QDate egreso;
};

// A worker without a record gets no entry rather than a blank one, so the callers test for it
// before they read the name or the egress.
Resultado<std::map<int, TrabajadorLibro>> trabajadores_libro(Conexion& c, const IdsEnlazados& ids)
{
    Consulta q(c, QStringLiteral("select id_trabajador,apellido,nombre,fecha_egr from trabajador "
                                 "where id_trabajador in (") +
                      ids.marcas + QLatin1Char(')'));
    if (!q.ejecutar(ids.valores))
        return q.fallo();
    std::map<int, TrabajadorLibro> r;
    while (q.siguiente())
        r[static_cast<int>(q.entero(0))] = {q.texto(1).trimmed() + QLatin1Char(' ') + q.texto(2).trimmed(), q.fecha(3)};
    return r;
}

// What the ledger holds of a worker as the save asks it: his latest opening
// balance, and his stored months before the last first month of the table.
struct LibroGuardado {
    QDate saldo_inicial;                  // the latest ti_esi month; null when none
    std::vector<MesGuardadoLibro> meses;  // in month order
};

// Read with every ledger row of the workers locked on the server until the
// transaction ends (their months' manual values included, and the gaps of
// their key: a month saved by hand meanwhile waits), so that the table's
// build again sees what the save writes over.
Resultado<std::map<int, LibroGuardado>> libros_guardados(Conexion& c, const IdsEnlazados& ids, const QDate& hasta)
{
    // The order by is part of the result: verificar_intereses takes the last month that passes its
    // test as the latest one. The lock clause is added on a server connection only.
    Consulta q(c, QStringLiteral("select ti_id_trabajador,ti_anio,ti_periodo,ti_esi,ti_acum_prestaciones,"
                                 "ti_prestaciones,ti_prestamo,ti_int_mensual from trab_intereses "
                                 "where ti_id_trabajador in (") +
                      ids.marcas + QStringLiteral(") order by ti_id_trabajador,ti_anio,ti_periodo") +
                      (c.es_servidor() ? QStringLiteral(" for update") : QString()));
    if (!q.ejecutar(ids.valores))
        return q.fallo();
    std::map<int, LibroGuardado> r;
    while (q.siguiente()) {
        // The entry is created by the worker's first row, so a worker with no ledger rows is
        // absent from the map.
        LibroGuardado& l = r[static_cast<int>(q.entero(0))];
        MesGuardadoLibro m;
        m.mes = QDate(static_cast<int>(q.entero(1)), static_cast<int>(q.entero(2)), 1);
        m.saldo_inicial = q.entero(3) != 0;
        // Holds, in the order of the select, the accumulated balance, the guarantee, the advances
        // and the month's interest. An amount that cannot be read ends the whole load with its
        // error.
        Decimal v[4];
        for (int i = 0; i < 4; ++i) {
            const auto leido = leer_decimal(q, 4 + i, decimales_monto);
            if (!leido)
                return leido.error();
            v[i] = *leido;
        }
        // The balance of an opening row is worked out from its guarantee, advances and interest;
        // an ordinary month gives the accumulated balance stored in it.
        m.acumulado = m.saldo_inicial ? saldo_inicial_libro(v[1], v[2], v[3]) : v[0];
        // Taken before the cut by `hasta`, so that an opening balance loaded inside or after the
        // table's months is seen too. A null date sorts below a valid one, so the first opening
        // month found replaces it.
        if (m.saldo_inicial)
            l.saldo_inicial = std::max(l.saldo_inicial, m.mes);
        if (indice_mes(m.mes) < indice_mes(hasta))
            l.meses.push_back(m);
    }
    return r;
}

// What changed in the stored ledger before the table's first month since
// the build opened on `antes`: empty when nothing did.
QString cambio_de_apertura(const std::optional<MesGuardadoLibro>& antes, const std::optional<MesGuardadoLibro>& ahora)
{
    // Two empty values are equal as well: a worker who had no earlier month and still has none has
    // not changed.
    if (antes == ahora)
        return QString();
    const QString despues = QStringLiteral(" después de construir el cuadro: véalo de nuevo");
    // If the latest month is now an earlier one, the month the build opened on is gone: opened on
    // 05/2024 and now finding 04/2024 means that 05/2024 was deleted. With `ahora` empty, `antes`
    // must hold a value, since the two differ.
    if (!ahora || (antes && ahora->mes < antes->mes))
        return QStringLiteral("se borró el mes %1 del libro").arg(mes_texto(antes->mes)) + despues;
    // The same month and the same kind of row means its figures were changed. Otherwise the row is
    // reported as new, which includes an ordinary month that became an opening balance.
    const bool mismo = antes && antes->mes == ahora->mes && antes->saldo_inicial == ahora->saldo_inicial;
    if (ahora->saldo_inicial)
        return (mismo ? QStringLiteral("cambió el saldo inicial de ")
                      : QStringLiteral("se cargó el saldo inicial de ")) +
               mes_texto(ahora->mes) + despues;
    return (mismo ? QStringLiteral("cambió el mes %1 del libro") : QStringLiteral("se guardó el mes %1 del libro"))
               .arg(mes_texto(ahora->mes)) +
           despues;
}

// ---- A table built again ----

// A month's figures as the ledger stores them.
struct MesComparado {
    qint64 dias = 0;
    // The order is shared with the pointers in como_se_guarda and the names in cifras_distintas;
    // cuadro_distinto also reads the last one by its index, 4.
    Decimal montos[5];  // guarantee, advances, interest, balance, average integral salary
    bool operator==(const MesComparado&) const = default;
};

// Brings a month to what the ledger would hold, so that 100.004 and 100.001 count as equal.
// Without `con_sueldo_integral` the fifth amount stays 0 and cannot differ, because the save does
// not write it then.
MesComparado como_se_guarda(const MesLibro& m, bool con_sueldo_integral)
{
    MesComparado r;
    r.dias = redondear(m.dias, 0, Redondeo::MitadLejosDeCero).parte_entera();
    const Decimal* v[] = {&m.prestaciones, &m.prestamo, &m.interes, &m.acumulado, &m.sueldo_integral};
    for (int i = 0; i < (con_sueldo_integral ? 5 : 4); ++i)
        r.montos[i] = redondear(*v[i], 2, Redondeo::MitadPar);
    return r;
}

// "prestaciones 4.099,90 → 0,00, acumulado 6.442,91 → 2.343,01": the
// figures of `antes` (the table) that `ahora` (built now) gives otherwise.
QString cifras_distintas(const MesComparado& antes, const MesComparado& ahora)
{
    // Parallel to MesComparado::montos: the index of an amount picks its name.
    static const char* const nombres[] = {"prestaciones", "anticipos", "intereses", "acumulado",
                                          "salario integral promedio"};
    QStringList r;
    if (antes.dias != ahora.dias)
        r << QStringLiteral("días %1 → %2").arg(antes.dias).arg(ahora.dias);
    for (int i = 0; i < 5; ++i) {
        if (antes.montos[i] != ahora.montos[i])
            r << QString::fromUtf8(nombres[i]) + QLatin1Char(' ') + formatear_monto(antes.montos[i]) +
                     QStringLiteral(" → ") + formatear_monto(ahora.montos[i]);
    }
    return r.join(QStringLiteral(", "));
}

// The first of the worker's months whose stored figures differ, or that
// only one of the two tables lays out, and how many more do; empty when
// none does.
QString meses_distintos(const std::map<QDate, MesComparado>& antes, const std::map<QDate, MesComparado>& ahora)
{
    // The union of both tables' months, in date order, so that the month named in full is the
    // earliest that differs.
    std::set<QDate> meses;
    for (const auto& m : antes)
        meses.insert(m.first);
    for (const auto& m : ahora)
        meses.insert(m.first);
    QString primero;
    int mas = 0;
    for (const QDate& mes : meses) {
        const auto a = antes.find(mes);
        const auto b = ahora.find(mes);
        QString texto;
        // Each month comes from at least one of the maps, so if `b` is missing `a` is there, and
        // the last branch has both to compare.
        if (b == ahora.end())
            texto = mes_texto(mes) + QStringLiteral(" ya no va en el cuadro");
        else if (a == antes.end())
            texto = mes_texto(mes) + QStringLiteral(" va ahora en el cuadro");
        else if (!(a->second == b->second))
            texto = mes_texto(mes) + QStringLiteral(": ") + cifras_distintas(a->second, b->second);
        if (texto.isEmpty())
            continue;
        // Only the first difference is spelled out, to keep a worker to one line; with three
        // months differing the text ends in "(y 2 meses más)".
        if (primero.isEmpty())
            primero = texto;
        else
            ++mas;
    }
    if (mas > 0)
        primero += mas == 1 ? QStringLiteral(" (y un mes más)") : QStringLiteral(" (y %1 meses más)").arg(mas);
    return primero;
}

// A null pointer means that the source was not read on that side. At least one of the two must be
// set, because the ledger case reads whichever is there.
QString texto_fuente(FuenteCuadro f, const QDate& mes, const QString* antes, const QString* ahora)
{
    const QString m = mes_texto(mes);
    switch (f) {
        case FuenteCuadro::MesDelLibro: {
            // The print of a ledger month begins with S when the row is an opening balance. The
            // current print decides the wording if there is one, and the former print only when
            // the row is gone.
            const bool inicial = (ahora ? *ahora : *antes).startsWith(QLatin1Char('S'));
            if (!antes)
                return inicial ? QStringLiteral("se cargó el saldo inicial de ") + m
                               : QStringLiteral("se guardó el mes %1 del libro").arg(m);
            if (!ahora)
                return inicial ? QStringLiteral("se borró el saldo inicial de ") + m
                               : QStringLiteral("se borró el mes %1 del libro").arg(m);
            return inicial ? QStringLiteral("cambió el saldo inicial de ") + m
                           : QStringLiteral("cambió el mes %1 del libro").arg(m);
        }
        // Both sources give the same words, and fuentes_distintas drops the repeated text, so a
        // change that touches the two is told once.
        case FuenteCuadro::DiasAdicionales:
        case FuenteCuadro::SalarioIntegral:
            if (!antes)
                return QStringLiteral("se guardaron «Días Adicionales» en ") + m;
            if (!ahora)
                return QStringLiteral("se quitaron los «Días Adicionales» de ") + m;
            return QStringLiteral("cambiaron los «Días Adicionales» de ") + m;
        case FuenteCuadro::Nomina:
            return QStringLiteral("cambió la nómina de ") + m;
        case FuenteCuadro::Tasas:
            return QStringLiteral("cambiaron las tasas de %1 (Tasa de Interés, convenio o tipo de trabajador)").arg(m);
        case FuenteCuadro::Historial:
            return QStringLiteral("cambió el sueldo de %1 en el historial de sueldos").arg(m);
    }
    return QString();
}

// What changed among what the worker's rows read, in the clerk's words.
// The average integral salary of a month the table itself stores does not
// count when it holds what the table stores there (its own earlier save);
// nor does a stored month whose «Días Adicionales» changed, which put its
// computed days and guarantee at 0.
QStringList fuentes_distintas(const HuellaTrabajador& antes, const HuellaTrabajador& ahora,
                              const std::map<QDate, QString>& sueldo_integral_propio)
{
    // Keys from both sides, so that a source read only before or only now is found too. They sort
    // by source and then by month, which sets the order of the message.
    std::set<std::pair<FuenteCuadro, QDate>> claves;
    for (const auto& p : antes)
        claves.insert(p.first);
    for (const auto& p : ahora)
        claves.insert(p.first);
    // True when just one side has the key, or when both have it with different text. The second
    // half reads `b` only after the first has shown that both sides agree on having the key.
    const auto cambia = [&](const std::pair<FuenteCuadro, QDate>& clave) {
        const auto a = antes.find(clave);
        const auto b = ahora.find(clave);
        return (a == antes.end()) != (b == ahora.end()) || (a != antes.end() && a->second != b->second);
    };
    QStringList r;
    for (const auto& clave : claves) {
        if (clave.first == FuenteCuadro::MesDelLibro && cambia({FuenteCuadro::DiasAdicionales, clave.second}))
            continue;
        const auto a = antes.find(clave);
        const auto b = ahora.find(clave);
        const QString* va = a == antes.end() ? nullptr : &a->second;
        const QString* vb = b == ahora.end() ? nullptr : &b->second;
        if (va && vb && *va == *vb)
            continue;
        // A missing stored average counts as 0 with two decimals, the form in which the table's
        // own value was kept. If the table stores 125.50 for the month and the build now reads
        // 125.50, the change came from saving this same table and is not reported.
        if (clave.first == FuenteCuadro::SalarioIntegral) {
            const auto propio = sueldo_integral_propio.find(clave.second);
            const QString cero = Decimal().texto_sql(2);
            if (propio != sueldo_integral_propio.end() && (vb ? *vb : cero) == propio->second)
                continue;
        }
        const QString t = texto_fuente(clave.first, clave.second, va, vb);
        if (!r.contains(t))
            r << t;
    }
    return r;
}

// One line per worker whose stored figures a build now gives otherwise.
QStringList cuadro_distinto(const LibroCalculado& antes, const LibroCalculado& ahora,
                            const std::map<int, TrabajadorLibro>& trabajadores)
{
    // The comparison runs over the workers of `antes`, the table about to be saved; one who
    // appears only in the new build is left out, as nothing would be written for him.
    std::map<int, std::map<QDate, MesComparado>> meses_antes;
    std::map<int, std::map<QDate, MesComparado>> meses_ahora;
    std::map<int, std::map<QDate, QString>> sueldo_propio;
    // Keeps the workers in the order of the table for the message, which the maps would sort by
    // id.
    std::vector<int> orden;
    for (const MesLibro& m : antes.meses) {
        if (!meses_antes.contains(m.id_trabajador))
            orden.push_back(m.id_trabajador);
        const MesComparado v = como_se_guarda(m, antes.con_sueldo_integral);
        meses_antes[m.id_trabajador][primer_dia_mes(m.mes)] = v;
        if (antes.con_sueldo_integral)
            sueldo_propio[m.id_trabajador][primer_dia_mes(m.mes)] = v.montos[4].texto_sql(2);
    }
    for (const MesLibro& m : ahora.meses) {
        // Uses the flag of `antes` for the new build as well, so that both sides are cut to the
        // columns this save writes.
        if (meses_antes.contains(m.id_trabajador))
            meses_ahora[m.id_trabajador][primer_dia_mes(m.mes)] = como_se_guarda(m, antes.con_sueldo_integral);
    }
    std::map<int, std::pair<qint64, Decimal>> lc_antes;
    std::map<int, std::pair<qint64, Decimal>> lc_ahora;
    // The same rounding as the Literal C update in guardar_intereses: whole days and five
    // decimals. If a worker is listed twice the last entry stands, as the last update would.
    for (const auto& [lista, destino] :
         {std::pair{&antes.literal_c, &lc_antes}, std::pair{&ahora.literal_c, &lc_ahora}}) {
        for (const LiteralCLibro& l : *lista)
            (*destino)[l.id_trabajador] = {redondear(l.dias, 0, Redondeo::MitadLejosDeCero).parte_entera(),
                                           redondear(l.monto, 5, Redondeo::MitadPar)};
    }
    // A worker may be built and have no months left. His opening still counts him as present, so
    // his months are reported one by one as gone instead of the worker himself.
    std::set<int> construidos;
    for (const AperturaLibro& a : ahora.aperturas)
        construidos.insert(a.id_trabajador);
    for (const MesLibro& m : ahora.meses)
        construidos.insert(m.id_trabajador);
    QStringList lineas;
    for (const int id : orden) {
        QStringList cifras;
        if (!construidos.contains(id)) {
            cifras << QStringLiteral("ya no está en el cuadro");
        } else {
            if (const QString d = meses_distintos(meses_antes[id], meses_ahora[id]); !d.isEmpty())
                cifras << d;
            const auto la = lc_antes.find(id);
            const auto lb = lc_ahora.find(id);
            // Looks only at workers for whom this table would write Literal C. If the new build
            // has none for him it is shown as 0 days and 0 amount, and counts as a difference even
            // when the old values were 0.
            if (la != lc_antes.end() && (lb == lc_ahora.end() || la->second != lb->second)) {
                const std::pair<qint64, Decimal> ahora_lc =
                    lb == lc_ahora.end() ? std::pair<qint64, Decimal>{} : lb->second;
                cifras << QStringLiteral("Literal C: días %1 → %2, monto %3 → %4")
                              .arg(la->second.first)
                              .arg(ahora_lc.first)
                              .arg(formatear_monto(la->second.second), formatear_monto(ahora_lc.second));
            }
        }
        // A changed source alone does not stop the save; it is looked up only for a worker whose
        // stored figures differ.
        if (cifras.isEmpty())
            continue;
        // Stands for a worker without prints on one side, so that the sources of the other side
        // are all told as added or removed.
        static const HuellaTrabajador vacia;
        const auto ha = antes.huellas.find(id);
        const auto hb = ahora.huellas.find(id);
        const QStringList fuentes =
            fuentes_distintas(ha == antes.huellas.end() ? vacia : ha->second,
                              hb == ahora.huellas.end() ? vacia : hb->second, sueldo_propio[id]);
        const auto t = trabajadores.find(id);
        // With figures that differ but no print that does, the message falls back to the data that
        // the prints do not cover.
        lineas << QStringLiteral("%1 %2: ").arg(id).arg(t == trabajadores.end() ? QString() : t->second.nombre) +
                      (fuentes.isEmpty() ? QStringLiteral("cambió algo que leen sus meses (su ficha, los datos de la "
                                                          "empresa o los intereses que se le pagaron)")
                                         : fuentes.join(QStringLiteral("; "))) +
                      QStringLiteral(" después de construir el cuadro; ") + cifras.join(QStringLiteral("; "));
    }
    return lineas;
}

}  // namespace

// Only a rule failure gets the new heading, with its own message kept below. Other failures pass
// through unchanged, so an error of the database is not told as a table that no longer calculates.
Fallo rechazo_reconstruccion(const Fallo& f)
{
    if (!f.es_regla())
        return f;
    return f.con_mensaje(QStringLiteral("No se guardó el cuadro: construido ahora, con lo que hay hoy, no se "
                                        "calcula. Véalo de nuevo.\n") +
                         f.mensaje());
}

// Must run inside the transaction that will write, as the locks it takes last only until that
// ends. The checks go from the direct ones to the full build, and the first that fails gives the
// answer; success carries no value.
Resultado<void> verificar_intereses(Conexion& c, const LibroCalculado& libro)
{
    std::map<int, QDate> primeros;         // each worker's first month in the table
    std::map<int, QList<QDate>> meses_de;  // his months, in order
    for (const MesLibro& m : libro.meses) {
        const QDate mes = primer_dia_mes(m.mes);
        // emplace leaves an existing entry alone, so a later row of the same worker can only lower
        // his first month. The table's months need not come in date order for this.
        auto [i, nuevo] = primeros.emplace(m.id_trabajador, mes);
        if (!nuevo)
            i->second = std::min(i->second, mes);
        meses_de[m.id_trabajador] << mes;
    }
    if (primeros.empty())
        return {};
    std::set<int> ids;
    // One limit for all the workers, the latest of their first months, lets a single query serve
    // them. If one starts in 01/2024 and another in 06/2024, rows up to 05/2024 are kept for both,
    // and the first worker's are narrowed to his own start further down.
    QDate ultimo_primero;
    for (const auto& [id, mes] : primeros) {
        ids.insert(id);
        ultimo_primero = std::max(ultimo_primero, mes);
    }
    // The month a worker's table opened on can be later than the first month he has in it, so it
    // takes part in the limit; otherwise earlier months needed for that comparison could be
    // missing.
    for (const AperturaLibro& a : libro.aperturas)
        ultimo_primero = std::max(ultimo_primero, primer_dia_mes(a.primer_mes));
    const IdsEnlazados enlazados = ids_enlazados(ids);
    // The ledger locked first: on the server the transaction's reads then
    // see it as it stands locked, the table's build again included.
    const auto guardados = libros_guardados(c, enlazados, ultimo_primero);
    if (!guardados)
        return guardados.error();
    const auto trabajadores = trabajadores_libro(c, enlazados);
    if (!trabajadores)
        return trabajadores.error();
    // No month after the one he left in.
    QStringList tras_egreso_lineas;
    // Gathers the months of all the workers concerned before rejecting, so that the clerk sees
    // them in one message. A worker without a record has no egress to compare with and is passed
    // over.
    for (const auto& [id, meses] : meses_de) {
        const auto t = trabajadores->find(id);
        if (t == trabajadores->end())
            continue;
        QStringList despues;
        for (const QDate& m : meses) {
            if (tras_egreso(m, t->second.egreso))
                despues << mes_texto(m);
        }
        if (!despues.isEmpty())
            tras_egreso_lineas
                << QStringLiteral("%1 %2: egreso %3; ").arg(id).arg(t->second.nombre, fecha_visible(t->second.egreso)) +
                       despues.join(QStringLiteral(", "));
    }
    if (!tras_egreso_lineas.isEmpty())
        return Fallo::regla(QStringLiteral("No se guardó el cuadro: guardaría meses posteriores al egreso de estos "
                                           "trabajadores, cuando ya no prestaban servicio.\n") +
                            tras_egreso_lineas.join(QLatin1Char('\n')) +
                            QStringLiteral("\nVea el cuadro de nuevo: no lleva meses después del egreso."));
    // A month on or before an opening balance loaded after the build.
    std::map<int, SaldoInicialTrabajador> saldos;
    // Only workers with an opening balance in the ledger go into the check. The name may be blank
    // if the record is missing, but the balance still counts.
    for (const auto& [id, l] : *guardados) {
        if (l.saldo_inicial.isValid())
            saldos[id] = {trabajadores->contains(id) ? trabajadores->at(id).nombre : QString(), l.saldo_inicial};
    }
    if (const auto r = exigir_meses_tras_saldo_inicial(
            saldos, primeros,
            QStringLiteral("No se guardó el cuadro: se calculó antes de que se cargara el saldo inicial de "
                           "prestaciones de estos trabajadores, y guardaría sus meses sobre el mes del saldo o antes "
                           "de él, donde el saldo ya guarda lo acumulado. Véalo de nuevo."),
            true);
        !r)
        return r;
    // What the table opened on, read again.
    QStringList cambios;
    // An opening of a worker without months in the table is skipped: the save writes no month for
    // him.
    for (const AperturaLibro& a : libro.aperturas) {
        if (!primeros.contains(a.id_trabajador))
            continue;
        std::optional<MesGuardadoLibro> ahora;
        if (const auto l = guardados->find(a.id_trabajador); l != guardados->end()) {
            // The months come in date order, so the last one assigned is the latest before the
            // table's first month. It stays empty if there is none, which matches an opening on
            // nothing.
            for (const MesGuardadoLibro& m : l->second.meses) {
                if (m.mes < primer_dia_mes(a.primer_mes))
                    ahora = m;
            }
        }
        const QString cambio = cambio_de_apertura(a.anterior, ahora);
        if (cambio.isEmpty())
            continue;
        const auto t = trabajadores->find(a.id_trabajador);
        cambios << QStringLiteral("%1 %2: ")
                           .arg(a.id_trabajador)
                           .arg(t == trabajadores->end() ? QString() : t->second.nombre) +
                       cambio;
    }
    if (!cambios.isEmpty())
        return Fallo::regla(QStringLiteral("No se guardó el cuadro: el libro de prestaciones de estos trabajadores "
                                           "cambió antes del primer mes del cuadro, y el cuadro parte de lo que "
                                           "había al construirlo.\n") +
                            cambios.join(QLatin1Char('\n')));
    // What a build at this moment gives, the ledger locked.
    if (!libro.reconstruir)
        return {};
    // Built on the same connection, so it reads within this transaction, after the ledger was
    // locked. Its failure is returned as it comes.
    const auto ahora = libro.reconstruir(c);
    if (!ahora)
        return ahora.error();
    if (const QStringList distintos = cuadro_distinto(libro, *ahora, *trabajadores); !distintos.isEmpty())
        return Fallo::regla(QStringLiteral("No se guardó el cuadro: cambió lo que leen los meses de estos "
                                           "trabajadores, y construido ahora el cuadro da otras cifras (las del "
                                           "cuadro → las de ahora). Véalo de nuevo.\n") +
                            distintos.join(QLatin1Char('\n')));
    return {};
}

// Saves the whole table or rejects it, and returns the number of months written. The returns on
// failure come before the confirmation, so none of them confirms a part of the table.
Resultado<int> guardar_intereses(Conexion& c, const LibroCalculado& libro)
{
    // The order must match that of the values bound for each month below, with ti_si last in both
    // when the table has it.
    QStringList nombres{QStringLiteral("ti_dias"), QStringLiteral("ti_prestaciones"), QStringLiteral("ti_prestamo"),
                        QStringLiteral("ti_int_mensual"), QStringLiteral("ti_acum_prestaciones")};
    if (libro.con_sueldo_integral)
        nombres << QStringLiteral("ti_si");
    QStringList asignaciones;
    for (const QString& n : nombres)
        asignaciones << n + QStringLiteral("=?");
    // Opened before the checks and not after them, so that the rows they lock stay locked while
    // the months are written.
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    if (const auto libre = verificar_intereses(c, libro); !libre)
        return libre.error();
    // Here the placeholders of the figures come first and those of the key last; the insert has
    // them the other way round. That is why the two calls join the same lists in opposite orders.
    Consulta actualizar(c, QStringLiteral("update trab_intereses set ") + asignaciones.join(QLatin1Char(',')) +
                               QStringLiteral(" where ti_anio=? and ti_periodo=? and ti_id_trabajador=?"));
    // Three placeholders for the key and one for each name: 8 in all, or 9 with ti_si.
    Consulta insertar(c, QStringLiteral("insert into trab_intereses (ti_anio,ti_periodo,ti_id_trabajador,") +
                             nombres.join(QLatin1Char(',')) + QStringLiteral(") values (?,?,?") +
                             QStringLiteral(",?").repeated(nombres.size()) + QLatin1Char(')'));
    for (const MesLibro& m : libro.meses) {
        QVariantList valores{dias_guardados(m.dias), monto_guardado(m.prestaciones), monto_guardado(m.prestamo),
                             monto_guardado(m.interes), monto_guardado(m.acumulado)};
        if (libro.con_sueldo_integral)
            valores << monto_guardado(m.sueldo_integral);
        const QVariantList clave{m.mes.year(), m.mes.month(), m.id_trabajador};
        if (!actualizar.ejecutar(valores + clave))
            return actualizar.fallo();
        // The insert runs only when the update reports no row. An existing row keeps its other
        // columns, such as ti_esi, because the update names only those it sets.
        if (actualizar.filas_afectadas() < 1 && !insertar.ejecutar(clave + valores))
            return insertar.fallo();
    }
    if (!libro.literal_c.empty()) {
        // Has no month in its condition, so the figures go to every ledger row of the worker. It
        // runs after the months, so that rows just inserted receive them too.
        Consulta lc(c, QStringLiteral("update trab_intereses set ti_diaslc=?,ti_montolc=? where ti_id_trabajador=?"));
        for (const LiteralCLibro& l : libro.literal_c) {
            if (!lc.ejecutar({dias_guardados(l.dias), redondear(l.monto, 5, Redondeo::MitadPar), l.id_trabajador}))
                return lc.fallo();
        }
    }
    if (const auto r = t.confirmar(); !r)
        return r.error();
    // Counts the months of the table, updated or inserted; the Literal C updates are not added.
    return static_cast<int>(libro.meses.size());
}
