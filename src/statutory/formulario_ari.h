#pragma once
// The AR-I form on the report sheet: 28 columns (A to AB) and 86 rows with
// the form's texts, boxes, number formats, the income-tax tariff and the
// cell formulas that turn the inputs into the boxes A to K. The template is
// data (formulario_ari.cpp); the sheet recomputes the boxes whenever an
// input changes. A formula that divides by 0 (a tax unit of 0, B = 0, the
// estimate equal to what was paid) leaves its box, and every box that uses
// it, empty; the exported workbook keeps the formula.
//
// The inputs the window writes (cells of the form):
//   A14 name; J14/K14 or J15/K15 the nationality mark and the cédula;
//   S14 to AB14 the tax id, one character each (cut at AB14); A18 company;
//   Z18 year; P19/S19/U19/W19 the quarter; C26 the year's estimate; I32 the
//   tax unit; T36 and T39 the education and medical shares of A (formulas
//   "F32*<pct>/100"), T37 and T38 0; K54 the personal rebate; G55 the
//   dependants; T68 tax withheld so far; T69 remuneration paid so far.
#include <QString>
#include <utility>

#include "bd/decimal.h"

class Hoja;

constexpr int columnas_ari = 28;
constexpr int filas_ari = 86;

// (column, row) of a cell named as the formulas name it ("T29").
std::pair<int, int> celda_ari(const char* nombre);

// Lays the whole form on the sheet (what was there is dropped).
void preparar_formulario_ari(Hoja& h);

// What the window writes that does not depend on the worker.
struct GeneralesAri {
    QString empresa;
    QString anio;
    int mes = 0;  // 0 "Seleccione", 1 to 12
    Decimal unidad_tributaria;
    Decimal rebaja_personal;
    Decimal carga;
    Decimal pct_educacion;
    Decimal pct_medicos;
};
void escribir_generales_ari(Hoja& h, const GeneralesAri& g);

// What the window writes of the worker.
struct PersonalesAri {
    QString nombre;      // apellido + " " + nombre
    QString venezolano;  // "V" (any case) or another nationality
    QString cedula;
    QString rif;
    Decimal percibir;
    Decimal retencion;
    Decimal pagado;
};
// Empties every personal cell (name, nationality boxes, tax id boxes) and
// sets the worker's three amounts to 0.
void limpiar_personales_ari(Hoja& h);
void escribir_personales_ari(Hoja& h, const PersonalesAri& p);
