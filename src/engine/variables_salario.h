#pragma once
// The salary-base worker variables of a pre-payroll run, whose source
// depends on how the run was started (a plain run, a vacation run, a
// profit-sharing run, or the salary bases taken from the worker record):
//
// - TSueldoPro: the integral salary posted over the salary window (A), over
//   30 unless the worker type has variable salary; TSueldoUti: the same
//   months each weighted by its profit-sharing figure of the rate table
//   (B). A window where nothing was posted takes his salary for both. With
//   the salary-base option, A is his record's salary and B that salary
//   times the figure of the month before the run's. A month whose figure
//   the table lacks, holds below 0, or holds at 0 while the company grants
//   profit-sharing days leaves B without value, and a formula that names it
//   is refused saying so (engine/tasas.h's RevisionTasas).
// - The salary window: the caller's profit-sharing dates in a plain run;
//   in a vacation run the month before the run's (the four months up to it
//   for a variable-salary type); in a profit-sharing run the month before
//   the run's.
// - TSDOINTV: the integral salary a vacation or profit-sharing run hands
//   in, else 0.
// - TSDOINTU (profit-sharing runs): the daily integral salary of the month
//   before the run's (its posted integral salary over 30) plus its share of
//   the company's profit-sharing days D over 365: I + D/365 x I; the one
//   handed in when above 0.
// - TACUMPER (profit-sharing runs): the integral salary posted within the
//   caller's window; TACUMUTI: his lines above 0 of "Total" concepts of
//   profit-sharing processes from 1 January of the year of his end to his
//   end. Outside a profit-sharing run both stay as written.
// - TDDU: his days to deduct in profit sharing (dias_dctou).
//
// The posted lines, the rates and the records are read once per run for
// the whole selection; each worker is answered from memory.
#include <QDate>
#include <map>
#include <vector>

#include "engine/familias_variables.h"
#include "engine/tasas.h"

class VariablesSalario : public FamiliaVariables {
public:
    enum Slot { TSueldoPro, TSueldoUti, TSDOINTV, TSDOINTU, TACUMPER, TACUMUTI, TDDU, cantidadSlots };

    OrdenFamilia orden() const override { return OrdenFamilia::Trabajador; }
    QStringList columnas() const override;
    Resultado<void> cargar(Conexion& cx, const CorridaPrenomina& corrida) override;
    QStringList nombres() const override;
    Resultado<PasoTrabajador> valores(const TrabajadorPrenomina& t,
                                      std::vector<std::optional<Decimal>>& valores) override;
    QString motivo_sin_valor(int i, int id_trabajador) const override;

    // A posted line of the integral salary (or of profit sharing).
    struct LineaPosteada {
        QDate inicio;
        QDate fin;
        Decimal monto;
    };

private:
    struct Ventana {
        QDate desde;
        QDate hasta;
    };
    // The window of the salary sums for a worker (his type's flag).
    Ventana ventana_sueldo(bool variable) const;
    // The integral salary he got posted within the window, by month.
    std::map<std::pair<int, int>, Decimal> meses(int id_trabajador, const Ventana& v) const;
    // The month's profit-sharing figure of the rate table, noted in
    // `revision`.
    Decimal tasa(const QDate& mes, RevisionTasas& revision) const;

    const CorridaPrenomina* corrida_ = nullptr;
    std::map<int, std::vector<LineaPosteada>> integrales_;
    std::map<int, std::vector<LineaPosteada>> utilidades_;
    std::map<int, Decimal> integral_mes_anterior_;
    std::map<int, Decimal> sueldo_ficha_;
    TasasPorMes tasas_;
    Decimal dias_utilidad_;            // the company's profit-sharing days, 0 when none
    std::map<int, QString> sin_tasa_;  // by worker: why TSueldoUti has no value
};
