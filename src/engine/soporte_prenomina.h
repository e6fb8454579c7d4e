#pragma once
// The small procedures of the pre-payroll run: the computed concepts of a
// process, whether a pre-payroll already exists, the last-payroll-of-month
// mark of a calendar period, the loan instalments due in a period and the
// loan concept of a process by its description.
//
// Each answers the failure of its statement when it fails; none writes.
#include <QDate>
#include <QString>
#include <QVariant>
#include <cstddef>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;

// A computed concept of a process (valor_manual 0), as the run evaluates it.
struct ConceptoPrenomina {
    int id = 0;               // id_concepto_nomina: what its lines carry
    QString codigo;           // id_concepto: what later formulas name
    QString descripcion;      // what the clerk knows it by
    QString tipo_concepto;    // "Asignación" or "Deducción"
    QString tipo_movimiento;  // "Cantidad", "Monto" or "Total"
    QString formula;          // NULL reads "0"
    bool sueldo_integral = false;
    bool base_faov = false;
    bool base_ivss = false;
    bool base_islr = false;
    bool prestamo = false;  // its amount is the loan instalments due, when there are

    // Only an "Asignación" keeps its sign; any other kind is a deduction.
    bool asignacion() const { return tipo_concepto == QStringLiteral("Asignación"); }
    bool total() const { return tipo_movimiento == QStringLiteral("Total"); }
    bool cantidad() const { return tipo_movimiento == QStringLiteral("Cantidad"); }
};

// The process's computed concepts in priority order (a NULL flag reads as
// not set).
Resultado<std::vector<ConceptoPrenomina>> leer_conceptos_proceso(Conexion& cx, int id_proceso);

// A run over a selection of workers (pre-payroll, vacation, profit-sharing,
// loans) goes on only when the selection holds one: with none it writes
// nothing and answers the refusal "No hay trabajadores para procesar en la
// selección".
Resultado<void> exigir_trabajadores_seleccion(std::size_t trabajadores);

// True when the process has pre-payroll lines starting on `desde` and, unless
// `solo_inicio`, ending on `hasta`; of that worker type when it is not 0, of
// that worker when above 0.
Resultado<bool> existe_prenomina(Conexion& cx, int id_proceso, int tipo_trabajador, const QDate& desde,
                                 const QDate& hasta, bool solo_inicio, int id_trabajador);

// ult_nomina of the process's calendar period that starts on `desde`; 0 when
// there is none (or it is NULL).
Resultado<int> ultima_nomina_periodo(Conexion& cx, int id_proceso, const QDate& desde);

// The loan instalments (trab_dscto_prestamo) of a process not yet processed
// and dated from `desde` to `hasta`, read once for a whole run.
class CuotasPrestamo {
public:
    // Of every worker, or of one (id above 0); the failure when they cannot
    // be read.
    Resultado<void> cargar(Conexion& cx, int id_proceso, const QDate& desde, const QDate& hasta, int id_trabajador = 0);

    struct Descuento {
        bool hay = false;      // some instalment of the worker's loan concept is due
        Decimal monto;         // their sum
        QVariant id_prestamo;  // the loan of one of them (the highest id); NULL when none says
    };
    // The worker's instalments of the loan concept `codigo` (letter case
    // aside) dated up to `hasta` (his end of the period).
    Descuento descuento(int id_trabajador, const QString& codigo, const QDate& hasta) const;

    // The worker's instalments as read (their concepts, dates, amounts and
    // loans), as a short text that another reading gives again only while
    // they are the same: his lines keep it (cuotas_trab), and are not
    // current once the instalments of their period change. Empty when he
    // has none.
    QString huella(int id_trabajador) const;

private:
    struct Cuota {
        QDate fecha;
        Decimal monto;
        QVariant id_prestamo;
    };
    std::map<std::pair<int, QString>, std::vector<Cuota>> cuotas_;
    std::map<int, QString> huellas_;
};

// id_concepto_nomina, as text, of the process's loan concept with that
// description; empty when there is none.
Resultado<QString> buscar_concepto_prestamo(Conexion& cx, int id_proceso, const QString& descripcion);
