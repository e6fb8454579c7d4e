#pragma once
// Fixtures of the accounting room's tests: a company after its first log-on
// with a few rows of each test's own.
#include <QString>
#include <QVariant>
#include <initializer_list>

#include "bd/consulta.h"
#include "support/base_prueba.h"

class PruebaContabilidad : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::PrimerIngreso; }

    // Runs one statement of the fixture; a failure fails the test.
    void sql(const QString& texto, std::initializer_list<QVariant> valores = {})
    {
        Consulta q(c(), texto);
        ASSERT_TRUE(q.ejecutar(valores)) << q.error().toStdString() << "\n" << texto.toStdString();
    }
    QVariant valor(const QString& texto, std::initializer_list<QVariant> valores = {})
    {
        return valor_unico(c(), texto, valores);
    }

    // Foreign keys checked or not, for rows that point nowhere.
    void llaves(bool activas)
    {
        if (es_servidor())
            sql(QStringLiteral("set foreign_key_checks=%1").arg(activas ? 1 : 0));
        else
            sql(QStringLiteral("pragma foreign_keys=%1").arg(activas ? QStringLiteral("on") : QStringLiteral("off")));
    }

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
    void proceso(int id, const QString& nombre)
    {
        sql(QStringLiteral("insert into trab_tipo_nomina (id_tipo_nomina, descripcion, periodicidad, dias, prestamo, "
                           "vacacion) values (?,?,'Quincenal',15,0,0)"),
            {id, nombre});
    }
    // A concept; `recibo` shown on receipts; its description "C " + code.
    void concepto(int proceso, const QString& codigo, int prioridad, const QString& tipo = QStringLiteral("Total"),
                  bool recibo = true)
    {
        sql(QStringLiteral("insert into trab_conceptos (id_tipo_nomina, id_concepto, descripcion, tipo_concepto, "
                           "tipo_movimiento, valor_manual, sueldo_integral, recibo, prioridad, prestamo, prestaciones, "
                           "vacaciones, aportes, anticipo, islr) values (?,?,?,'Asignación',?,0,0,?,?,0,0,0,0,0,0)"),
            {proceso, codigo, QStringLiteral("C ") + codigo, tipo, recibo ? -1 : 0, prioridad});
    }
    int id_concepto(int proceso, const QString& codigo)
    {
        return valor(QStringLiteral("select id_concepto_nomina from trab_conceptos where id_tipo_nomina=? and "
                                    "id_concepto=?"),
                     {proceso, codigo})
            .toInt();
    }
};
