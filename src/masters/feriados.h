#pragma once
// The company's public holidays (trab_dia_feriado): one date a row, every
// year's in one list. es_feriado answers for one date.
#include <QDate>
#include <optional>
#include <vector>

#include "bd/resultado.h"

class Conexion;
struct Contexto;

// Every holiday, oldest first.
Resultado<std::vector<QDate>> listar_feriados(Conexion& c);

// Adds the date, "Creó el dia feriado DD/MM/YYYY". A date that is already
// a holiday (the key refuses it) or any other failure writes nothing and
// answers "Ha sucedido el siguiente error " with the description.
Resultado<void> agregar_feriado(Conexion& c, const Contexto& contexto, const QDate& fecha);

// Removes the date (nullopt: none chosen), "Eliminó el dia feriado
// DD/MM/YYYY"; failures as for agregar_feriado.
Resultado<void> eliminar_feriado(Conexion& c, const Contexto& contexto, const std::optional<QDate>& fecha);

// True when the day is in trab_dia_feriado (whatever time the row carries).
// An invalid date is no holiday. Fails when the look-up fails.
Resultado<bool> es_feriado(Conexion& c, const QDate& fecha);
