#pragma once
// What a worker earned at a date, from the salary history (trab_hist_sdo).
// Every change of his base salary leaves a row with an empty ths_var, every
// change of one of his additional fields a row whose ths_var is the field's
// id; a row says that from ths_fecha on the value went from ths_sdo_ant to
// ths_sdo_act. Several changes of one value on one day leave the value of
// the last one entered (the highest ths_id): the value of a day is never
// the sum of its changes.
//
// The receipts, the benefit ledger, the average integral salary and the
// IVSS files read it here. A base salary of 0 or below read from a row is a
// salary nobody gave: it reads 0, the unknown salary, never a negative one. Each answers the failure of a statement
// that fails; the caller shows it. Nothing is written.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;

// The monthly salary as the benefit ledger takes it, for many workers
// (those whose ids the subquery `sql_ids` gives, its values bound in order),
// asked in memory for dates whose months lie from `desde` to `hasta` (the
// posted additional concepts are read for those months): the fields that
// count as salary, the histories and the postings are read by three
// statements.
class SueldosHistoricos {
public:
    static Resultado<SueldosHistoricos> leer(Conexion& cx, const QString& sql_ids, const QVariantList& valores_ids,
                                             const QDate& desde, const QDate& hasta);
    // The worker's salary at `fecha`, the sum of the parts switched on (0
    // with both off):
    // - `historial`: the base salary found in its history: the value set on
    //   the date itself; when that is 0 or there is none, the value left by
    //   the latest earlier day of changes; when that is 0 too or there is
    //   none, the value left by the earliest later day (the salary known
    //   first).
    // - `adicionales`: the amounts of his processed lines of additional
    //   concepts (trab_conceptos.adicional) booked in the date's month
    //   (periodo and anio), plus, for each additional field that counts as
    //   salary (an id_adicional whose trab_datos_adicionales.sueldo is true
    //   on any worker's row), the value of his history of that field found
    //   the same way, except that a value of 0 is a value (it stops the
    //   search).
    // Nothing is rounded; the history is read at its 2 decimals.
    Decimal en_fecha(int id_trabajador, const QDate& fecha, bool adicionales, bool historial) const;

private:
    struct Cambio {
        QDate fecha;
        Decimal valor;
    };
    QStringList campos_;  // the additional fields that count as salary
    // By worker, then by history (ths_var: empty for the base salary), in
    // date order and, within a day, in the order entered.
    std::map<int, std::map<QString, std::vector<Cambio>>> historias_;
    std::map<int, std::map<std::pair<int, int>, Decimal>> adiciones_;  // by worker, (anio, periodo)
};

// Which change of the base-salary history sueldo_en_fecha reads.
enum class CambioEnFecha {
    UltimoHasta,   // the latest change on or before the date: the salary it set
    PrimeroHasta,  // the earliest change on or before the date: the salary it set
    PrimeroDesde,  // the earliest change on or after the date: the salary it replaced
    UltimoDesde,   // the latest change on or after the date: the salary it replaced
};

// One figure of the worker's base-salary history measured against `fecha`
// (the end of the period the caller looks at): UltimoHasta gives the salary
// in force on that date, PrimeroDesde the salary before a change dated on it
// or later. Changes of one day come in the order they were entered (the
// last one first where the latest is asked for). 0 when the worker has no
// change on the chosen side of the date.
Resultado<Decimal> sueldo_en_fecha(Conexion& cx, int id_trabajador, const QDate& fecha, CambioEnFecha cambio);

// The base-salary histories of many workers (those whose ids the subquery
// `sql_ids` gives, its values bound in order), read by one statement: what
// sueldo_en_fecha answers, asked in memory for any worker and date.
class HistorialesSueldo {
public:
    static Resultado<HistorialesSueldo> leer(Conexion& cx, const QString& sql_ids, const QVariantList& valores_ids);
    // As sueldo_en_fecha(id_trabajador, fecha, cambio).
    Decimal en_fecha(int id_trabajador, const QDate& fecha, CambioEnFecha cambio) const;
    // The workers with at least one change.
    std::vector<int> trabajadores() const;

private:
    struct Cambio {
        QDateTime fecha;
        qint64 id = 0;
        Decimal anterior;
        Decimal actual;
    };
    std::map<int, std::vector<Cambio>> cambios_;  // by worker, in date order, then in the order entered
};
