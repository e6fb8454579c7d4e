/*
 * Fills a test database with the small company on which the income-tax forms are checked.
 * preparar() sets the company's legal days, then adds concepts, workers and dependants through the
 * helpers, while payroll lines are left to each test through linea(). A line names its worker and
 * concept by number, so it goes in after the rows it points to. Writes go through the inherited
 * sql(), whose assertion reports a failed statement but returns from sql() alone, so the
 * statements after it still run.
 */
#pragma once
// The income-tax papers' company (year 2025): statutory vacation days 15
// and bonus days 15, profit sharing 60.
//
// Concepts of payroll type 1: 801 income-tax base, 802 integral salary,
// 805 and 806 income-tax withholdings on the liability accounts "2.1.05"
// and "2.1.06".
// Workers (salary 2000, hired 2020): 1 juan pérez, V 12.345.678, tax id
// V123456789, two dependants; 2 maría gómez, E 81.000.002, tax id
// E81000002012 (longer than the form's ten boxes); 3 luis rojas.
#include <QDate>
#include <QString>
#include <QVariant>

#include "bd/consulta.h"
#include "bd/decimal.h"
#include "statutory/apoyo_legal.h"

class PruebaAri : public PruebaLegal {
protected:
    // The parameter order is not the column order: venezolano comes second here but is bound
    // fifth, after the names. It holds a letter, V or E, and rif is a QVariant so that a worker
    // can be stored without one.
    void trabajador(int id, const QString& venezolano, const QString& cedula, const QString& nombre,
                    const QString& apellido, const QVariant& rif)
    {
        sql(QStringLiteral("insert into trabajador (id_trabajador, cedula, nombre, apellido, venezolano, rif, "
                           "fecha_ing, sueldo, tipocargo, cond_laboral, tipotrabajador, cla_id, vendedor, "
                           "instalador, cobrador, zurdo) values (?,?,?,?,?,?,?,2000,1,'Activo',1,0,0,0,0,0)"),
            {id, cedula, nombre, apellido, venezolano, rif, QDate(2020, 3, 1)});
    }
    // The number is stored twice: as text in id_concepto (C801) and as a plain number in
    // id_concepto_nomina, the form linea() uses for its concept.
    void concepto(int id, const char* tipo, bool base, bool integral, bool islr, const QString& pasivo = QString())
    {
        const int v = c().dialecto().valor_verdadero;
        sql(QStringLiteral("insert into trab_conceptos (id_tipo_nomina, id_concepto, descripcion, tipo_concepto, "
                           "tipo_movimiento, valor_manual, sueldo_integral, recibo, prestamo, prestaciones, "
                           "vacaciones, id_concepto_nomina, aportes, anticipo, islr, adicional, interes, base_faov, "
                           "base_islr, cc_pasivo) values (1,?,?,?,'Total',0,?,0,0,0,0,?,0,0,?,0,0,0,?,?)"),
            {QStringLiteral("C%1").arg(id), QStringLiteral("CONCEPTO %1").arg(id), QString::fromUtf8(tipo),
             integral ? v : 0, id, islr ? v : 0, base ? v : 0, pasivo});
    }
    // A payroll line of the first half of the month.
    void linea(int trabajador, int concepto, const char* monto, int mes, const char* porc = "0", int anio = 2025,
               int dia_inicio = 1)
    {
        // The amounts must parse, because the result is dereferenced at once. The period ends on
        // day 15, so dia_inicio has to stay at 15 or below: linea(1, 801, "2000", 3) covers 1 to
        // 15 March 2025 with periodo 3 and rate 0.
        sql(QStringLiteral("insert into trab_nomina (id_proceso, id_nomina, id_trabajador, id_concepto, fecha_inicio, "
                           "fecha_fin, cantidad, monto, periodo, anio, suc_id, porc_islr) "
                           "values (1,1,?,?,?,?,1,?,?,?,1,?)"),
            {trabajador, concepto, QDate(anio, mes, dia_inicio), QDate(anio, mes, 15),
             *Decimal::de_sql(QString::fromLatin1(monto)), mes, anio, *Decimal::de_sql(QString::fromLatin1(porc))});
    }

    void preparar() override
    {
        sql(QStringLiteral("update empresa set emp_dias_vac_ley=15, emp_bono_vac_ley=15, emp_utilidad=60"));
        // The three flags are base, integral and islr, in this order; each concept here sets
        // exactly one.
        concepto(801, "Asignación", true, false, false);
        concepto(802, "Asignación", false, true, false);
        concepto(805, "Deducción", false, false, true, QStringLiteral("2.1.05"));
        concepto(806, "Deducción", false, false, true, QStringLiteral("2.1.06"));
        trabajador(1, QStringLiteral("V"), QStringLiteral("12345678"), QStringLiteral("juan"), QStringLiteral("pérez"),
                   QStringLiteral("V123456789"));
        trabajador(2, QStringLiteral("E"), QStringLiteral("81000002"), QStringLiteral("maría"), QStringLiteral("gómez"),
                   QStringLiteral("E81000002012"));
        trabajador(3, QStringLiteral("V"), QStringLiteral("3000003"), QStringLiteral("luis"), QStringLiteral("rojas"),
                   QVariant());
        for (int k = 0; k < 2; ++k)
            sql(QStringLiteral("insert into autcliente (codcli, nomcli, adicional, id_trab) values (?,?,0,1)"),
                {QStringLiteral("F%1").arg(k), QStringLiteral("Hijo %1").arg(k)});
    }
};
