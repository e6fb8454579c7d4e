#pragma once
// The AR-I estimate of a worker (the form is formulario_ari.h): the worker
// and his dependants, the vacation days the estimate counts, the estimate
// of the year's remuneration, the integral salary already paid, the tax
// already withheld, and the build that writes the form's inputs.
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
class Hoja;

struct TrabajadorAri {
    int id = 0;
    QString nombre;
    QString apellido;
    QString venezolano;
    QString cedula;
    QString rif;
    Decimal sueldo;
    QDate fecha_ing;  // invalid: none recorded
};

// The worker of that id; none when there is no such worker.
Resultado<std::optional<TrabajadorAri>> buscar_trabajador_ari(Conexion& c, int id);
// The worker's dependants: every row of autcliente that names him.
Resultado<int> carga_familiar(Conexion& c, int id);
// The vacation and vacation-bonus days of the year: the company's statutory
// days (emp_dias_vac_ley + emp_bono_vac_ley) and one more day a calendar
// year since the year of hire, counting it (`anio` − year hired + 1, at most
// 15; no date of hire counts none).
Resultado<int> dias_vacaciones_ari(Conexion& c, int anio, const QDate& fecha_ing);

// The estimate of the year's remuneration from salary S, month M (0 to
// 12) and days D (profit sharing + vacation): S × (12.5 − M) + D × S / 30.
Decimal percibir(const Decimal& sueldo, int mes, const Decimal& dias);
// The salary the estimate averages with "Sueldo Promedio": the worker's
// integral salary of the months before today's in `anio` (in January,
// October to December of the year before), over the months that had any;
// the stored salary when none had.
Resultado<Decimal> sueldo_promedio_ari(Conexion& c, int id, int anio, const Decimal& sueldo, const QDate& hoy);
// The integral salary of months 1 to `mes` of `anio`; 0 for month 0.
Resultado<Decimal> pagado(Conexion& c, int id, int anio, int mes);
// The tax withheld in `anio`: the worker's lines of income-tax concepts
// summed by liability account, each sum made positive, added up.
Resultado<Decimal> retencion(Conexion& c, int id, int anio);

// Writes the company's two AR-I percentages (empresa.gto_edu, ser_med);
// one below 0 or that its column cannot hold as typed is refused naming
// its box ("El campo Servicios Médicos % admite 2 decimales").
Resultado<void> guardar_porcentajes_ari(Conexion& c, const Decimal& educacion, const Decimal& medicos);

// What the window hands the build, its boxes as typed.
struct OpcionesAri {
    QString codigo;      // "Trabajador"
    QString anio;        // "Año"
    int mes = 0;         // "Mes:" 0 "Seleccione", 1 to 12
    QString unidad;      // "U.T"
    QString art63;       // "ART.  63 DE LA LEY"
    QString carga;       // "Carga Familiar"
    QString vacaciones;  // "Vacaciones"
    QString utilidades;  // "Utilidades"
    QString educacion;   // "Gastos por educación %"
    QString medicos;     // "Servicios Médicos %"
    bool sueldo_promedio = false;
    QString empresa;  // the company's name
    QDate hoy = QDate::currentDate();
    // Asked before percentages other than the stored ones are stored;
    // false: the form is built all the same and the stored ones stay.
    std::function<bool()> guardar_porcentajes;
};

// The form for the worker: the general cells first (quarter, company,
// year, tax unit, rebate, dependants, the two deductions), then, with a
// worker code that is a whole number, the company's percentages are stored
// (when they are others than those stored) and the personal cells emptied
// and, when the worker exists, written.
// Boxes that are no number stop it naming the box, and so do percentages
// to be stored that the company cannot keep (guardar_porcentajes_ari,
// before the question); a code that is none
// stops it with "Debe especificar un trabajador" (the general cells stay).
Resultado<void> construir_ari(Conexion& c, Hoja& h, const OpcionesAri& o);
