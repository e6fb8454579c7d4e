#pragma once
// The period variables of a pre-payroll run: the weekdays, working days,
// holidays and calendar days of each worker's share of the period (cut to
// his hire and egress dates and lessened by his vacation), his length of
// service, the exchange rate, the last-payroll-of-month mark, the next
// month's calendar, and in a vacation run the figures the caller hands in.
// Holidays and vacation records are read once per run; each worker is
// answered from memory.
#include <QDate>
#include <QStringList>
#include <array>

#include "engine/antiguedad.h"
#include "engine/calendario.h"
#include "engine/familias_variables.h"

class VariablesPeriodo : public FamiliaVariables {
public:
    // The slots, in substitution order.
    enum Slot {
        sLunesMes,
        sLunesPeriodo,
        csDias,
        csMeses,
        csAnos,
        sConv1,
        sConv2,
        sDiasVacaD,
        sBonoVacaD,
        sDiasVacaT,
        sBonoVacaT,
        sDomingos,
        sSabados,
        sFeriados,
        sDiasCol1,
        sDiasCol2,
        sUltNomina,
        sMartes,
        sMiercoles,
        sJueves,
        sViernes,
        sHabiles,
        qHabiles,
        csUtilidad,
        sLunesSig,
        mSabados,
        mDomingos,
        mFeriados,
        esVariable,
        sinNombre,
        hFeriados,
        mDias,
        sDolar,
        cantidadSlots
    };

    OrdenFamilia orden() const override { return OrdenFamilia::Periodo; }
    QStringList columnas() const override { return {QStringLiteral("variable")}; }
    Resultado<void> cargar(Conexion& cx, const CorridaPrenomina& corrida) override;
    // The named slots: slot 29 has no name, and the vacation run's own
    // figures (sConv1 to sBonoVacaT, sDiasCol1, sDiasCol2) are named only in
    // a vacation run.
    QStringList nombres() const override;
    Resultado<PasoTrabajador> valores(const TrabajadorPrenomina& t,
                                      std::vector<std::optional<Decimal>>& valores) override;

    // One worker's 33 slots (the run loaded).
    std::array<Decimal, cantidadSlots> calcular(const TrabajadorPrenomina& t) const;

private:
    bool nombrado(int slot) const;

    const CorridaPrenomina* corrida_ = nullptr;
    Feriados feriados_;
    VacacionesTrabajadores vacaciones_;
    std::array<Decimal, cantidadSlots> de_la_corrida_{};
    Decimal contrato1_;
    Decimal contrato2_;
};
