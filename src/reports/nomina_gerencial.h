#pragma once
// "Nómina Gerencial": one processed payroll run (a process and its exact
// period) as a management sheet. One row per worker (surname, name, then
// id), one column per concept of movement type "Total" that moved money in
// the run, grouped as salary assignments (integral-salary concepts),
// non-salary assignments and deductions (special deductions left out),
// then "Total Asignación", "Total Deducción", "Total Cancelar" and the net
// at the dollar rate typed ("BCV" over the rate as typed); "Resumen
// Totales" sums every column. Totals are sheet formulas; the concept
// amounts are read exactly.
//
// Rows 1 to 6 the company heading ("Período Desde … Al …"), row 7 the
// process and worker type and the group titles (merged), row 8 the
// headings on the 3-D light colour, the workers from row 9. One statement
// reads every amount, whatever the number of workers and concepts.
#include <QColor>
#include <QDate>
#include <QString>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
struct Contexto;
class Hoja;

// "Mostrar:", in the list's order.
enum class MostrarGerencial { Todos = 0, Asignaciones, Deducciones };

struct FiltroGerencial {
    int id_proceso = 0;  // 0 is refused
    QString proceso;     // the process's text, for row 7
    int id_nomina = 0;   // worker type; 0: every one
    QString nomina;      // its text ("(Todos)")
    QDate desde;
    QDate hasta;
    QString dolar;  // the rate as typed: "40", "40,5" or "40.5"
    MostrarGerencial mostrar = MostrarGerencial::Todos;
};

// The group of a concept column.
enum class GrupoGerencial { Asignaciones = 1, NoSalariales = 2, Deducciones = 3 };

struct ConceptoGerencial {
    int id = 0;  // id_concepto_nomina
    QString descripcion;
    GrupoGerencial grupo = GrupoGerencial::Asignaciones;
    int prioridad = 0;
};

struct MontoGerencial {
    int id_trabajador = 0;
    QString nombre;  // apellido + " " + nombre
    int id_concepto = 0;
    Decimal total;
};

struct DatosGerencial {
    std::vector<ConceptoGerencial> conceptos;  // by group, priority, id
    std::vector<MontoGerencial> montos;        // by surname, name, worker
};

// The run's amounts by worker and concept (those that add up to 0 left
// out), of the groups the choice shows.
Resultado<DatosGerencial> leer_gerencial(Conexion& c, const FiltroGerencial& f);

// "Período Desde DD/MM/YYYY Al DD/MM/YYYY".
QString titulo_gerencial(const QDate& desde, const QDate& hasta);
// The sheet of a window that just opened: 5 rows, 6 columns, "Nómina
// Procesada ".
void preparar_gerencial(Conexion& c, const Contexto& contexto, Hoja& h, const QColor& fondo);
// The management sheet. Refused, leaving the heading, without a process
// ("Debe seleccionar un proceso de nómina") or without a rate that is a
// number other than 0 ("Debe especificar un monto del dólar").
Resultado<void> nomina_gerencial(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroGerencial& f,
                                 const QColor& fondo);
