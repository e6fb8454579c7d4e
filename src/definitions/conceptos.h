#pragma once
// The concepts of a payroll process (trab_conceptos): one assignment or
// deduction each, evaluated by the engine in the order of its priority from
// its formula. Here: the record, its save (code, priority and the room the
// other concepts make for it), the listing in priority order, the moves up
// and down, the code change and the deletion.
//
// Priorities within a process: the assignments first (1, 2, ...), the
// deductions after them. A new assignment takes the place after the last
// assignment and pushes the deductions of its own process from that place on
// one step later; a new deduction goes after the last deduction, or right
// after the last assignment when the process has none. A save of a stored
// concept never changes its priority; only the moves do.
//
// The operations answer their outcome and show nothing; each change runs in
// one transaction. A failed statement answers "Ha sucedido el siguiente
// error " and its description.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "bd/resultado.h"

class Conexion;
struct Contexto;

// The width of a concept's code (trab_conceptos.codigo).
inline constexpr int largo_codigo_concepto = 20;

// The flags of a concept, in the order the concepts window shows them.
enum MarcaConcepto {
    marca_valor_manual,     // "Valor Manual": typed per worker, not computed
    marca_sueldo_integral,  // "Sueldo Integral"
    marca_recibo,           // "Aparece en Recibo"
    marca_prestaciones,     // "Bonos/Comisión"
    marca_prestamo,         // "Préstamo"
    marca_vacaciones,       // "Vacaciones"
    marca_aportes,          // "Concepto Especial"
    marca_anticipo,         // "Anticipo"
    marca_islr,             // "I.S.L.R"
    marca_interes,          // "Intereses"
    marca_hora_extra,       // "Horas Extras"
    marca_si_adic,          // "O. Asignación"
    marca_base_islr,        // "Base para ISLR"
    marca_base_ivss,        // "Base para IVSS"
    marca_base_faov,        // "Base para FAOV"
    marca_einces,           // "Excluir INCES"
    marca_dct,              // "Deduce Cesta Tickets"
    cantidad_marcas
};
// The column of the flag.
QString columna_marca(MarcaConcepto m);

// The kinds and the movement types a concept takes.
QString tipo_asignacion();  // "Asignación"
QString tipo_deduccion();   // "Deducción"
QStringList tipos_concepto();
QStringList tipos_movimiento();  // "Cantidad", "Monto", "Total"

// How a list draws a concept: a special one (aportes) grey, else a
// deduction red and anything else blue.
enum class ClaseConcepto { Asignacion, Deduccion, Especial };
ClaseConcepto clase_concepto(const QString& tipo_concepto, bool aportes);

struct Concepto {
    int id_proceso = 0;  // Id_tipo_nomina
    QString codigo;      // id_concepto
    int id = 0;          // id_concepto_nomina, the database's number; 0 when not stored
    QString descripcion;
    QString tipo_concepto;
    QString tipo_movimiento;
    int prioridad = 0;  // NULL reads 0
    QString formula;    // written by the formula editor and the copy only
    QString cc_pasivo;  // ledger account codes
    QString cc_gasto;
    // Additional-account kinds (cta_adicional) of the liability and the
    // expense side: none, or a kind id (0 too, as stored).
    std::optional<int> cta_adic;
    std::optional<int> ccg_asi;
    std::array<bool, cantidad_marcas> marcas{};  // a stored value other than 0 is true
};

// The highest priority among the process's concepts of that kind; 0 when
// it has none.
Resultado<int> siguiente_prioridad(Conexion& c, const QString& tipo_concepto, int id_proceso);

// The concepts of the process in priority order (ties by their number);
// with a movement type other than empty or "(Todos)" only those of that
// type.
Resultado<std::vector<Concepto>> listar_conceptos(Conexion& c, int id_proceso,
                                                  const QString& tipo_movimiento = QString());

// A concept can be saved when it has a code (not only blanks), a
// description, a kind, a movement type and a process.
bool concepto_completo(const Concepto& c);

struct ConceptoGuardado {
    bool creado = false;  // inserted rather than updated
    QString codigo;       // the code stored
    int prioridad = 0;    // a new concept's priority
};

// Saves the concept of the process `c.id_proceso`. When the process has a
// concept whose code is `c.codigo` as typed, that concept is updated: its
// description, kind, type, accounts, account kinds (none stores 0) and
// flags; code, priority and formula stay. Otherwise a new concept is
// inserted under "P" + the typed code without surrounding blanks, upper
// case, with the priority the rules above give it. A concept loaded from
// the list (`c.id` above 0) that the process does not hold is refused
// rather than copied under a new code. The audit row "Creó el siguiente
// concepto " or "Actualizó el siguiente concepto " + typed code + " " +
// description + " del Proceso " + `nombre_proceso` goes in the same
// transaction. A failing statement leaves nothing written.
Resultado<ConceptoGuardado> guardar_concepto(Conexion& cx, const Contexto& contexto, const Concepto& c,
                                             const QString& nombre_proceso);

struct MovimientoConcepto {
    bool movido = false;  // false at the first or last place
    int posicion = -1;    // where the concept stands in the list afterwards
};

// Moves the concept one place up (or down) in the list that
// listar_conceptos(id_proceso, tipo_movimiento) gives: it and its
// neighbour exchange their priorities; when both have the same one the
// moved concept ends one step before (after) the neighbour. Nothing at the
// first (last) place. The kinds are not compared.
Resultado<MovimientoConcepto> mover_concepto(Conexion& c, int id_proceso, const QString& tipo_movimiento,
                                             const QString& codigo, bool subir);

// The codes of the process's concepts whose formulas name `codigo` as a
// whole word (definitions/formulas.h), in priority order.
Resultado<QStringList> formulas_que_nombran(Conexion& c, int id_proceso, const QString& codigo);

// Gives the process's concept `viejo` the code `nuevo`, stored as given;
// with `reescribir_formulas` the formulas of the process that name the old
// code as a whole word name the new one. The manual values kept under the
// old code follow it. Refused when `nuevo` is blank, when the process has
// no concept `viejo`, or when another concept of it already has the code.
// Answers the concept's number.
Resultado<int> cambiar_codigo_concepto(Conexion& c, int id_proceso, const QString& viejo, const QString& nuevo,
                                       bool reescribir_formulas);

// Deletes the process's concept of that code, unless something still uses
// it: a formula of another concept of the process that names the code as a
// whole word, a manual value, an accumulator variable, or payroll or
// pre-payroll lines. Then nothing is deleted and the refusal tells what
// holds it.
Resultado<void> eliminar_concepto(Conexion& c, int id_proceso, const QString& codigo);

// Whether the window may pick an account kind for a concept: the kind held
// must be a number (a stored concept was loaded and nothing emptied it) and
// the concept must be of movement type "Total". Empty when it may, else
// the message to show.
QString motivo_sin_tipo_cuenta(const std::optional<int>& tipo_cuenta, const QString& tipo_movimiento);
