#pragma once
// One worker's salary history as its windows keep it (trab_hist_sdo): the
// rows of his monthly salary (ths_var empty) or of one numeric additional
// field (ths_var = the field's id, ths_var_nom = its description), each
// saying that from ths_fecha on the value went from ths_sdo_ant to
// ths_sdo_act; and his minimum-salary amount (trabajador.sal_min). What the
// salary was at a date is engine/historial_sueldo's business.
//
//     EntradaHistorial e{12, 0, QDate(2024, 9, 16), 2700_d, 2500_d, {}, {}};
//     const Resultado<void> r = guardar_historial(e);  // a new row
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
struct Contexto;

struct FilaHistorial {
    int id = 0;  // ths_id
    QDate fecha;
    Decimal anterior;
    Decimal actual;
    QString variable;     // ths_var, trimmed
    QString descripcion;  // ths_var_nom, trimmed
};

struct HistorialSueldo {
    Decimal salario_minimo;  // sal_min
    std::vector<FilaHistorial> filas;
};

// The worker's rows whose ths_var is `variable` (empty: the salary rows),
// newest first, and his minimum salary; a worker without rows still gives
// his sal_min. nullopt when the worker does not exist.
Resultado<std::optional<HistorialSueldo>> leer_historial(Conexion& c, int id_trabajador, const QString& variable);

// The row ths_id of that worker; nullopt when there is none.
Resultado<std::optional<FilaHistorial>> leer_fila_historial(Conexion& c, int id_trabajador, int id_fila);

struct EntradaHistorial {
    int id_trabajador = 0;
    int id_fila = 0;               // the row replaced; 0 for a new row
    QDate fecha;                   // invalid: none typed
    std::optional<Decimal> nuevo;  // nullopt: what was typed is no number
    std::optional<Decimal> anterior;
    QString variable;
    QString descripcion;
};

// The history's text columns are NOT NULL: an empty text goes in as ''.
inline QString no_nulo(const QString& texto)
{
    return texto.isNull() ? QStringLiteral("") : texto;
}

// The checks of a row, in order: "Debe especificar una fecha", "Debe
// especificar el sueldo nuevo" (no number), "Debe especificar el sueldo
// anterior" (likewise); then, on a salary row (empty variable), each
// amount above 0, naming its cell ("El campo Sueldo Nuevo «-5000» debe
// ser mayor que 0"); a field's row may hold 0, never below ("... no puede
// ser negativo"). Empty when the row is sound.
QString validar_historial(const EntradaHistorial& e);
// validar_historial, then each amount against its column (verificar_montos:
// "El campo Sueldo Nuevo admite hasta 99.999.999,99", "... admite 2
// decimales"): the window asks it before its question.
Resultado<void> verificar_historial(Conexion& c, const EntradaHistorial& e);

// Saves the row after verificar_historial: in one transaction the row
// id_fila is deleted (a replaced row comes back with a new id), the new one
// inserted and the audit row "Actualizó información historica de sueldo del
// trabajador " + his display name written. A row that fails the checks is
// refused with its warning.
Resultado<void> guardar_historial(Conexion& c, const Contexto& contexto, const EntradaHistorial& e);

// Deletes the row ths_id (nothing for 0 or less). With `auditar`, the audit
// row "Eliminó información historica de sueldo del trabajador " + his
// display name goes in the same transaction.
Resultado<void> eliminar_historial(Conexion& c, const Contexto& contexto, int id_trabajador, int id_fila, bool auditar);

// Stores the worker's minimum-salary amount; one below 0, or one its column
// cannot hold, is refused naming "Salario Mínimo".
Resultado<void> guardar_salario_minimo(Conexion& c, int id_trabajador, const Decimal& monto);
