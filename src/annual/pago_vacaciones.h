#pragma once
// What a vacation process pays the list's figures with. Each figure reaches
// the formulas as a variable of the run ("Días Ley" sDiasVacaD, "Bono Vac."
// sBonoVacaD, "Días Adic Ley" sDiasVacaT, "Bono Adic Ley" sBonoVacaT); the
// process's "Total" concepts that name it, or name a concept whose formula
// names it, pay it. The formulas are the company's data (the default
// set-up's pays the additional bonus days times 0): the window says which
// concept and formula pay each figure, and which of them pay nothing.
#include <QString>
#include <vector>

#include "bd/resultado.h"

class Conexion;

struct PagoFiguraVacacion {
    QString figura;    // the list's column: "Días Ley", "Bono Vac.", ...
    QString variable;  // sDiasVacaD, ...
    QString concepto;  // the paying concept's description; empty: none pays it
    QString formula;
    bool paga_cero = false;  // the formula multiplies its whole value by 0
};

// The four figures in the list's order, each with the first concept by
// priority that pays it.
Resultado<std::vector<PagoFiguraVacacion>> pagos_vacacion(Conexion& c, int id_proceso);

// True when the formula is a product whose last factor is 0 ("A*(B)*0"):
// no "+", "-", comparison, ";" or "or"/"and" outside parentheses, and "*0"
// at its end, so it gives 0 whatever the names hold.
bool multiplica_por_cero(const QString& formula);

// The window's account: how the additional days and bonus are counted (by
// the worker's confirmed vacations, or by years of service with the
// options "Calcular días adicionales a la fecha" and "Bono adicional a la
// fecha"), and, figure by figure, the concept and formula that pay it.
QString texto_pagos_vacacion(const std::vector<PagoFiguraVacacion>& pagos, bool dias_a_la_fecha, bool bono_a_la_fecha);
