#pragma once
// Loans and advances over a few workers (type 1 unless said):
//  - loan process 30: loans CRE (900) and PER (904), advance ANT (801) and
//    bonus BON (805), neither with the loan flag; deduction process 20:
//    repayment ABO (903, loan flag), advance repayment DAN (802, no flag),
//    ISLR (901, no flag).
//  - worker 7: CRE 900 and ABO -300 naming loan 900 on 15/03/2025 (the
//    repayment stored first), PER 50 on 15/04/2025, ABO -20 without a loan
//    on 30/04/2025, ISLR -77; ANT 200 and DAN -50 on 15/05/2025, BON 30 on
//    31/05/2025.
//  - worker 8: CRE 100 and ABO -100 naming it (balance 0), 15/03/2025.
//  - worker 9, "Liquidado": CRE 400, 15/03/2025.
//  - worker 10: a CRE line of 0 and ISLR -50: nothing to report.
//  - worker 11, type 2: ABO -40 without a loan, 15/04/2025.
#include <QDate>

#include "engine/apoyo_motor.h"

class PruebaSaldos : public PruebaMotor {
protected:
    void preparar() override
    {
        proceso(20);
        proceso(30);
        sql("update trab_tipo_nomina set prestamo=? where id_tipo_nomina=30", {c().dialecto().valor_verdadero});
        for (int t : {7, 8, 9, 10})
            trabajador(t, 1);
        trabajador(11, 2);
        sql("update trabajador set cond_laboral='Liquidado' where id_trabajador=9");
        concepto(30, "CRE", 900, prestamo);
        concepto(30, "PER", 904, prestamo);
        concepto(30, "ANT", 801);
        concepto(30, "BON", 805);
        concepto(20, "ABO", 903, deduccion | prestamo);
        concepto(20, "DAN", 802, deduccion);
        concepto(20, "ISLR", 901, deduccion);
        const QDate marzo(2025, 3, 15);
        abono(7, marzo, "-300", 900);
        linea(7, 900, marzo, "900");
        linea(7, 904, {2025, 4, 15}, "50");
        abono(7, {2025, 4, 30}, "-20");
        linea(7, 901, marzo, "-77");
        linea(7, 801, {2025, 5, 15}, "200");
        linea(7, 802, {2025, 5, 15}, "-50");
        linea(7, 805, {2025, 5, 31}, "30");
        linea(8, 900, marzo, "100");
        abono(8, marzo, "-100", 900);
        linea(9, 900, marzo, "400");
        linea(10, 900, marzo, "0");
        linea(10, 901, marzo, "-50");
        abono(11, {2025, 4, 15}, "-40");
    }

    // A processed line of the concept for the fortnight ending on `fin`.
    void linea(int trabajador, int concepto, const QDate& fin, const char* monto)
    {
        const int proceso = concepto == 903 || concepto == 802 || concepto == 901 ? 20 : 30;
        linea_nomina(trabajador, proceso, concepto, fin.addDays(-14), fin, fin.month(), fin.year(), monto);
    }
    // A repayment line of ABO, naming the loan when given.
    void abono(int trabajador, const QDate& fin, const char* monto, int prestamo = 0)
    {
        linea(trabajador, 903, fin, monto);
        if (prestamo)
            sql("update trab_nomina set id_prestamo=? where id_trabajador=? and id_concepto=903 and fecha_fin=? "
                "and id_prestamo is null",
                {prestamo, trabajador, fin});
    }
};
