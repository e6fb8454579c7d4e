#pragma once
// Fixtures of the accounting room's tests: the payroll definitions' fixture
// (a company after its first log-on, with its statement, key and process
// helpers) and the workers, accounts and receipt concepts of the batch
// accounts.
#include <QString>

#include "definitions/apoyo_definiciones.h"
#include "engine/apoyo_resultado.h"

class PruebaContabilidad : public PruebaDefiniciones {
protected:
    void trabajador(int id, const QString& nombre, const QString& apellido, const QString& condicion, int tipo)
    {
        sql(QStringLiteral("insert into trabajador (id_trabajador, cedula, nombre, apellido, cond_laboral, "
                           "tipotrabajador, vendedor, instalador, cobrador, zurdo) values (?,?,?,?,?,?,0,0,0,0)"),
            {id, QString::number(id), nombre, apellido, condicion, tipo});
    }
    void cuenta_plan(const QString& codigo, const QString& descripcion)
    {
        sql(QStringLiteral("insert into plan_cuentas (codigo, descripcion, movimiento, edo_resul, bal_gen, haber, "
                           "banco_caja, aju_inf, depreciable) values (?,?,0,0,0,0,0,0,0)"),
            {codigo, descripcion});
    }
    // A concept of movement type `tipo`, shown on receipts when `recibo`;
    // its description "C " + code.
    void concepto_recibo(int proceso, const QString& codigo, int prioridad,
                         const QString& tipo = QStringLiteral("Total"), bool recibo = true)
    {
        sql(QStringLiteral("insert into trab_conceptos (id_tipo_nomina, id_concepto, descripcion, tipo_concepto, "
                           "tipo_movimiento, valor_manual, sueldo_integral, recibo, prioridad, prestamo, prestaciones, "
                           "vacaciones, aportes, anticipo, islr) values (?,?,?,'Asignación',?,0,0,?,?,0,0,0,0,0,0)"),
            {proceso, codigo, QStringLiteral("C ") + codigo, tipo, recibo ? -1 : 0, prioridad});
    }
};
