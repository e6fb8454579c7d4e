#pragma once
// Process 20 with the advance ANT (801, an assignment) and the repayment
// DAN (802, a deduction); process 30 with the repayment DAB (803) and a
// "Cantidad" deduction HRS (804).
#include "engine/apoyo_motor.h"

class PruebaReportesAnticipo : public PruebaMotor {
protected:
    void conceptos_anticipo()
    {
        proceso(20);
        proceso(30);
        concepto(20, "ANT", 801);
        concepto(20, "DAN", 802, deduccion);
        concepto(30, "DAB", 803, deduccion);
        concepto(30, "HRS", 804, deduccion | cantidad);
    }
};
