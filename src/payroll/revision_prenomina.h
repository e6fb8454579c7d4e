#pragma once
// The review sheet of a pre-payroll run ("Hoja de Revisión"): one block per
// worker laid out as a payslip (hoja/recibo.h: the worker's data, his
// "Total" concept lines, assignments before deductions and each kind by
// priority, his three totals with his observation in a box beside them),
// then the number of workers and the general totals.
//
// A worker is listed when he has a line of the run whose amount is not 0;
// his lines shown are those of "Total" concepts whose amount is not 0.
// Special concepts (aportes) are shown only when asked, in grey, and then
// summed apart ("Total Aportes"), never into the pay totals. A total to pay
// below 0 turns its row yellow. Column 7 of every row of a worker's block
// (his data, his lines, his totals) holds his id, and column 8 of each
// concept line the line's (both hidden), for the window to read back.
#include <QColor>
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "payroll/prenomina_corrida.h"

class Conexion;
class Hoja;
struct Contexto;

// Orders of the workers.
enum OrdenRevision {
    orden_apellido = 0,  // surname, first name; the name reads surname first
    orden_nombre = 1,
    orden_codigo = 2,
    orden_cedula = 3,  // descending
    orden_ingreso = 4,
};

struct FiltroRevision {
    // The run; "(Todos)" and the custom list both list every worker type's
    // lines (the type counts only above 0); the branch is the worker's
    // (trabajador.cla_id).
    SeleccionPrenomina corrida;
    int id_trabajador = 0;       // above 0: that worker alone
    int orden = orden_apellido;  // another value: as the database gives them
    bool aportes = false;        // "Ver conceptos especiales"
};

struct LineaRevision {
    int id_pre_nomina = 0;
    QString tipo_concepto;  // "Asignación" or "Deducción"
    QString descripcion;    // with the worker's withholding rate and the line's note
    Decimal cantidad;
    Decimal monto;  // deductions negative
    bool aportes = false;
    QString comentario_02;  // the run's observation (NULL: empty)
    QString observacion;    // the worker's observation (NULL: empty)
};

struct TrabajadorRevision {
    int id = 0;
    QString cedula;
    QString nombre;  // as the order shows it
    QString cuenta;
    QString banco;
    QString departamento;
    QString cargo;
    Decimal sueldo;
    QDate fecha_ingreso;
    std::vector<LineaRevision> lineas;
};

// The run's workers with their lines.
Resultado<std::vector<TrabajadorRevision>> leer_revision(Conexion& c, const FiltroRevision& filtro);

struct TotalesRevision {
    int trabajadores = 0;
    Decimal asignaciones;
    Decimal deducciones;
    Decimal aportes;
    // The run's observation of the last line written; none when no line was.
    std::optional<QString> observacion_corrida;
};

// Lays the sheet out from row 1 (the company heading in rows 2 to 4 titled
// "Hoja de Revisión Desde el DD/MM/YYYY Al DD/MM/YYYY", rows 1 to 5 kept in
// view, eight columns, the last two hidden); leaves the sheet unlocked and
// fila_actual on the row after the last total.
TotalesRevision escribir_revision(Conexion& c, const Contexto& contexto, Hoja& h, const QDate& desde,
                                  const QDate& hasta, const std::vector<TrabajadorRevision>& trabajadores, bool aportes,
                                  const QColor& fondo_ventana);

// The run's note under the sheet: two rows more, the first holding "NOTA: "
// and the note in bold over three columns and two rows, as tall as its
// text; then one more row. Nothing for an empty note.
void agregar_nota_revision(Hoja& h, const QString& nota);
