#pragma once
// The worker variables of a pre-payroll run, in their slots: his salary
// (monthly, daily, minimum, in the two currencies), the overtime booked to
// the period by shift and that of the Sundays and holidays worked, the days
// worked, the worked-day records by type, the weekday and weekend holidays
// of his share, his permits, absences and medical rest, the benefit
// interest still owed, the posted quantities and integral salary of the
// period, his route pay, his length of service and the figures of his
// record, and one slot per accumulator variable after the fixed ones. His
// attendance, vacations, posted sums, route trips, the holidays and the
// company's salary digits are read once per run; each worker is answered
// from memory and his row's columns.
//
// Slots that another provider or the engine fills (the salary bases of
// vacations and profit sharing, the running sums) stay unnamed here, and so
// do those that nothing names.
#include <QDate>
#include <QStringList>
#include <set>
#include <vector>

#include "engine/antiguedad.h"
#include "engine/asistencia.h"
#include "engine/calendario.h"
#include "engine/familias_variables.h"
#include "engine/sumas_trabajador.h"

// Calendar days from `desde` to `hasta`, both included; 0 when `desde` comes
// after `hasta`.
int contar_dias_fechas(const QDate& desde, const QDate& hasta);

class VariablesTrabajador : public FamiliaVariables {
public:
    // The slots, numbered as the formulas' precedence goes: of two slots
    // with one name the lower one's value counts (THEND is slot 7's, 0).
    enum Slot {
        TSUELDOMES = 0,
        TSUELDODIA,
        THEDN,
        THENO,
        THBNN,
        THBMN,
        THEMM,
        THEND7,
        THFFF,
        TREPR,
        TINAA,
        TDOMINGO,
        TFERIADO,
        THEND,
        THEDD,
        TDIASTRAB,
        TDDT = 21,
        TDNT,
        TDLD,
        TDLT,
        TDTD,
        TDDN,
        TCTP,
        TISLR,
        TSIPA,
        TASERV,
        TMSERV = 33,
        TSUELDOMIN,
        TDPE,
        THPE,
        TDFJ,
        THFJ,
        TDFI,
        THFI,
        TDDL,
        TDDR,
        TDSERV,
        TEMPLE,
        TDIASA,
        TCOM = 47,
        TFSD,
        TMIT,
        TDPV,
        TIDN,
        TIDD,
        TRDC = 56,
        TRDS,
        TINTPRE = 60,
        TNFAO,
        TEHDN,
        CDDCT,
        TMIPA,
        TIDTE,
        TRDH,
        TRSD,
        TRFE,
        TSIMC,
        TSDOBS,
        TSDODL,
        cantidadSlots  // 72; the accumulators follow
    };

    OrdenFamilia orden() const override { return OrdenFamilia::Trabajador; }
    QStringList columnas() const override;
    Resultado<void> cargar(Conexion& cx, const CorridaPrenomina& corrida) override;
    // The named slots in slot order, then the accumulator codes.
    QStringList nombres() const override;
    Resultado<PasoTrabajador> valores(const TrabajadorPrenomina& t,
                                      std::vector<std::optional<Decimal>>& valores) override;

    // One worker's slots, the accumulators after slot 71 (the run loaded);
    // refused when his row or attendance lacks a value the run cannot go
    // without, or failed when his route pay cannot be read (on the
    // connection the run was loaded on).
    Resultado<std::vector<Decimal>> calcular(const TrabajadorPrenomina& t) const;

private:
    Conexion* cx_ = nullptr;  // the run's, given to cargar()
    const CorridaPrenomina* corrida_ = nullptr;
    AsistenciaTrabajadores asistencia_;
    VacacionesTrabajadores vacaciones_;
    SumasTrabajadores sumas_;
    Feriados feriados_;
    std::set<int> con_rutas_;  // workers with route trips paid in the run
    int digitos_sueldo_ = 2;
};
