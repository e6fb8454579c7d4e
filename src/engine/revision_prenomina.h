#pragma once
// The manual-value rows of a pre-payroll run's workers and the check that
// leaves alone the workers whose lines of the run are current.
//
// Both work on the run's whole selection at once (the subquery of worker
// ids of CorridaPrenomina, its values bound in order) inside the run's
// transaction; a run that fails undoes what they wrote. Each answers the
// failure of a statement that fails.
#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>
#include <set>
#include <vector>

#include "engine/familias_variables.h"

// Gives every selected worker a manual-value row (trab_valor_manual, valor
// 0, the concept's description) for each manual concept of the process he
// has no row of: by worker, concept code and process. Answers the rows
// written.
Resultado<int> crear_valores_manuales(Conexion& cx, int id_proceso, const QString& sql_ids,
                                      const QVariantList& valores_ids);

// The re-calculation check of the run from `desde` to `hasta` (the dates
// every line of the run carries). A worker without lines of the process
// for those dates is calculated. One with lines is calculated again when
// his record's egress is not the one his lines were calculated with
// (fecha_egr_trab: an egress typed, changed or removed since), or when his
// lines no longer match his manual values of the process: a value of 0
// or more whose concept has no line of that amount (a deduction's line
// negative), or a value below 0 (which writes no line) whose concept still
// has one, or a value left empty; his lines of those dates are deleted
// first. The others keep their lines and are left out of the run: their
// ids are the answer.
Resultado<std::set<int>> revisar_prenomina(Conexion& cx, int id_proceso, const QDate& desde, const QDate& hasta,
                                           const QString& sql_ids, const QVariantList& valores_ids);

// A worker whose lines of the run went because he left.
struct EgresadoPrenomina {
    int id_trabajador = 0;
    QString nombre;  // "nombre apellido"
    QDate egreso;    // invalid: none on his record
    QString condicion;
};

// The workers of `sql_ids` (a subquery of worker ids, its values bound in
// order: the run's scope who left) lose their lines of the run from
// `desde` to `hasta`; those who had any are the answer, by surname.
Resultado<std::vector<EgresadoPrenomina>> quitar_egresados(Conexion& cx, int id_proceso, const QDate& desde,
                                                           const QDate& hasta, const QString& sql_ids,
                                                           const QVariantList& valores_ids);

// The provider that runs both for the run (when it loads) and answers
// Omitir for the workers the check leaves out. It gives no names; it goes
// first among the worker providers, so a worker left out asks nothing of
// the others.
class ValoresManualesPrenomina : public FamiliaVariables {
public:
    OrdenFamilia orden() const override { return OrdenFamilia::Trabajador; }
    Resultado<void> cargar(Conexion& cx, const CorridaPrenomina& corrida) override;
    QStringList nombres() const override { return {}; }
    Resultado<PasoTrabajador> valores(const TrabajadorPrenomina& t,
                                      std::vector<std::optional<Decimal>>& valores) override;

private:
    std::set<int> omitidos_;
};
