#pragma once
// The distribution of the integral salary ("Distribución Salario
// Integral"): a run whose period starts in one month and ends in the next
// leaves its integral-salary rows (trab_si) counted whole in the first
// month; the user splits each row of one worker and one such period into a
// row inside each month, with amounts that add up to the row's.
#include <QDate>
#include <QString>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;

// A period of integral-salary rows whose start and end months differ.
struct PeriodoSi {
    QDate desde;
    QDate hasta;
    // "DD/MM/YYYY  Al  DD/MM/YYYY"
    QString texto() const;
};

// The periods of every worker whose start and end month numbers differ,
// the latest start first (one statement).
Resultado<std::vector<PeriodoSi>> periodos_distribucion(Conexion& c);

// A period back from the text of the list; invalid dates when the text is
// none.
PeriodoSi leer_periodo_si(const QString& texto);

// A row of the worker in the period.
struct LineaSi {
    int id_concepto = 0;
    QString descripcion;
    Decimal monto;
    int id_proceso = 0;
    int id_nomina = 0;  // the worker type of the run
};

// The worker's rows of the period with their concept's description.
Resultado<std::vector<LineaSi>> lineas_distribucion(Conexion& c, int id_trabajador, const PeriodoSi& periodo);

// A row and how it is split: `primer_mes` from the period's start to the
// end of its month, `segundo_mes` from the first day of the end's month to
// the period's end.
struct RepartoSi {
    LineaSi linea;
    Decimal primer_mes;
    Decimal segundo_mes;
};

// Replaces the worker's rows of the period by two rows for each given row,
// in one transaction. Refused, with nothing changed, when a row's two
// amounts do not add up to its amount (to the cent) or one, at the cent,
// is more than its column holds ("El campo 01/2024 de <concepto> admite
// hasta 99.999.999,99").
Resultado<void> guardar_distribucion(Conexion& c, int id_trabajador, const PeriodoSi& periodo,
                                     const std::vector<RepartoSi>& repartos);
