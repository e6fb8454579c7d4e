#pragma once
// A loan granted as a clerk grants it, on the company the program makes
// with its default set-up: the loan process PRÉSTAMOS (4) and the
// fortnightly EMPLEADOS (1), whose «ABONO A PRESTAMO» (PNE_TAP) deducts
// the instalments.
#include <QDate>
#include <QString>

#include "common/sesion.h"
#include "engine/apoyo_motor.h"
#include "loans/cuotas_prestamo.h"
#include "loans/prestamo.h"

class PruebaPrestamoOtorgado : public PruebaMotor {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    // Worker 7's loan «PRESTAMO PERSONAL» (900) of PRÉSTAMOS, granted on
    // `fecha` in `cuotas` fortnightly instalments from `primera`, deducted
    // by EMPLEADOS' «ABONO A PRESTAMO»; answers the repayment concept of
    // PRÉSTAMOS.
    int otorgar(const Decimal& monto, int cuotas, const QDate& fecha, const QDate& primera)
    {
        trabajador(7);
        concepto(4, "PRE", 900, prestamo);
        sql("update trab_conceptos set descripcion='PRESTAMO PERSONAL' where id_concepto_nomina=900");
        sql("insert into trab_personalizado (id_trabajador,nombre,apellido,cond_laboral,vendedor,cobrador,instalador,"
            "vacacion,prestamo) values (7,'Nombre7','Apellido7','Activo',0,0,0,0,?)",
            {c().dialecto().valor_verdadero});
        EXPECT_TRUE(crear_concepto_abono(c(), 4, QStringLiteral("PRESTAMO PERSONAL")));
        const auto abonos = conceptos_abono_total(c(), 4);
        EXPECT_TRUE(abonos) << mensaje_de(abonos);
        if (!abonos || abonos->size() != 1u) {
            ADD_FAILURE() << "sin concepto de abono";
            return 0;
        }
        ConcesionPrestamo k;
        k.seleccion = {7, monto, QStringLiteral("PRESTAMO PERSONAL"), QStringLiteral("900"), 4, fecha};
        k.id_proceso_descuento = 1;
        k.codigo_abono = QStringLiteral("PNE_TAP");
        k.cuotas = generar_cuotas(monto, cuotas, primera, PeriodoDescuento::Quincenal);
        k.trabajador = QStringLiteral("7 Nombre7 Apellido7");
        const auto otorgado = procesar_prestamo(c(), contexto_de(sesion()), k);
        EXPECT_TRUE(otorgado) << mensaje_de(otorgado);
        return abonos->front().id;
    }
};
