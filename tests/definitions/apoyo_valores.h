#pragma once
// Fixtures of the manual-value, accumulator and formula tests: workers and
// concepts with the numbers and flags each test gives them.
#include <QDate>
#include <QString>
#include <QVariant>

#include "apoyo_definiciones.h"

class PruebaValores : public PruebaDefiniciones {
protected:
    // A worker of that type, condition, department and branch (none when 0).
    void trabajador(int id, int tipo = 1, const QString& condicion = QStringLiteral("Activo"), int dpto = 0,
                    int sucursal = 0, const QString& apellido = QString(), const QString& nombre = QString())
    {
        sql(QStringLiteral("insert into trabajador (id_trabajador, cedula, nombre, apellido, fecha_ing, "
                           "cond_laboral, tipotrabajador, dpto, cla_id, vendedor, instalador, cobrador, zurdo) "
                           "values (?,?,?,?,?,?,?,?,?,0,0,0,0)"),
            {id, QString::number(id * 1000), nombre.isEmpty() ? QStringLiteral("Nombre%1").arg(id) : nombre,
             apellido.isEmpty() ? QStringLiteral("Apellido%1").arg(id) : apellido, QDate(2020, 1, 6), condicion, tipo,
             dpto ? QVariant(dpto) : QVariant(), sucursal ? QVariant(sucursal) : QVariant()});
    }

    // A concept of the process with its number (id_concepto_nomina): an
    // assignment unless `deduccion`, typed per worker when `manual`.
    void concepto_numerado(int proceso, const QString& codigo, int id, bool manual = false, bool deduccion = false,
                           const QString& descripcion = QString(), int prioridad = 0,
                           const QString& formula = QString())
    {
        sql(QStringLiteral("insert into trab_conceptos (id_tipo_nomina, id_concepto, id_concepto_nomina, descripcion, "
                           "tipo_concepto, tipo_movimiento, valor_manual, sueldo_integral, recibo, prioridad, "
                           "prestamo, prestaciones, vacaciones, aportes, anticipo, islr, formula) "
                           "values (?,?,?,?,?,'Total',?,0,0,?,0,0,0,0,0,0,?)"),
            {proceso, codigo, id, descripcion.isEmpty() ? QStringLiteral("CONCEPTO ") + codigo : descripcion,
             deduccion ? QStringLiteral("Deducción") : QStringLiteral("Asignación"), manual ? -1 : 0, prioridad,
             formula.isNull() ? QVariant() : QVariant(formula)});
    }

    // The stored manual value of the worker, code and process; invalid
    // when there is none.
    QVariant valor_manual(int trabajador, const QString& codigo, int proceso, const char* columna = "valor")
    {
        return valor(QStringLiteral("select %1 from trab_valor_manual where id_trabajador=? and id_concepto=? and "
                                    "id_tipo_nomina=?")
                         .arg(QLatin1String(columna)),
                     {trabajador, codigo, proceso});
    }
};
