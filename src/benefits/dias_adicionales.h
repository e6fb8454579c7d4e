#pragma once
// The values of one worker's month of the ledger trab_intereses entered by
// hand ("Días Adicionales"): the days (ti_diasm) and the guarantee
// (ti_prestacionesm), -1 meaning none and 0 a real override, and the
// month's average integral salary (ti_si). The benefit tables read them
// back when they compute that month.
#include <QDate>
#include <QString>
#include <optional>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;

// The worker and month a benefit table hands over as "id;month": the month
// as "mm-yyyy" (guarantee table) or "MM/YYYY" (ledger table).
struct SeleccionDiasAdicionales {
    int id_trabajador = 0;
    QDate mes;          // the first day of the month
    QString texto_mes;  // as received
};
std::optional<SeleccionDiasAdicionales> leer_seleccion_dias(const QString& parametro);

struct ValoresDiasAdicionales {
    Decimal dias = Decimal(-1);
    Decimal prestaciones = Decimal(-1);
    Decimal sueldo_integral;
};

// The month's row; -1, -1 and 0 when the ledger has none.
Resultado<ValoresDiasAdicionales> cargar_dias_adicionales(Conexion& c, int id_trabajador, const QDate& mes);

// Stores the three values in the month's row and sets its computed days
// and guarantee to 0 (until the table is stored again). A month the ledger
// does not hold yet gets its row, every computed column 0 (days, guarantee,
// advances, interest, balance, the Literal C pair) beside the three values:
// a table that cannot be stored until a month's salary is known takes it
// from here. One transaction. Refused, nothing written, for a month on or
// before the worker's opening balance (exigir_meses_tras_saldo_inicial) or
// after the month of his egress,
// and before it for a value its column cannot hold as typed, named by the
// window's caption ("El campo Total Prestaciones admite hasta ...",
// "El campo Salario Integral Promedio admite 2 decimales") or a negative
// average integral salary.
Resultado<void> guardar_dias_adicionales(Conexion& c, int id_trabajador, const QDate& mes,
                                         const ValoresDiasAdicionales& v);
