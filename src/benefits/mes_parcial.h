#pragma once
// A month in which the worker's service starts or ends, as the ledger and
// the guarantee value it: at the salary of the days he served in it, what
// its payroll paid him for those days divided by those days, counted as the
// payroll counts a month (30 days: hired on 16/12 he served 15, leaving on
// 10/12 he served 10), so that his daily salary is his daily salary.
//
// In the month of his egress a run that paid him past it (it ends after the
// egress and its lines were not calculated to an egress on or before it
// while starting by it, as payroll/tras_egreso.h judges it) counts for its
// days up to the egress only: each line's amount x those days / the run's
// days. Such runs are named on the sheet and when the table is stored. The
// lines are read by one statement whatever the number of workers, special
// processes left out (their days are no days of service).
//
// What a month counts is kept exact (PagoServido) until the daily salary is
// drawn from it: the run's pay x the days served / its days / the days
// served, rounded once to the cent. The ledger, the guarantee, the
// years-of-service comparison and the LOTTT report take it so.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;

// Pay for the days served, exact: amounts and shares of amounts (a run's
// pay x some of its days / its days) added as one numerator over a whole
// divisor, so that the amount shown and the daily salary drawn from it are
// each rounded once, on the exact figure.
class PagoServido {
public:
    PagoServido() = default;
    explicit PagoServido(const Decimal& monto) : numerador_(monto) {}
    // `monto` x `dias` / `de`: the share of `dias` of the `de` days a run
    // paid (`de` above 0).
    static PagoServido parte(const Decimal& monto, int dias, int de);

    PagoServido& operator+=(const PagoServido& otro);
    PagoServido& operator-=(const PagoServido& otro);
    friend PagoServido operator+(PagoServido a, const PagoServido& b) { return a += b; }
    friend PagoServido operator-(PagoServido a, const PagoServido& b) { return a -= b; }

    // The amount a sheet shows: as it stands when no share made it (no
    // division), else to the cent, halves to the even cent.
    Decimal monto() const;
    // The daily salary over `dias` days served, to the cent (halves to the
    // even cent), one rounding of the exact quotient; not valido() when
    // `dias` is not above 0.
    Decimal diario(int dias) const;

private:
    PagoServido(const Decimal& numerador, int divisor) : numerador_(numerador), divisor_(divisor) {}
    Decimal numerador_;
    int divisor_ = 1;
};

// The days of the month of `mes` the worker hired on `ingreso` served up to
// `egreso` (null: none), counted so: 30 for a whole month, 0 when he served
// none of it.
int dias_servidos_mes(const QDate& mes, const QDate& ingreso, const QDate& egreso);

// A processed line of an integral-salary concept ("Total") of a run that
// paid the worker past his egress.
struct LineaTrasEgreso {
    int anio = 0;
    int periodo = 0;  // the month it is booked to
    int id_proceso = 0;
    QString proceso;  // the process's description
    QDate inicio;
    QDate fin;
    QDate egreso;  // the worker's
    qint64 id_mov = 0;
    std::optional<bool> hora_extra;
    std::optional<bool> si_adic;
    std::optional<bool> bono;  // trab_conceptos.prestaciones
    Decimal monto;
    // The run's days and those up to the egress, as dias_de_nomina (common/fechas.h) counts them.
    int dias() const;
    int dias_hasta_egreso() const;
};

// The lines that pay workers past their egress. Each look-up takes the
// worker's lines booked to the month of `mes`, or every line read when
// `mes` is null.
class NominaTrasEgreso {
public:
    // The lines booked to the months from that of `desde` to that of `hasta`
    // of the workers whose ids the subquery `sql_ids` gives (its values
    // bound in order) that pay them past their egress.
    static Resultado<NominaTrasEgreso> leer(Conexion& cx, const QString& sql_ids, const QVariantList& valores_ids,
                                            const QDate& desde, const QDate& hasta);
    // The same for the lines of runs lying wholly from `desde` to `hasta`,
    // whatever month they are booked to (as engine/sueldo_integral.h's
    // suma_conceptos_integral takes them by dates).
    static Resultado<NominaTrasEgreso> leer_por_fechas(Conexion& cx, const QString& sql_ids,
                                                       const QVariantList& valores_ids, const QDate& desde,
                                                       const QDate& hasta);
    // What the worker's pay `total`, which holds the lines, counts to his
    // egress, exact: `total` less, for each line, the share of its days
    // after the egress (its amount x those days / its days), taken
    // `veces(line)` times (0 leaves it out: the parts a caller adds).
    PagoServido contado(int id_trabajador, const QDate& mes, const Decimal& total,
                        const std::function<int(const LineaTrasEgreso&)>& veces) const;
    // What those lines paid past his egress, to the cent.
    Decimal pasado(int id_trabajador, const QDate& mes, const std::function<int(const LineaTrasEgreso&)>& veces) const;
    // The runs of the lines, one text each: "NÓMINA QUINCENAL del
    // 01/12/2026 al 15/12/2026, pagada por el movimiento 1: cuenta 10 de sus
    // 15 días, hasta el egreso del 10/12/2026"; none when there are none.
    QStringList corridas(int id_trabajador, const QDate& mes) const;

private:
    static Resultado<NominaTrasEgreso> leer_donde(Conexion& cx, const QString& condicion, const QVariantList& valores,
                                                  const QString& sql_ids, const QVariantList& valores_ids,
                                                  const std::function<bool(const LineaTrasEgreso&)>& tomar);
    // The share past the egress of the lines taken, exact.
    PagoServido parte_pasada(int id_trabajador, const QDate& mes,
                             const std::function<int(const LineaTrasEgreso&)>& veces) const;
    std::map<int, std::vector<LineaTrasEgreso>> lineas_;  // by worker
};

// What a sheet says of the runs a table counted only to the egress: each
// worker ("id name") and his runs; empty when there are none.
QString aviso_corridas_tras_egreso(const std::vector<std::pair<QString, QStringList>>& corridas);

// What a table's window says when it is stored: "Proceso Completado", then
// the runs it counted only to an egress (`aviso`), when there are any.
QString texto_cuadro_guardado(const QString& aviso);
