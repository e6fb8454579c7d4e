#pragma once
// The monthly figures of trab_tasa_interes: for each year (period) and
// month the interest rate in percent, a profit-sharing figure and a
// vacation figure. The rate window shows and writes one year; the periods
// dialog creates the twelve months of new years.
#include <QString>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
struct Contexto;

struct TasaMes {
    int mes = 0;         // 1 to 12
    Decimal porcentaje;  // tasa_porc
    Decimal utilidad;    // tasa_utilidad
    Decimal vacacion;    // tasa_vacacion
};

// A figure is written as given: one its column cannot hold (more than 5
// decimals, more than 9.999.999.999,99999) is refused naming it and the
// limit ("El campo % del mes 3 admite 5 decimales"), never rounded.

// "Utilidad" is a factor, the share of the year paid as profit sharing
// (30 days: 30/360 = 0,08333): the social-benefit ledger multiplies the
// daily salary by it. A figure below 0 or above 1 cannot be one (30 typed
// as days would pay thirty times a year's pay): the refusal says so for the
// month (0: the new years' figure) and names the factor of those days.
std::optional<QString> rechazo_factor_utilidad(const Decimal& v, int mes = 0);

// The interest rate of a month is 0 or more: a rate below 0 would make the
// ledger take interest from the worker. The refusal names the month ("La
// tasa de interés del mes 3 (-24) no puede ser menor que 0").
std::optional<QString> rechazo_tasa(const Decimal& v, int mes);

// "Vacaciones" (the vacation-bonus figure of a month) is 0 or more, as the
// ledger reads it: the refusal names the month (0: the new years' figure).
std::optional<QString> rechazo_vacacion(const Decimal& v, int mes = 0);

// The years the table holds, oldest first.
Resultado<std::vector<int>> periodos_tasa(Conexion& c);

// The months of a year, in month order (a NULL figure reads 0).
Resultado<std::vector<TasaMes>> tasas_del_periodo(Conexion& c, int anio);

// Writes the figures of the months given to the year's rows, all in one
// transaction; only updates (a month the year lacks is not created). A
// figure its column or the grid cannot hold as given (named "% del mes 3",
// "Utilidad del mes 3", "Vacaciones del mes 3"), a "Utilidad" that is no
// factor, a rate below 0, or a failing statement writes nothing and
// answers the reason. The audit row "Actualizó al formulario tasa de
// interes " follows a save.
Resultado<void> guardar_tasas(Conexion& c, const Contexto& contexto, int anio, const std::vector<TasaMes>& meses);

// The years the periods dialog offers: `anio_actual` down to 1997.
std::vector<int> anios_periodos(int anio_actual);

// What crear_periodos did: the years whose months it inserted and what the
// window says of them: when "Utilidad" was left empty and the company's
// days gave the factor, the figure and where it came from; and, whenever it
// created any, that their interest rate is 0 until the clerk types it (the
// benefit tables refuse a month at 0 % where they count interest). Empty
// when it created none.
struct PeriodosCreados {
    std::vector<int> anios;
    QString aviso;
};

// Creates the twelve months of each year that has no row yet, with rate 0,
// the profit-sharing figure and the vacation figure as typed (0 when empty;
// a text that is no number is refused naming its box, "El campo Vacaciones
// «no» no es un número válido", and so is one its column or the grid
// cannot hold as typed, before anything is written), all in one
// transaction. A profit-sharing figure that is no factor fails; left
// empty, it is the company's profit-sharing days ("Utilidad:" of the
// company record) over 360, and said so; when the company gives none
// either, nothing is created and the refusal names both places (a company
// that grants no profit sharing types 0). A year with any month row is
// passed over. A failure answers "Ha sucedido el siguiente error " and
// why. The audit row "Creó períodos para el calculo de intereses" follows.
Resultado<PeriodosCreados> crear_periodos(Conexion& c, const Contexto& contexto, const std::vector<int>& anios,
                                          const QString& utilidad, const QString& vacacion);
