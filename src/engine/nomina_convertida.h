#pragma once
// How far a worker's payroll of a month is converted: a month is valued on
// its payroll only when that payroll reaches its end (or the worker's
// egress). The processes that pay his salary are those of his processed
// lines of integral-salary concepts ("Total", sueldo_integral) that touch
// the month, special processes left out (they book to another month). A
// day of the month is converted when such a line of his covers it, or when
// a calendar period of one of those processes that covers it
// (trab_proceso_calendario) is marked processed or holds the start of such
// a line of his (the run converted that period, whether or not it paid
// him that day). A month none of whose days such a line touches is not
// judged here: whoever reads its salary finds none.
//
// The lines and the calendar periods of a range of months are read by two
// statements whatever the number of workers, and asked in memory.
#include <QDate>
#include <QString>
#include <QVariantList>
#include <map>
#include <vector>

#include "bd/resultado.h"

class Conexion;

// Days of a month whose payroll is not converted, both ends counted.
struct TramoSinConvertir {
    QDate desde;
    QDate hasta;
};

// "16/12/2026 - 31/12/2026 sin convertir", the spans joined by ", ".
QString texto_sin_convertir(const std::vector<TramoSinConvertir>& tramos);

class NominaConvertida {
public:
    // The lines of the workers whose ids the subquery `sql_ids` gives (its
    // values bound in order) that touch the months from that of `desde` to
    // that of `hasta`, and the calendar periods that touch them.
    static Resultado<NominaConvertida> leer(Conexion& cx, const QString& sql_ids, const QVariantList& valores_ids,
                                            const QDate& desde, const QDate& hasta);
    // The spans of the worker's month of `mes`, from its first day (or his
    // hire `ingreso`, when later) to its last (or his `egreso`, when
    // earlier), not converted yet, in order; none when the month is
    // converted to its end, when no line of his touches it, or when he is
    // not in service in it.
    std::vector<TramoSinConvertir> sin_convertir(int id_trabajador, const QDate& mes, const QDate& ingreso,
                                                 const QDate& egreso) const;

private:
    struct Linea {
        int id_proceso = 0;
        QDate inicio;
        QDate fin;
    };
    struct Periodo {
        QDate desde;
        QDate hasta;
        bool procesado = false;
    };
    std::map<int, std::vector<Linea>> lineas_;      // by worker
    std::map<int, std::vector<Periodo>> periodos_;  // by process
};
