#pragma once
// The variable families of a pre-payroll run: named numbers that the
// engine writes into the concept formulas of each worker. The engine keeps
// four families itself (the running sums it publishes among the worker
// variables, the results of the worker's earlier concepts, his manual
// values and the formula constants); the others are providers that plug
// into the run: the worker variables, the worker's additional data and the
// period variables. A provider loads what it needs once per run, with a
// few queries over the whole selection, and then answers each worker's
// values from memory.
//
// Substitution order, which decides only between two families that give
// the same name (the first family's value counts): worker variables,
// results, manual values, additional data, constants, period variables.
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
struct ParametrosPrenomina;

// Where a provider's names stand in the substitution order.
enum class OrdenFamilia { Trabajador, Adicionales, Periodo };

// What a provider answers for a worker (or the failure at which the run
// fails at him).
enum class PasoTrabajador {
    Calcular,  // go on with him
    Omitir,    // leave him as he is: nothing of his is calculated or written
};

// A worker of the run's selection, with the columns of his row that the
// frame and the providers read.
struct TrabajadorPrenomina {
    int id = 0;
    int tipo = 0;  // tipotrabajador
    QString apellido;
    QString nombre;
    QDate fecha_ing;
    QDate fecha_egr;  // invalid when none
    // His share of the run: from the later of the run's start and his hire
    // date to the earlier of the run's end and his egress date.
    QDate desde;
    QDate hasta;
    // What his lines carry.
    QVariant dpto;          // his department as stored (NULL when none)
    QVariant centro_costo;  // id_par: his department's cost centre, else his type's; NULL when none
    Decimal islr;           // porc_islr
    QVariant sucursal;      // suc_id: his cla_id, NULL when none
    int id_obr = 0;
    // The columns the providers asked for, by name (letter case aside).
    QVariant valor(const QString& columna) const;

    std::vector<QVariant> columnas;
    const QHash<QString, int>* indice = nullptr;
};

// What a run gives its providers.
struct CorridaPrenomina {
    const ParametrosPrenomina* parametros = nullptr;
    int periodo = 0;             // period number of the lines
    int anio = 0;                // year of the lines
    Decimal tasa;                // exchange rate of the run (1 when none is stored)
    int ultima_nomina = 0;       // ult_nomina of the calendar period that starts on the run's start
    Decimal dias_utilidad;       // the company's profit-sharing days (30 unless emp_utilidad is above 0)
    int conceptos_manuales = 0;  // manual concepts of the process
    QString periodicidad;        // of the process
    // The selected workers, in run order.
    const std::vector<TrabajadorPrenomina>* trabajadores = nullptr;
    // The selection as a subquery of worker ids ("select ... id_trabajador
    // from ... where ..."), for a provider's set query ("... in (" +
    // sql_ids + ")"), with its values to bind in order.
    QString sql_ids;
    QVariantList valores_ids;
};

class FamiliaVariables {
public:
    virtual ~FamiliaVariables() = default;
    virtual OrdenFamilia orden() const = 0;
    // Columns of the worker's row that it reads through
    // TrabajadorPrenomina::valor (plain names: trabajador's columns, and
    // "variable", the worker type's flag).
    virtual QStringList columnas() const { return {}; }
    // Once per run, on the run's connection and inside its transaction,
    // once the workers are selected and before the engine reads the manual
    // values (so a provider that writes manual-value rows writes them
    // here). A failure fails the run.
    virtual Resultado<void> cargar(Conexion& cx, const CorridaPrenomina& corrida) = 0;
    // Every name it may give in this run, in slot order: of a name given
    // twice, the first slot's value counts.
    virtual QStringList nombres() const = 0;
    // Once per worker, in run order: the worker's values, one per name
    // (`valores` comes sized to nombres(), every value nullopt: a name left
    // so stays as written in the formulas). A failure fails the run at him.
    virtual Resultado<PasoTrabajador> valores(const TrabajadorPrenomina& t,
                                              std::vector<std::optional<Decimal>>& valores) = 0;
    // Why name `i` was left without value for the worker, in the clerk's
    // words and saying where to mend it, when the provider knows; empty
    // otherwise (the run then says the formula names what has no value).
    virtual QString motivo_sin_valor(int /*i*/, int /*id_trabajador*/) const { return QString(); }
};

// A provider whose values are kept in memory by worker: a value set for
// every worker, overridden by one set for a worker. Its own cargar() fills
// them (this one loads nothing).
class FamiliaEnMemoria : public FamiliaVariables {
public:
    FamiliaEnMemoria(OrdenFamilia orden, QStringList nombres) : orden_(orden), nombres_(std::move(nombres)) {}

    OrdenFamilia orden() const override { return orden_; }
    Resultado<void> cargar(Conexion&, const CorridaPrenomina&) override { return {}; }
    QStringList nombres() const override { return nombres_; }
    Resultado<PasoTrabajador> valores(const TrabajadorPrenomina& t,
                                      std::vector<std::optional<Decimal>>& valores) override;

    // The value of name `i` for every worker / for one worker.
    void poner(int i, const Decimal& valor);
    void poner(int id_trabajador, int i, const Decimal& valor);

private:
    OrdenFamilia orden_;
    QStringList nombres_;
    std::vector<std::optional<Decimal>> comunes_;
    std::map<int, std::vector<std::optional<Decimal>>> por_trabajador_;
};

// The engine's own providers, in their order: the manual-value rows and
// the re-calculation check (revision_prenomina.h), the worker variables
// (variables_trabajador.h), the salary bases (variables_salario.h), the
// additional data (variables_adicionales.h) and the period variables
// (variables_periodo.h).
std::vector<std::shared_ptr<FamiliaVariables>> familias_prenomina();
