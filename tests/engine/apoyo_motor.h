#pragma once
// Fixtures of the engine's tests: a company after its first log-on (the
// payroll upgrade laid), with a few rows of each test's own.
#include <QDate>
#include <QString>
#include <QVariant>
#include <initializer_list>

#include "apoyo_resultado.h"
#include "apoyo_tasas.h"
#include "bd/consulta.h"
#include "support/base_prueba.h"

class PruebaMotor : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::PrimerIngreso; }

    // Runs one statement of the fixture (on the shared connection unless
    // another company's is given, as the helpers below); a failure fails
    // the test.
    void sql(Conexion& cx, const QString& texto, std::initializer_list<QVariant> valores = {})
    {
        Consulta q(cx, texto);
        ASSERT_TRUE(q.ejecutar(valores)) << q.error().toStdString() << "\n" << texto.toStdString();
    }
    void sql(const QString& texto, std::initializer_list<QVariant> valores = {}) { sql(c(), texto, valores); }

    // Foreign keys checked or not, for rows that point nowhere.
    void llaves(bool activas)
    {
        if (es_servidor())
            sql(QStringLiteral("set foreign_key_checks=%1").arg(activas ? 1 : 0));
        else
            sql(QStringLiteral("pragma foreign_keys=%1").arg(activas ? QStringLiteral("on") : QStringLiteral("off")));
    }

    // A worker of that type and department (NULL when 0).
    void trabajador(int id, int tipo = 1, int dpto = 0) { trabajador(c(), id, tipo, dpto); }
    void trabajador(Conexion& cx, int id, int tipo = 1, int dpto = 0)
    {
        sql(cx,
            QStringLiteral("insert into trabajador (id_trabajador, cedula, nombre, apellido, fecha_ing, "
                           "cond_laboral, tipotrabajador, dpto, vendedor, instalador, cobrador, zurdo) "
                           "values (?,?,?,?,?,'Activo',?,?,0,0,0,0)"),
            {id, QString::number(id * 1000), QStringLiteral("Nombre%1").arg(id), QStringLiteral("Apellido%1").arg(id),
             QDate(2020, 1, 6), tipo, dpto ? QVariant(dpto) : QVariant()});
    }

    // A payroll process of its own (the starting rows hold 1 to 6); a
    // special one counts its integral salary in the following month.
    void proceso(int id, bool especial = false) { proceso(c(), id, especial); }
    void proceso(Conexion& cx, int id, bool especial = false)
    {
        sql(cx,
            QStringLiteral("insert into trab_tipo_nomina (id_tipo_nomina, descripcion, periodicidad, dias, prestamo, "
                           "vacacion, especial) values (?,?,'Quincenal',15,0,0,?)"),
            {id, QStringLiteral("PROCESO %1").arg(id), especial ? cx.dialecto().valor_verdadero : 0});
    }

    // Marks of a concept (combined with |).
    enum Marca {
        deduccion = 1,
        prestamo = 2,
        anticipo = 4,
        aportes = 8,
        sueldo_integral = 16,
        prestaciones = 32,  // bonus or commission
        adicional = 64,
        interes = 128,
        cantidad = 256,  // movement type "Cantidad" instead of "Total"
    };
    // A concept of the process with that code and numeric id
    // (id_concepto_nomina): an assignment unless marked a deduction.
    void concepto(int proceso, const QString& codigo, int id, int marcas = 0, const QVariant& prioridad = {})
    {
        concepto(c(), proceso, codigo, id, marcas, prioridad);
    }
    void concepto(Conexion& cx, int proceso, const QString& codigo, int id, int marcas = 0,
                  const QVariant& prioridad = {})
    {
        const int v = cx.dialecto().valor_verdadero;
        auto marca = [&](Marca m) {
            return (marcas & m) ? v : 0;
        };
        sql(cx,
            QStringLiteral("insert into trab_conceptos (id_tipo_nomina, id_concepto, descripcion, tipo_concepto, "
                           "tipo_movimiento, valor_manual, sueldo_integral, recibo, prioridad, prestamo, prestaciones, "
                           "vacaciones, id_concepto_nomina, aportes, anticipo, islr, adicional, interes) "
                           "values (?,?,?,?,?,0,?,0,?,?,?,0,?,?,?,0,?,?)"),
            {proceso, codigo, QStringLiteral("CONCEPTO ") + codigo,
             (marcas & deduccion) ? QStringLiteral("Deducción") : QStringLiteral("Asignación"),
             (marcas & cantidad) ? QStringLiteral("Cantidad") : QStringLiteral("Total"), marca(sueldo_integral),
             prioridad, marca(prestamo), marca(prestaciones), id, marca(aportes), marca(anticipo), marca(adicional),
             marca(interes)});
    }

    // A processed payroll line of the worker: the run from `desde` to
    // `hasta` of the process, booked to the month `periodo` of `anio`.
    void linea_nomina(int trabajador, int proceso, int concepto, const QDate& desde, const QDate& hasta, int periodo,
                      int anio, const char* monto)
    {
        sql(QStringLiteral("insert into trab_nomina (id_proceso, id_nomina, id_trabajador, id_concepto, fecha_inicio, "
                           "fecha_fin, cantidad, monto, periodo, anio) values (?,1,?,?,?,?,1,?,?,?)"),
            {proceso, trabajador, concepto, desde, hasta, *Decimal::de_sql(QString::fromLatin1(monto)), periodo, anio});
    }

    // The twelve months of each year from `desde` to `hasta` in the rate
    // table: a profit-sharing factor of 30 days a year (30 / 360), no
    // interest.
    void tasas_de(int desde, int hasta) { anios_de_tasa(c(), desde, hasta, Decimal(), 0.08333_d); }

    // Columns that only the suite's upgrade adds to base tables (the payroll's
    // first log-on does not), with the upgrade's definitions.
    void columnas_de_la_suite()
    {
        sql(QStringLiteral("alter table renruta add ren_tar int(1) not null default '0'"));
        sql(QStringLiteral("alter table encruta add rut_ina int(1) not null default '0'"));
    }
};
