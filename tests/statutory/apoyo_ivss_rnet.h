#pragma once
// The company of the IVSS and RNET tests: workers of the program's first
// type and position, made as each test needs them, their salary history
// and integral-salary lines.
#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>
#include <QVariant>
#include <initializer_list>

#include "bd/consulta.h"
#include "bd/decimal.h"
#include "statutory/apoyo_legal.h"
#include "support/herramientas.h"

class PruebaIvssRnet : public PruebaLegal {
public:
    // The bytes of a written file.
    static QByteArray bytes_de(const QString& ruta) { return contenido_archivo(ruta); }

protected:
    // An active Venezuelan of type 1 and position 1, hired 01/01/2020.
    void trabajador(int id, const QString& cedula, const QString& apellido, const QString& nombre,
                    const char* sueldo = "1000")
    {
        sql(QStringLiteral("insert into trabajador (id_trabajador, cedula, nombre, apellido, venezolano, fecha_ing, "
                           "tipocargo, cond_laboral, tipotrabajador, vendedor, instalador, cobrador, zurdo, sueldo) "
                           "values (?,?,?,?,'V',?,1,'Activo',1,0,0,0,0,?)"),
            {id, cedula, nombre, apellido, QDate(2020, 1, 1), *Decimal::de_sql(QString::fromLatin1(sueldo))});
    }
    // One column of a worker.
    void poner(int id, const char* columna, const QVariant& valor)
    {
        sql(QStringLiteral("update trabajador set %1=? where id_trabajador=?").arg(QLatin1String(columna)),
            {valor, id});
    }
    // A position that trab_cargos does not hold (foreign keys off meanwhile).
    void sin_cargo(int id)
    {
        const bool servidor = es_servidor();
        sql(servidor ? QStringLiteral("set foreign_key_checks=0") : QStringLiteral("pragma foreign_keys=off"));
        poner(id, "tipocargo", 9999);
        sql(servidor ? QStringLiteral("set foreign_key_checks=1") : QStringLiteral("pragma foreign_keys=on"));
    }
    // A change of the base salary.
    void cambio_sueldo(int id, const QDate& fecha, const char* anterior, const char* actual)
    {
        sql(QStringLiteral("insert into trab_hist_sdo (ths_trab, ths_fecha, ths_sdo_ant, ths_sdo_act, ths_var) "
                           "values (?,?,?,?,'')"),
            {id, fecha, *Decimal::de_sql(QString::fromLatin1(anterior)),
             *Decimal::de_sql(QString::fromLatin1(actual))});
    }
    // An integral-salary concept of process 1 (a bonus one with `bono`).
    void concepto_integral(int id, bool bono = false)
    {
        const int v = c().dialecto().valor_verdadero;
        sql(QStringLiteral("insert into trab_conceptos (id_tipo_nomina, id_concepto, descripcion, tipo_concepto, "
                           "tipo_movimiento, valor_manual, sueldo_integral, recibo, prestamo, prestaciones, "
                           "vacaciones, id_concepto_nomina, aportes, anticipo, islr, adicional, interes) "
                           "values (1,?,?,'Asignación','Total',0,?,0,0,?,0,?,0,0,0,0,0)"),
            {QStringLiteral("C%1").arg(id), QStringLiteral("CONCEPTO %1").arg(id), v, bono ? v : 0, id});
    }
    // A line of the concept in the first half of the month.
    void linea(int trabajador, int concepto, int anio, int mes, const char* monto)
    {
        sql(QStringLiteral("insert into trab_nomina (id_proceso, id_nomina, id_trabajador, id_concepto, fecha_inicio, "
                           "fecha_fin, cantidad, monto, periodo, anio) values (1,1,?,?,?,?,1,?,?,?)"),
            {trabajador, concepto, QDate(anio, mes, 1), QDate(anio, mes, 15),
             *Decimal::de_sql(QString::fromLatin1(monto)), mes, anio});
    }
};
