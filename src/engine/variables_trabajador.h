#pragma once
// The worker variables of a pre-payroll run: his salary (monthly, daily,
// minimum, in the two currencies), the overtime booked to the period by
// shift, the Sundays worked, the weekday holidays of his share, his
// permits and absences, the FAOV mark and his shift. His attendance, the
// holidays and the company's salary digits are read once per run; each
// worker is answered from memory and his row's columns.
#include <QStringList>
#include <array>

#include "engine/asistencia.h"
#include "engine/calendario.h"
#include "engine/familias_variables.h"

class VariablesTrabajador : public FamiliaVariables {
public:
    // The slots, in substitution order (a slot whose name comes twice gives
    // the first one's value).
    enum Slot {
        TSUELDOMES, TSUELDODIA, THEDN, THENO, THBNN, THBMN, THEMM, THEND7, THFFF, TREPR, TINAA, TDOMINGO,
        TFERIADO, THEND, THEDD, TSUELDOMIN, TDPE, THPE, TDFJ, THFJ, TDFI, THFI, TNFAO, TIDTE, TSDOBS, TSDODL,
        cantidadSlots
    };

    OrdenFamilia orden() const override { return OrdenFamilia::Trabajador; }
    QStringList columnas() const override;
    bool cargar(const CorridaPrenomina& corrida) override;
    QStringList nombres() const override;
    PasoTrabajador valores(const TrabajadorPrenomina& t, std::vector<std::optional<Decimal>>& valores) override;

    // One worker's slots (the run loaded); nullopt when his row lacks a
    // value the run cannot go without (the reason in ultimo_error()).
    std::optional<std::array<Decimal, cantidadSlots>> calcular(const TrabajadorPrenomina& t) const;

private:
    const CorridaPrenomina* corrida_ = nullptr;
    AsistenciaTrabajadores asistencia_;
    Feriados feriados_;
    int digitos_sueldo_ = 2;
};
