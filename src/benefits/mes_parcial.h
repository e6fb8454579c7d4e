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

class NominaTrasEgreso {
public:
    // The lines booked to the months from that of `desde` to that of `hasta`
    // of the workers whose ids the subquery `sql_ids` gives (its values
    // bound in order) that pay them past their egress.
    static Resultado<NominaTrasEgreso> leer(Conexion& cx, const QString& sql_ids, const QVariantList& valores_ids,
                                            const QDate& desde, const QDate& hasta);
    // What the worker's lines booked to the month of `mes` paid past his
    // egress, to the cent: each line's amount less its days up to the egress'
    // share, counted `veces(line)` times (0 leaves it out: the parts a
    // caller adds).
    Decimal pasado(int id_trabajador, const QDate& mes, const std::function<int(const LineaTrasEgreso&)>& veces) const;
    // The runs of those lines, one text each: "NÓMINA QUINCENAL del
    // 01/12/2026 al 15/12/2026, pagada por el movimiento 1: cuenta 10 de sus
    // 15 días, hasta el egreso del 10/12/2026"; none when the month has none.
    QStringList corridas(int id_trabajador, const QDate& mes) const;

private:
    std::map<int, std::vector<LineaTrasEgreso>> lineas_;  // by worker
};

// What a sheet says of the runs a table counted only to the egress: each
// worker ("id name") and his runs; empty when there are none.
QString aviso_corridas_tras_egreso(const std::vector<std::pair<QString, QStringList>>& corridas);

// What a table's window says when it is stored: "Proceso Completado", then
// the runs it counted only to an egress (`aviso`), when there are any.
QString texto_cuadro_guardado(const QString& aviso);
