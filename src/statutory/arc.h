#pragma once
// The annual income-tax withholding certificates (AR-C) of a year: the
// beneficiaries (the company's workers, from the processed payroll, or its
// suppliers, from the suite's purchase documents), their month figures and
// the certificates laid one under the other on the report sheet
// (statutory/hoja_arc.h lays the four blocks of each).
//
// Month figures: remuneration paid or credited ("REM/ABONAD"), the
// withholding percentage as shown ("PORCENT.") and the tax withheld
// ("IMP/RET").
//   Supplier: every purchase document's first and second withholding dated
//   in the month whose rate is above 0, the first ones before the second
//   ones, each in date and document order; remuneration += base, tax +=
//   base x rate / 100 - subtrahend. The rate text lists each rate (es_VE
//   "###,###.00": 3 is "3,00", 0.5 is "0,50") the first time it is seen,
//   joined by " , "; "0,00" when there is none.
//   Worker: his non-zero lines of the month of "Total" concepts flagged as
//   income-tax base (or integral salary), neither loans nor advances, in
//   payroll types that are no food-ticket payroll, summed by line rate
//   (groups summing to 0 dropped); remuneration is their total, the rate
//   text that of the last group with a rate in rate order (empty when
//   none). The tax is the absolute value of the month's sum of his lines of
//   the income-tax withholding concepts ("Total", any payroll type).
//
// A certificate run reads the year's figures of all its beneficiaries with
// a fixed number of set statements and applies these rules in memory.
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
class Hoja;

struct MontosMesArc {
    Decimal rem;   // remuneration paid or credited
    Decimal imp;   // tax withheld
    QString porc;  // the rate text
    bool operator==(const MontosMesArc&) const = default;
};
using MesesArc = std::array<MontosMesArc, 12>;

enum class BuscarArc { Ninguno, Proveedor, Trabajador };

// The window's options as typed.
struct OpcionesArc {
    BuscarArc buscar = BuscarArc::Ninguno;
    QString anio;              // the year box as typed
    bool todos = true;         // "Todos los Contribuyentes"
    QString codigo;            // one supplier code or worker id; empty: all
    int id_tipo_empleado = 0;  // 0: "(Todos)" (workers only)
    qint64 id_sucursal = 0;    // 0: "(Seleccione)" (workers only)
    bool sueldo_integral = false;
};

// The checks of a build, in order: "Debe seleccionar una opción en buscar",
// "Debe especificar un año", "verifique el año seleccionado" (the year must
// be a whole number from 1 to 9999). Answers the year.
Resultado<int> revisar_opciones_arc(const OpcionesArc& o);

// One certificate's beneficiary with the year's figures.
struct BeneficiarioArc {
    QString codprov;        // a supplier; empty for a worker
    int id_trabajador = 0;  // a worker
    QString nombre;         // worker: nombre + " " + apellido; supplier: nombre
    QString nacionalidad;   // worker: venezolano; supplier: tipo
    QString cedula;         // worker: cedula; supplier: codigo
    QString rif;            // worker: rif (empty when none); supplier: empty
    MesesArc meses;
};

// The beneficiaries of the options (the checks passed), ordered by code,
// with their figures. Workers: ticked "Todos", every worker with a payroll
// line of any year, else those with a non-zero line of an income-tax
// concept starting in the year; the code (a worker id that is no whole
// number selects nobody), type and branch narrow it. Suppliers: ticked,
// those with a purchase document declared in the year, else those with a
// first withholding above 0 dated in the year; the code narrows it. A
// worker without nationality or cédula, or a supplier without name, letter
// or number, is refused naming him, with the beneficiaries before him.
struct LecturaArc {
    std::vector<BeneficiarioArc> beneficiarios;
    std::optional<Fallo> fallo;  // the beneficiary that stopped the list
};
Resultado<LecturaArc> leer_arc(Conexion& c, const OpcionesArc& o);

// The beneficiary box's look-up: the supplier of that code, or the worker
// of that id, with his name (a supplier's followed by a blank); nullopt when
// there is none (or the id is no whole number).
struct BeneficiarioHallado {
    QString codigo;
    QString nombre;
};
Resultado<std::optional<BeneficiarioHallado>> buscar_beneficiario_arc(Conexion& c, BuscarArc buscar,
                                                                      const QString& texto);
