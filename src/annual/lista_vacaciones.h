#pragma once
// The collective vacation list: one row per active worker of the vacation
// run list (trab_personalizado rows whose vacacion is not 0) with his
// entitlement (derecho_vacaciones.h), the enjoyment end date and the
// return date counted in working days from the common start date, the rest
// days and holidays inside the enjoyment, the collective-contract days and
// the salary base of the vacation pay.
//
// Speed: the rows are read by a fixed number of set statements whatever
// the number of workers (the workers, the run list, the vacation counts,
// the shifts, the holidays once, the salary bases), then computed in
// memory.
//
// Each worker's values start afresh: a worker whose figures cannot be
// computed (no hire date, no salary where the base needs it) gets an
// unticked row marked as failed, and the build names him in one message.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "annual/derecho_vacaciones.h"
#include "bd/decimal.h"
#include "bd/resultado.h"

// The collective vacation window's inputs.
struct EntradaListaVacaciones {
    QDate fecha_inicio;       // "Fecha inicio:"
    QDate regreso_colectivo;  // "Regreso Colectivo" (invalid: none)
    QDate sueldo_desde;       // the accumulated-salary range (invalid: none)
    QDate sueldo_hasta;
    OpcionesDerecho opciones;
    bool validar_regreso = false;   // "Validar regreso"
    bool validar_feriados = false;  // "Validar feriados"
    bool promediar = false;         // "Promediar asignaciones en base a días"
    // The company's flags as stored (the company settings read at log-on).
    int empresa_colectivo = 0;
    int empresa_gobierno = 0;
    // The company settings the window holds from its last reading; what an
    // empty company column leaves unread keeps these.
    EmpresaVacaciones empresa;
};

// The weekly rest flags of a worker, Monday to Sunday (dddlu ... ddddo).
using DiasDescansoSemana = std::array<bool, 7>;

// The worker's two rest-day slots, weekday names as nombre_dia writes
// them: Monday goes to the first slot, Tuesday to the second, any other
// day to the first while it is empty, else to the second (replacing it);
// with no flag, "Sábado" and "Domingo".
struct RanurasDescanso {
    QString primera;
    QString segunda;
};
RanurasDescanso ranuras_descanso(const DiasDescansoSemana& descansa);

// The two rest-day counts from `desde` to `hasta` (both included), by the
// same slots: each rest weekday counted, Monday's into the first, Tuesday's
// into the second, any other day's into the first while it is 0, else into
// the second. When both end 0, the Saturdays (kinds 0 and 2) and the
// Sundays.
std::pair<int, int> contar_descansos(const DiasDescansoSemana& descansa, const QDate& desde, const QDate& hasta,
                                     int tipo_semana);

// One row of the list.
struct FilaVacacion {
    QString clave;  // "A" and the row's position from 1
    int id_trabajador = 0;
    QString trabajador;    // trimmed name, a blank, trimmed surname
    int icono = 0;         // 1 "Femenino", 2 any other sex, 0 none given
    bool marcada = false;  // stands in the run list (and was computed)
    // The figures could not be computed (`motivo` says why): the row is
    // unticked and its computed columns empty.
    bool fallida = false;
    QString motivo;

    QDate fecha_ingreso;
    QDate fecha_inicio;
    QDate fecha_fin;
    QDate fecha_regreso;
    DerechoVacaciones derecho;
    int descansos_1 = 0;  // "Sábados": the first rest-day count
    int descansos_2 = 0;  // "Domingos": the second
    int feriados = 0;
    Decimal contrato_1;
    Decimal contrato_2;
    QString cedula;    // the identity number read as a whole number (empty when it is none)
    Decimal sueldo;    // the salary base
    QString variable;  // of the worker type
    int vac_dias = 0;  // of the run-list row
    QString observacion;
    QString dias_pendientes;  // empty when null
    Decimal sueldov;

    // How the dates were counted.
    int tipo_semana = 0;
    RanurasDescanso ranuras;
};

// The list's 22 columns in order: "Trabajador", "Fecha Ingreso", "Fecha
// Inicio", "Fecha Fin", "Fecha Regreso", "Días Ley", "Bono Vac.", "Días
// Adic Ley", "Bono Adic Ley", "Sábados", "Domingos", "Feriados",
// "Id_trabajador", "Col 1.", "Col 2.", "Cédula", "Sueldo", "Variable",
// "vac_dias", "obser", "Días pendientes", "sueldov".
QStringList encabezados_lista_vacaciones();
// The row's texts under them (dates "DD/MM/YYYY", numbers as a box shows
// them).
QStringList columnas_fila(const FilaVacacion& f);

struct ListaVacaciones {
    // Failed after the list was cleared (the worker query or a set read):
    // no rows, and this failure to show.
    Resultado<void> estado;
    std::vector<FilaVacacion> filas;
    // Shown after the build, in order: the company setting that could not
    // be read, and one message naming the workers whose figures could not
    // be computed.
    QStringList avisos;
    // The company settings as now read (the window keeps them).
    EmpresaVacaciones empresa;
};

// A collective return date, when given, must come after the start: the
// enjoyment ends the day before it, never before it starts. The refusal's
// text, or nullopt when the dates agree (or no return date is given).
std::optional<QString> rechazo_regreso_colectivo(const QDate& inicio, const QDate& regreso);

// Builds the list. Refused, with nothing read and the window's rows kept,
// when a salary range date is missing: "Promediar" needs both, and without
// it one alone is no range ("Debe especificar las fechas para el sueldo
// acumulado"); or when the collective return date is not after the start
// (rechazo_regreso_colectivo).
Resultado<ListaVacaciones> construir_lista_vacaciones(Conexion& c, const EntradaListaVacaciones& e);
